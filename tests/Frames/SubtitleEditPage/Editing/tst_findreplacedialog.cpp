/*
 * Drives the find and replace dialog through its child widgets and checks what comes out: the
 * context carried by its signals, the pairs in its table and the template file it writes. Each
 * test builds its own dialog, so the tests share no state and can run in any order once the
 * context type is registered. Widgets are looked up by object name, so renaming one in the dialog
 * breaks the tests here. Template parsing is also tested directly on strings, without a dialog.
 */
#include "../DialogTestSupport.h"
#include "SubtitleEditPage/Editing/FindReplaceDialog.h"
#include "SubtitleEditPage/Editing/FindReplaceTemplate.h"

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

// Needed for value<FindReplaceContext>() on the recorded signal arguments; it has to stand at
// global scope, ahead of that use.
Q_DECLARE_METATYPE(FindReplaceContext)

class TestFindReplaceDialog : public QObject
{
    Q_OBJECT

private slots:
    // Runs before the other tests, so the type is known by the time a QSignalSpy has to store it.
    void initTestCase() { qRegisterMetaType<FindReplaceContext>(); }
    void contexts();
    void interlocks();
    void batchPairs();
    void templateRoundTrip();
    void templateLineBreaks_data();
    void templateLineBreaks();
    void failedLoadKeepsTable();
    void failedSaveIsReported();
    void returnFindsNext();
};

namespace {


// Gives each row as "from->to", with " (off)" when the check box in column 0 is clear. Both cells
// need an item even when their text is empty, because item() returns null for a cell without one.
QStringList tablePairs(FindReplaceDialog &dialog)
{
    QStringList pairs;
    QTableWidget *table = requireChild<QTableWidget>(&dialog, "replacePairTable");
    for (int row = 0; row < table->rowCount(); ++row)
        pairs.append(table->item(row, 0)->text() + "->" + table->item(row, 1)->text()
                     + (table->item(row, 0)->checkState() == Qt::Checked ? "" : " (off)"));
    return pairs;
}

} // namespace

void TestFindReplaceDialog::contexts()
{
    FindReplaceDialog dialog;
    QSignalSpy next(&dialog, &FindReplaceDialog::findNext);
    QSignalSpy all(&dialog, &FindReplaceDialog::replaceInAll);
    QSignalSpy filter(&dialog, &FindReplaceDialog::filter);
    dialog.setFindContent("cat");
    requireChild<QCheckBox>(&dialog, "findOriginalCheck")->setChecked(false);
    requireChild<QCheckBox>(&dialog, "findCaseCheck")->setChecked(true);
    click(&dialog, "findNextButton");
    click(&dialog, "filterButton");
    QCOMPARE(next.count(), 1);
    QCOMPARE(filter.count(), 1);
    // The first index picks the emission, the second the argument.
    const FindReplaceContext find = next.at(0).at(0).value<FindReplaceContext>();
    QCOMPARE(find.scope, 1);
    QCOMPARE(find.content, QStringLiteral("cat"));
    QVERIFY(find.caseSensitive);
    // A plain find carries no pairs.
    QVERIFY(find.replacePairs.isEmpty());

    dialog.switchTab(FindReplaceDialog::ReplaceTab);
    dialog.setReplaceFrom("a");
    dialog.setReplaceTo("b");
    requireChild<QCheckBox>(&dialog, "byLineCheck")->setChecked(true);
    requireChild<QSpinBox>(&dialog, "lineSpin")->setValue(2);
    click(&dialog, "replaceAllButton");
    click(&dialog, "findForReplaceButton");
    const FindReplaceContext replace = all.at(0).at(0).value<FindReplaceContext>();
    QCOMPARE(replace.scope, 4);
    // The spin box counts lines from 1 and the context from 0, so 2 becomes 1.
    QCOMPARE(replace.lineIndex, 1);
    QCOMPARE(replace.replacePairs, (QList<QPair<QString, QString>>{{"a", "b"}}));
    // The second findNext comes from the replace tab's find button and searches for the
    // replace-from text, not for the earlier "cat".
    QCOMPARE(next.at(1).at(0).value<FindReplaceContext>().content, QStringLiteral("a"));
}

