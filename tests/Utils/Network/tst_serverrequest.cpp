/*
 * Checks how ServerRequest ends a request: which callback handleReply runs, when a silent reply
 * times out, and what is released afterwards; then the request queue, kept-alive connections and
 * the signed update check. send and sendTo give handleReply a manager of its own and take that
 * manager's deletion as the end of the request. The queue tests use the shared manager through
 * sendQueued and count callbacks instead. The transfer time-out applies to the whole program, so a
 * test that changes it sets it back to 0 before its checks. Two later tests request /rule/ paths
 * whose routes replyRule adds, so replyRule has to run before them.
 */
#include "FakeService.h"
#include "ServerRequestTestSupport.h"

#include "Core/GlobalSettings.h"
#include "Network/ServerRequest.h"
#include "Network/ServiceNotices.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <memory>

class TestServerRequest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void replyRule_data();
    void replyRule();
    void stalledReplyEndsInATimeOut();
    void stalledReplyEndsWhenTheServiceHangsUp();
    void slowReplyLastsWhileBytesMove();
    void callbacksReleasedWhateverTheEnd_data();
    void callbacksReleasedWhateverTheEnd();
    void notFoundIsNoticedAfterTheErrorCallback();
    void watchTimersGoWithTheirRequests();
    void queuedRequestsTimeFromTheirSending();
    void keptAliveRequestsSendTheirBodyAtOnce();
    void updateSignatureOfKnownValues();
    void updateCheckIsSignedAndCarriesNoCookie();
    void updateCheckAnswers_data();
    void updateCheckAnswers();

private:
    // Sends GET path through the reply rule and waits until it has run (its
    // manager is deleted then, whichever callback ran, if any).
    Outcome send(const QString &path);
    // The same on another service; guard, when given, watches what the
    // callbacks hold.
    Outcome sendTo(FakeService &service, const QString &path, std::weak_ptr<int> *guard = nullptr);

    // Routes added by one test stay for those that follow; tests that let the service hang or
    // count its connections create their own instead.
    FakeService m_service;
};

void TestServerRequest::initTestCase()
{
    QVERIFY(m_service.listen());
    // The update check takes its host from WorkHost. keptAliveRequestsSendTheirBodyAtOnce sets
    // RequestHost for its own service, which leaves this setting alone.
    GlobalSettings::instance()->setSetting(GlobalSettings::WorkHost, m_service.baseUrl());
}

Outcome TestServerRequest::send(const QString &path)
{
    // Shared with the recording callbacks, so they can still write to it if the wait below gives
    // up first.
    auto outcome = std::make_shared<Outcome>();
    auto manager = new QNetworkAccessManager;
    // Becomes null when handleReply's clean-up deletes the manager; nothing in this function
    // deletes it.
    QPointer<QNetworkAccessManager> alive(manager);
    QNetworkReply *reply = manager->get(QNetworkRequest(QUrl(m_service.baseUrl() + path)));
    ServerRequest::handleReply(manager, reply, recordSuccess(outcome), recordError(outcome));
    // Neither callback ever runs inside the call.
    if (outcome->successCalls + outcome->errorCalls != 0)
        return Outcome();
    // QVERIFY cannot be used here, as it returns without a value; a wait that runs out yields a
    // default Outcome, which the caller's comparisons have to catch.
    if (!QTest::qWaitFor([&alive] { return alive.isNull(); }, 30000))
        return Outcome();
    return *outcome;
}

