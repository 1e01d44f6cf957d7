/*
 * Runs a MainWindow through its tabs, corner buttons, window geometry, closing, title and the
 * signals that pass between its pages. A test that needs a window builds its own on the stack,
 * finds the inner widgets by object name or type, and acts through clicks, keys or emitted page
 * signals. What outlives a window is the GlobalSettings singleton, with the stored UI state and
 * the login state, so init() empties the UI state before each test and each data row. Tests that
 * close the window need a BoxAnswerer in place first, because the question blocks the call until
 * it is answered.
 */
#include "TestSupport.h"
#include "MainWindow.h"
#include "SubtitleEditPage/Shell/SubtitleEditPage.h"
#include "SubtitleTable/SubtitleTableView.h"
#include "SubtitleTableModel.h"
#include <QUndoStack>
#include "FileTransferPage/FileTransferPage.h"
#include "SettingPage/SettingPage.h"
#include "VideoToolPage/VideoToolPage.h"
#include "../SubtitleEditPage/PageTestMain.h"

#include <algorithm>

#include <QCloseEvent>
#include <QDataStream>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

// Lets QMargins be the type of a test data column, as the frame column of the geometry rows needs.
Q_DECLARE_METATYPE(QMargins)

// Answers the next message box with the given button once it is up, and
// remembers its text.
class BoxAnswerer : public QObject
{
public:
    // The answer must be one of the standard buttons the box offers, since button() gives null for
    // others. Create the object before the call that opens the box: that call blocks, and the
    // timer then fires inside the box's own event loop.
    BoxAnswerer(QMessageBox::StandardButton answer, QObject *parent = nullptr)
        : QObject(parent), m_answer(answer)
    {
        auto *timer = new QTimer(this);
        connect(timer, &QTimer::timeout, this, [this, timer] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            // No modal window yet, or one of another kind: the timer keeps running and looks again
            // 20 ms later.
            if (!box)
                return;
            text = box->text();
            ++boxes;
            // Stopped before the click, because the click ends the box and lets the blocked caller
            // go on. One object therefore answers one box, and boxes is 0 or 1.
            timer->stop();
            box->button(m_answer)->click();
        });
        timer->start(20);
    }
    QString text;
    int boxes = 0;

private:
    QMessageBox::StandardButton m_answer;
};

class TestMainWindow : public QObject
{
    Q_OBJECT

private slots:
    // A button or menu entry bound to a name no part of the page has fails the test.
    void initTestCase() { failOnWarning("no page handler"); }
    void init();
    void sixTabsInOrder();
    void tabPagesBuiltAtFirstShow();
    void cornerControls();
    void loginEnablesSystemMessages();
    void escapeDoesNotClose();
    void uiStateRoundTrip();
    void brokenUiStateFallsBack_data();
    void brokenUiStateFallsBack();
    void defaultGeometryFitsTheScreen_data();
    void defaultGeometryFitsTheScreen();
    void quitAnsweredNo();
    void quitAnsweredYes();
    void titleMarksUnsavedChanges();
    void listenRecordReachesTheEditingPage();
    void shortcutChangesReachTheToolbox_data();
    void shortcutChangesReachTheToolbox();

private:
    // The default window: on the screen's free area and the designed
    // 1350 x 823 where there is room, else as large as the area allows.
    static void verifyDefaultGeometry(const MainWindow &window)
    {
        const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
        QVERIFY2(available.contains(window.geometry()), qPrintable(QStringLiteral("%1,%2 %3x%4")
            .arg(window.x()).arg(window.y()).arg(window.width()).arg(window.height())));
        // Less the window frame where the screen is the limit.
        QVERIFY(window.width() <= 1350 && window.height() <= 823);
        // The 20 and 60 pixels are slack for the frame. On a free area of 1366 x 768 the width
        // must be at least min(1350, 1346) = 1346 and the height at least min(823, 708) = 708. On
        // 1920 x 1080 the limits are 1350 and 823, which together with the upper bounds above ask
        // for the exact designed size. A failed check returns from this helper alone, so the
        // calling test still runs its next lines.
        QVERIFY(window.width() >= qMin(1350, available.width() - 20));
        QVERIFY(window.height() >= qMin(823, available.height() - 60));
    }
    // Builds a stored UI state by hand: version, geometry and page state streamed in that order,
    // then written as hex so that the bytes fit a string setting. Tests vary one field and keep
    // the others good.
    static QString stateWith(const QString &version, const QByteArray &geometry, const QByteArray &page)
    {
        QByteArray bytes;
        QDataStream stream(&bytes, QIODevice::WriteOnly);
        stream << version << geometry << page;
        return QString::fromLatin1(bytes.toHex());
    }
};

