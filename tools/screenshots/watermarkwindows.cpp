/*
 * Generates a clip with a white box as its logo and takes the removal page through playing,
 * marking and a full run, with a picture at each stage. The marks are drawn with simulated mouse
 * events sent to the native window, so the page has to be on screen before the editor is used. The
 * run comes last, since it uses the rectangles drawn before it.
 */
#include "watermarkwindows.h"

#include "shots.h"

#include "Core/ProgramLocator.h"
#include "VideoWatermarkRemovePage/VideoWatermarkMaskEditWidget.h"
#include "VideoWatermarkRemovePage/VideoWatermarkRemovePage.h"

#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

namespace {

// A left drag over the editor, through the window as a user's would go.
void drawOn(VideoWatermarkMaskEditWidget *editor, const QPoint &from, const QPoint &to)
{
    // windowHandle() is null until the top-level window has been created, so the page must have
    // been shown. The events go to that window and need positions relative to it, hence mapTo().
    QWindow *window = editor->window()->windowHandle();
    const QPoint a = editor->mapTo(editor->window(), from);
    const QPoint b = editor->mapTo(editor->window(), to);
    QTest::mouseMove(window, a);
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, a);
    // The move comes while the button is held, so the editor sees a drag and not just a press and
    // a release in two places.
    QTest::mouseMove(window, b);
    QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, b);
    // Moves the pointer 10 pixels up and left of the end corner, which puts it inside a rectangle
    // drawn down and to the right that is larger than that.
    QTest::mouseMove(window, b - QPoint(10, 10));
}

} // namespace

bool watermarkWindows(const QString &folder)
{
    QTemporaryDir dir;
    const QString clip = dir.filePath(QStringLiteral("logo clip.mp4"));
    // The box covers x 1100 to 1220 and y 40 to 100 of a 1280x720 picture, about 86 to 95 percent
    // of the width and 6 to 14 percent of the height.
    bool ok = QProcess::execute(ProgramLocator::find(QStringLiteral("ffmpeg")),
                                {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-y"),
                                 QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                                 QStringLiteral("testsrc2=size=1280x720:rate=25:duration=6"),
                                 QStringLiteral("-vf"), QStringLiteral("drawbox=x=1100:y=40:w=120:h=60:color=white:t=fill"),
                                 QStringLiteral("-pix_fmt"), QStringLiteral("yuv420p"), clip})
              == 0;
    VideoWatermarkRemovePage page;
    bool applied = false;
    // Connected before setVideoPath(), so that the flag catches a report made straight away.
    QObject::connect(&page, &VideoWatermarkRemovePage::mediaInfoApplied, &page, [&applied] { applied = true; });
    page.show();
    Shots::settle(5);
    page.setVideoPath(clip);
    ok &= Shots::shoot(&page, folder, QStringLiteral("watermark_play"),
                       [&applied] { Shots::settle(40, [&applied] { return applied; }, 30000); });

    page.show();
    Shots::settle(5);
    page.findChild<QPushButton *>(QStringLiteral("screenShotButton"))->click();
    Shots::settle(10);
    VideoWatermarkMaskEditWidget *editor = page.maskEditor();
    const QSize size = editor->size();
    // Corners are shares of the editor's size, so they follow the layout: at a width of 1000 this
    // one spans 860 to 960. Where the picture fills the editor it lies over the white box; the
    // second marks plain picture at the lower left.
    drawOn(editor, {size.width() * 86 / 100, size.height() * 5 / 100},
           {size.width() * 96 / 100, size.height() * 15 / 100});
    drawOn(editor, {size.width() * 5 / 100, size.height() * 80 / 100},
           {size.width() * 30 / 100, size.height() * 92 / 100});
    ok &= Shots::shoot(&page, folder, QStringLiteral("watermark_edit"));

    // A whole run with the real ffmpeg, for the log column and its end line.
    bool finished = false;
    QObject::connect(&page, &VideoWatermarkRemovePage::runFinished, &page, [&finished] { finished = true; });
    // The result goes into the temporary folder and is removed with it when this function returns.
    page.findChild<QLineEdit *>(QStringLiteral("outputPathEdit"))->setText(dir.filePath(QStringLiteral("cleaned.mp4")));
    page.show();
    page.findChild<QPushButton *>(QStringLiteral("startRemoveWatermark"))->click();
    ok &= Shots::shoot(&page, folder, QStringLiteral("watermark_log"),
                       [&finished] { Shots::settle(10, [&finished] { return finished; }, 60000); });
    return ok;
}
