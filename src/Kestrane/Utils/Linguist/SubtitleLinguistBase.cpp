#include "SubtitleLinguistBase.h"

#include "Linguist/LanguageHelper.h"
#include "Base/TextScanHelper.h"

#include <QFile>
#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>

#include <QVarLengthArray>

#include <algorithm>

namespace {

// The ASCII members of "\p{P}": !"#%&'()*,-./:;?@[\]_{} ($ + < = > ^ ` | ~
// are symbols, not punctuation).
bool isAsciiPunctuation(uint code)
{
    static const quint64 kLow = (1ull << '!') | (1ull << '"') | (1ull << '#') | (1ull << '%') | (1ull << '&')
                              | (1ull << '\'') | (1ull << '(') | (1ull << ')') | (1ull << '*') | (1ull << ',')
                              | (1ull << '-') | (1ull << '.') | (1ull << '/') | (1ull << ':') | (1ull << ';')
                              | (1ull << '?');
    static const quint64 kHigh = (1ull << ('@' - 64)) | (1ull << ('[' - 64)) | (1ull << ('\\' - 64))
                               | (1ull << (']' - 64)) | (1ull << ('_' - 64)) | (1ull << ('{' - 64))
                               | (1ull << ('}' - 64));
    return code < 64 ? (kLow >> code) & 1 : (kHigh >> (code - 64)) & 1;
}

// What "\s" matches in the expressions used here (no Unicode properties).
inline bool isAsciiSpace(QChar c)
{
    const ushort u = c.unicode();
    return u == ' ' || (u >= '\t' && u <= '\r');
}

// Walks a text in the form it takes when every "\p{P}" is replaced by a
// blank, the result trimmed, and every run of two or more "\s" made one
// blank. Two lines equal in that form differ only in punctuation and
// spacing. Comparing two walks stops at the first difference, which for the
// two languages of a bilingual event is almost always the first character;
// this runs for every two-line event of a file.
class FoldedWalk
{
public:
    explicit FoldedWalk(const QString &text)
        : m_text(text)
        , m_end(text.size())
    {
        // Trimmed as QString::trimmed does, on the text with punctuation
        // already turned into blanks.
        while (m_pos < m_end && isBlankAfterMapping(m_pos, true))
            m_pos += unitWidth(m_pos);
        while (m_end > m_pos && isBlankAfterMapping(m_end - 1, false))
            m_end -= lastUnitWidth(m_end);
    }

    // The next unit of the folded form; false at its end.
    bool next(QChar &out)
    {
        if (m_pendingLow) {
            out = m_pendingLowUnit;
            m_pendingLow = false;
            return true;
        }
        if (m_pos >= m_end)
            return false;
        if (mappedAsciiSpace(m_pos)) {
            int runEnd = m_pos;
            int runLength = 0;
            QChar single;
            while (runEnd < m_end && mappedAsciiSpace(runEnd)) {
                single = mapped(runEnd);
                runEnd += unitWidth(runEnd);
                ++runLength;
            }
            m_pos = runEnd;
            out = runLength >= 2 ? QChar(QLatin1Char(' ')) : single;
            return true;
        }
        out = m_text.at(m_pos);
        if (unitWidth(m_pos) == 2) {
            m_pendingLow = true;
            m_pendingLowUnit = m_text.at(m_pos + 1);
            m_pos += 2;
        } else {
            ++m_pos;
        }
        return true;
    }

private:
    bool isPair(int i) const
    {
        return m_text.at(i).isHighSurrogate() && i + 1 < m_text.size() && m_text.at(i + 1).isLowSurrogate();
    }
    int unitWidth(int i) const { return isPair(i) ? 2 : 1; }
    int lastUnitWidth(int end) const
    {
        return end >= 2 && m_text.at(end - 1).isLowSurrogate() && m_text.at(end - 2).isHighSurrogate() ? 2 : 1;
    }
    bool isPunctuationAt(int i) const
    {
        if (isPair(i))
            return QChar::isPunct(QChar::surrogateToUcs4(m_text.at(i), m_text.at(i + 1)));
        const uint code = m_text.at(i).unicode();
        return code < 0x80 ? isAsciiPunctuation(code) : QChar::isPunct(code);
    }
    // The unit at i after punctuation became a blank (pairs by their first unit).
    QChar mapped(int i) const { return isPunctuationAt(i) ? QChar(QLatin1Char(' ')) : m_text.at(i); }
    bool mappedAsciiSpace(int i) const { return isAsciiSpace(mapped(i)); }
    bool isBlankAfterMapping(int i, bool forward) const
    {
        if (!forward && m_text.at(i).isLowSurrogate() && i > 0 && m_text.at(i - 1).isHighSurrogate())
            return isPunctuationAt(i - 1);
        return isPunctuationAt(i) || (!isPair(i) && m_text.at(i).isSpace());
    }

