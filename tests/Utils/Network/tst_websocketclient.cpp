/*
 * Drives a WebSocketClient against a local FakeService and checks the cookies of its handshake,
 * the JSON it sends, the signals it makes of pushed notices, and when it reconnects. Each test
 * gets a fresh client with short timings, whose notice signals are written as text into one log
 * that the tests compare. The fake service and the GlobalSettings singleton live on across tests,
 * so cookies and faults set by a test are taken back. The two login tests work on the client owned
 * by GlobalSettings instead. main doubles as a child process, started by one test, so that a crash
 * there becomes an ordinary failure here.
 */
#include "FakePushSocket.h"
#include "FakeService.h"

#include "Core/GlobalSettings.h"
#include "Network/WebSocketClient.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkCookie>
#include <QElapsedTimer>
#include <QProcess>
#include <QSignalSpy>
#include <QSslSocket>
#include <QTest>
#include <QWebSocket>

#include <memory>

class TestWebSocketClient : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void opensWithCookiesAndPingsAtOnce();
    void secureCookiesStayOffPlainWs();
    void queriesAreCompactJson();
    void noticesBecomeSignals_data();
    void noticesBecomeSignals();
    void onlyTypeOnePongFeedsTheWatchdog_data();
    void onlyTypeOnePongFeedsTheWatchdog();
    void unreadNoticesWaitOutTheDelay();
    void programCloseDoesNotReconnect();
    void dropReconnectsUntilAccepted();
    void silentServerAtOpeningIsRetried();
    void logoutWhileRetryingStaysOffline();
    void unreachableSecureHostEndsCleanly_data();
    void unreachableSecureHostEndsCleanly();
    void loginOpensAndLogoutCloses();
    void loginOpensWithItsOwnCookie_data();
    void loginOpensWithItsOwnCookie();

private:
    // Counts the requests the service recorded for the push path, so refused or unanswered
    // attempts count too. Nothing here resets the number, so tests compare it with a value taken
    // beforehand.
    int upgradeCount() const;
    // Pushes a marker notice and waits until the client has handled it, so
    // everything pushed before has been handled too.
    bool settle();

    // Declared before the client, so it outlives it when the test object is destroyed. It is
    // shared by the whole run.
    FakeService m_service;
    std::unique_ptr<WebSocketClient> m_client;
    // What the current client signalled, one text per signal and in order of arrival, such as
    // "unread" or "ai 5 2" for task 5 with code 2.
    QStringList m_log;
};

void TestWebSocketClient::initTestCase()
{
    // Listening comes first, as the port that goes into the address is asked for right after it.
    // The address stays in the singleton for the whole run.
    QVERIFY(m_service.listen());
    GlobalSettings::instance()->setSetting(GlobalSettings::WebSocketUrl,
                                           QStringLiteral("ws://127.0.0.1:%1/webSocketHandler").arg(m_service.port()));
}

void TestWebSocketClient::init()
{
    // Tests turn these two off and do not turn them back on, so they are restored here, where an
    // earlier test that failed halfway cannot spoil the next one.
    m_service.pushSocket()->setAccepting(true);
    m_service.pushSocket()->setAnswering(true);
    m_client = std::make_unique<WebSocketClient>();
    // The third, fourth and fifth values are the retry interval, the reconnect delay and the
    // window of delayProcessMessages, short enough for tests to wait out. The ping tick of 30 s
    // and the limit without PONG, first and last, stay long, so they do not interfere with the
    // other timings.
    m_client->setTimings(30000, 10000, 400, 300, 500, 6000);
    m_log.clear();
    WebSocketClient *client = m_client.get();
    connect(client, &WebSocketClient::hasUnreadMessages, this, [this] { m_log << QStringLiteral("unread"); });
    connect(client, &WebSocketClient::taskAIGenerateStatusResponsed, this,
            [this](int taskId, int code) { m_log << QStringLiteral("ai %1 %2").arg(taskId).arg(code); });
    // A QMap is walked in ascending key order, so the text does not depend on the order in the
    // notice: tasks 7, 3, 7 are logged as "multi 3:4,7:2". An empty map still logs "multi " with
    // its trailing space, which one data row expects.
    connect(client, &WebSocketClient::multiTasksAIGenerateStatusResponsed, this, [this](const QMap<int, int> &map) {
        QStringList items;
        for (auto it = map.cbegin(); it != map.cend(); ++it)
            items << QStringLiteral("%1:%2").arg(it.key()).arg(it.value());
        m_log << QStringLiteral("multi ") + items.join(QLatin1Char(','));
    });
    connect(client, &WebSocketClient::termBasesStatusResponsed, this, [this](const QMap<int, qint64> &map) {
        QStringList items;
        for (auto it = map.cbegin(); it != map.cend(); ++it)
            items << QStringLiteral("%1:%2").arg(it.key()).arg(it.value());
        m_log << QStringLiteral("bases ") + items.join(QLatin1Char(','));
    });
}

