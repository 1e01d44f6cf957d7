#include "Core/Logger.h"

#include <QDate>
#include <QDebug>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QThread>
#include <QTime>

#include <atomic>
#include <cerrno>
#include <cstdio>

#include <fcntl.h>
#include <unistd.h>

namespace {

// Set while this thread is inside the logger. A message raised from there
// (Qt warning about a timer, a file, a codec) must not wait for the lock the
// same thread already holds; it goes to standard error instead.
thread_local bool t_insideLogger = false;

// Cleared when the logger is destroyed at exit, so that a message from a
// thread that outlives it never reaches a dead object.
std::atomic<Logger *> s_liveLogger{nullptr};

struct InsideLogger
{
    InsideLogger() { t_insideLogger = true; }
    ~InsideLogger() { t_insideLogger = false; }
};

void writeToStandardError(const QString &line)
{
    const QByteArray bytes = line.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stderr);
    std::fflush(stderr);
}

void messageHandler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (Logger *logger = s_liveLogger.load())
        logger->onMessage(type, context, message);
    else
        writeToStandardError(message + QLatin1Char('\n'));
}

// Console noise of the embedded web pages.
const char *const DroppedTexts[] = {"A Parser-blocking", "Synchronous XMLHttpRequest", "Uncaught TypeError"};

} // namespace

Logger *Logger::instance()
{
    static Logger logger;
    return &logger;
}

Logger::Logger()
{
    m_levels.insert(QtDebugMsg, QStringLiteral("Debug"));
    m_levels.insert(QtWarningMsg, QStringLiteral("Warn "));
    m_levels.insert(QtCriticalMsg, QStringLiteral("Error"));
    m_levels.insert(QtFatalMsg, QStringLiteral("Fatal"));
    m_levels.insert(QtInfoMsg, QStringLiteral("Info "));
    m_flushTimer.setInterval(1000);
    connect(&m_flushTimer, &QTimer::timeout, this, &Logger::flush);
}

Logger::~Logger()
{
    qInstallMessageHandler(nullptr);
    s_liveLogger.store(nullptr);
    InsideLogger guard;
    QMutexLocker lock(&m_mutex);
    if (m_file.isOpen()) {
        m_stream.flush();
        m_file.close();
    }
}

bool Logger::openPrivateTemporaryLog(const QString &name)
{
    // The temporary folder is everyone's: a file of a known name there may
    // be another user's or a link planted to make us append elsewhere. The
    // log goes to a new file of a random name that only we can read, made
    // by this open or not at all.
    const QString stem = name.left(name.size() - int(qstrlen(".txt")));
    for (int attempt = 0; attempt < 8; ++attempt) {
        const QString path = m_folder.absoluteFilePath(
            stem + QLatin1Char('-') + QString::number(QRandomGenerator::system()->generate64(), 36)
            + QStringLiteral(".txt"));
        const int fd = ::open(QFile::encodeName(path).constData(),
                              O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_APPEND, 0600);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            return false;
        }
        // Opened by its handle, the file forgets its name: kept beside it.
        m_file.setFileName(QString());
        if (m_file.open(fd, QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text, QFileDevice::AutoCloseHandle)) {
            m_filePath = path;
            return true;
        }
        ::close(fd);
        return false;
    }
    return false;
}

void Logger::setLogPath(QString folder)
{
    QString movedFrom;
    {
        InsideLogger guard;
        QMutexLocker lock(&m_mutex);
        const QString name = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral("_log.txt");
        if (m_file.isOpen()) {
            m_stream.flush();
            m_file.close();
        }
        // A data folder that takes no file sends the log to the temporary
        // folder, never to whatever folder the program was started in.
        const bool usable = !folder.isEmpty() && QFileInfo(folder).isDir();
        if (usable) {
            m_folder = QDir(folder);
            m_filePath = m_folder.absoluteFilePath(name);
            m_file.setFileName(m_filePath);
        }
        if (!usable || !m_file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text)) {
            movedFrom = folder.isEmpty() ? QStringLiteral("(none)") : QDir::toNativeSeparators(folder);
            m_folder = QDir(QDir::tempPath());
            if (!openPrivateTemporaryLog(name)) {
                writeToStandardError(QStringLiteral("No log is written: neither %1 nor %2 takes files\n")
                                         .arg(movedFrom, QDir::toNativeSeparators(m_folder.absolutePath())));
                return;
            }
        }
        m_stream.setDevice(&m_file);
        m_stream.setCodec("UTF-8");
        m_stream << QString(120, QLatin1Char('-')) << '\n';
        m_stream.flush();
    }
    // Outside the lock: from here on a message may arrive at any moment.
    s_liveLogger.store(this);
    qInstallMessageHandler(messageHandler);
    if (QThread::currentThread() == m_flushTimer.thread())
        m_flushTimer.start();
    else
        QMetaObject::invokeMethod(&m_flushTimer, QOverload<>::of(&QTimer::start), Qt::QueuedConnection);
    if (!movedFrom.isEmpty()) {
        // Said on both sides: whoever looks in the log folder finds nothing
        // there, and whoever reads the terminal learns where to look.
        const QString where = QStringLiteral("The log folder %1 takes no files; the log is written to %2")
                                  .arg(movedFrom, QDir::toNativeSeparators(m_filePath));
        writeToStandardError(where + QLatin1Char('\n'));
        qWarning().noquote() << where;
    }
}

QString Logger::logFilePath() const
{
    QMutexLocker lock(&m_mutex);
    return m_file.isOpen() ? m_filePath : QString();
}

void Logger::onMessage(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    // One substitution pass, so "%" signs in a file name or the text are kept.
    const QString line = QStringLiteral("[%1] [%2] (%3:%4): %6\n")
                             .arg(m_levels.value(type), QTime::currentTime().toString(QStringLiteral("hh:mm:ss,zzz")),
                                  context.file ? QFileInfo(QString::fromUtf8(context.file)).fileName() : QString(),
                                  QString::number(context.line), message);
    for (const char *dropped : DroppedTexts) {
        if (line.contains(QLatin1String(dropped)))
            return;
    }
    if (t_insideLogger) {
        writeToStandardError(line);
        return;
    }
    InsideLogger guard;
    QMutexLocker lock(&m_mutex);
    if (!m_file.isOpen()) {
        writeToStandardError(line);
        return;
    }
    m_stream << line;
    // qFatal aborts as soon as the handler returns, and an error is often the
    // last thing before a crash: those lines go to disk now.
    if (type == QtFatalMsg || type == QtCriticalMsg)
        m_stream.flush();
}

void Logger::flush()
{
    InsideLogger guard;
    QMutexLocker lock(&m_mutex);
    if (m_file.isOpen())
        m_stream.flush();
}
