/*
 * Checks how the scrolling container moves and zooms the time axis panel inside it. Each test
 * starts with a fresh, exposed container showing ten minutes at 50 px per second, then acts
 * through wheel events, the play mark or the ensure-visible calls. Results are read back as the
 * scroll bar value, the scale or the time in the middle of the view. At the starting scale a pixel
 * is 20 ms, which is how the positions in the tests are worked out.
 */
#include "TimelineTestSupport.h"

#include "Timeline/AxisContainer.h"
#include "Timeline/AxisPanel.h"

#include <QApplication>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

using namespace TimelineTest;

namespace {

void wheel(AxisContainer &container, int delta, Qt::KeyboardModifiers modifiers)
{
    // The point is fixed in the viewport and mapped to the panel through global coordinates,
    // because the panel shifts as the view scrolls. A delta of 120 is one notch of a common wheel.
    AxisPanel *panel = container.panel();
    const QPointF pos(panel->mapFromGlobal(container.viewport()->mapToGlobal(QPoint(200, 150))));
    QWheelEvent event(pos, panel->mapToGlobal(pos.toPoint()), QPoint(), QPoint(0, delta), Qt::NoButton,
                      modifiers, Qt::NoScrollPhase, false);
    QApplication::sendEvent(panel, &event);
}

// The time at the middle of the view.
int middleTime(AxisContainer &container)
{
    // Adds the time at the left edge to half the time the view spans. At 50 px/s a bar value of
    // 10000 gives 200000 ms, and a view 800 px wide adds 16000 / 2 = 8000 ms.
    AxisPanel *panel = container.panel();
    return panel->mapPosToTime(container.horizontalScrollBar()->value())
        + panel->mapPosToTime(container.viewport()->width()) / 2;
}

} // namespace

class TestAxisContainer : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void limits();
    void ctrlWheelZoomSteps();
    void zoomKeepsTheMiddle_data();
    void zoomKeepsTheMiddle();
    void plainWheelScrollsSideways();
    void followsPlayMark();
    void ensureTimeVisible();
    void ensureBlockVisible();

private:
    AxisContainer *m_container = nullptr;
};

void TestAxisContainer::init()
{
    m_container = new AxisContainer;
    m_container->resize(820, 260);
    m_container->panel()->setTimeLength(600000); // ten minutes: 30,000 px at 50 px/s
    m_container->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_container));
    // The scroll range may be set only after a later layout pass. Without this wait, setValue() in
    // a test could be clamped to 0.
    QTRY_VERIFY(m_container->horizontalScrollBar()->maximum() > 0);
}

void TestAxisContainer::cleanup()
{
    // Qt Test runs this after failed tests as well, so no window is left over for the next one.
    delete m_container;
    m_container = nullptr;
}

void TestAxisContainer::limits()
{
    QCOMPARE(m_container->horizontalMinScale(), 20.0f);
    QCOMPARE(m_container->horizontalMaxScale(), 80.0f);
    QCOMPARE(m_container->verticalMinScale(), 1.0f);
    QCOMPARE(m_container->verticalMaxScale(), 4.0f);
    m_container->setVerticalScale(3);
    QCOMPARE(m_container->verticalScale(), 3.0f);
    // The vertical scale must not make the panel taller than the view.
    QCOMPARE(m_container->panel()->height(), m_container->viewport()->height());
}

