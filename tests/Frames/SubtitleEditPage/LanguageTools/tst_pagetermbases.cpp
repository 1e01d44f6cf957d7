/*
 * Drives the term-base part of a subtitle editing page from outside, through its named widgets,
 * its signals and the files it leaves on disk. Every test starts with a new page showing the same
 * three subtitle lines, writes a term base into a temporary directory, loads it through the page
 * and then clicks, selects or emits as a user would. A ModalAnswerer stands by where a dialog may
 * open and records what was asked. The page reads and writes files in the background, so load()
 * and settle() have to come before a check on the outcome. The directory outlives the single test,
 * while the page does not.
 */
#include "../PageTestMain.h"
#include "SubtitleEditPage/Shell/PageActionTable.h"
#include "SubtitleEditPage/LanguageTools/PageTermBases.h"
#include "SubtitleEditPage/LanguageTools/PageTermTools.h"
#include "SubtitleEditPage/Shell/SubtitleEditPage.h"
#include "SubtitleTable/SubtitleTableView.h"
#include "SubtitleTableModel.h"
#include "TermBase/MatchedTermDialog.h"
#include "TermBase/TbxTermBaseParser.h"
#include "TermBase/TermBaseItemWidget.h"
#include "TermBase/TermsCheckDialog.h"
#include "TermBase/UnitConversionDialog.h"
#include "TextEdits/DialogTextEdit.h"
#include "Core/FileHelper.h"
#include "../ModalAnswerer.h"
#include "TestSupport.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTableView>
#include <QStandardItemModel>
#include <QTableWidget>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTranslator>
#include <QtTest>

namespace {

// The three lines are picked for word matching against the terms "cat" and "New York": row 0 holds
// "cat" as a word, row 1 only inside "category", and row 2 holds the two-word term. The tests
// address them by these row numbers, so a change of order or text here breaks them.
SubCtx::SubtitleData document()
{
    SubCtx::SubtitleData data;
    data.type = SubCtx::Srt;
    const QStringList originals{"The cat sat", "a category", "New York"};
    for (int i = 0; i < originals.size(); ++i) {
        SubCtx::SubtitleDialog line;
        // Lines are 900 ms long with a gap of 100 ms: row 1 runs from 1000 to 1900 and row 2
        // starts at 2000, so none overlap.
        line.start = i * 1000;
        line.end = i * 1000 + 900;
        line.text.original = originals.at(i);
        line.text.translation = QStringLiteral("译文");
        data.dialogs << line;
    }
    return data;
}

// Finds a child at any depth by its object name and its type. A missing one ends the whole program
// through qFatal(), so callers use the result without a null check; renaming a widget in the page
// shows up here.
template <typename T>
T *widget(QObject *page, const char *name)
{
    T *found = page->findChild<T *>(QLatin1String(name));
    if (!found)
        qFatal("no widget %s", name);
    return found;
}

} // namespace

// One object serves all the tests, with init() and cleanup() run around each test function and
// around each row of a data-driven one. State kept on the page therefore starts afresh, whereas
// files in m_dir stay from one test to the next.
class TestPageTermBases : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void localTermBaseFollowsTheCurrentRow();
    void termEditsRewriteTheFile();
    void projectLabelSetsTheLanguagePair();
    void toolsOpenFromTheirButtons();
    void tableMarksTheOpenTerms();
    void removeTakesOnlyTheRowsShown();
    void loadingNeverWritesAndAChangeAsksBeforeDropping();
    void unreadableFilesAreRefusedFirst();
    // Qt Test pairs a slot with its "_data" twin by name, so the two must be renamed together.
    void aChangeKeptInMemoryAsksBeforeItGoes_data();
    void aChangeKeptInMemoryAsksBeforeItGoes();
    void matchedTermsFollowThePageAway();
    void aChangeToOneBaseKeepsTheOthersMatchers();
    void aNewBaseTakesTheFiltersSuffix_data();
    void aNewBaseTakesTheFiltersSuffix();

