/*
 * Draws editing handles over a still background with QPainter and turns mouse drags into signals
 * with the new position, origin, angles or scale. Points are kept in normalised units: x runs from
 * -1 at the left to 1 at the right, y from -1 at the bottom to 1 at the top. loadLine fills the
 * state from a line's tags without emitting, while mouse events change it according to the mode,
 * emit and repaint. A press records what is dragged, moves act on that record, and the release
 * clears it and emits gestureFinished; RotateXY checks the held button instead.
 */
#include "GLWidget.h"

#include "Subtitle/AssTagModel.h"

#include <QCoreApplication>
#include <QLinearGradient>
#include <QMatrix4x4>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>
#include <QVector3D>

#include <cmath>

namespace {
constexpr float kDegToRad = 0.017453292f;
constexpr float kRadToDeg = 57.295776f;
// A handle is hit when the pointer is this close, in normalised units
// measured as |dx| + |dy|.
constexpr float kHitDistance = 0.1f;
// Closer than this, position and origin count as one point.
constexpr float kSamePoint = 0.01f;

float manhattan(const Vector2D &v)
{
    return std::fabs(v.X()) + std::fabs(v.Y());
}

QPen handlePen(const QBrush &brush, qreal width)
{
    return QPen(brush, width, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
}
} // namespace

GLWidget::GLWidget(QWidget *parent, Qt::WindowFlags f) : QWidget(parent, f)
{
    // Tracking delivers moves with no button held, which the cross lines, the hover colours and
    // the RotateZ pointer line depend on.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    reset();
}

GLWidget::~GLWidget() = default;

// Back to an untagged line: no rotation, full scale, and both points at the bottom centre, (0,
// -1). The mode and the background stay as they are.
void GLWidget::reset()
{
    m_xRot = m_yRot = 0;
    m_zAngle = 0;
    m_position = m_origin = Vector2D(0, -1);
    m_scale = Vector2D(1, 1);
    m_draggingPosition = m_hoverPosition = false;
    m_originFromTag = false;
    m_isMoved = false;
    update();
}

void GLWidget::setMode(GLWidget::Mode mode)
{
    m_mode = mode;
    update();
}

void GLWidget::setBackground(const QImage &image)
{
    m_background = image;
    update();
}

void GLWidget::setTagValue(const QString &tag, int value)
{
    // The X angle is stored as its complement and drawRotateXY negates it again: frx 30 becomes
    // 330, drawn as -330, which is the same tilt as 30.
    if (tag == QLatin1String("frx"))
        m_xRot = 360 - value;
    else if (tag == QLatin1String("fry"))
        m_yRot = value;
    else if (tag == QLatin1String("fscx"))
        m_scale.setX(float(value / 100.0));
    else if (tag == QLatin1String("fscy"))
        m_scale.setY(float(value / 100.0));
    else if (tag == QLatin1String("frz"))
        m_zAngle = -float(value) * kDegToRad;
    else
        return;
    update();
}

// The origin follows the position unless setOriginValue was called just before; that call's flag
// is used up here. Emits nothing, so loading a line does not come back as an edit.
void GLWidget::setPostionValue(float x, float y)
{
    m_position = Vector2D(x, y);
    if (!m_originFromTag)
        m_origin = m_position;
    m_originFromTag = false;
    update();
}

void GLWidget::setOriginValue(float x, float y)
{
    m_origin = Vector2D(x, y);
    m_originFromTag = true;
    update();
}

// Shifts the position by a normalised step, not by pixels, and unlike setPostionValue reports the
// result through positionChanged.
void GLWidget::movePostion(float dx, float dy)
{
    m_position = m_position + Vector2D(dx, dy);
    if (!m_originFromTag)
        m_origin = m_position;
    m_originFromTag = false;
    emit positionChanged(m_position.X(), m_position.Y());
    update();
}

void GLWidget::loadLine(const QString &assText)
{
    // Clearing first makes a tag that the new text lacks fall back to its default instead of
    // keeping the previous line's value.
    reset();
    const QJsonArray parsed = AssTagModel::parse(assText);
    // The script size goes into the conversion of the coordinates, so setPlayResXY has to run
    // before this for the handles to land in the right place.
    for (const AssTagModel::OverlayCall &call : AssTagModel::overlayCalls(parsed, m_playResX, m_playResY)) {
        switch (call.kind) {
        case AssTagModel::OverlayCall::Position: setPostionValue(call.x, call.y); break;
        case AssTagModel::OverlayCall::Origin: setOriginValue(call.x, call.y); break;
        case AssTagModel::OverlayCall::Value: setTagValue(call.tag, call.value); break;
        }
    }
    if (AssTagModel::isMoved(parsed))
        setIsMoved(true);
}

void GLWidget::setPlayResXY(float x, float y)
{
    m_playResX = int(x);
    m_playResY = int(y);
}

void GLWidget::setIsMoved(bool moved)
{
    // Only the change from moved to not moved puts both points back to the bottom centre; setting
    // the same state again leaves them alone.
    if (m_isMoved && !moved)
        m_position = m_origin = Vector2D(0, -1);
    m_isMoved = moved;
}

void GLWidget::setXRotation(int angle)
{
    // An unchanged angle emits nothing, so a mouse step too small to turn the grid causes no edit.
    if (angle == m_xRot)
        return;
    m_xRot = angle;
    emit xRotationChanged(angle);
    update();
}

void GLWidget::setYRotation(int angle)
{
    if (angle == m_yRot)
        return;
    m_yRot = angle;
    emit yRotationChanged(angle);
    update();
}

void GLWidget::setZRotation(int)
{
    // The Z angle follows the pointer only (RotateZ drags).
}

QPointF GLWidget::getRealPoint(const QPoint &p) const
{
    // QRect::center() rounds down, so the range is slightly uneven: at a width of 640 the centre
    // is 319, pixel 0 gives about -0.997 and pixel 639 gives 1. The factor -2 turns y upwards.
    const QPoint c = rect().center();
    return {double(float((p.x() - c.x()) * 2.0 / width())), double(float((p.y() - c.y()) * -2.0 / height()))};
}

QPoint GLWidget::coordinateToScreen(const Vector2D &q) const
{
    // In a 640 by 360 widget (0, 0) maps to (320, 180) and the default position (0, -1) to (320,
    // 360), just below the last pixel row.
    return {int(double(q.X()) * width() / 2.0 + width() / 2.0), int(height() / 2.0 - double(q.Y()) * height() / 2.0)};
}

QString GLWidget::crossReadout(const QPoint &p) const
{
    const QPointF point = getRealPoint(p);
    // Normalised to script units, with y flipped back to count from the top: the middle of a 384
    // by 288 script reads 192.0 144.0.
    const double sx = (point.x() + 1) / 2 * m_playResX;
    const double sy = (1 - point.y()) / 2 * m_playResY;
    return QString::number(sx, 'f', 1) + QLatin1Char(' ') + QString::number(sy, 'f', 1) + QLatin1Char(' ')
           + QCoreApplication::translate("AssShowDialog", "Double-click to locate");
}

Vector2D GLWidget::pointerPoint() const
{
    return Vector2D(getRealPoint(m_mousePos));
}

bool GLWidget::nearPoint(const Vector2D &point) const
{
    // The distance is normalised, so the reach in pixels follows the widget size: in 640 by 360 it
    // is 32 pixels sideways but 18 up or down.
    return manhattan(pointerPoint() - point) < kHitDistance;
}

void GLWidget::placePosition(const Vector2D &point)
{
    // Must be tested before the position changes: two points that coincide move as one, while an
    // origin set apart stays where it is. Only positionChanged is emitted, even when the origin
    // came along.
    const bool together = (m_position - m_origin).Len() < kSamePoint;
    m_position = point;
    if (together)
        m_origin = point;
    emit positionChanged(m_position.X(), m_position.Y());
}

void GLWidget::moveOrigin()
{
    // A marker that is not drawn cannot be dragged: in Drag mode the origin
    // hides under the position square while the two coincide.
    if (m_mode == Drag && manhattan(m_position - m_origin) < kSamePoint)
        return;
    const Vector2D point = pointerPoint();
    if (!(point != m_origin))
        return;
    m_origin = point;
    emit originChanged(m_origin.X(), m_origin.Y());
}

void GLWidget::mousePressEvent(QMouseEvent *event)
{
    m_mousePos = m_lastMousePos = event->pos();
    switch (m_mode) {
    case Drag:
        // The position is tested first, so it wins where both handles are in reach; this matches
        // drawDrag, which paints its square over the origin marker.
        if (nearPoint(m_position))
            m_draggingPosition = true;
        else if (nearPoint(m_origin))
            m_draggingOrigin = true;
        break;
    case RotateZ:
        if (nearPoint(m_origin)) {
            m_draggingOrigin = true;
        } else {
            // The angle at the press is only a base for later steps, so pressing does not turn the
            // line by itself.
            m_lastAngle = (pointerPoint() - m_origin).Angle();
            m_rotating = true;
            m_lineColour = Qt::green;
            update();
        }
        break;
    case Scale:
        m_scaling = true;
        // Scaling starts from a press anywhere, not just on a knob, and is measured from this
        // point and this scale for the whole drag.
        m_scalePressPos = m_mousePos;
        m_scaleAtPress = m_scale;
        break;
    case Cross:
    case RotateXY:
        break;
    }
}

void GLWidget::mouseMoveEvent(QMouseEvent *event)
{
    const int dx = event->pos().x() - m_lastMousePos.x();
    const int dy = event->pos().y() - m_lastMousePos.y();
    m_mousePos = event->pos();
    // A move over the widget means the pointer is in, also when the window
    // was shown under it and no enter event came.
    if (rect().contains(m_mousePos))
        m_mouseInside = true;
    switch (m_mode) {
    case Cross:
        if (m_mouseInside && rect().contains(m_mousePos))
            QToolTip::showText(mapToGlobal(m_mousePos - QPoint(42, 45)), crossReadout(m_mousePos), this);
        update();
        break;
    case Drag:
        m_hoverPosition = nearPoint(m_position);
        if (!m_hoverPosition)
            m_hoverOrigin = nearPoint(m_origin);
        if (m_draggingPosition) {
            // A step counts when either coordinate changed.
            const Vector2D point = pointerPoint();
            if (point != m_position)
                placePosition(point);
        } else if (m_draggingOrigin) {
            moveOrigin();
        }
        update();
        break;
    case RotateZ:
        if (m_draggingOrigin) {
            moveOrigin();
        } else if (nearPoint(m_origin)) {
            // Close to the origin a tiny move would swing the angle widely, so turning pauses
            // there. m_lastAngle is kept, and the next step outside takes in the whole difference.
            m_hoverOrigin = true;
        } else {
            if (m_rotating) {
                const float angle = (pointerPoint() - m_origin).Angle();
                // Turns by the change since the last step, not to the pointer's absolute angle. If
                // the pointer's angle grows by 0.1 rad, m_zAngle falls by 0.1 and the emitted
                // degrees rise by about 5.7.
                m_zAngle = m_zAngle + (m_lastAngle - angle);
                emit zRotationChanged(-m_zAngle * kRadToDeg);
                m_lastAngle = angle;
            }
            m_hoverOrigin = false;
            if (!m_rotating)
                m_lineColour = Qt::red;
        }
        update();
        break;
    case Scale:
        if (m_scaling) {
            // Each 80 pixels from the press adds 1 to the scale, right for x and up for y: 40
            // pixels to the right take 1.0 to 1.5. Max stops the result at zero.
            const Vector2D step = (Vector2D(QPointF(m_mousePos)) / 100 - Vector2D(QPointF(m_scalePressPos)) / 100)
                                  * Vector2D(1, -1) * 1.25f;
            m_scale = (m_scaleAtPress + step).Max(Vector2D(0, 0));
            emit scaleChanged(m_scale.X(), m_scale.Y());
            update();
        }
        break;
    case RotateXY:
        break;
    }
    // Moves also arrive with no button down, hence the check. The halves are integers: a step of 5
    // pixels turns by 2 degrees, a step of 1 pixel by none.
    if ((event->buttons() & Qt::LeftButton) && m_mode == RotateXY) {
        setXRotation(m_xRot + dy / 2);
        setYRotation(m_yRot + dx / 2);
    }
    m_lastMousePos = event->pos();
}

void GLWidget::mouseReleaseEvent(QMouseEvent *)
{
    // The final position goes out before gestureFinished, so it still belongs to the gesture being
    // closed. A plain click on the position handle sends it too.
    if (m_draggingPosition)
        emit positionChanged(m_position.X(), m_position.Y());
    m_draggingPosition = m_draggingOrigin = m_rotating = m_scaling = false;
    m_lineColour = Qt::red;
    update();
    emit gestureFinished();
}

void GLWidget::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    event->accept();
    m_mousePos = event->pos();
    // The only way to place the position in Cross mode, where a single press does nothing. Qt
    // sends a release after the double-click, so gestureFinished follows this edit.
    if (m_mode == Cross)
        placePosition(pointerPoint());
}

