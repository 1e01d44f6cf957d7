/*
 * Uploads a file in consecutive parts, one POST each, and lets the host's answer decide where the
 * next part starts. setTask() comes first, since setFilePos() clamps to the size it reads, and
 * start() then sends the first part. Each finished part arrives in onPartUploadFinished(): status
 * 201 lists the ranges the host holds and leads to the next uploadPart(), while 200 ends the
 * upload with a JSON verdict. TransferWatch supplies the stall time-out, the speed tick and the
 * progress throttle. The host look-up and the flash check are separate GET requests that share
 * s_currentHost and touch no running upload.
 */
#include "Network/Uploader.h"

#include "Core/Common.h"
#include "Core/GlobalSettings.h"
#include "Network/ServiceSecrets.h"
#include "Network/TransferWatch.h"
#include "Network/UploadConnection.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QSysInfo>
#include <QTimer>
#include <QUrl>
#include <QtDebug>

namespace {

// The setting is read for each line, so switching it takes effect during a running upload.
void networkLog(const QString &text)
{
    if (GlobalSettings::instance()->setting(GlobalSettings::NetworkLogOn) == QLatin1String("1"))
        qDebug().noquote() << text;
}

} // namespace

// The built-in default upload host; the directory look-up replaces it.
QString Uploader::s_currentHost = QStringLiteral("upload.quorvel.net");

// Fills r with the current time in milliseconds and s with the hex SHA-1 of r followed by the
// uploader key. The two belong together: an s sent with another r does not match.
void makeUrlParam(QString &r, QString &s)
{
    r = QString::number(QDateTime::currentMSecsSinceEpoch());
    s = QString::fromLatin1(
        QCryptographicHash::hash(r.toLatin1() + ServiceSecrets::uploaderKey(), QCryptographicHash::Sha1).toHex());
}

Uploader::Uploader(QObject *parent)
    : QObject(parent)
    , m_connection(new UploadConnection(this))
    , m_watch(new TransferWatch(this))
{
    connect(m_watch, &TransferWatch::speedTick, this, &Uploader::onSpeedTimer);
    connect(m_connection, &UploadConnection::uploadProgress, this, &Uploader::onPartUploadProgress);
    connect(m_connection, &UploadConnection::finished, this, &Uploader::onPartUploadFinished);
}

Uploader::~Uploader()
{
    // Ends a part in flight without a word to anyone.
    m_connection->disconnect(this);
    // The connections must be cut before this, since abort() emits finished() before it returns.
    m_connection->abort();
}

void Uploader::setProgressSignalInterval(int ms)
{
    m_watch->setProgressInterval(ms);
}

void Uploader::setStallTimeout(int ms)
{
    m_watch->setStallTimeout(ms);
}

void Uploader::setTask(const QString &host, UploadChannel channel, const QString &filePath,
                       const QString &sessionPrefix, const QString &originalId)
{
    m_host = host;
    m_channel = channel;
    m_filePath = filePath;
    m_sessionPrefix = sessionPrefix;
    m_originalId = originalId;
    const QFileInfo info(filePath);
    m_fileSize = info.size();
    m_successSent = m_curFilePos;
    // Same file, same machine, unmodified: same session, so a restarted
    // program resumes the server's parts instead of starting a new upload.
    const QString seed = filePath + QString::number(info.lastModified().toSecsSinceEpoch())
        + QSysInfo::machineHostName() + QSysInfo::kernelVersion();
    const QByteArray digest = QCryptographicHash::hash(seed.toUtf8(), QCryptographicHash::Md5).toHex();
    // The first four hex digits become a decimal number from 0 to 65535: "00ff" gives "255". A
    // changed path, modification time, host name or kernel version changes the seed, and the
    // upload then no longer counts as the same session.
    m_sessionSuffix = QString::number(digest.left(4).toInt(nullptr, 16));
}

void Uploader::setFilePos(qint64 pos)
{
    // Keeps at least one byte to send: in a file of 1000 bytes a position of 1000 becomes 999, and
    // a negative one 0. For an empty file the result is 0.
    m_curFilePos = qMax<qint64>(0, qMin(pos, m_fileSize - 1));
    m_fileSentSize = m_curFilePos;
    m_partSentSize = 0;
    // Set to the same value, so that the first speed tick does not count the skipped bytes as just
    // sent.
    m_lastSentSize = m_fileSentSize;
}