void TestMainWindow::init()
{
    // Tests that save a layout would otherwise hand their window size to the next one, and
    // quitAnsweredNo() needs an empty start to show that nothing was saved.
    GlobalSettings::instance()->setSetting(GlobalSettings::UiState, QString());
}

void TestMainWindow::sixTabsInOrder()
{
    MainWindow window;
    auto *tabs = window.findChild<QTabWidget *>(QStringLiteral("mainTabPanel"));
    QVERIFY(tabs);
    const QStringList names = {"subtitleEditPage", "browserPage", "fileTransferPage",
                               "videoMakingPage", "videoToolPage", "settingPage"};
    const QStringList classes = {"SubtitleEditPage", "BrowserPage", "FileTransferPage",
                                 "VideoMakingPage", "VideoToolPage", "SettingPage"};
    const QStringList texts = {"subtitle edit", "online process", "file transfer",
                               "video making", "video tool", "settings"};
    QCOMPARE(tabs->count(), MainWindow::TabCount);
    for (int i = 0; i < MainWindow::TabCount; ++i) {
        // Tabs 1 to 5 have not been selected here, so tabPage() has to supply their pages without
        // a show.
        QWidget *page = window.tabPage(i);
        QVERIFY(page);
        QCOMPARE(page->objectName(), names.at(i));
        // The exact class name is compared; inherits() would let a subclass pass.
        QCOMPARE(QString::fromLatin1(page->metaObject()->className()), classes.at(i));
        // The page fills its tab.
        QVERIFY(tabs->widget(i) == page || tabs->widget(i)->isAncestorOf(page));
        QCOMPARE(tabs->tabText(i), texts.at(i));
    }
    QCOMPARE(tabs->currentIndex(), 0);
    verifyDefaultGeometry(window);
    QCOMPARE(window.windowTitle(), QStringLiteral("quor"));
    window.switchTab(4);
    QCOMPARE(tabs->currentIndex(), 4);
}