void GLWidget::enterEvent(QEvent *)
{
    m_mouseInside = true;
    update();
}

void GLWidget::leaveEvent(QEvent *)
{
    m_mouseInside = false;
    update();
}

void GLWidget::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Stretched to the whole widget whatever the image's proportions, so normalised coordinates
    // cover the picture from edge to edge.
    if (!m_background.isNull())
        painter.drawImage(rect(), m_background);
    switch (m_mode) {
    case Cross: drawCross(painter); break;
    case Drag: drawDrag(painter); break;
    case RotateZ: drawRotateZ(painter); break;
    case RotateXY: drawRotateXY(painter); break;
    case Scale: drawScale(painter); break;
    }
    painter.end();
    QWidget::paintEvent(event);
}

void GLWidget::drawCross(QPainter &painter)
{
    if (!m_mouseInside || !rect().contains(m_mousePos))
        return;
    painter.setPen(handlePen(QBrush(Qt::cyan), 2));
    painter.drawLine(0, m_mousePos.y(), width(), m_mousePos.y());
    painter.drawLine(m_mousePos.x(), 0, m_mousePos.x(), height());
}

void GLWidget::drawDrag(QPainter &painter)
{
    if (manhattan(m_position - m_origin) >= kSamePoint) {
        painter.setPen(handlePen(QBrush(Qt::blue), 1));
        painter.drawLine(coordinateToScreen(m_position), coordinateToScreen(m_origin));
        drawOriginMarker(painter);
    }
    const float r = float(width()) / float(height());
    // Dividing by the aspect ratio makes the handle square in pixels: at 640 by 360 both sides
    // come to 12.
    const float half = (1.f / 30) / r;
    // The square normally stands on the position, which keeps it visible at the default bottom
    // edge; for a moved line it hangs below the point instead.
    const float top = m_isMoved ? m_position.Y() - 1.f / 15 : m_position.Y();
    const QRect square = QRect(coordinateToScreen(Vector2D(m_position.X() - half, top)),
                               coordinateToScreen(Vector2D(m_position.X() + half, top + 1.f / 15)))
                             .normalized();
    const QColor fill = m_draggingPosition ? Qt::green : m_hoverPosition ? Qt::blue : Qt::red;
    painter.setPen(QPen(Qt::white));
    painter.setBrush(fill);
    painter.drawRect(square);
    painter.setBrush(Qt::NoBrush);
}

