#pragma once

#include <cstdint>

struct mpv_event;
struct mpv_handle;
struct mpv_node;
struct mpv_render_context;
struct mpv_render_param;

// The libmpv entry points the player uses, under libmpv's own names and
// contracts. libmpv is loaded when the first of them is called (the first
// video), not with the program: it brings some 160 libraries (libav*, flite,
// Lua, SDL, ...) that would be mapped, relocated and resident from the
// start. Without libmpv, mpv_create gives null (with one warning saying
// why) and nothing else is ever reached with a handle. GUI thread only.
namespace MpvLibrary {

// Whether libmpv could be loaded; loads it on first call.
bool isAvailable();
// Starts loading libmpv in the thread pool, for a window that is about to
// play: mapping its libraries then costs the GUI thread nothing. Safe to
// call any number of times, from the GUI thread.
void loadInBackground();

const char *mpv_error_string(int error);
void mpv_free(void *data);
mpv_handle *mpv_create();
int mpv_initialize(mpv_handle *ctx);
void mpv_terminate_destroy(mpv_handle *ctx);
void mpv_free_node_contents(mpv_node *node);
int mpv_set_option(mpv_handle *ctx, const char *name, int format, void *data);
int mpv_set_option_string(mpv_handle *ctx, const char *name, const char *data);
int mpv_command(mpv_handle *ctx, const char **args);
int mpv_command_async(mpv_handle *ctx, uint64_t replyUserdata, const char **args);
int mpv_set_property_string(mpv_handle *ctx, const char *name, const char *data);
int mpv_set_property_async(mpv_handle *ctx, uint64_t replyUserdata, const char *name, int format, void *data);
int mpv_get_property(mpv_handle *ctx, const char *name, int format, void *data);
char *mpv_get_property_string(mpv_handle *ctx, const char *name);
int mpv_observe_property(mpv_handle *ctx, uint64_t replyUserdata, const char *name, int format);
int mpv_request_log_messages(mpv_handle *ctx, const char *minLevel);
mpv_event *mpv_wait_event(mpv_handle *ctx, double timeout);
void mpv_set_wakeup_callback(mpv_handle *ctx, void (*callback)(void *), void *data);

int mpv_render_context_create(mpv_render_context **result, mpv_handle *mpv, mpv_render_param *params);
void mpv_render_context_set_update_callback(mpv_render_context *ctx, void (*callback)(void *), void *data);
uint64_t mpv_render_context_update(mpv_render_context *ctx);
int mpv_render_context_render(mpv_render_context *ctx, mpv_render_param *params);
void mpv_render_context_report_swap(mpv_render_context *ctx);
void mpv_render_context_free(mpv_render_context *ctx);

} // namespace MpvLibrary