void Uploader::start()
{
    if (m_isRunning || m_filePath.isEmpty())
        return;
    m_file.setFileName(m_filePath);
    QString problem;
    if (!m_file.open(QIODevice::ReadOnly))
        problem = m_file.errorString();
    else if (m_file.size() == 0)
        problem = tr("The file is empty");
    if (!problem.isEmpty()) {
        m_file.close();
        // Reported after the call, like every other outcome.
        QTimer::singleShot(0, this, [this, problem] { emit error(FileError, problem); });
        return;
    }
    // Read again from the open file, as it may have changed since setTask(); the ranges sent to
    // the host are built from this size.
    m_fileSize = m_file.size();
    m_isRunning = true;
    m_replyError = 0;
    m_watch->startSpeedTick();
    // Sending begins at m_curFilePos, which a failure leaves alone, so a new start() goes on from
    // the last position the host confirmed.
    uploadPart(PartSize);
}

void Uploader::stop()
{
    if (!m_isRunning)
        return;
    m_connection->abort(); // the finished handler reports code 5
    finish();
}

// Puts the object back to idle but keeps the position and the byte counts. stop() reaches it
// twice, through the finished handler and directly, and the second pass finds nothing left to
// change.
void Uploader::finish()
{
    m_isRunning = false;
    m_file.close();
    m_watch->stopSpeedTick();
    m_watch->unwatch();
    m_speed = 0;
}

void Uploader::fail(int code, const QString &text)
{
    // The state is cleared before the signal, so a receiver already finds the upload ended and the
    // file closed.
    finish();
    emit error(code, text);
}

void Uploader::uploadPart(qint64 partSize)
{
    if (partSize < 0)
        return;
    // The last part is shorter: with 400 bytes left of 1000 the range below reads "bytes
    // 600-999/1000", its end being the last byte included.
    const qint64 len = qMin(partSize, m_fileSize - m_curFilePos);
    QString r;
    QString s;
    makeUrlParam(r, s);
    const QString address = m_channel == Audio
        ? QStringLiteral("http://%1/pc/music_upload?r=%2&s=%3").arg(m_host, r, s)
        : QStringLiteral("http://%1/pc/upload?r=%2&s=%3&extract_mp3=1").arg(m_host, r, s);
    const QUrl url(address);
    // Percent-encoded, so that the header stays plain ASCII for any file name: "a b.mp3" goes out
    // as "a%20b.mp3".
    const QString fileName = QString::fromLatin1(QUrl::fromLocalFile(m_filePath).fileName(QUrl::FullyEncoded).toLatin1());
    const QString range = QStringLiteral("bytes %1-%2/%3").arg(m_curFilePos).arg(m_curFilePos + len - 1).arg(m_fileSize);
    UploadConnection::Headers headers{
        {"Content-Disposition", QStringLiteral("attachment; filename=\"%1\"").arg(fileName).toLatin1()},
        {"Content-Type", "application/octet-stream"},
        {"X-Content-Range", range.toLatin1()},
        {"X-Session-ID", sessionId().toLatin1()}};
    if (!m_originalId.isEmpty())
        headers.append({"X-Original-ID", m_originalId.toLatin1()});
    networkLog(QStringLiteral("X-Content-Range: ") + range);
    networkLog(QStringLiteral("X-Session-ID: ") + sessionId());
    if (!m_originalId.isEmpty())
        networkLog(QStringLiteral("X-Original-ID: ") + m_originalId);

    QByteArray body;
    if (m_file.seek(m_curFilePos))
        body = m_file.read(len);
    if (body.size() != len) {
        // A file that shrank or cannot be read must not go up as a short part.
        // A short read of a file that shrank is no read error: the file's
        // error text would then say only "Unknown error".
        fail(FileError, m_file.error() == QFileDevice::NoError ? tr("The file changed while it was uploaded")
                                                               : m_file.errorString());
        return;
    }
    // Both are reset per part; the progress handler counts the new part's bytes from zero.
    m_replyError = 0;
    m_partSentSize = 0;
    // The connection wants host, port and target separately. Port 80 is used unless m_host names
    // one, and dropping scheme and authority leaves the path with its query.
    m_connection->post(url.host(), quint16(url.port(80)), url.toEncoded(QUrl::RemoveScheme | QUrl::RemoveAuthority),
                       headers, body);
    // Done for every part, which gives each its own full stall time and clears the stalled mark of
    // the one before.
    m_watch->watch(m_connection);
}

