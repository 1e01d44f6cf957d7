/*
 * Writes a POST to a raw TCP socket and parses the answer itself, keeping the socket for the next
 * request when the exchange ended cleanly. post() builds the head, connectAndSend() reuses the
 * connection or opens one, and sendRequest() starts the writing that pumpBody() carries on as the
 * socket drains. Received bytes gather in m_in until parseAnswer() has taken a whole answer out of
 * them. The answer, a hang-up, a socket error and abort() all end in complete(), which emits
 * finished() as its last step. m_running is the guard: handlers that find it false treat the event
 * as belonging to no request.
 */
#include "Network/UploadConnection.h"

#include <QTcpSocket>
#include <QTimer>

#include <algorithm>

#if defined(Q_OS_LINUX)
#include <linux/sockios.h>
#include <sys/ioctl.h>
#endif

namespace {

// Body bytes waiting in the socket's own buffer: enough that the kernel is
// never short of data between two bytesWritten, little enough that a part
// is not copied whole into a second buffer.
const qint64 WriteAhead = 512 * 1024;
// An answer head longer than this is no upload host's.
const int MaxHeadBytes = 64 * 1024;
// How often a draining send buffer is looked at: fine enough for the
// watchdog and the row's figures, cheap beside a part's transfer.
const int DrainPollMs = 50;

} // namespace

UploadConnection::UploadConnection(QObject *parent)
    : QObject(parent)
    , m_socket(new QTcpSocket(this))
    , m_drainTimer(new QTimer(this))
{
    m_drainTimer->setInterval(DrainPollMs);
    connect(m_drainTimer, &QTimer::timeout, this, &UploadConnection::reportAcknowledged);
    connect(m_socket, &QTcpSocket::connected, this, [this] {
        // Each part's last segment must not wait for the host's delayed ACK.
        m_socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        // The request may have ended while the connection was being made; then nothing is sent.
        if (m_running)
            sendRequest();
    });
    connect(m_socket, &QTcpSocket::bytesWritten, this, &UploadConnection::onBytesWritten);
    connect(m_socket, &QTcpSocket::readyRead, this, &UploadConnection::onReadyRead);
    connect(m_socket, &QTcpSocket::disconnected, this, &UploadConnection::onDisconnected);
    connect(m_socket, &QAbstractSocket::errorOccurred, this, [this](QAbstractSocket::SocketError error) {
        // A hang-up is handled where the connection ends; the rest fail here.
        if (error != QAbstractSocket::RemoteHostClosedError)
            socketFailed();
    });
}

UploadConnection::~UploadConnection()
{
    // Clearing the flag and cutting the connections first keeps the abort's own signals from
    // reaching an object that is being destroyed.
    m_running = false;
    m_socket->disconnect(this);
    m_socket->abort();
}

// Gives an empty value when the header is absent, which parseAnswer() relies on to tell whether a
// Content-Length was sent.
QByteArray UploadConnection::rawHeader(const QByteArray &name) const
{
    const QByteArray wanted = name.toLower();
    QByteArray value;
    for (const auto &header : m_answerHeaders) {
        if (header.first.toLower() == wanted)
            value = header.second; // a later header of the same name wins
    }
    return value;
}

QNetworkReply::NetworkError UploadConnection::statusError(int status)
{
    // The network manager's names for the same statuses, which callers
    // and the transfer rows already tell apart.
    switch (status) {
    case 400: return QNetworkReply::ProtocolInvalidOperationError;
    case 401: return QNetworkReply::AuthenticationRequiredError;
    case 403: return QNetworkReply::ContentAccessDenied;
    case 404: return QNetworkReply::ContentNotFoundError;
    case 405: return QNetworkReply::ContentOperationNotPermittedError;
    case 407: return QNetworkReply::ProxyAuthenticationRequiredError;
    case 409: return QNetworkReply::ContentConflictError;
    case 410: return QNetworkReply::ContentGoneError;
    case 418: return QNetworkReply::ProtocolInvalidOperationError;
    case 500: return QNetworkReply::InternalServerError;
    case 501: return QNetworkReply::OperationNotImplementedError;
    case 503: return QNetworkReply::ServiceUnavailableError;
    default: break;
    }
    // Codes without a name of their own fall into two groups: 502 becomes UnknownServerError and
    // 422 UnknownContentError. Anything below 400, such as 201 or 302, is no error here, so
    // callers must still look at status().
    if (status > 500)
        return QNetworkReply::UnknownServerError;
    if (status >= 400)
        return QNetworkReply::UnknownContentError;
    return QNetworkReply::NoError;
}

