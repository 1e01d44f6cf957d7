#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The ffmpeg argument list of a stream-copy mux: one video, extra audio
// tracks each moved by its own offset, and subtitle tracks, every stream of
// every input mapped and copied unchanged into the output's container; only
// subtitles are converted where the container cannot hold them as they are.
class MuxArguments
{
public:
    struct AudioTrack
    {
        QString path;
        int offsetMs = 0; // positive delays the track, negative advances it
    };

    MuxArguments() = delete;

    // The list without the program; inputs absolute, resolved against the
    // working folder as the window's probe resolves them (ffmpeg runs in
    // another folder); output as given (see resolveOutput).
    static QStringList build(const QString &video, const QList<AudioTrack> &audio, const QStringList &subtitles,
                             const QString &output);
    // Milliseconds as the seconds ffmpeg takes: single precision, at most six
    // significant digits, no trailing zeros (1500 gives "1.5", 1 "0.001").
    static QString seconds(int ms);
    // The subtitle codec for the output's container, told by its suffix:
    // "mov_text" for the MP4 family, which takes text subtitles only as timed
    // text, "copy" for the rest (Matroska holds SRT and ASS as they are).
    static QString subtitleCodec(const QString &output);
    // A typed relative output names a file in the video's folder, not in the
    // program's working folder; an absolute one is kept as typed.
    static QString resolveOutput(const QString &output, const QString &video);
};
