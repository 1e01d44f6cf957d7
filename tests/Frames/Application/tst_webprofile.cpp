/*
 * Checks how the program sets up the default web engine profile: its folders and user agent, its
 * cookies copied into the settings, and none of them on disk. Three tests run in this process and
 * share the default profile and the settings singleton, so profileFolders, which creates the first
 * web view, comes before the tests that rely on that setup. The other two start this same
 * executable again with a special argument, because what they check happens at engine start or
 * exit. main hands such a child to its helper function, whose exit code, 0 or 1, is the verdict
 * the parent compares.
 */
#include "Application/WebProfileSetup.h"
#include "FakeService.h"
#include "Widgets/CustomBrowser.h"

#include "Core/GlobalSettings.h"

#include <QApplication>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QNetworkCookie>
#include <QSignalSpy>
#include <QTest>
#include <QWebEngineCookieStore>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>

#include <unistd.h>

class TestWebProfile : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void profileFolders();
    void cookiesReachTheSettings();
    void pagesAnnounceTheProgramAndLeaveTheirCookies();
    void noCookieReachesTheDisk();
    void rootStartsTheEngineWithoutItsSandbox();

private:
    // Shared by the tests, so routes and recorded requests add up over the run; each test uses its
    // own path.
    FakeService m_service;
};

void TestWebProfile::initTestCase()
{
    // A failure here makes QtTest skip the test functions, which could not load their pages
    // without the service.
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
    // The slash demands a folder inside the cache path; a sibling that merely begins with the same
    // name would not pass.
    QVERIFY(profile->cachePath().startsWith(GlobalSettings::webCachePath() + QLatin1Char('/')));
    QCOMPARE(profile->httpUserAgent(), GlobalSettings::customUserAgent());
    // Cookies are kept in memory only.
    QCOMPARE(profile->persistentCookiesPolicy(), QWebEngineProfile::NoPersistentCookies);
}

void TestWebProfile::cookiesReachTheSettings()
{
    GlobalSettings *settings = GlobalSettings::instance();
    QNetworkCookie cookie("token", "abc");
    // The leading dot makes this a domain cookie. The lookups below ask for the www host, so they
    // succeed only if the settings also match subdomains.
    cookie.setDomain(QStringLiteral(".service.example.invalid"));
    cookie.setPath(QStringLiteral("/"));
    QWebEngineCookieStore *store = QWebEngineProfile::defaultProfile()->cookieStore();
    // The store starts working with the engine's first page.
    QWebEnginePage starter;
    // The spy is connected before the load starts, so the signal cannot be missed.
    QSignalSpy started(&starter, &QWebEnginePage::loadFinished);
    starter.setHtml(QStringLiteral("<p>start</p>"));
    QVERIFY(started.wait(30000));
    store->setCookie(cookie, QUrl(QStringLiteral("https://service.example.invalid/")));
    // The cookie store works asynchronously, so the settings are polled until the change arrives,
    // here and after the deletion.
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
    // The service may have recorded other requests, so only the tested path is compared; found
    // makes sure that at least one comparison took place.
    for (const FakeRequest &request : m_service.requests()) {
        if (request.path == QLatin1String("/session")) {
            QCOMPARE(QString::fromUtf8(request.headers.value("user-agent")), GlobalSettings::customUserAgent());
            found = true;
        }
    }
    QVERIFY(found);
    GlobalSettings *settings = GlobalSettings::instance();
    // The script's cookie travels from the page to the store and on to the settings, which can
    // take longer than loadFinished.
    QVERIFY(QTest::qWaitFor([&] { return !settings->cookiesInDomain(QStringLiteral("127.0.0.1")).isEmpty(); }, 30000));
    const QNetworkCookie session = settings->cookiesInDomain(QStringLiteral("127.0.0.1")).first();
    QCOMPARE(session.name(), QByteArray("SESSION"));
    // The page gave neither max-age nor expires, so the cookie must arrive without an expiry date.
    QVERIFY(session.isSessionCookie());
}

