#pragma once

#include <QObject>
#include <QProcess>
#include <QString>
#include <QStringList>

class MediaTool;
class Md5Calculator;

// Turns the media file of an upload task into what the service takes in:
// finds the upload server, hashes the source, asks whether the service holds
// it already (a flash upload) and otherwise cuts, extracts or compresses with
// ffmpeg and hashes each output. Every run ends with exactly one completed().
// GUI thread only; hashing runs on the thread pool.
class VideoProcessTool : public QObject
{
    Q_OBJECT

public:
    // Outcome of the last run; the numbers are what the upload row stores.
    enum ErrorCode {
        NoError = 0,
        Interrupted = 1,
        NoUploadServer = 2,
        TrialAudioFailed = 3,
        TrialVideoFailed = 4,
        AudioExtractionFailed = 5,
        VideoCompressionFailed = 6,
        SourceUnreadable = 7, // the source is missing or a file could not be hashed
    };

    struct UploadFile
    {
        QString file;
        QString session_md5;
        QString original_md5;
        QString upload_host;
        int upload_channel = 0;
    };

    struct Result
    {
        int task_id = -1;
        QString original_file;
        QString original_file_md5;
        UploadFile upload_main_file;
        UploadFile upload_sub_file;
        QString task_attached_md5;
        qint64 task_attached_size = 0;
        bool is_flash_upload = false;
    };

    explicit VideoProcessTool(QObject *parent = nullptr);
    ~VideoProcessTool() override;

    // storeId names the prepared files ("<id>-<base>-compressed.mp4"), so two
    // tasks whose sources share a name never write to each other's files.
    void prepare(const QString &file, bool onlyAudio, bool trial, int taskId, int storeId = -1);
    void start();
    // Ends an active run with Interrupted before returning; idle: nothing.
    void stop();
    bool isRunning() const { return m_running; }
    int error() const { return m_error; }
    Result result() const { return m_result; }

    // The folder of prepared media: UserDataPath + "/compressed".
    static QString preparedFolder();
    // Prepared file paths of a store id and source, as this tool writes them.
    static QString compressedVideoPath(const QString &source, int storeId);
    static QString audioPath(const QString &source, int storeId);
    // Whether a path lies inside the prepared folder (only those are ever deleted).
    static bool isPreparedFile(const QString &path);

    // The ffmpeg argument lists of the four steps.
    static QStringList trialVideoArguments(const QString &source, const QString &output);
    static QStringList trialAudioArguments(const QString &source, const QString &output);
    static QStringList audioExtractionArguments(const QString &source, const QString &output);
    static QStringList videoCompressionArguments(const QString &source, const QString &output, int width,
                                                 qint64 bitRate);

signals:
    void completed();
    void calculateOriginalMediaFileMd5Progress(float percent);
    void compressTrialAudioProgress(float percent);
    void calculateTrialAudioMd5Progress(float percent);
    void compressTrialVideoProgress(float percent);
    void calculateTrialVideoMd5Progress(float percent);
    void extractCompleteAudioProgress(float percent);
    void calculateExtractedCompleteAudioMd5Progress(float percent);
    void compressCompleteVideoProgress(float percent);
    void calculateCompressedCompleteVideoMd5Progress(float percent);

private slots:
    void onOriginalMd5CalFinished();
    void onTrialAudioCompressedFinished(int exitCode, QProcess::ExitStatus exitStatus);
    void onTrialAudioMd5CalFinished();
    void onTrialVideoCompressedFinished(int exitCode, QProcess::ExitStatus exitStatus);
    void onTrialVideoMd5CalFinished();
    void onCompleteAudioExtractedFinished(int exitCode, QProcess::ExitStatus exitStatus);
    void onCompleteExtractedAudioMd5CalFinished();
    void onCompleteVideoCompressedFinished(int exitCode, QProcess::ExitStatus exitStatus);
    void onCompleteCompressedMd5CalFinished();
    void onCalMd5Interrupted();
    void onCalMd5Failed(const QString &reason);

private:
    void finish(int error);
    void hash(Md5Calculator *calculator, const QString &path);
    void runFfmpeg(MediaTool *tool, const QStringList &arguments);
    bool stepFailed(const char *name, int exitCode, QProcess::ExitStatus exitStatus, int code);
    void startVideoCompression();
    UploadFile uploadFile(const QString &path, const QString &md5, const QString &originalMd5, int channel) const;
    void succeed(Result result);

    QString m_source;
    bool m_onlyAudio = false;
    bool m_trial = false;
    int m_taskId = -1;
    int m_storeId = -1;
    QString m_uploadHost;
    QString m_videoPath;
    QString m_audioPath;
    QString m_sourceMd5;
    QString m_audioMd5;
    bool m_running = false;
    // Each run's number: an answer of a look-up or probe from an earlier run
    // (stopped meanwhile) finds another number and is dropped.
    int m_runSerial = 0;
    bool m_stopRequested = false;
    int m_error = NoError;
    Result m_result;

    Md5Calculator *m_sourceHash;
    MediaTool *m_trialAudio;
    Md5Calculator *m_trialAudioHash;
    MediaTool *m_trialVideo;
    Md5Calculator *m_trialVideoHash;
    MediaTool *m_audioExtraction;
    Md5Calculator *m_audioHash;
    MediaTool *m_videoCompression;
    Md5Calculator *m_videoHash;
};
