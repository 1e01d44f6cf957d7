#pragma once

#include "Network/Downloader.h"

#include <QString>
#include <QWidget>

#include <memory>

class CustomBrowser;
class QUrl;
class QWebEngineDownloadItem;

namespace Ui {
class BrowserPage;
}

// The "online process" tab: a small tabbed browser for the service's pages,
// each tab one CustomBrowser with the program's bridge on a channel of its
// own (which forwards only messages from the service's own addresses). It
// also takes over every download the web engine's default profile starts:
// the engine's download is cancelled and a file worth fetching becomes
// downloadAttachment. The page always keeps at least one tab.
class BrowserPage : public QWidget
{
    Q_OBJECT

public:
    explicit BrowserPage(QWidget *parent = nullptr);
    ~BrowserPage() override;

    // The current view; null when the stack shows none.
    CustomBrowser *currentView() const;
    int tabCount() const;
    void switchTab(int index);
    // A download a page of any web view asked for: a service page's becomes
    // a transfer task, another site's asks the user first.
    void onEngineDownload(QWebEngineDownloadItem *item);

public slots:
    // In the current tab, with "ver" = the pages' web version added.
    void loadUrl(const QString &url);
    void addNewTab(const QString &url);
    void reload();
    void reloadAll();
    // Each runs its page function in every tab; pages without it ignore it.
    void updateTaskDetail(int taskId);
    void updateLoginState();
    void updateSystemMsgReadAllState();
    // The answer of the header query of a cancelled page download: emits
    // downloadAttachment when it names a file worth fetching.
    void onDownloadHeaders(const QUrl &url, const Downloader::HeaderMap &attributes);

signals:
    // size: the length the server announced, 0 when it named none.
    void downloadAttachment(const QString &url, const QString &localFile, qint64 size);

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;

private slots:
    void on_navBackButton_clicked();
    void on_navForwardButton_clicked();
    void on_navFreshButton_clicked();
    void on_navHomeButton_clicked();
    void on_navZoomInButton_clicked();
    void on_navZoomOutButton_clicked();
    void on_navZoomRestoreButton_clicked();
    void on_navUrlEdit_returnPressed();
    void onCurrentTabChanged(int index);
    void onTabCloseRequested(int index);

private:
    void ensureFirstTab();
    void addTabFor(const QString &url);
    int tabOfView(const CustomBrowser *view) const;
    void onViewUrlChanged(CustomBrowser *view, const QUrl &url);
    void onMailRequested(CustomBrowser *view, const QUrl &url);
    void queryDownload(const QUrl &url);
    void runInEveryView(const QString &script);
    void updateNavButtons();

    std::unique_ptr<Ui::BrowserPage> ui;
};
