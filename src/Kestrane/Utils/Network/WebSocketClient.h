#pragma once

#include <QAbstractSocket>
#include <QDateTime>
#include <QList>
#include <QMap>
#include <QObject>
#include <QSet>

class QNetworkCookie;
class QTimer;
class QWebSocket;

// The one push connection to the service while a user is logged in: opened
// with the login cookies on the setting WebSocketUrl, kept alive by "PING",
// re-opened after a close the program did not ask for, its notices turned
// into signals. GUI thread only.
class WebSocketClient : public QObject
{
    Q_OBJECT

public:
    explicit WebSocketClient(QObject *parent = nullptr);
    ~WebSocketClient() override;

    void open();
    // The service knows the socket by the login's session cookie, which the
    // web engine may report after the login page's word, and a login may
    // bring several cookies one after another. A login opens the socket once
    // the cookies new to it (not among those held at start or at the last
    // logout) have settled, none new for loginCookieQuietMs, or after
    // loginCookieWaitMs with what there is. The next new cookie after that
    // opening reopens the socket once, again when the cookies have settled.
    static constexpr int loginCookieWaitMs = 3000;
    static constexpr int loginCookieQuietMs = 500;
    void openForLogin(const QList<QNetworkCookie> &held);
    // A cookie of the service's domain that came while logged in.
    void loginCookieAdded(const QNetworkCookie &cookie);
    // The cookies of the service's domain held at a logout.
    void setCookiesBeforeLogin(const QList<QNetworkCookie> &held);
    // Also ends any pending or running reconnect: a logged-out program stays
    // offline.
    void close();
    void startRetryConnect();
    // Drops "unread" notices for the next unread delay (30 s).
    void delayProcessMessages();

    void queryTaskAIGenerateStatus(int taskId);
    void queryMultiTasksAIGenerateStatus(const QList<int> &taskIds);
    void queryTermBaseLastModifiedTime(int baseId);
    void queryMultiTermBasesLastModifiedTime(const QList<int> &baseIds);

    bool isConnected() const { return m_isConnected; }
    bool isRetrying() const;

    // Timings, in milliseconds except the pong limit; the defaults are the
    // service's (30 s ping, 10 s watchdog, 20 s retry, 10 s first reconnect,
    // 30 s unread delay, 6000 s without PONG). Tests shorten them.
    void setTimings(int pingMs, int checkPongMs, int retryMs, int reconnectDelayMs, int unreadDelayMs,
                    qint64 pongLimitSeconds);
    // How long an opening may wait for the server's handshake before it is
    // given up and retried (15 s).
    void setHandshakeTimeout(int ms);

signals:
    void connected();
    void disconnected();
    void hasUnreadMessages();
    void taskAIGenerateStatusResponsed(int taskId, int aiStatus);
    void multiTasksAIGenerateStatusResponsed(QMap<int, int> statusMap);
    void termBasesStatusResponsed(QMap<int, qint64> statusMap);

protected slots:
    void onWSConnected();
    void onWSDisconnected();
    void onWSError(QAbstractSocket::SocketError error);
    void onWSStateChanged(QAbstractSocket::SocketState state);
    void onWSTextMessageReceived(const QString &message);
    void onPingTimeout();
    void onCheckPongTimeout();
    void onRetryConnectTimeout();
    void onHandshakeTimeout();
    void onLoginCookieWaitTimeout();
    void onLoginCookiesQuiet();

private:
    void sendQuery(const QString &key, const QJsonValue &data);
    bool isNewToLogin(const QNetworkCookie &cookie) const;
    // Opens the socket with the login's cookies as they are now.
    void endLoginCookieWait();

    QWebSocket *m_webSocket;
    bool m_isConnected = false;
    QTimer *m_pingTimer;
    QTimer *m_checkPongTimer;
    QTimer *m_retryConnectTimer;
    QTimer *m_reconnectDelayTimer;
    QTimer *m_unreadDelayTimer;
    QTimer *m_handshakeTimer;
    QDateTime m_lastPongTime;
    bool m_unreadDelayed = false;
    bool m_closedByProgram = false;
    QSet<QByteArray> m_cookiesBeforeLogin; // in raw form
    QTimer *m_loginCookieTimer; // the limit of a login's wait
    QTimer *m_loginQuietTimer;  // restarted by every new cookie
    bool m_waitsForLoginCookies = false;
    bool m_reopensOnNewCookie = false;
    bool m_reopenedForLogin = false;
    qint64 m_pongLimitSeconds = 6000;
};
