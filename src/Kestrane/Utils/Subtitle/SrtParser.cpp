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

bool readTimeLine(const QStringRef &line, int arrow, SubCtx::SubtitleDialog &dialog)
{
    return CueTimeHelper::readTimingLine(line, arrow, arrow + 5, false, dialog.start, dialog.end);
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

        if (!inBlock) {
            const int arrow = CueTimeHelper::findArrow(line);
            if (arrow >= 0 && readTimeLine(line, arrow, working)) {
                if (isIndexLine(previous))
                    markFromIndex(previous, dialogs.size() + 1, working);
                working.text = SubCtx::SubtitleText();
                inBlock = true;
            }
        } else if (line.isEmpty()) {
            closeBlock();
            inBlock = false;
        } else if (int arrow = CueTimeHelper::findArrow(line);
                   arrow >= 0 && (isIndexLine(previous) || CueTimeHelper::isWellFormedTimingLine(line, arrow))) {
            // The next block follows without a blank line: its index line,
            // if it has one, was taken as text. Without an index line only a
            // line of well-formed times starts it; "left --> right" is text.
            const bool indexed = isIndexLine(previous);
            if (indexed && !textLines.isEmpty())
                textLines.removeLast();
            closeBlock();
            if (readTimeLine(line, arrow, working) && indexed)
                markFromIndex(previous, dialogs.size() + 1, working);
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
        CueTimeHelper::appendCueText(text, dialog.text, translation.translationFirst, false);
        CueTimeHelper::appendLineEnd(text);
        CueTimeHelper::appendLineEnd(text);
    }
}

QString SrtParser::toPlainSubtitle(const QString &text)
{
    return text;
}
