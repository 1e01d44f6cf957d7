/*
 * Checks how GLWidget turns line values and mouse gestures into position, origin, rotation and
 * scale, and how it paints them. Tests without a window call the setters and loadLine() on a bare
 * widget; the others build an Overlay, which connects its signal spies before the mode is set and
 * the window shown. A gesture goes in as window pixels through Overlay::drag() and comes out as
 * signal arguments, which last() unpacks and near() compares. In the 400 x 400 window one
 * normalised unit is 200 pixels with y pointing up, so pixel (299, 99) is (0.5, 0.5).
 */
#include "AssShow/GLWidget.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>

#include <cmath>

namespace {

// The overlay as its own 400 x 400 window; events go through the window
// system's path (press, moves with the button held, release) as a user's do.
// Its centre pixel is (199, 199), the normalised origin.
struct Overlay
{
    // Must stay ahead of the spies: members are built in declaration order, and the spies connect
    // to the widget.
    GLWidget widget;
    QSignalSpy moved{&widget, &GLWidget::positionChanged};
    QSignalSpy origin{&widget, &GLWidget::originChanged};
    QSignalSpy scaled{&widget, &GLWidget::scaleChanged};
    QSignalSpy turnedX{&widget, &GLWidget::xRotationChanged};
    QSignalSpy turnedY{&widget, &GLWidget::yRotationChanged};
    QSignalSpy turnedZ{&widget, &GLWidget::zRotationChanged};
    QSignalSpy finished{&widget, &GLWidget::gestureFinished};

    explicit Overlay(GLWidget::Mode mode)
    {
        widget.setFixedSize(400, 400);
        widget.setMode(mode);
        widget.show();
        // windowHandle() is null until show() has created the native window, so window() and
        // drag() can be used from here on.
        QVERIFY(QTest::qWaitForWindowExposed(&widget));
    }
    QWindow *window() const { return widget.windowHandle(); }
    void drag(const QPoint &from, const QList<QPoint> &steps)
    {
        QTest::mouseMove(window(), from);
        QTest::mousePress(window(), Qt::LeftButton, Qt::NoModifier, from);
        for (const QPoint &step : steps)
            QTest::mouseMove(window(), step);
        // With no steps the gesture is a plain click at the start; last() may not be called on an
        // empty list.
        QTest::mouseRelease(window(), Qt::LeftButton, Qt::NoModifier, steps.isEmpty() ? from : steps.last());
    }
    // grab() renders the widget anew, so the pixel shows the present state without waiting for a
    // paint event.
    QColor pixel(const QPoint &at) { return widget.grab().toImage().pixelColor(at); }
};

// The spy must hold at least one signal with two numeric arguments.
QPointF last(const QSignalSpy &spy)
{
    const QList<QVariant> args = spy.last();
    return {args.at(0).toDouble(), args.at(1).toDouble()};
}

// Values pass through float on the way: 0.1f read as a double is about 1.5e-9 off 0.1, so an exact
// comparison would fail where 1e-6 passes.
bool near(const QPointF &a, const QPointF &b)
{
    return std::fabs(a.x() - b.x()) < 1e-6 && std::fabs(a.y() - b.y()) < 1e-6;
}

} // namespace

// QtTest runs the slots in declaration order, and positionDrag() once for each row of
// positionDrag_data().
class TestGLWidget : public QObject
{
    Q_OBJECT
private slots:
    void valuesFromTheLine();
    void positionDrag_data();
    void positionDrag();
    void originDragAndCoincidence();
    void rotateZ();
    void rotateXYNeedsTwoPixels();
    void scaleClampsAtZero();
    void crossDoubleClickPlaces();
    void handlesArePainted();
    void loadsTheLine();
};

