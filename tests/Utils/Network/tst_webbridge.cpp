/*
 * Feeds JSON messages to the bridge between web pages and the program and checks which signal or
 * stored setting comes out, then checks which addresses count as the service's own. All tests
 * share one bridge and one settings object, so the set-up step has to store the three addresses
 * first. Spies are created anew in each test that sends messages, which keeps emissions of earlier
 * messages out of the counts.
 */
#include "WebBridgeCases.h"

#include "Core/GlobalSettings.h"
#include "Network/WebBridge.h"

#include <QJsonObject>
#include <QTest>

class TestWebBridge : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void actions_data();
    void actions();
    void loginSuccessCarriesTheWholeMessage();
    void versionIsStored();
    void serviceAddresses_data();
    void serviceAddresses();

private:
    // Obtained from the settings object, which hands out the same bridge each time. The test only
    // borrows it and does not delete it.
    WebBridge *m_bridge = nullptr;
};

void TestWebBridge::initTestCase()
{
    GlobalSettings *settings = GlobalSettings::instance();
    settings->setSetting(GlobalSettings::MainHost, QStringLiteral("https://www.service.test"));
    settings->setSetting(GlobalSettings::WorkHost, QStringLiteral("http://127.0.0.1:8765"));
    // This setting is a full page address, yet it stands for its whole host: serviceAddresses()
    // expects another path there to be accepted.
    settings->setSetting(GlobalSettings::LoginUrl, QStringLiteral("https://login.service.test/pc-html/login.html"));
    m_bridge = settings->webBridge();
    QCOMPARE(settings->webBridge(), m_bridge); // one bridge for the whole run
}

void TestWebBridge::actions_data()
{
    addBridgeCases();
}

void TestWebBridge::actions()
{
    QFETCH(QString, message);
    QFETCH(BridgeEmission, expected);
    BridgeSpies spies(m_bridge);
    m_bridge->notify(message);
    // An empty signal name in the table marks a message that must emit nothing. Counting over all
    // spies also catches a second signal sent alongside the expected one.
    QCOMPARE(spies.total(), expected.signal.isEmpty() ? 0 : 1);
    const BridgeEmission seen = spies.only();
    QCOMPARE(seen.signal, expected.signal);
    QCOMPARE(seen.arguments, expected.arguments);
}

void TestWebBridge::loginSuccessCarriesTheWholeMessage()
{
    BridgeSpies spies(m_bridge);
    QSignalSpy login(m_bridge, &WebBridge::loginSuccess);
    m_bridge->notify(QStringLiteral(R"({"action":"loginSuccess","data":{"nickname":"Alice"}})"));
    QCOMPARE(spies.total(), 1);
    QCOMPARE(login.count(), 1);
    // The signal carries the outer object, so a receiver finds "action" next to "data" and has to
    // step into "data" for the nickname.
    const QJsonObject object = login.first().first().toJsonDocument().object();
    QCOMPARE(object.value(QStringLiteral("action")).toString(), QStringLiteral("loginSuccess"));
    QCOMPARE(object.value(QStringLiteral("data")).toObject().value(QStringLiteral("nickname")).toString(),
             QStringLiteral("Alice"));
}

void TestWebBridge::versionIsStored()
{
    BridgeSpies spies(m_bridge);
    GlobalSettings *settings = GlobalSettings::instance();
    m_bridge->notify(QStringLiteral(R"({"action":"version","version":"2"})"));
    m_bridge->notify(QStringLiteral(R"({"action":"version","version":"3"})"));
    QCOMPARE(settings->webVersion, QStringLiteral("3"));
    // A message without a version clears the stored one and does not leave "3" in place.
    m_bridge->notify(QStringLiteral(R"({"action":"version"})"));
    QCOMPARE(settings->webVersion, QString());
    QCOMPARE(spies.total(), 0);
}

// Scheme, host and port must all match a stored address, while path and query do not matter. A
// port left out equals the scheme's default, so https with :443 matches the main host, but 8766
// does not match 8765. Names that merely begin or end with a stored host are refused, so a
// comparison by prefix or suffix would fail here.
void TestWebBridge::serviceAddresses_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<bool>("service");
    QTest::newRow("main host") << "https://www.service.test/html/a.html?x=1" << true;
    QTest::newRow("main host, default port written") << "https://www.service.test:443/" << true;
    QTest::newRow("main host in capitals") << "HTTPS://WWW.SERVICE.TEST/" << true;
    QTest::newRow("work host with its port") << "http://127.0.0.1:8765/" << true;
    QTest::newRow("login host") << "https://login.service.test/other" << true;
    QTest::newRow("work host, other port") << "http://127.0.0.1:8766/" << false;
    QTest::newRow("main host over http") << "http://www.service.test/" << false;
    QTest::newRow("a name that contains the host") << "https://www.service.test.evil.test/" << false;
    QTest::newRow("a host below the main host") << "https://a.www.service.test/" << false;
    QTest::newRow("another site") << "https://evil.test/" << false;
    QTest::newRow("file") << "file:///etc/hostname" << false;
    QTest::newRow("about blank") << "about:blank" << false;
    QTest::newRow("empty") << "" << false;
}

void TestWebBridge::serviceAddresses()
{
    QFETCH(QString, url);
    QFETCH(bool, service);
    QCOMPARE(WebBridge::isServiceAddress(QUrl(url)), service);
}

QTEST_GUILESS_MAIN(TestWebBridge)
#include "tst_webbridge.moc"
