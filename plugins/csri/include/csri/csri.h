/* The CSRI interface between a subtitle renderer plug-in and the program that
 * loads it. Both sides include this one header: the plug-in defines the
 * renderer entry points, the program's loader defines the same names and
 * forwards each call to the plug-in that owns the handle.
 *
 * Every record is plain C with its fields in the order given here; a plug-in
 * and a loader built apart only agree through that order. */
#ifndef KESTRANE_CSRI_CSRI_H
#define KESTRANE_CSRI_CSRI_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* The entry points are looked up by name with dlsym, so they must stay
 * visible even when a library hides everything else. */
#if defined(__GNUC__)
#define CSRI_EXPORT __attribute__((visibility("default")))
#else
#define CSRI_EXPORT
#endif

/* Opaque handles created by a plug-in. The loader never looks inside them;
 * a null handle means "none". */
typedef struct csri_rend csri_rend;
typedef struct csri_inst csri_inst;

/* Pixel format codes form families by range: below 0x100 RGB with alpha,
 * 0x100 to 0xFFF packed RGB without alpha, 0x1000 and above YUV. In the
 * four-byte formats the X byte is filler that a renderer never touches. */
typedef uint32_t csri_pixfmt;
enum {
    CSRI_PIXFMT_RGBX = 0x100, /* bytes in memory: R, G, B, filler */
    CSRI_PIXFMT_XRGB = 0x101, /* filler, R, G, B */
    CSRI_PIXFMT_BGRX = 0x102, /* B, G, R, filler: a 0xXXRRGGBB word on little-endian */
    CSRI_PIXFMT_XBGR = 0x103, /* filler, B, G, R */
    CSRI_PIXFMT_RGB = 0x200,  /* R, G, B */
    CSRI_PIXFMT_BGR = 0x201,  /* B, G, R */
    CSRI_PIXFMT_YUV_FIRST = 0x1000
};

/* Describes a renderer. Owned by the plug-in and never freed. */
struct csri_info {
    const char *name;     /* renderer name, compared byte by byte */
    const char *specific; /* interface version or variant */
    const char *longname;
    const char *author;
    const char *copyright;
};

/* What the caller will draw on: format and size in pixels. */
struct csri_fmt {
    csri_pixfmt pixfmt;
    uint32_t width;
    uint32_t height;
};

/* One frame to draw on. Packed RGB formats use plane 0 and stride 0 only;
 * strides are bytes per row and may be negative for a bottom-up frame. */
struct csri_frame {
    csri_pixfmt pixfmt;
    unsigned char *planes[4];
    ptrdiff_t strides[4];
};

/* Open flags: a null-terminated singly linked list handed to the open calls. */
struct csri_openflag {
    const char *name;
    void *value;
    struct csri_openflag *next;
};

/* The value of the open flag "csri.openerr" points to one of these; a failed
 * open from a file fills it in. */
enum {
    CSRI_OPENERR_ERRNO = 3 /* errnum holds the system error number */
};
struct csri_openerr {
    int32_t kind;
    int32_t errnum;
};

/* Extension "csri.stream.ass" (and "csri.stream.text"): feed a script as a
 * header followed by event packets instead of opening it whole. */
struct csri_stream_ext {
    csri_inst *(*init_stream)(csri_rend *renderer, const void *header, size_t headerlen,
                              struct csri_openflag *flags);
    void (*push_packet)(csri_inst *inst, const void *packet, size_t packetlen,
                        double pts_start, double pts_end);
    void (*discard)(csri_inst *inst, double pts_start, double pts_end); /* may be null */
};

/* Extension "csri.logging", asked of the loader with a null renderer. */
typedef void csri_logging_func(void *userdata, int level, const char *message);
struct csri_logging_ext {
    void (*set_logcallback)(csri_logging_func *callback, void *userdata);
};

/* Entry points every plug-in exports; the loader exports the same names and
 * rejects a plug-in that lacks any of the first nine. */
CSRI_EXPORT void *csri_query_ext(csri_rend *renderer, const char *extname);
CSRI_EXPORT csri_inst *csri_open_file(csri_rend *renderer, const char *path,
                                      struct csri_openflag *flags);
CSRI_EXPORT csri_inst *csri_open_mem(csri_rend *renderer, const void *data, size_t length,
                                     struct csri_openflag *flags);
CSRI_EXPORT void csri_close(csri_inst *inst);
/* 0 when the format is accepted, any other value when it is refused. */
CSRI_EXPORT int csri_request_fmt(csri_inst *inst, const struct csri_fmt *fmt);
CSRI_EXPORT void csri_render(csri_inst *inst, struct csri_frame *frame, double time);
CSRI_EXPORT struct csri_info *csri_renderer_info(csri_rend *renderer);
CSRI_EXPORT csri_rend *csri_renderer_default(void);
CSRI_EXPORT csri_rend *csri_renderer_next(csri_rend *prev);
CSRI_EXPORT csri_rend *csri_renderer_byname(const char *name, const char *specific);

/* Loader only: the renderer that answers every listed extension, a rescan,
 * and the marker that tells a loader apart from a plug-in. */
CSRI_EXPORT csri_rend *csri_renderer_byext(unsigned count, const char **exts);
CSRI_EXPORT csri_rend *csri_init(void);
CSRI_EXPORT const char *csri_library(void);

#ifdef __cplusplus
}
#endif

#endif
