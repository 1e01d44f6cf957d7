#include "Network/Downloader.h"

#include "Core/FileHelper.h"
#include "Core/GlobalSettings.h"
#include "Network/AttachmentName.h"
#include "Network/ServerRequest.h"
#include "Network/TransferWatch.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QTimer>
#include <QtDebug>

#include <algorithm>
#include <cstdio>

namespace {

QString sidePath(const QString &localFile)
{
    return localFile + QStringLiteral(".part");
}

bool sameOrigin(const QUrl &a, const QUrl &b)
{
    return a.scheme() == b.scheme() && a.host().compare(b.host(), Qt::CaseInsensitive) == 0
        && a.port(a.scheme() == QLatin1String("https") ? 443 : 80)
        == b.port(b.scheme() == QLatin1String("https") ? 443 : 80);
}

const int MaxRedirects = 10;

// A login page or an error page served with status 200 where a video, an
// audio file or a subtitle was asked for.
bool isPageForMedia(const QNetworkReply *reply, const QString &localFile)
{
    const QByteArray type = reply->header(QNetworkRequest::ContentTypeHeader).toByteArray().trimmed().toLower();
    if (!type.startsWith("text/html") && !type.startsWith("application/xhtml"))
        return false;
    return FileHelper::isVideoFile(localFile) || FileHelper::isAudioFile(localFile)
        || FileHelper::isSubtitleFile(localFile);
}

} // namespace

Downloader::Downloader(QObject *parent)
    : QObject(parent)
    , m_networkManager(new QNetworkAccessManager(this))
    , m_watch(new TransferWatch(this))
{
    connect(m_watch, &TransferWatch::speedTick, this, &Downloader::onSpeedTimer);
}

Downloader::~Downloader()
{
    if (m_reply) {
        TransferWatch::discard(m_reply, this);
        m_reply = nullptr;
        writeBuffer();
    }
    m_file.close();
}

void Downloader::setProgressSignalInterval(int ms)
{
    m_watch->setProgressInterval(ms);
}

void Downloader::setStallTimeout(int ms)
{
    m_watch->setStallTimeout(ms);
}

void Downloader::stopSpeedTimer()
{
    m_watch->stopSpeedTick();
    m_speed = 0;
}

QString Downloader::freeLocalName(const QString &path)
{
    const QFileInfo info(path);
    const QString folder = info.absolutePath();
    const QString base = info.completeBaseName();
    const QString suffix = info.suffix();
    QString candidate = info.absoluteFilePath();
    for (int n = 2; QFileInfo::exists(candidate) || QFileInfo::exists(sidePath(candidate)); ++n)
        candidate = folder + QLatin1Char('/') + base + QStringLiteral(" (") + QString::number(n) + QStringLiteral(").")
            + suffix;
    return candidate;
}

void Downloader::setTask(const QString &url, const QString &localFile)
{
    m_url = url;
    m_localFile = QDir::toNativeSeparators(freeLocalName(localFile));
    m_lastFinishedSize = 0;
}

void Downloader::attachExistedTask(const QString &url, const QString &localFile)
{
    if (!QFileInfo::exists(sidePath(localFile)))
        return;
    m_url = url;
    m_localFile = localFile;
}

void Downloader::remove(const QString &localFile)
{
    QFile::remove(localFile);
    QFile::remove(sidePath(localFile));
}

bool Downloader::isWebAddress(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return (scheme == QLatin1String("http") || scheme == QLatin1String("https")) && !url.host().isEmpty();
}

namespace {

QString refusal(const QUrl &url, const QString &typed)
{
    if (Downloader::isWebAddress(url))
        return QString();
    // An address that does not parse has no display form: it is named as
    // typed, without what follows a '?' or '#', which may carry a token.
    QString name = url.toDisplayString(QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::RemoveUserInfo);
    if (name.isEmpty())
        name = typed.trimmed().section(QRegularExpression(QStringLiteral("[?#]")), 0, 0);
    return QCoreApplication::translate("Downloader", "Only files on the web (http or https) are downloaded, not %1")
        .arg(name.left(200));
}

} // namespace

QString Downloader::refusalReason(const QUrl &url)
{
    return refusal(url, QString());
}

QString Downloader::refusalReason(const QString &address)
{
    return refusal(QUrl(address, QUrl::TolerantMode), address);
}