// Only the editing page and the transfer tasks are made with the window; each
// other page at its tab's first show, and the transfer page's widgets then.
void TestMainWindow::tabPagesBuiltAtFirstShow()
{
    MainWindow window;
    // The spy has to exist before show(), or the first paint could be missed.
    QSignalSpy painted(&window, &MainWindow::firstPainted);
    auto *tabs = window.findChild<QTabWidget *>(QStringLiteral("mainTabPanel"));
    FileTransferPage *transfer = window.fileTransferPage();
    QVERIFY(transfer && !transfer->hasWidgets());
    QVERIFY(!transfer->findChild<QListView *>());
    // FileTransferPage is not in this list because its object exists from the start; the checks
    // above show that its list views do not.
    for (const char *className : {"BrowserPage", "VideoMakingPage", "VideoToolPage", "SettingPage"}) {
        const auto children = window.findChildren<QWidget *>();
        QVERIFY2(std::none_of(children.begin(), children.end(),
                              [className](QWidget *w) { return w->inherits(className); }),
                 className);
    }
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTRY_COMPARE(painted.count(), 1);
    QVERIFY(window.hasPainted());
    QCOMPARE(window.findChildren<SettingPage *>().size(), 0);

    // Asked for before the tab shows, a page's list waits for its widgets.
    transfer->switchTranserTab(FileTransferPage::DownloadFinishedTab);
    for (int index : {int(MainWindow::TransferTab), int(MainWindow::SettingsTab), int(MainWindow::VideoMakingTab),
                      int(MainWindow::VideoToolTab)}) {
        // The transfer tab is excused from the check, as its page was made with the window.
        QVERIFY(index == MainWindow::TransferTab || !window.isTabPageBuilt(index));
        tabs->setCurrentIndex(index);
        QVERIFY(window.isTabPageBuilt(index));
        QWidget *page = window.tabPage(index);
        QTRY_VERIFY(page->isVisible());
    }
    QVERIFY(transfer->hasWidgets());
    // The video tool tab is in front by now, so isVisible() would be false for anything on the
    // transfer page. isVisibleTo() asks whether the list would show if the transfer page did,
    // which tells the chosen list from the hidden one.
    QVERIFY(transfer->findChild<QListView *>(QStringLiteral("downloadFinishedList"))->isVisibleTo(transfer));
    QVERIFY(!transfer->findChild<QListView *>(QStringLiteral("uploadingList"))->isVisibleTo(transfer));
    // One page per tab, however often it shows.
    tabs->setCurrentIndex(MainWindow::SettingsTab);
    QCOMPARE(window.findChildren<SettingPage *>().size(), 1);
    QCOMPARE(painted.count(), 1);
}

void TestMainWindow::cornerControls()
{
    MainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto *message = window.findChild<QPushButton *>(QStringLiteral("systemMsgButton"));
    auto *collapse = window.findChild<QPushButton *>(QStringLiteral("collapseButton"));
    auto *mark = window.findChild<QLabel *>(QStringLiteral("newSystemMsgMark"));
    QVERIFY(message && collapse && mark);
    QVERIFY(!message->isEnabled()); // nobody is logged in
    QVERIFY(message->menu());
    QCOMPARE(message->size(), QSize(80, 24));
    QVERIFY(!mark->isVisible());
    window.markSystemMessageUnread(true);
    QVERIFY(mark->isVisible());
    window.markSystemMessageUnread(false);
    QVERIFY(!mark->isVisible());

    window.resize(1000, 700);
    // The controls keep their distance from the right edge. At a width of 1000 the collapse button
    // starts at 970, the message button covers 860 to 939, and the mark at 925 lies over the right
    // end of the message button. The wait lets the resize arrive; the other two positions are then
    // read at once.
    QTRY_COMPARE(collapse->pos(), QPoint(1000 - 30, 0));
    QCOMPARE(message->pos(), QPoint(1000 - 60 - 80, 0));
    QCOMPARE(mark->pos(), QPoint(1000 - 75, 0));

    QSignalSpy collapsed(&window, &MainWindow::collapseToolbarRequested);
    collapse->click();
    collapse->click();
    QCOMPARE(collapsed.count(), 2);
    // The signal carries a state that flips with each click, true for the first and false for the
    // second.
    QCOMPARE(collapsed.at(0).at(0).toBool(), true);
    QCOMPARE(collapsed.at(1).at(0).toBool(), false);
}

void TestMainWindow::loginEnablesSystemMessages()
{
    MainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto *message = window.findChild<QPushButton *>(QStringLiteral("systemMsgButton"));
    GlobalSettings::instance()->setLoginState();
    QVERIFY(message->isEnabled());
    QMenu *popup = message->menu();
    // popup() returns at once, where exec() would block the test until the menu closed.
    popup->popup(message->mapToGlobal(QPoint(0, message->height())));
    QTRY_VERIFY(popup->isVisible());
    // Logging out must also close a menu that is already open. It puts the shared login state back
    // too, which cornerControls() expects to be logged out.
    GlobalSettings::instance()->setLogoutState();
    QVERIFY(!message->isEnabled());
    QVERIFY(!popup->isVisible());
}

