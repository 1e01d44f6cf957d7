/*
 * Runs Application::checkAppNewVersion against a local FakeService and checks what the user would
 * meet: the message box, the address opened, the stored IgnoreUnforcedUpgrade value and the
 * callback. A polling timer plays the user, so it has to be started before the check. Opened
 * addresses end in UrlCatcher through QDesktopServices handlers. Tests share the service, the
 * settings and the counters; init resets most of this, while a test that sets a fault or another
 * host puts that back itself.
 */
#include "Application/Application.h"
#include "FakeService.h"

#include "Core/GlobalSettings.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDesktopServices>
#include <QJsonObject>
#include <QMessageBox>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

// Catches what the program hands to the desktop to open.
class UrlCatcher : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    // Has to stay a slot of this name, since setUrlHandler is given it as the string "open".
    void open(const QUrl &url) { opened << url; }
};

// Answers the next message box the program shows.
struct BoxAnswer
{
    // Stays false when no box was answered; the other fields then hold their defaults and say
    // nothing.
    bool seen = false;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    bool hasCheckBox = false;
    bool checkBoxWasChecked = false;
};

class TestUpdateCheck : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void noNewerVersionReportsZero();
    void ordinaryUpdate_data();
    void ordinaryUpdate();
    void onlyWebAddressesAreOpened_data();
    void onlyWebAddressesAreOpened();
    void failuresShowNothing_data();
    void failuresShowNothing();
    void unansweredCheckShowsNothing();
    void forcedUpdateOpensPageHidesWindowsAndQuits();

private:
    // Answers the first modal box with the button (toggling the check box
    // first when asked); the box's facts land in answer.
    void answerNextBox(BoxAnswer *answer, QMessageBox::StandardButton button, bool toggleCheckBox);
    void check(bool manual);

    FakeService m_service;
    UrlCatcher m_urls;
    // QPointer, because a timer that has answered a box deletes itself and must not be deleted
    // again through a stale pointer.
    QList<QPointer<QTimer>> m_answerers; // stopped after each test row
    int m_callbackCalls = 0;
    // -1 tells "never called" apart from a reported 0.
    int m_callbackValue = -1;
};

void TestUpdateCheck::initTestCase()
{
    QVERIFY(m_service.listen());
    GlobalSettings::instance()->setSetting(GlobalSettings::WorkHost, m_service.baseUrl());
    // The schemes that must not be opened are caught as well, so a wrong opening is recorded in
    // m_urls instead of reaching the desktop.
    for (const char *scheme : {"http", "https", "file", "ftp", "javascript", "mailto"})
        QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &m_urls, "open");
}

// Qt Test runs this before each data row, not only before each function, so no row sees the
// addresses, counts or setting of the one before.
void TestUpdateCheck::init()
{
    m_urls.opened.clear();
    m_callbackCalls = 0;
    m_callbackValue = -1;
    m_service.setUpdateData(QJsonObject());
    GlobalSettings::instance()->setSetting(GlobalSettings::IgnoreUnforcedUpgrade, QStringLiteral("0"));
}

void TestUpdateCheck::cleanup()
{
    // When no box came up the timer is still running; left alive it would answer a later row's box
    // and write to a BoxAnswer that no longer exists. For a timer already gone the pointer is null
    // and delete does nothing.
    for (const QPointer<QTimer> &timer : qAsConst(m_answerers))
        delete timer.data();
    m_answerers.clear();
}

