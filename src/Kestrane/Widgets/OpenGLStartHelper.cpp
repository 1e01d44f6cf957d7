#include "OpenGLStartHelper.h"

#include <QCoreApplication>
#include <QDebug>
#include <QGuiApplication>
#include <QOpenGLContext>
#include <QSurfaceFormat>
#include <QWidget>
#include <QWindow>

// Qt Gui exports these for modules that keep the global shared context (the
// web engine declares them the same way); there is no public setter.
QT_BEGIN_NAMESPACE
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext *context);
Q_GUI_EXPORT QOpenGLContext *qt_gl_global_share_context();
QT_END_NAMESPACE

namespace {

QOpenGLContext *g_reserved = nullptr;

void deleteReserved()
{
    // Post routines run while the platform integration still exists, so a
    // created context is destroyed with its display connection alive.
    if (qt_gl_global_share_context() == g_reserved)
        qt_gl_set_global_share_context(nullptr);
    delete g_reserved;
    g_reserved = nullptr;
}

} // namespace

void OpenGLStartHelper::deferUntilNeeded()
{
    if (QCoreApplication::instance() || qt_gl_global_share_context()) {
        qWarning() << "OpenGL start cannot be deferred any more";
        return;
    }
    QCoreApplication::setAttribute(Qt::AA_ForceRasterWidgets);
    // The web engine needs widgets to share one context with its own
    // renderer; the attribute can only be set before the application.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    // Made before the application, so it has no screen yet: prepare() gives
    // it the primary one before creating it.
    g_reserved = new QOpenGLContext;
    qt_gl_set_global_share_context(g_reserved);
    qAddPostRoutine(deleteReserved);
}

bool OpenGLStartHelper::prepare()
{
    QCoreApplication::setAttribute(Qt::AA_ForceRasterWidgets, false);
    QOpenGLContext *shared = qt_gl_global_share_context();
    if (!shared || shared != g_reserved || shared->isValid())
        return !shared || shared->isValid();
    shared->setFormat(QSurfaceFormat::defaultFormat());
    shared->setScreen(QGuiApplication::primaryScreen());
    if (!shared->create()) {
        qWarning() << "the shared OpenGL context could not be created; web pages are drawn without it";
        return false;
    }
    return true;
}

bool OpenGLStartHelper::isDeferred()
{
    return g_reserved && !g_reserved->isValid();
}

bool OpenGLStartHelper::isRasterOnly(const QWidget *top)
{
    const QWindow *handle = top->windowHandle();
    return handle && handle->surfaceType() == QSurface::RasterSurface;
}

void OpenGLStartHelper::makeWindowCapable(QWidget *top)
{
    prepare();
    if (!isRasterOnly(top))
        return;
    const bool visible = top->isVisible();
    const bool active = top->isActiveWindow();
    QWidget *focus = top->focusWidget();
    const QRect geometry = top->geometry();
    const Qt::WindowStates state = top->windowState();
    top->setWindowFlags(top->windowFlags()); // hides it and lets go of its native window
    QWindow *handle = top->windowHandle();
    if (handle) {
        handle->destroy(); // with the native windows of its children
        // A native child (the player, and the parents it made native) is
        // drawn into on its own: an OpenGL widget inside it needs it to be
        // OpenGL-capable too. Each is made again as it is shown.
        handle->setSurfaceType(QSurface::RasterGLSurface);
        for (QWindow *child : handle->findChildren<QWindow *>())
            child->setSurfaceType(QSurface::RasterGLSurface);
    }
    top->setGeometry(geometry);
    top->setWindowState(state);
    if (visible)
        top->show();
    if (active)
        top->activateWindow();
    if (focus)
        focus->setFocus();
}