private:
    // Loads through the page and waits for the read: whether a card came.
    bool load(const QString &path);
    // Waits until the page's reads and writes of files are done.
    void settle();
    // Writes a small English to Chinese base and returns its path. The path is the same on each
    // call, so a later call replaces the earlier file.
    QString writeBase(const QStringList &originals = {"cat", "New York"});

    SubtitleEditPage *m_page = nullptr;
    // Removed with its contents when the test object is destroyed, after the last test.
    QTemporaryDir m_dir;
};

void TestPageTermBases::init()
{
    // The language pair is global state, set again for each test because a test may change it, as
    // the one that accepts the language dialog could.
    GlobalSettings::instance()->translation = {Common::English, Common::Chinese, true};
    m_page = new SubtitleEditPage;
    m_page->table()->loadSubtitle(document());
}

void TestPageTermBases::cleanup()
{
    delete m_page;
    m_page = nullptr;
}

// Returns false both when the page turns the path down at once and when the read ends without a
// card, so the tests for refused files can use it as well.
bool TestPageTermBases::load(const QString &path)
{
    // The spy must exist before the load starts. wait() counts only signals that arrive while it
    // runs, so this relies on the result being delivered after loadTermBaseFile() has returned.
    QSignalSpy loaded(m_page->termBases(), &PageTermBases::termBaseLoaded);
    if (!m_page->termBases()->loadTermBaseFile(path) || !loaded.wait(10000))
        return false;
    // The signal's second argument tells whether a card was made for the file.
    return loaded.first().at(1).toBool();
}

// Needed before reading a file the page was told to write, since otherwise the old contents could
// still be there. On a timeout the macro marks the test as failed but returns only from this
// function.
void TestPageTermBases::settle()
{
    QTRY_VERIFY(!m_page->termBases()->isBusy());
}

QString TestPageTermBases::writeBase(const QStringList &originals)
{
    TBCtx::TermBase base;
    base.originalLanguage = Common::English;
    base.translationLanguage = Common::Chinese;
    // Translations go by position and not by meaning: {"cat", "dog"} gives dog=纽约, and a base
    // holding just "New York" gives New York=猫. A fifth original would get an empty translation,
    // as value() returns a default past the end.
    const QStringList translations{"猫", "纽约", "猫粮", "狗"};
    for (int i = 0; i < originals.size(); ++i) {
        TBCtx::Term term;
        term.original = originals.at(i);
        term.translation = translations.value(i);
        base.addTerm(term);
    }
    const QString path = m_dir.filePath("animals.tbx");
    TbxTermBaseParser parser;
    if (!parser.output(base, path))
        qFatal("cannot write the term base");
    return path;
}

void TestPageTermBases::localTermBaseFollowsTheCurrentRow()
{
    PageTermBases *bases = m_page->termBases();
    QVERIFY(load(writeBase()));
    QCOMPARE(bases->termBaseCount(), 1);
    widget<QListWidget>(m_page, "termBaseList")->setCurrentRow(0);
    QCOMPARE(widget<QTableView>(m_page, "termsTable")->model()->rowCount(), 2);

    MatchedTermDialog *matched = bases->matchedTermDialog();
    auto *table = matched->findChild<QTableWidget *>("termsTable");
    widget<QAbstractButton>(m_page, "showMatchedTermButton")->setChecked(true);
    // Going to row 1 first makes the step to row 0 a real change of the current row, whichever row
    // was current before. The window follows such changes.
    m_page->table()->selectSingleRow(1);
    m_page->table()->selectSingleRow(0);
    QTRY_VERIFY(matched->isVisible());
    QCOMPARE(table->rowCount(), 1);
    QCOMPARE(table->item(0, 0)->text(), QStringLiteral("cat"));
    m_page->table()->selectSingleRow(1); // "category" holds no whole word "cat"
    QTRY_VERIFY(!matched->isVisible());
    m_page->table()->selectSingleRow(2);
    QTRY_VERIFY(matched->isVisible());

    // The window's requests reach the translation editor.
    DialogTextEdit *translation = m_page->translationDialogEdit();
    // The signals are emitted in the window's name, which tests the page's connections without
    // clicking inside the window.
    emit matched->appendToTranslationRequested(QStringLiteral("纽约"));
    QVERIFY(translation->toPlainText().endsWith(QStringLiteral("纽约")));

    // "Target term" brings the term-base page up on that term.
    const TBCtx::Term york = bases->currentTermBaseItemWidget()->termBase().termList().at(1);
    // Leaves the term-base page, so that index 1 below proves the request switched to it.
    widget<QStackedWidget>(m_page, "workStack")->setCurrentIndex(0);
    emit matched->targetTerm(bases->currentTermBaseItemWidget()->termBase().localId, york.id);
    QCOMPARE(widget<QStackedWidget>(m_page, "workStack")->currentIndex(), 1);
    QCOMPARE(widget<QTableView>(m_page, "termsTable")->currentIndex().row(), 1);

    // Unchecked, row changes leave the window alone.
    widget<QAbstractButton>(m_page, "showMatchedTermButton")->click();
    QVERIFY(!matched->isVisible());
    m_page->table()->selectSingleRow(0);
    QVERIFY(!matched->isVisible());
}

