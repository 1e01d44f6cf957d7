#include "Network/WebSocketClient.h"

#include "Core/GlobalSettings.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkCookie>
#include <QNetworkRequest>
#include <QTimer>
#include <QWebSocket>
#include <QtDebug>

#include <algorithm>

namespace {

QTimer *makeTimer(QObject *parent, int intervalMs, bool singleShot)
{
    auto timer = new QTimer(parent);
    timer->setInterval(intervalMs);
    timer->setSingleShot(singleShot);
    return timer;
}

QJsonArray idArray(const QList<int> &ids)
{
    QJsonArray array;
    for (int id : ids)
        array << id;
    return array;
}

} // namespace

WebSocketClient::WebSocketClient(QObject *parent)
    : QObject(parent)
    , m_webSocket(new QWebSocket(QString(), QWebSocketProtocol::Version13, this))
    , m_pingTimer(makeTimer(this, 30000, false))
    , m_checkPongTimer(makeTimer(this, 10000, false))
    , m_retryConnectTimer(makeTimer(this, 20000, false))
    , m_reconnectDelayTimer(makeTimer(this, 10000, true))
    , m_unreadDelayTimer(makeTimer(this, 30000, true))
    , m_handshakeTimer(makeTimer(this, 15000, true))
    , m_lastPongTime(QDateTime::currentDateTime())
    , m_loginCookieTimer(makeTimer(this, loginCookieWaitMs, true))
    , m_loginQuietTimer(makeTimer(this, loginCookieQuietMs, true))
{
    connect(m_webSocket, &QWebSocket::connected, this, &WebSocketClient::onWSConnected);
    connect(m_webSocket, &QWebSocket::disconnected, this, &WebSocketClient::onWSDisconnected);
    connect(m_webSocket, QOverload<QAbstractSocket::SocketError>::of(&QWebSocket::error), this,
            &WebSocketClient::onWSError);
    connect(m_webSocket, &QWebSocket::stateChanged, this, &WebSocketClient::onWSStateChanged);
    connect(m_webSocket, &QWebSocket::textMessageReceived, this, &WebSocketClient::onWSTextMessageReceived);
    connect(m_pingTimer, &QTimer::timeout, this, &WebSocketClient::onPingTimeout);
    connect(m_checkPongTimer, &QTimer::timeout, this, &WebSocketClient::onCheckPongTimeout);
    connect(m_retryConnectTimer, &QTimer::timeout, this, &WebSocketClient::onRetryConnectTimeout);
    connect(m_reconnectDelayTimer, &QTimer::timeout, this, &WebSocketClient::startRetryConnect);
    connect(m_unreadDelayTimer, &QTimer::timeout, this, [this] { m_unreadDelayed = false; });
    connect(m_handshakeTimer, &QTimer::timeout, this, &WebSocketClient::onHandshakeTimeout);
    connect(m_loginCookieTimer, &QTimer::timeout, this, &WebSocketClient::onLoginCookieWaitTimeout);
    connect(m_loginQuietTimer, &QTimer::timeout, this, &WebSocketClient::onLoginCookiesQuiet);
}

void WebSocketClient::setHandshakeTimeout(int ms)
{
    m_handshakeTimer->setInterval(ms);
}

WebSocketClient::~WebSocketClient()
{
    close();
}

void WebSocketClient::setTimings(int pingMs, int checkPongMs, int retryMs, int reconnectDelayMs, int unreadDelayMs,
                                 qint64 pongLimitSeconds)
{
    m_pingTimer->setInterval(pingMs);
    m_checkPongTimer->setInterval(checkPongMs);
    m_retryConnectTimer->setInterval(retryMs);
    m_reconnectDelayTimer->setInterval(reconnectDelayMs);
    m_unreadDelayTimer->setInterval(unreadDelayMs);
    m_pongLimitSeconds = pongLimitSeconds;
}

bool WebSocketClient::isRetrying() const
{
    return m_retryConnectTimer->isActive() || m_reconnectDelayTimer->isActive();
}

void WebSocketClient::open()
{
    GlobalSettings *settings = GlobalSettings::instance();
    QNetworkRequest request(QUrl(settings->setting(GlobalSettings::WebSocketUrl), QUrl::TolerantMode));
    const QList<QNetworkCookie> cookies = settings->homeCookiesFor(request.url());
    if (!cookies.isEmpty())
        request.setHeader(QNetworkRequest::CookieHeader, QVariant::fromValue(cookies));
    m_handshakeTimer->start();
    m_webSocket->open(request);
}

