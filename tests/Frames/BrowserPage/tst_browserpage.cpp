/*
 * Drives a live BrowserPage, web engine included, against a local HTTP service and checks what
 * tabs, addresses, links and downloads lead to. One service, one set of global settings and the
 * desktop handlers are prepared once, while a new page is built, loaded and deleted around every
 * data row. The rows therefore share settings, recorded requests and caught addresses, so a test
 * clears, restores or counts from a mark where an earlier row could show through. Page state is
 * read by running scripts and waiting for their answers. Most results arrive through the event
 * loop, so the checks poll with a time limit and use a fixed wait where nothing is meant to
 * happen.
 */
#include "FakeService.h"

#include "BrowserPage/BrowserPage.h"
#include "Core/GlobalSettings.h"
#include "Network/Downloader.h"
#include "Network/WebBridge.h"
#include "Widgets/CustomBrowser.h"
#include "Widgets/CustomTabBar.h"

#include <QApplication>
#include <QDesktopServices>
#include <QLineEdit>
#include <QMessageBox>
#include <QNetworkCookie>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QWebEngineDownloadItem>
#include <QWebEngineProfile>
#include <QWebEngineSettings>

#include <algorithm>

// Receives the addresses handed to the desktop for one scheme.
class UrlCatcher : public QObject
{
    Q_OBJECT

public:
    // Grows in order of arrival and outlives a single row, so a test clears it before the action
    // it wants to observe.
    QList<QUrl> urls;

public slots:
    // QDesktopServices calls this by the name given to setUrlHandler, so the slot's name and its
    // QUrl parameter must stay in step with the registrations in initTestCase().
    void open(const QUrl &url) { urls << url; }
};

// Qt Test runs the private slots in the order they are declared here, with init() and cleanup()
// around each data row. The helpers below are not slots, or they would be run as tests too.
class TestBrowserPage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void firstTabIsTheHomePage();
    void closingTabs_data();
    void closingTabs();
    void zoomStopsAtItsLimits_data();
    void zoomStopsAtItsLimits();
    void webVersionIsAppended_data();
    void webVersionIsAppended();
    void typedAddresses_data();
    void typedAddresses();
    void newWindowBecomesATab();
    void fileLinkIsRefused();
    void otherSchemesReachNoDesktopHandler_data();
    void otherSchemesReachNoDesktopHandler();
    void scriptsRunInEveryTab();
    void pageDownloadIsCancelledInTheEngine_data();
    void pageDownloadIsCancelledInTheEngine();
    void downloadHeadersGiveASafePath();
    // Qt Test pairs rows with a test by the _data suffix alone, so these two declarations need not
    // be neighbours.
    void otherSitesDownloadsAskFirst_data();
    void workPageButtonsReachTheBridge();
    void otherSitesDownloadsAskFirst();

private:
    // Looks the widget up by object name, so renaming it in the page makes this return null, and
    // the tests use the result without checking it.
    QPushButton *button(const char *name) const { return m_page->findChild<QPushButton *>(QLatin1String(name)); }
    CustomTabBar *tabBar() const { return m_page->findChild<CustomTabBar *>(QStringLiteral("tabBar")); }
    bool waitLoaded(CustomBrowser *view);
    QVariant evaluate(CustomBrowser *view, const QString &script);
    void addTabs(int count);

    FakeService m_service;
    // Valid only between init() and cleanup(); the lookups above go through it.
    BrowserPage *m_page = nullptr;
    UrlCatcher m_mail;
    UrlCatcher m_file;
    UrlCatcher m_custom;
};

