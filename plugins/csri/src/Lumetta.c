/* Lumetta: a CSRI renderer over libass. It offers one renderer, "libass"
 * version "0.9.x", and draws every script into packed RGB frames. */
#include <stdlib.h>
#include <string.h>

#include <ass/ass.h>

#include "csri/csri.h"
#include "csri/subhelp.h"
#include "csri/subhelp_file.h"

/* The renderer handle is the address of this cell. */
static ASS_Library *csri_libass;

/* Setting up a libass renderer's font provider makes fontconfig build its
 * whole font list, which costs far more than parsing a script. So the
 * renderer of a closed script is kept and handed to the next script opened:
 * a preview that replaces its script closes the old one first and gets the
 * same renderer back. A renderer only caches glyphs, bitmaps and faces keyed
 * by what they show, so reusing it changes no pixel. Its face cache is never
 * trimmed, though (every font name a script asks for keeps faces open), so a
 * renderer serves a bounded number of scripts and is then destroyed. */
struct lumetta_renderer {
    ASS_Renderer *ass;
    unsigned opens;
};
enum {
    LUMETTA_OPENS_PER_RENDERER = 32,
    LUMETTA_SPARE_RENDERERS = 2
};
/* Bounds on libass's work. Its caches are trimmed between frames to these
 * sizes (the defaults allow 10,000 glyphs and 128 + 64 MB of bitmaps per
 * renderer, and two spares are kept). A frame is refused when it is more than
 * LUMETTA_MAX_SCALE times the script's play resolution in either direction
 * (a script made for 384x288 shown on 8K video is 20 times), or larger than
 * LUMETTA_MAX_FRAME_SIDE: a crafted "PlayResX: 1" would otherwise scale every
 * shape a hundredfold and take gigabytes for a thumbnail. */
enum {
    LUMETTA_GLYPH_CACHE = 4096,
    LUMETTA_BITMAP_CACHE_MB = 48,
    LUMETTA_MAX_SCALE = 32,
    LUMETTA_MAX_FRAME_SIDE = 16384
};
static struct lumetta_renderer *lumetta_spares[LUMETTA_SPARE_RENDERERS];
static int lumetta_spare_count;

static struct csri_info csri_libass_info = {
    "libass",
    "0.9.x",
    "libass (the MPlayer SSA/ASS renderer, 0.9.x API)",
    "Kestrane developers",
    "Built on libass, under its ISC licence"
};

struct csri_libass_inst {
    struct lumetta_renderer *renderer;
    ASS_Track *track;
    /* A reused renderer still has the size of its last script; until this
     * instance's first accepted request it draws nothing, as a new one would. */
    int sized;
};

static csri_inst *libass_init_stream(csri_rend *renderer, const void *header, size_t headerlen,
                                     struct csri_openflag *flags);
static void libass_push_packet(csri_inst *inst, const void *packet, size_t packetlen,
                               double pts_start, double pts_end);

static struct csri_stream_ext streamext = {
    libass_init_stream,
    libass_push_packet,
    NULL
};

static csri_rend *own_handle(void)
{
    return (csri_rend *)&csri_libass;
}

/* The plug-in writes no log: libass would otherwise print to standard error. */
static void silent_messages(int level, const char *fmt, va_list args, void *data)
{
    (void)level;
    (void)fmt;
    (void)args;
    (void)data;
}

static void give_back_renderer(struct lumetta_renderer *renderer)
{
    if (renderer->opens < LUMETTA_OPENS_PER_RENDERER && lumetta_spare_count < LUMETTA_SPARE_RENDERERS) {
        lumetta_spares[lumetta_spare_count++] = renderer;
        return;
    }
    ass_renderer_done(renderer->ass);
    free(renderer);
}

static struct lumetta_renderer *take_renderer(void)
{
    struct lumetta_renderer *renderer;
    if (lumetta_spare_count > 0) {
        renderer = lumetta_spares[--lumetta_spare_count];
    } else {
        renderer = calloc(1, sizeof *renderer);
        if (!renderer)
            return NULL;
        renderer->ass = ass_renderer_init(csri_libass);
        if (!renderer->ass) {
            free(renderer);
            return NULL;
        }
        ass_set_cache_limits(renderer->ass, LUMETTA_GLYPH_CACHE, LUMETTA_BITMAP_CACHE_MB);
        ass_set_font_scale(renderer->ass, 1.0);
        ass_set_fonts(renderer->ass, NULL, NULL, ASS_FONTPROVIDER_AUTODETECT, NULL, 1);
    }
    ++renderer->opens;
    return renderer;
}

