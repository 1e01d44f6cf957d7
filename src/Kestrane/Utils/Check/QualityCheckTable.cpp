/*
 * Runs a table of checks over subtitle rows and reports which rows each check hits. A table row
 * joins a check's key, texts, parameter range and predicate, and its index is both its position in
 * the table and the place of its setting in Settings. The run splits the input into chunks, gives
 * each chunk its own Lines view, calls the enabled predicates on it in parallel and joins the hits
 * by check and row. Settings travel to and from JSON under the row keys, and values read from JSON
 * are brought into the range of their row.
 */
#include "QualityCheckTable.h"

#include "Base/SubCtxAssText.h"
#include "Core/FileHelper.h"
#include "Linguist/SubtitleLinguistBase.h"
#include "Linguist/SubtitleLinguistFactory.h"
#include "Text/TextHelper.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>
#include <QRegularExpression>
#include <QtConcurrent>

#include <algorithm>

#include <memory>

// One chunk of a run: the rows first..last - 1 of the input. Predicates
// scan only their chunk but may read any row of the input (the overlap check
// reads the row above the chunk's first).
struct QualityCheckTable::Lines
{
    // Keeps a reference to the input, so the input must outlive the object. The range is half
    // open, and lastRow equals firstRow for an input without rows.
    Lines(const Input &in, int firstRow, int lastRow) : input(in), first(firstRow), last(lastRow) {}

    const Input &input;
    const int first;
    const int last;
    // `row` counts from the start of the input, not of the chunk, and may lie outside the chunk.
    const SubCtx::SubtitleDialog &at(int row) const { return input.dialogs.at(row); }
    Common::Language translationLanguage() const { return Common::Language(input.pair.translationLanguage); }
    Common::Language originalLanguage() const { return Common::Language(input.pair.originalLanguage); }
    int chars(const QString &text, Common::Language language) const
    {
        return TextHelper::countChars(text, language, input.charsPerCount);
    }
    // Both sides with override codes, tags, "\h" and "\N" removed and
    // trimmed; made for the chunk on first use and kept for the rest of it.
    const SubCtx::SubtitleText &cleared(int row) const
    {
        // An empty cache means that nothing was cleared yet. The whole chunk is done at once, so
        // several checks on cleared text share the cost, and a run without such checks does not
        // pay it.
        if (clearedTexts.isEmpty() && last > first) {
            clearedTexts.reserve(last - first);
            for (int i = first; i < last; ++i) {
                // Cleared on a copy, because the clearing works in place and the input is shared
                // by the chunks.
                SubCtx::SubtitleText text = input.dialogs.at(i).text;
                SubCtx::clearAssStyleForLine(text.translation);
                SubCtx::clearAssStyleForLine(text.original);
                clearedTexts.append(text);
            }
        }
        // Unlike at(), this takes rows of the chunk alone, from `first` to last - 1. The reference
        // stays valid as long as the object, since the cache is filled once and does not grow
        // later.
        return clearedTexts.at(row - first);
    }

private:
    // Mutable because the const cleared() fills it. It has no lock: an object must stay with one
    // thread, which holds because a run makes one per chunk.
    mutable QVector<SubCtx::SubtitleText> clearedTexts;
};