void TestPageTermBases::termEditsRewriteTheFile()
{
    PageTermBases *bases = m_page->termBases();
    const QString path = writeBase();
    QVERIFY(load(path));
    widget<QListWidget>(m_page, "termBaseList")->setCurrentRow(0);
    widget<QTableView>(m_page, "termsTable")->selectRow(0);
    {
        ModalAnswerer accept(ModalAnswerer::Accept);
        QTest::mouseClick(widget<QAbstractButton>(m_page, "removeTermButton"), Qt::LeftButton);
    }
    // The removal is written in the background; parsing the file before this could still find both
    // terms.
    settle();
    TbxTermBaseParser parser;
    TBCtx::TermBase back;
    QVERIFY(parser.parse(path, back));
    QCOMPARE(back.termList().size(), 1);
    QCOMPARE(back.termList().first().original, QStringLiteral("New York"));

    // Exported in another kind, the card's own file stays TBX.
    const QString text = m_dir.filePath("export.txt");
    QVERIFY(bases->exportTermBase(bases->currentTermBaseItemWidget()->termBase().localId, text));
    QFile exported(text);
    QVERIFY(exported.open(QIODevice::ReadOnly));
    // The text export puts the original and its translation on separate lines, joined by CR LF
    // with none at the end. The escaped bytes are 纽约 in UTF-8. No settle() comes before the read,
    // so exportTermBase() must have finished the file when it returns.
    QCOMPARE(exported.readAll(), QByteArray("New York\r\n\xE7\xBA\xBD\xE7\xBA\xA6"));

    // Closing takes away the card only; the file on disk must survive it.
    bases->closeTermBase(bases->currentTermBaseItemWidget()->termBase().localId);
    QCOMPARE(bases->termBaseCount(), 0);
    QVERIFY(QFile::exists(path));
}

void TestPageTermBases::projectLabelSetsTheLanguagePair()
{
    QLabel *label = widget<QLabel>(m_page, "projectInfoLable");
    {
        ModalAnswerer accept(ModalAnswerer::Accept);
        QTest::mouseClick(label, Qt::LeftButton);
        QCOMPARE(accept.answered(), QStringList{"TranslationPropertyDialog"});
    }
    m_page->setOnlineTask(5, false, true);
    ModalAnswerer accept(ModalAnswerer::Accept);
    QTest::mouseClick(label, Qt::LeftButton);
    // A dialog that does not come gives no signal to wait for, so the test lets events run for 100
    // ms before it looks.
    QTest::qWait(100);
    QVERIFY(accept.answered().isEmpty());
}

void TestPageTermBases::toolsOpenFromTheirButtons()
{
    QVERIFY(m_page->actions()->isAvailable(widget<QAbstractButton>(m_page, "termsCheckButton")));
    m_page->actions()->invoke("on_termsCheckButton_clicked");
    QVERIFY(m_page->termTools()->termsCheckDialog()->isVisible());
    m_page->actions()->invoke("onUnitConvClicked");
    QVERIFY(m_page->termTools()->unitConversionDialog()->isVisible());
    QSignalSpy selected(m_page->table(), &SubtitleTableView::curDialogChanged);
    // Row 2 stands for a line picked in the check window; the subtitle table has to move to the
    // same line.
    emit m_page->termTools()->termsCheckDialog()->dialogRowSelected(2);
    QCOMPARE(m_page->table()->currentIndex().row(), 2);

    // CC processing asks for no translation language first.
    ModalAnswerer accept(ModalAnswerer::Accept);
    m_page->actions()->invoke("on_ccProcessButton_clicked");
    // The exact list matters: a language dialog coming before the message box would add a second
    // name and fail the comparison.
    QCOMPARE(accept.answered(), QStringList{"QMessageBox"});
    QVERIFY(PageActionTable::allRows().size() > 0);
    bool ccRow = false;
    for (const PageActionTable::Row &row : PageActionTable::allRows())
        ccRow = ccRow || QByteArray(row.handler) == "on_ccProcessButton_clicked";
    QVERIFY(ccRow);
}


