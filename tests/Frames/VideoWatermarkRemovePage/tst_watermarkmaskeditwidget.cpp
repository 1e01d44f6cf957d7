/*
 * Exercises the mask editor alone, without the page, by sending mouse events to its window and
 * reading back rectangles, signals, cursors and painted pixels. The Editor helper stands in for
 * the page: it builds the rectangles and stores each position the widget proposes, since the
 * widget itself only reports drags through updateMaskRect. Most tests are tables of press points
 * and moves with the outcome worked out in editor pixels. The numbers rest on the fixed editor
 * size and on QRect's inclusive corners, so changing a handle size, the minimum of 11 pixels or
 * the close zone means going through the tables again.
 */
#include "VideoWatermarkRemovePage/VideoWatermarkMaskEditWidget.h"

#include <QSignalSpy>
#include <QTest>
#include <QWindow>

Q_DECLARE_METATYPE(QList<QRect>)
Q_DECLARE_METATYPE(QList<QPoint>)

namespace {

// Rectangles are clipped to x from 0 to 400 and y from 0 to 300, so a right edge may equal the
// width itself, one beyond the last pixel 399.
const QSize EditorSize(400, 300);

// The editor as its own top-level window, so that the test's mouse events go
// through the window system's path (press, synthesized moves, implicit grab)
// exactly as a user's do.
struct Editor
{
    // Comes first because the three spies below are built from its address.
    VideoWatermarkMaskEditWidget widget;
    QSignalSpy created{&widget, &VideoWatermarkMaskEditWidget::createMaskRect};
    QSignalSpy updated{&widget, &VideoWatermarkMaskEditWidget::updateMaskRect};
    QSignalSpy switched{&widget, &VideoWatermarkMaskEditWidget::switchMaskRect};

    // The rectangles in list order, the first made by reset as the page does
    // and placed as by the user; the last one is current. Proposed drag steps
    // are stored as the page stores them.
    explicit Editor(const QList<QRect> &rects)
    {
        widget.setFixedSize(EditorSize);
        // Leaves exactly one rectangle, which is why the loop below places the first entry and
        // creates only the others.
        widget.resetMaskEditManager();
        WatermarkMaskEditManager *manager = widget.getWatermarkMaskMaskEditManager();
        for (int i = 0; i < rects.size(); ++i) {
            if (i == 0) {
                // Without clearing the placeholder mark, the first drawing in a test would replace
                // this rectangle instead of adding one.
                manager->getCurrentMaskEdit()->setEditRect(rects.at(0));
                manager->getCurrentMaskEdit()->setPlaceholder(false);
            }
            else
                manager->createWatermarkMaskEdit(rects.at(i));
        }
        // A drag has no effect on the rectangles unless someone answers the signal. Without this
        // connection every drag test would see them stay where they were.
        QObject::connect(&widget, &VideoWatermarkMaskEditWidget::updateMaskRect, &widget,
                         [](WatermarkMaskEdit *edit, const QRect &rect) { edit->setEditRect(rect); });
        widget.show();
        // Mouse events are sent to the native window, which has to be on screen before it can
        // handle them.
        QVERIFY(QTest::qWaitForWindowExposed(&widget));
    }
    QWindow *window() const { return widget.windowHandle(); }
    WatermarkMaskEditManager *manager() const { return widget.getWatermarkMaskMaskEditManager(); }
    QList<QRect> rects() const
    {
        QList<QRect> result;
        for (const WatermarkMaskEdit *edit : manager()->edits())
            result << edit->getEditRect();
        return result;
    }
    // Gives -1 if the current rectangle is not in the list, so a stale current one cannot pass for
    // a valid index.
    int currentIndex() const { return int(manager()->edits().indexOf(manager()->getCurrentMaskEdit())); }

