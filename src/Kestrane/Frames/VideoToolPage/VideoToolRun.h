#pragma once

#include <QObject>
#include <QStringList>

#include <functional>
#include <memory>

class OutputGuard;
class ProcessRunner;
class QAbstractButton;
class QTextEdit;
class QWidget;

// One ffmpeg run of a toolbox window at a time, written into the window's
// log: the command line, ffmpeg's standard output, and one closing line that
// says how the run ended. The outputs follow the output rules (absolute,
// none an input, written under temporary names): only a clean end puts them
// in place, so a stop or a failure leaves no half file. The start button is
// disabled while a run is under way and enabled at every end, a program that
// cannot start included. Owned by its window; GUI thread.
class VideoToolRun : public QObject
{
    Q_OBJECT

public:
    // `endWord` is put between the exit code and the outcome of the closing
    // line ("Subtitle export " for the extraction window, or empty).
    VideoToolRun(QTextEdit *log, QAbstractButton *startButton, const QString &endWord, QObject *parent);
    ~VideoToolRun() override;

    bool isRunning() const;
    // A batch window keeps the lines of its earlier runs above the next
    // one's; by default each run starts on an empty log.
    void setKeepsLog(bool keeps) { m_keepsLog = keeps; }
    // A window without a progress display of its own shows ffmpeg's error
    // output in the log, line by line, as it comes; by default only the
    // last lines of a failed run are shown.
    void setShowsErrorOutput(bool shows) { m_showsErrorOutput = shows; }
    // The existing outputs the user let the next runs replace; the outputs
    // these runs put in place join them, so a batch may write one twice.
    void setConfirmedOutputs(const QStringList &confirmed) { m_confirmed = confirmed; }
    // False, with the reason for the user, when the outputs break a rule
    // (an existing one not confirmed included); then nothing starts and
    // the log is left as it was.
    bool start(const QStringList &arguments, QString *refusal);
    // Asks the window's question about the outputs that exist already, then
    // runs beforeStart and starts with those confirmed, then afterStart; a
    // refusal goes into the log in red and to onRefused. Nothing happens on
    // No, nor when a run went ahead while the question was open.
    void askThenStart(QWidget *window, const QStringList &arguments, const std::function<void()> &beforeStart = {},
                      const std::function<void()> &onRefused = {}, const std::function<void()> &afterStart = {});
    // Kills the run; the closing line says "cancel.".
    void stop();

    // Text in the log's grey, or in red for an error; the colour goes back
    // to grey after a red one.
    void append(const QString &text);
    void appendError(const QString &text);

    // "Current Time=… Total Time=… Percent=…%", times as hh:mm:ss.zzz; the
    // percentage stops at 100.
    static QString progressText(qint64 positionMs, qint64 totalMs);

signals:
    // Whole lines of ffmpeg's error output, for the window's progress.
    void errorLinesRead(const QString &lines);
    void progressRead(qint64 timeMs);
    // After the closing line: true when every output is in place.
    void runFinished(bool success);

private:
    void onOutput(const QByteArray &chunk);
    void onFinished(int exitCode, int exitStatus, const QString &errorText);
    void onErrorLines(const QString &lines);

    QTextEdit *m_log;
    QAbstractButton *m_startButton;
    QString m_endWord;
    ProcessRunner *m_runner;
    std::unique_ptr<OutputGuard> m_guard;
    QStringList m_confirmed;
    bool m_keepsLog = false;
    bool m_showsErrorOutput = false;
    bool m_stopped = false;
    bool m_started = false;
};
