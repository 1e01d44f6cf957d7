#pragma once

#include <QByteArray>
#include <QObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <sys/types.h>

class QSocketNotifier;

// One child process started as a vfork does (clone with a shared address
// space), so starting it never copies this program's memory: the child runs
// a few system calls in our address space and execs, where QProcess forks
// and, with a large heap, holds every thread of the program for
// milliseconds while the page tables are copied. The child is killed
// (SIGKILL) when the thread that started it ends, so a killed program
// leaves no child running: start a child from a thread that outlives it
// (the GUI thread, or the pool thread that waits for it). Standard input reads /dev/null, standard output and error
// come through two pipes, and the end is seen through a pidfd, so no signal
// handler is involved and nobody else's children are reaped.
// The child gets only descriptors 0, 1 and 2, whatever else is open here.
// With Watch::ByEventLoop the pipes and the end are read by socket notifiers
// (the thread needs an event loop); with Watch::ByWaiting only
// waitForFinished() reads them (for threads that must not handle events).
// Destroying a running child kills it and reaps it, without signals.
class SpawnedChild : public QObject
{
    Q_OBJECT

public:
    enum class Watch { ByEventLoop, ByWaiting };

    explicit SpawnedChild(Watch watch = Watch::ByEventLoop, QObject *parent = nullptr);
    ~SpawnedChild() override;

    void setWorkingDirectory(const QString &folder) { m_workingDirectory = folder; }
    void setEnvironment(const QProcessEnvironment &environment) { m_environment = environment; }

    // Starts the program with the arguments as they are (no shell). False
    // when it could not start; errorString() then holds the reason, worded
    // as QProcess words it ("execvp: No such file or directory").
    bool start(const QString &program, const QStringList &arguments);
    void kill();
    // Reads the pipes and waits up to ms for the end; true when the child
    // ended, finished() having been emitted inside.
    bool waitForFinished(int ms);
    bool isRunning() const { return m_pid > 0; }
    QString errorString() const { return m_errorString; }

signals:
    void outputRead(const QByteArray &chunk);
    void errorRead(const QByteArray &chunk);
    // A child killed by a signal ends as (signal number, CrashExit).
    void finished(int exitCode, QProcess::ExitStatus exitStatus);

private:
    enum Channel { Output, Error };

    bool spawn(const QByteArray &program, const QStringList &arguments, int outputPipe[2], int errorPipe[2]);
    void readChannel(Channel channel);
    bool reapIfEnded();
    void closeChannel(Channel channel);
    void release();

    Watch m_watch;
    QString m_workingDirectory;
    QProcessEnvironment m_environment;
    QString m_errorString;
    pid_t m_pid = 0;
    int m_pidfd = -1;
    int m_fds[2] = {-1, -1};
    QSocketNotifier *m_notifiers[2] = {nullptr, nullptr};
    QSocketNotifier *m_endNotifier = nullptr;
};
