#pragma once

#include "Core/LocalStorage.h"
#include "TransferTaskModel.h"

#include <QList>
#include <QMap>
#include <QPointer>
#include <QVector>
#include <QWidget>

#include <memory>

class DownloadTask;
class QMessageBox;
class QLabel;
class QListView;
class QProgressBar;
class QTimer;
class UploadTask;

namespace Ui {
class FileTransferPage;
}

// The file transfer tab: every upload and download task of the program in
// four painted lists (in progress and finished, per side), rebuilt from the
// store at construction so that tasks survive a restart; restored tasks never
// start by themselves. The page owns the tasks; each list's model only shows
// them. Lets one upload prepare its media at a time, shows the running sums
// once a second, polls the AI status of finished uploads while logged in, and
// reports outcomes by signal. GUI thread only.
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

    // When the page's widgets are made: the tasks and their lists are made
    // with the page either way.
    enum WidgetBuild { WidgetsNow, WidgetsAtFirstShow };

    // The store defaults to the program's own; before the program has one
    // (settings not initialised) the page keeps an empty one in memory.
    explicit FileTransferPage(QWidget *parent = nullptr, LocalStorage *storage = nullptr,
                              WidgetBuild build = WidgetsNow);
    ~FileTransferPage() override; // pauses every upload; nothing is left running

    void switchTranserTab(int type);
    void startAllUploadTasks();
    void pauseAllUploadTasks();
    void startAllDownloadTasks();
    void pauseAllDownloadTasks();

    // The tasks of a list's rows, top first (for the page's owner and its
    // tests); they belong to the page.
    QVector<UploadTask *> uploadingRows() const;
    QVector<UploadTask *> uploadFinishedRows() const;
    QVector<DownloadTask *> downloadingRows() const;
    QVector<DownloadTask *> downloadFinishedRows() const;
    bool hasWidgets() const { return bool(ui); }

public slots:
    void addNewUploadTask(const LocalStorage::UploadTaskItem &item);
    void addNewDownloadTask(const LocalStorage::DownloadTaskItem &item);
    void onAIGenerateCheckTimeout();
    void onMultiTasksAIGenerateStatusResponsed(const QMap<int, int> &statusMap);

protected:
    void showEvent(QShowEvent *event) override;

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
    void buildWidgets();
    void loadFromDatabase();
    // A task of the page for the record, its outcomes connected; in no list yet.
    UploadTask *newUploadTask(const LocalStorage::UploadTaskItem &item);
    DownloadTask *newDownloadTask(const LocalStorage::DownloadTaskItem &item, bool restored);
    void addUploadTask(const LocalStorage::UploadTaskItem &item);
    void addDownloadTask(const LocalStorage::DownloadTaskItem &item, bool restored = false);
    void tryCompressNextUploadTask();
    void onUploadTaskCompressCompleted(UploadTask *task, bool ok);
    void onUploadTaskUploadCompleted(UploadTask *task);
    void onDownloadTaskDownloadCompleted(DownloadTask *task);
    void onRowButtonClicked(TransferTaskModel *list, const QModelIndex &index, TransferTaskModel::Button button);
    void onUploadTaskRemoveRequested(UploadTask *task);
    void onDownloadTaskRemoveRequested(DownloadTask *task);
    void toggleUploadTask(UploadTask *task);
    void toggleDownloadTask(DownloadTask *task);
    void openDownloadedFile(const DownloadTask *task);
    // Takes the task out of its list; it stops (at once, or after a wait for
    // the service it is in) and goes.
    void takeUploadTask(TransferTaskModel *list, UploadTask *task);
    void takeDownloadTask(TransferTaskModel *list, DownloadTask *task);
    bool confirmRemoval();
    QMessageBox *removalQuestion();
    void updateTaskCount();
    void showSide(bool upload);
    void bindList(QListView *view, TransferTaskModel *list);
    static void showTotals(const TransferTaskModel::Figures &totals, QLabel *speed, QProgressBar *bar);

    std::unique_ptr<Ui::FileTransferPage> ui;
    std::unique_ptr<LocalStorage> m_ownStorage;
    LocalStorage *m_storage;
    // Children of the page, made before the store is read.
    TransferTaskModel *m_uploading;
    TransferTaskModel *m_uploadFinished;
    TransferTaskModel *m_downloading;
    TransferTaskModel *m_downloadFinished;
    QTimer *transferInfoTimer = nullptr;
    QTimer *aiGenerateCheckTimer = nullptr;
    // Weak: the user may remove a row before its AI answer arrives.
    QList<QPointer<UploadTask>> aiGeneratingRows;
    // Built at the first removal and asked again for each one after.
    QPointer<QMessageBox> m_removalQuestion;
    bool holdCompressStart = false;
    bool holdDownloadStart = false;
    // The lists asked for before the widgets were made, shown once they are.
    int m_uploadList = UploadingTab;
    int m_downloadList = DownloadingTab;
    bool m_uploadSide = true;
};