void TestMainWindow::escapeDoesNotClose()
{
    MainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // In a QDialog, Escape closes the window and Return presses the default button; neither key
    // may end the main window.
    QTest::keyClick(&window, Qt::Key_Escape);
    QTest::keyClick(&window, Qt::Key_Return);
    QVERIFY(window.isVisible());
}

void TestMainWindow::uiStateRoundTrip()
{
    {
        MainWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.resize(900, 640);
        // The window system may apply the size later, so the state is saved once the new size has
        // arrived.
        QTRY_COMPARE(window.size(), QSize(900, 640));
        window.saveUiState();
    }
    const QString saved = GlobalSettings::instance()->setting(GlobalSettings::UiState);
    QVERIFY(!saved.isEmpty());
    // The version is the first field. QDataStream writes "5" as a four-byte length of 2 and one
    // two-byte character, 000000020035 in hex, so the first 12 digits hold exactly the version.
    QVERIFY(saved.startsWith(stateWith(QStringLiteral("5"), {}, {}).left(12)));
    MainWindow restored;
    // The size is read without a show, so the constructor itself has to restore it.
    QCOMPARE(restored.size(), QSize(900, 640));
}

void TestMainWindow::brokenUiStateFallsBack_data()
{
    QByteArray geometry;
    {
        MainWindow window;
        // A size far from the default, so that a row whose geometry is wrongly restored shows up
        // as too small. The data function runs before init(), so the starting size here may come
        // from an earlier test.
        window.resize(700, 500);
        geometry = window.saveGeometry();
    }
    QByteArray page;
    {
        QDataStream stream(&page, QIODevice::WriteOnly);
        stream << QByteArray() << QByteArray() << QByteArray();
    }
    const QString good = stateWith(QStringLiteral("5"), geometry, page);
    QTest::addColumn<QString>("state");
    QTest::newRow("empty") << QString();
    QTest::newRow("not hex") << QStringLiteral("this is not a layout");
    // The geometry in this row is good; the version alone must keep it from being used.
    QTest::newRow("older version") << stateWith(QStringLiteral("4"), geometry, page);
    QTest::newRow("truncated") << good.left(good.size() / 2);
    QTest::newRow("geometry missing") << stateWith(QStringLiteral("5"), QByteArray(), page);
    QTest::newRow("geometry garbage") << stateWith(QStringLiteral("5"), QByteArray(60, 'x'), page);
    // Read in the layout of stateWith(), the first four bytes would give the version a length of
    // 2,812,782,503 bytes with 296 bytes left, so a reader must cope with a length that runs past
    // the end.
    QTest::newRow("random bytes") << QString::fromLatin1(QByteArray(300, char(0xA7)).toHex());
}

void TestMainWindow::brokenUiStateFallsBack()
{
    QFETCH(QString, state);
    GlobalSettings::instance()->setSetting(GlobalSettings::UiState, state);
    MainWindow window;
    verifyDefaultGeometry(window);
}

void TestMainWindow::defaultGeometryFitsTheScreen_data()
{
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QMargins>("frame");
    QTest::addColumn<QRect>("expected");
    const QMargins frame(4, 30, 4, 4);
    // The expected rectangle leaves out the frame, while the framed window is centred. Framed, it
    // is 1358 x 857, so x = (1920 - 1358) / 2 + 4 = 285 and y = (1080 - 857) / 2, rounded down to
    // 111, + 30 = 141.
    QTest::newRow("room for the designed size") << QRect(0, 0, 1920, 1080) << frame << QRect(285, 141, 1350, 823);
    // The width fits, the height does not: 740 - 30 - 4 = 706.
    QTest::newRow("1366 x 768 with a panel") << QRect(0, 0, 1366, 740) << frame << QRect(8, 30, 1350, 706);
    QTest::newRow("1280 x 720") << QRect(0, 0, 1280, 720) << frame << QRect(4, 30, 1272, 686);
    // The free area does not start at 0,0 here, so its corner has to be added: x = 1920 + 4 + 4 =
    // 1928 and y = 24 + 30 = 54.
    QTest::newRow("second screen to the right") << QRect(1920, 24, 1366, 744) << frame << QRect(1928, 54, 1350, 710);
    QTest::newRow("no frame yet") << QRect(0, 0, 1366, 768) << QMargins() << QRect(8, 0, 1350, 768);
}

