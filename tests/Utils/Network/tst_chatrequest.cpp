/*
 * Drives the ChatRequest singleton and Common::asyncWebRequest against a FakeService, checking
 * both what goes out (path, query, body) and what comes back through signals or callbacks. The
 * client and the service are shared by all cases, and QTest runs the slots in declaration order.
 * The login cases therefore come first: they leave behind the a2 key, the tiny id and the polling
 * id that the later operations are expected to send. A case run by itself lacks that state. Faults
 * and replies set on the service stay until they are replaced.
 */
#include "FakeService.h"

#include "Core/Common.h"
#include "Core/GlobalSettings.h"
#include "Network/ChatRequest.h"

#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>

#include <functional>
#include <memory>

namespace {

using Call = std::function<void(ChatRequest *)>;

} // namespace

// The macro specialises a Qt template and has to stand at global scope, outside the unnamed
// namespace that holds the alias. It lets a lambda travel through a QTest column.
Q_DECLARE_METATYPE(Call)

// The hosted messaging client against its stand-in on loopback.
class TestChatRequest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void loginRunsTheWholeSequence();
    void failedLoginStillGoesOn();
    void operationsPostTheirBodies_data();
    void operationsPostTheirBodies();
    void groupInfoGoesToTheCallbackWhenGiven();
    void asyncRequestAnswers_data();
    void asyncRequestAnswers();

private:
    ChatRequest *m_chat = nullptr;
    FakeService m_service;
};

void TestChatRequest::initTestCase()
{
    QVERIFY(m_service.listen());
    // The user's name and signature hold characters with a meaning in a query string, so a missing
    // escape shows up as a refused login.
    m_service.addChatUser(QStringLiteral("ann&x=1"), QStringLiteral("sig+/=="));
    GlobalSettings::instance()->setSetting(GlobalSettings::ChatAppID, QStringLiteral("1400123456"));
    m_chat = ChatRequest::instance();
    // A second call must give the same object, since the state of one case is read by the next.
    QCOMPARE(m_chat, ChatRequest::instance());
    // The host is given with a trailing slash; the next check makes sure it is joined to
    // "/v4/openim/" with one slash and not two.
    m_chat->setHost(m_service.baseUrl() + QStringLiteral("/"));
    QCOMPARE(m_chat->chatBaseUrl(), m_service.baseUrl() + QStringLiteral("/v4/openim/"));
}

void TestChatRequest::loginRunsTheWholeSequence()
{
    // The identifier and signature hold "&", "=", "+" and "/": they arrive
    // as sent, without adding a parameter.
    m_chat->setIdentifier(QStringLiteral("ann&x=1"));
    m_chat->setUserSign(QStringLiteral("sig+/=="));
    // Both spies exist before login() is called, so neither signal can be missed.
    QSignalSpy loggedIn(m_chat, &ChatRequest::onLogin);
    QSignalSpy pollingId(m_chat, &ChatRequest::onLongPollingId);
    // The service keeps the requests of earlier cases; this mark lets the test look at its own
    // only.
    const int before = m_service.requests().size();
    m_chat->login();
    // The polling id is the last step of the sequence, so once its signal is in, the login signal
    // must have come too and is counted without a further wait.
    QVERIFY(pollingId.wait(30000));
    QCOMPARE(loggedIn.count(), 1);
    QCOMPARE(m_chat->a2Key(), QStringLiteral("a2-ann&x=1"));
    QCOMPARE(m_chat->tinyId(), QStringLiteral("144115212345"));
    QCOMPARE(m_chat->authKeyValue(), QStringLiteral("auth-key"));
    QCOMPARE(m_chat->longPollingId(), QStringLiteral("polling-7"));
    QVERIFY(pollingId.first().first().toString().contains(QLatin1String("polling-7")));

    const QList<FakeRequest> requests = m_service.requests().mid(before);
    // Three requests and no more: login, authkey, getlongpollingid, in that order. A repeated or
    // skipped step changes the count.
    QCOMPARE(requests.size(), 3);
    QCOMPARE(requests.at(0).path, QStringLiteral("/v4/openim/login"));
    // An unescaped "&" in "ann&x=1" would split the identifier and give a fifth parameter, x.
    QCOMPARE(requests.at(0).query.queryItems(QUrl::FullyDecoded).size(), 4);
    QCOMPARE(requests.at(0).query.queryItemValue(QStringLiteral("identifier"), QUrl::FullyDecoded),
             QStringLiteral("ann&x=1"));
    // A bare "+" may be read as a blank by a server, and "=" may be taken for a separator, so the
    // signature is compared after full decoding.
    QCOMPARE(requests.at(0).query.queryItemValue(QStringLiteral("usersig"), QUrl::FullyDecoded),
             QStringLiteral("sig+/=="));
    QCOMPARE(requests.at(0).query.queryItemValue(QStringLiteral("sdkappid")), QStringLiteral("1400123456"));
    QCOMPARE(requests.at(1).path, QStringLiteral("/v4/openim/authkey"));
    QCOMPARE(requests.at(2).path, QStringLiteral("/v4/openim/getlongpollingid"));
    // The polling id needs no arguments, yet the body has to be an empty JSON object and not zero
    // bytes.
    QCOMPARE(requests.at(2).body, QByteArray("{}"));
    QCOMPARE(requests.at(2).query.queryItemValue(QStringLiteral("contenttype")), QStringLiteral("json"));
}

