/*
 * Shows a pixmap stretched over the widget and lets the left button drag out a rectangle on it.
 * The press fixes one corner and moves update the other; painting and the final signal both build
 * the rectangle from these two points.
 */
#include "AssMaskAdjustWidget.h"

#include <QMouseEvent>
#include <QPainter>

AssMaskAdjustWidget::AssMaskAdjustWidget(QWidget *parent)
    : QWidget(parent)
{
    setMouseTracking(true);
    // The pixmap covers every pixel; nothing behind it needs painting.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void AssMaskAdjustWidget::setPixmap(const QPixmap &pixmap)
{
    m_pixmap = pixmap;
    repaint();
}

void AssMaskAdjustWidget::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        m_pressPoint = event->pos();
        m_currentPoint = event->pos();
        m_dragging = true;
    }
    QWidget::mousePressEvent(event);
}

void AssMaskAdjustWidget::mouseMoveEvent(QMouseEvent *event)
{
    if (m_dragging) {
        m_currentPoint = event->pos();
        repaint();
    }
    QWidget::mouseMoveEvent(event);
}

void AssMaskAdjustWidget::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_dragging) {
        // Cleared before the repaint, so the outline is gone from the preview when the signal's
        // receivers run.
        m_dragging = false;
        if (m_currentPoint != m_pressPoint) {
            repaint();
            // Normalised because a drag up or to the left puts the second corner before the first.
            emit maskRectSelected(QRect(m_pressPoint, m_currentPoint).normalized());
        } else {
            update();
        }
    }
    QWidget::mouseReleaseEvent(event);
}

void AssMaskAdjustWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // Without a pixmap the widget must still fill itself, as Qt does not erase the background of
    // an opaque widget.
    if (m_pixmap.isNull())
        painter.fillRect(rect(), Qt::black);
    else
        painter.drawPixmap(rect(), m_pixmap);
    if (!m_dragging)
        return;
    painter.setPen(QPen(QColor(0, 255, 0), 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRect(m_pressPoint, m_currentPoint).normalized());
}
