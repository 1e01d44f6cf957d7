#pragma once

#include <QByteArray>
#include <QObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

// Starts one child process at a time from a program path and an argument
// list (never a shell line) and reports on it by signal; the start never
// copies this program's memory (see SpawnedChild). Standard error is
// read by an ffmpeg line reader: ffmpeg ends its progress lines with "\r" and
// a read may stop in the middle of a line, so errorLinesRead carries only
// whole lines (their endings kept) and a line split across reads waits for
// its rest. Every start ends in exactly one finished(), a program that cannot
// start as (-1, CrashExit) with the system's reason as the error text.
// The QObject parent owns the runner; destroying it kills a running process.
// GUI thread (or any one thread with an event loop).
class SpawnedChild;

class ProcessRunner : public QObject
{
    Q_OBJECT

public:
    // What a blocking run (runAndWait) ended with.
    struct Outcome
    {
        bool started = false;
        bool finishedInTime = false;
        int exitCode = -1;
        QProcess::ExitStatus exitStatus = QProcess::CrashExit;
        QByteArray standardOutput;
    };

    // One ffmpeg progress line ("frame=… time=00:00:10.00 … speed=2.00x").
    struct FFmpegProgress
    {
        qint64 timeMs = 0;    // the "time=" field; 0 when unreadable
        double speed = 0;     // the "speed=" field without its "x"; 0 when unreadable
    };

    explicit ProcessRunner(QObject *parent = nullptr);
    ~ProcessRunner() override;

    void setWorkingDirectory(const QString &folder);
    void setProcessEnvironment(const QProcessEnvironment &environment);
    // Standard output also kept whole for standardOutput() (off by default;
    // the chunks are emitted by outputRead either way).
    void setCollectStandardOutput(bool collect) { m_collectOutput = collect; }

    // Starts the program; false (and no start) while a run is under way.
    // The outcome, including a failed start, arrives through finished().
    bool start(const QString &program, const QStringList &arguments);
    // Kills a running process; finished() follows as a crash exit. With
    // waitMs > 0 it waits that long for the end, finished() arriving inside.
    void stop(int waitMs = 0);
    bool isRunning() const;

    QString program() const { return m_program; }
    QStringList arguments() const { return m_arguments; }
    // Everything read from standard error since the last start (at most the
    // last 4 MiB), decoded as UTF-8.
    QString errorText() const { return m_errorText; }
    QByteArray standardOutput() const { return m_output; }
    // The system's text for the last process error (a failed start, a crash).
    QString errorString() const;

    // The progress fields of one line of ffmpeg's error output; false when it
    // is no progress line.
    static bool parseFFmpegProgress(const QString &line, FFmpegProgress *progress);
    // Runs the program and waits, without handling events, up to finishMs
    // for it to end (then kills it). The start itself never waits, so
    // startMs only remains for the callers.
    static Outcome runAndWait(const QString &program, const QStringList &arguments,
                              const QProcessEnvironment &environment, int startMs, int finishMs);

signals:
    void started();
    void outputRead(const QByteArray &chunk);
    // Whole lines of standard error, endings kept (the last line of a run may
    // come without one, just before finished()).
    void errorLinesRead(const QString &lines);
    // The last ffmpeg progress line of each errorLinesRead.
    void ffmpegProgressRead(qint64 timeMs, double speed);
    void errorOccurred(QProcess::ProcessError error);
    void finished(int exitCode, QProcess::ExitStatus exitStatus, const QString &errorText);

private:
    void announceStarted();
    void onOutputRead(const QByteArray &chunk);
    void onErrorRead(const QByteArray &chunk);
    void onFinished(int exitCode, QProcess::ExitStatus exitStatus);
    void emitErrorLines(const QString &lines);
    void end(int exitCode, QProcess::ExitStatus exitStatus);

    SpawnedChild *m_child;
    QString m_program;
    QStringList m_arguments;
    QString m_errorText;
    QByteArray m_errorTail; // an unfinished line, completed by the next read
    QByteArray m_output;
    bool m_collectOutput = false;
    QString m_errorString = QStringLiteral("Unknown error");
    quint64 m_run = 0;             // which start a queued announcement belongs to
    bool m_active = false;         // between start and its one finished()
    bool m_startedPending = false; // started() not yet emitted for this run
};
