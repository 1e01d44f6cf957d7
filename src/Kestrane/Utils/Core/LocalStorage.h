#pragma once

#include <QDateTime>
#include <QHash>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QObject>
#include <QString>
#include <QVector>

#include "Core/LocalStorageJournal.h"

#include <memory>

class DelayTask;
class LocalStorageWriter;

// What the store holds: the file's top-level object, with the four record
// lists kept apart as vectors. A list inside a QJsonObject is copied whole by
// every change, so adding records one by one would cost the square of their
// number; in a vector each addition costs the same however many there are.
// Copies share their data, so a snapshot for the writer thread costs nothing.
struct LocalStorageContent
{
    static constexpr int ListCount = 4;
    QJsonObject rest;                     // every top-level key but the held lists
    QVector<QJsonValue> lists[ListCount]; // entries as read (a non-object stays as it was)
    bool held[ListCount] = {};            // the list lives in lists[], not in rest
    qint64 journalSequence = 0;           // the last journal change the content holds (written to the file only)
};

// The program's persistent records (projects, upload and download tasks, the
// videos chosen for cloud tasks) in one JSON file, "local.db". The whole file
// lives in memory; every change is written back through a 1000 ms
// leading-and-trailing delayed save. A change of a task record is also
// appended to a journal before it returns, so a kill right after it loses
// nothing; the delayed whole-file write compacts the journal away. GUI thread
// only: the file itself is written on a private writer thread from a snapshot
// of the document.
class LocalStorage : public QObject
{
    Q_OBJECT

public:
    enum UploadTaskState {
        UploadWaitingCompression = 0,
        UploadCompressing = 1,
        UploadCompressionFailed = 2,
        UploadCompressionInterrupted = 3,
        UploadCompressed = 4,
        Uploading = 5,
        UploadPaused = 6,
        Uploaded = 7,
        AiSubtitleRunning = 8,
        AiSubtitleFailed = 9,
        AiSubtitleDone = 10,
    };

    enum DownloadTaskState {
        Downloading = 0,
        DownloadPaused = 1, // also after a download error
        DownloadFinished = 2,
    };

    struct OfflineProject
    {
        int id = 0;
        QString name;
        QString video_file;
        QString subtitle_file;
        QDateTime last_modified_time;
    };

    struct OnlineProject
    {
        int id = 0;
        QString name;
        QString video_file;
        int mid = 0;
        int task_id = 0;
        QDateTime last_modified_time;
    };

    struct UploadFileItem
    {
        QString file;
        QString session_md5;
        QString original_md5;
        QString upload_host;
        int upload_channel = 0;
        qint64 total_size = 0;
        qint64 finished_size = 0;
        bool is_upload_completed = false;
    };

    struct UploadTaskItem
    {
        int id = -1;
        int task_id = -1;
        QString task_name;
        QString original_file;
        QString original_file_md5;
        QString task_attached_md5;
        qint64 task_attached_size = 0;
        bool is_only_audio = false;
        bool is_trial = false;
        bool need_ai_translate = false;
        QString accent_key;
        UploadFileItem upload_main_file;
        UploadFileItem upload_sub_file;
        UploadTaskState task_state = UploadWaitingCompression;
        // In UTC: a local stamp costs a time-zone look-up per record, and
        // the store reads thousands of them at once. Shown in local time.
        QDateTime finished_time = QDateTime::currentDateTimeUtc();
        bool is_flash_upload = false;
    };

    struct DownloadTaskItem
    {
        int id = -1;
        int task_id = -1;
        QString local_file;
        QString file_md5;
        QString url;
        qint64 total_size = 0; // -1 while no size has been reported
        qint64 finished_size = 0;
        // In UTC: a local stamp costs a time-zone look-up per record, and
        // the store reads thousands of them at once. Shown in local time.
        QDateTime finished_time = QDateTime::currentDateTimeUtc();
        DownloadTaskState task_state = Downloading;
    };

    struct AttachVideoHistoryItem
    {
        int id = 0;
        QString file;
        int task_id = 0;
        QDateTime time;
    };

    explicit LocalStorage(QObject *parent = nullptr);
    ~LocalStorage() override; // cancels a waiting save, then writes at once