void Downloader::start()
{
    if (m_isRunning || m_url.isEmpty() || m_localFile.isEmpty())
        return;
    const QString refused = refusalReason(m_url);
    if (!refused.isEmpty()) {
        // Before the side file: a refused address leaves nothing behind.
        QTimer::singleShot(0, this, [this, refused] { emit error(NotOnTheWebError, refused); });
        return;
    }
    m_file.setFileName(sidePath(m_localFile));
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Append)) {
        const QString reason = m_file.errorString();
        QTimer::singleShot(0, this, [this, reason] { emit error(FileError, reason); });
        return;
    }
    m_finishedSize = m_file.size();
    m_lastFinishedSize = m_finishedSize;
    m_isRunning = true;
    m_redirects = 0;
    m_writeFailed = false;
    m_serverFault.clear();
    const QUrl url(m_url, QUrl::TolerantMode);
    m_originHost = url.host();
    sendRequest(url);
    m_watch->startSpeedTick();
}

void Downloader::sendRequest(const QUrl &url)
{
    // Redirects are followed here, not by the network layer, which would
    // carry the service's cookies on to whatever host the redirect names.
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    const QList<QNetworkCookie> cookies = cookiesToSend(url, m_cookies);
    if (!cookies.isEmpty() && sameOrigin(url, QUrl(m_url, QUrl::TolerantMode)))
        request.setHeader(QNetworkRequest::CookieHeader, QVariant::fromValue(cookies));
    request.setRawHeader("Range", QStringLiteral("bytes=%1-").arg(m_finishedSize).toLatin1());
    m_headerRead = false;
    m_refusedBody = false;
    m_reply = m_networkManager->get(request);
    // Without a bound the network thread reads ahead of this one into
    // memory without limit: hundreds of megabytes held, all lost to a crash,
    // and read here in pieces far beyond the write buffer.
    m_reply->setReadBufferSize(2 * m_bufferLimit);
    connect(m_reply, &QNetworkReply::finished, this, &Downloader::onReplyFinished);
    connect(m_reply, &QNetworkReply::readyRead, this, &Downloader::onReplyReadyRead);
    connect(m_reply, &QNetworkReply::downloadProgress, this, &Downloader::onReplyDownloadProgress);
    connect(m_reply, &QNetworkReply::sslErrors, this, &Downloader::onSslErrors);
    m_watch->watch(m_reply);
}

QList<QNetworkCookie> Downloader::cookiesToSend(const QUrl &url, QList<QNetworkCookie> cookies)
{
    // Downloads are http(s) only, so this is the rule of the service's requests.
    return GlobalSettings::cookiesSentTo(url, std::move(cookies));
}

void Downloader::stop()
{
    if (!m_isRunning)
        return;
    if (m_reply)
        m_reply->abort(); // the finished handler reports code 5
    m_file.close();
    stopSpeedTimer();
}

bool Downloader::writeBuffer()
{
    if (m_buffer.isEmpty() || !m_file.isOpen())
        return true;
    const bool written = m_file.write(m_buffer) == m_buffer.size() && m_file.flush();
    m_buffer.resize(0); // the reserved room stays for the next reads
    return written;
}

void Downloader::onReplyReadyRead()
{
    auto reply = qobject_cast<QNetworkReply *>(sender());
    if (!reply || reply != m_reply)
        return;
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (!m_headerRead) {
        m_headerRead = true;
        // A redirect's or an error's own body, or a page, is not the file:
        // the side file and the totals stay as they were.
        m_refusedBody = status >= 300 || isPageForMedia(reply, m_localFile);
        if (m_refusedBody) {
            reply->readAll();
            return;
        }
        if (status != 206 && m_finishedSize > 0) {
            // The server sends the whole file (it ignored Range): start the
            // side file again rather than append a second copy to it.
            if (!m_file.resize(0)) {
                m_writeFailed = true;
                reply->abort();
                return;
            }
            m_finishedSize = 0;
            m_lastFinishedSize = 0;
        } else if (status == 206) {
            static const QRegularExpression rangeForm(QStringLiteral("^bytes (\\d+)-"));
            const QRegularExpressionMatch match =
                rangeForm.match(QString::fromLatin1(reply->rawHeader("Content-Range")));
            if (!match.hasMatch() || match.captured(1).toLongLong() != m_finishedSize) {
                m_serverFault = match.hasMatch() ? tr("The server sent the file from byte %1 instead of byte %2")
                                                       .arg(match.captured(1))
                                                       .arg(m_finishedSize)
                                                 : tr("The server sent part of the file without saying which part");
                reply->abort();
                return;
            }
        }
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid())
            m_totalSize = length.toLongLong() + m_finishedSize;
        else
            m_totalSize = m_expectedSize > 0 ? m_expectedSize : -1;
    }
    if (m_refusedBody) {
        reply->readAll();
        return;
    }
    // Read straight into the write buffer, which keeps its room between
    // writes: with a hundred downloads running, each growing a fresh half
    // megabyte after every write spent the GUI thread in reallocations and
    // page faults.
    const qint64 available = reply->bytesAvailable();
    if (available <= 0)
        return;
    if (m_buffer.size() + available > m_buffer.capacity() && !m_buffer.isEmpty() && !writeBuffer()) {
        m_writeFailed = true;
        reply->abort();
        return;
    }
    if (m_buffer.capacity() < available)
        m_buffer.reserve(int(std::max<qint64>(available, m_bufferLimit)));
    const int held = m_buffer.size();
    m_buffer.resize(held + int(available));
    const qint64 got = reply->read(m_buffer.data() + held, available);
    m_buffer.resize(held + int(std::max<qint64>(0, got)));
    m_finishedSize += std::max<qint64>(0, got);
    if (m_buffer.size() >= m_bufferLimit && !writeBuffer()) {
        m_writeFailed = true;
        reply->abort();
    }
}

