#include "Widgets/ScreenFit.h"

#include <QApplication>
#include <QEvent>
#include <QScreen>
#include <QStyle>
#include <QWidget>
#include <QWindow>
#include <qpa/qplatformnativeinterface.h>

#include <xcb/xcb.h>

#include <cstdlib>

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

namespace {

const QScreen *screenOf(const QWidget *window)
{
    const QWindow *handle = window->windowHandle();
    const QScreen *screen = handle && handle->screen() ? handle->screen() : QGuiApplication::screenAt(window->geometry().center());
    return screen ? screen : QGuiApplication::primaryScreen();
}

// Where the window system shows a shown window's contents. Qt's own record
// of a framed window's place can be a title bar's height off (a dialog Qt
// centred before the frame was known stays recorded at its frame's corner),
// and so would every check of it against the screen's edge: on X the server
// is asked.
QRect shownGeometry(const QWidget *window)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return window->geometry();
    QPlatformNativeInterface *native = QGuiApplication::platformNativeInterface();
    auto *connection = native ? static_cast<xcb_connection_t *>(native->nativeResourceForIntegration("connection"))
                              : nullptr;
    const QWindow *handle = window->windowHandle();
    if (!connection || !handle)
        return window->geometry();
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    xcb_translate_coordinates_reply_t *reply = xcb_translate_coordinates_reply(
        connection, xcb_translate_coordinates(connection, xcb_window_t(handle->winId()), root, 0, 0), nullptr);
    if (!reply)
        return window->geometry();
    const qreal ratio = handle->devicePixelRatio();
    const QPoint at(qRound(reply->dst_x / ratio), qRound(reply->dst_y / ratio));
    std::free(reply);
    return QRect(at, window->size());
}

bool fittable(const QWidget *widget)
{
    const Qt::WindowType type = widget->windowType();
    return widget->isWindow() && (type == Qt::Window || type == Qt::Dialog)
        && !(widget->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen));
}

} // namespace

void ScreenFit::fit(QWidget *window)
{
    const QWindow *handle = window->windowHandle();
    const QScreen *screen = screenOf(window);
    if (!screen)
        return;
    const bool framed = handle && handle->isVisible();
    QMargins frame;
    if (framed) {
        frame = handle->frameMargins();
    } else {
        // Before the window system has framed the window: a title bar and
        // thin borders, as the style would draw them.
        const int border = window->style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, window);
        const int title = window->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, window);
        frame = QMargins(border, title + border, border, border);
    }
    const QRect shown = framed ? shownGeometry(window) : window->geometry();
    const QRect geometry = fitted(shown, window->minimumSize(), screen->availableGeometry(), frame);
    if (geometry == shown)
        return;
    // A window nobody has placed is placed as it shows: a dialog by Qt,
    // centred over its parent, any other window by the window manager. Until
    // then its position means nothing, and a move would pin it there (a
    // message box or a toast at the screen's corner). Its size is fitted; a
    // place past the screen's edge is mended once it is framed.
    if (!framed && !window->testAttribute(Qt::WA_Moved))
        window->resize(geometry.size());
    else
        window->setGeometry(geometry);
}

void ScreenFit::fitFramed(QWidget *window)
{
    const QWindow *handle = window->windowHandle();
    const QScreen *screen = screenOf(window);
    if (!handle || !screen)
        return;
    // A frame still being built can read as negative margins; the fit at
    // the show stands then.
    const QMargins frame = handle->frameMargins();
    if (frame.left() < 0 || frame.top() < 0 || frame.right() < 0 || frame.bottom() < 0)
        return;
    // The show guessed the frame; a window manager's title bar may be taller
    // (a 754 px window then stood 779 px high on a 768 px screen). A window
    // within the free area with its real frame stays where it was put.
    if (screen->availableGeometry().contains(shownGeometry(window).marginsAdded(frame)))
        return;
    fit(window);
}

bool ScreenFit::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Show:
        if (watched->isWidgetType()) {
            auto *widget = static_cast<QWidget *>(watched);
            if (fittable(widget)) {
                fit(widget);
                if (QWindow *handle = widget->windowHandle()) {
                    forget(widget);
                    m_unframed.append({handle, widget});
                }
            }
        }
        break;
    case QEvent::Hide:
        if (!m_unframed.isEmpty() && watched->isWidgetType())
            forget(static_cast<QWidget *>(watched));
        break;
    case QEvent::Expose:
        // A window manager frames and places a window before it shows it;
        // the moves on the way (to the screen's top left while it takes the
        // window into its frame) are no place the window keeps. Only the
        // window as first shown is checked, and only once: a window the user
        // drags partly off the screen stays there.
        for (int i = m_unframed.size() - 1; i >= 0; --i) {
            const Unframed entry = m_unframed.at(i);
            if (!entry.handle || !entry.window) {
                m_unframed.removeAt(i);
            } else if (entry.handle == watched && entry.handle->isExposed()) {
                m_unframed.removeAt(i);
                if (fittable(entry.window))
                    fitFramed(entry.window);
            }
        }
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void ScreenFit::forget(const QWidget *window)
{
    for (int i = m_unframed.size() - 1; i >= 0; --i)
        if (!m_unframed.at(i).window || m_unframed.at(i).window == window)
            m_unframed.removeAt(i);
}
