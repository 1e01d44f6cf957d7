#include "Network/ServerRequest.h"

#include "Core/GlobalSettings.h"
#include "Network/CustomUrlQuery.h"
#include "Network/ServiceNotices.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkCookie>
#include <QNetworkCookieJar>
#include <QNetworkInterface>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QQueue>
#include <QTimer>
#include <QUrlQuery>
#include <QtDebug>

#include <memory>

#ifndef KESTRANE_UPDATE_SECRET
#define KESTRANE_UPDATE_SECRET ""
#endif

QByteArray ServerRequest::updateSecret()
{
    // Deployment configuration (cmake -DKESTRANE_UPDATE_SECRET=...): it never
    // lives in the sources, in a setting or in a log line, and it is sent only
    // as part of the hashed signature.
    return QByteArrayLiteral(KESTRANE_UPDATE_SECRET);
}

QString ServerRequest::deviceId()
{
    const QList<QNetworkInterface> interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface &interface : interfaces) {
        if (interface.flags() & QNetworkInterface::IsRunning)
            return interface.hardwareAddress();
    }
    return QStringLiteral("0");
}

QString ServerRequest::versionCode()
{
    return GlobalSettings::version().remove(QLatin1Char('.'));
}

QString ServerRequest::makeUpdateSign(const QByteArray &secret, const QString &userAgent,
                                      const QString &t, const QString &query)
{
    const QByteArray signedBytes = secret + (userAgent + t + query).toUtf8();
    return QString::fromLatin1(QCryptographicHash::hash(signedBytes, QCryptographicHash::Md5).toHex());
}

QUrl ServerRequest::updateCheckUrl(const QString &workHost, const QString &userAgent, qint64 t)
{
    const QString did = deviceId();
    const QString vcode = versionCode();
    const QString time = QString::number(t);
    // Signed in plain text; the address below applies its own encoding.
    const QString plainQuery = QStringLiteral("did=") + did + QStringLiteral("&vcode=") + vcode;
    QUrl url(workHost + QStringLiteral("/checkUpdate"));
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("did"), did);
    query.addQueryItem(QStringLiteral("vcode"), vcode);
    query.addQueryItem(QStringLiteral("ak"), makeUpdateSign(updateSecret(), userAgent, time, plainQuery));
    query.addQueryItem(QStringLiteral("t"), time);
    url.setQuery(query);
    return url;
}

void ServerRequest::appInit(Success success, Error error)
{
    const QString userAgent = GlobalSettings::customUserAgent();
    qDebug() << "ServerRequest::appInit";
    qDebug().noquote() << "user-agent:" << userAgent;
    const QString workHost = GlobalSettings::instance()->setting(GlobalSettings::WorkHost);
    QNetworkRequest request(updateCheckUrl(workHost, userAgent, QDateTime::currentSecsSinceEpoch()));
    request.setHeader(QNetworkRequest::UserAgentHeader, userAgent);
    startSoon([request, success = std::move(success), error = std::move(error)] {
        QNetworkAccessManager *manager = sharedManager();
        handleReply(manager, manager->get(request), success, error);
    });
}

void ServerRequest::prepareRequest(QNetworkRequest &request, const QString &path)
{
    GlobalSettings *settings = GlobalSettings::instance();
    request.setUrl(QUrl(settings->setting(GlobalSettings::RequestHost) + path, QUrl::TolerantMode));
    const QList<QNetworkCookie> cookies = settings->homeCookiesFor(request.url());
    if (!cookies.isEmpty())
        request.setHeader(QNetworkRequest::CookieHeader, QVariant::fromValue(cookies));
    request.setHeader(QNetworkRequest::UserAgentHeader, GlobalSettings::customUserAgent());
    // The network layer writes a request's head and its body apart, the body
    // only once this thread has handed it over. On a kept-alive connection a
    // small body then waits, under Nagle, for the service's delayed
    // acknowledgement of the head, 40 ms or more a request. Announced this
    // way, the service answers "100 Continue" as soon as the head is in; that
    // answer acknowledges the head, the body leaves at once, and the network
    // layer reads on past it to the real answer. A service that ignores the
    // announcement answers as before.
    request.setRawHeader("Expect", "100-continue");
}

void ServerRequest::postForm(const QString &path, const CustomUrlQuery &query, Success success, Error error)
{
    QNetworkRequest request;
    prepareRequest(request, path);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/x-www-form-urlencoded"));
    startSoon([request, body = query.toString().toUtf8(), success = std::move(success), error = std::move(error)] {
        QNetworkAccessManager *manager = sharedManager();
        const Resend resend = [body](QNetworkAccessManager *to, const QNetworkRequest &again, QString *) {
            return to->post(again, body);
        };
        handleReply(manager, manager->post(request, body), success, error, resend);
    });
}

