/*
 * Reads text in which timecodes stand around or before the subtitle texts, and writes subtitle
 * lines as text without times. parseDialogs first has preprocessParse drop the leading # lines and
 * find out whether lines carry three codes and whether entries are numbered; these two flags steer
 * the main scan and delSpaceLines, which cleans each text. The scan collects dialogs and codes
 * side by side, and frameToMesc turns the codes into times at the end. Parsing sets the flags but
 * does not reset them, so each text needs its own reader.
 */
#include "TimecodeTxtParser.h"

#include "Linguist/SubtitleLinguistBase.h"
#include "Linguist/SubtitleLinguistFactory.h"
#include "Subtitle/CueTimeHelper.h"

#include <QRegularExpression>

#include <memory>

namespace {

const QRegularExpression &timecodePattern()
{
    // Matches "[01:02:03.04]", "1:2:3;15" and "01:02:03,456" alike; either bracket may be missing.
    static const QRegularExpression pattern(
        QStringLiteral("\\[?(\\d{1,2}[:;,\\.]){3}\\d{1,3}\\]?"));
    return pattern;
}

// Splits at runs of the text's own line break: CR LF when carriage returns
// and line feeds are equally many or both present, else whichever appears.
QStringList splitLines(const QString &text, bool keepEmpty)
{
    const int returns = text.count(QLatin1Char('\r'));
    const int feeds = text.count(QLatin1Char('\n'));
    QLatin1String separator("\r\n");
    if (returns != feeds) {
        if (returns == 0)
            separator = QLatin1String("\n");
        else if (feeds == 0)
            separator = QLatin1String("\r");
    }
    QStringList lines;
    const int size = text.size();
    const int step = separator.size();
    int start = 0;
    int i = 0;
    while ((i = text.indexOf(separator, i)) >= 0) {
        if (keepEmpty || i > start)
            lines.append(text.mid(start, i - start));
        // A run of breaks is one cut, so "a\n\n\nb" gives "a" and "b" even with keepEmpty. That
        // flag only keeps the empty piece before a leading break or after a final one.
        while (i <= size - step && text.midRef(i, step) == separator)
            i += step;
        start = i;
    }
    if (keepEmpty || start < size)
        lines.append(text.mid(start));
    return lines;
}

// A dash or an arrow between two codes merely links in and out; anything else that is not empty
// counts as subtitle text.
bool isText(const QString &text)
{
    return !text.isEmpty() && text != QLatin1String("-->") && text != QLatin1String("-")
        && text != QLatin1String("--");
}

// "[hh:mm:ss.ff]" and its relatives to "hh:mm:ss,ff"; empty when it is not
// four numbers.
QString normaliseTimecode(const QString &code)
{
    // Starts with one empty piece, so that the first digit has a place to go. "[01:02:03.04]"
    // becomes "01:02:03,04"; leading zeros stay, because the number of digits after the comma
    // decides how it is read.
    QStringList pieces{QString()};
    for (const QChar c : code) {
        if (c == QLatin1Char('[') || c == QLatin1Char(']'))
            continue;
        if (c == QLatin1Char(':') || c == QLatin1Char(';') || c == QLatin1Char(',') || c == QLatin1Char('.'))
            pieces.append(QString());
        else
            pieces.last().append(c);
    }
    if (pieces.size() != 4)
        return QString();
    return pieces.at(0) + QLatin1Char(':') + pieces.at(1) + QLatin1Char(':') + pieces.at(2)
        + QLatin1Char(',') + pieces.at(3);
}

QString fractionOf(const QString &normalised)
{
    return normalised.mid(normalised.lastIndexOf(QLatin1Char(',')) + 1);
}

// Three digits after the seconds are milliseconds, as in SRT; one or two are
// a frame number.
bool isMilliseconds(const QString &normalised)
{
    return fractionOf(normalised).size() == 3;
}

// Frames count from 0, so the rate must lie above the largest number seen. The lowest listed rate
// that does is taken: 23 gives 24, 24 gives 25, 29 gives 30, 49 gives 50 and 59 gives 60.
double guessFrameRate(int largestFrame)
{
    if (largestFrame < 24)
        return 24;
    if (largestFrame == 24)
        return 25;
    if (largestFrame < 30)
        return 30;
    if (largestFrame < 50)
        return 50;
    if (largestFrame < 60)
        return 60;
    // No video frame rate numbers its frames that high: two digits running
    // past 59 are hundredths of a second.
    return 100;
}

int timecodeToMsecs(const QString &normalised, double rate)
{
    if (normalised.isEmpty())
        return 0;
    const QVector<QStringRef> parts = normalised.splitRef(QLatin1Char(':'));
    if (parts.size() != 3)
        return 0;
    const QVector<QStringRef> last = parts.at(2).split(QLatin1Char(','));
    if (last.size() != 2)
        return 0;
    const int hours = parts.at(0).toInt();
    const int minutes = parts.at(1).toInt();
    const int seconds = last.at(0).toInt();
    const int fraction = last.at(1).toInt();
    // Frame 12 at rate 25 is 12 * 1000 / 25 = 480 ms, while the three digits "480" are taken as
    // they stand. frameToMesc passes a rate above the largest frame, so it is not zero and the
    // result stays below a second.
    const int msecs = last.at(1).size() == 3 ? fraction : int(fraction * 1000.0 / rate);
    // The pattern allows two digits of hours, so the sum fits an int: 99 hours are 356400000 ms.
    return hours * 3600000 + minutes * 60000 + seconds * 1000 + msecs;
}

} // namespace

