#include "Widgets/ScreenFit.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QScreen>
#include <QStyle>
#include <QVariant>
#include <QWidget>
#include <QWindow>

ScreenFit::ScreenFit(QObject *parent) : QObject(parent) {}

void ScreenFit::install()
{
    if (qApp->findChild<ScreenFit *>(QString(), Qt::FindDirectChildrenOnly))
        return;
    qApp->installEventFilter(new ScreenFit(qApp));
}

QRect ScreenFit::fitted(const QRect &geometry, const QSize &minimum, const QRect &available, const QMargins &frame)
{
    const QRect inner = available.marginsRemoved(frame);
    if (inner.isEmpty())
        return geometry;
    const QSize size = geometry.size().boundedTo(inner.size()).expandedTo(minimum);
    QRect result(QPoint(0, 0), size);
    result.moveCenter(geometry.center());
    // Into the area, the top left winning where the window is larger still.
    if (result.right() > inner.right())
        result.moveRight(inner.right());
    if (result.bottom() > inner.bottom())
        result.moveBottom(inner.bottom());
    if (result.left() < inner.left())
        result.moveLeft(inner.left());
    if (result.top() < inner.top())
        result.moveTop(inner.top());
    return result;
}

void ScreenFit::fit(QWidget *window)
{
    const QWindow *handle = window->windowHandle();
    const QScreen *screen = handle && handle->screen() ? handle->screen() : QGuiApplication::screenAt(window->geometry().center());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    QMargins frame;
    if (handle && handle->isVisible()) {
        frame = handle->frameMargins();
    } else {
        // Before the window system has framed the window: a title bar and
        // thin borders, as the style would draw them.
        const int border = window->style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, window);
        const int title = window->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, window);
        frame = QMargins(border, title + border, border, border);
    }
    const QRect geometry = fitted(window->geometry(), window->minimumSize(), screen->availableGeometry(), frame);
    if (geometry == window->geometry())
        return;
    // A dialog nobody has placed is centred over its parent by Qt as it
    // shows, but only while it counts as unmoved: a move here would leave a
    // message box or a toast at the screen's corner. Its size is fitted;
    // Qt's placement keeps it on the screen.
    const bool placedByQt = !(handle && handle->isVisible());
    if (placedByQt && qobject_cast<QDialog *>(window) && !window->testAttribute(Qt::WA_Moved))
        window->resize(geometry.size());
    else
        window->setGeometry(geometry);
}

namespace {

// Set at a window's show until the window system has framed it.
const char AwaitingFrame[] = "screenFitAwaitingFrame";

bool fittable(const QWidget *widget)
{
    const Qt::WindowType type = widget->windowType();
    return widget->isWindow() && (type == Qt::Window || type == Qt::Dialog)
        && !(widget->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen));
}

} // namespace

bool ScreenFit::eventFilter(QObject *watched, QEvent *event)
{
    if (!watched->isWidgetType())
        return QObject::eventFilter(watched, event);
    auto *widget = static_cast<QWidget *>(watched);
    if (event->type() == QEvent::Show && fittable(widget)) {
        fit(widget);
        widget->setProperty(AwaitingFrame, true);
    } else if ((event->type() == QEvent::Move || event->type() == QEvent::Resize)
               && widget->property(AwaitingFrame).toBool()) {
        // The fit at the show guessed the frame; a window manager's title bar
        // may be taller (a 754 px window then stood 779 px high on a 768 px
        // screen). Once the real frame is known, fit once more with it.
        const QWindow *handle = widget->windowHandle();
        if (handle && handle->isVisible() && !handle->frameMargins().isNull()) {
            widget->setProperty(AwaitingFrame, QVariant());
            if (fittable(widget))
                fit(widget);
        }
    }
    return QObject::eventFilter(watched, event);
}
