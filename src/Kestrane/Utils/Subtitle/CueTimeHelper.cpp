#include "CueTimeHelper.h"

#include "Base/SubCtx.h"
#include "Base/TextScanHelper.h"
#include "Subtitle/HtmlCharacterReferences.h"

#include <QRegularExpression>
#include <QVector>

#include <algorithm>
#include <limits>

namespace {

inline bool isDigit(QChar c)
{
    return c.unicode() >= '0' && c.unicode() <= '9';
}

inline int digitAt(const QStringRef &text, int i)
{
    return text.at(i).unicode() - '0';
}

// "dd:dd:dd" followed by "," or "." and three digits, nothing else.
bool readFixedForm(const QStringRef &text, int &msecs)
{
    if (text.size() != 12)
        return false;
    static const char shape[] = "00:00:00?000";
    for (int i = 0; i < 12; ++i) {
        const QChar c = text.at(i);
        if (shape[i] == '0') {
            if (!isDigit(c))
                return false;
        } else if (shape[i] == ':') {
            if (c != QLatin1Char(':'))
                return false;
        } else if (c != QLatin1Char(',') && c != QLatin1Char('.')) {
            return false;
        }
    }
    const int hours = digitAt(text, 0) * 10 + digitAt(text, 1);
    const int minutes = digitAt(text, 3) * 10 + digitAt(text, 4);
    const int seconds = digitAt(text, 6) * 10 + digitAt(text, 7);
    const int millis = digitAt(text, 9) * 100 + digitAt(text, 10) * 10 + digitAt(text, 11);
    msecs = hours * 3600000 + minutes * 60000 + seconds * 1000 + millis;
    return true;
}

} // namespace

namespace {

// "h...h:mm:ss" + one of separators + "zzz" with more than two hour digits
// (one or two minute and second digits, one to three fraction digits). Very
// large hours are clamped to the largest int milliseconds rather than
// wrapped. False for every other text.
bool readLongHours(const QStringRef &text, bool commaToo, int &msecs)
{
    static const QRegularExpression dotOnly(QStringLiteral("^(\\d{3,}):(\\d{1,2}):(\\d{1,2})\\.(\\d{1,3})$"));
    static const QRegularExpression either(QStringLiteral("^(\\d{3,}):(\\d{1,2}):(\\d{1,2})[,.](\\d{1,3})$"));
    const QRegularExpressionMatch match = (commaToo ? either : dotOnly).match(text);
    if (!match.hasMatch())
        return false;
    bool ok = false;
    const qint64 hours = match.capturedRef(1).toLongLong(&ok);
    if (!ok || hours > std::numeric_limits<int>::max() / 3600000) {
        msecs = std::numeric_limits<int>::max();
        return true;
    }
    const qint64 rest = SubCtx::timeStringToMSecs(QLatin1String("00:") + match.capturedRef(2) + QLatin1Char(':')
                                                  + match.capturedRef(3) + QLatin1Char('.')
                                                  + match.capturedRef(4));
    msecs = int(qMin<qint64>(hours * 3600000 + rest, std::numeric_limits<int>::max()));
    return true;
}

// A timestamp as the writers put it out, hours of any length included.
bool isWellFormedTime(const QStringRef &text)
{
    int msecs = 0;
    if (readFixedForm(text, msecs))
        return true;
    static const QRegularExpression shape(QStringLiteral("^\\d+:\\d{1,2}:\\d{1,2}[,.]\\d{1,3}$"));
    return shape.match(text).hasMatch();
}

// The end side of a timing line: from the arrow's end, without leading
// white space, up to the first blank or tab.
QStringRef endSideOf(const QStringRef &line, int arrowTo)
{
    QStringRef endSide = CueTimeHelper::trimmedPiece(line.mid(arrowTo));
    for (int i = 0; i < endSide.size(); ++i) {
        if (endSide.at(i) == QLatin1Char(' ') || endSide.at(i) == QLatin1Char('\t'))
            return endSide.left(i);
    }
    return endSide;
}

} // namespace

int CueTimeHelper::readTime(const QStringRef &text)
{
    int msecs = 0;
    if (readFixedForm(text, msecs) || readLongHours(text, true, msecs))
        return msecs;
    return SubCtx::timeStringToMSecs(text.toString());
}

