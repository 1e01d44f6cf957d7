#pragma once

#include "Core/LocalStorage.h"

#include <QObject>

class MessageDialog;
class PageFileCommands;
class SubtitleEditPage;

// What the editing page shows of the transfer page's results: an error box
// for a failed preparation, upload or AI generation; a notice at the bottom
// right for a finished upload, AI generation or download; a downloaded video
// of the open cloud task loaded beside it; a downloaded file opened on
// request. Not owned: the page and its file commands outlive this object.
class PageTransferResults : public QObject
{
    Q_OBJECT

public:
    // The values of FileTransferPage::TransferTabType it asks for.
    enum TransferList { UploadFinishedList = 3, DownloadFinishedList = 5 };

    PageTransferResults(SubtitleEditPage *page, PageFileCommands *files);

public slots:
    void onUploadTaskCompressCompleted(const LocalStorage::UploadTaskItem &task, bool ok);
    void onUploadTaskErrorMaxReached(const LocalStorage::UploadTaskItem &task);
    void onUploadTaskUploadCompleted(const LocalStorage::UploadTaskItem &task);
    void onUploadTaskAIGenerateCompleted(const LocalStorage::UploadTaskItem &task);
    void onDownloadTaskDownloadCompleted(const LocalStorage::DownloadTaskItem &task);
    void onOpenDownloadedFile(const QString &path);

signals:
    void switchFileTransferTab(int type);
    void switchTab(int tabIndex);
    void updateTaskDetailForBrowsers(int taskId);
    // The notice's "Open task": the page opens the cloud task (with its
    // video choice offered).
    void taskOpenRequested(int taskId);

private:
    MessageDialog *showNotice(const QString &title, const QString &content, int list);
    void inform(const QString &text);

    SubtitleEditPage *m_page;
    PageFileCommands *m_files;
};
