/*
 * Drives the tool buttons, layout state and close handling of a real SubtitleEditPage through its
 * widgets, its action table and the events Qt would send it. Each test function, and each data row
 * of one, gets a new page and a new temporary folder from init() and loses both in cleanup(). The
 * closing tests first open a subtitle file and push an unsaved line, then let a BoxAnswer click
 * the modal question while the close call is still blocked in it. What they check afterwards is
 * the state left on the page and, for the page's own close event, the files on disk.
 */
#include "../PageTestMain.h"
#include "Core/GlobalSettings.h"
#include "MainWindow.h"
#include "SubtitleEditPage/Files/ViewSubtitleDialog.h"
#include "SubtitleEditPage/Shell/PageActionTable.h"
#include "SubtitleEditPage/Files/PageFileCommands.h"
#include "SubtitleEditPage/Files/PageSubtitleFiles.h"
#include "SubtitleEditPage/Files/PageToolCommands.h"
#include "SubtitleEditPage/Shell/SubtitleEditPage.h"
#include "Subtitle/SubtitleFileIO.h"
#include "Subtitle/SubtitleSafetyFiles.h"
#include "SubtitleTable/SubtitleTableView.h"
#include "SubtitleTableModel.h"
#include "TestSupport.h"

#include "AddNewLinesCommand.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QFile>
#include <QHeaderView>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QSplitter>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <memory>

namespace {

// Records the addresses the desktop would open.
class UrlCatcher : public QObject
{
    Q_OBJECT

public:
    // Filled in call order; customerService() expects one entry or none.
    QList<QUrl> urls;

public slots:
    // Has to stay a slot with this name, since QDesktopServices finds the handler through the
    // meta-object by the string "open".
    void open(const QUrl &url) { urls << url; }
};

// Answers the next message box with `button` as soon as it is shown; the
// text it showed is kept.
class BoxAnswer : public QObject
{
public:
    // Create this before the call that shows the box. That call blocks in the box's own event
    // loop, and the timer here keeps firing inside that loop every 20 ms until a box is found.
    explicit BoxAnswer(QMessageBox::StandardButton button) : m_button(button)
    {
        auto *timer = new QTimer(this);
        connect(timer, &QTimer::timeout, this, [this, timer]() {
            // The cast gives null when nothing modal is up or when the modal widget is not a
            // message box, so polling simply goes on.
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box)
                return;
            text = box->text();
            buttons = box->standardButtons();
            // Stopped ahead of the click, so one object answers exactly one box. The text and
            // buttons are copied earlier because the click ends the box.
            timer->stop();
            box->button(m_button)->click();
        });
        timer->start(20);
    }
    // Stays empty if no box ever appeared, so comparing it with the expected question also proves
    // that the question was asked.
    QString text;
    QMessageBox::StandardButtons buttons;

private:
    QMessageBox::StandardButton m_button;
};

// Two cues, the last ending at 4000 ms. The row counts 2 and 3 checked further down are these two
// cues without and with the one added line.
const QByteArray Srt = "1\n00:00:01,000 --> 00:00:02,000\nfirst\n\n2\n00:00:03,000 --> 00:00:04,000\nsecond\n\n";

} // namespace

class TestPageToolCommands : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void everyClickOpensAnotherViewer();
    void customerService_data();
    void customerService();
    void transferTab();
    void collapseToolbar();
    void layoutStateRoundTrip();
    void damagedLayoutStateChangesNothing();
    void closeRequest_data();
    void closeRequest();
    void cancelKeepsTheMainWindowOpen();

private:
    void openModified();

    std::unique_ptr<QTemporaryDir> m_dir;
    SubtitleEditPage *m_page = nullptr;
    // Set only by openModified(); empty in tests that do not call it.
    QString m_path;
};

void TestPageToolCommands::init()
{
    m_dir.reset(new QTemporaryDir);
    // Set before the page is constructed, so the page never sees the user data path of an earlier
    // test, whose folder is already gone.
    GlobalSettings::instance()->setSetting(GlobalSettings::UserDataPath, m_dir->filePath("user data"));
    m_page = new SubtitleEditPage;
    m_page->resize(1400, 900);
}

