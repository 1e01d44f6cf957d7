/*
 * Checks the edits that change line times: shifting, extending, frame rate scaling and overlap
 * removal through PageTimeEdits, and setting times from a given position through PageTimeAlign.
 * Both work on the fixture's view and undo stack. Shifting takes separate steps, from choosing
 * rows through computing and clamping copies to applying them, while the other edits write to the
 * table in one call. The expected numbers fix the limits: a line may not end before it starts, and
 * a cut leaves 1 ms before the next start.
 */
#include "../PageTestSupport.h"
#include "SubtitleEditPage/Editing/PageTimeAlign.h"
#include "SubtitleEditPage/Editing/PageTimeEdits.h"

#include <QApplication>

class TestPageTimeEdits : public QObject
{
    Q_OBJECT

private slots:
    void offsetRows_data();
    void offsetRows();
    void offsetClampsNegativeTimes();
    void extendEnds_data();
    void extendEnds();
    void extendFollowsTimeOrder();
    void frameRate_data();
    void frameRate();
    void fillTimes_data();
    void fillTimes();
    void alignNextAndInsert();
    void clearTimeAndContent();
    void alignOffsetSetting();
    void eliminateOverlaps();
};

namespace {

// Row i runs from 1000 + 2000i to 2000 + 2000i, so row 3 is 7000 to 8000, with a second of space
// between neighbours.
QList<SubCtx::SubtitleDialog> fiveLines()
{
    QList<SubCtx::SubtitleDialog> lines;
    for (int i = 0; i < 5; ++i)
        lines.append(testLine(1000 + i * 2000, 2000 + i * 2000, QStringLiteral("line %1").arg(i),
                               QStringLiteral("行 %1").arg(i)));
    return lines;
}

} // namespace

void TestPageTimeEdits::offsetRows_data()
{
    QTest::addColumn<int>("target");
    QTest::addColumn<QList<int>>("tagged");
    QTest::addColumn<int>("current");
    // The expected rows are compared as a list, so their order counts as well.
    QTest::addColumn<QList<int>>("rows");
    // The selected rows come back in selection order, not sorted.
    QTest::newRow("selected") << int(PageTimeEdits::SelectedLines) << QList<int>{} << 3 << QList<int>{3, 1};
    QTest::newRow("following include current") << int(PageTimeEdits::FollowingLines) << QList<int>{} << 3
                                               << QList<int>{3, 4};
    QTest::newRow("all") << int(PageTimeEdits::AllLines) << QList<int>{} << 2 << QList<int>{0, 1, 2, 3, 4};
    // The range reaches from the nearest tag above to the nearest one below, both tagged rows
    // included.
    QTest::newRow("between tags") << int(PageTimeEdits::BetweenTags) << QList<int>{1, 4} << 2
                                  << QList<int>{1, 2, 3, 4};
    // A tag on the current row counts as the upper end, so the search for the lower end has to
    // begin below it; otherwise row 2 would close its own range.
    QTest::newRow("current tagged starts there") << int(PageTimeEdits::BetweenTags) << QList<int>{2, 3} << 2
                                                 << QList<int>{2, 3};
    // Both ends are needed: with a tag on one side only there is no range, rather than one running
    // to the edge of the table.
    QTest::newRow("no tag below") << int(PageTimeEdits::BetweenTags) << QList<int>{0} << 2 << QList<int>{};
    QTest::newRow("no tag above") << int(PageTimeEdits::BetweenTags) << QList<int>{4} << 2 << QList<int>{};
}

void TestPageTimeEdits::offsetRows()
{
    QFETCH(int, target);
    QFETCH(QList<int>, tagged);
    QFETCH(int, current);
    QFETCH(QList<int>, rows);
    PageFixture fixture;
    fixture.loadLines(fiveLines());
    for (int row : tagged)
        fixture.model()->setTag(row, 1);
    fixture.select(target == PageTimeEdits::SelectedLines ? QList<int>{3, 1} : QList<int>{current});
    PageTimeEdits edits(&fixture.view, &fixture.stack);
    QCOMPARE(edits.offsetRows(target, current), rows);
    // Without a current row each target yields nothing, even the selected lines while a selection
    // exists.
    QCOMPARE(edits.offsetRows(target, -1), QList<int>());
}

