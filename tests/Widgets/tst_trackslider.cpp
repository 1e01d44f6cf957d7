#include "Widgets/TrackSlider.h"

#include <QSignalSpy>
#include <QTest>

// Linked against the shared widget library alone: the player's bar uses the
// slider, so it must not need the pages to build.
namespace {

// A slider of that range and width, shown, so mouse events reach it.
void showSlider(TrackSlider &slider, int maximum, int width)
{
    slider.setRange(0, maximum);
    slider.resize(width, 20);
    slider.show();
    QVERIFY(QTest::qWaitForWindowExposed(&slider));
}

} // namespace

class TestTrackSlider : public QObject
{
    Q_OBJECT

private slots:
    void clickJumps();
    void hoverReportsValueAndTip();
};

void TestTrackSlider::clickJumps()
{
    TrackSlider slider;
    showSlider(slider, 1000, 400);
    QSignalSpy moved(&slider, &QAbstractSlider::sliderMoved);
    QSignalSpy pressed(&slider, &QAbstractSlider::sliderPressed);
    QSignalSpy released(&slider, &QAbstractSlider::sliderReleased);

    QTest::mouseClick(&slider, Qt::LeftButton, {}, QPoint(300, 10));
    QVERIFY(slider.value() > 650 && slider.value() < 800);
    QCOMPARE(moved.count(), 1);
    QCOMPARE(moved.at(0).at(0).toInt(), slider.value());
    QCOMPARE(pressed.count(), 1);
    QCOMPARE(released.count(), 0);

    // A right click is a plain slider's: no jump to the click.
    const int before = slider.value();
    QTest::mouseClick(&slider, Qt::RightButton, {}, QPoint(20, 10));
    QCOMPARE(slider.value(), before);
}

void TestTrackSlider::hoverReportsValueAndTip()
{
    TrackSlider slider;
    showSlider(slider, 100, 300);
    QSignalSpy hover(&slider, &TrackSlider::onHover);
    QTest::mouseMove(&slider, QPoint(0, 10));
    QTest::mouseMove(&slider, QPoint(299, 10));
    QTRY_VERIFY(hover.count() >= 2);
    QCOMPARE(hover.first().at(1).toInt(), 0);
    QCOMPARE(hover.last().at(1).toInt(), 100);
    QCOMPARE(hover.last().at(0).toInt(), 299);
    const QPoint tip = hover.last().at(2).toPoint();
    QCOMPARE(tip.y(), slider.mapToGlobal(QPoint(0, 0)).y() - 40);
    QCOMPARE(tip.x(), slider.mapToGlobal(QPoint(299, 10)).x() - 25);
}

QTEST_MAIN(TestTrackSlider)
#include "tst_trackslider.moc"
