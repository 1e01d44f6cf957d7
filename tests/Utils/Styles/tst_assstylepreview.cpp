// The style previews' pieces: colour and resolution reading, the sample
// scripts and the label cut, and the render thread over the real plug-in
// with the tests' own fonts.
#include "Renderer/PreviewRenderer.h"
#include "Styles/AssStyleEdits.h"
#include "Styles/AssStylePreview.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

namespace {

// Builds on the default style and pins what the pixel counts depend on. The colour reads as alpha,
// blue, green, red, so &H000000FF is opaque red. Outline and shadow are zero so that no second
// colour covers the glyphs.
SubCtx::SubtitleStyle redStyle(int size)
{
    SubCtx::SubtitleStyle style = AssStyleEdits::defaultNewStyle();
    style.attributes.insert("Fontname", "DejaVu Sans");
    style.attributes.insert("Fontsize", size);
    style.attributes.insert("PrimaryColour", "&H000000FF");
    style.attributes.insert("Outline", 0);
    style.attributes.insert("Shadow", 0);
    return style;
}

// The script height of 288 equals the height of the rendered frame, so a style size is not scaled
// on its way into the sample script.
PreviewRenderer::Job styleJob(int size)
{
    PreviewRenderer::Job job;
    job.script = AssStylePreview::styleSampleScript(redStyle(size), 288, "XXXX", "YYYY");
    job.seconds = AssStylePreview::FrameSeconds;
    return job;
}

// Alpha is forced to 255 before comparing, so the colour passed in must itself be opaque, as
// qRgb() makes it; a colour with lower alpha would count zero. Only exact matches count, so
// blended glyph edges are left out.
int countPixels(const QImage &image, QRgb colour)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += (image.pixel(x, y) | 0xFF000000u) == colour;
    return count;
}

} // namespace

class AssStylePreviewTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void colours_data();
    void colours();
    void colourWrittenBack();
    void playResolution();
    void cutForLabel();
    void sampleScripts();
    void renderedInStyleColour();
    void checkerboardWithoutScript();
    void burstEndsOnLastState();

private:
    // Holds fonts.conf and the font cache. As a member it stays on disk until the test object
    // goes, because FONTCONFIG_FILE points into it during the rendering tests.
    QTemporaryDir m_fonts;
};

// Qt Test runs this before the other test functions, and a failure here stops them from running.
void AssStylePreviewTest::initTestCase()
{
    QVERIFY(m_fonts.isValid());
    QFile conf(m_fonts.filePath("fonts.conf"));
    QVERIFY(conf.open(QIODevice::WriteOnly));
    conf.write("<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n<fontconfig>\n"
               "<dir>/usr/share/fonts/truetype/dejavu</dir>\n<cachedir>"
               + QFile::encodeName(m_fonts.filePath("cache")) + "</cachedir>\n</fontconfig>\n");
    conf.close();
    // Fontconfig reads this variable when it first loads its configuration, so it must be set
    // before the first render in the process. Later changes would not reach fonts already set up.
    qputenv("FONTCONFIG_FILE", QFile::encodeName(conf.fileName()));
    // The renderer needs the plug-in in a csri folder beside the test program; a missing one is
    // reported here instead of as a blank frame later.
    QVERIFY(QFile::exists(QCoreApplication::applicationDirPath() + "/csri/Lumetta.so"));
}

