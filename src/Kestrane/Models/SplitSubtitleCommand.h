#pragma once

#include "SubtitleEditCommand.h"
#include "Base/SubCtx.h"

// Replaces one row by several dialogs, in order; selects the first.
class SplitSubtitleCommand : public SubtitleEditCommand
{
public:
    SplitSubtitleCommand(QTableView *view, int row, const QList<SubCtx::SubtitleDialog> &parts);
    void undo() override;
    void redo() override;

private:
    int m_row;
    QList<SubCtx::SubtitleDialog> m_parts;
    SubCtx::SubtitleDialog m_replaced;
    bool m_done = false;
};
