// The argument list of one ffmpeg run, its filter graph included.
#include "Media/FFmpegContext.h"

#include "Core/FileHelper.h"
#include "Media/HWCodecList.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>

#include <cmath>

namespace {

// A pixel ratio of 1.04 still counts as square, 16:15 (about 1.067) does not.
const float squarePixelTolerance = 0.05f;
// A gain no larger than this, up or down, counts as none and adds no volume filter.
const float volumeThresholdDb = 0.0001f;

// Seconds as ffmpeg reads them in filters and in "-ss"/"-t".
QString secondsText(int ms)
{
    // Six significant digits: 62500 gives "62.5" and 1234567 gives "1234.57", so the fraction gets
    // shorter as the time grows.
    return QString::number(double(float(ms) / 1000.0f), 'g', 6);
}

bool isSquare(const FFmpegContext::MediaInfo &info)
{
    // A summary without the ratio reads as 0, which is not square.
    return std::fabs(info.value(MediaTool::SampleAspectRatio).toFloat() - 1.0f) < squarePixelTolerance;
}

QString mapTarget(const QString &label)
{
    // "-map" takes a stream of an input without brackets ("0:v:0") but the output of a filter
    // graph with them ("[v0]"). These two labels are still here only when no filter took the
    // stream.
    if (label == QLatin1String("[0:v:0]") || label == QLatin1String("[0:a:0]"))
        return FFmpegContext::filterLabelName(label);
    return label;
}

// Frames per second of a rate as ffprobe writes it ("30000/1001", "25");
// 0 when it reads as no rate.
double framesPerSecond(const QString &rate)
{
    // Without a slash the index is -1, for which left() returns the whole text, so "25" is divided
    // by 1. "30000/1001" gives about 29.97, and "0/0" gives 0 because both numbers have to be
    // positive.
    const int slash = rate.indexOf(QLatin1Char('/'));
    bool numberRead = false;
    const double number = rate.left(slash).toDouble(&numberRead);
    bool perRead = true;
    const double per = slash < 0 ? 1.0 : rate.mid(slash + 1).toDouble(&perRead);
    return numberRead && perRead && number > 0 && per > 0 ? number / per : 0.0;
}

// The rate of the input that shows the most frames a second: a join at a
// slower input's rate would throw away frames of the faster ones.
QString fastestRate(const QList<FFmpegContext::MediaInfo> &infos)
{
    QString fastest;
    double best = 0;
    for (const FFmpegContext::MediaInfo &info : infos) {
        const QString rate = info.value(MediaTool::FrameRate).toString();
        const double fps = framesPerSecond(rate);
        // Of equal rates the first stays. The text is kept rather than the number, so "30000/1001"
        // reaches the fps filter exact; it stays empty when no rate can be read.
        if (fps > best) {
            best = fps;
            fastest = rate;
        }
    }
    return fastest;
}

QString rotationFilter(int rotation)
{
    // transpose=1 is a quarter turn clockwise, transpose=2 one counterclockwise, which equals
    // three clockwise. The value is not reduced: 0, 4 or -1 gives no filter.
    switch (rotation) {
    case 1:
        return QStringLiteral("transpose=1");
    case 2:
        return QStringLiteral("transpose=1,transpose=1");
    case 3:
        return QStringLiteral("transpose=2");
    default:
        return QString();
    }
}

// Builds the filter graph of a prepared job, its time-range options and its
// maps, in the order ffmpeg takes them.
class FilterGraphBuilder
{
public:
    FilterGraphBuilder(const FFmpegContext::Params &job, bool deinterlace)
        : m_job(job)
        , m_deinterlace(deinterlace)
    {
    }

