#pragma once

#include "EditorCommitCommand.h"

// One commit of the visual line editor into its row. The commits of one
// gesture (a drag from press to release, a held arrow key, a run of one spin
// box) coalesce into one undo step: they merge while the row (by its id,
// which survives sorting and inserted lines) and the gesture number agree.
// The editor counts a new gesture at every release; any other command on
// the stack ends the merging too. Typing commits never merge with these.
class AssGestureCommand : public EditorCommitCommand
{
public:
    AssGestureCommand(QTableView *view, int row, const SubCtx::SubtitleDialog &dialog, int gesture);

    int id() const override;
};
