#include "Media/ProcessRunner.h"

#include "Media/SpawnedChild.h"

#include <QDebug>
#include <QRegularExpression>

namespace {

// A line longer than this is no ffmpeg message; it is passed on as it is
// rather than held back without end.
constexpr int MaxHeldLineBytes = 65536;
constexpr int MaxErrorTextChars = 4 * 1024 * 1024;

QString decodeUntilNul(const QByteArray &bytes)
{
    const int nul = bytes.indexOf('\0');
    return QString::fromUtf8(nul < 0 ? bytes : bytes.left(nul));
}

} // namespace

ProcessRunner::ProcessRunner(QObject *parent)
    : QObject(parent), m_child(new SpawnedChild(SpawnedChild::Watch::ByEventLoop, this))
{
    qRegisterMetaType<QProcess::ExitStatus>("QProcess::ExitStatus");
    qRegisterMetaType<QProcess::ProcessError>("QProcess::ProcessError");
    m_child->setObjectName(QStringLiteral("ProcessRunner"));
    connect(m_child, &SpawnedChild::outputRead, this, &ProcessRunner::onOutputRead);
    connect(m_child, &SpawnedChild::errorRead, this, &ProcessRunner::onErrorRead);
    connect(m_child, &SpawnedChild::finished, this, &ProcessRunner::onFinished);
}

ProcessRunner::~ProcessRunner()
{
    // A child must not outlive its owner (the child object kills it when it
    // goes), and an owner being destroyed hears nothing more from it.
    disconnect(m_child, nullptr, this, nullptr);
}

void ProcessRunner::setWorkingDirectory(const QString &folder)
{
    m_child->setWorkingDirectory(folder);
}

void ProcessRunner::setProcessEnvironment(const QProcessEnvironment &environment)
{
    m_child->setEnvironment(environment);
}

bool ProcessRunner::start(const QString &program, const QStringList &arguments)
{
    if (m_active)
        return false;
    m_active = true;
    m_program = program;
    m_arguments = arguments;
    m_errorText.clear();
    m_errorTail.clear();
    m_output.clear();
    const quint64 run = ++m_run;
    if (m_child->start(program, arguments)) {
        m_startedPending = true;
        // Announced from the event loop, as the end is: a caller always sees
        // start() return first.
        QMetaObject::invokeMethod(this, [this, run] {
            if (run == m_run)
                announceStarted();
        }, Qt::QueuedConnection);
        return true;
    }
    // A program that never started sends no finished() of its own.
    m_errorString = m_child->errorString();
    qWarning().noquote() << "Could not start" << m_program << ":" << m_errorString;
    QMetaObject::invokeMethod(this, [this, run] {
        if (run != m_run)
            return;
        emit errorOccurred(QProcess::FailedToStart);
        m_errorText = m_errorString;
        end(-1, QProcess::CrashExit);
    }, Qt::QueuedConnection);
    return true;
}

void ProcessRunner::stop(int waitMs)
{
    if (!m_child->isRunning())
        return;
    m_child->kill();
    if (waitMs > 0)
        m_child->waitForFinished(waitMs);
}

bool ProcessRunner::isRunning() const
{
    return m_active;
}

QString ProcessRunner::errorString() const
{
    return m_errorString;
}

void ProcessRunner::announceStarted()
{
    if (!m_startedPending)
        return;
    m_startedPending = false;
    emit started();
}

void ProcessRunner::onOutputRead(const QByteArray &chunk)
{
    announceStarted();
    if (m_collectOutput)
        m_output.append(chunk);
    emit outputRead(chunk);
}

void ProcessRunner::onErrorRead(const QByteArray &chunk)
{
    announceStarted();
    m_errorTail.append(chunk);
    const int lineEnd = qMax(m_errorTail.lastIndexOf('\n'), m_errorTail.lastIndexOf('\r'));
    if (lineEnd < 0 && m_errorTail.size() <= MaxHeldLineBytes)
        return;
    const int cut = lineEnd < 0 ? m_errorTail.size() : lineEnd + 1;
    const QString lines = decodeUntilNul(m_errorTail.left(cut));
    m_errorTail.remove(0, cut);
    emitErrorLines(lines);
}