void TestChatRequest::failedLoginStillGoesOn()
{
    // A refused login stores empty values and the later steps still run;
    // the listener sees the failure in the replies it is handed.
    ChatRequest *chat = m_chat;
    // Kept to show at the end that neither login changed who is logged in.
    const QString identifier = chat->identifier();
    // Only the signature is wrong; the user is known to the service, so the refusal comes from the
    // credentials.
    chat->setUserSign(QStringLiteral("wrong"));
    QSignalSpy loggedIn(chat, &ChatRequest::onLogin);
    QSignalSpy pollingId(chat, &ChatRequest::onLongPollingId);
    chat->login();
    QVERIFY(pollingId.wait(30000));
    // onLogin is emitted for a refused login as well, so a listener cannot take the signal itself
    // as proof of success.
    QCOMPARE(loggedIn.count(), 1);
    // The values of the earlier successful login must be overwritten, or later requests would go
    // out with a stale key.
    QVERIFY(chat->a2Key().isEmpty());
    QVERIFY(chat->tinyId().isEmpty());
    QVERIFY(chat->longPollingId().isEmpty());
    QVERIFY(pollingId.first().first().toString().contains(QLatin1String("FAIL")));
    // Logged in again for the cases below.
    chat->setUserSign(QStringLiteral("sig+/=="));
    chat->login();
    // The spy already holds one emission; wait() returns true for a new one, so this is the end of
    // the second login.
    QVERIFY(pollingId.wait(30000));
    QVERIFY(!chat->a2Key().isEmpty());
    QCOMPARE(chat->identifier(), identifier);
}