void TestPageToolCommands::cleanup()
{
    // The page goes before the folder, so the files it works with are still there while it is
    // being destroyed.
    delete m_page;
    m_page = nullptr;
    m_dir.reset();
}

// The page with a file opened through its own loader and one unsaved edit
// whose backup has been written.
void TestPageToolCommands::openModified()
{
    m_path = writeTestFile(m_dir->path(), "episode.srt", Srt);
    PageSubtitleFiles *files = m_page->findChild<PageFileCommands *>()->files();
    QVERIFY(files->loadSubtitleFromFile(m_path, QString(), nullptr));
    SubCtx::SubtitleDialog line;
    SubCtx::fillDefaultDialogAttributes(line);
    line.start = 9000;
    line.end = 9500;
    line.text.original = QStringLiteral("unsaved");
    // Row 2 is just past the two loaded cues, and 9000 ms lies after their last end, so the new
    // line is last by position and by time. Going through the undo stack is what makes the page
    // count as modified.
    m_page->undoStack()->push(new AddNewLinesCommand(m_page->table(), 2, {line}));
    QVERIFY(m_page->projectModified());
    // Called directly instead of waiting for a timer to trigger it. The writing happens in the
    // background, so the wait and the two retried checks must pass before a test may rely on the
    // files being there.
    files->onBufferSubTimeout();
    files->safetyFiles()->waitForBackgroundWrites();
    QTRY_VERIFY(QFile::exists(SubtitleFileIO::backupPath(m_path)));
    QTRY_VERIFY(QFile::exists(SubtitleSafetyFiles::renderedSubtitlePath()));
}

void TestPageToolCommands::everyClickOpensAnotherViewer()
{
    auto *button = m_page->findChild<QAbstractButton *>(QStringLiteral("viewSubtitleToolButton"));
    QVERIFY(button && button->isEnabled());
    button->click();
    ViewSubtitleDialog *first = m_page->toolCommands()->lastViewer();
    // The second viewer is opened through the action table, so the button and the named action are
    // both shown to create a new dialog instead of raising the old one.
    QVERIFY(m_page->actions()->invoke("onViewSubtitleClicked"));
    ViewSubtitleDialog *second = m_page->toolCommands()->lastViewer();
    QVERIFY(first && second && first != second);
    for (ViewSubtitleDialog *viewer : {first, second}) {
        QCOMPARE(viewer->parentWidget(), m_page);
        // A dialog with a parent is still a window of its own; the parent owns it, which is why
        // findChildren() on the page can count the viewers.
        QVERIFY(viewer->isWindow());
        QVERIFY(viewer->isVisible());
        QVERIFY(!viewer->isModal());
        QVERIFY(viewer->testAttribute(Qt::WA_DeleteOnClose));
    }
    QCOMPARE(m_page->findChildren<ViewSubtitleDialog *>().size(), 2);

    // Closing one destroys it with its list; the other stays as it was.
    QPointer<ViewSubtitleDialog> closed = first;
    QTest::mouseClick(first->findChild<QPushButton *>(QStringLiteral("closeButton")), Qt::LeftButton);
    // Delete-on-close destroys the dialog later, from the event loop. The retry runs that loop
    // until the QPointer turns null.
    QTRY_VERIFY(!closed);
    QCOMPARE(m_page->findChildren<ViewSubtitleDialog *>(), QList<ViewSubtitleDialog *>{second});
    QVERIFY(second->isVisible());
    // Escape closes a viewer too, and it goes as well.
    closed = second;
    QTest::keyClick(second, Qt::Key_Escape);
    QTRY_VERIFY(!closed);
    QVERIFY(m_page->findChildren<ViewSubtitleDialog *>().isEmpty());
}

void TestPageToolCommands::customerService_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("opened");
    QTest::newRow("address") << "https://help.example.invalid/service?lang=zh"
                             << "https://help.example.invalid/service?lang=zh";
    QTest::newRow("empty") << "" << "";
    // An address of spaces only counts as no address, so nothing may be opened.
    QTest::newRow("blank") << "   " << "";
}

