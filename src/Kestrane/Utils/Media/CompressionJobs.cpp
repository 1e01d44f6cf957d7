/*
 * Builds the record that one queued compression runs from, checks a queue before it runs, and
 * stores the queue-wide options as JSON. jobFor lays the queue's values over a copy of the task,
 * then lets applyProbe replace those to be kept from the source. outputClashes compares files
 * through fileKey, which resolves a relative path against the process's current folder, so
 * relative outputs have to go through resolvedOutput first. The checks answer with translated
 * sentences, and an empty answer means that no fault was found.
 */
#include "Media/CompressionJobs.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QImageReader>
#include <QJsonDocument>

namespace {

// Ties an FFmpegContext mode to its text. encodeModeOf and encodeModeName search the same rows, so
// the two directions cannot disagree.
struct ModeName
{
    int mode;
    const char *name;
};

// toJson stores these texts, so changing one makes encodeModeOf answer -1 for options that were
// stored with the old text.
const ModeName modeNames[] = {
    {FFmpegContext::Abr, "abr"},
    {FFmpegContext::Gpu, "gpu"},
    {FFmpegContext::TwoPass, "2pass"},
    {FFmpegContext::Crf, "crf"},
};

// One spelling per file: an existing file by its canonical path (links and
// "./" reach the same key), a file to be made by its folder's canonical path
// and its name.
QString fileKey(const QString &path)
{
    const QFileInfo info(path);
    if (info.exists())
        return info.canonicalFilePath();
    // canonicalFilePath is empty for a file that does not exist, so only the folder can be
    // resolved here. With /v a link to /data, a new "/v/./a.mp4" gets the key "/data/a.mp4".
    const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
    if (!folder.isEmpty())
        return folder + QLatin1Char('/') + info.fileName();
    // The folder is missing too, so links stay unresolved and only ".", ".." and doubled slashes
    // are folded.
    return QDir::cleanPath(info.absoluteFilePath());
}

// An attribute the probe lacks arrives as an invalid QVariant and counts as 0.
int intOf(const QVariant &value)
{
    return value.isValid() ? value.toInt() : 0;
}

} // namespace