// Returns at once; the answer is given later from the event loop, including the loop a modal box
// runs. The caller's BoxAnswer is written through the pointer, so it must live as long as events
// are processed for the test.
void TestUpdateCheck::answerNextBox(BoxAnswer *answer, QMessageBox::StandardButton button, bool toggleCheckBox)
{
    auto timer = new QTimer(this);
    m_answerers << timer;
    timer->setInterval(20);
    connect(timer, &QTimer::timeout, this, [=] {
        // Null when no modal widget is up or when it is not a message box; the next tick looks
        // again.
        auto box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        // Stopped before the click, so events processed during it cannot tick again and answer a
        // second box. deleteLater, because this runs inside the timer's own signal.
        timer->stop();
        timer->deleteLater();
        answer->seen = true;
        answer->text = box->text();
        answer->icon = box->icon();
        answer->hasCheckBox = box->checkBox() != nullptr;
        if (box->checkBox()) {
            // Read before the toggle, so it records the state in which the box opened.
            answer->checkBoxWasChecked = box->checkBox()->isChecked();
            if (toggleCheckBox)
                box->checkBox()->click();
        }
        // Sent as a real key press, which leaves it to the box to decide what Escape means.
        if (button == QMessageBox::Escape)
            QTest::keyClick(box, Qt::Key_Escape);
        else
            box->button(button)->click();
    });
    timer->start();
}

void TestUpdateCheck::check(bool manual)
{
    // Calls are counted rather than flagged, so a callback that runs twice is noticed. Waiting for
    // the outcome is left to the caller.
    Application::checkAppNewVersion(nullptr, manual, [this](int value) {
        ++m_callbackCalls;
        m_callbackValue = value;
    });
}

void TestUpdateCheck::noNewerVersionReportsZero()
{
    // Notes without a "url" do not make an update: the callback gets 0 and nothing is opened.
    m_service.setUpdateData(QJsonObject{{QStringLiteral("updateDes"), QStringLiteral("no url")}});
    check(false);
    QVERIFY(QTest::qWaitFor([this] { return m_callbackCalls > 0; }, 30000));
    QCOMPARE(m_callbackCalls, 1);
    QCOMPARE(m_callbackValue, 0);
    QVERIFY(m_urls.opened.isEmpty());
}

void TestUpdateCheck::ordinaryUpdate_data()
{
    // A QJsonValue keeps the JSON type, which matters here: the number 1 forces the update, while
    // the text "1" and the number 2 do not.
    QTest::addColumn<QJsonValue>("forceUpdate");
    QTest::addColumn<QString>("notes");
    QTest::addColumn<bool>("manual");
    QTest::addColumn<QString>("ignored");       // IgnoreUnforcedUpgrade before
    QTest::addColumn<int>("button");            // QMessageBox::Escape for the key
    QTest::addColumn<bool>("toggle");
    QTest::addColumn<bool>("boxShown");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("checkedAtStart");
    QTest::addColumn<bool>("opened");
    QTest::addColumn<QString>("ignoredAfter");

    const QString plain = QStringLiteral("New version available, download?");
    const QString withNotes = QStringLiteral("New version available,\nFaster start\n\nDownload?");
    QTest::newRow("automatic, answered yes") << QJsonValue(0) << QString() << false << "0"
        << int(QMessageBox::Yes) << false << true << plain << false << true << "0";
    // The check box counts even with No: toggled from clear to checked, it stores "1" although
    // nothing is opened.
    QTest::newRow("automatic, notes, silenced by the answer") << QJsonValue(0) << "Faster start" << false << "0"
        << int(QMessageBox::No) << true << true << withNotes << false << false << "1";
    // No box is expected, so the button and the text of this row go unused.
    QTest::newRow("automatic while ignored shows nothing") << QJsonValue(0) << QString() << false << "1"
        << int(QMessageBox::Yes) << false << false << QString() << false << false << "1";
    QTest::newRow("manual while ignored asks, box checked") << QJsonValue(0) << QString() << true << "1"
        << int(QMessageBox::Yes) << false << true << plain << true << true << "1";
    // The stored "1" opens the box checked; the click clears it, so "0" is stored although the
    // answer is No.
    QTest::newRow("manual, unchecked and no") << QJsonValue(0) << QString() << true << "1"
        << int(QMessageBox::No) << true << true << plain << true << false << "0";
    QTest::newRow("escape counts as no") << QJsonValue(0) << QString() << true << "0"
        << int(QMessageBox::Escape) << false << true << plain << false << false << "0";
    QTest::newRow("forceUpdate as text is ordinary") << QJsonValue(QStringLiteral("1")) << QString() << true << "0"
        << int(QMessageBox::Yes) << false << true << plain << false << true << "0";
    QTest::newRow("forceUpdate 2 is ordinary") << QJsonValue(2) << QString() << true << "0"
        << int(QMessageBox::Yes) << false << true << plain << false << true << "0";
}

