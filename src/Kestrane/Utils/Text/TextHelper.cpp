/*
 * Counts the characters and words of subtitle text, measures its longest line and the edit
 * distance of two texts, and puts embedding controls into lines with Arabic script. The counts
 * strip ASS markup from a copy and then walk its UTF-16 units. The direction functions pass
 * through eachArabicLine(), which hands one line at a time to a rule. Both fix rules begin with
 * the matching take-out rule, so a fixed line is not wrapped twice; the resets run the take-out
 * rule alone.
 */
#include "Text/TextHelper.h"

#include "Core/GlobalSettings.h"
#include "Base/SubCtxAssText.h"

#include <QRegularExpression>
#include <QStringList>
#include <QVector>

#include <algorithm>

namespace {

constexpr QChar Lre(0x202A);
constexpr QChar Rle(0x202B);
constexpr QChar Pdf(0x202C);

// Line breaks and the zero-width format characters, which a viewer never
// sees; among them the word joiner (U+2060) that the readers put beside a
// literal "<" or ">" so that it reads as text, not as a tag.
bool isInvisible(ushort c)
{
    return c == '\r' || c == '\n' || (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069)
           || c == 0x200E || c == 0x200F || c == 0x061C || (c >= 0x200B && c <= 0x200D) || c == 0x2060;
}

bool isEastAsian(ushort c)
{
    return (c >= 0x4E00 && c <= 0x9FA5) || (c >= 0x3040 && c <= 0x30FF) || (c >= 0xAC00 && c <= 0xD7A3);
}

bool countsEastAsian(Common::Language language)
{
    return language == Common::Chinese || language == Common::Japanese || language == Common::Korean;
}

// Not the same set as countsEastAsian(): Korean puts blanks between words, so countWords() goes by
// separators there although countChars() gives it East-Asian counting.
bool writtenWithoutBlanks(Common::Language language)
{
    constexpr Common::Language Thai = 53;
    constexpr Common::Language Tibetan = 105;
    return language == Common::Chinese || language == Common::Japanese || language == Thai
           || language == Tibetan;
}

int otherCharsPerCount()
{
    bool ok = false;
    const int n = GlobalSettings::instance()->setting(GlobalSettings::NoEastAsiaCharCountAsOne).toInt(&ok);
    // The settings page offers 1 to 10; a hand-edited value that is no
    // positive number counts as the built-in default instead of dividing by it.
    return ok && n >= 1 ? n : 2;
}

// ---- bidirectional order ------------------------------------------------

const QRegularExpression &arabicRunExpression()
{
    // Whitespace between two Arabic characters belongs to the run, whitespace at its edges does
    // not: two Arabic words with a blank between them are one match, while the blank before a
    // following Latin word falls to the next stretch. ASCII digits and punctuation end a run.
    static const QRegularExpression expression(QStringLiteral(
        "[\\x{0600}-\\x{06FF}\\x{0700}-\\x{074F}\\x{0750}-\\x{077F}]+"
        "(\\s*[\\x{0600}-\\x{06FF}\\x{0700}-\\x{074F}\\x{0750}-\\x{077F}])*"));
    return expression;
}

const QRegularExpression &overrideBlockExpression()
{
    static const QRegularExpression expression(QStringLiteral("(?i)\\{[^\\{\\}]+\\}"));
    return expression;
}

const QRegularExpression &directionControlsExpression()
{
    static const QRegularExpression expression(
        QStringLiteral("[\\x{202A}-\\x{202E}\\x{2066}-\\x{2069}\\x{200E}\\x{200F}\\x{061C}]+"));
    return expression;
}

bool isArabicScriptLine(const QString &line)
{
    return line.contains(arabicRunExpression());
}

QString removeDirectionControls(QString text)
{
    return text.remove(directionControlsExpression());
}

// An embedded left-to-right stretch shows its edge blanks on the other side,
// so they trade places; swapping twice gives the text back.
QString swapEdgeBlanks(const QString &text)
{
    if (text.size() < 2 || TextHelper::isBlankString(text))
        return text;
    // With two blanks in front of "ab" and one behind it, leading is 2 and trailing is 1, so the
    // result has one in front and two behind. Only U+0020 moves; a tab at the edge ends the count.
    int leading = 0;
    while (leading < text.size() && text.at(leading) == QLatin1Char(' '))
        ++leading;
    int trailing = 0;
    while (trailing < text.size() - leading && text.at(text.size() - 1 - trailing) == QLatin1Char(' '))
        ++trailing;
    return QString(trailing, QLatin1Char(' ')) + text.mid(leading, text.size() - leading - trailing)
           + QString(leading, QLatin1Char(' '));
}

struct Piece
{
    QString tag;  // the override blocks in front of the text, if any
    QString text;
};

// Override blocks stay outside every embedding: each run of adjacent blocks
// becomes the tag of the text that follows it.
QVector<Piece> cutIntoPieces(const QString &line)
{
    // "{a}{b}X{c}Y" gives two pieces: tag "{a}{b}" with text "X", then tag "{c}" with text "Y".
    QVector<Piece> pieces;
    Piece current;
    int position = 0;
    QRegularExpressionMatchIterator blocks = overrideBlockExpression().globalMatch(line);
    while (blocks.hasNext()) {
        const QRegularExpressionMatch block = blocks.next();
        const QString between = line.mid(position, block.capturedStart() - position);
        if (!between.isEmpty()) {
            current.text = between;
            pieces << current;
            current = Piece();
        }
        current.tag += block.captured();
        position = block.capturedEnd();
    }
    current.text = line.mid(position);
    // A block at the very end is kept as a piece with empty text, so the tags and texts joined in
    // order give the whole line back.
    if (!current.tag.isEmpty() || !current.text.isEmpty() || pieces.isEmpty())
        pieces << current;
    return pieces;
}

// Undoes fixRtlLine(). The edge blanks of an embedded stretch are swapped back while LRE and PDF
// still mark where it begins and ends; only then are the controls removed, the outer RLE and PDF
// among them. Arabic punctuation is not turned back.
QString takeOutRtlFix(const QString &line)
{
    static const QRegularExpression embedded(QStringLiteral("\\x{202A}(.+?)\\x{202C}"));
    QString out;
    int position = 0;
    QRegularExpressionMatchIterator it = embedded.globalMatch(line);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        out += line.midRef(position, match.capturedStart() - position);
        out += swapEdgeBlanks(match.captured(1));
        position = match.capturedEnd();
    }
    out += line.midRef(position);
    return removeDirectionControls(out);
}