KESTRANE_PAGE_TEST_MAIN(TestPageTermBases)
#include "tst_pagetermbases.moc"

void TestPageTermBases::tableMarksTheOpenTerms()
{
    PageTermBases *bases = m_page->termBases();
    SubtitleTableView *table = m_page->table();
    QVERIFY(table->highlightConditions().isEmpty());
    QVERIFY(load(writeBase()));
    // An open base gives two marks, one for its originals and one for its translations, and they
    // come some time after the load, hence the retrying comparison.
    QTRY_COMPARE(table->highlightConditions().size(), 2);
    QList<HighlightHelper::HighlightCondition> marks = table->highlightConditions();
    QCOMPARE(marks.at(0).keywords, (QStringList{"cat", "New York"}));
    QCOMPARE(marks.at(0).matchScope, int(SubCtx::OriginalScope));
    QCOMPARE(marks.at(1).keywords, (QStringList{"猫", "纽约"}));
    QCOMPARE(marks.at(1).highlightType, 2);

    // Closing the base takes its marks away.
    auto *list = widget<QListWidget>(m_page, "termBaseList");
    // No row was made current in this test, so the card is reached through its list item and not
    // through currentTermBaseItemWidget().
    auto *card = qobject_cast<TermBaseItemWidget *>(list->itemWidget(list->item(0)));
    QVERIFY(card);
    bases->closeTermBase(card->termBase().localId);
    QTRY_VERIFY(table->highlightConditions().isEmpty());
}

void TestPageTermBases::removeTakesOnlyTheRowsShown()
{
    auto *remove = widget<QAbstractButton>(m_page, "removeTermButton");
    {
        // Without a current card every term command says so.
        ModalAnswerer accept(ModalAnswerer::Accept);
        QTest::mouseClick(remove, Qt::LeftButton);
        QTest::mouseClick(widget<QAbstractButton>(m_page, "addTermButton"), Qt::LeftButton);
        QCOMPARE(accept.texts(), (QStringList{"Please select a term base!", "Please select a term base!"}));
    }
    const QString path = writeBase({"cat", "New York", "cat food"});
    QVERIFY(load(path));
    widget<QListWidget>(m_page, "termBaseList")->setCurrentRow(0);

    // The keyword as typed: its blank leaves "cat" itself out.
    auto *keyword = widget<QLineEdit>(m_page, "termKeywordEdit");
    // The search must not trim the text: "cat food" contains "cat " with the blank, "cat" does
    // not. Trimmed, both would be shown and Ctrl+A would then remove both.
    keyword->setText(QStringLiteral("cat "));
    QTest::mouseClick(widget<QAbstractButton>(m_page, "searchTermButton"), Qt::LeftButton);
    auto *terms = widget<QTableView>(m_page, "termsTable");
    QCOMPARE(terms->model()->rowCount(), 1);
    QCOMPARE(terms->model()->index(0, 0).data().toString(), QStringLiteral("cat food"));

    terms->setFocus();
    QTest::keyClick(terms, Qt::Key_A, Qt::ControlModifier);
    // The one row shown is row 0 of the view but the third term of the base. Taking the view's row
    // as a position in the base would remove "cat" instead.
    QTest::mouseClick(remove, Qt::LeftButton);
    settle();
    TbxTermBaseParser parser;
    TBCtx::TermBase back;
    QVERIFY(parser.parse(path, back));
    QStringList left;
    for (const TBCtx::Term &term : back.termList())
        left << term.original;
    QCOMPARE(left, (QStringList{"cat", "New York"}));
}

