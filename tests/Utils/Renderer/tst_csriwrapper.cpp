// CsriWrapper over the real loader and the real plug-in from the "csri"
// folder beside the test program, compared with libass called directly.
#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "Renderer/CsriWrapper.h"

#include "AssReference.h"

namespace {

// Ends with the Format line of the Events section, so script() can append Dialogue lines straight
// after it. Colours are written &HAABBGGRR, with alpha 00 opaque and FF invisible. The four styles
// differ in border style, scaling, spacing, angle and alignment, which lets one set of events
// exercise many paths in the renderer.
const char kStyles[] =
    "[V4+ Styles]\n"
    "Format: Name, Fontname, Fontsize, PrimaryColour, SecondaryColour, OutlineColour, BackColour, "
    "Bold, Italic, Underline, StrikeOut, ScaleX, ScaleY, Spacing, Angle, BorderStyle, Outline, "
    "Shadow, Alignment, MarginL, MarginR, MarginV, Encoding\n"
    "Style: Default,DejaVu Sans,36,&H00FFFFFF,&H000000FF,&H00202020,&H80000000,0,0,0,0,100,100,0,0,1,2,1,2,20,20,20,1\n"
    "Style: Sign,DejaVu Serif,28,&H0030C0F0,&H00FF00FF,&H00400000,&H40000000,-1,-1,0,0,120,90,2,5,1,3,2,8,10,10,30,1\n"
    "Style: Boxed,DejaVu Sans Mono,24,&H00000000,&H000000FF,&H80FFFFFF,&H00000000,0,0,-1,-1,100,100,0,0,3,4,0,1,40,40,15,1\n"
    "Style: Han,WenQuanYi Micro Hei,40,&H00F0F0F0,&H000000FF,&H00800000,&H00000000,0,0,0,0,100,100,0,0,1,2,0,2,20,20,20,134\n\n"
    "[Events]\n"
    "Format: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text\n";

// Each event must be a complete Dialogue line with its own newline. The default play resolution
// equals the 640 x 360 shots, where script coordinates are pixels; at 1280 x 720 everything
// doubles.
QByteArray script(const QByteArray &events, int playResX = 640, int playResY = 360)
{
    return "[Script Info]\nScriptType: v4.00+\nPlayResX: " + QByteArray::number(playResX)
           + "\nPlayResY: " + QByteArray::number(playResY) + "\nWrapStyle: 0\nScaledBorderAndShadow: yes\n\n"
           + kStyles + events;
}

// One frame to compare: a time in seconds and a frame size in pixels. Shots of one row run in
// order on the same wrapper, so a change of size between two of them is tested as well.
struct Shot {
    double seconds;
    int width;
    int height;
};

// Builds the picture the wrapper is expected to show when it gets no background. Squares are 32
// pixels wide: x >> 5 is the square's column, y >> 5 its row, and equal parity gives the darker
// grey. Pixel (32, 0) is in column 1, row 0, so it is 0xFFC0C0C0.
QImage checkerboard(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, ((x >> 5) & 1) == ((y >> 5) & 1) ? 0xFF808080u : 0xFFC0C0C0u);
    return image;
}

} // namespace

// Lets QList<Shot> travel through the test table by addColumn and QFETCH. The macro specialises a
// Qt template and therefore has to stand outside the anonymous namespace.
Q_DECLARE_METATYPE(QList<Shot>)

class TestCsriWrapper : public QObject
{
    Q_OBJECT

private slots:
    // QtTest runs this slot before all others. A slot whose name ends in _data fills the table for
    // the slot of the same name without that ending, which then runs once for each row.
    void initTestCase();
    void sameAsLibass_data();
    void sameAsLibass();
    void checkerboardWithoutScript();
    void backgroundStretched();
    void opaqueOverTransparentBackground();
    void emptyScriptKeepsEarlier();
    void unreadableScript();
    void frameSize_data();
    void frameSize();
    void sameImageObject();

private:
    // Holds fonts.conf and the fontconfig cache. As a member it lasts as long as the test object,
    // so the path put into the environment stays valid for every test.
    QTemporaryDir m_fonts;
};

