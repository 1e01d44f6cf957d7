/*
 * Takes one media task from its source file to a finished upload and reports on the way through
 * changed() and a few outcome signals. Control runs from start() through the preparation,
 * onCompressCompleted(), announce() and onAnnounced() to startUpload(); the reports of both
 * uploaders then meet in checkAllFilesUploadStates(), which decides between waiting, retrying and
 * completing. These steps share m_data, which they change in memory and then pass to the store, if
 * there is one. Tools, timers and service calls answer later, so their handlers check the state,
 * m_discarded or the announcement serial before they act.
 */
#include "Transfer/UploadTask.h"

#include "Network/ServerRequest.h"
#include "Network/Uploader.h"
#include "Transfer/TransferRules.h"
#include "Transfer/VideoProcessTool.h"

#include <QDebug>
#include <QNetworkReply>
#include <QFileInfo>
#include <QTimer>

#include <memory>

namespace {

// An empty path marks an unused slot: an audio-only task leaves the sub file empty, a flash upload
// leaves both empty.
bool isSet(const LocalStorage::UploadFileItem &file)
{
    return !file.file.isEmpty();
}

// An unused slot is not pending, so a task with one file completes without waiting for a second.
bool isPending(const LocalStorage::UploadFileItem &file)
{
    return isSet(file) && !file.is_upload_completed;
}

// Replaces the slot's whole upload state. The offset and the completed flag belong to the file
// that was there before; kept, they would make startUpload() skip the new file or begin it in the
// middle.
void takePrepared(LocalStorage::UploadFileItem *file, const VideoProcessTool::UploadFile &prepared)
{
    file->file = prepared.file;
    file->session_md5 = prepared.session_md5;
    file->original_md5 = prepared.original_md5;
    file->upload_host = prepared.upload_host;
    file->upload_channel = prepared.upload_channel;
    file->total_size = prepared.file.isEmpty() ? 0 : QFileInfo(prepared.file).size();
    file->finished_size = 0;
    file->is_upload_completed = false;
}

} // namespace

UploadTask::UploadTask(LocalStorage *storage, QObject *parent)
    : QObject(parent)
    , m_storage(storage)
    , m_retryTimer(new QTimer(this))
    , m_announceTimer(new QTimer(this))
{
    m_announceTimer->setSingleShot(true);
    connect(m_announceTimer, &QTimer::timeout, this, [this] {
        qDebug() << "ServerRequest::initUpload no answer";
        // The end of the wait counts as an answer: the task goes on although the service said
        // nothing.
        if (m_announcing)
            onAnnounced();
    });
    m_retryTimer->setSingleShot(true);
    // A coarse timer may be off by about 5 percent, so the default wait of 3000 ms ends between
    // roughly 2850 and 3150 ms.
    m_retryTimer->setTimerType(Qt::CoarseTimer);
    connect(m_retryTimer, &QTimer::timeout, this, [this] {
        qDebug() << "Retry upload..." << m_retryCount;
        // The task spends the wait in UploadPaused, which lets startUpload() pass its check for an
        // upload already running.
        startUpload();
    });
}

VideoProcessTool *UploadTask::preparation()
{
    // Built on first use: a store of thousands of finished or paused tasks
    // must not hold a set of processes and hashers per task.
    if (m_preparation)
        return m_preparation;
    m_preparation = new VideoProcessTool(this);
    // Pairs each progress signal of the tool with the step the display shows for it; a new step
    // needs an entry here, or its progress reaches nobody.
    const struct {
        void (VideoProcessTool::*signal)(float);
        PreparationStep step;
    } steps[] = {
        {&VideoProcessTool::calculateOriginalMediaFileMd5Progress, OriginalMd5},
        {&VideoProcessTool::compressTrialAudioProgress, TrialAudioCompression},
        {&VideoProcessTool::calculateTrialAudioMd5Progress, TrialAudioMd5},
        {&VideoProcessTool::compressTrialVideoProgress, TrialVideoCompression},
        {&VideoProcessTool::calculateTrialVideoMd5Progress, TrialVideoMd5},
        {&VideoProcessTool::extractCompleteAudioProgress, AudioExtraction},
        {&VideoProcessTool::calculateExtractedCompleteAudioMd5Progress, ExtractedAudioMd5},
        {&VideoProcessTool::compressCompleteVideoProgress, VideoCompression},
        {&VideoProcessTool::calculateCompressedCompleteVideoMd5Progress, CompressedVideoMd5},
    };
    for (const auto &entry : steps) {
        // Copied, because the lambda outlives this table, which is local to the call.
        const PreparationStep step = entry.step;
        connect(m_preparation, entry.signal, this, [this, step](float fraction) { reportProgress(step, fraction); });
    }
    connect(m_preparation, &VideoProcessTool::completed, this, &UploadTask::onCompressCompleted);
    return m_preparation;
}