void GLWidget::drawOriginMarker(QPainter &painter)
{
    // Scales the marker with the widget. At 640 by 360 d is 199.6, which gives a triangle about 19
    // pixels wide and 16 high, pointing down, with the origin inside it.
    const float d = float(rect().bottomRight().manhattanLength()) / 5.0f;
    const QPoint corners[3] = {
        coordinateToScreen(m_origin + Vector2D(6 / d, 8 / d)),
        coordinateToScreen(m_origin + Vector2D(-6 / d, 8 / d)),
        coordinateToScreen(m_origin + Vector2D(0, -10 / d)),
    };
    const QColor fill = m_draggingOrigin ? Qt::green : m_hoverOrigin ? Qt::blue : Qt::red;
    painter.setPen(QPen(Qt::white));
    painter.setBrush(QBrush(fill, Qt::SolidPattern));
    painter.drawPolygon(corners, 3);
    painter.setBrush(Qt::NoBrush);
}

void GLWidget::drawRotateZ(QPainter &painter)
{
    const QPoint o = coordinateToScreen(m_origin);
    // The ring grows with the distance between position and origin: 0.3 apart gives 100 pixels,
    // and anything below 0.15 stays at 50.
    const double radius = qMax(50.0, double((m_position - m_origin).Len()) * 1000 / 3);
    const QColor ring(255, 255, 255, 200);
    QPainterPath circles;
    circles.addEllipse(QPointF(o), radius, radius);
    // The path's default odd-even rule leaves the inner circle empty, so only the band 10 pixels
    // wide between the two is filled.
    circles.addEllipse(QPointF(o), radius + 10, radius + 10);
    painter.fillPath(circles, ring);

    const int inner = int(radius + 18);
    const int outer = int(radius + 35);
    // Degrees here run clockwise from the top, while arcTo counts anticlockwise from the right,
    // hence 90 - a0 and the negative sweep below. The first band goes from -15 to 15, that is from
    // Qt's 105 to 75.
    const auto corner = [o](int r, double degrees) {
        const double a = degrees * 3.14 / 180;
        return QPointF(int(o.x() + r * std::sin(a)), int(o.y() - r * std::cos(a)));
    };
    for (int i = 0; i < 6; ++i) {
        const double a0 = i * 60 - 15;
        const double a1 = i * 60 + 15;
        QPainterPath band;
        band.moveTo(corner(outer, a0));
        band.arcTo(QRectF(o.x() - outer, o.y() - outer, 2 * outer, 2 * outer), 90 - a0, a0 - a1);
        band.lineTo(corner(inner, a1));
        band.arcTo(QRectF(o.x() - inner, o.y() - inner, 2 * inner, 2 * inner), 90 - a1, a1 - a0);
        band.closeSubpath();
        painter.fillPath(band, ring);
    }

    painter.setPen(handlePen(QBrush(Qt::cyan), 2));
    // With y pointing down, the negated angle turns this diameter anticlockwise for a positive
    // frz; at 90 it stands upright.
    const double cx = radius * std::cos(double(m_zAngle));
    const double cy = radius * std::sin(double(m_zAngle));
    painter.drawLine(int(o.x() + cx), int(o.y() + cy), int(o.x() - cx), int(o.y() - cy));
    if (m_position != m_origin)
        painter.drawLine(coordinateToScreen(m_position), o);
    if (m_mouseInside && (pointerPoint() - m_origin).Len() > kHitDistance) {
        painter.setPen(handlePen(QBrush(m_lineColour), 2));
        painter.drawLine(o, m_mousePos);
    }
    drawOriginMarker(painter);
}