    // The same event as moveTo; the two names only tell a reader whether a button is held at that
    // moment.
    void hover(const QPoint &point) { QTest::mouseMove(window(), point); }
    void press(const QPoint &point, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mousePress(window(), button, Qt::NoModifier, point);
    }
    void moveTo(const QPoint &point) { QTest::mouseMove(window(), point); }
    void release(const QPoint &point, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mouseRelease(window(), button, Qt::NoModifier, point);
    }
    // A left drag: the pointer rests on the start (hover sets the edit mode),
    // presses, passes every step and is released on the last point.
    void drag(const QPoint &from, const QList<QPoint> &steps)
    {
        // Moving there first is needed, because the press acts on the mode that the hover has
        // chosen.
        hover(from);
        press(from);
        for (const QPoint &step : steps)
            moveTo(step);
        // With no steps this is a plain click, released where it was pressed.
        release(steps.isEmpty() ? from : steps.last());
    }
    // Renders the widget anew at each call, so it shows the state after the latest event.
    QColor pixel(const QPoint &point) { return widget.grab().toImage().pixelColor(point); }
};

// The mask's fill over the window colour: red clearly above green and blue.
bool looksMasked(const QColor &color)
{
    // Compares channels with each other and not with fixed colours, so any grey window colour
    // gives differences of 0 and counts as unmasked.
    return color.red() - color.green() > 40 && color.red() - color.blue() > 40;
}

// The close cross: light grey lines near the centre of its square.
bool crossNear(const QImage &image, const QPoint &centre)
{
    // Searches 5 x 5 pixels, so that a line drawn a pixel beside the computed centre is still
    // found.
    for (int dx = -2; dx <= 2; ++dx) {
        for (int dy = -2; dy <= 2; ++dy) {
            const QColor c = image.pixelColor(centre + QPoint(dx, dy));
            if (c.green() > 100 && qAbs(c.red() - c.green()) < 40 && qAbs(c.blue() - c.green()) < 40)
                return true;
        }
    }
    return false;
}

// Both corners belong to the rectangle, so its last pixels are at x 199 and y 179. The handle and
// drag tables count from these edges.
const QRect Base(QPoint(100, 100), QPoint(199, 179)); // 100 x 80

} // namespace

// Each test with a _data partner runs once per row, and each row builds a fresh Editor, so no
// rectangle or signal count carries over.
class TestWatermarkMaskEditWidget : public QObject
{
    Q_OBJECT

private slots:
    void drawing_data();
    void drawing();
    void rubberBandOnlyBelowFiveRects_data();
    void rubberBandOnlyBelowFiveRects();
    void handlesSetModeAndCursor_data();
    void handlesSetModeAndCursor();
    void dragging_data();
    void dragging();
    void closeZones_data();
    void closeZones();
    void crossDrawn_data();
    void crossDrawn();
    void deleteEditRectKeepsTheLastOne();
    void overlapEarlierWins();
    void hoverMovesAndLeaves();
    void rightButtonDoesNothing();
    void placeholderGivesWayToTheFirstDrawing_data();
    void placeholderGivesWayToTheFirstDrawing();
};

// Covers the direction, the clipping, the minimum size and the greatest number of rectangles. Only
// the press point and the last point decide the result.
void TestWatermarkMaskEditWidget::drawing_data()
{
    QTest::addColumn<QList<QRect>>("existing");
    QTest::addColumn<QList<QPoint>>("path"); // press point, then the moves
    QTest::addColumn<QRect>("expected");      // null: nothing created

    const QList<QRect> one{QRect(10, 10, 50, 50)};
    QTest::newRow("plain") << one << QList<QPoint>{{200, 100}, {230, 120}, {260, 150}}
                           << QRect(QPoint(200, 100), QPoint(260, 150));
    QTest::newRow("drawn backwards") << one << QList<QPoint>{{260, 150}, {200, 100}}
                                     << QRect(QPoint(200, 100), QPoint(260, 150));
    // The pointer ends at 420, 330 outside the editor, and the corner is pulled back to 400, 300.
    QTest::newRow("past right and bottom") << one << QList<QPoint>{{350, 250}, {420, 330}}
                                           << QRect(QPoint(350, 250), QPoint(400, 300));
    QTest::newRow("past left and top") << one << QList<QPoint>{{80, 90}, {-30, -20}}
                                       << QRect(QPoint(0, 0), QPoint(80, 90));
    // From 200 to 210 with both ends is 11 pixels, the smallest width that is kept; the next row
    // ends at 209 and gives 10.
    QTest::newRow("exactly 11 wide") << one << QList<QPoint>{{200, 100}, {210, 150}}
                                     << QRect(QPoint(200, 100), QPoint(210, 150));
    QTest::newRow("10 wide") << one << QList<QPoint>{{200, 100}, {209, 150}} << QRect();
    QTest::newRow("10 high") << one << QList<QPoint>{{200, 100}, {260, 109}} << QRect();
    // The size is judged after clipping: 290 to 340 is cut to 290 to 300, which still leaves 11.
    QTest::newRow("11 high after clipping") << one << QList<QPoint>{{200, 290}, {260, 340}}
                                            << QRect(QPoint(200, 290), QPoint(260, 300));
    // However far the pointer went in between, ending on the press point leaves nothing to create.
    QTest::newRow("back at the press point") << one << QList<QPoint>{{200, 100}, {260, 150}, {200, 100}}
                                             << QRect();
    // Four rectangles leave room for a fifth. The row after it starts with five, and the same drag
    // creates nothing.
    QTest::newRow("fifth") << QList<QRect>{{0, 0, 20, 20}, {30, 0, 20, 20}, {60, 0, 20, 20}, {90, 0, 20, 20}}
                           << QList<QPoint>{{200, 100}, {260, 150}} << QRect(QPoint(200, 100), QPoint(260, 150));
    QTest::newRow("sixth")
        << QList<QRect>{{0, 0, 20, 20}, {30, 0, 20, 20}, {60, 0, 20, 20}, {90, 0, 20, 20}, {120, 0, 20, 20}}
        << QList<QPoint>{{200, 100}, {260, 150}} << QRect();
}