void ServerRequest::queryAllTasks(int tabIndex, int pageNo, int pageSize, int createMethod, int joinType,
                                  Success success, Error error)
{
    CustomUrlQuery query;
    if (tabIndex != -1)
        query.addQueryItem(QStringLiteral("tabIndex"), QString::number(tabIndex));
    query.addQueryItem(QStringLiteral("pageNo"), QString::number(pageNo));
    query.addQueryItem(QStringLiteral("pageSize"), QString::number(pageSize));
    query.addQueryItem(QStringLiteral("createMethod"), QString::number(createMethod));
    query.addQueryItem(QStringLiteral("joinType"), QString::number(joinType));
    postForm(QStringLiteral("/pc/queryMineTaskList"), query, std::move(success), std::move(error));
}

void ServerRequest::queryTechInfo(Success success, Error error)
{
    postForm(QStringLiteral("/mainpage/queryTechInfo"), CustomUrlQuery(), std::move(success), std::move(error));
}

void ServerRequest::queryNotice(int pageSize, int pageNo, Success success, Error error)
{
    CustomUrlQuery query;
    query.addQueryItem(QStringLiteral("pageSize"), QString::number(pageSize));
    query.addQueryItem(QStringLiteral("pageNo"), QString::number(pageNo));
    postForm(QStringLiteral("/mainpage/queryNotice"), query, std::move(success), std::move(error));
}

void ServerRequest::queryMessageDetail(int pageSize, Success success, Error error)
{
    CustomUrlQuery query;
    query.addQueryItem(QStringLiteral("pageNo"), QStringLiteral("1"));
    query.addQueryItem(QStringLiteral("pageSize"), QString::number(pageSize));
    postForm(QStringLiteral("/pc/queryMsgDetail"), query, std::move(success), std::move(error));
}

void ServerRequest::readAllMessages(Success success, Error error)
{
    postForm(QStringLiteral("/pc/doReadMsg4Batch"), CustomUrlQuery(), std::move(success), std::move(error));
}

namespace {

// Keeps no cookie: the service cookies go on each request by hand, and what
// a reply sets must not reach the next request.
class ForgetfulCookieJar : public QNetworkCookieJar
{
public:
    using QNetworkCookieJar::QNetworkCookieJar;
    bool setCookiesFromUrl(const QList<QNetworkCookie> &, const QUrl &) override { return false; }
    QList<QNetworkCookie> cookiesForUrl(const QUrl &) const override { return {}; }
};

int g_transferTimeoutMs = ServerRequest::DefaultTransferTimeoutMs;

// What one request holds until it ends: the two callbacks (moved out and
// dropped at the end, so that whatever they capture is released then, with
// or without a call) and the watch that ends a silent request (a child of
// the reply, so it goes with it).
struct PendingRequest
{
    ServerRequest::Success success;
    ServerRequest::Error error;
    ServerRequest::Resend resend;
    QTimer *watch = nullptr;
    bool timedOut = false;
};

// Requests in flight. The manager opens at most six connections per host
// and lets the others wait inside it, where their time-out would run before
// a byte went out; so no more than that are handed to it, the rest wait in
// our queue, and a request's silence counts from the moment it is sent.
const int MaxInFlight = 6;
int g_inFlight = 0;

} // namespace

QNetworkAccessManager *ServerRequest::sharedManager()
{
    // One manager for every operation: a manager per request starts and
    // later joins a thread of its own, which held the event loop for tens
    // of milliseconds with a few hundred requests in flight.
    static QNetworkAccessManager *manager = [] {
        auto created = new QNetworkAccessManager;
        created->setCookieJar(new ForgetfulCookieJar(created));
        return created;
    }();
    return manager;
}

namespace {

// Requests start a few per turn of the event loop: the network layer's own
// start-up work for each runs on this thread, and a few hundred started at
// once held the loop for tens of milliseconds.
const int StartsPerTurn = 16;
QQueue<std::function<void()>> g_starts;
bool g_startScheduled = false;

void startQueued()
{
    g_startScheduled = false;
    for (int i = 0; i < StartsPerTurn && !g_starts.isEmpty() && g_inFlight < MaxInFlight; ++i)
        g_starts.dequeue()();
    // A request that ends schedules the next turn itself.
    if (!g_starts.isEmpty() && g_inFlight < MaxInFlight) {
        g_startScheduled = true;
        QTimer::singleShot(0, ServerRequest::sharedManager(), startQueued);
    }
}

} // namespace

namespace {

void scheduleStarts()
{
    if (!g_startScheduled && !g_starts.isEmpty()) {
        g_startScheduled = true;
        QTimer::singleShot(0, ServerRequest::sharedManager(), startQueued);
    }
}

} // namespace

void ServerRequest::startSoon(std::function<void()> start)
{
    g_starts.enqueue(std::move(start));
    scheduleStarts();
}