void UploadConnection::post(const QString &host, quint16 port, const QByteArray &target, const Headers &headers,
                            const QByteArray &body)
{
    if (m_running) {
        // Cleared before the abort, so that onDisconnected() ignores this hang-up and the replaced
        // request ends without finished().
        m_running = false;
        m_socket->abort();
    }
    // Compared before the members are overwritten, as a kept connection may only carry requests
    // for the host and port it was opened to.
    const bool sameHost = host == m_host && port == m_port;
    m_host = host;
    m_port = port;
    QByteArray head = "POST " + target + " HTTP/1.1\r\nHost: " + host.toLatin1();
    // The port is named only when it is not the default: port 8080 gives "Host: name:8080", port
    // 80 just the name.
    if (port != 80)
        head += ':' + QByteArray::number(port);
    head += "\r\n";
    for (const auto &header : headers)
        head += header.first + ": " + header.second + "\r\n";
    head += "Content-Length: " + QByteArray::number(body.size()) + "\r\nConnection: keep-alive\r\n\r\n";
    m_head = head;
    m_sendBody = body;
    m_resent = false;
    m_running = true;
    m_error = QNetworkReply::NoError;
    m_errorString.clear();
    if (!sameHost)
        m_reusable = false;
    connectAndSend();
}

void UploadConnection::connectAndSend()
{
    // Everything known of the former answer goes before the new request starts. This also runs for
    // a resend, so parsing begins from nothing again, while m_head and m_sendBody are kept to be
    // sent a second time.
    m_status = 0;
    m_reason.clear();
    m_answerHeaders.clear();
    m_body.clear();
    m_in.clear();
    m_headRead = false;
    if (m_reusable && m_socket->state() == QAbstractSocket::ConnectedState) {
        m_reused = true;
        ++m_reusedRequests;
        sendRequest();
        return;
    }
    m_reused = false;
    m_socket->abort();
    m_socket->connectToHost(m_host, m_port);
}

void UploadConnection::sendRequest()
{
    // The counters start at zero for each sending, a resend included; otherwise bytes written on
    // the lost connection would count as progress on the new one.
    m_handed = 0;
    m_bodyQueued = 0;
    m_acknowledged = 0;
    m_socket->write(m_head);
    pumpBody();
    m_drainTimer->start();
}

// Elsewhere than on Linux, or when the query fails, this is 0, and the progress then counts what
// the socket has handed to the kernel.
qint64 UploadConnection::unsentBytes() const
{
#if defined(Q_OS_LINUX)
    const qintptr descriptor = m_socket->socketDescriptor();
    int unsent = 0;
    if (descriptor >= 0 && ::ioctl(int(descriptor), SIOCOUTQ, &unsent) == 0)
        return unsent;
#endif
    return 0;
}

void UploadConnection::reportAcknowledged()
{
    if (!m_running) {
        m_drainTimer->stop();
        return;
    }
    const qint64 size = m_sendBody.size();
    // The head goes out first, so its size is taken off. With a head of 200 bytes, 1200 handed
    // over and 300 unacknowledged, 700 body bytes have arrived. While the head itself is still
    // under way the difference is negative and is raised to 0.
    const qint64 acknowledged = std::clamp<qint64>(m_handed - unsentBytes() - m_head.size(), 0, size);
    // The clock stops only when the whole body was queued, has left the socket's buffer and is
    // acknowledged; before that a later tick may still find news.
    if (acknowledged == size && m_bodyQueued == size && m_socket->bytesToWrite() == 0)
        m_drainTimer->stop();
    // The reported count only grows within a request, and a tick without change emits nothing. A
    // watchdog fed by uploadProgress() therefore sees a stuck host as silence.
    if (acknowledged <= m_acknowledged)
        return;
    m_acknowledged = acknowledged;
    emit uploadProgress(acknowledged, size);
}

void UploadConnection::pumpBody()
{
    // Each pass adds at most 512 KiB, and only while less than that is waiting, so the socket's
    // buffer stays below 1 MiB whatever the size of the body. The rest follows from
    // onBytesWritten().
    while (m_bodyQueued < m_sendBody.size() && m_socket->bytesToWrite() < WriteAhead) {
        const qint64 size = std::min<qint64>(WriteAhead, m_sendBody.size() - m_bodyQueued);
        const qint64 written = m_socket->write(m_sendBody.constData() + m_bodyQueued, size);
        if (written <= 0)
            return; // the error handler ends the request
        m_bodyQueued += written;
    }
}

void UploadConnection::onBytesWritten(qint64 bytes)
{
    if (!m_running)
        return;
    // Counted before more is queued, and including the bytes of the head, which
    // reportAcknowledged() takes off again.
    m_handed += bytes;
    if (m_running)
        pumpBody();
    // The flag is read again because a failing write in pumpBody() can end the request through the
    // error handler.
    if (m_running)
        reportAcknowledged();
}

