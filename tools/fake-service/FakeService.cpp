#include "FakeService.h"

#include "FakePushSocket.h"

#include "Network/ServerRequest.h"

#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QFile>
#include <QHostAddress>
#include <QJsonDocument>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThreadPool>
#include <QTimer>
#include <QUrl>
#include <QtDebug>

#include <algorithm>
#include <limits>
#include <memory>

namespace {

const int MaxRequestBytes = 16 * 1024 * 1024;
const int MaxHeadBytes = 64 * 1024;
const qint64 MaxRecordedBody = 64 * 1024;
// How much reply data waits in the socket before the next slice is read:
// enough to keep loopback busy, little enough that a 1 GiB download is never
// held in memory.
const qint64 WriteAhead = 1024 * 1024;
const qint64 Slice = 256 * 1024;
// A paced connection reads in small steps and asks the kernel for a small
// window, so that the client really sees the pace and not its buffers: two
// ticks' worth of the pace, at least 16 KiB. A fixed small buffer would cap
// the pace itself at one buffer per tick (16 KiB every 20 ms, 0.8 MB/s).
const qint64 MinPacedReadBuffer = 16 * 1024;
const int PaceTickMs = 20;

qint64 pacedReadBuffer(qint64 bytesPerSecond)
{
    return std::max(MinPacedReadBuffer, bytesPerSecond * 2 * PaceTickMs / 1000);
}

QByteArray reasonPhrase(int status)
{
    switch (status) {
    case 200: return "OK";
    case 201: return "Created";
    case 206: return "Partial Content";
    case 302: return "Found";
    case 405: return "Method Not Allowed";
    case 416: return "Range Not Satisfiable";
    case 417: return "Expectation Failed";
    case 400: return "Bad Request";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    default: return "Status";
    }
}

} // namespace

// One client connection: the request being read, then the reply being
// written. With keep-alive the same connection goes back to reading.
struct FakeService::Connection
{
    enum Phase { ReadingHead, ReadingBody, Writing, Holding };
    Phase phase = ReadingHead;
    QByteArray buffer; // read and not yet taken
    int answered = 0;  // replies finished on this connection

    FakeRequest request;
    int nth = 0;
    bool wantsClose = false;
    bool chunkedBody = false;
    qint64 bodyRemaining = 0; // Content-Length body bytes still to come
    qint64 chunkRemaining = -1; // -1: a chunk-size line is next
    bool chunkTrailer = false;  // after the last chunk: trailer lines up to an empty one
    bool sink = false;
    std::unique_ptr<QCryptographicHash> sinkHash;

    qint64 pace = 0; // bytes per second, 0 for none
    QElapsedTimer paceClock;
    qint64 paceMoved = 0;
    QTimer *paceTimer = nullptr; // child of the socket
    bool pacedWindow = false;    // the kernel's receive window was made small for a pace

    // The reply's body still to go out.
    QString replyPath;
    QByteArray body;
    qint64 bodyOffset = 0;
    std::unique_ptr<QFile> file;
    qint64 remaining = 0;
    bool chunkedReply = false;
    bool truncated = false;
    bool closeAfter = true;
};

FakeService::FakeService(QObject *parent)
    : QObject(parent)
    , m_server(new QTcpServer(this))
    , m_updateSecret(ServerRequest::updateSecret())
    , m_push(new FakePushSocket(this))
    , m_hashPool(new QThreadPool(this))
{
    m_hashPool->setMaxThreadCount(1);
    connect(m_server, &QTcpServer::newConnection, this, &FakeService::onNewConnection);
    installRoutes();
}