TimecodeTxtParser::TimecodeTxtParser(double rate)
    : frameRate(rate)
{
    subtitleType = SubCtx::Txt;
}

bool TimecodeTxtParser::parse(const QString &text, SubCtx::SubtitleData &document)
{
    document.type = SubCtx::Txt;
    return parseDialogs(text, document.dialogs);
}

void TimecodeTxtParser::preprocessParse(const QString &text, QStringList &lines)
{
    const QRegularExpression &pattern = timecodePattern();
    bool seenTimecode = false;
    int linesWithCode = 0;
    int linesWithThree = 0;
    QList<int> leadingNumbers;

    const QStringList source = splitLines(text, true);
    for (const QString &line : source) {
        // Such lines are dropped only before the first timecode; after it, a # may open a subtitle
        // text.
        if (!seenTimecode && line.startsWith(QLatin1Char('#')))
            continue;
        lines.append(line);

        int matches = 0;
        int firstStart = -1;
        QRegularExpressionMatchIterator it = pattern.globalMatch(line);
        while (it.hasNext()) {
            const QRegularExpressionMatch match = it.next();
            ++matches;
            seenTimecode = true;
            // Each line is counted once for its first code and once for its third. Three lines
            // with a third code set threeCodesPerLine, so a stray one in a long text does not.
            if (matches == 1) {
                ++linesWithCode;
                firstStart = match.capturedStart();
            } else if (matches == 3 && !threeCodesPerLine && ++linesWithThree >= 3) {
                threeCodesPerLine = true;
            }
        }

        // Looks at what stands before the first code: "12: 00:00:01:05" gives 12. If the first
        // three numbers found this way are 7, 8 and 9, the entries are numbered; 7, 9 and 10 do
        // not count as numbering.
        if (leadingNumbers.size() < 3 && firstStart >= 0) {
            bool ok = false;
            const int number = line.left(firstStart).remove(QLatin1Char(':')).trimmed().toInt(&ok, 10);
            if (ok && number > 0) {
                leadingNumbers.append(number);
                if (leadingNumbers.size() == 3 && leadingNumbers.at(1) == leadingNumbers.at(0) + 1
                    && leadingNumbers.at(2) == leadingNumbers.at(1) + 1)
                    numberedLines = true;
            }
        }
    }

    // Too few coded lines to see a pattern: any sign counts.
    if (linesWithCode < 4) {
        if (linesWithThree > 0)
            threeCodesPerLine = true;
        if (!leadingNumbers.isEmpty())
            numberedLines = true;
    }
}

QStringList TimecodeTxtParser::delSpaceLines(const QString &text, bool lastText) const
{
    // With numbered entries, the stretch "\r\nHello\r\n2: " splits into "Hello" and "2: ", and the
    // second piece has to go, or the number would show up in the subtitle.
    QStringList lines = splitLines(text, false);
    // The rest of a three-code line is the duration code.
    if (threeCodesPerLine && !lines.isEmpty())
        lines.removeFirst();
    // The next entry's number ends every text but the last, which has no
    // next entry.
    if (numberedLines && !lastText && !lines.isEmpty())
        lines.removeLast();
    return lines;
}

