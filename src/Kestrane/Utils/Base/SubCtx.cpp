/*
 * Gives subtitle lines their identity, defaults, comparison and stream form, and converts file
 * names, clock texts and bilingual texts. Several functions form pairs that must change together:
 * operator<< with operator>>, guessSubtitleType with guessedSubtitleSuffixes, msecsToTimeString
 * with timeStringToMSecs, and joinSubtitleText with pickSubtitleLines. The only value kept and
 * changed across calls is the id counter in newDialogId.
 */
#include "SubCtx.h"

#include "Base/SubtitleFormat.h"

#include <QAtomicInteger>
#include <QRegularExpression>

namespace SubCtx {

SubtitleDialog::SubtitleDialog()
{
    fillDefaultDialogAttributes(*this);
}

quint64 newDialogId()
{
    static QBasicAtomicInteger<quint64> counter = Q_BASIC_ATOMIC_INITIALIZER(0);
    // fetchAndAdd returns the old value, so adding 1 makes the first id 1 and leaves 0 to mean "no
    // id". Relaxed order is enough, since the ids need only be unique.
    return counter.fetchAndAddRelaxed(1) + 1;
}

void fillDefaultDialogAttributes(SubtitleDialog &dialog)
{
    // A single existing attribute leaves the map untouched; missing keys are not filled in.
    if (!dialog.attributes.isEmpty())
        return;
    dialog.attributes.insert(QStringLiteral("Layer"), 0);
    dialog.attributes.insert(QStringLiteral("Style"), QStringLiteral("Default"));
    dialog.attributes.insert(QStringLiteral("MarginL"), 0);
    dialog.attributes.insert(QStringLiteral("MarginR"), 0);
    dialog.attributes.insert(QStringLiteral("MarginV"), 0);
}

bool operator==(const SubtitleDialog &a, const SubtitleDialog &b)
{
    // Attributes and tag are left out, so lines differing only in style compare equal.
    return a.start == b.start && a.end == b.end
        && a.text.translation == b.text.translation
        && a.text.original == b.text.original;
}

bool operator<(const SubtitleDialog &a, const SubtitleDialog &b)
{
    // Lines with the same start are equivalent here even when operator== tells them apart; only a
    // stable sort keeps their order.
    return a.start < b.start;
}

QDataStream &operator<<(QDataStream &stream, const SubtitleDialog &dialog)
{
    // Field order and the 32-bit widths are the stream format, which operator>> must mirror.
    // History, subIndex, transId and id are not carried.
    stream << qint32(dialog.start) << qint32(dialog.end)
           << dialog.text.translation << dialog.text.original
           << dialog.attributes << qint32(dialog.tag);
    return stream;
}

QDataStream &operator>>(QDataStream &stream, SubtitleDialog &dialog)
{
    qint32 start = 0;
    qint32 end = 0;
    qint32 tag = 0;
    stream >> start;
    dialog.start = start;
    stream >> end;
    dialog.end = end;
    stream >> dialog.text.translation >> dialog.text.original;
    // QDataStream's map reader clears the map first and leaves it empty when
    // the stream runs short.
    stream >> dialog.attributes;
    stream >> tag;
    // The status covers every read so far, so a shortfall anywhere keeps the old tag, although
    // start and end are already overwritten.
    if (stream.status() == QDataStream::Ok)
        dialog.tag = tag;
    return stream;
}

SubtitleType guessSubtitleType(const QString &fileName)
{
    if (fileName.isEmpty())
        return Srt;
    // A backup copy (".srt.~a~") is read as the file it copies.
    static const QString backup = QStringLiteral(".~a~");
    // The first matching format in table order wins.
    for (const SubtitleFormat &format : subtitleFormats()) {
        if (!format.guessedFromSuffix)
            continue;
        for (const QString &suffix : format.suffixes) {
            if (fileName.endsWith(suffix, Qt::CaseInsensitive)
                || fileName.endsWith(suffix + backup, Qt::CaseInsensitive))
                return format.type;
        }
    }
    return Srt;
}

QStringList guessedSubtitleSuffixes()
{
    QStringList suffixes;
    for (const SubtitleFormat &format : subtitleFormats()) {
        if (format.guessedFromSuffix)
            suffixes += format.suffixes;
    }
    return suffixes;
}

int timeStringToMSecs(const QString &text)
{
    static const QRegularExpression comma(
        QStringLiteral("^(-?\\d{1,2}):(-?\\d{1,2}):(-?\\d{1,2}),(-?\\d{1,3})$"));
    static const QRegularExpression dot(
        QStringLiteral("^(-?\\d{1,2}):(-?\\d{1,2}):(-?\\d{1,2})\\.(-?\\d{1,3})$"));
    QRegularExpressionMatch match = comma.match(text);
    if (!match.hasMatch())
        match = dot.match(text);
    if (!match.hasMatch())
        return 0;

    const int hours = match.captured(1).toInt();
    const int minutes = match.captured(2).toInt();
    const int seconds = match.captured(3).toInt();
    const QString fractionText = match.captured(4);
    const int fraction = fractionText.toInt();
    // The sign is not a digit: "-5" has one digit and means -500 ms.
    const bool negative = fractionText.startsWith(QLatin1Char('-'));
    const int digits = fractionText.size() - (negative ? 1 : 0);
    int fractionMs = fraction;
    // Shorter fractions are decimal places, not milliseconds: "00:01:02.5" gives 62000 + 500 =
    // 62500.
    if (digits == 2)
        fractionMs = fraction * 10;
    else if (digits == 1)
        fractionMs = fraction * 100;
    return hours * 3600000 + minutes * 60000 + seconds * 1000 + fractionMs;
}

QString msecsToTimeString(int msecs, const QString &separator)
{
    // Division truncates toward zero and remainders keep the sign, so each non-zero part carries
    // its own minus: -3723004 becomes "-01:-02:-03,-004" with a comma separator, which
    // timeStringToMSecs reads back to the same number.
    const int hours = msecs / 3600000;
    const int r1 = msecs % 3600000;
    const int minutes = r1 / 60000;
    const int r2 = r1 % 60000;
    const int seconds = r2 / 1000;
    const int millis = r2 % 1000;

    const auto field = [](int value, int width) {
        // Negative values take one more character for the sign.
        return QString::asprintf(width == 2 ? "%02d" : width == 3 ? "%03d" : "%04d", value);
    };
    // The thresholds ask whether this part is itself non-zero and negative; a zero part stays
    // "00".
    const QString h = field(hours, msecs <= -3600000 ? 3 : 2);
    const QString m = field(minutes, r1 <= -60000 ? 3 : 2);
    const QString s = field(seconds, r2 <= -1000 ? 3 : 2);
    const QString z = field(millis, millis < 0 ? 4 : 3);
    return h + QLatin1Char(':') + m + QLatin1Char(':') + s + separator + z;
}

QString joinSubtitleText(const SubtitleText &text, bool translationFirst)
{
    const QString &first = translationFirst ? text.translation : text.original;
    const QString &second = translationFirst ? text.original : text.translation;
    if (first.isEmpty())
        return second;
    if (second.isEmpty())
        return first;
    return first + QLatin1Char('\n') + second;
}

void pickSubtitleLines(const SubtitleText &text, bool translationFirst,
                       QSet<int> &translationLines, QSet<int> &originalLines)
{
    translationLines.clear();
    originalLines.clear();
    const auto lineCount = [](const QString &side) {
        // An empty side takes no lines, because joinSubtitleText drops it together with its
        // separator.
        return side.isEmpty() ? 0 : side.count(QLatin1Char('\n')) + 1;
    };
    QSet<int> &firstSet = translationFirst ? translationLines : originalLines;
    QSet<int> &secondSet = translationFirst ? originalLines : translationLines;
    const int firstCount = lineCount(translationFirst ? text.translation : text.original);
    const int secondCount = lineCount(translationFirst ? text.original : text.translation);
    for (int i = 0; i < firstCount; ++i)
        firstSet.insert(i);
    // The second side is numbered on from the first: translation "a\nb" put before original "c"
    // gives {0, 1} and {2}.
    for (int i = 0; i < secondCount; ++i)
        secondSet.insert(firstCount + i);
}

} // namespace SubCtx