FakeService::~FakeService()
{
    stop();
    qDeleteAll(m_connections);
    m_connections.clear();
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

void FakeService::setPace(const QString &path, qint64 bytesPerSecond)
{
    if (bytesPerSecond <= 0)
        m_paces.remove(path);
    else
        m_paces.insert(path, bytesPerSecond);
}

void FakeService::setPaceAt(const QString &path, int nth, qint64 bytesPerSecond)
{
    if (bytesPerSecond <= 0)
        m_pacesAt.remove({path, nth});
    else
        m_pacesAt.insert({path, nth}, bytesPerSecond);
}

qint64 FakeService::paceFor(const QString &path, int nth) const
{
    const auto at = m_pacesAt.constFind({path, nth});
    if (at != m_pacesAt.cend())
        return at.value();
    return m_paces.value(path, 0);
}

qint64 FakeService::allowance(const Connection &connection, qint64 moved) const
{
    if (connection.pace <= 0)
        return std::numeric_limits<qint64>::max();
    // A token bucket filled since the first body byte, with one tick's worth
    // at the start so that the first slice is not a whole tick late.
    const qint64 earned = connection.pace * (connection.paceClock.elapsed() + PaceTickMs) / 1000;
    return std::max<qint64>(0, earned - moved);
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
        // A reply goes out as head and body: with Nagle's wait the body of
        // a kept-alive connection sat for the client's delayed ACK, 40 ms a
        // request, which a real service does not add.
        socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        auto connection = new Connection;
        connection->paceTimer = new QTimer(socket);
        connection->paceTimer->setSingleShot(true);
        connection->paceTimer->setInterval(PaceTickMs);
        m_connections.insert(socket, connection);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onReadyRead(socket); });
        connect(socket, &QTcpSocket::bytesWritten, this, [this, socket] { pump(socket); });
        connect(connection->paceTimer, &QTimer::timeout, this, [this, socket] {
            Connection *c = m_connections.value(socket);
            if (c && c->phase == Connection::Writing)
                pump(socket);
            else if (c && c->phase == Connection::ReadingBody)
                onReadyRead(socket);
        });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            delete m_connections.take(socket);
            socket->deleteLater();
        });
    }
}

bool FakeService::takeUpgrade(QTcpSocket *socket)
{
    // A push-socket upgrade goes to the WebSocket side with its bytes still
    // unread, so that it can do the handshake itself.
    const QByteArray head = socket->peek(socket->bytesAvailable());
    if (!head.startsWith("GET /webSocketHandler"))
        return false;
    const int headEnd = head.indexOf("\r\n\r\n");
    if (headEnd < 0)
        return true; // wait for the whole head before deciding
    if (!head.left(headEnd).toLower().contains("upgrade: websocket"))
        return false;
    // A scripted fault (a silent push server) is served as any request's.
    if (m_faults.value(QStringLiteral("/webSocketHandler"), FakeFault::None) != FakeFault::None)
        return false;
    FakeRequest upgrade;
    upgrade.method = "GET";
    upgrade.path = QStringLiteral("/webSocketHandler");
    m_requests << upgrade;
    emit requestReceived(upgrade.path);
    delete m_connections.take(socket);
    disconnect(socket, nullptr, this, nullptr);
    m_push->handleConnection(socket);
    return true;
}

void FakeService::onReadyRead(QTcpSocket *socket)
{
    Connection *c = m_connections.value(socket);
    if (!c)
        return;
    switch (c->phase) {
    case Connection::Holding:
        socket->readAll();
        return;
    case Connection::Writing:
        return; // a next request waits in the socket until this reply is out
    case Connection::ReadingHead:
        if (c->buffer.isEmpty() && c->answered == 0 && takeUpgrade(socket))
            return;
        c->buffer += socket->readAll();
        if (!parseHead(*c)) {
            if (c->buffer.size() > MaxHeadBytes)
                socket->abort();
            return;
        }
        c->nth = ++m_pathCounts[c->request.path];
        if (!c->sink && !c->chunkedBody && c->bodyRemaining <= MaxRequestBytes)
            c->request.body.reserve(int(c->bodyRemaining));
        c->pace = paceFor(c->request.path, c->nth);
        if (c->pace > 0) {
            const qint64 buffer = pacedReadBuffer(c->pace);
            socket->setReadBufferSize(buffer);
            socket->setSocketOption(QAbstractSocket::ReceiveBufferSizeSocketOption, int(buffer));
            c->pacedWindow = true;
            c->paceClock.start();
            c->paceMoved = c->buffer.size(); // already here with the head
        }
        if (c->request.headers.value("expect").toLower() == "100-continue"
            && faultFor(c->request.path, c->nth) != FakeFault::RefuseExpect)
            socket->write("HTTP/1.1 100 Continue\r\n\r\n");
        c->phase = Connection::ReadingBody;
        Q_FALLTHROUGH();
    case Connection::ReadingBody:
        if (!readBody(socket, *c))
            return;
        break;
    }
    if (c->answered > 0)
        ++m_reusedRequests;
    c->phase = Connection::Writing;
    if (c->pace > 0) {
        c->paceClock.start();
        c->paceMoved = 0;
    }
    const FakeRequest request = c->request;
    m_requests << request;
    if (!m_keepUploads && request.bodySize > MaxRecordedBody)
        m_requests.last().body.clear(); // a measuring run keeps no part bodies
    emit requestReceived(request.path);
    answer(socket, request, faultFor(request.path, c->nth));
}