void TestServerRequest::replyRule_data()
{
    QTest::addColumn<QByteArray>("body");
    // Carried as an int and cast back in the test, so that the column needs no metatype for
    // FakeFault.
    QTest::addColumn<int>("fault");
    QTest::addColumn<QString>("expected"); // "success", "error" or "none"
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("message");

    const int none = int(FakeFault::None);
    // For a success the code -1 and the empty message are fillers; replyRule does not compare
    // them.
    QTest::newRow("code 200 without data") << QByteArray(R"({"code":200})") << none << "success" << -1 << QString();
    QTest::newRow("code 200 with data") << QByteArray(R"({"code":200,"data":{"a":1}})") << none << "success" << -1 << QString();
    // Code 0 means that no number was found: this object has no code, the array below has no
    // members, and "200" as text is not taken for 200. The desc is still handed on when there is
    // one, as with "d".
    QTest::newRow("empty object") << QByteArray("{}") << none << "error" << 0 << QString();
    QTest::newRow("array document") << QByteArray("[1,2]") << none << "error" << 0 << QString();
    QTest::newRow("code as text") << QByteArray(R"({"code":"200","desc":"d"})") << none << "error" << 0 << "d";
    // A numeric code other than 200 reaches the error callback unchanged, with desc as its
    // message, although the HTTP exchange itself went well.
    QTest::newRow("service code 404") << QByteArray(R"({"code":404,"desc":"x"})") << none << "error" << 404 << "x";
    QTest::newRow("service code 500") << QByteArray(R"({"code":500,"desc":"busy"})") << none << "error" << 500 << "busy";
    // An answer that cannot be read still ends the request, as an error.
    QTest::newRow("empty body") << QByteArray() << none << "error" << int(QNetworkReply::UnknownContentError)
                                << QString();
    // Scripted faults of the service.
    QTest::newRow("HTTP 500 whatever the body") << QByteArray() << int(FakeFault::ServerError) << "error"
                                               << int(QNetworkReply::InternalServerError) << QString();
    // The HTTP status says success here, so the error can come only from reading the body, and it
    // has the same code as the empty body.
    QTest::newRow("HTML page with status 200") << QByteArray() << int(FakeFault::NotJson) << "error"
                                               << int(QNetworkReply::UnknownContentError) << QString();
    // This row needs a real body, since there must be something to cut off; the connection then
    // closes before the announced length has come.
    QTest::newRow("truncated body") << QByteArray(R"({"code":200,"data":{"url":"https://example.invalid/x"}})")
                                    << int(FakeFault::Truncated) << "error"
                                    << int(QNetworkReply::RemoteHostClosedError) << QString();
}

void TestServerRequest::replyRule()
{
    QFETCH(QByteArray, body);
    QFETCH(int, fault);
    QFETCH(QString, expected);
    QFETCH(int, code);
    QFETCH(QString, message);

    // The tag gives the path, with underscores for spaces: "service code 500" becomes
    // /rule/service_code_500. Later tests ask for such paths by name, so renaming a row means
    // changing them too.
    const QString path = QStringLiteral("/rule/") + QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('_'));
    // The body is captured by value because the route outlives this row's local variables.
    m_service.addRoute("GET", path, [body](const FakeRequest &) {
        FakeReply reply;
        reply.body = body;
        return reply;
    });
    m_service.setFault(path, FakeFault(fault));

    const Outcome outcome = send(path);
    QCOMPARE(outcome.successCalls, expected == QLatin1String("success") ? 1 : 0);
    QCOMPARE(outcome.errorCalls, expected == QLatin1String("error") ? 1 : 0);
    if (expected == QLatin1String("success"))
        QCOMPARE(outcome.document, QJsonDocument::fromJson(body));
    if (expected == QLatin1String("error")) {
        QCOMPARE(outcome.code, code);
        // The network layer's own wording is not fixed, so an empty expected message is compared
        // only with code 0. The row "empty object" must give an empty text, while "HTTP 500
        // whatever the body" may give any.
        if (!message.isEmpty() || code == 0)
            QCOMPARE(outcome.message, message);
    }
}

