/*
 * Sends a GET or POST through one shared network manager and reports the outcome as a single
 * string. Each reply gets a child timer that progress signals keep restarting; when it runs out,
 * it aborts the reply, so a stalled transfer ends in the same finished handler as a completed one.
 */
#include "Core/Common.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>
#include <QtDebug>

#include <memory>

namespace {

// A silent server must not keep a caller waiting for the rest of the run.
const int TransferTimeoutMs = 30000;

QNetworkAccessManager *sharedManager()
{
    // Created on the first request and never deleted. It belongs to the thread that made that
    // request, so later requests must come from there too.
    static QNetworkAccessManager *manager = new QNetworkAccessManager;
    return manager;
}

} // namespace

namespace Common {

void asyncWebRequest(const QString &url, const QString &method, const QByteArray &body,
                     const std::function<void(const QString &)> &callback)
{
    QNetworkRequest request(QUrl(url, QUrl::TolerantMode));
    QNetworkReply *reply = nullptr;
    if (method == QLatin1String("get")) {
        reply = sharedManager()->get(request);
    } else if (method == QLatin1String("post")) {
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-www-form-urlencoded"));
        reply = sharedManager()->post(request, body);
    } else {
        qDebug() << "method not support.";
        callback(QStringLiteral("method not support."));
        return;
    }
    auto watch = new QTimer(reply);
    watch->setSingleShot(true);
    watch->setInterval(TransferTimeoutMs);
    // abort() makes the reply emit finished, so the timeout path needs no callback of its own.
    QObject::connect(watch, &QTimer::timeout, reply, &QNetworkReply::abort);
    QObject::connect(reply, &QNetworkReply::downloadProgress, watch, qOverload<>(&QTimer::start));
    QObject::connect(reply, &QNetworkReply::uploadProgress, watch, qOverload<>(&QTimer::start));
    QObject::connect(reply, &QNetworkReply::finished, reply, [reply, watch, callback] {
        watch->stop();
        reply->deleteLater();
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        // Status 0 means no HTTP response arrived and is left to the error check below. This test
        // comes first because Qt also flags a 404 as an error, and the caller should get "404",
        // not "error".
        if (status != 0 && (status < 200 || status > 299)) {
            callback(QString::number(status));
            return;
        }
        if (reply->error() != QNetworkReply::NoError) {
            qDebug() << "error";
            callback(QStringLiteral("error"));
            return;
        }
        // The services answer JSON in UTF-8; read as Latin-1 every character
        // past ASCII would arrive garbled.
        const QByteArray bytes = reply->readAll();
        const int zero = bytes.indexOf('\0');
        callback(QString::fromUtf8(zero < 0 ? bytes : bytes.left(zero)));
    });
    watch->start();
}

} // namespace Common