bool FakeService::parseHead(Connection &c)
{
    const int headerEnd = c.buffer.indexOf("\r\n\r\n");
    if (headerEnd < 0)
        return false;
    const QList<QByteArray> lines = c.buffer.left(headerEnd).split('\n');
    const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
    c.request = FakeRequest();
    c.request.method = requestLine.value(0);
    const QUrl target(QString::fromLatin1(requestLine.value(1)));
    c.request.path = target.path();
    c.request.query = QUrlQuery(target.query(QUrl::FullyEncoded));
    for (int i = 1; i < lines.size(); ++i) {
        const int colon = lines.at(i).indexOf(':');
        if (colon > 0)
            c.request.headers.insert(lines.at(i).left(colon).trimmed().toLower(), lines.at(i).mid(colon + 1).trimmed());
    }
    c.buffer.remove(0, headerEnd + 4);
    const QByteArray connectionHeader = c.request.headers.value("connection").toLower();
    c.wantsClose = connectionHeader == "close" || requestLine.value(2) == "HTTP/1.0";
    c.chunkedBody = c.request.headers.value("transfer-encoding").toLower().contains("chunked");
    c.bodyRemaining = c.chunkedBody ? 0 : c.request.headers.value("content-length", "0").toLongLong();
    c.chunkRemaining = -1;
    c.chunkTrailer = false;
    c.sink = c.request.method == "POST" && c.request.path == QLatin1String("/sink");
    c.sinkHash.reset(c.sink ? new QCryptographicHash(QCryptographicHash::Md5) : nullptr);
    return true;
}

