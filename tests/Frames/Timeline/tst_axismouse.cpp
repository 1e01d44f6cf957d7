/*
 * Checks what mouse presses, drags, double clicks and hovering do on the time axis panel: moving
 * and resizing blocks, snapping to neighbours, selecting a time range, setting the flag and
 * choosing the cursor. Events are sent straight to a panel that is never shown, so its fixed size
 * and the 50 px/s scale decide what lies under each point. From top to bottom the points fall on
 * the ruler, the band of blocks and the waves area. Results are read from the panel's state and
 * from signal spies.
 */
#include "TimelineTestSupport.h"

#include "Timeline/AxisPanel.h"

#include <QApplication>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>

using namespace TimelineTest;

namespace {

// Mouse events straight to the panel, with the left button held between
// press and release as a real drag has it.
void send(AxisPanel &panel, QEvent::Type type, const QPoint &pos, Qt::MouseButtons buttons,
          Qt::MouseButton button = Qt::NoButton)
{
    // "button" is the one that caused the event and "buttons" those held after it. A move
    // therefore has no causing button, and a release no longer lists the left one as held.
    QMouseEvent event(type, pos, panel.mapToGlobal(pos), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(&panel, &event);
}

void drag(AxisPanel &panel, const QPoint &from, const QList<QPoint> &moves)
{
    // With no moves this is a plain click, released at the point of the press.
    send(panel, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    QPoint last = from;
    for (const QPoint &p : moves) {
        send(panel, QEvent::MouseMove, p, Qt::LeftButton);
        last = p;
    }
    send(panel, QEvent::MouseButtonRelease, last, Qt::NoButton, Qt::LeftButton);
}

QImage anyWaveform()
{
    // The content does not matter: the waves area reacts to the mouse only once some picture is
    // loaded.
    QImage image(3000, 20, QImage::Format_ARGB32);
    image.fill(QColor(0x4a, 0xf2, 0xa7));
    return image;
}

} // namespace

class TestAxisMouse : public QObject
{
    Q_OBJECT

private slots:
    void blockDrags_data();
    void blockDrags();
    void selectionDrags_data();
    void selectionDrags();
    void doubleClickSelectsBlock();
    void hoverCursor_data();
    void hoverCursor();
    void hitTestOverlapping();
};

void TestAxisMouse::blockDrags_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::addColumn<bool>("waves");
    QTest::addColumn<bool>("snapping");
    QTest::addColumn<QPoint>("press");
    QTest::addColumn<QList<QPoint>>("moves");
    QTest::addColumn<int>("newStart");
    QTest::addColumn<int>("newEnd");

    // At 50 px/s a pixel is 20 ms. Block 1 is 1000-3000 (x 50-150); block 2,
    // its neighbour, is 4000-5000 (x 200-250). The panel is 250 rows high,
    // so the waves area's halves meet at row 172.
    const bool on = true;
    const bool off = false;
    QTest::newRow("band: start edge") << 1000 << 3000 << off << off << QPoint(50, 60)
                                      << QList<QPoint>{ { 60, 60 } } << 1200 << 3000;
    // The press is one pixel outside the edge at x 150, yet the result is 140 * 20 = 2800 and not
    // 2780. A dragged edge takes the time under the mouse, not the distance moved.
    QTest::newRow("band: end edge") << 1000 << 3000 << off << off << QPoint(151, 60)
                                    << QList<QPoint>{ { 140, 60 } } << 1000 << 2800;
    // A moved block follows the distance from the press instead: 20 px to the right add 400 ms to
    // both ends. The changes in height have no effect.
    QTest::newRow("band: move") << 1000 << 3000 << off << off << QPoint(100, 60)
                                << QList<QPoint>{ { 110, 61 }, { 120, 58 } } << 1400 << 3400;
    // In the waves area the upper half grabs a block's start border and the lower half its end
    // border.
    QTest::newRow("waves: start border, upper half") << 1000 << 3000 << on << off << QPoint(49, 110)
                                                    << QList<QPoint>{ { 40, 110 } } << 800 << 3000;
    QTest::newRow("waves: end border, lower half") << 1000 << 3000 << on << off << QPoint(150, 200)
                                                  << QList<QPoint>{ { 170, 200 } } << 1000 << 3400;
    // At x 160 the dragged start reaches 3200 and passes the end at 3000, so the old end becomes
    // the start. The second move shows that the drag goes on with the other edge: 170 * 20 = 3400.
    QTest::newRow("start pulled over the end flips the block")
        << 1000 << 3000 << off << off << QPoint(50, 60) << QList<QPoint>{ { 160, 60 }, { 170, 60 } } << 3000 << 3400;
    QTest::newRow("end pulled over the start flips the block")
        << 1000 << 3000 << off << off << QPoint(150, 60) << QList<QPoint>{ { 40, 60 }, { 30, 60 } } << 600 << 1000;
    QTest::newRow("start never below 0") << 1000 << 3000 << off << off << QPoint(50, 60)
                                         << QList<QPoint>{ { -30, 60 } } << 0 << 3000;
    // 80 px to the left would give a start of -600. The move stops at 0 and keeps the length of
    // 2000, whereas a dragged start edge, as in the row above, leaves the end in place.
    QTest::newRow("move never below 0") << 1000 << 3000 << off << off << QPoint(100, 60)
                                        << QList<QPoint>{ { 20, 60 } } << 0 << 2000;
    // The press grabs the end at x 50. The start is not touched by the mouse, but it is still
    // raised from -500 to 0.
    QTest::newRow("a block that came in before 0 leaves the drag from 0")
        << -500 << 1000 << off << off << QPoint(50, 60) << QList<QPoint>{ { 60, 60 } } << 0 << 1200;
    // x 198 is 3960 ms, two pixels short of the neighbour's start at 4000, which is near enough to
    // snap. The next row makes the same drag without snapping.
    QTest::newRow("snapping: end onto the neighbour's start")
        << 1000 << 3000 << off << on << QPoint(150, 60) << QList<QPoint>{ { 198, 60 } } << 1000 << 4000;
    QTest::newRow("no snapping when off") << 1000 << 3000 << off << off << QPoint(150, 60)
                                          << QList<QPoint>{ { 198, 60 } } << 1000 << 3960;
    // 199 px bring the start to 4980, one pixel from the neighbour's end at 5000. Both ends then
    // shift by the missing 20 ms.
    QTest::newRow("snapping: moved start onto the neighbour's end keeps the length")
        << 1000 << 3000 << off << on << QPoint(100, 60) << QList<QPoint>{ { 299, 60 } } << 5000 << 7000;
    // 48 px bring the end to 3960. It snaps to 4000, and the start goes from 1960 to 2000 so that
    // the length stays.
    QTest::newRow("snapping: moved end onto the neighbour's start, the start follows")
        << 1000 << 3000 << off << on << QPoint(100, 60) << QList<QPoint>{ { 148, 60 } } << 2000 << 4000;
    // The dragged start at 1060 is two pixels from the block's own end at 1100, a gap that does
    // snap to a neighbour. Snapping here would leave a block of no length.
    QTest::newRow("snapping: the block's own other edge is no candidate")
        << 1000 << 1100 << off << on << QPoint(50, 60) << QList<QPoint>{ { 53, 60 } } << 1060 << 1100;
}

void TestAxisMouse::blockDrags()
{
    QFETCH(int, start);
    QFETCH(int, end);
    QFETCH(bool, waves);
    QFETCH(bool, snapping);
    QFETCH(QPoint, press);
    QFETCH(QList<QPoint>, moves);
    QFETCH(int, newStart);
    QFETCH(int, newEnd);

    AxisPanel panel;
    panel.resize(3000, 250);
    panel.addDialogBlock(block(1, start, end));
    panel.addDialogBlock(block(2, 4000, 5000));
    if (waves)
        panel.loadWavesImage(anyWaveform(), 50);
    panel.setAdsorbEnabled(snapping);
    QSignalSpy changed(&panel, &AxisPanel::dialogBlockChanged);
    QSignalSpy selected(&panel, &AxisPanel::dialogBlockSelected);

    drag(panel, press, moves);

    const AxisPanel::DialogBlock *moved = panel.findDialogBlockByKey(1);
    QCOMPARE(moved->start, newStart);
    QCOMPARE(moved->end, newEnd);
    // One signal for the whole drag, however many moves it had. It carries the same object that
    // the lookup by key returns, so the block is changed in place.
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).value<AxisPanel::DialogBlock *>(), moved);
    QCOMPARE(selected.count(), 1);
    QCOMPARE(panel.findDialogBlockByKey(2)->start, 4000); // the neighbour stays
    QCOMPARE(panel.findDialogBlockByKey(2)->end, 5000);
    // After the drag the block is found at its new place.
    QCOMPARE(panel.findDialogBlockByTime(newStart + (newEnd - newStart) / 2), moved);
}

