// The renderer plug-in as the program's loader sees it: opened with dlopen
// from the "csri" folder, every entry point bound by name.
#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <dlfcn.h>
#include <errno.h>
#include <unistd.h>

#include <cstring>
#include <vector>

#include "csri/csri.h"
#include "csri/subhelp.h"

#include "AssReference.h"

namespace {

// Function pointers into the loaded plug-in, all null until initTestCase fills them. decltype
// takes each signature from the headers without calling or linking the function, so a changed
// prototype shows up when the tests are compiled.
struct Plugin {
    void *library = nullptr;
    decltype(&csri_query_ext) queryExt = nullptr;
    decltype(&csri_open_file) openFile = nullptr;
    decltype(&csri_open_mem) openMem = nullptr;
    decltype(&csri_close) close = nullptr;
    decltype(&csri_request_fmt) requestFmt = nullptr;
    decltype(&csri_render) render = nullptr;
    decltype(&csri_renderer_info) info = nullptr;
    decltype(&csri_renderer_default) rendererDefault = nullptr;
    decltype(&csri_renderer_next) next = nullptr;
    decltype(&csri_renderer_byname) byName = nullptr;
    decltype(&subhelp_open_file) subhelpOpenFile = nullptr;
};

// The folder comes from a macro that the build has to define as a string literal.
QByteArray pluginPath()
{
    return QByteArray(KESTRANE_BIN_DIR) + "/csri/Lumetta.so";
}

// A script whose frame is PlayRes-sized, so drawing coordinates are pixels.
QByteArray drawingScript(int width, int height, const QByteArray &events)
{
    // The one style has no outline, no shadow, no margins and top left alignment, so nothing but
    // the events themselves touches the frame. The text ends after the Format line, and with empty
    // events it serves as a stream header.
    QByteArray s = "[Script Info]\nScriptType: v4.00+\nPlayResX: " + QByteArray::number(width)
                   + "\nPlayResY: " + QByteArray::number(height)
                   + "\nScaledBorderAndShadow: yes\n\n[V4+ Styles]\n"
                     "Format: Name, Fontname, Fontsize, PrimaryColour, SecondaryColour, OutlineColour, "
                     "BackColour, Bold, Italic, Underline, StrikeOut, ScaleX, ScaleY, Spacing, Angle, "
                     "BorderStyle, Outline, Shadow, Alignment, MarginL, MarginR, MarginV, Encoding\n"
                     "Style: Default,DejaVu Sans,20,&H00FFFFFF,&H000000FF,&H00000000,&H00000000,0,0,0,0,"
                     "100,100,0,0,1,0,0,7,0,0,0,1\n\n[Events]\n"
                     "Format: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text\n";
    return s + events;
}

// Builds one Dialogue line that draws a filled rectangle. x1 and y1 are exclusive: 0, 0, 8, 8
// covers pixels 0 to 7 both ways. The extra tags stand after \bord0\shad0 and before \p1, so they
// can set colour or alpha for the shape.
QByteArray rectEvent(const QByteArray &start, const QByteArray &end, const QByteArray &tags,
                     int x0, int y0, int x1, int y1)
{
    auto n = [](int v) { return QByteArray::number(v); };
    return "Dialogue: 0," + start + "," + end + ",Default,,0,0,0,,{\\an7\\pos(0,0)\\bord0\\shad0"
           + tags + "\\p1}m " + n(x0) + " " + n(y0) + " l " + n(x1) + " " + n(y0) + " " + n(x1) + " "
           + n(y1) + " " + n(x0) + " " + n(y1) + "\n";
}

} // namespace

class TestLumetta : public QObject
{
    Q_OBJECT

private slots:
    // When this slot fails, QtTest skips the remaining tests, so they use p and renderer without
    // checking them for null.
    void initTestCase();
    void cleanupTestCase();
    void rendererIdentity();
    void rendererByName_data();
    void rendererByName();
    void queryExtensions();
    void requestFormat_data();
    void requestFormat();
    void blendEveryFormat_data();
    void blendEveryFormat();
    void bottomUpFrame();
    void renderTimes_data();
    void renderTimes();
    void openFailures();
    void openFile();
    void streamedScript();
    void manyScriptsKeepMemoryBounded();
    void reopenedScriptStartsUnsized();
    void absurdScaleRefused_data();
    void absurdScaleRefused();

private:
    // Renders the script at the time into a frame of the format filled with
    // `fill`; returns the frame bytes.
    QByteArray renderInto(const QByteArray &script, csri_pixfmt code, int width, int height,
                          double seconds, char fill);

    Plugin p;
    // Handle handed out by the plug-in and compared by address in the tests. It belongs to the
    // plug-in and is not freed here.
    csri_rend *renderer = nullptr;
};