void TestBrowserPage::initTestCase()
{
    // If this fails, Qt Test runs none of the tests. It also has to come first because the
    // settings below are built from the address the service then has.
    QVERIFY(m_service.listen());
    GlobalSettings *settings = GlobalSettings::instance();
    // Both hosts name the local service, which makes its pages count as the program's own.
    // otherSitesDownloadsAskFirst() changes exactly these two to get the opposite case.
    settings->setSetting(GlobalSettings::MainHost, m_service.baseUrl());
    settings->setSetting(GlobalSettings::WorkHost, m_service.baseUrl());
    settings->setSetting(GlobalSettings::NavHomeUrl, m_service.baseUrl() + QStringLiteral("/"));
    // The download tests expect their target paths under this folder, for example /data/file.bin.
    settings->setSetting(GlobalSettings::UserDataPath, QStringLiteral("/data"));
    // The type is one the engine cannot display, so loading this address becomes a download. No
    // name is sent, which leaves the last part of the address, file.bin, as the expected name.
    m_service.addRoute("GET", QStringLiteral("/file.bin"), [](const FakeRequest &) {
        FakeReply reply;
        reply.contentType = "application/octet-stream";
        reply.body = QByteArray(1000, 'x');
        return reply;
    });
    // Text a page offers to save: with a name that climbs out of the folder,
    // and without a name.
    m_service.addRoute("GET", QStringLiteral("/named.txt"), [](const FakeRequest &) {
        FakeReply reply;
        reply.contentType = "text/plain";
        reply.headers << qMakePair(QByteArray("Content-Disposition"), QByteArray("attachment; filename=\"../../x.srt\""));
        reply.body = "text";
        return reply;
    });
    m_service.addRoute("GET", QStringLiteral("/attachment.txt"), [](const FakeRequest &) {
        FakeReply reply;
        reply.contentType = "text/plain";
        reply.headers << qMakePair(QByteArray("Content-Disposition"), QByteArray("attachment"));
        reply.body = "text";
        return reply;
    });
    // With handlers in place, an address given to QDesktopServices lands in a list instead of
    // starting a mail program or file manager on the machine running the tests.
    QDesktopServices::setUrlHandler(QStringLiteral("mailto"), &m_mail, "open");
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &m_file, "open");
    // A scheme the engine does not know: it would hand it to the desktop.
    QDesktopServices::setUrlHandler(QStringLiteral("kestranetest"), &m_custom, "open");
}

void TestBrowserPage::init()
{
    // Rows that set a version would otherwise pass it on, and the exact address comparisons in
    // later tests would see an extra ver= in the query.
    GlobalSettings::instance()->webVersion.clear();
    m_page = new BrowserPage;
    m_page->resize(900, 600);
    m_page->show();
    // The tests send real mouse and key events, which need a window that is on screen.
    QVERIFY(QTest::qWaitForWindowExposed(m_page));
    QVERIFY(m_page->currentView());
    QVERIFY(waitLoaded(m_page->currentView()));
}

void TestBrowserPage::cleanup()
{
    delete m_page;
    m_page = nullptr;
}

// Asks the page up to 300 times with 50 ms between tries, so about 15 seconds plus the time the
// answers take. Returns false if the page never gets there.
bool TestBrowserPage::waitLoaded(CustomBrowser *view)
{
    // The stand-in's pages define "calls" once their script has run.
    for (int i = 0; i < 300; ++i) {
        if (evaluate(view, QStringLiteral("document.readyState === 'complete' && typeof calls !== 'undefined'"))
                .toBool())
            return true;
        QTest::qWait(50);
    }
    return false;
}

// Turns the engine's asynchronous script call into a blocking one by running the event loop until
// the answer comes. After 10 seconds without one it returns an invalid QVariant, which reads as
// false, an empty string or an empty list in the callers.
QVariant TestBrowserPage::evaluate(CustomBrowser *view, const QString &script)
{
    QVariant result;
    bool answered = false;
    view->page()->runJavaScript(script, [&](const QVariant &value) {
        result = value;
        answered = true;
    });
    if (!QTest::qWaitFor([&answered] { return answered; }, 10000))
        return {};
    return result;
}

// Gives each new tab its own address, counted from n=0. After the home tab at index 0, the tab at
// index i therefore shows n=i-1 until something is closed.
void TestBrowserPage::addTabs(int count)
{
    for (int i = 0; i < count; ++i)
        m_page->addNewTab(m_service.baseUrl() + QStringLiteral("/detail?n=%1").arg(i));
}

