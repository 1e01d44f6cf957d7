/*
 * Drives a whole SubtitleEditPage the way its buttons and table would: actions are invoked by
 * name, table signals are emitted directly, and widgets are looked up by object name. init() gives
 * every test a fresh page with the same three lines, a cleared undo stack and fixed settings. Most
 * steps run inside check(), which compares the written document before and after and tries undo
 * and redo. The settings live in one shared GlobalSettings object, so a test that changes them can
 * affect the next one unless they are put back.
 */
#include "../PageTestMain.h"
#include "Core/GlobalSettings.h"
#include "Subtitle/SubtitleParserBase.h"
#include "Subtitle/SubtitleParserFactory.h"
#include "../PageTestSupport.h"
#include "SubtitleEditPage/Shell/PageActionTable.h"
#include "SubtitleEditPage/Shell/SubtitleEditPage.h"
#include "SubtitleTable/SubtitleTableView.h"
#include "SubtitleTableModel.h"
#include "TextEdits/DialogTextEdit.h"
#include "Timeline/AxisContainer.h"
#include "Timeline/AxisPanel.h"
#include "Widgets/SubtitleTimeEdit.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>

#include <memory>

// The current line beside the table, the timeline's range commands and the
// page's signal handlers, run on the page itself over a real SRT document:
// every change is one undo step that gives the document back byte for byte.
class TestPageCurrentRow : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void editorsFollowTheCurrentRow();
    void nextLineCommitsTheEditors();
    void unchangedEditorsCommitNothing();
    void cellCommit_data();
    void cellCommit();
    void assCommitOnlyWhenChanged();
    void doubleClickTogglesTag();
    void sortIsOneStep();
    void flipSwapsTheEditors();
    void newDocumentRefreshesTheEditors();
    void timelineNeedsARange_data();
    void timelineNeedsARange();
    void timelineRangeCommands();
    void filterComboSortAndHighlight();

private:
    QString document() const;
    // Returned as a plain QObject, so its methods are reached by name through the meta-object
    // system and not by a direct call.
    QObject *currentRow() const { return m_page->findChild<QObject *>(QStringLiteral("currentRow")); }
    DialogTextEdit *edit(const char *name) const { return m_page->findChild<DialogTextEdit *>(name); }
    AxisPanel *axis() const { return m_page->findChild<AxisContainer *>(QStringLiteral("axisContainer"))->panel(); }
    void check(const std::function<void()> &action, bool pushes);

    // The folder lasts as long as the test object; each init() writes the same lines.srt in it
    // anew.
    QTemporaryDir m_dir;
    // Created in init() and deleted in cleanup(), so no test sees the page of another.
    SubtitleEditPage *m_page = nullptr;
};

namespace {

// Each entry holds the translation first and the original below it. The tests rely on the lengths
// too: row 1 has 2 characters above 5, which are the numbers the editor titles must show.
const char *const Srt = "1\n00:00:01,000 --> 00:00:02,000\n你好\nHello\n\n"
                        "2\n00:00:03,000 --> 00:00:04,500\n世界\nWorld\n\n"
                        "3\n00:00:05,000 --> 00:00:06,000\n再见\nBye\n\n";

} // namespace

void TestPageCurrentRow::init()
{
    GlobalSettings *settings = GlobalSettings::instance();
    // The settings are fixed before the page is built, so that values left by an earlier test or
    // run do not decide which editor holds the translation or how a line is split.
    settings->translation = SubCtx::SubtitleTranslation();
    settings->setSetting(GlobalSettings::TranslationEditUp, "1");
    settings->setSetting(GlobalSettings::AutoNextDialogWhenEndTime, "0");
    m_page = new SubtitleEditPage;
    const QString path = m_dir.filePath("lines.srt");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(Srt);
    // Closing flushes the text, so the whole document is on disk before its path is handed on.
    file.close();
    std::unique_ptr<SubtitleParserBase> parser(SubtitleParserFactory::createFromFile(path));
    parser->setSubtitleTranslation(settings->translation);
    SubCtx::SubtitleData data;
    QVERIFY(parser->parse(QString::fromUtf8(Srt), data));
    m_page->table()->loadSubtitle(data);
    m_page->setCurrentSubtitleFile(path);
    // Loading is not an edit to be tested: the tests count from an empty stack and an unmodified
    // project, and editorsFollowTheCurrentRow compares both directly.
    m_page->undoStack()->clear();
    m_page->setProjectModified(false);
    QVERIFY(currentRow());
}