void TestLumetta::initTestCase()
{
    // RTLD_NOW resolves all symbols at once, so a plug-in with an unresolved function fails here
    // and not in the middle of a later test.
    p.library = dlopen(pluginPath().constData(), RTLD_NOW);
    QVERIFY2(p.library, dlerror());
    // Exactly what the loader needs, plus the two extra exports.
    struct { const char *name; void **slot; } symbols[] = {
        {"csri_query_ext", reinterpret_cast<void **>(&p.queryExt)},
        {"csri_open_file", reinterpret_cast<void **>(&p.openFile)},
        {"csri_open_mem", reinterpret_cast<void **>(&p.openMem)},
        {"csri_close", reinterpret_cast<void **>(&p.close)},
        {"csri_request_fmt", reinterpret_cast<void **>(&p.requestFmt)},
        {"csri_render", reinterpret_cast<void **>(&p.render)},
        {"csri_renderer_info", reinterpret_cast<void **>(&p.info)},
        {"csri_renderer_default", reinterpret_cast<void **>(&p.rendererDefault)},
        {"csri_renderer_next", reinterpret_cast<void **>(&p.next)},
        {"csri_renderer_byname", reinterpret_cast<void **>(&p.byName)},
        {"subhelp_open_file", reinterpret_cast<void **>(&p.subhelpOpenFile)},
    };
    // Each slot is written through a void pointer, because dlsym returns plain addresses. The name
    // doubles as the failure message, which tells at once which export is absent.
    for (auto &s : symbols) {
        *s.slot = dlsym(p.library, s.name);
        QVERIFY2(*s.slot, s.name);
    }
    // A plug-in that exports this would be taken for a loader and skipped.
    QVERIFY(!dlsym(p.library, "csri_library"));
    renderer = p.rendererDefault();
    QVERIFY(renderer);
}

void TestLumetta::cleanupTestCase()
{
    // The library object lives for the process, as in the program.
}

void TestLumetta::rendererIdentity()
{
    // The plug-in offers exactly one renderer: asking for the default again gives the same
    // address, and nothing follows it in the list.
    QCOMPARE(p.rendererDefault(), renderer);
    QVERIFY(!p.next(renderer));
    csri_info *info = p.info(renderer);
    QVERIFY(info);
    QCOMPARE(QByteArray(info->name), QByteArray("libass"));
    QCOMPARE(QByteArray(info->specific), QByteArray("0.9.x"));
    QCOMPARE(QByteArray(info->longname), QByteArray("libass (the MPlayer SSA/ASS renderer, 0.9.x API)"));
    QVERIFY(info->author && *info->author);
    QVERIFY(info->copyright && *info->copyright);
}

void TestLumetta::rendererByName_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QByteArray>("specific"); // "-" stands for a null text
    QTest::addColumn<bool>("found");
    // A null version matches whatever version the renderer has, while an empty text is compared
    // like any other and fails. The name must match completely and in the same letter case.
    QTest::newRow("name only") << QByteArray("libass") << QByteArray("-") << true;
    QTest::newRow("name and version") << QByteArray("libass") << QByteArray("0.9.x") << true;
    QTest::newRow("other version") << QByteArray("libass") << QByteArray("0.8.x") << false;
    QTest::newRow("empty version") << QByteArray("libass") << QByteArray("") << false;
    QTest::newRow("letter case") << QByteArray("LibAss") << QByteArray("-") << false;
    QTest::newRow("prefix") << QByteArray("liba") << QByteArray("-") << false;
    QTest::newRow("other renderer") << QByteArray("vsfilter") << QByteArray("-") << false;
}

void TestLumetta::rendererByName()
{
    QFETCH(QByteArray, name);
    QFETCH(QByteArray, specific);
    QFETCH(bool, found);
    // The marker "-" is turned into a null pointer here, as the table column itself holds only
    // byte arrays.
    csri_rend *r = p.byName(name.constData(), specific == "-" ? nullptr : specific.constData());
    QCOMPARE(r, found ? renderer : nullptr);
}

void TestLumetta::queryExtensions()
{
    // Even a supported extension name gives null without a renderer.
    QVERIFY(!p.queryExt(nullptr, "csri.stream.ass"));
    QVERIFY(!p.queryExt(nullptr, "csri.logging"));
    QVERIFY(!p.queryExt(renderer, "csri.logging"));
    QVERIFY(!p.queryExt(renderer, "csri.stream.text"));
    auto *stream = static_cast<csri_stream_ext *>(p.queryExt(renderer, "csri.stream.ass"));
    QVERIFY(stream);
    QVERIFY(stream->init_stream);
    QVERIFY(stream->push_packet);
    // The stream offers no discard function, so a caller has to test the pointer before using it.
    QVERIFY(!stream->discard);
}

void TestLumetta::requestFormat_data()
{
    QTest::addColumn<uint>("code");
    QTest::addColumn<int>("answer");
    // Codes below 0x100 carry alpha and are refused, 0x100 to 0xfff are accepted, and everything
    // from 0x1000 up is refused.
    QTest::newRow("rgb with alpha 0x000") << 0x000u << -1;
    QTest::newRow("rgb with alpha 0x0ff") << 0x0ffu << -1;
    QTest::newRow("RGBX") << 0x100u << 0;
    QTest::newRow("XRGB") << 0x101u << 0;
    QTest::newRow("BGRX") << 0x102u << 0;
    QTest::newRow("XBGR") << 0x103u << 0;
    QTest::newRow("RGB") << 0x200u << 0;
    QTest::newRow("BGR") << 0x201u << 0;
    // Accepted although it is none of the six layouts drawn in blendEveryFormat: the answer
    // depends on the range the code falls in.
    QTest::newRow("last rgb code") << 0xfffu << 0;
    QTest::newRow("first yuv code") << 0x1000u << -1;
    // Its low bits equal those of 0x102, so a test that masks off the high bits would wrongly take
    // it for BGRX.
    QTest::newRow("yuv with rgb low bits") << 0x1102u << -1;
    QTest::newRow("far yuv") << 0xffffffffu << -1;
}

