/*
 * Turns a source file into the files to upload by a chain of steps, each started from the handler
 * of the one before. A run asks for an upload host, hashes the source, and then branches: a trial
 * is cut and hashed, an audio source is sent as it is, and a full video is checked for a flash
 * upload before its audio is extracted and, unless only audio is wanted, its picture compressed.
 * Every run ends in finish(), which emits completed(). Handlers test m_running, and the
 * asynchronous queries also test m_runSerial, so that late answers are dropped. The caller sets
 * the input with prepare() before start(), and reads result() only when error() is NoError.
 */
#include "Transfer/VideoProcessTool.h"

#include "Core/FileHelper.h"
#include "Core/GlobalSettings.h"
#include "Core/Md5Calculator.h"
#include "Core/MediaTool.h"
#include "Network/Uploader.h"

#include <QDebug>
#include <QFutureWatcher>
#include <QtConcurrent>
#include <QDir>
#include <QFileInfo>

namespace {

// Fits the picture into 720x404 and centres it on a padded frame. A source wider than 16:9 takes
// the width: 1920x800 becomes 720x300, with 52 rows above and below. Any other takes the height:
// 1440x1080 becomes 538x404, with 91 columns on each side. The -2 keeps the aspect ratio and
// rounds to an even size, which H.264 with the usual 4:2:0 colour needs.
const QString kScaleFilter =
    QStringLiteral("scale='if(gt(a*9,16),720,-2)':'if(gt(a*9,16),-2,404)', pad=720:404:(ow-iw)/2:(oh-ih)/2");

// Only the last suffix is dropped: "a.b.mkv" with store id 7 and the tail "-audio.flac" becomes
// "7-a.b-audio.flac". The id keeps two tasks on one source from overwriting each other's output,
// and TransferRules::preparedFilesOf() recognises a task's files by this same prefix, so both must
// change together. A negative id leaves the prefix out.
QString preparedName(const QString &source, int storeId, const QString &tail)
{
    const QString base = QFileInfo(source).completeBaseName();
    const QString name = storeId >= 0 ? QString(QString::number(storeId) + QLatin1Char('-') + base + tail) : QString(base + tail);
    return QDir::toNativeSeparators(VideoProcessTool::preparedFolder() + QLatin1Char('/') + name);
}

} // namespace

// Makes a separate hasher or ffmpeg runner for each step, so that every progress and finished
// signal can be wired once to the step it belongs to. One run uses only some of them.
VideoProcessTool::VideoProcessTool(QObject *parent)
    : QObject(parent)
    , m_sourceHash(new Md5Calculator(this))
    , m_trialAudio(new MediaTool(this))
    , m_trialAudioHash(new Md5Calculator(this))
    , m_trialVideo(new MediaTool(this))
    , m_trialVideoHash(new Md5Calculator(this))
    , m_audioExtraction(new MediaTool(this))
    , m_audioHash(new Md5Calculator(this))
    , m_videoCompression(new MediaTool(this))
    , m_videoHash(new Md5Calculator(this))
{
    // ffmpeg does not create the folder of its output, so it has to exist before the first step
    // writes there.
    QDir().mkpath(preparedFolder());

    const struct {
        Md5Calculator *calculator;
        void (VideoProcessTool::*progress)(float);
        void (VideoProcessTool::*finished)();
    } hashes[] = {
        {m_sourceHash, &VideoProcessTool::calculateOriginalMediaFileMd5Progress,
         &VideoProcessTool::onOriginalMd5CalFinished},
        {m_trialAudioHash, &VideoProcessTool::calculateTrialAudioMd5Progress,
         &VideoProcessTool::onTrialAudioMd5CalFinished},
        {m_trialVideoHash, &VideoProcessTool::calculateTrialVideoMd5Progress,
         &VideoProcessTool::onTrialVideoMd5CalFinished},
        {m_audioHash, &VideoProcessTool::calculateExtractedCompleteAudioMd5Progress,
         &VideoProcessTool::onCompleteExtractedAudioMd5CalFinished},
        {m_videoHash, &VideoProcessTool::calculateCompressedCompleteVideoMd5Progress,
         &VideoProcessTool::onCompleteCompressedMd5CalFinished},
    };
    // An interrupted or failed hash ends the run in the same way at any step, so these two
    // handlers are shared.
    for (const auto &step : hashes) {
        connect(step.calculator, &Md5Calculator::progress, this, step.progress);
        connect(step.calculator, &Md5Calculator::finished, this, step.finished);
        connect(step.calculator, &Md5Calculator::interrupted, this, &VideoProcessTool::onCalMd5Interrupted);
        connect(step.calculator, &Md5Calculator::failed, this, &VideoProcessTool::onCalMd5Failed);
    }
    const struct {
        MediaTool *tool;
        void (VideoProcessTool::*progress)(float);
        void (VideoProcessTool::*finished)(int, QProcess::ExitStatus);
    } tools[] = {
        {m_trialAudio, &VideoProcessTool::compressTrialAudioProgress, &VideoProcessTool::onTrialAudioCompressedFinished},
        {m_trialVideo, &VideoProcessTool::compressTrialVideoProgress, &VideoProcessTool::onTrialVideoCompressedFinished},
        {m_audioExtraction, &VideoProcessTool::extractCompleteAudioProgress,
         &VideoProcessTool::onCompleteAudioExtractedFinished},
        {m_videoCompression, &VideoProcessTool::compressCompleteVideoProgress,
         &VideoProcessTool::onCompleteVideoCompressedFinished},
    };
    for (const auto &step : tools) {
        connect(step.tool, &MediaTool::progress, this, step.progress);
        connect(step.tool, &MediaTool::completed, this, step.finished);
    }
}