    // The order of the steps matters. addInputs sets the labels and sound flags that addConcat
    // reads; the overlays come before addRanges because their times are those of the uncut video;
    // addRanges sets the selection that addAudio repeats for the sound. m_video and m_audio name
    // the newest label after each step. The members pile up, so a builder serves one call.
    void appendTo(QStringList &arguments)
    {
        const QList<FFmpegContext::Watermark> watermarks = enabledWatermarks();
        addInputs();
        if (m_job.inputs.size() >= 2)
            addConcat();
        addWatermarks(watermarks);
        addRanges(arguments);
        addAudio();
        // Each step ends its chain with ";", which separates chains, so the last one has to go.
        // The graph stays empty for a single input that needs no change, and its streams are then
        // mapped directly.
        if (m_graph.endsWith(QLatin1Char(';')))
            m_graph.chop(1);
        if (!m_graph.isEmpty())
            arguments << QStringLiteral("-filter_complex") << m_graph;
        arguments << QStringLiteral("-map") << mapTarget(m_video);
        if (m_hasAudioTrack)
            arguments << QStringLiteral("-map") << mapTarget(m_audio);
    }

private:
    // Has to keep the same pictures in the same order as the "-i" loop of generateArguments, since
    // overlay k reads input n + k.
    QList<FFmpegContext::Watermark> enabledWatermarks() const
    {
        QList<FFmpegContext::Watermark> list;
        for (const FFmpegContext::Watermark &watermark : m_job.prepared.effectiveWatermarks) {
            if (watermark.enabled)
                list.append(watermark);
        }
        return list;
    }

    void addInputs()
    {
        const int w = m_job.videoWidth;
        const int h = m_job.videoHeight;
        // "a" is the picture's width over its height. For 1280x720 a 4:3 clip gives 1.333 * 720 =
        // 960, not above 1280, so it becomes 960x720 with bars of 160 pixels left and right; a
        // wider clip fills the width and gets bars above and below. The -2 keeps the proportions
        // with an even size.
        const QString letterbox =
            QStringLiteral("scale='if(gt(a*%2,%1),%1,-2)':'if(gt(a*%2,%1),-2,%2)',pad=%1:%2:(ow-iw)/2:(oh-ih)/2")
                .arg(w)
                .arg(h);
        const QString plainScale = QStringLiteral("scale=%1:%2").arg(w).arg(h);
        const QString rotation = rotationFilter(m_job.rotation);
        const int n = m_job.inputs.size();
        const bool joined = n >= 2;
        // A rate the job sets itself ("-r") wins over the fastest clip's.
        bool ownRate = false;
        for (const QString &argument : m_job.extraArguments)
            ownRate = ownRate || argument == QLatin1String("-r") || argument.startsWith(QLatin1String("-r:"));
        // Empty for a single input or a rate of the job's own; no fps filter is added then.
        const QString joinRate = joined && !ownRate ? fastestRate(m_job.prepared.inputMediaInfos.mid(0, n)) : QString();
        int withAudio = 0;
        for (int i = 0; i < n; ++i) {
            const FFmpegContext::MediaInfo info = m_job.prepared.inputMediaInfos.value(i);
            const bool hasAudio = info.value(MediaTool::HasAudio).toBool();
            m_inputHasAudio.append(hasAudio);
            withAudio += hasAudio ? 1 : 0;
            // The order is that of the picture's way through the chain. yadif comes first because
            // it needs the interlaced rows as they were recorded, which turning or scaling would
            // mix. Subtitles come after the scaling, so their text is drawn at the final size and
            // is not stretched.
            QStringList filters;
            // ffmpeg has dropped its "-deinterlace" option; the filter does the same.
            if (m_deinterlace)
                filters << QStringLiteral("yadif");
            if (!rotation.isEmpty())
                filters << rotation;
            const bool scaled = info.value(MediaTool::Width).toInt() != w || info.value(MediaTool::Height).toInt() != h;
            // With a ratio of 16:15 a 720x576 clip becomes 768x576 before the letterbox;
            // trunc(.../2)*2 keeps the width even.
            if (joined && !isSquare(info)) {
                // One picture of joined clips has one pixel shape: the
                // pixels are made square first, so that the letterbox keeps
                // the shape the clip is shown with.
                filters << QStringLiteral("scale='trunc(iw*sar/2)*2':ih") << letterbox;
            } else if (scaled) {
                // A single clip without square pixels is set to the wanted size directly. It gets
                // no setsar below, so the pixel shape that the scale filter works out for it
                // stands.
                filters << (isSquare(info) ? letterbox : plainScale);
            }
            const QString subtitle = m_job.inputs.at(i).second;
            // The single quotes enclose the name and the charenc option together, so a ":" in the
            // name has to be escaped or it would end the name there.
            if (!subtitle.isEmpty())
                filters << QStringLiteral("subtitles='") + FFmpegContext::escapeFilterPath(subtitle)
                               + QStringLiteral(":charenc=UTF-8'");
            // The join takes frames of one rate and one pixel shape only:
            // clips of other rates would run it at a crawl (or fail with
            // encoders that refuse its fine time base), other shapes fail.
            if (!joinRate.isEmpty())
                filters << QStringLiteral("fps=") + joinRate;
            // Rounding to even sizes can leave the ratio slightly off 1, which concat would take
            // for another pixel shape.
            if (joined || (scaled && isSquare(info)))
                filters << QStringLiteral("setsar=sar=1/1");
            QString label = QStringLiteral("[%1:v:0]").arg(i);
            // Without filters the input's own label goes on to addConcat, and no empty chain is
            // written.
            if (!filters.isEmpty()) {
                m_graph += label + filters.join(QLatin1Char(',')) + QStringLiteral("[v%1];").arg(i);
                label = QStringLiteral("[v%1]").arg(i);
                m_video = label;
            }
            m_inputLabels.append(label);
        }
        // Joined inputs get silence where one has no sound; with no sound at
        // all there is no audio track, as with a single silent input.
        m_hasAudioTrack = n >= 2 ? withAudio > 0 : withAudio == n;
    }

