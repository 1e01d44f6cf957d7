/*
 * Turns a mouse x into a slider value and uses it for both the jump on a press and the hover
 * report. Presses on the handle or with other buttons stay with QSlider.
 */
#include "TrackSlider.h"

#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionSlider>

TrackSlider::TrackSlider(QWidget *parent)
    : QSlider(Qt::Horizontal, parent)
{
    // Without tracking, moves arrive only while a button is held, so plain hovering would report
    // nothing.
    setMouseTracking(true);
}

int TrackSlider::valueAt(int x) const
{
    QStyleOptionSlider option;
    initStyleOption(&option);
    // Half the handle length is dead space at each end of the groove.
    const int length = style()->pixelMetric(QStyle::PM_SliderLength, &option, this) - 1;
    // With range 0..100, width 211 and length 11, x = 105 gives position 100 of 200, so 50.
    // Positions beyond the span clamp to the range's ends.
    return QStyle::sliderValueFromPosition(minimum(), maximum(), x - length / 2,
                                           width() - length, false);
}

void TrackSlider::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QSlider::mousePressEvent(event);
        return;
    }
    QStyleOptionSlider option;
    initStyleOption(&option);
    const QRect handle = style()->subControlRect(QStyle::CC_Slider, &option,
                                                 QStyle::SC_SliderHandle, this);
    if (handle.contains(event->pos())) {
        QSlider::mousePressEvent(event);
        return;
    }
    event->accept();
    const int value = valueAt(event->pos().x());
    setSliderPosition(value);
    triggerAction(QAbstractSlider::SliderMove);
    setRepeatAction(QAbstractSlider::SliderNoAction, 500, 50);
    // setSliderPosition emits sliderMoved only while the slider is down, which this path never
    // sets, so both signals are emitted by hand.
    emit sliderMoved(value);
    emit sliderPressed();
}

void TrackSlider::mouseMoveEvent(QMouseEvent *event)
{
    m_lastMousePos = event->pos();
    const int value = valueAt(event->pos().x());
    const QPoint tipPos(event->globalPos().x() - 25, mapToGlobal(QPoint(0, 0)).y() - 40);
    emit onHover(event->pos().x(), value, tipPos, m_lastMousePos);
    QSlider::mouseMoveEvent(event);
}

void TrackSlider::enterEvent(QEvent *event)
{
    emit onEnter();
    QSlider::enterEvent(event);
}

void TrackSlider::leaveEvent(QEvent *event)
{
    emit onLeave();
    QSlider::leaveEvent(event);
}