namespace {

// A run of ASCII digits at pos; value stops growing once it is far past any
// time, so very long runs cannot overflow.
int collectDigits(const QStringRef &line, int &pos, qint64 &value)
{
    const int from = pos;
    value = 0;
    for (; pos < line.size() && isDigit(line.at(pos)); ++pos) {
        value = qMin<qint64>(value * 10 + (line.at(pos).unicode() - '0'), 1000000000000LL);
    }
    return pos - from;
}

// WebVTT's white space between the parts of a timing line.
inline bool isVttBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\f');
}

void skipVttBlanks(const QStringRef &line, int &pos)
{
    while (pos < line.size() && isVttBlank(line.at(pos)))
        ++pos;
}

} // namespace

int CueTimeHelper::collectVttTimestamp(const QStringRef &line, int &pos)
{
    int at = pos;
    qint64 first = 0;
    const int firstDigits = collectDigits(line, at, first);
    if (firstDigits == 0)
        return -1;
    // A first part of other than two digits, or above 59, can only be hours.
    const bool hasHours = firstDigits != 2 || first > 59;
    if (at >= line.size() || line.at(at) != QLatin1Char(':'))
        return -1;
    ++at;
    qint64 second = 0;
    if (collectDigits(line, at, second) != 2)
        return -1;
    qint64 hours = 0;
    qint64 minutes = first;
    qint64 seconds = second;
    if (hasHours || (at < line.size() && line.at(at) == QLatin1Char(':'))) {
        if (at >= line.size() || line.at(at) != QLatin1Char(':'))
            return -1;
        ++at;
        hours = first;
        minutes = second;
        if (collectDigits(line, at, seconds) != 2)
            return -1;
    }
    if (at >= line.size() || line.at(at) != QLatin1Char('.'))
        return -1;
    ++at;
    qint64 millis = 0;
    if (collectDigits(line, at, millis) != 3)
        return -1;
    if (minutes > 59 || seconds > 59)
        return -1;
    pos = at;
    const qint64 total = hours * 3600000 + minutes * 60000 + seconds * 1000 + millis;
    return int(qMin<qint64>(total, std::numeric_limits<int>::max()));
}

int CueTimeHelper::readVttTime(const QStringRef &text)
{
    int pos = 0;
    const int msecs = collectVttTimestamp(text, pos);
    return pos == text.size() ? msecs : -1;
}

bool CueTimeHelper::readVttTimingLine(const QStringRef &line, int &start, int &end)
{
    int pos = 0;
    skipVttBlanks(line, pos);
    const int startTime = collectVttTimestamp(line, pos);
    if (startTime < 0)
        return false;
    skipVttBlanks(line, pos);
    if (line.mid(pos, 3) != QLatin1String("-->"))
        return false;
    pos += 3;
    skipVttBlanks(line, pos);
    const int endTime = collectVttTimestamp(line, pos);
    if (endTime < 0)
        return false;
    // What follows are the cue settings, which the document does not keep.
    start = startTime;
    end = endTime;
    return true;
}

bool CueTimeHelper::readTimingLine(const QStringRef &line, int arrowFrom, int arrowTo, int &start, int &end)
{
    // Nearly every timing line is exactly "hh:mm:ss,zzz --> hh:mm:ss,zzz".
    if (line.size() == 29 && arrowFrom >= 12 && arrowTo <= 17 && line.mid(12, 5) == QLatin1String(" --> ")
        && readFixedForm(line.left(12), start) && readFixedForm(line.mid(17), end))
        return true;
    // A second arrow on the line ends the end side as well.
    QStringRef rest = line.mid(arrowTo);
    const int nextArrow = findArrow(rest);
    if (nextArrow >= 0)
        rest = rest.left(nextArrow);
    const QStringRef endSide = endSideOf(rest, 0);
    const QStringRef startSide = trimmedPiece(line.left(arrowFrom));
    const int startTime = readTime(startSide);
    const int endTime = readTime(endSide);
    if (startTime == -1 || endTime == -1)
        return false;
    start = startTime;
    end = endTime;
    return true;
}

bool CueTimeHelper::isWellFormedTimingLine(const QStringRef &line, int arrowFrom, int arrowTo)
{
    return isWellFormedTime(trimmedPiece(line.left(arrowFrom))) && isWellFormedTime(endSideOf(line, arrowTo));
}