    // Two clips, the second silent and 4000 ms long, give
    // "anullsrc=r=48000:cl=stereo:d=4000ms[silence1];" and then
    // "[v0][0:a:0][v1][silence1]concat=n=2:v=1:a=1[concat_v][concat_a];". The segments are
    // gathered apart because the silence chains are written to the graph while the loop runs, and
    // concat wants picture and sound of each clip side by side.
    void addConcat()
    {
        const int n = m_job.inputs.size();
        QString segments;
        for (int i = 0; i < n; ++i) {
            segments += m_inputLabels.at(i);
            if (!m_hasAudioTrack)
                continue;
            if (m_inputHasAudio.at(i)) {
                segments += QStringLiteral("[%1:a:0]").arg(i);
            } else {
                // The silence lasts as long as its clip, so that the sound of the next clip starts
                // with its picture.
                const int ms = m_job.prepared.inputMediaInfos.value(i).value(MediaTool::Duration).toInt();
                m_graph += QStringLiteral("anullsrc=r=48000:cl=stereo:d=%1ms[silence%2];").arg(ms).arg(i);
                segments += QStringLiteral("[silence%1]").arg(i);
            }
        }
        if (m_hasAudioTrack) {
            m_graph += segments + QStringLiteral("concat=n=%1:v=1:a=1[concat_v][concat_a];").arg(n);
            m_audio = QStringLiteral("[concat_a]");
        } else {
            m_graph += segments + QStringLiteral("concat=n=%1:v=1:a=0[concat_v];").arg(n);
        }
        m_video = QStringLiteral("[concat_v]");
    }

    void addWatermarks(const QList<FFmpegContext::Watermark> &watermarks)
    {
        const int n = m_job.inputs.size();
        QStringList labels;
        for (int k = 0; k < watermarks.size(); ++k) {
            const FFmpegContext::Watermark &watermark = watermarks.at(k);
            // The pictures follow the n videos among the inputs: with two videos the first picture
            // is "[2:0]".
            QString label = QStringLiteral("[%1:0]").arg(n + k);
            if (watermark.scaled) {
                const QString scaledLabel = QStringLiteral("[wm%1]").arg(k);
                m_graph += label + QStringLiteral("scale=%1x%2").arg(watermark.width).arg(watermark.height)
                           + scaledLabel + QLatin1Char(';');
                label = scaledLabel;
            }
            labels.append(label);
        }
        // Each overlay draws on the result of the one before, so later pictures lie on top. After
        // a join the labels run "[concat_v_wm0]", "[concat_v_wm0_wm1]".
        for (int k = 0; k < watermarks.size(); ++k) {
            const FFmpegContext::Watermark &watermark = watermarks.at(k);
            QString overlay = QStringLiteral("overlay='");
            // A GIF is read in an endless loop; shortest=1 ends the overlay with the video, which
            // would otherwise never finish.
            if (FileHelper::isGifFile(watermark.imageFile))
                overlay += QStringLiteral("shortest=1:");
            overlay += watermark.alignLeft ? QStringLiteral("x=%1").arg(watermark.xMargin)
                                           : QStringLiteral("x=main_w-overlay_w-%1").arg(watermark.xMargin);
            overlay += watermark.alignTop ? QStringLiteral(":y=%1").arg(watermark.yMargin)
                                          : QStringLiteral(":y=main_h-overlay_h-%1").arg(watermark.yMargin);
            // The quotes around all of the overlay's options keep the commas of "between(t,1,2)"
            // from being read as the start of another filter.
            if (!watermark.showRanges.isEmpty())
                overlay += QStringLiteral(":enable=") + FFmpegContext::rangesToEnableExpression(watermark.showRanges);
            const QString next = QStringLiteral("[%1_wm%2]").arg(FFmpegContext::filterLabelName(m_video)).arg(k);
            m_graph += m_video + labels.at(k) + overlay + QLatin1Char('\'') + next + QLatin1Char(';');
            m_video = next;
        }
    }