QString takeOutLtrFix(QString line)
{
    // The blank that fixLtrLine() adds after a PDF can be told from the text's own blanks only
    // while that PDF is there, so it has to go before the controls do.
    line.replace(QString(Pdf) + QLatin1Char(' '), QString(Pdf));
    return removeDirectionControls(line);
}

QString fixRtlLine(const QString &line)
{
    QString result;
    for (Piece piece : cutIntoPieces(takeOutRtlFix(line))) {
        // Replaced before the runs are searched: the Arabic marks lie in the range of
        // arabicRunExpression(), so a comma beside an Arabic word joins its run instead of forming
        // a left-to-right stretch. Only the text is changed, so commas inside override blocks
        // stay.
        piece.text.replace(QLatin1Char('?'), QChar(0x061F))
            .replace(QLatin1Char(','), QChar(0x060C))
            .replace(QLatin1Char(';'), QChar(0x061B));
        if (piece.text.isEmpty()) {
            result += piece.tag;
            continue;
        }
        QString body;
        int position = 0;
        auto embedStretch = [&body](const QString &stretch) {
            if (!stretch.isEmpty())
                body += Lre + swapEdgeBlanks(stretch) + Pdf;
        };
        QRegularExpressionMatchIterator runs = arabicRunExpression().globalMatch(piece.text);
        while (runs.hasNext()) {
            const QRegularExpressionMatch run = runs.next();
            embedStretch(piece.text.mid(position, run.capturedStart() - position));
            body += run.captured();
            position = run.capturedEnd();
        }
        embedStretch(piece.text.mid(position));
        // For an Arabic word followed by " ok", body is the word, LRE, "ok ", PDF, and RLE and PDF
        // go around the whole. The outer pair is made per piece, so no embedding reaches across an
        // override block.
        result += piece.tag + Rle + body + Pdf;
    }
    return result;
}

const QString &openingMarks()
{
    static const QString marks = QStringLiteral("'\"<([{\u3010\u300C\u300A\u201C");
    return marks;
}

