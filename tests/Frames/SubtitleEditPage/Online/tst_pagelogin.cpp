// Logging in and out as a user does, in the main window, against the service
// stand-in on loopback: the real login page in the real login dialog, the
// work page in the online tab, the push socket, the face picture and the
// logout request.
#include "../PageTestMain.h"
#include "DesktopLinkClick.h"
#include "FakeCloudTask.h"
#include "FakePushSocket.h"
#include "FakeService.h"
#include "WebPageScript.h"
#include "MainWindow.h"
#include "../ModalAnswerer.h"
#include "TestSupport.h"

#include "BrowserPage/BrowserPage.h"
#include "LoginDialog/LoginDialog.h"
#include "QualityCheck/TypoCheckDialog.h"
#include "StartPage/StartPageDialog.h"
#include "SubtitleEditPage/Online/PageLoginState.h"
#include "SubtitleEditPage/Files/PageStartRequests.h"
#include "SubtitleEditPage/Shell/SubtitleEditPage.h"
#include "SubtitleTable/SubtitleTableView.h"
#include "Widgets/CustomBrowser.h"

#include "Core/GlobalSettings.h"
#include "Network/WebSocketClient.h"

#include <QApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QWebEngineView>

#include <algorithm>

namespace {

// The stand-in's pages are ready once their channel has set window.bridge.
bool waitBridge(QWebEnginePage *page)
{
    for (int i = 0; i < 400; ++i) {
        if (evaluate(page, QStringLiteral("document.readyState === 'complete' && !!window.bridge")).toBool())
            return true;
        QTest::qWait(50);
    }
    return false;
}

// Fills the login page's fields and presses its button once the dialog's
// page is up; it works from a timer, as the dialog runs modally meanwhile.
// A dialog still open after a minute is rejected, so a broken page fails
// the test instead of hanging it.
class LoginPageDriver : public QObject
{
public:
    // The driver has to exist before the click that opens the dialog, because that click does not
    // return until the dialog closes. Passing this as the context of both timers ends them with
    // the driver, so a login that finishes early leaves no late rejection for the next one.
    LoginPageDriver(LoginDialog *dialog, const QString &fieldsScript)
        : m_dialog(dialog), m_fieldsScript(fieldsScript)
    {
        connect(&m_timer, &QTimer::timeout, this, [this] { poll(); });
        m_timer.start(50);
        QTimer::singleShot(60000, this, [this] {
            if (m_dialog->isVisible())
                m_dialog->reject();
        });
    }
    bool pressed = false;

private:
    void poll()
    {
        // The m_busy flag keeps one script under way at a time. Without it a slow page would
        // collect a new script every 50 ms, and several of them could press the button.
        if (m_busy || pressed || !m_dialog->isVisible() || !m_dialog->view())
            return;
        m_busy = true;
        QWebEngineView *view = m_dialog->view();
        // A page that is not ready answers false and is asked again at the next tick. The mark is
        // set before login() is called, so the pressed page carries it whatever login() does next;
        // a freshly loaded page lacks it.
        const QString script = QStringLiteral("(function () {"
                                              "  if (document.readyState !== 'complete' || !window.bridge) return false;"
                                              "  %1; window.pressedHere = true; login(); return true; })()")
                                   .arg(m_fieldsScript);
        view->page()->runJavaScript(script, [this](const QVariant &done) {
            m_busy = false;
            if (!done.toBool() || pressed)
                return;
            // From here no tick may run the script again, as a second login() would report a
            // second login.
            pressed = true;
            m_timer.stop();
        });
    }

    LoginDialog *m_dialog;
    QString m_fieldsScript;
    QTimer m_timer;
    bool m_busy = false;
};

// What the login page's inputs are given. All of it is text, the role too, since it goes into the
// value of an element. The defaults are a complete login that tests use when the user does not
// matter to them.
struct LoginFields
{
    QString name = QStringLiteral("Alice");
    QString phone = QStringLiteral("13800000000");
    QString role = QStringLiteral("0");
    QString picture = QStringLiteral("/face.png");

    QString script() const
    {
        // A JSON document holds an array or an object at its root, not a bare string, so the value
        // travels in an array of one and the script takes it out again. The name Alice becomes
        // document.getElementById('name').value = ["Alice"][0]; and quotes or backslashes in a
        // value arrive escaped. Both placeholders are filled in one call, so a percent sign in a
        // value is not taken for a placeholder.
        const auto set = [](const char *id, const QString &value) {
            const QString literal = QString::fromUtf8(QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact));
            return QStringLiteral("document.getElementById('%1').value = %2[0];").arg(QLatin1String(id), literal);
        };
        return set("name", name) + set("phone", phone) + set("role", role) + set("pic", picture);
    }
};

} // namespace