void TestFindReplaceDialog::interlocks()
{
    FindReplaceDialog dialog;
    QCheckBox *regExp = requireChild<QCheckBox>(&dialog, "replaceRegExpCheck");
    QCheckBox *wholeWord = requireChild<QCheckBox>(&dialog, "replaceWholeWordCheck");
    QCheckBox *batch = requireChild<QCheckBox>(&dialog, "useReplaceBatchCheck");
    // Ticked first, so that turning on the regular expression has something to clear.
    wholeWord->setChecked(true);
    regExp->setChecked(true);
    QVERIFY(!wholeWord->isChecked() && !wholeWord->isEnabled());
    batch->setChecked(true);
    QVERIFY(!regExp->isChecked() && !regExp->isEnabled());
    batch->setChecked(false);
    // Leaving batch mode enables the option again but does not bring its tick back.
    QVERIFY(regExp->isEnabled() && !regExp->isChecked());
    requireChild<QCheckBox>(&dialog, "byLineCheck")->setChecked(true);
    QVERIFY(!requireChild<QCheckBox>(&dialog, "replaceTransCheck")->isChecked());
    QVERIFY(!requireChild<QCheckBox>(&dialog, "replaceOriginalCheck")->isChecked());
    // The exclusion works in both directions: a column choice clears the line choice as well.
    requireChild<QCheckBox>(&dialog, "replaceOriginalCheck")->setChecked(true);
    QVERIFY(!requireChild<QCheckBox>(&dialog, "byLineCheck")->isChecked());
}