void TestWebSocketClient::cleanup()
{
    // The client goes before the connections are dropped. Were it still alive, it would take the
    // drop for a lost connection and start to reconnect.
    m_client.reset();
    m_service.pushSocket()->dropAll();
    // Only warns, as a connection left over is no failure of the test that just ended.
    if (!QTest::qWaitFor([this] { return m_service.pushSocket()->clientCount() == 0; }, 5000))
        qWarning("a push client stays connected");
}

int TestWebSocketClient::upgradeCount() const
{
    int count = 0;
    for (const FakeRequest &request : m_service.requests())
        count += request.path == QLatin1String("/webSocketHandler");
    return count;
}

// Works because notices are handled in the order they are pushed: once the marker is logged, an
// earlier notice that logged nothing was really ignored, which no fixed sleep could prove. The
// marker is taken out again, so m_log can be compared as a whole. Task id 999 must therefore stay
// unused by the tests' own notices.
bool TestWebSocketClient::settle()
{
    m_service.pushSocket()->push(QStringLiteral(R"({"type":3,"message":{"taskId":999,"code":0}})"));
    const bool seen = QTest::qWaitFor([this] { return m_log.contains(QStringLiteral("ai 999 0")); }, 5000);
    m_log.removeAll(QStringLiteral("ai 999 0"));
    return seen;
}

void TestWebSocketClient::opensWithCookiesAndPingsAtOnce()
{
    GlobalSettings *settings = GlobalSettings::instance();
    QNetworkCookie session("SESSION", "abc");
    session.setDomain(settings->setting(GlobalSettings::CookieMatchDomain));
    settings->onWebEngineCookieAdded(session);
    QSignalSpy connected(m_client.get(), &WebSocketClient::connected);
    QSignalSpy frame(m_service.pushSocket(), &FakePushSocket::frameReceived);
    m_client->open();
    // The cookie is gone before the handshake has finished, yet the service is expected to receive
    // it: the client has to take its cookies within open(). The removal also keeps the cookie out
    // of later tests, which share the same settings.
    settings->onWebEngineCookieRemoved(session);
    QVERIFY(connected.wait(5000));
    // The count is looked at first because wait() reacts only to a new emission, and the frame may
    // have arrived during the wait for the connection.
    QVERIFY(frame.count() > 0 || frame.wait(2000));
    // Long before the 30 s tick.
    QCOMPARE(frame.first().first().toString(), QStringLiteral("PING"));
    QCOMPARE(m_service.pushSocket()->lastCookie(), QByteArray("SESSION=abc"));
}

void TestWebSocketClient::secureCookiesStayOffPlainWs()
{
    GlobalSettings *settings = GlobalSettings::instance();
    QNetworkCookie session("SESSION", "abc");
    QNetworkCookie secure("TOKEN", "only-over-wss");
    secure.setSecure(true);
    // Goes over pointers so that the domain is set on the two cookies themselves; the same objects
    // are handed to the removal below.
    for (QNetworkCookie *cookie : {&session, &secure}) {
        cookie->setDomain(settings->setting(GlobalSettings::CookieMatchDomain));
        settings->onWebEngineCookieAdded(*cookie);
    }
    QSignalSpy connected(m_client.get(), &WebSocketClient::connected);
    m_client->open();
    settings->onWebEngineCookieRemoved(session);
    settings->onWebEngineCookieRemoved(secure);
    QVERIFY(connected.wait(5000));
    QCOMPARE(m_service.pushSocket()->lastCookie(), QByteArray("SESSION=abc"));
}