void TestAxisMouse::selectionDrags_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<bool>("waves");
    QTest::addColumn<QPoint>("press");
    QTest::addColumn<QList<QPoint>>("moves");
    QTest::addColumn<int>("newFrom");
    QTest::addColumn<int>("newTo");
    QTest::addColumn<int>("flag");
    QTest::addColumn<int>("adjusted");

    // -1 stands for no selection and, in the flag column, for no flag. The press at x 500 sets the
    // flag to 500 * 20 = 10000.
    QTest::newRow("press in the waves area sets the flag and clears the selection")
        << 6000 << 7000 << true << QPoint(500, 150) << QList<QPoint>{} << -1 << -1 << 10000 << 0;
    // The press point sets the flag and is also one end of the new range. Drawing a new selection
    // does not count as adjusting one, so no signal is expected.
    QTest::newRow("new selection") << -1 << -1 << true << QPoint(300, 150) << QList<QPoint>{ { 350, 150 } }
                                   << 6000 << 7000 << 6000 << 0;
    QTest::newRow("new selection never starts below 0")
        << -1 << -1 << true << QPoint(30, 150) << QList<QPoint>{ { -20, 150 } } << 0 << 600 << 600 << 0;
    // Grabbing a border of the selection leaves the flag alone. The press is in the upper half and
    // still gets the end, so the rule of halves for block borders does not apply here.
    QTest::newRow("selection end dragged") << 6000 << 7000 << true << QPoint(350, 150)
                                           << QList<QPoint>{ { 360, 150 } } << 6000 << 7200 << -1 << 1;
    // x 400 is 8000, past the end at 7000. The old end becomes the start, and the second move
    // carries the other border on to 8200.
    QTest::newRow("selection start dragged past the end")
        << 6000 << 7000 << true << QPoint(300, 150) << QList<QPoint>{ { 400, 150 }, { 410, 150 } } << 7000 << 8200
        << -1 << 1;
    // An unset border of -1 would fall at about x 0, within reach of this press. It must not be
    // taken for one to drag, so the flag is set to 2 * 20 = 40.
    QTest::newRow("without a selection a press near 0 starts a new one")
        << -1 << -1 << true << QPoint(2, 150) << QList<QPoint>{} << -1 << -1 << 40 << 0;
    QTest::newRow("before a picture is loaded the waves area does not react")
        << -1 << -1 << false << QPoint(300, 150) << QList<QPoint>{ { 350, 150 } } << -1 << -1 << -1 << 0;
}