void GLWidget::drawRotateXY(QPainter &painter)
{
    const QPoint c = coordinateToScreen(m_position) - QPoint(0, 15);
    QMatrix4x4 tilt;
    tilt.rotate(float(-m_xRot), 1, 0, 0);
    tilt.rotate(float(m_yRot), 0, 1, 0);
    QMatrix4x4 around;
    // Read from the last call back: a point is moved so that c is the pivot, tilted, then moved
    // back. Without the two shifts the grid would turn about the widget's top left corner.
    around.translate(float(c.x()), float(c.y()));
    around *= tilt;
    around.translate(float(-c.x()), float(-c.y()));
    const auto project = [this, &around](const Vector2D &q) {
        const QPoint s = coordinateToScreen(q);
        const QVector3D p = around.map(QVector3D(float(s.x()), float(s.y()), 0));
        // Dropping z gives a flat projection without perspective: at fry 60 a point 100 pixels
        // right of c lands about 50 pixels from it.
        return QPoint(int(p.x()), int(p.y()));
    };
    const auto gridLine = [&painter, &project](const Vector2D &from, const Vector2D &to, int i) {
        const QPoint a = project(from);
        const QPoint b = project(to);
        QLinearGradient gradient(a, b);
        gradient.setColorAt(0, QColor(200, 0, 0, 58));
        // Lines fade outwards, from 250 in the middle to 58 at i = 16, where the whole line is as
        // faint as its ends. Past i = 20 the alpha would go negative.
        gradient.setColorAt(0.5, QColor(200, 0, 0, 250 - 12 * i));
        gradient.setColorAt(1, QColor(200, 0, 0, 58));
        painter.setPen(QPen(QBrush(gradient), 1));
        painter.drawLine(a, b);
    };
    const float step = 0.06f;
    // Equal to 16 steps of 0.06, so the outermost lines close the grid exactly; change the step,
    // the loop count and this together.
    const float extent = 0.96f;
    const float px = m_position.X();
    const float py = m_position.Y();
    for (int i = 0; i <= 16; ++i) {
        const float off = float(i) * step;
        gridLine({px + off, py - extent}, {px + off, py + extent}, i);
        gridLine({px - off, py - extent}, {px - off, py + extent}, i);
        gridLine({px - extent, py - off}, {px + extent, py - off}, i);
        gridLine({px - extent, py + off}, {px + extent, py + off}, i);
    }

    painter.setPen(handlePen(QBrush(Qt::cyan), 2));
    const auto axisPoint = [&tilt, c](const QVector3D &v) {
        const QVector3D p = tilt.map(v);
        return c + QPoint(int(p.x()), int(p.y()));
    };
    // Each row is a tip and two barbs, in pixels relative to c, so the plain tilt applies. The
    // third axis points along z and shows as a dot until the grid is tilted.
    const QVector3D axes[3][3] = {
        {{80, 0, 0}, {75, -5, 0}, {75, 5, 0}},
        {{0, -80, 0}, {-5, -75, 0}, {5, -75, 0}},
        {{0, 0, -80}, {-5, 0, -75}, {5, 0, -75}},
    };
    for (const auto &axis : axes) {
        const QPoint end = axisPoint(axis[0]);
        painter.drawLine(c, end);
        painter.drawLine(end, axisPoint(axis[1]));
        painter.drawLine(end, axisPoint(axis[2]));
    }
}