void AssStylePreviewTest::colours_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QColor>("colour");
    // The alpha byte is transparency, the reverse of QColor's: 0x80 is 128, and 255 - 128 gives
    // 127. The next pair, FF, is blue.
    QTest::newRow("&HAABBGGRR") << "&H80FF0000" << QColor(0, 0, 255, 127);
    QTest::newRow("no alpha pair") << "&HFFFFFF" << QColor(255, 255, 255, 255);
    QTest::newRow("lower-case h") << "&h00FFFFFF" << QColor(255, 255, 255, 255);
    QTest::newRow("trailing ampersand") << "&H0000FF&" << QColor(255, 0, 0, 255);
    QTest::newRow("decimal") << "16777215" << QColor(255, 255, 255, 255);
    // 2147483648 is 0x80000000, so the decimal form carries the same alpha byte: 255 - 128 = 127
    // over black.
    QTest::newRow("decimal with alpha") << "2147483648" << QColor(0, 0, 0, 127);
    QTest::newRow("0x") << "0x00FF00" << QColor(0, 255, 0, 255);
    // Text that cannot be read, like empty text, gives opaque black and not an invalid QColor.
    QTest::newRow("garbage") << "&Hzz" << QColor(0, 0, 0, 255);
    QTest::newRow("empty") << "" << QColor(0, 0, 0, 255);
}

void AssStylePreviewTest::colours()
{
    QFETCH(QString, text);
    QFETCH(QColor, colour);
    QCOMPARE(AssStylePreview::parseStyleColour(text), colour);
}

void AssStylePreviewTest::colourWrittenBack()
{
    // The way back inverts alpha again: 255 - 127 = 128, written as 80, with blue ahead of green
    // and red.
    QCOMPARE(AssStylePreview::formatStyleColour(QColor(0, 0, 255, 127)), QString("&H80FF0000"));
    QCOMPARE(AssStylePreview::formatStyleColour(AssStylePreview::parseStyleColour("&H00336CFF")),
             QString("&H00336CFF"));
}

void AssStylePreviewTest::playResolution()
{
    SubCtx::SubtitleData document;
    QCOMPARE(AssStylePreview::playResolution(document), QSize(384, 288));
    document.scriptInfo.insert("PlayResX", "1920");
    // A width alone is not used, nor combined with a default height: until both values are there,
    // the result stays 384x288.
    QCOMPARE(AssStylePreview::playResolution(document), QSize(384, 288));
    document.scriptInfo.insert("PlayResY", "1080");
    QCOMPARE(AssStylePreview::playResolution(document), QSize(1920, 1080));
}

void AssStylePreviewTest::cutForLabel()
{
    QImage frame(384, 288, QImage::Format_ARGB32);
    frame.fill(Qt::red);
    // One blue pixel in the bottom row marks where the cut lands. The cut is centred across and
    // aligned to the bottom: (384 - 100) / 2 = 142 columns go on the left and 288 - 50 = 238 rows
    // at the top, so (191, 287) arrives at (49, 49).
    frame.setPixel(191, 287, qRgb(0, 0, 255));
    const QImage small = AssStylePreview::cutForLabel(frame, QSize(100, 50));
    QCOMPARE(small.size(), QSize(100, 50));
    QCOMPARE(small.pixel(191 - 142, 49), qRgb(0, 0, 255));
    // A label larger than the frame is padded, not scaled: (400 - 384) / 2 = 8 transparent columns
    // on each side and 300 - 288 = 12 rows above, with the frame still touching the bottom.
    const QImage large = AssStylePreview::cutForLabel(frame, QSize(400, 300));
    QCOMPARE(qAlpha(large.pixel(2, 100)), 0);   // outside the frame
    QCOMPARE(qAlpha(large.pixel(200, 5)), 0);   // above it
    QCOMPARE(large.pixel(200, 299), qRgb(255, 0, 0));
}