// One main window and one service are shared by all tests and rows. Each row therefore expects to
// start logged out, and cleanup() restores that state. Request and connection counts run on from
// row to row, so tests compare them with a count taken beforehand.
class TestPageLogin : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    void loginThroughTheLoginPage_data();
    void loginThroughTheLoginPage();
    void loginDialogSizes();
    void loginPageLinksReachOnlyTheMailProgram_data();
    void loginPageLinksReachOnlyTheMailProgram();
    void secondLoginNoticeChangesNothing();
    void logout_data();
    void logout();
    void logoutClosesTheOpenCloudTask();
    void logoutClosesTheSpellingWindow();

private:
    QPushButton *button(const char *name) const { return m_page->findChild<QPushButton *>(QLatin1String(name)); }
    QLabel *nameLabel() const { return m_page->findChild<QLabel *>(QStringLiteral("usernameLabel")); }
    LoginDialog *dialog() const { return m_page->loginState()->loginDialog(); }
    // Logs in through the login dialog's page; false when the page did not
    // answer or the dialog was not accepted.
    bool logIn(const LoginFields &fields = LoginFields());
    // The online tab shown, its current page ready.
    CustomBrowser *onlineView();
    int requestsTo(const QString &path) const;
    FakeRequest lastRequestTo(const QString &path) const;

    FakeService m_service;
    MainWindow *m_window = nullptr;
    SubtitleEditPage *m_page = nullptr;
    BrowserPage *m_browser = nullptr;
    QString m_home;
};

// The order matters: the service listens first, as its port is part of the addresses, and the
// addresses are set before the main window is built, so that the pages it loads come from
// loopback.
void TestPageLogin::initTestCase()
{
    QVERIFY(m_service.listen());
    const QString base = m_service.baseUrl();
    m_home = base + QStringLiteral("/");
    GlobalSettings *settings = GlobalSettings::instance();
    settings->setSetting(GlobalSettings::MainHost, base);
    settings->setSetting(GlobalSettings::WorkHost, base);
    settings->setSetting(GlobalSettings::RequestHost, base);
    // The host alone, without the port: cookies are not kept apart by port, so the session cookie
    // of the pages also suits the push socket's address.
    settings->setSetting(GlobalSettings::CookieMatchDomain, QStringLiteral("127.0.0.1"));
    settings->setSetting(GlobalSettings::LoginUrl, base + QStringLiteral("/pc-html/login/login.html"));
    settings->setSetting(GlobalSettings::NavHomeUrl, m_home);
    settings->setSetting(GlobalSettings::PersonalUserHomeUrl, base + QStringLiteral("/detail?home=personal"));
    settings->setSetting(GlobalSettings::GroupUserHomeUrl, base + QStringLiteral("/detail?home=group"));
    settings->setSetting(GlobalSettings::WebSocketUrl,
                         QStringLiteral("ws://127.0.0.1:%1/webSocketHandler").arg(m_service.port()));
    // A reopening after logout would come within 200 ms.
    settings->webSocketClient()->setTimings(30000, 30000, 200, 200, 30000, 600);

    m_window = new MainWindow;
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    m_page = m_window->findChild<SubtitleEditPage *>(QStringLiteral("subtitleEditPage"));
    m_browser = m_window->browserPage();
    // The tests use both pointers without checking them again.
    QVERIFY(m_page && m_browser);
}

// The service is a member of the test object and outlives the window, so connections the window
// closes here still have their other end.
void TestPageLogin::cleanupTestCase()
{
    delete m_window;
}

// Runs after each row, a failed one included, and brings back the logged-out state the next row
// starts from.
void TestPageLogin::cleanup()
{
    // The row in which the service refuses leaves its fault behind; a later logout would be
    // refused as well.
    m_service.setFault(QStringLiteral("/member/logout"), FakeFault::None);
    // Logs out by the notice rather than the button, so no question box opens that nobody here
    // would answer.
    if (GlobalSettings::instance()->hasLogin())
        m_page->loginState()->onLogoutNotify();
    // Cookies and sockets go some time after the logout itself. Waiting for both keeps a leftover
    // cookie or connection from being taken for one of the next row's login.
    QTRY_VERIFY_WITH_TIMEOUT(GlobalSettings::instance()->homeCookies().isEmpty(), 10000);
    QTRY_COMPARE_WITH_TIMEOUT(m_service.pushSocket()->clientCount(), 0, 10000);
    // The header buttons the tests click are on the first tab.
    m_window->switchTab(0);
}

