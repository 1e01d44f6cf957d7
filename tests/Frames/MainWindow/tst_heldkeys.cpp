/*
 * Sends key events to a main window whose editing page is swapped for a recording one, and checks
 * which of them arrive there as frame-step calls. The application object sees an event before the
 * focused widget does, and either turns it into a handleKeyEvent() call or lets it pass as an
 * ordinary press. The tests compare these two outcomes through the page's list of calls and its
 * count of delivered presses. Each test begins with the default shortcuts and a new window
 * registered with the application.
 */
#include "TestSupport.h"
#include "../SubtitleEditPage/PageTestMain.h"
#include "KeyHandle.h"
#include "MainWindow.h"
#include "SingleApplication.h"
#include "SubtitleEditPage/Shell/SubtitleEditPage.h"

#include <QDialog>
#include <QKeyEvent>
#include <QTabWidget>
#include <QTest>

// The editing page as the held keys see it: it takes every frame-step call
// and records it. It holds the focused widget that counts ordinary presses.
class RecordingPage : public SubtitleEditPage
{
public:
    struct Call {
        GlobalSettings::SettingKey key;
        bool press;
        bool autoRepeat;
    };
    RecordingPage()
    {
        // A child of the page, so it is deleted with it. The page filters its events to count
        // presses without needing a widget class of its own.
        m_focus = new QWidget(this);
        m_focus->setFocusPolicy(Qt::StrongFocus);
        m_focus->installEventFilter(this);
    }
    bool handleKeyEvent(GlobalSettings::SettingKey key, bool bPress, bool bAutoRepeat) override
    {
        calls.append({key, bPress, bAutoRepeat});
        // True tells the caller that the page has taken the step. The tests expect such a press to
        // be consumed.
        return true;
    }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // An object's event filter runs only once the application has let the event through, so
        // consumed presses are not counted here.
        if (watched == m_focus && event->type() == QEvent::KeyPress)
            ++deliveredPresses;
        return SubtitleEditPage::eventFilter(watched, event);
    }
    QWidget *focusTarget() const { return m_focus; }

    // Every test gets a new page, so the list starts empty and the tests can use fixed positions
    // in it.
    QList<Call> calls;
    int deliveredPresses = 0;

private:
    QWidget *m_focus;
};

class TestHeldKeys : public QObject
{
    Q_OBJECT

private slots:
    // A button or menu entry bound to a name no part of the page has fails the test.
    void init();
    void cleanup();
    void pressHoldRelease();
    void shortTapReleasesWithAutoRepeat();
    void onlyWhileEditingTabVisible();
    void dialogActiveKeepsKeysOrdinary();
    void otherKeyReleaseKeepsHold_data();
    void otherKeyReleaseKeepsHold();
    void changedShortcutTakesEffect();
    void resetShortcutsRefreshesCache();

private:
    // Delivered synchronously, so results can be checked on the next line without waiting. A held
    // key is imitated by further presses with autoRepeat set.
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers, bool autoRepeat = false)
    {
        QKeyEvent event(QEvent::KeyPress, key, modifiers, QString(), autoRepeat);
        QApplication::sendEvent(m_page->focusTarget(), &event);
    }
    void release(Qt::Key key, Qt::KeyboardModifiers modifiers)
    {
        QKeyEvent event(QEvent::KeyRelease, key, modifiers);
        QApplication::sendEvent(m_page->focusTarget(), &event);
    }
    // The cast is unchecked and relies on main() creating a SingleApplication.
    SingleApplication *app() { return static_cast<SingleApplication *>(qApp); }

    MainWindow *m_window = nullptr;
    RecordingPage *m_page = nullptr;
};

void TestHeldKeys::init()
{
    // Undoes shortcuts changed by an earlier test, since the settings object outlives the windows.
    GlobalSettings::instance()->resetShortcuts();
    m_window = new MainWindow;
    auto *tabs = m_window->findChild<QTabWidget *>(QStringLiteral("mainTabPanel"));
    // The recording page takes the editing page's place in tab 0.
    tabs->removeTab(0);
    m_page = new RecordingPage;
    // The tab widget becomes the page's parent, so deleting the window deletes the page too.
    tabs->insertTab(0, m_page, QStringLiteral("subtitle edit"));
    tabs->setCurrentIndex(0);
    m_window->show();
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window));
    m_page->focusTarget()->setFocus();
    app()->setWindowInstance(m_window);
    // Checked here so that a window that was not active is reported as such, not as missing calls
    // in a test.
    QVERIFY(SingleApplication::processKeyEventEnabled());
}

