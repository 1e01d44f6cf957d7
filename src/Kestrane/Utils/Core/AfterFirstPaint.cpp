#include "Core/AfterFirstPaint.h"

#include <QEvent>
#include <QTimer>

AfterFirstPaint::AfterFirstPaint(QObject *watched, std::function<void()> task)
    : QObject(watched), m_task(std::move(task))
{
    watched->installEventFilter(this);
}

void AfterFirstPaint::call(QObject *watched, std::function<void()> task)
{
    new AfterFirstPaint(watched, std::move(task));
}

bool AfterFirstPaint::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Paint) {
        watched->removeEventFilter(this);
        // The paint event is seen before the window paints; the task waits
        // until the painting has been handed to the screen.
        QTimer::singleShot(0, watched, m_task);
        deleteLater();
    }
    return false;
}
