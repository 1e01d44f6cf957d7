#include "CueTimeHelper.h"

#include "Base/SubCtx.h"
#include "Base/TextScanHelper.h"

#include <QRegularExpression>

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

int CueTimeHelper::readVttTime(const QStringRef &text)
{
    int msecs = 0;
    if (readFixedForm(text, msecs) || readLongHours(text, false, msecs))
        return msecs;
    const int colons = text.count(QLatin1Char(':'));
    if (colons == 1)
        return SubCtx::timeStringToMSecs(QLatin1String("00:") + text);
    return SubCtx::timeStringToMSecs(text.toString());
}

bool CueTimeHelper::readTimingLine(const QStringRef &line, int arrowFrom, int arrowTo, bool webVtt,
                                   int &start, int &end)
{
    // Nearly every timing line is exactly "hh:mm:ss,zzz --> hh:mm:ss,zzz".
    if (line.size() == 29 && arrowFrom >= 12 && arrowTo <= 17 && line.mid(12, 5) == QLatin1String(" --> ")
        && readFixedForm(line.left(12), start) && readFixedForm(line.mid(17), end))
        return true;
    // A second arrow on the line ends the end side as well.
    QStringRef rest = line.mid(arrowTo);
    const int nextArrow = webVtt ? findVttArrow(rest) : findArrow(rest);
    if (nextArrow >= 0)
        rest = rest.left(nextArrow);
    const QStringRef endSide = endSideOf(rest, 0);
    const QStringRef startSide = trimmedPiece(line.left(arrowFrom));
    const int startTime = webVtt ? readVttTime(startSide) : readTime(startSide);
    const int endTime = webVtt ? readVttTime(endSide) : readTime(endSide);
    if (startTime == -1 || endTime == -1)
        return false;
    start = startTime;
    end = endTime;
    return true;
}

bool CueTimeHelper::isWellFormedTimingLine(const QStringRef &line, int arrow)
{
    return isWellFormedTime(trimmedPiece(line.left(arrow))) && isWellFormedTime(endSideOf(line, arrow + 5));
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

struct CharacterReference
{
    QLatin1String name; // with "&" and ";"
    QChar character;
};

const CharacterReference kVttReferences[] = {
    {QLatin1String("&amp;"), QLatin1Char('&')},   {QLatin1String("&lt;"), QLatin1Char('<')},
    {QLatin1String("&gt;"), QLatin1Char('>')},    {QLatin1String("&lrm;"), QChar(0x200E)},
    {QLatin1String("&rlm;"), QChar(0x200F)},      {QLatin1String("&nbsp;"), QChar(0x00A0)},
};

// The reference that starts at text[at] (an "&"), or null.
const CharacterReference *referenceAt(const QChar *text, int at, int size)
{
    for (const CharacterReference &reference : kVttReferences) {
        if (size - at >= reference.name.size()
            && QStringView(text + at, reference.name.size()) == reference.name)
            return &reference;
    }
    return nullptr;
}

} // namespace

QString CueTimeHelper::decodeVttText(const QStringRef &line)
{
    const QChar *data = line.constData();
    const int size = line.size();
    int amp = TextScanHelper::indexOf(data, 0, size, QLatin1Char('&'));
    if (amp == size)
        return line.toString();
    QString decoded;
    decoded.reserve(size);
    int from = 0;
    for (; amp < size; amp = TextScanHelper::indexOf(data, amp + 1, size, QLatin1Char('&'))) {
        const CharacterReference *reference = referenceAt(data, amp, size);
        if (!reference)
            continue;
        decoded.append(data + from, amp - from);
        decoded.append(reference->character);
        from = amp + reference->name.size();
        amp = from - 1;
    }
    decoded.append(data + from, size - from);
    return decoded;
}

namespace {

// Appends one line of cue text, for WebVTT with "-->" and the "&" of a
// character reference escaped.
void appendCueLine(QString &out, const QChar *data, int from, int to, bool webVtt)
{
    if (!webVtt || TextScanHelper::indexOfAny(data, from, to, QLatin1Char('&'), QLatin1Char('>')) == to) {
        out.append(data + from, to - from);
        return;
    }
    static const QLatin1String escapedAmp("&amp;");
    static const QLatin1String escapedArrow("--&gt;");
    for (int i = from; i < to; ++i) {
        const QChar c = data[i];
        if (c == QLatin1Char('&') && referenceAt(data, i, to)) {
            out += escapedAmp;
        } else if (c == QLatin1Char('-') && i + 2 < to && data[i + 1] == QLatin1Char('-')
                   && data[i + 2] == QLatin1Char('>')) {
            out += escapedArrow;
            i += 2;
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
            appendCueLine(out, data, from, to, webVtt);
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