void TestPageToolCommands::customerService()
{
    QFETCH(QString, address);
    QFETCH(QString, opened);
    UrlCatcher catcher;
    // Catches the https address before a real browser is started.
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &catcher, "open");
    GlobalSettings::instance()->setSetting(GlobalSettings::CustomerServiceUrl, address);
    auto *button = m_page->findChild<QAbstractButton *>(QStringLiteral("customerServiceToolButton"));
    QVERIFY(button && button->isEnabled());
    button->click();
    // Removed ahead of the comparisons, because a failing one returns from the function
    // immediately.
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    QCOMPARE(catcher.urls.size(), opened.isEmpty() ? 0 : 1);
    if (!opened.isEmpty())
        QCOMPARE(catcher.urls.first(), QUrl(opened));
}

void TestPageToolCommands::transferTab()
{
    QSignalSpy tabs(m_page, &SubtitleEditPage::switchTab);
    QVERIFY(m_page->actions()->invoke("onTransferClicked"));
    QCOMPARE(tabs.count(), 1);
    // The signal's first argument is the tab to switch to, here 2.
    QCOMPARE(tabs.first().first().toInt(), 2);
}

void TestPageToolCommands::collapseToolbar()
{
    // isVisible() is false for a child of a window that is not shown, so without this the toolbar
    // would look collapsed from the start.
    m_page->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_page));
    QWidget *toolbar = m_page->findChild<QWidget *>(QStringLiteral("toolFrame"));
    QVERIFY(toolbar->isVisible());
    m_page->onCollapseToolbarRequested(true);
    QVERIFY(!toolbar->isVisible());
    // Asking twice for the same state must not toggle it back: the argument is the wanted state,
    // not a switch.
    m_page->onCollapseToolbarRequested(true);
    QVERIFY(!toolbar->isVisible());
    m_page->onCollapseToolbarRequested(false);
    QVERIFY(toolbar->isVisible());
}

void TestPageToolCommands::layoutStateRoundTrip()
{
    m_page->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_page));
    QSplitter *mainSplitter = m_page->findChild<QSplitter *>(QStringLiteral("mainSplitter"));
    QSplitter *leftSplitter = m_page->findChild<QSplitter *>(QStringLiteral("leftSplitter"));
    QHeaderView *header = m_page->table()->horizontalHeader();
    mainSplitter->setSizes({500, 900});
    leftSplitter->setSizes({600, 300});
    header->resizeSection(SubtitleTableModel::SubtitleColumn, 333);
    header->hideSection(SubtitleTableModel::StyleColumn);
    // The splitter fits requested sizes to the room it has, so what it settled on is read back and
    // used as the reference instead of 500/900 and 600/300.
    const QList<int> mainSizes = mainSplitter->sizes();
    const QList<int> leftSizes = leftSplitter->sizes();
    const QByteArray state = m_page->saveUiState();

    // Three byte arrays, in the order the main window stores them.
    QDataStream stream(state);
    QByteArray parts[3];
    stream >> parts[0] >> parts[1] >> parts[2];
    // Reading past the end would set an error status, so Ok means that all three arrays were
    // really there.
    QCOMPARE(stream.status(), QDataStream::Ok);
    QCOMPARE(parts[0], mainSplitter->saveState());
    QCOMPARE(parts[2], header->saveState());

    // Everything is moved away from the saved layout first; otherwise a restore that did nothing
    // would pass.
    mainSplitter->setSizes({900, 500});
    leftSplitter->setSizes({300, 600});
    header->resizeSection(SubtitleTableModel::SubtitleColumn, 200);
    header->showSection(SubtitleTableModel::StyleColumn);
    m_page->restoreUiState(state);
    QCOMPARE(mainSplitter->sizes(), mainSizes);
    QCOMPARE(leftSplitter->sizes(), leftSizes);
    QCOMPARE(header->sectionSize(SubtitleTableModel::SubtitleColumn), 333);
    QVERIFY(header->isSectionHidden(SubtitleTableModel::StyleColumn));
}