void Uploader::onPartUploadProgress(qlonglong bytesSent, qlonglong bytesTotal)
{
    networkLog(QStringLiteral("Uploader::onPartUploadProgress, sent:%1, bytesTotal:%2").arg(bytesSent).arg(bytesTotal));
    if (bytesTotal != 0) {
        // bytesSent is the running total of this part, so only the growth is added: reports of 100
        // and then 250 add 100 and 150.
        m_fileSentSize += bytesSent - m_partSentSize;
        m_partSentSize = bytesSent == bytesTotal ? 0 : bytesSent;
    }
    // Only the signal is throttled. The counters above are updated on each report, because the
    // speed is computed from them.
    if (m_watch->progressDue())
        emit uploadProgress(m_fileSentSize, m_fileSize);
}

void Uploader::onPartUploadFinished()
{
    networkLog(QStringLiteral("Uploader::onPartUploadFinished"));
    m_watch->unwatch();
    m_replyError = m_connection->error();
    // Both conditions are needed, because stop() ends the part with the same
    // OperationCanceledError but without the stalled mark.
    if (m_watch->stalled() && m_replyError == QNetworkReply::OperationCanceledError) {
        // Our own time-out, not a stop: callers read 5 as "stopped by the user".
        m_replyError = QNetworkReply::TimeoutError;
        fail(m_replyError, tr("The upload server did not answer in time"));
        return;
    }
    if (m_replyError != QNetworkReply::NoError) {
        networkLog(QStringLiteral("reply error") + QString::number(m_replyError));
        fail(m_replyError, m_connection->errorString());
        return;
    }
    if (!m_isRunning)
        return;
    const int status = m_connection->status();
    if (status == 200) {
        networkLog(QStringLiteral("reply 200"));
        finish();
        m_fileSentSize = m_fileSize;
        // Sent past the throttle, so that the receiver sees the full size even when the last
        // report was held back.
        emit uploadProgress(m_fileSize, m_fileSize);
        const QJsonDocument document = QJsonDocument::fromJson(m_connection->body());
        networkLog(QStringLiteral("json: ") + QString::fromUtf8(document.toJson(QJsonDocument::Compact)));
        // Text that does not parse gives a null document and JsonError. Valid JSON without "code"
        // equal to 1, an empty array for instance, counts as UploadFailed.
        if (document.isNull())
            emit error(JsonError, tr("Json error"));
        else if (document.object().value(QStringLiteral("code")).toInt() == 1)
            emit completed(false);
        else
            emit error(UploadFailed, tr("Upload failed"));
        return;
    }
    // The connection reports no error for a status below 400, so answers such as 204 or 302 get
    // this far and are turned away here.
    if (status != 201) {
        fail(StatusError, tr("Unexpected answer %1 from the upload server").arg(status));
        return;
    }
    const QString rangeText = QString::fromLatin1(m_connection->rawHeader("Range"));
    networkLog(QStringLiteral("reply 201"));
    networkLog(QStringLiteral("server reply range:") + rangeText);
    static const QRegularExpression rangeForm(QStringLiteral("(\\d+)-(\\d+)/\\d+"));
    // A missing Range header gives one empty piece, which does not match and ends in RangeError.
    const QStringList pieces = rangeText.split(QLatin1Char(','));
    qint64 position = 0;
    qint64 held = 0;
    for (int i = 0; i < pieces.size(); ++i) {
        const QRegularExpressionMatch match = rangeForm.match(pieces.at(i));
        if (!match.hasMatch()) {
            // Resending from byte 1 forever is no answer to an unreadable range.
            fail(RangeError, tr("The upload server answered an unreadable range"));
            return;
        }
        const qint64 first = match.captured(1).toLongLong();
        const qint64 last = match.captured(2).toLongLong();
        // Both ends are inclusive, so the largest valid end is the file size less one.
        if (last < first || last >= m_fileSize) {
            fail(RangeError, tr("The upload server answered an unreadable range"));
            return;
        }
        held += last - first + 1;
        // Only the first range sets the next position, and only if it starts at byte 0; otherwise
        // the beginning is missing and sending restarts there. For "0-399/1000,600-799/1000" the
        // next part starts at 400, while the held bytes come to 600.
        if (i == 0)
            position = first == 0 ? last + 1 : 0;
    }
    // A 201 asks for more, yet a first range covering the whole file, "0-999/1000" for instance,
    // leaves nothing to send.
    if (position >= m_fileSize) {
        fail(RangeError, tr("The upload server answered an unreadable range"));
        return;
    }
    m_curFilePos = position;
    // The host's own count replaces the running estimate, so the progress shown may step back if
    // it kept less than was sent.
    m_fileSentSize = held;
    m_successSent = held;
    networkLog(QStringLiteral("m_curFilePos:%1 m_fileSentSize:%2").arg(m_curFilePos).arg(m_fileSentSize));
    emit uploadProgress(m_fileSentSize, m_fileSize);
    uploadPart(PartSize);
}