/* Steps shared by opening a whole script and opening a stream: a record
 * with a configured renderer, no track yet. */
static struct csri_libass_inst *new_instance(csri_rend *renderer)
{
    if (renderer != own_handle() || !csri_libass)
        return NULL;
    struct csri_libass_inst *inst = calloc(1, sizeof *inst);
    if (!inst)
        return NULL;
    inst->renderer = take_renderer();
    if (!inst->renderer) {
        free(inst);
        return NULL;
    }
    return inst;
}

/* Releases what new_instance took; the renderer goes back for reuse. */
static void drop_instance(struct csri_libass_inst *inst)
{
    give_back_renderer(inst->renderer);
    free(inst);
}

static csri_inst *open_mem(csri_rend *renderer, const void *data, size_t length,
                           struct csri_openflag *flags)
{
    (void)flags;
    struct csri_libass_inst *inst = new_instance(renderer);
    if (!inst)
        return NULL;
    /* libass reads through a private copy (the recoding), never writing here. */
    inst->track = ass_read_memory(csri_libass, (char *)data, length, (char *)"UTF-8");
    if (!inst->track) {
        drop_instance(inst);
        return NULL;
    }
    return (csri_inst *)inst;
}

static csri_inst *libass_init_stream(csri_rend *renderer, const void *header, size_t headerlen,
                                     struct csri_openflag *flags)
{
    (void)flags;
    struct csri_libass_inst *inst = new_instance(renderer);
    if (!inst)
        return NULL;
    inst->track = ass_new_track(csri_libass);
    if (!inst->track) {
        drop_instance(inst);
        return NULL;
    }
    ass_process_codec_private(inst->track, (char *)header, (int)headerlen);
    return (csri_inst *)inst;
}

static void libass_push_packet(csri_inst *inst, const void *packet, size_t packetlen,
                               double pts_start, double pts_end)
{
    struct csri_libass_inst *li = (struct csri_libass_inst *)inst;
    int32_t start = (int32_t)(pts_start * 1000.0);
    int32_t duration = (int32_t)((pts_end - pts_start) * 1000.0);
    ass_process_chunk(li->track, (char *)packet, (int)packetlen, (long long)start,
                      (long long)duration);
}

static csri_inst *open_file(csri_rend *renderer, const char *path, struct csri_openflag *flags)
{
    return subhelp_map_and_open(renderer, open_mem, path, flags);
}

CSRI_EXPORT csri_rend *csri_renderer_default(void)
{
    if (!csri_libass) {
        ASS_Library *library = ass_library_init();
        if (!library)
            return NULL;
        ass_set_message_cb(library, silent_messages, NULL);
        ass_set_fonts_dir(library, "");
        ass_set_extract_fonts(library, 0);
        ass_set_style_overrides(library, NULL);
        csri_libass = library;
    }
    return own_handle();
}

CSRI_EXPORT csri_rend *csri_renderer_next(csri_rend *prev)
{
    (void)prev;
    return NULL;
}

CSRI_EXPORT struct csri_info *csri_renderer_info(csri_rend *renderer)
{
    (void)renderer;
    return &csri_libass_info;
}

CSRI_EXPORT csri_rend *csri_renderer_byname(const char *name, const char *specific)
{
    if (!name || strcmp(name, csri_libass_info.name) != 0)
        return NULL;
    if (specific && strcmp(specific, csri_libass_info.specific) != 0)
        return NULL;
    return own_handle();
}

CSRI_EXPORT void *csri_query_ext(csri_rend *renderer, const char *extname)
{
    /* A null renderer asks for library-wide extensions; there are none. */
    if (!renderer || !extname)
        return NULL;
    if (strcmp(extname, "csri.stream.ass") == 0)
        return &streamext;
    return NULL;
}

CSRI_EXPORT csri_inst *csri_open_mem(csri_rend *renderer, const void *data, size_t length,
                                     struct csri_openflag *flags)
{
    return open_mem(renderer, data, length, flags);
}

CSRI_EXPORT csri_inst *csri_open_file(csri_rend *renderer, const char *path,
                                      struct csri_openflag *flags)
{
    return open_file(renderer, path, flags);
}

CSRI_EXPORT csri_inst *subhelp_open_file(csri_rend *renderer, subhelp_open_mem_func *opener,
                                         const char *path, struct csri_openflag *flags)
{
    return subhelp_map_and_open(renderer, opener, path, flags);
}

