// The AviSynth script of a job, as text.
#include "Media/FFmpegContext.h"

#include "Core/FileHelper.h"

#include <QCoreApplication>
#include <QDir>

#include <cmath>

namespace {

// Turns a job into AviSynth script text and puts it into a template. generateAvs works on a copy
// of the job: it prepares the copy, checks the file names that will be quoted, loads the template
// and lets AvsScriptWriter produce the body. The writer's steps share one script variable, final,
// which starts as the joined inputs and is then cut, given its advertisements and overlaid with
// watermarks. Frame numbers are left as expressions over finalFpsNum and finalFpsDen, so those two
// lines have to come before any cut or timed overlay. An empty result means failure.
const float squarePixelTolerance = 0.05f;
const QLatin1String lineEnd("\r\n");

// A name between triple quotes is taken as it is, whatever it holds, except
// three quotes in a row (the end of the string), a quote just before the
// closing ones (read as part of them) and a line break.
bool fitsTripleQuotes(const QString &name)
{
    return !name.contains(QLatin1String("\"\"\"")) && !name.endsWith(QLatin1Char('"'))
           && !name.contains(QLatin1Char('\n')) && !name.contains(QLatin1Char('\r'));
}

// Adds the quotes and checks nothing; generateAvs has passed the names through fitsTripleQuotes
// before the writer runs.
QString quoted(const QString &name)
{
    return QLatin1String("\"\"\"") + name + QLatin1String("\"\"\"");
}

// Seconds and factors in the general format with 6 significant digits.
QString number(double value)
{
    return QString::number(value, 'g', 6);
}

QString frameLine(const QString &name, int ms)
{
    return name + QStringLiteral("=Int(Float(finalFpsNum)/finalFpsDen*") + number(ms / 1000.0) + QLatin1Char(')');
}

// A percentage becomes a peak level, so 50 gives .Normalize(0.5). A negative value gives no text
// and leaves the sound as it is; 0 still writes a call.
QString normalizePiece(int percent)
{
    return percent >= 0 ? QStringLiteral(".Normalize(%1)").arg(number(percent / 100.0)) : QString();
}

// Collects the script in m_text, one step after another. The text is not cleared between calls, so
// content() is meant to run once per writer.
class AvsScriptWriter
{
public:
    explicit AvsScriptWriter(const FFmpegContext::Params &job)
        : m_job(job)
        , m_videoSource(job.avsVideoFilter == FFmpegContext::LSMASHSource ? QStringLiteral("LWLibavVideoSource")
                                                                          : QStringLiteral("FFVideoSource"))
        , m_audioSource(job.avsAudioFilter == FFmpegContext::LSMASHSource ? QStringLiteral("LWLibavAudioSource")
                                                                          : QStringLiteral("FFAudioSource"))
    {
        // Counts quarter turns clockwise. Any other value leaves m_rotation empty, which can be
        // appended to a clip expression without effect.
        switch (job.rotation) {
        case 1:
            m_rotation = QStringLiteral(".TurnRight()");
            break;
        case 2:
            m_rotation = QStringLiteral(".Turn180()");
            break;
        case 3:
            m_rotation = QStringLiteral(".TurnLeft()");
            break;
        default:
            break;
        }
    }

    // The order of the steps matters. The ranges are cut before the advertisements are added, so
    // range times count in the joined inputs and never cut an advertisement. The overlays come
    // last and count their times in the finished clip, a head advertisement included.
    QString content()
    {
        line(QStringLiteral("global outputWidth=%1").arg(m_job.videoWidth));
        line(QStringLiteral("global outputHeight=%1").arg(m_job.videoHeight));
        line(QString());
        addInputs();
        addRanges();
        if (m_job.adEnabled) {
            addAdvertisement(m_job.advertisement.headVideo, m_job.advertisement.headVideoVolume, true);
            addAdvertisement(m_job.advertisement.tailVideo, m_job.advertisement.tailVideoVolume, false);
        }
        addOverlays();
        return m_text;
    }

private:
    void line(const QString &text) { m_text += text + lineEnd; }

    QString subtitlePiece(const QString &file) const
    {
        return QStringLiteral(".TextSubMod(") + quoted(file) + QLatin1Char(')');
    }

