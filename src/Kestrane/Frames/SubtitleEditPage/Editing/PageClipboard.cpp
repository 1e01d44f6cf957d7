/*
 * Copies the selected lines to the clipboard and pastes the clipboard's lines through one pushed
 * command; both answer false when there is nothing to work on.
 */
#include "PageClipboard.h"
#include "LineClipboard.h"

#include "AddNewLinesCommand.h"

bool PageClipboard::copyDialogs()
{
    const QList<int> rows = selectedRows();
    if (rows.isEmpty())
        return false;
    LineClipboard::copyToClipboard(linesOf(rows));
    return true;
}

bool PageClipboard::pasteDialogs()
{
    const QList<SubCtx::SubtitleDialog> lines = LineClipboard::linesFromClipboard();
    if (lines.isEmpty())
        return false;
    const int row = currentRow();
    // Without a current row (-1) the lines go in at row 0.
    push(new AddNewLinesCommand(table(), row < 0 ? 0 : row, lines));
    return true;
}