    void addRanges(QStringList &arguments)
    {
        // One range needs no filter: the options cut picture and sound together. They stand after
        // every "-i" and so apply to the output. (5000, 12500) gives "-ss 5 -t 7.5", as "-t" is a
        // length and not an end.
        const QList<FFmpegContext::TimeRange> &ranges = m_job.timeRanges;
        if (ranges.size() == 1) {
            const FFmpegContext::TimeRange range = ranges.first();
            arguments << QStringLiteral("-ss") << secondsText(range.first);
            // An open end runs to the end of the joined input.
            if (range.second != -1)
                arguments << QStringLiteral("-t") << secondsText(range.second - range.first);
        } else if (ranges.size() >= 2) {
            // select only drops frames and leaves gaps in their times; setpts numbers the kept
            // frames anew so that they play without a pause.
            m_selection = FFmpegContext::rangesToEnableExpression(ranges);
            const QString next
                = QLatin1Char('[') + FFmpegContext::filterLabelName(m_video) + QStringLiteral("_select]");
            m_graph += m_video + QStringLiteral("select='") + m_selection + QStringLiteral("',setpts=N/FRAME_RATE/TB")
                       + next + QLatin1Char(';');
            m_video = next;
        }
    }

    void addAudio()
    {
        if (!m_hasAudioTrack)
            return;
        QString filters;
        if (std::fabs(m_job.volumeGainDb) > volumeThresholdDb)
            filters = QStringLiteral("volume=%1dB").arg(QString::number(double(m_job.volumeGainDb), 'g', 6));
        // The same expression as for the picture keeps both in step; asetpts closes the gaps by
        // counting samples.
        if (!m_selection.isEmpty()) {
            if (!filters.isEmpty())
                filters += QLatin1Char(',');
            filters += QStringLiteral("aselect='") + m_selection + QStringLiteral("',asetpts=N/SR/TB");
        }
        if (!filters.isEmpty()) {
            m_graph += m_audio + filters + QStringLiteral("[a0];");
            m_audio = QStringLiteral("[a0]");
        }
    }

    // Borrowed, not copied: the job has to outlive the builder.
    const FFmpegContext::Params &m_job;
    const bool m_deinterlace;
    QString m_graph;
    // The first input's streams stand until a step replaces them.
    QString m_video = QStringLiteral("[0:v:0]");
    QString m_audio = QStringLiteral("[0:a:0]");
    // Empty unless there are two or more ranges.
    QString m_selection;
    QStringList m_inputLabels;
    QList<bool> m_inputHasAudio;
    bool m_hasAudioTrack = true;
};

// Drops the first element equal to name and the one after it.
void removeOptionPair(QStringList &arguments, const QString &name)
{
    const int index = arguments.indexOf(name);
    if (index < 0)
        return;
    // After the name is removed its value has moved to the same index. A name at the very end has
    // no value to take along.
    arguments.removeAt(index);
    if (index < arguments.size())
        arguments.removeAt(index);
}

// Sets the reason if the caller wants one. The callers here return an empty list themselves.
bool fail(QString *error, const QString &message)
{
    if (error)
        *error = message;
    return false;
}

} // namespace