void TestGLWidget::valuesFromTheLine()
{
    GLWidget w;
    QSignalSpy moved(&w, &GLWidget::positionChanged);
    QSignalSpy turned(&w, &GLWidget::xRotationChanged);
    // Vector2D is compared by negating its != operator, here and below. With nothing set, position
    // and origin are the bottom centre.
    QVERIFY(!(w.positionValue() != Vector2D(0, -1)));
    QVERIFY(!(w.originValue() != Vector2D(0, -1)));
    QVERIFY(!w.isMoved());

    // While no origin has been set, the origin goes wherever the position goes.
    w.setPostionValue(0.5f, 0.25f);
    QVERIFY(!(w.originValue() != Vector2D(0.5f, 0.25f)));
    w.setOriginValue(-0.5f, 0);
    w.setPostionValue(0.1f, 0.2f);
    QVERIFY(!(w.originValue() != Vector2D(-0.5f, 0)));
    // The tag's origin holds for one position only.
    w.setPostionValue(0.3f, 0.3f);
    QVERIFY(!(w.originValue() != Vector2D(0.3f, 0.3f)));

    w.setIsMoved(true);
    // A repeated true changes nothing; going back to false returns position and origin to the
    // bottom centre.
    w.setIsMoved(true);
    QVERIFY(!(w.positionValue() != Vector2D(0.3f, 0.3f)));
    w.setIsMoved(false);
    QVERIFY(!(w.positionValue() != Vector2D(0, -1)));
    QVERIFY(!(w.originValue() != Vector2D(0, -1)));

    w.setTagValue(QStringLiteral("frx"), 30);
    w.setTagValue(QStringLiteral("fry"), 20);
    w.setTagValue(QStringLiteral("frz"), 90);
    w.setTagValue(QStringLiteral("fscx"), 150);
    w.setTagValue(QStringLiteral("fscy"), 50);
    w.setTagValue(QStringLiteral("blur"), 5);
    // \frx is kept the other way round, 360 - 30 = 330, while \fry stays as given. \frz becomes a
    // negated angle in radians, 0.017453292 being pi / 180. The percentages 150 and 50 become the
    // factors 1.5 and 0.5.
    QCOMPARE(w.xRotation(), 330);
    QCOMPARE(w.yRotation(), 20);
    QCOMPARE(w.zAngle(), -90 * 0.017453292f);
    QVERIFY(!(w.scaleValue() != Vector2D(1.5f, 0.5f)));
    // Values set from tags or setters emit nothing, so filling the overlay from a line cannot be
    // taken for a user's drag.
    QCOMPARE(moved.count(), 0);

    // The overlay already holds 330, so no signal is due; 10 further down is a real change and
    // emits once.
    w.setXRotation(330);
    w.setZRotation(45);
    QCOMPARE(turned.count(), 0);
    QCOMPARE(w.zAngle(), -90 * 0.017453292f);
    w.setXRotation(10);
    QCOMPARE(turned.count(), 1);

    w.movePostion(0.1f, 0);
    QCOMPARE(moved.count(), 1);
    w.reset();
    QVERIFY(!(w.positionValue() != Vector2D(0, -1)));
    QVERIFY(!(w.scaleValue() != Vector2D(1, 1)));
    QCOMPARE(w.xRotation(), 0);
}

void TestGLWidget::positionDrag_data()
{
    // The column type has to be the very type that QFETCH names, or the fetch fails.
    QTest::addColumn<QList<QPoint>>("steps");
    QTest::addColumn<QPointF>("end");
    QTest::newRow("diagonal") << QList<QPoint>{{205, 195}, {219, 179}} << QPointF(0.1, 0.1);
    // Steps along one axis move the line too.
    QTest::newRow("horizontal") << QList<QPoint>{{209, 199}, {229, 199}} << QPointF(0.15, 0);
    QTest::newRow("vertical") << QList<QPoint>{{199, 219}, {199, 249}} << QPointF(0, -0.25);
}

void TestGLWidget::positionDrag()
{
    QFETCH(QList<QPoint>, steps);
    QFETCH(QPointF, end);
    Overlay o(GLWidget::Drag);
    o.widget.setPostionValue(0, 0);
    // The press is two pixels off the handle on both axes and still takes it. The end follows the
    // pointer, not the distance travelled: (219 - 199) / 200 = 0.1, where 18 pixels of travel
    // would give 0.09.
    o.drag({201, 197}, steps);
    // One signal per step, and the release repeats the last.
    QCOMPARE(o.moved.count(), steps.size() + 1);
    QVERIFY2(near(last(o.moved), end), qPrintable(QStringLiteral("%1,%2").arg(last(o.moved).x()).arg(last(o.moved).y())));
    QVERIFY(near(QPointF(o.widget.originValue().X(), o.widget.originValue().Y()), end));
    // The origin moved along with the position, but silently: listeners hear of an origin change
    // of its own only.
    QCOMPARE(o.origin.count(), 0);
    QCOMPARE(o.finished.count(), 1);
    QVERIFY(!o.widget.isDragging());

    // A press away from both handles moves nothing.
    o.moved.clear();
    o.drag({20, 20}, {{40, 40}});
    QCOMPARE(o.moved.count(), 0);
}

