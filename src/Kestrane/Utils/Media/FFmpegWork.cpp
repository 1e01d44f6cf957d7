#include "Media/FFmpegWork.h"

#include "Core/Common.h"
#include "Core/ProgramLocator.h"
#include "Media/HWCodecList.h"
#include "Media/OutputGuard.h"
#include "Media/ProcessRunner.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QHash>
#include <QPointer>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>

#include <cmath>

// What the thread pool works out for a job before any process runs.
struct FFmpegWork::JobFacts
{
    int durationMs = 0;
    bool firstInputHasAudio = true;
    FFmpegContext::PreparedParams probed; // the media summaries of a job record
    QStringList arguments; // a generated pass; empty with error when it failed
    QString error;
};

namespace {

// Whether each ffmpeg program has the avisynth demuxer; asked once per program.
QHash<QString, bool> &aviSynthDemuxerKnown()
{
    static QHash<QString, bool> known;
    return known;
}

QList<QPointer<FFmpegWork>> &runningProbes()
{
    static QList<QPointer<FFmpegWork>> probes;
    return probes;
}

QString absoluteInput(const QString &path)
{
    return path.isEmpty() ? path : QFileInfo(path).absoluteFilePath();
}

// How long one hardware encoder test may take before it counts as failed:
// a driver that hangs would otherwise hold every hardware job.
int &testLimitMs()
{
    static int limit = 10000;
    return limit;
}

} // namespace

FFmpegWork::FFmpegWork(QObject *parent)
    : QObject(parent), m_runner(new ProcessRunner(this)), m_helper(new ProcessRunner(this))
{
    // The data folder when it is there; a folder that does not exist would
    // make every start fail.
    if (QFileInfo(Common::appDataPath()).isDir())
        m_workingDirectory = Common::appDataPath();
    connect(m_runner, &ProcessRunner::started, this, [this] {
        m_startTime = QDateTime::currentDateTimeUtc();
        m_finishTime = QDateTime();
    });
    connect(m_runner, &ProcessRunner::errorLinesRead, this, &FFmpegWork::onErrorLines);
    connect(m_runner, &ProcessRunner::ffmpegProgressRead, this, &FFmpegWork::onProgress);
    connect(m_runner, &ProcessRunner::errorOccurred, this, &FFmpegWork::errorOccurred);
    connect(m_runner, &ProcessRunner::finished, this, &FFmpegWork::onPassFinished);
    m_helper->setCollectStandardOutput(true);
}

FFmpegWork::~FFmpegWork()
{
    // The processes end before the guard removes what they were writing.
    for (ProcessRunner *runner : {m_helper, m_runner}) {
        runner->disconnect(this);
        runner->stop(3000);
    }
}

QString FFmpegWork::ffmpegProgram() const
{
    return m_program.isEmpty() ? ProgramLocator::find(QStringLiteral("ffmpeg")) : m_program;
}

QDateTime FFmpegWork::elapsed() const
{
    qint64 ms = 0;
    if (m_startTime.isValid())
        ms = m_startTime.msecsTo(m_finishTime.isValid() ? m_finishTime : QDateTime::currentDateTimeUtc());
    return QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC);
}

QDateTime FFmpegWork::leftTime() const
{
    return QDateTime::fromMSecsSinceEpoch(m_leftTimeMs, Qt::UTC);
}

QString FFmpegWork::output() const
{
    return m_runner->errorText();
}

QString FFmpegWork::firstInput() const
{
    if (!m_customArguments.isEmpty())
        return Common::nextString(m_customArguments, QStringLiteral("-i"));
    return m_params.inputs.isEmpty() ? QString() : m_params.inputs.first().first;
}