    const QString &m_text;
    int m_pos = 0;
    int m_end;
    bool m_pendingLow = false;
    QChar m_pendingLowUnit;
};

bool differOnlyInPunctuation(const QString &first, const QString &second)
{
    FoldedWalk a(first);
    FoldedWalk b(second);
    QChar x;
    QChar y;
    for (;;) {
        const bool moreA = a.next(x);
        const bool moreB = b.next(y);
        if (moreA != moreB)
            return false;
        if (!moreA)
            return true;
        if (x != y)
            return false;
    }
}

// Override blocks, tags, "\h" and "\N" all need one of these characters;
// a line without them only loses its outer blanks when stripped.
bool mayHoldCodes(const QString &line)
{
    return TextScanHelper::indexOfAny(line.constData(), 0, line.size(), QLatin1Char('{'), QLatin1Char('<'),
                                      QLatin1Char('\\'))
         < line.size();
}

// Whether every override block and tag that opens in the line also closes in
// it, and no drawing is switched on. Joined with other such lines, the line
// then strips exactly as it does alone; a block, tag or drawing left open
// could swallow the lines after it. Any doubt answers false.
bool codesStayInLine(const QString &line)
{
    const QChar *s = line.constData();
    const int n = line.size();
    const int lastBrace = TextScanHelper::lastIndexOf(s, n, QLatin1Char('}'));
    const int lastAngle = TextScanHelper::lastIndexOf(s, n, QLatin1Char('>'));
    for (int i = TextScanHelper::indexOfAny(s, 0, n, QLatin1Char('{'), QLatin1Char('<'), QLatin1Char('\\')); i < n;
         i = TextScanHelper::indexOfAny(s, i + 1, n, QLatin1Char('{'), QLatin1Char('<'), QLatin1Char('\\'))) {
        const QChar c = s[i];
        if (c == QLatin1Char('{') && lastBrace < i)
            return false;
        if (c == QLatin1Char('<') && lastAngle < i)
            return false;
        if (c == QLatin1Char('\\') && i + 2 < n && s[i + 1] == QLatin1Char('p') && s[i + 2].isDigit())
            return false;
    }
    return true;
}

using LineIndexes = QVarLengthArray<int, 8>;

// The chosen lines joined with "\n"; a single line is shared, not copied.
QString joinLines(const QStringList &lines, const LineIndexes &chosen, bool trimmed)
{
    if (chosen.isEmpty())
        return QString();
    if (chosen.size() == 1)
        return trimmed ? TextScanHelper::trimmed(lines.at(chosen.first())) : lines.at(chosen.first());
    QString joined;
    int size = chosen.size() - 1;
    for (const int line : chosen)
        size += lines.at(line).size();
    joined.reserve(size);
    for (int i = 0; i < chosen.size(); ++i) {
        if (i)
            joined += QLatin1Char('\n');
        joined += trimmed ? TextScanHelper::trimmed(lines.at(chosen.at(i))) : lines.at(chosen.at(i));
    }
    return joined;
}

} // namespace

SubtitleLinguistBase::SubtitleLinguistBase(const SubCtx::SubtitleTranslation &translation)
    : m_translation(translation)
{
    const LanguageMatcher &original = languageMatcher(translation.originalLanguage);
    const LanguageMatcher &other = languageMatcher(translation.translationLanguage);
    m_originalExpression = original.expression;
    m_translationExpression = other.expression;
    m_originalRanges = original.ranges;
    m_translationRanges = other.ranges;
    // Compiled on first use of each language; the copies share the result.
    m_originalExpression.optimize();
    m_translationExpression.optimize();
}

// A reader builds a linguist per file and a commit one per edit; the table
// and its expressions are the same every time, so they are built once for
// the process and only read afterwards (QRegularExpression may be shared
// between threads).
const SubtitleLinguistBase::LanguageMatcher &SubtitleLinguistBase::languageMatcher(Common::Language language)
{
    static const QHash<Common::Language, LanguageMatcher> matchers = [] {
        QHash<Common::Language, LanguageMatcher> built;
        const QJsonDocument table = readLanguageTable();
        for (const LanguageHelper::LanguageDescriptor &descriptor : LanguageHelper::instance()->supportedLanguages()) {
            if (built.contains(descriptor.id))
                continue;
            LanguageMatcher &matcher = built[descriptor.id];
            matcher.expression.setPattern(languagePattern(table, descriptor.id));
            matcher.ranges = CharacterRanges::fromPattern(matcher.expression.pattern());
        }
        return built;
    }();
    // Every other number (none, unknown) has no entry in the table: its
    // empty expression matches every text.
    static const LanguageMatcher none = [] {
        LanguageMatcher matcher;
        matcher.ranges = CharacterRanges::fromPattern(QString());
        return matcher;
    }();
    const auto found = matchers.constFind(language);
    return found != matchers.constEnd() ? found.value() : none;
}