    // Loads the file, or creates it with "version" "3" and four empty lists.
    // A file that does not parse is renamed aside (path + ".broken-<time>")
    // and the store starts empty. Always returns true.
    bool open(const QString &path);
    void close(); // writes at once
    // Writes the whole document now, on the calling thread; false when the
    // file could not be written (nothing is written before open).
    bool saveImmediately();
    // For the record operations: write now and open a 1000 ms window, or mark
    // one more write at the end of the open window.
    void delaySave();

    QString path() const { return m_path; }
    // The whole document, as it stands in memory (built afresh: not for loops).
    QJsonObject document() const;

    // Projects ("projects"): local (type 0) and cloud-task (type 1) share one id counter.
    int addOfflineProject(const OfflineProject &project);
    int addOnlineProject(const OnlineProject &project);
    void modifyOfflineProjectSubtitle(int id, const QString &subtitleFile);
    void modifyProjectVideo(int id, const QString &videoFile);
    bool queryOfflineProject(int id, OfflineProject &project) const;
    bool queryOnlineProject(int id, OnlineProject &project) const;
    bool queryOnlineProjectIdByTaskId(int taskId, OnlineProject &project) const;
    QList<OfflineProject> listOfflineProjects() const;
    QList<OnlineProject> listOnlineProjectsByMid(int mid) const;
    bool projectExist(int id) const;
    bool isOfflineProject(int id) const;
    bool isOnlineProject(int id) const;
    void deleteProject(int id);

    // Upload tasks ("upload_tasks").
    int addUploadTask(const UploadTaskItem &item);
    void deleteUploadTask(int id);
    bool queryUploadTask(int id, UploadTaskItem &item) const;
    bool queryUploadTaskByFileMd5(const QString &md5, UploadTaskItem &item) const;
    bool modifyUploadTaskState(int id, UploadTaskState state);
    bool modifyUploadTask(int id, const UploadTaskItem &item);
    QList<UploadTaskItem> listUploadTasks() const;

    // Download tasks ("download_tasks").
    int addDownloadTask(const DownloadTaskItem &item);
    void deleteDownloadTask(int id);
    bool modifyDownloadTask(int id, const DownloadTaskItem &item);
    bool queryDownloadTaskByFileMd5(const QString &md5, DownloadTaskItem &item) const;
    QList<DownloadTaskItem> listDownloadTasks() const;

    // Videos chosen for cloud tasks ("attach_video_history"), one per task.
    int attachTaskVideo(int taskId, const QString &file);
    int addOrModifyAttachVideoItem(const AttachVideoHistoryItem &item);
    void modifyAttachVideoItem(int id, const AttachVideoHistoryItem &item);
    bool queryAttachVideoItemByTaskId(int taskId, AttachVideoHistoryItem &item) const;
    void deleteAttachVideoItemByTaskId(int taskId);
    QList<AttachVideoHistoryItem> listAttachVideoHistory() const;

private:
    enum ListIndex { Projects, UploadTasks, DownloadTasks, AttachVideoHistory, ListCount };
    static_assert(ListCount == LocalStorageContent::ListCount, "one vector per list");
    using Entries = QVector<QJsonValue>;

    // The entries of a list; empty when the file has none (or no array).
    const Entries &entries(ListIndex list) const;
    // The list to change; from now on it is written as an array.
    Entries &editable(ListIndex list);
    // The place of the entry with that "id" in a list, -1 when none: a
    // look-up by remembered place, checked, instead of a walk through
    // thousands of tasks for every change of one.
    int indexOfId(ListIndex list, int id) const;

    void keepBrokenFileAside();
    void writeInBackground();
    // The journal's changes after the file's own sequence, applied to the lists.
    bool replayJournal();
    void journalPut(ListIndex list, int id, const QJsonObject &entry);
    void journalRemoval(ListIndex list, int id);
    int takeNextId(ListIndex list);

    QString m_path;
    LocalStorageContent m_content;
    DelayTask *m_saveTask;
    // Next ids, one per list; ids are never reused while the process runs.
    int m_nextId[ListCount] = {1, 1, 1, 1};
    bool m_writable = true;
    LocalStorageJournal m_journal;
    std::unique_ptr<LocalStorageWriter> m_writer;
    // Per list: id to place, as last seen; indexOfId checks each answer.
    mutable QHash<int, int> m_indexById[ListCount];
};

// Task records travel in queued signals and signal spies.
Q_DECLARE_METATYPE(LocalStorage::UploadTaskItem)
Q_DECLARE_METATYPE(LocalStorage::DownloadTaskItem)