void CueTimeHelper::appendTime(QString &out, int msecs, QChar separator)
{
    if (msecs < 0)
        msecs = 0;
    if (msecs >= 100 * 3600000) {
        out += SubCtx::msecsToTimeString(msecs, QString(separator));
        return;
    }
    const int hours = msecs / 3600000;
    const int minutes = msecs % 3600000 / 60000;
    const int seconds = msecs % 60000 / 1000;
    const int millis = msecs % 1000;
    const QChar text[] = {
        QChar('0' + hours / 10), QChar('0' + hours % 10), QLatin1Char(':'),
        QChar('0' + minutes / 10), QChar('0' + minutes % 10), QLatin1Char(':'),
        QChar('0' + seconds / 10), QChar('0' + seconds % 10), separator,
        QChar('0' + millis / 100), QChar('0' + millis / 10 % 10), QChar('0' + millis % 10),
    };
    out.append(text, 12);
}

int CueTimeHelper::findArrow(const QStringRef &line)
{
    const QChar *s = line.constData();
    // Look for the ">" first: it is rare in text, so most lines are passed
    // over in blocks. It stands at 3 or later and has one character after it.
    const int end = line.size() - 1;
    for (int i = TextScanHelper::indexOf(s, 3, end, QLatin1Char('>')); i < end;
         i = TextScanHelper::indexOf(s, i + 1, end, QLatin1Char('>'))) {
        if (s[i - 3] == QLatin1Char(' ') && s[i - 2] == QLatin1Char('-') && s[i - 1] == QLatin1Char('-')
            && s[i + 1] == QLatin1Char(' '))
            return i - 3;
    }
    return -1;
}

int CueTimeHelper::findVttArrow(const QStringRef &line)
{
    const QChar *s = line.constData();
    const int size = line.size();
    for (int i = TextScanHelper::indexOf(s, 2, size, QLatin1Char('>')); i < size;
         i = TextScanHelper::indexOf(s, i + 1, size, QLatin1Char('>'))) {
        if (s[i - 2] == QLatin1Char('-') && s[i - 1] == QLatin1Char('-'))
            return i - 2;
    }
    return -1;
}

namespace {

constexpr QChar kLiteralMark(CueTimeHelper::LiteralMark);

bool isAsciiLetter(QChar c)
{
    const ushort u = c.unicode();
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z');
}

// The ends of the tags that open at the "<"s of one text (up to `to`),
// asked for from left to right. Tags are what the document carries as
// markup: "<" then a letter, or "</" then a letter, up to the next ">"; and
// WebVTT's timestamp tags, "<00:01.500>". A ">" marked as literal is text:
// the "<" before it opens no tag. The next ">" is looked for once for all
// the "<" before it, so that a line of many "<" is read once, not once per
// "<".
class TagEnds
{
public:
    TagEnds(const QString &text, int to) : m_text(text), m_to(to) {}

    // The index of the ">" that ends the tag opening at text[at] (a "<"), or
    // -1 when the "<" opens none; at is never less than at the last call.
    int at(int at)
    {
        const QChar *data = m_text.constData();
        if (at + 1 >= m_to)
            return -1;
        const QChar next = data[at + 1];
        if (isAsciiLetter(next) || (next == QLatin1Char('/') && at + 2 < m_to && isAsciiLetter(data[at + 2]))) {
            if (m_greater < at + 2)
                m_greater = TextScanHelper::indexOf(data, at + 2, m_to, QLatin1Char('>'));
            const int i = m_greater;
            if (i == m_to || data[i - 1] == kLiteralMark)
                return -1;
            // "<a-->" written as it stands would be a timing line.
            const bool arrow = data[i - 1] == QLatin1Char('-') && data[i - 2] == QLatin1Char('-');
            return arrow ? -1 : i;
        }
        if (isDigit(next)) {
            // The digits, ":" and "." of a timestamp hold no "<", so each
            // character is read for one "<" at most.
            const QStringRef rest(&m_text, at + 1, m_to - at - 1);
            int pos = 0;
            if (CueTimeHelper::collectVttTimestamp(rest, pos) >= 0 && pos < rest.size()
                && rest.at(pos) == QLatin1Char('>'))
                return at + 1 + pos;
        }
        return -1;
    }

private:
    const QString &m_text;
    const int m_to;
    int m_greater = -1; // the first ">" at or after where the last search began
};

// `text` with its brackets read from references (at the indices given,
// ascending) marked where they would form a tag: a "<" that opens one, and
// a ">" that would close one opened by a "<" of the text's own. Built in one
// pass: a marked "<" opens no tag, and whether a "<" of the text closes at a
// referenced ">" depends on the unmarked text alone.
QString markReferencedBrackets(const QString &text, const QVector<int> &less, const QVector<int> &greater)
{
    const QChar *data = text.constData();
    const int size = text.size();
    QString marked;
    marked.reserve(size + less.size() + greater.size());
    TagEnds ends(text, size);
    int markBefore = -1; // a referenced ">" that a "<" of the text's own would close
    int from = 0;
    for (int i = TextScanHelper::indexOfAny(data, 0, size, QLatin1Char('<'), QLatin1Char('>')); i < size;
         i = TextScanHelper::indexOfAny(data, i + 1, size, QLatin1Char('<'), QLatin1Char('>'))) {
        if (data[i] == QLatin1Char('>')) {
            if (i == markBefore) {
                marked.append(data + from, i - from);
                marked.append(kLiteralMark);
                from = i;
            }
            continue;
        }
        const int end = ends.at(i);
        if (end < 0)
            continue;
        if (std::binary_search(less.begin(), less.end(), i)) {
            marked.append(data + from, i + 1 - from);
            marked.append(kLiteralMark);
            from = i + 1;
        } else if (std::binary_search(greater.begin(), greater.end(), end)) {
            markBefore = end;
        }
    }
    marked.append(data + from, size - from);
    return marked;
}

} // namespace

