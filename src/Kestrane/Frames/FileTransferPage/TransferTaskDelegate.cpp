/*
 * Draws the rows of a transfer list and handles the mouse on the buttons painted in them, which
 * are pictures and not widgets. Painting, hit testing and tool tips get a button's place from the
 * same function, so what is drawn and what answers a click agree. Pointer events reach the event
 * filter from the view's viewport; it works out row and button, then updates the hover state that
 * paint reads or emits the click signal. Nothing about a row is kept here except which button is
 * hovered and which is pressed, and both are held by persistent index because rows can come and go
 * meanwhile.
 */
#include "TransferTaskDelegate.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>

namespace {

const QColor kHoverRow(0x40, 0x40, 0x40);
const QColor kSelectedRow(0x46, 0x46, 0x46);
const QColor kRowLine(0x2f, 0x2f, 0x2f);
const QColor kNameText(0xff, 0xff, 0xff);
const QColor kText(0xdd, 0xdd, 0xdd);
const QColor kQuietText(0x98, 0x98, 0x98);
const QColor kBarGroove(0x2a, 0x2a, 0x2a);
const QColor kBarChunk(0x39, 0x88, 0xfb);
const QColor kButtonHover(0x55, 0x55, 0x55);

constexpr int kMargin = 12;
constexpr int kSpacing = 12;
constexpr int kIconSize = 36;
constexpr int kButtonGap = 8;

// The buttons in the order they stand, left to right.
constexpr TransferTaskModel::Button kButtonOrder[] = {
    TransferTaskModel::StartPauseButton,
    TransferTaskModel::RemoveButton,
    TransferTaskModel::ViewButton,
    TransferTaskModel::OpenButton,
};

// The shown buttons sit at the right edge, the last one rightmost.
QRect buttonRectIn(const QRect &rect, TransferTaskModel::Buttons shown, TransferTaskModel::Button button)
{
    // A button that is not shown gets an empty rectangle, which paint skips and which contains no
    // point, so callers need no check of their own.
    if (!shown.testFlag(button))
        return QRect();
    // Counts the shown buttons that stand to the right of this one; hidden ones leave no gap.
    int after = 0;
    bool seen = false;
    for (TransferTaskModel::Button each : kButtonOrder) {
        if (each == button)
            seen = true;
        else if (seen && shown.testFlag(each))
            ++after;
    }
    // QRect::right() is the last pixel inside, hence the + 1 below. In a row spanning x 0 to 999
    // with start/pause, remove and view shown, remove has one button after it: right is 999 - 12 -
    // 32 = 955 and the button covers 932 to 955. View covers 964 to 987, which leaves the gap of 8
    // pixels between them.
    const int right = rect.right() - kMargin - after * (TransferTaskDelegate::ButtonSize + kButtonGap);
    return QRect(right - TransferTaskDelegate::ButtonSize + 1, rect.center().y() - TransferTaskDelegate::ButtonSize / 2,
                 TransferTaskDelegate::ButtonSize, TransferTaskDelegate::ButtonSize);
}

TransferTaskModel::Buttons buttonsOf(const QModelIndex &index)
{
    // The flags travel through the model's role as a plain int. A role without data reads as 0,
    // that is, no buttons.
    return TransferTaskModel::Buttons(index.data(TransferTaskModel::ButtonsRole).toInt());
}

// Measures with the painter's current font, so the font must be set before the call.
void drawElided(QPainter *painter, const QRect &rect, int flags, const QString &text)
{
    painter->drawText(rect, flags, painter->fontMetrics().elidedText(text, Qt::ElideRight, rect.width()));
}

} // namespace