// A run still active ends as Interrupted and emits completed() from here.
VideoProcessTool::~VideoProcessTool()
{
    stop();
}

QString VideoProcessTool::preparedFolder()
{
    return GlobalSettings::instance()->setting(GlobalSettings::UserDataPath) + QStringLiteral("/compressed");
}

QString VideoProcessTool::compressedVideoPath(const QString &source, int storeId)
{
    return preparedName(source, storeId, QStringLiteral("-compressed.mp4"));
}

QString VideoProcessTool::audioPath(const QString &source, int storeId)
{
    return preparedName(source, storeId, QStringLiteral("-audio.flac"));
}

// True only for a path directly inside the prepared folder; a file in a subfolder does not count.
// Both sides are made absolute and cleaned first, so "compressed/../film.mp4" is not taken for a
// prepared file. The file need not exist.
bool VideoProcessTool::isPreparedFile(const QString &path)
{
    if (path.isEmpty())
        return false;
    const QString folder = QDir::cleanPath(QFileInfo(preparedFolder()).absoluteFilePath());
    const QString file = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    return QFileInfo(file).absolutePath() == folder;
}

// The first 60 seconds, always scaled and limited in bit rate, whatever the source is. Options
// after -i apply to the output, which must come last. With -g 10 and scene detection off, a key
// frame comes at least every 10 frames; faststart puts the index at the front of the file. Without
// -y, ffmpeg would not simply replace the output of an earlier run.
QStringList VideoProcessTool::trialVideoArguments(const QString &source, const QString &output)
{
    return {QStringLiteral("-i"), source, QStringLiteral("-t"), QStringLiteral("60"), QStringLiteral("-vcodec"),
            QStringLiteral("libx264"), QStringLiteral("-preset"), QStringLiteral("veryfast"), QStringLiteral("-acodec"),
            QStringLiteral("aac"), QStringLiteral("-keyint_min"), QStringLiteral("5"), QStringLiteral("-sc_threshold"),
            QStringLiteral("0"), QStringLiteral("-map_metadata"), QStringLiteral("-1"), QStringLiteral("-map_chapters"),
            QStringLiteral("-1"), QStringLiteral("-movflags"), QStringLiteral("faststart"), QStringLiteral("-vf"),
            kScaleFilter, QStringLiteral("-g"), QStringLiteral("10"), QStringLiteral("-ac"), QStringLiteral("2"),
            QStringLiteral("-vb"), QStringLiteral("600k"), QStringLiteral("-ab"), QStringLiteral("128k"),
            QStringLiteral("-y"), output};
}

