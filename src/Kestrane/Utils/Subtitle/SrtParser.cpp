#include "SrtParser.h"

#include "Linguist/SubtitleLinguistBase.h"
#include "Linguist/SubtitleLinguistFactory.h"
#include "Subtitle/CueTimeHelper.h"

#include <limits>
#include <memory>

namespace {

constexpr int kTaggedIndexBase = 10000;

inline bool isLineBreak(QChar c)
{
    return c == QLatin1Char('\r') || c == QLatin1Char('\n');
}

// A non-empty line of ASCII digits only.
bool isIndexLine(const QStringRef &line)
{
    if (line.isEmpty())
        return false;
    for (const QChar c : line) {
        if (c.unicode() < '0' || c.unicode() > '9')
            return false;
    }
    return true;
}

// The value of an index line (ASCII digits only); 0 when it does not fit an int.
int indexNumber(const QStringRef &line)
{
    qint64 number = 0;
    for (const QChar c : line) {
        number = number * 10 + (c.unicode() - '0');
        if (number > std::numeric_limits<int>::max())
            return 0;
    }
    return int(number);
}

// Where the arrow of a possible timing line lies, [from, to): " --> " as
// SRT writes it, or "-->" with other blanks around it or none, as ffmpeg and
// other players read it, when both sides are well-formed times. False when
// the line holds no such arrow.
bool findTimingArrow(const QStringRef &line, int &from, int &to)
{
    from = CueTimeHelper::findArrow(line);
    if (from >= 0) {
        to = from + 5;
        return true;
    }
    from = CueTimeHelper::findVttArrow(line);
    to = from + 3;
    return from >= 0 && CueTimeHelper::isWellFormedTimingLine(line, from, to);
}

// A line of well-formed times around an arrow: a timing line wherever it
// stands.
bool isTimingLine(const QStringRef &line)
{
    int from = 0;
    int to = 0;
    return findTimingArrow(line, from, to) && CueTimeHelper::isWellFormedTimingLine(line, from, to);
}

bool holdsTimingArrow(const QStringRef &line)
{
    int from = 0;
    int to = 0;
    return findTimingArrow(line, from, to);
}

// Inside a block, a line starts the next block when it is a timing line, or
// holds an arrow right after an index line.
bool startsNextBlock(const QStringRef &line, const QStringRef &previous)
{
    return isIndexLine(previous) ? holdsTimingArrow(line) : isTimingLine(line);
}

bool readTimeLine(const QStringRef &line, int from, int to, SubCtx::SubtitleDialog &dialog)
{
    return CueTimeHelper::readTimingLine(line, from, to, dialog.start, dialog.end);
}

// SRT has no escape, so a text line that readers would take for the next
// block's timing or index line (digits before a line with an arrow) is
// written behind an invisible word joiner, which no reader takes for a time
// or a number; this reader takes it off again.
const QChar kTextMark(0x2060);

// Whether a text line is marked and its rest is one that needs the mark. A
// text line that itself begins with a mark before such a rest is written
// with one more, so that it reads back as it was.
bool isMarkedText(const QStringRef &line)
{
    if (line.size() < 2 || line.at(0) != kTextMark)
        return false;
    const QStringRef rest = line.mid(1);
    return isIndexLine(rest) || isTimingLine(rest) || isMarkedText(rest);
}

// The lines of one block's text as the reader would meet them (trimmed,
// blank ones left out), each behind the mark where it needs one.
QStringList markedTextLines(const QString &joined)
{
    QStringList lines;
    for (const QString &piece : joined.split(QLatin1Char('\n'))) {
        if (!piece.trimmed().isEmpty())
            lines.append(piece);
    }
    for (int i = 0; i < lines.size(); ++i) {
        const QString trimmed = lines.at(i).trimmed();
        const QStringRef ref(&trimmed);
        const bool index = isIndexLine(ref) && i + 1 < lines.size() && holdsTimingArrow(QStringRef(&lines.at(i + 1)));
        if (index || isTimingLine(ref) || isMarkedText(ref)) {
            // Before the first visible character, as the reader trims lines.
            const int at = lines.at(i).indexOf(trimmed.at(0));
            lines[i].insert(at, kTextMark);
        }
    }
    return lines;
}

// The writer numbers a tagged block as its position + 10000, so only that
// number marks one. Any other index, however large, is ordinary numbering:
// a file of more than 10000 blocks counts past 10000 on its own.
void markFromIndex(const QStringRef &indexLine, int position, SubCtx::SubtitleDialog &dialog)
{
    dialog.subIndex = indexNumber(indexLine);
    dialog.tag = qint64(dialog.subIndex) == qint64(position) + kTaggedIndexBase ? 1 : 0;
}

} // namespace