QString CueTimeHelper::decodeVttText(const QStringRef &line)
{
    const QChar *data = line.constData();
    const int size = line.size();
    int amp = TextScanHelper::indexOf(data, 0, size, QLatin1Char('&'));
    if (amp == size)
        return line.toString();
    const QStringView view(data, size);
    QString decoded;
    decoded.reserve(size);
    QVector<int> less;
    QVector<int> greater;
    int from = 0;
    for (; amp < size; amp = TextScanHelper::indexOf(data, amp + 1, size, QLatin1Char('&'))) {
        decoded.append(data + from, amp - from);
        const int before = decoded.size();
        const int length = HtmlCharacterReferences::decodeAt(view, amp, decoded);
        if (length == 0) {
            from = amp;
            continue;
        }
        if (decoded.size() == before + 1) {
            if (decoded.at(before) == QLatin1Char('<'))
                less.append(before);
            else if (decoded.at(before) == QLatin1Char('>'))
                greater.append(before);
        }
        from = amp + length;
        amp = from - 1;
    }
    decoded.append(data + from, size - from);
    if (less.isEmpty() && greater.isEmpty())
        return decoded;
    return markReferencedBrackets(decoded, less, greater);
}

void CueTimeHelper::markLiteralBrackets(QString &text)
{
    const QChar *data = text.constData();
    const int size = text.size();
    QString marked;
    TagEnds ends(text, size);
    int from = 0;
    for (int i = TextScanHelper::indexOf(data, 0, size, QLatin1Char('<')); i < size;
         i = TextScanHelper::indexOf(data, i + 1, size, QLatin1Char('<'))) {
        if (ends.at(i) < 0)
            continue;
        if (marked.isNull())
            marked.reserve(size + 16);
        marked.append(data + from, i + 1 - from);
        marked.append(kLiteralMark);
        from = i + 1;
    }
    if (from == 0)
        return;
    marked.append(data + from, size - from);
    text = marked;
}

QString CueTimeHelper::withoutLiteralMarks(const QString &text)
{
    if (!text.contains(kLiteralMark))
        return text;
    const QChar *data = text.constData();
    const int size = text.size();
    QString kept;
    kept.reserve(size);
    int from = 0;
    for (int i = TextScanHelper::indexOf(data, 0, size, kLiteralMark); i < size;
         i = TextScanHelper::indexOf(data, i + 1, size, kLiteralMark)) {
        if (!isLiteralMarkAt(data, size, i))
            continue;
        kept.append(data + from, i - from);
        from = i + 1;
    }
    kept.append(data + from, size - from);
    return kept;
}