// Works as send does, and in addition puts one shared int into both callbacks. The guard is a weak
// pointer to it and shows whether the callbacks have been destroyed.
Outcome TestServerRequest::sendTo(FakeService &service, const QString &path, std::weak_ptr<int> *guard)
{
    auto outcome = std::make_shared<Outcome>();
    auto held = std::make_shared<int>(0);
    if (guard)
        *guard = held;
    auto manager = new QNetworkAccessManager;
    QPointer<QNetworkAccessManager> alive(manager);
    ServerRequest::handleReply(
        manager, manager->get(QNetworkRequest(QUrl(service.baseUrl() + path))),
        [record = recordSuccess(outcome), held](const QJsonDocument &document) { record(document); },
        [record = recordError(outcome), held](int code, const QString &message) { record(code, message); });
    // With this reference gone the callbacks alone keep the int alive, so the guard expires once
    // both are released.
    held.reset();
    if (!QTest::qWaitFor([&alive] { return alive.isNull(); }, 30000))
        return Outcome();
    return *outcome;
}

void TestServerRequest::stalledReplyEndsInATimeOut()
{
    // A service that never answers must not hold its caller for the rest of
    // the run; the end is a time-out, never 5, which callers read as a stop.
    FakeService stalling;
    // A service of its own, so that the request left hanging does not stay behind in the one the
    // other tests use.
    QVERIFY(stalling.listen());
    stalling.setFault(QStringLiteral("/checkUpdate"), FakeFault::Timeout);
    ServerRequest::setTransferTimeout(400);
    QElapsedTimer clock;
    clock.start();
    std::weak_ptr<int> guard;
    const Outcome outcome = sendTo(stalling, QStringLiteral("/checkUpdate"), &guard);
    const qint64 elapsed = clock.elapsed();
    // Zero brings the default back, as the next line confirms. This comes before the checks
    // because a failed one would return and leave 400 ms to the following tests.
    ServerRequest::setTransferTimeout(0);
    QCOMPARE(ServerRequest::transferTimeout(), int(ServerRequest::DefaultTransferTimeoutMs));
    QCOMPARE(outcome.successCalls, 0);
    QCOMPARE(outcome.errorCalls, 1);
    // Aborting a QNetworkReply reports OperationCanceledError, which is 5, so a time-out made by
    // aborting has to be turned into TimeoutError, which is 4.
    QCOMPARE(outcome.code, int(QNetworkReply::TimeoutError));
    QVERIFY(!outcome.message.isEmpty());
    // The bound lies 50 ms under the time-out because Qt's coarse timers may fire up to 5 percent
    // early, here 20 ms.
    QVERIFY2(elapsed >= 350, qPrintable(QString::number(elapsed)));
    // The caller's captures go with the request.
    QVERIFY(guard.expired());
}

void TestServerRequest::stalledReplyEndsWhenTheServiceHangsUp()
{
    // Before the time-out, a service that goes away ends the wait too.
    FakeService stalling;
    QVERIFY(stalling.listen());
    stalling.setFault(QStringLiteral("/checkUpdate"), FakeFault::Timeout);
    // The stop waits 200 ms after the request has arrived, so the client is truly waiting by then,
    // and it runs from a timer and not inside the service's own signal. Both the connection and
    // the timer end with the service object.
    connect(&stalling, &FakeService::requestReceived, &stalling,
            [&stalling] { QTimer::singleShot(200, &stalling, [&stalling] { stalling.stop(); }); });
    const Outcome outcome = sendTo(stalling, QStringLiteral("/checkUpdate"));
    QCOMPARE(outcome.successCalls, 0);
    QCOMPARE(outcome.errorCalls, 1);
    // The network layer tries a dropped GET once more, so the error is the
    // hang-up or the refused second connection.
    QVERIFY2(outcome.code == QNetworkReply::RemoteHostClosedError
                 || outcome.code == QNetworkReply::ConnectionRefusedError,
             qPrintable(QString::number(outcome.code)));
}

