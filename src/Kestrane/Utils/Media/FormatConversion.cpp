/*
 * Turns a conversion form's values into an ffmpeg argument list and reads durations and progress
 * back from ffmpeg's text. The speed ties the functions together: arguments() applies it to
 * picture and sound, dropsSubtitles() decides from it whether subtitles stay, and
 * outputDurationMs() scales the expected length by it. No call depends on an earlier one.
 */
#include "FormatConversion.h"

#include "ProcessRunner.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <cmath>

namespace FormatConversion {

namespace {

QString firstWord(const QString &text)
{
    return text.section(QLatin1Char(' '), 0, 0);
}

bool chosen(const QString &codec)
{
    return !codec.isEmpty() && codec != QLatin1String("auto");
}

} // namespace

// Takes out whole factors of two and leaves one remainder: 5 gives 2, 2 and 1.25, while 0.2 gives
// 0.5, 0.5 and 0.8. The speed must be above zero, or its logarithm is not finite.
QStringList tempoFactors(double speed)
{
    const float exponent = float(std::log2(speed));
    // Truncating toward zero keeps the remainder's exponent between -1 and 1 for slow speeds as
    // well as fast ones.
    const float whole = std::trunc(exponent);
    const double rest = std::pow(2.0, double(exponent - whole));
    QStringList factors;
    const int count = int(std::fabs(whole));
    for (int i = 0; i < count; ++i)
        factors << QString::asprintf("%f", exponent > 0 ? 2.0 : 0.5);
    factors << QString::asprintf("%f", double(float(rest)));
    return factors;
}

QStringList arguments(const Options &options)
{
    // ffmpeg applies options to the next file named, so those for the output must stand between
    // the input and the output path.
    QStringList list{QStringLiteral("-i"), options.input};
    if (chosen(options.videoCodec))
        list << QStringLiteral("-c:v") << options.videoCodec;
    if (chosen(options.audioCodec))
        list << QStringLiteral("-c:a") << options.audioCodec;
    if (options.videoSettings) {
        // Dividing the timestamps by the speed shortens the picture's run; the atempo chain below
        // must use the same speed or sound and picture drift apart.
        list << QStringLiteral("-vf")
             << QStringLiteral("scale=%1:%2, setpts=PTS/%3")
                    .arg(options.width)
                    .arg(options.height)
                    .arg(QString::number(options.speed, 'g', 6));
        QStringList tempo;
        for (const QString &factor : tempoFactors(options.speed))
            tempo << QStringLiteral("atempo=") + factor;
        list << QStringLiteral("-af") << tempo.join(QLatin1Char(','));
        if (!options.keepFrameRate)
            list << QStringLiteral("-r") << QString::number(firstWord(options.frameRate).toDouble(), 'g', 6);
        list << QStringLiteral("-vb") << QString::number(options.videoBitrateKbps) + QLatin1Char('k');
        if (dropsSubtitles(options))
            list << QStringLiteral("-sn");
    }
    if (options.audioSettings) {
        list << QStringLiteral("-ar") << QString::number(firstWord(options.sampleRate).toInt());
        if (options.channels == QLatin1String("Stereo"))
            list << QStringLiteral("-ac") << QStringLiteral("2");
        else if (options.channels == QLatin1String("Mono"))
            list << QStringLiteral("-ac") << QStringLiteral("1");
        list << QStringLiteral("-ab") << QString::number(options.audioBitrateKbps) + QLatin1Char('k');
    }
    // "faststart" moves an MP4's index to the front, so it plays while it downloads.
    list << QStringLiteral("-strict") << QStringLiteral("-2") << QStringLiteral("-movflags")
         << QStringLiteral("faststart") << QStringLiteral("-y") << options.output;
    return list;
}

bool dropsSubtitles(const Options &options)
{
    // The speed takes effect only with the video settings on, so without them subtitles stay.
    return options.videoSettings && !qFuzzyCompare(options.speed, 1.0);
}

int outputDurationMs(int inputMs, const Options &options)
{
    // Also keeps a zero speed out of the division below; 60000 ms at speed 1.5 gives 40000.
    if (!options.videoSettings || options.speed <= 0)
        return inputMs;
    return int(std::lround(inputMs / options.speed));
}

QString proposedOutput(const QString &videoPath, const QString &ending, const QString &suffix)
{
    if (videoPath.isEmpty() || suffix.isEmpty())
        return QString();
    const QFileInfo video(videoPath);
    // Only the last suffix is dropped: "a.b.mkv" with ending "_new" and suffix "mp4" becomes
    // "a.b_new.mp4".
    return QDir(video.absolutePath()).absoluteFilePath(video.completeBaseName() + ending + QLatin1Char('.') + suffix);
}

int durationMs(const QString &text)
{
    static const QRegularExpression pattern(QStringLiteral("Duration: (\\d+):(\\d+):(\\d+).(\\d+), start:"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return -1;
    // The last field counts hundredths, hence the 10: "00:01:02.50" gives 60000 + 2000 + 500 =
    // 62500.
    return match.captured(1).toInt() * 3600000 + match.captured(2).toInt() * 60000 + match.captured(3).toInt() * 1000
           + match.captured(4).toInt() * 10;
}

bool progress(const QString &line, Progress *progress)
{
    static const QRegularExpression pattern(
        QStringLiteral("frame=.* fps=(.*) q=.+ size=.+ time=(.*) bitrate=.* speed=(.*)"));
    const QRegularExpressionMatch match = pattern.match(line);
    if (!match.hasMatch())
        return false;
    // The fraction of "time=00:00:10.50" is read as such (500 ms), not as a count of milliseconds.
    ProcessRunner::FFmpegProgress fields;
    // A matching line whose fields the runner cannot parse still counts as progress, at time 0.
    progress->timeMs = ProcessRunner::parseFFmpegProgress(line, &fields) ? int(fields.timeMs) : 0;
    progress->fps = match.captured(1);
    progress->speed = match.captured(3).trimmed();
    return true;
}

} // namespace FormatConversion