void TestAxisContainer::ctrlWheelZoomSteps()
{
    QList<float> seen;
    // From 50 each notch adds 10, and the fourth one stays at the upper limit of 80.
    for (int i = 0; i < 4; ++i) {
        wheel(*m_container, 120, Qt::ControlModifier);
        seen << m_container->horizontalScale();
    }
    QCOMPARE(seen, (QList<float>{ 60, 70, 80, 80 }));
    seen.clear();
    for (int i = 0; i < 7; ++i) {
        wheel(*m_container, -120, Qt::ControlModifier);
        seen << m_container->horizontalScale();
    }
    QCOMPARE(seen, (QList<float>{ 70, 60, 50, 40, 30, 20, 20 }));
    // 600 seconds at 20 px each make 12000 px.
    QCOMPARE(m_container->panel()->width(), 600000 * 20 / 1000);
    // Other modifiers do nothing.
    wheel(*m_container, 120, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(m_container->horizontalScale(), 20.0f);
}

void TestAxisContainer::zoomKeepsTheMiddle_data()
{
    QTest::addColumn<QList<int>>("wheels");
    QTest::newRow("in") << QList<int>{ 120, 120, 120 };
    QTest::newRow("out") << QList<int>{ -120, -120, -120 };
    // The scale passes through 60, 50, 40, 50 and 60, so rounding errors from both directions can
    // add up.
    QTest::newRow("in and out") << QList<int>{ 120, -120, -120, 120, 120 };
}

void TestAxisContainer::zoomKeepsTheMiddle()
{
    QFETCH(QList<int>, wheels);
    // Far enough from both ends that no zoom step gets clamped by the scroll range, which would
    // shift the middle.
    m_container->horizontalScrollBar()->setValue(10000);
    const int before = middleTime(*m_container);
    for (int delta : wheels) {
        // The middle is compared with its time before the first step, not the previous one, so
        // drift over the steps counts. At 20 px/s a pixel is 50 ms, which leaves little more than
        // one pixel there.
        wheel(*m_container, delta, Qt::ControlModifier);
        // Truncation to whole pixels moves the middle by at most a pixel or two.
        QVERIFY2(qAbs(middleTime(*m_container) - before) <= 60,
                 qPrintable(QStringLiteral("%1 -> %2 at %3 px/s").arg(before).arg(middleTime(*m_container))
                                .arg(m_container->horizontalScale())));
    }
}

void TestAxisContainer::plainWheelScrollsSideways()
{
    QScrollBar *bar = m_container->horizontalScrollBar();
    bar->setValue(5000);
    wheel(*m_container, -120, Qt::NoModifier);
    QVERIFY(bar->value() > 5000);
    QCOMPARE(m_container->horizontalScale(), 50.0f);
}

void TestAxisContainer::followsPlayMark()
{
    AxisPanel *panel = m_container->panel();
    QScrollBar *bar = m_container->horizontalScrollBar();
    // The steps build on each other: each starts from the scroll position the one before left.
    panel->setPlayTime(5000); // x 250, in view
    QCOMPARE(bar->value(), 0);
    panel->setPlayTime(30000); // x 1500, beyond the right edge
    // A mark that left the view is placed 100 px from the left edge, leaving room for it to run
    // on.
    QCOMPARE(bar->value(), 1500 - 100);
    panel->setPlayTime(31000); // still in view: no jump
    QCOMPARE(bar->value(), 1400);
    // A negative time means no mark, so there is nothing to follow.
    panel->setPlayTime(-1);
    QCOMPARE(bar->value(), 1400);
    panel->setPlayTime(1000); // behind the left edge
    // x 50 minus the 100 px margin would be negative, so the bar stops at 0.
    QCOMPARE(bar->value(), 0);
}

void TestAxisContainer::ensureTimeVisible()
{
    QScrollBar *bar = m_container->horizontalScrollBar();
    m_container->ensureTimeVisible(10000); // x 500, in view
    QCOMPARE(bar->value(), 0);
    m_container->ensureTimeVisible(100000); // x 5000: put in the middle
    // The integer division accepts a middle from 100000 to 100099 ms.
    QCOMPARE(middleTime(*m_container) / 100, 1000);
}

void TestAxisContainer::ensureBlockVisible()
{
    AxisPanel *panel = m_container->panel();
    QScrollBar *bar = m_container->horizontalScrollBar();
    panel->addDialogBlock(block(1, 15000, 20000)); // x 750-1000: partly in view
    panel->addDialogBlock(block(2, 200000, 204000)); // x 10000-10200
    m_container->ensureDialogBlockVisible(1);
    QCOMPARE(bar->value(), 0);
    m_container->ensureDialogBlockVisible(2);
    // The block's own middle, (200000 + 204000) / 2, is centred, within two pixels of 20 ms.
    QVERIFY(qAbs(middleTime(*m_container) - 202000) <= 40);
    const int value = bar->value();
    m_container->ensureDialogBlockVisible(99); // no such block
    QCOMPARE(bar->value(), value);
}

QTEST_MAIN(TestAxisContainer)
#include "tst_axiscontainer.moc"