void TestCsriWrapper::initTestCase()
{
    // Only the fonts named here, so the pixels do not depend on what else
    // the machine has installed; both libass users read this configuration.
    QVERIFY(m_fonts.isValid());
    QFile conf(m_fonts.filePath("fonts.conf"));
    QVERIFY(conf.open(QIODevice::WriteOnly));
    conf.write("<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n<fontconfig>\n"
               "<dir>/usr/share/fonts/truetype/dejavu</dir>\n"
               "<dir>/usr/share/fonts/truetype/wqy</dir>\n<cachedir>"
               + QFile::encodeName(m_fonts.filePath("cache")) + "</cachedir>\n</fontconfig>\n");
    // Closing flushes the text to disk before fontconfig gets to read it.
    conf.close();
    for (const char *font : {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                             "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"})
        QVERIFY2(QFile::exists(font), font);
    // Has to be set before anything initialises fontconfig in this process, since the default
    // configuration is located through this variable at that moment. That is why it happens here
    // and not in the tests that draw text.
    qputenv("FONTCONFIG_FILE", QFile::encodeName(conf.fileName()));
    QVERIFY(QFile::exists(QCoreApplication::applicationDirPath() + "/csri/Lumetta.so"));
}

void TestCsriWrapper::sameAsLibass_data()
{
    QTest::addColumn<QByteArray>("events");
    QTest::addColumn<QList<Shot>>("shots");

    // The script's own size, exactly twice that size, and an odd size with another aspect ratio
    // (about 1.2 against 1.78), so that uneven scaling is compared too.
    const QList<Shot> common = {{1.0, 640, 360}, {2.5, 1280, 720}, {3.217, 333, 277}};
    QTest::newRow("styles") << QByteArray(
        "Dialogue: 0,0:00:00.00,0:00:05.00,Default,,0,0,0,,Plain bottom line with outline and shadow\n"
        "Dialogue: 1,0:00:00.50,0:00:04.00,Sign,,0,0,0,,Bold italic sign, scaled and spaced\n"
        "Dialogue: 0,0:00:01.00,0:00:05.00,Boxed,,0,0,0,,Opaque box\\Nsecond line\n"
        "Dialogue: 0,0:00:00.00,0:00:05.00,Default,,0,0,0,,{\\fs20\\b1\\c&H0000FF&}red {\\i1\\3c&H00FF00&}green outline {\\blur3}blurred {\\frz15}turned\n")
        << common;
    // The moving line travels from 500 to 3500 ms. At 1.0 s it has done 500 of 3000 ms, a sixth of
    // the way, which puts x at 100; at 2.5 s it has done two thirds, x 400.
    QTest::newRow("pos and alignment") << QByteArray(
        "Dialogue: 0,0:00:00.00,0:00:05.00,Default,,0,0,0,,{\\an7\\pos(10,10)}top left\n"
        "Dialogue: 0,0:00:00.00,0:00:05.00,Default,,0,0,0,,{\\an5\\pos(320,180)\\frx20\\fry30}centre\n"
        "Dialogue: 0,0:00:00.00,0:00:05.00,Default,,0,0,0,,{\\an3\\pos(630,350)\\fscx150}bottom right\n"
        "Dialogue: 0,0:00:00.00,0:00:05.00,Default,,0,0,0,,{\\move(0,100,600,200,500,3500)}moving\n")
        << common;
    // With \fad(800,1200) on a 4 s line, 0.3 s is inside the fade-in, 1.5 s is fully visible, and
    // 3.3 s and 2.9 s are inside the fade-out that starts at 2.8 s. The last two shots also step
    // back in time.
    QTest::newRow("fade") << QByteArray(
        "Dialogue: 0,0:00:00.00,0:00:04.00,Default,,0,0,0,,{\\fad(800,1200)}fading in and out\n"
        "Dialogue: 0,0:00:00.00,0:00:04.00,Sign,,0,0,0,,{\\fade(255,0,128,0,1000,2000,3500)}complex fade\n")
        << QList<Shot>{{0.3, 640, 360}, {1.5, 640, 360}, {3.3, 800, 450}, {2.9, 333, 277}};
    // Clip coordinates are in play resolution and scale with the frame: the left and right edges
    // 100 and 400 become 200 and 800 at 1280 x 720.
    QTest::newRow("clip") << QByteArray(
        "Dialogue: 0,0:00:00.00,0:00:05.00,Default,,0,0,0,,{\\clip(100,150,400,340)}rectangle clipped text here\n"
        "Dialogue: 0,0:00:00.00,0:00:05.00,Sign,,0,0,0,,{\\iclip(200,0,440,360)}inverse clip across\n"
        "Dialogue: 0,0:00:00.00,0:00:05.00,Boxed,,0,0,0,,{\\an5\\pos(320,200)\\clip(m 200 150 l 440 150 320 260)}vector clip\n")
        << common;
    // \p2 halves drawing coordinates, so the point 400 300 lies at 200 150 script pixels from the
    // drawing's origin, while \p1 takes them as they are.
    QTest::newRow("drawings") << QByteArray(
        "Dialogue: 0,0:00:00.00,0:00:05.00,Default,,0,0,0,,{\\an7\\pos(20,20)\\bord0\\shad0\\1c&H3366CC&\\p1}m 0 0 l 200 0 200 100 0 100\n"
        "Dialogue: 0,0:00:00.00,0:00:05.00,Default,,0,0,0,,{\\an7\\pos(300,40)\\1a&H60&\\bord3\\3c&HFF0000&\\p2}m 0 0 b 200 0 400 300 0 300 l 0 0\n"
        "Dialogue: 0,0:00:00.00,0:00:05.00,Default,,0,0,0,,{\\an5\\pos(320,280)\\frz30\\p1}m 0 0 l 60 0 30 50{\\p0} and text\n")
        << common;
    // Karaoke durations are centiseconds. The syllables of the first line end at 0.5, 1.0, 2.0 and
    // 3.0 s, so the first four shots each fall in a different syllable and 4.0 s comes after the
    // last one.
    QTest::newRow("karaoke") << QByteArray(
        "Dialogue: 0,0:00:00.00,0:00:05.00,Default,,0,0,0,,{\\k50}ka{\\k50}ra{\\k100}o{\\k100}ke\n"
        "Dialogue: 0,0:00:00.00,0:00:05.00,Sign,,0,0,0,,{\\kf120}sweep{\\kf80}ing {\\ko90}out{\\ko60}line\n")
        << QList<Shot>{{0.25, 640, 360}, {0.75, 640, 360}, {1.6, 1280, 720}, {2.2, 333, 277}, {4.0, 640, 360}};
    QTest::newRow("cjk") << QByteArray(
        "Dialogue: 0,0:00:00.00,0:00:05.00,Han,,0,0,0,,字幕翻译与时间轴校对\\N中文和English混排\n"
        "Dialogue: 0,0:00:00.00,0:00:05.00,Han,,0,0,0,,{\\an8\\fs30\\c&H00FFFF&}繁體中文・日本語のかな\n")
        << common;
}