bool TimecodeTxtParser::parseDialogs(const QString &text, QList<SubCtx::SubtitleDialog> &dialogs)
{
    dialogs.clear();
    std::unique_ptr<SubtitleLinguistBase> linguist(SubtitleLinguistFactory::create(translation));

    QStringList lines;
    preprocessParse(text, lines);
    const QString joined = lines.join(QLatin1String("\r\n"));

    const auto addDialog = [&](const QString &dialogText, bool lastText) {
        SubCtx::SubtitleDialog dialog;
        linguist->parseDialogLines(delSpaceLines(dialogText, lastText), dialog.text);
        dialogs.append(dialog);
    };

    const QRegularExpression &pattern = timecodePattern();
    QList<STimeCode> codes;
    int matches = 0;
    // Both layouts stay possible until the text shows one. Text between an in code and its out
    // code turns textAfterOut off; anything between an out code and the next in code turns
    // textBetween off, and the later entries then follow the same layout.
    bool textAfterOut = true;
    bool textBetween = true;
    // One global scan: each search starts where the previous match ended.
    QRegularExpressionMatchIterator it = pattern.globalMatch(joined);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        ++matches;
        const int pos = match.capturedEnd();
        // The third code of a line is the duration. It is not stored, so that in and out codes
        // keep alternating in the list.
        if (threeCodesPerLine && matches % 3 == 0)
            continue;
        const int start = match.capturedStart();
        // An even count means that this match is an in code, so the stretch since the last out
        // code belongs to the previous entry. It adds a dialog even when empty, which keeps one
        // dialog for each pair of codes.
        if (codes.size() % 2 == 0) {
            if (codes.size() >= 2 && textAfterOut) {
                const QString between = joined.mid(codes.last().end, start - codes.last().end);
                if (!between.isEmpty())
                    textBetween = false;
                addDialog(between, false);
            }
        } else if (textBetween) {
            const QString middle = joined.mid(codes.last().end, start - codes.last().end).trimmed();
            if (isText(middle)) {
                addDialog(middle, false);
                textAfterOut = false;
            }
        }
        codes.append({start, pos, match.captured()});
    }
    // No code follows the last text, so the loop could not add it. In the layout with the text
    // between the codes it is already there, and the tail is ignored.
    if (textAfterOut && !codes.isEmpty()) {
        QString tail = joined.mid(codes.last().end);
        tail.remove(QLatin1String("<end subtitles>"));
        addDialog(tail, true);
    }

    frameToMesc(dialogs, codes);
    return true;
}

void TimecodeTxtParser::frameToMesc(QList<SubCtx::SubtitleDialog> &dialogs,
                                    QList<STimeCode> &codes) const
{
    // Three dialogs need exactly six codes. With any other count no time is set, since one code
    // too few or too many would move all later times to the wrong lines.
    if (codes.size() != dialogs.size() * 2)
        return;
    int largestFrame = 0;
    for (STimeCode &code : codes) {
        code.text = normaliseTimecode(code.text);
        // Milliseconds stay out of the search, or a fraction such as 456 would push the guess up
        // to hundredths.
        if (!code.text.isEmpty() && !isMilliseconds(code.text))
            largestFrame = qMax(largestFrame, fractionOf(code.text).toInt());
    }
    // A set rate of 25 holds while the largest frame is 24, but gives way to the guess of 30 when
    // frame 29 occurs. A rate of 0 is never above the largest frame, so it always leads to a
    // guess.
    const double rate = frameRate > largestFrame ? frameRate : guessFrameRate(largestFrame);
    for (int i = 0; i < dialogs.size(); ++i) {
        dialogs[i].start = timecodeToMsecs(codes.at(2 * i).text, rate);
        dialogs[i].end = timecodeToMsecs(codes.at(2 * i + 1).text, rate);
    }
}

void TimecodeTxtParser::output(const SubCtx::SubtitleData &document, QString &text)
{
    text.clear();
    for (const SubCtx::SubtitleDialog &dialog : document.dialogs) {
        // Plain text has no tags: a literal bracket needs no mark there.
        QString joined =
            CueTimeHelper::withoutLiteralMarks(SubCtx::joinSubtitleText(dialog.text, translation.translationFirst));
        // The first CR LF ends the text and the second makes the empty line after it; breaks
        // inside the text become CR LF too.
        text += joined.replace(QLatin1Char('\n'), QLatin1String("\r\n")) + QLatin1String("\r\n\r\n");
    }
}
