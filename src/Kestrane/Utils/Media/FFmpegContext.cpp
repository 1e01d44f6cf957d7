// Job preparation: media summaries and cache copies made once per job.
#include "Media/FFmpegContext.h"

#include "Core/Common.h"
#include "Core/FileHelper.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtConcurrent/QtConcurrentMap>

#include <functional>

namespace {

// The copy keeps ffmpeg and AviSynth away from the user's file name; a copy
// that fails names the user's file, since the cache name means nothing to them.
bool copyPicture(QString &imageFile, QString *error)
{
    const QString copy = Common::avsCachePath() + QLatin1Char('/') + FFmpegContext::uuidFileName(imageFile);
    const bool copied = QFile::copy(imageFile, copy);
    if (!copied && error) {
        *error = QCoreApplication::translate("FFmpegContext", "The picture %1 cannot be copied to %2.")
                     .arg(QDir::toNativeSeparators(imageFile), QDir::toNativeSeparators(copy));
    }
    imageFile = copy;
    return copied;
}

bool relocateInPlace(QString &subtitle, int offsetMs, QString *error)
{
    if (subtitle.isEmpty())
        return true;
    const QString copy = FFmpegContext::relocateSubtitle(subtitle, offsetMs, error);
    if (copy.isEmpty())
        return false;
    subtitle = copy;
    return true;
}

} // namespace

bool FFmpegContext::prepare(Params &params, QString *error)
{
    if (params.prepared.isPrepared)
        return true;
    // Worked on a copy, so that a failure leaves the caller's record as it was.
    Params work = params;
    PreparedParams &prepared = work.prepared;
    probeMedia(work);
    Advertisement &ad = work.advertisement;

    const QString cache = Common::avsCachePath();
    if (!QDir().mkpath(cache)) {
        if (error) {
            *error = QCoreApplication::translate("FFmpegContext", "The cache folder %1 cannot be created.")
                         .arg(QDir::toNativeSeparators(cache));
        }
        return false;
    }
    for (auto &input : work.inputs) {
        if (!relocateInPlace(input.second, 0, error))
            return false;
    }
    for (Watermark &watermark : work.watermarks) {
        if (watermark.imageFile.isEmpty())
            continue;
        // A disabled picture is copied too but never used, so its failure
        // does not stop the job.
        if (!copyPicture(watermark.imageFile, watermark.enabled ? error : nullptr) && watermark.enabled)
            return false;
    }
    if (work.adEnabled) {
        if (!relocateInPlace(ad.headSubtitle, ad.headSubtitleStart, error)
            || !relocateInPlace(ad.bodySubtitle, ad.bodySubtitleStart, error)
            || !relocateInPlace(ad.tailSubtitle, ad.tailSubtitleStart, error)) {
            return false;
        }
        if (ad.watermark.enabled && !ad.watermark.imageFile.isEmpty() && !copyPicture(ad.watermark.imageFile, error))
            return false;
    }

    prepared.effectiveWatermarks = work.watermarks;
    if (work.adEnabled && ad.watermark.enabled) {
        Watermark shifted = ad.watermark;
        // Its times are those of the job's own video; the head video comes first.
        if (!ad.headVideo.isEmpty()) {
            const int head = prepared.headAdMediaInfo.value(MediaTool::Duration).toInt();
            for (TimeRange &range : shifted.showRanges) {
                range.first += head;
                if (range.second != -1)
                    range.second += head;
            }
        }
        prepared.effectiveWatermarks.append(shifted);
    }
    prepared.isPrepared = true;
    params = work;
    return true;
}

void FFmpegContext::probeMedia(Params &params)
{
    PreparedParams &prepared = params.prepared;
    if ((prepared.isPrepared || prepared.mediaProbed) && prepared.inputMediaInfos.size() == params.inputs.size())
        return;
    QStringList videos;
    for (const auto &input : params.inputs)
        videos << input.first;
    const Advertisement &ad = params.advertisement;
    const bool head = params.adEnabled && !ad.headVideo.isEmpty();
    const bool tail = params.adEnabled && !ad.tailVideo.isEmpty();
    if (head)
        videos << ad.headVideo;
    if (tail)
        videos << ad.tailVideo;
    QStringList distinct;
    QList<int> slotOf;
    for (const QString &video : qAsConst(videos)) {
        const QString file = probeKey(video);
        int slot = distinct.indexOf(file);
        if (slot < 0) {
            slot = distinct.size();
            distinct << file;
        }
        slotOf << slot;
    }
    // Each probe mostly waits for its ffprobe, so several at once cost the
    // job little more than the slowest one.
    const std::function<MediaInfo(const QString &)> probe = [](const QString &file) {
        return MediaTool::mediaInfo(file);
    };
    const QList<MediaInfo> infos = distinct.size() == 1
                                       ? QList<MediaInfo>{probe(distinct.first())}
                                       : QtConcurrent::blockingMapped<QList<MediaInfo>>(distinct, probe);
    prepared.inputMediaInfos.clear();
    for (int i = 0; i < params.inputs.size(); ++i)
        prepared.inputMediaInfos << infos.at(slotOf.at(i));
    int next = params.inputs.size();
    if (head)
        prepared.headAdMediaInfo = infos.at(slotOf.at(next++));
    if (tail)
        prepared.tailAdMediaInfo = infos.at(slotOf.at(next));
    prepared.mediaProbed = true;
}

QString FFmpegContext::probeKey(const QString &video)
{
    // ffprobe resolves the name as mediaInfo does.
    return video.isEmpty() ? video : QFileInfo(video).absoluteFilePath();
}

bool FFmpegContext::needsAviSynth(const Params &params)
{
    return params.useAvs || (!params.inputs.isEmpty() && FileHelper::isAvsFile(params.inputs.first().first));
}
