#pragma once

#include "Core/LocalStorage.h"

#include <QObject>

class Downloader;
class Md5Calculator;

// One persistent download task: one Downloader into a side file with resume,
// every change of the record written through to the store. When the file's
// MD5 is known the finished file is hashed off the GUI thread before the task
// counts as finished. The row widget shows it; the transfer page owns it.
// GUI thread only.
class DownloadTask : public QObject
{
    Q_OBJECT

public:
    // What the display says beside the state.
    enum Notice {
        NoNotice,
        SideFileLost,  // restored without its partial file: starts again from the first byte
        Md5Mismatch,   // the finished file had another MD5; it was deleted
        Verifying,     // the finished file is being hashed
    };

    DownloadTask(LocalStorage *storage, QObject *parent = nullptr);
    ~DownloadTask() override; // stops the download; the partial file stays

    // Takes the record and binds the downloader. A fresh task gets a free
    // target name, stored at once; a restored one (from the store, already
    // bound) goes on in its own partial file, whatever it holds.
    void setDownloadData(const LocalStorage::DownloadTaskItem &item, bool restored = false);
    LocalStorage::DownloadTaskItem downloadData() const { return m_data; }
    const LocalStorage::DownloadTaskItem &record() const { return m_data; } // valid until the next change
    LocalStorage::DownloadTaskState state() const { return m_data.task_state; }
    Notice notice() const { return m_notice; }
    // Why the last run ended without the file (the downloader's words);
    // empty while running, after the user's pause and once finished.
    QString failureReason() const { return m_failureReason; }
    bool isRunning() const;

    void start();
    void pause();
    // The downloader's stall time (60 s; tests shorten it); before the first start.
    void setStallTimeout(int ms) { m_stallTimeoutMs = ms; }
    // Stops quietly (the partial file stays, the record is not written) and
    // deletes the task once the current event is done.
    void discard();
    // Speed in bytes per second, received and total bytes.
    void downloadFigures(qint64 *speed, qint64 *received, qint64 *total) const;

signals:
    void downloadCompleted();
    void changed();

private:
    void onDownloadProgress(qint64 received, qint64 total);
    void onDownloadError(int code, const QString &message);
    void onDownloadCompleted();
    void onVerified();
    void finishDownload();
    void store();
    Downloader *downloader();
    Md5Calculator *verifier();
    // Quietly: the downloader's last report no longer reaches the task.
    void stopWork(bool quietly);

    LocalStorage *m_storage;
    LocalStorage::DownloadTaskItem m_data;
    // Made on first use (children of the task); null until then.
    Downloader *m_downloader = nullptr;
    Md5Calculator *m_verifier = nullptr;
    Notice m_notice = NoNotice;
    QString m_failureReason;
    int m_stallTimeoutMs = 0; // 0: the downloader's own
    // Restored with the whole file at its target but not yet recorded as
    // finished (the program ended while it was checked): start() checks it.
    bool m_awaitingCheck = false;
};
