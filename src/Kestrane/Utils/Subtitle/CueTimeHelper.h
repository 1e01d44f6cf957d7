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
    // its shorter and signed variants); 0 for anything else. Also takes hours
    // of more than two digits ("100:00:00,000", as the writers put out times
    // from 100 hours on).
    static int readTime(const QStringRef &text);
    // One WebVTT timestamp by the format's parsing rules, starting at pos:
    // "mm:ss.ttt" or "h...h:mm:ss.ttt" (hours of any number of digits, minutes
    // and seconds of exactly two digits and at most 59, exactly three
    // fraction digits). On success pos moves past it; -1 otherwise. Hours
    // beyond the int range give the largest int.
    static int collectVttTimestamp(const QStringRef &line, int &pos);
    // A whole text that is one WebVTT timestamp; -1 otherwise.
    static int readVttTime(const QStringRef &text);
    // A WebVTT timing line by the format's rules: a timestamp, "-->" with any
    // blanks or tabs around it or none, a timestamp, then anything (the cue
    // settings, with or without a blank before them). False when either
    // timestamp is not valid; start and end are then left alone.
    static bool readVttTimingLine(const QStringRef &line, int &start, int &end);
    // Start and end of an SRT timing line whose arrow covers [arrowFrom,
    // arrowTo); false when either side reads as -1. The end side stops at
    // the first blank or tab: what follows (coordinates) is not part of it.
    static bool readTimingLine(const QStringRef &line, int arrowFrom, int arrowTo, int &start, int &end);
    // Whether both sides of the arrow at [arrowFrom, arrowTo) are well-formed
    // SRT times ("hh:mm:ss,zzz", any number of hour digits, "," or "."), so
    // that the line is a timing line wherever it stands, not text holding an
    // arrow.
    static bool isWellFormedTimingLine(const QStringRef &line, int arrowFrom, int arrowTo);
    // Position of the first " --> " in a line, or -1.
    static int findArrow(const QStringRef &line);
    // Position of the first "-->" in a line, or -1.
    static int findVttArrow(const QStringRef &line);
    // A "<" or ">" that is text although it would form a tag where it
    // stands ("&lt;i&gt;" of WebVTT, "<i>" in a TTML paragraph) is held in
    // a line with a word joiner right after the "<", or right before the
    // ">": no reader, ours or a player's, takes "<\u2060i>" for a tag, and
    // the joiner shows nothing. Writers that emit tags from the text write
    // such a bracket as a reference again and leave the joiner out; those
    // of formats with no tags in brackets (ASS, plain text) leave it out.
    // Counts and searches look past it, as the user does.
    static constexpr ushort LiteralMark = 0x2060;
    // A WebVTT text line with its character references decoded as HTML
    // decodes them in text (every named reference, numeric ones); markup
    // tags and any "&" that begins no reference stay as they are. A "<" or
    // ">" from a reference that would form a tag is marked as literal.
    static QString decodeVttText(const QStringRef &line);
    // Marks every "<" of a text with no markup of its own that would open a
    // tag where it stands.
    static void markLiteralBrackets(QString &text);
    // The text without the marks of literal brackets, for writers whose
    // format holds no tags.
    static QString withoutLiteralMarks(const QString &text);
    // Whether data[i] (of a text of `size`) is the mark of a literal
    // bracket: a LiteralMark right after a "<" or right before a ">".
    static bool isLiteralMarkAt(const QChar *data, int size, int i)
    {
        return data[i].unicode() == LiteralMark
               && ((i > 0 && data[i - 1] == QLatin1Char('<')) || (i + 1 < size && data[i + 1] == QLatin1Char('>')));
    }
    // An upper bound of the written size of the dialogs, for reserving the
    // output once; pages reserved and never written are never resident.
    static int outputSizeHint(const QList<SubCtx::SubtitleDialog> &dialogs);
    // Appends SubCtx::joinSubtitleText(text, translationFirst) with every
    // "\n" written as "\r\n", without building the joined text first. A
    // blank line would end the cue for every reader, so blank lines of the
    // text are left out. For WebVTT, "&", and "<" and ">" that are not part of
    // a tag, are written as character references, so that a reader neither
    // takes "I <3 you" for a tag nor "-->" for a timing line; tags ("<i>",
    // "</font>", "<c.yellow>", "<00:01.500>") stay tags.
    static void appendCueText(QString &out, const SubCtx::SubtitleText &text, bool translationFirst,
                              bool webVtt);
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
