#pragma once

#include <QFile>
#include <QList>
#include <QMap>
#include <QNetworkCookie>
#include <QNetworkRequest>
#include <QObject>
#include <QSslError>
#include <QUrl>
#include <QVariant>

#include <functional>

class QNetworkAccessManager;
class QNetworkReply;
class TransferWatch;

// Fetches one URL into one local file through a side file (target + ".part")
// that survives stops, drops and restarts: each request asks only for the
// bytes after those held, and only a complete transfer takes the target's
// name. GUI thread only.
class Downloader : public QObject
{
    Q_OBJECT

public:
    enum HeaderName { ContentLength = 0, ContentType = 1, FileName = 2 };
    // Codes of error() besides the network layer's (5 after stop()).
    enum ErrorCode {
        FileError = 1100,
        IncompleteError = 1101,
        RedirectError = 1102,
        NotTheFileError = 1103, // a web page where a media or subtitle file was asked for
        NotOnTheWebError = 1104, // an address of another scheme than http or https
    };

    explicit Downloader(QObject *parent = nullptr);
    ~Downloader() override;

    void setTask(const QString &url, const QString &localFile);
    void attachExistedTask(const QString &url, const QString &localFile);
    void setNetworkCookies(const QList<QNetworkCookie> &cookies) { m_cookies = cookies; }
    QString url() const { return m_url; }
    QString localFile() const { return m_localFile; }
    static void remove(const QString &localFile);

    // Begins or resumes the transfer; an address that is not on the web
    // ends with error(NotOnTheWebError) later, no side file opened.
    void start();
    void stop();
    void pause() { stop(); }
    void resume() { start(); }

    bool isRunning() const { return m_isRunning; }
    qint64 totalSize() const { return m_totalSize; }
    qint64 finishedSize() const { return m_finishedSize; }
    qint64 speed() const { return m_speed; }
    void setProgressSignalInterval(int ms);
    void stopSpeedTimer();
    // A request that receives nothing for this long ends with
    // QNetworkReply::TimeoutError (default 60 s).
    void setStallTimeout(int ms);
    // The file's size when known before the request (a header query, the
    // task's record), 0 when not: a body without a length that ends short
    // of it is incomplete and resumable, and it is the total reported.
    void setExpectedSize(qint64 bytes) { m_expectedSize = bytes; }

    // Only http and https addresses are fetched: file:, data:, ftp:, qrc:
    // and the like would copy what the machine holds into the download
    // folder on a page's say.
    static bool isWebAddress(const QUrl &url);
    // Why `url` is not fetched, for the user: empty when it is fetched.
    static QString refusalReason(const QUrl &url);
    // The same for an address as typed (parsed in tolerant mode); one that
    // does not parse, a leading blank say, is named as typed.
    static QString refusalReason(const QString &address);

    // A free name for the path: "a (2).mp4", "a (3).mp4"..., a name whose
    // side file exists counting as taken.
    static QString freeLocalName(const QString &path);

    // The cookies a browser would send to the URL: a secure one only over https.
    static QList<QNetworkCookie> cookiesToSend(const QUrl &url, QList<QNetworkCookie> cookies);

    using HeaderMap = QMap<HeaderName, QVariant>;
    // HEAD, or a GET read only up to its headers when HEAD fails; later, on
    // the GUI thread, exactly one of the two runs: callback with the
    // headers, or failed (when given) with the reason, also when the server
    // stays silent for the service's time-out (ServerRequest::transferTimeout).
    // An address that is not on the web is never asked: failed runs.
    static void queryHeaderAttributes(const QNetworkRequest &request, std::function<void(const HeaderMap &)> callback,
                                      std::function<void(const QString &)> failed = {});
    static HeaderMap parseHeaderAttributes(const QList<QPair<QByteArray, QByteArray>> &headers, const QUrl &url);

signals:
    void progress(qlonglong received, qlonglong total);
    void completed();
    void error(int code, QString errorDesc);

private slots:
    void onReplyReadyRead();
    void onReplyDownloadProgress(qlonglong received, qlonglong total);
    void onReplyFinished();
    void onSslErrors(const QList<QSslError> &errors);
    void onSpeedTimer();

private:
    void sendRequest(const QUrl &url);
    // Ends a transfer whose redirect is not followed.
    void endRefusedRedirect();
    bool writeBuffer();
    void end();

    QNetworkAccessManager *m_networkManager;
    TransferWatch *m_watch;
    QNetworkReply *m_reply = nullptr;
    QString m_url;
    QString m_localFile;
    QList<QNetworkCookie> m_cookies;
    bool m_isRunning = false;
    qint64 m_finishedSize = 0;
    qint64 m_totalSize = 0;
    bool m_headerRead = false;
    QFile m_file;
    QByteArray m_buffer;
    int m_bufferLimit = 512000;
    qint64 m_speed = 0;
    qint64 m_lastFinishedSize = 0;
    bool m_writeFailed = false;
    // What the server did wrong, when it ended the reply; empty otherwise.
    QString m_serverFault;
    // The current reply is not the file (an error status, a web page): its
    // body is read and dropped, and the side file keeps what it held.
    bool m_refusedBody = false;
    qint64 m_expectedSize = 0;
    int m_redirects = 0;
    QString m_originHost;
};