void TestPageToolCommands::damagedLayoutStateChangesNothing()
{
    m_page->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_page));
    QSplitter *mainSplitter = m_page->findChild<QSplitter *>(QStringLiteral("mainSplitter"));
    const QList<int> sizes = mainSplitter->sizes();
    const int width = m_page->table()->horizontalHeader()->sectionSize(SubtitleTableModel::SubtitleColumn);
    // Read as three byte arrays, these fail differently. The empty state has no length to read. In
    // "garbage" the first four bytes form a huge length with only three bytes left. In the last
    // one each length is 0xffffffff, which QDataStream takes as a null array, so reading succeeds
    // and yields three null parts.
    for (const QByteArray &state : {QByteArray(), QByteArray("garbage"), QByteArray(40, '\xff')}) {
        m_page->restoreUiState(state);
        QCOMPARE(mainSplitter->sizes(), sizes);
        QCOMPARE(m_page->table()->horizontalHeader()->sectionSize(SubtitleTableModel::SubtitleColumn), width);
    }
}

void TestPageToolCommands::closeRequest_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<bool>("backupKept");
    QTest::addColumn<bool>("saved");
    // Yes and No both let the close go on and remove the backup, but only Yes writes the line to
    // the file. Cancel leaves everything in place.
    QTest::newRow("yes") << int(QMessageBox::Yes) << true << false << true;
    QTest::newRow("no") << int(QMessageBox::No) << true << false << false;
    QTest::newRow("cancel") << int(QMessageBox::Cancel) << false << true << false;
}

void TestPageToolCommands::closeRequest()
{
    QFETCH(int, answer);
    QFETCH(bool, accepted);
    QFETCH(bool, backupKept);
    QFETCH(bool, saved);
    openModified();
    BoxAnswer box{QMessageBox::StandardButton(answer)};
    QCloseEvent event;
    // Sent straight to the page, so only its own handler decides. The event starts out accepted,
    // so the cancel row passes only if the page ignores it.
    QApplication::sendEvent(m_page, &event);
    QCOMPARE(box.text, QString("The project has modified, save?"));
    QCOMPARE(box.buttons, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    QCOMPARE(event.isAccepted(), accepted);
    // After No the page still counts as modified: the edit was neither saved nor undone.
    QCOMPARE(m_page->projectModified(), !saved);
    QCOMPARE(QFile::exists(SubtitleFileIO::backupPath(m_path)), backupKept);
    QCOMPARE(QFile::exists(SubtitleSafetyFiles::renderedSubtitlePath()), !accepted);
    // The file is read again from disk, so the count shows what was written, not what the table
    // holds: 3 lines after Yes, 2 otherwise.
    SubtitleFileIO::ReadResult read;
    QVERIFY(SubtitleFileIO::readSubtitle(m_path, QString(), nullptr, read, nullptr));
    QCOMPARE(read.document.dialogs.size(), saved ? 3 : 2);

    // Nothing unsaved: no question, the close goes on.
    if (saved) {
        // The earlier BoxAnswer has stopped polling, so a second question would find nobody to
        // answer it.
        QCloseEvent again;
        QApplication::sendEvent(m_page, &again);
        QVERIFY(again.isAccepted());
    }
}

void TestPageToolCommands::cancelKeepsTheMainWindowOpen()
{
    MainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The window has its own page; m_page from init() also exists but plays no part here.
    auto *page = window.findChild<SubtitleEditPage *>();
    const QString path = writeTestFile(m_dir->path(), "window.srt", Srt);
    PageSubtitleFiles *files = page->findChild<PageFileCommands *>()->files();
    QVERIFY(files->loadSubtitleFromFile(path, QString(), nullptr));
    SubCtx::SubtitleDialog line;
    SubCtx::fillDefaultDialogAttributes(line);
    line.text.original = QStringLiteral("unsaved");
    page->undoStack()->push(new AddNewLinesCommand(page->table(), 0, {line}));
    {
        BoxAnswer box{QMessageBox::Cancel};
        // close() returns false when the close event was ignored, so the page's Cancel has to
        // reach the main window's own event.
        QVERIFY(!window.close());
        QCOMPARE(box.text, QString("The project has modified, save?"));
    }
    QVERIFY(window.isVisible());
    QVERIFY(page->projectModified());
    QCOMPARE(page->table()->subtitleModel()->rowCount(), 3);
}

KESTRANE_PAGE_TEST_MAIN(TestPageToolCommands)
#include "tst_pagetoolcommands.moc"