Uploader *UploadTask::uploader(bool main)
{
    // Both at once, on first use, for the same reason as the preparation:
    // each holds its own network access manager.
    if (!m_mainUploader) {
        m_mainUploader = new Uploader(this);
        m_subUploader = new Uploader(this);
        for (Uploader *each : {m_mainUploader, m_subUploader}) {
            // Bound into the lambdas below, so that the shared handlers know which of the two file
            // records a report is about.
            const bool isMain = each == m_mainUploader;
            // Each progress report writes the record and, for the main file, calls the service, so
            // a shorter interval means more of both.
            each->setProgressSignalInterval(1000);
            // Read only at creation: setStallTimeout() does nothing for uploaders that already
            // exist.
            if (m_stallTimeoutMs > 0)
                each->setStallTimeout(m_stallTimeoutMs);
            connect(each, &Uploader::uploadProgress, this,
                    [this, isMain](qlonglong sent, qlonglong total) { onUploadProgress(isMain, sent, total); });
            connect(each, &Uploader::error, this,
                    [this, isMain](int code, const QString &text) { onUploadError(isMain, code, text); });
            connect(each, &Uploader::completed, this,
                    [this, isMain](bool flashUpload) { onUploadCompleted(isMain, flashUpload); });
        }
    }
    return main ? m_mainUploader : m_subUploader;
}

// Ends whatever is running without creating a tool just to stop it. The two uploaders are made
// together, so testing the main one covers both.
void UploadTask::stopWork()
{
    m_retryTimer->stop();
    if (m_preparation)
        m_preparation->stop();
    if (m_mainUploader) {
        m_mainUploader->stop();
        m_subUploader->stop();
    }
}

// The stops belong here, while m_data and the handlers still exist; the child objects are deleted
// later, by the base destructor.
UploadTask::~UploadTask()
{
    stopWork();
}

// A range test, so it depends on the order of the enumerators: a state inserted between Uploaded
// and AiSubtitleDone counts as completed too.
bool UploadTask::isUploadCompleted(const LocalStorage::UploadTaskItem &item)
{
    return item.task_state >= LocalStorage::Uploaded && item.task_state <= LocalStorage::AiSubtitleDone;
}

void UploadTask::setUploadData(const LocalStorage::UploadTaskItem &item)
{
    m_data = item;
    emit changed();
}

bool UploadTask::retryPending() const
{
    return m_retryTimer->isActive();
}

// Stores the state alone. A step that also changes files, hashes or times sets m_data itself and
// calls writeRecord(). Without a store the task lives in memory only.
void UploadTask::setState(LocalStorage::UploadTaskState state)
{
    m_data.task_state = state;
    if (m_storage)
        m_storage->modifyUploadTaskState(m_data.id, state);
}

void UploadTask::writeRecord()
{
    if (m_storage)
        m_storage->modifyUploadTask(m_data.id, m_data);
}

// The fields are set before the signal, so a slot that asks preparationStep() or
// preparationFraction() gets this same report. start() clears the flag, which keeps the figure of
// an earlier run off the display.
void UploadTask::reportProgress(PreparationStep step, float fraction)
{
    m_hasProgress = true;
    m_progressStep = step;
    m_progressFraction = fraction;
    emit preparationProgress(step, fraction);
}

