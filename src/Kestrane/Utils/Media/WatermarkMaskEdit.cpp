/*
 * Carries one mask rectangle through hover, press and drag. getEditMode stores which part lies
 * under the mouse, and getOldEditRect must take its snapshot before a drag, since getUpdateRect
 * combines that snapshot with the stored mode. getUpdateRect changes no member, so its result
 * counts only once it is passed to setEditRect. The time slices are a separate list that no
 * rectangle method touches.
 */
#include "WatermarkMaskEdit.h"

#include <QRectF>

namespace {

// Handle zones are 8 x 8 squares, edges included, as QRectF::contains counts them.
bool inZone(const QPoint &point, qreal x, qreal y)
{
    return QRectF(x, y, 8, 8).contains(QPointF(point));
}

} // namespace

int WatermarkMaskEdit::getEditMode(const QPoint &point)
{
    // The handle zones reach beyond the rectangle, but this test comes first, so only their inner
    // part can answer. With left at 100 the left zones span x 95 to 103, of which 100 to 103 can
    // hit.
    if (!m_editRect.contains(point)) {
        m_editMode = Outside;
        return m_editMode;
    }
    const int left = m_editRect.left();
    const int top = m_editRect.top();
    const int right = m_editRect.right();
    const int bottom = m_editRect.bottom();
    const int cx = (left + right) / 2;
    const int cy = (top + bottom) / 2;
    // Corners come before edge middles; on a small rectangle the zones
    // overlap and this order decides.
    const struct
    {
        qreal x;
        qreal y;
        EditMode mode;
    } zones[] = {
        {qreal(left - 5), qreal(top - 5), TopLeft},     {qreal(right - 3), qreal(top - 5), TopRight},
        {qreal(left - 5), qreal(bottom - 3), BottomLeft}, {qreal(right - 3), qreal(bottom - 3), BottomRight},
        {qreal(cx - 4), qreal(top - 5), Top},           {qreal(cx - 4), qreal(bottom - 3), Bottom},
        {qreal(left - 5), qreal(cy - 4), Left},         {qreal(right - 3), qreal(cy - 4), Right},
    };
    m_editMode = Move;
    // With left and top at 10 and right at 15, point (12, 10) lies both in the TopLeft zone (x 5
    // to 13) and in the TopRight one (x 12 to 20); the loop stops at TopLeft.
    for (const auto &zone : zones) {
        if (inZone(point, zone.x, zone.y)) {
            m_editMode = zone.mode;
            break;
        }
    }
    return m_editMode;
}

QRect WatermarkMaskEdit::getUpdateRect(const QPoint &position, const QPoint &pressPoint) const
{
    const int dx = position.x() - pressPoint.x();
    const int dy = position.y() - pressPoint.y();
    // dx and dy are measured from the press point each time, so they must be applied to the
    // snapshot; applied to the moving edit rectangle they would add up. The side setters leave the
    // opposite side in place: in Left mode, sides 10 and 59 with dx 8 become 18 and 59, and the
    // width goes from 50 to 42.
    QRect rect = m_oldRect;
    switch (m_editMode) {
    case TopLeft:
        rect.setLeft(rect.left() + dx);
        rect.setTop(rect.top() + dy);
        break;
    case TopRight:
        rect.setRight(rect.right() + dx);
        rect.setTop(rect.top() + dy);
        break;
    case BottomLeft:
        rect.setLeft(rect.left() + dx);
        rect.setBottom(rect.bottom() + dy);
        break;
    case BottomRight:
        rect.setRight(rect.right() + dx);
        rect.setBottom(rect.bottom() + dy);
        break;
    case Top:
        rect.setTop(rect.top() + dy);
        break;
    case Bottom:
        rect.setBottom(rect.bottom() + dy);
        break;
    case Left:
        rect.setLeft(rect.left() + dx);
        break;
    case Right:
        rect.setRight(rect.right() + dx);
        break;
    case Move:
        rect.translate(dx, dy);
        break;
    // Outside, which is also the mode before the first hover test, gives the snapshot back
    // unchanged.
    default:
        break;
    }
    return rect;
}

bool WatermarkMaskEdit::isOnCloseBotton(const QPoint &point) const
{
    return QRectF(m_editRect.right() - 20, m_editRect.top() + 5, 10, 10).contains(QPointF(point));
}

void WatermarkMaskEdit::addTimeSlice(const QString &start, const QString &end)
{
    m_timeSlices.append(qMakePair(start, end));
}

void WatermarkMaskEdit::getTimeSlice(int index, QPair<QString, QString> &slice) const
{
    if (index >= 0 && index < m_timeSlices.size())
        slice = m_timeSlices.at(index);
}

void WatermarkMaskEdit::updateTimeSlice(int index, const QString &start, const QString &end)
{
    if (index >= 0 && index < m_timeSlices.size())
        m_timeSlices[index] = qMakePair(start, end);
}

void WatermarkMaskEdit::delTimeSlice(int index)
{
    if (index >= 0 && index < m_timeSlices.size())
        m_timeSlices.removeAt(index);
}
