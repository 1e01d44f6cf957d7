/*
 * Drives the consistency and word highlighting dialogs through their real buttons, check boxes and
 * tables, and reads back what they list, emit or write. Two tests reach the dialogs through
 * PageQualityChecks, so they also cover its link to the page's view and its row filter signal; the
 * other two use a bare WordsHighlightDialog. Each test builds its own objects, so none depends on
 * what another left behind.
 */
#include "../SubtitleEditPage/PageTestSupport.h"

#include "QualityCheck/ConsistencyCheckDialog.h"
#include "QualityCheck/WordsHighlightDialog.h"
#include "SubtitleEditPage/LanguageTools/PageQualityChecks.h"
#include "TestSupport.h"

#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

class TestCheckToolDialogs : public QObject
{
    Q_OBJECT

private slots:
    // Listed lines select their line by identity; separators select nothing;
    // unloading empties the list.
    void consistency()
    {
        PageFixture fixture;
        QWidget page;
        // Declared last of the three, so it is destroyed before the page, view and stack it was
        // given pointers to.
        PageQualityChecks checks(&fixture.view, &fixture.stack, &page);
        fixture.loadLines({testLine(0, 1000, "Hi", "A"), testLine(1000, 2000, "x", "y"),
                           testLine(2000, 3000, "Hi", "B"), testLine(3000, 4000, "Hi", "A")});
        ConsistencyCheckDialog *dialog = checks.consistencyCheckDialog();
        QTest::mouseClick(dialog->findChild<QPushButton *>("checkButton"), Qt::LeftButton);
        // Rows 0, 2 and 3 share the original "Hi" with translations A, B and A. Row 3 repeats the
        // pair of row 0 and is left out, and row 1 has no second translation to differ from. The
        // closing -1 is the separator.
        QCOMPARE(dialog->listedRows(), QList<int>({0, 2, -1}));

        auto *table = dialog->findChild<QTableWidget *>("resultTable");
        QCOMPARE(table->item(1, 3)->text(), fixture.model()->index(2, 3).data().toString());
        table->setCurrentCell(1, 2);
        QCOMPARE(fixture.view.currentIndex().row(), 2);
        // With no current line to begin with, choosing the separator in table row 2 must leave the
        // view at -1.
        fixture.setCurrent(-1);
        table->setCurrentCell(2, 0);
        QCOMPARE(fixture.view.currentIndex().row(), -1);

        // The entry of the removed line stays in the table but now maps to -1, as a separator
        // does; the line once at row 2 is found at row 1.
        fixture.model()->removeDialogs(0, 1);
        QCOMPARE(dialog->listedRows(), QList<int>({-1, 1, -1}));
        checks.onSubtitleFileUnloaded();
        QCOMPARE(table->rowCount(), 0);
    }

    void wordsFlagsAndSignals()
    {
        WordsHighlightDialog dialog;
        QSignalSpy highlight(&dialog, &WordsHighlightDialog::highlightRequested);
        QSignalSpy cancel(&dialog, &WordsHighlightDialog::cancelHighlightRequested);
        QVERIFY(!dialog.highlightEnabled());
        QVERIFY(!dialog.addWord("   "));
        QCOMPARE(highlight.count(), 0);
        QVERIFY(dialog.addWord("  cat "));
        QCOMPARE(dialog.highlightedWords(), QStringList{"cat"});
        QVERIFY(dialog.highlightEnabled());
        QTest::mouseClick(dialog.findChild<QPushButton *>("cancelHighlightButton"), Qt::LeftButton);
        QVERIFY(!dialog.highlightEnabled());
        QCOMPARE(cancel.count(), 1);
        // Changing an option switches highlighting back on after a cancel.
        dialog.findChild<QCheckBox *>("wholeWordCheck")->setChecked(true);
        QVERIFY(dialog.highlightEnabled());
        QVERIFY(dialog.wholeWord());
        dialog.findChild<QCheckBox *>("translationCheck")->setChecked(false);
        dialog.findChild<QCheckBox *>("originalCheck")->setChecked(false);
        QCOMPARE(dialog.matchScope(), 0);
        // Drops the signals of the earlier steps, so the count below covers the button click
        // alone.
        highlight.clear();
        QTest::mouseClick(dialog.findChild<QPushButton *>("removeButton"), Qt::LeftButton);
        QCOMPARE(dialog.highlightedWords(), QStringList{"cat"});
        QCOMPARE(highlight.count(), 1);
    }

    // Export writes the words exactly; a failed write says so; import appends.
    void wordsImportExport()
    {
        QTemporaryDir dir;
        WordsHighlightDialog dialog;
        dialog.addWord("one");
        dialog.addWord("two");
        QString error;
        const QString path = dir.filePath("words.txt");
        QVERIFY(dialog.exportWords(path, &error));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The file is opened without text mode, so the bytes show the CRLF between words and that
        // none follows the last word.
        QCOMPARE(file.readAll(), QByteArray("one\r\ntwo"));
        QVERIFY(!dialog.exportWords(dir.filePath("none/words.txt"), &error));
        QVERIFY(error.contains("words.txt"));
        QVERIFY(dialog.importWords(path, &error));
        // Duplicates are kept: two words plus the same two imported make four, and the failed
        // import below leaves that count alone.
        QCOMPARE(dialog.highlightedWords(), QStringList({"one", "two", "one", "two"}));
        QVERIFY(!dialog.importWords(dir.filePath("missing.txt"), &error));
        QCOMPARE(dialog.highlightedWords().size(), 4);
    }

    void pageFilterAndHighlight()
    {
        PageFixture fixture;
        QWidget page;
        PageQualityChecks checks(&fixture.view, &fixture.stack, &page);
        fixture.loadLines({testLine(0, 1, "a cat", "猫"), testLine(1, 2, "dog", "狗"), testLine(2, 3, "x", "cat")});
        QSignalSpy filtered(&checks, &PageQualityChecks::filterRowsRequested);
        checks.wordsHighlightDialog()->addWord("cat");
        QTest::mouseClick(checks.wordsHighlightDialog()->findChild<QPushButton *>("filterButton"), Qt::LeftButton);
        // "cat" is in the original of row 0 and the translation of row 2. With the translation
        // side switched off, the second request keeps row 0 only.
        QCOMPARE(filtered.at(0).at(0).value<QList<int>>(), QList<int>({0, 2}));
        checks.wordsHighlightDialog()->findChild<QCheckBox *>("translationCheck")->setChecked(false);
        QTest::mouseClick(checks.wordsHighlightDialog()->findChild<QPushButton *>("filterButton"), Qt::LeftButton);
        QCOMPARE(filtered.at(1).at(0).value<QList<int>>(), QList<int>({0}));
    }
};

QTEST_MAIN(TestCheckToolDialogs)
#include "tst_checktooldialogs.moc"