void TestBrowserPage::firstTabIsTheHomePage()
{
    QCOMPARE(m_page->tabCount(), 1);
    QCOMPARE(m_page->currentView()->url().toString(), m_service.baseUrl() + QStringLiteral("/"));
    // The address line is filled from the page's progress rather than by this test, so it is
    // polled instead of read once.
    QTRY_COMPARE_WITH_TIMEOUT(m_page->findChild<QLineEdit *>(QStringLiteral("navUrlEdit"))->text(),
                              m_service.baseUrl() + QStringLiteral("/"), 10000);
    QVERIFY(!button("navBackButton")->isEnabled());
}

void TestBrowserPage::closingTabs_data()
{
    QTest::addColumn<int>("tabs");
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("closed");
    QTest::addColumn<int>("tabsAfter");
    // Expected is the tab that moves into the closed index, or the last one if none does. With
    // home, n=0 and n=1 open, closing index 1 leaves home and n=1, so n=1 is expected. Closing
    // index 2 leaves n=0 as the last. Closing index 0 while n=1 is current moves n=0 to index 0,
    // so n=0 is expected.
    QTest::addColumn<int>("currentAfter"); // the index of the tab's n= (-1: home)
    QTest::newRow("the only tab stays") << 1 << 0 << 0 << 1 << -1;
    QTest::newRow("the current of three") << 3 << 1 << 1 << 2 << 1;
    QTest::newRow("the last and current of three") << 3 << 2 << 2 << 2 << 0;
    QTest::newRow("one that is not current") << 3 << 2 << 0 << 2 << 0;
}

void TestBrowserPage::closingTabs()
{
    QFETCH(int, tabs);
    QFETCH(int, current);
    QFETCH(int, closed);
    QFETCH(int, tabsAfter);
    QFETCH(int, currentAfter);
    addTabs(tabs - 1);
    QCOMPARE(m_page->tabCount(), tabs);
    m_page->switchTab(current);
    // Emits the bar's own signal, as its close button would, without having to find that button.
    // The call is direct within one thread, so the tab count can be compared on the next line.
    QMetaObject::invokeMethod(tabBar(), "tabCloseRequested", Q_ARG(int, closed));
    QCOMPARE(m_page->tabCount(), tabsAfter);
    CustomBrowser *view = m_page->currentView();
    QVERIFY(view);
    // The stack shows the view of the tab the bar selected.
    QCOMPARE(tabBar()->tabData(tabBar()->currentIndex()).value<CustomBrowser *>(), view);
    const QString expected = currentAfter < 0 ? m_service.baseUrl() + QStringLiteral("/")
                                              : m_service.baseUrl() + QStringLiteral("/detail?n=%1").arg(currentAfter);
    QTRY_COMPARE_WITH_TIMEOUT(view->url().toString(), expected, 30000);
}

// Each start lies one step of 0.1 from its result. The first click may carry the factor past the
// round value (2.95 to 3.05, 0.55 to 0.45), and the second must then change nothing.
void TestBrowserPage::zoomStopsAtItsLimits_data()
{
    QTest::addColumn<double>("start");
    QTest::addColumn<QString>("buttonName");
    QTest::addColumn<double>("after");
    QTest::newRow("in from 2.95") << 2.95 << "navZoomInButton" << 3.05;
    QTest::newRow("out from 0.55") << 0.55 << "navZoomOutButton" << 0.45;
}

void TestBrowserPage::zoomStopsAtItsLimits()
{
    QFETCH(double, start);
    QFETCH(QString, buttonName);
    QFETCH(double, after);
    CustomBrowser *view = m_page->currentView();
    view->setZoomFactor(start);
    QPushButton *zoom = button(buttonName.toLatin1().constData());
    QTest::mouseClick(zoom, Qt::LeftButton);
    // Adding or taking away 0.1 is not exact in binary floating point, hence the tolerance. Both
    // results lie inside the 0.25 to 5.0 that the engine accepts, so it is the page's own limit
    // that stops the second click.
    QVERIFY(qAbs(view->zoomFactor() - after) < 1e-6);
    QTest::mouseClick(zoom, Qt::LeftButton);
    QVERIFY(qAbs(view->zoomFactor() - after) < 1e-6);
    QTest::mouseClick(button("navZoomRestoreButton"), Qt::LeftButton);
    QCOMPARE(view->zoomFactor(), 1.0);
}

