/*
 * Checks the web side of the settings singleton: tracked cookies, login state, user agent, web
 * data folders and the service address. Most tests call the singleton directly in this process, so
 * those that add cookies or log in also undo it, and later tests rely on that. What happens at a
 * start is tested in a child process instead: the test fills a temporary HOME, runChildIn() runs
 * this executable again with "--child", and runChild() prints values for the parent to compare.
 */
#include "Core/Common.h"
#include "Core/GlobalSettings.h"
#include "TestSupport.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QNetworkCookie>
#include <QProcess>
#include <QSignalSpy>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <cstdio>

namespace {

// The child side: one start and shut-down in the HOME the parent prepared.
int runChild(const QString &mode)
{
    GlobalSettings *settings = GlobalSettings::instance();
    // Reads the addresses without init() and prints one per line. The parent picks them by
    // position, so the order of this list is part of the test: index 1 is WorkHost and index 4 is
    // CookieMatchDomain.
    if (mode == QLatin1String("service")) {
        for (GlobalSettings::SettingKey key : {GlobalSettings::RequestHost, GlobalSettings::WorkHost,
                                               GlobalSettings::MainHost, GlobalSettings::LoginUrl,
                                               GlobalSettings::CookieMatchDomain})
            std::printf("%s\n", qPrintable(settings->setting(key)));
        // A full shut-down, so that anything the settings would save is saved before the next run
        // in the same HOME looks for it.
        settings->uninit();
        return 0;
    }
    settings->init();
    // Read after init(), so a stamp that the start itself has just set is the one printed.
    std::printf("%s\n", qPrintable(settings->setting(GlobalSettings::LastClearWebCacheTime)));
    settings->uninit();
    return 0;
}

QNetworkCookie cookie(const char *name, const QString &domain)
{
    QNetworkCookie made(name, "v");
    made.setDomain(domain);
    return made;
}

// Keeps the order of the cookies, which matters because the tests compare whole lists.
QStringList names(const QList<QNetworkCookie> &cookies)
{
    QStringList list;
    for (const QNetworkCookie &one : cookies)
        list << QString::fromLatin1(one.name());
    return list;
}

} // namespace

class TestGlobalSettingsWeb : public QObject
{
    Q_OBJECT

private slots:
    void cookiesOfDomain_data();
    void cookiesOfDomain();
    void cookieSets();
    void secureCookiesOnlyOverEncryptedSchemes_data();
    void secureCookiesOnlyOverEncryptedSchemes();
    void loginStateIsAnnouncedEveryTime();
    void userAgentAndFolders();
    void clearWebDataEmptiesChosenFolders();
    void weeklyCacheClear_data();
    void weeklyCacheClear();
    void avsCacheEmptiedOnlyInsideDataFolder_data();
    void avsCacheEmptiedOnlyInsideDataFolder();
    void serviceOverrideLastsOneRun();

private:
    // The defaults give an ordinary start without a service override.
    QString runChildIn(const QString &home, const QString &mode = QStringLiteral("init"),
                       const QString &service = QString());
};

QString TestGlobalSettingsWeb::runChildIn(const QString &home, const QString &mode, const QString &service)
{
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), home);
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
    // Removed first, so that a value inherited from the caller's environment cannot reach a child
    // that is meant to run with the defaults.
    environment.remove(QStringLiteral("KESTRANE_SERVICE_URL"));
    if (!service.isEmpty())
        environment.insert(QStringLiteral("KESTRANE_SERVICE_URL"), service);
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--child"), mode});
    if (!child.waitForFinished(30000) || child.exitCode() != 0)
        return QStringLiteral("child failed");
    // Trimming drops the last newline. Otherwise splitting five printed lines would give a sixth,
    // empty entry, and a single stamp would not compare equal.
    return QString::fromUtf8(child.readAllStandardOutput()).trimmed();
}

