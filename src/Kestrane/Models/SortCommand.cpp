/*
 * Records the ids in row order before sorting so that undo can rebuild that order; both then
 * refresh the first column, as any row may have moved.
 */
#include "SortCommand.h"

#include "SubtitleModelBase.h"

SortCommand::SortCommand(QTableView *view, int column, Qt::SortOrder order)
    : SubtitleEditCommand(view), m_column(column), m_order(order)
{
}

void SortCommand::redo()
{
    if (!model())
        return;
    m_orderBefore = model()->rowIds();
    model()->setSortRole(SubtitleModelBase::SortKeyRole);
    model()->sort(m_column, m_order);
    model()->reindex(0);
}

void SortCommand::undo()
{
    if (!model())
        return;
    model()->restoreRowOrder(m_orderBefore);
    model()->reindex(0);
}
