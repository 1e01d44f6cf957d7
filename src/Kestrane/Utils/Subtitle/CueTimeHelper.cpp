#include "CueTimeHelper.h"

#include "Subtitle/SubCtx.h"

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

QStringRef CueTimeHelper::endTimeField(const QStringRef &side)
{
    for (int i = 0; i < side.size(); ++i) {
        const QChar c = side.at(i);
        if (c == QLatin1Char(' ') || c == QLatin1Char('\t'))
            return side.left(i);
    }
    return side;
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
