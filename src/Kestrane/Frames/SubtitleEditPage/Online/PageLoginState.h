#pragma once

#include "Core/LocalStorage.h"

#include <QJsonDocument>
#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QString>

#include <functional>

class Downloader;
class LoginDialog;
class PageStartRequests;
class QLabel;
class QPushButton;
class QWidget;
class StartPageDialog;

// The editing page's login state and the service pages' notices: logs in
// through the login dialog and the bridge's loginSuccess, shows the user's
// name and round face in the page header, tells the start page and the
// online tab, and undoes it all at logout (which asks first). The pages'
// download and upload requests become transfer tasks; a request to start
// translating a task goes to the cloud side. GUI thread only.
class PageLoginState : public QObject
{
    Q_OBJECT

public:
    // The view of the transfer page to show after a new task.
    enum TransferView { UploadingTab = 2, DownloadingTab = 4 };

    struct Header
    {
        QPushButton *loginOutButton;
        QPushButton *userImageButton;
        QLabel *usernameLabel;
    };

    // Not owned: the page, its header and its start requests outlive this.
    PageLoginState(QWidget *page, const Header &header, PageStartRequests *startRequests,
                   std::function<QString()> currentVideoFile);
    ~PageLoginState() override;

    // The login window (a child of the page), built on its first use; it
    // sees each login before this does.
    LoginDialog *loginDialog();
    // Asked after the user agrees to log out and before the service is told:
    // false keeps the user logged in for now (an open cloud task that could
    // not push its edits, which the user chose to keep open, or one still
    // pushing, which runs the resume it is given once that has ended).
    void setLogoutGuard(std::function<bool(std::function<void()>)> guard) { m_logoutGuard = std::move(guard); }
    QPixmap userFace() const { return m_userFace; }
    // Where the face picture is downloaded to: data folder + "/user_face".
    static QString userFacePath();

public slots:
    void onLoginSuccessNotify(const QJsonDocument &doc);
    void onLogoutNotify();
    void onDownloadRequested(const QString &url, const QString &fileName);
    void onUploadVideoNotify(int taskId, int createType);
    void onBeginTranslateNotify(int taskId);
    void doLoginLogout();
    // The logout the user agreed to: the guard, then the service.
    void logoutAgreed();
    void on_loginOutButton_clicked();
    void on_userImageButton_clicked();
    void openUrl(const QString &url);
    // The face picture has arrived in `file` (or could not be fetched).
    void onFaceDownloaded(const QString &file);
    void onFaceDownloadFailed(int code, const QString &message);
    // The start page was made: its login, logout and address requests are
    // served here.
    void connectStartPage(StartPageDialog *startPage);

signals:
    void updateLoginStateForBrowsers();
    void reloadCurrentBrowser();
    void reloadAllBrowsers();
    void switchTab(int tabIndex);
    void navigate(const QString &url);
    void markSystemMessageUnread(bool unread);
    void addNewDownloadTask(const LocalStorage::DownloadTaskItem &item);
    void addNewUploadTask(const LocalStorage::UploadTaskItem &item);
    void switchFileTransferTab(int view);
    // During logout, after the login flag and the user numbers are cleared
    // and before the header resets: the receiver closes an open cloud task
    // (a direct connection, so it has closed when the header changes).
    void closeCloudTaskRequested();
    // After a login (true) or logout (false): the page refreshes its state,
    // starts or stops the cloud term-base monitor and closes what needs the
    // service.
    void loginStateApplied(bool loggedIn);
    // A cloud task is to be opened for editing, asking for its video.
    void openCloudTaskRequested(int taskId);

private:
    StartPageDialog *startPage() const;
    void startFaceDownload(const QString &url);
    void stopFaceDownload();

    QWidget *m_page;
    Header m_header;
    PageStartRequests *m_startRequests;
    LoginDialog *m_loginDialog = nullptr;
    QPixmap m_userFace;
    // The face download of the current login; a logout ends it, so a late
    // picture never lands on the logged-out header.
    QPointer<Downloader> m_faceDownload;
    std::function<QString()> m_currentVideoFile;
    std::function<bool(std::function<void()>)> m_logoutGuard;
};
