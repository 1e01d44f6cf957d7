#pragma once

// The program side of the CSRI interface: it finds renderer plug-ins in the
// folders of the search path, loads them, and exports the CSRI functions of
// csri/csri.h, forwarding each call to the plug-in that owns the handle.
// Not thread-safe: the program calls it from the GUI thread only. Its log
// goes to standard error unless a plug-in or host sets a log callback.

#include <sys/types.h>

#include "csri/csri.h"
#include "csri/subhelp.h"

extern "C" {

// One registered renderer. Allocated once and never freed: the plug-in that
// owns the renderer stays loaded for the rest of the process.
struct csrilib_rend_entry {
    csrilib_rend_entry *next;
    csri_rend *renderer;
    decltype(&csri_open_file) open_file;
    decltype(&csri_open_mem) open_mem;
    decltype(&csri_close) close;
    decltype(&csri_request_fmt) request_fmt;
    decltype(&csri_render) render;
    decltype(&csri_query_ext) query_ext;
    // Handed out by csri_query_ext, with the stream opener replaced by the
    // loader's own so that streamed instances are registered too.
    csri_stream_ext stream_ass;
    csri_stream_ext stream_text;
    decltype(csri_stream_ext::init_stream) init_stream_ass;
    decltype(csri_stream_ext::init_stream) init_stream_text;
    csri_info *info;
    void *library;
    uint32_t device;
    uint64_t inode;
};

// One open instance, filed under bits 8 to 15 of its handle.
struct csrilib_inst_entry {
    csrilib_inst_entry *next;
    csri_inst *inst;
    csrilib_rend_entry *renderer;
    decltype(&csri_close) close;
    decltype(&csri_request_fmt) request_fmt;
    decltype(&csri_render) render;
};

// Builds the search path and scans every folder of it, registering the
// renderers of every plug-in that is not registered yet.
void csrilib_os_init(void);
csrilib_rend_entry *csrilib_rend_lookup(csri_rend *renderer);
void csrilib_rend_initadd(csrilib_rend_entry *entry);
csrilib_inst_entry *csrilib_inst_lookup(csri_inst *inst);
// Registers a new instance of the renderer; a null instance gives null. When
// the entry cannot be allocated the instance is closed and null returned.
csri_inst *csrilib_inst_initadd(csrilib_rend_entry *renderer, csri_inst *inst);
void csrilib_inst_remove(csrilib_inst_entry *entry);

}