void TestServerRequest::slowReplyLastsWhileBytesMove()
{
    // The time-out is a silence, not a bound on the whole request: a reply
    // that takes three times the time-out but keeps coming is read whole.
    const QByteArray body = R"({"code":200,"data":")" + QByteArray(2400, 'x') + R"("})";
    m_service.addRoute("GET", QStringLiteral("/slow"), [body](const FakeRequest &) {
        FakeReply reply;
        reply.body = body;
        return reply;
    });
    // The body has 2422 bytes, 2400 of filling and 22 around them; at 1000 bytes a second it takes
    // about 2.4 s, against a time-out of 0.8 s.
    m_service.setPace(QStringLiteral("/slow"), 1000);
    ServerRequest::setTransferTimeout(800);
    QElapsedTimer clock;
    clock.start();
    const Outcome outcome = sendTo(m_service, QStringLiteral("/slow"));
    const qint64 elapsed = clock.elapsed();
    ServerRequest::setTransferTimeout(0);
    m_service.setPace(QStringLiteral("/slow"), 0);
    QCOMPARE(outcome.errorCalls, 0);
    QCOMPARE(outcome.successCalls, 1);
    QCOMPARE(outcome.document, QJsonDocument::fromJson(body));
    // At least twice the time-out must have passed. Without this check a service that ignored the
    // pace would let the test pass without proving anything.
    QVERIFY2(elapsed >= 1600, qPrintable(QString::number(elapsed)));
}

void TestServerRequest::callbacksReleasedWhateverTheEnd_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("fault");
    // The rows end requests in different ways: a good answer, a service code, an unreadable body,
    // an HTTP error and a lost connection. Each way has to release the callbacks.
    QTest::newRow("success") << QByteArray(R"({"code":200})") << int(FakeFault::None);
    QTest::newRow("service error") << QByteArray(R"({"code":3,"desc":"no"})") << int(FakeFault::None);
    QTest::newRow("not JSON") << QByteArray() << int(FakeFault::NotJson);
    QTest::newRow("HTTP 500") << QByteArray() << int(FakeFault::ServerError);
    QTest::newRow("dropped") << QByteArray() << int(FakeFault::Drop);
}

void TestServerRequest::callbacksReleasedWhateverTheEnd()
{
    // A caller keeps a guard in its callbacks to clear its own wait; it must
    // go when the request ends, also when no callback runs.
    QFETCH(QByteArray, body);
    QFETCH(int, fault);
    const QString path = QStringLiteral("/release/") + QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('_'));
    m_service.addRoute("GET", path, [body](const FakeRequest &) {
        FakeReply reply;
        reply.body = body;
        return reply;
    });
    m_service.setFault(path, FakeFault(fault));
    std::weak_ptr<int> guard;
    // The outcome is dropped on purpose, as replyRule covers which callback runs; here only the
    // guard counts.
    sendTo(m_service, path, &guard);
    QVERIFY(guard.expired());
}

void TestServerRequest::notFoundIsNoticedAfterTheErrorCallback()
{
    m_service.addRoute("GET", QStringLiteral("/gone"), [](const FakeRequest &) {
        return FakeService::serviceReply(404, QStringLiteral("<a href='https://example.invalid/'>gone</a>"));
    });
    // Callback and signal write to the same list, so their order can be compared and not just the
    // fact that both came.
    QStringList events;
    const QMetaObject::Connection connection = connect(ServiceNotices::instance(), &ServiceNotices::notFound, this,
                                                       [&events](const QString &desc) { events << "notice " + desc; });
    auto manager = new QNetworkAccessManager;
    QPointer<QNetworkAccessManager> alive(manager);
    ServerRequest::handleReply(
        manager, manager->get(QNetworkRequest(QUrl(m_service.baseUrl() + QStringLiteral("/gone")))),
        [&events](const QJsonDocument &) { events << QStringLiteral("success"); },
        [&events](int code, const QString &) { events << QStringLiteral("error ") + QString::number(code); });
    // The manager's deletion marks the end, so the notice must have been sent by then to be in the
    // list.
    QVERIFY(QTest::qWaitFor([&alive] { return alive.isNull(); }, 30000));
    // Any other code is no notice.
    sendTo(m_service, QStringLiteral("/rule/service_code_500"));
    // The lambda refers to the local list, so the connection to the long-lived ServiceNotices
    // object must be cut before the list goes.
    disconnect(connection);
    // Exactly two entries: the error callback first, then the notice with desc unchanged, markup
    // included. The request for code 500 has added nothing.
    QCOMPARE(events, (QStringList{QStringLiteral("error 404"),
                                  QStringLiteral("notice <a href='https://example.invalid/'>gone</a>")}));
}

