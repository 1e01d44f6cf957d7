/*
 * Turns text into subtitle lines in one of several modes and writes subtitle lines back as plain
 * text. parse sets the type and hands over to parseDialogs, which clears the list and picks a
 * reader by mode. Single lines and pairs share splitAtLineBreaks, blocks are cut by a pattern and
 * go through a linguist object, and timecoded text goes to a reader of its own. Mode, frame rate
 * and translation must therefore be set before parsing.
 */
#include "TextParser.h"

#include "Linguist/SubtitleLinguistBase.h"
#include "Linguist/SubtitleLinguistFactory.h"
#include "Subtitle/CueTimeHelper.h"
#include "TimecodeTxtParser.h"

#include <QRegularExpression>

#include <memory>

namespace {

// The non-empty pieces between runs of carriage returns and line feeds.
QStringList splitAtLineBreaks(const QString &text)
{
    QStringList lines;
    const int size = text.size();
    int start = 0;
    // The index runs one past the end, so the last piece is closed even without a final line
    // break. "a\r\n\r\nb" gives "a" and "b", as the empty pieces between the breaks are skipped.
    for (int i = 0; i <= size; ++i) {
        if (i == size || text.at(i) == QLatin1Char('\r') || text.at(i) == QLatin1Char('\n')) {
            if (i > start)
                lines.append(text.mid(start, i - start));
            start = i + 1;
        }
    }
    return lines;
}

} // namespace

TextParser::TextParser()
{
    subtitleType = SubCtx::Txt;
}

void TextParser::setParseMode(ParseMode mode)
{
    m_mode = mode;
}

TextParser::ParseMode TextParser::parseMode() const
{
    return m_mode;
}

void TextParser::setFrameRate(double rate)
{
    m_frameRate = rate;
}

double TextParser::frameRate() const
{
    return m_frameRate;
}

bool TextParser::parse(const QString &text, SubCtx::SubtitleData &document)
{
    document.type = SubCtx::Txt;
    return parseDialogs(text, document.dialogs);
}

bool TextParser::parseDialogs(const QString &text, QList<SubCtx::SubtitleDialog> &dialogs)
{
    dialogs.clear();
    switch (m_mode) {
    case EveryLine:
        parseEveryLine(text, dialogs);
        break;
    case EmptyLine:
        parseEmptyLine(text, dialogs);
        break;
    case TransOriginal:
        parsePairs(text, true, dialogs);
        break;
    case OriginalTrans:
        parsePairs(text, false, dialogs);
        break;
    case TimeCode: {
        // A fresh reader for each text, because what it finds out about the layout stays in its
        // members.
        TimecodeTxtParser reader(m_frameRate);
        reader.setSubtitleTranslation(translation);
        reader.parseDialogs(text, dialogs);
        break;
    }
    }
    return true;
}

void TextParser::parseEveryLine(const QString &text, QList<SubCtx::SubtitleDialog> &dialogs) const
{
    const QStringList lines = splitAtLineBreaks(text);
    for (const QString &line : lines) {
        const QString trimmed = line.trimmed();
        if (trimmed.isEmpty())
            continue;
        SubCtx::SubtitleDialog dialog;
        dialog.text.original = trimmed;
        dialogs.append(dialog);
    }
}

void TextParser::parseEmptyLine(const QString &text, QList<SubCtx::SubtitleDialog> &dialogs) const
{
    const int returns = text.count(QLatin1Char('\r'));
    const int feeds = text.count(QLatin1Char('\n'));
    // Equal counts mean CR LF, and so does an uneven mix of both; only a text with one kind alone
    // is split at that kind.
    QString lineBreak = QStringLiteral("\r\n");
    if (returns != feeds && feeds == 0)
        lineBreak = QStringLiteral("\r");
    else if (returns != feeds && returns == 0)
        lineBreak = QStringLiteral("\n");
    // Two or more breaks in a row end a block: "a\r\nb\r\n\r\nc" gives the block a, b and the
    // block c. A line holding only spaces stands between two single breaks and so does not end
    // one.
    const QRegularExpression separator(QLatin1String("(") + lineBreak + QLatin1String("){2,}"));

    std::unique_ptr<SubtitleLinguistBase> linguist(SubtitleLinguistFactory::create(translation));
    const QStringList blocks = text.split(separator, Qt::SkipEmptyParts);
    for (const QString &block : blocks) {
        // A single line break at the start of the text or before its end
        // belongs to no line of the block.
        QStringList lines = block.split(lineBreak);
        // One entry stays even when it is empty, so the linguist never gets an empty list.
        while (lines.size() > 1 && lines.first().isEmpty())
            lines.removeFirst();
        while (lines.size() > 1 && lines.last().isEmpty())
            lines.removeLast();
        SubCtx::SubtitleDialog dialog;
        linguist->parseDialogLines(lines, dialog.text);
        dialogs.append(dialog);
    }
}

void TextParser::parsePairs(const QString &text, bool translationFirst,
                            QList<SubCtx::SubtitleDialog> &dialogs) const
{
    const QStringList lines = splitAtLineBreaks(text);
    // Five lines give three subtitle lines, the last with an empty second half. Empty lines were
    // dropped before and do not shift the pairs, but a line of spaces still counts as a half.
    for (int i = 0; i < lines.size(); i += 2) {
        const QString first = lines.at(i).trimmed();
        const QString second = i + 1 < lines.size() ? lines.at(i + 1).trimmed() : QString();
        SubCtx::SubtitleDialog dialog;
        dialog.text.translation = translationFirst ? first : second;
        dialog.text.original = translationFirst ? second : first;
        dialogs.append(dialog);
    }
}

void TextParser::output(const SubCtx::SubtitleData &document, QString &text)
{
    text.clear();
    for (const SubCtx::SubtitleDialog &dialog : document.dialogs) {
        // Plain text has no tags: a literal bracket needs no mark there.
        QString joined =
            CueTimeHelper::withoutLiteralMarks(SubCtx::joinSubtitleText(dialog.text, translation.translationFirst));
        // A text "a\nb" comes out as "a\r\nb\r\n\r\n", which EmptyLine mode reads back as one
        // block.
        text += joined.replace(QLatin1Char('\n'), QLatin1String("\r\n")) + QLatin1String("\r\n\r\n");
    }
}
