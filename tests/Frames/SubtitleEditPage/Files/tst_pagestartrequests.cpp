/*
 * Opens projects and subtitle files through the page's PageStartRequests and its start page, then
 * exercises the pop-up that edits one line of the table. Each test gets a newly built, active
 * page, while GlobalSettings, its storage and the temporary folder last for the whole run. The
 * tests emit the start page's signals themselves in place of clicks; dialogs that follow are
 * answered by a ModalAnswerer or a timer set up beforehand. The pop-up tests fill the table
 * directly, open the pop-up by emitting doubleClicked and then check its text, the table's or its
 * visibility.
 */
#include "../PageTestMain.h"
#include "ProjectDialog/ProjectDialog.h"
#include "StartPage/StartPageDialog.h"
#include "SubtitleEditPage/Editing/DialogEditPopupWindow.h"
#include "SubtitleEditPage/Shell/PageActionTable.h"
#include "SubtitleEditPage/Editing/PageLinePopup.h"
#include "SubtitleEditPage/Files/PageStartRequests.h"
#include "SubtitleEditPage/Shell/SubtitleEditPage.h"
#include "SubtitleTable/SubtitleTableView.h"
#include "SubtitleTableModel.h"
#include "../ModalAnswerer.h"
#include "../PageTestSupport.h"

#include "Core/GlobalSettings.h"
#include "Core/LocalStorage.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QUndoStack>
#include <QTest>
#include <QTimer>
#include <QWindow>

using K = GlobalSettings;

namespace {

// Numbers the texts from 1 and uses the same number for the seconds: the second text gets 2,
// 00:00:02,000 and 00:00:02,900. The first arg() fills every %1, and with one digit after the 0
// the times are well formed for up to nine texts.
QString srt(const QStringList &texts)
{
    QString text;
    for (int i = 0; i < texts.size(); ++i)
        text += QStringLiteral("%1\n00:00:0%1,000 --> 00:00:0%1,900\n%2\n\n").arg(i + 1).arg(texts.at(i));
    return text;
}

QStringList originals(SubtitleEditPage *page)
{
    QStringList result;
    SubtitleModelBase *model = page->table()->subtitleModel();
    for (int row = 0; row < model->rowCount(); ++row)
        result << model->dialogData(row).text.original;
    return result;
}

} // namespace

class TestPageStartRequests : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void wizardShowsOneStartPage();
    void openProjectRequests_data();
    void openProjectRequests();
    void openFileRequests_data();
    void openFileRequests();
    void removingTheOpenProjectClosesIt();
    void startPageOffersLoginAndStaysBehind();
    void projectWithoutVideoReopensAtItsRow();
    void popupFollowsItsLine_data();
    void popupFollowsItsLine();
    void popupShowsTableEditsAndTypesOneStep();
    void popupOpensOnTheTextColumnOnly_data();
    void popupOpensOnTheTextColumnOnly();
    void popupCursorKeepsItsPlace_data();
    void popupCursorKeepsItsPlace();

private:
    int addProject(const QString &name, const QStringList &lines);

    // One folder for the whole run: files from earlier tests stay in it, and so may project
    // records, so tests go by the ids addProject() returns and not by fixed ones.
    QTemporaryDir m_dir;
    SubtitleEditPage *m_page = nullptr;
};

void TestPageStartRequests::initTestCase()
{
    K::instance()->init();
    QVERIFY(K::instance()->storage());
}

void TestPageStartRequests::init()
{
    K::instance()->resetSettings();
    // With the confirmation off, K::Delete removes a line without a dialog. popupFollowsItsLine()
    // triggers it with no answerer at hand and would otherwise be held up.
    K::instance()->setSetting(K::ConfirmWhenRemoveDialogs, QStringLiteral("0"));
    m_page = new SubtitleEditPage;
    m_page->resize(1400, 860);
    m_page->show();
    QApplication::setActiveWindow(m_page);
    QVERIFY(QTest::qWaitForWindowActive(m_page));
}

void TestPageStartRequests::cleanup()
{
    // The page's close question is not part of these tests.
    ModalAnswerer answerer(ModalAnswerer::Refuse);
    m_page->setProjectModified(false);
    delete m_page;
    m_page = nullptr;
}

