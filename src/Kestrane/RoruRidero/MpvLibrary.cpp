/*
 * Binds libmpv at run time and forwards each wrapper to the library's function of the same name.
 * The first wrapper called loads the library through library(), and entry() then looks up the
 * address, which the wrapper keeps in a function-local static. When the library or the function is
 * absent, the wrapper returns a value its callers already treat as failure or as nothing to do: a
 * negative error code, a null pointer, no update flags or an empty event. Callers therefore need
 * no check of their own before each call.
 */
#include "MpvLibrary.h"

#include <QDebug>
#include <QLibrary>
#include <QtConcurrent>

#include <mpv/client.h>
#include <mpv/render_gl.h>

namespace {

// Never unloaded: libmpv's threads and the render contexts live as long as
// the players, and QLibrary does not unload on destruction.
QLibrary &library()
{
    // The 2 is the major version of the library's binary interface; on Linux this asks for
    // libmpv.so.2.
    static QLibrary mpv(QStringLiteral("mpv"), 2);
    // The initializer of a local static runs once, and other threads that arrive meanwhile wait
    // for it. That gives one load attempt and at most one warning, and a failed load is not tried
    // again here.
    static const bool loaded = [] {
        if (!mpv.load())
            qWarning() << "libmpv is not available, no video can be played:" << mpv.errorString();
        return mpv.isLoaded();
    }();
    Q_UNUSED(loaded)
    return mpv;
}

// The library's own function of that name, of the type of the declaration
// in libmpv's header; null without the library or the function.
// (decltype only: the header's own functions are never linked.)
template <typename Function>
Function entry(const char *name)
{
    // Looking up any entry point triggers the load, so no separate start-up call is needed.
    QLibrary &mpv = library();
    if (!mpv.isLoaded())
        return nullptr;
    const QFunctionPointer found = mpv.resolve(name);
    if (!found)
        qWarning() << "libmpv has no" << name;
    // The cast is only as right as the type given by the caller; each wrapper takes it from the
    // header's declaration with decltype, so the two cannot drift apart.
    return reinterpret_cast<Function>(found);
}

// Zero-initialized, and MPV_EVENT_NONE is 0. An event loop that reads until "none" ends at once on
// it, where a null pointer would be dereferenced.
mpv_event noEvent{}; // MPV_EVENT_NONE, for a core that cannot exist

} // namespace

bool MpvLibrary::isAvailable()
{
    return library().isLoaded();
}

void MpvLibrary::loadInBackground()
{
    // A plain flag without a lock, which is enough because only the GUI thread calls this
    // function.
    static bool asked = false;
    if (asked)
        return;
    // Set before the task starts, so a second call never queues another one, even while the first
    // load is still running.
    asked = true;
    // The first call of library() loads it; a call from the GUI thread
    // meanwhile waits for that load instead of starting another one.
    QtConcurrent::run([] { library(); });
}

const char *MpvLibrary::mpv_error_string(int error)
{
    // The pattern of all wrappers: the lookup runs on the first call and its result, null
    // included, is kept. The leading :: is needed, since the bare name would mean this wrapper
    // itself and not libmpv's function.
    static const auto function = entry<decltype(&::mpv_error_string)>("mpv_error_string");
    return function ? function(error) : "libmpv is not available";
}

// Memory that libmpv allocated must come back through this function, not through free() or delete.
void MpvLibrary::mpv_free(void *data)
{
    static const auto function = entry<decltype(&::mpv_free)>("mpv_free");
    if (function)
        function(data);
}

// Null here keeps the whole player without a core, and the code that holds the handle checks for
// that.
mpv_handle *MpvLibrary::mpv_create()
{
    static const auto function = entry<decltype(&::mpv_create)>("mpv_create");
    return function ? function() : nullptr;
}

int MpvLibrary::mpv_initialize(mpv_handle *ctx)
{
    static const auto function = entry<decltype(&::mpv_initialize)>("mpv_initialize");
    // MPV_ERROR_GENERIC is negative, so the usual "result < 0" test of the callers also catches an
    // absent library.
    return function ? function(ctx) : MPV_ERROR_GENERIC;
}

void MpvLibrary::mpv_terminate_destroy(mpv_handle *ctx)
{
    static const auto function = entry<decltype(&::mpv_terminate_destroy)>("mpv_terminate_destroy");
    if (function)
        function(ctx);
}

void MpvLibrary::mpv_free_node_contents(mpv_node *node)
{
    static const auto function = entry<decltype(&::mpv_free_node_contents)>("mpv_free_node_contents");
    if (function)
        function(node);
}

// The format is a plain int in this interface, so that the header can do without libmpv's own; it
// is cast back to the enum here.
int MpvLibrary::mpv_set_option(mpv_handle *ctx, const char *name, int format, void *data)
{
    static const auto function = entry<decltype(&::mpv_set_option)>("mpv_set_option");
    return function ? function(ctx, name, mpv_format(format), data) : MPV_ERROR_GENERIC;
}

int MpvLibrary::mpv_set_option_string(mpv_handle *ctx, const char *name, const char *data)
{
    static const auto function = entry<decltype(&::mpv_set_option_string)>("mpv_set_option_string");
    return function ? function(ctx, name, data) : MPV_ERROR_GENERIC;
}

