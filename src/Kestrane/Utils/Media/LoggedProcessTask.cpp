#include "Media/LoggedProcessTask.h"

#include "Core/Common.h"
#include "Core/ProgramLocator.h"
#include "Media/OutputGuard.h"
#include "Media/ProcessRunner.h"

#include <QDebug>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

namespace {

QString decodeUntilNul(const QByteArray &bytes)
{
    const int nul = bytes.indexOf('\0');
    return QString::fromUtf8(nul < 0 ? bytes : bytes.left(nul));
}

// The lines without the blank lines around them and the blanks at their
// end; the first one keeps its indentation, which tells ffmpeg's description
// of a stream from a message.
QString withoutBlankEnds(const QString &lines)
{
    int end = int(lines.size());
    while (end > 0 && lines.at(end - 1).isSpace())
        --end;
    int start = 0;
    for (int i = 0; i < end; ++i) {
        if (lines.at(i) == QLatin1Char('\n') || lines.at(i) == QLatin1Char('\r'))
            start = i + 1;
        else if (!lines.at(i).isSpace())
            break;
    }
    return lines.mid(start, end - start);
}

} // namespace

LoggedProcessTask::LoggedProcessTask(QObject *parent, const QString &program,
                                     const QList<QStringList> &commandLines, const Profile &profile)
    : QObject(parent)
    , m_profile(profile)
    , m_program(program)
    , m_commandLines(commandLines)
    , m_runTotal(commandLines.size())
    , m_runner(std::make_unique<ProcessRunner>())
    , m_probe(std::make_unique<ProcessRunner>())
{
    const QString folder = Common::appDataPath() + QLatin1Char('/') + m_profile.logFolder;
    if (!QDir().mkpath(folder))
        qWarning().noquote() << "The log folder" << folder << "could not be made";
    m_log.setFileName(folder + QLatin1Char('/') + QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"))
                      + QLatin1Char('_') + m_profile.logFolder + QStringLiteral(".txt"));
    // Appended: a second run the same day keeps the first one's log.
    if (!m_log.open(QIODevice::WriteOnly | QIODevice::Append))
        qWarning().noquote() << "The log" << m_log.fileName() << "could not be opened:" << m_log.errorString();

    m_runner->setObjectName(m_profile.processName);
    connect(m_runner.get(), &ProcessRunner::started, this, &LoggedProcessTask::onStarted);
    connect(m_runner.get(), &ProcessRunner::outputRead, this, &LoggedProcessTask::onOutput);
    connect(m_runner.get(), &ProcessRunner::errorLinesRead, this, &LoggedProcessTask::onErrorLines);
    connect(m_runner.get(), &ProcessRunner::errorOccurred, this, &LoggedProcessTask::onErrorOccurred);
    connect(m_runner.get(), &ProcessRunner::finished, this, &LoggedProcessTask::onFinished);
    m_probe->setCollectStandardOutput(true);
    connect(m_probe.get(), &ProcessRunner::finished, this, &LoggedProcessTask::onOutputProbed);
}

LoggedProcessTask::~LoggedProcessTask() = default;

QString LoggedProcessTask::header(int run, int total)
{
    const QString hyphens(19, QLatin1Char('-'));
    return QStringLiteral("\n[%1%2/%3%1]\n").arg(hyphens).arg(run).arg(total);
}

void LoggedProcessTask::start()
{
    if (!m_started && !m_commandLines.isEmpty()) {
        m_started = true;
        m_runNumber = 0;
        // Every output is checked before the first part runs, so a refused
        // third part does not leave two cut files behind it.
        for (const QStringList &arguments : qAsConst(m_commandLines)) {
            OutputGuard check;
            QString refusal;
            if (!check.prepare(arguments, &refusal, m_confirmed)) {
                refuse(refusal);
                break;
            }
        }
        if (!m_commandLines.isEmpty())
            startMake(m_commandLines.takeFirst());
    }
    qDebug().noquote() << m_profile.debugText;
}

void LoggedProcessTask::stop()
{
    if (m_runner->isRunning())
        m_runner->stop();
    if (m_probe->isRunning())
        m_probe->stop();
}