void Downloader::onReplyDownloadProgress(qlonglong, qlonglong)
{
    if (m_watch->progressDue())
        emit progress(m_finishedSize, m_totalSize);
}

void Downloader::onReplyFinished()
{
    auto reply = qobject_cast<QNetworkReply *>(sender());
    if (!reply)
        return;
    reply->deleteLater();
    if (reply != m_reply)
        return;
    m_reply = nullptr;
    m_watch->unwatch();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QUrl redirect = reply->attribute(QNetworkRequest::RedirectionTargetAttribute).toUrl();
    if (reply->error() == QNetworkReply::NoError && status >= 300 && status < 400 && redirect.isValid()) {
        if (++m_redirects > MaxRedirects) {
            endRefusedRedirect();
            emit error(RedirectError, tr("Too many redirects"));
            return;
        }
        const QUrl next = reply->url().resolved(redirect);
        // A server never points a download at a local file or another
        // scheme the network layer would read.
        if (!isWebAddress(next)) {
            endRefusedRedirect();
            emit error(RedirectError, tr("The download was redirected to an address that is not on the web"));
            return;
        }
        sendRequest(next);
        return;
    }

    m_isRunning = false;
    if (!writeBuffer())
        m_writeFailed = true;
    m_buffer = QByteArray(); // an ended transfer keeps no room
    const qint64 sideSize = m_file.size();
    m_file.close();
    stopSpeedTimer();

    // A side file that already holds every byte (the program ended between
    // the last write and the rename) is answered 416 for the bytes after it.
    bool complete = false;
    if (status == 416) {
        static const QRegularExpression totalForm(QStringLiteral("^bytes \\*/(\\d+)$"));
        const QRegularExpressionMatch match = totalForm.match(QString::fromLatin1(reply->rawHeader("Content-Range")));
        complete = match.hasMatch() && match.captured(1).toLongLong() == m_finishedSize && m_finishedSize > 0;
        if (complete)
            m_totalSize = m_finishedSize;
    }
    if (!complete) {
        if (m_watch->stalled() && reply->error() == QNetworkReply::OperationCanceledError) {
            emit error(QNetworkReply::TimeoutError, tr("The server did not answer in time"));
            return;
        }
        if (!m_serverFault.isEmpty()) {
            emit error(IncompleteError, m_serverFault);
            return;
        }
        if (m_writeFailed) {
            emit error(FileError, tr("The downloaded data could not be stored"));
            return;
        }
        if (reply->error() != QNetworkReply::NoError) {
            emit error(reply->error(), reply->errorString());
            return;
        }
        // A redirect that names no address, or "not modified", is no file.
        if (status >= 300 && status < 400) {
            emit error(RedirectError, status == 304
                                          ? tr("The server answered \"not modified\" (304) instead of the file")
                                          : tr("The server answered %1 without saying where the file is").arg(status));
            return;
        }
        if (m_refusedBody) {
            emit error(NotTheFileError, status < 300 ? tr("The server sent a web page instead of the file")
                                                     : tr("The server answered %1 instead of the file").arg(status));
            return;
        }
        if ((m_totalSize >= 0 && m_finishedSize != m_totalSize) || sideSize != m_finishedSize) {
            emit error(IncompleteError, tr("The download ended before its last byte"));
            return;
        }
    }
    // rename(2) replaces an existing target in one step, so the target is
    // either the old file or the complete new one.
    if (std::rename(QFile::encodeName(sidePath(m_localFile)).constData(), QFile::encodeName(m_localFile).constData())
        != 0) {
        emit error(FileError, tr("The downloaded file could not be renamed"));
        return;
    }
    emit progress(m_finishedSize, m_totalSize);
    emit completed();
}

