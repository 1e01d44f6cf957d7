#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

// What the stream extraction window computes without a widget: the streams
// of ffprobe's JSON answer, one label per stream, the label read back into
// what ffmpeg needs, and the one ffmpeg argument list that copies every
// chosen stream into a file of its own.
namespace StreamExtraction {

using Fields = QMap<QString, QString>;

struct Probe
{
    // Why a file lists no stream; the window words it for the user.
    enum Failure {
        None = 0,       // at least one stream
        Missing = 1,    // no such file
        NotAFile = 2,   // a folder, a pipe or a device: ffprobe would wait on it for ever
        NoStreams = 3,  // ffprobe found none (it prints "{ }" for a file that is no media)
        NotStarted = 4, // ffprobe could not be started
        TimedOut = 5    // ffprobe did not end in time
    };
    Failure failure = NoStreams;
    QList<Fields> streams;  // each stream's top-level members as text, plus "TAG:language"
    Fields format;          // the "format" members as text; empty when there are no streams
    int durationMs = 0;     // the format's duration, truncated; 0 when absent

    bool readable() const { return failure == None; }
};

// A JSON answer without a stream, or no JSON at all, gives NoStreams.
Probe parseProbe(const QString &json);
// Asks ffprobe about the file and waits for it (thread pool only); a path
// that is not a regular file is refused without running it.
Probe probeFile(const QString &path);

// "Stream:#1:(eng):audio:aac"; a missing value is empty text.
QString streamLabel(const Fields &stream);

// Codec or container name to its file extensions, comma-separated.
const QMap<QString, QString> &formatMap();

// A stream label read back. An error leaves the stream out of the run.
struct Record
{
    enum Error { None = 0, EmptyLabel = 1, ParseError = 2, Unsupported = 3 };
    Error error = None;
    QString type;       // codec type: "video", "audio", "subtitle", "data" ...
    QString index;      // stream index as text
    QString suffix;     // codec name
    QString realSuffix; // extension of the output file
};
Record parseLabel(const QString &label);

// The file a stream goes to: FOLDER/BASE_stream#INDEX.EXTENSION.
QString outputPath(const QString &folder, const QString &baseName, const Record &record);

// "-i INPUT" then, per record of a video, audio or subtitle stream,
// "-c:X copy|srt -map 0:INDEX -y OUTPUT". Records of other types or with an
// error add nothing.
QStringList arguments(const QString &input, const QString &folder, const QString &baseName,
                      const QList<Record> &records);

} // namespace StreamExtraction
