#pragma once

#include "SubtitleParserBase.h"

// Reads and writes Timed Text Markup Language (".ttml", ".dfxp"). Only the
// timed paragraphs are read; styling and layout of a source are not kept.
// The writer fills the template ":/ttml/template.ttml".
class TtmlParser : public SubtitleParserBase
{
public:
    // Recorded in parseErrors() when the XML is not well formed (cut off,
    // tags that do not match ...); the paragraphs completed before the fault
    // are kept. The line holds "line:column: message".
    static constexpr SubCtx::ParseError::Code XmlErrorCode = SubCtx::ParseError::XmlFault;

    TtmlParser();

    // False when the document has no body holding a div or a paragraph.
    // Appends to document.dialogs; the other members are left as they are.
    // Elements are TTML's by their namespace, whatever its prefix, or when
    // they have none. A paragraph's times count from its parent's begin
    // and end with its parent's end at the latest; "dur" gives the end when
    // "end" is absent. Line feeds and runs of blanks in the source are one
    // blank (line breaks come from br elements) unless xml:space is
    // "preserve".
    // Files are untrusted: nothing outside the text is loaded, and entities
    // other than XML's five and character references read as nothing, even
    // when a DOCTYPE declares them.
    bool parse(const QString &text, SubCtx::SubtitleData &document) override;
    // TTML has no form for bare lines: leaves the list untouched.
    bool parseDialogs(const QString &text, QList<SubCtx::SubtitleDialog> &lines) override;
    // The template with one paragraph per line in its first div; attributes
    // in a fixed order (xml:space "preserve" where the text has runs of
    // blanks or tabs), negative times as 0, and characters that XML 1.0
    // cannot hold (most C0 controls, U+FFFE, U+FFFF, unpaired surrogates)
    // left out.
    void output(const SubCtx::SubtitleData &document, QString &text) override;

    // One TTML time expression in milliseconds, by the frame and tick rates
    // of the last parse, relative to the begin of its parent element: clock times ("01:02:03", "01:02:03.5",
    // "01:02:03:12" with frames) and offset times ("1.5s", "100ms", "2h",
    // "3m", "30f", "10t"); frames count at the frame rate times its
    // multiplier. 0 for anything unreadable or beyond the int range.
    int parseTtmlTime(const QString &expression) const;

private:
    int frameRate = 24;       // frames per second, from ttp:frameRate
    // ttp:frameRateMultiplier ("1000 1001"): the frames of a 30 fps count
    // run at 30 * 1000 / 1001 per second.
    int frameRateMultiplierNumerator = 1;
    int frameRateMultiplierDenominator = 1;
    // Ticks per second as a fraction: ttp:tickRate, or when that is absent
    // the effective frame rate if ttp:frameRate is given, else 1.
    qint64 tickRateNumerator = 1;
    qint64 tickRateDenominator = 1;
};