bool TestPageLogin::logIn(const LoginFields &fields)
{
    LoginPageDriver driver(dialog(), fields.script());
    // This blocks while the dialog is open, with the driver's timer working inside the dialog's
    // own event loop. Once it returns, the dialog has been accepted or rejected and its result can
    // be read.
    QTest::mouseClick(button("loginOutButton"), Qt::LeftButton);
    // The page's login may reach the program before the answer to the
    // script that pressed it.
    if (!QTest::qWaitFor([&driver] { return driver.pressed; }, 10000))
        return false;
    return driver.pressed && dialog()->result() == QDialog::Accepted && GlobalSettings::instance()->hasLogin();
}

// Returns null when there is no view or its page does not become ready, so callers check it first.
// The window is left on the online tab; a test that clicks a header button afterwards has to
// switch back to tab 0.
CustomBrowser *TestPageLogin::onlineView()
{
    m_window->switchTab(1);
    CustomBrowser *view = m_browser->currentView();
    if (!view || !waitBridge(view->page()))
        return nullptr;
    return view;
}

int TestPageLogin::requestsTo(const QString &path) const
{
    const QList<FakeRequest> requests = m_service.requests();
    return int(std::count_if(requests.begin(), requests.end(),
                             [&path](const FakeRequest &request) { return request.path == path; }));
}

// Searches from the newest request backwards. With no request to the path it returns an empty one,
// whose missing cookie then fails the caller's check.
FakeRequest TestPageLogin::lastRequestTo(const QString &path) const
{
    const QList<FakeRequest> requests = m_service.requests();
    for (auto it = requests.crbegin(); it != requests.crend(); ++it) {
        if (it->path == path)
            return *it;
    }
    return {};
}

// Roles 0 and 1 lead to the personal home page, 2 and 4 to the group one, and -1 to none. The name
// shown is the nickname, or the phone number when the nickname is empty.
void TestPageLogin::loginThroughTheLoginPage_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("phone");
    QTest::addColumn<QString>("role");
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QString>("shownName");
    QTest::addColumn<QString>("homePage"); // empty: none
    QTest::addColumn<bool>("faceShown");
    const QString personal = QStringLiteral("/detail?home=personal");
    const QString group = QStringLiteral("/detail?home=group");
    QTest::newRow("nickname, role 0") << "Alice" << "13800000000" << "0" << "/face.png" << "Alice" << personal << true;
    QTest::newRow("role 1") << "Bob" << "13800000000" << "1" << "/face.png" << "Bob" << personal << true;
    QTest::newRow("phone without nickname, role 2")
        << "" << "13900000000" << "2" << "/face.png" << "13900000000" << group << true;
    QTest::newRow("role 4, a face that is no picture")
        << "Dan" << "" << "4" << "/broken-face.png" << "Dan" << group << false;
    QTest::newRow("role -1, no face named") << "Eve" << "" << "-1" << "" << "Eve" << "" << false;
}

