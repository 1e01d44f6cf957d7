#pragma once

#include <QDialog>

#include <memory>

class QJsonArray;
class QJsonDocument;
class QLabel;
class QListWidget;
class QListWidgetItem;
namespace Ui {
class StartPageDialog;
}

// The start page beside the editing page: recent projects, the user's cloud
// tasks (logged in only), tutorials and notices from the service, and the
// way to open any file. It opens only web links itself; every request that
// concerns the editing page leaves as a signal.
class StartPageDialog : public QDialog
{
    Q_OBJECT

public:
    explicit StartPageDialog(QWidget *parent = nullptr);
    ~StartPageDialog() override;

    // The user whose cloud-task projects are listed; nothing is refreshed.
    void setMid(int mid) { m_mid = mid; }
    int mid() const { return m_mid; }
    void login(const QString &name);
    void logout();
    void setUserImage(const QPixmap &picture);
    // Makes the Tutorial entry current (which asks for the tutorials).
    void setToTutorial();
    // Whether the logged-out layout offers the login button; off until the
    // program has a login to run.
    void setLoginAvailable(bool available);

    int taskPageNo() const { return m_taskPageNo; }
    int noticePageNo() const { return m_noticePageNo; }

    // The built-in addresses, pages of the maker's site (setting MainHost).
    static QString websiteUrl();
    static QString socialUrl();
    static QString chatGroupUrl();
    // The ten help documents shown when the tutorial request fails:
    // (source text, address) in display order.
    static QList<QPair<const char *, QString>> builtInTutorials();

signals:
    void tryOpenFile();
    void tryLogin();
    void tryLogout();
    void tryOpenProject(const QString &id);
    void tryOpenTask(const QString &taskId);
    void tryOpenUrl(const QString &url);

protected:
    void showEvent(QShowEvent *event) override;

private slots:
    void on_loginButton_clicked();
    void on_logoutButton_clicked();
    void on_openFileButton_clicked();
    void on_startCheckBox_clicked(bool checked);
    void on_moreInfoButton_clicked();
    void on_websiteButton_clicked();
    void on_weiboButton_clicked();
    void on_qqButton_clicked();
    void on_prevTaskButton_clicked();
    void on_nextTaskButton_clicked();
    void on_prevNoticeButton_clicked();
    void on_nextNoticeButton_clicked();
    void on_prevTutorialButton_clicked() {}
    void on_nextTutorialButton_clicked() {}

private:
    void initControls();
    void setupWindow(bool loggedIn);
    QListWidgetItem *createEntry(QListWidget *list, const QString &text, const QString &icon, const QString &entryData);
    void onNavigationChanged(QListWidgetItem *current);
    void onRecentProject();
    void onRecentTask(int pageNo);
    void onTutorial();
    void onNotice(int pageNo);
    bool refusePageBeforeFirst(int pageNo);
    QJsonArray showPage(const QJsonDocument &reply, int pageNo, int *shownPageNo, QLabel *pageLabel,
                        QListWidget *list);
    void parseTask(const QString &entryData);
    void parseNotice(const QString &entryData);
    void openWebPage(const QString &url);
    void showAvatar(const QPixmap &picture);

    std::unique_ptr<Ui::StartPageDialog> ui;
    QListWidgetItem *projectEntry = nullptr;
    QListWidgetItem *taskEntry = nullptr;
    QListWidgetItem *tutorialEntry = nullptr;
    QListWidgetItem *noticeEntry = nullptr;
    int m_mid = -1;
    int m_taskPageNo = 1;
    int m_noticePageNo = 1;
    bool m_loggedIn = false;
    bool m_loginAvailable = false;
};