// The answer to the second request is checked twice, once by the return value and once by what the
// next render draws. The second check shows that a refusal has no side effect on the size already
// agreed.
void TestLumetta::requestFormat()
{
    QFETCH(uint, code);
    QFETCH(int, answer);
    const QByteArray script = drawingScript(16, 16, rectEvent("0:00:00.00", "0:00:10.00", "", 0, 0, 8, 8));
    csri_inst *inst = p.openMem(renderer, script.constData(), size_t(script.size()), nullptr);
    QVERIFY(inst);
    csri_fmt good = {CSRI_PIXFMT_BGRX, 16, 16};
    QCOMPARE(p.requestFmt(inst, &good), 0);
    csri_fmt asked = {code, 4, 4};
    QCOMPARE(p.requestFmt(inst, &asked), answer);

    // A refused request leaves the 16 x 16 frame size: the 8 x 8 square is
    // drawn whole. An accepted one shrinks the frame to 4 x 4.
    std::vector<uint32_t> frame(16 * 16, 0);
    csri_frame f = {};
    // Rendering uses BGRX whatever code was asked for, so the buffer layout is the same in every
    // row and only the frame size can change the outcome.
    f.pixfmt = CSRI_PIXFMT_BGRX;
    f.planes[0] = reinterpret_cast<unsigned char *>(frame.data());
    f.strides[0] = 16 * 4;
    p.render(inst, &f, 1.0);
    // Pixel (5, 5) lies inside the 8 x 8 square but outside a 4 x 4 frame. The mask drops the
    // filler byte, leaving the three colour bytes to decide.
    const bool drawn = (frame[5 * 16 + 5] & 0xFFFFFF) != 0;
    QCOMPARE(drawn, answer != 0);
    p.close(inst);
}

void TestLumetta::blendEveryFormat_data()
{
    QTest::addColumn<uint>("code");
    QTest::addColumn<int>("bytesPerPixel");
    // Needed because XRGB and XBGR put the filler first: the colour of a pixel then begins at byte
    // 1 and not at byte 0.
    QTest::addColumn<int>("lead");       // filler bytes before the colour
    QTest::addColumn<bool>("rgbOrder");  // else B, G, R
    QTest::newRow("0x100 RGBX") << 0x100u << 4 << 0 << true;
    QTest::newRow("0x101 XRGB") << 0x101u << 4 << 1 << true;
    QTest::newRow("0x102 BGRX") << 0x102u << 4 << 0 << false;
    QTest::newRow("0x103 XBGR") << 0x103u << 4 << 1 << false;
    QTest::newRow("0x200 RGB") << 0x200u << 3 << 0 << true;
    QTest::newRow("0x201 BGR") << 0x201u << 3 << 0 << false;
}

// Opens, sizes, renders and closes one instance in a single call. An empty array means that
// opening or the format request failed, so callers check the size before they index the result.
QByteArray TestLumetta::renderInto(const QByteArray &script, csri_pixfmt code, int width,
                                   int height, double seconds, char fill)
{
    // Enough for the six codes the tests pass: 0x100 to 0x103 take four bytes a pixel, 0x200 and
    // 0x201 take three.
    const int bpp = code < 0x200 ? 4 : 3;
    QByteArray frame(width * height * bpp, fill);
    csri_inst *inst = p.openMem(renderer, script.constData(), size_t(script.size()), nullptr);
    if (!inst)
        return QByteArray();
    csri_fmt fmt = {code, uint32_t(width), uint32_t(height)};
    // Must come before render, since an instance without a frame size draws nothing. On refusal
    // the instance is closed first, because this function owns it.
    if (p.requestFmt(inst, &fmt) != 0) {
        p.close(inst);
        return QByteArray();
    }
    csri_frame f = {};
    f.pixfmt = code;
    f.planes[0] = reinterpret_cast<unsigned char *>(frame.data());
    // Rows are packed with no padding, which lets callers find a pixel at (y * width + x) * bytes
    // per pixel.
    f.strides[0] = width * bpp;
    p.render(inst, &f, seconds);
    p.close(inst);
    return frame;
}

