#include "FakeService.h"

#include "Network/ServerRequest.h"

#include <QHostAddress>
#include <QJsonDocument>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>

namespace {

const int MaxRequestBytes = 16 * 1024 * 1024;

QByteArray reasonPhrase(int status)
{
    switch (status) {
    case 200: return "OK";
    case 400: return "Bad Request";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    default: return "Status";
    }
}

} // namespace

FakeService::FakeService(QObject *parent)
    : QObject(parent)
    , m_server(new QTcpServer(this))
    , m_updateSecret(ServerRequest::updateSecret())
{
    connect(m_server, &QTcpServer::newConnection, this, &FakeService::onNewConnection);
    installRoutes();
}

FakeService::~FakeService()
{
    stop();
}

bool FakeService::listen(quint16 port)
{
    return m_server->listen(QHostAddress::LocalHost, port);
}

quint16 FakeService::port() const
{
    return m_server->serverPort();
}

QString FakeService::baseUrl() const
{
    return QStringLiteral("http://127.0.0.1:") + QString::number(port());
}

void FakeService::stop()
{
    m_server->close();
    const QList<QTcpSocket *> sockets = m_connections.keys();
    for (QTcpSocket *socket : sockets)
        socket->abort();
}

void FakeService::addRoute(const QByteArray &method, const QString &path, Handler handler)
{
    m_routes.insert(qMakePair(method, path), std::move(handler));
}

void FakeService::setFault(const QString &path, FakeFault fault)
{
    if (fault == FakeFault::None)
        m_faults.remove(path);
    else
        m_faults.insert(path, fault);
}

FakeReply FakeService::serviceReply(int code, const QString &desc, const QJsonValue &data)
{
    QJsonObject object{{QStringLiteral("code"), code}, {QStringLiteral("desc"), desc}};
    if (!data.isUndefined())
        object.insert(QStringLiteral("data"), data);
    FakeReply reply;
    reply.body = QJsonDocument(object).toJson(QJsonDocument::Compact);
    return reply;
}

void FakeService::onNewConnection()
{
    while (QTcpSocket *socket = m_server->nextPendingConnection()) {
        m_connections.insert(socket, Connection());
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onReadyRead(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            m_connections.remove(socket);
            socket->deleteLater();
        });
    }
}

void FakeService::onReadyRead(QTcpSocket *socket)
{
    auto it = m_connections.find(socket);
    if (it == m_connections.end() || it->answered) {
        socket->readAll();
        return;
    }
    it->buffer += socket->readAll();
    FakeRequest request;
    int consumed = 0;
    if (!parseRequest(it->buffer, &request, &consumed)) {
        if (it->buffer.size() > MaxRequestBytes)
            socket->abort();
        return;
    }
    it->answered = true;
    it->buffer.clear();
    m_requests << request;
    emit requestReceived(request.path);
    answer(socket, request);
}

bool FakeService::parseRequest(const QByteArray &buffer, FakeRequest *request, int *consumed) const
{
    const int headerEnd = buffer.indexOf("\r\n\r\n");
    if (headerEnd < 0)
        return false;
    const QList<QByteArray> lines = buffer.left(headerEnd).split('\n');
    const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
    if (requestLine.size() < 2)
        return false;
    request->method = requestLine.at(0);
    const QUrl target(QString::fromLatin1(requestLine.at(1)));
    request->path = target.path();
    request->query = QUrlQuery(target.query(QUrl::FullyEncoded));
    for (int i = 1; i < lines.size(); ++i) {
        const int colon = lines.at(i).indexOf(':');
        if (colon > 0)
            request->headers.insert(lines.at(i).left(colon).trimmed().toLower(),
                                    lines.at(i).mid(colon + 1).trimmed());
    }
    const int length = request->headers.value("content-length", "0").toInt();
    const int bodyStart = headerEnd + 4;
    if (buffer.size() - bodyStart < length)
        return false;
    request->body = buffer.mid(bodyStart, length);
    *consumed = bodyStart + length;
    return true;
}

void FakeService::answer(QTcpSocket *socket, const FakeRequest &request)
{
    switch (m_faults.value(request.path, FakeFault::None)) {
    case FakeFault::Timeout:
        return; // held open until the client gives up or stop() runs
    case FakeFault::ServerError: {
        FakeReply reply = serviceReply(200, QStringLiteral("ok"), QJsonObject());
        reply.status = 500;
        send(socket, reply, request.path, false);
        return;
    }
    case FakeFault::NotJson: {
        FakeReply reply;
        reply.contentType = "text/html";
        reply.body = "<html><body>Service temporarily unavailable</body></html>";
        send(socket, reply, request.path, false);
        return;
    }
    case FakeFault::Truncated:
    case FakeFault::None:
        break;
    }
    const bool truncated = m_faults.value(request.path) == FakeFault::Truncated;
    const auto route = m_routes.constFind(qMakePair(request.method, request.path));
    if (route == m_routes.constEnd()) {
        FakeReply missing = serviceReply(404, QStringLiteral("no such operation"));
        missing.status = 404;
        send(socket, missing, request.path, truncated);
        return;
    }
    send(socket, route.value()(request), request.path, truncated);
}

void FakeService::send(QTcpSocket *socket, const FakeReply &reply, const QString &path, bool truncated)
{
    QByteArray head = "HTTP/1.1 " + QByteArray::number(reply.status) + ' ' + reasonPhrase(reply.status) + "\r\n";
    head += "Content-Type: " + reply.contentType + "\r\n";
    head += "Content-Length: " + QByteArray::number(reply.body.size()) + "\r\n";
    head += "Connection: close\r\n\r\n";
    socket->write(head);
    socket->write(truncated ? reply.body.left(reply.body.size() / 2) : reply.body);
    socket->disconnectFromHost();
    emit replied(path);
}
