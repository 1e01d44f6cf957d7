#include "Media/ProcessRunner.h"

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
    : QObject(parent), m_process(new QProcess(this))
{
    qRegisterMetaType<QProcess::ExitStatus>("QProcess::ExitStatus");
    qRegisterMetaType<QProcess::ProcessError>("QProcess::ProcessError");
    m_process->setObjectName(QStringLiteral("ProcessRunner"));
    m_process->setStandardInputFile(QProcess::nullDevice());
    connect(m_process, &QProcess::started, this, &ProcessRunner::started);
    connect(m_process, &QProcess::readyReadStandardOutput, this, &ProcessRunner::onReadyReadStandardOutput);
    connect(m_process, &QProcess::readyReadStandardError, this, &ProcessRunner::onReadyReadStandardError);
    connect(m_process, &QProcess::errorOccurred, this, &ProcessRunner::onErrorOccurred);
    connect(m_process, qOverload<int, QProcess::ExitStatus>(&QProcess::finished), this, &ProcessRunner::onFinished);
}

ProcessRunner::~ProcessRunner()
{
    // A child must not outlive its owner, and an owner being destroyed hears
    // nothing more from it.
    disconnect(m_process, nullptr, this, nullptr);
    if (m_process->state() != QProcess::NotRunning) {
        m_process->kill();
        m_process->waitForFinished(3000);
    }
}

void ProcessRunner::setWorkingDirectory(const QString &folder)
{
    m_process->setWorkingDirectory(folder);
}

void ProcessRunner::setProcessEnvironment(const QProcessEnvironment &environment)
{
    m_process->setProcessEnvironment(environment);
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
    m_process->start(program, arguments, QIODevice::ReadOnly);
    return true;
}

void ProcessRunner::stop(int waitMs)
{
    if (m_process->state() == QProcess::NotRunning)
        return;
    m_process->kill();
    if (waitMs > 0)
        m_process->waitForFinished(waitMs);
}

bool ProcessRunner::isRunning() const
{
    return m_active;
}

QString ProcessRunner::errorString() const
{
    return m_process->errorString();
}

void ProcessRunner::onReadyReadStandardOutput()
{
    const QByteArray chunk = m_process->readAllStandardOutput();
    if (chunk.isEmpty())
        return;
    if (m_collectOutput)
        m_output.append(chunk);
    emit outputRead(chunk);
}

void ProcessRunner::onReadyReadStandardError()
{
    m_errorTail.append(m_process->readAllStandardError());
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

void ProcessRunner::onErrorOccurred(QProcess::ProcessError error)
{
    emit errorOccurred(error);
    if (error != QProcess::FailedToStart || !m_active)
        return;
    // A program that never started sends no finished() of its own. The end
    // is reported from the event loop, never from inside start(), so a
    // caller always sees start() return before the end of its run.
    qWarning().noquote() << "Could not start" << m_program << ":" << m_process->errorString();
    m_errorText = m_process->errorString();
    QMetaObject::invokeMethod(this, [this] { end(-1, QProcess::CrashExit); }, Qt::QueuedConnection);
}

void ProcessRunner::onFinished(int exitCode, QProcess::ExitStatus exitStatus)
{
    onReadyReadStandardOutput();
    onReadyReadStandardError();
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
    Outcome outcome;
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setStandardInputFile(QProcess::nullDevice());
    process.start(program, arguments, QIODevice::ReadOnly);
    if (!process.waitForStarted(startMs))
        return outcome;
    outcome.started = true;
    if (!process.waitForFinished(finishMs)) {
        process.kill();
        process.waitForFinished(3000);
        return outcome;
    }
    outcome.finishedInTime = true;
    outcome.exitCode = process.exitCode();
    outcome.exitStatus = process.exitStatus();
    outcome.standardOutput = process.readAllStandardOutput();
    return outcome;
}