QStringList FFmpegContext::generateArguments(const Params &params, QString *error)
{
    if (params.inputs.isEmpty()) {
        fail(error, QCoreApplication::translate("FFmpegContext", "The job has no input video."));
        return {};
    }
    if (params.outputFile.isEmpty()) {
        fail(error, QCoreApplication::translate("FFmpegContext", "The job has no output file."));
        return {};
    }
    // The copy takes the cache paths and summaries that prepare writes; a job already prepared
    // passes through unchanged.
    Params job = params;
    if (!prepare(job, error))
        return {};

    QStringList extra = job.extraArguments;
    // Only this copy loses the word. job keeps its full list, in which addInputs looks for "-r".
    const bool deinterlace = extra.removeAll(QStringLiteral("-deinterlace")) > 0;
    // With a script as the input, ffmpeg gets the picture from AviSynth and no graph is built.
    const bool filterGraph = !job.useAvs && !FileHelper::isAvsFile(job.inputs.first().first);

    QStringList arguments;
    // An input option, so it has to come before the first "-i".
    if (job.encodeMode == Gpu)
        arguments << QStringLiteral("-hwaccel") << QStringLiteral("auto");
    if (job.useAvs) {
        if (job.avsFile.isEmpty()) {
            fail(error,
                 QCoreApplication::translate("FFmpegContext",
                                             "The job goes through an AviSynth script but names no file for it."));
            return {};
        }
        const QString script = generateAvs(job, error);
        if (script.isEmpty())
            return {};
        // Building the list has this side effect: the script is on disk before the arguments that
        // name it are returned.
        if (!FileHelper::writeToFile(job.avsFile, script.toUtf8())) {
            fail(error, QCoreApplication::translate("FFmpegContext", "The AviSynth script %1 cannot be written.")
                            .arg(QDir::toNativeSeparators(job.avsFile)));
            return {};
        }
        arguments << QStringLiteral("-i") << job.avsFile;
    } else {
        // ffmpeg runs in the data folder: each input is named as the probe
        // found it, never relative to a folder ffmpeg is not in.
        for (const auto &input : job.inputs)
            arguments << QStringLiteral("-i") << probeKey(input.first);
        // The order of the "-i" options numbers the inputs: videos from 0, then the enabled
        // pictures, as addWatermarks counts them.
        for (const Watermark &watermark : job.prepared.effectiveWatermarks) {
            if (!watermark.enabled)
                continue;
            // Belongs to the GIF's own input, so it stands right before that "-i".
            if (FileHelper::isGifFile(watermark.imageFile))
                arguments << QStringLiteral("-ignore_loop") << QStringLiteral("0");
            arguments << QStringLiteral("-i") << watermark.imageFile;
        }
    }
    if (!job.preset.isEmpty())
        arguments << QStringLiteral("-preset") << job.preset;

    QString videoEncoder = videoCodecContext(VideoCodecType(job.videoCodec)).first;
    if (job.encodeMode == Gpu) {
        const QString hardware = HWCodecList::availableHWCodec(job.videoCodec);
        // The software encoder stays when no hardware one is available for the codec.
        if (!hardware.isEmpty())
            videoEncoder = hardware;
    }
    arguments << QStringLiteral("-vcodec") << videoEncoder << QStringLiteral("-acodec")
              << audioCodecContext(AudioCodecType(job.audioCodec)).first;
    // Tags and chapters of the sources stay out of the output; faststart moves the index to the
    // front of the file, so playback can begin before all of it is loaded.
    arguments << QStringLiteral("-map_metadata") << QStringLiteral("-1") << QStringLiteral("-map_chapters")
              << QStringLiteral("-1") << QStringLiteral("-movflags") << QStringLiteral("faststart");

    if (filterGraph) {
        // Either a graph or "-vf", never both: ffmpeg refuses a simple filter on a stream that
        // comes out of "-filter_complex". In a graph addInputs places yadif itself.
        FilterGraphBuilder(job, deinterlace).appendTo(arguments);
    } else if (deinterlace) {
        arguments << QStringLiteral("-vf") << QStringLiteral("yadif");
    }

    // Constant quality replaces both bit rates, the sound's included. Otherwise 1500000 gives
    // "1500k".
    if (job.encodeMode == Crf) {
        arguments << QStringLiteral("-crf") << QString::number(job.crf);
    } else {
        if (job.videoBitRate > 0)
            arguments << QStringLiteral("-vb") << QString::number(job.videoBitRate / 1000) + QLatin1Char('k');
        if (job.audioBitRate > 0)
            arguments << QStringLiteral("-ab") << QString::number(job.audioBitRate / 1000) + QLatin1Char('k');
    }
    // After the job's own options, since ffmpeg takes the last value of an option given twice.
    arguments << extra;

    QString output = job.outputFile;
    if (job.encodeMode == TwoPass) {
        // The job counts passes from 0, ffmpeg from 1. Any other value adds no "-pass".
        if (job.pass == 1) {
            arguments << QStringLiteral("-pass") << QStringLiteral("2");
        } else if (job.pass == 0) {
            // The first pass only writes its statistics; the null muxer takes
            // every codec, where a real container would refuse some.
            output = QStringLiteral("/dev/null");
            arguments << QStringLiteral("-pass") << QStringLiteral("1") << QStringLiteral("-f")
                      << QStringLiteral("null");
        }
    }
    // Runs once the extra arguments are in the list, because that is where these options can come
    // from.
    if (job.videoCodec != H264) {
        removeOptionPair(arguments, QStringLiteral("-profile:v"));
        removeOptionPair(arguments, QStringLiteral("-thread"));
    }
    if (job.videoCodec == VP9)
        arguments << QStringLiteral("-threads") << QStringLiteral("1");
    // AMR narrowband carries 8000 Hz mono only; standing after the extra arguments, these values
    // win.
    if (job.audioCodec == AMR_NB)
        arguments << QStringLiteral("-ar") << QStringLiteral("8000") << QStringLiteral("-ac") << QStringLiteral("1");
    // Options apply to the file named after them, so the output comes last.
    arguments << QStringLiteral("-y") << output;

    qDebug() << "FFmpegContext args:" << arguments.join(QLatin1Char(' '));
    return arguments;
}