void TestCsriWrapper::sameAsLibass()
{
    QFETCH(QByteArray, events);
    QFETCH(QList<Shot>, shots);
    const QByteArray text = script(events);

    // One wrapper and one reference serve all shots of the row. The script is opened before any
    // frame size is set and must survive each later change of size.
    CsriWrapper wrapper(CsriWrapper::LibAss);
    QVERIFY(wrapper.openMemory(QString::fromUtf8(text)));
    AssReference reference;
    const QByteArray withMark = "\xEF\xBB\xBF" + text;
    for (const Shot &shot : shots) {
        QVERIFY(wrapper.setFrameSize(shot.width, shot.height));
        const QImage rendered = wrapper.requestFrame(shot.seconds, QImage());

        QImage expected = checkerboard(shot.width, shot.height);
        // Draws in place over the checkerboard. Code 0x102 stores blue first and a filler byte
        // last, which is how an ARGB32 pixel lies in memory on a little-endian machine; the filler
        // keeps the alpha 0xFF already there. The time is cut to whole milliseconds by the cast,
        // not rounded.
        const int images = reference.render(withMark, 0x102, shot.width, shot.height,
                                            (long long)(int)(shot.seconds * 1000.0),
                                            expected.bits(), expected.bytesPerLine());
        QVERIFY2(images > 0, "libass drew nothing: the row would prove nothing");
        QCOMPARE(rendered.size(), expected.size());
        QCOMPARE(rendered.format(), QImage::Format_ARGB32);
        // Something must show, or two blank checkerboards would agree.
        QVERIFY(expected != checkerboard(shot.width, shot.height));
        // The loop runs only after the whole images differ, to name the first differing pixel in
        // row order; QFAIL leaves the function there.
        if (rendered != expected) {
            for (int y = 0; y < expected.height(); ++y)
                for (int x = 0; x < expected.width(); ++x)
                    if (rendered.pixel(x, y) != expected.pixel(x, y))
                        QFAIL(qPrintable(QString("at %1 s, %2x%3: pixel (%4, %5) is %6, libass gives %7")
                                             .arg(shot.seconds).arg(shot.width).arg(shot.height)
                                             .arg(x).arg(y).arg(rendered.pixel(x, y), 8, 16)
                                             .arg(expected.pixel(x, y), 8, 16)));
        }
    }
}