void TestUpdateCheck::ordinaryUpdate()
{
    QFETCH(QJsonValue, forceUpdate);
    QFETCH(QString, notes);
    QFETCH(bool, manual);
    QFETCH(QString, ignored);
    QFETCH(int, button);
    QFETCH(bool, toggle);
    QFETCH(bool, boxShown);
    QFETCH(QString, text);
    QFETCH(bool, checkedAtStart);
    QFETCH(bool, opened);
    QFETCH(QString, ignoredAfter);

    GlobalSettings *settings = GlobalSettings::instance();
    settings->setSetting(GlobalSettings::IgnoreUnforcedUpgrade, ignored);
    QJsonObject data{{QStringLiteral("url"), QStringLiteral("https://download.example.invalid/kestrane")},
                     {QStringLiteral("forceUpdate"), forceUpdate}};
    // Without notes the key is left out altogether rather than sent empty.
    if (!notes.isEmpty())
        data.insert(QStringLiteral("updateDes"), notes);
    m_service.setUpdateData(data);

    BoxAnswer answer;
    answerNextBox(&answer, QMessageBox::StandardButton(button), toggle);
    // Created before the check starts, so the reply cannot slip by unrecorded.
    QSignalSpy replied(&m_service, &FakeService::replied);
    check(manual);
    if (boxShown) {
        QVERIFY(QTest::qWaitFor([&answer] { return answer.seen; }, 30000));
        QCOMPARE(answer.text, text);
        QCOMPARE(answer.icon, QMessageBox::Question);
        QVERIFY(answer.hasCheckBox);
        QCOMPARE(answer.checkBoxWasChecked, checkedAtStart);
        // seen is set before the button is clicked, so the setting and the opening may still be on
        // their way. A row that changes neither passes here at once.
        QVERIFY(QTest::qWaitFor([&] { return settings->setting(GlobalSettings::IgnoreUnforcedUpgrade) == ignoredAfter
                                             && m_urls.opened.size() == (opened ? 1 : 0); }, 30000));
    } else {
        // With no box to wait for, the reply marks the point from which one could appear; 300 ms
        // more leave it time to do so.
        QVERIFY(replied.wait(30000));
        QTest::qWait(300);
        QVERIFY(!answer.seen);
    }
    QCOMPARE(settings->setting(GlobalSettings::IgnoreUnforcedUpgrade), ignoredAfter);
    QCOMPARE(m_urls.opened.size(), opened ? 1 : 0);
    if (opened)
        QCOMPARE(m_urls.opened.first(), QUrl(QStringLiteral("https://download.example.invalid/kestrane")));
    // The callback stays silent once an update is offered, whether it is accepted, declined or
    // ignored.
    QCOMPARE(m_callbackCalls, 0);
    // Leaves a second box time to show up before the check that none is open.
    QTest::qWait(50);
    QVERIFY(!QApplication::activeModalWidget());
}

