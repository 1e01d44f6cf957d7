#include "AddNewLinesCommand.h"

#include "SubtitleModelBase.h"

AddNewLinesCommand::AddNewLinesCommand(QTableView *view, int row, const QList<SubCtx::SubtitleDialog> &dialogs)
    : SubtitleEditCommand(view), m_row(row), m_dialogs(dialogs)
{
}

void AddNewLinesCommand::redo()
{
    m_done = model() && model()->insertDialogs(m_row, m_dialogs);
    if (!m_done)
        return;
    // The ids the model gave go with the lines, so a redo after an undo
    // brings back the same lines.
    for (int i = 0; i < m_dialogs.size(); ++i)
        m_dialogs[i].id = model()->rowId(m_row + i);
    model()->reindex(m_row);
    selectRow(m_row);
}

void AddNewLinesCommand::undo()
{
    if (!m_done)
        return;
    model()->removeDialogs(m_row, m_dialogs.size());
    model()->reindex(m_row);
    selectRow(m_row);
}
