#include "AssPicture/ConvertPicToAssEditWidget.h"
#include "AssPicture/PictureEditUndo.h"
#include "AssPicture/PictureNudgeKeys.h"
#include "AssPicture/PicturePlacementGeometry.h"
#include "AssPicture/PicturePlacementHost.h"
#include "PlacementTestSupport.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTest>
#include <QUndoStack>
#include <QVBoxLayout>

namespace Geo = PicturePlacementGeometry;

namespace {

// The editor's side of placement and undo, with plain values where the real
// editor has spin boxes: an 800 x 600 script shown at 400 x 300, and an SVG
// picture of 200 x 100 at (200, 200).
class UndoEditor : public QWidget, public PicturePlacementHost, public AssPictureCommandCallBack
{
public:
    UndoEditor() : undo(this, &stack)
    {
        placement = addPlacement(this, QColor(Qt::black));
        picture.precision = 1;
        picture.horizontalZoom = picture.verticalZoom = 100;
        picture.left = picture.top = 200;
        box.rect = QRect(100, 100, 400, 300);
        box.color = QColor(0, 0, 0, 128);
        times.endTime = 5000;
        // The committed values are the baseline for recording, so they must match the starting
        // values; otherwise the first comparison would be made against something the editor never
        // showed.
        undo.setCommittedPicture(picture);
        undo.setCommittedBackground(box);
        undo.setCommittedTimes(times);
    }

    Geo::PictureValues pictureValues() const
    {
        return {picture.left, picture.top, picture.horizontalZoom, picture.verticalZoom};
    }

    bool isHasImage() const override { return !path.isEmpty(); }
    bool isHasBackground() const override { return boxOn; }
    QRect getImageRect() const override
    {
        return Geo::imageRect(pictureValues(), QSizeF(svgSize), placement->size(), playRes);
    }
    QRect getBackgroundRect() const override
    {
        const QRect r = box.rect;
        return Geo::boxRect({r.left(), r.top(), r.width(), r.height()}, placement->size(), playRes);
    }
    bool isOnImage(const QPoint &p) const override { return isHasImage() && Geo::isNear(getImageRect(), p); }
    bool isOnBackground(const QPoint &p) const override { return boxOn && Geo::isNear(getBackgroundRect(), p); }
    // The inverse of getImageRect: a screen rectangle becomes script position and scale. It
    // changes values without recording, so a drag can call it for each move and still end as one
    // step.
    void updateImageRect(const QRect &r) override
    {
        const Geo::PictureValues v = Geo::pictureFromRect(r, svgSize, placement->size(), playRes);
        picture.left = v.left;
        picture.top = v.top;
        picture.horizontalZoom = v.horizontalScale;
        picture.verticalZoom = v.verticalScale;
    }
    void updateBackgroundRect(const QRect &r) override
    {
        const Geo::BoxValues v = Geo::boxFromRect(r, placement->size(), playRes);
        box.rect = QRect(v.left, v.top, v.width, v.height);
    }
    void updatePictureOperator() override { undo.recordPicture(picture); }
    void updateBackgroundOperator() override { undo.recordBackground(box); }

    bool isAddBackground() override { return boxOn; }
    void AddBackground(bool on) override { boxOn = on; }
    void AddPicture(const QString &p) override { path = p; }
    // Undo and redo restore a box through here. Committing the snapshot as well keeps the baseline
    // in step; without that, recording the restored box again would look like a change.
    void updateBackgroundParam(const AssPictureCommand_BackgroundData &snapshot) override
    {
        box = snapshot;
        undo.setCommittedBackground(snapshot);
    }
    void updatePictureParam(const AssPictureCommand_PictureData &snapshot) override
    {
        picture = snapshot;
        undo.setCommittedPicture(snapshot);
    }
    // Carries the start and end times; the picture and the box are left as they are.
    void updateBackgroundAndPictureParam(const AssPictureCommand_BackgroundAndPictureData &snapshot) override
    {
        times = snapshot;
        undo.setCommittedTimes(snapshot);
    }

