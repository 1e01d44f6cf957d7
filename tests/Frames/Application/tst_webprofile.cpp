#include "Application/WebProfileSetup.h"
#include "FakeService.h"
#include "Widgets/CustomBrowser.h"

#include "Core/GlobalSettings.h"

#include <QApplication>
#include <QNetworkCookie>
#include <QSignalSpy>
#include <QTest>
#include <QWebEngineCookieStore>
#include <QWebEnginePage>
#include <QWebEngineProfile>

class TestWebProfile : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void profileFolders();
    void cookiesReachTheSettings();
    void pagesAnnounceTheProgramAndLeaveTheirCookies();

private:
    FakeService m_service;
};

void TestWebProfile::initTestCase()
{
    QVERIFY(m_service.listen());
}

void TestWebProfile::profileFolders()
{
    // The first web view sets the profile up.
    CustomBrowser browser;
    QWebEngineProfile *profile = QWebEngineProfile::defaultProfile();
    QCOMPARE(browser.page()->profile(), profile);
    QCOMPARE(profile->persistentStoragePath(), GlobalSettings::webStoragePath());
    QCOMPARE(profile->cachePath(), GlobalSettings::webHttpCachePath());
    QVERIFY(profile->cachePath().startsWith(GlobalSettings::webCachePath() + QLatin1Char('/')));
    QCOMPARE(profile->httpUserAgent(), GlobalSettings::customUserAgent());
    // Session cookies are not written to disk.
    QCOMPARE(profile->persistentCookiesPolicy(), QWebEngineProfile::AllowPersistentCookies);
}

void TestWebProfile::cookiesReachTheSettings()
{
    GlobalSettings *settings = GlobalSettings::instance();
    QNetworkCookie cookie("token", "abc");
    cookie.setDomain(QStringLiteral(".service.example.invalid"));
    cookie.setPath(QStringLiteral("/"));
    QWebEngineCookieStore *store = QWebEngineProfile::defaultProfile()->cookieStore();
    // The store starts working with the engine's first page.
    QWebEnginePage starter;
    QSignalSpy started(&starter, &QWebEnginePage::loadFinished);
    starter.setHtml(QStringLiteral("<p>start</p>"));
    QVERIFY(started.wait(30000));
    store->setCookie(cookie, QUrl(QStringLiteral("https://service.example.invalid/")));
    QVERIFY(QTest::qWaitFor([&] { return settings->cookiesInDomain(QStringLiteral("www.service.example.invalid")).size() == 1; }, 30000));
    QCOMPARE(settings->cookiesInDomain(QStringLiteral("www.service.example.invalid")).first().value(), QByteArray("abc"));
    store->deleteCookie(cookie, QUrl(QStringLiteral("https://service.example.invalid/")));
    QVERIFY(QTest::qWaitFor([&] { return settings->cookiesInDomain(QStringLiteral("www.service.example.invalid")).isEmpty(); }, 30000));
}

void TestWebProfile::pagesAnnounceTheProgramAndLeaveTheirCookies()
{
    // A page that leaves a session cookie, as the service's login page does.
    m_service.addRoute("GET", QStringLiteral("/session"), [](const FakeRequest &) {
        FakeReply reply;
        reply.contentType = "text/html";
        reply.body = "<html><head><script>document.cookie = 'SESSION=s1; path=/';</script></head><body>ok</body></html>";
        return reply;
    });
    QWebEnginePage page;
    QSignalSpy loaded(&page, &QWebEnginePage::loadFinished);
    page.load(QUrl(m_service.baseUrl() + QStringLiteral("/session")));
    QVERIFY(loaded.wait(30000));
    QCOMPARE(loaded.first().first().toBool(), true);
    bool found = false;
    for (const FakeRequest &request : m_service.requests()) {
        if (request.path == QLatin1String("/session")) {
            QCOMPARE(QString::fromUtf8(request.headers.value("user-agent")), GlobalSettings::customUserAgent());
            found = true;
        }
    }
    QVERIFY(found);
    GlobalSettings *settings = GlobalSettings::instance();
    QVERIFY(QTest::qWaitFor([&] { return !settings->cookiesInDomain(QStringLiteral("127.0.0.1")).isEmpty(); }, 30000));
    const QNetworkCookie session = settings->cookiesInDomain(QStringLiteral("127.0.0.1")).first();
    QCOMPARE(session.name(), QByteArray("SESSION"));
    QVERIFY(session.isSessionCookie());
}

int main(int argc, char *argv[])
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    TestWebProfile test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_webprofile.moc"