void TestChatRequest::operationsPostTheirBodies_data()
{
    QTest::addColumn<Call>("call");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("body");
    // The column holds the text made by SIGNAL(), since signals of different signatures cannot
    // share one pointer-to-member type in a column.
    QTest::addColumn<QByteArray>("signal"); // empty: none is emitted
    // Position of the reply among the signal's arguments: 0 when it is the only one, 1 when the
    // peer or group comes first.
    QTest::addColumn<int>("replyArgument");

    // "polling-7" is the id stored by the last login, so this row passes only after the login
    // cases.
    QTest::newRow("long polling") << Call([](ChatRequest *c) { c->longPolling(); }) << "/v4/openim/longpolling"
                                  << QByteArray(R"({"Timeout":null,"Cookie":{"NotifySeq":0,"NoticeSeq":1,"LongPollingId":"polling-7"}})")
                                  << QByteArray(SIGNAL(onLongPolling(QString))) << 0;
    QTest::newRow("messages") << Call([](ChatRequest *c) { c->getMsg(); }) << "/v4/openim/getmsg"
                              << QByteArray(R"({"Cookie":"","SyncFlag":0})") << QByteArray(SIGNAL(message(QString))) << 0;
    // The quote in the peer must be escaped in the JSON body but come back plain as the signal's
    // first argument.
    QTest::newRow("roaming, quote in the peer") << Call([](ChatRequest *c) { c->getRoamMsg(QStringLiteral("b\"ob"), 9); })
                                                << "/v4/openim/getroammsg"
                                                << QByteArray(R"({"Peer_Account":"b\"ob","MaxCnt":15,"LastMsgTime":0,"MsgKey":""})")
                                                << QByteArray(SIGNAL(roamMsg(QString, QString))) << 1;
    // The account in the body is not an argument of the call: it is the identifier set at login.
    QTest::newRow("joined groups") << Call([](ChatRequest *c) { c->getJoinedGroup(); })
                                   << "/v4/group_open_http_svc/get_joined_group_list"
                                   << QByteArray(R"({"Member_Account":"ann&x=1","ResponseFilter":{"GroupBaseInfoFilter":["Name"]}})")
                                   << QByteArray(SIGNAL(groupList(QString))) << 0;
    // The flag true is not part of the body; the client hands it back as the signal's third
    // argument.
    QTest::newRow("members") << Call([](ChatRequest *c) { c->getMemeberInfo(QStringLiteral("@TGS#1"), true); })
                             << "/v4/group_open_http_svc/get_group_member_info"
                             << QByteArray(R"({"GroupId":"@TGS#1","Offset":0,"Limit":200,"MemberInfoFilter":["Account","Role","JoinTime","LastSendMsgTime","ShutUpUntil"]})")
                             << QByteArray(SIGNAL(groupMemberInfo(QString, QString, bool))) << 1;
    // -1 and 20 must appear as JSON numbers; quoted they would be a different type to the service.
    QTest::newRow("group history, numbers unquoted")
        << Call([](ChatRequest *c) { c->getGroupMsg(QStringLiteral("g1"), 20, -1); })
        << "/v4/group_open_http_svc/group_msg_get" << QByteArray(R"({"GroupId":"g1","ReqMsgSeq":-1,"ReqMsgNumber":20})")
        << QByteArray(SIGNAL(groupMsg(QString, QString))) << 1;
    QTest::newRow("sessions") << Call([](ChatRequest *c) { c->getSession(30); }) << "/v4/recentcontact/get"
                              << QByteArray(R"({"From_Account":"ann&x=1","Count":30})") << QByteArray(SIGNAL(session(QString))) << 0;
    QTest::newRow("group info") << Call([](ChatRequest *c) { c->getGroupInfo(QStringLiteral("g2")); })
                                << "/v4/group_open_http_svc/get_group_info"
                                << QByteArray(R"({"GroupIdList":["g2"],"ResponseFilter":{"GroupBaseInfoFilter":["Name"]}})")
                                << QByteArray(SIGNAL(groupInfo(QString, QString))) << 1;
    // The caller supplies the whole body, which must go out byte for byte as UTF-8. No signal
    // answers it, so the reply index is -1 and unused.
    QTest::newRow("read report, text as given") << Call([](ChatRequest *c) { c->msgReadReport(QStringLiteral("{\"x\":\"名\"}")); })
                                                << "/v4/group_open_http_svc/msg_read_report"
                                                << QString::fromUtf8("{\"x\":\"名\"}").toUtf8() << QByteArray() << -1;
}

void TestChatRequest::operationsPostTheirBodies()
{
    QFETCH(Call, call);
    QFETCH(QString, path);
    QFETCH(QByteArray, body);
    QFETCH(QByteArray, signal);
    QFETCH(int, replyArgument);

    // Non-ASCII in the reply arrives as sent.
    const QByteArray reply = QString::fromUtf8(R"({"ActionStatus":"OK","Text":"你好 %1"})")
                                 .arg(QString::fromLatin1(QTest::currentDataTag()))
                                 .toUtf8();
    // The reply carries the row's name, so an answer left over from another row cannot pass for
    // this one.
    m_service.setChatReply(path, reply);
    std::unique_ptr<QSignalSpy> spy;
    // The spy stays null for a row without a signal, and that choice decides below what the test
    // waits for.
    if (!signal.isEmpty())
        spy.reset(new QSignalSpy(m_chat, signal.constData()));
    const int before = m_service.requests().size();
    call(m_chat);
    if (spy) {
        // A signal text that does not match a signal of the client gives an invalid spy; this
        // check reports it at once instead of after a 30 s wait.
        QVERIFY(spy->isValid());
        QVERIFY(spy->wait(30000));
        QCOMPARE(spy->count(), 1);
        QCOMPARE(spy->first().at(replyArgument).toString(), QString::fromUtf8(reply));
        // Only a three-argument signal has the flag; the size check keeps the two-argument ones
        // from being read past their end.
        if (replyArgument == 1 && spy->first().size() == 3)
            QCOMPARE(spy->first().at(2).toBool(), true);
        if (path.endsWith(QLatin1String("getroammsg")))
            QCOMPARE(spy->first().at(0).toString(), QStringLiteral("b\"ob"));
    } else {
        // With no signal to wait for, the arrival of the request at the service is the only sign
        // that the call was made.
        QVERIFY(QTest::qWaitFor([&] { return m_service.requests().size() > before; }, 30000));
    }
    const FakeRequest request = m_service.requests().last();
    QCOMPARE(request.method, QByteArray("POST"));
    QCOMPARE(request.path, path);
    QCOMPARE(request.body, body);
    // The login results have to be attached to each operation; the "&" inside the a2 key must
    // again survive the query.
    QCOMPARE(request.query.queryItemValue(QStringLiteral("tinyid")), QStringLiteral("144115212345"));
    QCOMPARE(request.query.queryItemValue(QStringLiteral("a2"), QUrl::FullyDecoded), QStringLiteral("a2-ann&x=1"));
    QCOMPARE(request.query.queryItemValue(QStringLiteral("sdkappid")), QStringLiteral("1400123456"));
}