const QString &closingMarks()
{
    static const QString marks = QStringLiteral("'\">)]}\u3011\u300D\u300B\u201D");
    return marks;
}

// ASCII quotes look the same on both sides and stand in both mark lists, so for them the other end
// of the stretch has to decide.
bool isQuote(QChar c)
{
    return c == QLatin1Char('\'') || c == QLatin1Char('"');
}

// A quote at the end opens only when the stretch does not also start with it
// (and the other way round): a stretch quoted on both sides keeps its quotes.
bool endsWithOpeningMark(const QString &stretch)
{
    if (stretch.isEmpty() || !openingMarks().contains(stretch.back()))
        return false;
    return !isQuote(stretch.back()) || stretch.front() != stretch.back();
}

bool startsWithClosingMark(const QString &stretch)
{
    if (stretch.isEmpty() || !closingMarks().contains(stretch.front()))
        return false;
    return !isQuote(stretch.front()) || stretch.back() != stretch.front();
}

// After an embedding that ends in PDF and a blank, a closing mark that follows
// it moves inside the embedding.
bool moveClosingMarkInside(QString &body, QString &stretch)
{
    const QString tail = QString(Pdf) + QLatin1Char(' ');
    if (!body.endsWith(tail) || !startsWithClosingMark(stretch))
        return false;
    // Takes off the two characters of tail, puts the mark in and adds tail again. At the start of
    // a piece body is empty and fails the test above, so a mark there stays where it is.
    body.chop(2);
    body += stretch.front() + tail;
    stretch.remove(0, 1);
    return true;
}

// Wraps each Arabic run and draws a bracket or quote beside it into the embedding. With XY for
// Arabic letters, say "XY" now is cut into say ", XY and " now: the first quote becomes lead, the
// second is moved in behind XY, and the words around them stay outside.
QString fixLtrLine(const QString &line)
{
    QString result;
    for (const Piece &piece : cutIntoPieces(takeOutLtrFix(line))) {
        QString body;
        int position = 0;
        QRegularExpressionMatchIterator runs = arabicRunExpression().globalMatch(piece.text);
        while (runs.hasNext()) {
            const QRegularExpressionMatch run = runs.next();
            QString stretch = piece.text.mid(position, run.capturedStart() - position);
            QString lead;
            if (!stretch.isEmpty()) {
                if (endsWithOpeningMark(stretch)) {
                    lead = stretch.back();
                    stretch.chop(1);
                } else {
                    moveClosingMarkInside(body, stretch);
                }
                body += stretch;
            }
            // takeOutLtrFix() and moveClosingMarkInside() both look for exactly this PDF and
            // blank, so the three must change together.
            body += Rle + lead + run.captured() + Pdf + QLatin1Char(' ');
            position = run.capturedEnd();
        }
        QString rest = piece.text.mid(position);
        if (!rest.isEmpty()) {
            moveClosingMarkInside(body, rest);
            body += rest;
        }
        result += piece.tag + body;
    }
    return result;
}

QString eachArabicLine(const QString &text, QString (*rule)(const QString &))
{
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString &line : lines) {
        if (isArabicScriptLine(line))
            line = rule(line);
    }
    return lines.join(QLatin1Char('\n'));
}

} // namespace

int TextHelper::countChars(const QString &text, Common::Language language)
{
    return countChars(text, language, otherCharsPerCount());
}

int TextHelper::countChars(const QString &text, Common::Language language, int charsPerCount)
{
    QString visible = text;
    SubCtx::clearAssStyleForLine(visible);
    int eastAsian = 0;
    int others = 0;
    for (const QChar c : qAsConst(visible)) {
        const ushort unit = c.unicode();
        if (isInvisible(unit))
            continue;
        if (isEastAsian(unit))
            ++eastAsian;
        else
            ++others;
    }
    if (!countsEastAsian(language))
        return eastAsian + others;
    // Rounds up: 3 East-Asian characters and 5 others in groups of 2 give 3 + (5 + 2 - 1) / 2 = 6,
    // where a language without grouping gives 8. With no others the second term is 0.
    const int perCount = charsPerCount >= 1 ? charsPerCount : 2;
    return eastAsian + (others + perCount - 1) / perCount;
}