void AssStylePreviewTest::sampleScripts()
{
    SubCtx::SubtitleData tpl;
    tpl.scriptInfo.insert("PlayResY", "576");
    tpl.scriptInfo.insert("PlayResX", "768");
    SubCtx::SubtitleStyle style = redStyle(40);
    style.attributes.insert("Name", "译文字幕");
    tpl.styles = {style};
    const QString script = AssStylePreview::templateSampleScript(tpl, "译文字幕", "原文字幕", "T", "O", true);
    QVERIFY(script.contains("{\\r译文字幕}T"));
    // The template holds no style of this name, yet the line still switches to it by name.
    QVERIFY(script.contains("{\\r原文字幕}O"));
    QVERIFY(!script.contains("PlayResY"));
    // The template's height is 576 and the sample's 288, so size 40 is written as 40 * 288 / 576 =
    // 20.
    QVERIFY(script.contains("Style: 译文字幕,DejaVu Sans,20,"));
    const QString sample = AssStylePreview::styleSampleScript(redStyle(40), 576, "T", "O");
    // Halved margins keep their fraction, 2.5 and 7.5, so rounding to whole units would fail here.
    QVERIFY(sample.contains(",0,0,2,2.5,2.5,7.5,1"));
}

void AssStylePreviewTest::renderedInStyleColour()
{
    PreviewRenderer renderer;
    // The spy is attached before the request, so a frame finished early cannot be missed.
    QSignalSpy ready(&renderer, &PreviewRenderer::frameReady);
    renderer.request(styleJob(40));
    QVERIFY(ready.wait(20000));
    const QImage frame = ready.first().first().value<QImage>();
    QCOMPARE(frame.size(), QSize(384, 288));
    QVERIFY2(countPixels(frame, qRgb(255, 0, 0)) > 100, "the sample text is drawn in the style's colour");
}

void AssStylePreviewTest::checkerboardWithoutScript()
{
    PreviewRenderer::Job job;
    const QImage frame = PreviewRenderer::renderBlocking(job);
    QCOMPARE(frame.size(), QSize(384, 288));
    // The two greys together must account for all 110592 pixels, so nothing else may be drawn.
    QCOMPARE(countPixels(frame, 0xFF808080u) + countPixels(frame, 0xFFC0C0C0u), 384 * 288);
}

void AssStylePreviewTest::burstEndsOnLastState()
{
    PreviewRenderer renderer;
    QSignalSpy ready(&renderer, &PreviewRenderer::frameReady);
    // The longest gap of the event loop while the burst renders.
    QElapsedTimer clock;
    qint64 last = 0;
    qint64 longest = 0;
    QTimer ticker;
    ticker.setInterval(1);
    // The lambda refers to clock, last and longest, which are declared before the ticker and so
    // outlive it. Each tick measures the time since the previous one; a blocked event loop delays
    // the tick and shows up as a large gap.
    connect(&ticker, &QTimer::timeout, [&] {
        const qint64 now = clock.elapsed();
        longest = qMax(longest, now - last);
        last = now;
    });
    renderer.request(styleJob(20)); // cold: the font set-up runs on the render thread
    clock.start();
    ticker.start();
    for (int size = 21; size <= 120; ++size) {
        renderer.request(styleJob(size));
        // Waiting runs the event loop, so ticks and finished frames are delivered between
        // requests.
        QTest::qWait(1);
    }
    QTRY_VERIFY_WITH_TIMEOUT(!renderer.isBusy(), 20000);
    ticker.stop();
    QVERIFY(ready.count() >= 1);
    QVERIFY2(ready.count() < 100, "renders are merged, not queued");
    // The signal's second argument is the request number. Merging may drop frames in between, but
    // the last one delivered must belong to the newest request.
    QCOMPARE(ready.last().at(1).toULongLong(), renderer.latestRequest());
    // Size 120 is the last one requested, and a separate blocking render of it must match pixel
    // for pixel.
    QCOMPARE(ready.last().first().value<QImage>(), PreviewRenderer::renderBlocking(styleJob(120)));
    qInfo("longest event-loop gap %lld ms over %d frames delivered", longest, int(ready.count()));
    // The figure itself belongs to the benchmark; here only a stall as long
    // as the renderer's cold font set-up shows that work ran on this thread.
    QVERIFY2(longest <= 250, qPrintable(QString("the event loop stalled %1 ms").arg(longest)));
}

QTEST_GUILESS_MAIN(AssStylePreviewTest)
#include "tst_assstylepreview.moc"
