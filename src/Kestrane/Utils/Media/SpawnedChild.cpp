#include "Media/SpawnedChild.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QTimer>

#include <cerrno>
#include <csignal>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <sched.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace {

// One notifier wake-up reads at most this much, so a child flooding its
// pipes cannot hold the event loop; the rest waits for the next wake-up.
constexpr qint64 MaxReadPerWakeUp = 1024 * 1024;
// Without a pidfd (an old kernel or a filter refusing the call) the end is
// looked for this often.
constexpr int EndPollMs = 20;

int openPidfd(pid_t pid)
{
#ifdef SYS_pidfd_open
    const long fd = ::syscall(SYS_pidfd_open, pid, 0);
    if (fd >= 0) {
        ::fcntl(int(fd), F_SETFD, FD_CLOEXEC);
        return int(fd);
    }
#else
    Q_UNUSED(pid);
#endif
    return -1;
}

void closeFd(int &fd)
{
    if (fd >= 0)
        ::close(fd);
    fd = -1;
}

// The folder the child starts in; 0 when it can be entered. Checked here
// because a failed spawn does not say whether the folder or the program
// was at fault.
int folderError(const QString &folder)
{
    if (folder.isEmpty())
        return 0;
    struct stat info;
    if (::stat(QFile::encodeName(folder).constData(), &info) != 0)
        return errno;
    return S_ISDIR(info.st_mode) ? 0 : ENOTDIR;
}

// The NUL-ended pointer list execve wants, pointing into texts.
std::vector<char *> pointers(std::vector<QByteArray> &texts)
{
    std::vector<char *> list;
    list.reserve(texts.size() + 1);
    for (QByteArray &text : texts)
        list.push_back(text.data());
    list.push_back(nullptr);
    return list;
}

// What the child needs between its start and its exec; error is written by
// the child (it shares our memory until the exec) when a step fails.
struct ChildSetup
{
    const char *program = nullptr;
    char **argv = nullptr;
    char **envp = nullptr;
    int outputFd = -1;
    int errorFd = -1;
    const char *folder = nullptr;
    pid_t parent = 0;
    volatile int error = 0;
};

[[noreturn]] void childFailed(ChildSetup *setup, int error)
{
    setup->error = error;
    ::_exit(127);
}

// Runs in the child, on its own stack inside our address space, while the
// starting thread is suspended (as in a vfork): only system calls, no
// allocation, no lock, nothing of ours that another thread may hold.
int childMain(void *argument)
{
    auto *setup = static_cast<ChildSetup *>(argument);
    // Our handlers must not run in the child: they would run on our memory.
    // A SIGPIPE ignored here (Qt does) is back at its default for the child.
    for (int number = 1; number < NSIG; ++number) {
        if (number == SIGKILL || number == SIGSTOP)
            continue;
        struct sigaction action;
        if (::sigaction(number, nullptr, &action) != 0)
            continue;
        if (action.sa_handler == SIG_DFL || (action.sa_handler == SIG_IGN && number != SIGPIPE))
            continue;
        action.sa_handler = SIG_DFL;
        action.sa_flags = 0;
        ::sigaction(number, &action, nullptr);
    }
    // The child dies with the thread that starts it; if that thread (or the
    // whole program) went before this line, the child is not wanted either.
    if (::prctl(PR_SET_PDEATHSIG, SIGKILL) != 0)
        childFailed(setup, errno);
    if (::getppid() != setup->parent)
        ::_exit(127);
    const int input = ::open("/dev/null", O_RDONLY);
    if (input < 0)
        childFailed(setup, errno);
    if ((input != STDIN_FILENO && ::dup2(input, STDIN_FILENO) < 0) || ::dup2(setup->outputFd, STDOUT_FILENO) < 0
        || ::dup2(setup->errorFd, STDERR_FILENO) < 0)
        childFailed(setup, errno);
    // Descriptors opened here without close-on-exec (by us or a library)
    // would otherwise live on in the child and keep files or pipes open.
    if (::syscall(SYS_close_range, STDERR_FILENO + 1, ~0U, 0) != 0) {
        for (int fd = STDERR_FILENO + 1; fd < 65536; ++fd)
            ::close(fd);
    }
    if (setup->folder && ::chdir(setup->folder) != 0)
        childFailed(setup, errno);
    // The child starts with no blocked signals, whatever this thread blocks.
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    ::execve(setup->program, setup->argv, setup->envp);
    childFailed(setup, errno);
}