// The first 60 seconds of sound as 16 kHz, 16-bit stereo FLAC, without picture, metadata or
// chapters. Before compression that is 16000 * 2 * 2 = 64000 bytes a second, so at most 3840000
// bytes of samples.
QStringList VideoProcessTool::trialAudioArguments(const QString &source, const QString &output)
{
    return {QStringLiteral("-i"), source, QStringLiteral("-t"), QStringLiteral("60"), QStringLiteral("-map_metadata"),
            QStringLiteral("-1"), QStringLiteral("-map_chapters"), QStringLiteral("-1"), QStringLiteral("-vn"),
            QStringLiteral("-acodec"), QStringLiteral("flac"), QStringLiteral("-ar"), QStringLiteral("16000"),
            QStringLiteral("-ac"), QStringLiteral("2"), QStringLiteral("-sample_fmt"), QStringLiteral("s16"),
            QStringLiteral("-y"), output};
}

// The same format as the audio trial, but without -t, so the whole length is kept.
QStringList VideoProcessTool::audioExtractionArguments(const QString &source, const QString &output)
{
    return {QStringLiteral("-i"), source, QStringLiteral("-map_metadata"), QStringLiteral("-1"),
            QStringLiteral("-map_chapters"), QStringLiteral("-1"), QStringLiteral("-vn"), QStringLiteral("-acodec"),
            QStringLiteral("flac"), QStringLiteral("-ar"), QStringLiteral("16000"), QStringLiteral("-ac"),
            QStringLiteral("2"), QStringLiteral("-sample_fmt"), QStringLiteral("s16"), QStringLiteral("-y"), output};
}

// Scaling and the bit rate limit are decided separately. A source 1280 wide at 500000 is scaled
// but gets no -vb; one 640 wide at 2000000 keeps its size but is limited to 600k. Both limits are
// exclusive: a width of exactly 720 is not scaled. A width or bit rate of 0, as when the probe
// found none, adds neither option, and the video is still encoded again.
QStringList VideoProcessTool::videoCompressionArguments(const QString &source, const QString &output, int width,
                                                        qint64 bitRate)
{
    QStringList arguments{QStringLiteral("-i"), source, QStringLiteral("-vcodec"), QStringLiteral("libx264"),
                          QStringLiteral("-preset"), QStringLiteral("veryfast"), QStringLiteral("-acodec"),
                          QStringLiteral("aac"), QStringLiteral("-keyint_min"), QStringLiteral("5"),
                          QStringLiteral("-sc_threshold"), QStringLiteral("0"), QStringLiteral("-map_metadata"),
                          QStringLiteral("-1"), QStringLiteral("-map_chapters"), QStringLiteral("-1"),
                          QStringLiteral("-movflags"), QStringLiteral("faststart")};
    if (width > 720)
        arguments << QStringLiteral("-vf") << kScaleFilter;
    if (bitRate > 600000)
        arguments << QStringLiteral("-g") << QStringLiteral("10") << QStringLiteral("-vb") << QStringLiteral("600k")
                  << QStringLiteral("-ab") << QStringLiteral("128k");
    arguments << QStringLiteral("-ac") << QStringLiteral("2") << QStringLiteral("-y") << output;
    return arguments;
}

// Only stores the input. Later steps read these members again, so a call during a run would mix
// two sources.
void VideoProcessTool::prepare(const QString &file, bool onlyAudio, bool trial, int taskId, int storeId)
{
    m_source = file;
    m_onlyAudio = onlyAudio;
    m_trial = trial;
    m_taskId = taskId;
    m_storeId = storeId;
}

