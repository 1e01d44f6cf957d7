/*
 * Fills the joining and muxing windows with made-up jobs and saves a picture of each. The video,
 * audio and subtitle paths are only handed to the windows; no such files are created here, and the
 * ffmpeg output in the log boxes is typed in as text. One helper builds the jobs for both the
 * queue and the task dialog, so they share the same size, bit rates and extra arguments. Where
 * order matters, files are added before anything refers to them by index.
 */
#include "concatwindows.h"

#include "shots.h"

#include "VideoToolPage/MediaJoin/MergeSubtitleDialog.h"
#include "VideoToolPage/MediaJoin/VideoConcatDialog.h"
#include "VideoToolPage/MediaJoin/VideoConcatInputDialog.h"
#include "VideoToolPage/MediaJoin/VideoConcatTaskDialog.h"
#include "VideoToolPage/MediaJoin/VideoMuxDialog.h"
#include "Widgets/SubtitleTimeEdit.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>

namespace {

// Builds one job from a list of videos. The subtitle goes with the first input and the others get
// an empty one: three videos and "a.ass" give "a.ass" for input 0 and nothing for inputs 1 and 2.
FFmpegContext::Params task(const QStringList &videos, const QString &subtitle, const QString &output)
{
    FFmpegContext::Params params;
    for (int i = 0; i < videos.size(); ++i)
        params.inputs.append({videos.at(i), i == 0 ? subtitle : QString()});
    params.outputFile = output;
    params.videoBitRate = 2500000;
    params.audioBitRate = 128000;
    params.videoWidth = 1920;
    params.videoHeight = 1080;
    // One watermark with default values, so the list is not empty although no picture is set.
    params.watermarks = {FFmpegContext::Watermark()};
    params.extraArguments = QStringList{QStringLiteral("-profile:v"), QStringLiteral("high")};
    return params;
}

// The name must be the object name of a QLineEdit somewhere inside the window.
void setText(QWidget *window, const char *name, const QString &text)
{
    window->findChild<QLineEdit *>(QLatin1String(name))->setText(text);
}

} // namespace

bool concatWindows(const QString &folder)
{
    bool ok = true;
    const QString films = QStringLiteral("/home/user/Videos/");

    VideoConcatDialog queue;
    queue.addTask(task({films + "episode01_part1.mp4", films + "episode01_part2.mp4"}, films + "episode01_part1.srt",
                       films + "episode01_part1_merge.mp4"));
    queue.addTask(task({films + "episode02_part1.mkv", films + "episode02_part2.mkv", films + "episode02_part3.mkv"},
                       films + "episode02_part1.ass", films + "episode02_part1_merge.mp4"));
    // The smallest job, a single video without a subtitle, next to the jobs with two and three
    // parts.
    queue.addTask(task({films + "trailer.mov"}, QString(), films + "trailer_merge.mp4"));
    queue.findChild<QPlainTextEdit *>(QStringLiteral("outputEdit"))
        ->setPlainText(QStringLiteral("ffmpeg -i /home/user/Videos/episode01_part1.mp4 -i "
                                      "/home/user/Videos/episode01_part2.mp4 -vcodec libx264 ...\n"
                                      "frame= 1200 fps=240 q=28.0 size=   10240kB time=00:00:48.00 speed=9.6x"));
    ok &= Shots::shoot(&queue, folder, QStringLiteral("concat_queue"));

    VideoConcatTaskDialog taskDialog;
    taskDialog.presetTaskParams(task({films + "episode02_part1.mkv", films + "episode02_part2.mkv"},
                                     films + "episode02_part1.ass", films + "episode02_part1_merge.mp4"));
    // The callback lets the dialog settle until none of its probes are pending, so the picture
    // doesn't catch it halfway through reading the inputs.
    ok &= Shots::shoot(&taskDialog, folder, QStringLiteral("concat_task"),
                       [&] { Shots::settle(5, [&] { return !taskDialog.probesPending(); }); });

    VideoConcatInputDialog input;
    // A video and a subtitle go in through the same list, so the dialog has to tell them apart
    // itself.
    input.setInputFiles({films + "episode02_part1.mkv", films + "episode02_part1.ass"});
    ok &= Shots::shoot(&input, folder, QStringLiteral("concat_input"));

    VideoMuxDialog mux;
    mux.setInputVideoFile(films + "episode01.mp4");
    mux.addAudioFile(films + "episode01_commentary.m4a");
    mux.addAudioFile(films + "episode01_dub.ac3");
    // The index follows the order of the addAudioFile() calls, so both files must be added first:
    // 0 is the commentary and 1 the dub. The value is in milliseconds, 1500 matching the
    // "-itsoffset 1.5" in the log below, and may be negative.
    mux.setAudioOffset(0, 1500);
    mux.setAudioOffset(1, -250);
    mux.addSubtitleFile(films + "episode01.srt");
    // The closing message is looked up in the window's own translation context, so it follows the
    // language in use as the rest of the window does.
    mux.findChild<QPlainTextEdit *>(QStringLiteral("outputInfoEdit"))
        ->setPlainText(QStringLiteral("ffmpeg -i /home/user/Videos/episode01.mp4 -itsoffset 1.5 -i "
                                      "/home/user/Videos/episode01_commentary.m4a ...\n") + QCoreApplication::translate("VideoMuxDialog", "Mux completed."));
    ok &= Shots::shoot(&mux, folder, QStringLiteral("concat_mux"));

    MergeSubtitleDialog join;
    const int offsets[] = {0, -1000, 500};
    // Each pass fills the three fields and then adds them as one row. For i = 1 that is cut_2.ass,
    // cut_2.mp4 and an offset of -1000; the other two passes use .srt files. All fields are set
    // anew each time, so it doesn't matter what the button leaves in them.
    for (int i = 0; i < 3; ++i) {
        setText(&join, "subtitleFileEdit", films + QStringLiteral("cut_%1.%2").arg(i + 1).arg(i == 1 ? "ass" : "srt"));
        setText(&join, "videoFileEdit", films + QStringLiteral("cut_%1.mp4").arg(i + 1));
        join.findChild<SubtitleTimeEdit *>(QStringLiteral("offsetTimeEdit"))->setValue(offsets[i]);
        join.findChild<QPushButton *>(QStringLiteral("addButton"))->click();
    }
    ok &= Shots::shoot(&join, folder, QStringLiteral("concat_join"));
    return ok;
}
