#include "Core/CrashHandler.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QtDebug>

#include <atomic>
#include <climits>
#include <csignal>
#include <cstring>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <time.h>
#include <ucontext.h>
#include <unistd.h>

extern char **environ;

namespace {

// Everything the handler reads, built before any crash. A new plan replaces
// the old one by an atomic pointer swap; old plans are never freed, because a
// handler on another thread may still be reading one.
struct CrashPlan
{
    std::string dumpFolder;
    std::string version;
    std::vector<std::string> texts;   // program, then its arguments
    std::vector<char *> argv;         // points into texts; null-terminated
    int dumpFileSlot = -1;            // argv index that receives the dump path
};

std::atomic<CrashPlan *> g_plan{nullptr};
// The dump file's path, filled in by the handler; the reporter's argv points here.
char g_dumpFile[PATH_MAX + 64];
std::atomic<long> g_crashingThread{0};

const int CrashSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT};
const size_t AltStackSize = 256 * 1024;

// --- async-signal-safe output helpers: no allocation, no stdio, no locale.

struct Out
{
    int fd;
    void text(const char *s) const
    {
        size_t left = std::strlen(s);
        while (left > 0) {
            const ssize_t done = ::write(fd, s, left);
            if (done < 0 && errno == EINTR)
                continue;
            if (done <= 0)
                return;
            s += done;
            left -= size_t(done);
        }
    }
    void hex(unsigned long value) const
    {
        char buffer[2 + 16 + 1];
        buffer[0] = '0';
        buffer[1] = 'x';
        for (int i = 0; i < 16; ++i)
            buffer[2 + i] = "0123456789abcdef"[(value >> ((15 - i) * 4)) & 0xf];
        buffer[18] = '\0';
        text(buffer);
    }
    void dec(long value) const
    {
        char buffer[24];
        char *end = buffer + sizeof buffer - 1;
        *end = '\0';
        char *p = end;
        const bool negative = value < 0;
        unsigned long magnitude = negative ? 0ul - static_cast<unsigned long>(value)
                                           : static_cast<unsigned long>(value);
        do {
            *--p = char('0' + magnitude % 10);
            magnitude /= 10;
        } while (magnitude != 0);
        if (negative)
            *--p = '-';
        text(p);
    }
};

// Appends to a fixed buffer, truncating rather than overflowing.
struct Builder
{
    char *buffer;
    size_t capacity;
    size_t length = 0;
    void text(const char *s)
    {
        while (*s && length + 1 < capacity)
            buffer[length++] = *s++;
        buffer[length] = '\0';
    }
    void dec(unsigned long value)
    {
        char digits[24];
        int n = 0;
        do {
            digits[n++] = char('0' + value % 10);
            value /= 10;
        } while (value != 0);
        char one[2] = {0, 0};
        while (n > 0) {
            one[0] = digits[--n];
            text(one);
        }
    }
};

const char *signalName(int signal)
{
    switch (signal) {
    case SIGSEGV: return "SIGSEGV";
    case SIGBUS: return "SIGBUS";
    case SIGILL: return "SIGILL";
    case SIGFPE: return "SIGFPE";
    case SIGABRT: return "SIGABRT";
    default: return "?";
    }
}

// Reads /proc/self/maps line by line through a small buffer (open and read
// are async-signal-safe; the file can be far longer than any fixed buffer).
class MapsReader
{
public:
    MapsReader() : m_fd(::open("/proc/self/maps", O_RDONLY | O_CLOEXEC)) {}
    ~MapsReader()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    // One line without its line feed, truncated at the line buffer's size.
    const char *next()
    {
        if (m_fd < 0)
            return nullptr;
        size_t length = 0;
        for (;;) {
            if (m_pos == m_end) {
                const ssize_t got = ::read(m_fd, m_buffer, sizeof m_buffer);
                if (got <= 0) {
                    if (length == 0)
                        return nullptr;
                    break;
                }
                m_pos = 0;
                m_end = size_t(got);
            }
            const char c = m_buffer[m_pos++];
            if (c == '\n')
                break;
            if (length + 1 < sizeof m_line)
                m_line[length++] = c;
        }
        m_line[length] = '\0';
        return m_line;
    }

private:
    int m_fd;
    char m_buffer[4096];
    size_t m_pos = 0;
    size_t m_end = 0;
    char m_line[1024];
};