bool LoggedProcessTask::isRunning() const
{
    return m_runner->isRunning() || m_probe->isRunning();
}

void LoggedProcessTask::startMake(const QStringList &arguments)
{
    if (m_runner->isRunning())
        return;
    m_guard = std::make_unique<OutputGuard>();
    QString refusal;
    // Checked at start() already; a file made meanwhile (an output that is
    // now an input's) still stops the run here.
    if (!m_guard->prepare(arguments, &refusal, m_confirmed)) {
        refuse(refusal);
        return;
    }
    const QString folder = Common::appDataPath();
    QDir().mkpath(folder);
    m_runner->setWorkingDirectory(folder);
    m_childStarted = false;
    m_outputMayBeEmpty = false;
    m_outputUnfinished = false;
    m_runArguments = arguments;
    m_runner->start(m_program, m_guard->arguments());
    ++m_runNumber;
    if (m_profile.numberedHeader)
        emit notify(Header, header(m_runNumber, m_runTotal));
    emit notify(CommandLine, m_program + QLatin1Char(' ') + arguments.join(QLatin1Char(' ')) + QLatin1Char('\n'));
}

void LoggedProcessTask::onStarted()
{
    if (m_childStarted)
        return;
    m_childStarted = true;
    writeLog("start");
}

void LoggedProcessTask::onOutput(const QByteArray &chunk)
{
    // The child's first words can be read before the process reports its
    // start; they prove it started, and the log keeps "start" first.
    onStarted();
    writeLog("standard output:" + chunk);
    emit notify(StandardOutput, decodeUntilNul(chunk).trimmed());
}

void LoggedProcessTask::onErrorLines(const QString &lines)
{
    onStarted();
    writeLog("standard error:" + lines.toUtf8());
    // ffmpeg's closing sizes: all nothing is the only case worth a probe.
    if (lines.contains(QLatin1String("video:0kB audio:0kB subtitle:0kB")))
        m_outputMayBeEmpty = true;
    // ffmpeg 5.1 still ends with 0 when the last write of an output fails
    // (an MP4's index on a full disk): the file is unfinished all the same.
    static const QRegularExpression unfinished(QStringLiteral("(?:^|\\r)(?:Error writing trailer of |Error closing file )"),
                                               QRegularExpression::MultilineOption);
    if (unfinished.match(lines).hasMatch())
        m_outputUnfinished = true;
    // ffmpeg names the hidden file the guard gave it; the user knows the
    // name they chose.
    QString shown = withoutBlankEnds(lines);
    const QStringList guarded = m_guard ? m_guard->arguments() : QStringList();
    for (int i = 0; i < guarded.size() && i < m_runArguments.size(); ++i) {
        if (guarded.at(i) != m_runArguments.at(i))
            shown.replace(guarded.at(i), m_runArguments.at(i));
    }
    emit notify(StandardError, shown);
}

void LoggedProcessTask::onErrorOccurred(QProcess::ProcessError error)
{
    const QString text = m_runner->errorString();
    writeLog("error occured:" + QByteArray::number(int(error)) + text.toUtf8());
    emit notify(Failure, text);
}

void LoggedProcessTask::onFinished(int exitCode, QProcess::ExitStatus exitStatus)
{
    if (!m_childStarted) {
        // The program never ran: its reason was notified with the error, and
        // the task ends here rather than waiting for an end that never comes.
        m_guard.reset();
        m_commandLines.clear();
        finish(exitCode, errorExit());
        return;
    }
    writeLog("finished" + QByteArray::number(exitCode) + QByteArray::number(int(exitStatus)));
    if (exitCode == 0 && exitStatus == QProcess::NormalExit && m_outputUnfinished) {
        endRun(1, exitStatus);
        return;
    }
    if (exitCode == 0 && exitStatus == QProcess::NormalExit && m_profile.outputsNeedStreams && m_outputMayBeEmpty) {
        // The guard writes each output (after a "-y") under a temporary name
        // in the same place of the list.
        const QStringList guarded = m_guard->arguments();
        m_unprobedOutputs.clear();
        for (int i = 0; i + 1 < guarded.size() && i + 1 < m_runArguments.size(); ++i) {
            if (guarded.at(i) == QLatin1String("-y") && guarded.at(i + 1) != m_runArguments.at(i + 1))
                m_unprobedOutputs.append({guarded.at(i + 1), m_runArguments.at(i + 1)});
        }
        probeNextOutput();
        return;
    }
    endRun(exitCode, exitStatus);
}

