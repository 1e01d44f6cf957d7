#pragma once

#include "Base/SubCtx.h"

#include <QString>
#include <QStringRef>

// Time fields of the cue-based formats (SRT, WebVTT). The common fixed-width
// forms are handled without regular expressions, since a large file holds two
// of them per line; every other form goes through SubCtx's converters, so
// the results are exactly theirs.
class CueTimeHelper
{
public:
    // Finds line breaks ("\r" or "\n") going forward through one text,
    // eight characters at a time.
    class LineBreaks
    {
    public:
        explicit LineBreaks(const QString &text) : m_text(text) {}
        // The first "\r" or "\n" at or after from; the text's size if none.
        int next(int from);

    private:
        const QString &m_text;
    };

    // As SubCtx::timeStringToMSecs: "hh:mm:ss,zzz" or "hh:mm:ss.zzz" (with
    // its shorter and signed variants); 0 for anything else.
    static int readTime(const QStringRef &text);
    // WebVTT timestamps: the forms above, and also minutes and seconds
    // without hours ("01:02.500") and hours of more than two digits.
    static int readVttTime(const QStringRef &text);
    // Start and end of a timing line whose first " --> " is at arrow; false
    // when either side reads as -1. The end side stops at the first blank or
    // tab: what follows (SRT coordinates, WebVTT cue settings) is not part of
    // the time.
    static bool readTimingLine(const QStringRef &line, int arrow, bool webVtt, int &start, int &end);
    // Position of the first " --> " in a line, or -1.
    static int findArrow(const QStringRef &line);
    // An upper bound of the written size of the dialogs, for reserving the
    // output once; pages reserved and never written are never resident.
    static int outputSizeHint(const QList<SubCtx::SubtitleDialog> &dialogs);
    // Appends SubCtx::joinSubtitleText(text, translationFirst) with every
    // "\n" written as "\r\n", without building the joined text first.
    static void appendJoinedText(QString &out, const SubCtx::SubtitleText &text, bool translationFirst);
    static void appendNumber(QString &out, int number);
    // The line end of both formats, and the arrow of their timing lines.
    static void appendLineEnd(QString &out);
    static void appendArrow(QString &out);
    // text[from, to) without white space at either end, as QString::trimmed
    // would leave it.
    static QStringRef trimmedPiece(const QString &text, int from, int to);
    static QStringRef trimmedPiece(const QStringRef &piece);
    // Appends SubCtx::msecsToTimeString(qMax(0, msecs), separator): a time
    // before zero cannot be written in these formats and is written as 0.
    static void appendTime(QString &out, int msecs, QChar separator);
};
