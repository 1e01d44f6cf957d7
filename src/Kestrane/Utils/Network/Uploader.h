#pragma once

#include <QFile>
#include <QList>
#include <QObject>
#include <QSslError>
#include <QString>

#include <functional>

class TransferWatch;
class UploadConnection;

// Fills r (milliseconds since the epoch) and s (hex SHA-1 of r and the
// uploader key), the signature of every upload request.
void makeUrlParam(QString &r, QString &s);

// Sends one local file to one upload host in 4 MiB parts, each a POST with
// its byte range and the session name; the server's 201 replies list what it
// holds and the upload goes on from the first gap, so a pause, a dropped
// connection or a restart resumes. GUI thread only.
class Uploader : public QObject
{
    Q_OBJECT

public:
    enum UploadChannel { Video = 0, Audio = 1 };
    // Codes of error() besides the network layer's (5 after stop()).
    enum ErrorCode { JsonError = 1000, UploadFailed = 1001, FileError = 1002, StatusError = 1003, RangeError = 1004 };
    static const qint64 PartSize = 4194304;

    explicit Uploader(QObject *parent = nullptr);
    ~Uploader() override;

    void setTask(const QString &host, UploadChannel channel, const QString &filePath, const QString &sessionPrefix,
                 const QString &originalId);
    void setFilePos(qint64 pos);
    // A missing, unreadable or empty file reports error(FileError) after the
    // call returns and the uploader stays idle.
    void start();
    void stop();
    void pause() { stop(); }
    void resume() { start(); }

    bool isRunning() const { return m_isRunning; }
    qint64 speed() const { return m_speed; }
    qint64 successSent() const { return m_successSent; }
    int replyError() const { return m_replyError; }
    qint64 filePos() const { return m_curFilePos; }
    QString sessionId() const { return m_sessionPrefix + QLatin1Char('-') + m_sessionSuffix; }
    void setProgressSignalInterval(int ms);
    // A part that makes no progress for this long ends with
    // QNetworkReply::TimeoutError (default 60 s). Progress is what the host
    // acknowledges, so a slow uplink still draining is none of it, and the
    // answer after the last byte has this long too.
    void setStallTimeout(int ms);

    // Look-ups that return at once; `done` runs later on the GUI thread,
    // never once `context` is destroyed (its requests go with it). The host
    // in the "127.0.0.1:8080" form, empty when no directory answers.
    static void queryUploadServer(QObject *context, std::function<void(const QString &host)> done);
    static void queryFlashUpload(const QString &md5, QObject *context, std::function<void(bool flash)> done);
    // The directory addresses queryUploadServer walks; built-in, unless the
    // development override of the service address replaces them.
    static QStringList directoryAddresses();
    static QString s_currentHost;

signals:
    void uploadProgress(qlonglong bytesSent, qlonglong bytesTotal);
    void completed(bool flashUpload);
    void error(int code, QString errorDesc);

protected slots:
    void onPartUploadProgress(qlonglong bytesSent, qlonglong bytesTotal);
    void onPartUploadFinished();
    void onSpeedTimer();
    void onSslErrors(const QList<QSslError> &errors);

private:
    void uploadPart(qint64 partSize);
    void finish();
    void fail(int code, const QString &text);

    // One kept-alive connection carries every part of the transfer.
    UploadConnection *m_connection;
    TransferWatch *m_watch;
    QFile m_file;
    QString m_host;
    UploadChannel m_channel = Video;
    QString m_filePath;
    QString m_sessionPrefix;
    QString m_originalId;
    bool m_isRunning = false;
    qint64 m_curFilePos = 0;
    qint64 m_fileSize = 0;
    qint64 m_fileSentSize = 0;
    QString m_sessionSuffix;
    qint64 m_speed = 0;
    qint64 m_lastSentSize = 0;
    qint64 m_partSentSize = 0;
    qint64 m_successSent = 0;
    int m_replyError = 0;
};