int MpvLibrary::mpv_command(mpv_handle *ctx, const char **args)
{
    static const auto function = entry<decltype(&::mpv_command)>("mpv_command");
    return function ? function(ctx, args) : MPV_ERROR_GENERIC;
}

int MpvLibrary::mpv_command_async(mpv_handle *ctx, uint64_t replyUserdata, const char **args)
{
    static const auto function = entry<decltype(&::mpv_command_async)>("mpv_command_async");
    return function ? function(ctx, replyUserdata, args) : MPV_ERROR_GENERIC;
}

int MpvLibrary::mpv_set_property_string(mpv_handle *ctx, const char *name, const char *data)
{
    static const auto function = entry<decltype(&::mpv_set_property_string)>("mpv_set_property_string");
    return function ? function(ctx, name, data) : MPV_ERROR_GENERIC;
}

// libmpv copies the value before the call returns, so data may point to a local variable.
int MpvLibrary::mpv_set_property_async(mpv_handle *ctx, uint64_t replyUserdata, const char *name, int format, void *data)
{
    static const auto function = entry<decltype(&::mpv_set_property_async)>("mpv_set_property_async");
    return function ? function(ctx, replyUserdata, name, mpv_format(format), data) : MPV_ERROR_GENERIC;
}

int MpvLibrary::mpv_get_property(mpv_handle *ctx, const char *name, int format, void *data)
{
    static const auto function = entry<decltype(&::mpv_get_property)>("mpv_get_property");
    return function ? function(ctx, name, mpv_format(format), data) : MPV_ERROR_GENERIC;
}

// The caller owns the returned text and has to give it to mpv_free. Null stands for a failed read
// as well as for an absent library.
char *MpvLibrary::mpv_get_property_string(mpv_handle *ctx, const char *name)
{
    static const auto function = entry<decltype(&::mpv_get_property_string)>("mpv_get_property_string");
    return function ? function(ctx, name) : nullptr;
}

int MpvLibrary::mpv_observe_property(mpv_handle *ctx, uint64_t replyUserdata, const char *name, int format)
{
    static const auto function = entry<decltype(&::mpv_observe_property)>("mpv_observe_property");
    return function ? function(ctx, replyUserdata, name, mpv_format(format)) : MPV_ERROR_GENERIC;
}

int MpvLibrary::mpv_request_log_messages(mpv_handle *ctx, const char *minLevel)
{
    static const auto function = entry<decltype(&::mpv_request_log_messages)>("mpv_request_log_messages");
    return function ? function(ctx, minLevel) : MPV_ERROR_GENERIC;
}

mpv_event *MpvLibrary::mpv_wait_event(mpv_handle *ctx, double timeout)
{
    static const auto function = entry<decltype(&::mpv_wait_event)>("mpv_wait_event");
    // The shared empty event is handed out at once, without waiting for the timeout.
    return function ? function(ctx, timeout) : &noEvent;
}

// A null callback removes the one installed before.
void MpvLibrary::mpv_set_wakeup_callback(mpv_handle *ctx, void (*callback)(void *), void *data)
{
    static const auto function = entry<decltype(&::mpv_set_wakeup_callback)>("mpv_set_wakeup_callback");
    if (function)
        function(ctx, callback, data);
}

int MpvLibrary::mpv_render_context_create(mpv_render_context **result, mpv_handle *mpv, mpv_render_param *params)
{
    static const auto function = entry<decltype(&::mpv_render_context_create)>("mpv_render_context_create");
    return function ? function(result, mpv, params) : MPV_ERROR_GENERIC;
}

void MpvLibrary::mpv_render_context_set_update_callback(mpv_render_context *ctx, void (*callback)(void *), void *data)
{
    static const auto function = entry<decltype(&::mpv_render_context_set_update_callback)>("mpv_render_context_set_update_callback");
    if (function)
        function(ctx, callback, data);
}

uint64_t MpvLibrary::mpv_render_context_update(mpv_render_context *ctx)
{
    static const auto function = entry<decltype(&::mpv_render_context_update)>("mpv_render_context_update");
    // 0 means that no update flag is set, so the caller sees no new frame to paint.
    return function ? function(ctx) : 0;
}

int MpvLibrary::mpv_render_context_render(mpv_render_context *ctx, mpv_render_param *params)
{
    static const auto function = entry<decltype(&::mpv_render_context_render)>("mpv_render_context_render");
    return function ? function(ctx, params) : MPV_ERROR_GENERIC;
}

void MpvLibrary::mpv_render_context_report_swap(mpv_render_context *ctx)
{
    static const auto function = entry<decltype(&::mpv_render_context_report_swap)>("mpv_render_context_report_swap");
    if (function)
        function(ctx);
}

// Has to run before mpv_terminate_destroy of the core that the context was made for.
void MpvLibrary::mpv_render_context_free(mpv_render_context *ctx)
{
    static const auto function = entry<decltype(&::mpv_render_context_free)>("mpv_render_context_free");
    if (function)
        function(ctx);
}