void TestLumetta::blendEveryFormat()
{
    QFETCH(uint, code);
    QFETCH(int, bytesPerPixel);
    QFETCH(int, lead);
    QFETCH(bool, rgbOrder);

    // Over a frame of 0x50: an opaque square, a half-transparent one, an
    // invisible one, and a triangle whose slanted edge gives partial coverage.
    const int w = 48, h = 16;
    // ASS colours are written blue, green, red: &H336699& is red 0x99, green 0x66, blue 0x33. The
    // alpha tags work the other way round from usual alpha, so &H80& is about half transparent and
    // &HFF& invisible.
    const QByteArray script = drawingScript(
        w, h,
        rectEvent("0:00:00.00", "0:00:10.00", "\\1c&H336699&", 0, 0, 8, 8)
            + rectEvent("0:00:00.00", "0:00:10.00", "\\1c&H20C0F0&\\1a&H80&", 10, 0, 18, 8)
            + rectEvent("0:00:00.00", "0:00:10.00", "\\1c&H0000FF&\\1a&HFF&", 20, 0, 28, 8)
            + "Dialogue: 0,0:00:00.00,0:00:10.00,Default,,0,0,0,,{\\an7\\pos(0,0)\\bord0\\shad0"
              "\\1c&HFF8040&\\p1}m 30 0 l 46 15 30 15\n");
    const unsigned char bg = 0x50;
    const QByteArray frame = renderInto(script, code, w, h, 1.0, char(bg));
    QCOMPARE(frame.size(), w * h * bytesPerPixel);

    // Every byte, against libass's own images blended by the documented rule.
    AssReference reference;
    QVERIFY(reference.isValid());
    QByteArray expected(w * h * bytesPerPixel, char(bg));
    int fullPixels = 0;
    // 1000 ms is the same moment as the 1.0 s passed to renderInto. The expected count of 4
    // matches the four events, the invisible square included, and fullPixels is filled in for the
    // check on full coverage further down.
    QCOMPARE(reference.render(script, code, w, h, 1000,
                              reinterpret_cast<unsigned char *>(expected.data()), w * bytesPerPixel,
                              &fullPixels),
             4);
    // Stops at the first differing byte and turns its index into a position. With 4 bytes a pixel,
    // byte 200 is pixel number 50, which is byte 0 of pixel (2, 1) in a frame 48 wide.
    for (int i = 0; i < frame.size(); ++i) {
        if (frame[i] != expected[i])
            QFAIL(qPrintable(QString("byte %1 (pixel %2, %3): %4, expected %5")
                                 .arg(i % bytesPerPixel).arg((i / bytesPerPixel) % w)
                                 .arg(i / bytesPerPixel / w).arg(uchar(frame[i]))
                                 .arg(uchar(expected[i]))));
    }

    // Channel 0 is the first colour byte in memory, which is red or blue depending on the format.
    // For XRGB, channel 0 of pixel (2, 1) is byte (48 + 2) * 4 + 1 = 201.
    auto pixel = [&](int x, int y, int channel) {
        return uchar(frame[(y * w + x) * bytesPerPixel + lead + channel]);
    };
    // Takes the colour as red, green, blue and swaps the outer two for the BGR formats, so the
    // checks below read the same for every row.
    auto colourIs = [&](int x, int y, unsigned r, unsigned g, unsigned b) {
        const unsigned want[3] = {rgbOrder ? r : b, g, rgbOrder ? b : r};
        return pixel(x, y, 0) == want[0] && pixel(x, y, 1) == want[1] && pixel(x, y, 2) == want[2];
    };
    // Full coverage of an opaque colour writes the colour itself (ASS
    // &HBBGGRR); libass gives the inside of the square full coverage.
    QVERIFY(fullPixels > 0);
    QVERIFY(colourIs(0, 0, 0x99, 0x66, 0x33));
    QVERIFY(colourIs(3, 4, 0x99, 0x66, 0x33));
    // The invisible square and every uncovered pixel keep the frame's bytes.
    for (int y = 0; y < h; ++y)
        for (int x = 20; x < 28; ++x)
            QVERIFY(colourIs(x, y, bg, bg, bg));
    // (0, 12) is below the squares, which end at row 7, and (47, 0) is right of the triangle,
    // whose furthest point is x 46 at the bottom.
    QVERIFY(colourIs(0, 12, bg, bg, bg));
    QVERIFY(colourIs(47, 0, bg, bg, bg));
    // The triangle's slanted edge blends: neither background nor colour.
    int partial = 0;
    // Adds one for each pixel that is neither the background nor the triangle's own colour, red
    // 0x40, green 0x80, blue 0xFF. At least one is needed, or the comparison above would not have
    // covered partial coverage.
    for (int y = 0; y < h; ++y)
        for (int x = 30; x < w; ++x)
            partial += !colourIs(x, y, bg, bg, bg) && !colourIs(x, y, 0x40, 0x80, 0xFF);
    QVERIFY(partial > 0);
    // The filler byte is never written, not even under the opaque square.
    if (bytesPerPixel == 4) {
        // The filler is byte 0 when the colour starts at byte 1, otherwise byte 3.
        const int filler = lead ? 0 : 3;
        for (int i = 0; i < w * h; ++i)
            QCOMPARE(uchar(frame[i * 4 + filler]), bg);
    }
}