// Writes the lines to a subtitle file named after the project and stores a record that points to
// it. The returned id is what the requests take; the page opens nothing yet.
int TestPageStartRequests::addProject(const QString &name, const QStringList &lines)
{
    LocalStorage::OfflineProject project;
    project.name = name;
    project.subtitle_file = writeTestFile(m_dir.path(), name + QStringLiteral(".srt"), srt(lines).toUtf8());
    project.last_modified_time = QDateTime::currentDateTime();
    return K::instance()->storage()->addOfflineProject(project);
}

void TestPageStartRequests::wizardShowsOneStartPage()
{
    PageStartRequests *requests = m_page->startRequests();
    QVERIFY(!requests->startPage());
    // Set before the click, as the start page takes the value over when it is opened, and put to
    // -1 at the end because the settings object outlives the test.
    K::instance()->mid = 12;
    requests->onWizardClicked();
    StartPageDialog *first = requests->startPage();
    QVERIFY(first && first->isVisible());
    QCOMPARE(first->parent(), m_page);
    QCOMPARE(first->mid(), 12);
    auto *navigation = first->findChild<QListWidget *>(QStringLiteral("listWidget"));
    QCOMPARE(navigation->currentItem()->text(), first->tr("Tutorial"));
    // Closing only hides the window: the second click has to bring back the same object, not
    // create another.
    first->close();
    requests->onWizardClicked();
    QCOMPARE(requests->startPage(), first);
    QVERIFY(first->isVisible());
    K::instance()->mid = -1;
}

// The lines are those the table must show afterwards. An empty id leaves the open project and the
// start page alone, while an id with no record still closes the project first, so the table ends
// up empty and the start page hidden.
void TestPageStartRequests::openProjectRequests_data()
{
    QTest::addColumn<QString>("request"); // "id", "empty" or "missing"
    QTest::addColumn<bool>("modified");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<bool>("startPageShown");

    QTest::newRow("opens and hides") << "id" << false << QStringList{"b1", "b2"} << false;
    QTest::newRow("empty id does nothing") << "empty" << false << QStringList{"a1"} << true;
    QTest::newRow("cancelled close opens nothing") << "id" << true << QStringList{"a1"} << true;
    QTest::newRow("no record: closed, nothing opens") << "missing" << false << QStringList() << false;
}

void TestPageStartRequests::openProjectRequests()
{
    QFETCH(QString, request);
    QFETCH(bool, modified);
    QFETCH(QStringList, lines);
    QFETCH(bool, startPageShown);

    const int first = addProject(QStringLiteral("first"), {"a1"});
    const int second = addProject(QStringLiteral("second"), {"b1", "b2"});
    PageStartRequests *requests = m_page->startRequests();
    requests->openProjectRequested(QString::number(first));
    QCOMPARE(originals(m_page), QStringList{"a1"});
    if (modified) {
        // A real edit, so that closing asks about it.
        m_page->table()->selectRow(0);
        // The tag marks the project modified but leaves the original text alone, which is why the
        // cancelled row still expects "a1".
        QVERIFY(m_page->actions()->trigger(K::Tag));
    }
    requests->onWizardClicked();
    StartPageDialog *startPage = requests->startPage();
    ModalAnswerer answerer(ModalAnswerer::Refuse); // Cancel at the save question
    const QString id = request == QLatin1String("id") ? QString::number(second)
                       : request == QLatin1String("missing") ? QStringLiteral("99999") : QString();
    emit startPage->tryOpenProject(id);
    QCOMPARE(originals(m_page), lines);
    QCOMPARE(startPage->isVisible(), startPageShown);
    if (request == QLatin1String("id") && !modified) {
        QVERIFY(!m_page->projectModified());
        QCOMPARE(m_page->currentProjectId(), second);
    }
    if (modified)
        QCOMPARE(m_page->currentProjectId(), first);
}

void TestPageStartRequests::openFileRequests_data()
{
    QTest::addColumn<bool>("choose");
    QTest::newRow("cancelled") << false;
    QTest::newRow("a subtitle") << true;
}