void TestBrowserPage::webVersionIsAppended_data()
{
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("loaded");
    // The separator depends on the address: ? when it has no query yet, & when it has one. An
    // empty version must leave the address as it was.
    QTest::newRow("no query") << "3" << "/detail" << "/detail?ver=3";
    QTest::newRow("a query") << "3" << "/detail?a=1" << "/detail?a=1&ver=3";
    QTest::newRow("no version") << "" << "/detail?a=1" << "/detail?a=1";
}

void TestBrowserPage::webVersionIsAppended()
{
    QFETCH(QString, version);
    QFETCH(QString, path);
    QFETCH(QString, loaded);
    GlobalSettings::instance()->webVersion = version;
    m_page->loadUrl(m_service.baseUrl() + path);
    QTRY_COMPARE_WITH_TIMEOUT(m_page->currentView()->url().toString(), m_service.baseUrl() + loaded, 10000);
}

void TestBrowserPage::typedAddresses_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("loaded");
    const QString hostPort = m_service.baseUrl().mid(7);
    QTest::newRow("no scheme, a trailing blank") << hostPort + "/detail " << "http://" + hostPort + "/detail";
    QTest::newRow("scheme in capitals") << "HTTP://" + hostPort + "/detail" << "http://" + hostPort + "/detail";
}

void TestBrowserPage::typedAddresses()
{
    QFETCH(QString, typed);
    QFETCH(QString, loaded);
    GlobalSettings::instance()->webVersion = QStringLiteral("3"); // never added to typed addresses
    auto edit = m_page->findChild<QLineEdit *>(QStringLiteral("navUrlEdit"));
    edit->setText(typed);
    // Return is what starts the load; setting the text alone does not count as typing an address.
    QTest::keyClick(edit, Qt::Key_Return);
    QTRY_COMPARE_WITH_TIMEOUT(m_page->currentView()->url().toString(), loaded, 10000);
}

void TestBrowserPage::newWindowBecomesATab()
{
    CustomBrowser *home = m_page->currentView();
    // Lets a script open a window without a user's gesture, which the script below does not have.
    home->page()->settings()->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, true);
    // The closing "true" makes the script's result a plain value instead of the window object that
    // window.open returns.
    evaluate(home, QStringLiteral("window.open('/detail?n=9'); true"));
    QTRY_COMPARE_WITH_TIMEOUT(m_page->tabCount(), 2, 30000);
    QVERIFY(m_page->currentView() != home);
    QTRY_COMPARE_WITH_TIMEOUT(m_page->currentView()->url().toString(),
                              m_service.baseUrl() + QStringLiteral("/detail?n=9"), 30000);
}

void TestBrowserPage::fileLinkIsRefused()
{
    addTabs(2);
    m_page->switchTab(0);
    CustomBrowser *home = m_page->currentView();
    m_mail.urls.clear();
    m_file.urls.clear();
    evaluate(home, QStringLiteral("document.getElementById('file').click(); true"));
    // A refusal gives no signal to wait for, so the handler gets half a second in which it could
    // still be called.
    QTest::qWait(500);
    QVERIFY(m_file.urls.isEmpty());
    // Home and the two added tabs: the refused link neither opened a tab nor closed one.
    QCOMPARE(m_page->tabCount(), 3);
}

void TestBrowserPage::otherSchemesReachNoDesktopHandler_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<int>("mails");
    QTest::addColumn<int>("tabsLeft");
    // Three tabs are open at the click. The unknown scheme leaves all three and sends nothing,
    // while the mail link is handed over once and costs one tab, leaving two.
    QTest::newRow("program's own scheme") << "custom" << 0 << 3;
    QTest::newRow("mail, through the program, its tab closed") << "mail" << 1 << 2;
}