// The number of slots is the most buttons a row of this kind is given room for, 3 for uploads and
// 4 for downloads; layoutOf reserves that room even when a row shows fewer.
TransferTaskDelegate::TransferTaskDelegate(TransferTaskModel::Kind kind, QAbstractItemView *view)
    : QStyledItemDelegate(view)
    , m_kind(kind)
    , m_view(view)
    , m_buttonSlots(kind == TransferTaskModel::Uploads ? 3 : 4)
    , m_rowIcon(kind == TransferTaskModel::Uploads ? QStringLiteral(":/transfer/upload.svg")
                                                   : QStringLiteral(":/transfer/download.svg"))
    , m_start(QStringLiteral(":/transfer/start.svg"))
    , m_pause(QStringLiteral(":/transfer/pause.svg"))
    , m_remove(QStringLiteral(":/transfer/remove.svg"))
    , m_viewIcon(QStringLiteral(":/transfer/view.svg"))
    , m_open(QStringLiteral(":/transfer/open.svg"))
{
    // Without tracking, move events would come only while a mouse button is held, and no button
    // would light up under a free pointer.
    view->setMouseTracking(true);
    // The filter goes on the viewport and not on the view, because that is the widget which
    // receives the mouse events and whose coordinates indexAt and visualRect use.
    view->viewport()->installEventFilter(this);
}

QSize TransferTaskDelegate::sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const
{
    // The width of 0 asks for none: the columns are laid out from the rectangle the view hands
    // out, so they follow its width.
    return QSize(0, RowHeight);
}

TransferTaskDelegate::Layout TransferTaskDelegate::layoutOf(const QRect &rect) const
{
    // Fixed shares of the width, so the columns line up from row to row
    // whatever each row shows; the button room is that of the most buttons.
    Layout layout;
    const int buttonRoom = m_buttonSlots * ButtonSize + (m_buttonSlots - 1) * kButtonGap;
    const int left = rect.left() + kMargin;
    layout.icon = QRect(left, rect.center().y() - kIconSize / 2, kIconSize, kIconSize);
    const int columnsLeft = layout.icon.right() + 1 + kSpacing;
    // What the four text columns share once margins, icon, buttons and gaps are taken off. For an
    // upload row 1000 wide starting at 0 this is 999 - 12 - 88 - 12 - 60 - 36 = 791. In a very
    // narrow view it stops at 0, so no column gets a negative width.
    const int room = qMax(0, rect.right() - kMargin - buttonRoom - kSpacing - columnsLeft - 3 * kSpacing);
    const int nameWidth = room * 34 / 100;
    const int statusWidth = room * 24 / 100;
    const int progressWidth = room * 26 / 100;
    // The last column takes the remainder, so pixels lost to integer division are not wasted: of
    // 791 the others get 268, 189 and 205, and this one 129.
    const int finishedWidth = room - nameWidth - statusWidth - progressWidth;
    const int middle = rect.center().y();
    layout.name = QRect(columnsLeft, middle - 22, nameWidth, 22);
    layout.size = QRect(columnsLeft, middle + 2, nameWidth, 20);
    const int statusLeft = columnsLeft + nameWidth + kSpacing;
    layout.status = QRect(statusLeft, rect.top(), statusWidth, rect.height());
    const int progressLeft = statusLeft + statusWidth + kSpacing;
    layout.bar = QRect(progressLeft, middle - 8, progressWidth, 6);
    layout.speed = QRect(progressLeft, middle + 2, progressWidth, 20);
    layout.finishedTime = QRect(progressLeft + progressWidth + kSpacing, rect.top(), finishedWidth, rect.height());
    return layout;
}

void TransferTaskDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    // The painter is shared with the view and the other rows; every change of font, pen and brush
    // below is undone by the restore at the end, so there must be no early return between the two.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const QRect rect = option.rect;
    const bool hovered = option.state.testFlag(QStyle::State_MouseOver);
    // Selection wins over hover for the background, but a button under the pointer still lights up
    // in a selected row.
    if (option.state.testFlag(QStyle::State_Selected))
        painter->fillRect(rect, kSelectedRow);
    else if (hovered)
        painter->fillRect(rect, kHoverRow);
    painter->setPen(kRowLine);
    painter->drawLine(rect.bottomLeft(), rect.bottomRight());

    const Layout layout = layoutOf(rect);
    m_rowIcon.paint(painter, layout.icon);

    QFont nameFont = option.font;
    nameFont.setPixelSize(14);
    painter->setFont(nameFont);
    painter->setPen(kNameText);
    drawElided(painter, layout.name, Qt::AlignLeft | Qt::AlignBottom, index.data(TransferTaskModel::NameRole).toString());

    painter->setFont(option.font);
    painter->setPen(kQuietText);
    drawElided(painter, layout.size, Qt::AlignLeft | Qt::AlignTop, index.data(TransferTaskModel::SizeTextRole).toString());
    painter->setPen(kText);
    drawElided(painter, layout.status, Qt::AlignLeft | Qt::AlignVCenter,
               index.data(TransferTaskModel::StatusTextRole).toString());

    if (index.data(TransferTaskModel::ShowsProgressRole).toBool()) {
        painter->setPen(Qt::NoPen);
        painter->setBrush(kBarGroove);
        painter->drawRoundedRect(layout.bar, 3, 3);
        const int percent = qBound(0, index.data(TransferTaskModel::ProgressRole).toInt(), 100);
        if (percent > 0) {
            QRect chunk = layout.bar;
            // The corners have a radius of 3, so 6 pixels is the least width that holds both round
            // ends. On a bar 205 wide, 1 percent would be 2 pixels and is drawn as 6, while 50
            // percent gives 102.
            chunk.setWidth(qMax(6, layout.bar.width() * percent / 100));
            painter->setBrush(kBarChunk);
            painter->drawRoundedRect(chunk, 3, 3);
        }
        painter->setPen(kQuietText);
        const QString left = index.data(TransferTaskModel::LeftTimeTextRole).toString();
        const int leftWidth = painter->fontMetrics().horizontalAdvance(left);
        QRect speedRect = layout.speed;
        // Speed and time left share one line. The time is drawn whole at the right, and the speed
        // is cut short to end before it with a few pixels between.
        speedRect.setRight(speedRect.right() - leftWidth - 4);
        drawElided(painter, speedRect, Qt::AlignLeft | Qt::AlignTop, index.data(TransferTaskModel::SpeedTextRole).toString());
        painter->drawText(layout.speed, Qt::AlignRight | Qt::AlignTop, left);
    }
    painter->setPen(kQuietText);
    drawElided(painter, layout.finishedTime, Qt::AlignCenter,
               index.data(TransferTaskModel::FinishedTimeTextRole).toString());

    const TransferTaskModel::Buttons shown = buttonsOf(index);
    const bool running = index.data(TransferTaskModel::RunningRole).toBool();
    for (TransferTaskModel::Button button : kButtonOrder) {
        const QRect area = buttonRectIn(rect, shown, button);
        if (area.isEmpty())
            continue;
        // The hover members are only updated by pointer events, so the view's own mouse-over state
        // must agree before a button is lit.
        if (hovered && m_hoverIndex == index && m_hoverButton == button) {
            painter->setPen(Qt::NoPen);
            painter->setBrush(kButtonHover);
            painter->drawRoundedRect(area, 3, 3);
        }
        iconOf(button, running).paint(painter, area.adjusted(2, 2, -2, -2));
    }
    painter->restore();
}

const QIcon &TransferTaskDelegate::iconOf(TransferTaskModel::Button button, bool running) const
{
    switch (button) {
    case TransferTaskModel::StartPauseButton:
        return running ? m_pause : m_start;
    case TransferTaskModel::RemoveButton:
        return m_remove;
    case TransferTaskModel::ViewButton:
        return m_viewIcon;
    case TransferTaskModel::OpenButton:
    case TransferTaskModel::NoButton:
        break;
    }
    // Reached for the open button; paint walks kButtonOrder, which does not contain NoButton.
    return m_open;
}

QRect TransferTaskDelegate::buttonRect(const QModelIndex &index, TransferTaskModel::Button button) const
{
    if (!index.isValid())
        return QRect();
    return buttonRectIn(m_view->visualRect(index), buttonsOf(index), button);
}

TransferTaskModel::Button TransferTaskDelegate::buttonAt(const QModelIndex &index, const QPoint &point) const
{
    if (!index.isValid())
        return TransferTaskModel::NoButton;
    const QRect rect = m_view->visualRect(index);
    const TransferTaskModel::Buttons shown = buttonsOf(index);
    // The gaps between buttons belong to none of them, so a press there counts as a press on the
    // row.
    for (TransferTaskModel::Button button : kButtonOrder) {
        if (buttonRectIn(rect, shown, button).contains(point))
            return button;
    }
    return TransferTaskModel::NoButton;
}