struct Range
{
    unsigned long start;
    unsigned long end;
    bool readable;
    bool executable;
};

// "start-end perms ..." of one maps line.
bool parseRange(const char *line, Range *range)
{
    auto hexDigit = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        return -1;
    };
    const char *p = line;
    unsigned long values[2] = {0, 0};
    for (int which = 0; which < 2; ++which) {
        int digits = 0;
        int d;
        while ((d = hexDigit(*p)) >= 0) {
            values[which] = values[which] * 16 + unsigned(d);
            ++p;
            ++digits;
        }
        if (digits == 0 || *p != (which == 0 ? '-' : ' '))
            return false;
        ++p;
    }
    range->start = values[0];
    range->end = values[1];
    range->readable = p[0] == 'r';
    range->executable = p[0] != '\0' && p[1] != '\0' && p[2] == 'x';
    return true;
}

const int MaxCodeRanges = 2048;
Range g_codeRanges[MaxCodeRanges];

void writeBacktrace(const Out &out, unsigned long pc, unsigned long sp)
{
    int codeCount = 0;
    Range stack = {0, 0, false, false};
    Range above = {0, 0, false, false};
    {
        MapsReader maps;
        while (const char *line = maps.next()) {
            Range range;
            if (!parseRange(line, &range))
                continue;
            if (range.executable && codeCount < MaxCodeRanges)
                g_codeRanges[codeCount++] = range;
            if (range.readable && sp >= range.start && sp < range.end)
                stack = range;
            // After a stack overflow the stack pointer sits just below the
            // stack's mapping; scan from the mapping's start then.
            if (range.readable && range.start > sp && range.start - sp <= 64 * 1024 && above.end == 0)
                above = range;
        }
    }
    if (stack.end == 0 && above.end != 0) {
        stack = above;
        sp = above.start;
    }
    out.text("backtrace:\n  pc ");
    out.hex(pc);
    out.text("\n");
    if (stack.end == 0)
        return;
    auto isCode = [codeCount](unsigned long value) {
        for (int i = 0; i < codeCount; ++i) {
            if (value >= g_codeRanges[i].start && value < g_codeRanges[i].end)
                return true;
        }
        return false;
    };
    // Without frame pointers (optimised builds) a walk of the frames is not
    // possible; return addresses found on the stack are the raw backtrace.
    const unsigned long scanEnd = stack.end - sp > 256 * 1024 ? sp + 256 * 1024 : stack.end;
    int found = 0;
    for (unsigned long at = (sp + 7) & ~7ul; at + 8 <= scanEnd && found < 128; at += 8) {
        const unsigned long word = *reinterpret_cast<const unsigned long *>(at);
        if (isCode(word)) {
            out.text("  stack ");
            out.hex(word);
            out.text("\n");
            ++found;
        }
    }
}

void writeModules(const Out &out)
{
    out.text("modules:\n");
    MapsReader maps;
    while (const char *line = maps.next()) {
        Range range;
        if (parseRange(line, &range) && range.executable) {
            out.text("  ");
            out.text(line);
            out.text("\n");
        }
    }
}