void TestPageCurrentRow::cleanup()
{
    delete m_page;
    m_page = nullptr;
    // flipSwapsTheEditors switches this setting; if it fails between its two flips, this line puts
    // the value back.
    GlobalSettings::instance()->setSetting(GlobalSettings::TranslationEditUp, "1");
}

QString TestPageCurrentRow::document() const
{
    return writtenDocument(*m_page->table());
}

// Runs the action and demands exactly one undo step, or none when pushes is false, in which case
// the document must be unchanged as well. For a pushed step it goes back and forward once and
// compares the whole text each time. It ends with the step redone, so the caller can inspect the
// result of the action afterwards. A failed comparison returns from check() and not from the
// calling test.
void TestPageCurrentRow::check(const std::function<void()> &action, bool pushes)
{
    QUndoStack *stack = m_page->undoStack();
    const QString before = document();
    const int index = stack->index();
    action();
    // The index is compared with its earlier value, so check() can be used several times in one
    // test without clearing the stack. Two steps for one action fail here just as none would.
    QCOMPARE(stack->index(), index + (pushes ? 1 : 0));
    if (!pushes) {
        QCOMPARE(document(), before);
        return;
    }
    const QString after = document();
    // A step that leaves the written text as it was would pass the undo comparison without proving
    // anything, so a real change is required.
    QVERIFY(after != before);
    stack->undo();
    QCOMPARE(document(), before);
    stack->redo();
    QCOMPARE(document(), after);
}

void TestPageCurrentRow::editorsFollowTheCurrentRow()
{
    // Rows count from 0, so this is the second entry, 3000 to 4500 ms.
    m_page->table()->selectSingleRow(1);
    QCOMPARE(edit("upDialogEdit")->toPlainText(), QStringLiteral("世界"));
    QCOMPARE(edit("downDialogEdit")->toPlainText(), QStringLiteral("World"));
    QCOMPARE(m_page->findChild<SubtitleTimeEdit *>("fromEdit")->value(), 3000);
    QCOMPARE(m_page->findChild<SubtitleTimeEdit *>("toEdit")->value(), 4500);
    QCOMPARE(m_page->findChild<QLabel *>("upDialogTitle")->text(), QStringLiteral("Translation text 2"));
    QCOMPARE(m_page->findChild<QLabel *>("downDialogTitle")->text(), QStringLiteral("Original text 5"));
    // Filling the editors is no edit of the user's.
    QVERIFY(!m_page->projectModified());
    QCOMPARE(m_page->undoStack()->count(), 0);

    // Typing is, and the counts follow the text.
    edit("downDialogEdit")->setPlainText(QStringLiteral("Worlds"));
    // The text was set by code, not by keys, and still counts as an edit, because the editor was
    // not being filled from a row at the time.
    QVERIFY(m_page->projectModified());
    QCOMPARE(m_page->findChild<QLabel *>("downDialogTitle")->text(), QStringLiteral("Original text 6"));

    // No current row: blank editors and zero times.
    m_page->table()->setCurrentIndex(QModelIndex());
    QCOMPARE(edit("upDialogEdit")->toPlainText(), QString());
    QCOMPARE(m_page->findChild<SubtitleTimeEdit *>("toEdit")->value(), 0);
}

void TestPageCurrentRow::nextLineCommitsTheEditors()
{
    m_page->table()->selectSingleRow(1);
    // Two editors change, the translation and the end time, and both must end up in the same undo
    // step.
    check([this] {
        edit("upDialogEdit")->setPlainText(QStringLiteral("世界们"));
        m_page->findChild<SubtitleTimeEdit *>("toEdit")->setValue(4800);
        QVERIFY(m_page->actions()->invoke("on_nextDialogButton_clicked"));
    }, true);
    QCOMPARE(m_page->table()->currentRow(), 2);
    const SubCtx::SubtitleDialog line = m_page->table()->subtitleModel()->dialogData(1);
    QCOMPARE(line.text.translation, QStringLiteral("世界们"));
    QCOMPARE(line.end, 4800);
    // The start was not touched, so the commit must write back the value the row already had.
    QCOMPARE(line.start, 3000);
    // Undo brings the old text back into the editors of the row shown.
    m_page->table()->selectSingleRow(1);
    // check() left the step redone, so one undo takes back the commit. The row has to be selected
    // first, as the command had moved on to row 2.
    m_page->undoStack()->undo();
    QCOMPARE(edit("upDialogEdit")->toPlainText(), QStringLiteral("世界"));

    // The previous-line command commits too; at row 0 it stays.
    m_page->table()->selectSingleRow(0);
    check([this] {
        edit("downDialogEdit")->setPlainText(QStringLiteral("Hi"));
        QVERIFY(m_page->actions()->invoke("selectPrevDialog"));
    }, true);
    QCOMPARE(m_page->table()->currentRow(), 0);
}

