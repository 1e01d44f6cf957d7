#pragma once

#include <QString>
#include <QStringRef>

// Time fields of the cue-based formats (SRT, WebVTT). The common fixed-width
// forms are handled without regular expressions, since a large file holds two
// of them per line; every other form goes through SubCtx's converters, so
// the results are exactly theirs.
class CueTimeHelper
{
public:
    // As SubCtx::timeStringToMSecs: "hh:mm:ss,zzz" or "hh:mm:ss.zzz" (with
    // its shorter and signed variants); 0 for anything else.
    static int readTime(const QStringRef &text);
    // WebVTT timestamps: the forms above, and also minutes and seconds
    // without hours ("01:02.500") and hours of more than two digits.
    static int readVttTime(const QStringRef &text);
    // The end side of a timing line ends at the first blank or tab; what
    // follows (SRT coordinates, WebVTT cue settings) is not part of the time.
    static QStringRef endTimeField(const QStringRef &side);
    // Appends SubCtx::msecsToTimeString(qMax(0, msecs), separator): a time
    // before zero cannot be written in these formats and is written as 0.
    static void appendTime(QString &out, int msecs, QChar separator);
};