namespace {

using Table = QualityCheckTable;
using Lines = QualityCheckTable::Lines;
using Parameter = QualityCheckTable::Parameter;

// Collects the rows for which `test` holds, in ascending order and as rows of the input. `first`
// is the lowest row the test can judge; a chunk that starts further down begins at its own first
// row.
template <typename Test>
QList<int> scan(const Lines &lines, int first, Test test)
{
    QList<int> hits;
    for (int row = std::max(first, lines.first); row < lines.last; ++row)
        if (test(row))
            hits.append(row);
    return hits;
}

// Used as a template argument: one body yields a function for the translation and one for the
// original, which table rows can name directly.
enum Side { Translation, Original };

// The text as stored, codes included; the reference leads into the input, so nothing is copied.
const QString &rawSide(const Lines &lines, int row, Side side)
{
    const SubCtx::SubtitleText &text = lines.at(row).text;
    return side == Translation ? text.translation : text.original;
}

// The reference leads into the cache of `lines` and must not be kept longer than that object.
const QString &clearedSide(const Lines &lines, int row, Side side)
{
    const SubCtx::SubtitleText &text = lines.cleared(row);
    return side == Translation ? text.translation : text.original;
}

Common::Language languageOf(const Lines &lines, Side side)
{
    return side == Translation ? lines.translationLanguage() : lines.originalLanguage();
}

// Both read from the program's resources once, for the life of the program.
const QRegularExpression &placeholderExpression()
{
    // A local static is initialised once even when several chunks get here together. The text is
    // trimmed because a line break at the end of the resource would otherwise become part of the
    // pattern.
    static const QRegularExpression expression(
        FileHelper::readFromFile(QStringLiteral(":/regex/placeholder_subtitle.re")).trimmed());
    return expression;
}

const QRegularExpression &chPunctuationExpression()
{
    // Built once and trimmed for the same reasons as the placeholder expression.
    static const QRegularExpression expression(
        FileHelper::readFromFile(QStringLiteral(":/regex/ch_punctuation.re")).trimmed());
    return expression;
}

// Every printable ASCII character that is no letter, digit or space.
bool holdsLatinPunctuation(const QString &text)
{
    // Comment blocks survive the clearing, so the braces of "{note}" are found here as well.
    for (const QChar c : text) {
        const ushort u = c.unicode();
        if ((u >= 0x21 && u <= 0x2F) || (u >= 0x3A && u <= 0x40) || (u >= 0x5B && u <= 0x60)
            || (u >= 0x7B && u <= 0x7E))
            return true;
    }
    return false;
}

// Looks at ASCII letters alone: one small letter refuses the text, and at least one capital is
// needed. "ABC-1" is a hit, "ABc" and "123" are not, and letters outside ASCII count neither way.
bool isAllUpperCase(const QString &text)
{
    bool capital = false;
    for (const QChar c : text) {
        const ushort u = c.unicode();
        if (u >= 'a' && u <= 'z')
            return false;
        if (u >= 'A' && u <= 'Z')
            capital = true;
    }
    return capital;
}

// The longest run of `space` is exactly `length` long: a run of `length`
// occurs and none of `length` + 1.
bool longestRunIs(const QString &text, QChar space, int length)
{
    // With a length of 2, "a  b" is a hit; "a   b" is not, since its run of three holds a run of
    // two but is longer. A single longer run anywhere in the text refuses it.
    const QString run(length, space);
    return text.contains(run) && !text.contains(run + space);
}

// Negative when the end lies before the start. Such a row is therefore also a hit of durationLess
// at its default of 500.
int duration(const SubCtx::SubtitleDialog &dialog)
{
    return dialog.end - dialog.start;
}

// Speed in characters per second, truncated; -1 for a line of no duration,
// which is neither too slow nor too fast.
int speedOf(const Lines &lines, int row, Side side)
{
    const int ms = duration(lines.at(row));
    // Also keeps the division below from dividing by zero.
    if (ms <= 0)
        return -1;
    // 25 characters in 2000 ms give 12, cut from 12.5. The product is formed in 64 bits because a
    // count times 1000 can exceed an int.
    return int(qint64(lines.chars(rawSide(lines, row, side), languageOf(lines, side))) * 1000 / ms);
}

// n breaks make n + 1 lines, so ">=" on the breaks means "more than" on the lines: with a limit of
// 2, a text is hit from its second break, that is, its third line.
template <Side side>
QList<int> linesExceed(const Lines &lines, const Parameter &p)
{
    return scan(lines, 0, [&](int row) { return rawSide(lines, row, side).count(QLatin1Char('\n')) >= p.value; });
}

// Counts cleared text, so override codes do not lengthen a line. The limit itself is still
// allowed: with 18, a count of 19 is the first hit.
template <Side side>
QList<int> charsExceed(const Lines &lines, const Parameter &p)
{
    const Common::Language language = languageOf(lines, side);
    return scan(lines, 0, [&](int row) { return lines.chars(clearedSide(lines, row, side), language) > p.value; });
}

// Finds texts that are broken although they are short. Both conditions must hold, so a text
// without a line break is no hit however short it is, and neither is one whose count equals the
// limit.
template <Side side>
QList<int> lessButMultiLines(const Lines &lines, const Parameter &p)
{
    const Common::Language language = languageOf(lines, side);
    return scan(lines, 0, [&](int row) {
        const QString &text = rawSide(lines, row, side);
        return text.contains(QLatin1Char('\n')) && lines.chars(text, language) < p.value;
    });
}

// Compares the shortest line of the text, so one short line is enough for a hit. A text without a
// break is judged as a single line.
template <Side side>
QList<int> hasLineLess(const Lines &lines, const Parameter &p)
{
    const Common::Language language = languageOf(lines, side);
    const int perCount = lines.input.charsPerCount;
    return scan(lines, 0, [&](int row) {
        return Table::shortestLineChars(rawSide(lines, row, side), language, perCount) < p.value;
    });
}

// The counterpart of hasLineLess: the longest line decides, and a line of exactly the limit is no
// hit.
template <Side side>
QList<int> hasLineExceed(const Lines &lines, const Parameter &p)
{
    const Common::Language language = languageOf(lines, side);
    const int perCount = lines.input.charsPerCount;
    return scan(lines, 0, [&](int row) {
        return Table::longestLineChars(rawSide(lines, row, side), language, perCount) > p.value;
    });
}

template <Side side>
QList<int> speedLess(const Lines &lines, const Parameter &p)
{
    return scan(lines, 0, [&](int row) {
        const int speed = speedOf(lines, row, side);
        // The first test is needed because the -1 of a line without duration would otherwise lie
        // below the limit.
        return speed >= 0 && speed < p.value;
    });
}

template <Side side>
QList<int> speedExceed(const Lines &lines, const Parameter &p)
{
    // Needs no test for -1, as the limits of these checks start at 1 in the table.
    return scan(lines, 0, [&](int row) { return speedOf(lines, row, side) > p.value; });
}

// A text made of override codes alone, such as "{\an8}", is empty after the clearing and is a hit.
// So is a text that matches the placeholder expression.
template <Side side>
QList<int> empty(const Lines &lines, const Parameter &)
{
    const QRegularExpression &placeholder = placeholderExpression();
    return scan(lines, 0, [&](int row) {
        const QString &text = clearedSide(lines, row, side);
        return text.isEmpty() || placeholder.match(text).hasMatch();
    });
}

// Works on cleared text, since the small letters in a code such as "{\an8}" would keep "HELLO"
// behind it from being a hit.
template <Side side>
QList<int> allUpperCase(const Lines &lines, const Parameter &)
{
    return scan(lines, 0, [&](int row) { return isAllUpperCase(clearedSide(lines, row, side)); });
}

template <Side side>
QList<int> chPunctuation(const Lines &lines, const Parameter &)
{
    const QRegularExpression &expression = chPunctuationExpression();
    return scan(lines, 0, [&](int row) { return expression.match(clearedSide(lines, row, side)).hasMatch(); });
}

// Cleared text matters here: the braces and backslashes of override codes are themselves Latin
// punctuation and would make tagged lines hits.
template <Side side>
QList<int> latinPunctuation(const Lines &lines, const Parameter &)
{
    return scan(lines, 0, [&](int row) { return holdsLatinPunctuation(clearedSide(lines, row, side)); });
}

// The space is given as a UTF-16 number, which can be a template argument. Cleared text is
// trimmed, so runs at the very start or end of a text do not count.
template <Side side, ushort space>
QList<int> spaceRun(const Lines &lines, const Parameter &p)
{
    return scan(lines, 0, [&](int row) { return longestRunIs(clearedSide(lines, row, side), QChar(space), p.value); });
}

enum ContentsTest { Contains, StartsWith, EndsWith };

// One matching entry is enough, and the comparison minds upper and lower case. `test` is fixed at
// compile time, so the three kinds of search share this body.
template <Side side, ContentsTest test>
QList<int> contents(const Lines &lines, const Parameter &p)
{
    // With no entries nothing can match; leaving here also avoids clearing the chunk for nothing.
    if (p.contents.isEmpty())
        return {};
    return scan(lines, 0, [&](int row) {
        const QString &text = clearedSide(lines, row, side);
        for (const QString &entry : p.contents) {
            const bool match = test == Contains     ? text.indexOf(entry) >= 0
                               : test == StartsWith ? text.startsWith(entry)
                                                    : text.endsWith(entry);
            if (match)
                return true;
        }
        return false;
    });
}

// Equal times are no hit here; zeroDuration finds those.
QList<int> startTimeLater(const Lines &lines, const Parameter &)
{
    return scan(lines, 0, [&](int row) { return lines.at(row).start > lines.at(row).end; });
}

// Only the row directly above counts, in table order.
QList<int> timeOverlapped(const Lines &lines, const Parameter &)
{
    // Starts at row 1, because row 0 has no row above. The row above may belong to the previous
    // chunk, so it is read from the input through at(). Lines that touch do not overlap: 1000 to
    // 2000 followed by 2000 to 3000 is no hit.
    return scan(lines, 1, [&](int row) { return lines.at(row).start < lines.at(row - 1).end; });
}

QList<int> zeroDuration(const Lines &lines, const Parameter &)
{
    return scan(lines, 0, [&](int row) { return lines.at(row).start == lines.at(row).end; });
}

// The limit itself passes: at the default of 5000, a line of 5000 is no hit and one of 5001 is.
QList<int> durationGreater(const Lines &lines, const Parameter &p)
{
    return scan(lines, 0, [&](int row) { return duration(lines.at(row)) > p.value; });
}

// The comparison is strict here too: at the default of 500, a line of 499 is a hit and one of 500
// is not.
QList<int> durationLess(const Lines &lines, const Parameter &p)
{
    return scan(lines, 0, [&](int row) { return duration(lines.at(row)) < p.value; });
}

// The joined text: an empty side adds neither a line nor a break.
QList<int> joinedLinesExceed(const Lines &lines, const Parameter &p)
{
    return scan(lines, 0, [&](int row) {
        // As in linesExceed, ">=" on the breaks means more lines than the limit, here for both
        // sides together.
        return SubCtx::joinSubtitleText(lines.at(row).text, true).count(QLatin1Char('\n')) >= p.value;
    });
}

QList<int> textMisplaced(const Lines &lines, const Parameter &)
{
    // Made anew for each call, so chunks that run at the same time do not share one; the
    // unique_ptr deletes it at the end.
    std::unique_ptr<SubtitleLinguistBase> linguist(SubtitleLinguistFactory::create(lines.input.pair));
    const auto begin = lines.input.dialogs.begin();
    // The linguist gets a list with the rows of this chunk alone, so the rows it returns count
    // from the start of that list.
    QList<int> hits = linguist->checkTextMisplaced(QList<SubCtx::SubtitleDialog>(begin + lines.first, begin + lines.last));
    // Turns them back into rows of the input: with lines.first at 1000, a hit at 3 becomes 1003.
    // Without this step, hits of later chunks would point at the wrong rows.
    for (int &row : hits)
        row += lines.first;
    return hits;
}

// These are constexpr because they serve as template arguments of spaceRun.
constexpr ushort kIdeographicSpace = 0x3000;
constexpr ushort kLatinSpace = 0x0020;

// Texts are marked for translation where they stand; the dialog translates them.
const QVector<Table::Row> kRows = {
    {0, "StartTimeLater", "startTimeLater", "#b0c4de", QT_TRANSLATE_NOOP("CheckErrorDialog", "Start time later than end time"), QT_TRANSLATE_NOOP("CheckErrorDialog", "Start time later than end time"), nullptr, 0, Table::NoParameter, 0, 0, 0, startTimeLater},
    {1, "TimeOverlapped", "overlapped", "#00ff80", QT_TRANSLATE_NOOP("CheckErrorDialog", "Time overlapped"), QT_TRANSLATE_NOOP("CheckErrorDialog", "Dialog time overlapped"), nullptr, 0, Table::NoParameter, 0, 0, 0, timeOverlapped},
    {2, "ZeroDuration", "zeroDuration", "#ff80ff", QT_TRANSLATE_NOOP("CheckErrorDialog", "Zero duration"), QT_TRANSLATE_NOOP("CheckErrorDialog", "Zero duration time"), nullptr, 0, Table::NoParameter, 0, 0, 0, zeroDuration},
    {3, "DurationGreater", "durationGreater", "#ff8040", QT_TRANSLATE_NOOP("CheckErrorDialog", "Duration greater"), QT_TRANSLATE_NOOP("CheckErrorDialog", "Duration greater than"), QT_TRANSLATE_NOOP("CheckErrorDialog", "h:m:s,msec"), 0, Table::TimeParameter, 5000, -359999999, 359999999, durationGreater},
    {4, "DurationLess", "durationLess", "#ff8080", QT_TRANSLATE_NOOP("CheckErrorDialog", "Duration less"), QT_TRANSLATE_NOOP("CheckErrorDialog", "Duration less than"), QT_TRANSLATE_NOOP("CheckErrorDialog", "h:m:s,msec"), 0, Table::TimeParameter, 500, -359999999, 359999999, durationLess},
    {5, "LinesExceed", "linesExceed", "#8080ff", QT_TRANSLATE_NOOP("CheckErrorDialog", "Lines exceed"), QT_TRANSLATE_NOOP("CheckErrorDialog", "Line count exceeds"), QT_TRANSLATE_NOOP("CheckErrorDialog", "row(s)"), 1, Table::LimitParameter, 2, 1, 99, joinedLinesExceed},
    {6, "TranslationLinesExceed", "transLinesExceed", "#de4040", QT_TRANSLATE_NOOP("CheckErrorDialog", "Translation lines exceed"), QT_TRANSLATE_NOOP("CheckErrorDialog", "Translation line count exceeds"), QT_TRANSLATE_NOOP("CheckErrorDialog", "row(s)"), 1, Table::LimitParameter, 2, 1, 99, linesExceed<Translation>},
    {7, "OriginalLinesExceed", "origLinesExceed", "#4080ff", QT_TRANSLATE_NOOP("CheckErrorDialog", "Original lines exceed"), QT_TRANSLATE_NOOP("CheckErrorDialog", "Original line count exceeds"), QT_TRANSLATE_NOOP("CheckErrorDialog", "row(s)"), 1, Table::LimitParameter, 2, 1, 99, linesExceed<Original>},
    {8, "TranslationExceed", "transExceed", "#ff8080", QT_TRANSLATE_NOOP("CheckErrorDialog", "Translation exceed"), QT_TRANSLATE_NOOP("CheckErrorDialog", "Translation exceeds"), QT_TRANSLATE_NOOP("CheckErrorDialog", "character(s)"), 1, Table::LimitParameter, 18, 1, 999, charsExceed<Translation>},
    {9, "OriginalExceed", "origExceed", "#ff8040", QT_TRANSLATE_NOOP("CheckErrorDialog", "Original exceed"), QT_TRANSLATE_NOOP("CheckErrorDialog", "Original exceeds"), QT_TRANSLATE_NOOP("CheckErrorDialog", "character(s)"), 1, Table::LimitParameter, 80, 1, 999, charsExceed<Original>},
    {10, "TranslationLessButHasMultiLines", "transLessButMultiLines", "#8080ff", QT_TRANSLATE_NOOP("CheckErrorDialog", "Translation less but has multi lines"), QT_TRANSLATE_NOOP("CheckErrorDialog", "Translation less than"), QT_TRANSLATE_NOOP("CheckErrorDialog", "character(s) but has multi lines"), 1, Table::LimitParameter, 18, 1, 999, lessButMultiLines<Translation>},
    {11, "OriginalLessButnHasMultilines", "origLessButMultiLines", "#408040", QT_TRANSLATE_NOOP("CheckErrorDialog", "Original less but has multi lines"), QT_TRANSLATE_NOOP("CheckErrorDialog", "Original less than"), QT_TRANSLATE_NOOP("CheckErrorDialog", "character(s) but has multi lines"), 1, Table::LimitParameter, 60, 1, 999, lessButMultiLines<Original>},
    {12, "TranslationHasLineLess", "transHasLineLess", "#ff8040", QT_TRANSLATE_NOOP("CheckErrorDialog", "Translation has line less"), QT_TRANSLATE_NOOP("CheckErrorDialog", "Translation has line less than"), QT_TRANSLATE_NOOP("CheckErrorDialog", "character(s)"), 1, Table::LimitParameter, 18, 1, 999, hasLineLess<Translation>},
    {13, "TranslationHasLineExceed", "transHasLineExceed", "#ff4040", QT_TRANSLATE_NOOP("CheckErrorDialog", "Translation has line exceed char(s)"), QT_TRANSLATE_NOOP("CheckErrorDialog", "Translation has line exceed"), QT_TRANSLATE_NOOP("CheckErrorDialog", "character(s)"), 1, Table::LimitParameter, 25, 1, 999, hasLineExceed<Translation>},
    {14, "OriginalHasLineLess", "origHasLineLess", "#008080", QT_TRANSLATE_NOOP("CheckErrorDialog", "Original has line less"), QT_TRANSLATE_NOOP("CheckErrorDialog", "Original has line less than"), QT_TRANSLATE_NOOP("CheckErrorDialog", "character(s)"), 1, Table::LimitParameter, 60, 1, 999, hasLineLess<Original>},
    {15, "OriginalLongestLineExceed", "origHasLineExceed", "#ff0040", QT_TRANSLATE_NOOP("CheckErrorDialog", "Original has line exceed char(s)"), QT_TRANSLATE_NOOP("CheckErrorDialog", "Original has line exceed"), QT_TRANSLATE_NOOP("CheckErrorDialog", "character(s)"), 1, Table::LimitParameter, 90, 1, 999, hasLineExceed<Original>},
    {16, "TranslationWordSpeedLess", "transSpeedLess", "#e0ff00", QT_TRANSLATE_NOOP("CheckErrorDialog", "Translation word speed less"), QT_TRANSLATE_NOOP("CheckErrorDialog", "Translation speed less than"), QT_TRANSLATE_NOOP("CheckErrorDialog", "chars/s"), 1, Table::LimitParameter, 2, 1, 999, speedLess<Translation>},
    {17, "TranslationWordSpeedExceed", "transSpeedExceed", "#00e040", QT_TRANSLATE_NOOP("CheckErrorDialog", "Translation word speed exceed"), QT_TRANSLATE_NOOP("CheckErrorDialog", "Translation speed exceed"), QT_TRANSLATE_NOOP("CheckErrorDialog", "chars/s"), 1, Table::LimitParameter, 10, 1, 999, speedExceed<Translation>},
    {18, "OriginalWordSpeedLess", "origSpeedLess", "#40e0e0", QT_TRANSLATE_NOOP("CheckErrorDialog", "Original word speed less"), QT_TRANSLATE_NOOP("CheckErrorDialog", "Original speed less than"), QT_TRANSLATE_NOOP("CheckErrorDialog", "chars/s"), 1, Table::LimitParameter, 20, 1, 999, speedLess<Original>},
    {19, "OriginalWordSpeedExceed", "origSpeedExceed", "#4080e0", QT_TRANSLATE_NOOP("CheckErrorDialog", "Original word speed exceed"), QT_TRANSLATE_NOOP("CheckErrorDialog", "Original speed exceed"), QT_TRANSLATE_NOOP("CheckErrorDialog", "chars/s"), 1, Table::LimitParameter, 50, 1, 999, speedExceed<Original>},
    {20, "TextMisplaced", "textMisplaced", "#ff8040", QT_TRANSLATE_NOOP("CheckErrorDialog", "Original or translation may misplaced"), QT_TRANSLATE_NOOP("CheckErrorDialog", "Original or translation may misplaced(Zh Jp not supported)"), nullptr, 1, Table::NoParameter, 0, 0, 0, textMisplaced},
    {21, "TranslationEmpty", "transEmpty", "#5555ff", QT_TRANSLATE_NOOP("CheckErrorDialog", "Translation empty"), QT_TRANSLATE_NOOP("CheckErrorDialog", "Translation empty"), nullptr, 1, Table::NoParameter, 0, 0, 0, empty<Translation>},
    {22, "OriginalEmpty", "origEmpty", "#de4040", QT_TRANSLATE_NOOP("CheckErrorDialog", "Original empty"), QT_TRANSLATE_NOOP("CheckErrorDialog", "Original empty"), nullptr, 1, Table::NoParameter, 0, 0, 0, empty<Original>},
    {23, "TranslationAllUpperCase", "transAllUpperCase", "#40e0e0", QT_TRANSLATE_NOOP("CheckErrorDialog", "Translation all upper case"), QT_TRANSLATE_NOOP("CheckErrorDialog", "Translation all upper case"), nullptr, 1, Table::NoParameter, 0, 0, 0, allUpperCase<Translation>},
    {24, "OriginalAllUpperCase", "origAllUpperCase", "#8080ff", QT_TRANSLATE_NOOP("CheckErrorDialog", "Original all upper case"), QT_TRANSLATE_NOOP("CheckErrorDialog", "Original all upper case"), nullptr, 1, Table::NoParameter, 0, 0, 0, allUpperCase<Original>},
    {25, "TranslationContainChPunc", "transContainsChPunc", "#ff80ff", QT_TRANSLATE_NOOP("CheckErrorDialog", "Translation contains Chinese punctuations"), QT_TRANSLATE_NOOP("CheckErrorDialog", "Translation contains Chinese punctuations"), nullptr, 1, Table::NoParameter, 0, 0, 0, chPunctuation<Translation>},
    {26, "OriginalContainChPunc", "origContainsChPunc", "#ff80ff", QT_TRANSLATE_NOOP("CheckErrorDialog", "Original contains Chinese punctuations"), QT_TRANSLATE_NOOP("CheckErrorDialog", "Original contains Chinese punctuations"), nullptr, 1, Table::NoParameter, 0, 0, 0, chPunctuation<Original>},
    {27, "TranslationContainLatinPunc", "transContainsLatinPunc", "#00ff80", QT_TRANSLATE_NOOP("CheckErrorDialog", "Translation contains Latin punctuations"), QT_TRANSLATE_NOOP("CheckErrorDialog", "Translation contains Latin punctuations"), nullptr, 1, Table::NoParameter, 0, 0, 0, latinPunctuation<Translation>},
    {28, "OriginalContainLatinPunc", "origContainsLatinPunc", "#ff8080", QT_TRANSLATE_NOOP("CheckErrorDialog", "Original contains Latin punctuations"), QT_TRANSLATE_NOOP("CheckErrorDialog", "Original contains Latin punctuations"), nullptr, 1, Table::NoParameter, 0, 0, 0, latinPunctuation<Original>},
    {29, "TranslationContainChSpace", "transContainsChSpace", "#808080", QT_TRANSLATE_NOOP("CheckErrorDialog", "Translation contains Chinese white spaces"), QT_TRANSLATE_NOOP("CheckErrorDialog", "Translation contains"), QT_TRANSLATE_NOOP("CheckErrorDialog", "successive Chinese whitespace(s)"), 1, Table::CountParameter, 2, 1, 99, spaceRun<Translation, kIdeographicSpace>},
    {30, "OriginalContainChSpace", "origContainsChSapce", "#8080ff", QT_TRANSLATE_NOOP("CheckErrorDialog", "Original contains Chinese white spaces"), QT_TRANSLATE_NOOP("CheckErrorDialog", "Original contains"), QT_TRANSLATE_NOOP("CheckErrorDialog", "successive Chinese whitespace(s)"), 1, Table::CountParameter, 2, 1, 99, spaceRun<Original, kIdeographicSpace>},
    {31, "TranslationContainLatinSpace", "transContainsLatinSpace", "#5555ff", QT_TRANSLATE_NOOP("CheckErrorDialog", "Translation contains Latin white spaces"), QT_TRANSLATE_NOOP("CheckErrorDialog", "Translation contains"), QT_TRANSLATE_NOOP("CheckErrorDialog", "successive Latin whitespace(s)"), 1, Table::CountParameter, 2, 1, 99, spaceRun<Translation, kLatinSpace>},
    {32, "OriginalContainLatinSpace", "origContainsLatinSpace", "#de4040", QT_TRANSLATE_NOOP("CheckErrorDialog", "Original contains Latin white spaces"), QT_TRANSLATE_NOOP("CheckErrorDialog", "Original contains"), QT_TRANSLATE_NOOP("CheckErrorDialog", "successive Latin whitespace(s)"), 1, Table::CountParameter, 2, 1, 99, spaceRun<Original, kLatinSpace>},
    {33, "TranslationContainsCustomizedContents", "transContainsContents", "#8080ff", QT_TRANSLATE_NOOP("CheckErrorDialog", "Translation contains customized contents"), QT_TRANSLATE_NOOP("CheckErrorDialog", "Translation contains customized contents"), nullptr, 1, Table::ContentsParameter, 0, 0, 0, contents<Translation, Contains>},
    {34, "OriginalContainsCustomizedContents", "origContainsContents", "#ff80ff", QT_TRANSLATE_NOOP("CheckErrorDialog", "Original contains customized contents"), QT_TRANSLATE_NOOP("CheckErrorDialog", "Original contains customized contents"), nullptr, 1, Table::ContentsParameter, 0, 0, 0, contents<Original, Contains>},
    {35, "TranslationStartsWithCustomizedContents", "transStartsWithContents", "#4080ff", QT_TRANSLATE_NOOP("CheckErrorDialog", "Translation starts with customized contents"), QT_TRANSLATE_NOOP("CheckErrorDialog", "Translation starts with customized contents"), nullptr, 1, Table::ContentsParameter, 0, 0, 0, contents<Translation, StartsWith>},
    {36, "OriginalStartsWithCustomizedContents", "origStartsWithContents", "#ff40f0", QT_TRANSLATE_NOOP("CheckErrorDialog", "Original starts with customized contents"), QT_TRANSLATE_NOOP("CheckErrorDialog", "Original starts with customized contents"), nullptr, 1, Table::ContentsParameter, 0, 0, 0, contents<Original, StartsWith>},
    {37, "TranslationEndsWithCustomizedContents", "transEndsWithContents", "#408080", QT_TRANSLATE_NOOP("CheckErrorDialog", "Translation ends with customized contents"), QT_TRANSLATE_NOOP("CheckErrorDialog", "Translation ends with customized contents"), nullptr, 1, Table::ContentsParameter, 0, 0, 0, contents<Translation, EndsWith>},
    {38, "OriginalEndsWithCustomizedContents", "origEndsWithContents", "#5555ff", QT_TRANSLATE_NOOP("CheckErrorDialog", "Original ends with customized contents"), QT_TRANSLATE_NOOP("CheckErrorDialog", "Original ends with customized contents"), nullptr, 1, Table::ContentsParameter, 0, 0, 0, contents<Original, EndsWith>},
};

} // namespace