void TestPageTimeEdits::offsetClampsNegativeTimes()
{
    PageFixture fixture;
    fixture.loadLines({testLine(3000, 6000, "a"), testLine(8000, 9000, "b"), testLine(100, 200, "c")});
    PageTimeEdits edits(&fixture.view, &fixture.stack);
    const QList<int> rows{0, 1, 2};
    // This only computes shifted copies, which may hold negative times. Clamping must come before
    // applyOffset, the step that changes the table.
    QList<SubCtx::SubtitleDialog> lines = edits.shiftedLines(rows, -5000);
    // The count is of lines, not of times: row 0 has one time below zero (-2000) and row 2 has
    // both (-4900 and -4800), which makes two.
    QCOMPARE(PageTimeEdits::clampNegativeTimes(lines), 2);
    checkUndo(fixture, [&] { edits.applyOffset(rows, lines); });
    QCOMPARE(fixture.line(0).start, 0);
    // Only the start was clamped. The end keeps its shifted value, 6000 - 5000, so the line
    // becomes shorter.
    QCOMPARE(fixture.line(0).end, 1000);
    QCOMPARE(fixture.line(1).start, 3000);
    // Both times below zero: the line lands on 0-0, never ending before it starts.
    QCOMPARE(fixture.line(2).start, 0);
    QCOMPARE(fixture.line(2).end, 0);

    // A positive shift of one line, in new-start terms: 10,000 to 12,500.
    fixture.loadLines({testLine(10000, 11000, "a")});
    lines = edits.shiftedLines({0}, 12500 - 10000);
    QCOMPARE(PageTimeEdits::clampNegativeTimes(lines), 0);
    edits.applyOffset({0}, lines);
    QCOMPARE(fixture.line(0).start, 12500);
    QCOMPARE(fixture.line(0).end, 13500);
}

void TestPageTimeEdits::extendEnds_data()
{
    QTest::addColumn<int>("nextStart");
    QTest::addColumn<int>("end");
    QTest::addColumn<int>("extended");
    // Adding 2000 to the end would give 4000, past the next start at 3000, so the line stops 1 ms
    // before that.
    QTest::newRow("stops before next") << 3000 << 2000 << 2999;
    QTest::newRow("full time") << 5000 << 2000 << 4000;
    // The line already runs 500 ms into the next one, so extending it in fact shortens it, from
    // 4000 to 3499.
    QTest::newRow("already overlapping") << 3500 << 4000 << 3499;
}

void TestPageTimeEdits::extendEnds()
{
    QFETCH(int, nextStart);
    QFETCH(int, end);
    QFETCH(int, extended);
    PageFixture fixture;
    fixture.loadLines({testLine(1000, end, "a"), testLine(nextStart, nextStart + 1000, "b")});
    fixture.select({0, 1});
    PageTimeEdits edits(&fixture.view, &fixture.stack);
    checkUndo(fixture, [&] { QVERIFY(edits.extendEnds(fixture.view.selectedRows(), 2000)); });
    QCOMPARE(fixture.line(0).end, extended);
    // The last line is extended by the full time.
    QCOMPARE(fixture.line(1).end, nextStart + 3000);
    QVERIFY(!edits.extendEnds({}, 2000));
}

void TestPageTimeEdits::extendFollowsTimeOrder()
{
    // Out of time order: the line below in the table starts much later than
    // the one that really follows row 0 in time (row 2).
    PageFixture fixture;
    fixture.loadLines({testLine(1000, 2000, "a"), testLine(9000, 9500, "b"), testLine(2500, 2800, "c"),
                       testLine(500, 600, "d")});
    PageTimeEdits edits(&fixture.view, &fixture.stack);
    // The next line in time sets the limit even when it isn't among the given rows: row 0 would
    // reach 7000 but stops before row 2 at 2500. Row 3 would reach 5600 but stops before row 0 at
    // 1000.
    QVERIFY(edits.extendEnds({0, 3}, 5000));
    QCOMPARE(fixture.line(0).end, 2499);
    QCOMPARE(fixture.line(3).end, 999);
    // A line whose next start lies before its own end would be cut before its
    // start: it keeps at least its start.
    fixture.loadLines({testLine(1000, 1000, "a"), testLine(1001, 3000, "b")});
    // The limit is 1001 - 1 = 1000, which is also the start, so the line is left with no length.
    QVERIFY(edits.extendEnds({0}, 100));
    QCOMPARE(fixture.line(0).end, 1000);
}

