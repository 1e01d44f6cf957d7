/*
 * Runs the JSON, multipart and signed operations of ServerRequest against a local FakeService and
 * checks the requests as they arrive there. A data function pairs an operation, held as a
 * callable, with the expected path, body or field names; the test hands it to runOperation, gets
 * an Outcome with the callback counts and the reply, and then reads the request from the service's
 * log. initTestCase must come first, because it starts the service and points RequestHost at it.
 * The tests share that service and its log, so a test that changes faults, keys or cookies takes
 * the change back before its comparisons.
 */
#include "FakeService.h"
#include "ServerRequestTestSupport.h"

#include "Core/GlobalSettings.h"
#include "Network/CustomUrlQuery.h"
#include "Network/ServerRequest.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QNetworkCookie>
#include <QNetworkReply>
#include <QTemporaryDir>
#include <QTest>

class TestServerJson : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void jsonOperationsSendCompactBodies_data();
    void jsonOperationsSendCompactBodies();
    void multipartUploadCarriesFileAndTaskId();
    void unreadableSubtitleIsNotSent();
    void refusedExpectationIsSentOnceMoreWithout_data();
    void refusedExpectationIsSentOnceMoreWithout();
    void signatureVectors();
    void signedOperationsAreAccepted_data();
    void signedOperationsAreAccepted();
    void wrongKeyIsRefused();
    void pushedLinesAreStoredWithRisingStamps();

private:
    // One service for the whole class: a test reads the last logged request, or notes the log's
    // size first and looks at what came after.
    FakeService m_service;
    // Holds the subtitle files that the uploads read; QTemporaryDir deletes the directory with its
    // content when the test object goes.
    QTemporaryDir m_dir;
};

void TestServerJson::initTestCase()
{
    // If a check in initTestCase fails, Qt Test runs none of the test functions, so they never
    // meet a service that is not listening.
    QVERIFY(m_service.listen());
    QVERIFY(m_dir.isValid());
    GlobalSettings::instance()->setSetting(GlobalSettings::RequestHost, m_service.baseUrl());
}

void TestServerJson::jsonOperationsSendCompactBodies_data()
{
    QTest::addColumn<Operation>("operation");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("body");
    using S = ServerRequest::Success;
    using E = ServerRequest::Error;
    // Here -1 is a value and goes out as "snapId":-1, unlike the -1 area of the AI task below,
    // which leaves its field out.
    QTest::newRow("lines of a part") << Operation([](S s, E e) { ServerRequest::querySubUnitContent(11, -1, s, e); })
                                     << "/pc/queryTransSubs" << QByteArray(R"({"partId":11,"snapId":-1})");
    QTest::newRow("AI task, optional fields left out")
        << Operation([](S s, E e) { ServerRequest::createTask(QStringLiteral("名 a"), 3, true, -1, QString(), s, e); })
        << "/pc/synctask/createAiTask" << QByteArray(R"({"isTrans":1,"lang":3,"taskName":"名 a"})");
    // A language of 0 and isTrans of 0 are still sent, so zero must not be taken for a field left
    // out.
    QTest::newRow("AI task, all fields")
        << Operation([](S s, E e) { ServerRequest::createTask(QStringLiteral("t"), 0, false, 2, QStringLiteral("2027-01-01"), s, e); })
        << "/pc/synctask/createAiTask"
        << QByteArray(R"({"isTrans":0,"lang":0,"taskEndTime":"2027-01-01","taskName":"t","transArea":2})");
    // The names go in as b, a and must come out so; sorting them would break this row. The -1
    // leaves no field in the body.
    QTest::newRow("batch tasks keep the name order")
        << Operation([](S s, E e) {
               ServerRequest::createTasks(QStringLiteral("m"), {QStringLiteral("b"), QStringLiteral("a")}, 5, -1, s, e);
           })
        << "/pc/synctask/createBatchTask" << QByteArray(R"({"majorTaskName":"m","minorTaskNames":["b","a"],"transLang":5})");
    QTest::newRow("Chinese conversion, empty list")
        << Operation([](S s, E e) { ServerRequest::convertChinese(2, {}, s, e); }) << "/pc/formatChinese"
        << QByteArray(R"({"chineseType":2,"contents":[]})");
}