void TestChatRequest::groupInfoGoesToTheCallbackWhenGiven()
{
    m_service.setChatReply(QStringLiteral("/v4/group_open_http_svc/get_group_info"), "{\"n\":1}");
    QSignalSpy info(m_chat, &ChatRequest::groupInfo);
    QString answer;
    // The callback is given in place of the signal: the answer goes to one of them, not both.
    m_chat->getGroupInfo(QStringLiteral("g3"), [&answer](const QString &reply) { answer = reply; });
    QVERIFY(QTest::qWaitFor([&answer] { return !answer.isEmpty(); }, 30000));
    QCOMPARE(answer, QStringLiteral("{\"n\":1}"));
    // Time for a late signal to turn up; without it the zero below would hold merely because the
    // check came too early.
    QTest::qWait(100);
    QCOMPARE(info.count(), 0);
}

void TestChatRequest::asyncRequestAnswers_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("method");
    QTest::addColumn<int>("fault");
    QTest::addColumn<QString>("expected");

    // The request has no identifier or signature, so the login is refused, but with status 200.
    // The body is then passed on unread, and the caller has to look at ActionStatus.
    QTest::newRow("body of a 200") << "/v4/openim/login" << "get" << int(FakeFault::None)
                                   << R"({"ActionStatus":"FAIL","ErrorCode":70001})";
    // For an HTTP error the callback gets the status as text and not the body.
    QTest::newRow("status of a 500") << "/v4/openim/getmsg" << "post" << int(FakeFault::ServerError) << "500";
    QTest::newRow("status of a 404") << "/nowhere" << "get" << int(FakeFault::None) << "404";
    // A connection that breaks has no status to report, so the fixed word "error" stands in for
    // it.
    QTest::newRow("dropped") << "/v4/openim/getmsg" << "post" << int(FakeFault::Drop) << "error";
    // An unknown method must still reach the callback, or a caller waiting for it would hang.
    QTest::newRow("unknown method") << "/v4/openim/getmsg" << "put" << int(FakeFault::None) << "method not support.";
}

void TestChatRequest::asyncRequestAnswers()
{
    QFETCH(QString, path);
    QFETCH(QString, method);
    QFETCH(int, fault);
    QFETCH(QString, expected);
    m_service.setFault(path, FakeFault(fault));
    QStringList answers;
    Common::asyncWebRequest(m_service.baseUrl() + path, method, QByteArray(),
                            [&answers](const QString &reply) { answers << reply; });
    QVERIFY(QTest::qWaitFor([&answers] { return !answers.isEmpty(); }, 30000));
    // Leaves time for a second call of the callback, which the list comparison would then show as
    // an extra entry.
    QTest::qWait(100);
    // Reset before the comparison, because a failing QCOMPARE leaves the function and the fault
    // would stay for the next row.
    m_service.setFault(path, FakeFault::None);
    QCOMPARE(answers, QStringList{expected});
}

QTEST_GUILESS_MAIN(TestChatRequest)
#include "tst_chatrequest.moc"
