/*
 * Calls ServerRequest operations directly, without runOperation, against a FakeService whose
 * answer for the path is scripted beforehand. A table row holds the operation with its expected
 * path and body, and the test runs it twice: once answered with data and once with a refusal.
 * Since the callbacks come later through the event loop, the tests count them and wait on the
 * counters. The service is shared by the rows, so its log is read from the end or by its growth.
 */
#include "FakeService.h"
#include "ServerRequestTestSupport.h"

#include "Core/GlobalSettings.h"
#include "Network/ServerRequest.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTest>

#include <functional>
#include <memory>

namespace {

using S = ServerRequest::Success;
using E = ServerRequest::Error;

} // namespace

// The message, contact-group and not-yet-called operations: each posts its
// exact fields to its path and hands the whole reply on; the five without a
// service operation send nothing and call nothing.
class TestServerMessages : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void operationsPostTheirFields_data();
    void operationsPostTheirFields();
    void operationsWithoutServiceSendNothing_data();
    void operationsWithoutServiceSendNothing();

private:
    FakeService m_service;
};

void TestServerMessages::initTestCase()
{
    // Must succeed before the address is stored, since the operations take their host from
    // RequestHost.
    QVERIFY(m_service.listen());
    GlobalSettings::instance()->setSetting(GlobalSettings::RequestHost, m_service.baseUrl());
}

void TestServerMessages::operationsPostTheirFields_data()
{
    QTest::addColumn<Operation>("operation");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("body");

    // An operation without parameters posts an empty body, yet still with the form content type
    // that the test checks.
    QTest::newRow("unread messages") << Operation([](S s, E e) { ServerRequest::queryUnreadMessages(s, e); })
                                     << "/pc/queryMineHasUnreadMsg" << QByteArray();
    QTest::newRow("contact groups") << Operation([](S s, E e) { ServerRequest::queryContactGroups(s, e); })
                                    << "/pc/queryChatGroups" << QByteArray();
    QTest::newRow("group detail") << Operation([](S s, E e) { ServerRequest::queryContactGroupDetail(12, 1, s, e); })
                                  << "/pc/queryContactGroupDetail" << QByteArray("groupId=12&isOrg=1");
    // A negative group id is passed on as it is, and isOrg 0 is written out: neither value means
    // that the field is left out.
    QTest::newRow("chat group, negative id")
        << Operation([](S s, E e) { ServerRequest::createChatGroup(-3, 0, s, e); }) << "/pc/createChatGroup"
        << QByteArray("groupId=-3&isOrg=0");
    QTest::newRow("product info") << Operation([](S s, E e) { ServerRequest::queryProductInfo(s, e); })
                                  << "/mainpage/queryProductInfo" << QByteArray();
    QTest::newRow("task snapshots") << Operation([](S s, E e) { ServerRequest::queryTaskSnapshots(0, s, e); })
                                    << "/pc/querySnapshots" << QByteArray("taskId=0");
    // The call takes no parameter, but the service still needs the fixed field name=AREA.
    QTest::newRow("translation areas") << Operation([](S s, E e) { ServerRequest::listTranslationArea(s, e); })
                                       << "/generateDictSelect" << QByteArray("name=AREA");
}

void TestServerMessages::operationsPostTheirFields()
{
    QFETCH(Operation, operation);
    QFETCH(QString, path);
    QFETCH(QByteArray, body);

    // The row's own tag travels in the data, so an answer meant for another row cannot pass for
    // this one.
    const QJsonObject data{{QStringLiteral("row"), QString::fromLatin1(QTest::currentDataTag())}};
    m_service.setRouteReply(path, 200, data);
    // Document and counter are shared with the callbacks because a failed wait returns from the
    // test while the request may still be open; a late callback then writes to memory that still
    // exists.
    auto document = std::make_shared<QJsonDocument>();
    auto calls = std::make_shared<int>(0);
    operation([document, calls](const QJsonDocument &d) { *document = d;
                  ++*calls;
              },
              [calls](int code, const QString &message) {
                  // An error counts as a call too, so the wait ends at once and the printed code
                  // explains why the document comparison below fails.
                  qWarning() << code << message;
                  ++*calls;
              });
    QVERIFY(QTest::qWaitFor([calls] { return *calls > 0; }, 30000));
    // The wait ends at the first call; this check then sees whether a second one came with it.
    QCOMPARE(*calls, 1);
    QCOMPARE(document->object().value(QStringLiteral("data")).toObject(), data);
    const FakeRequest request = m_service.requests().last();
    QCOMPARE(request.method, QByteArray("POST"));
    QCOMPARE(request.path, path);
    QCOMPARE(request.body, body);
    QCOMPARE(request.headers.value("content-type"), QByteArray("application/x-www-form-urlencoded"));

    // A refusal of the service reaches the error callback with its code.
    m_service.setRouteReply(path, 403, QJsonValue::Undefined);
    // Starts at 0, which means no answer yet. The success callback is empty, so a refusal wrongly
    // taken for success leaves the 0 and the wait runs out.
    auto code = std::make_shared<int>(0);
    operation([](const QJsonDocument &) {}, [code](int c, const QString &) { *code = c; });
    QVERIFY(QTest::qWaitFor([code] { return *code != 0; }, 30000));
    QCOMPARE(*code, 403);
}

void TestServerMessages::operationsWithoutServiceSendNothing_data()
{
    // No path or body column: nothing may arrive that could be compared with them.
    QTest::addColumn<Operation>("operation");
    QTest::newRow("create groups") << Operation([](S s, E e) { ServerRequest::createContactGroups("g", s, e); });
    QTest::newRow("rename group") << Operation([](S s, E e) { ServerRequest::modifyContactGroupName(1, "g", s, e); });
    QTest::newRow("add members") << Operation([](S s, E e) { ServerRequest::addGroupMembers(1, "g", {"a"}, s, e); });
    QTest::newRow("remove members") << Operation([](S s, E e) { ServerRequest::removeContactByGroup(1, {"a"}, s, e); });
    QTest::newRow("remove groups") << Operation([](S s, E e) { ServerRequest::removeContactGroups({"1"}, s, e); });
}

void TestServerMessages::operationsWithoutServiceSendNothing()
{
    QFETCH(Operation, operation);
    const int before = m_service.requests().size();
    int calls = 0;
    operation([&calls](const QJsonDocument &) { ++calls; }, [&calls](int, const QString &) { ++calls; });
    // The event loop runs during this pause, so a late callback or a late request would be counted
    // before the two comparisons.
    QTest::qWait(200);
    QCOMPARE(calls, 0);
    QCOMPARE(m_service.requests().size(), before);
}

// These tests need an event loop but no windows, so a QCoreApplication is enough.
QTEST_GUILESS_MAIN(TestServerMessages)
#include "tst_servermessages.moc"