// The index of a row equals its position, from 0 without gaps. The run, the defaults and the JSON
// functions use it as a subscript, so a new check belongs at the end with the next number, and
// moving a row means renumbering.
const QVector<QualityCheckTable::Row> &QualityCheckTable::rows()
{
    return kRows;
}

// Finds a check by the key used in JSON, not by its name; letter case counts. The result is -1 for
// an unknown key, which runOne answers with an empty list.
int QualityCheckTable::indexOfKey(const QString &key)
{
    for (const Row &row : kRows)
        if (key == QLatin1String(row.key))
            return row.index;
    return -1;
}

// Gives the JSON member that holds a check's parameter. toJson and applyJson both use it, so
// writing and reading agree on the name; changing one here makes older templates lose that value.
QString QualityCheckTable::memberName(ParameterKind kind)
{
    switch (kind) {
    case TimeParameter:
        return QStringLiteral("time");
    case LimitParameter:
        return QStringLiteral("limit");
    case CountParameter:
        return QStringLiteral("count");
    case ContentsParameter:
        return QStringLiteral("contents");
    // An empty name: toJson writes no parameter for this kind and applyJson ignores what it looks
    // up.
    case NoParameter:
        break;
    }
    return QString();
}

// Starts with the checks switched off, numbers from the table and empty contents lists. Both
// vectors get one entry per table row, the size that applyJson tests for.
QualityCheckTable::Settings QualityCheckTable::defaults()
{
    Settings settings;
    settings.enabled.fill(false, kRows.size());
    settings.parameters.resize(kRows.size());
    for (const Row &row : kRows)
        settings.parameters[row.index].value = row.defaultValue;
    return settings;
}

