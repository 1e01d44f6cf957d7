#include "SrtParser.h"

#include "Linguist/SubtitleLinguistBase.h"
#include "Linguist/SubtitleLinguistFactory.h"
#include "Subtitle/CueTimeHelper.h"

#include <memory>

namespace {

const QLatin1String kArrow(" --> ");
const QLatin1String kLineEnd("\r\n");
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

int indexNumber(const QStringRef &line)
{
    bool ok = false;
    const int number = line.toInt(&ok, 10);
    return ok ? number : 0;
}

// Start and end of a time line; false when either side reads as -1, which
// leaves the dialog as it was.
bool readTimeLine(const QStringRef &line, SubCtx::SubtitleDialog &dialog)
{
    const int arrow = line.indexOf(kArrow);
    if (arrow < 0)
        return false;
    const QStringRef rest = line.mid(arrow + kArrow.size());
    const int nextArrow = rest.indexOf(kArrow);
    const QStringRef endSide = nextArrow < 0 ? rest : rest.left(nextArrow);
    const int start = CueTimeHelper::readTime(line.left(arrow).trimmed());
    const int end = CueTimeHelper::readTime(CueTimeHelper::endTimeField(endSide.trimmed()));
    if (start == -1 || end == -1)
        return false;
    dialog.start = start;
    dialog.end = end;
    return true;
}

void markFromIndex(const QStringRef &indexLine, SubCtx::SubtitleDialog &dialog)
{
    dialog.subIndex = indexNumber(indexLine);
    dialog.tag = dialog.subIndex > kTaggedIndexBase ? 1 : 0;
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
        textLines.clear();
    };

    // Lines are the pieces between runs of line breaks, so blank lines vanish;
    // one empty piece after the text closes the last block.
    const int size = text.size();
    int pos = 0;
    bool finalPiece = false;
    while (!finalPiece) {
        QStringRef line;
        if (pos > size) {
            finalPiece = true;
        } else {
            int end = pos;
            while (end < size && !isLineBreak(text.at(end)))
                ++end;
            line = text.midRef(pos, end - pos).trimmed();
            while (end < size && isLineBreak(text.at(end)))
                ++end;
            // A text ending in a line break still yields one empty piece
            // before the closing one; that changes nothing, so skip it.
            pos = end < size ? end : size + 1;
        }

        if (!inBlock) {
            if (line.contains(kArrow) && readTimeLine(line, working)) {
                if (isIndexLine(previous))
                    markFromIndex(previous, working);
                working.text = SubCtx::SubtitleText();
                inBlock = true;
            }
        } else if (line.isEmpty()) {
            closeBlock();
            inBlock = false;
        } else if (line.contains(kArrow) && isIndexLine(previous)) {
            // The next block follows without a blank line: its index line
            // was taken as text.
            if (!textLines.isEmpty())
                textLines.removeLast();
            closeBlock();
            if (readTimeLine(line, working))
                markFromIndex(previous, working);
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
    text.reserve(document.dialogs.size() * 64);
    int position = 0;
    for (const SubCtx::SubtitleDialog &dialog : document.dialogs) {
        ++position;
        text += QString::number(dialog.tag != 0 ? position + kTaggedIndexBase : position);
        text += kLineEnd;
        CueTimeHelper::appendTime(text, dialog.start, QLatin1Char(','));
        text += kArrow;
        CueTimeHelper::appendTime(text, dialog.end, QLatin1Char(','));
        text += kLineEnd;
        QString body = SubCtx::joinSubtitleText(dialog.text, translation.translationFirst);
        body.replace(QLatin1Char('\n'), kLineEnd);
        text += body;
        text += kLineEnd;
        text += kLineEnd;
    }
}

QString SrtParser::toPlainSubtitle(const QString &text)
{
    return text;
}
