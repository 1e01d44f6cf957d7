/*
 * Parses a one-line ASS script, loads it into a subtitle table and opens the visual line editor on
 * it, with a painted picture in place of the video. The table, undo stack, renderer and picture
 * reach the dialog through an AssShowTableHost. The shot is taken once the dialog has reported its
 * frames for the selected row.
 */
#include "assshowwindows.h"

#include "shots.h"

#include "AssShow/AssShowDialog.h"
#include "AssShow/AssShowTableHost.h"
#include "Renderer/PreviewRenderer.h"
#include "SubtitleTable/SubtitleTableView.h"
#include "Subtitle/SubtitleParserBase.h"
#include "Subtitle/SubtitleParserFactory.h"
#include "Core/GlobalSettings.h"

#include <QPainter>
#include <QSignalSpy>
#include <QUndoStack>

#include <memory>

namespace {

// The script's 1280x720 matches the size of videoFrame(), so \pos(640,560) is centred across and
// 160 pixels above the bottom. ASS colours run blue, green, red: &H40C0FF& is red FF, green C0,
// blue 40, an orange.
const char kScript[] =
    "[Script Info]\nScriptType: v4.00+\nPlayResX: 1280\nPlayResY: 720\n\n[V4+ Styles]\n"
    "Format: Name, Fontname, Fontsize, PrimaryColour, SecondaryColour, OutlineColour, BackColour, Bold, Italic, "
    "Underline, StrikeOut, ScaleX, ScaleY, Spacing, Angle, BorderStyle, Outline, Shadow, Alignment, MarginL, "
    "MarginR, MarginV, Encoding\n"
    "Style: Default,Noto Sans CJK SC,56,&H00FFFFFF,&H000000FF,&H00000000,&H80000000,0,0,0,0,100,100,0,0,1,2,1,2,"
    "10,10,20,1\n\n[Events]\n"
    "Format: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text\n"
    "Dialogue: 0,0:00:01.00,0:00:04.00,Default,,0,0,0,,{\\pos(640,560)\\frz8\\c&H40C0FF&}河流穿过山谷\n";

// Sky over ground, a stand-in for a video frame.
QImage videoFrame()
{
    // A new QImage holds undefined pixels. The two rectangles cover all of it, since 430 + 290 =
    // 720.
    QImage frame(1280, 720, QImage::Format_RGB32);
    QPainter painter(&frame);
    painter.fillRect(0, 0, 1280, 430, QColor(70, 110, 150));
    painter.fillRect(0, 430, 1280, 290, QColor(50, 80, 45));
    return frame;
}

} // namespace

// The host and dialog work on pointers to the locals declared above them. Locals are destroyed in
// reverse order, so keep the dialog last, after the host and its parts.
bool assShowWindows(const QString &folder)
{
    SubtitleTableView table;
    QUndoStack stack;
    PreviewRenderer renderer;
    std::unique_ptr<SubtitleParserBase> parser(SubtitleParserFactory::create(SubCtx::Ass));
    parser->setSubtitleTranslation(GlobalSettings::instance()->translation);
    SubCtx::SubtitleData data;
    if (!parser->parse(QString::fromUtf8(kScript), data))
        return false;
    table.loadSubtitle(data);
    const QImage frame = videoFrame();
    AssShowTableHost::Parts parts;
    parts.table = &table;
    parts.undoStack = &stack;
    parts.renderer = &renderer;
    // Captures the picture by value, which is cheap because QImage shares its pixels.
    parts.screenshot = [frame] { return frame; };
    AssShowTableHost host(parts);
    AssShowDialog dialog(&host);
    dialog.setSubtitleModel();
    // The spy has to exist before the row is selected, or frames reported in between would not be
    // counted.
    QSignalSpy shown(&dialog, &AssShowDialog::frameShown);
    return Shots::shoot(&dialog, folder, QStringLiteral("assshow"), [&] {
        dialog.setCurrentRow(0);
        // Waits for a second frameShown, as the condition needs a count above 1.
        Shots::settle(5, [&] { return shown.count() > 1; });
        Shots::settle(3);
    });
}
