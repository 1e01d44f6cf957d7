#pragma once

#include "Media/WatermarkMaskEditManager.h"

#include <QImage>
#include <QMetaType>
#include <QPen>
#include <QWidget>

#include <memory>

class QPainter;

Q_DECLARE_METATYPE(WatermarkMaskEdit *)

// The drawing surface of the logo-removal window: a picture stretched over
// the whole widget with up to five rectangles over it, drawn over empty
// space, pressed to make current, dragged to move, resized by eight handles
// and deleted by their close cross (never the last one). Works in widget
// pixels only; the page keeps the video-frame rectangles in step through the
// signals.
class VideoWatermarkMaskEditWidget : public QWidget
{
    Q_OBJECT

public:
    // A rectangle is created only while fewer than this many exist.
    static constexpr int MaxRectCount = 5;
    // Drawn or resized rectangles are at least this wide and high.
    static constexpr int MinRectSize = 11;

    explicit VideoWatermarkMaskEditWidget(QWidget *parent = nullptr);
    ~VideoWatermarkMaskEditWidget() override;

    WatermarkMaskEditManager *getWatermarkMaskMaskEditManager() const { return m_manager.get(); }
    WatermarkMaskEdit *getWatermarkMaskEdit() const { return m_manager->getCurrentMaskEdit(); }
    // Leaves one default rectangle, current, which the page then places.
    void resetMaskEditManager();
    // Deletes the current rectangle while at least two exist.
    void deleteEditRect();
    // A file that cannot be read leaves a null image.
    void setImage(const QString &path);
    const QImage &image() const { return m_image; }

signals:
    // Drawn over empty space; already in the manager, in place of an untouched
    // placeholder, and current.
    void createMaskRect(WatermarkMaskEdit *pEdit);
    // A drag step proposes the rectangle; the receiver stores it with setEditRect.
    void updateMaskRect(WatermarkMaskEdit *pEdit, const QRect &rect);
    void switchMaskRect(WatermarkMaskEdit *pEdit);
    void resizeWidget();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void setEditCursor(const QPoint &point, WatermarkMaskEdit *edit);
    void drawImage(QPainter *painter);
    void drawImage(QPainter *painter, WatermarkMaskEdit *edit);
    void drawHandles(QPainter *painter, const QRect &grown);
    void drawCloseButton(QPainter *painter, const QRect &grown);
    void makeDraggedCurrent();
    QRect rubberBand() const;

    QImage m_image;
    QPoint m_pressPoint;
    QPoint m_lastPoint;
    bool m_pressed = false;
    QPen m_redPen;
    QPen m_greenPen;
    WatermarkMaskEdit *m_dragged = nullptr;
    std::unique_ptr<WatermarkMaskEditManager> m_manager;
};
