/*
 * Shows one popup shaped as a rounded box with an optional arrow. showBalloon destroys the
 * previous popup, builds the label and icon in the constructor, then lets balloon() measure,
 * place, cut out and draw the window before its timer starts. The outline is drawn once into
 * m_picture, which paintEvent merely copies. s_balloon names the current popup and is cleared by
 * hideBalloon or the destructor, whichever comes first.
 */
#include "CustomBalloonTip.h"

#include <QBitmap>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QSystemTrayIcon>

CustomBalloonTip *CustomBalloonTip::s_balloon = nullptr;

void CustomBalloonTip::showBalloon(const QIcon &icon, const QString &title, const QString &message,
                                   QSystemTrayIcon *notifier, const QPoint &pos, int msecs,
                                   bool showArrow)
{
    // Runs before the empty check, so a call without any text still takes down the balloon on
    // screen.
    hideBalloon();
    if (message.isEmpty() && title.isEmpty())
        return;
    s_balloon = new CustomBalloonTip(icon, title, message, notifier);
    s_balloon->balloon(pos, msecs < 0 ? 10000 : msecs, showArrow);
}

void CustomBalloonTip::hideBalloon()
{
    if (!s_balloon)
        return;
    CustomBalloonTip *old = s_balloon;
    // Cleared before the delete, so current() cannot return a balloon that is being destroyed.
    // hide() does not trigger WA_DeleteOnClose, which leaves the delete below as the only one.
    s_balloon = nullptr;
    old->hide();
    delete old;
}

CustomBalloonTip::CustomBalloonTip(const QIcon &icon, const QString &, const QString &message,
                                   QSystemTrayIcon *notifier)
    // Frameless too, so that no platform puts a frame around the outline and
    // shifts the arrow off the point.
    : QWidget(nullptr, Qt::Popup | Qt::FramelessWindowHint)
    , m_notifier(notifier)
{
    // The timer and a click just call close(); this attribute turns that into destruction, and the
    // destructor then resets s_balloon.
    setAttribute(Qt::WA_DeleteOnClose);
    if (notifier)
        connect(notifier, &QObject::destroyed, this, &QWidget::close);

    auto *messageLabel = new QLabel(this);
    // Markup in a message is shown literally instead of being interpreted.
    messageLabel->setTextFormat(Qt::PlainText);
    messageLabel->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    messageLabel->setText(message);

    // Long texts wrap at a third of the screen's width.
    QScreen *screen = messageLabel->screen() ? messageLabel->screen() : QGuiApplication::primaryScreen();
    const int limit = screen ? screen->availableGeometry().width() / 3 : 400;
    // With 1920 pixels available the limit is 640: a 900 pixel text becomes 640 wide and as high
    // as its wrapped lines need, while a 300 pixel text keeps its natural size.
    if (messageLabel->sizeHint().width() > limit) {
        messageLabel->setWordWrap(true);
        messageLabel->setFixedSize(limit, messageLabel->heightForWidth(limit));
    }

    auto *layout = new QGridLayout(this);
    if (!icon.isNull()) {
        auto *iconLabel = new QLabel(this);
        iconLabel->setPixmap(icon.pixmap(QSize(18, 18), QIcon::Normal, QIcon::Off));
        iconLabel->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        iconLabel->setMargin(2);
        layout->addWidget(iconLabel, 0, 0);
    }
    layout->addWidget(messageLabel, 1, 0, 1, 3);
    // The layout holds the window at its size hint, so a change of margins in balloon() also
    // changes the window's size.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->setContentsMargins(3, 3, 3, 3);

    QPalette colours = palette();
    colours.setColor(QPalette::Window, QColor(255, 255, 225));
    colours.setColor(QPalette::WindowText, Qt::black);
    setPalette(colours);
}

CustomBalloonTip::~CustomBalloonTip()
{
    // A balloon deleted late must not clear the pointer to a newer one.
    if (s_balloon == this)
        s_balloon = nullptr;
}

