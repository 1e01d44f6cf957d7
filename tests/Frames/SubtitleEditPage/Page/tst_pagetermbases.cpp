/*
 * Loads a small term base into a full subtitle page and follows its terms through the page: the
 * matched-term window, the term table, the file on disk and the highlights in the subtitle table.
 * init() builds a new page over the three lines of document(), and writeBase() writes the two-term
 * file the term-base tests open. Both have a fixed order that the tests address by row number.
 * Dialogs that would block are answered by a ModalAnswerer, which also records which ones
 * appeared.
 */
#include "PageTestMain.h"
#include "SubtitleEditPage/PageActionTable.h"
#include "SubtitleEditPage/PageTermBases.h"
#include "SubtitleEditPage/PageTermTools.h"
#include "SubtitleEditPage/SubtitleEditPage.h"
#include "SubtitleTable/SubtitleTableView.h"
#include "SubtitleTableModel.h"
#include "TermBase/MatchedTermDialog.h"
#include "TermBase/TbxTermBaseParser.h"
#include "TermBase/TermBaseItemWidget.h"
#include "TermBase/TermsCheckDialog.h"
#include "TermBase/UnitConversionDialog.h"
#include "TextEdits/DialogTextEdit.h"
#include "../ModalAnswerer.h"

#include <QAbstractButton>
#include <QLabel>
#include <QListWidget>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTableView>
#include <QStandardItemModel>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The originals are picked for matching against writeBase(): row 0 holds "cat" as a word, row 1
// holds it just inside "category", and row 2 holds the two-word term "New York". Times run 0-900,
// 1000-1900 and 2000-2900, so lines never overlap.
SubCtx::SubtitleData document()
{
    SubCtx::SubtitleData data;
    data.type = SubCtx::Srt;
    const QStringList originals{"The cat sat", "a category", "New York"};
    for (int i = 0; i < originals.size(); ++i) {
        SubCtx::SubtitleDialog line;
        line.start = i * 1000;
        line.end = i * 1000 + 900;
        line.text.original = originals.at(i);
        line.text.translation = QStringLiteral("译文");
        data.dialogs << line;
    }
    return data;
}

// Finds a child by object name and ends the run if it is absent, so callers can use the result
// without a null check. The type must fit as well as the name.
template <typename T>
T *widget(QObject *page, const char *name)
{
    T *found = page->findChild<T *>(QLatin1String(name));
    if (!found)
        qFatal("no widget %s", name);
    return found;
}

} // namespace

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

private:
    QString writeBase();

    SubtitleEditPage *m_page = nullptr;
    // Shared by the tests of one run; writeBase() writes the same file name again on each call, so
    // an earlier test's edits don't carry over.
    QTemporaryDir m_dir;
};

void TestPageTermBases::init()
{
    // A global setting, made before the page exists so that the page is built with the language
    // pair the term base also uses.
    GlobalSettings::instance()->translation = {Common::English, Common::Chinese, true};
    m_page = new SubtitleEditPage;
    m_page->table()->loadSubtitle(document());
}

void TestPageTermBases::cleanup()
{
    delete m_page;
    m_page = nullptr;
}

// Returns the path of a new TBX file with "cat" as term 0 and "New York" as term 1. Tests rely on
// that order when they select a row or index termList().
QString TestPageTermBases::writeBase()
{
    TBCtx::TermBase base;
    base.originalLanguage = Common::English;
    base.translationLanguage = Common::Chinese;
    TBCtx::Term cat;
    cat.original = "cat";
    cat.translation = "猫";
    base.addTerm(cat);
    TBCtx::Term york;
    york.original = "New York";
    york.translation = "纽约";
    base.addTerm(york);
    const QString path = m_dir.filePath("animals.tbx");
    TbxTermBaseParser parser;
    if (!parser.output(base, path))
        qFatal("cannot write the term base");
    return path;
}

void TestPageTermBases::localTermBaseFollowsTheCurrentRow()
{
    PageTermBases *bases = m_page->termBases();
    QVERIFY(bases->loadTermBaseFile(writeBase()));
    QCOMPARE(bases->termBaseCount(), 1);
    // Making the card current fills the term table, which must then show both terms.
    widget<QListWidget>(m_page, "termBaseList")->setCurrentRow(0);
    QCOMPARE(widget<QTableView>(m_page, "termsTable")->model()->rowCount(), 2);

    MatchedTermDialog *matched = bases->matchedTermDialog();
    auto *table = matched->findChild<QTableWidget *>("termsTable");
    widget<QAbstractButton>(m_page, "showMatchedTermButton")->setChecked(true);
    // Going to row 1 first makes the step to row 0 a real change of row, whichever row was current
    // before.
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
    // Emitted from the test in place of a click in the window, so what is checked is the page's
    // connection to the signal.
    emit matched->appendToTranslationRequested(QStringLiteral("纽约"));
    QVERIFY(translation->toPlainText().endsWith(QStringLiteral("纽约")));

    // "Target term" brings the term-base page up on that term.
    const TBCtx::Term york = bases->currentTermBaseItemWidget()->termBase().termList().at(1);
    // Starts from the other page of the stack, so index 1 below can come only from the signal.
    widget<QStackedWidget>(m_page, "workStack")->setCurrentIndex(0);
    emit matched->targetTerm(bases->currentTermBaseItemWidget()->termBase().localId, york.id);
    QCOMPARE(widget<QStackedWidget>(m_page, "workStack")->currentIndex(), 1);
    QCOMPARE(widget<QTableView>(m_page, "termsTable")->currentIndex().row(), 1);

    // Unchecked, row changes leave the window alone.
    widget<QAbstractButton>(m_page, "showMatchedTermButton")->click();
    // The click unchecks the button, and the open window must hide at once, without waiting for a
    // change of row.
    QVERIFY(!matched->isVisible());
    m_page->table()->selectSingleRow(0);
    QVERIFY(!matched->isVisible());
}