namespace {

// The child side: one page that sets a session and a persistent cookie, then
// a normal exit, which is when the engine writes its cookie file.
int runCookieChild(const QString &url)
{
    CustomBrowser browser;
    GlobalSettings *settings = GlobalSettings::instance();
    browser.load(QUrl(url));
    // Both cookies must have arrived before the exit, or the parent's search of the disk would
    // prove nothing. A timeout returns 1, which the parent's exit code check catches.
    const bool both = QTest::qWaitFor([settings] { return settings->cookiesInDomain(QStringLiteral("127.0.0.1")).size() == 2; }, 30000);
    return both ? 0 : 1;
}

// The child side of the root start: the first web view, as the program
// makes it, and a page it must show.
int runSandboxChild()
{
    CustomBrowser browser;
    QSignalSpy loaded(&browser, &QWebEngineView::loadFinished);
    browser.setHtml(QStringLiteral("<p>started</p>"));
    // If the wait times out, the && stops before first() is called on an empty spy. A load that
    // finishes with false also returns 1.
    return loaded.wait(30000) && loaded.first().first().toBool() ? 0 : 1;
}

} // namespace

void TestWebProfile::noCookieReachesTheDisk()
{
    // The first cookie has no lifetime and the second lasts 86400 seconds, one day, so both kinds
    // are put to the test.
    m_service.addRoute("GET", QStringLiteral("/two-cookies"), [](const FakeRequest &) {
        FakeReply reply;
        reply.contentType = "text/html";
        reply.body = "<html><head><script>document.cookie = 'SESSIONONLY=s1; path=/';"
                     "document.cookie = 'REMEMBERED=k1; path=/; max-age=86400';</script></head><body>ok</body></html>";
        return reply;
    });
    QTemporaryDir home;
    QVERIFY(home.isValid());
    QDir().mkpath(home.path() + QStringLiteral("/Documents"));
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // HOME and the XDG folders all point into the temporary folder, so the child starts without a
    // profile and leaves the user's own files alone.
    environment.insert(QStringLiteral("HOME"), home.path());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path() + QStringLiteral("/.config"));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), home.path() + QStringLiteral("/.cache"));
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--cookie-child"), m_service.baseUrl() + QStringLiteral("/two-cookies")});
    QVERIFY(child.waitForStarted(30000));
    // The event loop must run here: the child's page is served by this process.
    QVERIFY(QTest::qWaitFor([&child] { return child.state() == QProcess::NotRunning; }, 50000));
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QCOMPARE(child.exitCode(), 0);

    const QString storage = home.path() + QStringLiteral("/Documents/Quorvel/web_cache")
                            + QString::fromLatin1(qVersion()) + QStringLiteral("/QtWebEngine/Default");
    QByteArray stored;
    // The wildcard also picks up files the engine keeps beside its cookie database, such as a
    // journal. If there are none, stored stays empty, which counts as nothing written.
    const QStringList files = QDir(storage).entryList({QStringLiteral("Cookies*")}, QDir::Files);
    for (const QString &name : files) {
        QFile file(storage + QLatin1Char('/') + name);
        if (file.open(QIODevice::ReadOnly))
            stored += file.readAll();
    }
    // The engine would write even session cookies into its file while it
    // runs; the login session is a credential, so no cookie goes to disk.
    QVERIFY(!stored.contains("SESSIONONLY"));
    // A cookie with a lifetime is held to the same rule as the session cookie.
    QVERIFY(!stored.contains("REMEMBERED"));
}

void TestWebProfile::rootStartsTheEngineWithoutItsSandbox()
{
    if (::geteuid() != 0)
        QSKIP("only a root process meets the engine's refusal");
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("QTWEBENGINE_DISABLE_SANDBOX")); // as a fresh machine's "make run"
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--sandbox-child")});
    QVERIFY(child.waitForStarted(30000));
    // Blocking is fine here: this child loads its page from a string and needs nothing served by
    // this process.
    QVERIFY(child.waitForFinished(60000));
    const QString log = QString::fromUtf8(child.readAllStandardError());
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QCOMPARE(child.exitCode(), 0);
    // Exactly one notice: the sandbox is not dropped silently, nor is the message repeated.
    QCOMPARE(log.count(QStringLiteral("without its sandbox")), 1);
}

int main(int argc, char *argv[])
{
    // Qt WebEngine needs shared OpenGL contexts, and the attribute takes effect only if set before
    // the application object exists.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    // The child arguments are handled before qExec, which would reject them as unknown options.
    // argc > 2 ensures that the URL is there.
    if (argc > 2 && qstrcmp(argv[1], "--cookie-child") == 0)
        return runCookieChild(QString::fromLocal8Bit(argv[2]));
    if (argc > 1 && qstrcmp(argv[1], "--sandbox-child") == 0)
        return runSandboxChild();
    TestWebProfile test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_webprofile.moc"