// Writes one member per check, enabled or not, for example "durationLess": {"enabled": true,
// "time": 500}. A check without a parameter has "enabled" alone.
QJsonObject QualityCheckTable::toJson(const Settings &settings)
{
    QJsonObject document;
    for (const Row &row : kRows) {
        QJsonObject member;
        // value() gives false, and below an empty parameter, when the settings hold fewer entries
        // than the table, where at() would go out of range.
        member.insert(QStringLiteral("enabled"), settings.enabled.value(row.index));
        const Parameter parameter = settings.parameters.value(row.index);
        if (row.kind == ContentsParameter)
            member.insert(memberName(row.kind), QJsonArray::fromStringList(parameter.contents));
        else if (row.kind != NoParameter)
            member.insert(memberName(row.kind), parameter.value);
        document.insert(QLatin1String(row.key), member);
    }
    return document;
}

// The settings change in the last step alone, so after a refusal the caller still has the old
// ones.
QualityCheckTable::TemplateProblem QualityCheckTable::readTemplate(const QByteArray &bytes, Settings &settings)
{
    // Tested before parsing, so an oversized template costs no parsing work; exactly
    // MaxTemplateBytes is still accepted.
    if (bytes.size() > MaxTemplateBytes)
        return TemplateTooLarge;
    const QJsonDocument document = QJsonDocument::fromJson(bytes);
    // Bytes that are not valid JSON give a null document and end here too, just like a valid
    // array.
    if (!document.isObject())
        return TemplateNotAnObject;
    applyJson(document.object(), settings);
    return TemplateOk;
}