namespace {

// A TBX-Basic file as other programs write it: a DOCTYPE, a header, three
// languages and notes.
const QByteArray RichTbx =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<!DOCTYPE martif SYSTEM \"TBXBasiccoreStructV02.dtd\">\n"
    "<martif type=\"TBX-Basic-V1\" xml:lang=\"en\"><martifHeader><fileDesc><sourceDesc><p>glossary</p>"
    "</sourceDesc></fileDesc></martifHeader><text><body>\n"
    "<termEntry id=\"c1\"><descrip type=\"definition\">one picture</descrip>"
    "<langSet xml:lang=\"en\"><tig><term>frame</term></tig><tig><term>picture</term></tig></langSet>"
    "<langSet xml:lang=\"fr\"><tig><term>trame</term></tig></langSet>"
    "<langSet xml:lang=\"zh\"><tig><term>帧</term></tig></langSet></termEntry>\n"
    "<termEntry id=\"c2\"><langSet xml:lang=\"en\"><tig><term>cut</term></tig></langSet>"
    "<langSet xml:lang=\"fr\"><tig><term>coupe</term></tig></langSet></termEntry>\n"
    "</body></text></martif>\n";

// A file that cannot be opened gives the word "missing", so it cannot be mistaken for an empty
// one.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("missing");
}

// Lists the terms as "original=translation". A failed parse gives "unreadable", which keeps it
// apart from a file that parses but holds no terms and gives an empty list.
QStringList originalsIn(const QString &path)
{
    TbxTermBaseParser parser;
    TBCtx::TermBase base;
    if (!parser.parse(path, base))
        return {QStringLiteral("unreadable")};
    QStringList originals;
    for (const TBCtx::Term &term : base.termList())
        originals << term.original + QLatin1Char('=') + term.translation;
    return originals;
}

} // namespace

void TestPageTermBases::loadingNeverWritesAndAChangeAsksBeforeDropping()
{
    PageTermBases *bases = m_page->termBases();
    const QString path = writeTestFile(m_dir.path(), "glossary.tbx", RichTbx);
    QVERIFY(load(path));
    // Byte for byte, as a parse would not notice a file that had been rewritten with less in it.
    QCOMPARE(fileBytes(path), RichTbx);
    auto *list = widget<QListWidget>(m_page, "termBaseList");
    list->setCurrentRow(0);
    QStringList shown;
    for (const TBCtx::Term &term : bases->currentTermBaseItemWidget()->termBase().termList())
        shown << term.original + QLatin1Char('=') + term.translation;
    QCOMPARE(shown, (QStringList{"frame=帧", "cut="}));

    // No: the file stays; the change goes to the export chosen next, which
    // holds the base from then on.
    auto *terms = widget<QTableView>(m_page, "termsTable");
    auto *remove = widget<QAbstractButton>(m_page, "removeTermButton");
    const QString exported = m_dir.filePath("mine.tbx");
    {
        ModalAnswerer refuse(ModalAnswerer::Refuse);
        // The name answers the file dialog even though this answerer refuses: the message box gets
        // a no, and the export dialog that follows gets mine.tbx.
        refuse.queueFileName(exported);
        terms->selectRow(1);
        QTest::mouseClick(remove, Qt::LeftButton);
        QCOMPARE(refuse.answered(), (QStringList{"QMessageBox", "QFileDialog"}));
        QVERIFY(refuse.texts().value(0).contains("terms in other languages (fr)"));
    }
    settle();
    QCOMPARE(fileBytes(path), RichTbx);
    QCOMPARE(originalsIn(exported), QStringList{"frame=帧"});
    QCOMPARE(bases->currentTermBaseItemWidget()->localFile(), exported);
    {
        ModalAnswerer accept(ModalAnswerer::Accept);
        // The card now belongs to mine.tbx, which the page wrote itself and which has no French
        // terms to lose, so this removal is written without a question.
        terms->selectRow(0);
        QTest::mouseClick(remove, Qt::LeftButton);
        QVERIFY(accept.answered().isEmpty());
    }
    settle();
    // Both terms are gone and the file still parses; a broken file would give "unreadable" here.
    QCOMPARE(originalsIn(exported), QStringList());

    // No and no export: the change stays in memory only. Yes writes.
    QVERIFY(load(path));
    list->setCurrentRow(1);
    {
        ModalAnswerer refuse(ModalAnswerer::Refuse);
        // With no file name queued the export dialog is refused too, which leaves "cut" removed in
        // memory only.
        terms->selectRow(1);
        QTest::mouseClick(remove, Qt::LeftButton);
        QCOMPARE(refuse.answered(), (QStringList{"QMessageBox", "QFileDialog"}));
    }
    settle();
    QCOMPARE(fileBytes(path), RichTbx);
    QCOMPARE(bases->currentTermBaseItemWidget()->termBase().termList().size(), 1);
    {
        ModalAnswerer accept(ModalAnswerer::Accept);
        terms->selectRow(0);
        QTest::mouseClick(remove, Qt::LeftButton);
        QCOMPARE(accept.answered(), QStringList{"QMessageBox"});
    }
    settle();
    // An empty file shows that the yes wrote both removals: "frame" from just now and "cut", which
    // had been held back. Had the held change been lost, "cut=" would still be listed.
    QCOMPARE(originalsIn(path), QStringList());
}

