/*
 * Tests hit testing, dragging and hover drawing of the placement widget, and the arrow and undo
 * keys of PictureNudgeKeys, with a small host in place of the real editor. The host owns the
 * picture and box rectangles; the widget asks it what lies under the pointer, hands it a changed
 * rectangle for each drag step and reports one finished operation at release. Keys sent to the
 * widget travel up to the host, which passes them to its nudger together with the widget's hover
 * state. Tests therefore hover or press first, then send further input, and read the host's logs
 * and counters.
 */
#include "AssPicture/ConvertPicToAssEditWidget.h"
#include "AssPicture/PictureNudgeKeys.h"
#include "AssPicture/PicturePlacementHost.h"
#include "PlacementTestSupport.h"

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTest>
#include <QVBoxLayout>

namespace {

// An editor stand-in that keeps the two rectangles in widget pixels and
// applies every drag step at once, as the real editor does through its spin
// boxes, so the widget's next hit test sees the moved rectangle.
class PlacementHost : public QWidget, public PicturePlacementHost
{
public:
    PlacementHost()
    {
        // addPlacement also resizes this host to 400 x 300, so widget and host coordinates are the
        // same in the tests.
        placement = addPlacement(this, QColor(0, 0, 255));
    }

    bool isHasImage() const override { return hasImage; }
    bool isHasBackground() const override { return hasBox; }
    QRect getImageRect() const override { return image; }
    QRect getBackgroundRect() const override { return box; }
    // Grown by 4 pixels so that the handles, which lie partly outside, can be hovered: the default
    // picture reacts from 96 to 203 across and from 96 to 153 down.
    bool isOnImage(const QPoint &p) const override { return hasImage && image.adjusted(-4, -4, 4, 4).contains(p); }
    bool isOnBackground(const QPoint &p) const override { return hasBox && box.adjusted(-4, -4, 4, 4).contains(p); }
    // The step is logged while image keeps its place, so tests read the result from imageSteps and
    // a second drag starts from the original rectangle.
    void updateImageRect(const QRect &r) override { imageSteps << r; }
    void updateBackgroundRect(const QRect &r) override { boxSteps << r; }
    // Called when an operation is complete; the counter shows how many undo steps the real editor
    // would have been asked for.
    void updatePictureOperator() override { ++pictureRecords; }
    void updateBackgroundOperator() override { ++boxRecords; }

    // The arrow keys are the editor's: they reach it past the placement
    // widget, which has the focus, and move the rectangles as its spin boxes would.
    bool event(QEvent *event) override
    {
        // translate shifts both corners, so a nudge cannot change a size. With neither target
        // nothing moves.
        const auto move = [this](const PictureNudgeKeys::Nudge &nudge) {
            if (nudge.target == PictureNudgeKeys::Picture)
                image.translate(nudge.dx, nudge.dy);
            else if (nudge.target == PictureNudgeKeys::Box)
                box.translate(nudge.dx, nudge.dy);
        };
        const auto record = [this](PictureNudgeKeys::Target target) {
            // The comparison adds 0 or 1, so a record with neither target raises no counter.
            pictureRecords += target == PictureNudgeKeys::Picture;
            boxRecords += target == PictureNudgeKeys::Box;
        };
        // placement is still null while the constructor builds the widget, and child and layout
        // events already arrive here then.
        if (placement
            && nudger.handleEvent(event, placement->isHoverPicture(), hasImage, placement->isHoverBackground(),
                                  hasBox, move, record))
            return true;
        // Whatever the nudger does not take must go on to QWidget, or the host would no longer be
        // laid out or painted.
        return QWidget::event(event);
    }

