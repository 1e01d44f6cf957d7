/*
 * Runs the row and text edits of the subtitle table against a page fixture that bundles the view,
 * its model and an undo stack. A test loads lines, sets a current row or a selection, builds the
 * edits object on the fixture's view and stack, and compares the rows afterwards. Most edits run
 * as a lambda inside checkUndo, which gets false as its last argument where the edit is expected
 * to refuse. Edits that find nothing to work on return false, so several tests first call them
 * without a selection.
 */
#include "MergeForIdenticalCommand.h"
#include "../PageTestSupport.h"
#include "SubtitleEditPage/Editing/PageLineEdits.h"
#include "SubtitleEditPage/Editing/PageTextEdits.h"

// Qt Test runs the private slots as test functions, except that a slot ending in _data only
// supplies the rows for the slot of the same name. Each test builds its own fixture, so no test
// depends on rows left by another.
class TestPageLineEdits : public QObject
{
    Q_OBJECT

private slots:
    void newLines_data();
    void newLines();
    void insertLines();
    void removeRows();
    void addTexts_data();
    void addTexts();
    void mergeSelected();
    void mergeWithNeighbours();
    void removeLineBreaks();
    void localSplit_data();
    void localSplit();
    void splitRow();
    void mergeIdentical();
    void textEdits();
};

namespace {

// In each entry the first text line is read as the translation and the second as the original, so
// row 1 has the original "World". Row 1 lasts 1500 ms, the other two 1000 ms.
const char *const Bilingual = "1\n00:00:01,000 --> 00:00:02,000\n你好\nHello\n\n"
                              "2\n00:00:03,000 --> 00:00:04,500\n世界\nWorld\n\n"
                              "3\n00:00:05,000 --> 00:00:06,000\n再见\nBye\n\n";

} // namespace

void TestPageLineEdits::newLines_data()
{
    QTest::addColumn<bool>("after");
    // A lineStart of -1 stands for an empty table and a current of -1 for no current row; row is
    // where the new line is looked up afterwards.
    QTest::addColumn<int>("lineStart");
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::newRow("after, empty table") << true << -1 << -1 << 0 << 0 << 1000;
    QTest::newRow("before, empty table") << false << -1 << -1 << 0 << 0 << 0;
    // The loaded line runs from 5000 to 6000, so the new one begins at its end and lasts one
    // second.
    QTest::newRow("after current") << true << 5000 << 0 << 1 << 6000 << 7000;
    // A line put before ends where the current one starts and begins a second earlier: 1000 gives
    // 0 to 1000, and 1001 in the next case gives 1 to 1001. The pair sits right at the point where
    // a full second still fits above zero.
    QTest::newRow("before at 1000") << false << 1000 << 0 << 0 << 0 << 1000;
    QTest::newRow("before at 1001") << false << 1001 << 0 << 0 << 1 << 1001;
    // A line is loaded at 5000 but none is current, so it does not act as template: the new line
    // lands in row 0 with 0 to 1000, just as in an empty table.
    QTest::newRow("after, no current row") << true << 5000 << -1 << 0 << 0 << 1000;
}

void TestPageLineEdits::newLines()
{
    QFETCH(bool, after);
    QFETCH(int, lineStart);
    QFETCH(int, current);
    QFETCH(int, row);
    QFETCH(int, start);
    QFETCH(int, end);
    PageFixture fixture;
    SubCtx::SubtitleDialog templ = testLine(lineStart, lineStart + 1000, "x", "甲");
    templ.attributes.insert(QStringLiteral("Style"), QStringLiteral("Top"));
    templ.tag = 1;
    fixture.loadLines(lineStart < 0 ? QList<SubCtx::SubtitleDialog>{} : QList<SubCtx::SubtitleDialog>{templ});
    fixture.setCurrent(current);
    PageLineEdits edits(&fixture.view, &fixture.stack);
    checkUndo(fixture, [&] { after ? edits.newLineAfter() : edits.newLineBefore(); });
    const SubCtx::SubtitleDialog added = fixture.line(row);
    QCOMPARE(added.start, start);
    QCOMPARE(added.end, end);
    QVERIFY(added.text.original.isEmpty() && added.text.translation.isEmpty());
    // Style and tag are inherited only from a current row, so the cases without one skip these
    // checks.
    if (lineStart >= 0 && current >= 0) {
        QCOMPARE(added.attributes.value("Style").toString(), QStringLiteral("Top"));
        QCOMPARE(added.tag, 1);
        // The new line copies the template but needs an id of its own. With two rows in the table,
        // 1 - row is the other one: 0 for row 1 and 1 for row 0.
        QVERIFY(added.id != templ.id && added.id != fixture.line(1 - row).id);
    }
}