// A null expected rectangle means that the drag must leave the list and the signals untouched.
void TestWatermarkMaskEditWidget::drawing()
{
    QFETCH(QList<QRect>, existing);
    QFETCH(QList<QPoint>, path);
    QFETCH(QRect, expected);
    Editor editor(existing);
    editor.drag(path.first(), path.mid(1));

    if (expected.isNull()) {
        QCOMPARE(editor.rects(), existing);
        QCOMPARE(editor.created.count(), 0);
        return;
    }
    QCOMPARE(editor.rects(), existing + QList<QRect>{expected});
    // The new rectangle is put at the end of the list and becomes current at once.
    QCOMPARE(editor.currentIndex(), existing.size());
    QCOMPARE(editor.created.count(), 1);
    QCOMPARE(editor.created.at(0).at(0).value<WatermarkMaskEdit *>(), editor.manager()->getCurrentMaskEdit());
    // Creating a rectangle changes the current one but is announced by the creation signal alone,
    // so a listener must not wait for a switch as well.
    QCOMPARE(editor.switched.count(), 0);
    QCOMPARE(editor.updated.count(), 0);
    // A new rectangle keeps the default origin until the page places it.
    QCOMPARE(editor.manager()->getCurrentMaskEdit()->getOriginRect(), QRect(1, 1, 100, 100));
}

void TestWatermarkMaskEditWidget::rubberBandOnlyBelowFiveRects_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("bandShown");
    QTest::newRow("four") << 4 << true;
    QTest::newRow("five") << 5 << false;
}

void TestWatermarkMaskEditWidget::rubberBandOnlyBelowFiveRects()
{
    QFETCH(int, count);
    QFETCH(bool, bandShown);
    QList<QRect> rects;
    // Small squares along the top edge, well clear of the drag from 200, 100 to 300, 200, so the
    // pixel tested lies over empty space.
    for (int i = 0; i < count; ++i)
        rects << QRect(i * 30, 0, 20, 20);
    Editor editor(rects);
    editor.hover({200, 100});
    editor.press({200, 100});
    editor.moveTo({300, 200});
    // Halfway along both sides of the band and sampled before the release, so this is the band
    // being drawn and not a finished rectangle.
    QCOMPARE(looksMasked(editor.pixel({250, 150})), bandShown);
    editor.release({300, 200});
    QCOMPARE(editor.manager()->getCount(), bandShown ? count + 1 : count);
    // A point outside the drawn area: it proves that the colour test does not take the bare window
    // for a mask.
    QVERIFY(!looksMasked(editor.pixel({350, 250})));

    if (!bandShown) {
        // Once one is deleted through its cross, drawing works again.
        const QRect last = rects.last();
        // The last square has its right edge at 139 and its top at 0, so this is 124, 10, the
        // middle of its close zone.
        editor.hover({last.right() - 15, last.top() + 10});
        editor.press({last.right() - 15, last.top() + 10});
        editor.release({last.right() - 15, last.top() + 10});
        QCOMPARE(editor.manager()->getCount(), 4);
        editor.drag({200, 100}, {{300, 200}});
        QCOMPARE(editor.manager()->getCount(), 5);
        QCOMPARE(editor.rects().last(), QRect(QPoint(200, 100), QPoint(300, 200)));
    }
}