    ConvertPicToAssEditWidget *placement = nullptr;
    bool hasImage = true;
    bool hasBox = false;
    // Both corners are inclusive, so this picture is 100 x 50 pixels and the box below is 250 x
    // 200.
    QRect image = QRect(QPoint(100, 100), QPoint(199, 149));
    QRect box = QRect(QPoint(50, 50), QPoint(299, 249));
    QList<QRect> imageSteps;
    QList<QRect> boxSteps;
    int pictureRecords = 0;
    int boxRecords = 0;
    // A member because it must remember a held key from one event to the next, to turn the whole
    // hold into one record.
    PictureNudgeKeys nudger;
};

// QTest's mouse move goes through the platform cursor, which offscreen knows
// nothing of the synthesised press; the widget gets the event directly instead.
void moveTo(QWidget *w, const QPoint &p, Qt::MouseButtons buttons = Qt::NoButton)
{
    // A move is caused by no single button, so the first button argument is NoButton; the held
    // ones follow it, left during a drag and none for hovering.
    QMouseEvent event(QEvent::MouseMove, p, w->mapToGlobal(p), Qt::NoButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(w, &event);
}

QRgb pixelAt(QWidget *w, const QPoint &p)
{
    // grab paints the widget at the moment of the call, so a test sees the current hover state
    // without waiting for a paint event.
    return w->grab().toImage().pixel(p);
}

} // namespace

class TestPicPlacement : public QObject
{
    Q_OBJECT
private slots:
    void handleUnderPointPicksModeAndCursor_data();
    void handleUnderPointPicksModeAndCursor();
    void dragHandsChangedRectangleFromPress_data();
    void dragHandsChangedRectangleFromPress();
    void clickWithoutMovementRecordsNothing_data();
    void clickWithoutMovementRecordsNothing();
    void hoverDrawsHandlesOfTopRectangle();
    void arrowKeysNudgeChosenItemAsOneStep_data();
    void arrowKeysNudgeChosenItemAsOneStep();
    void undoKeysIgnoreOtherModifiers_data();
    void undoKeysIgnoreOtherModifiers();
};

void TestPicPlacement::handleUnderPointPicksModeAndCursor_data()
{
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<QPoint>("point");
    // Modes 0 to 3 are the corners top-left, top-right, bottom-left and bottom-right; 4 to 7 are
    // the top, bottom, left and right middles; 8 moves the whole rectangle.
    QTest::addColumn<int>("mode");
    // Opposite corners share a diagonal cursor, so the cursor alone does not tell the mode.
    QTest::addColumn<int>("cursor");
    const QRect r(QPoint(100, 100), QPoint(199, 149));
    // Centres: x 99 / 149 / 200, y 99 / 124 / 150; each handle reaches 4 either side.
    QTest::newRow("top-left") << r << QPoint(96, 96) << 0 << int(Qt::SizeFDiagCursor);
    // 99 + 4 = 103 is the last pixel of this handle; the row with 104 below already falls to the
    // move mode.
    QTest::newRow("top-left inner edge") << r << QPoint(103, 103) << 0 << int(Qt::SizeFDiagCursor);
    QTest::newRow("top-right") << r << QPoint(203, 96) << 1 << int(Qt::SizeBDiagCursor);
    QTest::newRow("top-right inner edge") << r << QPoint(196, 103) << 1 << int(Qt::SizeBDiagCursor);
    QTest::newRow("bottom-left") << r << QPoint(96, 153) << 2 << int(Qt::SizeBDiagCursor);
    // 200 + 4 and 150 + 4 give the handle's outermost pixel. The host's grown rectangle ends at
    // (203, 153), so this row checks getEditMode alone.
    QTest::newRow("bottom-right rim") << r << QPoint(204, 154) << 3 << int(Qt::SizeFDiagCursor);
    QTest::newRow("top middle") << r << QPoint(150, 96) << 4 << int(Qt::SizeVerCursor);
    // 149 - 4 = 145 is the handle's first column, as 153 is its last and 154 the first one past
    // it.
    QTest::newRow("top middle left edge") << r << QPoint(145, 99) << 4 << int(Qt::SizeVerCursor);
    QTest::newRow("bottom middle") << r << QPoint(153, 146) << 5 << int(Qt::SizeVerCursor);
    QTest::newRow("left middle") << r << QPoint(96, 128) << 6 << int(Qt::SizeHorCursor);
    QTest::newRow("right middle") << r << QPoint(203, 120) << 7 << int(Qt::SizeHorCursor);
    QTest::newRow("bottom-right on picture") << r << QPoint(203, 153) << 3 << int(Qt::SizeFDiagCursor);
    QTest::newRow("inside") << r << QPoint(150, 120) << 8 << int(Qt::SizeAllCursor);
    QTest::newRow("just past top middle") << r << QPoint(154, 96) << 8 << int(Qt::SizeAllCursor);
    QTest::newRow("just past top-left") << r << QPoint(104, 104) << 8 << int(Qt::SizeAllCursor);
    // x = 120 lies between the corner handle, which ends at 103, and the middle one, which starts
    // at 145. The border there moves the rectangle, even at y = 96, outside the picture itself.
    QTest::newRow("border between handles") << r << QPoint(120, 96) << 8 << int(Qt::SizeAllCursor);
    // A rectangle too small for separate handles: the first area in mode order wins.
    QTest::newRow("tiny: corner first") << QRect(QPoint(100, 100), QPoint(102, 102)) << QPoint(101, 101) << 0
                                        << int(Qt::SizeFDiagCursor);
}

void TestPicPlacement::handleUnderPointPicksModeAndCursor()
{
    QFETCH(QRect, rect);
    QFETCH(QPoint, point);
    QFETCH(int, mode);
    QFETCH(int, cursor);
    // The static function needs no widget, so the geometry is checked first, for the rim as well.
    QCOMPARE(ConvertPicToAssEditWidget::getEditMode(point, rect), mode);
    PlacementHost host;
    host.image = rect;
    host.show();
    // The handles reach one pixel past the editor's grown rectangle; that rim
    // is drawn but never hovered.
    if (!host.isOnImage(point))
        return;
    // Hovering alone must choose the cursor; the press then sets the mode, and the release puts
    // both back to idle although the pointer still rests on the picture.
    moveTo(host.placement, point);
    QVERIFY(host.placement->isHoverPicture());
    QCOMPARE(int(host.placement->cursor().shape()), cursor);
    QTest::mousePress(host.placement, Qt::LeftButton, Qt::NoModifier, point);
    QCOMPARE(host.placement->editMode(), mode);
    QTest::mouseRelease(host.placement, Qt::LeftButton, Qt::NoModifier, point);
    QCOMPARE(host.placement->editMode(), int(ConvertPicToAssEditWidget::None));
    QCOMPARE(int(host.placement->cursor().shape()), int(Qt::ArrowCursor));
}

void TestPicPlacement::dragHandsChangedRectangleFromPress_data()
{
    QTest::addColumn<bool>("withBox");
    QTest::addColumn<bool>("picture");
    QTest::addColumn<QPoint>("press");
    QTest::addColumn<QPoint>("release");
    QTest::addColumn<QRect>("handed");
    // In the bottom-right handle, 4 pixels past the picture's last column and row.
    const QPoint br(203, 153);
    // The offset from the press is added to the corner, 199 + 10 and 149 + 5. The corner does not
    // jump to the pointer, which is 4 pixels further out.
    QTest::newRow("bottom-right +10,+5") << false << true << br << br + QPoint(10, 5)
                                         << QRect(QPoint(100, 100), QPoint(209, 154));
    // x1 becomes 100 - 20 = 80; the 16 pixels of vertical movement are ignored by a side handle.
    QTest::newRow("left middle -20 moves x1 only") << false << true << QPoint(97, 124) << QPoint(77, 140)
                                                   << QRect(QPoint(80, 100), QPoint(199, 149));
    // y1 becomes 100 - 9 = 91, and the 21 pixels sideways have no effect.
    QTest::newRow("top middle moves y1 only") << false << true << QPoint(149, 99) << QPoint(170, 90)
                                              << QRect(QPoint(100, 91), QPoint(199, 149));
    QTest::newRow("top-right") << false << true << QPoint(200, 99) << QPoint(210, 89)
                               << QRect(QPoint(100, 90), QPoint(209, 149));
    QTest::newRow("bottom-left") << false << true << QPoint(99, 150) << QPoint(89, 160)
                                 << QRect(QPoint(90, 100), QPoint(199, 159));
    // Both corners shift by (-20, +30), so the size stays 100 x 50.
    QTest::newRow("move") << false << true << QPoint(150, 120) << QPoint(130, 150)
                          << QRect(QPoint(80, 130), QPoint(179, 179));
    // Nothing is normalised: a right edge dragged past the left gives a negative width.
    QTest::newRow("right edge across left") << false << true << QPoint(200, 124) << QPoint(50, 124)
                                            << QRect(QPoint(100, 100), QPoint(49, 149));
    QTest::newRow("box bottom-right") << true << false << QPoint(300, 250) << QPoint(310, 260)
                                      << QRect(QPoint(50, 50), QPoint(309, 259));
    // (60, 200) is below the picture's reach, which ends at y = 153, so the box takes the drag and
    // shifts by (+10, -10).
    QTest::newRow("box moved where picture is absent") << true << false << QPoint(60, 200) << QPoint(70, 190)
                                                       << QRect(QPoint(60, 40), QPoint(309, 239));
    // Over both rectangles the picture is grabbed.
    QTest::newRow("overlap grabs picture") << true << true << QPoint(150, 120) << QPoint(160, 120)
                                           << QRect(QPoint(110, 100), QPoint(209, 149));
}

void TestPicPlacement::dragHandsChangedRectangleFromPress()
{
    QFETCH(bool, withBox);
    QFETCH(bool, picture);
    QFETCH(QPoint, press);
    QFETCH(QPoint, release);
    QFETCH(QRect, handed);
    PlacementHost host;
    host.hasBox = withBox;
    host.show();
    QTest::mousePress(host.placement, Qt::LeftButton, Qt::NoModifier, press);
    // Two steps on the way: each is measured from the press, not from the last step.
    moveTo(host.placement, (press + release) / 2, Qt::LeftButton);
    // If steps were measured from the previous one, this second move would hand over only half the
    // offset.
    moveTo(host.placement, release, Qt::LeftButton);
    QTest::mouseRelease(host.placement, Qt::LeftButton, Qt::NoModifier, release);
    const QList<QRect> &steps = picture ? host.imageSteps : host.boxSteps;
    // One step for each move; neither the press nor the release hands over a rectangle of its own.
    QCOMPARE(steps.size(), 2);
    QCOMPARE(steps.last(), handed);
    QCOMPARE((picture ? host.boxSteps : host.imageSteps).size(), 0);
    // A drag of two steps is recorded once, and only for the item that was dragged.
    QCOMPARE(host.pictureRecords, picture ? 1 : 0);
    QCOMPARE(host.boxRecords, picture ? 0 : 1);
    QCOMPARE(host.placement->editMode(), int(ConvertPicToAssEditWidget::None));
}

void TestPicPlacement::clickWithoutMovementRecordsNothing_data()
{
    QTest::addColumn<QPoint>("press");
    QTest::addColumn<QPoint>("release");
    QTest::addColumn<int>("button");
    // The test still sends a move to the same point, so a move event with a zero offset must not
    // count as a drag.
    QTest::newRow("click on picture") << QPoint(150, 120) << QPoint(150, 120) << int(Qt::LeftButton);
    QTest::newRow("click on handle") << QPoint(203, 153) << QPoint(203, 153) << int(Qt::LeftButton);
    // What lies under the press decides: entering the picture with the button already down starts
    // nothing.
    QTest::newRow("drag from outside both") << QPoint(350, 280) << QPoint(150, 120) << int(Qt::LeftButton);
    QTest::newRow("right-button drag") << QPoint(150, 120) << QPoint(180, 140) << int(Qt::RightButton);
}

void TestPicPlacement::clickWithoutMovementRecordsNothing()
{
    QFETCH(QPoint, press);
    QFETCH(QPoint, release);
    QFETCH(int, button);
    PlacementHost host;
    host.show();
    const auto b = Qt::MouseButton(button);
    QTest::mousePress(host.placement, b, Qt::NoModifier, press);
    moveTo(host.placement, release, b);
    QTest::mouseRelease(host.placement, b, Qt::NoModifier, release);
    QVERIFY(host.imageSteps.isEmpty());
    QVERIFY(host.boxSteps.isEmpty());
    QCOMPARE(host.pictureRecords + host.boxRecords, 0);
    // A later real drag still works: the widget went back to idle.
    QTest::mousePress(host.placement, Qt::LeftButton, Qt::NoModifier, QPoint(150, 120));
    moveTo(host.placement, QPoint(151, 121), Qt::LeftButton);
    QTest::mouseRelease(host.placement, Qt::LeftButton, Qt::NoModifier, QPoint(151, 121));
    // Comparing the whole list also proves that the earlier gesture left no step behind.
    QCOMPARE(host.imageSteps, QList<QRect>{QRect(QPoint(101, 101), QPoint(200, 150))});
    QCOMPARE(host.pictureRecords, 1);
}

void TestPicPlacement::hoverDrawsHandlesOfTopRectangle()
{
    PlacementHost host;
    host.hasBox = true;
    host.show();
    // Blue is the screenshot showing through and white is the fill of a handle, so one pixel tells
    // whether handles are drawn.
    const QRgb blue = qRgb(0, 0, 255), white = qRgb(255, 255, 255);
    // Inside the top-left handle of the picture (centre 99, 99) and of the box (centre 49, 49).
    const QPoint pictureHandle(98, 98), boxHandle(48, 48);
    QCOMPARE(pixelAt(host.placement, pictureHandle), blue);
    QCOMPARE(pixelAt(host.placement, boxHandle), blue);

    moveTo(host.placement, QPoint(150, 120)); // over both: the picture's handles
    QVERIFY(host.placement->isHoverPicture());
    QVERIFY(!host.placement->isHoverBackground());
    QCOMPARE(pixelAt(host.placement, pictureHandle), white);
    QCOMPARE(pixelAt(host.placement, boxHandle), blue);
    // (120, 99) is on the frame line just above the picture, between two handles. Bounds instead
    // of an exact value leave room for blending with the blue.
    const QColor frame = QColor(pixelAt(host.placement, QPoint(120, 99)));
    QVERIFY2(frame.red() > 100 && frame.green() < 60, qPrintable(frame.name()));

    // y = 200 is below the picture's reach but inside the box, which ends at 249.
    moveTo(host.placement, QPoint(60, 200)); // only the box
    QVERIFY(host.placement->isHoverBackground());
    QVERIFY(!host.placement->isHoverPicture());
    QCOMPARE(pixelAt(host.placement, pictureHandle), blue);
    QCOMPARE(pixelAt(host.placement, boxHandle), white);
    QCOMPARE(int(host.placement->cursor().shape()), int(Qt::SizeAllCursor));

    moveTo(host.placement, QPoint(350, 280)); // outside both
    QVERIFY(!host.placement->isHoverBackground());
    QVERIFY(!host.placement->isHoverPicture());
    QCOMPARE(pixelAt(host.placement, boxHandle), blue);
    QCOMPARE(int(host.placement->cursor().shape()), int(Qt::ArrowCursor));

    // The hover flag stays, but a picture that went away draws no handles.
    moveTo(host.placement, QPoint(150, 120));
    // No mouse move follows, so the hover state is not worked out anew; the painting itself has to
    // ask the host whether there is a picture.
    host.hasImage = false;
    QCOMPARE(pixelAt(host.placement, pictureHandle), blue);
}

void TestPicPlacement::arrowKeysNudgeChosenItemAsOneStep_data()
{
    QTest::addColumn<QPoint>("pointer");
    QTest::addColumn<bool>("hasImage");
    QTest::addColumn<bool>("hasBox");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    // Counts the presses in one hold; the two offsets after it are the totals expected at its end.
    QTest::addColumn<int>("repeats");
    QTest::addColumn<QPoint>("imageMoved");
    QTest::addColumn<QPoint>("boxMoved");
    const QPoint overBoth(150, 120), overBox(60, 200), outside(350, 280), none(0, 0);
    // Shift moves 2 pixels per press, so ten presses give 20.
    QTest::newRow("shift+right held ten times over both") << overBoth << true << true << int(Qt::Key_Right)
                                                          << int(Qt::ShiftModifier) << 10 << QPoint(20, 0) << none;
    // Alt moves 5 pixels, and the step is neither 2 nor 7 when Shift is held as well.
    QTest::newRow("alt beats shift over the box") << overBox << true << true << int(Qt::Key_Left)
                                                  << int(Qt::AltModifier | Qt::ShiftModifier) << 1 << none
                                                  << QPoint(-5, 0);
    QTest::newRow("up away from both moves the picture") << outside << true << true << int(Qt::Key_Up) << 0 << 1
                                                         << QPoint(0, -1) << none;
    QTest::newRow("down without a picture moves the box") << outside << false << true << int(Qt::Key_Down) << 0
                                                          << 3 << none << QPoint(0, 3);
    // Hovering over the place of a box that is switched off does not choose it; the picture moves
    // by the plain step of 1.
    QTest::newRow("box under pointer but off") << overBox << true << false << int(Qt::Key_Right) << 0 << 1
                                               << QPoint(1, 0) << none;
    QTest::newRow("neither present") << overBoth << false << false << int(Qt::Key_Right) << 0 << 2 << none << none;
}

void TestPicPlacement::arrowKeysNudgeChosenItemAsOneStep()
{
    QFETCH(QPoint, pointer);
    QFETCH(bool, hasImage);
    QFETCH(bool, hasBox);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, repeats);
    QFETCH(QPoint, imageMoved);
    QFETCH(QPoint, boxMoved);
    PlacementHost host;
    host.hasImage = hasImage;
    host.hasBox = hasBox;
    host.show();
    // In use the widget has the focus, so the keys are sent to it and must get past it to the
    // host.
    host.placement->setFocus();
    moveTo(host.placement, pointer);
    const QRect image = host.image, box = host.box;
    const auto mods = Qt::KeyboardModifiers(modifiers);
    // Held down: auto-repeated presses and releases, then the real release.
    for (int i = 0; i < repeats; ++i) {
        // Ten presses make one real press, then nine pairs of repeated release and press. The
        // repeated releases must not end the hold.
        const bool repeat = i > 0;
        if (repeat) {
            QKeyEvent up(QEvent::KeyRelease, key, mods, QString(), true);
            QApplication::sendEvent(host.placement, &up);
        }
        QKeyEvent down(QEvent::KeyPress, key, mods, QString(), repeat);
        // sendEvent offers a key that the widget ignores to its parent, which is how it reaches
        // the host's event().
        QApplication::sendEvent(host.placement, &down);
        // This also holds for the row with neither item: an arrow key is consumed even when
        // nothing moves.
        QVERIFY(down.isAccepted());
    }
    // Not marked as a repeat, so it ends the hold and brings the record.
    QKeyEvent up(QEvent::KeyRelease, key, mods);
    QApplication::sendEvent(host.placement, &up);
    QCOMPARE(host.image.topLeft() - image.topLeft(), imageMoved);
    QCOMPARE(host.box.topLeft() - box.topLeft(), boxMoved);
    QCOMPARE(host.image.size(), image.size());
    // However many presses there were, a hold that moved something counts once, and one that moved
    // nothing leaves no record.
    QCOMPARE(host.pictureRecords, imageMoved.isNull() ? 0 : 1);
    QCOMPARE(host.boxRecords, boxMoved.isNull() ? 0 : 1);
}

