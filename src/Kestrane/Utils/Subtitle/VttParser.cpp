#include "VttParser.h"

#include "Linguist/SubtitleLinguistBase.h"
#include "Linguist/SubtitleLinguistFactory.h"
#include "Subtitle/CueTimeHelper.h"

#include <memory>

namespace {

const QLatin1String kArrow(" --> ");
const QLatin1String kLineEnd("\r\n");
const QLatin1String kSignature("WEBVTT");

// One line of the text starting at pos, without its line end ("\r\n", "\r"
// or "\n"); pos moves past the line end, or to size + 1 after the last line.
QStringRef nextLine(const QString &text, int &pos)
{
    const int size = text.size();
    int end = pos;
    while (end < size && text.at(end) != QLatin1Char('\r') && text.at(end) != QLatin1Char('\n'))
        ++end;
    const QStringRef line = text.midRef(pos, end - pos);
    if (end >= size) {
        pos = size + 1;
    } else {
        pos = end + 1;
        if (text.at(end) == QLatin1Char('\r') && pos < size && text.at(pos) == QLatin1Char('\n'))
            ++pos;
    }
    return line;
}

// Start and end of a timing line. The end time stops at the first blank, so
// cue settings after it ("align:start position:10%") do not spoil it.
bool readTimeLine(const QStringRef &line, SubCtx::SubtitleDialog &dialog)
{
    const int arrow = line.indexOf(kArrow);
    if (arrow < 0)
        return false;
    const QStringRef rest = line.mid(arrow + kArrow.size());
    const int nextArrow = rest.indexOf(kArrow);
    const QStringRef endSide = nextArrow < 0 ? rest : rest.left(nextArrow);
    const int start = CueTimeHelper::readVttTime(line.left(arrow).trimmed());
    const int end = CueTimeHelper::readVttTime(CueTimeHelper::endTimeField(endSide.trimmed()));
    if (start == -1 || end == -1)
        return false;
    dialog.start = start;
    dialog.end = end;
    return true;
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
    int pos = 0;
    if (nextLine(text, pos) != kSignature)
        return false;

    const std::unique_ptr<SubtitleLinguistBase> linguist(SubtitleLinguistFactory::create(translation));
    dialogs.clear();

    SubCtx::SubtitleDialog working;
    QStringList textLines;
    bool inCue = false;

    const auto closeCue = [&]() {
        linguist->parseDialogLines(textLines, working.text);
        dialogs.append(working);
        textLines.clear();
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
            line = nextLine(text, pos).trimmed();

        if (!inCue) {
            // Identifiers, notes, styles and header lines fall here.
            if (line.contains(kArrow) && readTimeLine(line, working)) {
                working.text = SubCtx::SubtitleText();
                inCue = true;
            }
        } else if (line.isEmpty()) {
            closeCue();
            inCue = false;
        } else if (line.contains(kArrow)) {
            // Cues written back to back: the timing line ends the cue before.
            closeCue();
            readTimeLine(line, working);
        } else {
            textLines.append(line.toString());
        }
    }
    return true;
}

void VttParser::output(const SubCtx::SubtitleData &document, QString &text)
{
    text.clear();
    text.reserve(16 + document.dialogs.size() * 64);
    text += kSignature;
    text += kLineEnd;
    text += kLineEnd;
    for (const SubCtx::SubtitleDialog &dialog : document.dialogs) {
        CueTimeHelper::appendTime(text, dialog.start, QLatin1Char('.'));
        text += kArrow;
        CueTimeHelper::appendTime(text, dialog.end, QLatin1Char('.'));
        text += kLineEnd;
        QString body = SubCtx::joinSubtitleText(dialog.text, translation.translationFirst);
        body.replace(QLatin1Char('\n'), kLineEnd);
        text += body;
        text += kLineEnd;
        text += kLineEnd;
    }
}

QString VttParser::toPlainSubtitle(const QString &text)
{
    return text;
}