void TestMainWindow::defaultGeometryFitsTheScreen()
{
    QFETCH(QRect, available);
    QFETCH(QMargins, frame);
    QFETCH(QRect, expected);
    const QRect fitted = MainWindow::fittedGeometry(QSize(1350, 823), available, frame);
    QCOMPARE(fitted, expected);
    // With the frame added back the window must still lie within the free area, title bar
    // included.
    QVERIFY(available.contains(fitted.marginsAdded(frame)));
}

void TestMainWindow::quitAnsweredNo()
{
    MainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    BoxAnswerer answer(QMessageBox::No);
    QSignalSpy confirmed(&window, &MainWindow::quitConfirmed);
    window.close();
    // No wait is needed: close() returns after the question has been answered.
    QCOMPARE(answer.boxes, 1);
    QCOMPARE(confirmed.count(), 0);
    QCOMPARE(answer.text, QStringLiteral("Are you sure to close?"));
    QVERIFY(window.isVisible());
    QVERIFY(GlobalSettings::instance()->setting(GlobalSettings::UiState).isEmpty());
}

void TestMainWindow::quitAnsweredYes()
{
    MainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    BoxAnswerer answer(QMessageBox::Yes);
    QSignalSpy confirmed(&window, &MainWindow::quitConfirmed);
    QEventLoop loop; // stands in for the program's event loop, which quit() ends
    QElapsedTimer clock;
    // Posted so that the close happens inside loop.exec(); a quit that came earlier would find no
    // running loop to end. The clock starts right before the close, so building and showing the
    // window are not counted.
    QTimer::singleShot(0, &window, [&] {
        clock.start();
        window.close();
    });
    // Ends the wait if no quit comes. The code 7 tells this timeout from a real quit, which gives
    // 0.
    QTimer::singleShot(20000, &loop, [&loop] { loop.exit(7); });
    const int result = loop.exec();
    QCOMPARE(result, 0);
    QCOMPARE(confirmed.count(), 1);
    // The time from the close to the end of the loop, the answering of the box included, must be
    // at least one second.
    QVERIFY2(clock.elapsed() >= 1000, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(answer.boxes, 1);
    QVERIFY(!window.isVisible());
    QVERIFY(!GlobalSettings::instance()->setting(GlobalSettings::UiState).isEmpty());

    // A close after the hide goes through without a second question.
    QCloseEvent again;
    // Sent straight to the window, which is hidden by now. A QCloseEvent starts out accepted, so
    // the check below fails if the handler ignores it.
    QApplication::sendEvent(&window, &again);
    QVERIFY(again.isAccepted());
    QCOMPARE(answer.boxes, 1);
}

void TestMainWindow::titleMarksUnsavedChanges()
{
    MainWindow window;
    auto *page = window.findChild<SubtitleEditPage *>();
    QVERIFY(page);
    page->setProjectModified(true);
    QCOMPARE(window.windowTitle(), QStringLiteral("* quor"));
    // A new title that arrives while there are unsaved changes must keep the star, and clearing
    // the changes below must leave the new title, not the old one.
    emit page->setMainWindowTitle(QStringLiteral("quor - film"));
    QCOMPARE(window.windowTitle(), QStringLiteral("* quor - film"));
    page->setProjectModified(false);
    QCOMPARE(window.windowTitle(), QStringLiteral("quor - film"));
}

// The toolbox's transcript replaces the editing page's lines in two undo
// steps and brings the editing tab forward; an empty one changes nothing.
void TestMainWindow::listenRecordReachesTheEditingPage()
{
    MainWindow window;
    auto *page = window.findChild<SubtitleEditPage *>();
    auto *tools = window.videoToolPage();
    auto *tabs = window.findChild<QTabWidget *>(QStringLiteral("mainTabPanel"));
    QVERIFY(page && tools && tabs);
    SubCtx::SubtitleData data;
    data.type = SubCtx::Srt;
    data.dialogs = {testLine(0, 1000, QStringLiteral("old one")), testLine(2000, 3000, QStringLiteral("old two"))};
    page->table()->loadSubtitle(data);
    SubtitleModelBase *model = page->table()->subtitleModel();
    QUndoStack *stack = page->undoStack();
    // Gives each row as text@start, so one comparison covers the number of rows, their order,
    // texts and start times.
    const auto originals = [model] {
        QStringList texts;
        for (int row = 0; row < model->rowCount(); ++row)
            texts << model->dialogData(row).text.original + QLatin1Char('@')
                         + QString::number(model->dialogData(row).start);
        return texts;
    };

    // Leaves the editing tab, so that a jump to tab 0 can be noticed.
    window.switchTab(4);
    emit tools->listenRecordLoadRequested(QString());
    QCOMPARE(tabs->currentIndex(), 4);
    QCOMPARE(originals(), (QStringList{"old one@0", "old two@2000"}));
    // Loading the table above must not count as an undo step either.
    QCOMPARE(stack->count(), 0);

    // Lines are trimmed and blank ones dropped: five pieces between the line breaks become two
    // rows, both starting at 0 as the transcript has no times.
    emit tools->listenRecordLoadRequested(QStringLiteral("  first line \n\n   \nsecond\n"));
    QCOMPARE(tabs->currentIndex(), 0);
    QCOMPARE(originals(), (QStringList{"first line@0", "second@0"}));
    QCOMPARE(model->dialogData(1).text.translation, QString());
    QCOMPARE(stack->count(), 2);
    stack->undo();
    // The first undo takes the new lines out and leaves an empty table; the second brings the old
    // lines back with their times.
    QCOMPARE(model->rowCount(), 0);
    stack->undo();
    QCOMPARE(originals(), (QStringList{"old one@0", "old two@2000"}));

    // An empty table: only the new lines are a step.
    page->table()->loadSubtitle(SubCtx::SubtitleData());
    // count() includes steps that were undone, so the two from above must be gone before the next
    // count.
    stack->clear();
    emit tools->listenRecordLoadRequested(QStringLiteral("only"));
    QCOMPARE(originals(), QStringList{"only@0"});
    QCOMPARE(stack->count(), 1);
}

void TestMainWindow::shortcutChangesReachTheToolbox_data()
{
    QTest::addColumn<bool>("settingsFirst");
    QTest::newRow("settings tab shown first") << true;
    QTest::newRow("toolbox tab shown first") << false;
}

// Whichever of the two pages is built first, a stored shortcut change
// reaches the toolbox once, and only a stored change does.
void TestMainWindow::shortcutChangesReachTheToolbox()
{
    QFETCH(bool, settingsFirst);
    MainWindow window;
    // The accessors build a page when it is first asked for, so the order of these calls sets the
    // build order.
    SettingPage *settings = settingsFirst ? window.settingPage() : nullptr;
    VideoToolPage *tools = window.videoToolPage();
    if (!settings)
        settings = window.settingPage();
    QSignalSpy relayed(tools, &VideoToolPage::shortcutsApply);
    QCOMPARE(relayed.count(), 0);
    emit settings->shortcutsApply();
    // Exactly one: signals connected once for each page built would arrive twice, and a connection
    // tried before the other page existed would give none.
    QCOMPARE(relayed.count(), 1);
}

KESTRANE_PAGE_TEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
