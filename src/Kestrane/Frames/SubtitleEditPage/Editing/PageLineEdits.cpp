/*
 * Edits whole lines of the table: adds, removes, merges and splits them and rewrites their texts.
 * Each operation reads the current or selected rows, builds its new lines as copies, and passes
 * them on as a command or through pushModify, so the model is not written to directly here. The
 * operations that return bool refuse unusable input with false before anything is pushed.
 * localSplit only computes lines; splitRow is what puts such a list into the table.
 */
#include "PageLineEdits.h"

#include "AddNewLinesCommand.h"
#include "AppendSubtitlesCommand.h"
#include "Base/SubCtxAssText.h"
#include "Core/GlobalSettings.h"
#include "Linguist/LanguageHelper.h"
#include "MergeSubtitleCommand.h"
#include "RemoveLinesCommand.h"
#include "SplitSubtitleCommand.h"
#include "SubtitleModelBase.h"
#include "SubtitleTable/SubtitleTableView.h"

#include <algorithm>

namespace {

// Keeps the times and the other fields of `line`, so a new line takes over whatever is neither
// text nor id.
SubCtx::SubtitleDialog emptyCopy(const SubCtx::SubtitleDialog &line)
{
    SubCtx::SubtitleDialog copy = line;
    copy.text = SubCtx::SubtitleText();
    copy.id = 0;
    return copy;
}

} // namespace

void PageLineEdits::newLineAfter()
{
    const int current = currentRow();
    SubCtx::SubtitleDialog line = emptyCopy(model()->dialogData(current));
    // The start is set first because the new end is counted from it: after a line ending at 5000
    // comes 5000 to 6000.
    line.start = line.end;
    line.end = line.start + 1000;
    push(new AddNewLinesCommand(table(), current + 1, {line}));
}

void PageLineEdits::newLineBefore()
{
    const int at = qMax(0, currentRow());
    SubCtx::SubtitleDialog line = emptyCopy(model()->dialogData(at));
    // The end must take the old start before that is moved. A line starting at 400 gets 0 to 400
    // before it, as the start is not allowed below 0.
    line.end = line.start;
    line.start = qMax(0, line.start - 1000);
    push(new AddNewLinesCommand(table(), qMin(at, rowCount()), {line}));
}

bool PageLineEdits::insertLines(int count, bool withDuration, int durationMs, bool numbered)
{
    if (count <= 0)
        return false;
    const int current = currentRow();
    // Without a current row the lines go behind the last one.
    const int after = current >= 0 ? current : rowCount() - 1;
    const SubCtx::SubtitleDialog base = emptyCopy(model()->dialogData(after));
    QList<SubCtx::SubtitleDialog> lines;
    lines.reserve(count);
    for (int k = 1; k <= count; ++k) {
        SubCtx::SubtitleDialog line = base;
        if (numbered)
            line.text.translation = tr("blank time axis %1").arg(k);
        if (withDuration) {
            // The lines follow each other without a gap: with a base end of 5000, a duration of
            // 2000 and a count of 2, they are 5000 to 7000 and 7000 to 9000. Without a duration
            // each keeps the base line's own times.
            line.start = base.end + (k - 1) * durationMs;
            line.end = base.end + k * durationMs;
        }
        lines.append(line);
    }
    push(new AddNewLinesCommand(table(), after + 1, lines));
    return true;
}

bool PageLineEdits::removeRows(const QList<int> &rows)
{
    if (rows.isEmpty())
        return false;
    push(new RemoveLinesCommand(table(), rows));
    return true;
}

bool PageLineEdits::replaceWithTranscript(const QString &text)
{
    if (text.isEmpty())
        return false;
    if (rowCount() > 0)
        push(new RemoveLinesCommand(table(), allRows()));
    SubCtx::SubtitleData document;
    document.type = SubCtx::Srt;
    // Each non-blank line of the text becomes one subtitle, trimmed, in the original side:
    // "Hello", an empty line and "  World " give "Hello" and "World". No times are set here.
    for (const QString &piece : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        SubCtx::SubtitleDialog line;
        line.text.original = piece.trimmed();
        if (!line.text.original.isEmpty())
            document.dialogs.append(line);
    }
    if (!document.dialogs.isEmpty())
        push(new AppendSubtitlesCommand(table(), document, false));
    return true;
}

bool PageLineEdits::addTexts(int mode, const AddedTexts &texts)
{
    const QList<int> rows = selectedRows();
    if (rows.isEmpty())
        return false;
    QList<SubCtx::SubtitleDialog> lines = linesOf(rows);
    for (SubCtx::SubtitleDialog &line : lines) {
        SubCtx::SubtitleText &text = line.text;
        switch (mode) {
        case AddText:
            text.translation = texts.translationPrepend + text.translation + texts.translationAppend;
            text.original = texts.originalPrepend + text.original + texts.originalAppend;
            break;
        case OriginalCodeToTranslation:
            // Only the copy in `lines` is changed, and the code at the head of the original stays
            // there as well.
            text.translation.prepend(SubCtx::pickLeadingAssCode(text.original));
            break;
        case TranslationCodeToOriginal:
            text.original.prepend(SubCtx::pickLeadingAssCode(text.translation));
            break;
        default:
            break;
        }
    }
    pushModify(rows, lines);
    return true;
}

