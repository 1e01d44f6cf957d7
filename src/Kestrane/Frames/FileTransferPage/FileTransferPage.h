#pragma once

#include "Core/LocalStorage.h"

#include <QList>
#include <QMap>
#include <QPointer>
#include <QVector>
#include <QWidget>

#include <memory>

class DownloadTaskItemWidget;
class QListWidget;
class QListWidgetItem;
class QTimer;
class UploadTask;
class UploadTaskItemWidget;

namespace Ui {
class FileTransferPage;
}

// The file transfer tab: every upload and download task of the program in
// four lists (in progress and finished, per side), rebuilt from the store at
// construction so that tasks survive a restart; restored tasks never start by
// themselves. Lets one upload prepare its media at a time, sums the rows'
// figures once a second, polls the AI status of finished uploads while
// logged in, and reports outcomes by signal. GUI thread only.
class FileTransferPage : public QWidget
{
    Q_OBJECT

public:
    enum TransferTabType {
        UploadTasksTab = 0,
        DownloadTasksTab = 1,
        UploadingTab = 2,
        UploadFinishedTab = 3,
        DownloadingTab = 4,
        DownloadFinishedTab = 5,
    };
    Q_ENUM(TransferTabType)

    // The store defaults to the program's own; before the program has one
    // (settings not initialised) the page keeps an empty one in memory.
    explicit FileTransferPage(QWidget *parent = nullptr, LocalStorage *storage = nullptr);
    ~FileTransferPage() override; // pauses every upload; nothing is left running

    void switchTranserTab(int type);
    void startAllUploadTasks();
    void pauseAllUploadTasks();
    void startAllDownloadTasks();
    void pauseAllDownloadTasks();

    // The rows of a list, top first (for the page's owner and its tests).
    QVector<UploadTaskItemWidget *> uploadingRows() const;
    QVector<UploadTaskItemWidget *> uploadFinishedRows() const;
    QVector<DownloadTaskItemWidget *> downloadingRows() const;
    QVector<DownloadTaskItemWidget *> downloadFinishedRows() const;

public slots:
    void addNewUploadTask(const LocalStorage::UploadTaskItem &item);
    void addNewDownloadTask(const LocalStorage::DownloadTaskItem &item);
    void onAIGenerateCheckTimeout();
    void onMultiTasksAIGenerateStatusResponsed(const QMap<int, int> &statusMap);

signals:
    void uploadTaskCompressCompleted(const LocalStorage::UploadTaskItem &item, bool ok);
    void uploadTaskErrorMaxReached(const LocalStorage::UploadTaskItem &item);
    void uploadTaskUploadCompleted(const LocalStorage::UploadTaskItem &item);
    void uploadTaskAIGenerateCompleted(const LocalStorage::UploadTaskItem &item);
    void downloadTaskDownloadCompleted(const LocalStorage::DownloadTaskItem &item);
    void openFileRequested(const QString &path);

private slots:
    void on_uploadTasksTabButton_clicked() { switchTranserTab(UploadTasksTab); }
    void on_downloadTasksTabButton_clicked() { switchTranserTab(DownloadTasksTab); }
    void on_uploadingTabButton_clicked() { switchTranserTab(UploadingTab); }
    void on_uploadFinishedTabButton_clicked() { switchTranserTab(UploadFinishedTab); }
    void on_downloadingTabButton_clicked() { switchTranserTab(DownloadingTab); }
    void on_downloadFinishedTabButton_clicked() { switchTranserTab(DownloadFinishedTab); }
    void on_startAllUploadButton_clicked() { startAllUploadTasks(); }
    void on_pauseAllUploadButton_clicked() { pauseAllUploadTasks(); }
    void on_startAllDownloadButton_clicked() { startAllDownloadTasks(); }
    void on_pauseAllDownloadButton_clicked() { pauseAllDownloadTasks(); }
    void onTransferInfoTimeout();

private:
    void loadFromDatabase();
    UploadTaskItemWidget *privateAddUploadTask(const LocalStorage::UploadTaskItem &item);
    DownloadTaskItemWidget *privateAddDownloadTask(const LocalStorage::DownloadTaskItem &item, bool restored = false);
    QListWidgetItem *newListItem(QListWidget *list, QWidget *row, bool onTop);
    void tryCompressNextUploadTask();
    void onUploadTaskCompressCompleted(UploadTaskItemWidget *row, bool ok);
    void onUploadTaskUploadCompleted(UploadTaskItemWidget *row);
    void onDownloadTaskDownloadCompleted(DownloadTaskItemWidget *row);
    void onUploadTaskRemoveRequested(UploadTaskItemWidget *row);
    void onDownloadTaskRemoveRequested(DownloadTaskItemWidget *row);
    // Takes the row's entry out of its list; the row goes with it and its
    // task stops (at once, or after a wait for the service it is in).
    void takeUploadRow(QListWidget *list, UploadTaskItemWidget *row);
    void takeDownloadRow(QListWidget *list, DownloadTaskItemWidget *row);
    bool confirmRemoval();
    void updateTaskCount();
    void showSide(bool upload);

    std::unique_ptr<Ui::FileTransferPage> ui;
    std::unique_ptr<LocalStorage> m_ownStorage;
    LocalStorage *m_storage;
    QTimer *transferInfoTimer = nullptr;
    QTimer *aiGenerateCheckTimer = nullptr;
    // Weak: the user may remove a row before its AI answer arrives.
    QList<QPointer<UploadTask>> aiGeneratingRows;
    bool holdCompressStart = false;
    bool holdDownloadStart = false;
};