bool FakeService::readBody(QTcpSocket *socket, Connection &c)
{
    if (c.pace > 0) {
        const qint64 take = std::min(allowance(c, c.paceMoved), socket->bytesAvailable());
        if (take > 0) {
            c.buffer += socket->read(take);
            c.paceMoved += take;
        }
    } else if (!c.chunkedBody && c.buffer.isEmpty() && c.bodyRemaining > 0) {
        // The plain case straight into the body, without the buffer's copy.
        c.buffer = socket->read(std::min(c.bodyRemaining, socket->bytesAvailable()));
    } else {
        c.buffer += socket->readAll();
    }
    auto keep = [this, &c](const char *data, qint64 size) {
        c.request.bodySize += size;
        m_bodyBytesRead[c.request.path] += size;
        if (c.sinkHash)
            c.sinkHash->addData(data, int(size));
        else
            c.request.body.append(data, int(size));
    };
    bool done = false;
    if (!c.chunkedBody) {
        const qint64 take = std::min<qint64>(c.buffer.size(), c.bodyRemaining);
        keep(c.buffer.constData(), take);
        c.buffer.remove(0, int(take));
        c.bodyRemaining -= take;
        done = c.bodyRemaining == 0;
    } else {
        // Chunked coding: size line, data, CRLF; a zero size, trailers and an
        // empty line end it.
        while (!done) {
            if (c.chunkTrailer || c.chunkRemaining < 0) {
                const int lineEnd = c.buffer.indexOf("\r\n");
                if (lineEnd < 0)
                    break;
                const QByteArray line = c.buffer.left(lineEnd).trimmed();
                c.buffer.remove(0, lineEnd + 2);
                if (c.chunkTrailer) {
                    done = line.isEmpty();
                    continue;
                }
                bool ok = false;
                const qint64 size = line.split(';').value(0).trimmed().toLongLong(&ok, 16);
                if (!ok || size < 0) {
                    socket->abort();
                    return false;
                }
                if (size == 0)
                    c.chunkTrailer = true;
                else
                    c.chunkRemaining = size;
                continue;
            }
            if (c.chunkRemaining == 0) {
                if (c.buffer.size() < 2)
                    break;
                c.buffer.remove(0, 2); // the CRLF after a chunk's data
                c.chunkRemaining = -1;
                continue;
            }
            const qint64 take = std::min<qint64>(c.buffer.size(), c.chunkRemaining);
            if (take == 0)
                break;
            keep(c.buffer.constData(), take);
            c.buffer.remove(0, int(take));
            c.chunkRemaining -= take;
        }
    }
    if (c.request.body.size() > MaxRequestBytes) {
        socket->abort();
        return false;
    }
    if (done) {
        if (c.sinkHash)
            c.request.bodyMd5 = c.sinkHash->result().toHex();
        return true;
    }
    if (c.pace > 0 && socket->bytesAvailable() > 0 && !c.paceTimer->isActive())
        c.paceTimer->start();
    return false;
}

FakeFault FakeService::faultFor(const QString &path, int nth) const
{
    const auto at = m_faultsAt.constFind({path, nth});
    if (at != m_faultsAt.cend())
        return at.value();
    return m_faults.value(path, FakeFault::None);
}

void FakeService::answer(QTcpSocket *socket, const FakeRequest &request, FakeFault fault)
{
    switch (fault) {
    case FakeFault::Drop:
        socket->abort();
        emit replied(request.path);
        return;
    case FakeFault::Timeout:
        // Held open until the client gives up or stop() runs.
        if (Connection *c = m_connections.value(socket))
            c->phase = Connection::Holding;
        return;
    case FakeFault::Held:
        // Stays in the writing phase with nothing written until released.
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
    case FakeFault::RefuseExpect:
        if (request.headers.contains("expect")) {
            FakeReply reply;
            reply.status = 417;
            reply.contentType = "text/html";
            reply.body = "<html><body>Expectation Failed</body></html>";
            if (Connection *c = m_connections.value(socket))
                c->wantsClose = true; // such a proxy keeps no connection alive
            send(socket, reply, request.path, false);
            return;
        }
        break;
    case FakeFault::Truncated:
    case FakeFault::IgnoreRange:
    case FakeFault::RefuseHead:
    case FakeFault::NoLength:
    case FakeFault::CutNoLength:
    case FakeFault::Chunked:
    case FakeFault::None:
        break;
    }
    const bool truncated = fault == FakeFault::Truncated || fault == FakeFault::CutNoLength;
    FakeReply reply;
    if (request.path.startsWith(QLatin1String("/files/")) || request.path.startsWith(QLatin1String("/redirect/"))) {
        reply = download(request, fault);
    } else {
        const auto route = m_routes.constFind(qMakePair(request.method, request.path));
        if (route == m_routes.constEnd()) {
            reply = serviceReply(404, QStringLiteral("no such operation"));
            reply.status = 404;
        } else {
            reply = route.value()(request);
        }
    }
    if (fault == FakeFault::Chunked)
        reply.chunked = true;
    if (reply.delayMs > 0) {
        QTimer::singleShot(reply.delayMs, socket,
                           [this, socket, reply, path = request.path, truncated] { send(socket, reply, path, truncated); });
        return;
    }
    send(socket, reply, request.path, truncated);
}