void TestPageLineEdits::insertLines()
{
    PageFixture fixture;
    fixture.loadLines({testLine(8000, 10000, "a"), testLine(20000, 21000, "b")});
    fixture.setCurrent(0);
    PageLineEdits edits(&fixture.view, &fixture.stack);
    checkUndo(fixture, [&] { QVERIFY(edits.insertLines(3, true, 2000, true)); });
    QCOMPARE(fixture.model()->rowCount(), 5);
    for (int k = 1; k <= 3; ++k) {
        QCOMPARE(fixture.line(k).text.translation, QStringLiteral("blank time axis %1").arg(k));
        // The blank lines follow each other without a gap from the end of row 0: the first runs
        // from 10000 to 12000, the third from 14000 to 16000.
        QCOMPARE(fixture.line(k).start, 10000 + (k - 1) * 2000);
        QCOMPARE(fixture.line(k).end, 10000 + k * 2000);
    }
    QCOMPARE(fixture.line(4).text.original, QStringLiteral("b"));
    // Without duration the template's times; with no current row after the last.
    fixture.setCurrent(-1);
    checkUndo(fixture, [&] { QVERIFY(edits.insertLines(2, false, 2000, false)); });
    QCOMPARE(fixture.model()->rowCount(), 7);
    // The last line, "b", served as template here. Its 20000 to 21000 is taken over as it stands,
    // and the 2000 passed in has no effect on the end.
    QCOMPARE(fixture.line(6).start, 20000);
    QCOMPARE(fixture.line(6).end, 21000);
    QVERIFY(fixture.line(6).text.translation.isEmpty());
}

void TestPageLineEdits::removeRows()
{
    PageFixture fixture;
    fixture.load(QString::fromUtf8(Bilingual));
    PageLineEdits edits(&fixture.view, &fixture.stack);
    checkUndo(fixture, [&] { QVERIFY(!edits.removeRows({})); }, false);
    // Hidden rows are not in the selection the page hands over.
    fixture.select({2, 0, 1});
    fixture.view.setRowHidden(1, true);
    const QList<int> rows = fixture.view.selectedRows();
    // The selection comes back in the order it was made, not sorted, so removeRows has to cope
    // with descending or mixed row numbers.
    QCOMPARE(rows, QList<int>({2, 0}));
    checkUndo(fixture, [&] { QVERIFY(edits.removeRows(rows)); });
    QCOMPARE(fixture.model()->rowCount(), 1);
    // Rows 2 and 0 are numbers from before the removal; only the hidden middle line may remain.
    QCOMPARE(fixture.line(0).text.original, QStringLiteral("World"));
}

void TestPageLineEdits::addTexts_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("translation");
    QTest::addColumn<QString>("original");
    // The first pair of added texts goes around the translation and the second pair around the
    // original.
    QTest::newRow("add text") << int(PageLineEdits::AddText) << QStringLiteral("<甲>") << QStringLiteral("(x)");
    // The codes at the head of the original are put in front of the translation, while the
    // original keeps them.
    QTest::newRow("original code to translation")
        << int(PageLineEdits::OriginalCodeToTranslation) << QStringLiteral("{\\an8}{\\b1}甲") << QStringLiteral("{\\an8}{\\b1}x");
    // The translation has no codes to give, so both sides stay as they were; codes the original
    // already has are not stripped. The edit still returns true.
    QTest::newRow("translation code to original")
        << int(PageLineEdits::TranslationCodeToOriginal) << QStringLiteral("甲") << QStringLiteral("{\\an8}{\\b1}x");
}

