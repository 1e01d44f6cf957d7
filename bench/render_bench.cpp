// Rendering previews through CsriWrapper and the Lumetta plug-in, against
// libass called directly on the same frames, and the cost of opening scripts.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QImage>
#include <QString>

#include <ass/ass.h>

#include <chrono>
#include <cstring>
#include <vector>

#include "Renderer/CsriWrapper.h"

namespace {

const int kWidth = 1920;
const int kHeight = 1080;
// Both the number of entries frameTimes() returns and the divisor of the per-frame counters, so
// the two must keep using the same constant.
const int kFrames = 1000;

// Event i starts at i * 1.5 s and lasts 4 s, so neighbours overlap. Styles repeat every 7 events
// and tags every 6, which share no factor: the pairing of style and tag repeats only after 42
// events, and plain, fading, rotated, karaoke, blurred and clipped lines meet each style.
QString makeScript(int events)
{
    QString s = QStringLiteral(
        "[Script Info]\nScriptType: v4.00+\nPlayResX: 1920\nPlayResY: 1080\nWrapStyle: 0\n"
        "ScaledBorderAndShadow: yes\n\n[V4+ Styles]\n"
        "Format: Name, Fontname, Fontsize, PrimaryColour, SecondaryColour, OutlineColour, BackColour, "
        "Bold, Italic, Underline, StrikeOut, ScaleX, ScaleY, Spacing, Angle, BorderStyle, Outline, "
        "Shadow, Alignment, MarginL, MarginR, MarginV, Encoding\n"
        "Style: Default,DejaVu Sans,64,&H00FFFFFF,&H000000FF,&H00202020,&H80000000,0,0,0,0,100,100,0,0,1,3,2,2,40,40,50,1\n"
        "Style: Top,DejaVu Serif,52,&H0030C0F0,&H00FF00FF,&H00400000,&H40000000,-1,0,0,0,100,100,0,0,1,3,1,8,40,40,40,1\n"
        "Style: Han,WenQuanYi Micro Hei,60,&H00F0F0F0,&H000000FF,&H00800000,&H00000000,0,0,0,0,100,100,0,0,1,3,0,2,40,40,130,134\n\n"
        "[Events]\nFormat: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text\n");
    // The script format counts in hundredths of a second, so the last digit of the milliseconds is
    // cut: 5500 ms becomes 0:00:05.50. The starts and ends used here are multiples of 500 ms and
    // lose nothing.
    auto time = [](int ms) {
        return QString::asprintf("%d:%02d:%02d.%02d", ms / 3600000, ms / 60000 % 60, ms / 1000 % 60,
                                 ms / 10 % 100);
    };
    static const char *const kTags[] = {"", "{\\fad(200,300)}", "{\\pos(960,540)\\frz5}",
                                        "{\\k30}ka{\\k40}ra{\\k50}o{\\k30}ke ", "{\\blur2}",
                                        "{\\clip(0,700,1920,1080)}"};
    for (int i = 0; i < events; ++i) {
        const int start = i * 1500;
        const int style = i % 7;
        const QString styleName = style < 4 ? "Default" : style < 6 ? "Top" : "Han";
        QString text = style == 6 ? QStringLiteral("第%1句字幕：翻译与时间轴校对").arg(i)
                                  : QStringLiteral("Line %1 of the test script, with some words\\Nand a second row %2")
                                        .arg(i).arg(i * 7 % 1000);
        s += QStringLiteral("Dialogue: 0,%1,%2,%3,,0,0,0,,%4%5\n")
                 .arg(time(start), time(start + 4000), styleName, QString::fromLatin1(kTags[i % 6]), text);
    }
    return s;
}

// The times of the frames: spread over the whole script, so every frame
// shows other lines (about three at a time).
std::vector<double> frameTimes(int events)
{
    std::vector<double> times;
    // Matches the 1500 ms between starts in makeScript(); change both together. For 10,000 events
    // the span is 15,000 s, the step 14.995 s and the last frame lies at 14,980.255 s, still
    // before the last event starts. The script must span more than 5 s, or the times would not
    // rise.
    const double span = events * 1.5;
    for (int i = 0; i < kFrames; ++i)
        times.push_back(0.25 + i * (span - 5.0) / kFrames);
    return times;
}

// What a caller writing against libass itself does for the same preview:
// a checkerboard frame, the images of the time blended into it.
class DirectLibass
{
public:
    explicit DirectLibass(const QByteArray &script)
    {
        m_library = ass_library_init();
        ass_set_message_cb(m_library, [](int, const char *, va_list, void *) {}, nullptr);
        ass_set_fonts_dir(m_library, "");
        ass_set_extract_fonts(m_library, 0);
        m_renderer = ass_renderer_init(m_library);
        ass_set_font_scale(m_renderer, 1.0);
        // Done once in the constructor, so the timed calls of render() do not include choosing the
        // font provider.
        ass_set_fonts(m_renderer, nullptr, nullptr, ASS_FONTPROVIDER_AUTODETECT, nullptr, 1);
        ass_set_frame_size(m_renderer, kWidth, kHeight);
        // A script that cannot be read gives a null track, which isValid() reports; check it
        // before calling render().
        m_track = ass_read_memory(m_library, const_cast<char *>(script.constData()), size_t(script.size()),
                                  const_cast<char *>("UTF-8"));
        m_frame = QImage(kWidth, kHeight, QImage::Format_ARGB32);
        // Two prepared pixel rows, one after the other: the second is the first with its colours
        // swapped. Shifting by 5 makes tiles 32 pixels wide, so x = 40 is in tile 1, light in the
        // first row and dark in the second.
        m_rows.resize(size_t(kWidth) * 2);
        for (int x = 0; x < kWidth; ++x) {
            m_rows[size_t(x)] = (x >> 5) & 1 ? 0xFFC0C0C0u : 0xFF808080u;
            m_rows[size_t(kWidth + x)] = (x >> 5) & 1 ? 0xFF808080u : 0xFFC0C0C0u;
        }
    }
    // The track and the renderer belong to the library, so they are released before it.
    ~DirectLibass()
    {
        ass_free_track(m_track);
        ass_renderer_done(m_renderer);
        ass_library_done(m_library);
    }
    bool isValid() const { return m_track != nullptr; }