void writeRegisters(const Out &out, const void *context)
{
    out.text("registers:\n");
#if defined(__x86_64__)
    const ucontext_t *uc = static_cast<const ucontext_t *>(context);
    struct Row { const char *name; int index; };
    static const Row rows[] = {
        {"rip", REG_RIP}, {"rsp", REG_RSP}, {"rbp", REG_RBP}, {"rax", REG_RAX},
        {"rbx", REG_RBX}, {"rcx", REG_RCX}, {"rdx", REG_RDX}, {"rsi", REG_RSI},
        {"rdi", REG_RDI}, {"r8", REG_R8}, {"r9", REG_R9}, {"r10", REG_R10},
        {"r11", REG_R11}, {"r12", REG_R12}, {"r13", REG_R13}, {"r14", REG_R14},
        {"r15", REG_R15}, {"eflags", REG_EFL}, {"err", REG_ERR}, {"trapno", REG_TRAPNO},
        {"cr2", REG_CR2},
    };
    for (const Row &row : rows) {
        out.text("  ");
        out.text(row.name);
        out.text(" ");
        out.hex(static_cast<unsigned long>(uc->uc_mcontext.gregs[row.index]));
        out.text("\n");
    }
#else
    (void)context;
    out.text("  not recorded on this architecture\n");
#endif
}

void programCounters(const void *context, unsigned long *pc, unsigned long *sp)
{
#if defined(__x86_64__)
    const ucontext_t *uc = static_cast<const ucontext_t *>(context);
    *pc = static_cast<unsigned long>(uc->uc_mcontext.gregs[REG_RIP]);
    *sp = static_cast<unsigned long>(uc->uc_mcontext.gregs[REG_RSP]);
#else
    (void)context;
    *pc = 0;
    *sp = 0;
#endif
}

void startReporter(const CrashPlan *plan)
{
    if (plan->argv.empty() || plan->argv[0] == nullptr)
        return;
    // The raw system call: glibc's fork() runs the at-fork handlers, which take
    // the allocator's locks and would hang when the crash happened inside it.
    const long child = ::syscall(SYS_fork);
    if (child < 0)
        return;
    if (child == 0) {
        // execve takes the path as given: no PATH search.
        ::execve(plan->argv[0], plan->argv.data(), environ);
        ::_exit(127);
    }
    int status = 0;
    while (::waitpid(pid_t(child), &status, 0) < 0 && errno == EINTR) {
    }
}

void onFatalSignal(int signal, siginfo_t *info, void *context)
{
    const int savedErrno = errno;
    const long self = ::syscall(SYS_gettid);
    long expected = 0;
    if (!g_crashingThread.compare_exchange_strong(expected, self)) {
        if (expected == self) {
            // The handler itself failed: die by the default action at once.
            ::signal(signal, SIG_DFL);
            ::raise(signal);
            return;
        }
        // Another thread is writing the dump; it ends the process when done.
        for (;;)
            ::pause();
    }

    const CrashPlan *plan = g_plan.load();
    if (plan != nullptr) {
        struct timespec now;
        ::clock_gettime(CLOCK_REALTIME, &now);
        Builder name{g_dumpFile, sizeof g_dumpFile};
        name.text(plan->dumpFolder.c_str());
        name.text("/crash-");
        name.dec(static_cast<unsigned long>(now.tv_sec));
        name.text("-");
        name.dec(static_cast<unsigned long>(::getpid()));
        name.text(".dmp");

        const int fd = ::open(g_dumpFile, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd >= 0) {
            const Out out{fd};
            out.text("Kestrane crash dump\nversion: ");
            out.text(plan->version.c_str());
            out.text("\nsignal: ");
            out.dec(signal);
            out.text(" (");
            out.text(signalName(signal));
            out.text(")\ncode: ");
            out.dec(info ? info->si_code : 0);
            out.text("\naddress: ");
            out.hex(reinterpret_cast<unsigned long>(info ? info->si_addr : nullptr));
            out.text("\npid: ");
            out.dec(::getpid());
            out.text("\nthread: ");
            out.dec(self);
            out.text("\ntime: ");
            out.dec(now.tv_sec);
            out.text("\n");
            writeRegisters(out, context);
            unsigned long pc = 0;
            unsigned long sp = 0;
            programCounters(context, &pc, &sp);
            writeBacktrace(out, pc, sp);
            writeModules(out);
            ::fsync(fd);
            ::close(fd);
        }
        startReporter(plan);
    }

    // Die of the same signal, so the parent and the shell see the real cause.
    // The signal stays blocked until this handler returns; then the default
    // action runs (for a fault the faulting instruction runs again).
    struct sigaction fallback;
    std::memset(&fallback, 0, sizeof fallback);
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    ::sigaction(signal, &fallback, nullptr);
    errno = savedErrno;
    ::raise(signal);
}

} // namespace