void TestGLWidget::originDragAndCoincidence()
{
    Overlay o(GLWidget::Drag);
    // This origin survives the one position set after it. It lies at pixel 199 - 0.5 * 200 = 99,
    // where the drag starts.
    o.widget.setOriginValue(-0.5f, 0);
    o.widget.setPostionValue(0, 0);
    o.drag({99, 199}, {{109, 189}, {119, 179}});
    QCOMPARE(o.moved.count(), 0);
    // Two steps give two signals: unlike a position drag, the release adds none. The end is (119 -
    // 199) / 200 = -0.4 and (199 - 179) / 200 = 0.1.
    QCOMPARE(o.origin.count(), 2);
    QVERIFY(near(last(o.origin), QPointF(-0.4, 0.1)));
    QVERIFY(!(o.widget.positionValue() != Vector2D(0, 0)));

    // Position and origin together: the press takes the position and the
    // origin goes along.
    o.widget.reset();
    o.origin.clear();
    o.widget.setPostionValue(0, 0);
    o.drag({199, 199}, {{159, 239}});
    QCOMPARE(o.origin.count(), 0);
    QVERIFY(near(last(o.moved), QPointF(-0.2, -0.2)));
    QVERIFY(!(o.widget.originValue() != o.widget.positionValue()));
}

void TestGLWidget::rotateZ()
{
    Overlay o(GLWidget::RotateZ);
    o.widget.setPostionValue(0, 0);
    // A quarter turn counter-clockwise on screen is +90 degrees of \frz;
    // the step that passes within the hit distance of the origin is skipped.
    o.drag({299, 199}, {{204, 199}, {199, 99}});
    // The step to (204, 199) is five pixels from the origin, where a tiny move would swing the
    // angle widely. The turn is therefore measured from the right of the origin straight to the
    // point above it.
    QCOMPARE(o.turnedZ.count(), 1);
    QVERIFY(std::fabs(o.turnedZ.last().at(0).toFloat() - 90.f) < 1e-3f);
    QCOMPARE(o.origin.count(), 0);

    // A press on the origin drags it instead.
    o.turnedZ.clear();
    o.drag({201, 199}, {{249, 199}});
    QCOMPARE(o.turnedZ.count(), 0);
    QCOMPARE(o.origin.count(), 1);
    QVERIFY(near(last(o.origin), QPointF(0.25, 0)));
}

void TestGLWidget::rotateXYNeedsTwoPixels()
{
    Overlay o(GLWidget::RotateXY);
    // Three one-pixel steps must not add up to a tilt.
    o.drag({100, 100}, {{101, 101}, {102, 102}, {103, 103}});
    QCOMPARE(o.turnedX.count(), 0);
    QCOMPARE(o.turnedY.count(), 0);
    o.drag({100, 100}, {{104, 102}});
    // Two pixels make one degree, and the axes cross over: 2 pixels down tilt about x by 1, and 4
    // pixels to the right tilt about y by 2.
    QCOMPARE(o.turnedX.count(), 1);
    QCOMPARE(o.turnedX.last().at(0).toInt(), 1);
    QCOMPARE(o.turnedY.last().at(0).toInt(), 2);
    // Moves without a button do not tilt.
    QTest::mouseMove(o.window(), {150, 150});
    QCOMPARE(o.turnedX.count(), 1);
}

void TestGLWidget::scaleClampsAtZero()
{
    Overlay o(GLWidget::Scale);
    o.drag({100, 100}, {{120, 100}, {120, 80}});
    QCOMPARE(o.scaled.count(), 2);
    // Ending 20 pixels to the right and 20 up takes both factors from 1 to 1.25.
    QCOMPARE(o.scaled.last().at(0).toFloat(), 1.25f);
    QCOMPARE(o.scaled.last().at(1).toFloat(), 1.25f);
    // At that rate, 290 pixels left and down would take off 3.625, far more than the 1.25 there
    // is, so both factors stop at 0.
    o.drag({300, 100}, {{10, 390}});
    QCOMPARE(o.scaled.last().at(0).toFloat(), 0.f);
    QCOMPARE(o.scaled.last().at(1).toFloat(), 0.f);
}

void TestGLWidget::crossDoubleClickPlaces()
{
    Overlay o(GLWidget::Cross);
    // The readout counts pixels from one: (199 + 1) / 400 of the default 384 x 288 script size is
    // 192 and 144. Below, pixel 0 of a 1920 wide script reads 1920 / 400 = 4.8, and the last row
    // reads the full 1080.
    QCOMPARE(o.widget.crossReadout({199, 199}), QStringLiteral("192.0 144.0 Double-click to locate"));
    o.widget.setPlayResXY(1920.7f, 1080);
    QCOMPARE(o.widget.crossReadout({0, 399}), QStringLiteral("4.8 1080.0 Double-click to locate"));

    // The right button places nothing. For the left one the whole press and release sequence of
    // the double click yields a single signal.
    QTest::mouseDClick(o.window(), Qt::RightButton, Qt::NoModifier, {100, 100});
    QCOMPARE(o.moved.count(), 0);
    QTest::mouseDClick(o.window(), Qt::LeftButton, Qt::NoModifier, {299, 99});
    QCOMPARE(o.moved.count(), 1);
    QVERIFY(near(last(o.moved), QPointF(0.5, 0.5)));
    QVERIFY(!(o.widget.originValue() != Vector2D(0.5f, 0.5f)));
}