void TestLumetta::bottomUpFrame()
{
    // A negative stride with plane 0 at the last row draws the frame upside
    // down in memory; rows of the square land at the end of the buffer.
    const int w = 8, h = 8;
    const QByteArray script = drawingScript(w, h, rectEvent("0:00:00.00", "0:00:10.00", "\\1c&H0000FF&", 0, 0, 8, 2));
    csri_inst *inst = p.openMem(renderer, script.constData(), size_t(script.size()), nullptr);
    QVERIFY(inst);
    csri_fmt fmt = {CSRI_PIXFMT_RGB, w, h};
    QCOMPARE(p.requestFmt(inst, &fmt), 0);
    QByteArray frame(w * h * 3, '\0');
    csri_frame f = {};
    f.pixfmt = CSRI_PIXFMT_RGB;
    // Points to the start of the last memory row, offset 7 * 24 = 168. With a stride of -24, frame
    // row 1 starts at 144, which is memory row 6.
    f.planes[0] = reinterpret_cast<unsigned char *>(frame.data()) + (h - 1) * w * 3;
    f.strides[0] = -w * 3;
    p.render(inst, &f, 0.5);
    p.close(inst);
    for (int row = 0; row < h; ++row) {
        const bool red = row >= h - 2; // memory rows 6 and 7 are frame rows 1 and 0
        // The threshold leaves room for coverage slightly below full; what matters is red against
        // untouched zero. Green stays zero in both cases, which also catches bytes written at a
        // wrong offset.
        QCOMPARE(uchar(frame[row * w * 3]) > 0xF0, red);
        QCOMPARE(uchar(frame[row * w * 3 + 1]), uchar(0));
    }
}

void TestLumetta::renderTimes_data()
{
    QTest::addColumn<QByteArray>("start");
    QTest::addColumn<QByteArray>("end");
    QTest::addColumn<double>("seconds");
    QTest::addColumn<bool>("shown");
    // Times are truncated toward zero to whole milliseconds.
    QTest::newRow("1.9999 s is 1999 ms") << QByteArray("0:00:02.00") << QByteArray("0:00:03.00") << 1.9999 << false;
    QTest::newRow("2.0 s") << QByteArray("0:00:02.00") << QByteArray("0:00:03.00") << 2.0 << true;
    // -0.4 ms becomes 0 when cut toward zero; rounding down would give -1, before the event
    // starts.
    QTest::newRow("-0.0004 s is 0 ms") << QByteArray("0:00:00.00") << QByteArray("0:00:00.01") << -0.0004 << true;
    QTest::newRow("end is exclusive") << QByteArray("0:00:02.00") << QByteArray("0:00:03.00") << 3.0 << false;
    // 2999.9 ms becomes 2999, the last value below the exclusive end at 3000.
    QTest::newRow("last millisecond") << QByteArray("0:00:02.00") << QByteArray("0:00:03.00") << 2.9999 << true;
}

void TestLumetta::renderTimes()
{
    QFETCH(QByteArray, start);
    QFETCH(QByteArray, end);
    QFETCH(double, seconds);
    QFETCH(bool, shown);
    // The rectangle fills the whole frame, so the first byte alone tells whether the event is
    // shown. The size check that follows comes before the indexing, because a failed render
    // returns an empty array.
    const QByteArray frame = renderInto(drawingScript(4, 4, rectEvent(start, end, "", 0, 0, 4, 4)),
                                        CSRI_PIXFMT_RGB, 4, 4, seconds, 0);
    QCOMPARE(frame.size(), 4 * 4 * 3);
    QCOMPARE(uchar(frame[0]) > 0xF0, shown);
}

void TestLumetta::openFailures()
{
    const QByteArray script = drawingScript(4, 4, rectEvent("0:00:00.00", "0:00:01.00", "", 0, 0, 4, 4));
    // The address of an unrelated variable stands in for a foreign renderer handle. Opening with
    // it, or with null, has to fail even though the script is a good one.
    int other = 0;
    QVERIFY(!p.openMem(reinterpret_cast<csri_rend *>(&other), script.constData(), size_t(script.size()), nullptr));
    QVERIFY(!p.openMem(nullptr, script.constData(), size_t(script.size()), nullptr));
    const QByteArray notAss("just some words, not a script\n");
    QVERIFY(!p.openMem(renderer, notAss.constData(), size_t(notAss.size()), nullptr));
    // The bytes are read during the call only.
    QByteArray scratch = script;
    csri_inst *inst = p.openMem(renderer, scratch.constData(), size_t(scratch.size()), nullptr);
    QVERIFY(inst);
    scratch.fill('x');
    p.close(inst);
}

