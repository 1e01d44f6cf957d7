#include "Widgets/WebBridgeChannel.h"

#include "Core/GlobalSettings.h"
#include "Network/WebBridge.h"

#include <QDebug>
#include <QWebChannel>
#include <QWebEnginePage>

WebBridgeChannel::WebBridgeChannel(QWebEnginePage *page, QObject *parent)
    : QObject(parent), m_page(page), m_channel(new QWebChannel(this))
{
    m_channel->registerObject(QStringLiteral("bridge"), this);
    page->setWebChannel(m_channel);
}

void WebBridgeChannel::notify(const QString &data)
{
    // The page's address is read when the message arrives: the channel lives
    // across navigations, and only the page it is on now may speak.
    const QUrl url = m_page ? m_page->url() : QUrl();
    if (!WebBridge::isServiceAddress(url)) {
        qWarning() << "Web bridge message refused from" << url.adjusted(QUrl::RemovePath | QUrl::RemoveQuery
                                                                         | QUrl::RemoveFragment | QUrl::RemoveUserInfo)
                                                                .toString();
        return;
    }
    GlobalSettings::instance()->webBridge()->notify(data);
}