void TestPageLogin::loginThroughTheLoginPage()
{
    QFETCH(QString, name);
    QFETCH(QString, phone);
    QFETCH(QString, role);
    QFETCH(QString, picture);
    QFETCH(QString, shownName);
    QFETCH(QString, homePage);
    QFETCH(bool, faceShown);
    GlobalSettings *settings = GlobalSettings::instance();
    QVERIFY(!settings->hasLogin());
    // A face file left by an earlier row would satisfy the check for the file's existence below
    // without any download.
    QFile::remove(PageLoginState::userFacePath());
    // An icon keeps its cache key until it is changed or replaced, so comparing keys tells whether
    // the button still has the icon of a user without a login.
    const qint64 anonymousIcon = button("userImageButton")->icon().cacheKey();
    const int pushConnections = m_service.pushSocket()->connectionCount();
    const int faceRequests = requestsTo(picture);

    LoginFields fields;
    fields.name = name;
    fields.phone = phone;
    fields.role = role;
    fields.picture = picture;
    QVERIFY(logIn(fields));
    // The dialog was accepted, then loaded the login page afresh: the mark
    // the pressed page carried is gone.
    QVERIFY(!dialog()->isVisible());
    // On the page that was pressed this would give "boolean". The reload runs on its own after the
    // dialog closes, hence the repeated question.
    QTRY_COMPARE_WITH_TIMEOUT(evaluate(dialog()->view()->page(), QStringLiteral("typeof window.pressedHere")).toString(),
                              QStringLiteral("undefined"), 10000);

    QCOMPARE(settings->mid, 42);
    QCOMPARE(settings->role, role.toInt());
    QVERIFY(nameLabel()->isVisible());
    QCOMPARE(nameLabel()->text(), shownName);
    QCOMPARE(nameLabel()->toolTip(), shownName);
    QCOMPARE(button("loginOutButton")->text(), PageLoginState::tr("log out"));
    StartPageDialog *start = m_page->startRequests()->checkStartPage();
    QCOMPARE(start->findChild<QLabel *>(QStringLiteral("nameLabel"))->text(), shownName);

    // The login page's cookie is tracked and opens the push socket.
    QTRY_VERIFY_WITH_TIMEOUT(!settings->homeCookies().isEmpty(), 10000);
    QTRY_COMPARE_WITH_TIMEOUT(m_service.pushSocket()->clientCount(), 1, 10000);
    // Having one client now does not rule out a connection that was dropped and opened again; the
    // running total does.
    QCOMPARE(m_service.pushSocket()->connectionCount(), pushConnections + 1);
    QVERIFY(m_service.pushSocket()->lastCookie().contains("session=s"));

    if (faceShown) {
        // The picture is fetched after the login has already succeeded, so the icon changes some
        // time later.
        QTRY_VERIFY_WITH_TIMEOUT(button("userImageButton")->icon().cacheKey() != anonymousIcon, 10000);
        QVERIFY(QFile::exists(PageLoginState::userFacePath()));
        QCOMPARE(m_page->loginState()->userFace().size(), button("userImageButton")->size());
        QCOMPARE(button("userImageButton")->iconSize(), button("userImageButton")->size());
    } else {
        // An unchanged icon proves nothing until the picture has been asked for. The row with the
        // broken face waits for that request, then gives the answer 300 ms to be dealt with; the
        // row without a picture has no request to wait for.
        if (!picture.isEmpty())
            QTRY_VERIFY_WITH_TIMEOUT(requestsTo(picture) > faceRequests, 10000);
        QTest::qWait(300);
        QCOMPARE(button("userImageButton")->icon().cacheKey(), anonymousIcon);
    }

    // The face button leads to the home page of the user's role.
    QVERIFY(onlineView());
    // Read once the page is ready, so that the row without a home page compares with an address
    // that has settled.
    const QString shownBefore = m_browser->currentView()->url().toString();
    // Starting from the first tab makes the later index of 1 the work of the click.
    m_window->switchTab(0);
    QTest::mouseClick(button("userImageButton"), Qt::LeftButton);
    auto tabs = m_window->findChild<QTabWidget *>(QStringLiteral("mainTabPanel"));
    QCOMPARE(tabs->currentIndex(), 1);
    // With no home page there is no load to wait for, so half a second must pass without the
    // address changing. Otherwise the address is the service's base followed by the row's path,
    // such as /detail?home=group for role 2.
    if (homePage.isEmpty()) {
        QTest::qWait(500);
        QCOMPARE(m_browser->currentView()->url().toString(), shownBefore);
    } else {
        QTRY_COMPARE_WITH_TIMEOUT(m_browser->currentView()->url().toString(), m_service.baseUrl() + homePage, 10000);
    }
}

void TestPageLogin::loginDialogSizes()
{
    // The login is needed for its messages: the page sends its resize request on the way, and the
    // size is still there after the dialog has closed.
    QVERIFY(logIn());
    // "loginResize" came before "loginSuccess".
    QCOMPARE(dialog()->size(), QSize(480, 380));
    // Shown without a modal loop of its own, so the test carries on and can send keys. The window
    // must be active before F5 is sent, as a shortcut would not answer in an inactive one.
    dialog()->show();
    QVERIFY(QTest::qWaitForWindowActive(dialog()));
    QTest::keyClick(dialog(), Qt::Key_F5);
    // F5 undoes the size of 480 by 380 that the page had asked for.
    QCOMPARE(dialog()->size(), QSize(423, 334));
    // A window of fixed size offers neither minimise nor maximise: the
    // title bar's buttons are named, not left to the window manager.
    const Qt::WindowFlags flags = dialog()->windowFlags();
    QVERIFY(flags.testFlag(Qt::CustomizeWindowHint));
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    // The dialog is shared with the tests that follow, and they expect to open it themselves.
    dialog()->hide();
}

