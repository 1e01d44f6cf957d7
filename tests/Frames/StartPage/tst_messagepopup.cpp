/*
 * Drives a MessagePopup against a FakeService on this machine and checks what it lists, which
 * address a message leads to and when it reports that everything was read. The forward addresses
 * are tested as a plain function of the text, the hosts, the role and the mid, with no window. The
 * other tests set a route's reply first, then open or refresh the popup and wait for the service's
 * replied signal or for the list to fill. Service and settings are shared by all tests here, so a
 * fault that one test sets is taken back at its end.
 */
#include "MessagePopup/MessagePopup.h"
#include "FakeService.h"

#include "Core/GlobalSettings.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using K = GlobalSettings;

class TestMessagePopup : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void forwardAddresses_data();
    void forwardAddresses();
    void listsEveryMessageOfTheLatestReply();
    void clickOpensAndCloses();
    void readAllSignalsOnlyOnSuccess_data();
    void readAllSignalsOnlyOnSuccess();

private:
    // One service for the whole run: replies, faults and the request log carry over from one test
    // to the next.
    FakeService m_service;
};

void TestMessagePopup::initTestCase()
{
    // The service has to listen first, because its base URL becomes the host the popup sends
    // requests to.
    QVERIFY(m_service.listen());
    K::instance()->setSetting(K::RequestHost, m_service.baseUrl());
    K::instance()->setSetting(K::MainHost, QStringLiteral("https://main.example.com"));
    K::instance()->setSetting(K::WorkHost, QStringLiteral("https://work.example.com"));
}

void TestMessagePopup::forwardAddresses_data()
{
    QTest::addColumn<QString>("forward");
    QTest::addColumn<int>("role");
    QTest::addColumn<QString>("url");

    const QString work = QStringLiteral("https://work.example.com");
    const QString main = QStringLiteral("https://main.example.com");
    // The name arrives percent-encoded: %3Cb%3EIntro%3C/b%3E is <b>Intro</b>, and dropping the
    // tags leaves Intro. In the next row nothing is left after that, so the address carries no
    // taskName at all, just as when the name is missing.
    QTest::newRow("task with a tagged name") << "/bussi/detail?taskId=15&taskName=%3Cb%3EIntro%3C/b%3E" << 0
                                             << work + "/#/son-task-details/15?taskName=Intro";
    QTest::newRow("task name all tags") << "/bussi/detail?taskId=15&taskName=%3Cb%3E%3C/b%3E" << 0
                                        << work + "/#/son-task-details/15";
    QTest::newRow("task without name") << "/bussi/detail?taskId=16" << 0 << work + "/#/son-task-details/16";
    // The name is decoded for the tag removal and has to come out encoded again: the space as %20
    // and the é as its two UTF-8 bytes, %C3%A9.
    QTest::newRow("name with space and non-ASCII") << "/bussi/detail?taskId=1&taskName=a%20%C3%A9" << 0
                                                   << work + "/#/son-task-details/1?taskName=a%20%C3%A9";
    // This text contains both the member and the task path. The task has to win, otherwise role 3
    // would lead to the company page.
    QTest::newRow("task tested before member") << "/member/detail/bussi/detail?taskId=2" << 3
                                               << work + "/#/son-task-details/2";
    // The query of the forward text (x=1) is not passed on; the address has a fixed one of its
    // own.
    QTest::newRow("practice") << "/practise/detail?x=1" << 0 << main + "/html/practice/detail.html?isInvite=1";
    QTest::newRow("acert") << "/member/acert" << 0 << work + "/#/account/base-info";
    QTest::newRow("cert") << "/member/cert" << 0 << work + "/#/account/base-info";
    // Only roles 3 and 1 have a member page, and mid=42 comes from the settings the test fills in.
    // Other roles, including -1, give an empty address.
    QTest::newRow("member, company role") << "/member/detail" << 3 << main + "/html/userhome/index-company.html?mid=42";
    QTest::newRow("member, personal role") << "/member/detail" << 1 << main + "/html/userhome/index-unit.html?mid=42";
    QTest::newRow("member, other role") << "/member/detail" << 5 << QString();
    QTest::newRow("member, no login data") << "/member/detail" << -1 << QString();
    QTest::newRow("quick order") << "/dailyOrder/detail?orderId=9&orderNum=A1" << 0
                                 << work + "/#/quick-translation-details/9?name=A1";
    QTest::newRow("professional order") << "/proOrder/detail?orderId=8&orderNum=B2" << 0
                                        << work + "/#/professional-translation-details/8?name=B2";
    QTest::newRow("unknown") << "/somewhere/else" << 0 << QString();
    QTest::newRow("case matters") << "/Bussi/Detail?taskId=3" << 0 << QString();
}

void TestMessagePopup::forwardAddresses()
{
    QFETCH(QString, forward);
    QFETCH(int, role);
    QFETCH(QString, url);
    // Role and mid are set before the call because forwardUrl() takes only the text and has no
    // other way to get them.
    K::instance()->role = role;
    K::instance()->mid = 42;
    QCOMPARE(MessagePopup::forwardUrl(forward), url);
}