void WebSocketClient::openForLogin(const QList<QNetworkCookie> &held)
{
    m_waitsForLoginCookies = true;
    m_reopensOnNewCookie = false;
    m_reopenedForLogin = false;
    m_loginCookieTimer->start();
    const bool known = std::any_of(held.begin(), held.end(),
                                   [this](const QNetworkCookie &cookie) { return isNewToLogin(cookie); });
    // A cookie new to the login is held already: more may follow it.
    if (known)
        m_loginQuietTimer->start();
    else
        m_loginQuietTimer->stop();
}

void WebSocketClient::loginCookieAdded(const QNetworkCookie &cookie)
{
    if (!isNewToLogin(cookie))
        return;
    if (!m_waitsForLoginCookies && m_reopensOnNewCookie) {
        // The socket opened before this cookie: it waits again for the
        // cookies to settle, then reopens with them, once in a login.
        m_reopensOnNewCookie = false;
        m_reopenedForLogin = true;
        m_waitsForLoginCookies = true;
        m_loginCookieTimer->start();
    }
    if (m_waitsForLoginCookies)
        m_loginQuietTimer->start();
}

void WebSocketClient::onLoginCookiesQuiet()
{
    if (m_waitsForLoginCookies)
        endLoginCookieWait();
}

void WebSocketClient::onLoginCookieWaitTimeout()
{
    if (!m_waitsForLoginCookies)
        return;
    // The service may still know a session from before: open with what
    // there is.
    if (!m_loginQuietTimer->isActive())
        qDebug() << "ws opens without a cookie new to the login";
    endLoginCookieWait();
}

void WebSocketClient::endLoginCookieWait()
{
    m_waitsForLoginCookies = false;
    m_loginCookieTimer->stop();
    m_loginQuietTimer->stop();
    // A cookie the login page sets later than the wait, the session's among
    // them, still reaches the service, the connection so far being dropped.
    m_reopensOnNewCookie = !m_reopenedForLogin;
    open();
}

void WebSocketClient::setCookiesBeforeLogin(const QList<QNetworkCookie> &held)
{
    m_cookiesBeforeLogin.clear();
    for (const QNetworkCookie &cookie : held)
        m_cookiesBeforeLogin.insert(cookie.toRawForm());
}

bool WebSocketClient::isNewToLogin(const QNetworkCookie &cookie) const
{
    return !m_cookiesBeforeLogin.contains(cookie.toRawForm());
}

void WebSocketClient::close()
{
    m_loginCookieTimer->stop();
    m_loginQuietTimer->stop();
    m_waitsForLoginCookies = false;
    m_reopensOnNewCookie = false;
    m_handshakeTimer->stop();
    m_retryConnectTimer->stop();
    m_reconnectDelayTimer->stop();
    // A socket whose opening failed or was given up has nothing to close.
    // Closing it all the same writes a close frame into it, which for a TLS
    // socket aborted after its host was not found crashes inside Qt. Only a
    // socket that will report a disconnect may carry the mark, too; left on
    // an idle socket it would swallow the next unexpected drop.
    if (m_webSocket->state() == QAbstractSocket::UnconnectedState)
        return;
    m_closedByProgram = true;
    m_webSocket->close(QWebSocketProtocol::CloseCodeNormal, QString());
}

void WebSocketClient::startRetryConnect()
{
    qDebug() << "ws startRetryConnect";
    m_retryConnectTimer->start();
    open();
}

void WebSocketClient::delayProcessMessages()
{
    // The flag clears one delay after the first call; later calls inside the
    // window do not extend it.
    m_unreadDelayed = true;
    if (!m_unreadDelayTimer->isActive())
        m_unreadDelayTimer->start();
}

void WebSocketClient::queryTaskAIGenerateStatus(int taskId)
{
    sendQuery(QStringLiteral("AiStatus"), taskId);
}

void WebSocketClient::queryMultiTasksAIGenerateStatus(const QList<int> &taskIds)
{
    sendQuery(QStringLiteral("BatchAiStatus"), idArray(taskIds));
}

void WebSocketClient::queryTermBaseLastModifiedTime(int baseId)
{
    sendQuery(QStringLiteral("TermBaseStatus"), baseId);
}

