#pragma once

#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>

class QTcpSocket;
class QWebSocket;
class QWebSocketServer;

// The service's push socket side. FakeService hands it the "/webSocketHandler"
// upgrades it reads on its own port, unread. It answers "PING" with a type-1
// "PONG" and the four status queries from what a test sets, pushes what a test
// scripts, and can drop, refuse or go silent. Every frame is recorded.
class FakePushSocket : public QObject
{
    Q_OBJECT

public:
    explicit FakePushSocket(QObject *parent = nullptr);

    void handleConnection(QTcpSocket *socket);
    // False: upgrades are refused (the connection is closed unanswered).
    void setAccepting(bool accepting) { m_accepting = accepting; }
    // False: nothing is answered, "PING" included.
    void setAnswering(bool answering) { m_answering = answering; }

    void setAiStatus(int taskId, int code) { m_aiStatus.insert(taskId, code); }
    void setTermBaseTime(int baseId, qint64 lastModifyTime) { m_termBaseTimes.insert(baseId, lastModifyTime); }

    // Sends the text to every open client.
    void push(const QString &text);
    // Hangs up on every client without a close frame.
    void dropAll();
    int clientCount() const { return m_clients.size(); }
    int connectionCount() const { return m_connectionCount; }
    QStringList frames() const { return m_frames; }
    // The Cookie header of the last upgrade.
    QByteArray lastCookie() const { return m_lastCookie; }

signals:
    void clientConnected();
    void frameReceived(const QString &text);

private:
    void answer(QWebSocket *client, const QString &text);

    QWebSocketServer *m_server;
    QList<QWebSocket *> m_clients;
    QStringList m_frames;
    QMap<int, int> m_aiStatus;
    QMap<int, qint64> m_termBaseTimes;
    QByteArray m_lastCookie;
    bool m_accepting = true;
    bool m_answering = true;
    int m_connectionCount = 0;
};
