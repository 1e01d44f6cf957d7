// The picture editor's SVG preview end to end: the converter's events,
// rendered by Lumetta over a frame of a clip made with ffmpeg, as the
// placement widget shows them.
#include "AssPicture/AssPictureEditDialog.h"
#include "AssPicture/ConvertPicToAssEditWidget.h"
#include "Picture/PictureAssText.h"
#include "../../RoruRidero/PlayerTestClips.h"
#include "TestSupport.h"

#include <QApplication>
#include <QProcess>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Each channel is judged on its own with an inclusive limit and alpha is ignored: at tolerance 3,
// a green of 120 matches 123 but not 124.
bool nearColour(QRgb a, QRgb b, int tolerance)
{
    return qAbs(qRed(a) - qRed(b)) <= tolerance && qAbs(qGreen(a) - qGreen(b)) <= tolerance
           && qAbs(qBlue(a) - qBlue(b)) <= tolerance;
}

// The limits are strict and leave slack around pure red, so (231, 24, 24) still passes while (230,
// 0, 0) fails.
bool isRed(QRgb c)
{
    return qRed(c) > 230 && qGreen(c) < 25 && qBlue(c) < 25;
}

} // namespace

class TestPictureRender : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void redCircleOverAFrame();

private:
    // Both directories are deleted with the test object, so as members they outlast initTestCase
    // and still hold their files while the test function runs.
    QTemporaryDir m_dir;
    QTemporaryDir m_fonts;
    QImage m_frame;
};

void TestPictureRender::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY(m_fonts.isValid());
    pinRenderFonts(m_fonts);
    PlayerTestClips::Clips clips;
    const QString error = PlayerTestClips::makeClips(m_dir.path(), &clips);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    const QString still = m_dir.filePath("frame.png");
    QProcess ffmpeg;
    // Seeks to one second before opening the input and writes a single frame; -y keeps ffmpeg from
    // stopping to ask about an existing file.
    ffmpeg.start(QStringLiteral("ffmpeg"), {"-v", "error", "-y", "-ss", "1", "-i", clips.fps25, "-frames:v", "1",
                                            still});
    // False when ffmpeg could not start or ran past 60 seconds, so the exit code is read after a
    // real finish.
    QVERIFY(ffmpeg.waitForFinished(60000));
    QCOMPARE(ffmpeg.exitCode(), 0);
    QVERIFY(m_frame.load(still));
}

void TestPictureRender::redCircleOverAFrame()
{
    const QString svg = writeTestFile(m_dir.path(), "circle.svg",
                                      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"100\">"
                                      "<circle cx=\"50\" cy=\"50\" r=\"40\" fill=\"#ff0000\"/></svg>");
    AssPictureEditDialog editor;
    editor.setSubtitleData(PictureAssText::emptyScript(384, 288));
    editor.setVideoScreenshot(m_frame);
    ConvertPicToAssEditWidget *placement = editor.placementWidget();
    // Same size as the 384 x 288 script, so one script pixel is one widget pixel and the points
    // below need no scaling.
    placement->setFixedSize(384, 288);
    editor.show();
    editor.findChild<QSpinBox *>(QStringLiteral("picleftSpinBox"))->setValue(100);
    editor.findChild<QSpinBox *>(QStringLiteral("pictopSpinBox"))->setValue(100);
    editor.choosePictureFile(svg);
    // The circle's centre is script pixel (150, 150), which the placement
    // shows at the same place.
    QTRY_VERIFY_WITH_TIMEOUT(isRed(placement->grab().toImage().pixel(150, 150)), 20000);
    const QImage shown = placement->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // The reference is the bare frame stretched to the widget without keeping its aspect ratio, in
    // the same pixel format as the grab.
    const QImage frame =
        m_frame.scaled(placement->size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation).convertToFormat(QImage::Format_RGB32);
    // These lie 30, 30 and about 32 pixels from the centre, well inside the radius of 40 and away
    // from the smoothed edge.
    for (const QPoint p : {QPoint(150, 120), QPoint(180, 150), QPoint(125, 170)})
        QVERIFY2(isRed(shown.pixel(p)), qPrintable(QStringLiteral("%1,%2").arg(p.x()).arg(p.y())));
    // Outside the circle the frame shows unchanged: the box corners of the
    // picture, and far from it.
    QVERIFY(!isRed(frame.pixel(150, 150)));
    // (103, 103) and (196, 196) are within the picture's 100 to 199 square but about 65 pixels
    // from the centre, so they catch an opaque picture background.
    for (const QPoint p : {QPoint(103, 103), QPoint(196, 196), QPoint(20, 20), QPoint(300, 250)}) {
        QVERIFY2(nearColour(shown.pixel(p), frame.pixel(p), 3),
                 qPrintable(QStringLiteral("%1,%2: %3 against %4")
                                .arg(p.x())
                                .arg(p.y())
                                .arg(shown.pixel(p), 0, 16)
                                .arg(frame.pixel(p), 0, 16)));
    }
}

int main(int argc, char **argv)
{
    // Comes before QApplication is constructed, because Qt reads platform settings from the
    // environment at that point.
    PlayerTestClips::prepareEnvironment();
    QApplication app(argc, argv);
    TestPictureRender test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_picturerender.moc"