// The window is unregistered first, so that the application is not left pointing at a deleted
// window.
void TestHeldKeys::cleanup()
{
    app()->setWindowInstance(nullptr);
    delete m_window;
    m_window = nullptr;
}

// Follows one hold through its stages: the first press and the first auto-repeat each give a call,
// later repeats give none, and the release gives the third and last.
void TestHeldKeys::pressHoldRelease()
{
    press(Qt::Key_Right, Qt::ShiftModifier);
    QCOMPARE(m_page->calls.size(), 1);
    QCOMPARE(m_page->calls.at(0).key, GlobalSettings::ForwardOneFrame);
    QVERIFY(m_page->calls.at(0).press && !m_page->calls.at(0).autoRepeat);
    QCOMPARE(m_page->deliveredPresses, 0); // consumed

    press(Qt::Key_Right, Qt::ShiftModifier, true);
    QCOMPARE(m_page->calls.size(), 2);
    QVERIFY(m_page->calls.at(1).press && m_page->calls.at(1).autoRepeat);
    QCOMPARE(m_page->deliveredPresses, 0);
    QVERIFY(app()->keyHandle(GlobalSettings::ForwardOneFrame)->isLongPressed());

    // Later auto-repeats reach the focused widget as ordinary presses.
    press(Qt::Key_Right, Qt::ShiftModifier, true);
    press(Qt::Key_Right, Qt::ShiftModifier, true);
    QCOMPARE(m_page->calls.size(), 2);
    QCOMPARE(m_page->deliveredPresses, 2);

    // Releasing Right with Shift up already still ends it.
    release(Qt::Key_Right, Qt::NoModifier);
    QCOMPARE(m_page->calls.size(), 3);
    // The release is reported with autoRepeat set although the key event itself did not carry it.
    QVERIFY(!m_page->calls.at(2).press && m_page->calls.at(2).autoRepeat);
    QVERIFY(!app()->keyHandle(GlobalSettings::ForwardOneFrame)->isPressed());
}

