#include "CustomSlider.h"

#include <QMouseEvent>
#include <QSignalBlocker>
#include <QStyle>

CustomSlider::CustomSlider(QWidget *parent)
    : QSlider(parent)
{
}

void CustomSlider::setValueNoSignal(int value)
{
    const QSignalBlocker blocker(this);
    setValue(value);
}

void CustomSlider::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        setValue(QStyle::sliderValueFromPosition(minimum(), maximum(), event->pos().x(), width()));
        event->accept();
    }
    // The handle now sits under the pointer, so the base class starts a drag.
    QSlider::mousePressEvent(event);
}
