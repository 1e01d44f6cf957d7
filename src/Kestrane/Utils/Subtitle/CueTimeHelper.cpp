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

int CueTimeHelper::readTime(const QStringRef &text)
{
    int msecs = 0;
    if (readFixedForm(text, msecs))
        return msecs;
    return SubCtx::timeStringToMSecs(text.toString());
}

int CueTimeHelper::readVttTime(const QStringRef &text)
{
    int msecs = 0;
    if (readFixedForm(text, msecs))
        return msecs;
    const int colons = text.count(QLatin1Char(':'));
    if (colons == 1)
        return SubCtx::timeStringToMSecs(QLatin1String("00:") + text);
    // WebVTT hours may have any number of digits; the time is kept in int
    // milliseconds, so very large hours are clamped rather than wrapped.
    static const QRegularExpression longHours(
        QStringLiteral("^(\\d{3,}):(\\d{1,2}):(\\d{1,2})\\.(\\d{1,3})$"));
    const QRegularExpressionMatch match = longHours.match(text);
    if (!match.hasMatch())
        return SubCtx::timeStringToMSecs(text.toString());
    bool ok = false;
    const qint64 hours = match.capturedRef(1).toLongLong(&ok);
    if (!ok || hours > std::numeric_limits<int>::max() / 3600000)
        return std::numeric_limits<int>::max();
    const qint64 rest = SubCtx::timeStringToMSecs(QLatin1String("00:") + match.capturedRef(2) + QLatin1Char(':')
                                                  + match.capturedRef(3) + QLatin1Char('.')
                                                  + match.capturedRef(4));
    const qint64 total = hours * 3600000 + rest;
    return int(qMin<qint64>(total, std::numeric_limits<int>::max()));
}

bool CueTimeHelper::readTimingLine(const QStringRef &line, int arrow, bool webVtt, int &start, int &end)
{
    // Nearly every timing line is exactly "hh:mm:ss,zzz --> hh:mm:ss,zzz".
    if (line.size() == 29 && arrow == 12 && readFixedForm(line.left(12), start) && readFixedForm(line.mid(17), end))
        return true;
    const QStringRef rest = line.mid(arrow + 5);
    const int nextArrow = findArrow(rest);
    QStringRef endSide = trimmedPiece(nextArrow < 0 ? rest : rest.left(nextArrow));
    for (int i = 0; i < endSide.size(); ++i) {
        if (endSide.at(i) == QLatin1Char(' ') || endSide.at(i) == QLatin1Char('\t')) {
            endSide = endSide.left(i);
            break;
        }
    }
    const QStringRef startSide = trimmedPiece(line.left(arrow));
    const int startTime = webVtt ? readVttTime(startSide) : readTime(startSide);
    const int endTime = webVtt ? readVttTime(endSide) : readTime(endSide);
    if (startTime == -1 || endTime == -1)
        return false;
    start = startTime;
    end = endTime;
    return true;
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

namespace {

// Appends text with every "\n" written as "\r\n".
void appendWithCrLf(QString &out, const QString &text)
{
    const QChar *data = text.constData();
    const int size = text.size();
    int from = 0;
    for (int i = TextScanHelper::indexOf(data, 0, size, QLatin1Char('\n')); i < size;
         i = TextScanHelper::indexOf(data, from, size, QLatin1Char('\n'))) {
        out.append(data + from, i - from);
        CueTimeHelper::appendLineEnd(out);
        from = i + 1;
    }
    out.append(data + from, size - from);
}

} // namespace

void CueTimeHelper::appendJoinedText(QString &out, const SubCtx::SubtitleText &text, bool translationFirst)
{
    const QString &first = translationFirst ? text.translation : text.original;
    const QString &second = translationFirst ? text.original : text.translation;
    appendWithCrLf(out, first);
    if (!first.isEmpty() && !second.isEmpty())
        appendLineEnd(out);
    appendWithCrLf(out, second);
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