bool PageLineEdits::mergeRows(const QList<int> &rows, int mode, int selectAfter)
{
    auto *command = new MergeSubtitleCommand(table(), rows, mode);
    // The command judges the rows and the mode itself. A rejected one never reaches push, so it
    // has to be deleted here.
    if (!command->isValid()) {
        delete command;
        return false;
    }
    push(command);
    // Must follow the push, because `selectAfter` is a row number in the table as it is after the
    // merge.
    table()->selectSingleRow(selectAfter);
    return true;
}

bool PageLineEdits::mergeSelected(int mode)
{
    const QList<int> rows = selectedRows();
    if (rows.size() < 2)
        return false;
    // Takes the smallest row explicitly, so the order in which the selected rows are listed does
    // not matter.
    return mergeRows(rows, mode, *std::min_element(rows.cbegin(), rows.cend()));
}

bool PageLineEdits::mergeWithPrevious()
{
    const int current = currentRow();
    if (current <= 0)
        return false;
    return mergeRows({current - 1, current}, MergeSubtitleCommand::OneLine, current - 1);
}

bool PageLineEdits::mergeWithNext()
{
    const int current = currentRow();
    if (current < 0 || current >= rowCount() - 1)
        return false;
    return mergeRows({current, current + 1}, MergeSubtitleCommand::OneLine, current);
}

bool PageLineEdits::removeLineBreaks()
{
    const QList<int> rows = selectedRows();
    if (rows.isEmpty())
        return false;
    const SubCtx::SubtitleTranslation &pair = GlobalSettings::instance()->translation;
    // A language written with spaces gets one in place of the break, so "Hello" and "world" do not
    // run together; for others the parts are joined directly.
    const auto separator = [](int language) {
        return LanguageHelper::languageUseWhiteSpace(Common::Language(language)) ? QStringLiteral(" ")
                                                                                   : QString();
    };
    const QString translationSeparator = separator(pair.translationLanguage);
    const QString originalSeparator = separator(pair.originalLanguage);
    QList<SubCtx::SubtitleDialog> lines = linesOf(rows);
    for (SubCtx::SubtitleDialog &line : lines) {
        line.text.translation.replace(QLatin1Char('\n'), translationSeparator);
        line.text.original.replace(QLatin1Char('\n'), originalSeparator);
    }
    pushModify(rows, lines);
    return true;
}

// Shares the line's time among the pieces by text length. For 1000 to 5000 and pieces of 10 and 30
// characters, the first gets a quarter, 1000 to 2000, and the second 2001 to 5000.
QList<SubCtx::SubtitleDialog> PageLineEdits::localSplit(const SubCtx::SubtitleDialog &line,
                                                        const QList<SubCtx::SubtitleText> &pieces)
{
    // A blank piece would become a line with nothing in it.
    QList<SubCtx::SubtitleText> kept;
    for (const SubCtx::SubtitleText &piece : pieces) {
        if (!piece.translation.trimmed().isEmpty() || !piece.original.trimmed().isEmpty())
            kept.append(piece);
    }
    QList<SubCtx::SubtitleDialog> lines;
    if (kept.isEmpty())
        return lines;
    // A double, so that the shares below are not cut to 0 by integer division. It is above 0,
    // since each kept piece has at least one visible character.
    double total = 0;
    for (const SubCtx::SubtitleText &piece : kept)
        total += SubCtx::joinSubtitleText(piece, true).size();
    const double duration = double(line.end) - double(line.start);
    int start = line.start;
    for (int i = 0; i < kept.size(); ++i) {
        SubCtx::SubtitleDialog part = line;
        part.id = 0;
        part.text = kept.at(i);
        part.start = start;
        if (i == kept.size() - 1) {
            // The last piece takes the line's own end, which absorbs the rounding of the shares.
            // qMax keeps an end from falling before its start when the line is very short.
            part.end = qMax(start, line.end);
        } else {
            const double share = SubCtx::joinSubtitleText(kept.at(i), true).size() / total;
            part.end = qMax(start, int(share * duration + start));
        }
        lines.append(part);
        // One millisecond on, so that neighbouring pieces do not share a moment.
        start = part.end + 1;
    }
    return lines;
}

bool PageLineEdits::splitRow(int row, const QList<SubCtx::SubtitleDialog> &lines)
{
    // An empty list is refused too, which is what localSplit returns when all pieces are blank.
    if (row < 0 || row >= rowCount() || lines.isEmpty())
        return false;
    push(new SplitSubtitleCommand(table(), row, lines));
    return true;
}
