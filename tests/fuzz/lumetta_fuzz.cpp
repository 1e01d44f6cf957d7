// Scripts of any bytes through the CSRI loader into the Lumetta plug-in
// found in the "csri" folder beside this program, rendered into frames of
// exactly the requested size: any write outside them is caught.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <unistd.h>

#include "csri/csri.h"

namespace {

csri_rend *renderer()
{
    static csri_rend *r = [] {
        char self[4096];
        const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
        std::string dir = n > 0 ? std::string(self, size_t(n)) : std::string(".");
        dir = dir.substr(0, dir.rfind('/'));
        setenv("CSRI_PATH", (dir + "/csri").c_str(), 1);
        csri_rend *found = csri_renderer_byname("libass", "0.9.x");
        if (!found)
            abort(); // without the plug-in nothing would be tested
        return found;
    }();
    return r;
}

const csri_pixfmt kFormats[] = {CSRI_PIXFMT_RGBX, CSRI_PIXFMT_XRGB, CSRI_PIXFMT_BGRX,
                                CSRI_PIXFMT_XBGR, CSRI_PIXFMT_RGB,  CSRI_PIXFMT_BGR};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 3)
        return 0;
    // The first bytes pick the format, the frame size and the direction.
    const csri_pixfmt code = kFormats[data[0] % 6];
    const int width = 1 + data[1] % 96;
    const int height = 1 + data[2] % 64;
    const bool bottomUp = data[0] & 0x80;
    csri_inst *inst = csri_open_mem(renderer(), data + 3, size - 3, nullptr);
    if (!inst)
        return 0;
    const csri_fmt fmt = {code, uint32_t(width), uint32_t(height)};
    if (csri_request_fmt(inst, &fmt) == 0) {
        const int bpp = code < CSRI_PIXFMT_RGB ? 4 : 3;
        std::vector<unsigned char> frame(size_t(width) * size_t(height) * size_t(bpp), 0x55);
        csri_frame f;
        std::memset(&f, 0, sizeof f);
        f.pixfmt = code;
        f.strides[0] = bottomUp ? -ptrdiff_t(width) * bpp : ptrdiff_t(width) * bpp;
        f.planes[0] = frame.data() + (bottomUp ? size_t(height - 1) * size_t(width) * size_t(bpp) : 0);
        for (double t : {0.0, 0.5, 1.0, 2.5, 7.0, 65.0})
            csri_render(inst, &f, t);
    }
    csri_close(inst);
    return 0;
}