void TestBrowserPage::otherSchemesReachNoDesktopHandler()
{
    QFETCH(QString, link);
    QFETCH(int, mails);
    QFETCH(int, tabsLeft);
    addTabs(2);
    m_page->switchTab(0);
    CustomBrowser *home = m_page->currentView();
    m_mail.urls.clear();
    m_custom.urls.clear();
    // Only the custom scheme's row expects no mail, so this selects that row. An expected message
    // that never appears fails the test, which makes the warning itself part of what is checked.
    if (mails == 0)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("scheme.*kestranetest.*not opened")));
    // A real click: the engine starts another scheme's handler only on a
    // user's gesture, never for a script's click.
    const QVariantList centre = evaluate(home, QStringLiteral(
        "(function () { var r = document.getElementById('%1').getBoundingClientRect();"
        " return [r.left + r.width / 2, r.top + r.height / 2]; })()").arg(link)).toList();
    QCOMPARE(centre.size(), 2);
    // The engine takes mouse input in an inner widget, which the view names as its focus proxy; a
    // click sent to the view itself may not reach the page. The script's coordinates are relative
    // to the visible page area, so they fit that widget.
    QWidget *surface = home->focusProxy() ? home->focusProxy() : home;
    QTest::mouseClick(surface, Qt::LeftButton, Qt::NoModifier,
                      QPoint(centre.at(0).toInt(), centre.at(1).toInt()));
    if (mails > 0)
        QTRY_COMPARE_WITH_TIMEOUT(m_mail.urls.size(), mails, 10000);
    QTRY_COMPARE_WITH_TIMEOUT(m_page->tabCount(), tabsLeft, 10000);
    QTest::qWait(500); // a handler the engine called on its own would have run by now
    QCOMPARE(m_custom.urls.size(), 0);
    QCOMPARE(m_mail.urls.size(), mails);
    QCOMPARE(m_page->tabCount(), tabsLeft);
}

void TestBrowserPage::scriptsRunInEveryTab()
{
    addTabs(2);
    QList<CustomBrowser *> views;
    for (int i = 0; i < m_page->tabCount(); ++i) {
        // The bar keeps each tab's view in its tab data, which is how views that are not current
        // are reached. Each must have finished loading, since a call made earlier would find no
        // page function to run.
        views << tabBar()->tabData(i).value<CustomBrowser *>();
        QVERIFY(waitLoaded(views.last()));
    }
    m_page->updateTaskDetail(7);
    m_page->updateLoginState();
    m_page->updateSystemMsgReadAllState();
    m_page->updateTaskDetail(8); // no page defines it
    // The whole list is compared, so each tab must have had the three calls once and in this
    // order, and the call with 8 must have left no entry.
    for (CustomBrowser *view : views) {
        QTRY_COMPARE_WITH_TIMEOUT(evaluate(view, QStringLiteral("calls.join(',')")).toString(),
                                  QStringLiteral("_updatedTaskDetail7,getAuthorityForIsLogin:true,noUnreadSystemMsgNotify"),
                                  10000);
    }
}

void TestBrowserPage::pageDownloadIsCancelledInTheEngine_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("localFile"); // empty: dropped
    // The address supplies the name for an application type. A sent name is cut to its last part,
    // so "../../x.srt" becomes /data/x.srt. Plain text without a sent name is dropped, although
    // its address ends in a usable one.
    QTest::newRow("application type, no name") << "/file.bin" << "/data/file.bin";
    QTest::newRow("a sent name leaving the folder") << "/named.txt" << "/data/x.srt";
    QTest::newRow("plain text, no name") << "/attachment.txt" << "";
}

