/*
 * Runs the form-posting operations of ServerRequest against a local FakeService and checks both
 * directions: the fields and headers that go out, and which callback a reply leads to. A path
 * picks an operation from operations(), run() carries it out and returns an Outcome, and the
 * service's last recorded request shows what was sent. The service and the GlobalSettings
 * singleton are shared by all tests, so a test that sets a reply, a fault or a cookie takes it
 * back afterwards. Only the encoding test works without the service.
 */
#include "FakeService.h"
#include "ServerRequestTestSupport.h"

#include "Core/GlobalSettings.h"
#include "Network/CustomUrlQuery.h"
#include "Network/ServerRequest.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QNetworkCookie>
#include <QNetworkReply>
#include <QTest>

class TestServerForms : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void formEncoding_data();
    void formEncoding();
    void operationsSendTheirFields_data();
    void operationsSendTheirFields();
    void serviceCodesAndFaults_data();
    void serviceCodesAndFaults();
    void cookiesTravelWithFormRequests();
    void secureCookiesStayOffPlainHttp();

private:
    // Runs the operation and waits for a callback, or for the service to
    // have replied and the event loop to settle when none is expected.
    Outcome run(const Operation &operation, bool expectCallback = true);
    // Keyed by request path, so that one string selects the call, sets up the service's reply and
    // is compared with the path received.
    QMap<QString, Operation> operations() const;

    FakeService m_service;
};

void TestServerForms::initTestCase()
{
    // Runs once before the tests. The service has to be listening before its address is stored as
    // the host that the operations use.
    QVERIFY(m_service.listen());
    GlobalSettings::instance()->setSetting(GlobalSettings::RequestHost, m_service.baseUrl());
}

Outcome TestServerForms::run(const Operation &operation, bool expectCallback)
{
    if (expectCallback)
        return runOperation(operation);
    // The service keeps the requests of earlier tests, so the wait is for growth, not for a fixed
    // number: with 3 recorded before, it ends at 4. The count must be taken before the operation
    // starts.
    const int before = m_service.requests().size();
    return runOperation(operation, [this, before] { return m_service.requests().size() > before; }, 300);
}

QMap<QString, Operation> TestServerForms::operations() const
{
    using namespace std::placeholders;
    return {
        {QStringLiteral("/pc/queryMineTaskList"),
         [](ServerRequest::Success s, ServerRequest::Error e) { ServerRequest::queryAllTasks(-1, 2, 10, 4, 4, s, e); }},
        {QStringLiteral("/mainpage/queryTechInfo"),
         [](ServerRequest::Success s, ServerRequest::Error e) { ServerRequest::queryTechInfo(s, e); }},
        {QStringLiteral("/mainpage/queryNotice"),
         [](ServerRequest::Success s, ServerRequest::Error e) { ServerRequest::queryNotice(10, 3, s, e); }},
        {QStringLiteral("/pc/queryMsgDetail"),
         [](ServerRequest::Success s, ServerRequest::Error e) { ServerRequest::queryMessageDetail(20, s, e); }},
        {QStringLiteral("/pc/doReadMsg4Batch"),
         [](ServerRequest::Success s, ServerRequest::Error e) { ServerRequest::readAllMessages(s, e); }},
        {QStringLiteral("/member/logout"),
         [](ServerRequest::Success s, ServerRequest::Error e) { ServerRequest::logout(s, e); }},
    };
}