SubtitleLinguistBase::~SubtitleLinguistBase() = default;

QJsonDocument SubtitleLinguistBase::readLanguageTable()
{
    static const QJsonDocument table = [] {
        QFile file(QStringLiteral(":/regex/languages.re"));
        if (!file.open(QIODevice::ReadOnly))
            return QJsonDocument();
        return QJsonDocument::fromJson(QString::fromUtf8(file.readAll()).toUtf8());
    }();
    return table;
}

QString SubtitleLinguistBase::languagePattern(const QJsonDocument &table, Common::Language language)
{
    LanguageHelper::LanguageDescriptor descriptor;
    if (!LanguageHelper::instance()->findLanguageDescriptor(language, descriptor))
        return QString();
    return table.object().value(descriptor.code).toString();
}

QString SubtitleLinguistBase::stripped(const QString &line)
{
    return stripped(line, mayHoldCodes(line));
}

QString SubtitleLinguistBase::stripped(const QString &line, bool mayHoldCodes)
{
    if (!mayHoldCodes)
        return TextScanHelper::trimmed(line);
    QString copy = line;
    SubCtx::clearAssStyleForLine(copy);
    return copy;
}

SubtitleLinguistBase::CharacterRanges SubtitleLinguistBase::CharacterRanges::fromPattern(const QString &pattern)
{
    CharacterRanges result;
    if (pattern.isEmpty()) {
        result.usable = true;
        result.matchesEverything = true;
        return result;
    }
    if (!pattern.startsWith(QLatin1Char('[')) || !pattern.endsWith(QLatin1String("]+")) || pattern.size() < 4)
        return result;
    const QString body = pattern.mid(1, pattern.size() - 3);
    int i = 0;
    // One member of the class: "\x{HEX}" or a literal character other than
    // the class syntax; false for anything else.
    const auto atom = [&](uint &code) {
        if (i >= body.size())
            return false;
        const QChar c = body.at(i);
        if (c == QLatin1Char('\\')) {
            if (!body.midRef(i).startsWith(QLatin1String("\\x{")))
                return false;
            const int close = body.indexOf(QLatin1Char('}'), i + 3);
            if (close < 0)
                return false;
            bool ok = false;
            code = body.midRef(i + 3, close - i - 3).toUInt(&ok, 16);
            i = close + 1;
            return ok && code <= 0x10FFFF;
        }
        if (c == QLatin1Char('[') || c == QLatin1Char(']') || c == QLatin1Char('^') || c == QLatin1Char('-'))
            return false;
        if (c.isSurrogate()) {
            if (!c.isHighSurrogate() || i + 1 >= body.size() || !body.at(i + 1).isLowSurrogate())
                return false;
            code = QChar::surrogateToUcs4(c, body.at(i + 1));
            i += 2;
            return true;
        }
        code = c.unicode();
        ++i;
        return true;
    };
    while (i < body.size()) {
        uint first = 0;
        if (!atom(first))
            return CharacterRanges();
        uint last = first;
        if (i < body.size() && body.at(i) == QLatin1Char('-')) {
            ++i;
            if (!atom(last) || last < first)
                return CharacterRanges();
        }
        result.ranges.append({first, last});
    }
    result.usable = !result.ranges.isEmpty();
    for (const auto &range : result.ranges)
        result.lowest = qMin(result.lowest, range.first);
    return result;
}

int SubtitleLinguistBase::CharacterRanges::test(const QString &text) const
{
    if (matchesEverything)
        return 1;
    // Units below the lowest range that are not surrogates are passed over
    // in blocks: for a CJK language that is all of a Latin line.
    const ushort skipBelow = ushort(qMin<uint>(lowest, 0xD800));
    const QChar *s = text.constData();
    const int n = text.size();
    for (int i = 0; i < n; ++i) {
        if (s[i].unicode() < skipBelow) {
            i = TextScanHelper::indexOfAtLeast(s, i, n, skipBelow);
            if (i >= n)
                break;
        }
        const QChar c = s[i];
        uint code = c.unicode();
        if (c.isSurrogate()) {
            if (!c.isHighSurrogate() || i + 1 >= text.size() || !text.at(i + 1).isLowSurrogate())
                return -1;
            code = QChar::surrogateToUcs4(c, text.at(i + 1));
            ++i;
        }
        if (code < lowest)
            continue;
        for (const auto &range : ranges) {
            if (code >= range.first && code <= range.second)
                return 1;
        }
    }
    return 0;
}