void TestUpdateCheck::onlyWebAddressesAreOpened_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<bool>("opened");
    QTest::newRow("https") << "https://download.example.invalid/a" << true;
    QTest::newRow("http") << "http://download.example.invalid/a" << true;
    // QUrl lower-cases the scheme, so the handler set for "https" receives this one too.
    QTest::newRow("upper-case scheme") << "HTTPS://download.example.invalid/a" << true;
    QTest::newRow("local file") << "file:///etc/passwd" << false;
    QTest::newRow("script") << "javascript:alert(1)" << false;
    QTest::newRow("ftp") << "ftp://download.example.invalid/a" << false;
    QTest::newRow("no scheme") << "download.example.invalid/a" << false;
    // The key is present though empty, so the box is still expected, unlike in
    // noNewerVersionReportsZero, where the key is missing.
    QTest::newRow("empty") << "" << false;
}

void TestUpdateCheck::onlyWebAddressesAreOpened()
{
    QFETCH(QString, url);
    QFETCH(bool, opened);
    m_service.setUpdateData(QJsonObject{{QStringLiteral("url"), url}});
    BoxAnswer answer;
    // Yes in every row, so the address alone decides whether something is opened.
    answerNextBox(&answer, QMessageBox::Yes, false);
    check(true);
    QVERIFY(QTest::qWaitFor([&answer] { return answer.seen; }, 30000));
    // An empty list proves nothing right after the click; the wait gives an unwanted opening time
    // to arrive.
    QTest::qWait(50);
    QCOMPARE(m_urls.opened.size(), opened ? 1 : 0);
}

void TestUpdateCheck::failuresShowNothing_data()
{
    QTest::addColumn<int>("fault");
    QTest::addColumn<bool>("logged");
    QTest::newRow("HTTP 500") << int(FakeFault::ServerError) << true;
    QTest::newRow("HTML page") << int(FakeFault::NotJson) << true;
    QTest::newRow("truncated body") << int(FakeFault::Truncated) << true;
}

namespace {
// A Qt message handler is a plain function without user data, so it finds the running test's list
// through this pointer, which is null between tests.
QStringList *g_messages = nullptr;
void collect(QtMsgType, const QMessageLogContext &, const QString &message)
{
    if (g_messages)
        g_messages->append(message);
}
} // namespace

void TestUpdateCheck::failuresShowNothing()
{
    QFETCH(int, fault);
    QFETCH(bool, logged);
    m_service.setUpdateData(QJsonObject{{QStringLiteral("url"), QStringLiteral("https://download.example.invalid/")}});
    m_service.setFault(QStringLiteral("/checkUpdate"), FakeFault(fault));
    QStringList messages;
    g_messages = &messages;
    const QtMessageHandler previous = qInstallMessageHandler(collect);
    BoxAnswer answer;
    answerNextBox(&answer, QMessageBox::Yes, false);
    QSignalSpy replied(&m_service, &FakeService::replied);
    check(true);
    // The outcome is kept in a bool because a failing QVERIFY returns at once; that would leave
    // the handler installed and g_messages pointing to a destroyed list.
    const bool done = replied.wait(30000)
                      && QTest::qWaitFor([&messages, logged] {
                             return !logged || messages.filter(QStringLiteral("ServerRequest::appInit error")).size() == 1;
                         }, 30000);
    QTest::qWait(300);
    qInstallMessageHandler(previous);
    g_messages = nullptr;
    // init does not clear faults, so without this the following tests would get the faulty reply
    // too.
    m_service.setFault(QStringLiteral("/checkUpdate"), FakeFault::None);
    QVERIFY(done);
    QVERIFY(!answer.seen);
    QVERIFY(m_urls.opened.isEmpty());
    QCOMPARE(m_callbackCalls, 0);
    QCOMPARE(messages.filter(QStringLiteral("ServerRequest::appInit ok")).size(), 0);
}