void VideoProcessTool::start()
{
    if (m_running)
        return;
    m_running = true;
    // A flag left from an earlier stop would turn a real failure of this run into Interrupted.
    m_stopRequested = false;
    m_error = NoError;
    m_sourceMd5.clear();
    m_audioMd5.clear();
    // Fixed once for the whole run, so that the step that writes a file and the step that hashes
    // it use the same path.
    m_videoPath = compressedVideoPath(m_source, m_storeId);
    m_audioPath = audioPath(m_source, m_storeId);

    // m_running alone cannot expose a late answer: after a stop and a new start it is true again,
    // and only the number tells the two runs apart.
    const int run = ++m_runSerial;
    Uploader::queryUploadServer(this, [this, run](const QString &host) {
        // A stop, or a newer run, came while the directory was asked.
        if (run != m_runSerial || !m_running)
            return;
        m_uploadHost = host;
        // The host is asked for first, so a run that could not upload ends before the long hashing
        // and encoding.
        if (m_uploadHost.isEmpty()) {
            qDebug() << "Uploader::queryUploadServer error";
            finish(NoUploadServer);
            return;
        }
        qDebug() << "Upload host:" << m_uploadHost;
        hash(m_sourceHash, m_source);
    });
}

void VideoProcessTool::stop()
{
    if (!m_running)
        return;
    // Set before the stops, because an ffmpeg process that is stopped may end like a failed one;
    // stepFailed() then reports Interrupted instead of the step's error.
    m_stopRequested = true;
    // All the steps are stopped, since the run does not record which one is active. The active one
    // may call finish() from inside its stop; m_running is then false, and completed() is not
    // emitted a second time.
    m_sourceHash->stop();
    m_trialAudio->stop();
    m_trialAudioHash->stop();
    m_trialVideo->stop();
    m_trialVideoHash->stop();
    m_audioExtraction->stop();
    m_audioHash->stop();
    m_videoCompression->stop();
    m_videoHash->stop();
    // Between steps (a hash result queued, the host look-up waiting) no step
    // reacts to the stops; the run still ends here.
    if (m_running)
        finish(Interrupted);
}

// The single end of a run. The error is stored and m_running cleared before the signal, so a slot
// can read error() and even call start() again at once. Callers do nothing with the run after this
// call.
void VideoProcessTool::finish(int error)
{
    m_error = error;
    m_running = false;
    emit completed();
}

void VideoProcessTool::hash(Md5Calculator *calculator, const QString &path)
{
    // The calculator silently ignores a missing file; the run must still end.
    if (!QFileInfo(path).isFile()) {
        qDebug() << "VideoProcessTool: no file to hash" << path;
        // Also reached for a prepared file, when ffmpeg reported success but its output is not
        // there.
        finish(SourceUnreadable);
        return;
    }
    calculator->setFile(path);
    calculator->start();
}

void VideoProcessTool::runFfmpeg(MediaTool *tool, const QStringList &arguments)
{
    tool->setArguments(arguments);
    tool->start();
}

// Returns true when the caller must not go on, which covers a run that has already ended as well
// as a failure. A failure is finished here, with the given code or as Interrupted after a stop.
bool VideoProcessTool::stepFailed(const char *name, int exitCode, QProcess::ExitStatus exitStatus, int code)
{
    qDebug() << name << exitCode << exitStatus;
    if (!m_running)
        return true;
    // Both are tested, because the exit code means nothing when the process crashed.
    if (exitCode == 0 && exitStatus == QProcess::NormalExit)
        return false;
    finish(m_stopRequested ? int(Interrupted) : code);
    return true;
}

// The host is the one this run was given at its start. originalMd5 is empty for a trial's cut and
// for an audio source sent as it is, and holds the source's hash for files made from a full video.
VideoProcessTool::UploadFile VideoProcessTool::uploadFile(const QString &path, const QString &md5,
                                                          const QString &originalMd5, int channel) const
{
    UploadFile file;
    file.file = path;
    file.session_md5 = md5;
    file.original_md5 = originalMd5;
    file.upload_host = m_uploadHost;
    file.upload_channel = channel;
    return file;
}

// Adds the task id in one place, so the branches need not set it. m_result changes only here:
// after a failed run it still holds the result of an earlier one.
void VideoProcessTool::succeed(Result result)
{
    result.task_id = m_taskId;
    m_result = result;
    finish(NoError);
}

