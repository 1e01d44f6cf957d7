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
    bool readable = false;  // the answer was a JSON object
    QList<Fields> streams;  // each stream's top-level members as text, plus "TAG:language"
    Fields format;          // the "format" members as text; empty when there are no streams
    int durationMs = 0;     // the format's duration, truncated; 0 when absent
};

// An unreadable answer (a failure text) gives readable == false.
Probe parseProbe(const QString &json);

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