// The order matters: the arrow's side sets the margins, the margins set the final size, and the
// outline, position and mask are all computed from that size.
void CustomBalloonTip::balloon(const QPoint &pos, int msecs, bool showArrow)
{
    constexpr int Border = 1;
    constexpr int ArrowHeight = 18;
    constexpr int ArrowOffset = 18;
    constexpr int ArrowWidth = 18;
    constexpr int Radius = 7;

    m_showArrow = showArrow;
    // Polished now, so the sizes measured below are the ones shown.
    ensurePolished();
    for (QWidget *child : findChildren<QWidget *>())
        child->ensurePolished();
    QScreen *screen = QGuiApplication::screenAt(pos);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    const QRect screenRect = screen ? screen->geometry() : QRect(0, 0, 1920, 1080);
    QSize hint = sizeHint();
    // An arrow at the top means the balloon hangs below the point. On a 1920 by 1080 screen at the
    // origin, y 1060 with a height of 60 gives 1138, so the balloon goes above; x 1900 with a
    // width of 200 gives 2082, so the arrow sits at the right.
    const bool arrowAtTop = pos.y() + hint.height() + ArrowHeight < screenRect.height();
    const bool arrowAtLeft = pos.x() + hint.width() - ArrowWidth < screenRect.width();
    // The arrow's side gets 18 pixels more, 21 against 3, to keep the text out of the arrow strip.
    // The strip is reserved even when no arrow is drawn.
    setContentsMargins(Border + 3, Border + (arrowAtTop ? ArrowHeight : 0) + 2,
                       Border + 3, Border + (arrowAtTop ? 0 : ArrowHeight) + 2);
    // The fixed-size layout decides the final size; make it take effect now.
    layout()->activate();
    adjustSize();
    hint = size();

    const int left = 0;
    const int right = hint.width() - 1;
    // The box without the arrow strip: for a height of 80 it spans 18 to 79 with the arrow at the
    // top, and 0 to 61 with it at the bottom.
    const int top = arrowAtTop ? ArrowHeight : 0;
    const int bottom = arrowAtTop ? hint.height() - 1 : hint.height() - ArrowHeight - 1;

    QPainterPath path;
    // The outline runs clockwise from the top left corner, so an arrow has to be inserted while
    // its own edge is being drawn.
    path.moveTo(left + Radius, top);
    if (arrowAtTop) {
        if (arrowAtLeft) {
            if (m_showArrow) {
                path.lineTo(left + ArrowOffset, top);
                path.lineTo(left + ArrowOffset, top - ArrowHeight);
                path.lineTo(left + ArrowOffset + ArrowWidth, top);
            }
            // The tip is 18 pixels from the window's left, hence the shift by ArrowOffset. Staying
            // 2 pixels inside the screen takes precedence over hitting the point.
            move(qMax(pos.x() - ArrowOffset, screenRect.left() + 2), pos.y());
        } else {
            if (m_showArrow) {
                path.lineTo(right - ArrowOffset - ArrowWidth, top);
                path.lineTo(right - ArrowOffset, top - ArrowHeight);
                path.lineTo(right - ArrowOffset, top);
            }
            move(qMin(pos.x() - hint.width() + ArrowOffset, screenRect.right() - hint.width() - 2), pos.y());
        }
    }
    path.lineTo(right - Radius, top);
    // Qt counts angles anticlockwise from three o'clock, so a sweep of -90 turns each corner
    // clockwise.
    path.arcTo(QRect(right - Radius * 2, top, Radius * 2, Radius * 2), 90, -90);
    path.lineTo(right, bottom - Radius);
    path.arcTo(QRect(right - Radius * 2, bottom - Radius * 2, Radius * 2, Radius * 2), 0, -90);
    if (!arrowAtTop) {
        if (!arrowAtLeft) {
            // This edge is drawn from right to left, so the arrow's points come in the reverse
            // order of those at the top.
            if (m_showArrow) {
                path.lineTo(right - ArrowOffset, bottom);
                path.lineTo(right - ArrowOffset, bottom + ArrowHeight);
                path.lineTo(right - ArrowOffset - ArrowWidth, bottom);
            }
            move(qMin(pos.x() - hint.width() + ArrowOffset, screenRect.right() - hint.width() - 2),
                 pos.y() - hint.height());
        } else {
            if (m_showArrow) {
                path.lineTo(ArrowOffset + ArrowWidth, bottom);
                path.lineTo(ArrowOffset, bottom + ArrowHeight);
                path.lineTo(ArrowOffset, bottom);
            }
            move(qMax(pos.x() - ArrowOffset, screenRect.x() + 2), pos.y() - hint.height());
        }
    }
    path.lineTo(left + Radius, bottom);
    path.arcTo(QRect(left, bottom - Radius * 2, Radius * 2, Radius * 2), -90, -90);
    path.lineTo(left, top + Radius);
    path.arcTo(QRect(left, top, Radius * 2, Radius * 2), 180, -90);

    QBitmap mask(hint);
    mask.clear();
    {
        // The inner block ends the painter before the bitmap is used as the mask.
        QPainter painter(&mask);
        // The mask includes the pen's width, or the border would be cut away.
        painter.setPen(QPen(Qt::color1, Border));
        painter.setBrush(QBrush(Qt::color1));
        painter.drawPath(path);
    }
    setMask(mask);

    m_picture = QPixmap(hint);
    // A new pixmap's content is undefined, and the area around the outline must stay clear.
    m_picture.fill(Qt::transparent);
    {
        QPainter painter(&m_picture);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(palette().color(QPalette::Window).darker(160), Border));
        painter.setBrush(palette().color(QPalette::Window));
        painter.drawPath(path);
    }

    if (msecs > 0)
        m_timerId = startTimer(msecs);
    show();
}

void CustomBalloonTip::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawPixmap(rect(), m_picture);
}

void CustomBalloonTip::mousePressEvent(QMouseEvent *event)
{
    const bool left = event->button() == Qt::LeftButton;
    // Copied first, because close() schedules this balloon's deletion and the signal is emitted
    // after it.
    QSystemTrayIcon *notifier = m_notifier;
    close();
    if (left && notifier)
        emit notifier->messageClicked();
}

void CustomBalloonTip::timerEvent(QTimerEvent *event)
{
    if (event->timerId() != m_timerId) {
        QWidget::timerEvent(event);
        return;
    }
    // The timer fires once. If the mouse is over the balloon at that moment, it stays open with no
    // further timeout.
    killTimer(m_timerId);
    m_timerId = -1;
    if (!underMouse())
        close();
}