void TestPageLineEdits::addTexts()
{
    QFETCH(int, mode);
    QFETCH(QString, translation);
    QFETCH(QString, original);
    PageFixture fixture;
    // Only the two code modes get an original with codes, so that the plain text case shows
    // nothing but the added brackets.
    fixture.loadLines({testLine(0, 1000, mode == PageLineEdits::AddText ? "x" : "{\\an8}{\\b1}x", "甲"),
                       testLine(2000, 3000, "y", "乙")});
    PageLineEdits edits(&fixture.view, &fixture.stack);
    const PageLineEdits::AddedTexts texts{"<", ">", "(", ")"};
    QVERIFY(!edits.addTexts(mode, texts));
    fixture.select({0});
    checkUndo(fixture, [&] { QVERIFY(edits.addTexts(mode, texts)); });
    QCOMPARE(fixture.line(0).text.translation, translation);
    QCOMPARE(fixture.line(0).text.original, original);
    QCOMPARE(fixture.line(1).text.translation, QStringLiteral("乙"));
}

void TestPageLineEdits::mergeSelected()
{
    PageFixture fixture;
    fixture.loadLines({testLine(0, 1000, "a", "甲"), testLine(1000, 2000, "b"), testLine(2000, 3000, "c", "丙"),
                       testLine(3000, 4000, "d", "丁")});
    PageLineEdits edits(&fixture.view, &fixture.stack);
    fixture.select({1});
    // One selected row has nothing to merge with, so the call is refused.
    checkUndo(fixture, [&] { QVERIFY(!edits.mergeSelected(1)); }, false);
    fixture.select({2, 0, 1});
    // The selection order 2, 0, 1 must not matter: the merged line takes its start from row 0 and
    // its end from row 2, and stands in row 0.
    checkUndo(fixture, [&] { QVERIFY(edits.mergeSelected(1)); });
    QCOMPARE(fixture.model()->rowCount(), 2);
    QCOMPARE(fixture.line(0).start, 0);
    QCOMPARE(fixture.line(0).end, 3000);
    // The empty translation of row 1 adds nothing.
    QVERIFY(fixture.line(0).text.translation.contains(QStringLiteral("丙")));
    // A single occurrence shows that the first line's text is not added to itself during the
    // merge.
    QCOMPARE(fixture.line(0).text.translation.count(QStringLiteral("甲")), 1);
    QCOMPARE(fixture.view.selectedRows(), QList<int>{0});
}

void TestPageLineEdits::mergeWithNeighbours()
{
    PageFixture fixture;
    fixture.load(QString::fromUtf8(Bilingual));
    PageLineEdits edits(&fixture.view, &fixture.stack);
    fixture.setCurrent(0);
    checkUndo(fixture, [&] { QVERIFY(!edits.mergeWithPrevious()); }, false);
    fixture.setCurrent(2);
    // Row 2 is the last row, so there is no next line; the same current row then serves for the
    // merge with the previous one.
    checkUndo(fixture, [&] { QVERIFY(!edits.mergeWithNext()); }, false);
    checkUndo(fixture, [&] { QVERIFY(edits.mergeWithPrevious()); });
    QCOMPARE(fixture.model()->rowCount(), 2);
    // Rows 1 and 2 became one line, from the start of the earlier at 3000 to the end of the later
    // at 6000. The current row follows it up to 1.
    QCOMPARE(fixture.line(1).start, 3000);
    QCOMPARE(fixture.line(1).end, 6000);
    QCOMPARE(fixture.view.currentRow(), 1);
    fixture.setCurrent(0);
    checkUndo(fixture, [&] { QVERIFY(edits.mergeWithNext()); });
    QCOMPARE(fixture.model()->rowCount(), 1);
    QCOMPARE(fixture.view.currentRow(), 0);
}

