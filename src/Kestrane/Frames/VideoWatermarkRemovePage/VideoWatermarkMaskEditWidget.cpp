/*
 * Lets the user draw, move, resize and delete mask rectangles over a picture with the mouse. The
 * manager holds the rectangles and knows the current one; the mouse handlers translate a gesture
 * into calls on it and into signals. While m_pressed is set, a non-null m_dragged means an
 * existing rectangle is being changed, and null means a new one is being pulled open from
 * m_pressPoint to m_lastPoint. A changed rectangle is only announced through updateMaskRect, not
 * stored here.
 */
#include "VideoWatermarkMaskEditWidget.h"

#include <QMouseEvent>
#include <QPainter>

namespace {

// Partly transparent, so the picture stays visible under a mask.
const QColor MaskFill(255, 100, 100, 150);

// Opposite corners share a cursor because they stretch along the same diagonal. A mode not listed
// gets the plain arrow.
Qt::CursorShape cursorForMode(int mode)
{
    switch (mode) {
    case WatermarkMaskEdit::TopLeft:
    case WatermarkMaskEdit::BottomRight:
        return Qt::SizeFDiagCursor;
    case WatermarkMaskEdit::TopRight:
    case WatermarkMaskEdit::BottomLeft:
        return Qt::SizeBDiagCursor;
    case WatermarkMaskEdit::Top:
    case WatermarkMaskEdit::Bottom:
        return Qt::SizeVerCursor;
    case WatermarkMaskEdit::Left:
    case WatermarkMaskEdit::Right:
        return Qt::SizeHorCursor;
    case WatermarkMaskEdit::Move:
        return Qt::SizeAllCursor;
    default:
        return Qt::ArrowCursor;
    }
}

bool bigEnough(const QRect &rect)
{
    return rect.height() >= VideoWatermarkMaskEditWidget::MinRectSize
           && rect.width() >= VideoWatermarkMaskEditWidget::MinRectSize;
}

} // namespace

VideoWatermarkMaskEditWidget::VideoWatermarkMaskEditWidget(QWidget *parent)
    : QWidget(parent), m_redPen(Qt::red, 1, Qt::SolidLine), m_greenPen(Qt::green, 1, Qt::SolidLine),
      m_manager(std::make_unique<WatermarkMaskEditManager>())
{
    // Without tracking, move events come only while a button is held, and hovering would show
    // neither handles nor cursors.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
}

VideoWatermarkMaskEditWidget::~VideoWatermarkMaskEditWidget() = default;

void VideoWatermarkMaskEditWidget::resetMaskEditManager()
{
    // Whatever m_dragged pointed to may be gone after the reset, so it is replaced in the same
    // step.
    m_dragged = m_manager->reset();
}

// Called after a deletion, when m_dragged may still point to the deleted rectangle. Listeners are
// told about the new current one, if there is one.
void VideoWatermarkMaskEditWidget::makeDraggedCurrent()
{
    m_dragged = m_manager->getCurrentMaskEdit();
    if (m_dragged) {
        // The returned value is not used. mouseMoveEvent later takes getOldRect() as the
        // rectangle's position at the press, so this call goes with every change of drag target.
        m_dragged->getOldEditRect();
        emit switchMaskRect(m_dragged);
    }
}

void VideoWatermarkMaskEditWidget::deleteEditRect()
{
    // The last rectangle cannot be deleted; the press on a cross and the drawing of the cross use
    // the same limit.
    if (m_manager->getCount() < 2)
        return;
    m_manager->delCurrentWatermarkMaskEdit();
    makeDraggedCurrent();
}

void VideoWatermarkMaskEditWidget::setImage(const QString &path)
{
    // A file that cannot be read gives a null image, and drawImage() then paints the masks alone.
    m_image = QImage(path);
    repaint();
}

void VideoWatermarkMaskEditWidget::mousePressEvent(QMouseEvent *event)
{
    m_dragged = nullptr;
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    m_pressPoint = event->pos();
    m_lastPoint = event->pos();
    // Tested before the rectangles, since the cross lies inside one and the press would otherwise
    // begin a move. m_pressed stays false here, so the release does nothing more.
    if (m_manager->isOnCloseButton(m_pressPoint)) {
        // A press on a cross deletes at once and starts no drag.
        if (m_manager->getCount() >= 2) {
            m_manager->delWatermarkMaskEdit(m_pressPoint);
            makeDraggedCurrent();
            update();
        }
    } else {
        m_pressed = true;
        m_dragged = m_manager->getWatermarkMaskEdit(m_pressPoint);
        // The switch is announced only when another rectangle becomes current. A press on free
        // ground leaves m_dragged null, which starts a new rectangle.
        if (m_dragged && m_dragged != m_manager->getCurrentMaskEdit()) {
            m_manager->setCurrentMaskEdit(m_dragged);
            m_dragged->getOldEditRect();
            emit switchMaskRect(m_dragged);
        } else if (m_dragged) {
            m_dragged->getOldEditRect();
        }
    }
    QWidget::mousePressEvent(event);
}

