#pragma once

#include "Vector2D.h"

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QWidget>

// The preview surface of the visual line editor: the rendered frame stretched
// over the widget, with the handles of one of five modes painted on top. The
// overlay keeps its own copy of the line's placement (position, origin,
// rotations, scales), changes it as the pointer drags the handles and emits a
// signal for every change; the editor turns each signal into one tag edit.
//
// Two spaces: widget pixels, and normalised coordinates from -1 to 1 on both
// axes with y pointing up, in which position and origin are kept. A script
// point (sx, sy) of a PlayResX x PlayResY script is (sx / PlayResX * 2 - 1,
// 1 - sy / PlayResY * 2); the frame is stretched, so the aspect is ignored.
// Despite its name it paints with QPainter only.
class GLWidget : public QWidget
{
    Q_OBJECT
public:
    enum Mode { Cross = 0, Drag = 1, RotateZ = 2, RotateXY = 3, Scale = 4 };
    Q_ENUM(Mode)

    explicit GLWidget(QWidget *parent = nullptr, Qt::WindowFlags f = Qt::WindowFlags());
    ~GLWidget() override;

    QSize sizeHint() const override { return {400, 400}; }
    QSize minimumSizeHint() const override { return {50, 50}; }

    // Position and origin to the bottom centre, no rotation, 100 % scale, not
    // moved. The mode, the script size and running drags are kept.
    void reset();
    void setMode(GLWidget::Mode mode);
    Mode currentMode() const { return m_mode; }
    void setBackground(const QImage &image);
    const QImage &backgroundImage() const { return m_background; }

    // Values read from the line; none of them emits a signal.
    void setTagValue(const QString &tag, int value); // frx, fry, frz, fscx, fscy
    void setPostionValue(float x, float y);          // the origin follows unless a tag set it
    void setOriginValue(float x, float y);
    void setPlayResXY(float x, float y);
    // Leaving the moved state puts position and origin back at the bottom centre.
    void setIsMoved(bool moved);
    // The arrow keys' nudge: moves the position and emits positionChanged.
    void movePostion(float dx, float dy);
    // Resets, then takes the line's \pos, \org, rotations and scales (not
    // those inside transforms; later blocks win) and whether it is positioned.
    void loadLine(const QString &assText);

    Vector2D positionValue() const { return m_position; }
    Vector2D originValue() const { return m_origin; }
    Vector2D scaleValue() const { return m_scale; }
    int xRotation() const { return m_xRot; }
    int yRotation() const { return m_yRot; }
    float zAngle() const { return m_zAngle; }
    bool isMoved() const { return m_isMoved; }
    bool isDragging() const { return m_draggingPosition || m_draggingOrigin || m_rotating || m_scaling; }

    QPointF getRealPoint(const QPoint &p) const;
    QPoint coordinateToScreen(const Vector2D &q) const;
    // The Cross mode's read-out for a widget point: script x and y with one
    // decimal and the hint to double-click.
    QString crossReadout(const QPoint &p) const;

public slots:
    void setXRotation(int angle);
    void setYRotation(int angle);
    void setZRotation(int angle);

signals:
    void xRotationChanged(int angle);
    void yRotationChanged(int angle);
    void zRotationChanged(float angle); // degrees
    void positionChanged(float x, float y);
    void originChanged(float x, float y);
    void scaleChanged(float x, float y); // 1 = 100 %
    // A press ended (every release): the editor closes the undo step that
    // the drag's edits merged into.
    void gestureFinished();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    bool nearPoint(const Vector2D &point) const; // the pointer within the hit distance
    Vector2D pointerPoint() const;
    void placePosition(const Vector2D &point);
    void moveOrigin();

    void drawCross(QPainter &painter);
    void drawDrag(QPainter &painter);
    void drawOriginMarker(QPainter &painter);
    void drawRotateZ(QPainter &painter);
    void drawRotateXY(QPainter &painter);
    void drawScale(QPainter &painter);

    QImage m_background;
    Mode m_mode = Cross;
    int m_xRot = 0;
    int m_yRot = 0;
    float m_zAngle = 0;
    float m_lastAngle = 0;
    Vector2D m_position{0, -1};
    Vector2D m_origin{0, -1};
    bool m_originFromTag = false;
    Vector2D m_scale{1, 1};
    Vector2D m_scaleAtPress{1, 1};
    QPoint m_mousePos;
    QPoint m_lastMousePos;
    QPoint m_scalePressPos;
    bool m_mouseInside = false;
    bool m_draggingPosition = false;
    bool m_hoverPosition = false;
    bool m_draggingOrigin = false;
    bool m_hoverOrigin = false;
    bool m_rotating = false;
    bool m_scaling = false;
    QColor m_lineColour = Qt::red;
    int m_playResX = 384;
    int m_playResY = 288;
    bool m_isMoved = false;
};