CrashHandler *CrashHandler::instance()
{
    // Never destroyed: the handler stays installed until the process ends.
    static CrashHandler *handler = new CrashHandler;
    return handler;
}

bool CrashHandler::setDumpPath(const QString &path)
{
    QString folder = path;
    if (QDir::isRelativePath(folder))
        folder = QDir::cleanPath(QCoreApplication::applicationDirPath() + QLatin1Char('/') + folder);
    if (!QDir().mkpath(folder) || !QFileInfo(folder).isDir()) {
        qDebug("Failed to set dump path which not exists: %s", folder.toLocal8Bit().constData());
        return false;
    }
    m_dumpPath = folder;
    publish();

    if (!m_installed) {
        // The alternate stack lets the handler run after a stack overflow. It
        // belongs to the thread that arms the handler (the GUI thread).
        stack_t alternate;
        std::memset(&alternate, 0, sizeof alternate);
        alternate.ss_sp = new char[AltStackSize];
        alternate.ss_size = AltStackSize;
        if (::sigaltstack(&alternate, nullptr) != 0)
            qWarning("The crash handler has no alternate stack: %s", std::strerror(errno));

        struct sigaction action;
        std::memset(&action, 0, sizeof action);
        action.sa_sigaction = onFatalSignal;
        action.sa_flags = SA_SIGINFO | SA_ONSTACK;
        sigemptyset(&action.sa_mask);
        for (int signal : CrashSignals)
            ::sigaction(signal, &action, nullptr);
        m_installed = true;
    }
    return true;
}

bool CrashHandler::setReporter(const QString &program, const QStringList &arguments, int dumpFileIndex)
{
    if (!QDir::isAbsolutePath(program)) {
        qWarning().noquote() << "Crash reporter refused, its path is not absolute:" << program;
        m_program.clear();
        publish();
        return false;
    }
    m_program = program;
    m_arguments = arguments;
    m_dumpFileIndex = qBound(0, dumpFileIndex, int(arguments.size()));
    publish();
    return true;
}

void CrashHandler::setVersion(const QString &version)
{
    m_version = version;
    publish();
}

void CrashHandler::publish()
{
    auto plan = new CrashPlan;
    plan->dumpFolder = QFile::encodeName(m_dumpPath).toStdString();
    plan->version = m_version.toStdString();
    if (!m_program.isEmpty()) {
        plan->texts.push_back(QFile::encodeName(m_program).toStdString());
        for (const QString &argument : m_arguments)
            plan->texts.push_back(argument.toLocal8Bit().toStdString());
        for (std::string &text : plan->texts)
            plan->argv.push_back(&text[0]);
        plan->dumpFileSlot = 1 + m_dumpFileIndex;
        plan->argv.insert(plan->argv.begin() + plan->dumpFileSlot, g_dumpFile);
        plan->argv.push_back(nullptr);
    }
    g_plan.store(plan);
}

QStringList CrashHandler::dumpFiles(const QString &folder)
{
    const QFileInfoList entries = QDir(folder).entryInfoList({QStringLiteral("*.dmp")}, QDir::Files,
                                                            QDir::Time | QDir::Reversed);
    QStringList paths;
    for (const QFileInfo &entry : entries)
        paths << entry.filePath();
    return paths;
}