// Chooses the branch for the rest of the run. Trials leave before the flash query, so a cut is
// always made and uploaded.
void VideoProcessTool::onOriginalMd5CalFinished()
{
    if (!m_running)
        return;
    m_sourceMd5 = QString::fromLatin1(m_sourceHash->result().toHex());
    const bool video = FileHelper::isVideoFile(m_source);
    qDebug() << (video ? "It's a video file" : "It's a audio file");
    qDebug() << "try?" << m_trial;
    if (video && m_trial) {
        const QStringList arguments = trialVideoArguments(m_source, m_videoPath);
        qDebug() << "args:" << arguments;
        runFfmpeg(m_trialVideo, arguments);
        return;
    }
    if (!video && m_trial) {
        runFfmpeg(m_trialAudio, trialAudioArguments(m_source, m_audioPath));
        return;
    }
    const qint64 sourceSize = QFileInfo(m_source).size();
    // Nothing is converted: the upload file is the user's own source, outside the work of ffmpeg,
    // and its hash is already known.
    if (!video) {
        Result result;
        result.original_file = m_source;
        result.original_file_md5 = m_sourceMd5;
        result.upload_main_file = uploadFile(m_source, m_sourceMd5, QString(), Uploader::Video);
        result.task_attached_md5 = m_sourceMd5;
        result.task_attached_size = sourceSize;
        succeed(result);
        return;
    }
    const int run = m_runSerial;
    // The answer comes later, so the size is captured now and the run is checked again when it
    // arrives.
    Uploader::queryFlashUpload(m_sourceMd5, this, [this, run, sourceSize](bool flash) {
        qDebug() << "canFlashUpload:" << flash;
        if (run != m_runSerial || !m_running)
            return;
        if (!flash) {
            // The sound is extracted first even when the picture is wanted too, since a full video
            // is sent as two files.
            runFfmpeg(m_audioExtraction, audioExtractionArguments(m_source, m_audioPath));
            return;
        }
        Result result;
        result.original_file = m_source;
        result.original_file_md5 = m_sourceMd5;
        result.task_attached_md5 = m_sourceMd5;
        result.task_attached_size = sourceSize;
        // No upload files are set, so the task has nothing to send and completes after its
        // announcement.
        result.is_flash_upload = true;
        succeed(result);
    });
}

void VideoProcessTool::onTrialAudioCompressedFinished(int exitCode, QProcess::ExitStatus exitStatus)
{
    if (!stepFailed("onTrialAudioCompressedFinished", exitCode, exitStatus, TrialAudioFailed))
        hash(m_trialAudioHash, m_audioPath);
}

// The cut stands in for the source: its path and hash become the original file's, and the upload
// record uses the same values.
void VideoProcessTool::onTrialAudioMd5CalFinished()
{
    qDebug() << "onTrialAudioMd5CalFinished";
    if (!m_running)
        return;
    const QString md5 = QString::fromLatin1(m_trialAudioHash->result().toHex());
    Result result;
    result.original_file = m_audioPath;
    result.original_file_md5 = md5;
    result.upload_main_file = uploadFile(m_audioPath, md5, QString(), Uploader::Video);
    result.task_attached_md5 = md5;
    result.task_attached_size = QFileInfo(m_audioPath).size();
    succeed(result);
}

void VideoProcessTool::onTrialVideoCompressedFinished(int exitCode, QProcess::ExitStatus exitStatus)
{
    if (!stepFailed("onTrialVideoCompressedFinished", exitCode, exitStatus, TrialVideoFailed))
        hash(m_trialVideoHash, m_videoPath);
}

// The path recorded as the original is the cut's, while original_file_md5 keeps the hash of the
// source. The upload and the attached data use the hash of the cut.
void VideoProcessTool::onTrialVideoMd5CalFinished()
{
    qDebug() << "onTrialVideoMd5CalFinished";
    if (!m_running)
        return;
    const QString md5 = QString::fromLatin1(m_trialVideoHash->result().toHex());
    Result result;
    result.original_file = m_videoPath;
    result.original_file_md5 = m_sourceMd5;
    result.upload_main_file = uploadFile(m_videoPath, md5, QString(), Uploader::Video);
    result.task_attached_md5 = md5;
    result.task_attached_size = QFileInfo(m_videoPath).size();
    succeed(result);
}

