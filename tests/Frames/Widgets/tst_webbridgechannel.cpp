#include "FakeService.h"
#include "Utils/Network/WebBridgeCases.h"

#include "Core/GlobalSettings.h"
#include "Network/WebBridge.h"
#include "Widgets/WebBridgeChannel.h"

#include <QApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QWebEngineView>

// The bridge as a real page reaches it: the service's work page, served on
// loopback, calls bridge.notify through qwebchannel.js. The same page from a
// second origin (another port) reaches nothing.
class TestWebBridgeChannel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void actionsFromTheServicePage_data();
    void actionsFromTheServicePage();
    void versionFromThePage();
    void otherOriginReachesNothing_data();
    void otherOriginReachesNothing();
    void pageThatLeftTheServiceIsRefused();

private:
    bool load(const QString &url);
    // Sends the text through the page's bridge and waits for the page to
    // have sent it and the channel to have delivered.
    bool sendFromPage(const QString &message);

    FakeService m_service;
    FakeService m_otherOrigin;
    QWebEngineView *m_view = nullptr;
    WebBridgeChannel *m_channel = nullptr;
};

void TestWebBridgeChannel::initTestCase()
{
    QVERIFY(m_service.listen());
    QVERIFY(m_otherOrigin.listen());
    QVERIFY(m_service.port() != m_otherOrigin.port());
    GlobalSettings *settings = GlobalSettings::instance();
    settings->setSetting(GlobalSettings::MainHost, m_service.baseUrl());
    settings->setSetting(GlobalSettings::WorkHost, m_service.baseUrl());
    settings->setSetting(GlobalSettings::LoginUrl, m_service.baseUrl() + QStringLiteral("/pc-html/login/login.html"));
    m_view = new QWebEngineView;
    m_channel = new WebBridgeChannel(m_view->page(), m_view);
    m_view->resize(640, 400);
    m_view->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_view));
}

void TestWebBridgeChannel::cleanupTestCase()
{
    delete m_view;
}

bool TestWebBridgeChannel::load(const QString &url)
{
    QSignalSpy loaded(m_view, &QWebEngineView::loadFinished);
    m_view->load(QUrl(url));
    if (!loaded.wait(30000) || !loaded.first().first().toBool())
        return false;
    // The channel is ready once the page's callback has set window.bridge.
    bool ready = false;
    for (int i = 0; i < 300 && !ready; ++i) {
        bool answered = false;
        m_view->page()->runJavaScript(QStringLiteral("window.bridge !== null"), [&](const QVariant &value) {
            ready = value.toBool();
            answered = true;
        });
        if (!QTest::qWaitFor([&answered] { return answered; }, 5000))
            return {};
        if (!ready)
            QTest::qWait(20);
    }
    return ready;
}

bool TestWebBridgeChannel::sendFromPage(const QString &message)
{
    // The channel answers every call in order, so when this call's answer
    // is back the program has handled the message.
    const QString literal = QString::fromUtf8(QJsonDocument(QJsonArray{message}).toJson(QJsonDocument::Compact));
    bool started = false;
    m_view->page()->runJavaScript(
        QStringLiteral("window.delivered = false;"
                       "window.bridge.notify(%1[0], function () { window.delivered = true; }); true")
            .arg(literal),
        [&started](const QVariant &value) { started = value.toBool(); });
    if (!QTest::qWaitFor([&started] { return started; }, 10000))
        return false;
    bool delivered = false;
    for (int i = 0; i < 500 && !delivered; ++i) {
        bool answered = false;
        m_view->page()->runJavaScript(QStringLiteral("window.delivered"), [&](const QVariant &value) {
            delivered = value.toBool();
            answered = true;
        });
        if (!QTest::qWaitFor([&answered] { return answered; }, 5000))
            return {};
        if (!delivered)
            QTest::qWait(10);
    }
    return delivered;
}

void TestWebBridgeChannel::actionsFromTheServicePage_data()
{
    addBridgeCases();
}

void TestWebBridgeChannel::actionsFromTheServicePage()
{
    QFETCH(QString, message);
    QFETCH(BridgeEmission, expected);
    if (m_view->url().port() != m_service.port())
        QVERIFY(load(m_service.baseUrl() + QStringLiteral("/")));
    BridgeSpies spies(GlobalSettings::instance()->webBridge());
    QVERIFY(sendFromPage(message));
    QCOMPARE(spies.total(), expected.signal.isEmpty() ? 0 : 1);
    const BridgeEmission seen = spies.only();
    QCOMPARE(seen.signal, expected.signal);
    QCOMPARE(seen.arguments, expected.arguments);
}

void TestWebBridgeChannel::versionFromThePage()
{
    QVERIFY(load(m_service.baseUrl() + QStringLiteral("/")));
    GlobalSettings *settings = GlobalSettings::instance();
    QVERIFY(sendFromPage(QStringLiteral(R"({"action":"version","version":"2"})")));
    QVERIFY(sendFromPage(QStringLiteral(R"({"action":"version","version":"3"})")));
    QCOMPARE(settings->webVersion, QStringLiteral("3"));
}

void TestWebBridgeChannel::otherOriginReachesNothing_data()
{
    QTest::addColumn<QString>("message");
    QTest::newRow("login") << R"({"action":"loginSuccess","data":{"nickname":"Mallory"}})";
    QTest::newRow("download") << R"({"action":"notifyDownload","url":"http://e/x","filename":"../x"})";
    QTest::newRow("upload") << R"({"action":"uploadVideo","taskId":1,"createType":2})";
    QTest::newRow("translate") << R"({"action":"begin2TranslateDetail","taskId":1})";
    QTest::newRow("log out") << R"({"action":"logOut"})";
    QTest::newRow("version") << R"({"action":"version","version":"evil"})";
}

void TestWebBridgeChannel::otherOriginReachesNothing()
{
    QFETCH(QString, message);
    if (m_view->url().port() != m_otherOrigin.port())
        QVERIFY(load(m_otherOrigin.baseUrl() + QStringLiteral("/")));
    GlobalSettings::instance()->webVersion = QStringLiteral("1");
    BridgeSpies spies(GlobalSettings::instance()->webBridge());
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Web bridge message refused from")));
    QVERIFY(sendFromPage(message));
    QCOMPARE(spies.total(), 0);
    QCOMPARE(GlobalSettings::instance()->webVersion, QStringLiteral("1"));
}

void TestWebBridgeChannel::pageThatLeftTheServiceIsRefused()
{
    // The same view and channel, first on the service, then elsewhere.
    QVERIFY(load(m_service.baseUrl() + QStringLiteral("/")));
    QSignalSpy logout(GlobalSettings::instance()->webBridge(), &WebBridge::logout);
    QVERIFY(sendFromPage(QStringLiteral(R"({"action":"logOut"})")));
    QCOMPARE(logout.count(), 1);
    QVERIFY(load(m_otherOrigin.baseUrl() + QStringLiteral("/")));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Web bridge message refused from")));
    QVERIFY(sendFromPage(QStringLiteral(R"({"action":"logOut"})")));
    QCOMPARE(logout.count(), 1);
}

int main(int argc, char *argv[])
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    TestWebBridgeChannel test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_webbridgechannel.moc"