void TestWebSocketClient::queriesAreCompactJson()
{
    QSignalSpy connected(m_client.get(), &WebSocketClient::connected);
    // Only task 5 gets a status. Task 6 is left out on purpose and is expected to come back with
    // code 0.
    m_service.pushSocket()->setAiStatus(5, 2);
    // A time in milliseconds that does not fit into 32 bits, so a value narrowed to int on the way
    // would show.
    m_service.pushSocket()->setTermBaseTime(4, 1700000000123);
    m_client->open();
    QVERIFY(connected.wait(5000));
    m_client->queryTaskAIGenerateStatus(5);
    m_client->queryMultiTasksAIGenerateStatus({6, 5});
    m_client->queryMultiTermBasesLastModifiedTime({4});
    m_client->queryTermBaseLastModifiedTime(4);
    // Waits for one answer to each of the four queries. The comparison at the end covers the first
    // three entries.
    QVERIFY(QTest::qWaitFor([this] { return m_log.size() >= 4; }, 5000));
    const QStringList frames = m_service.pushSocket()->frames();
    // The frames are compared as exact text, so a stray space or another key order fails, not just
    // a wrong value.
    QVERIFY(frames.contains(QStringLiteral(R"({"EventData":5,"EventKey":"AiStatus"})")));
    QVERIFY(frames.contains(QStringLiteral(R"({"EventData":[6,5],"EventKey":"BatchAiStatus"})")));
    QVERIFY(frames.contains(QStringLiteral(R"({"EventData":[4],"EventKey":"BatchTermBaseStatus"})")));
    QVERIFY(frames.contains(QStringLiteral(R"({"EventData":4,"EventKey":"TermBaseStatus"})")));
    QCOMPARE(m_log.mid(0, 3), QStringList({"ai 5 2", "multi 5:2,6:0", "bases 4:1700000000123"}));
}

void TestWebSocketClient::noticesBecomeSignals_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("unread") << R"({"type":2,"message":"unread"})" << QStringList{"unread"};
    QTest::newRow("unread in capitals") << R"({"type":2,"message":"UNREAD"})" << QStringList();
    QTest::newRow("repeated task keeps the later code")
        << R"({"type":4,"message":[{"taskId":7,"code":1},{"taskId":3,"code":4},{"taskId":7,"code":2}]})"
        << QStringList{"multi 3:4,7:2"};
    // A message of the wrong kind is not dropped here: the signal still comes, with an empty map.
    QTest::newRow("type 4 without array") << R"({"type":4,"message":"x"})" << QStringList{"multi "};
    QTest::newRow("times truncate toward zero")
        << R"({"type":8,"message":[{"baseId":1,"lastModifyTime":2.9},{"baseId":2,"lastModifyTime":-2.9}]})"
        << QStringList{"bases 1:2,2:-2"};
    // The type has to be a JSON number; the text "3" does not count as type 3, although the
    // message would fit it.
    QTest::newRow("type as text is ignored") << R"({"type":"3","message":{"taskId":4,"code":1}})" << QStringList();
    // The message is an array, so neither field is found. Both read as 0 and the signal is sent
    // all the same.
    QTest::newRow("type 3 without object") << R"({"type":3,"message":[1]})" << QStringList{"ai 0 0"};
    QTest::newRow("unknown type") << R"({"type":6,"message":"unread"})" << QStringList();
    QTest::newRow("not JSON") << "unread" << QStringList();
}

void TestWebSocketClient::noticesBecomeSignals()
{
    QFETCH(QString, text);
    QFETCH(QStringList, expected);
    QSignalSpy connected(m_client.get(), &WebSocketClient::connected);
    m_client->open();
    QVERIFY(connected.wait(5000));
    m_service.pushSocket()->push(text);
    QVERIFY(settle());
    QCOMPARE(m_log, expected);
}

void TestWebSocketClient::onlyTypeOnePongFeedsTheWatchdog_data()
{
    QTest::addColumn<QString>("pong");
    QTest::addColumn<bool>("reconnects");
    QTest::newRow("type 1 PONG") << R"({"type":1,"message":"PONG"})" << false;
    QTest::newRow("bare PONG") << "PONG" << true;
    QTest::newRow("type 2 PONG") << R"({"type":2,"message":"PONG"})" << true;
}