void TestGlobalSettingsWeb::cookiesOfDomain_data()
{
    QTest::addColumn<QString>("host");
    QTest::addColumn<QStringList>("expected");
    // Tracked: "example.com" (a), ".example.com" (b), "work.example.com" (c),
    // "" (d), "." (e), "ample.com" (f).
    QTest::newRow("the domain itself") << "example.com" << QStringList{"b", "a"};
    // "b" is expected before "a" although "a" is added first, so the result does not follow the
    // order of adding. It agrees with sorting by domain text, where a leading dot comes before
    // letters. "f" must be absent, although "example.com" ends in "ample.com".
    QTest::newRow("a host below it") << "work.example.com" << QStringList{"b", "a", "c"};
    QTest::newRow("any case") << "WORK.Example.COM" << QStringList{"b", "a", "c"};
    QTest::newRow("a host below the shorter one") << "x.ample.com" << QStringList{"f"};
    QTest::newRow("outside every domain") << "example.org" << QStringList{};
    QTest::newRow("domain text in the middle") << "example.com.evil.net" << QStringList{};
    // A plain comparison of endings would accept this host, which ends in both "example.com" and
    // "ample.com". A domain may match only as a whole or after a dot.
    QTest::newRow("domain text glued on") << "notexample.com" << QStringList{};
    // The cookie with an empty domain must not match here either, although the two strings are
    // equal.
    QTest::newRow("empty host") << "" << QStringList{};
}

void TestGlobalSettingsWeb::cookiesOfDomain()
{
    QFETCH(QString, host);
    QFETCH(QStringList, expected);
    GlobalSettings *settings = GlobalSettings::instance();
    const QList<QNetworkCookie> tracked = {
        cookie("a", QStringLiteral("example.com")), cookie("b", QStringLiteral(".example.com")),
        cookie("c", QStringLiteral("work.example.com")), cookie("d", QString()),
        cookie("e", QStringLiteral(".")), cookie("f", QStringLiteral("ample.com")),
    };
    for (const QNetworkCookie &one : tracked)
        settings->onWebEngineCookieAdded(one);
    const QStringList found = names(settings->cookiesInDomain(host));
    // The cookies are removed before the comparison, because a failed QCOMPARE returns at once and
    // would leave them in the singleton for the following rows and tests.
    for (const QNetworkCookie &one : tracked)
        settings->onWebEngineCookieRemoved(one);
    QCOMPARE(found, expected);
}

void TestGlobalSettingsWeb::cookieSets()
{
    GlobalSettings *settings = GlobalSettings::instance();
    const QString home = settings->setting(GlobalSettings::CookieMatchDomain);
    // Holds only if earlier tests have removed the cookies they added.
    QVERIFY(settings->homeCookies().isEmpty());
    settings->onWebEngineCookieAdded(cookie("session", home));
    // The same name, domain and path make the same cookie, so the second call must not add an
    // entry. A single removal at the end is then enough to empty the set.
    settings->onWebEngineCookieAdded(cookie("session", home));
    QCOMPARE(names(settings->homeCookies()), QStringList{"session"});
    // Removing one that never came changes nothing.
    settings->onWebEngineCookieRemoved(cookie("other", home));
    // The removal before this one names an unknown cookie in a domain that has one; this one names
    // a domain with no cookies at all.
    settings->onWebEngineCookieRemoved(cookie("stray", QStringLiteral("elsewhere.net")));
    QCOMPARE(names(settings->homeCookies()), QStringList{"session"});
    settings->onWebEngineCookieRemoved(cookie("session", home));
    QVERIFY(settings->homeCookies().isEmpty());
}