void TestServerForms::formEncoding_data()
{
    QTest::addColumn<QStringList>("pairs"); // key, value, key, value...
    QTest::addColumn<QString>("encoded");

    QTest::newRow("no fields") << QStringList() << QString();
    QTest::newRow("numbers in order") << QStringList{"pageNo", "1", "pageSize", "-20"} << "pageNo=1&pageSize=-20";
    // A space becomes %20 and a real plus %2B, because form decoders read a bare "+" as a space.
    // Encoding "&" and "=" keeps the value from being split into further fields.
    QTest::newRow("space, plus, ampersand, equals")
        << QStringList{"q", "a b+c&d=e"} << "q=a%20b%2Bc%26d%3De";
    // Keys are encoded like values, byte by byte: the first character is three bytes in UTF-8, E5
    // 90 8D, and so gives three escapes.
    QTest::newRow("UTF-8 bytes, upper-case hex") << QStringList{"名", "é"} << "%E5%90%8D=%C3%A9";
    QTest::newRow("unreserved stay") << QStringList{"k", "A-z.0_9~"} << "k=A-z.0_9~";
    // Fields form an ordered list, not a map, so a repeated key does not replace the earlier one.
    QTest::newRow("duplicate keys kept") << QStringList{"a", "1", "a", "2"} << "a=1&a=2";
}

void TestServerForms::formEncoding()
{
    QFETCH(QStringList, pairs);
    QFETCH(QString, encoded);
    CustomUrlQuery query;
    // Takes two entries at a time; the bound keeps i + 1 inside the list, and an empty list adds
    // nothing.
    for (int i = 0; i + 1 < pairs.size(); i += 2)
        query.addQueryItem(pairs[i], pairs[i + 1]);
    QCOMPARE(query.toString(), encoded);
}

void TestServerForms::operationsSendTheirFields_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("body");

    // The operation is called with -1 as its first argument, and no field appears for it; 2, 10, 4
    // and 4 follow in this order. Bodies are compared byte for byte, so field order counts.
    QTest::newRow("tasks without tabIndex") << "/pc/queryMineTaskList"
                                            << QByteArray("pageNo=2&pageSize=10&createMethod=4&joinType=4");
    QTest::newRow("tutorials, no fields") << "/mainpage/queryTechInfo" << QByteArray();
    QTest::newRow("notices") << "/mainpage/queryNotice" << QByteArray("pageSize=10&pageNo=3");
    // The caller passes just the page size, 20; the operation adds pageNo=1 itself.
    QTest::newRow("messages") << "/pc/queryMsgDetail" << QByteArray("pageNo=1&pageSize=20");
    QTest::newRow("read all, no fields") << "/pc/doReadMsg4Batch" << QByteArray();
    QTest::newRow("logout, no fields") << "/member/logout" << QByteArray();
}

void TestServerForms::operationsSendTheirFields()
{
    QFETCH(QString, path);
    QFETCH(QByteArray, body);
    const Outcome outcome = run(operations().value(path));
    QCOMPARE(outcome.successCalls, 1);
    const FakeRequest request = m_service.requests().last();
    // Operations without fields are also sent as POST, with the form content type and an empty
    // body.
    QCOMPARE(request.method, QByteArray("POST"));
    QCOMPARE(request.path, path);
    QCOMPARE(request.body, body);
    QCOMPARE(request.headers.value("content-type"), QByteArray("application/x-www-form-urlencoded"));
    QCOMPARE(QString::fromUtf8(request.headers.value("user-agent")), GlobalSettings::customUserAgent());
    // No cookie is in the settings at this point, so the header must be absent altogether.
    QVERIFY(!request.headers.contains("cookie"));
}

void TestServerForms::serviceCodesAndFaults_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("fault");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("errorCode");

    for (const QString &path : operations().keys()) {
        const QByteArray name = path.toLatin1();
        // The -1 is a filler: the error code is compared only in rows that expect an error.
        QTest::newRow(QByteArray(name + " data").constData()) << path << 200 << int(FakeFault::None) << "success" << -1;
        // The HTTP exchange itself succeeds here; the code in the service's reply makes it an
        // error, and that code reaches the callback unchanged.
        QTest::newRow(QByteArray(name + " code 501").constData()) << path << 501 << int(FakeFault::None) << "error" << 501;
        // A failure at HTTP level is reported as Qt's QNetworkReply error value, which is 401 for
        // InternalServerError, and not as the status 500.
        QTest::newRow(QByteArray(name + " HTTP 500").constData())
            << path << 200 << int(FakeFault::ServerError) << "error" << int(QNetworkReply::InternalServerError);
        // The transfer succeeds but the body is not JSON, which must still end in the error
        // callback.
        QTest::newRow(QByteArray(name + " HTML").constData())
            << path << 200 << int(FakeFault::NotJson) << "error" << int(QNetworkReply::UnknownContentError);
    }
}