void FFmpegWork::start()
{
    // A job stopped before its encode reports its end from the event loop;
    // a start right after the stop reports it now, so that the new job is
    // not refused and the old one still ends once, before it.
    if (m_running && m_stage == Stopping && m_pendingEnd)
        runPendingEnd();
    if (m_running) {
        qWarning() << "FFmpegWork: a job runs already; start ignored";
        return;
    }
    m_running = true;
    m_startedEmitted = false;
    m_saidWaiting = false;
    m_stage = Probing;
    ++m_serial;
    m_leftTimeMs = 0;
    m_progress = 0;
    m_durationMs = 0;
    m_failureReason.clear();
    m_arguments.clear();
    m_probed = FFmpegContext::PreparedParams();
    m_startTime = m_finishTime = QDateTime();

    const bool custom = !m_customArguments.isEmpty();
    if (!custom && m_params.volumePercent >= 0 && m_params.inputs.isEmpty()) {
        // Reported from the event loop: a caller sees start() return first.
        endSoon([this] { fail(tr("The job has a volume target but no input to measure; nothing was run.")); });
        return;
    }
    // The probes block for as long as ffprobe runs: never on this thread.
    const int serial = m_serial;
    const FFmpegContext::Params params = m_params;
    const QStringList arguments = m_customArguments;
    const bool wantsAudioFact = !custom && m_params.volumePercent >= 0 && !m_params.useAvs;
    auto *watcher = new QFutureWatcher<JobFacts>(this);
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, serial] {
        watcher->deleteLater();
        if (serial == m_serial)
            onFactsReady(watcher->result());
    });
    watcher->setFuture(QtConcurrent::run([params, arguments, custom, wantsAudioFact] {
        JobFacts facts;
        if (custom) {
            facts.durationMs = FFmpegContext::calDuration(arguments);
            return facts;
        }
        // One probe per input serves the duration, the audio question and
        // every pass's argument list.
        FFmpegContext::Params probed = params;
        FFmpegContext::probeMedia(probed);
        facts.probed = probed.prepared;
        facts.durationMs = FFmpegContext::calDuration(probed);
        if (wantsAudioFact)
            facts.firstInputHasAudio = probed.prepared.inputMediaInfos.value(0).value(MediaTool::HasAudio).toBool();
        return facts;
    }));
}

void FFmpegWork::onFactsReady(const JobFacts &facts)
{
    m_durationMs = facts.durationMs;
    m_probed = facts.probed;
    const QString input = firstInput();
    const bool aviSynth = input.endsWith(QLatin1String(".avs"), Qt::CaseInsensitive)
                          || (m_customArguments.isEmpty() && (m_params.useAvs || FFmpegContext::needsAviSynth(m_params)));
    if (aviSynth) {
        checkAviSynthDemuxer();
        return;
    }
    const bool prePass = m_customArguments.isEmpty() && m_params.volumePercent >= 0 && !m_params.useAvs;
    if (prePass && !facts.firstInputHasAudio) {
        emit outputed(ProcessOutput, tr("The first input has no audio: the job runs without a volume change."));
        m_params.volumeGainDb = 0;
        generatePass();
        return;
    }
    if (prePass) {
        startVolumePrePass();
        return;
    }
    generatePass();
}

void FFmpegWork::checkAviSynthDemuxer()
{
    const QString program = ffmpegProgram();
    const auto known = aviSynthDemuxerKnown().constFind(program);
    if (known != aviSynthDemuxerKnown().constEnd()) {
        if (!known.value()) {
            fail(tr("This ffmpeg cannot read AviSynth scripts (it has no avisynth demuxer); the job was not run."));
            return;
        }
        startVolumePrePass();
        return;
    }
    m_stage = CheckingDemuxers;
    const int serial = m_serial;
    freeHelper();
    connect(m_helper, &ProcessRunner::finished, this,
            [this, program, serial](int exitCode, QProcess::ExitStatus exitStatus) {
                m_helper->disconnect(this);
                if (serial != m_serial || m_stage != CheckingDemuxers)
                    return;
                if (exitCode != 0 || exitStatus != QProcess::NormalExit) {
                    // A stop ends here too; the list is asked again next time.
                    fail(tr("The list of ffmpeg's demuxers could not be read; the AviSynth job was not run."));
                    return;
                }
                static const QRegularExpression line(QStringLiteral("^\\s*D\\S*\\s+avisynth\\s"),
                                                     QRegularExpression::MultilineOption);
                aviSynthDemuxerKnown().insert(program,
                                              line.match(QString::fromUtf8(m_helper->standardOutput())).hasMatch());
                checkAviSynthDemuxer();
            });
    if (!m_helper->start(program, {QStringLiteral("-hide_banner"), QStringLiteral("-demuxers")}))
        fail(tr("The list of ffmpeg's demuxers could not be read; the AviSynth job was not run."));
}

