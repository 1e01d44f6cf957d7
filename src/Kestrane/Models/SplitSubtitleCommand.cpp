#include "SplitSubtitleCommand.h"

#include "SubtitleModelBase.h"

SplitSubtitleCommand::SplitSubtitleCommand(QTableView *view, int row, const QList<SubCtx::SubtitleDialog> &parts)
    : SubtitleEditCommand(view), m_row(row), m_parts(parts)
{
}

void SplitSubtitleCommand::redo()
{
    m_done = model() && m_row >= 0 && m_row < model()->rowCount() && !m_parts.isEmpty();
    if (!m_done)
        return;
    m_replaced = model()->dialogData(m_row);
    model()->removeDialogs(m_row, 1);
    // A part made from a copy of the line keeps the line's id (the first
    // such part); the others get ids of their own.
    model()->insertDialogs(m_row, m_parts);
    for (int i = 0; i < m_parts.size(); ++i)
        m_parts[i].id = model()->rowId(m_row + i);
    model()->reindex(m_row);
    selectRow(m_row);
}

void SplitSubtitleCommand::undo()
{
    if (!m_done)
        return;
    model()->removeDialogs(m_row, m_parts.size());
    model()->insertDialogData(m_row, m_replaced);
    model()->reindex(m_row);
    selectRow(m_row);
}