void TestFindReplaceDialog::batchPairs()
{
    FindReplaceDialog dialog;
    requireChild<QCheckBox>(&dialog, "useReplaceBatchCheck")->setChecked(true);
    QCheckBox *all = requireChild<QCheckBox>(&dialog, "selectAllPairsCheck");
    for (const char *from : {"a", "b", "c", "d"}) {
        dialog.setReplaceFrom(from);
        dialog.setReplaceTo(QString(from).toUpper());
        click(&dialog, "addPairButton");
    }
    dialog.setReplaceFrom(QString());
    click(&dialog, "addPairButton"); // an empty from-text adds nothing
    QCOMPARE(all->checkState(), Qt::Checked);
    QTableWidget *table = requireChild<QTableWidget>(&dialog, "replacePairTable");
    table->item(1, 0)->setCheckState(Qt::Unchecked);
    // The box sums up the rows: one row of four is off, so it shows the partial state.
    QCOMPARE(all->checkState(), Qt::PartiallyChecked);
    QCOMPARE(dialog.replaceContext().replacePairs,
             (QList<QPair<QString, QString>>{{"a", "A"}, {"c", "C"}, {"d", "D"}}));
    // Rows 3 then 1 selected: exactly those go.
    table->selectionModel()->select(table->model()->index(3, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    table->selectionModel()->select(table->model()->index(1, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    // The rows are a, b, c, d. Removing b first moves d from row 3 to row 2, so row numbers taken
    // beforehand would then miss it.
    click(&dialog, "removePairButton");
    QCOMPARE(tablePairs(dialog), (QStringList{"a->A", "c->C"}));
    // The unticked b is gone, so the box is fully checked again and a click clears both remaining
    // rows.
    QTest::mouseClick(all, Qt::LeftButton);
    QCOMPARE(all->checkState(), Qt::Unchecked);
    QVERIFY(dialog.replaceContext().replacePairs.isEmpty());
    // From unchecked the click must go straight to checked; a plain tristate box would stop at the
    // partial state first.
    QTest::mouseClick(all, Qt::LeftButton);
    QCOMPARE(all->checkState(), Qt::Checked);
    QCOMPARE(dialog.replaceContext().replacePairs.size(), 2);
}

void TestFindReplaceDialog::templateRoundTrip()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("pairs.txt");
    FindReplaceDialog dialog;
    dialog.addReplacePair("a", "b");
    dialog.addReplacePair("c", QString());
    QString error;
    QVERIFY(dialog.saveTemplate(path, &error));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // After the UTF-8 byte order mark, each pair is its from line, its to line and a blank line.
    // For "c" to nothing the to line is empty too, which gives three line ends after the c.
    QCOMPARE(file.readAll(), QByteArray("\xEF\xBB\xBF" "a\r\nb\r\n\r\nc\r\n\r\n\r\n"));
    // The pair to nothing comes back too: a save and a load lose no pair.
    FindReplaceDialog other;
    QVERIFY(other.loadTemplate(path, &error));
    QCOMPARE(tablePairs(other), (QStringList{"a->b", "c->"}));
}

void TestFindReplaceDialog::templateLineBreaks_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("pairs");
    QTest::newRow("crlf") << "a\r\nb\r\n\r\nc\r\nd\r\n\r\n" << QStringList{"a->b", "c->d"};
    QTest::newRow("lf") << "a\nb\n\nc\nd\n\n" << QStringList{"a->b", "c->d"};
    QTest::newRow("cr") << "a\rb\r\rc\rd\r\r" << QStringList{"a->b", "c->d"};
    // Blanks are cut at the ends of the whole block, not of each line: "x " keeps its trailing
    // blank and " y" its leading one.
    QTest::newRow("inner blanks stay") << "  x \r\n y  \r\n\r\n" << QStringList{"x -> y"};
    // A block gives one pair from its first two lines; the third is dropped.
    QTest::newRow("extra lines ignored") << "a\nb\nc\n\n" << QStringList{"a->b"};
    QTest::newRow("nothing") << "" << QStringList{};
}

void TestFindReplaceDialog::templateLineBreaks()
{
    QFETCH(QString, text);
    QFETCH(QStringList, pairs);
    QStringList got;
    // Joined in the same form as tablePairs, but without a check state.
    for (const auto &pair : FindReplaceTemplate::parse(text))
        got.append(pair.first + "->" + pair.second);
    QCOMPARE(got, pairs);
}

void TestFindReplaceDialog::failedLoadKeepsTable()
{
    QTemporaryDir dir;
    FindReplaceDialog dialog;
    dialog.addReplacePair("keep", "me");
    QString error;
    // A failed load must fill in the error and leave the pairs already in the table alone.
    QVERIFY(!dialog.loadTemplate(dir.filePath("missing.txt"), &error));
    QVERIFY(!error.isEmpty());
    QCOMPARE(tablePairs(dialog), QStringList{"keep->me"});
    QVERIFY(!dialog.loadTemplate(dir.path(), &error)); // a folder is no template
    QCOMPARE(tablePairs(dialog), QStringList{"keep->me"});
}

void TestFindReplaceDialog::failedSaveIsReported()
{
    QTemporaryDir dir;
    FindReplaceDialog dialog;
    dialog.addReplacePair("a", "b");
    QString error;
    // Saving does not create the missing folders, and the error has to name the file.
    QVERIFY(!dialog.saveTemplate(dir.filePath("no/such/folder/pairs.txt"), &error));
    QVERIFY(error.contains(QStringLiteral("pairs.txt")));
}

void TestFindReplaceDialog::returnFindsNext()
{
    FindReplaceDialog dialog;
    QSignalSpy next(&dialog, &FindReplaceDialog::findNext);
    dialog.show();
    // Focus and key input need a window that is really on screen.
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QLineEdit *find = requireChild<QLineEdit>(&dialog, "findEdit");
    find->setFocus();
    find->setText("dog");
    QTest::keyClick(find, Qt::Key_Return);
    // Exactly one: Return handled by both the edit and a default button would search twice.
    QCOMPARE(next.count(), 1);
    QCOMPARE(next.at(0).at(0).value<FindReplaceContext>().content, QStringLiteral("dog"));
}

QTEST_MAIN(TestFindReplaceDialog)
#include "tst_findreplacedialog.moc"