void FFmpegWork::startVolumePrePass()
{
    // AviSynth jobs carry their volume in the script.
    if (!m_customArguments.isEmpty() || m_params.useAvs || m_params.volumePercent < 0) {
        generatePass();
        return;
    }
    m_stage = DetectingVolume;
    const int serial = m_serial;
    emit outputed(ProcessOutput, tr("Detecting volume..."));
    // A slot on that line may have stopped this job, or stopped it and
    // started the next one: then this pre-pass is no one's.
    if (serial != m_serial || m_stage != DetectingVolume)
        return;
    freeHelper();
    connect(m_helper, &ProcessRunner::finished, this,
            [this, serial](int exitCode, QProcess::ExitStatus exitStatus, const QString &errorText) {
                m_helper->disconnect(this);
                // Only the answer of this job's own pre-pass sets its gain.
                if (serial == m_serial && m_stage == DetectingVolume)
                    onVolumeDetected(exitCode, exitStatus, errorText);
            });
    if (!m_workingDirectory.isEmpty())
        m_helper->setWorkingDirectory(m_workingDirectory);
    const bool began = m_helper->start(
        ffmpegProgram(), {QStringLiteral("-i"), absoluteInput(m_params.inputs.first().first), QStringLiteral("-af"),
                          QStringLiteral("volumedetect"), QStringLiteral("-vn"), QStringLiteral("-sn"),
                          QStringLiteral("-dn"), QStringLiteral("-f"), QStringLiteral("null"), QStringLiteral("/dev/null")});
    if (!began)
        fail(tr("The volume could not be measured: the measuring run of ffmpeg did not start; the job was not "
                "encoded."));
}

void FFmpegWork::onVolumeDetected(int exitCode, QProcess::ExitStatus exitStatus, const QString &errorText)
{
    if (exitCode != 0 || exitStatus != QProcess::NormalExit) {
        end(exitCode, exitStatus);
        return;
    }
    static const QRegularExpression figures(
        QStringLiteral("mean_volume:\\s*([0-9\\.-]+)\\s*dB[\\s\\S]+max_volume:\\s*([0-9\\.-]+)\\s*dB"));
    const QRegularExpressionMatch match = figures.match(errorText);
    if (!match.hasMatch()) {
        fail(tr("The volume could not be measured: ffmpeg reported no mean and maximum volume; the job was not "
                "encoded."));
        return;
    }
    const double mean = match.captured(1).trimmed().toDouble();
    const double maximum = match.captured(2).trimmed().toDouble();
    emit outputed(ProcessOutput, tr("Mean volume: %1dB, maximum volume: %2dB\n").arg(mean).arg(maximum));
    const int percent = m_params.volumePercent == 0 ? 1 : m_params.volumePercent;
    m_params.volumeGainDb = float(20.0 * std::log10(percent / 100.0) - maximum);
    generatePass();
}

void FFmpegWork::generatePass()
{
    if (!m_customArguments.isEmpty()) {
        runPass(m_customArguments);
        return;
    }
    m_stage = Probing;
    const int serial = m_serial;
    // A hardware job is built once the probes have all ended, so that it
    // gets the encoder they find rather than the software one.
    if (m_params.encodeMode == FFmpegContext::Gpu && !runningProbes().isEmpty()) {
        if (!m_saidWaiting) {
            m_saidWaiting = true;
            emit outputed(ProcessOutput, tr("Waiting for the test of the hardware encoders to end (at most %1 s)...")
                                             .arg(qMax(1, (hwCodecTestLimitMs() + 999) / 1000)));
        }
        QTimer::singleShot(50, this, [this, serial] {
            if (serial == m_serial)
                generatePass();
        });
        return;
    }
    FFmpegContext::Params params = m_params;
    params.prepared = m_probed;
    auto *watcher = new QFutureWatcher<JobFacts>(this);
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, serial] {
        watcher->deleteLater();
        if (serial != m_serial)
            return;
        const JobFacts facts = watcher->result();
        if (facts.arguments.isEmpty()) {
            fail(facts.error.isEmpty() ? tr("The job has no input or no output; nothing was run.")
                                       : tr("The job could not be prepared: %1").arg(facts.error));
            return;
        }
        runPass(facts.arguments);
    });
    watcher->setFuture(QtConcurrent::run([params] {
        JobFacts facts;
        facts.arguments = FFmpegContext::generateArguments(params, &facts.error);
        return facts;
    }));
}