    bool event(QEvent *event) override
    {
        // Shifts the values in script pixels and records nothing; the recording is left to the
        // second callback, so that repeated shifts can share one step.
        const auto move = [this](const PictureNudgeKeys::Nudge &nudge) {
            if (nudge.target == PictureNudgeKeys::Picture) {
                picture.left += nudge.dx;
                picture.top += nudge.dy;
            } else if (nudge.target == PictureNudgeKeys::Box) {
                box.rect.translate(nudge.dx, nudge.dy);
            }
        };
        const auto record = [this](PictureNudgeKeys::Target target) {
            if (target == PictureNudgeKeys::Picture)
                undo.recordPicture(picture);
            else if (target == PictureNudgeKeys::Box)
                undo.recordBackground(box);
        };
        // The placement is still null while addPlacement runs in the constructor, and adding a
        // child already sends this widget an event, hence the check. Events the nudger does not
        // take go on to QWidget.
        if (placement
            && nudger.handleEvent(event, placement->isHoverPicture(), isHasImage(), placement->isHoverBackground(),
                                  boxOn, move, record))
            return true;
        return QWidget::event(event);
    }

    // Must stay declared before undo, which receives its address in the constructor: members are
    // built in declaration order and destroyed in reverse.
    QUndoStack stack;
    PictureEditUndo undo;
    PictureNudgeKeys nudger;
    ConvertPicToAssEditWidget *placement = nullptr;
    QSize playRes = QSize(800, 600);
    QSize svgSize = QSize(200, 100);
    QString path = QStringLiteral("logo.svg");
    bool boxOn = true;
    AssPictureCommand_PictureData picture;
    AssPictureCommand_BackgroundData box;
    AssPictureCommand_BackgroundAndPictureData times;
};

// Presses at the first point, moves through the rest and releases at the last. The path must not
// be empty, since first() and last() need an element.
void drag(QWidget *w, const QList<QPoint> &path)
{
    QTest::mousePress(w, Qt::LeftButton, Qt::NoModifier, path.first());
    for (const QPoint &p : path.mid(1)) {
        // A move has no button of its own, so the held left button goes in the buttons argument;
        // without it the widget would see a hover instead of a drag.
        QMouseEvent event(QEvent::MouseMove, p, w->mapToGlobal(p), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(w, &event);
    }
    QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, path.last());
}

// The scales take the width and height slots. QRect does not normalise itself, so a negative scale
// such as -99 survives the packing.
QRect pictureValues(const UndoEditor &e)
{
    // left, top, horizontal and vertical scale, packed for one comparison
    return QRect(e.picture.left, e.picture.top, e.picture.horizontalZoom, e.picture.verticalZoom);
}

} // namespace

class TestPicUndo : public QObject
{
    Q_OBJECT
private slots:
    void geometryRoundTrips_data();
    void geometryRoundTrips();
    void dragRecordsOneStepThatUndoes_data();
    void dragRecordsOneStepThatUndoes();
    void unchangedValuesRecordNothing();
    void heldArrowKeyIsOneStep();
    void boxSwitchAndPictureFileSteps();
};

void TestPicUndo::geometryRoundTrips_data()
{
    QTest::addColumn<QSize>("source");
    QTest::addColumn<QSizeF>("fitted");
    QTest::newRow("fits") << QSize(192, 144) << QSizeF(192, 144);
    QTest::newRow("wide") << QSize(384, 100) << QSizeF(192, 50);
    // A height of 432 shrinks to 144, a third, so the width is 33.33 and keeps its fraction.
    QTest::newRow("tall, not truncated") << QSize(100, 432) << QSizeF(100.0 / 3.0, 144);
}