void GLWidget::drawScale(QPainter &painter)
{
    // One unit is 0.0015 of the width in pixels on both axes.
    const float r = float(width()) / float(height());
    const auto unit = [this, r](float ux, float uy) {
        return coordinateToScreen(Vector2D(ux * 0.003f, uy * 0.003f * r));
    };
    // At scale 1 the bars span 80 units either way, level with the fixed strips drawn below, which
    // therefore mark 100 percent; at 1.5 they reach 120.
    const Vector2D h = m_scale * 80;
    const QPen white = handlePen(QBrush(Qt::white), 2);
    const QColor knob(0, 255, 255, 80);
    painter.setPen(white);
    const QPoint ends[4] = {unit(95, -h.Y()), unit(95, h.Y()), unit(-h.X(), -95), unit(h.X(), -95)};
    painter.drawLine(ends[0], ends[1]);
    painter.drawLine(ends[2], ends[3]);
    painter.setBrush(knob);
    for (const QPoint &end : ends)
        painter.drawEllipse(QPointF(end), 6, 6);
    painter.drawRect(QRect(unit(80, 80), unit(90, -80)).normalized());
    painter.drawRect(QRect(unit(-80, -80), unit(80, -90)).normalized());
    painter.setBrush(Qt::NoBrush);
}