namespace {

// Sends GET url through the operations' own queue and shared manager.
void sendQueued(const QString &url, const std::shared_ptr<Outcome> &outcome)
{
    // The callable may run after sendQueued has returned, so it holds its own copies of url and
    // outcome. The shared manager outlives its requests, so callers cannot wait for its deletion
    // as send does and watch the counters instead.
    ServerRequest::startSoon([url, outcome] {
        QNetworkAccessManager *manager = ServerRequest::sharedManager();
        ServerRequest::handleReply(manager, manager->get(QNetworkRequest(QUrl(url))), recordSuccess(outcome),
                                   recordError(outcome));
    });
}

} // namespace

void TestServerRequest::watchTimersGoWithTheirRequests()
{
    // Counts the QTimer objects at any depth below the shared manager, so a watch timer hanging on
    // a reply is found as well.
    const auto timers = [] { return ServerRequest::sharedManager()->findChildren<QTimer *>().size(); };
    auto outcome = std::make_shared<Outcome>();
    // One request goes ahead of the measurement, so that whatever the shared manager creates once
    // and keeps is already part of the starting count.
    sendQueued(m_service.baseUrl() + "/rule/code_200_without_data", outcome);
    QTRY_COMPARE(outcome->successCalls, 1);
    const int before = timers();
    for (int i = 0; i < 40; ++i)
        sendQueued(m_service.baseUrl() + "/rule/code_200_without_data", outcome);
    // The first request and the 40 of the loop make 41 successes in the same outcome.
    QTRY_COMPARE_WITH_TIMEOUT(outcome->successCalls, 41, 20000);
    // The callback can run before the request's clean-up is over, so the timers are counted only
    // when nothing is in flight.
    QTRY_COMPARE(ServerRequest::requestsInFlight(), 0);
    // One timer left behind by each request would show as 40 more than before.
    QCOMPARE(timers(), before);
}

void TestServerRequest::queuedRequestsTimeFromTheirSending()
{
    // Eighteen answers of 800 ms each under a 1 s time-out: more than the
    // manager's connections, so most wait, and waiting is no silence.
    m_service.addRoute("GET", QStringLiteral("/slowly"), [](const FakeRequest &) {
        FakeReply reply = FakeService::serviceReply(200, QStringLiteral("success"));
        reply.delayMs = 800;
        return reply;
    });
    // Qt opens up to six connections to a host, so eighteen requests need about three rounds,
    // ending near 0.8, 1.6 and 2.4 s. The last six wait some 1.6 s before they are sent, and would
    // time out if the 1 s ran from the moment of queueing.
    ServerRequest::setTransferTimeout(1000);
    auto outcome = std::make_shared<Outcome>();
    for (int i = 0; i < 18; ++i)
        sendQueued(m_service.baseUrl() + "/slowly", outcome);
    // Waits for the sum of both counters, so that failed requests end the wait too and show up in
    // the comparisons below.
    QTRY_VERIFY_WITH_TIMEOUT(outcome->successCalls + outcome->errorCalls == 18, 20000);
    ServerRequest::setTransferTimeout(0);
    QCOMPARE(outcome->errorCalls, 0);
    QCOMPARE(outcome->successCalls, 18);
    QCOMPARE(ServerRequest::requestsQueued(), 0);
}