// Starts the child as a vfork does, without copying our page tables (no
// fork): the child runs childMain on a stack of its own and this thread
// waits until it has exec'd or failed. All signals stay blocked meanwhile,
// so no handler of ours runs in the child before it resets them.
pid_t startChild(ChildSetup *setup)
{
    constexpr std::size_t StackBytes = 64 * 1024;
    void *stack = ::mmap(nullptr, StackBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_STACK, -1, 0);
    if (stack == MAP_FAILED)
        return -1;
    sigset_t all;
    sigset_t previous;
    sigfillset(&all);
    ::pthread_sigmask(SIG_SETMASK, &all, &previous);
    const pid_t pid = ::clone(childMain, static_cast<char *>(stack) + StackBytes, CLONE_VM | CLONE_VFORK | SIGCHLD, setup);
    const int cloneError = errno;
    ::pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    ::munmap(stack, StackBytes);
    errno = cloneError;
    return pid;
}

} // namespace

SpawnedChild::SpawnedChild(Watch watch, QObject *parent)
    : QObject(parent), m_watch(watch)
{
}

SpawnedChild::~SpawnedChild()
{
    if (m_pid > 0) {
        ::kill(m_pid, SIGKILL);
        if (m_pidfd >= 0) {
            pollfd end = {m_pidfd, POLLIN, 0};
            ::poll(&end, 1, 3000);
        }
        int status = 0;
        ::waitpid(m_pid, &status, m_pidfd >= 0 ? WNOHANG : 0);
    }
    closeFd(m_fds[Output]);
    closeFd(m_fds[Error]);
    closeFd(m_pidfd);
}

bool SpawnedChild::start(const QString &program, const QStringList &arguments)
{
    if (m_pid > 0)
        return false;
    m_errorString.clear();
    if (program.isEmpty()) {
        m_errorString = QStringLiteral("No program defined");
        return false;
    }
    if (const int error = folderError(m_workingDirectory)) {
        m_errorString = QStringLiteral("chdir: ") + qt_error_string(error);
        return false;
    }
    // A bare name is looked up in our PATH, as QProcess does.
    QByteArray encodedProgram = QFile::encodeName(program);
    if (!program.contains(QLatin1Char('/'))) {
        const QString found = QStandardPaths::findExecutable(program);
        if (found.isEmpty()) {
            m_errorString = QStringLiteral("execvp: ") + qt_error_string(ENOENT);
            return false;
        }
        encodedProgram = QFile::encodeName(found);
    }
    int outputPipe[2] = {-1, -1};
    int errorPipe[2] = {-1, -1};
    if (::pipe2(outputPipe, O_CLOEXEC) != 0 || ::pipe2(errorPipe, O_CLOEXEC) != 0) {
        m_errorString = QStringLiteral("pipe: ") + qt_error_string(errno);
        for (int &fd : outputPipe)
            closeFd(fd);
        return false;
    }
    const bool spawned = spawn(encodedProgram, arguments, outputPipe, errorPipe);
    closeFd(outputPipe[1]);
    closeFd(errorPipe[1]);
    if (!spawned) {
        closeFd(outputPipe[0]);
        closeFd(errorPipe[0]);
        return false;
    }
    m_fds[Output] = outputPipe[0];
    m_fds[Error] = errorPipe[0];
    for (int fd : m_fds)
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    m_pidfd = openPidfd(m_pid);
    if (m_watch == Watch::ByWaiting)
        return true;
    for (const Channel channel : {Output, Error}) {
        m_notifiers[channel] = new QSocketNotifier(m_fds[channel], QSocketNotifier::Read, this);
        connect(m_notifiers[channel], &QSocketNotifier::activated, this, [this, channel] { readChannel(channel); });
    }
    if (m_pidfd >= 0) {
        m_endNotifier = new QSocketNotifier(m_pidfd, QSocketNotifier::Read, this);
        connect(m_endNotifier, &QSocketNotifier::activated, this, &SpawnedChild::reapIfEnded);
    } else {
        auto *poller = new QTimer(this);
        poller->setInterval(EndPollMs);
        connect(poller, &QTimer::timeout, this, [this, poller] {
            if (reapIfEnded() || m_pid <= 0)
                poller->deleteLater();
        });
        poller->start();
    }
    return true;
}