void TestCsriWrapper::checkerboardWithoutScript()
{
    CsriWrapper wrapper(CsriWrapper::Avisynth);
    QCOMPARE(wrapper.frameWidth(), 1280);
    QCOMPARE(wrapper.frameHeight(), 720);
    // Bound by reference without a copy, which works because no further frame is requested while
    // it is in use.
    const QImage &image = wrapper.requestFrame(1.0, QImage());
    QCOMPARE(image.size(), QSize(1280, 720));
    QCOMPARE(image.format(), QImage::Format_ARGB32);
    QCOMPARE(image.pixel(0, 0), 0xFF808080u);
    QCOMPARE(image.pixel(31, 31), 0xFF808080u);
    QCOMPARE(image.pixel(32, 0), 0xFFC0C0C0u);
    QCOMPARE(image.pixel(0, 32), 0xFFC0C0C0u);
    QCOMPARE(image.pixel(32, 32), 0xFF808080u);
    QCOMPARE(image.pixel(1279, 719), 0xFFC0C0C0u); // square column 39, row 22
}

void TestCsriWrapper::backgroundStretched()
{
    // A 2 x 1 background, left red and right blue, stretched to 64 x 48.
    QImage background(2, 1, QImage::Format_RGB32);
    background.setPixel(0, 0, 0xFFFF0000u);
    background.setPixel(1, 0, 0xFF0000FFu);
    CsriWrapper wrapper;
    QVERIFY(wrapper.setFrameSize(64, 48));
    // Only the outermost columns are checked, since colours near the seam at column 32 may mix
    // when the picture is stretched.
    const QImage image = wrapper.requestFrame(0.0, background);
    QCOMPARE(image.size(), QSize(64, 48));
    QCOMPARE(image.pixel(0, 0), 0xFFFF0000u);
    QCOMPARE(image.pixel(0, 47), 0xFFFF0000u);
    QCOMPARE(image.pixel(63, 47), 0xFF0000FFu);

    // With a script open the subtitle lands on the stretched picture.
    QVERIFY(wrapper.openMemory(QString::fromUtf8(script(
        "Dialogue: 0,0:00:00.00,0:00:05.00,Default,,0,0,0,,{\\an7\\pos(0,0)\\bord0\\shad0\\1c&H00FF00&\\p1}m 0 0 l 64 0 64 10 0 10\n",
        64, 48))));
    // The green rectangle covers rows 0 to 9, so row 5 shows it and row 40 still shows the
    // stretched background.
    const QImage drawn = wrapper.requestFrame(1.0, background);
    QCOMPARE(drawn.pixel(5, 5), 0xFF00FF00u);
    QCOMPARE(drawn.pixel(0, 40), 0xFFFF0000u);
    QCOMPARE(drawn.pixel(63, 40), 0xFF0000FFu);
}

void TestCsriWrapper::opaqueOverTransparentBackground()
{
    QImage background(16, 16, QImage::Format_ARGB32);
    background.fill(0x20406080u); // alpha 0x20
    CsriWrapper wrapper;
    QVERIFY(wrapper.setFrameSize(16, 16));
    // Without a script the background keeps its alpha.
    QCOMPARE(wrapper.requestFrame(0.0, background).pixel(3, 3), 0x20406080u);
    QVERIFY(wrapper.openMemory(QString::fromUtf8(script(
        "Dialogue: 0,0:00:00.00,0:00:05.00,Default,,0,0,0,,{\\an7\\pos(0,0)\\p1}m 0 0 l 4 0 4 4 0 4\n", 16, 16))));
    const QImage image = wrapper.requestFrame(0.5, background);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            QCOMPARE(qAlpha(image.pixel(x, y)), 255);
    // Only the alpha changes here: 0x20406080 becomes 0xFF406080. The square ends at 4 and the
    // style adds an outline of 2 and a shadow of 1, so (12, 12) is well clear of the drawing.
    QCOMPARE(image.pixel(12, 12), 0xFF406080u);
    // The caller's picture is drawn on through a copy, never in place.
    QVERIFY(image.pixel(1, 1) != 0x20406080u);
    QCOMPARE(background.pixel(1, 1), 0x20406080u);
}