void TestPageStartRequests::openFileRequests()
{
    QFETCH(bool, choose);
    const QString path = writeTestFile(m_dir.path(), QStringLiteral("chosen.srt"), srt({"c1", "c2", "c3"}).toUtf8());
    PageStartRequests *requests = m_page->startRequests();
    requests->onWizardClicked();
    ModalAnswerer answerer(ModalAnswerer::Refuse);
    if (choose) {
        answerer.queueFileName(path);
        // The preview of the chosen subtitle is accepted.
        answerer.setMode(ModalAnswerer::Accept);
    }
    emit requests->startPage()->tryOpenFile();
    // The start page is gone in both cases: unlike an empty project id, a cancelled chooser does
    // not keep it open.
    QVERIFY(!requests->startPage()->isVisible());
    if (choose) {
        // The lines may arrive after the emit has returned. On a timeout the dialogs answered so
        // far are printed, which shows how far the opening got.
        QTRY_VERIFY2(originals(m_page).size() == 3, qPrintable(answerer.answered().join(QLatin1Char(','))));
        QCOMPARE(m_page->currentSubtitleFile(), QDir::toNativeSeparators(path));
    } else {
        QTest::qWait(100);
        QCOMPARE(originals(m_page).size(), 0);
    }
}

// The editing page's start page offers its login while logged out, and what
// opens from it comes in front of it: it is not kept above other windows, and
// its file chooser is its own child.
void TestPageStartRequests::startPageOffersLoginAndStaysBehind()
{
    K::instance()->setLogoutState();
    PageStartRequests *requests = m_page->startRequests();
    requests->onWizardClicked();
    StartPageDialog *startPage = requests->startPage();
    // windowHandle() below may be null until the native window has been created, and an exposed
    // window certainly has one.
    QVERIFY(QTest::qWaitForWindowExposed(startPage));
    auto *login = startPage->findChild<QPushButton *>(QStringLiteral("loginButton"));
    QVERIFY(login && login->isVisible());
    QVERIFY(!(startPage->windowHandle()->flags() & Qt::WindowStaysOnTopHint));

    // The chooser's parent is taken before the chooser is cancelled.
    QPointer<QWidget> chooserParent;
    int choosers = 0;
    QTimer watch;
    watch.setInterval(10);
    // Ticks inside the chooser's own event loop, as the emit below returns only when the chooser
    // is closed. Rejecting it here ends that wait, and the count of one shows that cancelling does
    // not bring up another.
    connect(&watch, &QTimer::timeout, this, [&chooserParent, &choosers] {
        auto *chooser = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!chooser || !chooser->isVisible())
            return;
        ++choosers;
        chooserParent = chooser->parentWidget();
        chooser->reject();
    });
    watch.start();
    emit startPage->tryOpenFile();
    QCOMPARE(choosers, 1);
    QCOMPARE(chooserParent.data(), static_cast<QWidget *>(startPage));
}

// Reports two removals to the page. The other project's id must change nothing; the open project's
// id has to empty the table and set the current id to -1.
void TestPageStartRequests::removingTheOpenProjectClosesIt()
{
    const int open = addProject(QStringLiteral("open"), {"o1"});
    const int other = addProject(QStringLiteral("other"), {"x1"});
    m_page->startRequests()->openProjectRequested(QString::number(open));
    QCOMPARE(m_page->currentProjectId(), open);
    m_page->startRequests()->onProjectRemoved(other);
    QCOMPARE(m_page->currentProjectId(), open);
    m_page->startRequests()->onProjectRemoved(open);
    QCOMPARE(m_page->currentProjectId(), -1);
    QCOMPARE(originals(m_page).size(), 0);
}

void TestPageStartRequests::popupFollowsItsLine_data()
{
    QTest::addColumn<QString>("change"); // "sort" or "remove"
    QTest::newRow("sorted while open") << "sort";
    QTest::newRow("first line removed while open") << "remove";
}