void UploadConnection::onReadyRead()
{
    if (!m_running) {
        m_socket->readAll(); // nothing is asked: a stray answer ends the connection's use
        m_reusable = false;
        return;
    }
    m_in += m_socket->readAll();
    emit answerProgress();
    // A receiver of answerProgress() may have aborted the request, hence the second look at
    // m_running. parseAnswer() is called for each arrival and picks up where it stopped.
    if (m_running && parseAnswer())
        complete(statusError(m_status), QString());
}

bool UploadConnection::parseAnswer()
{
    // Consumes m_in as far as it can and keeps its place in the members, so an answer may arrive
    // cut at any byte. When the answer is malformed it calls complete() itself and returns false,
    // so that the caller does not complete the request a second time.
    while (!m_headRead) {
        const int end = m_in.indexOf("\r\n\r\n");
        if (end < 0) {
            // Checked only while no blank line has been found: more input can still finish a short
            // head, but not one past the limit.
            if (m_in.size() > MaxHeadBytes) {
                complete(QNetworkReply::ProtocolFailure, tr("The upload server's answer is not HTTP"));
                return false;
            }
            return false;
        }
        // Splitting at the line feed leaves a carriage return on each line, which the trimming
        // below removes.
        const QList<QByteArray> lines = m_in.left(end).split('\n');
        m_in.remove(0, end + 4);
        const QByteArray statusLine = lines.value(0).trimmed();
        const QList<QByteArray> fields = statusLine.split(' ');
        bool ok = false;
        const int status = fields.value(1).toInt(&ok);
        if (!statusLine.startsWith("HTTP/1.") || !ok) {
            complete(QNetworkReply::ProtocolFailure, tr("The upload server's answer is not HTTP"));
            return false;
        }
        Headers headers;
        for (int i = 1; i < lines.size(); ++i) {
            const int colon = lines.at(i).indexOf(':');
            if (colon > 0)
                headers.append({lines.at(i).left(colon).trimmed(), lines.at(i).mid(colon + 1).trimmed()});
        }
        if (status >= 100 && status < 200)
            continue; // "100 Continue" and its kind come before the real answer
        m_status = status;
        // Takes what follows the second space: "HTTP/1.1 404 Not Found" gives "Not Found". Without
        // a second space, as in "HTTP/1.1 200", the inner search gives -1, the whole line comes
        // back, and the comparison below turns that into an empty reason.
        m_reason = statusLine.mid(statusLine.indexOf(' ', statusLine.indexOf(' ') + 1) + 1);
        if (m_reason == statusLine)
            m_reason.clear();
        m_answerHeaders = headers;
        m_headRead = true;
        const QByteArray connection = rawHeader("Connection").toLower();
        m_closeAfter = connection == "close" || statusLine.startsWith("HTTP/1.0");
        const QByteArray length = rawHeader("Content-Length");
        // Chunked coding is tested first and so outranks a Content-Length sent beside it. A 204 or
        // 304 without a length counts as length 0 and is complete at once. With neither header the
        // body runs until the host hangs up, and the connection cannot be used again.
        if (rawHeader("Transfer-Encoding").toLower().contains("chunked")) {
            m_framing = Framing::Chunked;
            m_chunkLeft = -1;
            m_inTrailer = false;
        } else if (!length.isEmpty() || status == 204 || status == 304) {
            m_framing = Framing::Length;
            m_remaining = length.toLongLong();
        } else {
            m_framing = Framing::UntilClose;
            m_closeAfter = true;
        }
    }
    switch (m_framing) {
    case Framing::Length: {
        const qint64 take = std::min<qint64>(m_remaining, m_in.size());
        m_body += m_in.left(int(take));
        m_in.remove(0, int(take));
        // Bytes beyond the announced length stay in m_in, and complete() then refuses to reuse the
        // connection.
        m_remaining -= take;
        return m_remaining == 0;
    }
    case Framing::Chunked:
        return parseChunks();
    case Framing::UntilClose:
        m_body += m_in;
        m_in.clear();
        return false; // the hang-up ends it
    }
    return false;
}