void ProcessRunner::emitErrorLines(const QString &lines)
{
    if (lines.isEmpty())
        return;
    m_errorText.append(lines);
    if (m_errorText.size() > MaxErrorTextChars)
        m_errorText.remove(0, m_errorText.size() - MaxErrorTextChars);
    emit errorLinesRead(lines);
    // Progress lines end in "\r"; the newest one in the read counts.
    static const QRegularExpression separators(QStringLiteral("[\r\n]"));
    const QVector<QStringRef> parts = lines.splitRef(separators, Qt::SkipEmptyParts);
    for (int i = parts.size() - 1; i >= 0; --i) {
        FFmpegProgress progress;
        if (parseFFmpegProgress(parts.at(i).toString(), &progress)) {
            emit ffmpegProgressRead(progress.timeMs, progress.speed);
            break;
        }
    }
}

bool ProcessRunner::parseFFmpegProgress(const QString &line, FFmpegProgress *progress)
{
    // Audio-only runs and older builds print no frame, fps or q fields, and
    // a run that cannot tell its speed leaves that field out.
    static const QRegularExpression pattern(QStringLiteral("size=\\s*\\S+\\s+time=\\s*(\\S+)(?:.*speed=\\s*(\\S+))?"));
    static const QRegularExpression clock(QStringLiteral("^(\\d+):(\\d\\d):(\\d\\d)(?:\\.(\\d+))?$"));
    const QRegularExpressionMatch match = pattern.match(line);
    if (!match.hasMatch())
        return false;
    // "N/A" or a negative time before the first frame count as 0.
    const QRegularExpressionMatch time = clock.match(match.captured(1));
    progress->timeMs = 0;
    if (time.hasMatch()) {
        const QString fraction = QString(time.captured(4) + QStringLiteral("000")).left(3);
        progress->timeMs = time.captured(1).toLongLong() * 3600000 + time.captured(2).toLongLong() * 60000
                           + time.captured(3).toLongLong() * 1000 + fraction.toLongLong();
    }
    bool ok = false;
    progress->speed = match.captured(2).remove(QLatin1Char('x')).toDouble(&ok);
    if (!ok)
        progress->speed = 0;
    return true;
}

void ProcessRunner::onFinished(int exitCode, QProcess::ExitStatus exitStatus)
{
    announceStarted();
    if (exitStatus == QProcess::CrashExit) {
        m_errorString = tr("Process crashed");
        emit errorOccurred(QProcess::Crashed);
    }
    if (!m_errorTail.isEmpty()) {
        const QString last = decodeUntilNul(m_errorTail);
        m_errorTail.clear();
        emitErrorLines(last);
    }
    end(exitCode, exitStatus);
}

void ProcessRunner::end(int exitCode, QProcess::ExitStatus exitStatus)
{
    if (!m_active)
        return;
    m_active = false;
    emit finished(exitCode, exitStatus, m_errorText);
}

ProcessRunner::Outcome ProcessRunner::runAndWait(const QString &program, const QStringList &arguments,
                                                 const QProcessEnvironment &environment, int startMs, int finishMs)
{
    // A spawn starts the program or fails before it returns, so there is
    // no start to wait for.
    Q_UNUSED(startMs);
    Outcome outcome;
    SpawnedChild child(SpawnedChild::Watch::ByWaiting);
    child.setEnvironment(environment);
    QObject::connect(&child, &SpawnedChild::outputRead, [&outcome](const QByteArray &chunk) {
        outcome.standardOutput.append(chunk);
    });
    QObject::connect(&child, &SpawnedChild::finished, [&outcome](int exitCode, QProcess::ExitStatus exitStatus) {
        outcome.exitCode = exitCode;
        outcome.exitStatus = exitStatus;
    });
    if (!child.start(program, arguments))
        return outcome;
    outcome.started = true;
    if (!child.waitForFinished(finishMs)) {
        child.kill();
        child.waitForFinished(3000);
        outcome.exitCode = -1;
        outcome.exitStatus = QProcess::CrashExit;
        outcome.standardOutput.clear();
        return outcome;
    }
    outcome.finishedInTime = true;
    return outcome;
}
