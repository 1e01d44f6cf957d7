#pragma once

#include <QUrl>
#include <QWebEngineView>

// The web view of the service's pages. A page's request for a new window
// never opens one: it becomes newWindowRequested with the address, for the
// holder to open where it wants. Its page is a SchemeGuardPage: a "mailto"
// address becomes mailRequested, any other that is not on the web is logged
// and dropped. The right-click menu is the web engine's without "Save page" and
// "View source".
class CustomBrowser : public QWebEngineView
{
    Q_OBJECT

public:
    explicit CustomBrowser(QWidget *parent = nullptr);

signals:
    void newWindowRequested(const QString &url);
    void mailRequested(const QUrl &url);

private slots:
    void onCreatedViewUrlChanged(const QUrl &url);

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;
    QWebEngineView *createWindow(QWebEnginePage::WebWindowType type) override;
};
