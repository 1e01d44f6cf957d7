#pragma once

// libass called directly, configured as a renderer plug-in configures it, for
// tests that compare the plug-in's frames with what libass itself draws.

#include <QByteArray>

#include <ass/ass.h>

#include <cstdint>
#include <cstring>

class AssReference
{
public:
    AssReference()
    {
        m_library = ass_library_init();
        ass_set_message_cb(m_library, [](int, const char *, va_list, void *) {}, nullptr);
        ass_set_fonts_dir(m_library, "");
        ass_set_extract_fonts(m_library, 0);
        ass_set_style_overrides(m_library, nullptr);
    }
    ~AssReference() { ass_library_done(m_library); }
    AssReference(const AssReference &) = delete;
    AssReference &operator=(const AssReference &) = delete;

    bool isValid() const { return m_library != nullptr; }

    // Blends the script's images at `ms` into a packed RGB frame of the
    // format: bytes per pixel 4 below 0x200 (filler after the colour, or
    // before it for odd codes), else 3; colour order R, G, B for 0x100, 0x101
    // and 0x200, else B, G, R. Coverage c and alpha A (0 opaque) give the
    // weight k = ((c * (256 - A)) >> 8) + 1 and d = (k * v + (257 - k) * d) >> 8.
    // Returns the number of pixels written at coverage 255 of an opaque
    // colour in *fullPixels, and -1 when libass could not read the script.
    int render(const QByteArray &script, uint32_t code, int width, int height, long long ms,
               unsigned char *plane, std::ptrdiff_t stride, int *fullPixels = nullptr)
    {
        ASS_Renderer *renderer = ass_renderer_init(m_library);
        ass_set_font_scale(renderer, 1.0);
        ass_set_fonts(renderer, nullptr, nullptr, ASS_FONTPROVIDER_AUTODETECT, nullptr, 1);
        ass_set_frame_size(renderer, width, height);
        ASS_Track *track = ass_read_memory(m_library, const_cast<char *>(script.constData()),
                                           size_t(script.size()), const_cast<char *>("UTF-8"));
        if (!track) {
            ass_renderer_done(renderer);
            return -1;
        }
        const bool rgb = code == 0x100 || code == 0x101 || code == 0x200;
        const int bpp = code < 0x200 ? 4 : 3;
        const int lead = (bpp == 4 && (code & 1)) ? 1 : 0;
        int images = 0;
        int full = 0;
        for (ASS_Image *img = ass_render_frame(renderer, track, ms, nullptr); img; img = img->next) {
            ++images;
            const unsigned r = img->color >> 24, g = (img->color >> 16) & 0xFF,
                           b = (img->color >> 8) & 0xFF, a = img->color & 0xFF;
            const unsigned v[3] = {rgb ? r : b, g, rgb ? b : r};
            for (int y = 0; y < img->h; ++y) {
                for (int x = 0; x < img->w; ++x) {
                    const unsigned c = img->bitmap[y * img->stride + x];
                    const unsigned k = ((c * (256 - a)) >> 8) + 1;
                    unsigned char *d = plane + std::ptrdiff_t(img->dst_y + y) * stride
                                       + std::ptrdiff_t(img->dst_x + x) * bpp + lead;
                    for (int i = 0; i < 3; ++i)
                        d[i] = (unsigned char)((k * v[i] + (257 - k) * d[i]) >> 8);
                    if (c == 255 && a == 0)
                        ++full;
                }
            }
        }
        ass_free_track(track);
        ass_renderer_done(renderer);
        if (fullPixels)
            *fullPixels = full;
        return images;
    }

private:
    ASS_Library *m_library = nullptr;
};