void TransferTaskDelegate::setHover(const QModelIndex &index, TransferTaskModel::Button button)
{
    // Move events arrive for each small step of the pointer; as long as it stays on the same
    // button, nothing repaints.
    if (m_hoverIndex == index && m_hoverButton == button)
        return;
    // Only the rows that change light repaint.
    if (m_hoverIndex.isValid())
        m_view->viewport()->update(m_view->visualRect(m_hoverIndex));
    // The old row has to be marked for repaint before this line, since its index is lost here. If
    // that row was removed meanwhile, the persistent index is invalid and the update is skipped.
    m_hoverIndex = index;
    m_hoverButton = button;
    if (index.isValid())
        m_view->viewport()->update(m_view->visualRect(index));
}

QString TransferTaskDelegate::toolTipOf(const QModelIndex &index, TransferTaskModel::Button button) const
{
    const bool uploads = m_kind == TransferTaskModel::Uploads;
    switch (button) {
    case TransferTaskModel::StartPauseButton:
        // The tip names what a click will do, not the present state: a running task offers to
        // pause.
        if (index.data(TransferTaskModel::RunningRole).toBool())
            return uploads ? tr("Pause upload") : tr("Pause download");
        return uploads ? tr("Start upload") : tr("Start download");
    case TransferTaskModel::RemoveButton:
        return tr("Remove");
    case TransferTaskModel::ViewButton:
        return tr("View");
    case TransferTaskModel::OpenButton:
        return tr("Open");
    case TransferTaskModel::NoButton:
        break;
    }
    // An empty text tells the event filter to fall back to the row's own tip.
    return QString();
}

bool TransferTaskDelegate::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_view->viewport())
        return false;
    switch (event->type()) {
    case QEvent::MouseMove: {
        const QPoint point = static_cast<QMouseEvent *>(event)->pos();
        const QModelIndex index = m_view->indexAt(point);
        setHover(index, buttonAt(index, point));
        // Moves are only observed; the view still needs them for its own mouse-over state.
        return false;
    }
    case QEvent::Leave:
        setHover(QModelIndex(), TransferTaskModel::NoButton);
        return false;
    case QEvent::MouseButtonPress:
    // The second press of a quick pair arrives as a double click instead of a press. Handled
    // alike, two fast clicks on a button give two clicks.
    case QEvent::MouseButtonDblClick: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        const QModelIndex index = m_view->indexAt(mouse->pos());
        const TransferTaskModel::Button button = mouse->button() == Qt::LeftButton ? buttonAt(index, mouse->pos())
                                                                                  : TransferTaskModel::NoButton;
        m_pressIndex = index;
        m_pressButton = button;
        // A press on a button is the button's, not the list's selection.
        return button != TransferTaskModel::NoButton;
    }
    case QEvent::MouseButtonRelease: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        const QModelIndex index = m_view->indexAt(mouse->pos());
        const TransferTaskModel::Button pressed = m_pressButton;
        // A click counts only if it is released on the row and button where it began, so sliding
        // off cancels it. If the row vanishes in between, the stored index turns invalid and
        // nothing matches.
        const bool same = pressed != TransferTaskModel::NoButton && index == m_pressIndex
                          && buttonAt(index, mouse->pos()) == pressed;
        // Cleared before the signal goes out, so a slot that opens a dialog or changes the list
        // does not run with a press still pending.
        m_pressButton = TransferTaskModel::NoButton;
        m_pressIndex = QPersistentModelIndex();
        if (same)
            emit buttonClicked(index, pressed);
        // The view never saw the press on a button, so the release is kept from it too, even when
        // the click was cancelled.
        return pressed != TransferTaskModel::NoButton;
    }
    case QEvent::ToolTip: {
        auto *help = static_cast<QHelpEvent *>(event);
        const QModelIndex index = m_view->indexAt(help->pos());
        const TransferTaskModel::Button button = buttonAt(index, help->pos());
        QString text = toolTipOf(index, button);
        QRect area = buttonRect(index, button);
        // Off the buttons, the row's own tip: a reason the row cuts short.
        if (text.isEmpty() && index.isValid()) {
            text = index.data(Qt::ToolTipRole).toString();
            area = m_view->visualRect(index);
        }
        if (text.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), text, m_view->viewport(), area);
        // Handled here in every case, so the view does not go on to show a tip of its own.
        return true;
    }
    default:
        return false;
    }
}
