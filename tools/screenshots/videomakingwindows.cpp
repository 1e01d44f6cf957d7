/*
 * Generates a short clip and a matching subtitle in a temporary folder, hands both to the video
 * making page and pictures it before and after a real run. The first picture waits until the page
 * has stopped probing its input, the second until the ffmpeg work has reported its end. The start
 * button is clicked between the two, after the finish signal has been connected.
 */
#include "videomakingwindows.h"

#include "shots.h"

#include "Core/ProgramLocator.h"
#include "Media/FFmpegWork.h"
#include "VideoMakingPage/VideoMakingPage.h"

#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>

namespace {

// Both generated sources last three seconds; -shortest ends the file with the shorter stream, so
// that sound and picture stop together.
bool makeClip(const QString &path)
{
    return QProcess::execute(ProgramLocator::find(QStringLiteral("ffmpeg")),
                             {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-y"),
                              QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                              QStringLiteral("testsrc2=size=640x360:rate=25:duration=3"), QStringLiteral("-f"),
                              QStringLiteral("lavfi"), QStringLiteral("-i"),
                              QStringLiteral("sine=frequency=440:duration=3"), QStringLiteral("-c:a"),
                              QStringLiteral("aac"), QStringLiteral("-shortest"), path})
           == 0;
}

bool writeSubtitle(const QString &path)
{
    QFile file(path);
    // PlayResX and PlayResY equal the clip's 640x360, so the font size and margins count in its
    // pixels. The \fn tag in the dialogue overrides the style's DejaVu Sans for that line, and the
    // line ends at 2.5 s, before the clip does.
    const QByteArray text =
        "[Script Info]\nScriptType: v4.00+\nPlayResX: 640\nPlayResY: 360\n\n[V4+ Styles]\n"
        "Format: Name, Fontname, Fontsize, PrimaryColour, SecondaryColour, OutlineColour, BackColour, Bold, Italic, "
        "Underline, StrikeOut, ScaleX, ScaleY, Spacing, Angle, BorderStyle, Outline, Shadow, Alignment, MarginL, "
        "MarginR, MarginV, Encoding\n"
        "Style: Default,DejaVu Sans,28,&H00FFFFFF,&H000000FF,&H00000000,&H00000000,0,0,0,0,100,100,0,0,1,2,0,2,10,10,"
        "20,1\n\n[Events]\nFormat: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text\n"
        "Dialogue: 0,0:00:00.00,0:00:02.50,Default,,0,0,0,,{\\fnFZLanTingHei}第一句字幕\n";
    // A short write counts as a failure. The file is closed, and so flushed, when it goes out of
    // scope on return, before the page is given the path.
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
}

} // namespace

bool videoMakingWindows(const QString &folder)
{
    bool ok = true;
    QTemporaryDir dir;
    const QString video = dir.filePath(QStringLiteral("第一集.mp4"));
    const QString subtitle = dir.filePath(QStringLiteral("第一集.ass"));
    // The subtitle is written only if the clip was made; the page is still shown and shot when
    // either fails.
    ok &= makeClip(video) && writeSubtitle(subtitle);
    VideoMakingPage page;
    page.resize(1340, 700);
    page.simpleMake(video, subtitle);
    ok &= Shots::shoot(&page, folder, QStringLiteral("videomaking_ready"),
                       [&page] { Shots::settle(5, [&page] { return !page.isProbing(); }, 30000); });

    bool finished = false;
    // Connected before the click, so that a run that ends quickly is not missed.
    QObject::connect(page.ffmpegWork(), &FFmpegWork::finished, &page, [&finished] { finished = true; });
    page.findChild<QPushButton *>(QStringLiteral("startMakingButton"))->click();
    ok &= Shots::shoot(&page, folder, QStringLiteral("videomaking_done"),
                       [&finished] { Shots::settle(5, [&finished] { return finished; }, 60000); });
    return ok;
}