    // Returns the member frame itself, which the next call overwrites. A caller that keeps a
    // QImage copy shares its pixels, and the next call would then have to duplicate the whole
    // frame before writing, which would count in the timing.
    const QImage &render(double seconds)
    {
        // Repainting the whole background also wipes the text of the previous frame. Row y = 40
        // has (40 >> 5) & 1 == 1 and takes the second prepared row.
        for (int y = 0; y < kHeight; ++y)
            std::memcpy(m_frame.scanLine(y), m_rows.data() + ((y >> 5) & 1) * size_t(kWidth), size_t(kWidth) * 4);
        uchar *bits = m_frame.bits();
        const int stride = m_frame.bytesPerLine();
        // The time is cut to whole milliseconds. The image list belongs to the renderer and holds
        // until its next frame, so it is blended at once and not freed here; an empty list leaves
        // the plain checkerboard.
        for (ASS_Image *img = ass_render_frame(m_renderer, m_track, (long long)(int)(seconds * 1000.0), nullptr);
             img; img = img->next) {
            // The low byte of an ASS_Image colour is transparency, not opacity: 0 gives 256, fully
            // opaque, and 255 gives 1.
            const unsigned opacity = 256 - (img->color & 0xFF);
            const unsigned b = (img->color >> 8) & 0xFF, g = (img->color >> 16) & 0xFF, r = img->color >> 24;
            for (int y = 0; y < img->h; ++y) {
                // Format_ARGB32 lies in memory as blue, green, red, alpha on a little-endian
                // machine, hence the order of d[0] to d[2] below. The alpha byte is not touched
                // and stays 0xFF from the background.
                uchar *d = bits + (img->dst_y + y) * stride + img->dst_x * 4;
                const uchar *src = img->bitmap + y * img->stride;
                for (int x = 0; x < img->w; ++x, d += 4) {
                    // Saves time without changing the picture: zero coverage would give k = 1, and
                    // (b + 256 * d) >> 8 is d again.
                    if (!src[x])
                        continue;
                    // k runs from 1 to 256 and the weights add up to 257, so a sum is at most 257
                    // * 255 = 65535 and the result fits a byte. Full coverage of an opaque image
                    // gives k = 256, and (256 * b + d) >> 8 is exactly b. The side-by-side run
                    // compares pixels exactly, so a change of rounding here can show up as
                    // mismatched frames.
                    const unsigned k = ((src[x] * opacity) >> 8) + 1;
                    d[0] = uchar((k * b + (257 - k) * d[0]) >> 8);
                    d[1] = uchar((k * g + (257 - k) * d[1]) >> 8);
                    d[2] = uchar((k * r + (257 - k) * d[2]) >> 8);
                }
            }
        }
        return m_frame;
    }

private:
    ASS_Library *m_library = nullptr;
    ASS_Renderer *m_renderer = nullptr;
    ASS_Track *m_track = nullptr;
    QImage m_frame;
    std::vector<quint32> m_rows;
};

using Clock = std::chrono::steady_clock;
double msSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Runs first, while the process has not set up any font provider yet.
void BM_OpenMemoryTwice(benchmark::State &state)
{
    const QString script = makeScript(1000);
    for (auto _ : state) {
        CsriWrapper wrapper;
        auto t0 = Clock::now();
        const bool first = wrapper.openMemory(script);
        const double firstMs = msSince(t0);
        t0 = Clock::now();
        const bool second = wrapper.openMemory(script);
        const double secondMs = msSince(t0);
        if (!first || !second)
            state.SkipWithError("openMemory failed: is Lumetta.so in the csri folder?");
        state.counters["first_ms"] = firstMs;
        state.counters["second_ms"] = secondMs;
    }
}
// A single iteration, because only the first open in the process meets the cold state. Benchmarks
// run in the order they are registered, so this line must stay ahead of the others.
BENCHMARK(BM_OpenMemoryTwice)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_OpenMemory1000Events(benchmark::State &state)
{
    const QString script = makeScript(1000);
    // One wrapper for the whole run: the loop measures opening a script again on a wrapper already
    // in use, apart from its first pass.
    CsriWrapper wrapper;
    for (auto _ : state)
        benchmark::DoNotOptimize(wrapper.openMemory(script));
}
BENCHMARK(BM_OpenMemory1000Events)->Unit(benchmark::kMillisecond);

// What every open would cost if each built its own renderer and fonts.
void BM_FontProviderSetup(benchmark::State &state)
{
    // The library is shared by the iterations; the time covers creating a renderer, setting its
    // fonts and releasing it.
    ASS_Library *library = ass_library_init();
    ass_set_message_cb(library, [](int, const char *, va_list, void *) {}, nullptr);
    for (auto _ : state) {
        ASS_Renderer *renderer = ass_renderer_init(library);
        ass_set_fonts(renderer, nullptr, nullptr, ASS_FONTPROVIDER_AUTODETECT, nullptr, 1);
        ass_renderer_done(renderer);
    }
    ass_library_done(library);
}
BENCHMARK(BM_FontProviderSetup)->Unit(benchmark::kMillisecond);

// 1,000 frames of a 10,000-event script at 1920 x 1080, each frame rendered
// by both in turn, so that both see the same machine state.
void BM_Render1080pSideBySide(benchmark::State &state)
{
    const QString script = makeScript(10000);
    // The event count must equal the one given to makeScript(), or the frames would miss part of
    // the script or run past its end.
    const std::vector<double> times = frameTimes(10000);
    CsriWrapper wrapper;
    if (!wrapper.openMemory(script) || !wrapper.setFrameSize(kWidth, kHeight)) {
        state.SkipWithError("openMemory failed: is Lumetta.so in the csri folder?");
        return;
    }
    // The temporary byte array lives only until the constructor returns, so DirectLibass must not
    // keep a pointer to it.
    DirectLibass direct(QByteArray("\xEF\xBB\xBF") + script.toUtf8());
    if (!direct.isValid()) {
        state.SkipWithError("libass did not read the script");
        return;
    }
    double directMs = 0, wrapperMs = 0;
    int mismatches = 0;
    int passes = 0;
    for (auto _ : state) {
        for (double t : times) {
            auto t0 = Clock::now();
            const QImage &a = direct.render(t);
            directMs += msSince(t0);
            t0 = Clock::now();
            const QImage &b = wrapper.requestFrame(t, QImage());
            wrapperMs += msSince(t0);
            // The later passes render the same times, so comparing in the first is enough and the
            // counter stays within 0 to 1,000. The comparison is outside both clock spans but
            // inside the time the library reports, so the counters are the figures to read.
            if (passes == 0 && a != b)
                ++mismatches;
        }
        ++passes;
    }
    // Three passes divide the sums by 3,000 frames. A ratio above 1 means the wrapper took longer
    // than libass called directly.
    state.counters["libass_ms_per_frame"] = directMs / (passes * kFrames);
    state.counters["wrapper_ms_per_frame"] = wrapperMs / (passes * kFrames);
    state.counters["ratio"] = wrapperMs / directMs;
    state.counters["mismatched_frames"] = mismatches;
}
BENCHMARK(BM_Render1080pSideBySide)->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_RenderLibassDirect(benchmark::State &state)
{
    const QString script = makeScript(10000);
    const std::vector<double> times = frameTimes(10000);
    DirectLibass direct(QByteArray("\xEF\xBB\xBF") + script.toUtf8());
    for (auto _ : state)
        for (double t : times)
            benchmark::DoNotOptimize(direct.render(t).constBits());
    // Lets the library report frames per second: 3 iterations count as 3,000 items.
    state.SetItemsProcessed(state.iterations() * kFrames);
}
BENCHMARK(BM_RenderLibassDirect)->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_RenderThroughWrapper(benchmark::State &state)
{
    // The same script, times and frame size as in BM_RenderLibassDirect, so the two results can be
    // set against each other.
    const QString script = makeScript(10000);
    const std::vector<double> times = frameTimes(10000);
    CsriWrapper wrapper;
    wrapper.openMemory(script);
    wrapper.setFrameSize(kWidth, kHeight);
    for (auto _ : state)
        for (double t : times)
            benchmark::DoNotOptimize(wrapper.requestFrame(t, QImage()).constBits());
    state.SetItemsProcessed(state.iterations() * kFrames);
}
BENCHMARK(BM_RenderThroughWrapper)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // CsriWrapper finds the plug-in through the program's folder.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