bool SpawnedChild::spawn(const QByteArray &program, const QStringList &arguments, int outputPipe[2],
                         int errorPipe[2])
{
    std::vector<QByteArray> argumentTexts{program};
    for (const QString &argument : arguments)
        argumentTexts.push_back(argument.toLocal8Bit());
    std::vector<char *> argv = pointers(argumentTexts);
    std::vector<QByteArray> environmentTexts;
    for (const QString &entry : m_environment.toStringList())
        environmentTexts.push_back(entry.toLocal8Bit());
    std::vector<char *> envp = pointers(environmentTexts);
    const QByteArray folder = QFile::encodeName(m_workingDirectory);

    ChildSetup setup;
    setup.program = program.constData();
    setup.argv = argv.data();
    // An empty environment means "ours", as it does for QProcess.
    setup.envp = m_environment.isEmpty() ? environ : envp.data();
    setup.outputFd = outputPipe[1];
    setup.errorFd = errorPipe[1];
    setup.folder = folder.isEmpty() ? nullptr : folder.constData();
    setup.parent = ::getpid();

    const pid_t pid = startChild(&setup);
    if (pid < 0 || setup.error != 0) {
        const int error = pid < 0 ? errno : setup.error;
        if (pid > 0) {
            int status = 0;
            ::waitpid(pid, &status, 0);
        }
        m_errorString = QStringLiteral("execvp: ") + qt_error_string(error);
        return false;
    }
    m_pid = pid;
    return true;
}

void SpawnedChild::kill()
{
    if (m_pid > 0)
        ::kill(m_pid, SIGKILL);
}

void SpawnedChild::readChannel(Channel channel)
{
    // At the end everything left is read; before it, a bounded share.
    const bool drain = m_pid <= 0 || m_watch == Watch::ByWaiting;
    QByteArray chunk;
    char buffer[65536];
    while (m_fds[channel] >= 0 && (drain || chunk.size() < MaxReadPerWakeUp)) {
        const ssize_t count = ::read(m_fds[channel], buffer, sizeof buffer);
        if (count > 0) {
            chunk.append(buffer, int(count));
        } else if (count == 0) {
            closeChannel(channel);
        } else if (errno != EINTR) {
            break;
        }
    }
    if (chunk.isEmpty())
        return;
    if (channel == Output)
        emit outputRead(chunk);
    else
        emit errorRead(chunk);
}

bool SpawnedChild::waitForFinished(int ms)
{
    QDeadlineTimer deadline(ms);
    while (m_pid > 0) {
        if (reapIfEnded())
            return true;
        std::vector<pollfd> watched;
        for (int fd : m_fds) {
            if (fd >= 0)
                watched.push_back({fd, POLLIN, 0});
        }
        if (m_pidfd >= 0)
            watched.push_back({m_pidfd, POLLIN, 0});
        const qint64 left = deadline.remainingTime();
        if (left == 0)
            return false;
        const int timeout = m_pidfd >= 0 ? int(qMin<qint64>(left < 0 ? 3600000 : left, 3600000))
                                         : int(qMin<qint64>(left < 0 ? EndPollMs : left, EndPollMs));
        if (::poll(watched.data(), nfds_t(watched.size()), timeout) < 0 && errno != EINTR)
            return false;
        for (const Channel channel : {Output, Error}) {
            if (m_fds[channel] >= 0)
                readChannel(channel);
        }
    }
    return false;
}

bool SpawnedChild::reapIfEnded()
{
    if (m_pid <= 0)
        return false;
    int status = 0;
    const pid_t reaped = ::waitpid(m_pid, &status, WNOHANG);
    if (reaped == 0 || (reaped < 0 && errno == EINTR))
        return false;
    m_pid = 0;
    // What the child wrote before it ended is still in the pipes.
    readChannel(Output);
    readChannel(Error);
    release();
    if (reaped < 0)
        emit finished(-1, QProcess::CrashExit);
    else if (WIFSIGNALED(status))
        emit finished(WTERMSIG(status), QProcess::CrashExit);
    else
        emit finished(WEXITSTATUS(status), QProcess::NormalExit);
    return true;
}

void SpawnedChild::closeChannel(Channel channel)
{
    if (QSocketNotifier *notifier = m_notifiers[channel]) {
        notifier->setEnabled(false);
        notifier->deleteLater();
        m_notifiers[channel] = nullptr;
    }
    closeFd(m_fds[channel]);
}

void SpawnedChild::release()
{
    closeChannel(Output);
    closeChannel(Error);
    if (m_endNotifier) {
        m_endNotifier->setEnabled(false);
        m_endNotifier->deleteLater();
        m_endNotifier = nullptr;
    }
    closeFd(m_pidfd);
}