void TestPageLineEdits::removeLineBreaks()
{
    PageFixture fixture;
    fixture.loadLines({testLine(0, 1000, "one\ntwo", "甲\n乙"), testLine(1000, 2000, "x\ny", "丙")});
    PageLineEdits edits(&fixture.view, &fixture.stack);
    QVERIFY(!edits.removeLineBreaks());
    fixture.select({0, 1});
    checkUndo(fixture, [&] { QVERIFY(edits.removeLineBreaks()); });
    // The break simply goes in the translation but turns into a space in the original, where "one"
    // and "two" would otherwise run together.
    QCOMPARE(fixture.line(0).text.translation, QStringLiteral("甲乙"));
    QCOMPARE(fixture.line(0).text.original, QStringLiteral("one two"));
    QCOMPARE(fixture.line(1).text.original, QStringLiteral("x y"));
}

void TestPageLineEdits::localSplit_data()
{
    QTest::addColumn<QStringList>("pieces"); // translation|original per piece
    QTest::addColumn<QList<int>>("times");   // start, end per line
    // The time is shared out by character count: 3 of 4 characters get 750 of the 1000 ms. The
    // next piece starts 1 ms later, at 751, and the last one ends at the line's own end.
    QTest::newRow("3 and 1 characters") << QStringList{"|abc", "|d"} << QList<int>{0, 750, 751, 1000};
    QTest::newRow("one piece keeps the times") << QStringList{"|abcd"} << QList<int>{0, 1000};
    // Translation, line break and original make three characters for "a|b", as many as "cde" has,
    // so the cut falls at 500.
    QTest::newRow("both sides count with the break") << QStringList{"a|b", "|cde"} << QList<int>{0, 500, 501, 1000};
    // Blank pieces must go before the shares are worked out. Counted in, they would shift the cut
    // away from the 750 of the first case.
    QTest::newRow("blank pieces are dropped") << QStringList{"|", "|abc", " | ", "|d"}
                                              << QList<int>{0, 750, 751, 1000};
    QTest::newRow("only blank pieces") << QStringList{"|", " | "} << QList<int>{};
}

void TestPageLineEdits::localSplit()
{
    QFETCH(QStringList, pieces);
    QFETCH(QList<int>, times);
    QList<SubCtx::SubtitleText> texts;
    // Everything up to the first bar is the translation and the rest the original, which is also
    // the order of the fields in SubtitleText.
    for (const QString &piece : pieces)
        texts.append({piece.section('|', 0, 0), piece.section('|', 1)});
    SubCtx::SubtitleDialog line = testLine(0, 1000, "abcd");
    line.attributes.insert(QStringLiteral("Style"), QStringLiteral("Top"));
    const QList<SubCtx::SubtitleDialog> lines = PageLineEdits::localSplit(line, texts);
    // QCOMPARE leaves the function when it fails, so the loop below can't read past the end of
    // times.
    QCOMPARE(lines.size() * 2, times.size());
    for (int i = 0; i < lines.size(); ++i) {
        QCOMPARE(lines.at(i).start, times.at(2 * i));
        QCOMPARE(lines.at(i).end, times.at(2 * i + 1));
        QCOMPARE(lines.at(i).attributes.value("Style").toString(), QStringLiteral("Top"));
        QVERIFY(!SubCtx::joinSubtitleText(lines.at(i).text, true).trimmed().isEmpty());
    }
}

void TestPageLineEdits::splitRow()
{
    PageFixture fixture;
    fixture.load(QString::fromUtf8(Bilingual));
    PageLineEdits edits(&fixture.view, &fixture.stack);
    // The split itself is static and only computes lines; nothing in the table changes until
    // splitRow puts them in place of the row.
    const QList<SubCtx::SubtitleDialog> lines =
        PageLineEdits::localSplit(fixture.line(1), {{"世", "Wor"}, {"界", "ld"}});
    QVERIFY(!edits.splitRow(-1, lines));
    // An empty list is refused, as the row would otherwise vanish without a replacement.
    QVERIFY(!edits.splitRow(1, {}));
    checkUndo(fixture, [&] { QVERIFY(edits.splitRow(1, lines)); });
    QCOMPARE(fixture.model()->rowCount(), 4);
    QCOMPARE(fixture.line(1).start, 3000);
    // The last piece keeps the end of the row it replaces, so the two lines together still span
    // 3000 to 4500.
    QCOMPARE(fixture.line(2).end, 4500);
    QCOMPARE(fixture.line(2).text.original, QStringLiteral("ld"));
}