int ServerRequest::requestsInFlight()
{
    return g_inFlight;
}

int ServerRequest::requestsQueued()
{
    return g_starts.size();
}

void ServerRequest::setTransferTimeout(int ms)
{
    g_transferTimeoutMs = ms > 0 ? ms : DefaultTransferTimeoutMs;
}

int ServerRequest::transferTimeout()
{
    return g_transferTimeoutMs;
}

void ServerRequest::handleReply(QNetworkAccessManager *manager, QNetworkReply *reply,
                                Success success, Error error, Resend resend)
{
    auto pending = std::make_shared<PendingRequest>();
    pending->success = std::move(success);
    pending->error = std::move(error);
    pending->resend = std::move(resend);
    // Qt's own transfer time-out ends a reply as "operation canceled" (5),
    // which every caller reads as a stop by the user; this one ends it as a
    // time-out. The wait starts again whenever bytes move either way.
    pending->watch = new QTimer(reply);
    pending->watch->setSingleShot(true);
    pending->watch->setInterval(g_transferTimeoutMs);
    QObject::connect(pending->watch, &QTimer::timeout, reply, [reply, pending] {
        pending->timedOut = true;
        reply->abort(); // finished follows at once
    });
    QObject::connect(reply, &QNetworkReply::downloadProgress, pending->watch, qOverload<>(&QTimer::start));
    QObject::connect(reply, &QNetworkReply::uploadProgress, pending->watch, qOverload<>(&QTimer::start));
    ++g_inFlight;
    auto counted = std::make_shared<bool>(true);
    const auto leaveFlight = [counted] {
        if (!*counted)
            return;
        *counted = false;
        --g_inFlight;
        scheduleStarts();
    };
    // A reply deleted before it finished (its manager went) frees its place too.
    QObject::connect(reply, &QObject::destroyed, leaveFlight);
    QObject::connect(reply, &QNetworkReply::finished, manager, [manager, reply, pending, leaveFlight] {
        leaveFlight();
        pending->watch->stop();
        const Success onSuccess = std::move(pending->success);
        const Error onError = std::move(pending->error);
        const Resend sendAgain = std::move(pending->resend);
        pending->success = nullptr;
        pending->error = nullptr;
        pending->resend = nullptr;
        if (!onSuccess || !onError)
            return; // already ended
        if (pending->timedOut) {
            reply->deleteLater();
            if (manager != sharedManager())
                manager->deleteLater();
            onError(QNetworkReply::TimeoutError,
                    QCoreApplication::translate("ServerRequest", "The service did not answer in time"));
            return;
        }
        if (sendAgain && refusedExpectation(reply)) {
            // An HTTP/1.0 proxy on the way knows no "100 Continue" and may
            // refuse the announcement: once more without it, in the queue's
            // turn, as curl does.
            QNetworkRequest again = reply->request();
            again.setRawHeader("Expect", QByteArray());
            reply->deleteLater();
            qDebug() << "417 to Expect: sent again without it" << again.url().path();
            startSoon([manager, again, sendAgain, onSuccess, onError] {
                QString reason;
                if (QNetworkReply *next = sendAgain(manager, again, &reason))
                    handleReply(manager, next, onSuccess, onError);
                else
                    onError(QNetworkReply::ProtocolFailure, reason);
            });
            return;
        }
        handleReplyFinished(manager, reply, onSuccess, onError);
    });
    pending->watch->start();
}

bool ServerRequest::refusedExpectation(const QNetworkReply *reply)
{
    return reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() == 417
        && !reply->request().rawHeader("Expect").isEmpty();
}

void ServerRequest::handleReplyFinished(QNetworkAccessManager *manager, QNetworkReply *reply,
                                        const Success &success, const Error &error)
{
    reply->deleteLater();
    if (manager != sharedManager())
        manager->deleteLater();
    if (reply->error() != QNetworkReply::NoError) {
        error(reply->error(), reply->errorString());
        return;
    }
    const QJsonDocument document = QJsonDocument::fromJson(reply->readAll());
    // An HTML page or an empty body answers nothing that was asked: the
    // caller still hears that its request has ended.
    if (document.isNull()) {
        error(QNetworkReply::UnknownContentError,
              QCoreApplication::translate("ServerRequest", "The service's answer could not be read"));
        return;
    }
    const QJsonObject object = document.object();
    const int code = object.value(QStringLiteral("code")).toInt(0);
    if (code == 200) {
        success(document);
        return;
    }
    const QString desc = object.value(QStringLiteral("desc")).toString();
    error(code, desc);
    // The service's "not found" is also told to the user; the program shows
    // it (as plain text), the core only reports it.
    if (code == 404)
        emit ServiceNotices::instance()->notFound(desc);
}