void VideoWatermarkMaskEditWidget::mouseMoveEvent(QMouseEvent *event)
{
    m_lastPoint = event->pos();
    if (m_pressed) {
        // A click without movement must not alter the rectangle.
        if (m_lastPoint != m_pressPoint && m_dragged) {
            const QRect old = m_dragged->getOldRect();
            const QPoint press = m_pressPoint;
            // A first try with the real pointer shows which sides would leave the widget. The
            // pointer is then pulled back for those sides and the rectangle worked out again from
            // it.
            const QRect proposed = m_dragged->getUpdateRect(m_lastPoint, press);
            // A side that would leave the widget stops at its border; a moved
            // rectangle keeps its size against it.
            QPoint stopped = m_lastPoint;
            // With the press at x 50 and the old left side at 30, a move to x 10 would put the
            // left side at -10. The pointer is set to 50 - 30 = 20, a shift of -30, and the side
            // stops at 0.
            if (proposed.left() < 0)
                stopped.setX(press.x() - old.left());
            // In a widget 640 wide, with the old right side at 600 and the press at 590, the
            // pointer stops at 630: a shift of 40, which brings the side to 640.
            if (proposed.right() > width())
                stopped.setX(width() - old.right() + press.x());
            if (proposed.top() < 0)
                stopped.setY(press.y() - old.top());
            if (proposed.bottom() > height())
                stopped.setY(height() - old.bottom() + press.y());
            const QRect accepted = m_dragged->getUpdateRect(stopped, press);
            // A step that would make the rectangle too small is dropped, so it keeps the last size
            // that was accepted.
            if (bigEnough(accepted)) {
                // Only a real change ends the placeholder state; a drag held against the border
                // leaves it alone.
                if (accepted != m_dragged->getEditRect())
                    m_dragged->setPlaceholder(false);
                emit updateMaskRect(m_dragged, accepted);
            }
        }
        update();
    } else {
        WatermarkMaskEdit *hovered = m_manager->getWatermarkMaskEdit(m_lastPoint);
        if (hovered) {
            // Spares a repaint for each move within a rectangle that is already highlighted.
            if (!hovered->isHover()) {
                m_manager->setWatermarkMaskEditHover(hovered, true);
                update();
            }
            setEditCursor(m_lastPoint, hovered);
        } else {
            m_manager->setWatermarkMaskEditHover(nullptr, false);
            update();
            if (cursor().shape() != Qt::ArrowCursor)
                setCursor(Qt::ArrowCursor);
        }
    }
    QWidget::mouseMoveEvent(event);
}

void VideoWatermarkMaskEditWidget::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_pressed) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    m_pressed = false;
    setCursor(Qt::ArrowCursor);
    // The press sets both points alike, so a plain click on free ground creates nothing.
    if (m_lastPoint != m_pressPoint) {
        if (m_dragged) {
            update();
        } else if (m_manager->getCount() < MaxRectCount) {
            QRect rect = rubberBand();
            // The pointer may be outside the widget while the button is held. A band from x -30 to
            // 50 is cut to 0 to 50, and the size is tested after the cut.
            rect.setLeft(qMax(rect.left(), 0));
            rect.setTop(qMax(rect.top(), 0));
            rect.setRight(qMin(rect.right(), width()));
            rect.setBottom(qMin(rect.bottom(), height()));
            if (bigEnough(rect))
                emit createMaskRect(m_manager->drawWatermarkMaskEdit(rect));
            update();
        } else {
            update();
        }
    }
    QWidget::mouseReleaseEvent(event);
}

void VideoWatermarkMaskEditWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    emit resizeWidget();
}

QRect VideoWatermarkMaskEditWidget::rubberBand() const
{
    // The drag may run up or to the left; normalising swaps the corners so that width and height
    // are not negative.
    return QRect(m_pressPoint, m_lastPoint).normalized();
}

void VideoWatermarkMaskEditWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    drawImage(&painter);
    // The same conditions as for creating a rectangle on release, so no band appears once the
    // maximum is reached.
    if (m_pressed && !m_dragged && m_manager->getCount() < MaxRectCount) {
        const QRect band = rubberBand();
        painter.fillRect(band, MaskFill);
        painter.setBrush(Qt::NoBrush);
        painter.setPen(m_greenPen);
        painter.drawRect(band);
    }
}

void VideoWatermarkMaskEditWidget::setEditCursor(const QPoint &point, WatermarkMaskEdit *edit)
{
    if (!edit)
        return;
    setCursor(cursorForMode(edit->getEditMode(point)));
}

void VideoWatermarkMaskEditWidget::drawImage(QPainter *painter)
{
    // Stretched over the whole widget, whatever the picture's own proportions.
    if (!m_image.isNull())
        painter->drawImage(rect(), m_image);
    // Drawn in list order, so a later rectangle lies on top of an earlier one.
    for (WatermarkMaskEdit *edit : m_manager->edits())
        drawImage(painter, edit);
}

void VideoWatermarkMaskEditWidget::drawHandles(QPainter *painter, const QRect &grown)
{
    const int cx = (grown.left() + grown.right()) / 2;
    const int cy = (grown.top() + grown.bottom()) / 2;
    const QPoint centres[] = {grown.topLeft(),
                              grown.topRight(),
                              grown.bottomLeft(),
                              grown.bottomRight(),
                              {cx, grown.top()},
                              {cx, grown.bottom()},
                              {grown.left(), cy},
                              {grown.right(), cy}};
    QRectF squares[8];
    // Each square is centred on its point: a centre at (100, 50) gives a square from (96, 46) to
    // (104, 54).
    for (int i = 0; i < 8; ++i)
        squares[i] = QRectF(centres[i].x() - 4.0, centres[i].y() - 4.0, 8, 8);
    // All squares are filled before any is outlined, so on a small rectangle, where they overlap,
    // no fill covers a neighbour's outline.
    for (const QRectF &square : squares)
        painter->fillRect(square, QColor(QStringLiteral("#FFFFFFFF")));
    painter->setPen(m_greenPen);
    for (const QRectF &square : squares)
        painter->drawRect(square);
}

void VideoWatermarkMaskEditWidget::drawCloseButton(QPainter *painter, const QRect &grown)
{
    // With the right side at 300 and the top at 40, the cross runs from (280, 45) to (290, 55) and
    // the disc is centred on (285, 50). Presses are matched by the manager's isOnCloseButton(), so
    // a change of place here has to be made there too.
    const QPoint topLeft(grown.right() - 20, grown.top() + 5);
    const QPoint bottomRight(grown.right() - 10, grown.top() + 15);
    const int cx = (topLeft.x() + bottomRight.x()) / 2;
    const int cy = (topLeft.y() + bottomRight.y()) / 2;
    const QBrush previous = painter->brush();
    const QColor mid = palette().color(QPalette::Mid);
    painter->setPen(mid);
    painter->setBrush(mid);
    painter->drawEllipse(QRect(QPoint(cx - 7, cy - 7), QPoint(cx + 6, cy + 6)));
    // The brush is put back but the pen is not; whatever is drawn next sets its own pen.
    painter->setBrush(previous);
    painter->setPen(QColor(220, 220, 220));
    painter->drawLine(topLeft, bottomRight);
    painter->drawLine(QPoint(bottomRight.x(), topLeft.y()), QPoint(topLeft.x(), bottomRight.y()));
}

void VideoWatermarkMaskEditWidget::drawImage(QPainter *painter, WatermarkMaskEdit *edit)
{
    if (!painter || !edit)
        return;
    const QRect editRect = edit->getEditRect();
    painter->fillRect(editRect, MaskFill);
    painter->setBrush(Qt::NoBrush);
    // Hovering takes precedence over being current: red frame and handles first, a green frame for
    // the current rectangle otherwise, and the fill alone for the rest.
    if (edit->isHover()) {
        // One pixel larger on each side, so the frame runs around the mask and not over its edge.
        const QRect grown = editRect.adjusted(-1, -1, 1, 1);
        painter->setPen(m_redPen);
        painter->drawRect(grown);
        drawHandles(painter, grown);
        // The cross reaches 20 pixels in from the right and 15 down from the top, so it is left
        // out where it would not fit.
        if (m_manager->getCount() >= 2 && grown.width() >= 20 && grown.height() >= 15)
            drawCloseButton(painter, grown);
    } else if (edit == m_manager->getCurrentMaskEdit()) {
        painter->setPen(m_greenPen);
        painter->drawRect(editRect);
    }
}