void TestPageLogin::loginPageLinksReachOnlyTheMailProgram_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<int>("mails");
    QTest::newRow("a program's own scheme") << "custom" << 0;
    QTest::newRow("mail, through the program") << "mail" << 1;
}

void TestPageLogin::loginPageLinksReachOnlyTheMailProgram()
{
    QFETCH(QString, link);
    QFETCH(int, mails);
    // Both catchers are in place before the click, so a link handed to the desktop ends up in one
    // of their lists. The test then tells the schemes apart by which list grew.
    DesktopUrlCatcher mail(QStringLiteral("mailto"));
    DesktopUrlCatcher custom(QStringLiteral("kestranetest"));
    dialog()->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog()));
    QWebEngineView *view = dialog()->view();
    QCOMPARE(view->objectName(), QStringLiteral("loginView"));
    QCOMPARE(view->contextMenuPolicy(), Qt::NoContextMenu);
    QVERIFY(waitBridge(view->page()));
    // The expected warning has to be announced before the click. It works as a check too: the row
    // fails if the warning does not come. The mail row announces none, because its link is opened.
    if (mails == 0)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("scheme.*kestranetest.*not opened")));
    QVERIFY(clickPageElement(view, link));
    // The wait ends with the first mail; the pause and second comparison after it would show one
    // that was opened twice.
    if (mails > 0)
        QTRY_COMPARE_WITH_TIMEOUT(mail.urls.size(), mails, 10000);
    QTest::qWait(500); // a handler the engine called on its own would have run by now
    QCOMPARE(custom.urls.size(), 0);
    QCOMPARE(mail.urls.size(), mails);
    // The login page stays, and still reaches the program.
    QVERIFY(view->url().path().endsWith(QLatin1String("/login.html")));
    QVERIFY(waitBridge(view->page()));
    dialog()->hide();
}

// A login notice sent by the work page while a user is logged in must leave the user, the dialog
// and the push socket as they are.
void TestPageLogin::secondLoginNoticeChangesNothing()
{
    QVERIFY(logIn());
    // The connection of the real login must be counted before the baseline is taken, or it would
    // later look like one caused by the second notice.
    QTRY_COMPARE_WITH_TIMEOUT(m_service.pushSocket()->clientCount(), 1, 10000);
    const int pushConnections = m_service.pushSocket()->connectionCount();
    CustomBrowser *view = onlineView();
    QVERIFY(view);
    // Created after the login, so the acceptance that belonged to it is not recorded.
    QSignalSpy accepted(dialog(), &QDialog::accepted);
    // Nickname, number and role all differ from those of the login, Alice, 42 and 0, so taking
    // over even one of them would show.
    evaluate(view->page(), QStringLiteral("send({action:'loginSuccess',data:{nickname:'Mallory',mid:7,mRole:3}}); true"));
    QTest::qWait(500);
    QCOMPARE(nameLabel()->text(), QStringLiteral("Alice"));
    QCOMPARE(GlobalSettings::instance()->mid, 42);
    QCOMPARE(GlobalSettings::instance()->role, 0);
    QCOMPARE(accepted.count(), 0);
    QCOMPARE(m_service.pushSocket()->connectionCount(), pushConnections);
}

// Two of the rows end logged in: a refused question sends nothing, while a refusing service is
// asked once and the login survives. A logout reported by the page ends the login without a
// request of the program's own.
void TestPageLogin::logout_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("loggedOut");
    QTest::addColumn<int>("logoutRequests");
    QTest::newRow("answered No") << "no" << false << 0;
    QTest::newRow("answered Yes") << "yes" << true << 1;
    QTest::newRow("the service refuses") << "fails" << false << 1;
    QTest::newRow("\"logOut\" sent by the page") << "page" << true << 0;
}