void TestPageCurrentRow::unchangedEditorsCommitNothing()
{
    m_page->table()->selectSingleRow(2);
    // The editors still hold what they were filled with from row 2, so there is no difference to
    // commit.
    check([this] { QVERIFY(m_page->actions()->invoke("tryCommitDialog")); }, false);
    // The last row stays current; no current row commits nothing either.
    check([this] { QVERIFY(m_page->actions()->invoke("on_nextDialogButton_clicked")); }, false);
    QCOMPARE(m_page->table()->currentRow(), 2);
    m_page->table()->setCurrentIndex(QModelIndex());
    check([this] { QVERIFY(m_page->actions()->invoke("tryCommitDialog")); }, false);
}

// Each case commits text typed into the cell of row 1, which holds 世界 and World before. The
// language set for the translation decides how the typed lines are divided.
void TestPageCurrentRow::cellCommit_data()
{
    QTest::addColumn<int>("translationLanguage");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("translation");
    QTest::addColumn<QString>("original");
    QTest::newRow("one line: original, translation cleared")
        << int(Common::Chinese) << "Planet" << "" << "Planet";
    QTest::newRow("two lines: the linguist splits them")
        << int(Common::Chinese) << "星球\nPlanet" << "星球" << "Planet";
    // Without a translation language nothing is split: both typed lines go to the original, and
    // the old translation 世界 stays. With a language set, a single typed line clears it instead.
    QTest::newRow("no translation language: all of it the original")
        << int(Common::NoLanguage) << "星球\nPlanet" << "世界" << "星球\nPlanet";
}

void TestPageCurrentRow::cellCommit()
{
    QFETCH(int, translationLanguage);
    QFETCH(QString, typed);
    // Changed only after init() has parsed the document, so the setting affects the commit and not
    // the loading.
    GlobalSettings::instance()->translation.translationLanguage = translationLanguage;
    // Emitting the table's signal stands for finishing a cell edit; the editors beside the table
    // are not involved.
    check([&] { emit m_page->table()->dialogTextCommitted(1, typed); }, true);
    const SubCtx::SubtitleDialog line = m_page->table()->subtitleModel()->dialogData(1);
    // Put back before the comparisons, because a failing QTEST leaves the test at once.
    GlobalSettings::instance()->translation = SubCtx::SubtitleTranslation();
    QTEST(line.text.translation, "translation");
    QTEST(line.text.original, "original");
}

void TestPageCurrentRow::assCommitOnlyWhenChanged()
{
    const auto commit = [this](const QString &text) {
        // invokeMethod returns false when no invokable method has this name and these argument
        // types, so the QVERIFY proves that the call was made, not that something was committed.
        QVERIFY(QMetaObject::invokeMethod(currentRow(), "tryCommitDialog", Q_ARG(int, 1), Q_ARG(QString, text)));
    };
    // The two parts are joined by the ASS line break \N. This text equals what row 1 already
    // holds, so no step may appear; with Earth in place of World one must.
    check([&] { commit(QStringLiteral("世界\\NWorld")); }, false);
    check([&] { commit(QStringLiteral("世界\\NEarth")); }, true);
    QCOMPARE(m_page->table()->subtitleModel()->dialogData(1).text.original, QStringLiteral("Earth"));
    // Row -1 has to be turned away before its text is looked at, since there is no line to compare
    // with or write to.
    check([&] {
        QVERIFY(QMetaObject::invokeMethod(currentRow(), "tryCommitDialog", Q_ARG(int, -1), Q_ARG(QString, "x")));
    }, false);
}