void TestAxisMouse::selectionDrags()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(bool, waves);
    QFETCH(QPoint, press);
    QFETCH(QList<QPoint>, moves);
    QFETCH(int, newFrom);
    QFETCH(int, newTo);
    QFETCH(int, flag);
    QFETCH(int, adjusted);

    AxisPanel panel;
    panel.resize(3000, 250);
    if (waves)
        panel.loadWavesImage(anyWaveform(), 50);
    panel.setSelectionAreaTimeRange(from, to);
    // The spies are attached after the starting selection is set, so that call cannot add to the
    // counts.
    QSignalSpy adjustedSpy(&panel, &AxisPanel::selectionAreaAdjusted);
    QSignalSpy changed(&panel, &AxisPanel::dialogBlockChanged);
    drag(panel, press, moves);
    QCOMPARE(panel.selectionAreaFrom(), newFrom);
    QCOMPARE(panel.selectionAreaTo(), newTo);
    QCOMPARE(panel.flagTime(), flag);
    QCOMPARE(adjustedSpy.count(), adjusted);
    QCOMPARE(changed.count(), 0);
}

void TestAxisMouse::doubleClickSelectsBlock()
{
    AxisPanel panel;
    panel.resize(3000, 250);
    panel.addDialogBlock(block(1, 1000, 3000));
    QSignalSpy selected(&panel, &AxisPanel::dialogBlockSelected);
    QSignalSpy changed(&panel, &AxisPanel::dialogBlockChanged);

    // A click without moving sideways neither changes nor selects.
    drag(panel, QPoint(100, 60), { QPoint(100, 70) });
    QCOMPARE(selected.count(), 0);
    QCOMPARE(changed.count(), 0);
    QCOMPARE(panel.findDialogBlockByKey(1)->start, 1000);

    // The first click of the pair is left out, so the selection must come from the double click
    // event itself.
    send(panel, QEvent::MouseButtonDblClick, QPoint(100, 60), Qt::LeftButton, Qt::LeftButton);
    send(panel, QEvent::MouseButtonRelease, QPoint(100, 60), Qt::NoButton, Qt::LeftButton);
    QCOMPARE(selected.count(), 1);
    QCOMPARE(selected.at(0).at(0).value<AxisPanel::DialogBlock *>()->key, qint64(1));
    // The selected time range takes over the block's own start and end.
    QCOMPARE(panel.selectionAreaFrom(), 1000);
    QCOMPARE(panel.selectionAreaTo(), 3000);
    QCOMPARE(changed.count(), 0);
}