// Acts only on states that wait for a start; in any other state it just emits changed(). A task
// restored as UploadPaused goes straight to the upload, with no second preparation.
void UploadTask::start()
{
    switch (m_data.task_state) {
    case LocalStorage::UploadWaitingCompression:
    case LocalStorage::UploadCompressionInterrupted:
        m_hasProgress = false;
        setState(LocalStorage::UploadCompressing);
        emit changed();
        // Must come before the tool's start(), which derives the output paths from these values.
        preparation()->prepare(m_data.original_file, m_data.is_only_audio, m_data.is_trial, m_data.task_id,
                               m_data.id);
        preparation()->start();
        break;
    case LocalStorage::UploadPaused:
        startUpload();
        break;
    default:
        break;
    }
    emit changed();
}

void UploadTask::pause()
{
    // A retry waiting for its moment would undo the user's pause.
    m_retryTimer->stop();
    switch (m_data.task_state) {
    case LocalStorage::Uploading:
        // The stops report "canceled" at once: the error handler stores the
        // confirmed counts and schedules no retry.
        if (isSet(m_data.upload_main_file))
            uploader(true)->stop();
        if (isSet(m_data.upload_sub_file))
            uploader(false)->stop();
        // Stopped once more, because the stops above report through checkAllFilesUploadStates(),
        // where a retry can be scheduled.
        m_retryTimer->stop();
        setState(LocalStorage::UploadPaused);
        break;
    case LocalStorage::UploadCompressing:
        // No state is set here: the tool reports Interrupted, and onCompressCompleted() then
        // stores UploadCompressionInterrupted, from which start() prepares anew.
        if (m_preparation)
            m_preparation->stop();
        break;
    default:
        break;
    }
    emit changed();
}

void UploadTask::discard()
{
    // Set first, because stopping the preparation reports back at once and onCompressCompleted()
    // must already find the flag.
    m_discarded = true;
    // Cuts off those who listen to this task. The connections from its timers and tools to the
    // task itself remain, hence the stops and flags that follow.
    disconnect(this, nullptr, nullptr, nullptr);
    m_retryTimer->stop();
    m_announcing = false;
    m_announceTimer->stop();
    stopWork();
    // Often called from inside one of the task's own signals.
    deleteLater();
}

void UploadTask::announce()
{
    // Answered later by callback; an answer (or the wait's end) for an
    // earlier announcement, or one for a task removed since, is dropped.
    const int serial = ++m_announceSerial;
    // Becomes null when the task is deleted, so a late callback does not touch a dead object.
    QPointer<UploadTask> self(this);
    const auto answered = [self, serial] {
        if (self && serial == self->m_announceSerial && self->m_announcing)
            self->onAnnounced();
    };
    const int taskId = m_data.task_id;
    m_announcing = true;
    ServerRequest::initUpload(
        taskId, QFileInfo(m_data.original_file).fileName(), m_data.task_attached_md5, m_data.task_attached_size,
        [answered, taskId](const QJsonDocument &) {
            qDebug() << "ServerRequest::initUpload ok" << taskId;
            answered();
        },
        [answered](int code, const QString &text) {
            qDebug() << "ServerRequest::initUpload error" << code << text;
            answered();
        });
    m_announceTimer->start(m_announcementWaitMs);
}

// Reached alike by a success, an error and the end of the wait, so the announcement does not
// decide whether the task goes on. The flag falls first, and whichever of them comes second is
// dropped.
void UploadTask::onAnnounced()
{
    m_announcing = false;
    m_announceTimer->stop();
    if (m_data.is_flash_upload) {
        writeRecord();
        emit compressCompleted(true);
        // A flash upload has no file to send, so this check completes the task at once.
        checkAllFilesUploadStates();
    } else {
        emit compressCompleted(true);
        startUpload();
    }
    emit changed();
}

