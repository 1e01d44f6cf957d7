/* Helper routines shared by the CSRI loader and renderer plug-ins: opening a
 * script file through an open-from-memory function, and the loader's log. */
#ifndef KESTRANE_CSRI_SUBHELP_H
#define KESTRANE_CSRI_SUBHELP_H

#include <stdarg.h>

#include "csri/csri.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef csri_inst *subhelp_open_mem_func(csri_rend *renderer, const void *data, size_t length,
                                         struct csri_openflag *flags);

/* Maps the file read-only and hands it to the opener; the mapping is gone
 * when this returns. On failure to open, stat or map the file returns null
 * and fills a "csri.openerr" flag, when the list has one. */
CSRI_EXPORT csri_inst *subhelp_open_file(csri_rend *renderer, subhelp_open_mem_func *opener,
                                         const char *path, struct csri_openflag *flags);

/* Log levels the loader uses. */
enum {
    CSRI_LOG_INFO = 1,
    CSRI_LOG_ERROR = 3
};

CSRI_EXPORT void subhelp_log(int level, const char *format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 2, 3)))
#endif
    ;
CSRI_EXPORT void subhelp_vlog(int level, const char *format, va_list args);
CSRI_EXPORT void subhelp_slog(int level, const char *message);
CSRI_EXPORT void setlogcallback(csri_logging_func *callback, void *userdata);
CSRI_EXPORT void *subhelp_query_ext_logging(const char *extname);
CSRI_EXPORT void subhelp_logging_pass(struct csri_logging_ext *logext);

#ifdef __cplusplus
}
#endif

#endif
