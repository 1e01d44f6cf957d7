#pragma once

#include <QDate>
#include <QFile>
#include <QList>
#include <QObject>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <memory>

class OutputGuard;
class ProcessRunner;

// Runs a list of argument lists of one program, one after another, and
// reports everything that happens as notify() and one exit(). Each list runs
// through ProcessRunner in the data folder, and its outputs (after "-y")
// through OutputGuard: a refused output stops the task before anything runs,
// and a part that does not end cleanly leaves no file (one whose ffmpeg said
// an output's last write failed counts as failed, whatever its exit code). The task also appends
// what the child says to a day's log, "<data folder>/<folder>/<yyyy-MM-dd>_<folder>.txt",
// the date taken at construction; a log that cannot be opened only loses its
// entries.
//
// Once start() ran anything, exit() comes exactly once, from the event loop:
// after the last list, the first one that fails, a stop, or a program that
// cannot be started (code -1). A task runs once; the page makes a new one for
// the next run. An empty list runs nothing and emits nothing.
// The QObject parent owns the task; destroying it kills a running child and
// removes that child's unfinished outputs. GUI thread only.
class LoggedProcessTask : public QObject
{
    Q_OBJECT

public:
    // What notify() reports; the numbers are kept as the pages read them.
    enum NotifyType {
        CommandLine = 0,    // the program, a blank, the arguments joined by blanks, "\n"
        StandardOutput = 1, // the text read, trimmed
        StandardError = 2,  // whole lines of the error output, without blank lines and blanks at the end
        Failure = 3,        // the process's error text, a refusal, or the end of a failed run
        Success = 4,        // "finished with success." (translated, as every text of the task)
        Header = 6          // "\n[-------------------2/3-------------------]\n" before a command line
    };
    Q_ENUM(NotifyType)

    // What tells one task's runs apart from another's.
    struct Profile
    {
        QString logFolder;   // a folder in the data folder, also the log file's ending
        QString processName; // the child's object name
        QString debugText;   // written by start() through qDebug
        bool numberedHeader = false; // a Header notice before every command line
        // After a clean end whose closing sizes are all 0 kB, ffprobe reads
        // each output; one without a stream (a part past the input's end)
        // fails the run and is not kept.
        bool outputsNeedStreams = false;
    };

    LoggedProcessTask(QObject *parent, const QString &program, const QList<QStringList> &commandLines,
                      const Profile &profile);
    ~LoggedProcessTask() override;

    // The existing outputs that the user let this task replace; any other
    // existing output stops the task before anything runs.
    void setConfirmedOutputs(const QStringList &confirmed) { m_confirmed = confirmed; }
    void start();
    // Kills a running child; its end then comes as a failed run. Nothing
    // happens while no child runs.
    void stop();
    bool isRunning() const;

    QString logFilePath() const { return m_log.fileName(); }
    // The header notice for the given run of total, as Header carries it.
    static QString header(int run, int total);
    // The exit texts.
    static QString crashExit() { return QStringLiteral("Crash"); }
    static QString errorExit() { return QStringLiteral("Exit Error"); }

signals:
    void notify(int type, const QString &info);
    void exit(int code, const QString &exitInfo);

private:
    void startMake(const QStringList &arguments);
    void onStarted();
    void onOutput(const QByteArray &chunk);
    void onErrorLines(const QString &lines);
    void onErrorOccurred(QProcess::ProcessError error);
    void onFinished(int exitCode, QProcess::ExitStatus exitStatus);
    void endRun(int exitCode, QProcess::ExitStatus exitStatus);
    void probeNextOutput();
    void onOutputProbed(int exitCode, QProcess::ExitStatus exitStatus);
    void refuse(const QString &reason);
    void finish(int code, const QString &exitInfo);
    void writeLog(const QByteArray &entry);

    Profile m_profile;
    QString m_program;
    QList<QStringList> m_commandLines;
    QStringList m_confirmed;
    int m_runNumber = 0;
    int m_runTotal = 0;
    QFile m_log;
    bool m_started = false;      // start() ran once
    bool m_childStarted = false; // the child of the current line has started
    bool m_exited = false;
    // The guard outlives the runner: the child is killed before its
    // temporary outputs are removed.
    std::unique_ptr<OutputGuard> m_guard;
    std::unique_ptr<ProcessRunner> m_runner;
    // ffprobe on the outputs of a run that ended cleanly, one after another.
    std::unique_ptr<ProcessRunner> m_probe;
    struct ProbedOutput
    {
        QString temporaryPath; // what ffmpeg wrote
        QString path;          // the name the user gave
    };
    QList<ProbedOutput> m_unprobedOutputs;
    QStringList m_runArguments; // the current run's list as given
    bool m_outputMayBeEmpty = false; // ffmpeg said it wrote 0 kB of every kind
    bool m_outputUnfinished = false; // ffmpeg said an output's last write failed
};