// Fixes the hit zones around a rectangle. Modes 1 to 4 are the corners, 5 to 8 the middles of the
// top, bottom, left and right edges, and 9 is the inside.
void TestWatermarkMaskEditWidget::handlesSetModeAndCursor_data()
{
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("cursor");

    QTest::newRow("top-left corner") << Base << QPoint(100, 100) << 1 << int(Qt::SizeFDiagCursor);
    // A corner zone reaches 3 pixels inwards from the corner pixel: 103, 103 still belongs to it,
    // while x 104 in the next row is already the inside.
    QTest::newRow("top-left inner edge") << Base << QPoint(103, 103) << 1 << int(Qt::SizeFDiagCursor);
    QTest::newRow("just off top-left") << Base << QPoint(104, 100) << 9 << int(Qt::SizeAllCursor);
    QTest::newRow("top-right") << Base << QPoint(196, 103) << 2 << int(Qt::SizeBDiagCursor);
    QTest::newRow("bottom-left") << Base << QPoint(100, 179) << 3 << int(Qt::SizeBDiagCursor);
    QTest::newRow("bottom-right") << Base << QPoint(199, 176) << 4 << int(Qt::SizeFDiagCursor);
    // On the top edge 153 is the last x of the middle handle; at 154 the pointer is back in the
    // moving zone.
    QTest::newRow("top middle") << Base << QPoint(153, 100) << 5 << int(Qt::SizeVerCursor);
    QTest::newRow("off top middle") << Base << QPoint(154, 100) << 9 << int(Qt::SizeAllCursor);
    QTest::newRow("bottom middle") << Base << QPoint(145, 176) << 6 << int(Qt::SizeVerCursor);
    QTest::newRow("left middle") << Base << QPoint(100, 143) << 7 << int(Qt::SizeHorCursor);
    QTest::newRow("right middle") << Base << QPoint(199, 135) << 8 << int(Qt::SizeHorCursor);
    QTest::newRow("inside") << Base << QPoint(150, 120) << 9 << int(Qt::SizeAllCursor);
    // On an 11 x 11 rectangle the zones overlap; corners come first, then the
    // edge middles in their order.
    const QRect small(QPoint(10, 10), QPoint(20, 20));
    QTest::newRow("small corner over top middle") << small << QPoint(13, 12) << 1 << int(Qt::SizeFDiagCursor);
    QTest::newRow("small top over left") << small << QPoint(15, 13) << 5 << int(Qt::SizeVerCursor);
    QTest::newRow("small left") << small << QPoint(11, 15) << 7 << int(Qt::SizeHorCursor);
    // The same 3 pixels counted from the far corner: 20 - 3 = 17.
    QTest::newRow("small bottom-right") << small << QPoint(17, 17) << 4 << int(Qt::SizeFDiagCursor);
}

void TestWatermarkMaskEditWidget::handlesSetModeAndCursor()
{
    QFETCH(QRect, rect);
    QFETCH(QPoint, point);
    QFETCH(int, mode);
    QFETCH(int, cursor);
    Editor editor({rect});
    // Starts on empty space, so that the cursor checked afterwards has really been set by entering
    // the rectangle.
    editor.hover({300, 250});
    QCOMPARE(editor.widget.cursor().shape(), Qt::ArrowCursor);
    editor.hover(point);
    QCOMPARE(editor.manager()->getCurrentMaskEdit()->editMode(), mode);
    QCOMPARE(int(editor.widget.cursor().shape()), cursor);
    QVERIFY(editor.manager()->getCurrentMaskEdit()->isHover());
}