void FFmpegWork::runPass(QStringList arguments)
{
    const bool twoPass = m_customArguments.isEmpty() && m_params.encodeMode == FFmpegContext::TwoPass;
    if (twoPass) {
        // Each job logs its passes under a prefix of its own: two jobs at
        // once would otherwise share "ffmpeg2pass-0.log" in one folder.
        if (!m_passLogFolder)
            m_passLogFolder = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/kestrane-pass-XXXXXX"));
        if (!m_passLogFolder->isValid()) {
            fail(tr("The folder for the two-pass log could not be made; nothing was run."));
            return;
        }
        const int output = arguments.lastIndexOf(QStringLiteral("-y"));
        const QStringList passLog{QStringLiteral("-passlogfile"), m_passLogFolder->filePath(QStringLiteral("pass"))};
        for (int i = passLog.size() - 1; i >= 0; --i)
            arguments.insert(output < 0 ? arguments.size() : output, passLog.at(i));
    }
    m_guard = std::make_unique<OutputGuard>();
    QString refusal;
    if (!m_guard->prepare(arguments, &refusal, m_confirmedOutputs)) {
        fail(refusal);
        return;
    }
    m_arguments = arguments;
    m_stage = Encoding;
    if (!m_startedEmitted) {
        m_startedEmitted = true;
        emit started();
    }
    const QString program = ffmpegProgram();
    emit outputed(CommandLine, program + QLatin1Char(' ') + m_arguments.join(QLatin1Char(' ')));
    if (!m_workingDirectory.isEmpty())
        m_runner->setWorkingDirectory(m_workingDirectory);
    m_startTime = m_finishTime = QDateTime();
    m_runner->start(program, m_guard->arguments());
}

void FFmpegWork::onPassFinished(int exitCode, QProcess::ExitStatus exitStatus)
{
    if (m_stage != Encoding)
        return;
    m_finishTime = QDateTime::currentDateTimeUtc();
    if (exitCode != 0 || exitStatus != QProcess::NormalExit) {
        if (exitStatus == QProcess::CrashExit && !m_startTime.isValid())
            m_failureReason = tr("ffmpeg could not be started: %1").arg(m_runner->errorText());
        end(exitCode, exitStatus);
        return;
    }
    // Putting the output in place can wait on the disk for a long while: a
    // rename over an earlier file makes the filesystem write the new file
    // out first (100 ms and more while other programs write). Never on this
    // thread; the guard is shared, so the work may go meanwhile.
    m_stage = Committing;
    const int serial = m_serial;
    const std::shared_ptr<OutputGuard> guard = m_guard;
    auto *watcher = new QFutureWatcher<QString>(this);
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, serial] {
        watcher->deleteLater();
        if (serial == m_serial && m_stage == Committing)
            onCommitted(watcher->result());
    });
    watcher->setFuture(QtConcurrent::run([guard] {
        QString reason;
        if (guard->commit(&reason))
            return QString();
        return reason.isEmpty() ? QStringLiteral("?") : reason;
    }));
}

void FFmpegWork::onCommitted(const QString &failure)
{
    if (!failure.isEmpty()) {
        fail(failure);
        return;
    }
    if (m_customArguments.isEmpty() && m_params.encodeMode == FFmpegContext::TwoPass && m_params.pass == 0) {
        m_params.pass = 1;
        m_progress = 0;
        generatePass();
        return;
    }
    end(0, QProcess::NormalExit);
}

void FFmpegWork::onErrorLines(const QString &lines)
{
    const QString text = lines.trimmed();
    if (!text.isEmpty())
        emit outputed(ProcessOutput, text);
}

void FFmpegWork::onProgress(qint64 timeMs, double speed)
{
    if (m_durationMs == 0 || m_stage != Encoding)
        return;
    const float rate = speed == 0 ? 0.0001f : float(speed);
    m_leftTimeMs = int(float(m_durationMs - timeMs) / rate);
    m_progress = float(double(timeMs) / double(m_durationMs));
    emit progressed(m_progress);
}

void FFmpegWork::stop()
{
    if (!m_running)
        return;
    switch (m_stage) {
    case Encoding:
        m_runner->stop();
        break;
    case Committing:
        // ffmpeg has written the output and it is being put in place: the
        // job ends with that, in a moment.
    case Stopping:
        break;
    default:
        // The pre-pass or demuxer list is killed unheard, and an answer of
        // the thread pool is dropped by the serial. The end is reported from
        // the event loop, as a killed pass's is.
        m_helper->disconnect(this);
        m_helper->stop();
        ++m_serial;
        endSoon([this] { end(-1, QProcess::CrashExit); });
        break;
    }
}

void FFmpegWork::endSoon(std::function<void()> ending)
{
    m_stage = Stopping;
    m_pendingEnd = std::move(ending);
    const int serial = m_serial;
    QMetaObject::invokeMethod(
        this,
        [this, serial] {
            if (serial == m_serial)
                runPendingEnd();
        },
        Qt::QueuedConnection);
}