void TestWebSocketClient::onlyTypeOnePongFeedsTheWatchdog()
{
    QFETCH(QString, pong);
    QFETCH(bool, reconnects);
    // A limit of 0 s: any whole second without PONG restarts the connection.
    m_client = std::make_unique<WebSocketClient>();
    // This client replaces the one from init() and has no log connected to it; the test looks at
    // reconnects alone. The short second value makes the watchdog look often, and the ping tick
    // stays out of reach.
    m_client->setTimings(30000, 100, 5000, 300, 500, 0);
    // Without this the service would answer the client's PING itself, and those answers would mix
    // with the text under test.
    m_service.pushSocket()->setAnswering(false);
    QSignalSpy connected(m_client.get(), &WebSocketClient::connected);
    m_client->open();
    QVERIFY(connected.wait(5000));
    const int before = upgradeCount();
    // Twelve rounds of 200 ms last about 2.4 s. A text that counts as PONG arrives every 200 ms,
    // so no whole second passes without one; a text that does not count leaves more than two
    // seconds, enough for a restart and its delay of 300 ms.
    for (int i = 0; i < 12; ++i) {
        m_service.pushSocket()->push(pong);
        QTest::qWait(200);
    }
    QCOMPARE(upgradeCount() > before, reconnects);
}

void TestWebSocketClient::unreadNoticesWaitOutTheDelay()
{
    QSignalSpy connected(m_client.get(), &WebSocketClient::connected);
    m_client->open();
    QVERIFY(connected.wait(5000));
    // The window is 500 ms from this first call. The notice is pushed about 250 ms into it and
    // must be dropped, not kept for later, since the log is still expected to hold just one entry
    // at the end.
    m_client->delayProcessMessages();
    QTest::qWait(250);
    m_client->delayProcessMessages(); // does not extend the first window
    m_service.pushSocket()->push(QStringLiteral(R"({"type":2,"message":"unread"})"));
    QVERIFY(settle());
    QCOMPARE(m_log, QStringList());
    // Now at least 650 ms have passed since the first call but only about 400 ms since the second.
    // Had the second call restarted the window, the next notice would be swallowed too.
    QTest::qWait(400);
    m_service.pushSocket()->push(QStringLiteral(R"({"type":2,"message":"unread"})"));
    QVERIFY(settle());
    QCOMPARE(m_log, QStringList{"unread"});
}

void TestWebSocketClient::programCloseDoesNotReconnect()
{
    QSignalSpy connected(m_client.get(), &WebSocketClient::connected);
    QSignalSpy disconnected(m_client.get(), &WebSocketClient::disconnected);
    m_client->open();
    QVERIFY(connected.wait(5000));
    const int before = upgradeCount();
    m_client->close();
    // The signal may come from within close(), before wait() could see it, so the count is checked
    // first.
    QVERIFY(disconnected.count() > 0 || disconnected.wait(5000));
    // Longer than the reconnect delay and one retry interval together, 300 + 400 ms, so an
    // unwanted attempt would have been counted by now.
    QTest::qWait(1000);
    QCOMPARE(upgradeCount(), before);
    QVERIFY(!m_client->isRetrying());

    // The mark is gone: a later drop is retried.
    m_client->open();
    QVERIFY(connected.wait(5000));
    m_service.pushSocket()->dropAll();
    QVERIFY(connected.wait(5000));
}

void TestWebSocketClient::dropReconnectsUntilAccepted()
{
    QSignalSpy connected(m_client.get(), &WebSocketClient::connected);
    m_client->open();
    QVERIFY(connected.wait(5000));
    const int before = upgradeCount();
    // Refusal is switched on before the drop, or the first reconnect could be accepted and no
    // retries would follow.
    m_service.pushSocket()->setAccepting(false);
    QElapsedTimer clock;
    clock.start();
    m_service.pushSocket()->dropAll();
    // First attempt after the reconnect delay (300 ms), then one per retry
    // interval (400 ms).
    QVERIFY(QTest::qWaitFor([&] { return upgradeCount() >= before + 3; }, 5000));
    // The third attempt is due after 300 + 400 + 400 = 1100 ms. The bound of 1000 ms leaves some
    // room for coarse timers, yet fails a client that retries without pausing.
    QVERIFY2(clock.elapsed() >= 1000, qPrintable(QString::number(clock.elapsed())));
    m_service.pushSocket()->setAccepting(true);
    QVERIFY(connected.wait(5000));
    QVERIFY(!m_client->isRetrying());
}