// Each row gives a press point with its moves, and the rectangle expected after each move. Offsets
// are counted from the press point and not from the previous move.
void TestWatermarkMaskEditWidget::dragging_data()
{
    QTest::addColumn<QList<QPoint>>("path"); // press point, then the moves
    QTest::addColumn<QList<QRect>>("after"); // the rectangle after each move

    const QPoint inside(150, 140);
    QTest::newRow("move") << QList<QPoint>{inside, {170, 150}}
                          << QList<QRect>{Base.translated(20, 10)};
    // To x 60 is 90 to the left, so the left edge goes from 100 to 10. To x 0 would be 150, but
    // the edge stops at 0. The last move still shifts it 10 down, as each direction is limited on
    // its own.
    QTest::newRow("move against the left border")
        << QList<QPoint>{inside, {60, 140}, {0, 140}, {-40, 150}}
        << QList<QRect>{Base.translated(-90, 0), Base.translated(-100, 0), Base.translated(-100, 10)};
    // Moving never changes the size: pushed into the corner, the rectangle ends at 400, 300 and
    // still measures 100 x 80.
    QTest::newRow("move against the right and bottom border")
        << QList<QPoint>{inside, {600, 500}} << QList<QRect>{QRect(QPoint(301, 221), QPoint(400, 300))};
    // The last move gives no new proposal, so the rectangle stays where the move before had put
    // it.
    QTest::newRow("back at the press point proposes nothing")
        << QList<QPoint>{inside, {170, 150}, inside} << QList<QRect>{Base.translated(20, 10), Base.translated(20, 10)};
    // The handle keeps its distance from the pointer: 250 - 198 = 52 and 200 - 178 = 22 take the
    // corner from 199, 179 to 251, 201.
    QTest::newRow("bottom-right handle")
        << QList<QPoint>{{198, 178}, {250, 200}} << QList<QRect>{QRect(QPoint(100, 100), QPoint(251, 201))};
    QTest::newRow("bottom-right handle past the border")
        << QList<QPoint>{{198, 178}, {500, 400}} << QList<QRect>{QRect(QPoint(100, 100), QPoint(400, 300))};
    // A move of 49 puts the left edge at 149. One of 94 would put it at 194 and leave 6 pixels, so
    // it is ignored. One of 87 puts it at 187 and leaves 13, which is accepted again within the
    // same drag.
    QTest::newRow("left handle below the minimum and back")
        << QList<QPoint>{{101, 139}, {150, 139}, {195, 139}, {188, 139}}
        << QList<QRect>{QRect(QPoint(149, 100), QPoint(199, 179)), QRect(QPoint(149, 100), QPoint(199, 179)),
                        QRect(QPoint(187, 100), QPoint(199, 179))};
    // The top edge would pass the bottom one. The rectangle is not turned over; it just stays as
    // it was.
    QTest::newRow("top handle past the bottom")
        << QList<QPoint>{{150, 101}, {150, 300}} << QList<QRect>{Base};
    // The left edge moves by 11 to 89, while the top edge would land at -51 and is held at 0.
    QTest::newRow("top-left handle past the top")
        << QList<QPoint>{{101, 101}, {90, -50}} << QList<QRect>{QRect(QPoint(89, 0), QPoint(199, 179))};
}

void TestWatermarkMaskEditWidget::dragging()
{
    QFETCH(QList<QPoint>, path);
    QFETCH(QList<QRect>, after);
    // Base comes last and so is current. The small one before it is there to show that a drag
    // touches no other rectangle.
    Editor editor({QRect(10, 10, 40, 40), Base});
    editor.hover(path.first());
    editor.press(path.first());
    for (int i = 1; i < path.size(); ++i) {
        editor.moveTo(path.at(i));
        QCOMPARE(editor.rects().at(1), after.at(i - 1));
    }
    const int proposals = editor.updated.count();
    editor.release(path.last());
    // The release ends the drag without a further proposal, so the last move has already given the
    // final place.
    QCOMPARE(editor.updated.count(), proposals);
    QCOMPARE(editor.rects().at(0), QRect(10, 10, 40, 40));
    QCOMPARE(editor.switched.count(), 0);
    QCOMPARE(editor.created.count(), 0);
    for (const QList<QVariant> &arguments : editor.updated) {
        const QRect proposed = arguments.at(1).toRect();
        // Checks every proposal and not only the stored result, so the widget may never even
        // suggest a rectangle below the minimum of 11.
        QVERIFY2(proposed.width() >= 11 && proposed.height() >= 11, qPrintable(QString::number(proposed.width())));
    }
    // The cursor goes back to the arrow on release, even where the pointer still lies inside the
    // rectangle.
    QCOMPARE(editor.widget.cursor().shape(), Qt::ArrowCursor);
}