void TestCsriWrapper::emptyScriptKeepsEarlier()
{
    CsriWrapper wrapper;
    QVERIFY(wrapper.setFrameSize(32, 32));
    // The frame without a script, kept to prove further down that the opened script did draw
    // something.
    const QImage blank = wrapper.requestFrame(1.0, QImage());
    QVERIFY(wrapper.openMemory(QString::fromUtf8(script(
        "Dialogue: 0,0:00:00.00,0:00:05.00,Default,,0,0,0,,{\\an7\\pos(0,0)\\bord0\\shad0\\p1}m 0 0 l 8 0 8 8 0 8\n", 32, 32))));
    const QImage first = wrapper.requestFrame(1.0, QImage());
    QVERIFY(first != blank);
    // A null string is turned down before the open script is given up, unlike unreadable text,
    // which closes it (see unreadableScript).
    QVERIFY(!wrapper.openMemory(QString()));
    QCOMPARE(wrapper.requestFrame(1.0, QImage()), first);
}

void TestCsriWrapper::unreadableScript()
{
    CsriWrapper wrapper;
    QVERIFY(wrapper.setFrameSize(32, 32));
    QVERIFY(wrapper.openMemory(QString::fromUtf8(script(
        "Dialogue: 0,0:00:00.00,0:00:05.00,Default,,0,0,0,,{\\an7\\pos(0,0)\\p1}m 0 0 l 8 0 8 8 0 8\n", 32, 32))));
    // Must come before the call that logs. QtTest also fails the test if this exact message does
    // not arrive.
    QTest::ignoreMessage(QtDebugMsg, "csri_open_mem error:");
    QVERIFY(!wrapper.openMemory("not a subtitle script at all"));
    // No script is open any more: the frame is the checkerboard alone.
    QCOMPARE(wrapper.requestFrame(1.0, QImage()), checkerboard(32, 32));
}

void TestCsriWrapper::frameSize_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("one pixel") << 1 << 1 << true;
    QTest::newRow("4k") << 3840 << 2160 << true;
    QTest::newRow("zero width") << 0 << 720 << false;
    QTest::newRow("zero height") << 1280 << 0 << false;
    QTest::newRow("negative width") << -1280 << 720 << false;
    // The product of the two is +4, so a check of the area alone would let this pair through.
    QTest::newRow("negative both") << -2 << -2 << false;
    // 4 x 16384 x 32767 is 2147418112, just under INT_MAX (2147483647). The next row gives
    // 2147483648, one more than INT_MAX.
    QTest::newRow("largest that fits") << 16384 << 32767 << true;
    QTest::newRow("4 x w x h past INT_MAX") << 32768 << 16384 << false;
    // 65536 x 65536 is 2 to the power 32, whose low 32 bits are all zero, so the product has to be
    // formed in a wider type or avoided by division.
    QTest::newRow("w x h overflows int") << 65536 << 65536 << false;
    QTest::newRow("int max width") << INT_MAX << 1 << false;
}

void TestCsriWrapper::frameSize()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(bool, accepted);
    CsriWrapper wrapper;
    // A known size set beforehand shows that a refused request leaves the earlier one in force,
    // both in the getters and in the next frame.
    QVERIFY(wrapper.setFrameSize(40, 30));
    if (!accepted)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("refusing frame size"));
    QCOMPARE(wrapper.setFrameSize(width, height), accepted);
    QCOMPARE(wrapper.frameWidth(), accepted ? width : 40);
    QCOMPARE(wrapper.frameHeight(), accepted ? height : 30);
    if (!accepted)
        QCOMPARE(wrapper.requestFrame(0.0, QImage()).size(), QSize(40, 30));
}

void TestCsriWrapper::sameImageObject()
{
    CsriWrapper wrapper;
    QVERIFY(wrapper.setFrameSize(8, 8));
    // The address is kept on purpose: requestFrame returns a reference to one image that is
    // reused, so a caller who wants to keep a frame has to copy it.
    const QImage *first = &wrapper.requestFrame(0.0, QImage());
    // QImage shares its pixels until one side writes, so this copy costs little and detaches when
    // the wrapper draws again.
    const QImage kept = *first;
    QImage background(8, 8, QImage::Format_RGB32);
    background.fill(0xFF112233u);
    const QImage *second = &wrapper.requestFrame(0.0, background);
    QCOMPARE(first, second);
    QCOMPARE(second->pixel(0, 0), 0xFF112233u);
    // A copy taken earlier is not changed by later requests.
    QCOMPARE(kept.pixel(0, 0), 0xFF808080u);
}

// Creates a QCoreApplication, which applicationDirPath() needs; QImage works without a GUI
// application, so no display is required.
QTEST_GUILESS_MAIN(TestCsriWrapper)
#include "tst_csriwrapper.moc"