void TestPageTimeEdits::frameRate_data()
{
    QTest::addColumn<double>("factor");
    QTest::addColumn<int>("ms");
    QTest::addColumn<int>("scaled");
    QTest::newRow("23.976 to 25, 1 s") << PageTimeEdits::Fps23d976To25 << 1000 << 959;
    QTest::newRow("23.976 to 25, 1 min") << PageTimeEdits::Fps23d976To25 << 60000 << 57542;
    // One second times 25 / 23.976 is about 1042.7, so 1043 shows that the result is rounded and
    // not cut off. The one-minute cases depend more on the later digits of the factor.
    QTest::newRow("25 to 23.976, 1 s") << PageTimeEdits::Fps25To23d976 << 1000 << 1043;
    QTest::newRow("25 to 23.976, 1 min") << PageTimeEdits::Fps25To23d976 << 60000 << 62562;
}

void TestPageTimeEdits::frameRate()
{
    QFETCH(double, factor);
    QFETCH(int, ms);
    QFETCH(int, scaled);
    PageFixture fixture;
    PageTimeEdits edits(&fixture.view, &fixture.stack);
    // An empty table has nothing to scale, so the call is refused.
    QVERIFY(!edits.changeFrameRate(factor));
    // Equal start and end must still be equal after scaling, and a zero start has to stay zero.
    // Nothing is selected, as the change applies to the whole table.
    fixture.loadLines({testLine(ms, ms, "a", "甲"), testLine(0, ms, "b")});
    checkUndo(fixture, [&] { QVERIFY(edits.changeFrameRate(factor)); });
    QCOMPARE(fixture.line(0).start, scaled);
    QCOMPARE(fixture.line(0).end, scaled);
    QCOMPARE(fixture.line(1).start, 0);
    QCOMPARE(fixture.line(1).end, scaled);
}

void TestPageTimeEdits::fillTimes_data()
{
    QTest::addColumn<bool>("start");
    QTest::addColumn<int>("time");
    QTest::addColumn<int>("total");
    QTest::addColumn<int>("newStart");
    QTest::addColumn<int>("newEnd");
    QTest::newRow("start") << true << 9700 << 60000 << 9700 << 12000;
    QTest::newRow("start before zero") << true << -300 << 60000 << 0 << 12000;
    // The line is 10000 to 12000, so a start of 15000 lies past its end. The end is moved along to
    // 15000 instead of the start being refused.
    QTest::newRow("start after end takes the end") << true << 15000 << 60000 << 15000 << 15000;
    // The position is 100 ms past the total length, so it is cut back to 60000.
    QTest::newRow("end capped by length") << false << 60100 << 60000 << 10000 << 60000;
    QTest::newRow("end before start takes the start") << false << 8000 << 60000 << 8000 << 8000;
    // The time is first raised to 0, which lies before the start at 10000, so the start drops to 0
    // too.
    QTest::newRow("end before zero") << false << -50 << 60000 << 0 << 0;
    QTest::newRow("no video: no upper bound") << false << 70000 << 0 << 10000 << 70000;
}

void TestPageTimeEdits::fillTimes()
{
    QFETCH(bool, start);
    QFETCH(int, time);
    QFETCH(int, total);
    QFETCH(int, newStart);
    QFETCH(int, newEnd);
    PageFixture fixture;
    fixture.loadLines({testLine(10000, 12000, "a"), testLine(13000, 14000, "b")});
    PageTimeAlign align(&fixture.view, &fixture.stack);
    // Nothing is current yet, so there is no line to fill.
    QVERIFY(!align.fillStartTime(time, total));
    fixture.setCurrent(0);
    checkUndo(fixture, [&] {
        QVERIFY(start ? align.fillStartTime(time, total) : align.fillEndTime(time, total));
    });
    QCOMPARE(fixture.line(0).start, newStart);
    QCOMPARE(fixture.line(0).end, newEnd);
}

