/*
 * Changes marks and texts of rows in place. The text commands take copies of the lines, edit them
 * and hand rows and lines to pushModify, where the two lists pair up by position.
 */
#include "PageTextEdits.h"

#include "Base/SubCtxAssText.h"
#include "TagCommand.h"

bool PageTextEdits::setTag(int tag)
{
    const QList<int> rows = selectedRows();
    if (rows.isEmpty())
        return false;
    push(new TagCommand(table(), rows, tag));
    return true;
}

bool PageTextEdits::swapTexts()
{
    // A current row is required here as well as a selection; swapTextsOfRows needs neither.
    if (currentRow() < 0)
        return false;
    return swapTextsOfRows(selectedRows());
}

bool PageTextEdits::swapTextsOfRows(const QList<int> &rows)
{
    if (rows.isEmpty())
        return false;
    QList<SubCtx::SubtitleDialog> lines = linesOf(rows);
    for (SubCtx::SubtitleDialog &line : lines)
        std::swap(line.text.translation, line.text.original);
    pushModify(rows, lines);
    return true;
}

bool PageTextEdits::clearSide(int side)
{
    const QList<int> rows = selectedRows();
    if (rows.isEmpty())
        return false;
    QList<SubCtx::SubtitleDialog> lines = linesOf(rows);
    // Any value other than Translation clears the original.
    for (SubCtx::SubtitleDialog &line : lines)
        (side == Translation ? line.text.translation : line.text.original).clear();
    pushModify(rows, lines);
    return true;
}

bool PageTextEdits::clearAssCode()
{
    const QList<int> rows = selectedRows();
    if (rows.isEmpty())
        return false;
    QList<SubCtx::SubtitleDialog> lines = linesOf(rows);
    // Edits the copied list itself, which must keep its length and order to match `rows`.
    SubCtx::clearAssStyleForDialogs(lines);
    pushModify(rows, lines);
    return true;
}