void TestWebSocketClient::silentServerAtOpeningIsRetried()
{
    // The server takes the connection and never answers the handshake.
    m_service.setFault(QStringLiteral("/webSocketHandler"), FakeFault::Timeout);
    // The silent service never ends the attempt, so only this time-out can. It is set before
    // open() to hold for the first attempt already.
    m_client->setHandshakeTimeout(300);
    QSignalSpy connected(m_client.get(), &WebSocketClient::connected);
    const int before = upgradeCount();
    m_client->open();
    // The steps are checked in the order they must happen: the request reaches the service, the
    // time-out puts the client into retrying, and a second request follows by itself.
    QTRY_VERIFY(upgradeCount() >= before + 1);
    QTRY_VERIFY(m_client->isRetrying());
    QTRY_VERIFY(upgradeCount() >= before + 2);
    m_service.setFault(QStringLiteral("/webSocketHandler"), FakeFault::None);
    QVERIFY(connected.wait(5000));
    QVERIFY(!m_client->isRetrying());
}

void TestWebSocketClient::logoutWhileRetryingStaysOffline()
{
    QSignalSpy connected(m_client.get(), &WebSocketClient::connected);
    m_client->open();
    QVERIFY(connected.wait(5000));
    m_service.pushSocket()->setAccepting(false);
    const int before = upgradeCount();
    m_service.pushSocket()->dropAll();
    // Waits for a refused attempt, so that close() meets a client in the middle of its retries and
    // not one still holding a connection.
    QVERIFY(QTest::qWaitFor([&] { return upgradeCount() >= before + 1; }, 5000));
    m_client->close();
    QVERIFY(!m_client->isRetrying());
    const int afterLogout = upgradeCount();
    // Three retry intervals of 400 ms, so a retry timer left running would have fired.
    QTest::qWait(1200);
    QCOMPARE(upgradeCount(), afterLogout);
}

void TestWebSocketClient::unreachableSecureHostEndsCleanly_data()
{
    // How the program lets go of the client: a logout, or the exit alone.
    QTest::addColumn<QString>("ending");
    QTest::newRow("closed, then destroyed") << "close";
    QTest::newRow("destroyed") << "destroy";
}

void TestWebSocketClient::unreachableSecureHostEndsCleanly()
{
    // A laptop off its network: the push socket's host is not found, the
    // handshake time-out comes after that, and the logout or the exit
    // follows. It runs in a child process, as a crash is what it may end in.
    QFETCH(QString, ending);
    QVERIFY2(QSslSocket::supportsSsl(), "a wss:// address needs TLS");
    QProcess child;
    // Passes the child's error output through, so its messages show up in this test's output.
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--unreachable"), ending});
    // Leaves room for both waits of up to 30 s inside the child.
    QVERIFY(child.waitForFinished(60000));
    // A crash shows here as CrashExit. An exit code other than 0 tells which step of
    // runUnreachable was not reached, so the case was never set up.
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QCOMPARE(child.exitCode(), 0);
}

void TestWebSocketClient::loginOpensAndLogoutCloses()
{
    GlobalSettings *settings = GlobalSettings::instance();
    // This is the client the settings own, not m_client, and it runs with timings that init() does
    // not touch.
    WebSocketClient *client = settings->webSocketClient();
    QCOMPARE(client->parent(), settings);
    QSignalSpy connected(client, &WebSocketClient::connected);
    QSignalSpy disconnected(client, &WebSocketClient::disconnected);
    // The login page's word may come before its cookie: the socket waits for
    // the cookie, which is what the service knows it by.
    const int before = upgradeCount();
    settings->setLoginState();
    // Well short of loginCookieWaitMs, so at this point the socket must still be held back.
    QTest::qWait(200);
    QCOMPARE(upgradeCount(), before);
    QNetworkCookie session("session", "s");
    session.setDomain(settings->setting(GlobalSettings::CookieMatchDomain));
    settings->onWebEngineCookieAdded(session);
    QVERIFY(connected.wait(5000));
    QCOMPARE(upgradeCount(), before + 1);
    QVERIFY(m_service.pushSocket()->lastCookie().contains("session=s"));
    settings->setLogoutState();
    QVERIFY(disconnected.count() > 0 || disconnected.wait(5000));
    QVERIFY(!client->isRetrying());
    // No cookie new to this login: it opens after the wait, with what there is.
    settings->setLoginState();
    // The cookie "s" is still held from the first login, so it is not new and does not open the
    // socket early. The wait therefore has to cover the full loginCookieWaitMs plus time to
    // connect.
    QVERIFY(connected.wait(WebSocketClient::loginCookieWaitMs + 5000));
    settings->setLogoutState();
    settings->onWebEngineCookieRemoved(session);
    // The first logout already accounts for one signal, so the second one is seen from a count
    // above 1.
    QVERIFY(disconnected.count() > 1 || disconnected.wait(5000));
}

