/*
 * Draws the handle overlay once per editing mode on top of a frame that already contains the same
 * subtitle line. One constant supplies the line both to the renderer and to the overlay, so the
 * handles and the rendered text describe the same position. A single widget is reused, and only
 * its mode changes between pictures.
 */
#include "overlaywindows.h"

#include "shots.h"

#include "AssShow/GLWidget.h"
#include "Renderer/PreviewRenderer.h"

#include <QLinearGradient>
#include <QPainter>
#include <QTest>
#include <QWindow>

namespace {

// Coordinates are in the 1280 by 720 script. On the 640 by 360 widget they halve: the position
// (640, 600) lands at (320, 300) and the rotation origin (400, 500) at (200, 250), far enough
// apart to tell their handles from each other.
const QString kLine = QStringLiteral("{\\an2\\pos(640,600)\\org(400,500)\\frz12\\bord3\\fs56}Kestrane 字幕");

QImage frame(const QSize &size)
{
    QImage background(size, QImage::Format_RGB32);
    QPainter painter(&background);
    QLinearGradient sky(0, 0, 0, size.height());
    sky.setColorAt(0, QColor(40, 70, 110));
    sky.setColorAt(1, QColor(20, 30, 40));
    painter.fillRect(background.rect(), sky);
    // Painting has to end before the image is handed to the render job.
    painter.end();
    PreviewRenderer::Job job;
    job.script = QStringLiteral(
                     "[Script Info]\nScriptType: v4.00+\nPlayResX: 1280\nPlayResY: 720\n\n[V4+ Styles]\n"
                     "Format: Name, Fontname, Fontsize, PrimaryColour, SecondaryColour, OutlineColour, BackColour, "
                     "Bold, Italic, Underline, StrikeOut, ScaleX, ScaleY, Spacing, Angle, BorderStyle, Outline, "
                     "Shadow, Alignment, MarginL, MarginR, MarginV, Encoding\n"
                     "Style: Default,Noto Sans CJK SC,48,&H00FFFFFF,&H000000FF,&H00000000,&H80000000,0,0,0,0,100,"
                     "100,0,0,1,2,1,2,10,10,10,1\n\n[Events]\n"
                     "Format: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text\n"
                     "Dialogue: 0,0:00:00.00,0:00:05.00,Default,,0,0,0,,")
                 + kLine + QLatin1Char('\n');
    job.frameSize = size;
    // Any time inside the event's five seconds would show the line; outside them the frame would
    // stay bare.
    job.seconds = 1;
    job.background = background;
    return PreviewRenderer::renderBlocking(job);
}

} // namespace

bool overlayWindows(const QString &folder)
{
    GLWidget overlay;
    overlay.setFixedSize(640, 360);
    overlay.setPlayResXY(1280, 720);
    overlay.loadLine(kLine);
    overlay.setBackground(frame(overlay.size()));
    const struct
    {
        GLWidget::Mode mode;
        const char *name;
    } modes[] = {{GLWidget::Cross, "cross"}, {GLWidget::Drag, "drag"}, {GLWidget::RotateZ, "rotatez"},
                 {GLWidget::RotateXY, "rotatexy"}, {GLWidget::Scale, "scale"}};
    bool ok = true;
    for (const auto &entry : modes) {
        overlay.setMode(entry.mode);
        ok &= Shots::shoot(&overlay, folder, QStringLiteral("overlay_") + QLatin1String(entry.name), [&overlay] {
            // The pointer is moved only inside this callback because windowHandle() is null until
            // the widget has a native window.
            Shots::settle(3);
            // The pointer over the line, as while the user aims at a handle.
            QTest::mouseMove(overlay.windowHandle(), QPoint(470, 270));
            Shots::settle(3);
        });
    }
    return ok;
}