void TestLumetta::openFile()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("square.ass");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(drawingScript(4, 4, rectEvent("0:00:00.00", "0:00:01.00", "", 0, 0, 4, 4)));
    // The content must have reached the disk before the plug-in opens the file by its path.
    file.close();

    // -7 marks both fields as not yet written; after each call the test sees whether the plug-in
    // touched them.
    csri_openerr error = {-7, -7};
    char name[] = "csri.openerr";
    char otherName[] = "csri.something";
    csri_openflag errFlag = {name, &error, nullptr};
    // The flags form a linked list with the error flag in second place, so the plug-in has to walk
    // past a name it does not know in order to find it.
    csri_openflag first = {otherName, nullptr, &errFlag};

    csri_inst *inst = p.openFile(renderer, QFile::encodeName(path).constData(), &first);
    QVERIFY(inst);
    QCOMPARE(error.kind, -7); // success writes nothing
    QByteArray frame(4 * 4 * 3, '\0');
    csri_fmt fmt = {CSRI_PIXFMT_RGB, 4, 4};
    QCOMPARE(p.requestFmt(inst, &fmt), 0);
    csri_frame f = {};
    f.pixfmt = CSRI_PIXFMT_RGB;
    f.planes[0] = reinterpret_cast<unsigned char *>(frame.data());
    f.strides[0] = 12;
    p.render(inst, &f, 0.5);
    QVERIFY(uchar(frame[0]) > 0xF0);
    p.close(inst);

    const QByteArray missing = QFile::encodeName(dir.filePath("missing.ass"));
    QVERIFY(!p.openFile(renderer, missing.constData(), &first));
    QCOMPARE(error.kind, 3);
    // The system's errno from the failed open is passed on to the caller together with the kind.
    QCOMPARE(error.errnum, ENOENT);

    // Without the flag nothing is written anywhere.
    csri_openerr untouched = {-7, -7};
    // The record hangs on a flag with another name, so it must stay as it was although the open
    // fails for the same reason as before. The call after it passes no flags at all, which has to
    // work too.
    csri_openflag lone = {otherName, &untouched, nullptr};
    QVERIFY(!p.openFile(renderer, missing.constData(), &lone));
    QVERIFY(!p.openFile(renderer, missing.constData(), nullptr));
    QCOMPARE(untouched.kind, -7);

    // A file that maps but is no script: the opener fails, no error recorded.
    QFile junk(dir.filePath("junk.ass"));
    QVERIFY(junk.open(QIODevice::WriteOnly));
    junk.write("not a script\n");
    junk.close();
    // Reset because the failed open above left its values in the record, and the check below
    // relies on seeing -7 untouched.
    error = {-7, -7};
    // The memory opener is passed as a callback: the helper brings in the file's bytes and lets
    // that function make the instance. A failure of the callback gives null but is no file error,
    // so the record stays unwritten.
    QVERIFY(!p.subhelpOpenFile(renderer, p.openMem, QFile::encodeName(junk.fileName()).constData(), &errFlag));
    QCOMPARE(error.kind, -7);
}

void TestLumetta::streamedScript()
{
    auto *stream = static_cast<csri_stream_ext *>(p.queryExt(renderer, "csri.stream.ass"));
    QVERIFY(stream);
    // A header without events. Lines arrive later through push_packet, so the instance starts with
    // nothing to show.
    const QByteArray header = drawingScript(4, 4, QByteArray());
    csri_inst *inst = stream->init_stream(renderer, header.constData(), size_t(header.size()), nullptr);
    QVERIFY(inst);
    int other = 0;
    QVERIFY(!stream->init_stream(reinterpret_cast<csri_rend *>(&other), header.constData(), size_t(header.size()), nullptr));
    // Matroska-style packet: ReadOrder, Layer, Style, Name, margins, Effect, Text.
    const QByteArray packet("0,0,Default,,0,0,0,,{\\an7\\pos(0,0)\\bord0\\shad0\\p1}m 0 0 l 4 0 4 4 0 4");
    // 1.2005 s to 2.0 s: start 1200 ms and a duration of trunc(799.5) = 799 ms,
    // taken from the difference of the times, not of the truncated times (800).
    stream->push_packet(inst, packet.constData(), size_t(packet.size()), 1.2005, 2.0);
    csri_fmt fmt = {CSRI_PIXFMT_RGB, 4, 4};
    QCOMPARE(p.requestFmt(inst, &fmt), 0);
    // Each call renders into a fresh black frame, so a rectangle drawn at an earlier time cannot
    // be mistaken for one shown now.
    auto shownAt = [&](double seconds) {
        QByteArray frame(4 * 4 * 3, '\0');
        csri_frame f = {};
        f.pixfmt = CSRI_PIXFMT_RGB;
        f.planes[0] = reinterpret_cast<unsigned char *>(frame.data());
        f.strides[0] = 12;
        p.render(inst, &f, seconds);
        return uchar(frame[0]) > 0xF0;
    };
    QVERIFY(!shownAt(1.1));
    QVERIFY(shownAt(1.2));
    // The line covers 1200 ms up to but not including 1200 + 799 = 1999 ms. With a duration of 800
    // it would end at 2000 and the check at 1.999 would still see it.
    QVERIFY(shownAt(1.998));
    QVERIFY(!shownAt(1.999));
    p.close(inst);
}