void TestGlobalSettingsWeb::secureCookiesOnlyOverEncryptedSchemes_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<QStringList>("sent");

    const QStringList both{"plain", "secure"};
    QTest::newRow("http") << "http://service.test/pc/x" << QStringList{"plain"};
    QTest::newRow("ws") << "ws://service.test/webSocketHandler" << QStringList{"plain"};
    QTest::newRow("https") << "https://service.test/pc/x" << both;
    QTest::newRow("wss") << "wss://service.test/webSocketHandler" << both;
    // QUrl turns the scheme into lower case when it parses the text, so this row must end like
    // "https".
    QTest::newRow("upper-case HTTPS") << "HTTPS://service.test/pc/x" << both;
}

void TestGlobalSettingsWeb::secureCookiesOnlyOverEncryptedSchemes()
{
    QFETCH(QString, url);
    QFETCH(QStringList, sent);

    QNetworkCookie secure("secure", "1");
    // The two cookies differ in this flag, and it alone may keep the second one back for "http"
    // and "ws".
    secure.setSecure(true);
    QStringList names;
    // The list is passed in directly, so this test does not touch the tracked cookies. Inside this
    // function the local names hide the cookie() and names() helpers.
    for (const QNetworkCookie &cookie : GlobalSettings::cookiesSentTo(QUrl(url), {QNetworkCookie("plain", "1"), secure}))
        names << QString::fromLatin1(cookie.name());
    QCOMPARE(names, sent);
}

void TestGlobalSettingsWeb::loginStateIsAnnouncedEveryTime()
{
    GlobalSettings *settings = GlobalSettings::instance();
    // The spy has to exist before the first change, as it records only signals sent after its
    // creation.
    QSignalSpy announced(settings, &GlobalSettings::loginStateChanged);
    QVERIFY(!settings->hasLogin());
    settings->setLoginState();
    // The state is already "logged in", yet this call must be announced too. Three calls therefore
    // give three signals: true, true, false.
    settings->setLoginState();
    QVERIFY(settings->hasLogin());
    // Besides being tested, this returns the shared singleton to the state it had at the
    // beginning.
    settings->setLogoutState();
    QVERIFY(!settings->hasLogin());
    QCOMPARE(announced.count(), 3);
    QCOMPARE(announced.at(0).first().toBool(), true);
    QCOMPARE(announced.at(1).first().toBool(), true);
    QCOMPARE(announced.at(2).first().toBool(), false);
}

void TestGlobalSettingsWeb::userAgentAndFolders()
{
    // The product name comes from the running system, so the expected text is built here and
    // differs between machines.
    QCOMPARE(GlobalSettings::customUserAgent(),
             QStringLiteral("Quor-Mac/1.0.0 33/") + QSysInfo::prettyProductName() + QStringLiteral("/1.7.5"));
    // The folder name ends in the Qt version in use at run time, so a different Qt version gets a
    // different web cache folder.
    const QString cache = Common::appDataPath() + QStringLiteral("/web_cache") + QString::fromLatin1(qVersion());
    QCOMPARE(GlobalSettings::webCachePath(), cache);
    QCOMPARE(GlobalSettings::webStoragePath(), cache + QStringLiteral("/QtWebEngine/Default"));
    QCOMPARE(GlobalSettings::webHttpCachePath(), cache + QStringLiteral("/cache/QtWebEngine/Default"));
}

