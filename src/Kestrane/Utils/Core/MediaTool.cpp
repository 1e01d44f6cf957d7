#include "Core/MediaTool.h"

#include "Core/Common.h"
#include "Core/ProgramLocator.h"
#include "Media/ProcessRunner.h"

#include <QDebug>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <cmath>
#include <limits>

namespace {

// "num:den" as a ratio. ffprobe writes "0:1" when the ratio is unknown, and a
// hand-made or broken file may carry a zero denominator: both mean square
// pixels, never a zero or infinite width.
float sampleAspectRatioOf(const QString &text)
{
    const QStringList parts = text.split(QLatin1Char(':'));
    const float numerator = parts.first().toFloat();
    const float denominator = parts.last().toFloat();
    if (!(numerator > 0) || !(denominator > 0))
        return 1.0f;
    const float ratio = numerator / denominator;
    // Parts beyond float range give an infinite or vanishing quotient.
    if (!(ratio > 0) || !std::isfinite(ratio) || std::fabs(ratio - 1.0f) < 0.05f)
        return 1.0f;
    return ratio;
}

// The rate a stream's frames come at, as ffmpeg's "fps" filter takes it:
// the stated rate; the average one when the stated rate is only a fine time
// base of irregular frames (above 120 per second). Empty when neither is a
// positive ratio ("0/0" of a still picture).
QString frameRateOf(const QJsonObject &stream)
{
    struct Ratio
    {
        qint64 numerator = 0;
        qint64 denominator = 0;
        bool valid() const { return numerator > 0 && denominator > 0; }
    };
    const auto read = [](const QString &text) {
        const QStringList parts = text.split(QLatin1Char('/'));
        Ratio ratio;
        bool ok = parts.size() <= 2;
        if (ok)
            ratio.numerator = parts.first().toLongLong(&ok);
        if (ok)
            ratio.denominator = parts.size() == 2 ? parts.last().toLongLong(&ok) : 1;
        return ok ? ratio : Ratio();
    };
    const Ratio stated = read(stream.value(QStringLiteral("r_frame_rate")).toString());
    const Ratio average = read(stream.value(QStringLiteral("avg_frame_rate")).toString());
    Ratio rate = stated;
    if (!stated.valid() || (average.valid() && stated.numerator > 120 * stated.denominator))
        rate = average;
    if (!rate.valid())
        return QString();
    if (rate.denominator == 1)
        return QString::number(rate.numerator);
    return QStringLiteral("%1/%2").arg(rate.numerator).arg(rate.denominator);
}

// Truncates toward zero into the int range; not-a-number gives 0.
int clampedInt(double value)
{
    if (std::isnan(value))
        return 0;
    return int(qBound(double(std::numeric_limits<int>::min()), value, double(std::numeric_limits<int>::max())));
}

} // namespace

MediaTool::MediaTool(QObject *parent)
    : QObject(parent)
    , m_runner(new ProcessRunner(this))
{
    connect(m_runner, &ProcessRunner::errorLinesRead, this, &MediaTool::onErrorLines);
    connect(m_runner, &ProcessRunner::ffmpegProgressRead, this, &MediaTool::onProgress);
    connect(m_runner, &ProcessRunner::finished, this,
            [this](int exitCode, QProcess::ExitStatus exitStatus) { emit completed(exitCode, exitStatus); });
}

MediaTool::~MediaTool() = default;

QMap<MediaTool::KnownAttribute, QVariant> MediaTool::mediaInfo(const QString &path)
{
    // Absolute, so that a name beginning with "-" is not taken for an option
    // and one holding a colon ("concat:...") not for a protocol.
    const QString file = path.isEmpty() ? path : QFileInfo(path).absoluteFilePath();
    return summarizeProbeOutput(Common::executeCommand(
        ProgramLocator::find(QStringLiteral("ffprobe")),
        {QStringLiteral("-v"), QStringLiteral("quiet"), QStringLiteral("-of"), QStringLiteral("json"),
         QStringLiteral("-show_streams"), QStringLiteral("-show_format"), file},
        QProcessEnvironment::systemEnvironment()));
}