void Downloader::endRefusedRedirect()
{
    m_isRunning = false;
    m_file.close();
    stopSpeedTimer();
    // Nothing came but redirects: a side file opened empty for them holds
    // nothing to resume and stays no file beside the row.
    if (m_finishedSize == 0 && QFileInfo(m_file.fileName()).size() == 0)
        QFile::remove(m_file.fileName());
}

void Downloader::onSslErrors(const QList<QSslError> &errors)
{
    for (const QSslError &sslError : errors)
        qWarning() << "download TLS error" << sslError.errorString();
}

void Downloader::onSpeedTimer()
{
    m_speed = m_finishedSize - m_lastFinishedSize;
    m_lastFinishedSize = m_finishedSize;
}

Downloader::HeaderMap Downloader::parseHeaderAttributes(const QList<QPair<QByteArray, QByteArray>> &headers,
                                                        const QUrl &url)
{
    HeaderMap map;
    for (const auto &header : headers) {
        if (header.first == "Content-Length") {
            if (header.second.isEmpty())
                map.insert(ContentLength, -1);
            else
                map.insert(ContentLength, header.second.toLongLong());
        } else if (header.first == "Content-Type") {
            map.insert(ContentType, header.second);
        } else if (header.first == "Content-Disposition") {
            if (header.second.trimmed().isEmpty()) {
                map.insert(FileName, url.fileName(QUrl::FullyDecoded));
                continue;
            }
            map.remove(FileName);
            for (const QByteArray &rawPiece : header.second.split(';')) {
                const QByteArray piece = rawPiece.trimmed();
                int prefix = 0;
                if (piece.toLower().startsWith("filename=") )
                    prefix = 9;
                else if (piece.toLower().startsWith("filename*=utf-8''"))
                    prefix = 17;
                if (prefix == 0)
                    continue;
                QString name = QString::fromUtf8(QByteArray::fromPercentEncoding(piece.mid(prefix)));
                name.remove(QLatin1Char('"'));
                // Only the last component: a name is never a path out of the
                // download folder.
                map.insert(FileName, AttachmentName::safeFileName(name));
                break;
            }
        }
    }
    return map;
}

void Downloader::queryHeaderAttributes(const QNetworkRequest &request, std::function<void(const HeaderMap &)> callback,
                                       std::function<void(const QString &)> failed)
{
    // One query, one end: the headers, or why there are none. A server that
    // takes the connection and stays silent ends it after the service's
    // time-out, HEAD and the GET after it together.
    struct Query
    {
        QNetworkAccessManager *manager = nullptr;
        bool ended = false;
        std::function<void(const HeaderMap &)> callback;
        std::function<void(const QString &)> failed;
        void end(const HeaderMap *headers, const QString &reason)
        {
            if (ended)
                return;
            ended = true;
            // Deleting the manager aborts and deletes whatever reply is left.
            manager->deleteLater();
            if (headers)
                callback(*headers);
            else if (failed)
                failed(reason);
        }
    };
    const QString refused = refusalReason(request.url());
    if (!refused.isEmpty()) {
        qDebug() << "no header query for an address that is not on the web" << request.url().scheme();
        if (failed)
            QTimer::singleShot(0, QCoreApplication::instance(), [failed, refused] { failed(refused); });
        return;
    }
    auto query = std::make_shared<Query>();
    query->manager = new QNetworkAccessManager;
    query->callback = std::move(callback);
    query->failed = std::move(failed);
    auto *watch = new QTimer(query->manager);
    watch->setSingleShot(true);
    QObject::connect(watch, &QTimer::timeout, query->manager, [query] {
        query->end(nullptr, QCoreApplication::translate("Downloader", "The server did not answer in time"));
    });
    watch->start(ServerRequest::transferTimeout());
    QNetworkReply *reply = query->manager->head(request);
    QObject::connect(reply, &QNetworkReply::finished, query->manager, [query, reply, request] {
        if (query->ended)
            return;
        if (reply->error() == QNetworkReply::NoError) {
            const HeaderMap map = parseHeaderAttributes(reply->rawHeaderPairs(), request.url());
            query->end(&map, QString());
            return;
        }
        QNetworkReply *getReply = query->manager->get(request);
        auto finish = [query, getReply, request] {
            if (query->ended)
                return;
            if (getReply->error() != QNetworkReply::NoError) {
                query->end(nullptr, getReply->errorString());
                return;
            }
            const HeaderMap map = parseHeaderAttributes(getReply->rawHeaderPairs(), request.url());
            query->end(&map, QString());
        };
        // Headers are all there at the first progress notice; the body is
        // never read. The end of a failed or tiny GET releases it too.
        QObject::connect(getReply, &QNetworkReply::downloadProgress, query->manager, finish);
        QObject::connect(getReply, &QNetworkReply::finished, query->manager, finish);
    });
}