void TestBrowserPage::pageDownloadIsCancelledInTheEngine()
{
    QFETCH(QString, path);
    QFETCH(QString, localFile);
    GlobalSettings *settings = GlobalSettings::instance();
    // Goes into the settings only and not into the engine's cookie store, so a request carrying it
    // can be told from the engine's own.
    QNetworkCookie session("SESSION", "pagefile");
    session.setDomain(QStringLiteral("127.0.0.1"));
    settings->onWebEngineCookieAdded(session);
    QSignalSpy attachment(m_page, &BrowserPage::downloadAttachment);
    // The engine may delete an item once it is done with it. The guarded pointer then turns null,
    // which the check below accepts as finished.
    QList<QPointer<QWebEngineDownloadItem>> items;
    QObject rowContext; // the connection ends with the row
    connect(QWebEngineProfile::defaultProfile(), &QWebEngineProfile::downloadRequested, &rowContext,
            [&items](QWebEngineDownloadItem *item) { items << item; });
    // The service keeps requests from earlier rows, so only those from this index on are searched.
    const int before = m_service.requests().size();
    const QUrl url(m_service.baseUrl() + path);
    m_page->currentView()->load(url);
    QTRY_COMPARE_WITH_TIMEOUT(items.size(), 1, 30000);
    QTRY_VERIFY_WITH_TIMEOUT(!items.first() || items.first()->state() == QWebEngineDownloadItem::DownloadCancelled,
                             10000);
    // The header query reaches the service with the user's cookie, which
    // the engine's own request (its store is empty) cannot have sent.
    const auto queried = [&] {
        const QList<FakeRequest> requests = m_service.requests().mid(before);
        return std::any_of(requests.begin(), requests.end(), [&](const FakeRequest &request) {
            return request.path == path && request.headers.value("cookie") == "SESSION=pagefile";
        });
    };
    QTRY_VERIFY_WITH_TIMEOUT(queried(), 30000);
    // Removed only after the query was seen, because the query depends on it, and before the
    // branch, so that both outcomes leave later tests without it.
    settings->onWebEngineCookieRemoved(session);
    if (localFile.isEmpty()) {
        QTest::qWait(500);
        QCOMPARE(attachment.count(), 0);
        return;
    }
    QTRY_COMPARE_WITH_TIMEOUT(attachment.count(), 1, 30000);
    QCOMPARE(attachment.first().mid(0, 2), (QVariantList{url.toString(), localFile}));
    QVERIFY(attachment.first().at(2).toLongLong() > 0); // the announced size goes with it
}

// Calls the slot directly with made-up headers, so no network is involved and the signal must have
// been emitted by the time each call returns.
void TestBrowserPage::downloadHeadersGiveASafePath()
{
    QSignalSpy attachment(m_page, &BrowserPage::downloadAttachment);
    const QUrl url(QStringLiteral("http://h/files/a.zip"));
    m_page->onDownloadHeaders(url, {{Downloader::FileName, QStringLiteral("../../x.srt")},
                                    {Downloader::ContentType, QStringLiteral("text/plain")}});
    // Neither a sent name nor an application type, so this call must emit nothing; that is why
    // three calls give two signals.
    m_page->onDownloadHeaders(url, {{Downloader::ContentType, QStringLiteral("text/plain")}});
    // The capitals check that the type is matched without regard to case. The name a.zip comes
    // from the address.
    m_page->onDownloadHeaders(url, {{Downloader::ContentType, QStringLiteral("Application/Zip")}});
    QCOMPARE(attachment.count(), 2);
    // The size is 0 because the headers passed in announce none.
    QCOMPARE(attachment.at(0), (QVariantList{url.toString(), QStringLiteral("/data/x.srt"), qint64(0)}));
    QCOMPARE(attachment.at(1), (QVariantList{url.toString(), QStringLiteral("/data/a.zip"), qint64(0)}));
}

int main(int argc, char *argv[])
{
    // Qt WebEngine needs shared OpenGL contexts, and the attribute has effect only if set before
    // the application object exists.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    TestBrowserPage test;
    return QTest::qExec(&test, argc, argv);
}

void TestBrowserPage::otherSitesDownloadsAskFirst_data()
{
    QTest::addColumn<bool>("accepted");
    QTest::newRow("refused") << false;
    QTest::newRow("accepted") << true;
}