SrtParser::SrtParser()
{
    subtitleType = SubCtx::Srt;
}

bool SrtParser::parse(const QString &text, SubCtx::SubtitleData &document)
{
    document.type = SubCtx::Srt;
    return parseDialogs(text, document.dialogs);
}

bool SrtParser::parseDialogs(const QString &text, QList<SubCtx::SubtitleDialog> &dialogs)
{
    const std::unique_ptr<SubtitleLinguistBase> linguist(SubtitleLinguistFactory::create(translation));
    dialogs.clear();

    SubCtx::SubtitleDialog working;
    QStringList textLines;
    bool inBlock = false;
    QStringRef previous;

    const auto closeBlock = [&]() {
        linguist->parseDialogLines(textLines, working.text);
        dialogs.append(working);
        // Erasing keeps the list's storage for the next block.
        textLines.erase(textLines.begin(), textLines.end());
    };

    // Lines are the pieces between runs of line breaks, so blank lines vanish;
    // one empty piece after the text closes the last block.
    const QChar *data = text.constData();
    const int size = text.size();
    CueTimeHelper::LineBreaks lineBreaks(text);
    int pos = 0;
    bool finalPiece = false;
    while (!finalPiece) {
        QStringRef line;
        if (pos > size) {
            finalPiece = true;
        } else {
            int end = lineBreaks.next(pos);
            line = CueTimeHelper::trimmedPiece(text, pos, end);
            while (end < size && isLineBreak(data[end]))
                ++end;
            // A text ending in a line break still yields one empty piece
            // before the closing one; that changes nothing, so skip it.
            pos = end < size ? end : size + 1;
        }

        int arrowFrom = 0;
        int arrowTo = 0;
        if (!inBlock) {
            if (findTimingArrow(line, arrowFrom, arrowTo) && readTimeLine(line, arrowFrom, arrowTo, working)) {
                if (isIndexLine(previous))
                    markFromIndex(previous, dialogs.size() + 1, working);
                working.text = SubCtx::SubtitleText();
                inBlock = true;
            }
        } else if (line.isEmpty()) {
            closeBlock();
            inBlock = false;
        } else if (startsNextBlock(line, previous)) {
            // The next block follows without a blank line: its index line,
            // if it has one, was taken as text. Without an index line only a
            // line of well-formed times starts it; "left --> right" is text.
            const bool indexed = isIndexLine(previous);
            if (indexed && !textLines.isEmpty())
                textLines.removeLast();
            closeBlock();
            findTimingArrow(line, arrowFrom, arrowTo);
            if (readTimeLine(line, arrowFrom, arrowTo, working) && indexed)
                markFromIndex(previous, dialogs.size() + 1, working);
        } else if (isMarkedText(line)) {
            textLines.append(line.mid(1).toString());
        } else {
            textLines.append(line.toString());
        }
        previous = line;
    }
    return true;
}

void SrtParser::output(const SubCtx::SubtitleData &document, QString &text)
{
    text.clear();
    text.reserve(CueTimeHelper::outputSizeHint(document.dialogs));
    int position = 0;
    for (const SubCtx::SubtitleDialog &dialog : document.dialogs) {
        ++position;
        CueTimeHelper::appendNumber(text, dialog.tag != 0 ? position + kTaggedIndexBase : position);
        CueTimeHelper::appendLineEnd(text);
        CueTimeHelper::appendTime(text, dialog.start, QLatin1Char(','));
        CueTimeHelper::appendArrow(text);
        CueTimeHelper::appendTime(text, dialog.end, QLatin1Char(','));
        CueTimeHelper::appendLineEnd(text);
        // Only a text holding an arrow or a mark can need a mark.
        const auto mayNeedMark = [](const QString &side) {
            return side.contains(QLatin1String("-->")) || side.contains(kTextMark);
        };
        if (mayNeedMark(dialog.text.translation) || mayNeedMark(dialog.text.original))
            text += markedTextLines(SubCtx::joinSubtitleText(dialog.text, translation.translationFirst))
                        .join(QLatin1String("\r\n"));
        else
            CueTimeHelper::appendCueText(text, dialog.text, translation.translationFirst, false);
        CueTimeHelper::appendLineEnd(text);
        CueTimeHelper::appendLineEnd(text);
    }
}

QString SrtParser::toPlainSubtitle(const QString &text)
{
    return text;
}