// The pop-up opens on "a" in row 1, and the line then moves to row 0, by sorting or by the removal
// of "c" above it. A pop-up that had kept the row number would now type into "b", so the X has to
// land in row 0 as "aX".
void TestPageStartRequests::popupFollowsItsLine()
{
    QFETCH(QString, change);
    m_page->setCurrentSubtitleFile(m_dir.filePath(QStringLiteral("popup.srt")));
    SubCtx::SubtitleData data;
    data.type = SubCtx::Srt;
    for (const char *text : {"c", "a", "b"}) {
        SubCtx::SubtitleDialog line;
        // The size before the append gives the start: 0, 1000 and 2000. Each line ends 900 later,
        // so they do not overlap.
        line.start = data.dialogs.size() * 1000;
        line.end = line.start + 900;
        line.text.original = QString::fromLatin1(text);
        data.dialogs << line;
    }
    m_page->table()->loadSubtitle(data);
    K::instance()->translation.translationLanguage = Common::NoLanguage;

    // Double click on the text cell of line "a".
    SubtitleTableView *table = m_page->table();
    const QModelIndex cell = table->model()->index(1, SubtitleTableModel::SubtitleColumn);
    emit table->doubleClicked(cell);
    DialogEditPopupWindow *popup = m_page->linePopup()->window();
    QVERIFY(popup->isVisible());
    QCOMPARE(popup->text(), QStringLiteral("a"));

    if (change == QLatin1String("sort")) {
        QVERIFY(m_page->actions()->trigger(K::SortByContent));
        QCOMPARE(originals(m_page), (QStringList{"a", "b", "c"}));
    } else {
        table->selectRow(0);
        QVERIFY(m_page->actions()->trigger(K::Delete));
        QCOMPARE(originals(m_page), (QStringList{"a", "b"}));
    }
    auto *edit = popup->findChild<QPlainTextEdit *>(QStringLiteral("dialogEdit"));
    edit->moveCursor(QTextCursor::End);
    QTest::keyClicks(edit, QStringLiteral("X"));
    const QStringList expected = change == QLatin1String("sort") ? QStringList{"aX", "b", "c"} : QStringList{"aX", "b"};
    QCOMPARE(originals(m_page), expected);

    // The line goes: typing changes nothing.
    table->selectRow(0);
    QVERIFY(m_page->actions()->trigger(K::Delete));
    const QStringList left = originals(m_page);
    QTest::keyClicks(edit, QStringLiteral("Y"));
    QCOMPARE(originals(m_page), left);
}

// The saved row of a project comes back although it has no video.
void TestPageStartRequests::projectWithoutVideoReopensAtItsRow()
{
    // The progress file written below lies under this folder, so the setting has to point there
    // before the project is opened.
    K::instance()->setSetting(K::UserDataPath, m_dir.path());
    const int id = addProject(QStringLiteral("novideo"), {"a", "b", "c", "d"});
    // The 2 comes back as the current row, line "c" of four. It is neither the first row nor the
    // last, so a default selection could not pass for it.
    writeTestFile(m_dir.path(), QStringLiteral("progress/project_%1").arg(id), "0 2");
    m_page->startRequests()->openProjectRequested(QString::number(id));
    QCOMPARE(originals(m_page), (QStringList{"a", "b", "c", "d"}));
    QCOMPARE(m_page->table()->currentRow(), 2);
}

// A table edit while the pop-up is open shows in it and survives the next
// key typed there; the keys typed in one opening undo in one step.
void TestPageStartRequests::popupShowsTableEditsAndTypesOneStep()
{
    m_page->setCurrentSubtitleFile(m_dir.filePath(QStringLiteral("popup.srt")));
    SubCtx::SubtitleData data;
    data.type = SubCtx::Srt;
    data.dialogs << testLine(0, 900, QStringLiteral("one")) << testLine(1000, 1900, QStringLiteral("two"));
    m_page->table()->loadSubtitle(data);
    K::instance()->translation.translationLanguage = Common::NoLanguage;
    SubtitleTableView *table = m_page->table();
    emit table->doubleClicked(table->model()->index(0, SubtitleTableModel::SubtitleColumn));
    DialogEditPopupWindow *popup = m_page->linePopup()->window();
    QVERIFY(popup->isVisible());
    auto *edit = popup->findChild<QPlainTextEdit *>(QStringLiteral("dialogEdit"));

    // Stands for a finished edit in the table cell and makes one undo step; the three keys typed
    // later merge into a second.
    emit table->dialogTextCommitted(0, QStringLiteral("one edited"));
    QCOMPARE(originals(m_page), (QStringList{"one edited", "two"}));
    QCOMPARE(popup->text(), QStringLiteral("one edited"));
    edit->moveCursor(QTextCursor::End);
    QTest::keyClicks(edit, QStringLiteral("XYZ"));
    QCOMPARE(originals(m_page), (QStringList{"one editedXYZ", "two"}));
    QCOMPARE(popup->text(), QStringLiteral("one editedXYZ"));

    QUndoStack *stack = m_page->undoStack();
    const int steps = stack->count();
    stack->undo();
    QCOMPARE(originals(m_page), (QStringList{"one edited", "two"}));
    QCOMPARE(popup->text(), QStringLiteral("one edited"));
    stack->undo();
    QCOMPARE(originals(m_page), (QStringList{"one", "two"}));
    // Undone commands stay on the stack for redo, so count() does not shrink. index() shows the
    // two steps taken back, one for XYZ and one for the table edit.
    QCOMPARE(stack->index(), steps - 2);
}