void UploadTask::onCompressCompleted()
{
    // Stopped by its removal: the record is gone, and looking it up among
    // thousands only to find that out made every removal slow.
    if (m_discarded)
        return;
    m_preparationError = preparation()->error();
    if (m_preparationError != VideoProcessTool::NoError) {
        // An interruption comes from a stop and can be started again; compressCompleted(false) is
        // kept for real failures.
        const bool interrupted = m_preparationError == VideoProcessTool::Interrupted;
        setState(interrupted ? LocalStorage::UploadCompressionInterrupted : LocalStorage::UploadCompressionFailed);
        if (!interrupted)
            emit compressCompleted(false);
        emit changed();
        return;
    }
    const VideoProcessTool::Result result = preparation()->result();
    // For a trial, the result's original file is the cut, so from here on the record names the cut
    // and no longer the source.
    m_data.original_file = result.original_file;
    m_data.original_file_md5 = result.original_file_md5;
    m_data.task_attached_md5 = result.task_attached_md5;
    m_data.task_attached_size = result.task_attached_size;
    m_data.is_flash_upload = result.is_flash_upload;
    takePrepared(&m_data.upload_main_file, result.upload_main_file);
    takePrepared(&m_data.upload_sub_file, result.upload_sub_file);
    // Stored before the announcement: if the program ends during the wait, the task comes back as
    // UploadPaused with its files ready to send.
    m_data.task_state = LocalStorage::UploadCompressed;
    writeRecord();
    emit changed();
    announce();
}

// Shared by the user's start, the retry timer and the answered announcement. The state changes
// before an uploader starts, so a second call returns at the top.
void UploadTask::startUpload()
{
    if (m_data.task_state == LocalStorage::Uploading)
        return;
    setState(LocalStorage::Uploading);
    m_failureReason.clear();
    emit changed();
    bool started = false;
    const struct {
        Uploader *uploader;
        const LocalStorage::UploadFileItem &file;
    } files[] = {{uploader(true), m_data.upload_main_file}, {uploader(false), m_data.upload_sub_file}};
    for (const auto &entry : files) {
        if (!isPending(entry.file))
            continue;
        // Only a stored channel of 1 selects the enumerator with value 1; any other number gives
        // the one with value 0.
        entry.uploader->setTask(entry.file.upload_host, Uploader::UploadChannel(entry.file.upload_channel == 1),
                                entry.file.file, entry.file.session_md5, entry.file.original_md5);
        // Resumes after the stored bytes: with 4000000 of 10000000 recorded, 6000000 are left to
        // send.
        entry.uploader->setFilePos(entry.file.finished_size);
        entry.uploader->start();
        started = true;
    }
    // Nothing left to send (a flash upload stored before its announcement
    // was answered): the task is complete, not stuck in "uploading".
    if (!started)
        checkAllFilesUploadStates();
}

void UploadTask::onUploadProgress(bool main, qint64 sent, qint64 total)
{
    LocalStorage::UploadFileItem &file = main ? m_data.upload_main_file : m_data.upload_sub_file;
    file.total_size = total;
    file.finished_size = sent;
    writeRecord();
    // Only the main file is reported: the hash passed here is the main file's, and the sub file
    // has no counterpart in it.
    if (main)
        ServerRequest::setUpdateProgress(
            m_data.task_attached_md5, sent, [](const QJsonDocument &) { qDebug() << "ServerRequest::setUpdateProgress OK!"; },
            [](int code, const QString &text) { qDebug() << "ServerRequest::setUpdateProgress error" << code << text; });
    emit changed();
}

void UploadTask::onUploadError(bool main, int code, const QString &errorDesc)
{
    Uploader *failed = uploader(main);
    LocalStorage::UploadFileItem &file = main ? m_data.upload_main_file : m_data.upload_sub_file;
    qDebug() << (main ? "UploadTask::onMainFileUploadError" : "UploadTask::onSubFileUploadError")
             << code << errorDesc;
    qDebug() << (main ? "main file successSent:" : "sub file successSent:") << failed->successSent();
    // Replaces the last reported progress with the bytes the uploader counts as successfully sent;
    // the next startUpload() resumes from this number.
    file.finished_size = failed->successSent();
    // A cancel comes from a pause or a removal and is no failure, so it leaves the reason as it
    // is.
    if (code != QNetworkReply::OperationCanceledError)
        m_failureReason = TransferRules::failureReason(code, errorDesc);
    writeRecord();
    if (main)
        ServerRequest::setUpdateProgress(
            m_data.task_attached_md5, file.finished_size,
            [](const QJsonDocument &) { qDebug() << "ServerRequest::setUpdateProgress OK!"; },
            [](int errorCode, const QString &text) { qDebug() << "ServerRequest::setUpdateProgress error" << errorCode << text; });
    checkAllFilesUploadStates();
}

