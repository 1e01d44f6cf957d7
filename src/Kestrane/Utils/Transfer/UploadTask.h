#pragma once

#include "Core/LocalStorage.h"

#include <QObject>
#include <QPointer>

class QTimer;
class Uploader;
class VideoProcessTool;

// One persistent upload task: prepares its media (one VideoProcessTool),
// announces it to the service, uploads up to two files with resume from the
// stored byte counts, retries failures, and writes every change of its record
// through to the store at once, so a restart finds it where it was. The row
// widget shows it; the transfer page owns it. GUI thread only.
class UploadTask : public QObject
{
    Q_OBJECT

public:
    // The preparation step a progress report belongs to.
    enum PreparationStep {
        OriginalMd5,
        TrialAudioCompression,
        TrialAudioMd5,
        TrialVideoCompression,
        TrialVideoMd5,
        AudioExtraction,
        ExtractedAudioMd5,
        VideoCompression,
        CompressedVideoMd5,
    };
    Q_ENUM(PreparationStep)

    static constexpr int MaxRetries = 5;
    static constexpr int RetryDelayMs = 3000;
    // The wait for the service's answer to the media announcement; a reply
    // that carries no JSON reaches no callback, so the wait needs an end.
    static constexpr int AnnouncementWaitMs = 30000;

    UploadTask(LocalStorage *storage, QObject *parent = nullptr);
    ~UploadTask() override; // stops preparation and uploads; their reports still write the record

    void setUploadData(const LocalStorage::UploadTaskItem &item); // writes nothing
    LocalStorage::UploadTaskItem uploadData() const { return m_data; }
    const LocalStorage::UploadTaskItem &record() const { return m_data; } // valid until the next change
    LocalStorage::UploadTaskState state() const { return m_data.task_state; }
    static bool isUploadCompleted(const LocalStorage::UploadTaskItem &item);

    void start();
    void pause();
    void aiGenerateSubtitle();
    // Speed (bytes per second), sent and total bytes of the pending files;
    // all 0 outside uploading and paused.
    void uploadFigures(qint64 *speed, qint64 *finished, qint64 *total) const;
    // The last preparation report, kept for the display: its step and fraction.
    bool hasPreparationProgress() const { return m_hasProgress; }
    PreparationStep preparationStep() const { return m_progressStep; }
    float preparationFraction() const { return m_progressFraction; }
    int retryCount() const { return m_retryCount; }
    bool retryPending() const;
    int preparationError() const { return m_preparationError; }
    // Why the last upload run stopped short (the uploader's words); empty
    // while uploading, after the user's pause and once complete.
    QString failureReason() const { return m_failureReason; }

    // Between a prepared file's announcement and its answer (or the wait's end).
    bool isWaitingForService() const { return m_announcing; }
    // Stops the task and deletes it once the current event is done; a late
    // answer of the service finds it gone.
    void discard();

    void setRetryDelay(int ms) { m_retryDelayMs = ms; } // tests shorten the 3 s
    // The uploaders' stall time (60 s; tests shorten it); before the first start.
    void setStallTimeout(int ms) { m_stallTimeoutMs = ms; }
    void setAnnouncementWait(int ms) { m_announcementWaitMs = ms; }

signals:
    void compressCompleted(bool succeeded);
    void uploadCompleted();
    void uploadErrorMaxReached();
    void preparationProgress(UploadTask::PreparationStep step, float fraction);
    // Anything the display shows may have changed (state, record, sent bytes).
    void changed();

private:
    void onCompressCompleted();
    void onUploadProgress(bool main, qint64 sent, qint64 total);
    void onUploadError(bool main, int code, const QString &errorDesc);
    void onUploadCompleted(bool main, bool flashUpload);
    void startUpload();
    void checkAllFilesUploadStates();
    void retryUpload();
    void setState(LocalStorage::UploadTaskState state);
    void writeRecord();
    void reportProgress(PreparationStep step, float fraction);
    void announce();
    void onAnnounced();
    VideoProcessTool *preparation();
    Uploader *uploader(bool main);
    void stopWork();

    LocalStorage *m_storage;
    LocalStorage::UploadTaskItem m_data;
    // Made on first use (children of the task); null until then.
    VideoProcessTool *m_preparation = nullptr;
    Uploader *m_mainUploader = nullptr;
    Uploader *m_subUploader = nullptr;
    QTimer *m_retryTimer;
    int m_retryCount = 0;
    int m_retryDelayMs = RetryDelayMs;
    int m_stallTimeoutMs = 0; // 0: the uploaders' own
    int m_announcementWaitMs = AnnouncementWaitMs;
    int m_preparationError = 0;
    QString m_failureReason;
    bool m_hasProgress = false;
    PreparationStep m_progressStep = OriginalMd5;
    float m_progressFraction = 0;
    QTimer *m_announceTimer;
    int m_announceSerial = 0;
    bool m_announcing = false;
    bool m_discarded = false;
};
