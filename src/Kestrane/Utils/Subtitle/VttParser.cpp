#include "VttParser.h"

#include "Linguist/SubtitleLinguistBase.h"
#include "Linguist/SubtitleLinguistFactory.h"
#include "Subtitle/CueTimeHelper.h"

#include <memory>

namespace {

const QLatin1String kSignature("WEBVTT");

// The line of the text starting at pos, trimmed, without its line end
// ("\r\n", "\r" or "\n"); pos moves past the line end, or to size + 1 after
// the last line.
QStringRef nextLine(const QString &text, CueTimeHelper::LineBreaks &lineBreaks, int &pos)
{
    const int size = text.size();
    const int end = lineBreaks.next(pos);
    const QStringRef line = CueTimeHelper::trimmedPiece(text, pos, end);
    if (end >= size) {
        pos = size + 1;
    } else {
        pos = end + 1;
        if (text.at(end) == QLatin1Char('\r') && pos < size && text.at(pos) == QLatin1Char('\n'))
            ++pos;
    }
    return line;
}

// A byte-order mark that the decoding left at the start of the text.
bool startsWithByteOrderMark(const QString &text)
{
    return !text.isEmpty() && text.at(0) == QChar(0xFEFF);
}

// "WEBVTT" alone, or followed by a blank or tab and anything (a title, as
// WebVTT allows). "WEBVTTX" or a line with anything before the signature is
// not one.
bool isSignatureLine(const QStringRef &line)
{
    if (!line.startsWith(kSignature))
        return false;
    if (line.size() == kSignature.size())
        return true;
    const QChar next = line.at(kSignature.size());
    return next == QLatin1Char(' ') || next == QLatin1Char('\t');
}

} // namespace

VttParser::VttParser()
{
    subtitleType = SubCtx::Vtt;
}

bool VttParser::parse(const QString &text, SubCtx::SubtitleData &document)
{
    document.type = SubCtx::Vtt;
    return parseDialogs(text, document.dialogs);
}

bool VttParser::parseDialogs(const QString &text, QList<SubCtx::SubtitleDialog> &dialogs)
{
    CueTimeHelper::LineBreaks lineBreaks(text);
    int pos = startsWithByteOrderMark(text) ? 1 : 0;
    if (!isSignatureLine(text.midRef(pos, lineBreaks.next(pos) - pos)))
        return false;
    nextLine(text, lineBreaks, pos);

    const std::unique_ptr<SubtitleLinguistBase> linguist(SubtitleLinguistFactory::create(translation));
    dialogs.clear();

    SubCtx::SubtitleDialog working;
    QStringList textLines;
    // Outside a cue lie identifiers, notes, styles and header lines, and the
    // text of a cue whose timing line breaks the format's rules: the format
    // drops such a cue with its text.
    bool inCue = false;

    const auto closeCue = [&]() {
        linguist->parseDialogLines(textLines, working.text);
        dialogs.append(working);
        // Erasing keeps the list's storage for the next cue.
        textLines.erase(textLines.begin(), textLines.end());
    };

    // Blank lines are kept: a cue ends at one, so an identifier line that
    // follows it is never taken into the cue before. The empty line after
    // the text closes the last cue.
    bool finalLine = false;
    while (!finalLine) {
        QStringRef line;
        if (pos > text.size())
            finalLine = true;
        else
            line = nextLine(text, lineBreaks, pos);

        if (line.isEmpty()) {
            if (inCue)
                closeCue();
            inCue = false;
        } else if (CueTimeHelper::findVttArrow(line) >= 0) {
            // A line holding "-->" ends any cue and starts a block of its own,
            // even without a blank line before it.
            if (inCue)
                closeCue();
            inCue = CueTimeHelper::readVttTimingLine(line, working.start, working.end);
            working.text = SubCtx::SubtitleText();
        } else if (inCue) {
            textLines.append(CueTimeHelper::decodeVttText(line));
        }
    }
    return true;
}

void VttParser::output(const SubCtx::SubtitleData &document, QString &text)
{
    text.clear();
    text.reserve(CueTimeHelper::outputSizeHint(document.dialogs));
    text += kSignature;
    CueTimeHelper::appendLineEnd(text);
    CueTimeHelper::appendLineEnd(text);
    for (const SubCtx::SubtitleDialog &dialog : document.dialogs) {
        CueTimeHelper::appendTime(text, dialog.start, QLatin1Char('.'));
        CueTimeHelper::appendArrow(text);
        CueTimeHelper::appendTime(text, dialog.end, QLatin1Char('.'));
        CueTimeHelper::appendLineEnd(text);
        CueTimeHelper::appendCueText(text, dialog.text, translation.translationFirst, true);
        CueTimeHelper::appendLineEnd(text);
        CueTimeHelper::appendLineEnd(text);
    }
}

QString VttParser::toPlainSubtitle(const QString &text)
{
    return text;
}