void TestPicUndo::geometryRoundTrips()
{
    QFETCH(QSize, source);
    QFETCH(QSizeF, fitted);
    QCOMPARE(Geo::fittedRasterSize(source), fitted);
    // 1920 x 1080 shown at 640 x 480: positions use their own axis, sizes the vertical one.
    const QSize widget(640, 480), playRes(1920, 1080);
    // Left is 300 * 640 / 1920 = 100 and top 540 * 480 / 1080 = 240. The width is 200 script
    // pixels * 480 / 1080 = 88.9, cut to 88, and the height 40 * 480 / 1080 = 17.8, cut to 17.
    const QRect r = Geo::imageRect({300, 540, 200, 50}, QSizeF(100, 80), widget, playRes);
    QCOMPARE(r, QRect(100, 240, 88, 17));
    // The position returns exactly, but the scales come back as 198 and 47 instead of 200 and 50,
    // because the screen sizes were cut to whole pixels.
    const Geo::PictureValues back = Geo::pictureFromRect(r, QSize(100, 80), widget, playRes);
    QCOMPARE(back.left, 300);
    QCOMPARE(back.top, 540);
    QCOMPARE(back.horizontalScale, 198); // trunc(88 * 1080 / 480 + 0.5) = 198 script pixels of 100
    QCOMPARE(back.verticalScale, 47);    // trunc(17 * 2.25 + 0.5) = 38 of 80
    // A source with no width gives no scale to compute, and both axes fall back to 100, even
    // though the height of 80 is usable.
    const Geo::PictureValues flat = Geo::pictureFromRect(r, QSize(0, 80), widget, playRes);
    QCOMPARE(flat.horizontalScale, 100);
    QCOMPARE(flat.verticalScale, 100);
    const QRect boxed = Geo::boxRect({300, 540, 400, 200}, widget, playRes);
    QCOMPARE(boxed, QRect(100, 240, 177, 88));
    // The box loses size in the same way: 177 * 2.25 = 398.25 gives 398, and 88 * 2.25 gives 198.
    const Geo::BoxValues b = Geo::boxFromRect(boxed, widget, playRes);
    QCOMPARE(QRect(b.left, b.top, b.width, b.height), QRect(300, 540, 398, 198));
}

void TestPicUndo::dragRecordsOneStepThatUndoes_data()
{
    QTest::addColumn<QList<QPoint>>("path");
    QTest::addColumn<QRect>("picture");
    QTest::addColumn<QRect>("box");
    // One screen pixel is two script pixels here, so moving the picture by (20, 10) on screen adds
    // (40, 20) to its position.
    const QRect picture(200, 200, 100, 100), box(100, 100, 400, 300);
    // The picture is (100, 100)-(199, 149) on screen, the box (50, 50)-(249, 199).
    QTest::newRow("move picture") << QList<QPoint>{{150, 120}, {160, 125}, {170, 130}} << QRect(240, 220, 100, 100)
                                  << box;
    // The press is 4 pixels outside the bottom right corner and still grabs it. Growing 100 x 50
    // by (50, 25) gives 150 x 75 on screen, which is 150 percent.
    QTest::newRow("resize picture") << QList<QPoint>{{203, 153}, {253, 178}} << QRect(200, 200, 150, 150) << box;
    // The left edge goes from 100 to 300 while the right stays at 199, a width of -100. That is
    // -200 script pixels, trunc(-200 + 0.5) = -199, and -199 of 200 is cut to -99 percent.
    QTest::newRow("left edge past the right") << QList<QPoint>{{97, 124}, {297, 124}} << QRect(600, 200, -99, 100)
                                              << box;
    // (60, 180) is inside the box but below the picture, so the box is what moves.
    QTest::newRow("move box") << QList<QPoint>{{60, 180}, {80, 190}} << picture << QRect(140, 120, 400, 300);
    QTest::newRow("resize box") << QList<QPoint>{{249, 199}, {259, 209}} << picture << QRect(100, 100, 420, 320);
}

void TestPicUndo::dragRecordsOneStepThatUndoes()
{
    QFETCH(QList<QPoint>, path);
    QFETCH(QRect, picture);
    QFETCH(QRect, box);
    UndoEditor editor;
    editor.show();
    const QRect pictureBefore = pictureValues(editor), boxBefore = editor.box.rect;
    drag(editor.placement, path);
    QCOMPARE(pictureValues(editor), picture);
    QCOMPARE(editor.box.rect, box);
    // The path may have several moves, but they must add up to a single step.
    QCOMPARE(editor.stack.count(), 1);
    editor.stack.undo();
    QCOMPARE(pictureValues(editor), pictureBefore);
    QCOMPARE(editor.box.rect, boxBefore);
    QCOMPARE(editor.getImageRect(), QRect(QPoint(100, 100), QPoint(199, 149)));
    editor.stack.redo();
    QCOMPARE(pictureValues(editor), picture);
    QCOMPARE(editor.box.rect, box);
    // The committed values follow undo and redo, so the same values again record nothing.
    QVERIFY(!editor.undo.recordPicture(editor.picture));
    QVERIFY(!editor.undo.recordBackground(editor.box));
}

