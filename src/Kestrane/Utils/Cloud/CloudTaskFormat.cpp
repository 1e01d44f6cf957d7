/*
 * Converts between a cloud task's JSON and the program's own structures, and names and builds the
 * local file of a part. Incoming objects are read leniently: a missing or mistyped field becomes a
 * default instead of an error, so callers get a result for any input. The same document type runs
 * through both directions: partLinesFromJson creates it, while pushLines and partFileBytes turn
 * one into JSON or SRT bytes.
 */
#include "CloudTaskFormat.h"

#include "Base/SubCtxAssText.h"
#include "Subtitle/SubtitleParserBase.h"
#include "Subtitle/SubtitleParserFactory.h"
#include "Text/TextHelper.h"

#include <QDir>

#include <algorithm>
#include <memory>

namespace CloudTaskFormat {

namespace {

// Also gives 0 for a number sent as a string, one with a fraction, or one outside the int range.
int intOf(const QJsonObject &object, const char *key)
{
    return object.value(QLatin1String(key)).toInt(0);
}

// The service sends its stamps as JSON numbers (doubles); a fraction is cut.
qint64 stampOf(const QJsonValue &value)
{
    // Goes through double because toInt would return its default for a stamp too large for an int,
    // such as 3000000000.
    return value.isDouble() ? qint64(value.toDouble()) : 0;
}

} // namespace

OnlinePart partFromJson(const QJsonObject &object)
{
    OnlinePart part;
    part.partId = intOf(object, "partId");
    part.partName = object.value(QStringLiteral("partName")).toString();
    part.transMid = intOf(object, "transMid");
    part.transName = object.value(QStringLiteral("transName")).toString();
    part.lastModifyTime = stampOf(object.value(QStringLiteral("lastModifyTimeNum")));
    part.currentProcess = object.value(QStringLiteral("currentProcess")).toString();
    return part;
}

OnlineSnapshot snapshotFromJson(const QJsonObject &object)
{
    OnlineSnapshot snapshot;
    snapshot.snapId = intOf(object, "snapId");
    snapshot.versionName = object.value(QStringLiteral("versionName")).toString();
    return snapshot;
}

// An object without the key reads as 0 and so is not current.
bool isCurrentSnapshot(const QJsonObject &object)
{
    return intOf(object, "isCurrentSnap") == 1;
}

PartLines partLinesFromJson(const QJsonArray &lines)
{
    PartLines result;
    result.document.type = SubCtx::Srt;
    result.document.dialogs.reserve(lines.size());
    bool anyIndex = false;
    int smallestIndex = 0;
    for (const QJsonValue &value : lines) {
        // An element that is not an object becomes an empty line with index 0 instead of being
        // skipped, so rows keep their array positions.
        const QJsonObject object = value.toObject();
        SubCtx::SubtitleDialog line;
        line.subIndex = intOf(object, "subIndex");
        line.transId = intOf(object, "transId");
        line.start = intOf(object, "startTime");
        line.end = intOf(object, "endTime");
        line.text.translation = object.value(QStringLiteral("transText")).toString();
        line.text.original = object.value(QStringLiteral("origText")).toString();
        const int duration = line.end - line.start;
        // Lines of no length or of half a minute and more are stray marks,
        // not speech: they would stretch the part over its neighbours.
        if (duration >= 1 && duration <= 29999) {
            const int low = std::min(line.start, line.end);
            const int high = std::max(line.start, line.end);
            // The first counted line sets the span outright; a minimum taken against the initial
            // -1 would stay at -1.
            result.spanStart = result.hasSpan ? std::min(result.spanStart, low) : low;
            result.spanEnd = result.hasSpan ? std::max(result.spanEnd, high) : high;
            result.hasSpan = true;
        }
        // The flag serves the same purpose for the index: starting from 0, indexes 7, 5 and 9
        // would give 0 instead of 5.
        smallestIndex = anyIndex ? std::min(smallestIndex, line.subIndex) : line.subIndex;
        anyIndex = true;
        if (!line.text.translation.isEmpty())
            result.untranslated = false;
        result.document.dialogs.append(line);
    }
    result.firstSubIndex = anyIndex ? smallestIndex : 1;
    return result;
}

QJsonArray pushLines(const SubCtx::SubtitleData &document, const SubCtx::SubtitleTranslation &translation)
{
    QJsonArray subs;
    for (const SubCtx::SubtitleDialog &line : document.dialogs) {
        // Copies, because the clean-up edits in place and the line's own texts are sent unchanged.
        // For an original "{\i1}Hello" without a translation, the text goes out with its code
        // while charNum is 5.
        QString original = line.text.original;
        QString translated = line.text.translation;
        SubCtx::clearAssStyleForLine(original);
        SubCtx::clearAssStyleForLine(translated);
        subs.append(QJsonObject{
            {QStringLiteral("subIndex"), 0},
            {QStringLiteral("startTime"), line.start},
            {QStringLiteral("endTime"), line.end},
            {QStringLiteral("transText"), line.text.translation},
            {QStringLiteral("origText"), line.text.original},
            {QStringLiteral("isMark"), 0},
            {QStringLiteral("lineNum"), 0},
            {QStringLiteral("origWords"), TextHelper::countWords(original, Common::Language(translation.originalLanguage))},
            {QStringLiteral("transWords"), TextHelper::countWords(translated, Common::Language(translation.translationLanguage))},
            {QStringLiteral("origChars"), TextHelper::calMaxLine(original)},
            {QStringLiteral("transChars"), TextHelper::calMaxLine(translated)},
            {QStringLiteral("charNum"), original.size() + translated.size()},
            {QStringLiteral("parentId"), 0},
        });
    }
    return subs;
}

// Only builds the path and creates no folder. The snapshot id is part of the name, so versions of
// one part do not overwrite each other: task 7, part 3, snapshot 12 gives
// "tasks/task7/part_3_snapshot_12.srt" under the data path.
QString partFilePath(const QString &userDataPath, int taskId, int partId, int snapId)
{
    return QDir::toNativeSeparators(QStringLiteral("%1/tasks/task%2/part_%3_snapshot_%4.srt")
                                        .arg(userDataPath)
                                        .arg(taskId)
                                        .arg(partId)
                                        .arg(snapId));
}

QByteArray partFileBytes(const SubCtx::SubtitleData &document, const SubCtx::SubtitleTranslation &translation)
{
    // The pointer owns the writer made by the factory and frees it on return. The language pair is
    // set before output so that it is in place when the text is produced.
    std::unique_ptr<SubtitleParserBase> writer(SubtitleParserFactory::create(SubCtx::Srt));
    writer->setSubtitleTranslation(translation);
    QString text;
    writer->output(document, text);
    // The mark is added as raw bytes because toUtf8 writes none.
    return QByteArrayLiteral("\xEF\xBB\xBF") + text.toUtf8();
}

} // namespace CloudTaskFormat