void TestPageStartRequests::popupOpensOnTheTextColumnOnly_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<bool>("opens");
    // Cast because a value must have exactly the type its column was declared with, and the
    // enumerator is not an int.
    QTest::newRow("text") << int(SubtitleTableModel::SubtitleColumn) << true;
    for (int column = SubtitleTableModel::CharCountColumn; column < SubtitleTableModel::ColumnCount; ++column)
        QTest::newRow(qPrintable(QStringLiteral("column %1").arg(column))) << column << false;
}

void TestPageStartRequests::popupOpensOnTheTextColumnOnly()
{
    QFETCH(int, column);
    QFETCH(bool, opens);
    SubCtx::SubtitleData data;
    data.type = SubCtx::Srt;
    data.dialogs << testLine(0, 900, QStringLiteral("one"));
    m_page->table()->loadSubtitle(data);
    DialogEditPopupWindow *popup = m_page->linePopup()->window();
    // Hidden first, so that the check sees only what the double click does.
    popup->hide();
    emit m_page->table()->doubleClicked(m_page->table()->model()->index(0, column));
    QCOMPARE(popup->isVisible(), opens);
    popup->hide();
}

void TestPageStartRequests::popupCursorKeepsItsPlace_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("after"); // the text the table gives the line
    QTest::addColumn<QString>("typed"); // the pop-up's text once "!" is typed
    // Position 10 is the end of the ten characters, and it stays the end although the new text is
    // longer.
    QTest::newRow("at the end stays at the end")
        << "alpha12345" << 10 << "edited in the table" << "edited in the table!";
    QTest::newRow("before the change, by the start") << "hello world" << 2 << "hello brave world"
                                                     << "he!llo brave world";
    // Position 8 of 11 is three characters from the end; in the eight characters of "hi world"
    // that gives 5, between "wo" and "rld".
    QTest::newRow("after the change, by the end") << "hello world" << 8 << "hi world" << "hi wo!rld";
    // The cursor stood between X and Y, which are gone. "abc" and "def" are common to both texts,
    // so it goes to 5, right behind the new "12".
    QTest::newRow("in the change, just after it") << "abcXYZdef" << 4 << "abc12def" << "abc12!def";
    // The whole old text is also the end of the new one, so counting from the end would give 4;
    // position 0 stays 0 instead.
    QTest::newRow("at the start") << "hello" << 0 << "say hello" << "!say hello";
}

// A table edit of the open line moves the pop-up's cursor with the text
// around it: the next key lands where the user left off.
void TestPageStartRequests::popupCursorKeepsItsPlace()
{
    QFETCH(QString, before);
    QFETCH(int, position);
    QFETCH(QString, after);
    QFETCH(QString, typed);
    m_page->setCurrentSubtitleFile(m_dir.filePath(QStringLiteral("popup.srt")));
    SubCtx::SubtitleData data;
    data.type = SubCtx::Srt;
    data.dialogs << testLine(0, 900, before) << testLine(1000, 1900, QStringLiteral("two"));
    m_page->table()->loadSubtitle(data);
    K::instance()->translation.translationLanguage = Common::NoLanguage;
    SubtitleTableView *table = m_page->table();
    emit table->doubleClicked(table->model()->index(0, SubtitleTableModel::SubtitleColumn));
    DialogEditPopupWindow *popup = m_page->linePopup()->window();
    QVERIFY(popup->isVisible());
    auto *edit = popup->findChild<QPlainTextEdit *>(QStringLiteral("dialogEdit"));
    QTextCursor cursor = edit->textCursor();
    cursor.setPosition(position);
    // textCursor() returns a copy, so the new position takes effect only once it is set back.
    edit->setTextCursor(cursor);
    emit table->dialogTextCommitted(0, after);
    QCOMPARE(popup->text(), after);
    QTest::keyClicks(edit, QStringLiteral("!"));
    QCOMPARE(popup->text(), typed);
}

KESTRANE_PAGE_TEST_MAIN(TestPageStartRequests)
#include "tst_pagestartrequests.moc"
