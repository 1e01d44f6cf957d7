/*
 * An event filter on one target widget turns its drag events into signals. Changing the target
 * first takes the filter off the old one, and the QPointer becomes null if the widget is destroyed
 * first.
 */
#include "DragDropProxy.h"

#include <QDragEnterEvent>
#include <QMimeData>
#include <QWidget>

DragDropProxy::DragDropProxy(QObject *parent)
    : QObject(parent)
{
}

DragDropProxy::~DragDropProxy()
{
    if (m_target)
        m_target->removeEventFilter(this);
}

void DragDropProxy::setProxy(QWidget *widget)
{
    if (m_target)
        m_target->removeEventFilter(this);
    m_target = widget;
    if (!widget)
        return;
    widget->setAcceptDrops(true);
    widget->installEventFilter(this);
}

bool DragDropProxy::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_target)
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::DragEnter: {
        auto *enter = static_cast<QDragEnterEvent *>(event);
        if (!enter->mimeData() || !enter->mimeData()->hasUrls())
            break;
        // Qt sends move and drop events only after an accepted enter; returning true keeps the
        // target's own enter handler from running.
        enter->acceptProposedAction();
        emit dragEnterTriggered(enter);
        return true;
    }
    // Move, leave and drop still reach the target's own handlers after the signal.
    case QEvent::DragMove:
        emit dragMoveTriggered(static_cast<QDragMoveEvent *>(event));
        break;
    case QEvent::DragLeave:
        emit dragLeaveTriggered(static_cast<QDragLeaveEvent *>(event));
        break;
    case QEvent::Drop:
        emit dropTriggered(static_cast<QDropEvent *>(event));
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
