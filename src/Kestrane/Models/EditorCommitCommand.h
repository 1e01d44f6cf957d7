#pragma once

#include "ModifySubtitleCommand.h"

// What the user typed into the line editors and time edits, put into one
// row. The commits of one typing session on one line (the editors commit
// every second while the user types) coalesce into one undo step; a new
// session begins whenever the editors move to another line, and any other
// command on the stack ends the merging as well.
class EditorCommitCommand : public ModifySubtitleCommand
{
public:
    // `session` is the caller's count of the editors' line changes.
    EditorCommitCommand(QTableView *view, int row, const SubCtx::SubtitleDialog &dialog, int session);

    int id() const override;
    bool mergeWith(const QUndoCommand *other) override;

private:
    quint64 m_rowId = 0;
    int m_session = 0;
};