void TestUpdateCheck::unansweredCheckShowsNothing()
{
    // A service that never answers keeps the check waiting, silently, until
    // it goes away; then the failure is only logged.
    FakeService stalling;
    QVERIFY(stalling.listen());
    stalling.setUpdateData(QJsonObject{{QStringLiteral("url"), QStringLiteral("https://download.example.invalid/")}});
    stalling.setFault(QStringLiteral("/checkUpdate"), FakeFault::Timeout);
    // Set only after listen has succeeded, since a failure there returns before the host could be
    // put back.
    GlobalSettings::instance()->setSetting(GlobalSettings::WorkHost, stalling.baseUrl());
    QStringList messages;
    g_messages = &messages;
    const QtMessageHandler previous = qInstallMessageHandler(collect);
    BoxAnswer answer;
    answerNextBox(&answer, QMessageBox::Yes, false);
    QSignalSpy received(&stalling, &FakeService::requestReceived);
    check(true);
    const bool arrived = received.wait(30000);
    QTest::qWait(300);
    // The filter matches substrings, so an "ok" or "error" line in addition to the first would
    // raise the count above one.
    const bool quietWhileWaiting = !answer.seen && messages.filter(QStringLiteral("ServerRequest::appInit")).size() == 1;
    // Ends the wait from the service's side, which makes the pending request fail.
    stalling.stop();
    const bool logged = QTest::qWaitFor([&messages] {
        return messages.filter(QStringLiteral("ServerRequest::appInit error")).size() == 1;
    }, 30000);
    qInstallMessageHandler(previous);
    g_messages = nullptr;
    // Put back before the first QVERIFY below, as init does not reset the host and later tests
    // need m_service.
    GlobalSettings::instance()->setSetting(GlobalSettings::WorkHost, m_service.baseUrl());
    QVERIFY(arrived);
    QVERIFY2(quietWhileWaiting, qPrintable(messages.join(QLatin1Char('|'))));
    QVERIFY(logged);
    QVERIFY(!answer.seen);
    QCOMPARE(m_callbackCalls, 0);
}

void TestUpdateCheck::forcedUpdateOpensPageHidesWindowsAndQuits()
{
    // Forced whatever the setting and the kind of check.
    GlobalSettings::instance()->setSetting(GlobalSettings::IgnoreUnforcedUpgrade, QStringLiteral("1"));
    // The number 1 overrides both things that would silence an ordinary update: the stored "1" and
    // the automatic check.
    m_service.setUpdateData(QJsonObject{{QStringLiteral("url"), QStringLiteral("https://download.example.invalid/new")},
                                        {QStringLiteral("forceUpdate"), 1}});
    QWidget window;
    window.show();
    // The window must really be on screen first, or finding it hidden at the end would show
    // nothing.
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    BoxAnswer answer;
    answerNextBox(&answer, QMessageBox::Ok, false);
    check(false);
    // The check ends the event loop itself; a guard ends it when it does not.
    bool guardFired = false;
    // Exit code 1 and the flag tell the guard's ending apart from the check's own, which gives 0.
    QTimer::singleShot(60000, qApp, [&guardFired] {
        guardFired = true;
        QCoreApplication::exit(1);
    });
    QElapsedTimer clock;
    clock.start();
    // A real exec rather than qWaitFor, because the check is expected to end the application's
    // main loop.
    const int code = QCoreApplication::exec();
    QVERIFY(!guardFired);
    QCOMPARE(code, 0);
    QVERIFY(answer.seen);
    QCOMPARE(answer.icon, QMessageBox::Information);
    QCOMPARE(answer.text, QStringLiteral("The current version is too old, the new version will be downloaded.\n\n"));
    QVERIFY(!answer.hasCheckBox);
    // Comparing the whole list also shows that the page was opened just once.
    QCOMPARE(m_urls.opened, QList<QUrl>{QUrl(QStringLiteral("https://download.example.invalid/new"))});
    QVERIFY(window.isHidden());
    // A coarse timer may fire up to 5 % early.
    QVERIFY2(clock.elapsed() >= 2800, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(m_callbackCalls, 0);
}

// Creates the QApplication that the boxes and the window need. The .moc is included because the
// Q_OBJECT classes are declared in a .cpp.
QTEST_MAIN(TestUpdateCheck)
#include "tst_updatecheck.moc"
