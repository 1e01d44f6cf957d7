/*
 * Takes lines out of the model in consecutive blocks and keeps copies so that undo can insert them
 * again. Both directions split m_rows the same way, and m_removed follows its order.
 */
#include "RemoveLinesCommand.h"

#include "SubtitleModelBase.h"
#include "SubtitleRowBlocks.h"

RemoveLinesCommand::RemoveLinesCommand(QTableView *view, const QList<int> &rows)
    : SubtitleEditCommand(view), m_rows(validSortedRows(rows))
{
}

void RemoveLinesCommand::redo()
{
    if (!model() || m_rows.isEmpty())
        return;
    m_ranges = UIHelper::selectionRangesFromRowsOfView(view(), m_rows);
    m_removed.clear();
    m_removed.reserve(m_rows.size());
    for (const int row : qAsConst(m_rows))
        m_removed.append(model()->dialogData(row));
    const auto blocks = consecutiveBlocks(m_rows);
    // Last block first, so the rows of earlier blocks do not shift: for 1, 2, 5 row 5 goes before
    // 1 and 2.
    for (auto it = blocks.crbegin(); it != blocks.crend(); ++it)
        model()->removeDialogs(it->first, it->second);
    model()->reindex(m_rows.first());
}

void RemoveLinesCommand::undo()
{
    if (!model() || m_rows.isEmpty())
        return;
    int at = 0;
    // First block first, so each block goes in with all lines before it back in place.
    for (const auto &block : consecutiveBlocks(m_rows)) {
        model()->insertDialogs(block.first, m_removed.mid(at, block.second));
        at += block.second;
    }
    model()->reindex(m_rows.first());
    selectRanges(m_ranges);
}