// Reads the resident size of this process from Linux's /proc, where the second field counts pages.
// With pages of 4096 bytes, 25600 pages give 25600 * 4 / 1024 = 100 MB. The result is cut to whole
// megabytes, and -1 means the file could not be opened.
static long residentMegabytes()
{
    QFile statm("/proc/self/statm");
    if (!statm.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.value(1).toLong() * (sysconf(_SC_PAGESIZE) / 1024) / 1024;
}

void TestLumetta::manyScriptsKeepMemoryBounded()
{
    // Each font name a script asks for keeps faces open inside libass; a
    // long session opens script after script, each naming fonts of its own.
    auto scriptWithFont = [](int n) -> QByteArray {
        return "[Script Info]\nScriptType: v4.00+\nPlayResX: 320\nPlayResY: 180\n\n[V4+ Styles]\n"
               "Format: Name, Fontname, Fontsize, PrimaryColour, SecondaryColour, OutlineColour, "
               "BackColour, Bold, Italic, Underline, StrikeOut, ScaleX, ScaleY, Spacing, Angle, "
               "BorderStyle, Outline, Shadow, Alignment, MarginL, MarginR, MarginV, Encoding\n"
               "Style: Default,Font Nobody Has " + QByteArray::number(n) + ",30,&H00FFFFFF,&H000000FF,"
               "&H00000000,&H80000000,0,0,0,0,100,100,0,0,1,2,2,2,5,5,5,1\n\n[Events]\n"
               "Format: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text\n"
               "Dialogue: 0,0:00:00.00,0:00:05.00,Default,,0,0,0,,Line " + QByteArray::number(n) + "\n";
    };
    // Sizes the instance, draws the line once and returns the bytes. The drawing matters as much
    // as the opening, because fonts are looked up when text is laid out.
    auto draw = [&](csri_inst *inst) {
        QByteArray frame(320 * 180 * 4, '\0');
        csri_fmt fmt = {CSRI_PIXFMT_BGRX, 320, 180};
        p.requestFmt(inst, &fmt);
        csri_frame f = {};
        f.pixfmt = CSRI_PIXFMT_BGRX;
        f.planes[0] = reinterpret_cast<unsigned char *>(frame.data());
        f.strides[0] = 320 * 4;
        p.render(inst, &f, 1.0);
        return frame;
    };
    // One script stays open the whole time, as a preview's does.
    const QByteArray kept = scriptWithFont(-1);
    csri_inst *longLived = p.openMem(renderer, kept.constData(), size_t(kept.size()), nullptr);
    QVERIFY(longLived);
    const QByteArray before = draw(longLived);
    // A blank frame would make the comparison at the end pass whatever had happened to the script.
    QVERIFY(before != QByteArray(before.size(), '\0'));

    // Taken after the first script has been drawn, so one-time costs such as loading the font
    // configuration are not counted as growth.
    const long startMb = residentMegabytes();
    // The limit of 80 MB over 600 scripts allows roughly 136 KB for each, well below what keeping
    // their faces would take.
    for (int n = 0; n < 600; ++n) {
        const QByteArray s = scriptWithFont(n);
        csri_inst *inst = p.openMem(renderer, s.constData(), size_t(s.size()), nullptr);
        QVERIFY(inst);
        draw(inst);
        p.close(inst);
    }
    // Keeping every face would hold several hundred kilobytes per script.
    QVERIFY2(residentMegabytes() - startMb < 80,
             qPrintable(QString("grew by %1 MB").arg(residentMegabytes() - startMb)));
    // Whatever was released during the loop must not have affected the script that stayed open: it
    // draws the same bytes as before.
    QCOMPARE(draw(longLived), before);
    p.close(longLived);
}

void TestLumetta::reopenedScriptStartsUnsized()
{
    // Replacing a script hands the closed script's libass renderer to the
    // new one; until the new one asks for a size it draws nothing, like a
    // renderer just made.
    const QByteArray script = drawingScript(8, 8, rectEvent("0:00:00.00", "0:00:05.00", "", 0, 0, 8, 8));
    // Reports whether rendering changed anything in a black 8 x 8 frame. Without a request the
    // instance is rendered as it is, which exposes a frame size left over from an earlier script.
    auto drawn = [&](csri_inst *inst, bool request) {
        if (request) {
            csri_fmt fmt = {CSRI_PIXFMT_RGB, 8, 8};
            p.requestFmt(inst, &fmt);
        }
        QByteArray frame(8 * 8 * 3, '\0');
        csri_frame f = {};
        f.pixfmt = CSRI_PIXFMT_RGB;
        f.planes[0] = reinterpret_cast<unsigned char *>(frame.data());
        f.strides[0] = 8 * 3;
        p.render(inst, &f, 1.0);
        return frame != QByteArray(frame.size(), '\0');
    };
    csri_inst *first = p.openMem(renderer, script.constData(), size_t(script.size()), nullptr);
    QVERIFY(first);
    QVERIFY(!drawn(first, false));
    QVERIFY(drawn(first, true));
    p.close(first);
    // Opened only after the first is closed, so that the first one's renderer is free to be handed
    // on. Both scripts are the same text, and the size request is the only thing that may decide
    // whether anything is drawn.
    csri_inst *second = p.openMem(renderer, script.constData(), size_t(script.size()), nullptr);
    QVERIFY(second);
    QVERIFY(!drawn(second, false));
    QVERIFY(drawn(second, true));
    p.close(second);
}

namespace {
// playRes holds zero, one or two complete header lines, which lets a row leave out either
// resolution or both. The text is placed at the end of a single event lasting one minute.
QByteArray scaledScript(const QByteArray &playRes, const QByteArray &text)
{
    return "[Script Info]\nScriptType: v4.00+\n" + playRes
           + "\n\n[V4+ Styles]\n"
             "Format: Name, Fontname, Fontsize, PrimaryColour, SecondaryColour, OutlineColour, "
             "BackColour, Bold, Italic, Underline, StrikeOut, ScaleX, ScaleY, Spacing, Angle, "
             "BorderStyle, Outline, Shadow, Alignment, MarginL, MarginR, MarginV, Encoding\n"
             "Style: Default,Arial,20,&H00FFFFFF,&H000000FF,&H00000000,&H80000000,0,0,0,0,100,100,0,0,1,2,2,2,"
             "0,0,0,1\n\n[Events]\n"
             "Format: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text\n"
             "Dialogue: 0,0:00:00.00,0:01:00.00,Default,,0,0,0,,"
           + text + "\n";
}
} // namespace

// A frame far larger than the script's play resolution scales every shape by
// as much: "PlayResX: 1" on a thumbnail of 92x62 took 2.5 GB and seconds.
// Such a frame size is refused and nothing is drawn; real ones are kept.
void TestLumetta::absurdScaleRefused_data()
{
    QTest::addColumn<QByteArray>("playRes");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<bool>("accepted");
    // The frame is 92 times as wide as the play resolution.
    QTest::newRow("play resolution 1 on a thumbnail") << QByteArray("PlayResX: 1") << 92 << 62 << false;
    QTest::newRow("1x1") << QByteArray("PlayResX: 1\nPlayResY: 1") << 92 << 62 << false;
    // 92 / 2 = 46 across and 62 / 2 = 31 down. The next row keeps the 31 down but has only 92 / 3,
    // about 30.7, across and is accepted, so the limit lies between 31 and 46 and the larger of
    // the two factors decides.
    QTest::newRow("46 times") << QByteArray("PlayResX: 2\nPlayResY: 2") << 92 << 62 << false;
    QTest::newRow("31 times") << QByteArray("PlayResX: 3\nPlayResY: 2") << 92 << 62 << true;
    // 7680 / 384 = 20 and 4320 / 288 = 15, a real case that has to stay well inside the limit.
    QTest::newRow("384x288 on 8K") << QByteArray("PlayResX: 384\nPlayResY: 288") << 7680 << 4320 << true;
    // Without either line libass assumes 384 x 288, which makes the factors 10 and 7.5.
    QTest::newRow("none given, on 4K") << QByteArray() << 3840 << 2160 << true;
    // The height given leads to a factor of 300 / 10 = 30, close to the limit but still accepted.
    QTest::newRow("only a height") << QByteArray("PlayResY: 10") << 400 << 300 << true;
    // The width factor is 1 and the height factor is below that, so the scale is not the reason
    // here: the frame's width alone is refused.
    QTest::newRow("wider than any frame") << QByteArray("PlayResX: 20000\nPlayResY: 20000") << 20000 << 100 << false;
}

void TestLumetta::absurdScaleRefused()
{
    QFETCH(QByteArray, playRes);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(bool, accepted);
    // A square of 300 units: at a factor of 46 it would be 13800 pixels a side, which is what
    // makes the refusal worthwhile even for a tiny frame.
    const QByteArray script = scaledScript(playRes, "{\\p1}m 0 0 l 300 0 300 300 0 300");
    csri_inst *inst = p.openMem(renderer, script.constData(), size_t(script.size()), nullptr);
    QVERIFY(inst);
    csri_fmt fmt = {CSRI_PIXFMT_BGRX, uint32_t(width), uint32_t(height)};
    QCOMPARE(p.requestFmt(inst, &fmt) == 0, accepted);
    // Limits the drawing check to the thumbnail rows. The refused 20000 x 100 frame has two
    // million pixels against 92 * 62 = 5704 and is tested by the answer alone.
    if (!accepted && width * height <= 92 * 62) {
        // Rendering anyway draws nothing and costs nothing.
        QByteArray frame(width * height * 4, '\x11');
        csri_frame f = {};
        f.pixfmt = CSRI_PIXFMT_BGRX;
        f.planes[0] = reinterpret_cast<unsigned char *>(frame.data());
        f.strides[0] = width * 4;
        const long startMb = residentMegabytes();
        // No size was ever accepted for this instance, so each of the three renders has to leave
        // both the frame and the process's memory as they were.
        for (double t : {0.0, 1.0, 2.0})
            p.render(inst, &f, t);
        QVERIFY2(residentMegabytes() - startMb < 100,
                 qPrintable(QStringLiteral("grew by %1 MB").arg(residentMegabytes() - startMb)));
        QCOMPARE(frame, QByteArray(width * height * 4, '\x11'));
    }
    p.close(inst);
}

QTEST_GUILESS_MAIN(TestLumetta)
#include "tst_lumetta.moc"