void TestWebSocketClient::loginOpensWithItsOwnCookie_data()
{
    // The cookies of the service's domain: held at the last logout, added
    // after it but before the login state, and added after the login state
    // (the first 50 ms after it, the next 30 ms after each other). The
    // service knows the socket by the session's cookie.
    QTest::addColumn<QStringList>("heldAtLogout");
    QTest::addColumn<QStringList>("addedBefore");
    QTest::addColumn<QStringList>("addedAfter");
    QTest::newRow("no cookie before") << QStringList() << QStringList() << QStringList{"session"};
    QTest::newRow("lang=zh held before") << QStringList{"lang"} << QStringList() << QStringList{"session"};
    QTest::newRow("session known before the login state") << QStringList{"lang"} << QStringList{"session"}
                                                         << QStringList();
    QTest::newRow("lang=zh new to this login") << QStringList() << QStringList{"lang"} << QStringList{"session"};
    QTest::newRow("two new cookies, the session's second") << QStringList() << QStringList()
                                                          << QStringList{"lang", "session"};
    // The service may still know a session from before the logout: the
    // socket opens after the wait, and once more at the next new cookie.
    QTest::newRow("session held at logout") << QStringList{"session"} << QStringList() << QStringList();
}

void TestWebSocketClient::loginOpensWithItsOwnCookie()
{
    QFETCH(QStringList, heldAtLogout);
    QFETCH(QStringList, addedBefore);
    QFETCH(QStringList, addedAfter);
    GlobalSettings *settings = GlobalSettings::instance();
    WebSocketClient *client = settings->webSocketClient();
    const QString domain = settings->setting(GlobalSettings::CookieMatchDomain);
    // A session of its own per row: the socket's last cookie may be an earlier row's.
    static int rowNumber = 0;
    // The closing "r" ends the value, so that a search for "session=s1r" cannot match a longer
    // number such as "session=s10r".
    const QByteArray sessionValue = "s" + QByteArray::number(++rowNumber) + "r";
    const auto cookieNamed = [&](const QString &name) {
        QNetworkCookie cookie(name.toLatin1(), name == QLatin1String("session") ? sessionValue : QByteArray("zh"));
        cookie.setDomain(domain);
        return cookie;
    };
    for (const QString &name : heldAtLogout)
        settings->onWebEngineCookieAdded(cookieNamed(name));
    // Marks what is held so far as known before the login. Cookies added after this line count as
    // new, even those that come before the login state.
    settings->setLogoutState();
    for (const QString &name : addedBefore)
        settings->onWebEngineCookieAdded(cookieNamed(name));
    // An earlier connection must be gone first, or it would be taken for this row's when a client
    // count of 1 is awaited below.
    QTRY_COMPARE_WITH_TIMEOUT(m_service.pushSocket()->clientCount(), 0, 5000);
    const int before = m_service.pushSocket()->connectionCount();
    QElapsedTimer clock;
    clock.start();
    settings->setLoginState();
    for (int i = 0; i < addedAfter.size(); ++i) {
        // Without the event loop between the cookies of one login: 30 ms
        // apart however loaded the machine is.
        if (i == 0)
            QTest::qWait(50);
        else
            QTest::qSleep(30);
        settings->onWebEngineCookieAdded(cookieNamed(addedAfter.at(i)));
    }
    const QByteArray session = "session=" + sessionValue;
    QTRY_VERIFY_WITH_TIMEOUT(m_service.pushSocket()->lastCookie().contains(session),
                             WebSocketClient::loginCookieWaitMs + 5000);
    // Every cookie of the service's domain is on the socket, the session's too.
    if ((heldAtLogout + addedBefore + addedAfter).contains(QStringLiteral("lang")))
        QVERIFY2(m_service.pushSocket()->lastCookie().contains("lang=zh"), m_service.pushSocket()->lastCookie().constData());
    QTRY_COMPARE_WITH_TIMEOUT(m_service.pushSocket()->clientCount(), 1, 5000);
    QTRY_VERIFY_WITH_TIMEOUT(client->isConnected(), 5000); // the service counts it before the client hears back
    const bool waited = heldAtLogout.contains(QStringLiteral("session"));
    // Checks both directions: with a session held at logout and nothing new, the socket must not
    // open before loginCookieWaitMs, and in the other rows it must not take that long. The held
    // "lang" cookie alone does not cause a wait, since a new session cookie follows it.
    QCOMPARE(clock.elapsed() >= WebSocketClient::loginCookieWaitMs, waited);
    if (waited) {
        // Opened without a cookie new to it: the next new one reopens once.
        QNetworkCookie fresh("session", "fresh");
        fresh.setDomain(domain);
        settings->onWebEngineCookieAdded(fresh);
        QTRY_VERIFY_WITH_TIMEOUT(m_service.pushSocket()->lastCookie().contains("session=fresh"), 5000);
        QNetworkCookie later("later", "1");
        later.setDomain(domain);
        settings->onWebEngineCookieAdded(later);
        QTest::qWait(300);
        // One connection after the wait and one for the fresh session make two. The cookie "later"
        // must not add a third.
        QCOMPARE(m_service.pushSocket()->connectionCount(), before + 2);
        settings->onWebEngineCookieRemoved(fresh);
        settings->onWebEngineCookieRemoved(later);
    } else {
        QTest::qWait(300);
        // A first opening replaced before it reached the service is not
        // counted; one of a loaded machine's event loop, late past the quiet
        // time between two cookies, is reopened once.
        QVERIFY(m_service.pushSocket()->connectionCount() > before);
        QVERIFY(m_service.pushSocket()->connectionCount() <= before + (addedAfter.isEmpty() ? 1 : 2));
    }
    QTRY_COMPARE_WITH_TIMEOUT(m_service.pushSocket()->clientCount(), 1, 5000);
    settings->setLogoutState();
    // Takes back both names whichever list they came from, as a cookie left in the shared settings
    // would count as held at the next row's logout.
    for (const QString &name : {QStringLiteral("lang"), QStringLiteral("session")})
        settings->onWebEngineCookieRemoved(cookieNamed(name));
    QTRY_COMPARE_WITH_TIMEOUT(m_service.pushSocket()->clientCount(), 0, 5000);
}