void LoggedProcessTask::probeNextOutput()
{
    if (m_unprobedOutputs.isEmpty()) {
        endRun(0, QProcess::NormalExit);
        return;
    }
    m_probe->start(ProgramLocator::find(QStringLiteral("ffprobe")),
                   {QStringLiteral("-v"), QStringLiteral("quiet"), QStringLiteral("-of"), QStringLiteral("json"),
                    QStringLiteral("-show_streams"), m_unprobedOutputs.first().temporaryPath});
}

void LoggedProcessTask::onOutputProbed(int exitCode, QProcess::ExitStatus exitStatus)
{
    const ProbedOutput output = m_unprobedOutputs.takeFirst();
    if (exitStatus == QProcess::CrashExit && exitCode != -1) {
        // Killed by stop(): the run ends as a stopped one does.
        m_guard.reset();
        m_commandLines.clear();
        m_unprobedOutputs.clear();
        emit notify(Failure, tr("Finished with other reason."));
        finish(exitCode == 0 || exitCode == 1 ? 2 : exitCode, errorExit());
        return;
    }
    // ffprobe missing or failing says nothing about the file: it is kept.
    const QJsonArray streams =
        QJsonDocument::fromJson(m_probe->standardOutput()).object().value(QLatin1String("streams")).toArray();
    if (exitCode == -1 || !streams.isEmpty()) {
        probeNextOutput();
        return;
    }
    m_guard.reset();
    m_commandLines.clear();
    m_unprobedOutputs.clear();
    emit notify(Failure, tr("ffmpeg wrote no stream into \"%1\" (does the part start after the end of the input?); "
                            "the file was not kept.")
                             .arg(QDir::toNativeSeparators(output.path)));
    finish(1, errorExit());
}

void LoggedProcessTask::endRun(int exitCode, QProcess::ExitStatus exitStatus)
{
    if (exitCode == 0) {
        emit notify(Success, tr("finished with success."));
        if (exitStatus == QProcess::CrashExit) {
            m_guard.reset();
            m_commandLines.clear();
            finish(0, crashExit());
            return;
        }
        QString reason;
        if (!m_guard->commit(&reason)) {
            m_commandLines.clear();
            emit notify(Failure, reason);
            finish(1, errorExit());
            return;
        }
        if (m_commandLines.isEmpty())
            finish(0, QString());
        else
            startMake(m_commandLines.takeFirst());
        return;
    }
    m_guard.reset();
    m_commandLines.clear();
    emit notify(Failure, exitCode == 1 ? tr("Finished with crash.") : tr("Finished with other reason."));
    finish(exitCode, errorExit());
}

void LoggedProcessTask::refuse(const QString &reason)
{
    m_commandLines.clear();
    m_guard.reset();
    // Reported from the event loop, as every end is, so a caller always sees
    // start() return first.
    QMetaObject::invokeMethod(
        this,
        [this, reason] {
            emit notify(Failure, reason);
            finish(1, errorExit());
        },
        Qt::QueuedConnection);
}

void LoggedProcessTask::finish(int code, const QString &exitInfo)
{
    if (m_exited)
        return;
    m_exited = true;
    emit exit(code, exitInfo);
}

void LoggedProcessTask::writeLog(const QByteArray &entry)
{
    if (!m_log.isOpen())
        return;
    // Flushed at once, so the log holds what a crash of the program cut short.
    if (m_log.write(entry) != entry.size() || !m_log.flush())
        qWarning().noquote() << "The log" << m_log.fileName() << "could not be written:" << m_log.errorString();
}