void TestPageTermBases::termEditsRewriteTheFile()
{
    PageTermBases *bases = m_page->termBases();
    const QString path = writeBase();
    QVERIFY(bases->loadTermBaseFile(path));
    widget<QListWidget>(m_page, "termBaseList")->setCurrentRow(0);
    widget<QTableView>(m_page, "termsTable")->selectRow(0);
    {
        // Set up before the click, because a modal dialog would hold the click until something
        // answers it. The block ends the answerer's life before the file is examined.
        ModalAnswerer accept(ModalAnswerer::Accept);
        QTest::mouseClick(widget<QAbstractButton>(m_page, "removeTermButton"), Qt::LeftButton);
    }
    TbxTermBaseParser parser;
    TBCtx::TermBase back;
    // Parsed again from disk, so the removal must have been written and not just applied to the
    // card. Row 0 was "cat", which leaves "New York".
    QVERIFY(parser.parse(path, back));
    QCOMPARE(back.termList().size(), 1);
    QCOMPARE(back.termList().first().original, QStringLiteral("New York"));

    // Exported in another kind, the card's own file stays TBX.
    const QString text = m_dir.filePath("export.txt");
    QVERIFY(bases->exportTermBase(bases->currentTermBaseItemWidget()->termBase().localId, text));
    QFile exported(text);
    QVERIFY(exported.open(QIODevice::ReadOnly));
    // Original and translation stand on separate lines with a CRLF between them, in UTF-8 without
    // a byte order mark and with no line end after the last. The six escaped bytes are 纽约.
    QCOMPARE(exported.readAll(), QByteArray("New York\r\n\xE7\xBA\xBD\xE7\xBA\xA6"));

    bases->closeTermBase(bases->currentTermBaseItemWidget()->termBase().localId);
    QCOMPARE(bases->termBaseCount(), 0);
    // Closing removes the card from the page but must leave the user's file in place.
    QVERIFY(QFile::exists(path));
}

void TestPageTermBases::projectLabelSetsTheLanguagePair()
{
    QLabel *label = widget<QLabel>(m_page, "projectInfoLable");
    {
        ModalAnswerer accept(ModalAnswerer::Accept);
        QTest::mouseClick(label, Qt::LeftButton);
        // The block gives this click an answerer of its own, so the list holds exactly the dialogs
        // it opened.
        QCOMPARE(accept.answered(), QStringList{"TranslationPropertyDialog"});
    }
    // Once an online task is set, the same click must open nothing.
    m_page->setOnlineTask(5, false, true);
    ModalAnswerer accept(ModalAnswerer::Accept);
    QTest::mouseClick(label, Qt::LeftButton);
    // Leaves time for a dialog that opens late; without the wait the empty list would prove
    // little.
    QTest::qWait(100);
    QVERIFY(accept.answered().isEmpty());
}

void TestPageTermBases::toolsOpenFromTheirButtons()
{
    QVERIFY(m_page->actions()->isAvailable(widget<QAbstractButton>(m_page, "termsCheckButton")));
    // Handlers are called by name through the action table, so this also checks that the name is
    // registered.
    m_page->actions()->invoke("on_termsCheckButton_clicked");
    QVERIFY(m_page->termTools()->termsCheckDialog()->isVisible());
    m_page->actions()->invoke("onUnitConvClicked");
    QVERIFY(m_page->termTools()->unitConversionDialog()->isVisible());
    QSignalSpy selected(m_page->table(), &SubtitleTableView::curDialogChanged);
    // A row picked in the check dialog must become the table's current row.
    emit m_page->termTools()->termsCheckDialog()->dialogRowSelected(2);
    QCOMPARE(m_page->table()->currentIndex().row(), 2);

    // CC processing asks for no translation language first.
    ModalAnswerer accept(ModalAnswerer::Accept);
    m_page->actions()->invoke("on_ccProcessButton_clicked");
    // The list must hold this one message box; a language dialog shown first would add a name of
    // its own and fail the comparison.
    QCOMPARE(accept.answered(), QStringList{"QMessageBox"});
    QVERIFY(PageActionTable::allRows().size() > 0);
    bool ccRow = false;
    // Wrapping the handler in QByteArray compares the text of the name, where a bare == on two C
    // strings would compare addresses.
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
    QVERIFY(bases->loadTermBaseFile(writeBase()));
    QList<HighlightHelper::HighlightCondition> marks = table->highlightConditions();
    // One condition covers the originals and one the translations, each with the keywords of both
    // terms in file order.
    QCOMPARE(marks.size(), 2);
    QCOMPARE(marks.at(0).keywords, (QStringList{"cat", "New York"}));
    QCOMPARE(marks.at(0).matchScope, int(SubCtx::OriginalScope));
    QCOMPARE(marks.at(1).keywords, (QStringList{"猫", "纽约"}));
    QCOMPARE(marks.at(1).highlightType, 2);

    // Closing the base takes its marks away.
    auto *list = widget<QListWidget>(m_page, "termBaseList");
    // No row was made current in this test, so the card is taken from the list item itself. The
    // cast gives null for any other widget, which the next check catches.
    auto *card = qobject_cast<TermBaseItemWidget *>(list->itemWidget(list->item(0)));
    QVERIFY(card);
    bases->closeTermBase(card->termBase().localId);
    QVERIFY(table->highlightConditions().isEmpty());
}
