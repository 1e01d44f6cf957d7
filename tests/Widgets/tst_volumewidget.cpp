/*
 * Checks VolumeWidget through its calls and through events sent to it and its slider, reading the
 * outcome from volume(), the percentage label, the slider and volumeChanged. The volume may go
 * past 100 while the slider stays where it was, so label and slider can differ. setVolume changes
 * the volume silently, whereas incVolume, decVolume and the wheel report it. Each test builds its
 * own widget, so no state passes between them.
 */
#include "Widgets/VolumeWidget.h"

#include <QLabel>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>
#include <QWheelEvent>

class TestVolumeWidget : public QObject
{
    Q_OBJECT

private slots:
    void freshShows25();
    void incDecClampAndEmit();
    void setVolumeDoesNotReport();
    void wheelAbove100_data();
    void wheelAbove100();
    void blockKeyPress();
    void anyButtonPutsHandleAtClick_data();
    void anyButtonPutsHandleAtClick();
    void focusLossHides();

private:
    // The children are found by object name, so renaming them in the widget makes these lookups
    // return null.
    static QSlider *slider(VolumeWidget &w) { return w.findChild<QSlider *>(QStringLiteral("volumeSlider")); }
    static QString label(VolumeWidget &w)
    {
        return w.findChild<QLabel *>(QStringLiteral("labelVolumeSize"))->text();
    }
    // Qt counts 120 as one wheel notch. The event goes to the widget itself, not to the slider,
    // and sendEvent returns after it is handled, so the result can be read at once.
    static void wheel(VolumeWidget &w, int notches)
    {
        const QPointF at(w.width() / 2.0, w.height() - 5.0);
        QWheelEvent event(at, w.mapToGlobal(at.toPoint()), QPoint(), QPoint(0, 120 * notches),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&w, &event);
    }
};

void TestVolumeWidget::freshShows25()
{
    VolumeWidget w;
    QCOMPARE(w.volume(), 25);
    QCOMPARE(slider(w)->value(), 25);
    QCOMPARE(label(w), QStringLiteral("25%"));
    QCOMPARE(w.size(), QSize(35, 113));
    QCOMPARE(w.maxVolume, 100);
}

void TestVolumeWidget::incDecClampAndEmit()
{
    VolumeWidget w;
    QSignalSpy changed(&w, &VolumeWidget::volumeChanged);
    // Accepted although maxVolume is still 100; incVolume then stops at 300 and reports the
    // unchanged value all the same.
    w.setVolume(300);
    w.incVolume();
    QCOMPARE(w.volume(), 300);
    QCOMPARE(changed.takeLast().at(0).toInt(), 300);
    w.setVolume(0);
    w.decVolume();
    QCOMPARE(w.volume(), 0);
    QCOMPARE(changed.takeLast().at(0).toInt(), 0);
    w.setVolume(50);
    w.incVolume();
    QCOMPARE(label(w), QStringLiteral("51%"));
    QCOMPARE(slider(w)->value(), 50); // the slider is not moved
}

void TestVolumeWidget::setVolumeDoesNotReport()
{
    VolumeWidget w;
    QSignalSpy changed(&w, &VolumeWidget::volumeChanged);
    w.setVolume(150);
    QCOMPARE(label(w), QStringLiteral("150%"));
    // 150 has no place on the slider, so the handle keeps its first position; 70 below does move
    // it.
    QCOMPARE(slider(w)->value(), 25);
    w.setVolume(70);
    QCOMPARE(slider(w)->value(), 70);
    QCOMPARE(changed.count(), 0);
}

void TestVolumeWidget::wheelAbove100_data()
{
    QTest::addColumn<int>("maxVolume");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("notches");
    QTest::addColumn<int>("expected");
    QTest::newRow("max 300 from 100 up 5") << 300 << 100 << 5 << 105;
    // 205 notches from 100 would give 305, which proves the cap.
    QTest::newRow("max 300 capped at 300") << 300 << 100 << 205 << 300;
    QTest::newRow("max 100 stays at 100") << 100 << 100 << 5 << 100;
}

void TestVolumeWidget::wheelAbove100()
{
    QFETCH(int, maxVolume);
    QFETCH(int, start);
    QFETCH(int, notches);
    QFETCH(int, expected);
    VolumeWidget w;
    w.maxVolume = maxVolume;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.setVolume(start);
    // Made after setVolume, so it records the wheel's reports alone.
    QSignalSpy changed(&w, &VolumeWidget::volumeChanged);
    for (int i = 0; i < notches; ++i)
        wheel(w, 1);
    QCOMPARE(w.volume(), expected);
    QCOMPARE(label(w), QString::number(expected) + QLatin1Char('%'));
    if (expected != start)
        QCOMPARE(changed.last().at(0).toInt(), expected);
}

void TestVolumeWidget::blockKeyPress()
{
    VolumeWidget w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // Sent straight to the slider, which goes from 25 to 26. Once blockKeyPress is set, the same
    // key and a page step must both leave it there.
    QTest::keyClick(slider(w), Qt::Key_Up);
    QCOMPARE(slider(w)->value(), 26);
    w.blockKeyPress = true;
    QTest::keyClick(slider(w), Qt::Key_Up);
    QTest::keyClick(slider(w), Qt::Key_PageDown);
    QCOMPARE(slider(w)->value(), 26);
}

void TestVolumeWidget::anyButtonPutsHandleAtClick_data()
{
    QTest::addColumn<int>("buttonValue");
    QTest::newRow("left") << int(Qt::LeftButton);
    QTest::newRow("middle") << int(Qt::MiddleButton);
    QTest::newRow("right") << int(Qt::RightButton);
}

void TestVolumeWidget::anyButtonPutsHandleAtClick()
{
    QFETCH(int, buttonValue);
    const auto button = Qt::MouseButton(buttonValue);
    VolumeWidget w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QSlider *s = slider(w);
    // Near the top of a vertical slider is near its maximum.
    QTest::mousePress(s, button, {}, QPoint(s->width() / 2, 3));
    QTest::mouseRelease(s, button, {}, QPoint(s->width() / 2, 3));
    // A bound rather than an exact value, since the handle's size depends on the style.
    QVERIFY2(s->value() > 80, qPrintable(QString::number(s->value())));
}

void TestVolumeWidget::focusLossHides()
{
    QWidget other;
    other.setFocusPolicy(Qt::StrongFocus);
    other.show();
    VolumeWidget w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QVERIFY(w.isVisible());
    // Sent by hand, so the test does not depend on the window system moving the focus.
    QFocusEvent out(QEvent::FocusOut, Qt::MouseFocusReason);
    QApplication::sendEvent(slider(w), &out);
    QVERIFY(!w.isVisible());
}

QTEST_MAIN(TestVolumeWidget)
#include "tst_volumewidget.moc"