void UploadTask::onUploadCompleted(bool main, bool flashUpload)
{
    LocalStorage::UploadFileItem &file = main ? m_data.upload_main_file : m_data.upload_sub_file;
    qDebug() << (main ? "UploadTask::onMainFileUploadCompleted" : "UploadTask::onSubFileUploadCompleted")
             << flashUpload;
    // The file is no longer pending from here on, so a retry for the other file skips it.
    file.is_upload_completed = true;
    file.finished_size = file.total_size;
    writeRecord();
    checkAllFilesUploadStates();
}

// Each ended upload comes through here, and the last one decides. If the main file fails while the
// sub file still runs, the first call returns. When the sub file completes, the main file is still
// pending: the task becomes UploadPaused and a retry is scheduled, which sends the main file
// alone.
void UploadTask::checkAllFilesUploadStates()
{
    if (m_discarded)
        return;
    const bool pending = isPending(m_data.upload_main_file) || isPending(m_data.upload_sub_file);
    if (pending && !m_data.is_flash_upload) {
        if (uploader(true)->isRunning() || uploader(false)->isRunning())
            return;
        setState(LocalStorage::UploadPaused);
        emit changed();
        // 5 is QNetworkReply::OperationCanceledError: when either file was cancelled, a retry
        // would undo the pause.
        if (uploader(true)->replyError() == 5 || uploader(false)->replyError() == 5)
            return;
        retryUpload();
        return;
    }
    m_data.task_state = LocalStorage::Uploaded;
    m_data.finished_time = QDateTime::currentDateTime();
    writeRecord();
    emit changed();
    const int taskId = m_data.task_id;
    ServerRequest::uploadComplete(
        m_data.task_attached_md5, taskId,
        [taskId](const QJsonDocument &) { qDebug() << "ServerRequest::uploadComplete OK" << taskId; },
        [](int code, const QString &text) { qDebug() << "ServerRequest::uploadComplete error" << code << text; });
    emit uploadCompleted();
}

// With MaxRetries at 5, five calls each schedule a delayed start and the sixth gives up. Giving up
// sets the count back to 0, so a later start by the user has five retries again. The task stays in
// UploadPaused, as the caller left it.
void UploadTask::retryUpload()
{
    if (m_retryCount >= MaxRetries) {
        m_retryCount = 0;
        emit uploadErrorMaxReached();
        return;
    }
    ++m_retryCount;
    m_retryTimer->start(m_retryDelayMs);
}

void UploadTask::aiGenerateSubtitle()
{
    if (!m_data.need_ai_translate)
        return;
    m_data.task_state = LocalStorage::AiSubtitleRunning;
    writeRecord();
    // With the upload record, not a second later: after a crash the request
    // already sent must not be asked for again, nor its wait forgotten.
    if (m_storage)
        m_storage->saveImmediately();
    QPointer<UploadTask> self(this);
    ServerRequest::aiGenerateSubtitle(
        m_data.task_id, m_data.accent_key,
        [self](const QJsonDocument &) {
            qDebug() << "ServerRequest::aiGenerateSubtitle ok";
            if (self)
                emit self->changed();
        },
        [self](int code, const QString &text) {
            qDebug() << "ServerRequest::aiGenerateSubtitle error" << code << text;
            if (self)
                emit self->changed();
        });
}

void UploadTask::uploadFigures(qint64 *speed, qint64 *finished, qint64 *total) const
{
    *speed = 0;
    *finished = 0;
    *total = 0;
    if (m_data.task_state != LocalStorage::Uploading && m_data.task_state != LocalStorage::UploadPaused)
        return;
    // A completed file still counts, so the bar does not fall back when one of two files ends: 300
    // of 300 bytes and 50 of 100 bytes give 350 of 400.
    if (isSet(m_data.upload_main_file)) {
        *speed += m_mainUploader ? m_mainUploader->speed() : 0;
        *finished += m_data.upload_main_file.finished_size;
        *total += m_data.upload_main_file.total_size;
    }
    if (isSet(m_data.upload_sub_file)) {
        *speed += m_subUploader ? m_subUploader->speed() : 0;
        *finished += m_data.upload_sub_file.finished_size;
        *total += m_data.upload_sub_file.total_size;
    }
}