void TestPicUndo::unchangedValuesRecordNothing()
{
    UndoEditor editor;
    editor.show();
    // Away and back: the last point is the press point, so the widget records nothing.
    drag(editor.placement, {{150, 120}, {190, 140}, {150, 120}});
    QCOMPARE(pictureValues(editor), QRect(200, 200, 100, 100));
    QCOMPARE(editor.stack.count(), 0);
    QVERIFY(!editor.undo.recordTimes(editor.times));
    QCOMPARE(editor.stack.count(), 0);
    // Only the box colour's alpha changed: still a step.
    editor.box.color.setAlpha(200);
    QVERIFY(editor.undo.recordBackground(editor.box));
    editor.times.startTime = 1000;
    QVERIFY(editor.undo.recordTimes(editor.times));
    QCOMPARE(editor.stack.count(), 2);
    // Steps come off in reverse order: the times first, then the box colour.
    editor.stack.undo();
    QCOMPARE(editor.times.startTime, 0);
    editor.stack.undo();
    QCOMPARE(editor.box.color.alpha(), 128);
}

void TestPicUndo::heldArrowKeyIsOneStep()
{
    UndoEditor editor;
    editor.show();
    editor.placement->setFocus();
    // The arrow keys act on what the pointer is over, so a hover without a button comes first.
    // This point is over both picture and box, and the picture wins.
    QMouseEvent hover(QEvent::MouseMove, QPoint(150, 120), editor.placement->mapToGlobal(QPoint(150, 120)),
                      Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(editor.placement, &hover);
    for (int i = 0; i < 10; ++i) {
        if (i > 0) {
            // Key repeat arrives as release and press pairs with the auto-repeat flag set, the
            // final argument. Such a release must not end the hold, or there would be ten steps.
            QKeyEvent up(QEvent::KeyRelease, Qt::Key_Right, Qt::ShiftModifier, QString(), true);
            QApplication::sendEvent(editor.placement, &up);
        }
        QKeyEvent down(QEvent::KeyPress, Qt::Key_Right, Qt::ShiftModifier, QString(), i > 0);
        QApplication::sendEvent(editor.placement, &down);
    }
    // This release is not an auto-repeat, so it ends the hold and the whole movement is recorded.
    QTest::keyRelease(editor.placement, Qt::Key_Right, Qt::ShiftModifier);
    // Ten presses moved the picture from 200 to 220, two script pixels each with Shift.
    QCOMPARE(editor.picture.left, 220);
    QCOMPARE(editor.box.rect.left(), 100); // the box under the picture stays
    QCOMPARE(editor.stack.count(), 1);
    editor.stack.undo();
    QCOMPARE(editor.picture.left, 200);
}

void TestPicUndo::boxSwitchAndPictureFileSteps()
{
    UndoEditor editor;
    editor.path.clear();
    editor.show();
    // A press on the check box released outside it: a step, though nothing changed.
    editor.undo.recordBackgroundSwitch();
    QCOMPARE(editor.stack.count(), 1);
    editor.stack.undo();
    QVERIFY(editor.boxOn);
    editor.stack.redo();
    QVERIFY(!editor.boxOn); // redo takes the opposite of the state at the press
    // Set directly, so the stack still holds just the switch step.
    editor.boxOn = true;

    // The same old and new path is no change and is refused; this holds for two empty paths too.
    QVERIFY(!editor.undo.recordPictureFile(QString(), QString()));
    QVERIFY(editor.undo.recordPictureFile(QString(), QStringLiteral("logo.svg")));
    editor.path = QStringLiteral("logo.svg");
    QVERIFY(!editor.undo.recordPictureFile(editor.path, QStringLiteral("logo.svg")));
    QCOMPARE(editor.stack.count(), 2);
    editor.stack.undo(); // the first choice undone removes the picture
    QVERIFY(!editor.isHasImage());
    // The hit test also asks whether there is a picture, so the point it used to cover no longer
    // counts.
    QVERIFY(!editor.isOnImage(QPoint(150, 120)));
    editor.stack.redo();
    QCOMPARE(editor.path, QStringLiteral("logo.svg"));
}

QTEST_MAIN(TestPicUndo)
#include "tst_picundo.moc"