/* The play resolution libass renders with: a missing side follows from the
 * other one as libass itself derives it, both missing give 384x288. */
static void play_resolution(const ASS_Track *track, long long *x, long long *y)
{
    *x = track->PlayResX > 0 ? track->PlayResX : 0;
    *y = track->PlayResY > 0 ? track->PlayResY : 0;
    if (!*x && !*y) {
        *x = 384;
        *y = 288;
    } else if (!*x) {
        *x = *y == 1024 ? 1280 : *y * 4 / 3;
    } else if (!*y) {
        *y = *x == 1280 ? 1024 : *x * 3 / 4;
    }
    if (*x < 1)
        *x = 1;
    if (*y < 1)
        *y = 1;
}

static int work_is_bounded(const ASS_Track *track, unsigned width, unsigned height)
{
    if (width == 0 || height == 0 || width > LUMETTA_MAX_FRAME_SIDE || height > LUMETTA_MAX_FRAME_SIDE)
        return 0;
    long long x, y;
    play_resolution(track, &x, &y);
    return (long long)width <= x * LUMETTA_MAX_SCALE && (long long)height <= y * LUMETTA_MAX_SCALE;
}

CSRI_EXPORT int csri_request_fmt(csri_inst *inst, const struct csri_fmt *fmt)
{
    struct csri_libass_inst *li = (struct csri_libass_inst *)inst;
    if (fmt->pixfmt >= CSRI_PIXFMT_YUV_FIRST || (fmt->pixfmt & 0xFFF) < 0x100)
        return -1;
    if (!work_is_bounded(li->track, fmt->width, fmt->height)) {
        li->sized = 0; /* nothing is drawn until a bounded size is asked for */
        return -1;
    }
    ass_set_frame_size(li->renderer->ass, (int)fmt->width, (int)fmt->height);
    li->sized = 1;
    return 0;
}

CSRI_EXPORT void csri_render(csri_inst *inst, struct csri_frame *frame, double time)
{
    struct csri_libass_inst *li = (struct csri_libass_inst *)inst;
    if (!li->sized)
        return;
    long long now = (long long)(int32_t)(time * 1000.0);
    ASS_Image *image = ass_render_frame(li->renderer->ass, li->track, now, NULL);

    const csri_pixfmt code = frame->pixfmt;
    const int rgb_order = code == CSRI_PIXFMT_RGBX || code == CSRI_PIXFMT_XRGB
                          || code == CSRI_PIXFMT_RGB;
    const ptrdiff_t bpp = code < CSRI_PIXFMT_RGB ? 4 : 3;
    const ptrdiff_t lead = (bpp == 4 && (code & 1)) ? 1 : 0;
    const ptrdiff_t stride = frame->strides[0];

    for (; image; image = image->next) {
        if (image->w <= 0 || image->h <= 0)
            continue;
        const uint32_t color = image->color;
        const unsigned r = color >> 24, g = (color >> 16) & 0xFF, b = (color >> 8) & 0xFF;
        const unsigned opacity = 256 - (color & 0xFF);
        if (opacity == 1) {
            /* Alpha 255: k is 1 at every coverage, which leaves every byte as it was. */
            continue;
        }
        const unsigned v0 = rgb_order ? r : b, v1 = g, v2 = rgb_order ? b : r;
        unsigned char *row = frame->planes[0] + (ptrdiff_t)image->dst_y * stride
                             + (ptrdiff_t)image->dst_x * bpp + lead;
        const unsigned char *src = image->bitmap;
        for (int y = 0; y < image->h; ++y, row += stride, src += image->stride) {
            unsigned char *d = row;
            for (int x = 0; x < image->w; ++x, d += bpp) {
                const unsigned c = src[x];
                /* Coverage 0 gives k = 1, which leaves the pixel as it is. */
                if (c == 0)
                    continue;
                const unsigned k = ((c * opacity) >> 8) + 1;
                const unsigned rest = 257 - k;
                d[0] = (unsigned char)((k * v0 + rest * d[0]) >> 8);
                d[1] = (unsigned char)((k * v1 + rest * d[1]) >> 8);
                d[2] = (unsigned char)((k * v2 + rest * d[2]) >> 8);
            }
        }
    }
}

CSRI_EXPORT void csri_close(csri_inst *inst)
{
    struct csri_libass_inst *li = (struct csri_libass_inst *)inst;
    ass_free_track(li->track);
    drop_instance(li);
}