void WebSocketClient::queryMultiTermBasesLastModifiedTime(const QList<int> &baseIds)
{
    sendQuery(QStringLiteral("BatchTermBaseStatus"), idArray(baseIds));
}

void WebSocketClient::sendQuery(const QString &key, const QJsonValue &data)
{
    const QJsonObject query{{QStringLiteral("EventData"), data}, {QStringLiteral("EventKey"), key}};
    m_webSocket->sendTextMessage(QString::fromUtf8(QJsonDocument(query).toJson(QJsonDocument::Compact)));
}

void WebSocketClient::onWSConnected()
{
    qDebug() << "ws connected";
    m_handshakeTimer->stop();
    m_isConnected = true;
    m_pingTimer->start();
    m_webSocket->sendTextMessage(QStringLiteral("PING"));
    m_checkPongTimer->start();
    m_retryConnectTimer->stop();
    emit connected();
}

void WebSocketClient::onWSDisconnected()
{
    qDebug() << "ws disconnected";
    m_isConnected = false;
    m_pingTimer->stop();
    m_checkPongTimer->stop();
    // While retrying, the retry timer already re-opens; a second schedule
    // would only double the attempts.
    if (!m_closedByProgram && !m_retryConnectTimer->isActive())
        m_reconnectDelayTimer->start();
    m_closedByProgram = false;
    emit disconnected();
}

void WebSocketClient::onWSError(QAbstractSocket::SocketError error)
{
    qDebug() << "ws error" << error;
}

void WebSocketClient::onWSStateChanged(QAbstractSocket::SocketState state)
{
    qDebug() << "ws state changed" << state;
}

void WebSocketClient::onWSTextMessageReceived(const QString &message)
{
    const QJsonObject object = QJsonDocument::fromJson(message.toUtf8()).object();
    const QJsonValue payload = object.value(QStringLiteral("message"));
    switch (object.value(QStringLiteral("type")).toInt()) {
    case 1:
        if (payload.toString() == QLatin1String("PONG"))
            m_lastPongTime = QDateTime::currentDateTime();
        break;
    case 2:
        if (payload.toString() == QLatin1String("unread") && !m_unreadDelayed)
            emit hasUnreadMessages();
        break;
    case 3: {
        const QJsonObject status = payload.toObject();
        emit taskAIGenerateStatusResponsed(status.value(QStringLiteral("taskId")).toInt(),
                                           status.value(QStringLiteral("code")).toInt());
        break;
    }
    case 4: {
        QMap<int, int> statusMap;
        for (const QJsonValue &item : payload.toArray()) {
            const QJsonObject status = item.toObject();
            statusMap.insert(status.value(QStringLiteral("taskId")).toInt(), status.value(QStringLiteral("code")).toInt());
        }
        emit multiTasksAIGenerateStatusResponsed(statusMap);
        break;
    }
    case 8: {
        QMap<int, qint64> statusMap;
        for (const QJsonValue &item : payload.toArray()) {
            const QJsonObject status = item.toObject();
            statusMap.insert(status.value(QStringLiteral("baseId")).toInt(),
                             qint64(status.value(QStringLiteral("lastModifyTime")).toDouble()));
        }
        emit termBasesStatusResponsed(statusMap);
        break;
    }
    default:
        break;
    }
}

void WebSocketClient::onPingTimeout()
{
    m_webSocket->sendTextMessage(QStringLiteral("PING"));
}

void WebSocketClient::onCheckPongTimeout()
{
    if (m_lastPongTime.secsTo(QDateTime::currentDateTime()) > m_pongLimitSeconds)
        startRetryConnect();
}

void WebSocketClient::onRetryConnectTimeout()
{
    open();
}

void WebSocketClient::onHandshakeTimeout()
{
    if (m_webSocket->state() == QAbstractSocket::ConnectedState)
        return;
    // A server that took the connection and never answers the handshake: the
    // opening is dropped and retried, or notices would stop until the next login.
    qDebug() << "ws handshake timed out";
    if (!m_retryConnectTimer->isActive())
        m_retryConnectTimer->start();
    // An opening that failed already (its host not found, say) is no
    // connection to drop: aborting it would leave the TLS socket in a state
    // where a later close crashes inside Qt.
    if (m_webSocket->state() != QAbstractSocket::UnconnectedState)
        m_webSocket->abort();
}
