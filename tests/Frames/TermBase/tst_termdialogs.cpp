/*
 * Drives the term dialogs as a user would: fills fields found by object name, presses okButton and
 * reads the result and the values handed back; the term base tile is set and read directly. Each
 * test builds its own widgets, so no dialog state passes between tests, and the translation entry
 * in GlobalSettings is written afresh for each row that uses it. Where a refusal raises a message
 * box, a ModalAnswerer is made before the click, as the box waits for an answer, and its record
 * tells whether one came up.
 */
#include "../SubtitleEditPage/DialogTestSupport.h"
#include "../SubtitleEditPage/ModalAnswerer.h"

#include "Core/GlobalSettings.h"
#include "TermBase/CCOptionDialog.h"
#include "TermBase/TermBaseItemWidget.h"
#include "TermBase/TermBaseLanguagesEdit.h"
#include "TermBase/TermEditDialog.h"
#include "TermBase/TranslationPropertyDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSpinBox>
#include <QtTest>

namespace {

// Looks up the item's data, not its label. A value the combo does not offer gives index -1, which
// leaves the combo with no current item.
void chooseData(QWidget *dialog, const char *combo, int data)
{
    auto *box = requireChild<QComboBox>(dialog, combo);
    box->setCurrentIndex(box->findData(data));
}

} // namespace

class TestTermDialogs : public QObject
{
    Q_OBJECT

private slots:
    void languagesPreset();
    void languagesColumns_data();
    void languagesColumns();
    void termEditRefusals_data();
    void termEditRefusals();
    void termEditKeepsTheTerm();
    void termEditSelectionBeforeTheList();
    void translationProperty_data();
    void translationProperty();
    void ccOptions();
    void tile();
};

void TestTermDialogs::languagesPreset()
{
    TermBaseLanguagesEdit dialog;
    QCOMPARE(dialog.originalLanguage(), 0);
    QCOMPARE(dialog.translationLanguage(), 16);
    // The second call passes -1 for the original, which keeps the 8 set here, while its 16
    // replaces the 0 for the translation.
    dialog.setPresetLanguages(8, 0);
    dialog.setPresetLanguages(-1, 16);
    auto *original = requireChild<QComboBox>(&dialog, "originalLangCombo");
    auto *translation = requireChild<QComboBox>(&dialog, "translationLangCombo");
    QCOMPARE(original->currentData().toInt(), 8);
    QCOMPARE(translation->currentData().toInt(), 16);
    // 0 means no column. The category and remark combos offer it, but the original and the
    // translation must come from some column.
    QCOMPARE(requireChild<QComboBox>(&dialog, "origColCombo")->findData(0), -1);
    QCOMPARE(requireChild<QComboBox>(&dialog, "transColCombo")->findData(0), -1);
    click(&dialog, "okButton");
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.originalLanguage(), 8);
    QCOMPARE(dialog.translationLanguage(), 16);
}

void TestTermDialogs::languagesColumns_data()
{
    QTest::addColumn<bool>("xlsx");
    QTest::addColumn<int>("category");
    QTest::addColumn<int>("remark");
    QTest::addColumn<bool>("accepted");

    // Category and remark both on column 3 clash, both on 0 do not, and for a text file even 3 and
    // 3 pass because the columns are not used.
    QTest::newRow("duplicate columns refused") << true << 3 << 3 << false;
    QTest::newRow("none is no duplicate") << true << 0 << 0 << true;
    QTest::newRow("remark set to none") << true << 3 << 0 << true;
    QTest::newRow("text file ignores columns") << false << 3 << 3 << true;
}

void TestTermDialogs::languagesColumns()
{
    QFETCH(bool, xlsx);
    QFETCH(int, category);
    QFETCH(int, remark);
    QFETCH(bool, accepted);
    TermBaseLanguagesEdit dialog;
    dialog.setXlsxSettingVisible(xlsx);
    dialog.show();
    chooseData(&dialog, "catColCombo", category);
    chooseData(&dialog, "remarkColCombo", remark);
    ModalAnswerer answerer(ModalAnswerer::Accept);
    click(&dialog, "okButton");
    QCOMPARE(dialog.result() == QDialog::Accepted, accepted);
    QCOMPARE(answerer.answered(), accepted ? QStringList() : QStringList{"QMessageBox"});
    // Only the third and fourth entries follow the choices. The order can be read after a refusal
    // too: the clash row still gives 1, 2, 3, 3, 5.
    QCOMPARE(dialog.xlsxColumnOrder(), (QList<int>{1, 2, category, remark, 5}));
}