bool SubtitleLinguistBase::matches(const QString &text, const CharacterRanges &ranges,
                                   const QRegularExpression &expression)
{
    if (ranges.usable) {
        const int answer = ranges.test(text);
        if (answer >= 0)
            return answer == 1;
    }
    return text.contains(expression);
}

bool SubtitleLinguistBase::matchesOriginal(const QString &text) const
{
    return matches(text, m_originalRanges, m_originalExpression);
}

bool SubtitleLinguistBase::matchesTranslation(const QString &text) const
{
    return matches(text, m_translationRanges, m_translationExpression);
}

SubCtx::SubtitleText SubtitleLinguistBase::parseSingleDialogLine(const QString &line)
{
    SubCtx::SubtitleText text;
    if (matchesTranslation(stripped(line)))
        text.translation = line;
    else
        text.original = line;
    return text;
}

void SubtitleLinguistBase::parseDialogLines(const QStringList &lines, SubCtx::SubtitleText &text)
{
    text.translation.clear();
    text.original.clear();
    if (lines.isEmpty())
        return;
    if (lines.size() == 1) {
        text = parseSingleDialogLine(lines.first());
        return;
    }

    // Each line is scanned for codes once and stripped once. A reader runs
    // this for every event of a file, so copies of the lines are avoided.
    const int count = lines.size();
    QVarLengthArray<QString, 8> strippedLines(count);
    QVarLengthArray<bool, 8> lineCodes(count);
    bool anyCodes = false;
    bool allStripToNothing = true;
    for (int i = 0; i < count; ++i) {
        const bool codes = mayHoldCodes(lines.at(i));
        anyCodes = anyCodes || codes;
        lineCodes[i] = codes;
        strippedLines[i] = stripped(lines.at(i), codes);
        allStripToNothing = allStripToNothing && strippedLines[i].isEmpty();
    }

    // Two lines that differ only in punctuation are the same sentence twice;
    // the first one is taken as the translation whatever the pair's order.
    if (count == 2 && differOnlyInPunctuation(strippedLines[0], strippedLines[1])) {
        text.translation = lines.at(0);
        text.original = lines.at(1);
        return;
    }

    // The joined lines strip to nothing when every line strips to nothing,
    // unless a block, tag or drawing runs across the joins.
    bool crossing = false;
    for (int i = 0; anyCodes && i < count && !crossing; ++i)
        crossing = !codesStayInLine(lines.at(i));
    const bool nothingLeft = crossing ? stripped(lines.join(QLatin1Char(' ')), true).isEmpty() : allStripToNothing;
    if (nothingLeft) {
        text.original = lines.join(QLatin1Char('\n'));
        return;
    }

    // Calls decide(i, plain) with each line that is not blank and the
    // stripped form of the line trimmed. A trimmed line strips to what the
    // line itself strips to, since the stripping trims as well; only a line
    // that trimming shortens needs it again.
    const auto forEachLine = [&](const auto &decide) {
        for (int i = 0; i < count; ++i) {
            const QString &line = lines.at(i);
            if (line.isEmpty())
                continue; // blank lines are dropped from both sides
            if (!TextScanHelper::isSpace(line.at(0)) && !TextScanHelper::isSpace(line.at(line.size() - 1))) {
                decide(i, strippedLines[i]);
                continue;
            }
            const QString trimmed = line.trimmed();
            if (trimmed.isEmpty())
                continue;
            decide(i, stripped(trimmed, lineCodes[i]));
        }
    };

    LineIndexes translationLines;
    LineIndexes originalLines;
    forEachLine([&](int i, const QString &plain) {
        if (plain.isEmpty()) {
            // A line of codes only belongs with the text that follows it when
            // it comes before any original line.
            (originalLines.isEmpty() ? translationLines : originalLines).append(i);
        } else if (matchesTranslation(plain)) {
            translationLines.append(i);
        } else {
            originalLines.append(i);
        }
    });

    // Everything looked like the translation (both scripts share characters):
    // decide again by the original language's characters, with trimmed lines.
    bool trimmedLines = false;
    if (originalLines.isEmpty()) {
        trimmedLines = true;
        translationLines.clear();
        forEachLine([&](int i, const QString &plain) {
            (matchesOriginal(plain) ? originalLines : translationLines).append(i);
        });
    }

    text.translation = joinLines(lines, translationLines, trimmedLines);
    text.original = joinLines(lines, originalLines, trimmedLines);
}
