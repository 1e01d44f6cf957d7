#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

// What the cutting window asks before and during a cut, without a widget:
// the parts of an even division, each part's ffmpeg argument list and output
// name, the figures of an ffprobe answer, and the lines of ffmpeg's error
// output worth showing. Times are milliseconds.
namespace CutPlan {

struct Part
{
    int startMs = 0;
    int endMs = 0;
};

// count contiguous parts from 0; the last one takes the remainder and ends
// exactly at durationMs. Empty for no duration or fewer than one part.
QList<Part> evenParts(int durationMs, int count);

// The index of the first part that starts at or after the end of a video of
// that duration; -1 when there is none or the duration is not known (0).
int firstPartPastEnd(const QList<Part> &parts, int durationMs);

// One part's argument list: re-encoded by libx264 and AAC at the bit rates
// ("1500k"), or its streams copied. The seek is an input option, so the end
// is a position in the input; a re-encoded part also gets its length as an
// output-side "-t".
QStringList partArguments(bool reencode, const Part &part, const QString &input, const QString &output,
                          const QString &videoBitRate, const QString &audioBitRate);

// folder/<input's name without its last suffix><partText><row>.<suffix>, the
// row counted from 1.
QString outputPath(const QString &folder, const QString &input, const QString &partText, int row);

// The folder that outputs go to: a relative one is taken in the video's
// folder, not in whatever folder the program runs in.
QString resolveFolder(const QString &folder, const QString &videoPath);

// The figures of one ffprobe JSON answer (-show_streams -show_format).
struct ProbeFigures
{
    bool valid = false;           // the answer has a "format" object
    int durationMs = 0;
    QString videoBitRate;         // "<kb/s>k"
    QString audioBitRate;         // "<kb/s>k", "160k" when the streams do not say
    QMap<QString, QString> format; // the "format" members as text
};
ProbeFigures readProbe(const QString &json);

// A time as "hh:mm:ss.zzz" (ffmpeg's position syntax) and "hh:mm:ss,zzz" (shown).
QString positionText(int ms);
QString clockText(int ms);

// The newest progress line in a piece of ffmpeg's error output.
struct Progress
{
    qint64 timeMs = 0;
    QString fps;   // as ffmpeg wrote it
    QString speed; // trimmed, "1.01x"
};
bool lastProgress(const QString &text, Progress *progress);
// The input's duration from a "Duration: 00:01:02.50, start:" line.
bool inputDuration(const QString &text, int *durationMs);
// The lines of a piece of ffmpeg's error output that say something of their
// own, warnings and errors ("Error writing trailer of ...: No space left on
// device"), trimmed: without the description of the inputs and outputs (its
// heads and indented lines), the status lines and the closing sizes.
QStringList messageLines(const QString &text);

} // namespace CutPlan