void TestGlobalSettingsWeb::clearWebDataEmptiesChosenFolders()
{
    GlobalSettings *settings = GlobalSettings::instance();
    const QString storageFile = GlobalSettings::webStoragePath() + QStringLiteral("/Cookies");
    const QString cacheFile = GlobalSettings::webHttpCachePath() + QStringLiteral("/Cache/data_0");
    writeTestFile(GlobalSettings::webStoragePath(), QStringLiteral("Cookies"), QByteArray(100, 'a'));
    writeTestFile(GlobalSettings::webHttpCachePath(), QStringLiteral("Cache/data_0"), QByteArray(30, 'b'));
    // The argument acts as two bits: 1 selects the storage folder and 2 the HTTP cache. With 100
    // and 30 bytes the four results, 0, 100, 30 and 130, show exactly which folders were counted.
    QCOMPARE(settings->webDataSize(0), qint64(0));
    QCOMPARE(settings->webDataSize(1), qint64(100));
    QCOMPARE(settings->webDataSize(2), qint64(30));
    QCOMPARE(settings->webDataSize(3), qint64(130));

    // A recognisable old value. Clearing only the storage must leave it alone, while clearing the
    // cache must replace it.
    settings->setSetting(GlobalSettings::LastClearWebCacheTime, QStringLiteral("5"));
    // Created after setSetting(), so it does not count that call. The count of 0 at the end shows
    // that the new stamp is stored without a settingChanged signal.
    QSignalSpy changes(settings, &GlobalSettings::settingChanged);
    settings->clearWebData(1);
    QVERIFY(!QFile::exists(storageFile));
    QVERIFY(QFile::exists(cacheFile));
    QCOMPARE(settings->setting(GlobalSettings::LastClearWebCacheTime), QStringLiteral("5"));

    const qint64 before = QDateTime::currentSecsSinceEpoch();
    settings->clearWebData(2);
    QVERIFY(!QFile::exists(cacheFile));
    // Only the content goes; the cache folder itself has to remain.
    QVERIFY(QFileInfo(GlobalSettings::webHttpCachePath()).isDir());
    const qint64 stamp = settings->setting(GlobalSettings::LastClearWebCacheTime).toLongLong();
    // Both bounds are inclusive because the times are whole seconds, and all three readings may
    // fall within the same one.
    QVERIFY(stamp >= before && stamp <= QDateTime::currentSecsSinceEpoch());
    QCOMPARE(changes.count(), 0);
}

void TestGlobalSettingsWeb::weeklyCacheClear_data()
{
    QTest::addColumn<int>("daysAgo"); // -1: never cleared
    QTest::addColumn<bool>("cleared");
    QTest::newRow("first start") << -1 << true;
    // The limit lies between this row and the next: six days keep the cache, and seven are already
    // enough to clear it.
    QTest::newRow("six days ago") << 6 << false;
    QTest::newRow("seven days ago") << 7 << true;
}

void TestGlobalSettingsWeb::weeklyCacheClear()
{
    QFETCH(int, daysAgo);
    QFETCH(bool, cleared);
    QTemporaryDir home;
    QVERIFY(home.isValid());
    const QString data = home.path() + QStringLiteral("/Documents/Quorvel");
    const QString cache = data + QStringLiteral("/web_cache") + QString::fromLatin1(qVersion());
    const QString cacheFile = cache + QStringLiteral("/cache/QtWebEngine/Default/index");
    const QString storageFile = cache + QStringLiteral("/QtWebEngine/Default/Cookies");
    writeTestFile(cache, QStringLiteral("cache/QtWebEngine/Default/index"), "cached");
    writeTestFile(cache, QStringLiteral("QtWebEngine/Default/Cookies"), "cookies");
    // Stays empty for -1, and no "settings.ini" is written then, so the child finds no record of
    // an earlier clear.
    QString stamp;
    if (daysAgo >= 0) {
        stamp = QString::number(QDateTime::currentDateTime().addDays(-daysAgo).toSecsSinceEpoch());
        writeTestFile(data, QStringLiteral("settings.ini"),
                      "[settings]\nLastClearWebCacheTime=" + stamp.toLatin1() + "\n");
    }
    // Taken before the child starts, so a stamp set by the child cannot be smaller.
    const qint64 before = QDateTime::currentSecsSinceEpoch();
    const QString after = runChildIn(home.path());
    QCOMPARE(QFile::exists(cacheFile), !cleared);
    // Expected in every row, because the weekly clear removes the HTTP cache but not the stored
    // cookies.
    QVERIFY(QFile::exists(storageFile));
    if (cleared) {
        // The text "child failed" converts to 0 and so fails here as well, with the text itself
        // shown as the message.
        QVERIFY2(after.toLongLong() >= before, qPrintable(after));
    } else {
        // Without a clear the stamp must come back unchanged, or the seven days would begin again
        // at each start.
        QCOMPARE(after, stamp);
    }
}