void TestServerRequest::keptAliveRequestsSendTheirBodyAtOnce()
{
    // One request after another on one kept-alive connection, each with a
    // small body. A body that waits for the service's delayed acknowledgement
    // of its head takes 40 ms or more, however quiet the machine.
    FakeService service;
    // A fresh service starts its count of reused connections at zero, so the check below sees this
    // test's requests alone.
    QVERIFY(service.listen());
    service.addRoute("POST", QStringLiteral("/pc/echo"), [](const FakeRequest &request) {
        FakeReply reply;
        reply.body = R"({"code":200,"data":{"size":)" + QByteArray::number(request.body.size()) + "}}";
        return reply;
    });
    GlobalSettings::instance()->setSetting(GlobalSettings::RequestHost, service.baseUrl());
    QList<qint64> times;
    QStringList failures;
    QElapsedTimer clock;
    // A std::function, because the lambda has to name itself to start the following request. The
    // next one starts from the success callback, so two requests never overlap and the connection
    // is free to be used again.
    std::function<void()> next = [&] {
        clock.start();
        ServerRequest::postJson(
            QStringLiteral("/pc/echo"), R"({"taskId":57,"partId":10})", QStringLiteral("application/json"),
            [&](const QJsonDocument &) {
                times << clock.elapsed();
                if (times.size() < 15)
                    next();
            },
            [&](int code, const QString &text) { failures << QStringLiteral("%1 %2").arg(code).arg(text); });
    };
    next();
    QTRY_VERIFY_WITH_TIMEOUT(times.size() == 15 || !failures.isEmpty(), 30000);
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QLatin1Char(','))));
    // Of 15 requests at most 14 can find an open connection; asking for 10 allows for a few new
    // ones, yet makes sure that the times below come mostly from reused connections.
    QVERIFY(service.reusedConnectionRequests() >= 10);
    // Sorts a copy, so that a failure can still print the times in the order of sending.
    QList<qint64> sorted = times;
    std::sort(sorted.begin(), sorted.end());
    QStringList each;
    for (const qint64 ms : times)
        each << QString::number(ms);
    // The middle one of 15 sorted times, index 7, is compared: up to seven slow requests on a busy
    // machine do no harm. The bound of 25 ms lies below the 40 ms that a delayed acknowledgement
    // would cost.
    QVERIFY2(sorted.at(sorted.size() / 2) < 25, qPrintable(each.join(QLatin1Char(' '))));
}

void TestServerRequest::updateSignatureOfKnownValues()
{
    // md5("S3cret" "Quor-UA" "1700000000" "did=AA:BB:CC:DD:EE:FF&vcode=175"),
    // worked out with md5sum.
    QCOMPARE(ServerRequest::makeUpdateSign("S3cret", QStringLiteral("Quor-UA"), QStringLiteral("1700000000"),
                                           QStringLiteral("did=AA:BB:CC:DD:EE:FF&vcode=175")),
             QStringLiteral("3d219916c04c88aeb2f53a177aa9691a"));
    // The same number is expected as vcode in updateCheckIsSignedAndCarriesNoCookie, so a new
    // version code has to be entered in both places.
    QCOMPARE(ServerRequest::versionCode(), QStringLiteral("175"));
}