// m_chunkLeft holds the state: above 0 it is the data still due, -2 means the line end after the
// data, -1 a size line. For "5", "hello", "0" and an empty line it goes from -1 to 5, to -2 after
// the data, back to -1, and the zero size then sets m_inTrailer, where the empty line ends the
// body.
bool UploadConnection::parseChunks()
{
    for (;;) {
        if (m_chunkLeft > 0) {
            const qint64 take = std::min<qint64>(m_chunkLeft, m_in.size());
            if (take == 0)
                return false;
            m_body += m_in.left(int(take));
            m_in.remove(0, int(take));
            m_chunkLeft -= take;
            if (m_chunkLeft == 0)
                m_chunkLeft = -2; // the CRLF after the data
            continue;
        }
        const int lineEnd = m_in.indexOf("\r\n");
        if (lineEnd < 0)
            return false;
        const QByteArray line = m_in.left(lineEnd).trimmed();
        m_in.remove(0, lineEnd + 2);
        if (m_chunkLeft == -2) {
            m_chunkLeft = -1;
            continue;
        }
        if (m_inTrailer) {
            if (line.isEmpty())
                return true;
            continue;
        }
        bool ok = false;
        // The size is hexadecimal and may be followed by extensions after a semicolon: "1a;x"
        // means 26 bytes.
        const qint64 size = line.split(';').value(0).trimmed().toLongLong(&ok, 16);
        if (!ok || size < 0) {
            complete(QNetworkReply::ProtocolFailure, tr("The upload server's answer is not HTTP"));
            return false;
        }
        if (size == 0)
            m_inTrailer = true;
        else
            m_chunkLeft = size;
    }
}

void UploadConnection::onDisconnected()
{
    const bool wasReused = m_reused;
    // Set even while idle, so that the next post() opens a new connection.
    m_reusable = false;
    if (!m_running)
        return;
    // Bytes that came with the hang-up may still be in the socket's buffer and can complete the
    // answer. The check is there because a closed device cannot be read.
    if (m_socket->isOpen())
        m_in += m_socket->readAll();
    if (m_headRead && m_framing == Framing::UntilClose) {
        parseAnswer();
        complete(statusError(m_status), QString());
        return;
    }
    // The bytes just read may have finished the answer. If they did not, say 60 of 100 announced
    // bytes are in, the request falls through to RemoteHostClosedError.
    if (m_running && m_headRead && parseAnswer()) {
        complete(statusError(m_status), QString());
        return;
    }
    // A kept-alive connection the host closed just as this request went out:
    // sent once more on a fresh one, as any HTTP client does.
    if (wasReused && !m_resent && !m_headRead && m_in.isEmpty()) {
        m_resent = true;
        connectAndSend();
        return;
    }
    if (m_running)
        complete(QNetworkReply::RemoteHostClosedError, m_socket->errorString());
}

void UploadConnection::socketFailed()
{
    if (!m_running)
        return;
    // Socket and reply errors are separate enumerations, so the code is translated for callers
    // that know only the reply's.
    QNetworkReply::NetworkError error = QNetworkReply::UnknownNetworkError;
    switch (m_socket->error()) {
    case QAbstractSocket::ConnectionRefusedError: error = QNetworkReply::ConnectionRefusedError; break;
    case QAbstractSocket::HostNotFoundError: error = QNetworkReply::HostNotFoundError; break;
    case QAbstractSocket::SocketTimeoutError: error = QNetworkReply::TimeoutError; break;
    case QAbstractSocket::NetworkError: error = QNetworkReply::TemporaryNetworkFailureError; break;
    default: break;
    }
    complete(error, m_socket->errorString());
}

void UploadConnection::abort()
{
    if (!m_running)
        return;
    // complete() closes the socket only once the request counts as ended,
    // so that the hang-up is not taken for the host's.
    m_reusable = false;
    complete(QNetworkReply::OperationCanceledError, tr("Operation canceled"));
}

void UploadConnection::complete(QNetworkReply::NetworkError error, const QString &text)
{
    if (!m_running)
        return;
    // Cleared before anything is closed or emitted, so that the socket's disconnect is ignored and
    // a second call returns at the top.
    m_running = false;
    m_drainTimer->stop();
    m_error = error;
    m_errorString = text;
    if (error != QNetworkReply::NoError && text.isEmpty() && m_status >= 400)
        m_errorString = tr("The upload server answered %1 %2").arg(m_status).arg(QString::fromLatin1(m_reason));
    // The connection carries the next part only when this answer ended
    // cleanly, the host keeps it open and the whole body went out.
    const bool clean = m_headRead && m_framing != Framing::UntilClose && !m_closeAfter && m_in.isEmpty()
        && m_bodyQueued == m_sendBody.size() && m_socket->state() == QAbstractSocket::ConnectedState
        && m_socket->bytesToWrite() == 0;
    m_sendBody.clear();
    // An error status alone does not spoil the connection: a 404 whose answer was read to its end
    // leaves it open.
    m_reusable = clean && error != QNetworkReply::OperationCanceledError;
    if (!m_reusable && m_socket->state() != QAbstractSocket::UnconnectedState)
        m_socket->abort();
    // Emitted last, when all state is settled, because a receiver may call post() from its handler
    // and start the next request on the same object.
    emit finished();
}
