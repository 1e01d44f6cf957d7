#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class QWebChannel;
class QWebEnginePage;

// Publishes the program's WebBridge to one web page as "bridge" on a web
// channel of its own. The page may be anywhere the user browsed to, so a
// message reaches the bridge only while the page is on one of the service's
// own addresses (WebBridge::isServiceAddress); any other is logged and
// dropped. The channel is a child of this object; the page is not owned.
class WebBridgeChannel : public QObject
{
    Q_OBJECT

public:
    WebBridgeChannel(QWebEnginePage *page, QObject *parent);

public slots:
    // The one entry the pages call: bridge.notify(jsonText).
    void notify(const QString &data);

private:
    QPointer<QWebEnginePage> m_page;
    QWebChannel *m_channel;
};
