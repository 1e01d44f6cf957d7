// Kept time ranges as text, expected durations and the cache copies of
// subtitles.
#include "Media/FFmpegContext.h"

#include "Core/Common.h"
#include "Core/TextCodecDetector.h"
#include "Subtitle/SubtitleParserBase.h"
#include "Subtitle/SubtitleParserFactory.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTime>
#include <QUuid>

#include <memory>

namespace {

const int lastMsOfDay = 86399999;

// Either two-digit or one-digit hours; anything else reads as 0.
int parseRangeTime(const QString &text)
{
    QTime time = QTime::fromString(text, QStringLiteral("hh:mm:ss,zzz"));
    if (!time.isValid())
        time = QTime::fromString(text, QStringLiteral("h:mm:ss,zzz"));
    return time.isValid() ? time.msecsSinceStartOfDay() : 0;
}

QString rangeTimeText(int ms)
{
    if (ms < 0 || ms > lastMsOfDay)
        return QString();
    return QTime::fromMSecsSinceStartOfDay(ms).toString(QStringLiteral("hh:mm:ss,zzz"));
}

int durationOf(const QString &path)
{
    return MediaTool::mediaInfo(path).value(MediaTool::Duration).toInt();
}

QString shown(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

} // namespace

void FFmpegContext::parseTimeRanges(const QString &text, QList<TimeRange> &ranges)
{
    ranges.clear();
    const QStringList pieces = text.trimmed().split(QLatin1Char(';'));
    for (const QString &piece : pieces) {
        const QStringList fields = piece.trimmed().split(QLatin1Char('-'));
        if (fields.size() != 2)
            continue;
        const int start = fields.at(0) == QLatin1String("0") ? 0 : parseRangeTime(fields.at(0));
        const int end = fields.at(1).isEmpty() ? -1 : parseRangeTime(fields.at(1));
        ranges.append({start, end});
    }
}

QString FFmpegContext::timeRangesToString(const QList<TimeRange> &ranges)
{
    QStringList pieces;
    for (const TimeRange &range : ranges)
        pieces.append(rangeTimeText(range.first) + QLatin1Char('-') + rangeTimeText(range.second));
    return pieces.join(QLatin1Char(';'));
}

int FFmpegContext::calDuration(const Params &params)
{
    // A prepared record already holds the summaries: no second probe.
    const PreparedParams &prepared = params.prepared;
    const bool known =
        (prepared.isPrepared || prepared.mediaProbed) && prepared.inputMediaInfos.size() == params.inputs.size();
    int total = 0;
    for (int i = 0; i < params.inputs.size(); ++i)
        total += known ? prepared.inputMediaInfos.at(i).value(MediaTool::Duration).toInt()
                       : durationOf(params.inputs.at(i).first);
    if (!params.timeRanges.isEmpty()) {
        int kept = 0;
        for (const TimeRange &range : params.timeRanges) {
            // An open end keeps the rest of the joined input.
            kept += range.second == -1 ? qMax(0, total - range.first) : range.second - range.first;
        }
        total = qMin(total, kept);
    }
    if (params.adEnabled) {
        if (!params.advertisement.headVideo.isEmpty())
            total += known ? prepared.headAdMediaInfo.value(MediaTool::Duration).toInt()
                           : durationOf(params.advertisement.headVideo);
        if (!params.advertisement.tailVideo.isEmpty())
            total += known ? prepared.tailAdMediaInfo.value(MediaTool::Duration).toInt()
                           : durationOf(params.advertisement.tailVideo);
    }
    return total;
}

int FFmpegContext::calDuration(const QStringList &arguments)
{
    const QString input = Common::nextString(arguments, QStringLiteral("-i"));
    if (input.isEmpty())
        return 0;
    const QString seconds = Common::nextString(arguments, QStringLiteral("-t"));
    if (!seconds.isEmpty())
        return int(seconds.toDouble() * 1000);
    return durationOf(input);
}

QString FFmpegContext::uuidFileName(const QString &path)
{
    return QUuid::createUuid().toString() + QLatin1Char('.') + QFileInfo(path).suffix();
}

namespace {

// A cache copy is a new file of a name of its own that only this job reads:
// written in place and without the disk sync of FileHelper::writeToFile,
// which on a busy disk held the start of every job with a subtitle. A write
// that fails leaves no copy.
bool writeCacheCopy(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return false;
    const bool written = file.write(bytes) == bytes.size() && file.flush();
    file.close();
    if (written && file.error() == QFileDevice::NoError)
        return true;
    file.remove();
    return false;
}

} // namespace

QString FFmpegContext::relocateSubtitle(const QString &path, int offsetMs, QString *error)
{
    const auto fail = [error](const QString &message) {
        if (error)
            *error = message;
        return QString();
    };
    const QString cache = Common::avsCachePath();
    if (!QDir().mkpath(cache)) {
        return fail(QCoreApplication::translate("FFmpegContext", "The cache folder %1 cannot be created.")
                        .arg(shown(cache)));
    }
    const QString copy = cache + QLatin1Char('/') + uuidFileName(path);

    QString text;
    QString readError;
    if (TextCodecDetector::fileToString(path, text, &readError).isEmpty()) {
        return fail(QCoreApplication::translate("FFmpegContext", "The subtitle %1 cannot be read: %2")
                        .arg(shown(path), readError));
    }
    // ffmpeg would refuse the copy naming only the cache file, or burn in
    // nothing and call it done.
    if (QString(text).remove(QChar(0xFEFF)).trimmed().isEmpty()) {
        return fail(QCoreApplication::translate("FFmpegContext", "The subtitle %1 is empty; the job was not run.")
                        .arg(shown(path)));
    }
    if (offsetMs != 0) {
        std::unique_ptr<SubtitleParserBase> parser(SubtitleParserFactory::createFromFile(path));
        // One language and no translation, so that each line's text stays whole.
        SubCtx::SubtitleTranslation oneLanguage;
        oneLanguage.originalLanguage = Common::English;
        oneLanguage.translationLanguage = Common::NoLanguage;
        oneLanguage.translationFirst = true;
        parser->setSubtitleTranslation(oneLanguage);
        SubCtx::SubtitleData document;
        if (!parser->parse(text, document)) {
            return fail(QCoreApplication::translate("FFmpegContext", "The subtitle %1 cannot be read as subtitles.")
                            .arg(shown(path)));
        }
        for (SubCtx::SubtitleDialog &line : document.dialogs) {
            line.start += offsetMs;
            line.end += offsetMs;
        }
        text.clear();
        parser->output(document, text);
    }
    if (!writeCacheCopy(copy, QByteArray("\xEF\xBB\xBF") + text.toUtf8())) {
        return fail(QCoreApplication::translate("FFmpegContext", "The subtitle %1 cannot be copied to %2.")
                        .arg(shown(path), shown(copy)));
    }
    return copy;
}