QString FFmpegContext::escapeFilterPath(const QString &path)
{
    // Inner level, the filter's option list: a backslash keeps any character.
    static const QString optionSpecial = QStringLiteral("\\':=,[];");
    QString escaped;
    escaped.reserve(path.size() * 2);
    for (const QChar c : path) {
        // The name "it's.ass" becomes "it\'s.ass" here and "it\'\''s.ass" below. The two levels
        // have to run in this order: the other way round, the backslash and quotes of the outer
        // level would be escaped as if they were part of the name.
        if (optionSpecial.contains(c))
            escaped += QLatin1Char('\\');
        escaped += c;
    }
    // Outer level, the graph: between single quotes only a quote is special;
    // it closes the quote, goes through escaped and opens it again.
    escaped.replace(QLatin1Char('\''), QStringLiteral("'\\''"));
    return escaped;
}

QString FFmpegContext::filterLabelName(const QString &label)
{
    // The size test keeps a lone "[" or "]" unchanged; "[v0]" gives "v0" and "[]" gives empty
    // text.
    if (label.size() >= 2 && label.startsWith(QLatin1Char('[')) && label.endsWith(QLatin1Char(']')))
        return label.mid(1, label.size() - 2);
    return label;
}

QString FFmpegContext::rangesToEnableExpression(const QList<TimeRange> &ranges)
{
    // Each test is 1 or 0, so the sum is not zero when at least one range holds the time,
    // overlapping ranges included. (1000, 2500) and (9000, -1) give "between(t,1,2.5)+gte(t,9)".
    // No ranges give empty text, so the callers check for them first.
    QStringList tests;
    for (const TimeRange &range : ranges) {
        if (range.second == -1)
            tests.append(QStringLiteral("gte(t,%1)").arg(secondsText(range.first)));
        else
            tests.append(QStringLiteral("between(t,%1,%2)").arg(secondsText(range.first), secondsText(range.second)));
    }
    return tests.join(QLatin1Char('+'));
}
