#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// The figures of the statistics tool: the charged-duration rule, the texts
// its tables show and the CSV it exports. Plain functions, no widgets.
namespace MediaStatistics {

// Whole minutes count one each; the whole seconds past the last full minute
// add a whole minute from halfOneBoundary on, half a minute from
// ignoredBoundary on, nothing below it. The milliseconds are dropped before
// the comparison, and the boundaries are taken as given.
float chargedMinutes(qint64 durationMs, int ignoredBoundary, int halfOneBoundary);

// "H:mm:ss" with the hours going on past 24; milliseconds dropped; empty for
// a negative time.
QString durationText(qint64 durationMs);

// Up to six significant digits without trailing zeros: 0, 0.5, 2.5, 60.
QString minutesText(double minutes);

// The field between double quotes, an inner quote doubled so that a
// spreadsheet reads the field back as it was.
QString quotedField(const QString &field);

// The lines joined by "," each ended by "\r\n", in the locale's 8-bit
// encoding without a byte-order mark.
QByteArray csvBytes(const QList<QStringList> &lines);

} // namespace MediaStatistics