void TestPageLineEdits::mergeIdentical()
{
    PageFixture fixture;
    SubCtx::SubtitleDialog top = testLine(1000, 2000, "a1", "a");
    top.attributes.insert(QStringLiteral("Style"), QStringLiteral("Top"));
    SubCtx::SubtitleDialog bottom = testLine(1000, 2000, QString(), "b");
    bottom.attributes.insert(QStringLiteral("Style"), QStringLiteral("Bottom"));
    fixture.loadLines({top, testLine(3000, 4000, "c"), testLine(5000, 6000, "d"), testLine(7000, 8000, "e"),
                       bottom, testLine(9000, 9500, "f")});
    // Rows 0 and 4 share the times 1000 to 2000 and no other pair does. Row 4 is given twice, but
    // the repeat must not be counted: two rows are processed, not three.
    auto *command = new MergeForIdenticalCommand(&fixture.view, {4, 0, 1, 2, 3, 4});
    // The stack takes ownership of the command on push, so the test reads the pointer afterwards
    // but never deletes it.
    checkUndo(fixture, [&] { fixture.stack.push(command); });
    QCOMPARE(command->processedRowCount(), 2);
    QCOMPARE(fixture.model()->rowCount(), 5);
    // Folded into the first given row, 4, which moved up to 3.
    QCOMPARE(fixture.line(3).text.translation, QStringLiteral("b{\\rTop}a"));
    QCOMPARE(fixture.line(3).text.original, QStringLiteral("{\\rTop}a1"));
    QCOMPARE(fixture.line(0).text.original, QStringLiteral("c"));

    // These three rows all differ in time. The command can still be pushed, but it reports no
    // processed rows.
    auto *none = new MergeForIdenticalCommand(&fixture.view, {0, 1, 2});
    checkUndo(fixture, [&] { fixture.stack.push(none); });
    QCOMPARE(none->processedRowCount(), 0);
}

void TestPageLineEdits::textEdits()
{
    PageFixture fixture;
    fixture.loadLines({testLine(0, 1000, "{\\pos(1,2)}Hi\\Nthere <i>x</i>", "{\\an8}甲"),
                       testLine(1000, 2000, QString(), "乙"), testLine(2000, 3000, "c", "丙")});
    PageTextEdits edits(&fixture.view, &fixture.stack);
    QVERIFY(!edits.setTag(1));
    QVERIFY(!edits.swapTexts());
    fixture.select({1, 0});
    checkUndo(fixture, [&] { QVERIFY(edits.setTag(1)); });
    QCOMPARE(fixture.line(0).tag, 1);
    QCOMPARE(fixture.line(2).tag, 0);
    checkUndo(fixture, [&] { QVERIFY(edits.setTag(1)); }); // already tagged: still one step
    checkUndo(fixture, [&] { QVERIFY(edits.swapTexts()); });
    QCOMPARE(fixture.line(1).text.original, QStringLiteral("乙"));
    QVERIFY(fixture.line(1).text.translation.isEmpty());
    // Takes the swap back, so that the codes are again on the sides where the checks below expect
    // them.
    fixture.stack.undo();
    checkUndo(fixture, [&] { QVERIFY(edits.clearAssCode()); });
    // Brace codes, angle bracket tags and the \N break are all removed. No space takes the place
    // of the break, hence "Hithere".
    QCOMPARE(fixture.line(0).text.original, QStringLiteral("Hithere x"));
    QCOMPARE(fixture.line(0).text.translation, QStringLiteral("甲"));
    checkUndo(fixture, [&] { QVERIFY(edits.clearSide(PageTextEdits::Original)); });
    QVERIFY(fixture.line(0).text.original.isEmpty());
    // Row 2 was never selected, so clearing a side leaves its text alone.
    QCOMPARE(fixture.line(2).text.original, QStringLiteral("c"));
    checkUndo(fixture, [&] { QVERIFY(edits.clearSide(PageTextEdits::Translation)); });
    QVERIFY(fixture.line(1).text.translation.isEmpty());
}

// The generated moc code is included below because the Q_OBJECT class is defined in this source
// file and not in a header.
QTEST_MAIN(TestPageLineEdits)
#include "tst_pagelineedits.moc"