void TestServerForms::serviceCodesAndFaults()
{
    QFETCH(QString, path);
    QFETCH(int, code);
    QFETCH(int, fault);
    QFETCH(QString, expected);
    QFETCH(int, errorCode);

    const QJsonObject data{{QStringLiteral("list"), QJsonArray{QJsonObject{{QStringLiteral("title"), "t"}}}}};
    m_service.setRouteReply(path, code, data);
    m_service.setFault(path, FakeFault(fault));
    const Outcome outcome = run(operations().value(path), expected != QLatin1String("none"));
    // Put back before the comparisons: a failing QCOMPARE returns from the function at once, and
    // the fault would then spoil later tests of the same path.
    m_service.setFault(path, FakeFault::None);
    m_service.setRouteReply(path, 200, QJsonValue::Undefined);

    // Both counts are checked in every row, so a second call of the right callback fails as surely
    // as a call of the wrong one.
    QCOMPARE(outcome.successCalls, expected == QLatin1String("success") ? 1 : 0);
    QCOMPARE(outcome.errorCalls, expected == QLatin1String("error") ? 1 : 0);
    if (expected == QLatin1String("success"))
        QCOMPARE(outcome.document.object().value(QStringLiteral("data")).toObject(), data);
    if (expected == QLatin1String("error")) {
        QCOMPARE(outcome.code, errorCode);
        // Only the service's own refusal has its message text checked; the other error rows
        // compare just the code.
        if (errorCode == 501)
            QCOMPARE(outcome.message, QStringLiteral("refused"));
    }
}

void TestServerForms::cookiesTravelWithFormRequests()
{
    GlobalSettings *settings = GlobalSettings::instance();
    QNetworkCookie session("SESSION", "abc");
    session.setDomain(settings->setting(GlobalSettings::CookieMatchDomain));
    settings->onWebEngineCookieAdded(session);
    const Outcome outcome = run(operations().value(QStringLiteral("/pc/doReadMsg4Batch")));
    // Removed before the checks, so that a failing one cannot leave the cookie in the shared
    // settings.
    settings->onWebEngineCookieRemoved(session);
    QCOMPARE(outcome.successCalls, 1);
    QCOMPARE(m_service.requests().last().headers.value("cookie"), QByteArray("SESSION=abc"));
}

void TestServerForms::secureCookiesStayOffPlainHttp()
{
    // The stand-in speaks plain http, as a service address of "http://" does.
    GlobalSettings *settings = GlobalSettings::instance();
    QNetworkCookie session("SESSION", "abc");
    QNetworkCookie secure("TOKEN", "only-over-https");
    secure.setSecure(true);
    // Loops over pointers so that the domain is set on the two cookies themselves, and the
    // removals below are given the same cookies that were added.
    for (QNetworkCookie *cookie : {&session, &secure}) {
        cookie->setDomain(settings->setting(GlobalSettings::CookieMatchDomain));
        settings->onWebEngineCookieAdded(*cookie);
    }
    const Outcome outcome = run(operations().value(QStringLiteral("/pc/doReadMsg4Batch")));
    settings->onWebEngineCookieRemoved(session);
    settings->onWebEngineCookieRemoved(secure);
    QCOMPARE(outcome.successCalls, 1);
    // The session cookie shows that cookies do travel on this request, so the missing TOKEN is due
    // to its secure flag. Comparing the whole header also rules out a leftover separator.
    QCOMPARE(m_service.requests().last().headers.value("cookie"), QByteArray("SESSION=abc"));
}

// Creates a QCoreApplication, which gives the network code its event loop without needing a
// display.
QTEST_GUILESS_MAIN(TestServerForms)
#include "tst_serverforms.moc"
