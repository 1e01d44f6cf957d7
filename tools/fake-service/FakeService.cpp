#include "FakeService.h"

#include "FakePushSocket.h"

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
    case 201: return "Created";
    case 206: return "Partial Content";
    case 302: return "Found";
    case 405: return "Method Not Allowed";
    case 416: return "Range Not Satisfiable";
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
    , m_push(new FakePushSocket(this))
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
    if (it->buffer.isEmpty()) {
        // A push-socket upgrade goes to the WebSocket side with its bytes
        // still unread, so that it can do the handshake itself.
        const QByteArray head = socket->peek(socket->bytesAvailable());
        const int headEnd = head.indexOf("\r\n\r\n");
        if (headEnd < 0 && head.startsWith("GET /webSocketHandler"))
            return;
        if (head.startsWith("GET /webSocketHandler") && head.left(headEnd).toLower().contains("upgrade: websocket")) {
            FakeRequest upgrade;
            upgrade.method = "GET";
            upgrade.path = QStringLiteral("/webSocketHandler");
            m_requests << upgrade;
            emit requestReceived(upgrade.path);
            m_connections.erase(it);
            disconnect(socket, nullptr, this, nullptr);
            m_push->handleConnection(socket);
            return;
        }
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

FakeFault FakeService::faultFor(const FakeRequest &request)
{
    const int nth = ++m_pathCounts[request.path];
    const auto at = m_faultsAt.constFind({request.path, nth});
    if (at != m_faultsAt.cend())
        return at.value();
    return m_faults.value(request.path, FakeFault::None);
}

void FakeService::answer(QTcpSocket *socket, const FakeRequest &request)
{
    const FakeFault fault = faultFor(request);
    switch (fault) {
    case FakeFault::Drop:
        socket->abort();
        emit replied(request.path);
        return;
    case FakeFault::Timeout:
        return; // held open until the client gives up or stop() runs
    case FakeFault::Held:
        m_held.append({socket, request});
        return;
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
    case FakeFault::IgnoreRange:
    case FakeFault::RefuseHead:
    case FakeFault::NoLength:
    case FakeFault::None:
        break;
    }
    answerRoute(socket, request, fault);
}

void FakeService::answerRoute(QTcpSocket *socket, const FakeRequest &request, FakeFault fault)
{
    const bool truncated = fault == FakeFault::Truncated;
    if (request.path.startsWith(QLatin1String("/files/")) || request.path.startsWith(QLatin1String("/redirect/"))) {
        send(socket, download(request, fault), request.path, truncated);
        return;
    }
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
    if (!reply.omitLength)
        head += "Content-Length: " + QByteArray::number(reply.body.size()) + "\r\n";
    for (const auto &header : reply.headers)
        head += header.first + ": " + header.second + "\r\n";
    head += "Connection: close\r\n\r\n";
    socket->write(head);
    if (!reply.headersOnly)
        socket->write(truncated ? reply.body.left(reply.body.size() / 2) : reply.body);
    socket->disconnectFromHost();
    emit replied(path);
}