// Merges a document into the settings: a check whose key is absent keeps its setting, and unknown
// keys are ignored. A check that is present is replaced as a whole, so a missing "enabled"
// switches it off.
void QualityCheckTable::applyJson(const QJsonObject &document, Settings &settings)
{
    // Settings of another size are replaced by the defaults first, since the loop writes by row
    // index and needs an entry for each row.
    if (settings.enabled.size() != kRows.size() || settings.parameters.size() != kRows.size())
        settings = defaults();
    for (const Row &row : kRows) {
        const auto found = document.constFind(QLatin1String(row.key));
        if (found == document.constEnd())
            continue;
        // A value that is no object reads as an empty one, which switches the check off and resets
        // its parameter.
        const QJsonObject member = found->toObject();
        settings.enabled[row.index] = member.value(QStringLiteral("enabled")).toBool(false);
        Parameter &parameter = settings.parameters[row.index];
        const QJsonValue value = member.value(memberName(row.kind));
        switch (row.kind) {
        case NoParameter:
            break;
        case TimeParameter:
            // A missing time becomes 0, which lies inside the range, and not the default of the
            // row.
            parameter.value = qBound(row.minimum, value.toInt(0), row.maximum);
            break;
        case LimitParameter:
        case CountParameter:
            // What is no whole number reads as 0, which the range raises to its minimum.
            parameter.value = qBound(row.minimum, value.toInt(0), row.maximum);
            break;
        case ContentsParameter: {
            // Emptied first, so that applying a template twice does not double the entries. A
            // value that is no array leaves the list empty, and the check then finds nothing.
            parameter.contents.clear();
            const QJsonArray entries = value.toArray();
            for (const QJsonValue &entry : entries)
                parameter.contents.append(entry.toString());
            break;
        }
        }
    }
}