// The close zone runs from 20 to 10 pixels left of the right edge and from 5 to 15 below the top,
// ends included. For the rectangle b this is x 279 to 289 and y 15 to 25.
void TestWatermarkMaskEditWidget::closeZones_data()
{
    QTest::addColumn<QList<QRect>>("rects"); // the last one is current
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<int>("deleted");  // index, -1 for none
    QTest::addColumn<bool>("dragged"); // the press began a drag instead

    const QRect a(QPoint(10, 10), QPoint(109, 89));
    const QRect b(QPoint(200, 10), QPoint(299, 89));
    const QRect c(QPoint(10, 150), QPoint(109, 229));
    QTest::newRow("cross of the middle one") << QList<QRect>{a, b, c} << QPoint(284, 20) << 1 << false;
    QTest::newRow("zone corners included") << QList<QRect>{a, b, c} << QPoint(279, 15) << 1 << false;
    QTest::newRow("zone far corner included") << QList<QRect>{a, b, c} << QPoint(289, 25) << 1 << false;
    // One pixel to the right of the zone the press lands on the rectangle itself, so it makes it
    // current and begins a move.
    QTest::newRow("beside the zone") << QList<QRect>{a, b, c} << QPoint(290, 20) << -1 << true;
    QTest::newRow("below the zone") << QList<QRect>{a, b, c} << QPoint(284, 26) << -1 << true;
    // The zone still takes the press on a lone rectangle, so it is neither deleted nor moved.
    QTest::newRow("the only rectangle") << QList<QRect>{a} << QPoint(94, 20) << -1 << false;
    // Too small for a cross to be drawn, the zone still reacts.
    QTest::newRow("small rectangle") << QList<QRect>{a, QRect(QPoint(200, 150), QPoint(214, 161))}
                                     << QPoint(196, 156) << 1 << false;
    // Outside a narrow rectangle the zone reacts on empty space.
    QTest::newRow("outside a narrow one") << QList<QRect>{a, QRect(QPoint(300, 150), QPoint(310, 260))}
                                          << QPoint(292, 160) << 1 << false;
    // The first rectangle's zone lies over the later one; the first goes.
    QTest::newRow("zone over another") << QList<QRect>{a, QRect(QPoint(80, 15), QPoint(179, 94))}
                                       << QPoint(94, 20) << 0 << false;
}

void TestWatermarkMaskEditWidget::closeZones()
{
    QFETCH(QList<QRect>, rects);
    QFETCH(QPoint, point);
    QFETCH(int, deleted);
    QFETCH(bool, dragged);
    Editor editor(rects);
    editor.hover(point);
    editor.press(point);
    // Moves with the button still down: if the press had begun a drag, this would bring out a
    // proposal.
    editor.moveTo(point + QPoint(-30, 0));
    editor.release(point + QPoint(-30, 0));

    QList<QRect> expected = rects;
    if (deleted < 0) {
        QCOMPARE(editor.manager()->getCount(), rects.size());
        if (dragged) {
            QVERIFY(editor.updated.count() > 0);
        } else {
            QCOMPARE(editor.rects(), expected);
            QCOMPARE(editor.switched.count(), 0);
        }
        return;
    }
    // Removing keeps the others in their order, so the expected list is the old one without that
    // entry.
    expected.removeAt(deleted);
    QCOMPARE(editor.rects(), expected);
    // The first one left becomes current, whichever was current before.
    QCOMPARE(editor.currentIndex(), 0);
    QCOMPARE(editor.switched.count(), 1);
    QCOMPARE(editor.switched.at(0).at(0).value<WatermarkMaskEdit *>(), editor.manager()->edits().first());
    // A delete starts no drag, and the move after it draws nothing.
    QCOMPARE(editor.updated.count(), 0);
    QCOMPARE(editor.created.count(), 0);
}

void TestWatermarkMaskEditWidget::crossDrawn_data()
{
    QTest::addColumn<QList<QRect>>("rects");
    QTest::addColumn<bool>("drawn");
    const QRect wide(QPoint(150, 100), QPoint(249, 179));
    QTest::newRow("two rectangles") << QList<QRect>{QRect(10, 10, 40, 40), wide} << true;
    QTest::newRow("one rectangle") << QList<QRect>{wide} << false;
    // 150 to 166 is 17 pixels, and the frame adds one on each side, which makes 19. The next row
    // has 18 + 2 = 20, the smallest width that gets a cross.
    QTest::newRow("19 wide with the frame")
        << QList<QRect>{QRect(10, 10, 40, 40), QRect(QPoint(150, 100), QPoint(166, 179))} << false;
    QTest::newRow("20 wide with the frame")
        << QList<QRect>{QRect(10, 10, 40, 40), QRect(QPoint(150, 100), QPoint(167, 179))} << true;
}