void TestPageCurrentRow::doubleClickTogglesTag()
{
    SubtitleTableView *table = m_page->table();
    // A double click on the index column switches the tag from 0 to 1, and the next one switches
    // it back. As check() wants a changed document, the tag must also show in the written text.
    check([table] { emit table->doubleClicked(table->model()->index(0, SubtitleTableModel::IndexColumn)); }, true);
    QCOMPARE(table->subtitleModel()->tag(0), 1);
    check([table] { emit table->doubleClicked(table->model()->index(0, SubtitleTableModel::IndexColumn)); }, true);
    QCOMPARE(table->subtitleModel()->tag(0), 0);
    // Seeking a player without a video changes no line.
    check([table] { emit table->doubleClicked(table->model()->index(0, SubtitleTableModel::FromColumn)); }, false);
}

void TestPageCurrentRow::sortIsOneStep()
{
    SubtitleTableView *table = m_page->table();
    check([table] { emit table->sortRequested(SubtitleTableModel::FromColumn, Qt::DescendingOrder); }, true);
    // Descending by start time puts the third entry, at 5000 ms, on top.
    QCOMPARE(table->subtitleModel()->dialogData(0).start, 5000);
    table->loadSubtitle(SubCtx::SubtitleData());
    // The sort step belongs to the rows just replaced, so it is dropped before the empty table is
    // tried.
    m_page->undoStack()->clear();
    // With no rows there is nothing to reorder, and the request must not leave an empty step on
    // the stack.
    check([table] { emit table->sortRequested(SubtitleTableModel::FromColumn, Qt::AscendingOrder); }, false);
}

void TestPageCurrentRow::flipSwapsTheEditors()
{
    m_page->table()->selectSingleRow(0);
    QVERIFY(m_page->actions()->invoke("on_dialogFlipButton_clicked"));
    QCOMPARE(GlobalSettings::instance()->setting(GlobalSettings::TranslationEditUp), QStringLiteral("0"));
    QCOMPARE(edit("upDialogEdit")->toPlainText(), QStringLiteral("Hello"));
    QCOMPARE(edit("downDialogEdit")->toPlainText(), QStringLiteral("你好"));
    QCOMPARE(m_page->findChild<QLabel *>("upDialogTitle")->text(), QStringLiteral("Original text 5"));
    QCOMPARE(m_page->findChild<QLabel *>("downDialogTitle")->text(), QStringLiteral("Translation text 2"));
    // The page must also change which editor it takes for the translation. If only the texts
    // moved, the next commit would store Hello as the translation and 你好 as the original.
    QCOMPARE(m_page->translationDialogEdit(), edit("downDialogEdit"));
    // Nothing about the line changed, so committing pushes nothing.
    check([this] { QVERIFY(m_page->actions()->invoke("tryCommitDialog")); }, false);
    // A second flip has to restore the first layout, so the command works as a switch.
    QVERIFY(m_page->actions()->invoke("on_dialogFlipButton_clicked"));
    QCOMPARE(edit("upDialogEdit")->toPlainText(), QStringLiteral("你好"));
    QCOMPARE(edit("downDialogEdit")->toPlainText(), QStringLiteral("Hello"));
}

void TestPageCurrentRow::newDocumentRefreshesTheEditors()
{
    SubtitleTableView *table = m_page->table();
    table->selectSingleRow(0);
    SubCtx::SubtitleData other;
    other.type = SubCtx::Srt;
    // The type is set because check() writes the document out, and the new data did not come from
    // a parser.
    SubCtx::SubtitleDialog line;
    line.start = 100;
    line.end = 200;
    line.text.original = QStringLiteral("Other");
    other.dialogs = {line};
    table->loadSubtitle(other);
    m_page->undoStack()->clear();
    // Whatever row is current now, the editors show it and not the old document's line.
    const int row = table->currentRow();
    // Loading may leave row 0 current or no row at all; the test accepts both. The lower editor
    // holds the original, so it shows Other or is blank, but never Hello.
    QCOMPARE(edit("downDialogEdit")->toPlainText(), row == 0 ? QStringLiteral("Other") : QString());
    // If the editors had kept the old text, this commit would write Hello into the new document.
    check([this] { QVERIFY(m_page->actions()->invoke("tryCommitDialog")); }, false);
}

void TestPageCurrentRow::timelineNeedsARange_data()
{
    QTest::addColumn<QByteArray>("handler");
    QTest::addColumn<int>("current");
    QTest::newRow("submit") << QByteArray("on_submitCurDlgBlockButton_clicked") << 1;
    // With -1 the test selects no row, so the command lacks both a line and a range.
    QTest::newRow("submit, no current row") << QByteArray("on_submitCurDlgBlockButton_clicked") << -1;
    QTest::newRow("add") << QByteArray("on_addDialogForSelectedWaves_clicked") << 1;
    QTest::newRow("advance") << QByteArray("on_advanceLeftBarButton_clicked") << 1;
    QTest::newRow("play range") << QByteArray("playRange") << 1;
}