    // Writes a video and an audio clip per input, numbered from 1, and joins them. The join needs
    // clips of the same frame size and pixel format, hence the resize and the conversion to 8-bit
    // YUV420.
    void addInputs()
    {
        const int w = m_job.videoWidth;
        const int h = m_job.videoHeight;
        QStringList joined;
        for (int index = 0; index < m_job.inputs.size(); ++index) {
            const int i = index + 1;
            // value() gives an empty record when there is none for this index. Its width then
            // reads as 0 and its audio as absent, so the input is resized and gets silence.
            const FFmpegContext::MediaInfo info = m_job.prepared.inputMediaInfos.value(index);
            line(QStringLiteral("videoFile%1=").arg(i) + quoted(m_job.inputs.at(index).first));
            // The file is opened once just to learn its frame rate; the line written below opens
            // it again with that rate stated, which gives a constant frame rate.
            line(QStringLiteral("video%1=%2(videoFile%1)").arg(i).arg(m_videoSource));
            line(QStringLiteral("fpsNum%1=FramerateNumerator(video%1)").arg(i));
            line(QStringLiteral("fpsDen%1=FramerateDenominator(video%1)").arg(i));
            QString video
                = QStringLiteral(
                      "video%1=%2(videoFile%1, fpsnum=fpsNum%1, fpsden=fpsDen%1).ConvertBits(8).ConvertToYUV420()")
                      .arg(i)
                      .arg(m_videoSource);
            if (info.value(MediaTool::Width).toInt() != w || info.value(MediaTool::Height).toInt() != h) {
                // A ratio of 1.04 is 0.04 away from 1 and counts as square pixels, while 1.07 does
                // not. A missing ratio reads as 0 and takes the second branch.
                const float ratio = info.value(MediaTool::SampleAspectRatio).toFloat();
                video += std::fabs(ratio - 1.0f) < squarePixelTolerance ? QStringLiteral(".getResize(0)")
                                                                        : QStringLiteral(".getResizeWithoutBorder(0)");
            }
            // Turning comes before the subtitles, so their text stays upright in the turned
            // picture.
            video += m_rotation;
            if (!m_job.inputs.at(index).second.isEmpty())
                video += subtitlePiece(m_job.inputs.at(index).second);
            if (m_job.adEnabled) {
                const FFmpegContext::Advertisement &ad = m_job.advertisement;
                // These are drawn on each input before the join, so their times start again with
                // every input.
                for (const QString &subtitle : {ad.headSubtitle, ad.bodySubtitle, ad.tailSubtitle}) {
                    if (!subtitle.isEmpty())
                        video += subtitlePiece(subtitle);
                }
            }
            line(video);

            QString audio;
            // An input without sound gets a silent track as long as its video, so that each joined
            // clip carries audio.
            if (!info.value(MediaTool::HasAudio).toBool()) {
                audio = QStringLiteral("audio%1=BlankClip(video%1, audio_rate=48000)").arg(i);
            } else if (m_job.adEnabled) {
                // A stereo downmix, as the advertisement clips have.
                audio = QStringLiteral("audio%1=%2(videoFile%1, layout=\"DL+DR\", rate=48000).ConvertAudioToFloat()")
                            .arg(i)
                            .arg(m_audioSource);
            } else {
                audio = QStringLiteral("audio%1=%2(videoFile%1, rate=48000).ConvertAudioToFloat()")
                            .arg(i)
                            .arg(m_audioSource);
            }
            line(audio + normalizePiece(m_job.volumePercent));
            joined.append(QStringLiteral("video%1.AudioDub(audio%1)").arg(i));
        }
        // Two inputs give final=video1.AudioDub(audio1)+video2.AudioDub(audio2).
        line(QStringLiteral("final=") + joined.join(QLatin1Char('+')));
        line(QStringLiteral("finalFpsNum=FramerateNumerator(final)"));
        line(QStringLiteral("finalFpsDen=FramerateDenominator(final)"));
    }

