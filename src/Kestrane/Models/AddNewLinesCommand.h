#pragma once

#include "SubtitleEditCommand.h"
#include "Base/SubCtx.h"

// Inserts dialogs at a row, in list order; selects the row.
class AddNewLinesCommand : public SubtitleEditCommand
{
public:
    AddNewLinesCommand(QTableView *view, int row, const QList<SubCtx::SubtitleDialog> &dialogs);
    void undo() override;
    void redo() override;

private:
    int m_row;
    QList<SubCtx::SubtitleDialog> m_dialogs; // ids given by the first redo, kept for the next
    bool m_done = false;
};