// No repeat comes between press and release here, yet the release call looks just like the one
// that ends a long hold.
void TestHeldKeys::shortTapReleasesWithAutoRepeat()
{
    press(Qt::Key_Left, Qt::ControlModifier | Qt::ShiftModifier);
    release(Qt::Key_Left, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(m_page->calls.size(), 2);
    QCOMPARE(m_page->calls.at(0).key, GlobalSettings::BackwardOneKeyFrame);
    QCOMPARE(m_page->calls.at(1).key, GlobalSettings::BackwardOneKeyFrame);
    QVERIFY(!m_page->calls.at(1).press && m_page->calls.at(1).autoRepeat);
}

void TestHeldKeys::onlyWhileEditingTabVisible()
{
    m_window->switchTab(3);
    // The event still goes to the widget on the hidden editing page, so what holds the call back
    // is the visible tab and not the receiver.
    press(Qt::Key_Right, Qt::AltModifier);
    release(Qt::Key_Right, Qt::AltModifier);
    QCOMPARE(m_page->calls.size(), 0);
    QVERIFY(!app()->keyHandle(GlobalSettings::ForwardFrames)->isPressed());

    m_window->switchTab(0);
    m_page->focusTarget()->setFocus();
    press(Qt::Key_Right, Qt::AltModifier);
    QCOMPARE(m_page->calls.size(), 1);
    QCOMPARE(m_page->calls.at(0).key, GlobalSettings::ForwardFrames);
    // Ends the hold, because the key handles belong to the application and outlive this window.
    release(Qt::Key_Right, Qt::AltModifier);
}

void TestHeldKeys::dialogActiveKeepsKeysOrdinary()
{
    QDialog dialog;
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    // Activation may take a moment, and the keys are judged by the window that is active when they
    // arrive.
    QTRY_COMPARE(QApplication::activeWindow(), &dialog);
    QVERIFY(!SingleApplication::processKeyEventEnabled());
    press(Qt::Key_Right, Qt::ShiftModifier);
    QCOMPARE(m_page->calls.size(), 0);
    QCOMPARE(m_page->deliveredPresses, 1);
}

// Only a key that is part of the held combination ends the hold. Another key does not, even if it
// is released with Shift down or is itself an arrow.
void TestHeldKeys::otherKeyReleaseKeepsHold_data()
{
    QTest::addColumn<int>("releasedKey");
    QTest::addColumn<bool>("ends");
    QTest::newRow("Shift+A leaves a Shift+Right hold") << int(Qt::Key_A) << false;
    QTest::newRow("Left leaves a Shift+Right hold") << int(Qt::Key_Left) << false;
    QTest::newRow("Shift ends it") << int(Qt::Key_Shift) << true;
    QTest::newRow("Right ends it") << int(Qt::Key_Right) << true;
}

void TestHeldKeys::otherKeyReleaseKeepsHold()
{
    QFETCH(int, releasedKey);
    QFETCH(bool, ends);
    press(Qt::Key_Right, Qt::ShiftModifier);
    press(Qt::Key_Right, Qt::ShiftModifier, true);
    release(Qt::Key(releasedKey), Qt::ShiftModifier);
    QCOMPARE(app()->keyHandle(GlobalSettings::ForwardOneFrame)->isPressed(), !ends);
    // The press and its first repeat make two calls, and a release that ends the hold adds the
    // third.
    QCOMPARE(m_page->calls.size(), ends ? 3 : 2);
    // Ends the hold in the rows that left it running, and leaves it ended in the others.
    release(Qt::Key_Right, Qt::ShiftModifier);
    QVERIFY(!app()->keyHandle(GlobalSettings::ForwardOneFrame)->isPressed());
}

void TestHeldKeys::changedShortcutTakesEffect()
{
    GlobalSettings::instance()->setSetting(GlobalSettings::ForwardOneFrame, QStringLiteral("Ctrl+K"));
    press(Qt::Key_Right, Qt::ShiftModifier);
    // The new key applies at once, in the window already open. The old combination is now an
    // ordinary press and reaches the widget.
    QCOMPARE(m_page->calls.size(), 0);
    QCOMPARE(m_page->deliveredPresses, 1);
    press(Qt::Key_K, Qt::ControlModifier);
    QCOMPARE(m_page->calls.size(), 1);
    QCOMPARE(m_page->calls.at(0).key, GlobalSettings::ForwardOneFrame);
    release(Qt::Key_K, Qt::ControlModifier);
    QCOMPARE(m_page->calls.size(), 2);

    // An empty setting never matches.
    GlobalSettings::instance()->setSetting(GlobalSettings::ForwardOneFrame, QString());
    press(Qt::Key_K, Qt::ControlModifier);
    // Still the two calls from the press and release of Ctrl+K: with an empty setting that key no
    // longer matches either.
    QCOMPARE(m_page->calls.size(), 2);
}

// The F7 tap gives two calls. After the reset F7 adds none, and the default Shift+Left brings the
// count to three, so the reset must replace the remembered keys as setSetting() does.
void TestHeldKeys::resetShortcutsRefreshesCache()
{
    GlobalSettings::instance()->setSetting(GlobalSettings::BackwardOneFrame, QStringLiteral("F7"));
    press(Qt::Key_F7, Qt::NoModifier);
    release(Qt::Key_F7, Qt::NoModifier);
    QCOMPARE(m_page->calls.size(), 2);
    GlobalSettings::instance()->resetShortcuts();
    press(Qt::Key_F7, Qt::NoModifier);
    QCOMPARE(m_page->calls.size(), 2);
    press(Qt::Key_Left, Qt::ShiftModifier);
    QCOMPARE(m_page->calls.size(), 3);
    QCOMPARE(m_page->calls.at(2).key, GlobalSettings::BackwardOneFrame);
    release(Qt::Key_Left, Qt::ShiftModifier);
}

// The application must be a SingleApplication, because it handles the held keys under test.
int main(int argc, char *argv[])
{
    SingleApplication app(argc, argv);
    TestHeldKeys test;
    return PageTest::run(&test, argc, argv);
}

#include "tst_heldkeys.moc"
