#pragma once

#include <QImage>
#include <QPen>
#include <QPoint>
#include <QRect>
#include <QWidget>

class PicturePlacementHost;

// The preview surface of the picture editor: the video screenshot scaled to
// the widget, with the picture and the optional box moved and resized over it
// by eight handles. Every report goes straight to the editor (no signals), so a
// drag step is applied before the repaint that shows it.
class ConvertPicToAssEditWidget : public QWidget
{
    Q_OBJECT
public:
    // Drag modes: the eight handles, a move, and none.
    enum EditMode {
        TopLeft = 0, TopRight = 1, BottomLeft = 2, BottomRight = 3,
        Top = 4, Bottom = 5, Left = 6, Right = 7, Move = 8, None = 9
    };

    explicit ConvertPicToAssEditWidget(QWidget *parent = nullptr);

    void setBackground(const QImage &image);
    // The editor to call back; it must implement PicturePlacementHost.
    void setParentWidget(QWidget *editor);

    bool isHoverPicture() const { return m_hoverPicture; }
    bool isHoverBackground() const { return m_hoverBackground; }
    int editMode() const { return m_editMode; }

    static int getEditMode(const QPoint &p, const QRect &r);
    static Qt::CursorShape cursorForMode(int mode);
    // The rectangle captured at the press changed by the current drag.
    void getUpdateRect(QRect &r) const;
    static void applyDrag(int mode, const QPoint &delta, QRect &r);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void setEditCursor(const QPoint &p, const QRect &r);
    void drawImage(QPainter *painter);
    void hover(const QPoint &p);

    QImage m_background;
    QPoint m_pressPoint;
    QPoint m_lastPoint;
    QRect m_pictureAtPress;
    QRect m_backgroundAtPress;
    bool m_pressed = false;
    bool m_pictureGrabbed = false;
    bool m_backgroundGrabbed = false;
    bool m_dragStepped = false; // this drag has handed a rectangle to the editor
    bool m_hoverBackground = false;
    bool m_hoverPicture = false;
    QPen m_framePen;
    QPen m_handlePen;
    int m_editMode = None;
    PicturePlacementHost *m_host = nullptr;
};