void TestGlobalSettingsWeb::avsCacheEmptiedOnlyInsideDataFolder_data()
{
    QTest::addColumn<QString>("shape");
    QTest::newRow("folder with files") << "folder";
    QTest::newRow("link to a folder elsewhere") << "link";
    QTest::newRow("a file of that name") << "file";
}

void TestGlobalSettingsWeb::avsCacheEmptiedOnlyInsideDataFolder()
{
    QFETCH(QString, shape);
    QTemporaryDir home;
    QVERIFY(home.isValid());
    const QString data = home.path() + QStringLiteral("/Documents/Quorvel");
    const QString avs = data + QStringLiteral("/avs_cache");
    const QString elsewhere = home.path() + QStringLiteral("/precious");
    // Stands for the user's own data outside the data folder. In the "link" row it can be reached
    // through the cache path, and it must survive.
    writeTestFile(elsewhere, QStringLiteral("keep.txt"), "mine");
    QVERIFY(QDir().mkpath(data));
    if (shape == QLatin1String("folder")) {
        writeTestFile(avs, QStringLiteral("old.avs"), "script");
        writeTestFile(avs, QStringLiteral("sub/old2.avs"), "script");
    } else if (shape == QLatin1String("link")) {
        // The first argument is the target and the second the name of the link, so "avs_cache"
        // becomes a link to the outside folder.
        QVERIFY(QFile::link(elsewhere, avs));
    } else {
        writeTestFile(data, QStringLiteral("avs_cache"), "not a folder");
    }

    QVERIFY(runChildIn(home.path()) != QLatin1String("child failed"));
    // Four bytes are the length of "mine". A missing file has size 0, so this check covers both
    // deletion and truncation.
    QCOMPARE(QFile(elsewhere + QStringLiteral("/keep.txt")).size(), qint64(4));
    // A plain file in the folder's place is neither removed nor changed by the start.
    if (shape == QLatin1String("file")) {
        QFile file(avs);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("not a folder"));
    } else {
        const QFileInfo after(avs);
        QVERIFY(after.isDir());
        // isDir() follows links and would also be true for a surviving link, so this check is what
        // proves that a real folder has replaced it.
        QVERIFY(!after.isSymLink());
        // Hidden entries are asked for explicitly, as a leftover hidden file would otherwise go
        // unnoticed.
        QVERIFY(QDir(avs).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
    }
}

void TestGlobalSettingsWeb::serviceOverrideLastsOneRun()
{
    QTemporaryDir home;
    QVERIFY(home.isValid());
    const QString service = QStringLiteral("http://127.0.0.1:8765");
    const QStringList overridden = runChildIn(home.path(), QStringLiteral("service"), service).split(QLatin1Char('\n'));
    // The three hosts take the override as it stands, and the login address appends its path to
    // it. The cookie domain is the bare host, without scheme or port.
    QCOMPARE(overridden, (QStringList{service, service, service, service + QStringLiteral("/pc-html/login/login.html"),
                                      QStringLiteral("127.0.0.1")}));
    // Nothing of it was saved: the next run without it has the defaults.
    const QStringList plain = runChildIn(home.path(), QStringLiteral("service")).split(QLatin1Char('\n'));
    // value() gives an empty string for a missing index, so a failed child, which yields a single
    // entry, fails the comparison instead of reading past the list.
    QCOMPARE(plain.value(1), QStringLiteral("https://work.example.invalid"));
    QCOMPARE(plain.value(4), QStringLiteral("example.invalid"));
}

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc > 2 && qstrcmp(argv[1], "--child") == 0)
        return runChild(QString::fromLatin1(argv[2]));
    TestGlobalSettingsWeb test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_globalsettings_web.moc"