void Uploader::onSpeedTimer()
{
    // Scaled to bytes per second: at the interval of 1000 ms this is just the difference, while at
    // 500 ms a growth of 2000 bytes would give 4000.
    m_speed = (m_fileSentSize - m_lastSentSize) * 1000 / TransferWatch::SpeedIntervalMs;
    m_lastSentSize = m_fileSentSize;
}

void Uploader::onSslErrors(const QList<QSslError> &errors)
{
    // Not ignored: the part ends with a network error.
    for (const QSslError &sslError : errors)
        qWarning() << "upload TLS error" << sslError.errorString();
}

QStringList Uploader::directoryAddresses()
{
    // The development service stands in for the directories as for every
    // other host.
    const QString override = qEnvironmentVariable("KESTRANE_SERVICE_URL");
    // The override replaces the whole list, so no other directory is tried after it. "/server" is
    // appended as it stands, so the value should not end with a slash.
    if (!override.isEmpty())
        return {override + QStringLiteral("/server")};
    return {QStringLiteral("http://dir1.quorvel.net/server"), QStringLiteral("http://dir2.quorvel.net/server"),
            QStringLiteral("http://dir3.quorvel.net/server"), QStringLiteral("http://dir4.quorvel.net/server")};
}

namespace {

// Counts time without any transfer, for each address separately: four directories that stay silent
// take about 24 seconds in all.
const int LookUpTimeoutMs = 6000;

// One GET whose body (empty on any failure or a status outside 2xx) goes to
// `done`; the manager is a child of the context, so the context's end aborts
// the request and `done` never runs.
void getText(const QString &address, QObject *context, std::function<void(const QString &)> done)
{
    auto *manager = new QNetworkAccessManager(context);
    QNetworkRequest request(QUrl(address, QUrl::TolerantMode));
    request.setTransferTimeout(LookUpTimeoutMs);
    QNetworkReply *reply = manager->get(request);
    QObject::connect(reply, &QNetworkReply::finished, manager, [manager, reply, done] {
        // Deletes the manager and with it the reply, its child. As this happens only back in the
        // event loop, the reply can still be read below.
        manager->deleteLater();
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        const bool ok = reply->error() == QNetworkReply::NoError && status >= 200 && status <= 299;
        done(ok ? QString::fromUtf8(reply->readAll()) : QString());
    });
}

// Tries the addresses in order, each after the one before has failed, and stops at the first
// non-empty body. When the list runs out, done gets an empty string and s_currentHost keeps its
// former value.
void queryDirectory(const QStringList &addresses, int index, QObject *context,
                    std::function<void(const QString &)> done)
{
    if (index >= addresses.size()) {
        done(QString());
        return;
    }
    qDebug() << "querying" << addresses.at(index);
    getText(addresses.at(index), context, [addresses, index, context, done](const QString &body) {
        const QString host = body.trimmed();
        if (!host.isEmpty()) {
            // Stored before done runs, so that a flash check started from there already goes to
            // the new host.
            Uploader::s_currentHost = host;
            done(host);
            return;
        }
        queryDirectory(addresses, index + 1, context, done);
    });
}

} // namespace

void Uploader::queryUploadServer(QObject *context, std::function<void(const QString &host)> done)
{
    qDebug() << "queryUploadServer";
    queryDirectory(directoryAddresses(), 0, context, std::move(done));
}

// Asks the current host about a file by its MD5. A failed request gives an empty body, which
// parses to an empty object whose values read as 0, so any failure is answered with false and only
// two explicit ones with true.
void Uploader::queryFlashUpload(const QString &md5, QObject *context, std::function<void(bool flash)> done)
{
    QString r;
    QString s;
    makeUrlParam(r, s);
    const QString address = QStringLiteral("http://%1/pc/apass_check?r=%2&s=%3&md5=%4").arg(s_currentHost, r, s, md5);
    getText(address, context, [done](const QString &body) {
        const QJsonObject object = QJsonDocument::fromJson(body.toUtf8()).object();
        done(object.value(QStringLiteral("code")).toInt() == 1 && object.value(QStringLiteral("apass")).toInt() == 1);
    });
}
