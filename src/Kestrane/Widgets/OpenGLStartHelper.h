#pragma once

class QWidget;

// OpenGL is started when a video or a web page first needs it, not with the
// program: creating the first context maps the driver (with Mesa's software
// renderer some 50 MiB of LLVM), and the web engine, linked into the program,
// would otherwise create its shared context while the application object is
// built.
//
// deferUntilNeeded() goes before the application object; prepare() before
// the first OpenGL widget or web view is made; makeWindowCapable() for a
// window that already exists raster-only. GUI thread only.
class OpenGLStartHelper
{
public:
    OpenGLStartHelper() = delete;

    // Before QApplication: windows are made raster-only, widgets are told to
    // share one context, and that context is reserved but not created, so
    // neither Qt nor the web engine's start routine creates one.
    static void deferUntilNeeded();
    // Creates the reserved shared context (once) on the primary screen and
    // lets new windows take OpenGL children. Without deferUntilNeeded()
    // (tests, tools) the context the engine made, if any, stays as it is.
    // False when the context could not be created.
    static bool prepare();
    // prepare(), then, when top's native window is raster-only, makes it
    // again with a surface that can show OpenGL children, in the same place
    // and state. It is hidden and shown for that, so call it outside top's
    // own show handling.
    static void makeWindowCapable(QWidget *top);
    // Whether top has a native window that cannot show OpenGL children.
    static bool isRasterOnly(const QWidget *top);
    // Whether the shared context is still only reserved: no OpenGL has been
    // started by this helper yet.
    static bool isDeferred();
};
