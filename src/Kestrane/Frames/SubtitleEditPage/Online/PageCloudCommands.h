#pragma once

#include "Base/SubCtx.h"
#include "Core/LocalStorage.h"

#include <QObject>
#include <QString>

#include <functional>

class QWidget;

// The cloud group's commands that hand files to the service: batch task
// creation, the open subtitle and video sent to a new or an existing task
// (the cloud-info command while no task is open), and the open task's cloud
// files. Uploads and downloads become requests for the transfer page, by
// signal; the dialogs are modal and children of the page. GUI thread only.
class PageCloudCommands : public QObject
{
    Q_OBJECT

public:
    struct Context
    {
        QWidget *page = nullptr;                 // parent of the dialogs and boxes
        std::function<QString()> subtitleFile;   // the loaded subtitle, empty for none
        std::function<QString()> videoFile;      // the loaded video, empty for none
        std::function<int()> openTaskId;         // the open cloud task, -1 for none
        std::function<bool()> checkLogin;        // true when logged in; else offers the login
    };

    // The values of FileTransferPage::TransferTabType and the main window's
    // tab index these commands ask for.
    enum { TransferTabIndex = 2, DownloadingList = 4 };

    explicit PageCloudCommands(const Context &context, QObject *parent = nullptr);

    // The transfer page's requests as the commands build them: a default
    // record with these fields filled and no audio-only, trial or AI flag.
    static LocalStorage::UploadTaskItem uploadRequest(int taskId, const QString &taskName, const QString &file);
    static LocalStorage::DownloadTaskItem downloadRequest(const QString &url, const QString &localFile, int taskId);
    // The task-creation page for the loaded files: `base` (the setting
    // TaskCreateUrl) with "taskName" and, when a subtitle went up as
    // `subtitleMd5`, "srtMd5", "srtName" and "srtSize". The service's page
    // decodes the two names twice, so they are encoded here before the
    // query's own encoding.
    static QString taskCreateUrl(const QString &base, const QString &subtitleFile, const QString &videoFile,
                                 const QString &subtitleMd5);
    // The service translates to and from Chinese only: one side must be
    // Chinese or not set.
    static bool languagePairAllowed(const SubCtx::SubtitleTranslation &pair);

public slots:
    void onCreateTasksClicked();
    void onCloudFileClicked();
    void onDownloadVideoFromCloudFile(const QString &url, const QString &localFile, int taskId);
    // The cloud-info command while no cloud task is open.
    void uploadToCloud();

signals:
    void addNewUploadTask(const LocalStorage::UploadTaskItem &item);
    void addNewDownloadTask(const LocalStorage::DownloadTaskItem &item);
    void switchTab(int tabIndex);
    void switchFileTransferTab(int type);
    void navigate(const QString &url);
    // The cloud files window's video upload (the login side chooses the file).
    void uploadVideoRequested(int taskId, int createType);

private:
    Context m_context;
};