void VideoProcessTool::onCompleteAudioExtractedFinished(int exitCode, QProcess::ExitStatus exitStatus)
{
    if (!stepFailed("onCompleteAudioExtractedFinished", exitCode, exitStatus, AudioExtractionFailed))
        hash(m_audioHash, m_audioPath);
}

void VideoProcessTool::onCompleteExtractedAudioMd5CalFinished()
{
    qDebug() << "onCompleteExtractedAudioMd5CalFinished";
    if (!m_running)
        return;
    // Kept in a member because a full video needs it only after its compression and one more hash.
    m_audioMd5 = QString::fromLatin1(m_audioHash->result().toHex());
    if (!m_onlyAudio) {
        startVideoCompression();
        return;
    }
    // With only audio wanted, the extracted sound is the main file and the sub file stays empty.
    Result result;
    result.original_file = m_source;
    result.original_file_md5 = m_sourceMd5;
    result.upload_main_file = uploadFile(m_audioPath, m_audioMd5, m_sourceMd5, Uploader::Audio);
    result.task_attached_md5 = m_audioMd5;
    result.task_attached_size = QFileInfo(m_audioPath).size();
    succeed(result);
}

void VideoProcessTool::startVideoCompression()
{
    // ffprobe reads the source on the thread pool; the window keeps answering.
    const int run = m_runSerial;
    auto *watcher = new QFutureWatcher<QMap<MediaTool::KnownAttribute, QVariant>>(this);
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, run] {
        // Done before the check, so the watcher of an outdated run is removed too; deferred,
        // because this code runs inside the watcher's own signal.
        watcher->deleteLater();
        if (run != m_runSerial || !m_running)
            return;
        const QMap<MediaTool::KnownAttribute, QVariant> info = watcher->result();
        // A missing attribute converts to 0, which leaves out the option that depends on it.
        runFfmpeg(m_videoCompression,
                  videoCompressionArguments(m_source, m_videoPath, info.value(MediaTool::Width).toInt(),
                                            info.value(MediaTool::BitRate).toLongLong()));
    });
    // Set after the connection, so that a probe that ends quickly is not missed. QtConcurrent::run
    // copies the path, and the pool thread does not touch the member.
    watcher->setFuture(QtConcurrent::run(&MediaTool::mediaInfo, m_source));
}

void VideoProcessTool::onCompleteVideoCompressedFinished(int exitCode, QProcess::ExitStatus exitStatus)
{
    if (!stepFailed("onCompleteVideoCompressedFinished", exitCode, exitStatus, VideoCompressionFailed))
        hash(m_videoHash, m_videoPath);
}

// The last step of a full video: the compressed picture becomes the main file and the sound
// extracted earlier the sub file. Both carry the source's hash, and the task as a whole is known
// by the hash of the compressed video.
void VideoProcessTool::onCompleteCompressedMd5CalFinished()
{
    qDebug() << "onCompleteCompressedMd5CalFinished";
    if (!m_running)
        return;
    const QString md5 = QString::fromLatin1(m_videoHash->result().toHex());
    Result result;
    result.original_file = m_source;
    result.original_file_md5 = m_sourceMd5;
    result.upload_main_file = uploadFile(m_videoPath, md5, m_sourceMd5, Uploader::Video);
    result.upload_sub_file = uploadFile(m_audioPath, m_audioMd5, m_sourceMd5, Uploader::Audio);
    result.task_attached_md5 = md5;
    result.task_attached_size = QFileInfo(m_videoPath).size();
    succeed(result);
}

// Usually the echo of stop(); the check keeps a late report from ending a run twice.
void VideoProcessTool::onCalMd5Interrupted()
{
    if (m_running)
        finish(Interrupted);
}

// After a stop, a failure is reported as Interrupted, so the task can be started again instead of
// being marked as failed.
void VideoProcessTool::onCalMd5Failed(const QString &reason)
{
    qDebug() << "VideoProcessTool: hashing failed" << reason;
    if (m_running)
        finish(m_stopRequested ? int(Interrupted) : int(SourceUnreadable));
}
