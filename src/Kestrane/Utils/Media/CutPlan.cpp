/*
 * Divides a video into parts, builds the ffmpeg arguments and the output name of each, and turns
 * the text that ffprobe and ffmpeg print into figures and messages. The functions keep no state
 * between calls beyond their compiled patterns. The bit rates from readProbe have the "1500k" form
 * that partArguments puts after "-vb" and "-ab", and its duration of 0 for an unknown length is
 * what evenParts answers with no parts and firstPartPastEnd with -1. lastProgress and
 * inputDuration leave their result argument untouched when they return false.
 */
#include "Media/CutPlan.h"

#include "Media/ProcessRunner.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTime>
#include <QVariant>

namespace CutPlan {

namespace {

// A member's string read as whole bits per second, in kilobits: anything
// that is not a string of digits counts as 0.
QString kilobits(const QJsonValue &value)
{
    // The division drops the remainder: "1499999" gives "1499k".
    return QString::number(value.toString().toInt() / 1000) + QLatin1Char('k');
}

} // namespace

QList<Part> evenParts(int durationMs, int count)
{
    QList<Part> parts;
    if (durationMs <= 0 || count < 1)
        return parts;
    // Rounded down: 10000 ms in 3 parts gives a step of 3333 and the parts 0-3333, 3333-6666 and
    // 6666-10000.
    const int step = durationMs / count;
    int start = 0;
    for (int i = 0; i < count; ++i) {
        const int end = i == count - 1 ? durationMs : start + step;
        parts.append({start, end});
        start = end;
    }
    return parts;
}

int firstPartPastEnd(const QList<Part> &parts, int durationMs)
{
    if (durationMs <= 0)
        return -1;
    for (int i = 0; i < parts.size(); ++i) {
        // A start equal to the duration counts, since nothing is left to cut there. The end is not
        // looked at: 5000-12000 passes for a video of 10000 ms.
        if (parts.at(i).startMs >= durationMs)
            return i;
    }
    return -1;
}

QStringList partArguments(bool reencode, const Part &part, const QString &input, const QString &output,
                          const QString &videoBitRate, const QString &audioBitRate)
{
    const QString start = positionText(part.startMs);
    const QString end = positionText(part.endMs);
    // The input-side end bounds the decoded picture and sound but not the
    // subtitles ffmpeg converts: without the output-side length a part
    // carries every later cue and lasts until the last one.
    if (reencode)
        return {QStringLiteral("-hide_banner"), QStringLiteral("-ss"), start, QStringLiteral("-to"), end,
                QStringLiteral("-i"), input, QStringLiteral("-vcodec"), QStringLiteral("libx264"),
                QStringLiteral("-acodec"), QStringLiteral("aac"), QStringLiteral("-vb"), videoBitRate,
                QStringLiteral("-ab"), audioBitRate, QStringLiteral("-t"), positionText(part.endMs - part.startMs),
                QStringLiteral("-y"), output};
    // Copied streams take no bit rates. Without decoding, the picture can begin only at a key
    // frame, so the first timestamps may fall below zero; "-avoid_negative_ts" has them shifted.
    return {QStringLiteral("-ss"), start, QStringLiteral("-to"), end, QStringLiteral("-accurate_seek"),
            QStringLiteral("-hide_banner"), QStringLiteral("-i"), input, QStringLiteral("-c"), QStringLiteral("copy"),
            QStringLiteral("-avoid_negative_ts"), QStringLiteral("1"), QStringLiteral("-y"), output};
}

QString outputPath(const QString &folder, const QString &input, const QString &partText, int row)
{
    // completeBaseName cuts at the last dot only: "a.b.mp4" with "_part" and row 2 gives
    // "a.b_part2.mp4".
    const QFileInfo info(input);
    return QDir(folder).absoluteFilePath(info.completeBaseName() + partText + QString::number(row) + QLatin1Char('.')
                                         + info.suffix());
}

QString resolveFolder(const QString &folder, const QString &videoPath)
{
    if (folder.isEmpty() || !QFileInfo(folder).isRelative())
        return folder;
    // "../cuts" for the video "/v/a/film.mp4" gives "/v/cuts"; cleanPath resolves the "..".
    return QDir::cleanPath(QFileInfo(videoPath).absoluteDir().absoluteFilePath(folder));
}

ProbeFigures readProbe(const QString &json)
{
    ProbeFigures figures;
    // Text that is not a JSON object yields an empty one here, so "format" is missing and valid
    // stays false.
    const QJsonObject top = QJsonDocument::fromJson(json.toUtf8()).object();
    const QJsonValue formatValue = top.value(QStringLiteral("format"));
    if (!formatValue.isObject())
        return figures;
    figures.valid = true;
    const QJsonObject format = formatValue.toObject();
    const QJsonArray streams = top.value(QStringLiteral("streams")).toArray();
    for (const QJsonValue &value : streams) {
        const QJsonObject stream = value.toObject();
        const QString type = stream.value(QStringLiteral("codec_type")).toString();
        if (!stream.contains(QStringLiteral("bit_rate")))
            continue;
        // A later stream of the same type overwrites the earlier one, so the last one that states
        // a rate counts.
        if (type == QLatin1String("video"))
            figures.videoBitRate = kilobits(stream.value(QStringLiteral("bit_rate")));
        else if (type == QLatin1String("audio"))
            figures.audioBitRate = kilobits(stream.value(QStringLiteral("bit_rate")));
    }
    // A nested member keeps its key with empty text.
    for (auto it = format.begin(); it != format.end(); ++it)
        figures.format.insert(it.key(), it.value().isObject() || it.value().isArray() ? QString()
                                                                                      : it.value().toVariant().toString());
    // Either one unknown: the container's rate for the picture, a common
    // rate for the sound.
    if (figures.videoBitRate.isEmpty() || figures.audioBitRate.isEmpty()) {
        // Both are replaced even when one was read: a picture at 1200000, sound without a rate and
        // a container at 1500000 give "1500k" and "160k".
        figures.videoBitRate = kilobits(format.value(QStringLiteral("bit_rate")));
        figures.audioBitRate = QStringLiteral("160k");
    }
    // The text is in seconds: "62.500000" gives 62500. A missing or unreadable duration gives 0.
    figures.durationMs = int(figures.format.value(QStringLiteral("duration")).toDouble() * 1000);
    return figures;
}

QString positionText(int ms)
{
    // QTime covers a single day, so ms has to stay below 86400000. 62500 gives "00:01:02.500".
    return QTime(0, 0).addMSecs(ms).toString(QStringLiteral("hh:mm:ss.zzz"));
}

QString clockText(int ms)
{
    return QTime(0, 0).addMSecs(ms).toString(QStringLiteral("hh:mm:ss,zzz"));
}

bool lastProgress(const QString &text, Progress *progress)
{
    // The closing line says "Lsize=" (the whole file's size) for "size=".
    static const QRegularExpression pattern(
        QStringLiteral("frame=.* fps=(.*) q=.+ L?size=.+ time=(.*) bitrate=.* speed=(.*)"));
    static const QRegularExpression lineEnds(QStringLiteral("[\r\n]"));
    // A read may hold several "\r"-ended status lines; the newest counts.
    const QStringList lines = text.split(lineEnds, Qt::SkipEmptyParts);
    // A status line that the read cut off before its speed does not match, and the one before it
    // is taken.
    for (int i = lines.size() - 1; i >= 0; --i) {
        const QRegularExpressionMatch match = pattern.match(lines.at(i));
        if (!match.hasMatch())
            continue;
        ProcessRunner::FFmpegProgress fields;
        ProcessRunner::parseFFmpegProgress(lines.at(i), &fields);
        // The pattern accepts the line and supplies rate and speed; the time in milliseconds comes
        // from parseFFmpegProgress.
        progress->timeMs = fields.timeMs;
        progress->fps = match.captured(1);
        progress->speed = match.captured(3).trimmed();
        return true;
    }
    return false;
}

bool inputDuration(const QString &text, int *durationMs)
{
    // The first match counts. The fraction is in hundredths, so "00:01:02.50" is 50 * 10 + 2 *
    // 1000 + 1 * 60000 = 62500.
    static const QRegularExpression pattern(QStringLiteral("Duration: (\\d+):(\\d+):(\\d+).(\\d+), start:"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return false;
    *durationMs = match.captured(4).toInt() * 10 + match.captured(3).toInt() * 1000 + match.captured(2).toInt() * 60000
                  + match.captured(1).toInt() * 3600000;
    return true;
}

QStringList messageLines(const QString &text)
{
    static const QRegularExpression lineEnds(QStringLiteral("[\r\n]"));
    static const QRegularExpression routine(QStringLiteral(
        "^(Input #|Output #|Stream mapping:|Press \\[q\\]|(frame|size)=.* time=|video:\\S+ audio:\\S+ subtitle:)"));
    QStringList messages;
    const QStringList lines = text.split(lineEnds, Qt::SkipEmptyParts);
    // The indent is tested on the untrimmed line, since trimming would hide it.
    for (const QString &line : lines) {
        // What ffmpeg indents belongs to the description above it.
        if (line.trimmed().isEmpty() || line.at(0).isSpace() || routine.match(line).hasMatch())
            continue;
        messages << line.trimmed();
    }
    return messages;
}

} // namespace CutPlan