void TestPageTermBases::unreadableFilesAreRefusedFirst()
{
    PageTermBases *bases = m_page->termBases();
    ModalAnswerer accept(ModalAnswerer::Accept);
    // A garbage workbook: refused before its languages are asked; no TBX
    // name either.
    QVERIFY(!load(writeTestFile(m_dir.path(), "garbage.xlsx", "not a workbook at all")));
    // take() starts the list of dialog names afresh while texts() goes on growing, so the second
    // refusal below has one name again but its message at index 1.
    QCOMPARE(accept.take(), QStringList{"QMessageBox"});
    QVERIFY(accept.texts().value(0).contains("garbage.xlsx"));

    QByteArray bad = RichTbx;
    // A lone 0xE9 is "é" in Latin-1. In UTF-8 it opens a three-byte sequence, but "<" follows it,
    // so the bytes are invalid. The replacement works on a copy and leaves RichTbx as it is.
    bad.replace("coupe", "coup\xE9");
    const QString path = writeTestFile(m_dir.path(), "latin.tbx", bad);
    QVERIFY(!load(path));
    QCOMPARE(accept.take(), QStringList{"QMessageBox"});
    QVERIFY(accept.texts().value(1).contains("latin.tbx"));
    QVERIFY(accept.texts().value(1).contains("not valid UTF-8"));
    QCOMPARE(fileBytes(path), bad);
    QCOMPARE(bases->termBaseCount(), 0);
}

void TestPageTermBases::aChangeKeptInMemoryAsksBeforeItGoes_data()
{
    QTest::addColumn<QString>("how"); // how the card goes: "close" or "quit"
    QTest::newRow("Close term base") << "close";
    QTest::newRow("quitting the page") << "quit";
}

