// The overlay and the tag model together over frames that Lumetta renders:
// a drag of the position handle rewrites the line, and the new frame shows
// the line where the handle was dropped.
#include "AssShow/GLWidget.h"
#include "Renderer/PreviewRenderer.h"
#include "Subtitle/AssTagModel.h"
#include "TestSupport.h"

#include <QCoreApplication>
#include <QTest>
#include <QWindow>

namespace {

// Used as frame size, as the script's play resolution and as overlay size, so that one pixel is
// one script unit in all three.
const QSize kFrame(384, 288);
const QRgb kRed = qRgb(255, 0, 0);

// Wraps one line in a full script. The style aligns to the top left with no outline, shadow or
// margins, so a drawing covers exactly the pixels right of and below its \pos.
QString script(const QString &line)
{
    return QStringLiteral(
               "[Script Info]\nScriptType: v4.00+\nPlayResX: 384\nPlayResY: 288\n\n[V4+ Styles]\n"
               "Format: Name, Fontname, Fontsize, PrimaryColour, SecondaryColour, OutlineColour, BackColour, "
               "Bold, Italic, Underline, StrikeOut, ScaleX, ScaleY, Spacing, Angle, BorderStyle, Outline, Shadow, "
               "Alignment, MarginL, MarginR, MarginV, Encoding\n"
               "Style: Default,DejaVu Sans,40,&H00FFFFFF,&H000000FF,&H00000000,&H00000000,0,0,0,0,100,100,0,0,1,0,0,"
               "7,0,0,0,1\n\n[Events]\n"
               "Format: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text\n"
               "Dialogue: 0,0:00:00.00,0:00:05.00,Default,,0,0,0,,")
           + line + QLatin1Char('\n');
}

// Renders at one second, inside the line's five, over black. RGB32 makes pixel() values comparable
// with qRgb().
QImage render(const QString &line)
{
    PreviewRenderer::Job job;
    job.script = script(line);
    job.frameSize = kFrame;
    job.seconds = 1;
    job.background = QImage(kFrame, QImage::Format_RGB32);
    job.background.fill(Qt::black);
    return PreviewRenderer::renderBlocking(job).convertToFormat(QImage::Format_RGB32);
}

} // namespace

class TestOverlayRender : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void rewriteRendersTheSame();
    void dragMovesTheRenderedLine();

private:
    // A member, because the folder is deleted with its QTemporaryDir and the fonts are needed by
    // every test here.
    QTemporaryDir m_fonts;
};

void TestOverlayRender::initTestCase()
{
    QVERIFY(m_fonts.isValid());
    pinRenderFonts(m_fonts);
    // When this function fails QtTest skips the tests, so an absent renderer shows up here and not
    // as odd pixels later.
    QVERIFY(QFile::exists(QCoreApplication::applicationDirPath() + "/csri/Lumetta.so"));
}

void TestOverlayRender::rewriteRendersTheSame()
{
    const QString line = QStringLiteral("{TL note}{\\an5\\pos(192,144)\\1c&H0000FF&\\xyz1\\t(0,2000,0.5,\\frz90)}"
                                        "Ab{\\i1}c\\N{note}d");
    // With no tag name, apply() changes no value and merely writes the line out again; the one
    // difference is \1c becoming its short form \c.
    const QString written = AssTagModel::apply(line, 0, QString(), QString()).text;
    QCOMPARE(written, QStringLiteral("{TL note}{\\an5\\pos(192,144)\\c&H0000FF&\\xyz1\\t(0,2000,0.5,\\frz90)}"
                                     "Ab{\\i1}c\\N{note}d"));
    const QImage before = render(line);
    // Two null images would compare equal, so the black corner first proves that a frame was
    // rendered.
    QVERIFY(before.pixel(0, 0) == qRgb(0, 0, 0));
    QCOMPARE(render(written), before);
}

void TestOverlayRender::dragMovesTheRenderedLine()
{
    // The colour is in blue-green-red order, hence red. The drawing is a 40 x 40 square from (100,
    // 100) to (140, 140), with (120, 120) in its middle.
    QString line = QStringLiteral("{TL note\\pos(100,100)}{\\xyz1\\1c&H0000FF&\\p1}m 0 0 l 40 0 40 40 0 40");
    QImage frame = render(line);
    QCOMPARE(frame.pixel(120, 120), kRed);

    // Script and widget pixels agree: the overlay is the frame's size.
    GLWidget overlay;
    overlay.setFixedSize(kFrame);
    overlay.setPlayResXY(kFrame.width(), kFrame.height());
    overlay.setMode(GLWidget::Drag);
    overlay.loadLine(line);
    overlay.setBackground(frame);
    QObject::connect(&overlay, &GLWidget::positionChanged, &overlay, [&](float x, float y) {
        // The line is captured by reference, so each signal rewrites the result of the one before.
        line = AssTagModel::apply(line, 0, QStringLiteral("pos"), AssTagModel::pointValue(x, y, 384, 288)).text;
        // The slot runs directly inside the signal, so the last frame is already in place when the
        // release returns.
        overlay.setBackground(render(line));
    });
    overlay.show();
    QVERIFY(QTest::qWaitForWindowExposed(&overlay));
    QWindow *window = overlay.windowHandle();
    // Script (100, 100) lies at pixel (99, 99), as pixels count from one in script units; the
    // press is within reach of it. Dropping at pixel (201, 151) therefore writes \pos(202,152).
    QTest::mouseMove(window, {101, 101});
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, {101, 101});
    QTest::mouseMove(window, {150, 120});
    QTest::mouseMove(window, {201, 151});
    QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, {201, 151});

    // The comment and the unknown tag are still where they stood.
    QCOMPARE(line, QStringLiteral("{TL note\\pos(202,152)}{\\xyz1\\c&H0000FF&\\p1}m 0 0 l 40 0 40 40 0 40"));
    frame = overlay.backgroundImage();
    // The square now spans (202, 152) to (242, 192): this is its middle, and the old middle is
    // black again. The probe at (235, 185) below is also inside, but well clear of the handle.
    QCOMPARE(frame.pixel(222, 172), kRed);
    QCOMPARE(frame.pixel(120, 120), qRgb(0, 0, 0));
    // The overlay shows that frame under its handle.
    QCOMPARE(overlay.grab().toImage().convertToFormat(QImage::Format_RGB32).pixel(235, 185), kRed);
}

QTEST_MAIN(TestOverlayRender)
#include "tst_overlayrender.moc"