    // Writes the frame numbers of each kept range, then one line that joins the pieces. As final
    // is reassigned just once, after all the numbers, every range counts from the uncut clip. Trim
    // includes both of its end frames. Without ranges final stays whole.
    void addRanges()
    {
        QStringList pieces;
        for (int index = 0; index < m_job.timeRanges.size(); ++index) {
            const int k = index + 1;
            const FFmpegContext::TimeRange range = m_job.timeRanges.at(index);
            const QString start = QStringLiteral("cutStartFrame%1").arg(k);
            const QString end = QStringLiteral("cutEndFrame%1").arg(k);
            line(frameLine(start, range.first));
            // Trim's last frame 0 runs to the end of the clip.
            if (range.second == -1)
                line(end + QStringLiteral("=0"));
            else
                line(frameLine(end, range.second));
            pieces.append(QStringLiteral("final.Trim(%1, %2)").arg(start, end));
        }
        if (!pieces.isEmpty())
            line(QStringLiteral("final=") + pieces.join(QLatin1Char('+')));
    }

    // Puts one clip before or after final; an empty file name leaves final alone. ChangeFPS
    // repeats or drops frames to reach the rate of final, and the size, pixel format and audio are
    // brought in line so that the two can be joined.
    void addAdvertisement(const QString &file, int volumePercent, bool head)
    {
        if (file.isEmpty())
            return;
        const QString video = head ? QStringLiteral("headAdVideo") : QStringLiteral("tailAdVideo");
        const QString audio = head ? QStringLiteral("headAdAudio") : QStringLiteral("tailAdAudio");
        line(video + QLatin1Char('=') + m_videoSource + QLatin1Char('(') + quoted(file)
             + QStringLiteral(").getResizeWithoutBorder(0)") + m_rotation
             + QStringLiteral(".ChangeFPS(finalFpsNum,finalFpsDen).ConvertBits(8).ConvertToYUV420()"));
        line(audio + QLatin1Char('=') + m_audioSource + QLatin1Char('(') + quoted(file)
             + QStringLiteral(", layout=\"DL+DR\", rate=48000).ConvertAudioToFloat()") + normalizePiece(volumePercent));
        if (head)
            line(QStringLiteral("final = headAdVideo.AudioDub(headAdAudio) + final"));
        else
            line(QStringLiteral("final = final + tailAdVideo.AudioDub(tailAdAudio)"));
    }

    // Each watermark is laid over the result of the one before, so a later entry covers an earlier
    // one.
    void addOverlays()
    {
        const QList<FFmpegContext::Watermark> &list = m_job.prepared.effectiveWatermarks;
        for (int j = 0; j < list.size(); ++j) {
            const FFmpegContext::Watermark &watermark = list.at(j);
            if (!watermark.enabled)
                continue;
            // The number is the place in the list, disabled entries included, so names stay unique
            // but may skip numbers.
            const QString name = QStringLiteral("watermark%1").arg(j);
            // A GIF is read as video at the rate of final and looped, so that it lasts as long as
            // the clip. A still image is kept in RGB32 for its alpha channel, which ShowAlpha
            // turns into the mask.
            if (FileHelper::isGifFile(watermark.imageFile)) {
                line(name + QStringLiteral("=FFVideoSource(") + quoted(watermark.imageFile)
                     + QStringLiteral(", fpsnum=finalFpsNum, fpsden=finalFpsDen).Loop()"));
            } else {
                line(name + QStringLiteral("=ImageSource(") + quoted(watermark.imageFile)
                     + QStringLiteral(", pixel_type=\"RGB32\").ConvertToRGB32()"));
            }
            // The script divides whole numbers, so /2*2 rounds down to an even size: 101 becomes
            // 100.
            if (watermark.scaled) {
                line(QStringLiteral("%1=%1.LanczosResize(%2/2*2, %3/2*2)")
                         .arg(name)
                         .arg(watermark.width)
                         .arg(watermark.height));
            } else {
                line(QStringLiteral("%1=%1.LanczosResize(%1.Width/2*2, %1.Height/2*2)").arg(name));
            }
            QString overlay = QStringLiteral(".Overlay(%1, mask=%1.ShowAlpha(), ").arg(name);
            // A right margin is measured from the far edge: a final 1920 wide, a picture 200 wide
            // and a margin of 20 give x=1700. The vertical position works the same way.
            overlay += watermark.alignLeft
                ? QStringLiteral("x=%1, ").arg(watermark.xMargin)
                : QStringLiteral("x=final.Width-%1.Width-%2, ").arg(name).arg(watermark.xMargin);
            overlay += watermark.alignTop
                ? QStringLiteral("y=%1)").arg(watermark.yMargin)
                : QStringLiteral("y=final.Height-%1.Height-%2)").arg(name).arg(watermark.yMargin);
            if (watermark.showRanges.isEmpty()) {
                line(QStringLiteral("final=final") + overlay);
                continue;
            }
            // Each pass rebuilds final with its frames in the same places, so the frame numbers of
            // the next range still hold.
            for (int r = 0; r < watermark.showRanges.size(); ++r) {
                const FFmpegContext::TimeRange range = watermark.showRanges.at(r);
                const QString start = QStringLiteral("wm%1StartFrame%2").arg(j).arg(r);
                const QString end = QStringLiteral("wm%1EndFrame%2").arg(j).arg(r);
                const QString left = QStringLiteral("wm%1LeftPart%2").arg(j).arg(r);
                line(frameLine(start, range.first));
                // An open end shows the picture to the last frame.
                if (range.second == -1)
                    line(end + QStringLiteral("=final.FrameCount()-1"));
                else
                    line(frameLine(end, range.second));
                // With start 50 and end 100, frames 0 to 50 stay plain and 51 to 100 get the
                // picture, as the overlay call binds to the second Trim alone. Start 0 needs its
                // own branch because Trim(0, 0) would return the whole clip.
                line(left + QLatin1Char('=') + start + QStringLiteral(">0?final.Trim(0, ") + start
                     + QStringLiteral(")+final.Trim(") + start + QStringLiteral("+1, ") + end + QLatin1Char(')')
                     + overlay + QStringLiteral(":final.Trim(") + start + QStringLiteral(", ") + end
                     + QLatin1Char(')') + overlay);
                // Adds the untouched rest, from frame 101 in that example, since a last frame of 0
                // means the end of the clip.
                line(QStringLiteral("final=") + left + QStringLiteral(" + final.Trim(") + end
                     + QStringLiteral("+1, 0)"));
            }
        }
    }