// The keys must stay equal to those fromJson reads: a key it does not find gives a default there,
// without any error.
QByteArray CompressionQueueOptions::toJson() const
{
    QJsonObject object;
    object.insert(QStringLiteral("encodeMode"), encodeMode);
    object.insert(QStringLiteral("crfValue"), crfValue);
    object.insert(QStringLiteral("keepBitRate"), keepBitRate);
    object.insert(QStringLiteral("videoBitRate"), videoBitRate);
    object.insert(QStringLiteral("audioBitRate"), audioBitRate);
    object.insert(QStringLiteral("keepResolution"), keepResolution);
    object.insert(QStringLiteral("videoWidth"), videoWidth);
    object.insert(QStringLiteral("videoHeight"), videoHeight);
    object.insert(QStringLiteral("watermarkEnabled"), watermarkEnabled);
    object.insert(QStringLiteral("extraArgs"), extraArgs);
    object.insert(QStringLiteral("useAvsEnabled"), useAvsEnabled);
    object.insert(QStringLiteral("adEnabled"), adEnabled);
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

bool CompressionQueueOptions::fromJson(const QByteArray &json)
{
    // Malformed text gives a null document and an array gives one without an object; both become
    // an empty object here.
    const QJsonObject object = QJsonDocument::fromJson(json).object();
    // Leaving before the first assignment is what keeps the options untouched on failure.
    if (object.isEmpty())
        return false;
    encodeMode = object.value(QStringLiteral("encodeMode")).toString();
    // QJsonValue does not convert text to a number: "crfValue":"23" reads as 0, just like a
    // missing key.
    crfValue = object.value(QStringLiteral("crfValue")).toInt();
    keepBitRate = object.value(QStringLiteral("keepBitRate")).toBool();
    videoBitRate = object.value(QStringLiteral("videoBitRate")).toString();
    audioBitRate = object.value(QStringLiteral("audioBitRate")).toString();
    keepResolution = object.value(QStringLiteral("keepResolution")).toBool();
    videoWidth = object.value(QStringLiteral("videoWidth")).toString();
    videoHeight = object.value(QStringLiteral("videoHeight")).toString();
    watermarkEnabled = object.value(QStringLiteral("watermarkEnabled")).toBool();
    extraArgs = object.value(QStringLiteral("extraArgs")).toString();
    useAvsEnabled = object.value(QStringLiteral("useAvsEnabled")).toBool();
    adEnabled = object.value(QStringLiteral("adEnabled")).toBool();
    return true;
}

// The comparison is exact and case-sensitive, so "CRF" gives -1, and so does empty text.
int CompressionQueueOptions::encodeModeOf(const QString &name)
{
    for (const ModeName &row : modeNames) {
        if (name == QLatin1String(row.name))
            return row.mode;
    }
    return -1;
}

QString CompressionQueueOptions::encodeModeName(int encodeMode)
{
    for (const ModeName &row : modeNames) {
        if (row.mode == encodeMode)
            return QLatin1String(row.name);
    }
    return QString();
}

FFmpegContext::Params CompressionJobs::jobFor(const FFmpegContext::Params &task,
                                              const FFmpegContext::Params &queueParams, bool keepBitRate,
                                              bool keepResolution, const FFmpegContext::MediaInfo &probe,
                                              const QString &avsFile)
{
    // Starting from a copy keeps the task's inputs, output and ranges; a queue-wide field takes
    // effect only if it is assigned below.
    FFmpegContext::Params job = task;
    job.encodeMode = queueParams.encodeMode;
    job.pass = queueParams.pass;
    job.crf = queueParams.crf;
    job.videoBitRate = queueParams.videoBitRate;
    job.audioBitRate = queueParams.audioBitRate;
    job.videoWidth = queueParams.videoWidth;
    job.videoHeight = queueParams.videoHeight;
    // Must follow the copying of the queue's rates and size, which would otherwise overwrite the
    // source's. With keepResolution, a queue width of 1280 and a source width of 1920 give 1920.
    applyProbe(job, keepBitRate, keepResolution, probe);
    job.watermarks = queueParams.watermarks;
    job.useAvs = queueParams.useAvs;
    // A script name passed while AviSynth is off is dropped, so the job never names a script it
    // does not use.
    job.avsFile = queueParams.useAvs ? avsFile : QString();
    job.adEnabled = queueParams.adEnabled;
    job.advertisement = queueParams.advertisement;
    job.extraArguments = queueParams.extraArguments;
    return job;
}

// Each switch replaces its pair as a whole: if the probe has a width but no height, the job gets
// that width and a height of 0, not the queue's height.
void CompressionJobs::applyProbe(FFmpegContext::Params &job, bool keepBitRate, bool keepResolution,
                                 const FFmpegContext::MediaInfo &probe)
{
    if (keepBitRate) {
        job.videoBitRate = intOf(probe.value(MediaTool::VideoBitRate));
        job.audioBitRate = intOf(probe.value(MediaTool::AudioBitRate));
    }
    if (keepResolution) {
        job.videoWidth = intOf(probe.value(MediaTool::Width));
        job.videoHeight = intOf(probe.value(MediaTool::Height));
    }
}

QStringList CompressionJobs::outputClashes(const QList<CompressionTask> &tasks, int onlyRow)
{
    QStringList faults;
    // A negative onlyRow lets every pair through.
    const auto involved = [onlyRow](int first, int second) {
        return onlyRow < 0 || first == onlyRow || second == onlyRow;
    };
    QHash<QString, int> outputRows;
    QHash<QString, int> videoRows;
    QHash<QString, int> subtitleRows;
    // All inputs are gathered before any output is checked, so an output also clashes with the
    // video or subtitle of a later row.
    for (int row = 0; row < tasks.size(); ++row) {
        if (!tasks.at(row).video().isEmpty())
            videoRows.insert(fileKey(tasks.at(row).video()), row);
        if (!tasks.at(row).subtitle().isEmpty())
            subtitleRows.insert(fileKey(tasks.at(row).subtitle()), row);
    }
    for (int row = 0; row < tasks.size(); ++row) {
        const QString output = tasks.at(row).params.outputFile;
        // Tasks without an output would otherwise share one key and be reported against each
        // other.
        if (output.isEmpty())
            continue;
        const QString key = fileKey(output);
        // Only the first row writing a file is remembered. If rows 1, 2 and 3 share an output, the
        // faults name 1 and 2, then 1 and 3, but not 2 and 3.
        const auto earlier = outputRows.constFind(key);
        if (earlier != outputRows.constEnd() && involved(earlier.value(), row))
            faults << tr("Rows %1 and %2 write the same output \"%3\".").arg(earlier.value() + 1).arg(row + 1).arg(output);
        else if (earlier == outputRows.constEnd())
            outputRows.insert(key, row);
        // The row itself is not excluded, so a task that would overwrite its own video is reported
        // too.
        const auto video = videoRows.constFind(key);
        if (video != videoRows.constEnd() && involved(video.value(), row))
            faults << tr("The output \"%1\" of row %2 is the video of row %3.").arg(output).arg(row + 1).arg(video.value() + 1);
        const auto subtitle = subtitleRows.constFind(key);
        if (subtitle != subtitleRows.constEnd() && involved(subtitle.value(), row))
            faults << tr("The output \"%1\" of row %2 is the subtitle of row %3.")
                          .arg(output)
                          .arg(row + 1)
                          .arg(subtitle.value() + 1);
    }
    return faults;
}

QString CompressionJobs::overlayFault(const FFmpegContext::Watermark &watermark)
{
    if (!watermark.enabled)
        return QString();
    if (watermark.imageFile.isEmpty())
        return tr("The watermark is on but has no picture; choose one with \"Watermark\" or turn it off.");
    const QFileInfo file(watermark.imageFile);
    const QString shown = QDir::toNativeSeparators(watermark.imageFile);
    // Qt's reader calls a missing file an "Unknown error": say what is wrong.
    if (!file.exists())
        return tr("The watermark picture \"%1\" does not exist.").arg(shown);
    // A folder passes the exists test, so it needs its own message.
    if (!file.isFile())
        return tr("The watermark picture \"%1\" is not a file.").arg(shown);
    QImageReader reader(watermark.imageFile);
    // Both texts go in with a single arg call, so a "%2" inside the path is not taken for a
    // placeholder.
    if (!reader.canRead())
        return tr("The watermark picture \"%1\" cannot be read: %2").arg(shown, reader.errorString());
    return QString();
}

QString CompressionJobs::resolvedOutput(const QString &output, const QString &video)
{
    if (output.isEmpty() || video.isEmpty() || QFileInfo(output).isAbsolute())
        return output;
    const QString folder = QFileInfo(video).absolutePath();
    // cleanPath folds the joined path: "../a.mp4" for the video "/media/in/b.mkv" gives
    // "/media/a.mp4".
    return QDir::toNativeSeparators(QDir::cleanPath(QDir(folder).absoluteFilePath(output)));
}
