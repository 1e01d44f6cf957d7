#pragma once

#include <QUrl>
#include <QWebEngineView>

// The web view of the service's pages. A page's request for a new window
// never opens one: it becomes newWindowRequested with the address, for the
// holder to open where it wants. The engine never follows, nor hands to the
// desktop, an address of a scheme other than http, https, about, data and
// blob: a "mailto" one becomes mailRequested, any other is logged and
// dropped. The right-click menu is the web engine's without "Save page" and
// "View source".
class CustomBrowser : public QWebEngineView
{
    Q_OBJECT

public:
    explicit CustomBrowser(QWidget *parent = nullptr);

    // Whether a page may go to the address at all.
    static bool isWebScheme(const QUrl &url);

signals:
    void newWindowRequested(const QString &url);
    void mailRequested(const QUrl &url);

private slots:
    void onCreatedViewUrlChanged(const QUrl &url);

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;
    QWebEngineView *createWindow(QWebEnginePage::WebWindowType type) override;
};