void TestMessagePopup::listsEveryMessageOfTheLatestReply()
{
    QJsonArray first;
    // 25 entries are more than the 20 the request asks for, so the test also shows that the popup
    // lists what the reply holds and does not cut it at the page size.
    for (int i = 0; i < 25; ++i)
        first.append(QJsonObject{{"title", QStringLiteral("m%1").arg(i)}, {"forward", "/member/cert"}});
    m_service.setRouteReply(QStringLiteral("/pc/queryMsgDetail"), 200, QJsonObject{{"list", first}});
    MessagePopup popup;
    auto *list = popup.findChild<QListWidget *>(QStringLiteral("listWidget"));
    QSignalSpy replied(&m_service, &FakeService::replied);
    // Two openings before either reply: only the latest one fills the list.
    popup.refresh();
    popup.refresh();
    QVERIFY(QTest::qWaitFor([&] { return replied.count() >= 2; }, 30000));
    // The signal tells that the service has replied, not that the popup has handled it. The pause
    // runs the event loop so that a second, late filling would show up as well, for instance as 50
    // rows instead of 25.
    QTest::qWait(200);
    QCOMPARE(list->count(), 25);
    QCOMPARE(list->item(0)->text(), QStringLiteral("m0"));
    QCOMPARE(list->item(24)->text(), QStringLiteral("m24"));
    // Two refreshes still ask for page 1; opening the popup again does not turn the page.
    QCOMPARE(m_service.requests().last().body, QByteArray("pageNo=1&pageSize=20"));
    // A failed query leaves the list empty.
    m_service.setFault(QStringLiteral("/pc/queryMsgDetail"), FakeFault::ServerError);
    popup.refresh();
    QVERIFY(replied.wait(30000));
    QTest::qWait(200);
    QCOMPARE(list->count(), 0);
    m_service.setFault(QStringLiteral("/pc/queryMsgDetail"), FakeFault::None);
}

void TestMessagePopup::clickOpensAndCloses()
{
    m_service.setRouteReply(QStringLiteral("/pc/queryMsgDetail"), 200,
                            QJsonObject{{"list", QJsonArray{QJsonObject{{"title", "no forward"}},
                                                            QJsonObject{{"title", "cert"}, {"forward", "/member/cert"}}}}});
    MessagePopup popup;
    popup.popup(QPoint(400, 40));
    auto *list = popup.findChild<QListWidget *>(QStringLiteral("listWidget"));
    QVERIFY(QTest::qWaitFor([&] { return list->count() == 2; }, 30000));
    QSignalSpy opened(&popup, &MessagePopup::tryOpenUrl);
    // A message without a forward address still closes the popup, but no tryOpenUrl is sent. The
    // click goes to the viewport because item rectangles are given in its coordinates.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
    QCOMPARE(opened.count(), 0);
    QVERIFY(!popup.isVisible());
    // The first click closed the popup, so it is opened again before the second message can be
    // clicked.
    popup.popup(QPoint(400, 40));
    QVERIFY(QTest::qWaitFor([&] { return list->count() == 2; }, 30000));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
    QCOMPARE(opened.count(), 1);
    QCOMPARE(opened.first().at(0).toString(), QStringLiteral("https://work.example.com/#/account/base-info"));
    QVERIFY(!popup.isVisible());
}

// A row needs both a reply without fault and code 200 to expect the signal. With 403 the reply
// itself arrives intact, while the last two rows spoil it although the code is 200. The fault
// travels as an int and is cast back in the test.
void TestMessagePopup::readAllSignalsOnlyOnSuccess_data()
{
    QTest::addColumn<int>("fault");
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("expected");
    QTest::newRow("success") << int(FakeFault::None) << 200 << 1;
    QTest::newRow("service refuses") << int(FakeFault::None) << 403 << 0;
    QTest::newRow("HTTP 500") << int(FakeFault::ServerError) << 200 << 0;
    QTest::newRow("HTML page") << int(FakeFault::NotJson) << 200 << 0;
}

void TestMessagePopup::readAllSignalsOnlyOnSuccess()
{
    QFETCH(int, fault);
    QFETCH(int, code);
    QFETCH(int, expected);
    m_service.setFault(QStringLiteral("/pc/doReadMsg4Batch"), FakeFault(fault));
    m_service.setRouteReply(QStringLiteral("/pc/doReadMsg4Batch"), code, QJsonValue::Undefined);
    MessagePopup popup;
    popup.popup(QPoint(400, 40));
    // Both spies are created before the click, so nothing the click causes can be missed.
    QSignalSpy done(&popup, &MessagePopup::readAllActionDone);
    QSignalSpy replied(&m_service, &FakeService::replied);
    popup.findChild<QPushButton *>(QStringLiteral("readAllButton"))->click();
    // Closed at once, before the reply.
    QVERIFY(!popup.isVisible());
    QCOMPARE(done.count(), 0);
    // The spy may also hold the reply to the message query that opening the popup sends, so
    // counting signals is not enough; the path in the first argument tells them apart.
    QVERIFY(QTest::qWaitFor([&] {
        for (const QList<QVariant> &reply : replied)
            if (reply.at(0).toString() == QLatin1String("/pc/doReadMsg4Batch"))
                return true;
        return false;
    }, 30000));
    // Gives the popup time to act on the reply. Without it the rows that expect 0 would pass
    // before a wrong signal had a chance to come.
    QTest::qWait(200);
    QCOMPARE(done.count(), expected);
    m_service.setFault(QStringLiteral("/pc/doReadMsg4Batch"), FakeFault::None);
}

QTEST_MAIN(TestMessagePopup)
#include "tst_messagepopup.moc"
