#include "Media/OutputGuardRecord.h"

#include "Core/Common.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <cstdio>
#include <functional>

#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

constexpr int LockWaitMs = 5000;

const QString PidKey = QStringLiteral("pid");
const QString StartKey = QStringLiteral("start");
const QString OutputKey = QStringLiteral("output");
const QString HiddenKey = QStringLiteral("hidden");

// The start time of a process in clock ticks since boot (field 22 of
// /proc/PID/stat), or -1 when it does not run. A zombie no longer runs.
qint64 processStart(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray text = stat.readAll();
    // The command name in parentheses may hold blanks and parentheses itself.
    const int close = text.lastIndexOf(')');
    if (close < 0)
        return -1;
    const QList<QByteArray> fields = text.mid(close + 2).split(' ');
    // fields[0] is field 3 (the state), so field 22 is fields[19].
    if (fields.size() < 20 || fields.at(0) == "Z" || fields.at(0) == "X")
        return -1;
    bool ok = false;
    const qint64 start = fields.at(19).toLongLong(&ok);
    return ok ? start : -1;
}

qint64 ownStart()
{
    static const qint64 start = processStart(::getpid());
    return start;
}

bool isLive(const QJsonObject &entry)
{
    const qint64 pid = qint64(entry.value(PidKey).toDouble());
    if (pid <= 0)
        return false;
    const qint64 start = processStart(pid);
    return start >= 0 && start == qint64(entry.value(StartKey).toDouble());
}

// The lock of one edit: flock() on a file beside the record, which stays.
// Not QLockFile: that writes its file and syncs it to disk on every lock,
// and a sync of a busy disk held the start and the end of each job for a
// long while. A flock needs nothing on disk and goes with its holder, a
// killed one too.
class RecordLock
{
public:
    explicit RecordLock(const QString &path)
    {
        m_fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (m_fd < 0)
            return;
        QElapsedTimer waited;
        waited.start();
        while (::flock(m_fd, LOCK_EX | LOCK_NB) != 0) {
            if ((errno != EWOULDBLOCK && errno != EINTR) || waited.elapsed() >= LockWaitMs) {
                ::close(m_fd);
                m_fd = -1;
                return;
            }
            ::usleep(1000);
        }
    }
    ~RecordLock()
    {
        if (m_fd >= 0)
            ::close(m_fd); // releases the lock
    }
    RecordLock(const RecordLock &) = delete;
    RecordLock &operator=(const RecordLock &) = delete;
    bool held() const { return m_fd >= 0; }

private:
    int m_fd = -1;
};

// Reads the record, lets change() edit it, and writes it back when change()
// says so; all under the lock. False when the lock could not be had.
bool edit(const std::function<bool(QJsonArray &)> &change)
{
    const QString path = OutputGuardRecord::recordPath();
    if (path.isEmpty())
        return false;
    const RecordLock lock(path + QStringLiteral(".lock"));
    if (!lock.held()) {
        qWarning().noquote() << "The record of unfinished outputs is locked:" << path;
        return false;
    }
    QJsonArray entries;
    QFile file(path);
    if (file.open(QIODevice::ReadOnly))
        entries = QJsonDocument::fromJson(file.readAll()).array();
    file.close();
    if (!change(entries))
        return true;
    if (entries.isEmpty()) {
        QFile::remove(path);
        return true;
    }
    // Written beside and renamed over, without QSaveFile's fsync: a job
    // starts on the GUI thread, and a sync of a busy disk can hold it for a
    // second. A record lost in a power cut only leaves a hidden file behind.
    const QString next = path + QStringLiteral(".new");
    QFile out(next);
    const QByteArray bytes = QJsonDocument(entries).toJson(QJsonDocument::Compact);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(bytes) != bytes.size() || !out.flush()) {
        qWarning().noquote() << "The record of unfinished outputs could not be written:" << next << out.errorString();
        out.close();
        QFile::remove(next);
        return false;
    }
    out.close();
    if (std::rename(QFile::encodeName(next).constData(), QFile::encodeName(path).constData()) != 0) {
        qWarning().noquote() << "The record of unfinished outputs could not be put in place:" << path;
        QFile::remove(next);
        return false;
    }
    return true;
}

} // namespace

QString OutputGuardRecord::recordPath()
{
    const QString folder = Common::appDataPath();
    if (!QFileInfo(folder).isDir())
        return QString();
    return folder + QStringLiteral("/unfinished_outputs.json");
}

bool OutputGuardRecord::hasHiddenForm(const QString &fileName)
{
    static const QRegularExpression form(QStringLiteral("^\\..*\\.part-[0-9a-f]{8}(\\.[^/]*)?$"));
    return form.match(fileName).hasMatch();
}

void OutputGuardRecord::add(const QString &output, const QString &hidden)
{
    edit([&](QJsonArray &entries) {
        entries.append(QJsonObject{{PidKey, double(::getpid())},
                                   {StartKey, double(ownStart())},
                                   {OutputKey, output},
                                   {HiddenKey, hidden}});
        return true;
    });
}

void OutputGuardRecord::strike(const QString &hidden)
{
    edit([&](QJsonArray &entries) {
        bool changed = false;
        for (int i = entries.size() - 1; i >= 0; --i) {
            const QJsonObject entry = entries.at(i).toObject();
            if (entry.value(HiddenKey).toString() == hidden && qint64(entry.value(PidKey).toDouble()) == ::getpid()) {
                entries.removeAt(i);
                changed = true;
            }
        }
        return changed;
    });
}

int OutputGuardRecord::removeStale(const QString &output)
{
    int removed = 0;
    edit([&](QJsonArray &entries) {
        bool changed = false;
        for (int i = entries.size() - 1; i >= 0; --i) {
            const QJsonObject entry = entries.at(i).toObject();
            if (!output.isEmpty() && entry.value(OutputKey).toString() != output)
                continue;
            if (isLive(entry))
                continue;
            const QString hidden = entry.value(HiddenKey).toString();
            const QFileInfo info(hidden);
            if (info.isAbsolute() && hasHiddenForm(info.fileName()) && (info.isFile() || info.isSymLink())) {
                if (QFile::remove(hidden))
                    ++removed;
                else
                    qWarning().noquote() << "A hidden file of an ended run could not be removed:" << hidden;
            }
            entries.removeAt(i);
            changed = true;
        }
        return changed;
    });
    return removed;
}