// Checks the chunks in parallel and returns when the last one is done. The hits are ordered by
// check and then by row. After a cancel the result may be incomplete, and nothing in it says so;
// the caller has to ask its own `cancelled`.
QVector<QualityCheckTable::Hit> QualityCheckTable::run(const Input &input, const Settings &settings,
                                                        const std::function<bool()> &cancelled)
{
    // The enabled checks in table order; the position in this list, not the table index, numbers
    // the hit lists of a chunk.
    QVector<int> checks;
    for (const Row &row : kRows)
        if (settings.enabled.value(row.index))
            checks.append(row.index);
    const int total = input.dialogs.size();
    // Rounds up: with chunks of 1000 rows, say, 2500 rows would give 3. An input without rows
    // still gets one empty chunk, which keeps the count for reserve() below from becoming
    // negative.
    const int chunks = std::max(1, (total + kChunkRows - 1) / kChunkRows);
    // Per chunk, one hit list per enabled check; the chunks are joined in
    // row order afterwards, so the answer is the serial run's.
    QVector<QVector<QList<int>>> found(chunks);
    // A chunk writes to its own entry of `found`, which has its full size before the first worker
    // starts, so no two threads write to the same list.
    auto runChunk = [&](int chunk) {
        // The last chunk may be shorter, so its end is cut to the number of rows.
        const Lines lines(input, chunk * kChunkRows, std::min(total, (chunk + 1) * kChunkRows));
        QVector<QList<int>> &lists = found[chunk];
        for (int check : checks) {
            // Asked before each check, not inside one, so a cancel waits for the check in
            // progress. The callback is called from several threads at once and must allow that;
            // an empty function means that the run cannot be cancelled.
            if (cancelled && cancelled())
                break;
            // List i belongs to checks[i]. This holds because a cancelled chunk stops and does not
            // skip a check: its lists are fewer but not shifted.
            lists.append(kRows.at(check).predicate(lines, settings.parameters.value(check)));
        }
    };
    QVector<QFuture<void>> futures;
    futures.reserve(chunks - 1);
    for (int chunk = 1; chunk < chunks; ++chunk)
        futures.append(QtConcurrent::run([&runChunk, chunk] { runChunk(chunk); }));
    // The first chunk runs on the calling thread, so a small input starts no worker at all.
    runChunk(0);
    // A future not yet started is taken over by this thread, so a run made
    // from the thread pool cannot wait on itself.
    for (QFuture<void> &future : futures)
        future.waitForFinished();

    QVector<Hit> hits;
    // Check outside, chunk inside: hits of check 0 from all chunks come before those of check 1.
    // Chunks follow each other in row order and their lists ascend, so no sorting is needed.
    for (int i = 0; i < checks.size(); ++i)
        for (const QVector<QList<int>> &lists : found)
            if (i < lists.size())
                for (int row : lists.at(i))
                    hits.append({checks.at(i), row});
    return hits;
}

