/*
 * Paints the screenshot with a frame and eight handles around the hovered item, and turns
 * left-button drags into new rectangles for the host. A press captures the item's rectangle and
 * picks a mode from the handle under the pointer, each move applies the offset since that press to
 * the captured rectangle, and the release asks for the undo step. Moves outside a press only
 * refresh the hover flags and the cursor. Painting reads those flags and asks the host for the
 * current rectangle, so without a host just the screenshot appears.
 */
#include "ConvertPicToAssEditWidget.h"

#include "PicturePlacementHost.h"

#include <QDebug>
#include <QMouseEvent>
#include <QPainter>

namespace {

QPen solidPen(const QColor &colour)
{
    return QPen(QBrush(colour), 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
}

// The middle of the rectangle grown by one pixel, halved in 64 bits so that
// edges near the int limits cannot overflow.
int middle(int low, int high)
{
    // The two ones cancel, so 0 and 99 give 99 / 2 = 49. The division truncates toward zero: -5
    // and 0 give -2, not -3.
    return int((qint64(low) - 1 + (qint64(high) + 1)) / 2);
}

// The centres of the eight handles in mode order, around the rectangle grown
// by one pixel.
QVector<QPoint> handleCentres(const QRect &r)
{
    const int cx = middle(r.left(), r.right());
    const int cy = middle(r.top(), r.bottom());
    const int x1 = r.left() - 1, y1 = r.top() - 1, x2 = r.right() + 1, y2 = r.bottom() + 1;
    // The order must match EditMode from TopLeft (0) to Right (7), because getEditMode() uses the
    // mode as the index here. A rectangle with left 10 and right 29 puts its side handles at x 9
    // and 30.
    return {{x1, y1}, {x2, y1}, {x1, y2}, {x2, y2}, {cx, y1}, {cx, y2}, {x1, cy}, {x2, cy}};
}

} // namespace

ConvertPicToAssEditWidget::ConvertPicToAssEditWidget(QWidget *parent)
    : QWidget(parent),
      m_framePen(solidPen(QColor(255, 0, 0))),
      m_handlePen(solidPen(QColor(0, 255, 0)))
{
    // Without tracking, Qt sends moves only while a button is held, and hover() would never run.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
}

void ConvertPicToAssEditWidget::setBackground(const QImage &image)
{
    m_background = image;
    update();
}

void ConvertPicToAssEditWidget::setParentWidget(QWidget *editor)
{
    // QWidget and the host interface are unrelated types, so only a run-time cast can find the
    // host part of the editor. Null detaches the widget without a warning. The pointer is not
    // owned.
    m_host = dynamic_cast<PicturePlacementHost *>(editor);
    if (editor && !m_host)
        qWarning() << "picture placement: the editor does not answer placement calls" << editor;
}

int ConvertPicToAssEditWidget::getEditMode(const QPoint &p, const QRect &r)
{
    // Each handle area is the 8 x 8 square drawn around one centre, edges
    // inside, tested in mode order so the first match wins.
    const QVector<QPoint> centres = handleCentres(r);
    // On a small rectangle the handle areas overlap, and the corners win because their modes come
    // first.
    for (int mode = TopLeft; mode <= Right; ++mode) {
        const QPoint &c = centres.at(mode);
        if (qAbs(qint64(p.x()) - c.x()) <= 4 && qAbs(qint64(p.y()) - c.y()) <= 4)
            return mode;
    }
    // Any other point gives Move, even one far from the rectangle, so callers first ask the host
    // whether the pointer is on the item.
    return Move;
}

Qt::CursorShape ConvertPicToAssEditWidget::cursorForMode(int mode)
{
    // Opposite handles share a cursor because they resize along the same line.
    switch (mode) {
    case TopLeft:
    case BottomRight:
        return Qt::SizeFDiagCursor;
    case TopRight:
    case BottomLeft:
        return Qt::SizeBDiagCursor;
    case Top:
    case Bottom:
        return Qt::SizeVerCursor;
    case Left:
    case Right:
        return Qt::SizeHorCursor;
    case Move:
        return Qt::SizeAllCursor;
    default:
        return Qt::ArrowCursor;
    }
}

void ConvertPicToAssEditWidget::applyDrag(int mode, const QPoint &delta, QRect &r)
{
    const int dx = delta.x(), dy = delta.y();
    switch (mode) {
    // Setting one edge leaves the opposite one in place, so handles resize while translate() keeps
    // the size. With left 10 and right 29, Left with dx 5 gives left 15 and width 15.
    case TopLeft: r.setLeft(r.left() + dx); r.setTop(r.top() + dy); break;
    case TopRight: r.setRight(r.right() + dx); r.setTop(r.top() + dy); break;
    case BottomLeft: r.setLeft(r.left() + dx); r.setBottom(r.bottom() + dy); break;
    case BottomRight: r.setRight(r.right() + dx); r.setBottom(r.bottom() + dy); break;
    case Top: r.setTop(r.top() + dy); break;
    case Bottom: r.setBottom(r.bottom() + dy); break;
    case Left: r.setLeft(r.left() + dx); break;
    case Right: r.setRight(r.right() + dx); break;
    case Move: r.translate(dx, dy); break;
    default: break;
    }
}

void ConvertPicToAssEditWidget::getUpdateRect(QRect &r) const
{
    // Always from the rectangle captured at the press, never cumulatively, so
    // a drag back to the start gives back the start exactly.
    applyDrag(m_editMode, m_lastPoint - m_pressPoint, r);
}

void ConvertPicToAssEditWidget::setEditCursor(const QPoint &p, const QRect &r)
{
    const int mode = getEditMode(p, r);
    if (mode != None)
        setCursor(cursorForMode(mode));
}

void ConvertPicToAssEditWidget::drawImage(QPainter *painter)
{
    painter->drawImage(QRect(0, 0, width(), height()), m_background,
                       QRect(0, 0, m_background.width(), m_background.height()));
    if (!m_host)
        return;
    QRect r;
    // Same precedence as hover(). The item can disappear while its hover flag is still set, so its
    // presence is asked again before its rectangle is used.
    if (m_hoverPicture) {
        if (!m_host->isHasImage())
            return;
        r = m_host->getImageRect();
    } else if (m_hoverBackground) {
        if (!m_host->isHasBackground())
            return;
        r = m_host->getBackgroundRect();
    } else {
        return;
    }
    painter->setPen(m_framePen);
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(QRect(QPoint(r.left() - 1, r.top() - 1), QPoint(r.right() + 1, r.bottom() + 1)));
    QVector<QRectF> handles;
    // Built from the same centres as getEditMode(), so what is drawn is also what can be grabbed.
    for (const QPoint &c : handleCentres(r))
        handles << QRectF(c.x() - 4.0, c.y() - 4.0, 8.0, 8.0);
    // The white fills go down before the outlines, which they would otherwise partly cover.
    for (const QRectF &h : handles)
        painter->fillRect(h, QColor(0xFF, 0xFF, 0xFF, 0xFF));
    painter->setPen(m_handlePen);
    painter->drawRects(handles);
}

void ConvertPicToAssEditWidget::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    drawImage(&painter);
}