namespace {

bool g_handshakeTimedOut = false;

// Turns the time-out, which is only visible as a logged warning, into a flag that can be waited
// for. The message is still passed on to the normal output.
void noteHandshakeTimeOut(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (message.contains(QLatin1String("handshake timed out")))
        g_handshakeTimedOut = true;
    qt_message_output(type, context, message);
}

// The child of unreachableSecureHostEndsCleanly: exits 0 unless it crashes.
int runUnreachable(const QString &ending)
{
    GlobalSettings::instance()->setSetting(GlobalSettings::WebSocketUrl,
                                           QStringLiteral("wss://nonexistent.invalid/webSocketHandler"));
    auto client = std::make_unique<WebSocketClient>();
    // Retry interval, reconnect delay and handshake time-out are all set to 60 s, longer than the
    // wait for the failed lookup, so no second attempt or time-out gets in between.
    client->setTimings(30000, 10000, 60000, 60000, 500, 6000);
    client->setHandshakeTimeout(60000);
    // Reaches the inner socket through the QObject tree, so this depends on the client being its
    // ancestor.
    auto *socket = client->findChild<QWebSocket *>();
    if (!socket)
        return 2;
    QSignalSpy failed(socket, QOverload<QAbstractSocket::SocketError>::of(&QWebSocket::error));
    client->open();
    if (!failed.wait(30000) || socket->state() != QAbstractSocket::UnconnectedState)
        return 3;
    // The handshake time-out after the host was not found: restarted shorter
    // only now, so it cannot come first however slow the lookup is.
    qInstallMessageHandler(noteHandshakeTimeOut);
    client->setHandshakeTimeout(50);
    if (!QTest::qWaitFor([] { return g_handshakeTimedOut; }, 30000))
        return 4;
    if (ending == QLatin1String("close"))
        client->close();
    // Destruction happens here for both endings, after close() or without it, while the
    // application object still exists.
    client.reset();
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    // Looked at before QTest::qExec, which reads the command line itself and would not know this
    // option.
    if (argc == 3 && QByteArray(argv[1]) == "--unreachable")
        return runUnreachable(QString::fromLocal8Bit(argv[2]));
    TestWebSocketClient test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_websocketclient.moc"