void TestAxisMouse::hoverCursor_data()
{
    QTest::addColumn<QPoint>("pos");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("shape");
    QTest::newRow("start edge") << QPoint(52, 50) << int(AxisPanel::HitBlockStart) << int(Qt::SizeHorCursor);
    QTest::newRow("end edge") << QPoint(148, 90) << int(AxisPanel::HitBlockEnd) << int(Qt::SizeHorCursor);
    QTest::newRow("inside") << QPoint(100, 60) << int(AxisPanel::HitBlockInside) << int(Qt::SizeAllCursor);
    QTest::newRow("ruler") << QPoint(100, 10) << int(AxisPanel::HitNone) << int(Qt::ArrowCursor);
    // The same border that gives a resize cursor in the upper half is plain waves area here. Where
    // one block's end meets another's start, both can thus be grabbed.
    QTest::newRow("waves, start border, lower half") << QPoint(50, 200) << int(AxisPanel::HitWaves)
                                                     << int(Qt::ArrowCursor);
    QTest::newRow("waves, end border, lower half") << QPoint(150, 200) << int(AxisPanel::HitWavesEnd)
                                                   << int(Qt::SizeHorCursor);
    QTest::newRow("waves, start border, upper half") << QPoint(50, 100) << int(AxisPanel::HitWavesStart)
                                                     << int(Qt::SizeHorCursor);
}

void TestAxisMouse::hoverCursor()
{
    QFETCH(QPoint, pos);
    QFETCH(int, kind);
    QFETCH(int, shape);
    AxisPanel panel;
    panel.resize(3000, 250);
    panel.addDialogBlock(block(1, 1000, 3000));
    panel.loadWavesImage(anyWaveform(), 50);
    QCOMPARE(int(panel.hitTarget(pos).kind), kind);
    // Starts on the ruler, far from the block, so that the next move really enters the tested spot
    // and has to update the cursor.
    send(panel, QEvent::MouseMove, QPoint(1000, 10), Qt::NoButton);
    send(panel, QEvent::MouseMove, pos, Qt::NoButton);
    QCOMPARE(int(panel.cursor().shape()), shape);
}

void TestAxisMouse::hitTestOverlapping()
{
    // Among overlapping blocks the one added first answers, even when a
    // block added later starts earlier; a long block far to the left that
    // reaches the point is found too.
    AxisPanel panel;
    panel.resize(60000, 250);
    panel.addDialogBlock(block(10, 20000, 30000));
    panel.addDialogBlock(block(11, 0, 1000000));
    // 2000 blocks, each 300 ms long and starting every 400 ms: 15 px wide with gaps of 5 px. The
    // last one ends at 899900 ms.
    for (int i = 0; i < 2000; ++i)
        panel.addDialogBlock(block(100 + i, 100000 + i * 400, 100000 + i * 400 + 300));
    // x 1250 is 25000 ms, inside both block 10 and block 11.
    const AxisPanel::Hit first = panel.hitTarget(QPoint(1250, 60));
    QCOMPARE(first.kind, AxisPanel::HitBlockInside);
    QCOMPARE(first.block->key, qint64(10));
    // x 40000 is 800000 ms, where one of the short blocks starts as well. Block 11 was added
    // before it and must be found although its own start lies 800000 ms back.
    const AxisPanel::Hit wide = panel.hitTarget(QPoint(40000, 60));
    QCOMPARE(wide.block->key, qint64(11));
    const AxisPanel::Hit edge = panel.hitTarget(QPoint(5000 + 20 * 10, 60)); // block 110 starts at x 5200
    QCOMPARE(edge.kind, AxisPanel::HitBlockInside); // block 11 was added first and holds the point
    // With the long block gone, the same point falls through to block 110, which starts at 100000
    // + 10 * 400 = 104000 ms, or x 5200.
    panel.removeDialogBlock(11);
    const AxisPanel::Hit after = panel.hitTarget(QPoint(5200, 60));
    QCOMPARE(after.kind, AxisPanel::HitBlockStart);
    QCOMPARE(after.block->key, qint64(110));
}

QTEST_MAIN(TestAxisMouse)
#include "tst_axismouse.moc"
