/*
 * Makes the media clips for the player tests by running ffmpeg, and reads their frame times back
 * with ffprobe. Both programs must be found by name on the machine, and each run blocks the caller
 * until it ends. Errors travel as text: an empty string means success, each step runs only while
 * the text is still empty, and the first failure is what the caller gets.
 */
#include "PlayerTestClips.h"

#include <QDir>
#include <QFile>
#include <QProcess>

namespace PlayerTestClips {

namespace {

// Runs a program to its end and returns an empty string, or the reason for the failure. The
// arguments go to the program directly, without a shell, so they need no shell quoting. The output
// is stored only on success; after a failure *out is left as it was.
QString run(const QString &program, const QStringList &args, QByteArray *out = nullptr)
{
    QProcess process;
    process.start(program, args);
    if (!process.waitForStarted(30000))
        return program + QStringLiteral(" did not start");
    if (!process.waitForFinished(120000)) {
        process.kill();
        return program + QStringLiteral(" did not finish");
    }
    // The exit code means something only after a normal exit, so a crash is tested for first. The
    // program's error output becomes part of the reason.
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return program + QStringLiteral(" failed: ") + QString::fromLocal8Bit(process.readAllStandardError());
    if (out)
        *out = process.readAllStandardOutput();
    return QString();
}

// Builds the ffmpeg arguments for one clip. The output path must stay the last entry, because
// makeClips inserts further options just before it.
QStringList videoArgs(const QString &rate, int seconds, const QString &extraFilter, const QString &out)
{
    QString filter = QStringLiteral("drawtext=text='%{frame_num}':fontsize=48:fontcolor=white:"
                                    "box=1:boxcolor=black:x=(w-tw)/2:y=h-th-10");
    // The extra filter runs before the number is drawn, so drawtext counts only the frames that
    // passed it, and a clip with dropped frames is still numbered 0, 1, 2 without gaps.
    if (!extraFilter.isEmpty())
        filter = extraFilter + QLatin1Char(',') + filter;
    // The -y option overwrites an existing file without asking. The key frame expression compares
    // the time with the number of frames forced so far, so a key frame falls on the first frame at
    // or after 0 s, 1 s, 2 s and so on.
    return {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-y"),
            QStringLiteral("-f"), QStringLiteral("lavfi"),
            QStringLiteral("-i"), QStringLiteral("testsrc=size=320x240:rate=%1:duration=%2").arg(rate).arg(seconds),
            QStringLiteral("-f"), QStringLiteral("lavfi"),
            QStringLiteral("-i"), QStringLiteral("sine=frequency=440:duration=%1").arg(seconds),
            QStringLiteral("-vf"), filter,
            QStringLiteral("-c:v"), QStringLiteral("libx264"), QStringLiteral("-preset"), QStringLiteral("veryfast"),
            QStringLiteral("-pix_fmt"), QStringLiteral("yuv420p"),
            QStringLiteral("-force_key_frames"), QStringLiteral("expr:gte(t,n_forced*1)"),
            QStringLiteral("-c:a"), QStringLiteral("aac"), QStringLiteral("-shortest"), out};
}

} // namespace

// Fills in the paths before any program runs, so they are set even when an error is returned. The
// folder must already exist, since nothing here creates it.
QString makeClips(const QString &folder, Clips *clips)
{
    const QDir dir(folder);
    clips->fps25 = dir.filePath(QStringLiteral("clip25.mkv"));
    clips->fps2997 = dir.filePath(QStringLiteral("clip2997.mkv"));
    clips->vfr = dir.filePath(QStringLiteral("clipvfr.mkv"));
    clips->audioOnly = dir.filePath(QStringLiteral("tone.ogg"));
    clips->subtitle = dir.filePath(QStringLiteral("box.ass"));

    const QString ffmpeg = QStringLiteral("ffmpeg");
    QString error = run(ffmpeg, videoArgs(QStringLiteral("25"), 4, QString(), clips->fps25));
    if (error.isEmpty())
        error = run(ffmpeg, videoArgs(QStringLiteral("30000/1001"), 4, QString(), clips->fps2997));
    // At 25 fps a frame lasts 40 ms. Frames 0, 1 and 2 of each five are kept and 3 and 4 dropped,
    // so frame 5 follows frame 2 after 3 x 40 = 120 ms. The commas in the expression are escaped
    // because a bare one would end the filter.
    if (error.isEmpty()) {
        // Keep three frames of every five: gaps of 40 ms and 120 ms.
        QStringList args = videoArgs(QStringLiteral("25"), 3, QStringLiteral("select='lt(mod(n\\,5)\\,3)'"), clips->vfr);
        // Both inserts go just before the output path, and the list grows in between, so the order
        // is -fps_mode, vfr, path. The option keeps the uneven frame times.
        args.insert(args.size() - 1, QStringLiteral("-fps_mode"));
        args.insert(args.size() - 1, QStringLiteral("vfr"));
        error = run(ffmpeg, args);
    }
    if (error.isEmpty())
        error = run(ffmpeg, {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-y"),
                             QStringLiteral("-f"), QStringLiteral("lavfi"),
                             QStringLiteral("-i"), QStringLiteral("sine=frequency=440:duration=3"),
                             QStringLiteral("-c:a"), QStringLiteral("libvorbis"), clips->audioOnly});
    if (!error.isEmpty())
        return error;

    // A vector drawing needs no font, so the pixels are the same everywhere.
    QFile ass(clips->subtitle);
    if (!ass.open(QIODevice::WriteOnly))
        return QStringLiteral("cannot write ") + clips->subtitle;
    // The script's size equals the clips' 320x240, so one drawing unit is one pixel and 160x120 is
    // exactly a quarter. ASS writes colours as blue, green, red, which makes &H0000FF& red. The
    // line lasts ten minutes, longer than any clip.
    ass.write("[Script Info]\nScriptType: v4.00+\nPlayResX: 320\nPlayResY: 240\n\n"
              "[V4+ Styles]\n"
              "Format: Name, Fontname, Fontsize, PrimaryColour, SecondaryColour, OutlineColour, BackColour, "
              "Bold, Italic, Underline, StrikeOut, ScaleX, ScaleY, Spacing, Angle, BorderStyle, Outline, "
              "Shadow, Alignment, MarginL, MarginR, MarginV, Encoding\n"
              "Style: Default,Arial,20,&H000000FF,&H000000FF,&H00000000,&H00000000,0,0,0,0,100,100,0,0,1,0,0,7,0,0,0,1\n\n"
              "[Events]\n"
              "Format: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text\n"
              "Dialogue: 0,0:00:00.00,0:10:00.00,Default,,0,0,0,,{\\an7\\pos(0,0)\\bord0\\shad0\\1c&H0000FF&\\p1}"
              "m 0 0 l 160 0 160 120 0 120{\\p0}\n");
    return QString();
}

// Asks ffprobe twice, first for the start and duration, then for the packets. The table is touched
// only after the first answer has arrived; if the second run fails, it has already been cleared
// and given its format.
bool readFrameTable(const QString &clip, VideoFrameInfo *table, QString *error)
{
    QByteArray format;
    *error = run(QStringLiteral("ffprobe"),
                 {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-select_streams"), QStringLiteral("v:0"),
                  QStringLiteral("-show_entries"), QStringLiteral("stream=start_time:format=duration"),
                  QStringLiteral("-of"), QStringLiteral("csv=p=0"), clip},
                 &format);
    if (!error->isEmpty())
        return false;
    // The video stream's start, then the file's duration.
    const QList<QByteArray> fields = format.trimmed().split('\n');
    table->clear();
    table->setFileName(clip);
    table->setFormat(fields.value(0).trimmed().toDouble(), fields.value(1).trimmed().toDouble());

    QByteArray packets;
    *error = run(QStringLiteral("ffprobe"),
                 {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-select_streams"), QStringLiteral("v:0"),
                  QStringLiteral("-show_entries"), QStringLiteral("packet=pts_time,dts_time,flags"),
                  QStringLiteral("-of"), QStringLiteral("csv=p=0"), clip},
                 &packets);
    if (!error->isEmpty())
        return false;
    int count = 0;
    for (const QByteArray &line : packets.split('\n')) {
        const QList<QByteArray> f = line.trimmed().split(',');
        // The output ends with a line break, so the split leaves an empty last piece with one
        // field, which is skipped here and not counted.
        if (f.size() < 3)
            continue;
        StuFrameInfo record;
        // A line such as "0.040000,0.040000,K__" gives the presentation time, the decoding time
        // and the flags, where K marks a key frame. Packets come in decoding order, so with
        // B-frames the presentation times need not rise from one record to the next.
        record.orderTime = f.at(0).toDouble();
        record.ptsTime = record.orderTime;
        record.dtsTime = f.at(1).toDouble();
        record.key = f.at(2).contains('K');
        table->insertFrameInfo(record);
        ++count;
    }
    table->setTotalFrameNum(count);
    return true;
}

void prepareEnvironment()
{
    // Mesa reads this variable when OpenGL starts up, so setting it later would have no effect on
    // a context that already exists.
    qputenv("LIBGL_ALWAYS_SOFTWARE", "1");
}

} // namespace PlayerTestClips