void TestPageLogin::logout()
{
    QFETCH(QString, how);
    QFETCH(bool, loggedOut);
    QFETCH(int, logoutRequests);
    GlobalSettings *settings = GlobalSettings::instance();
    // The online page is loaded before the login, so that the reload caused by the login is the
    // first one counted below.
    CustomBrowser *view = onlineView();
    QVERIFY(view);
    m_window->switchTab(0);
    // The connections end with this row.
    QObject rowContext;
    // A hidden view's reload reports its end, not always its start.
    int loads = 0;
    connect(view, &QWebEngineView::loadFinished, &rowContext, [&loads] { ++loads; });
    QVERIFY(logIn());
    QTRY_COMPARE_WITH_TIMEOUT(m_service.pushSocket()->clientCount(), 1, 10000);
    // The login reloads the current tab; a mark set afterwards goes only
    // with the next reload.
    QTRY_VERIFY_WITH_TIMEOUT(loads > 0, 10000);
    QVERIFY(waitBridge(view->page()));
    QVERIFY(evaluate(view->page(), QStringLiteral("window.beforeLogout = true")).toBool());
    // These baselines are taken after the login's reload and connection are complete; whatever is
    // added later comes from the logout.
    const int loadsBefore = loads;
    const int pushConnections = m_service.pushSocket()->connectionCount();
    const int logoutsBefore = requestsTo(QStringLiteral("/member/logout"));
    // Whoever closes the cloud task hears of it while the header still shows the user.
    QList<bool> headerShownAtClose;
    connect(m_page->loginState(), &PageLoginState::closeCloudTaskRequested, &rowContext,
            [this, &headerShownAtClose] { headerShownAtClose << nameLabel()->isVisible(); });

    // Must exist before the click, which does not return until the question box has been answered.
    ModalAnswerer answerer(how == QLatin1String("no") ? ModalAnswerer::Refuse : ModalAnswerer::Accept);
    if (how == QLatin1String("fails"))
        m_service.setFault(QStringLiteral("/member/logout"), FakeFault::ServerError);
    // The page's notice goes straight to the logout, without a question. The empty list of answers
    // shows that no box came up.
    if (how == QLatin1String("page")) {
        evaluate(view->page(), QStringLiteral("send({action:'logOut'}); true"));
        QVERIFY(answerer.answered().isEmpty());
    } else {
        QTest::mouseClick(button("loginOutButton"), Qt::LeftButton);
        QCOMPARE(answerer.answered(), QStringList{QStringLiteral("QMessageBox")});
    }

    QTRY_COMPARE_WITH_TIMEOUT(requestsTo(QStringLiteral("/member/logout")), logoutsBefore + logoutRequests, 10000);
    if (logoutRequests > 0) {
        // The next request to the service carries the login page's cookie.
        QVERIFY(lastRequestTo(QStringLiteral("/member/logout")).headers.value("cookie").contains("session=s"));
    }
    if (!loggedOut) {
        QTest::qWait(500);
        QVERIFY(settings->hasLogin());
        QVERIFY(nameLabel()->isVisible());
        QCOMPARE(button("loginOutButton")->text(), PageLoginState::tr("log out"));
        QCOMPARE(settings->mid, 42);
        QVERIFY(!settings->homeCookies().isEmpty());
        QCOMPARE(m_service.pushSocket()->clientCount(), 1);
        // The load count and the mark support each other: an unchanged count says that no load
        // ended, and the surviving mark says that the page is still the same one.
        QCOMPARE(loads, loadsBefore);
        QCOMPARE(evaluate(view->page(), QStringLiteral("window.beforeLogout")).toBool(), true);
        QVERIFY(headerShownAtClose.isEmpty());
        return;
    }
    QTRY_VERIFY_WITH_TIMEOUT(!settings->hasLogin(), 10000);
    // One entry means the close was requested exactly once, and its value true means the user's
    // name was still visible at that moment.
    QCOMPARE(headerShownAtClose, QList<bool>{true});
    QVERIFY(!nameLabel()->isVisible());
    QCOMPARE(button("loginOutButton")->text(), PageLoginState::tr("not login"));
    // Both numbers go back to -1, the value for nobody logged in.
    QCOMPARE(settings->mid, -1);
    QCOMPARE(settings->role, -1);
    QTRY_VERIFY_WITH_TIMEOUT(settings->homeCookies().isEmpty(), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(loads > loadsBefore, 10000);
    QTRY_COMPARE_WITH_TIMEOUT(evaluate(view->page(), QStringLiteral("typeof window.beforeLogout")).toString(),
                              QStringLiteral("undefined"), 10000);
    QTRY_COMPARE_WITH_TIMEOUT(m_service.pushSocket()->clientCount(), 0, 10000);
    // Closed by the program: no reconnection follows.
    QTest::qWait(1000);
    // The second waited is five times the 200 ms after which a reconnection would have come, so an
    // unchanged total means none was tried.
    QCOMPARE(m_service.pushSocket()->connectionCount(), pushConnections);
    StartPageDialog *start = m_page->startRequests()->checkStartPage();
    // The start dialog itself need not be on screen, and isVisible() would then be false for any
    // button in it. Asking relative to the dialog tells whether the button itself is hidden.
    QVERIFY(!start->findChild<QPushButton *>(QStringLiteral("logoutButton"))->isVisibleTo(start));
}

void TestPageLogin::logoutClosesTheOpenCloudTask()
{
    QVERIFY(logIn());
    const int taskId = 7;
    m_service.cloudTask()->build(taskId, 2, {-1}, 40, 41);
    // Marks that the callback has not run yet; the wait below ends with whatever other id it
    // delivers.
    int projectId = -2;
    m_page->pullOnlineProject(taskId, false, [&projectId](int id) { projectId = id; });
    QTRY_VERIFY_WITH_TIMEOUT(projectId != -2, 10000);
    QCOMPARE(m_page->onlineTaskId(), taskId);
    // Heard after the page's own close: the task is gone, the header not yet.
    QObject context;
    QList<QPair<int, bool>> atClose;
    // Slots connected directly run in the order of their connection, so this late one sees what
    // the page's earlier one has done.
    connect(m_page->loginState(), &PageLoginState::closeCloudTaskRequested, &context,
            [this, &atClose] { atClose << qMakePair(m_page->onlineTaskId(), nameLabel()->isVisible()); });
    ModalAnswerer answerer(ModalAnswerer::Accept);
    QTest::mouseClick(button("loginOutButton"), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!GlobalSettings::instance()->hasLogin(), 10000);
    // A single request to close is expected, with the task id already back at -1 and the user's
    // name still visible.
    QCOMPARE(atClose, (QList<QPair<int, bool>>{{-1, true}}));
    QCOMPARE(m_page->onlineTaskId(), -1);
}

// Logging out must stop a spelling check that is under way and shut its window, without a further
// message.
void TestPageLogin::logoutClosesTheSpellingWindow()
{
    SubCtx::SubtitleData data;
    data.type = SubCtx::Srt;
    for (int i = 0; i < 3; ++i)
        data.dialogs << testLine(i * 1000, i * 1000 + 900, QStringLiteral("teh line %1").arg(i));
    m_page->table()->loadSubtitle(data);
    // The login comes before the click on the spelling button, which without a user shows a
    // message in place of the window.
    QVERIFY(logIn());
    QTest::mouseClick(button("spellingCheckButton"), Qt::LeftButton);
    auto *typo = m_page->findChild<TypoCheckDialog *>();
    QVERIFY(typo && typo->isVisible());
    // A run that would go on for a minute: its next request must not leave
    // once the user is logged out.
    typo->setTickInterval(60000);
    QTest::mouseClick(typo->findChild<QPushButton *>(QStringLiteral("checkButton")), Qt::LeftButton);
    QVERIFY(typo->isRunning());

    ModalAnswerer answerer(ModalAnswerer::Accept);
    QTest::mouseClick(button("loginOutButton"), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!GlobalSettings::instance()->hasLogin(), 10000);
    QVERIFY(!typo->isVisible());
    QVERIFY(!typo->isRunning());
    // Only the logout question was asked: a stopped run shows no summary.
    QTest::qWait(200);
    QCOMPARE(answerer.answered(), QStringList{QStringLiteral("QMessageBox")});

    // Logged out, the button asks for a login and the window stays shut.
    answerer.take();
    QTest::mouseClick(button("spellingCheckButton"), Qt::LeftButton);
    // The message may come a little later. While no text has been recorded the index is -1, for
    // which value() gives an empty string, so the comparison is simply tried again.
    QTRY_COMPARE(answerer.texts().value(answerer.texts().size() - 1), QStringLiteral("Please login!"));
    QVERIFY(!typo->isVisible());
}

int main(int argc, char *argv[])
{
    // Qt WebEngine needs shared OpenGL contexts, and the attribute takes effect only when set
    // before the application object is created.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    TestPageLogin test;
    return PageTest::run(&test, argc, argv);
}

#include "tst_pagelogin.moc"