void TestServerJson::jsonOperationsSendCompactBodies()
{
    QFETCH(Operation, operation);
    QFETCH(QString, path);
    QFETCH(QByteArray, body);
    const Outcome outcome = runOperation(operation);
    QCOMPARE(outcome.successCalls, 1);
    // Safe to take the last entry because the success count was checked first: this operation's
    // own request has arrived by then.
    const FakeRequest request = m_service.requests().last();
    QCOMPARE(request.path, path);
    QCOMPARE(request.headers.value("content-type"), QByteArray("application/json"));
    // Compared byte for byte, so a space or another key order fails; the keys of the expected
    // bodies stand in alphabetical order.
    QCOMPARE(request.body, body);
    QVERIFY(!request.headers.contains("cookie"));
}

void TestServerJson::multipartUploadCarriesFileAndTaskId()
{
    // The space in the name shows whether the file name in the part's header is quoted and left
    // whole.
    const QString path = m_dir.filePath(QStringLiteral("a b.srt"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QVERIFY(file.write("1\r\n00:00:01,000 --> 00:00:02,000\r\nhi\r\n") > 0);
    // Closing flushes the buffer; the upload opens the file by its path and would otherwise find
    // it short.
    file.close();
    GlobalSettings *settings = GlobalSettings::instance();
    QNetworkCookie session("SESSION", "abc");
    // The cookie takes its domain from the setting the cookies are matched by; with a foreign
    // domain the cookie header checked below would be missing.
    session.setDomain(settings->setting(GlobalSettings::CookieMatchDomain));
    settings->onWebEngineCookieAdded(session);
    const Outcome outcome = runOperation([path](ServerRequest::Success s, ServerRequest::Error e) {
        ServerRequest::uploadSubtitle(7, path, s, e);
    });
    // Removed before the first comparison: a failing QCOMPARE returns from the function at once
    // and would leave the session to the later tests.
    settings->onWebEngineCookieRemoved(session);
    QCOMPARE(outcome.successCalls, 1);
    const FakeRequest request = m_service.requests().last();
    QCOMPARE(request.path, QStringLiteral("/upload4Pc/uploadSrt4Detail"));
    QVERIFY(request.headers.value("content-type").startsWith("multipart/form-data; boundary="));
    QCOMPARE(request.headers.value("cookie"), QByteArray("SESSION=abc"));
    const int filePart = request.body.indexOf("form-data; name=srt;filename=\"a b.srt\"");
    // The empty line ends the part's header and the line break after 7 ends its value, so a task
    // id such as 70 does not match.
    const int idPart = request.body.indexOf("form-data; name=\"taskId\"\r\n\r\n7\r\n");
    // indexOf gives -1 for a missing text, and 0 cannot be right either, since the boundary line
    // stands before the part. With filePart positive, the two checks that follow also rule out -1
    // and fix the order: file first, task id after it.
    QVERIFY(filePart > 0);
    QVERIFY(request.body.indexOf("00:00:01,000 --> 00:00:02,000") > filePart);
    QVERIFY(idPart > filePart);
}

void TestServerJson::unreadableSubtitleIsNotSent()
{
    const int before = m_service.requests().size();
    // The file is never created, so opening it has to fail before there is anything to send.
    const QString missing = m_dir.filePath(QStringLiteral("missing.srt"));
    const Outcome outcome = runOperation([missing](ServerRequest::Success s, ServerRequest::Error e) {
        ServerRequest::uploadSubtitleWithoutTask(missing, s, e);
    });
    QCOMPARE(outcome.errorCalls, 1);
    QCOMPARE(outcome.code, int(QNetworkReply::ProtocolFailure));
    QVERIFY(!outcome.message.isEmpty());
    // Keeps the event loop running, so that a request sent by mistake would reach the log before
    // its size is compared.
    QTest::qWait(200);
    QCOMPARE(m_service.requests().size(), before);
}

void TestServerJson::refusedExpectationIsSentOnceMoreWithout_data()
{
    QTest::addColumn<Operation>("operation");
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("refusesAlways"); // 417 whatever the request carries
    using S = ServerRequest::Success;
    using E = ServerRequest::Error;
    // Written in the data function because the multipart row captures its path; the file stays in
    // m_dir until the test runs.
    const QString subtitle = m_dir.filePath(QStringLiteral("expect.srt"));
    QFile file(subtitle);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QVERIFY(file.write("1\r\n00:00:01,000 --> 00:00:02,000\r\nhi\r\n") > 0);
    file.close();
    QTest::newRow("form") << Operation([](S s, E e) { ServerRequest::queryTechInfo(s, e); })
                          << "/mainpage/queryTechInfo" << false;
    QTest::newRow("JSON") << Operation([](S s, E e) { ServerRequest::convertChinese(1, {QStringLiteral("a")}, s, e); })
                          << "/pc/formatChinese" << false;
    QTest::newRow("multipart") << Operation([subtitle](S s, E e) { ServerRequest::uploadSubtitle(7, subtitle, s, e); })
                               << "/upload4Pc/uploadSrt4Detail" << false;
    QTest::newRow("refused again") << Operation([](S s, E e) {
        ServerRequest::postForm(QStringLiteral("/refuses/always"), CustomUrlQuery(), s, e);
    }) << "/refuses/always" << true;
}

void TestServerJson::refusedExpectationIsSentOnceMoreWithout()
{
    // A proxy of HTTP/1.0 on the way knows no "100 Continue" and refuses the
    // announcement with 417.
    QFETCH(Operation, operation);
    QFETCH(QString, path);
    QFETCH(bool, refusesAlways);
    // Two kinds of refusal. With RefuseExpect the repeat without the header gets through and ends
    // in one success. A route that answers 417 to everything refuses the repeat as well, which
    // must end in one error and no third request.
    if (refusesAlways) {
        m_service.addRoute("POST", path, [](const FakeRequest &) {
            FakeReply reply;
            reply.status = 417;
            reply.contentType = "text/html";
            reply.body = "<html><body>Expectation Failed</body></html>";
            return reply;
        });
    } else {
        m_service.setFault(path, FakeFault::RefuseExpect);
    }
    const int before = m_service.requests().size();
    const Outcome outcome = runOperation(operation, {}, 300);
    m_service.setFault(path, FakeFault::None);
    // Cuts the log to this row's own requests. Exactly two means one repeat, also in the row that
    // is refused again.
    QList<FakeRequest> sent = m_service.requests().mid(before);
    QCOMPARE(sent.size(), 2);
    QCOMPARE(sent.at(0).path, path);
    QCOMPARE(sent.at(1).path, path);
    QCOMPARE(sent.at(0).headers.value("expect"), QByteArray("100-continue"));
    QVERIFY(!sent.at(1).headers.contains("expect"));
    // The second request carries the whole body, the form's boundary matching its type.
    QCOMPARE(sent.at(1).body.size(), sent.at(0).body.size());
    const QByteArray type = sent.at(1).headers.value("content-type");
    if (type.startsWith("multipart/")) {
        // The 9 is the length of "boundary="; what follows is the boundary, whose quotes belong to
        // the header and do not appear in the body.
        const QByteArray boundary = type.mid(type.indexOf("boundary=") + 9).replace('"', "");
        QVERIFY2(sent.at(1).body.startsWith("--" + boundary), type.constData());
        // The repeat needs the file's text again, so a file device left at its end by the first
        // sending would show here.
        QVERIFY(sent.at(1).body.contains("00:00:01,000 --> 00:00:02,000"));
    }
    QCOMPARE(outcome.successCalls, refusesAlways ? 0 : 1);
    QCOMPARE(outcome.errorCalls, refusesAlways ? 1 : 0);
}

// Fixed inputs with fixed results guard the order and encoding of the signed parts, which a
// service sharing the same mistake would not reveal.
void TestServerJson::signatureVectors()
{
    QCOMPARE(ServerRequest::makePushSign("k3yk3yk3yk3yk3y1", QStringLiteral("1700000000000"),
                                         QStringLiteral("fileMd5=ab&uploadSize=5")),
             QStringLiteral("9b50877b069f52b04ea5cf0caf3513419d8bfc8c"));
    // This call and the next differ in the task id alone, -1 against 0, and must give different
    // signatures: 0 is a task, as in the rows of signedOperationsAreAccepted.
    QCOMPARE(ServerRequest::makeTranslateSign("trkey", QStringLiteral("你好 a"), -1, QStringLiteral("en"), QStringLiteral("cn")),
             QStringLiteral("83f0986fe119b8a8b010a1f9c7da7d5f"));
    QCOMPARE(ServerRequest::makeTranslateSign("trkey", QStringLiteral("你好 a"), 0, QStringLiteral("en"), QStringLiteral("cn")),
             QStringLiteral("c91717d4258e9e7c0d094bd093ff4a57"));
}

void TestServerJson::signedOperationsAreAccepted_data()
{
    QTest::addColumn<Operation>("operation");
    QTest::addColumn<QStringList>("keys");
    using S = ServerRequest::Success;
    using E = ServerRequest::Error;
    // An unescaped & in the file name would split the body into one pair more and upset the list
    // of keys.
    QTest::newRow("announce") << Operation([](S s, E e) { ServerRequest::initUpload(3, QStringLiteral("a b&c.mp4"), "ab", 10, s, e); })
                              << QStringList{"fileMd5", "fileName", "taskId", "totalSize", "t", "sign"};
    QTest::newRow("progress") << Operation([](S s, E e) { ServerRequest::setUpdateProgress("ab", 5, s, e); })
                              << QStringList{"fileMd5", "uploadSize", "t", "sign"};
    QTest::newRow("complete") << Operation([](S s, E e) { ServerRequest::uploadComplete("ab", 3, s, e); })
                              << QStringList{"fileMd5", "taskId", "t", "sign"};
    // A raw + in a form reads as a space, so the text has to be escaped to arrive as it was
    // signed. The id -1 leaves taskId out, while the next row sends 0.
    QTest::newRow("translate without task") << Operation([](S s, E e) {
        ServerRequest::translate(QStringLiteral("1+1 = 2"), "en", "cn", -1, s, e);
    }) << QStringList{"txt", "from", "to", "sk"};
    QTest::newRow("translate, task 0") << Operation([](S s, E e) {
        ServerRequest::translate(QStringLiteral("你好"), "cn", "en", 0, s, e);
    }) << QStringList{"txt", "from", "to", "taskId", "sk"};
}

void TestServerJson::signedOperationsAreAccepted()
{
    QFETCH(Operation, operation);
    QFETCH(QStringList, keys);
    const Outcome outcome = runOperation(operation);
    QCOMPARE(outcome.errorCalls, 0);
    QCOMPARE(outcome.successCalls, 1);
    QStringList sent;
    // Takes the name before the first = of each pair. The list comparison then checks presence and
    // order together; values are left out, as t changes from run to run.
    for (const QByteArray &pair : m_service.requests().last().body.split('&'))
        sent << QString::fromLatin1(pair.left(pair.indexOf('=')));
    QCOMPARE(sent, keys);
}

void TestServerJson::wrongKeyIsRefused()
{
    // The keys change at the service alone; the operations go on signing with their own, so both
    // signatures must be refused.
    m_service.setPushKey("another-key-0000");
    m_service.setTranslateKey("another-key-0000");
    const Outcome announce = runOperation([](ServerRequest::Success s, ServerRequest::Error e) {
        ServerRequest::setUpdateProgress("ab", 5, s, e);
    });
    const Outcome translation = runOperation([](ServerRequest::Success s, ServerRequest::Error e) {
        ServerRequest::translate(QStringLiteral("x"), "en", "cn", 4, s, e);
    });
    // The other keys go before the comparisons, because a failed one returns early and the next
    // test would be refused too.
    m_service.setPushKey(QByteArray());
    m_service.setTranslateKey(QByteArray());
    QCOMPARE(announce.code, 401);
    QCOMPARE(translation.code, 401);
}

void TestServerJson::pushedLinesAreStoredWithRisingStamps()
{
    const QJsonArray lines{QJsonObject{{"start", 0}, {"end", 1000}, {"orig", "a"}}};
    const auto push = [&lines](ServerRequest::Success s, ServerRequest::Error e) {
        ServerRequest::syncPartContentToServer(1, 9, lines, s, e);
    };
    const Outcome first = runOperation(push);
    const Outcome second = runOperation(push);
    // After two equal pushes the part holds the lines once: a push replaces what is stored and
    // does not append.
    QCOMPARE(m_service.storedLines(9), lines);
    // A missing or non-numeric value reads as 0, so a reply without a stamp fails the first check
    // below. The second wants a strictly greater stamp even for two pushes in quick succession.
    const auto stamp = [](const Outcome &o) {
        // The part's new stamp is the whole "data".
        return qint64(o.document.object().value("data").toDouble());
    };
    QVERIFY(stamp(first) > 0);
    QVERIFY(stamp(second) > stamp(first));
}

// Runs on a QCoreApplication, so no display is needed. The moc file is included below because a
// Q_OBJECT class defined in a .cpp needs its generated code in the same unit.
QTEST_GUILESS_MAIN(TestServerJson)
#include "tst_serverjson.moc"