void FFmpegWork::runPendingEnd()
{
    const std::function<void()> ending = std::move(m_pendingEnd);
    m_pendingEnd = nullptr;
    if (ending)
        ending();
}

void FFmpegWork::freeHelper()
{
    m_helper->disconnect(this);
    if (!m_helper->isRunning())
        return;
    // A killed run of the former job may not have been reaped yet; it ends
    // unheard with its runner while this job gets a runner of its own.
    ProcessRunner *former = m_helper;
    m_helper = new ProcessRunner(this);
    m_helper->setCollectStandardOutput(true);
    former->stop();
    former->deleteLater();
}

void FFmpegWork::fail(const QString &reason)
{
    m_failureReason = reason;
    qWarning().noquote() << "FFmpegWork:" << reason;
    emit outputed(ProcessOutput, reason);
    end(1, QProcess::NormalExit);
}

void FFmpegWork::end(int exitCode, QProcess::ExitStatus exitStatus)
{
    if (!m_running)
        return;
    m_running = false;
    m_stage = Idle;
    if (!m_finishTime.isValid() && m_startTime.isValid())
        m_finishTime = QDateTime::currentDateTimeUtc();
    // A run that did not end cleanly leaves none of its files behind.
    m_guard.reset();
    m_passLogFolder.reset();
    emit finished(exitCode, exitStatus);
}

QList<FFmpegContext::HWCodec> &FFmpegWork::enabledHWCodecs()
{
    return HWCodecList::enabledHWCodecs();
}

QString FFmpegWork::availableHWCodec(FFmpegContext::VideoCodecType codec)
{
    return HWCodecList::availableHWCodec(codec);
}

void FFmpegWork::setHWCodecTestLimitMs(int ms)
{
    testLimitMs() = qMax(1, ms);
}

int FFmpegWork::hwCodecTestLimitMs()
{
    return testLimitMs();
}

void FFmpegWork::startTestHWCodecs()
{
    // The job builder reads the list in the thread pool: only under its lock.
    HWCodecList::clearEnabledHWCodecs();
    const QList<FFmpegContext::HWCodec> candidates{
        {FFmpegContext::H264, QStringLiteral("h264_qsv")},  {FFmpegContext::H264, QStringLiteral("h264_amf")},
        {FFmpegContext::H264, QStringLiteral("h264_nvenc")}, {FFmpegContext::H265, QStringLiteral("hevc_qsv")},
        {FFmpegContext::H265, QStringLiteral("hevc_amf")},  {FFmpegContext::H265, QStringLiteral("hevc_nvenc")},
    };
    for (const FFmpegContext::HWCodec &candidate : candidates)
        testHWCodec(candidate);
}

void FFmpegWork::testHWCodec(const FFmpegContext::HWCodec &codec)
{
    // The application object owns the probe as a safety net: a probe still
    // running at shut-down is killed with it.
    auto *work = new FFmpegWork(QCoreApplication::instance());
    runningProbes().append(work);
    const QString output = Common::appDataPath() + QLatin1Char('/') + codec.encoder + QStringLiteral(".mp4");
    work->setCustomArguments({QStringLiteral("-hwaccel"), QStringLiteral("auto"), QStringLiteral("-f"),
                              QStringLiteral("lavfi"), QStringLiteral("-i"), QStringLiteral("mandelbrot"),
                              QStringLiteral("-vcodec"), codec.encoder, QStringLiteral("-t"), QStringLiteral("0"),
                              QStringLiteral("-y"), output});
    // The probe's own file of the last start.
    work->setConfirmedOutputs({output});
    connect(work, &FFmpegWork::finished, work, [work, codec](int exitCode, QProcess::ExitStatus exitStatus) {
        if (exitCode == 0 && exitStatus == QProcess::NormalExit)
            HWCodecList::appendEnabledHWCodec(codec);
        runningProbes().removeAll(work);
        work->deleteLater();
    });
    // A test that hangs is killed at its limit and counts as failed.
    QTimer::singleShot(testLimitMs(), work, [work, codec] {
        if (!work->isRunning())
            return;
        qWarning().noquote() << "FFmpegWork: the test of" << codec.encoder << "gave no answer in"
                             << testLimitMs() << "ms; it was stopped";
        work->stop();
    });
    work->start();
}

void FFmpegWork::stopTestHWCodecs()
{
    const QList<QPointer<FFmpegWork>> probes = runningProbes();
    runningProbes().clear();
    for (const QPointer<FFmpegWork> &work : probes) {
        if (!work)
            continue;
        work->disconnect();
        delete work.data();
    }
}