namespace {

// Appends one line of cue text, for WebVTT with "&", and "<" and ">" outside
// tags, as character references (a literal bracket's mark left out).
void appendCueLine(QString &out, const QString &text, int from, int to, bool webVtt)
{
    const QChar *data = text.constData();
    if (!webVtt
        || TextScanHelper::indexOfAny(data, from, to, QLatin1Char('&'), QLatin1Char('<'), QLatin1Char('>')) == to) {
        out.append(data + from, to - from);
        return;
    }
    static const QLatin1String escapedAmp("&amp;");
    static const QLatin1String escapedLess("&lt;");
    static const QLatin1String escapedGreater("&gt;");
    int tagEnd = -1; // inside a tag up to this index
    TagEnds ends(text, to);
    for (int i = from; i < to; ++i) {
        const QChar c = data[i];
        if (c == QLatin1Char('&')) {
            out += escapedAmp;
        } else if (i <= tagEnd) {
            out += c;
        } else if (c == QLatin1Char('<')) {
            tagEnd = ends.at(i);
            if (tagEnd >= 0) {
                out += c;
            } else {
                out += escapedLess;
                // The reference says it all: the mark is not written.
                if (i + 1 < to && data[i + 1] == kLiteralMark)
                    ++i;
            }
        } else if (c == kLiteralMark && i + 1 < to && data[i + 1] == QLatin1Char('>')) {
            // The mark of a literal ">", written as a reference next.
        } else if (c == QLatin1Char('>')) {
            out += escapedGreater;
        } else {
            out += c;
        }
    }
}

// Appends the lines of text, each "\n" written as "\r\n", leaving out blank
// lines; first tells whether no line was written yet and is updated.
void appendCueLines(QString &out, const QString &text, bool webVtt, bool &first)
{
    const QChar *data = text.constData();
    const int size = text.size();
    for (int from = 0; from < size;) {
        const int to = TextScanHelper::indexOf(data, from, size, QLatin1Char('\n'));
        if (!CueTimeHelper::trimmedPiece(text, from, to).isEmpty()) {
            if (!first)
                CueTimeHelper::appendLineEnd(out);
            appendCueLine(out, text, from, to, webVtt);
            first = false;
        }
        from = to + 1;
    }
}

} // namespace

void CueTimeHelper::appendCueText(QString &out, const SubCtx::SubtitleText &text, bool translationFirst,
                                  bool webVtt)
{
    bool first = true;
    appendCueLines(out, translationFirst ? text.translation : text.original, webVtt, first);
    appendCueLines(out, translationFirst ? text.original : text.translation, webVtt, first);
}

void CueTimeHelper::appendNumber(QString &out, int number)
{
    QChar digits[12];
    int start = 12;
    qint64 value = number;
    const bool negative = value < 0;
    if (negative)
        value = -value;
    do {
        digits[--start] = QChar(ushort('0' + value % 10));
        value /= 10;
    } while (value);
    if (negative)
        digits[--start] = QLatin1Char('-');
    out.append(digits + start, 12 - start);
}

void CueTimeHelper::appendLineEnd(QString &out)
{
    static const QChar kLineEnd[] = {QLatin1Char('\r'), QLatin1Char('\n')};
    out.append(kLineEnd, 2);
}

void CueTimeHelper::appendArrow(QString &out)
{
    static const QChar kArrow[] = {QLatin1Char(' '), QLatin1Char('-'), QLatin1Char('-'), QLatin1Char('>'),
                                   QLatin1Char(' ')};
    out.append(kArrow, 5);
}

namespace {

// White space as QString::trimmed sees it.
inline bool isBlank(QChar c)
{
    return TextScanHelper::isSpace(c);
}

} // namespace

QStringRef CueTimeHelper::trimmedPiece(const QString &text, int from, int to)
{
    const QChar *data = text.constData();
    while (from < to && isBlank(data[from]))
        ++from;
    while (to > from && isBlank(data[to - 1]))
        --to;
    return QStringRef(&text, from, to - from);
}

QStringRef CueTimeHelper::trimmedPiece(const QStringRef &piece)
{
    if (!piece.string())
        return piece;
    return trimmedPiece(*piece.string(), piece.position(), piece.position() + piece.size());
}

int CueTimeHelper::outputSizeHint(const QList<SubCtx::SubtitleDialog> &dialogs)
{
    // Per dialog: the index, two times, the arrow and four line ends fit in
    // 64 characters; a text at most doubles when "\n" becomes "\r\n".
    qint64 size = 16;
    for (const SubCtx::SubtitleDialog &dialog : dialogs)
        size += 64 + 2 * qint64(dialog.text.translation.size() + dialog.text.original.size());
    return int(qMin<qint64>(size, 1 << 30));
}

int CueTimeHelper::LineBreaks::next(int from)
{
    return TextScanHelper::indexOfAny(m_text.constData(), from, m_text.size(), QLatin1Char('\r'), QLatin1Char('\n'));
}
