#pragma once

#include <QByteArray>
#include <QList>
#include <QNetworkReply>
#include <QObject>
#include <QPair>
#include <QString>

class QTcpSocket;
class QTimer;

// One HTTP/1.1 connection to an upload host, kept alive from request to
// request, sending one POST at a time and reading its whole answer. An
// upload's parts go one after another, each after the answer to the one
// before; through the network manager each part paid for the hand-overs to
// and from its thread and, without TCP_NODELAY, for the host's delayed ACK
// of the body's last segment, which held a loopback upload at a quarter of
// curl's speed. Plain http only: the upload hosts are named without scheme
// and spoken to over http. GUI thread only.
class UploadConnection : public QObject
{
    Q_OBJECT

public:
    using Headers = QList<QPair<QByteArray, QByteArray>>;

    explicit UploadConnection(QObject *parent = nullptr);
    ~UploadConnection() override;

    // POSTs `body` to `target` (path and query, encoded) on host:port with
    // these headers in order, and Host and Content-Length of its own. A
    // request still running is aborted first, without finished().
    void post(const QString &host, quint16 port, const QByteArray &target, const Headers &headers,
              const QByteArray &body);
    // Ends the running request at once: finished() comes before the call
    // returns, with OperationCanceledError. Nothing while idle.
    void abort();
    bool isRunning() const { return m_running; }

    // The outcome of the last request, from finished() on. Statuses from 400
    // up are errors as the network manager names them.
    QNetworkReply::NetworkError error() const { return m_error; }
    QString errorString() const { return m_errorString; }
    int status() const { return m_status; }
    QByteArray rawHeader(const QByteArray &name) const; // name in any letter case
    QByteArray body() const { return m_body; }
    // Requests sent on a connection that had answered before (for tests).
    int reusedRequests() const { return m_reusedRequests; }

    static QNetworkReply::NetworkError statusError(int status);

    // Request bytes the kernel holds that the host has not acknowledged
    // yet (SIOCOUTQ); 0 without a connection.
    qint64 unsentBytes() const;

signals:
    // Body bytes the host has acknowledged, of the body's whole size. What
    // is only handed to the kernel is not sent: on a slow uplink the send
    // buffer holds hundreds of kilobytes for seconds, and the count would
    // run ahead of the host and fall back when the connection drops.
    void uploadProgress(qint64 sent, qint64 total);
    // Bytes of the answer arrived.
    void answerProgress();
    void finished();

private:
    void connectAndSend();
    void sendRequest();
    void pumpBody();
    void onBytesWritten(qint64 bytes);
    // Reports what the host acknowledged since the last report.
    void reportAcknowledged();
    void onReadyRead();
    void onDisconnected();
    // Head, then a body framed by length, chunks or the hang-up; true once
    // the whole answer is in.
    bool parseAnswer();
    bool parseChunks();
    void complete(QNetworkReply::NetworkError error, const QString &text);
    void socketFailed();

    QTcpSocket *m_socket;
    // While the body drains from the kernel's buffer no bytesWritten comes:
    // the acknowledged count is read on this clock until all is in.
    QTimer *m_drainTimer;
    QString m_host;
    quint16 m_port = 0;
    QByteArray m_head;
    QByteArray m_sendBody;
    qint64 m_bodyQueued = 0; // body bytes given to the socket
    qint64 m_handed = 0;     // request bytes, head first, the socket has written
    qint64 m_acknowledged = 0; // body bytes last reported as acknowledged
    bool m_running = false;
    bool m_reusable = false; // the connection may carry the next request
    bool m_reused = false;   // this request went on such a connection
    bool m_resent = false;
    int m_reusedRequests = 0;

    QByteArray m_in;
    QByteArray m_body; // the answer's
    bool m_headRead = false;
    int m_status = 0;
    QByteArray m_reason;
    Headers m_answerHeaders;
    enum class Framing { Length, Chunked, UntilClose } m_framing = Framing::Length;
    qint64 m_remaining = 0;
    qint64 m_chunkLeft = -1; // -1: a chunk-size line is next
    bool m_inTrailer = false;
    bool m_closeAfter = false;
    QNetworkReply::NetworkError m_error = QNetworkReply::NoError;
    QString m_errorString;
};