void TestPicPlacement::undoKeysIgnoreOtherModifiers_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("expected");
    const int press = QEvent::KeyPress;
    QTest::newRow("ctrl+z") << press << int(Qt::Key_Z) << int(Qt::ControlModifier) << int(PictureNudgeKeys::UndoPress);
    // Ctrl decides, and Shift or Alt beside it changes nothing: Ctrl+Shift+Z is still undo, not
    // redo.
    QTest::newRow("ctrl+shift+z") << press << int(Qt::Key_Z) << int(Qt::ControlModifier | Qt::ShiftModifier)
                                  << int(PictureNudgeKeys::UndoPress);
    QTest::newRow("ctrl+alt+y") << press << int(Qt::Key_Y) << int(Qt::ControlModifier | Qt::AltModifier)
                                << int(PictureNudgeKeys::RedoPress);
    QTest::newRow("plain z") << press << int(Qt::Key_Z) << 0 << int(PictureNudgeKeys::NoUndoKey);
    QTest::newRow("alt+z") << press << int(Qt::Key_Z) << int(Qt::AltModifier) << int(PictureNudgeKeys::NoUndoKey);
    QTest::newRow("ctrl+x") << press << int(Qt::Key_X) << int(Qt::ControlModifier) << int(PictureNudgeKeys::NoUndoKey);
    // Only the press counts, or one keystroke would undo twice.
    QTest::newRow("ctrl+z release") << int(QEvent::KeyRelease) << int(Qt::Key_Z) << int(Qt::ControlModifier)
                                    << int(PictureNudgeKeys::NoUndoKey);
}

void TestPicPlacement::undoKeysIgnoreOtherModifiers()
{
    QFETCH(int, type);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, expected);
    QKeyEvent event(QEvent::Type(type), key, Qt::KeyboardModifiers(modifiers));
    // undoKey judges the event alone, so no host or widget is built here.
    QCOMPARE(int(PictureNudgeKeys::undoKey(&event)), expected);
}

QTEST_MAIN(TestPicPlacement)
#include "tst_picplacement.moc"