void ConvertPicToAssEditWidget::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && m_host) {
        // Both points start equal, which is how the release recognises a press that never moved.
        m_pressPoint = m_lastPoint = event->pos();
        // Set even when the press hits neither item, which keeps hover() from running until the
        // release.
        m_pressed = true;
        QRect grabbed;
        // The picture wins where it lies over the box.
        if (m_host->isOnImage(m_pressPoint)) {
            m_pictureAtPress = grabbed = m_host->getImageRect();
            m_pictureGrabbed = true;
        } else if (m_host->isOnBackground(m_pressPoint)) {
            m_backgroundAtPress = grabbed = m_host->getBackgroundRect();
            m_backgroundGrabbed = true;
        }
        // The mode is fixed here for the whole drag, so passing over another handle on the way
        // does not change it.
        if (m_pictureGrabbed || m_backgroundGrabbed)
            m_editMode = getEditMode(m_pressPoint, grabbed);
    }
    QWidget::mousePressEvent(event);
}

// Needs a host; mouseMoveEvent() checks for one before calling. The frame is repainted only when
// the hovered item changes, but the cursor is set on each move because it depends on the handle
// under the pointer.
void ConvertPicToAssEditWidget::hover(const QPoint &p)
{
    if (m_host->isOnImage(p)) {
        const bool was = m_hoverPicture;
        m_hoverPicture = true;
        m_hoverBackground = false;
        if (!was)
            repaint();
        setEditCursor(p, m_host->getImageRect());
    } else if (m_host->isOnBackground(p)) {
        const bool was = m_hoverBackground;
        m_hoverBackground = true;
        m_hoverPicture = false;
        if (!was)
            repaint();
        setEditCursor(p, m_host->getBackgroundRect());
    } else if (m_hoverPicture || m_hoverBackground) {
        m_hoverPicture = m_hoverBackground = false;
        repaint();
        setCursor(Qt::ArrowCursor);
    }
}

void ConvertPicToAssEditWidget::mouseMoveEvent(QMouseEvent *event)
{
    if (m_host) {
        if (m_pressed && (m_pictureGrabbed || m_backgroundGrabbed)) {
            // Must come before getUpdateRect(), which measures the drag from this point.
            m_lastPoint = event->pos();
            // Back at the press point the rectangle at press is handed too,
            // or the editor would keep the previous step's rectangle while the
            // release records nothing.
            if (m_lastPoint != m_pressPoint || m_dragStepped) {
                // Stays set until the release, so a later return to the press point still reaches
                // the host.
                m_dragStepped = true;
                QRect r = m_pictureGrabbed ? m_pictureAtPress : m_backgroundAtPress;
                // With a press at (50, 50) in Move mode and a captured corner at (10, 10), a move
                // to (60, 45) gives (20, 5). A further move to (55, 50) gives (15, 10), as steps
                // do not add up.
                getUpdateRect(r);
                if (m_pictureGrabbed)
                    m_host->updateImageRect(r);
                else
                    m_host->updateBackgroundRect(r);
            }
            repaint();
        } else if (!m_pressed) {
            hover(event->pos());
        }
    }
    QWidget::mouseMoveEvent(event);
}

void ConvertPicToAssEditWidget::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_pressed) {
        m_editMode = None;
        m_pressed = false;
        setCursor(Qt::ArrowCursor);
        // When nothing was grabbed, moves leave m_lastPoint at the press point, so this is false
        // and no step is requested.
        if (m_host && m_lastPoint != m_pressPoint) {
            if (m_backgroundGrabbed)
                m_host->updateBackgroundOperator();
            if (m_pictureGrabbed)
                m_host->updatePictureOperator();
            repaint();
        }
        // Cleared last because the calls above still need to know which item was grabbed.
        m_pictureGrabbed = m_backgroundGrabbed = m_dragStepped = false;
    }
    QWidget::mouseReleaseEvent(event);
}

void ConvertPicToAssEditWidget::resizeEvent(QResizeEvent *event)
{
    repaint();
    QWidget::resizeEvent(event);
}