void TestServerRequest::updateCheckIsSignedAndCarriesNoCookie()
{
    GlobalSettings *settings = GlobalSettings::instance();
    // A logged-in user's service cookie must not travel with the update check.
    QNetworkCookie session("SESSION", "secret-session");
    session.setDomain(settings->setting(GlobalSettings::CookieMatchDomain));
    settings->onWebEngineCookieAdded(session);
    // Makes sure that the cookie is really stored; otherwise its absence from the request would
    // prove nothing.
    QCOMPARE(settings->homeCookies().size(), 1);

    m_service.setUpdateData(QJsonObject());
    const int before = m_service.requests().size();
    bool succeeded = false;
    // Taken before the call, so the request's own time must lie between this second and the one
    // read after the answer.
    const qint64 start = QDateTime::currentSecsSinceEpoch();
    ServerRequest::appInit([&succeeded](const QJsonDocument &) { succeeded = true; },
                           [](int code, const QString &message) { qWarning() << code << message; });
    QVERIFY(QTest::qWaitFor([&succeeded] { return succeeded; }, 30000));
    // One request more than before: the check is sent once and nothing else goes out with it.
    QCOMPARE(m_service.requests().size(), before + 1);
    const FakeRequest request = m_service.requests().last();
    QCOMPARE(request.method, QByteArray("GET"));
    QCOMPARE(request.path, QStringLiteral("/checkUpdate"));
    QStringList keys;
    for (const auto &item : request.query.queryItems())
        keys << item.first;
    // The comparison covers the order as well as the names, so a field added or moved fails here.
    QCOMPARE(keys, (QStringList{"did", "vcode", "ak", "t"}));
    QCOMPARE(request.query.queryItemValue(QStringLiteral("vcode")), QStringLiteral("175"));
    // By default queryItemValue may leave some characters percent-encoded; decoding fully makes
    // the value comparable with the plain device id.
    QCOMPARE(request.query.queryItemValue(QStringLiteral("did"), QUrl::FullyDecoded), ServerRequest::deviceId());
    // Seconds, not milliseconds.
    const qint64 t = request.query.queryItemValue(QStringLiteral("t")).toLongLong();
    // A time in milliseconds would be about a thousand times too large and break the upper bound.
    QVERIFY2(t >= start && t <= QDateTime::currentSecsSinceEpoch(), qPrintable(QString::number(t)));
    QCOMPARE(QString::fromUtf8(request.headers.value("user-agent")), GlobalSettings::customUserAgent());
    QVERIFY(!request.headers.contains("cookie"));
    QVERIFY(request.body.isEmpty());
    settings->onWebEngineCookieRemoved(session);
}

void TestServerRequest::updateCheckAnswers_data()
{
    QTest::addColumn<QByteArray>("secret");
    QTest::addColumn<int>("fault");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("code");

    // The secret that ServerRequest itself signs with. Rows that use it pass the signature check,
    // so their result depends on the fault alone.
    const QByteArray build = ServerRequest::updateSecret();
    QTest::newRow("signed as the service expects") << build << int(FakeFault::None) << "success" << -1;
    // The service is given the other secret while the program keeps its own, so the signatures
    // differ and the refusal arrives as 401.
    QTest::newRow("service with another secret") << QByteArray("another-secret") << int(FakeFault::None) << "error" << 401;
    QTest::newRow("HTTP 500") << build << int(FakeFault::ServerError) << "error" << int(QNetworkReply::InternalServerError);
    QTest::newRow("truncated") << build << int(FakeFault::Truncated) << "error" << int(QNetworkReply::RemoteHostClosedError);
}

void TestServerRequest::updateCheckAnswers()
{
    QFETCH(QByteArray, secret);
    QFETCH(int, fault);
    QFETCH(QString, expected);
    QFETCH(int, code);

    m_service.setUpdateSecret(secret);
    m_service.setFault(QStringLiteral("/checkUpdate"), FakeFault(fault));
    m_service.setUpdateData(QJsonObject{{QStringLiteral("url"), QStringLiteral("https://download.example.invalid/")}});
    auto outcome = std::make_shared<Outcome>();
    ServerRequest::appInit(recordSuccess(outcome), recordError(outcome));
    // Either callback ends the wait, so a wrong outcome is reported at once and not after 30
    // seconds.
    QVERIFY(QTest::qWaitFor([outcome] { return outcome->successCalls + outcome->errorCalls > 0; }, 30000));
    // Fault and secret are put back before the comparisons, since a failing one leaves the
    // function and the next row shares the service.
    m_service.setFault(QStringLiteral("/checkUpdate"), FakeFault::None);
    m_service.setUpdateSecret(ServerRequest::updateSecret());
    if (expected == QLatin1String("success")) {
        // A missing data or url reads as an empty string, so an error in place of the success
        // fails here too.
        QCOMPARE(outcome->document.object().value(QStringLiteral("data")).toObject().value(QStringLiteral("url")).toString(),
                 QStringLiteral("https://download.example.invalid/"));
    } else {
        QCOMPARE(outcome->errorCalls, 1);
        QCOMPARE(outcome->code, code);
    }
}

// Networking and timers need an event loop but no display, which a QCoreApplication provides.
QTEST_GUILESS_MAIN(TestServerRequest)
#include "tst_serverrequest.moc"
