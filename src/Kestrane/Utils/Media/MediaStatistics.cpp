/*
 * Turns durations in milliseconds into charged minutes and display text, and ready-made fields
 * into CSV bytes, keeping no state between calls.
 */
#include "MediaStatistics.h"

namespace MediaStatistics {

float chargedMinutes(qint64 durationMs, int ignoredBoundary, int halfOneBoundary)
{
    const qint64 minutes = durationMs / 60000;
    const qint64 rest = (durationMs / 1000) % 60;
    // With boundaries of 10 and 40, 95500 ms is 1 minute and 35 seconds and gives 1.5; 100000 ms
    // leaves 40 seconds and gives 2.
    if (rest >= halfOneBoundary)
        return float(minutes + 1);
    if (rest >= ignoredBoundary)
        return float(minutes) + 0.5f;
    return float(minutes);
}

QString durationText(qint64 durationMs)
{
    if (durationMs < 0)
        return QString();
    const qint64 seconds = durationMs / 1000;
    return QStringLiteral("%1:%2:%3")
        .arg(seconds / 3600)
        .arg((seconds / 60) % 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

QString minutesText(double minutes)
{
    return QString::number(minutes, 'g', 6);
}

QString quotedField(const QString &field)
{
    QString doubled = field;
    doubled.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + doubled + QLatin1Char('"');
}

QByteArray csvBytes(const QList<QStringList> &lines)
{
    QString text;
    // Fields are joined as they come, so one that holds a comma or a quote must have gone through
    // quotedField() before.
    for (const QStringList &fields : lines)
        text += fields.join(QLatin1Char(',')) + QLatin1String("\r\n");
    return text.toLocal8Bit();
}

} // namespace MediaStatistics