void TestPageCurrentRow::timelineNeedsARange()
{
    QFETCH(QByteArray, handler);
    QFETCH(int, current);
    if (current >= 0)
        m_page->table()->selectSingleRow(current);
    // Only the right edge is set; the left one at -1 means that there is no complete range. The
    // commands must neither push a step nor alter either edge.
    axis()->setSelectionAreaTimeRange(-1, 12000);
    check([&] { QVERIFY(m_page->actions()->invoke(handler.constData())); }, false);
    QCOMPARE(axis()->selectionAreaFrom(), -1);
    QCOMPARE(axis()->selectionAreaTo(), 12000);
}

void TestPageCurrentRow::timelineRangeCommands()
{
    SubtitleTableView *table = m_page->table();
    table->selectSingleRow(1);
    axis()->setSelectionAreaTimeRange(10000, 12000);
    QVERIFY(m_page->actions()->invoke("on_advanceLeftBarButton_clicked"));
    QVERIFY(m_page->actions()->invoke("on_advanceLeftBarButton_clicked"));
    // Each press moves the left bar back by 500 ms, so two of them bring 10000 to 9000. The right
    // bar moves by the same amount, from 12000 to 12500.
    QCOMPARE(axis()->selectionAreaFrom(), 9000);
    QVERIFY(m_page->actions()->invoke("on_delayRightBarButton_clicked"));
    QCOMPARE(axis()->selectionAreaTo(), 12500);

    // The range replaces both times of the current row in one step.
    check([this] { QVERIFY(m_page->actions()->invoke("on_submitCurDlgBlockButton_clicked")); }, true);
    QCOMPARE(table->subtitleModel()->dialogData(1).start, 9000);
    QCOMPARE(table->subtitleModel()->dialogData(1).end, 12500);

    // A range before the first line still becomes the last row, and current.
    axis()->setSelectionAreaTimeRange(100, 400);
    check([this] { QVERIFY(m_page->actions()->invoke("on_addDialogForSelectedWaves_clicked")); }, true);
    QCOMPARE(table->subtitleModel()->rowCount(), 4);
    QCOMPARE(table->currentRow(), 3);
    // The new line takes its times from the range unchanged, although 100 ms lies before the first
    // entry's 1000 ms.
    QCOMPARE(table->subtitleModel()->dialogData(3).start, 100);
    QCOMPARE(table->subtitleModel()->dialogData(3).end, 400);

    // Near the start the left bar stops at 0.
    QVERIFY(m_page->actions()->invoke("on_advanceLeftBarButton_clicked"));
    // One step of 500 from 100 would give -400. Stopping at 0 matters because a negative edge
    // stands for a missing range.
    QCOMPARE(axis()->selectionAreaFrom(), 0);
    QVERIFY(m_page->actions()->invoke("on_advanceLeftBarButton_clicked"));
    QCOMPARE(axis()->selectionAreaFrom(), 0);
}

void TestPageCurrentRow::filterComboSortAndHighlight()
{
    auto *filters = m_page->findChild<QComboBox *>(QStringLiteral("filterCombo"));
    SubtitleTableView *table = m_page->table();
    // The last entry is one that filters, and the combo box marks this through its highlight
    // property.
    filters->setCurrentIndex(filters->count() - 1);
    QVERIFY(filters->property("highlight").toBool());
    // Sorting is refused while a filter hides rows.
    check([table] { table->sortByColumn(SubtitleTableModel::FromColumn); }, false);
    // Entry 0 shows all rows, so the mark must go and each of the three rows must be visible
    // again.
    filters->setCurrentIndex(0);
    QVERIFY(!filters->property("highlight").toBool());
    for (int row = 0; row < 3; ++row)
        QVERIFY(!table->isRowHidden(row));
    table->sortByColumn(SubtitleTableModel::FromColumn);
    // Exactly one step: the sort refused under the filter left none, and the sort after it pushed
    // its own.
    QCOMPARE(m_page->undoStack()->count(), 1);
}

KESTRANE_PAGE_TEST_MAIN(TestPageCurrentRow)
#include "tst_pagecurrentrow.moc"