    // A reference, not a copy: the job has to outlive the writer.
    const FFmpegContext::Params &m_job;
    const QString m_videoSource;
    const QString m_audioSource;
    QString m_rotation;
    QString m_text;
};

// Every file name the script will quote.
QStringList quotedNames(const FFmpegContext::Params &job)
{
    // A name newly passed to quoted() has to be added here too, or it goes unchecked. Names of
    // disabled advertisements and watermarks are left out, so they cannot stop a job. Empty names
    // pass the check.
    QStringList names;
    for (const auto &input : job.inputs)
        names << input.first << input.second;
    if (job.adEnabled) {
        const FFmpegContext::Advertisement &ad = job.advertisement;
        names << ad.headVideo << ad.tailVideo << ad.headSubtitle << ad.bodySubtitle << ad.tailSubtitle;
    }
    for (const FFmpegContext::Watermark &watermark : job.prepared.effectiveWatermarks) {
        if (watermark.enabled)
            names << watermark.imageFile;
    }
    return names;
}

} // namespace

QString FFmpegContext::generateAvs(const Params &params, QString *error)
{
    Params job = params;
    // Has to come first: the name check and the writer both read job.prepared.
    if (!prepare(job, error))
        return QString();
    // The first unfit name ends the run before any script text is built.
    for (const QString &name : quotedNames(job)) {
        if (fitsTripleQuotes(name))
            continue;
        if (error) {
            *error = QCoreApplication::translate("FFmpegContext",
                                                 "The name %1 cannot be written into an AviSynth script: it holds a "
                                                 "line break or three double quotes in a row, or ends with a double "
                                                 "quote.")
                         .arg(QDir::toNativeSeparators(name));
        }
        return QString();
    }
    const QString templateText = FileHelper::readFromFile(QStringLiteral(":/avs/template.avs"));
    if (templateText.isEmpty()) {
        if (error)
            *error = QCoreApplication::translate("FFmpegContext", "The AviSynth script template is missing.");
        return QString();
    }
    QString script = templateText;
    script.replace(QLatin1String("%CONTENT_PLACEHOLDER%"), AvsScriptWriter(job).content());
    return script;
}