QMap<MediaTool::KnownAttribute, QVariant> MediaTool::summarizeProbeOutput(const QString &output)
{
    QMap<KnownAttribute, QVariant> info;
    info.insert(ProbeOutput, output);

    const QJsonObject top = QJsonDocument::fromJson(output.toUtf8()).object();
    const QJsonObject format = top.value(QStringLiteral("format")).toObject();
    info.insert(FormatName, format.value(QStringLiteral("format_name")).toString());
    info.insert(Duration, clampedInt(format.value(QStringLiteral("duration")).toString().toDouble() * 1000));
    info.insert(BitRate, format.value(QStringLiteral("bit_rate")).toString().toInt());
    info.insert(HasVideo, false);
    info.insert(HasAudio, false);

    const QJsonArray streams = top.value(QStringLiteral("streams")).toArray();
    for (const QJsonValue &value : streams) {
        const QJsonObject stream = value.toObject();
        const QString type = stream.value(QStringLiteral("codec_type")).toString();
        if (type == QLatin1String("video")) {
            info.insert(HasVideo, true);
            if (!info.contains(Width))
                info.insert(Width, stream.value(QStringLiteral("width")).toInt());
            if (!info.contains(Height))
                info.insert(Height, stream.value(QStringLiteral("height")).toInt());
            if (!info.contains(FrameRate)) {
                const QString rate = frameRateOf(stream);
                if (!rate.isEmpty())
                    info.insert(FrameRate, rate);
            }
            info.insert(VariableFrameRate, stream.value(QStringLiteral("r_frame_rate")).toString()
                                               != stream.value(QStringLiteral("avg_frame_rate")).toString());
            if (stream.contains(QStringLiteral("bit_rate")) && !info.contains(VideoBitRate))
                info.insert(VideoBitRate, stream.value(QStringLiteral("bit_rate")).toString().toInt());
            if (stream.contains(QStringLiteral("sample_aspect_ratio")))
                info.insert(SampleAspectRatio,
                            sampleAspectRatioOf(stream.value(QStringLiteral("sample_aspect_ratio")).toString()));
            else
                info.insert(SampleAspectRatio, 1.0f);
            info.insert(DisplayAspectRatio, stream.value(QStringLiteral("display_aspect_ratio")).toString());
        } else if (type == QLatin1String("audio")) {
            info.insert(HasAudio, true);
            if (stream.contains(QStringLiteral("bit_rate")) && !info.contains(AudioBitRate))
                info.insert(AudioBitRate, stream.value(QStringLiteral("bit_rate")).toString().toInt());
        }
    }
    if (!info.contains(VideoBitRate))
        info.insert(VideoBitRate, info.value(BitRate));
    if (!info.contains(AudioBitRate))
        info.insert(AudioBitRate, 160000);
    return info;
}

QSize MediaTool::adjustFrameSizeForSar(const QSize &size, float sampleAspectRatio)
{
    if (!(sampleAspectRatio > 0) || !std::isfinite(sampleAspectRatio))
        sampleAspectRatio = 1.0f;
    int width = clampedInt(double(size.width()) * double(sampleAspectRatio) + 1);
    width -= width % 2;
    // However small the ratio, a frame keeps a width an encoder accepts.
    if (size.width() > 0 && width < 2)
        width = 2;
    return QSize(width, size.height());
}

void MediaTool::setArguments(const QStringList &arguments)
{
    m_arguments = arguments;
    m_expectedDuration = -1;
    const int index = arguments.indexOf(QStringLiteral("-t"));
    if (index >= 0 && index + 1 < arguments.size())
        m_expectedDuration = qint64(arguments.at(index + 1).toDouble() * 1000);
}

void MediaTool::start()
{
    m_runner->start(ProgramLocator::find(QStringLiteral("ffmpeg")), m_arguments);
}

void MediaTool::stop()
{
    m_runner->stop(3000);
}

bool MediaTool::isRunning() const
{
    return m_runner->isRunning();
}

void MediaTool::onErrorLines(const QString &lines)
{
    static const QRegularExpression durationLine(QStringLiteral("Duration: (\\d+):(\\d+):(\\d+).(\\d+), start:"));
    if (m_expectedDuration != -1)
        return;
    const QRegularExpressionMatch match = durationLine.match(lines);
    if (match.hasMatch())
        m_expectedDuration = match.captured(1).toLongLong() * 3600000 + match.captured(2).toLongLong() * 60000
                             + match.captured(3).toLongLong() * 1000 + match.captured(4).toLongLong() * 10;
}

void MediaTool::onProgress(qint64 timeMs)
{
    // Unknown or zero duration reports no advance; overshoot (the last frame
    // past "-t", rounding) never reports more than done.
    float fraction = 0.0f;
    if (m_expectedDuration > 0)
        fraction = float(timeMs) / float(m_expectedDuration);
    emit progress(qBound(0.0f, fraction, 1.0f));
}