void TestTermDialogs::termEditRefusals_data()
{
    QTest::addColumn<QString>("original");
    QTest::addColumn<QString>("translation");
    QTest::addColumn<bool>("listShown");
    QTest::addColumn<bool>("ticked");
    QTest::addColumn<bool>("accepted");

    // Spaces alone count as empty, for the original here and for the translation two rows below.
    QTest::newRow("original of spaces") << "   " << "x" << false << false << false;
    QTest::newRow("both empty") << "" << "" << false << false << false;
    QTest::newRow("translation empty") << "a" << " " << false << false << false;
    QTest::newRow("no base ticked") << "a" << "b" << true << false << false;
    QTest::newRow("a base ticked") << "a" << "b" << true << true << true;
    QTest::newRow("list hidden needs no base") << " a " << "b" << false << false << true;
}

void TestTermDialogs::termEditRefusals()
{
    QFETCH(QString, original);
    QFETCH(QString, translation);
    QFETCH(bool, listShown);
    QFETCH(bool, ticked);
    QFETCH(bool, accepted);
    TermEditDialog dialog(TermEditDialog::Add);
    dialog.showTermBases(listShown);
    dialog.setTermBases({{"one", 7}, {"two", 9}});
    // Ticks the second base, so an answer that merely took the first would show.
    if (ticked)
        dialog.setSelectedTermBasedIds({9});
    dialog.show();
    requireChild<QLineEdit>(&dialog, "originEdit")->setText(original);
    requireChild<QLineEdit>(&dialog, "translationEdit")->setText(translation);
    ModalAnswerer answerer(ModalAnswerer::Accept);
    click(&dialog, "okButton");
    QCOMPARE(dialog.result() == QDialog::Accepted, accepted);
    // A refusal shows one message however many faults there are, as in the row where both texts
    // are empty.
    QCOMPARE(answerer.answered().size(), accepted ? 0 : 1);
    if (accepted) {
        // The text comes back untrimmed: " a " passes the check for emptiness and keeps its
        // spaces.
        QCOMPARE(dialog.termData().original, original);
        QCOMPARE(dialog.selectedTermBaseIds(), ticked ? QList<int>{9} : QList<int>());
    }
}

void TestTermDialogs::termEditKeepsTheTerm()
{
    TermEditDialog add(TermEditDialog::Add);
    add.show();
    // Asked after show(), because isVisible() is false for every child of a window that is not
    // shown, and the check would prove nothing.
    QVERIFY(!requireChild<QLineEdit>(&add, "objectionEdit")->isVisible());
    QCOMPARE(add.windowTitle(), QStringLiteral("Add term"));
    // A new term starts with id -1 and status 1.
    QCOMPARE(add.termData().id, -1);
    QCOMPARE(add.termData().status, 1);
    QVERIFY(requireChild<QComboBox>(&add, "categoryCombo")->currentText().isEmpty());

    TermEditDialog edit(TermEditDialog::Edit);
    TBCtx::Term term;
    term.id = 42;
    term.original = "a";
    term.translation = "b";
    term.category = "typed by hand";
    term.declension = QStringList{"as"};
    term.status = 3;
    term.objection = "no";
    edit.setTermData(term);
    edit.show();
    QVERIFY(requireChild<QLineEdit>(&edit, "objectionEdit")->isVisible());
    QCOMPARE(requireChild<QComboBox>(&edit, "categoryCombo")->currentText(), QStringLiteral("typed by hand"));
    // Only the remark is edited. The id, declension, status and the rest have to come through from
    // setTermData, or saving an edit would lose them.
    requireChild<QLineEdit>(&edit, "remarkEdit")->setText("r");
    const TBCtx::Term back = edit.termData();
    QCOMPARE(back.id, 42);
    QCOMPARE(back.declension, QStringList{"as"});
    QCOMPARE(back.status, 3);
    QCOMPARE(back.remark, QStringLiteral("r"));
    QCOMPARE(back.objection, QStringLiteral("no"));
    QCOMPARE(back.category, QStringLiteral("typed by hand"));
}

void TestTermDialogs::termEditSelectionBeforeTheList()
{
    TermEditDialog dialog(TermEditDialog::Add);
    dialog.showTermBases(true);
    // Given before the bases are known, the ids are kept until the list arrives. Then 3 is ticked,
    // and 99, which matches no base, drops out.
    dialog.setSelectedTermBasedIds({3, 99});
    dialog.setTermBases({{"a", 1}, {"b", 3}});
    QCOMPARE(dialog.selectedTermBaseIds(), QList<int>{3});
    // A later selection replaces the earlier one: the answer is 1 alone, not 1 and 3.
    dialog.setSelectedTermBasedIds({1});
    QCOMPARE(dialog.selectedTermBaseIds(), QList<int>{1});
}