void TestPageTimeEdits::alignNextAndInsert()
{
    PageFixture fixture;
    SubCtx::SubtitleDialog styled = testLine(1000, 2000, "a");
    styled.attributes.insert(QStringLiteral("Style"), QStringLiteral("Top"));
    fixture.loadLines({styled, testLine(3000, 4000, "b")});
    PageTimeAlign align(&fixture.view, &fixture.stack);
    fixture.setCurrent(0);
    // One call sets two times: the end of the current line and the start of the next both become
    // 2500, which closes the gap between them.
    checkUndo(fixture, [&] { QVERIFY(align.alignNextDialog(2500, 60000)); });
    QCOMPARE(fixture.line(0).end, 2500);
    QCOMPARE(fixture.line(1).start, 2500);
    fixture.setCurrent(1);
    // Row 1 is the last, so only its end is set and no line is added after it.
    checkUndo(fixture, [&] { QVERIFY(align.alignNextDialog(5000, 60000)); });
    QCOMPARE(fixture.line(1).end, 5000);
    QCOMPARE(fixture.model()->rowCount(), 2);

    fixture.setCurrent(0);
    // The new line goes directly below the current row whatever its time is: 5000 in row 1,
    // although the line after it starts at 2500. It lasts one second and takes the style but not
    // the text.
    checkUndo(fixture, [&] { align.insertAfterWithVideoTime(5000); });
    QCOMPARE(fixture.model()->rowCount(), 3);
    const SubCtx::SubtitleDialog inserted = fixture.line(1);
    QCOMPARE(inserted.start, 5000);
    QCOMPARE(inserted.end, 6000);
    QCOMPARE(inserted.attributes.value("Style").toString(), QStringLiteral("Top"));
    QVERIFY(inserted.text.original.isEmpty());
}

void TestPageTimeEdits::clearTimeAndContent()
{
    PageFixture fixture;
    fixture.loadLines(fiveLines());
    PageTimeAlign align(&fixture.view, &fixture.stack);
    QVERIFY(!align.clearTime());
    fixture.select({4, 0, 2});
    checkUndo(fixture, [&] { QVERIFY(align.clearTime()); });
    for (int row : {0, 2, 4}) {
        QCOMPARE(fixture.line(row).start, 0);
        QCOMPARE(fixture.line(row).end, 0);
    }
    QCOMPARE(fixture.line(1).start, 3000);
    // Uses the selection made for clearTime, which therefore has to outlast that edit.
    checkUndo(fixture, [&] { QVERIFY(align.clearContent()); });
    QVERIFY(fixture.line(2).text.translation.isEmpty());
    QCOMPARE(fixture.line(3).text.original, QStringLiteral("line 3"));
}

void TestPageTimeEdits::alignOffsetSetting()
{
    GlobalSettings *settings = GlobalSettings::instance();
    // The settings object is shared by the whole process, so both values are written here before
    // the offset is read.
    settings->setSetting(GlobalSettings::AlignTimeValue, QStringLiteral("00:00:00,300"));
    settings->setSetting(GlobalSettings::AlignTime, QStringLiteral("advance"));
    // Advancing means earlier, hence the negative sign; the stored length itself has none.
    QCOMPARE(PageTimeAlign::alignTimeOffset(), -300);
    settings->setSetting(GlobalSettings::AlignTime, QStringLiteral("delay"));
    QCOMPARE(PageTimeAlign::alignTimeOffset(), 300);
}

void TestPageTimeEdits::eliminateOverlaps()
{
    PageFixture fixture;
    fixture.loadLines({testLine(0, 1500, "a"), testLine(1000, 2000, "b"), testLine(3000, 4000, "c"),
                       testLine(5000, 7000, "d"), testLine(4500, 8000, "e")});
    PageTimeEdits edits(&fixture.view, &fixture.stack);
    // A given row trims the line above it and row 0 has none. Its own overlap with row 1 is left
    // alone, as row 1 wasn't given.
    checkUndo(fixture, [&] { QVERIFY(!edits.eliminateOverlaps({0})); }, false);
    // Row 1 starts at 1000, so row 0 is cut from 1500 to 999. Here the neighbour in the table
    // counts, not the one in time: row 4 acts on row 3, although that one starts later.
    checkUndo(fixture, [&] { QVERIFY(edits.eliminateOverlaps({1, 4})); });
    QCOMPARE(fixture.line(0).end, 999);
    // Row 4 starts before row 3: its end may not go before its own start.
    QCOMPARE(fixture.line(3).start, 5000);
    QCOMPARE(fixture.line(3).end, 5000);
    // Row 2 isn't directly above a given row, so its end stays.
    QCOMPARE(fixture.line(2).end, 4000);
}

QTEST_MAIN(TestPageTimeEdits)
#include "tst_pagetimeedits.moc"