void TestWatermarkMaskEditWidget::crossDrawn()
{
    QFETCH(QList<QRect>, rects);
    QFETCH(bool, drawn);
    Editor editor(rects);
    QPalette palette = editor.widget.palette();
    // crossNear looks for light grey, so black in this role keeps whatever is painted with it from
    // being taken for the cross.
    palette.setColor(QPalette::Mid, Qt::black);
    editor.widget.setPalette(palette);
    const QRect rect = rects.last();
    // Hovered away from the cross, so that nothing else light lies near it.
    editor.hover({rect.left() + 8, rect.bottom() - 20});
    QVERIFY(editor.manager()->getCurrentMaskEdit()->isHover());
    // Counted from the frame, one pixel outside the rectangle. For the wide one x is 249 + 1 - 15
    // = 235 and y is 100 - 1 + 10 = 109.
    const QPoint centre(rect.right() + 1 - 15, rect.top() - 1 + 10);
    QCOMPARE(crossNear(editor.widget.grab().toImage(), centre), drawn);
    // Not hovered, no cross.
    editor.hover({390, 290});
    QVERIFY(!crossNear(editor.widget.grab().toImage(), centre));
}

// Deletes without the mouse, by the call itself. A lone rectangle is kept and no switch is
// reported.
void TestWatermarkMaskEditWidget::deleteEditRectKeepsTheLastOne()
{
    Editor single({Base});
    single.widget.deleteEditRect();
    QCOMPARE(single.manager()->getCount(), 1);
    QCOMPARE(single.switched.count(), 0);

    Editor three({QRect(0, 0, 20, 20), QRect(30, 0, 20, 20), QRect(60, 0, 20, 20)});
    WatermarkMaskEdit *first = three.manager()->edits().first();
    three.widget.deleteEditRect();
    QCOMPARE(three.rects(), (QList<QRect>{QRect(0, 0, 20, 20), QRect(30, 0, 20, 20)}));
    // The current one was the last; after its removal the choice goes to the first in the list and
    // not to its neighbour.
    QCOMPARE(three.manager()->getCurrentMaskEdit(), first);
    QCOMPARE(three.switched.count(), 1);
    // The new current one can be dragged at once, from its refreshed snapshot.
    QCOMPARE(first->getOldRect(), QRect(0, 0, 20, 20));
}

// Where two rectangles overlap, the one earlier in the list gets the hover, the mode and the
// press, even if the later one is current.
void TestWatermarkMaskEditWidget::overlapEarlierWins()
{
    const QRect earlier(QPoint(50, 50), QPoint(149, 149));
    const QRect later(QPoint(100, 100), QPoint(199, 199));
    Editor editor({earlier, later});
    WatermarkMaskEdit *first = editor.manager()->edits().at(0);
    WatermarkMaskEdit *second = editor.manager()->edits().at(1);
    editor.hover({120, 120});
    QVERIFY(first->isHover());
    QVERIFY(!second->isHover());
    // The later one's top-left handle lies inside the earlier one, which wins.
    editor.hover({101, 101});
    QCOMPARE(first->editMode(), int(WatermarkMaskEdit::Move));
    editor.press({101, 101});
    // One press does both: it makes the rectangle current and begins its move, so no second click
    // is needed.
    QCOMPARE(editor.manager()->getCurrentMaskEdit(), first);
    QCOMPARE(editor.switched.count(), 1);
    editor.moveTo({111, 91});
    editor.release({111, 91});
    // From 101, 101 to 111, 91 is 10 right and 10 up, applied to the earlier rectangle only.
    QCOMPARE(editor.rects(), (QList<QRect>{earlier.translated(10, -10), later}));
}

// The two rectangles touch without sharing a pixel: one ends at x 149 and the other begins at 150.
// The pointer goes straight from one to the other, so the old hover has to be cleared without a
// stop on empty space.
void TestWatermarkMaskEditWidget::hoverMovesAndLeaves()
{
    const QRect left(QPoint(50, 50), QPoint(149, 149));
    const QRect right(QPoint(150, 50), QPoint(249, 149));
    Editor editor({left, right});
    WatermarkMaskEdit *first = editor.manager()->edits().at(0);
    WatermarkMaskEdit *second = editor.manager()->edits().at(1);
    editor.hover({140, 100});
    QVERIFY(first->isHover());
    QCOMPARE(editor.widget.cursor().shape(), Qt::SizeAllCursor);
    editor.hover({160, 100});
    QVERIFY(!first->isHover());
    QVERIFY(second->isHover());
    editor.hover({300, 100});
    QVERIFY(!first->isHover());
    QVERIFY(!second->isHover());
    QCOMPARE(editor.widget.cursor().shape(), Qt::ArrowCursor);
}