// Runs one check on the calling thread, with a single chunk that spans the input, whether or not
// the check is enabled. The parameter is used as given; the range of the table row is not applied
// here.
QList<int> QualityCheckTable::runOne(const Input &input, int check, const Parameter &parameter)
{
    if (check < 0 || check >= kRows.size())
        return {};
    // With first at 0, rows of the chunk and rows of the input are the same.
    const Lines lines(input, 0, input.dialogs.size());
    return kRows.at(check).predicate(lines, parameter);
}

int QualityCheckTable::shortestLineChars(const QString &text, Common::Language language, int charsPerCount)
{
    // Empty pieces are kept, so even an empty text gives one piece and first() is valid. The line
    // breaks themselves are not part of the pieces and are not counted.
    const QStringList pieces = text.split(QLatin1Char('\n'));
    int result = TextHelper::countChars(pieces.first(), language, charsPerCount);
    for (int i = 1; i < pieces.size(); ++i)
        result = qMin(result, TextHelper::countChars(pieces.at(i), language, charsPerCount));
    return result;
}

int QualityCheckTable::longestLineChars(const QString &text, Common::Language language, int charsPerCount)
{
    const QStringList pieces = text.split(QLatin1Char('\n'));
    // Starts from the first piece, like the shortest count, so a text without a break is measured
    // as one line and the loop does not run.
    int result = TextHelper::countChars(pieces.first(), language, charsPerCount);
    for (int i = 1; i < pieces.size(); ++i)
        result = qMax(result, TextHelper::countChars(pieces.at(i), language, charsPerCount));
    return result;
}
