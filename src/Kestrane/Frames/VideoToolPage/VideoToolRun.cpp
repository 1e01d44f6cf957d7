/*
 * Carries one ffmpeg process at a time from its argument list to a closing line in the log.
 * start() lets the guard check and rewrite the arguments and hands them to the runner, whose
 * signals bring the output to the log and the end to onFinished(), where the outputs are committed
 * or discarded. m_stopped and m_started are cleared at each start and tell that last step a cancel
 * from a failure, and a failed run from a program that never ran.
 */
#include "VideoToolRun.h"

#include "Core/ProgramLocator.h"
#include "Media/OutputGuard.h"
#include "Media/ProcessRunner.h"
#include "Widgets/ReplaceFilesQuestion.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QRegularExpression>
#include <QTextEdit>
#include <QTime>

namespace {

const QColor kGrey(0x98, 0x98, 0x98);

// QTime covers a single day, so a negative time or one of 24 hours and more gives an empty text
// instead of a wrapped one. For example, 3723004 ms gives "01:02:03.004".
QString timeText(qint64 ms)
{
    if (ms < 0 || ms >= qint64(24) * 3600 * 1000)
        return QString();
    return QTime(0, 0).addMSecs(int(ms)).toString(QStringLiteral("hh:mm:ss.zzz"));
}

// The end of a long error output: ffmpeg names the cause in its last lines.
QString lastLines(const QString &text, int count)
{
    // Trimmed first, so that a closing newline does not use up one of the lines. With 15 lines and
    // a count of 12 the cut starts at index 3; with fewer lines than asked for, qMax keeps it at
    // 0.
    const QStringList lines = text.trimmed().split(QLatin1Char('\n'));
    return lines.mid(qMax(0, lines.size() - count)).join(QLatin1Char('\n'));
}

} // namespace

// The log and the button are borrowed and must outlive the runs; the runner is a child of this
// object.
VideoToolRun::VideoToolRun(QTextEdit *log, QAbstractButton *startButton, const QString &endWord, QObject *parent)
    : QObject(parent), m_log(log), m_startButton(startButton), m_endWord(endWord),
      m_runner(new ProcessRunner(this)), m_guard(std::make_unique<OutputGuard>())
{
    connect(m_runner, &ProcessRunner::started, this, [this] { m_started = true; });
    connect(m_runner, &ProcessRunner::outputRead, this, &VideoToolRun::onOutput);
    // Connected before onErrorLines, so the window's own slots get the lines before the log does.
    connect(m_runner, &ProcessRunner::errorLinesRead, this, &VideoToolRun::errorLinesRead);
    connect(m_runner, &ProcessRunner::errorLinesRead, this, &VideoToolRun::onErrorLines);
    connect(m_runner, &ProcessRunner::ffmpegProgressRead, this,
            [this](qint64 timeMs, double) { emit progressRead(timeMs); });
    connect(m_runner, &ProcessRunner::finished, this,
            [this](int exitCode, QProcess::ExitStatus status, const QString &errorText) {
                onFinished(exitCode, status, errorText);
            });
}

VideoToolRun::~VideoToolRun() = default;

bool VideoToolRun::isRunning() const
{
    return m_runner->isRunning();
}

bool VideoToolRun::start(const QStringList &arguments, QString *refusal)
{
    // Comes before anything is touched, so a refusal leaves log, button and flags as they were.
    if (!m_guard->prepare(arguments, refusal, m_confirmed))
        return false;
    const QString program = ProgramLocator::find(QStringLiteral("ffmpeg"));
    m_stopped = false;
    m_started = false;
    if (!m_keepsLog)
        m_log->clear();
    // The log shows the arguments as the caller gave them, while the process gets the guard's
    // version of them. Joined with plain spaces, the line is for reading and carries no quoting.
    append(program + QLatin1Char(' ') + arguments.join(QLatin1Char(' ')) + QLatin1Char('\n'));
    // Disabled before the process starts, so an end reported from within start() would still leave
    // the button enabled.
    m_startButton->setEnabled(false);
    m_runner->start(program, m_guard->arguments());
    return true;
}

