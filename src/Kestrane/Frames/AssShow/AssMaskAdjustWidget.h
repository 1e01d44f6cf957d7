#pragma once

#include <QPixmap>
#include <QPoint>
#include <QWidget>

// The mask editor's preview: the rendered frame stretched over the widget,
// and a rectangle dragged with the left button. The rectangle is drawn while
// the drag runs and reported in widget pixels when it ends.
class AssMaskAdjustWidget : public QWidget
{
    Q_OBJECT

public:
    explicit AssMaskAdjustWidget(QWidget *parent = nullptr);

    void setPixmap(const QPixmap &pixmap);
    const QPixmap &pixmap() const { return m_pixmap; }
    bool isDragging() const { return m_dragging; }

signals:
    // Both corner points inside the rectangle. A click that did not move
    // reports nothing.
    void maskRectSelected(const QRect &rect);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QPixmap m_pixmap;
    QPoint m_pressPoint;
    QPoint m_currentPoint;
    bool m_dragging = false;
};