void TestWatermarkMaskEditWidget::rightButtonDoesNothing()
{
    const QRect first(QPoint(10, 10), QPoint(109, 89));
    Editor editor({first, Base});
    // On a rectangle that is not current, and on empty space.
    for (const QPoint &from : {QPoint(50, 50), QPoint(300, 250)}) {
        editor.hover(from);
        editor.press(from, Qt::RightButton);
        editor.moveTo(from + QPoint(40, 30));
        editor.release(from + QPoint(40, 30), Qt::RightButton);
    }
    QCOMPARE(editor.rects(), (QList<QRect>{first, Base}));
    // Base was current before and stays so: a right press does not even select.
    QCOMPARE(editor.currentIndex(), 1);
    QCOMPARE(editor.switched.count(), 0);
    QCOMPARE(editor.updated.count(), 0);
    QCOMPARE(editor.created.count(), 0);
    // A right press on a cross deletes nothing either.
    editor.hover({94, 20});
    editor.press({94, 20}, Qt::RightButton);
    editor.release({94, 20}, Qt::RightButton);
    QCOMPARE(editor.manager()->getCount(), 2);
}

void TestWatermarkMaskEditWidget::placeholderGivesWayToTheFirstDrawing_data()
{
    QTest::addColumn<QList<QPoint>>("path"); // what the user does to the placeholder first: press point, moves
    QTest::addColumn<int>("count");          // rectangles after one drawn
    QTest::newRow("untouched") << QList<QPoint>() << 1;
    // A press without a move does not count as the user placing the rectangle, so the first
    // drawing still replaces it.
    QTest::newRow("pressed, not moved") << QList<QPoint>{{150, 140}} << 1;
    QTest::newRow("moved") << QList<QPoint>{{150, 140}, {170, 150}} << 2;
    QTest::newRow("resized") << QList<QPoint>{{198, 178}, {250, 200}} << 2;
}

// The rectangle reset leaves only shows where a mark would go: the first one
// drawn takes its place, unless the user moved or resized it.
void TestWatermarkMaskEditWidget::placeholderGivesWayToTheFirstDrawing()
{
    QFETCH(QList<QPoint>, path);
    QFETCH(int, count);
    Editor editor({Base});
    WatermarkMaskEdit *placeholder = editor.manager()->getCurrentMaskEdit();
    // The helper clears this mark on its first rectangle, so it has to be set again for this test.
    placeholder->setPlaceholder(true);
    if (!path.isEmpty())
        editor.drag(path.first(), path.mid(1));
    // Read after the drag, so that it can be compared with what is left once a second rectangle
    // has been drawn.
    const QRect placed = placeholder->getEditRect();
    // Lies clear of Base even after the resize row, which stretches it only to 251, 201; otherwise
    // the press would move Base instead of drawing.
    const QRect drawn(QPoint(300, 220), QPoint(380, 280));
    editor.drag(drawn.topLeft(), {drawn.bottomRight()});
    QCOMPARE(editor.created.count(), 1);
    QCOMPARE(editor.manager()->getCount(), count);
    // The signal must carry the rectangle that is current afterwards, also when the drawing took
    // the place of the placeholder.
    QCOMPARE(editor.created.at(0).at(0).value<WatermarkMaskEdit *>(), editor.manager()->getCurrentMaskEdit());
    QCOMPARE(editor.rects().last(), drawn);
    if (count == 2)
        QCOMPARE(editor.rects().first(), placed);
    // Later drawings come beside it.
    editor.drag({300, 20}, {{360, 80}});
    // Whether the placeholder was replaced or kept, the mark is used up, and this drawing adds one
    // more.
    QCOMPARE(editor.manager()->getCount(), count + 1);
}

QTEST_MAIN(TestWatermarkMaskEditWidget)
#include "tst_watermarkmaskeditwidget.moc"