void TestGLWidget::handlesArePainted()
{
    Overlay o(GLWidget::Drag);
    // The frame is much smaller than the widget, yet its grey is expected at (200, 207) and (30,
    // 300), so it has to cover the whole area.
    QImage frame(64, 36, QImage::Format_RGB32);
    frame.fill(QColor(40, 40, 40));
    o.widget.setBackground(frame);
    o.widget.setPostionValue(0, 0);
    QCOMPARE(o.pixel({10, 10}), QColor(40, 40, 40));
    // The square stands above the point while the line is not positioned ...
    QCOMPARE(o.pixel({200, 193}), QColor(Qt::red));
    QCOMPARE(o.pixel({200, 207}), QColor(40, 40, 40));
    // ... and below it once it is.
    o.widget.setIsMoved(true);
    o.widget.update();
    QCOMPARE(o.pixel({200, 207}), QColor(Qt::red));
    // The square is red at rest, blue under the pointer and green while dragged. The last probe
    // moves to (201, 208) because the handle has followed the pointer.
    QTest::mouseMove(o.window(), {200, 203});
    QCOMPARE(o.pixel({200, 207}), QColor(Qt::blue));
    QTest::mousePress(o.window(), Qt::LeftButton, Qt::NoModifier, {200, 203});
    QTest::mouseMove(o.window(), {201, 204});
    QCOMPARE(o.pixel({201, 208}), QColor(Qt::green));
    QTest::mouseRelease(o.window(), Qt::LeftButton, Qt::NoModifier, {201, 204});

    // Cross mode draws its lines through the pointer only.
    o.widget.setMode(GLWidget::Cross);
    QTest::mouseMove(o.window(), {120, 300});
    const QImage cross = o.widget.grab().toImage();
    QCOMPARE(cross.pixelColor(30, 300), QColor(Qt::cyan));
    QCOMPARE(cross.pixelColor(120, 30), QColor(Qt::cyan));
    QCOMPARE(cross.pixelColor(30, 30), QColor(40, 40, 40));
    // sendEvent() delivers at once and does not take ownership, so the event may live on the stack
    // and the next grab already shows its effect.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&o.widget, &leave);
    QCOMPARE(o.pixel({30, 300}), QColor(40, 40, 40));
}

void TestGLWidget::loadsTheLine()
{
    GLWidget w;
    w.setPlayResXY(1920, 1080);
    // This leftover rotation has to be gone after loadLine(), since the line has no \fry of its
    // own.
    w.setTagValue(QStringLiteral("fry"), 45);
    w.loadLine(QStringLiteral("{\\org(0,1080)\\pos(960,270)\\frx30\\frz90\\t(\\frz10)}A{\\fscx150}B"));
    QVERIFY(w.isMoved());
    // 960 of 1920 is the middle, 0, and 270 of 1080 from the top is 1 - 2 * 0.25 = 0.5. The origin
    // (0, 1080) is the bottom left corner, (-1, -1).
    QVERIFY(!(w.positionValue() != Vector2D(0, 0.5f)));
    QVERIFY(!(w.originValue() != Vector2D(-1, -1)));
    QCOMPARE(w.xRotation(), 330);
    QCOMPARE(w.yRotation(), 0);
    // The \frz10 inside \t is an animation target and does not replace the 90 before it, whereas
    // \fscx150 counts although it stands in a later block.
    QCOMPARE(w.zAngle(), -90 * 0.017453292f);
    QVERIFY(!(w.scaleValue() != Vector2D(1.5f, 1)));

    // A line without a position sits at the bottom centre again.
    w.loadLine(QStringLiteral("{\\b1}Plain"));
    QVERIFY(!w.isMoved());
    QVERIFY(!(w.positionValue() != Vector2D(0, -1)));
    QCOMPARE(w.xRotation(), 0);
}

// The class is declared in a .cpp file, so its moc output has to be included at the end for
// Q_OBJECT to link.
QTEST_MAIN(TestGLWidget)
#include "tst_glwidget.moc"
