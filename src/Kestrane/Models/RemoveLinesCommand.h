#pragma once

#include "SubtitleEditCommand.h"
#include "Base/SubCtx.h"

// Removes rows (any order, each once); undo puts the same lines back, ids
// included, and selects them.
class RemoveLinesCommand : public SubtitleEditCommand
{
public:
    RemoveLinesCommand(QTableView *view, const QList<int> &rows);
    void undo() override;
    void redo() override;

private:
    QList<int> m_rows; // ascending
    QList<SubCtx::SubtitleDialog> m_removed;
    QList<UIHelper::RowRange> m_ranges;
};