void TestBrowserPage::otherSitesDownloadsAskFirst()
{
    QFETCH(bool, accepted);
    // The service moves elsewhere: the stand-in's page shown is now another site's.
    GlobalSettings *settings = GlobalSettings::instance();
    const QString serviceHost = settings->setting(GlobalSettings::MainHost);
    // The check macros return from the test on failure, so the hosts are put back by a destructor,
    // which runs on every way out. One saved value serves both, since initTestCase() gave them the
    // same address.
    struct Restore {
        GlobalSettings *settings;
        QString host;
        ~Restore()
        {
            settings->setSetting(GlobalSettings::MainHost, host);
            settings->setSetting(GlobalSettings::WorkHost, host);
        }
    } restore{settings, serviceHost};
    // Names under .invalid are reserved and never resolve, so this host cannot match a real site.
    settings->setSetting(GlobalSettings::MainHost, QStringLiteral("http://service.invalid"));
    settings->setSetting(GlobalSettings::WorkHost, QStringLiteral("http://service.invalid"));
    const QString other = m_service.baseUrl();
    CustomBrowser *view = m_page->currentView();
    QSignalSpy attachment(m_page, &BrowserPage::downloadAttachment);
    QStringList asked;
    // The question may hold the test inside the box's own event loop, where code after the load
    // would not run. A timer still fires there and can press the button. It is declared after the
    // list it fills and so is destroyed before it.
    QTimer answer;
    connect(&answer, &QTimer::timeout, this, [&] {
        for (QMessageBox *box : m_page->findChildren<QMessageBox *>()) {
            // A box already answered can remain a child of the page for a while; skipping hidden
            // ones keeps it from being counted as a second question.
            if (!box->isVisible())
                continue;
            asked << box->text();
            // The text contains an address chosen by the site, and as plain text any markup in it
            // is shown rather than interpreted.
            QCOMPARE(box->textFormat(), Qt::PlainText);
            box->button(accepted ? QMessageBox::Yes : QMessageBox::No)->click();
        }
    });
    answer.start(20);
    view->load(QUrl(other + QStringLiteral("/file.bin")));
    QTRY_COMPARE_WITH_TIMEOUT(asked.size(), 1, 30000);
    QVERIFY(asked.first().contains(other + QStringLiteral("/file.bin")));
    if (accepted) {
        QTRY_COMPARE_WITH_TIMEOUT(attachment.size(), 1, 30000);
        QCOMPARE(attachment.first().at(0).toString(), other + QStringLiteral("/file.bin"));
    } else {
        // The question was the whole of it: no header query either.
        QTest::qWait(300);
        QCOMPARE(attachment.size(), 0);
    }
}

void TestBrowserPage::workPageButtonsReachTheBridge()
{
    // The stand-in's work page, as a person uses it by hand: its buttons
    // send their messages through the program's bridge.
    CustomBrowser *view = m_page->currentView();
    // The bridge object reaches the page some time after loading, and the buttons have nothing to
    // send through before that.
    QTRY_VERIFY_WITH_TIMEOUT(evaluate(view, QStringLiteral("!!window.bridge")).toBool(), 30000);
    // The bridge belongs to the global settings and not to the page. Both spies must be in place
    // before the click, as a spy records only what is emitted after it was made.
    QSignalSpy download(GlobalSettings::instance()->webBridge(), &WebBridge::downloadRequsted);
    QSignalSpy translate(GlobalSettings::instance()->webBridge(), &WebBridge::beginTranslate);
    // Buttons are picked by their exact text, so a changed label on the page would leave both
    // spies empty and the waits below would time out.
    evaluate(view, QStringLiteral("Array.from(document.querySelectorAll('button'))"
                                  ".filter(b => b.textContent === 'download' || b.textContent === 'translate')"
                                  ".forEach(b => b.click()); true"));
    QTRY_COMPARE_WITH_TIMEOUT(download.size(), 1, 10000);
    QCOMPARE(download.first().at(0).toString(), m_service.baseUrl() + QStringLiteral("/files/a.srt"));
    QCOMPARE(download.first().at(1).toString(), QStringLiteral("a.srt"));
    QTRY_COMPARE_WITH_TIMEOUT(translate.size(), 1, 10000);
    QCOMPARE(translate.first().at(0).toInt(), 7);
}

#include "tst_browserpage.moc"