// The two languages fall back differently. An original that is -1 or unknown becomes 0, so there
// is always one, while a translation of -1 stays -1 and an unknown one, such as 4242, becomes -1.
void TestTermDialogs::translationProperty_data()
{
    QTest::addColumn<int>("original");
    QTest::addColumn<int>("translation");
    QTest::addColumn<bool>("first");
    QTest::addColumn<int>("answeredOriginal");
    QTest::addColumn<int>("answeredTranslation");

    QTest::newRow("starting pair") << 0 << 16 << true << 0 << 16;
    QTest::newRow("no original language") << -1 << 8 << false << 0 << 8;
    QTest::newRow("unknown original") << 12345 << 0 << true << 0 << 0;
    QTest::newRow("no translation") << 16 << -1 << false << 16 << -1;
    QTest::newRow("unknown translation") << 8 << 4242 << true << 8 << -1;
}

void TestTermDialogs::translationProperty()
{
    QFETCH(int, original);
    QFETCH(int, translation);
    QFETCH(bool, first);
    QFETCH(int, answeredOriginal);
    QFETCH(int, answeredTranslation);
    GlobalSettings::instance()->translation = {original, translation, first};
    TranslationPropertyDialog dialog;
    dialog.show();
    // The checkbox is hidden, yet the line order from the settings must still come back in the
    // answer, as checked at the end.
    QVERIFY(!requireChild<QCheckBox>(&dialog, "transLineFirstCheck")->isVisible());
    click(&dialog, "okButton");
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    const SubCtx::SubtitleTranslation answer = dialog.subtitleTranslation();
    QCOMPARE(answer.originalLanguage, answeredOriginal);
    QCOMPARE(answer.translationLanguage, answeredTranslation);
    QCOMPARE(answer.translationFirst, first);
}

void TestTermDialogs::ccOptions()
{
    // The second pass opens a fresh dialog and expects the starting values again, so choices
    // accepted in the first pass must not carry over.
    for (int use = 0; use < 2; ++use) {
        CCOptionDialog dialog;
        dialog.show();
        CCProcessCommand::ProcessOption option = dialog.processOption();
        QCOMPARE(option.lineMaxCharCount, 65);
        QVERIFY(option.splitLongDialogs);
        QVERIFY(!option.removeColonLeadingText);
        QVERIFY(option.addChinesePlaceholder);
        // Two of the boxes are worded the other way round from the options: ticking them turns
        // splitLongDialogs and addChinesePlaceholder off, while removeColonLeadingCheck turns its
        // option on.
        requireChild<QCheckBox>(&dialog, "keepDialogCheck")->click();
        requireChild<QCheckBox>(&dialog, "noChPlaceholderCheck")->click();
        requireChild<QCheckBox>(&dialog, "removeColonLeadingCheck")->click();
        auto *spin = requireChild<QSpinBox>(&dialog, "maxCharCountSpin");
        spin->setFocus();
        spin->selectAll();
        QTest::keyClicks(spin, "999");
        // Makes the typed text the value at once, without waiting for Enter or a loss of focus.
        spin->interpretText();
        click(&dialog, "okButton");
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        option = dialog.processOption();
        // Whether the spin box refuses the third digit or corrects the number is left open; the
        // value only has to stay within 5 to 100.
        QVERIFY(option.lineMaxCharCount >= 5 && option.lineMaxCharCount <= 100);
        QVERIFY(!option.splitLongDialogs);
        QVERIFY(option.removeColonLeadingText);
        QVERIFY(!option.addChinesePlaceholder);
    }
}

void TestTermDialogs::tile()
{
    TermBaseItemWidget tile;
    QCOMPARE(tile.type(), TermBaseItemWidget::Local);
    QCOMPARE(tile.lastModifiedTime(), qint64(0));
    TBCtx::TermBase base;
    base.name = "films";
    base.addTerm(TBCtx::Term());
    tile.setTermBase(base);
    tile.setType(TermBaseItemWidget::Cloud);
    QCOMPARE(requireChild<QLabel>(&tile, "typeLabel")->text(), QStringLiteral("Cloud"));
    QCOMPARE(requireChild<QLabel>(&tile, "nameLabel")->text(), QStringLiteral("films"));
    // Changing the name on what termBase() hands out leaves the label at the name given to
    // setTermBase.
    tile.termBase().name = "renamed";
    QCOMPARE(requireChild<QLabel>(&tile, "nameLabel")->text(), QStringLiteral("films"));
    QCOMPARE(tile.termBase().localId, base.localId);
    QCOMPARE(tile.termBase().termList().size(), 1);
    // A type number with no label text of its own leaves the last one, Cloud, in place.
    tile.setType(TermBaseItemWidget::Type(7));
    QCOMPARE(requireChild<QLabel>(&tile, "typeLabel")->text(), QStringLiteral("Cloud"));
}

QTEST_MAIN(TestTermDialogs)
#include "tst_termdialogs.moc"