void FakeService::send(QTcpSocket *socket, const FakeReply &reply, const QString &path, bool truncated)
{
    Connection *c = m_connections.value(socket);
    if (!c)
        return;
    const bool fromFile = !reply.bodyFile.isEmpty();
    const qint64 length = fromFile ? reply.fileLength : reply.body.size();
    const bool chunked = reply.chunked && !reply.headersOnly;
    c->closeAfter = !m_keepAlive || c->wantsClose || reply.omitLength || truncated;
    QByteArray head = "HTTP/1.1 " + QByteArray::number(reply.status) + ' ' + reasonPhrase(reply.status) + "\r\n";
    head += "Content-Type: " + reply.contentType + "\r\n";
    if (chunked)
        head += "Transfer-Encoding: chunked\r\n";
    else if (!reply.omitLength)
        head += "Content-Length: " + QByteArray::number(length) + "\r\n";
    for (const auto &header : reply.headers)
        head += header.first + ": " + header.second + "\r\n";
    head += c->closeAfter ? "Connection: close\r\n\r\n" : "Connection: keep-alive\r\n\r\n";
    socket->write(head);

    c->replyPath = path;
    c->chunkedReply = chunked;
    c->truncated = truncated;
    c->body.clear();
    c->bodyOffset = 0;
    c->file.reset();
    c->remaining = reply.headersOnly ? 0 : (truncated ? length / 2 : length);
    if (c->remaining > 0 && fromFile) {
        c->file.reset(new QFile(reply.bodyFile));
        if (!c->file->open(QIODevice::ReadOnly) || !c->file->seek(reply.fileOffset)) {
            qWarning() << "fake service: cannot read" << reply.bodyFile << c->file->errorString();
            socket->abort();
            return;
        }
    } else {
        c->body = reply.body;
    }
    pump(socket);
}

void FakeService::pump(QTcpSocket *socket)
{
    Connection *c = m_connections.value(socket);
    if (!c || c->phase != Connection::Writing || c->replyPath.isNull())
        return;
    while (c->remaining > 0 && socket->bytesToWrite() < WriteAhead) {
        const qint64 size = std::min({c->remaining, Slice, allowance(*c, c->paceMoved)});
        if (size <= 0) {
            if (!c->paceTimer->isActive())
                c->paceTimer->start();
            return;
        }
        QByteArray slice;
        if (c->file) {
            slice = c->file->read(size);
        } else {
            slice = c->body.mid(int(c->bodyOffset), int(size));
            c->bodyOffset += slice.size();
        }
        if (slice.isEmpty()) {
            socket->abort(); // the file shrank: the client sees a cut body
            return;
        }
        if (c->chunkedReply)
            socket->write(QByteArray::number(slice.size(), 16) + "\r\n" + slice + "\r\n");
        else
            socket->write(slice);
        c->remaining -= slice.size();
        c->paceMoved += slice.size();
        m_bodyBytesSent[c->replyPath] += slice.size();
    }
    if (c->remaining > 0)
        return; // bytesWritten brings us back
    if (c->chunkedReply && !c->truncated)
        socket->write("0\r\n\r\n");
    finishReply(socket);
}

void FakeService::finishReply(QTcpSocket *socket)
{
    Connection *c = m_connections.value(socket);
    const QString path = c->replyPath;
    c->replyPath = QString();
    c->file.reset();
    c->body.clear();
    ++c->answered;
    if (c->closeAfter) {
        c->phase = Connection::Holding;
        socket->disconnectFromHost();
        emit replied(path);
        return;
    }
    c->phase = Connection::ReadingHead;
    c->pace = 0;
    socket->setReadBufferSize(0);
    if (c->pacedWindow) {
        // The next request on this connection is not paced: the kernel's
        // window goes back to a loopback-sized one.
        socket->setSocketOption(QAbstractSocket::ReceiveBufferSizeSocketOption, 4 * 1024 * 1024);
        c->pacedWindow = false;
    }
    emit replied(path);
    // A request that came while this one was answered is taken now.
    if (m_connections.value(socket) == c && (socket->bytesAvailable() > 0 || !c->buffer.isEmpty()))
        QTimer::singleShot(0, socket, [this, socket] { onReadyRead(socket); });
}
