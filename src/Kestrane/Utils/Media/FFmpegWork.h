#pragma once

#include "Media/FFmpegContext.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class OutputGuard;
class ProcessRunner;
class QTemporaryDir;

// Runs one encoding job with ffmpeg: a job record (turned into its argument
// list) or a ready argument list, with the volume pre-pass of a loudness
// target, the second pass of a two-pass job, progress and time left. A job
// runs from start() to its one finished(); isRunning() is true all that
// while, and a start() meanwhile is ignored. finished(0, NormalExit) is the
// only end that means the output was written: outputs go through
// OutputGuard, so any other end leaves no partial file and an earlier file
// as it was; failureReason() then says why when the work itself refused.
// The media probes of a job run in the thread pool. GUI thread.
class FFmpegWork : public QObject
{
    Q_OBJECT

public:
    enum OutputType { CommandLine = 0, ProcessOutput = 1 };
    Q_ENUM(OutputType)

    explicit FFmpegWork(QObject *parent = nullptr);
    ~FFmpegWork() override;

    // Empty: ffmpeg as ProgramLocator finds it at each start.
    void setFFmpegProgram(const QString &program) { m_program = program; }
    QString ffmpegProgram() const;
    void setWorkingDirectory(const QString &folder) { m_workingDirectory = folder; }
    QString workingDirectory() const { return m_workingDirectory; }

    void setParams(const FFmpegContext::Params &params) { m_params = params; }
    FFmpegContext::Params params() const { return m_params; }
    // Non-empty: this list is run instead of the job record.
    void setCustomArguments(const QStringList &arguments) { m_customArguments = arguments; }
    QStringList customArguments() const { return m_customArguments; }
    QStringList arguments() const { return m_arguments; }
    // The existing outputs the user let this job replace; any other existing
    // output stops the job before ffmpeg runs.
    void setConfirmedOutputs(const QStringList &confirmed) { m_confirmedOutputs = confirmed; }

    void start();
    // Ends the job (pre-pass, probes or a pass) as a failure.
    void stop();
    bool isRunning() const { return m_running; }

    // Times as date-times that many milliseconds after the epoch, in UTC.
    QDateTime elapsed() const;
    QDateTime leftTime() const;
    float progress() const { return m_progress; }
    // ffmpeg's error output since the current process run started.
    QString output() const;
    // Why the work ended a job itself (empty when ffmpeg decided).
    QString failureReason() const { return m_failureReason; }
    int durationMs() const { return m_durationMs; }

    static QList<FFmpegContext::HWCodec> &enabledHWCodecs();
    static QString availableHWCodec(FFmpegContext::VideoCodecType codec);
    // Probes every hardware encoder candidate at once, in the background.
    static void startTestHWCodecs();
    static void testHWCodec(const FFmpegContext::HWCodec &codec);
    // Ends every probe still running (at shut-down).
    static void stopTestHWCodecs();
    // How long one probe may run before it is killed as failed (10 s).
    static void setHWCodecTestLimitMs(int ms);
    static int hwCodecTestLimitMs();

signals:
    void started();
    void progressed(float percent);
    void finished(int exitCode, QProcess::ExitStatus exitStatus);
    void errorOccurred(QProcess::ProcessError error);
    void outputed(FFmpegWork::OutputType type, const QString &content);

private:
    enum Stage { Idle, Probing, CheckingDemuxers, DetectingVolume, Encoding, Committing, Stopping };
    struct JobFacts;

    void onFactsReady(const JobFacts &facts);
    void checkAviSynthDemuxer();
    void startVolumePrePass();
    void onVolumeDetected(int exitCode, QProcess::ExitStatus exitStatus, const QString &errorText);
    void generatePass();
    void runPass(QStringList arguments);
    void onPassFinished(int exitCode, QProcess::ExitStatus exitStatus);
    // After the pass's output was put in place (failure empty) or not.
    void onCommitted(const QString &failure);
    void onErrorLines(const QString &lines);
    void onProgress(qint64 timeMs, double speed);
    void fail(const QString &reason);
    // Ends the job from the event loop (a caller sees its call return
    // first); a start() before then runs the ending at once.
    void endSoon(std::function<void()> ending);
    void runPendingEnd();
    // m_helper ready for a new run, never one a former job still ends.
    void freeHelper();
    void end(int exitCode, QProcess::ExitStatus exitStatus);
    QString firstInput() const;

    QString m_program;
    QString m_workingDirectory;
    FFmpegContext::Params m_params;
    FFmpegContext::PreparedParams m_probed; // what the start's probes found, for each pass
    QStringList m_customArguments;
    QStringList m_confirmedOutputs;
    QStringList m_arguments;
    ProcessRunner *m_runner;
    ProcessRunner *m_helper; // the pre-pass and the demuxer list
    std::shared_ptr<OutputGuard> m_guard; // shared with the commit in the thread pool
    std::unique_ptr<QTemporaryDir> m_passLogFolder;
    Stage m_stage = Idle;
    bool m_running = false;
    bool m_startedEmitted = false;
    bool m_saidWaiting = false;
    std::function<void()> m_pendingEnd;
    int m_serial = 0;
    QDateTime m_startTime;
    QDateTime m_finishTime;
    int m_durationMs = 0;
    int m_leftTimeMs = 0;
    float m_progress = 0;
    QString m_failureReason;
};
