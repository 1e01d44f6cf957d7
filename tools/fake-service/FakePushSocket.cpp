#include "FakePushSocket.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpSocket>
#include <QWebSocket>
#include <QWebSocketServer>

namespace {

QString notice(int type, const QJsonValue &message)
{
    return QString::fromUtf8(QJsonDocument(QJsonObject{{QStringLiteral("type"), type},
                                                       {QStringLiteral("message"), message}})
                                 .toJson(QJsonDocument::Compact));
}

} // namespace

FakePushSocket::FakePushSocket(QObject *parent)
    : QObject(parent)
    , m_server(new QWebSocketServer(QStringLiteral("fake-service"), QWebSocketServer::NonSecureMode, this))
{
    connect(m_server, &QWebSocketServer::newConnection, this, [this] {
        while (QWebSocket *client = m_server->nextPendingConnection()) {
            ++m_connectionCount;
            m_lastCookie = client->request().rawHeader("Cookie");
            m_clients << client;
            connect(client, &QWebSocket::textMessageReceived, this,
                    [this, client](const QString &text) { answer(client, text); });
            connect(client, &QWebSocket::disconnected, this, [this, client] {
                m_clients.removeAll(client);
                client->deleteLater();
            });
            emit clientConnected();
        }
    });
}

void FakePushSocket::handleConnection(QTcpSocket *socket)
{
    if (!m_accepting) {
        socket->abort();
        socket->deleteLater();
        return;
    }
    m_server->handleConnection(socket);
}

void FakePushSocket::push(const QString &text)
{
    for (QWebSocket *client : qAsConst(m_clients))
        client->sendTextMessage(text);
}

void FakePushSocket::dropAll()
{
    const QList<QWebSocket *> clients = m_clients;
    for (QWebSocket *client : clients)
        client->abort();
}

void FakePushSocket::answer(QWebSocket *client, const QString &text)
{
    m_frames << text;
    emit frameReceived(text);
    if (!m_answering)
        return;
    if (text == QLatin1String("PING")) {
        client->sendTextMessage(notice(1, QStringLiteral("PONG")));
        return;
    }
    const QJsonObject query = QJsonDocument::fromJson(text.toUtf8()).object();
    const QString key = query.value(QStringLiteral("EventKey")).toString();
    const QJsonValue data = query.value(QStringLiteral("EventData"));
    if (key == QLatin1String("AiStatus")) {
        const int taskId = data.toInt();
        client->sendTextMessage(notice(3, QJsonObject{{QStringLiteral("taskId"), taskId},
                                                      {QStringLiteral("code"), m_aiStatus.value(taskId)}}));
    } else if (key == QLatin1String("BatchAiStatus")) {
        QJsonArray list;
        for (const QJsonValue &id : data.toArray())
            list << QJsonObject{{QStringLiteral("taskId"), id.toInt()},
                                {QStringLiteral("code"), m_aiStatus.value(id.toInt())}};
        client->sendTextMessage(notice(4, list));
    } else if (key == QLatin1String("BatchTermBaseStatus") || key == QLatin1String("TermBaseStatus")) {
        const QJsonArray ids = data.isArray() ? data.toArray() : QJsonArray{data};
        QJsonArray list;
        for (const QJsonValue &id : ids)
            list << QJsonObject{{QStringLiteral("baseId"), id.toInt()},
                                {QStringLiteral("lastModifyTime"),
                                 double(m_termBaseTimes.value(id.toInt()))}};
        client->sendTextMessage(notice(8, list));
    }
}