// A removal kept in memory only (the lossy write refused, no export): the
// card's closing and the page's quitting ask first. Cancel keeps both; Write
// puts the change into the file, and then nothing more is asked.
void TestPageTermBases::aChangeKeptInMemoryAsksBeforeItGoes()
{
    QFETCH(QString, how);
    PageTermBases *bases = m_page->termBases();
    const QString path = writeTestFile(m_dir.path(), "kept.tbx", RichTbx);
    QVERIFY(load(path));
    widget<QListWidget>(m_page, "termBaseList")->setCurrentRow(0);
    // Taken while the card exists, because the lambda below passes the id and a closed card can no
    // longer be asked for it.
    const int baseId = bases->currentTermBaseItemWidget()->termBase().localId;
    {
        ModalAnswerer refuse(ModalAnswerer::Refuse);
        widget<QTableView>(m_page, "termsTable")->selectRow(1);
        QTest::mouseClick(widget<QAbstractButton>(m_page, "removeTermButton"), Qt::LeftButton);
        QCOMPARE(refuse.answered(), (QStringList{"QMessageBox", "QFileDialog"}));
    }
    settle();
    QCOMPARE(fileBytes(path), RichTbx);
    // The page must be on screen for the isVisible() checks to tell a refused quit from one that
    // went through.
    m_page->show();
    // Both ways out return true when they went ahead and false when the user held them back, so
    // one set of checks serves both data rows.
    const auto goes = [&] { return how == "close" ? bases->closeTermBase(baseId) : m_page->close(); };
    {
        ModalAnswerer refuse(ModalAnswerer::Refuse);
        QVERIFY(!goes());
        QCOMPARE(refuse.answered(), QStringList{"QMessageBox"});
        QVERIFY2(refuse.texts().first().contains("kept.tbx"), qPrintable(refuse.texts().first()));
    }
    QCOMPARE(bases->termBaseCount(), 1);
    QVERIFY(m_page->isVisible());
    QCOMPARE(fileBytes(path), RichTbx);
    {
        ModalAnswerer accept(ModalAnswerer::Accept);
        QVERIFY(goes());
        QCOMPARE(accept.answered(), QStringList{"QMessageBox"});
    }
    // Read without settle(): once the close or quit has reported success, the change has to be in
    // the file already.
    QCOMPARE(originalsIn(path), QStringList{"frame=帧"});
    if (how == "close")
        QCOMPARE(bases->termBaseCount(), 0);
    else
        QVERIFY(!m_page->isVisible());
    // Settled: going again asks nothing.
    ModalAnswerer accept(ModalAnswerer::Accept);
    if (how == "quit") {
        m_page->show();
        QVERIFY(m_page->close());
    }
    QVERIFY(accept.answered().isEmpty());
}

// The matched-terms window stays on top of all windows: while another tab
// of the main window is current it is hidden, and it comes back with the
// editing page.
void TestPageTermBases::matchedTermsFollowThePageAway()
{
    QTabWidget tabs;
    // addTab() makes the page a descendant of the tab widget, which would delete it along with
    // itself; the end of the test undoes this.
    tabs.addTab(m_page, QStringLiteral("subtitle edit"));
    tabs.addTab(new QWidget, QStringLiteral("video tools"));
    tabs.show();
    QVERIFY(load(writeBase()));
    MatchedTermDialog *matched = m_page->termBases()->matchedTermDialog();
    widget<QAbstractButton>(m_page, "showMatchedTermButton")->setChecked(true);
    m_page->table()->selectSingleRow(1);
    m_page->table()->selectSingleRow(0);
    QTRY_VERIFY(matched->isVisible());
    tabs.setCurrentIndex(1);
    QVERIFY(!matched->isVisible());
    // A row change meanwhile does not bring it up over the other tab.
    m_page->table()->selectSingleRow(2);
    QTest::qWait(50);
    QVERIFY(!matched->isVisible());
    tabs.setCurrentIndex(0);
    QTRY_VERIFY(matched->isVisible());
    // Nothing matched when the page went: nothing comes back with it.
    m_page->table()->selectSingleRow(1);
    QTRY_VERIFY(!matched->isVisible());
    tabs.setCurrentIndex(1);
    tabs.setCurrentIndex(0);
    QVERIFY(!matched->isVisible());
    // removeTab() does not delete the page, and clearing its parent takes it out of the tab
    // widget's ownership. Without that the page would be deleted with the local tabs and then
    // again in cleanup().
    tabs.removeTab(0);
    m_page->setParent(nullptr);
}