void VideoToolRun::askThenStart(QWidget *window, const QStringList &arguments, const std::function<void()> &beforeStart,
                                const std::function<void()> &onRefused, const std::function<void()> &afterStart)
{
    // The lambda holds copies of the arguments and callbacks, so the answer may come after this
    // function has returned.
    askToReplaceOutputs(window, OutputGuard::existingOutputs(arguments),
                        [this, arguments, beforeStart, onRefused, afterStart](const QStringList &confirmed) {
                            if (isRunning())
                                return;
                            // Runs even if start() then refuses, so whatever it changes in the
                            // window is for onRefused to take back.
                            if (beforeStart)
                                beforeStart();
                            // Must precede start(), which passes the list to the guard. It
                            // replaces what earlier runs had confirmed.
                            setConfirmedOutputs(confirmed);
                            QString refusal;
                            if (start(arguments, &refusal)) {
                                if (afterStart)
                                    afterStart();
                                return;
                            }
                            appendError(refusal);
                            if (onRefused)
                                onRefused();
                        });
}

void VideoToolRun::stop()
{
    if (!m_runner->isRunning())
        return;
    // Set before the kill, since the end it causes would otherwise be logged as a failure.
    m_stopped = true;
    m_runner->stop();
}

void VideoToolRun::append(const QString &text)
{
    m_log->setTextColor(kGrey);
    m_log->append(text);
    m_log->moveCursor(QTextCursor::End);
}

void VideoToolRun::appendError(const QString &text)
{
    m_log->setTextColor(Qt::red);
    m_log->append(text);
    m_log->setTextColor(kGrey);
    m_log->moveCursor(QTextCursor::End);
}

QString VideoToolRun::progressText(qint64 positionMs, qint64 totalMs)
{
    // The last frame's time may pass the container's duration by a frame.
    const float percent = totalMs > 0 ? qMin(float(positionMs) * 100.0f / float(totalMs), 100.0f) : 0.0f;
    return tr("Current Time=%1 Total Time=%2 Percent=%3%")
        .arg(timeText(positionMs), timeText(totalMs), QString::number(double(percent), 'f', 2));
}

void VideoToolRun::onOutput(const QByteArray &chunk)
{
    m_log->setTextColor(kGrey);
    m_log->moveCursor(QTextCursor::End);
    // A chunk may end in the middle of a line, and append() would start a new paragraph there. The
    // cursor is moved to the end first because a click in the log may have left it elsewhere.
    m_log->insertPlainText(QString::fromLatin1(chunk));
    m_log->moveCursor(QTextCursor::End);
}

void VideoToolRun::onErrorLines(const QString &lines)
{
    if (!m_showsErrorOutput)
        return;
    // Progress lines end in "\r": each becomes a line of its own.
    static const QRegularExpression separators(QStringLiteral("[\r\n]+"));
    for (const QString &line : lines.split(separators, Qt::SkipEmptyParts)) {
        if (!line.trimmed().isEmpty())
            append(line);
    }
}

void VideoToolRun::onFinished(int exitCode, int exitStatus, const QString &errorText)
{
    m_startButton->setEnabled(true);
    const QString head = tr("\nProcess finished exitcode=%1.").arg(exitCode) + m_endWord;
    bool success = false;
    // Tested before the exit code, so a run that ends cleanly just as it is stopped still counts
    // as cancelled.
    if (m_stopped) {
        m_guard->discard();
        append(head + tr("cancel."));
    } else if (exitCode == 0 && exitStatus == QProcess::NormalExit) {
        QString reason;
        // Read before commit(), so the list does not depend on what the guard holds afterwards.
        const QStringList outputs = m_guard->outputs();
        // A zero exit code is not enough: if the outputs cannot be put in place, the run is
        // reported as failed, with the reason in red.
        success = m_guard->commit(&reason);
        if (success)
            m_confirmed += outputs;
        if (success) {
            append(head + tr("success."));
        } else {
            append(head + tr("failed."));
            appendError(reason);
        }
    } else {
        m_guard->discard();
        // What follows depends on how far the run got: the system's reason if it never started,
        // the last 12 lines if the error output was not shown, and nothing more if the log already
        // has it.
        append(head + tr("failed."));
        // A program that could not start has the system's reason as its text.
        if (!m_started)
            appendError(tr("ffmpeg could not be started: %1").arg(errorText.isEmpty() ? m_runner->errorString() : errorText));
        else if (!m_showsErrorOutput)
            appendError(tr("The last messages of ffmpeg:") + QLatin1Char('\n') + lastLines(errorText, 12));
    }
    // Emitted last, so a slot finds the log closed and the button enabled.
    emit runFinished(success);
}