int TextHelper::countWords(const QString &text, Common::Language language)
{
    QString plain = text;
    SubCtx::clearAssStyleForLine(plain);
    if (writtenWithoutBlanks(language)) {
        int count = 0;
        for (const QChar c : qAsConst(plain)) {
            if (c != QLatin1Char('\r') && c != QLatin1Char('\n') && c != QLatin1Char(' ')
                && c != QLatin1Char('\t'))
                ++count;
        }
        return count;
    }
    // The runs between separators: blanks as a regular expression's \s has
    // them without Unicode properties (tab, line feed, vertical tab, form
    // feed, carriage return, space) and , . ? ! : ; — counted in place, since
    // splitting every line of a long document into a list costs far more.
    const auto separates = [](ushort c) {
        return (c >= 9 && c <= 13) || c == ' ' || c == ',' || c == '.' || c == '?' || c == '!' || c == ':'
               || c == ';';
    };
    int words = 0;
    // A word is counted at its first character, so separators in a row open no empty word: "Hello,
    // world!" gives 2. "3.5" gives 2 as well, since the point separates.
    bool inWord = false;
    for (const QChar c : qAsConst(plain)) {
        const bool separator = separates(c.unicode());
        if (!separator && !inWord)
            ++words;
        inWord = !separator;
    }
    return words;
}

TextHelper::WordCounts TextHelper::countDialogWords(const QList<SubCtx::SubtitleDialog> &dialogs,
                                                   const SubCtx::SubtitleTranslation &pair)
{
    WordCounts counts;
    for (const SubCtx::SubtitleDialog &dialog : dialogs) {
        counts.originals += countWords(dialog.text.original, pair.originalLanguage);
        counts.translations += countWords(dialog.text.translation, pair.translationLanguage);
    }
    return counts;
}

int TextHelper::calMaxLine(const QString &text)
{
    int longest = 0;
    int current = 0;
    for (const QChar c : text) {
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            current = 0;
        } else {
            longest = std::max(longest, ++current);
        }
    }
    return longest;
}

int TextHelper::calEditDistance(const QString &first, const QString &second)
{
    // Equal leading characters cost nothing, so only the rests enter the table, whose work grows
    // with n times m.
    int prefix = 0;
    while (prefix < first.size() && prefix < second.size() && first.at(prefix) == second.at(prefix))
        ++prefix;
    const QStringRef a = first.midRef(prefix);
    const QStringRef b = second.midRef(prefix);
    const int n = a.size();
    const int m = b.size();
    if (n == 0)
        return m;
    if (m == 0)
        return n;

    // One row of the distance table, reused for each character of a: row[k] is the cost of turning
    // what has been read of a into the first k characters of b. Before anything is read, that is k
    // insertions.
    QVector<int> row(m + 1);
    for (int k = 0; k <= m; ++k)
        row[k] = k;
    int value = 0;
    for (int i = 0; i < n; ++i) {
        int left = i + 1;
        for (int k = 0; k < m; ++k) {
            int cost = 1;
            if (a.at(i) == b.at(k))
                cost = 0;
            else if (i > 0 && k > 0 && a.at(i - 1) == b.at(k) && a.at(i) == b.at(k - 1))
                cost = 0;
            value = std::min({row[k + 1] + 1, left + 1, row[k] + cost});
            // left is the current row's value in column k. It may replace row[k] only now, after
            // the old value has served as the diagonal; row[k + 1] still holds the previous row
            // for the next step.
            row[k] = left;
            left = value;
        }
        row[m] = value;
    }
    return value;
}

bool TextHelper::isBlankString(const QString &text)
{
    for (const QChar c : text) {
        if (c != QLatin1Char('\r') && c != QLatin1Char('\n') && c != QLatin1Char('\t')
            && c != QLatin1Char(' '))
            return false;
    }
    return true;
}

QString TextHelper::fixRTLBidiOrder(const QString &text)
{
    return eachArabicLine(text, fixRtlLine);
}

QString TextHelper::fixLTRBidiOrder(const QString &text)
{
    return eachArabicLine(text, fixLtrLine);
}

QString TextHelper::resetRTLBidiOrder(const QString &text)
{
    return eachArabicLine(text, takeOutRtlFix);
}

QString TextHelper::resetLTRBidiOrder(const QString &text)
{
    // takeOutLtrFix() takes its line by value and so does not fit the pointer type of
    // eachArabicLine(); a lambda without captures converts to it.
    return eachArabicLine(text, [](const QString &line) { return takeOutLtrFix(line); });
}