// An edit of one base builds that base's matcher again and keeps the
// others': the matched terms of another base still come from the matcher
// built from its terms, not from a rebuild of every base.
void TestPageTermBases::aChangeToOneBaseKeepsTheOthersMatchers()
{
    PageTermBases *bases = m_page->termBases();
    QVERIFY(load(writeBase({"cat", "dog"})));
    const QString york = m_dir.filePath("places.tbx");
    // writeBase() uses one path, so this call overwrites the animals' file, which must be loaded
    // by then. The rename gives the second base a file of its own; QFile::rename() fails if the
    // target exists.
    QVERIFY(QFile::rename(writeBase({"New York"}), york));
    QVERIFY(load(york));
    auto *list = widget<QListWidget>(m_page, "termBaseList");
    MatchedTermDialog *matched = bases->matchedTermDialog();
    auto *table = matched->findChild<QTableWidget *>("termsTable");
    widget<QAbstractButton>(m_page, "showMatchedTermButton")->setChecked(true);
    m_page->table()->selectSingleRow(2);
    QTRY_VERIFY(matched->isVisible());
    QCOMPARE(table->rowCount(), 1);
    QCOMPARE(table->item(0, 1)->text(), QStringLiteral("猫")); // each base's first term reads 猫

    // The places' card changed behind the matchers' back: only a rebuild
    // of its matcher would show it.
    list->setCurrentRow(1);
    // A reference to the card's own data and not a copy, so modifyTerm() changes the base directly
    // without going through the page's editing commands.
    TBCtx::TermBase &places = bases->currentTermBaseItemWidget()->termBase();
    TBCtx::Term term = places.termList().first();
    term.translation = QStringLiteral("rebuilt");
    places.modifyTerm(term.id, term);

    // Removing "cat" from the animals rebuilds the animals' matcher only.
    list->setCurrentRow(0);
    widget<QTableView>(m_page, "termsTable")->selectRow(0);
    {
        ModalAnswerer accept(ModalAnswerer::Accept);
        QTest::mouseClick(widget<QAbstractButton>(m_page, "removeTermButton"), Qt::LeftButton);
    }
    settle();
    m_page->table()->selectSingleRow(0); // "The cat sat": cat is gone
    QTRY_VERIFY(!matched->isVisible());
    m_page->table()->selectSingleRow(2);
    QTRY_VERIFY(matched->isVisible());
    QCOMPARE(table->rowCount(), 1);
    QCOMPARE(table->item(0, 0)->text(), QStringLiteral("New York"));
    // Still the old translation, as the places' matcher was left alone; a rebuild of all bases
    // would show "rebuilt" here.
    QCOMPARE(table->item(0, 1)->text(), QStringLiteral("猫"));
}

void TestPageTermBases::aNewBaseTakesTheFiltersSuffix_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("written");
    QTest::newRow("no suffix") << "glossary" << "glossary.tbx";
    QTest::newRow("its own suffix") << "glossary.txt" << "glossary.txt";
}

// A base created under the filter "TBX 术语库 (*.tbx)" with a bare name is
// written with the filter's suffix, so the load dialog's filter shows it; a
// suffix the user typed stays.
void TestPageTermBases::aNewBaseTakesTheFiltersSuffix()
{
    QFETCH(QString, typed);
    QFETCH(QString, written);
    // The filters are texts of the program's catalogue, as the user sees them.
    QTranslator chinese;
    QVERIFY(chinese.load(QStringLiteral(":/translations/kestrane_zh.qm")));
    QCoreApplication::installTranslator(&chinese);
    // Runs on an early return from a failed check too, so the Chinese texts cannot leak into later
    // tests, some of which compare English messages. Being declared after the translator, it runs
    // before the translator is destroyed.
    const auto uninstall = qScopeGuard([&chinese] { QCoreApplication::removeTranslator(&chinese); });
    // A directory for this data row alone, so that the listing below can demand exactly one file.
    QTemporaryDir dir;
    PageTermBases *bases = m_page->termBases();
    {
        ModalAnswerer accept(ModalAnswerer::Accept);
        accept.queueFileName(dir.filePath(typed));
        QTest::mouseClick(widget<QAbstractButton>(m_page, "createLocalTermBaseButton"), Qt::LeftButton);
        // The file is chosen first and the languages after it, both in answer to a single click.
        QCOMPARE(accept.answered(), (QStringList{"QFileDialog", "TermBaseLanguagesEdit"}));
    }
    settle();
    QCOMPARE(bases->termBaseCount(), 1);
    QCOMPARE(bases->currentTermBaseItemWidget()->localFile(), dir.filePath(written));
    // The name leaves the suffix out in both rows: "glossary.tbx" and "glossary.txt" alike give
    // "glossary".
    QCOMPARE(bases->currentTermBaseItemWidget()->termBase().name, QStringLiteral("glossary"));
    // Also proves that no second file with the bare name "glossary" was left beside the one with
    // the suffix.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{written});
    QVERIFY(FileHelper::isTermBaseFile(dir.filePath(written)));
}
