#include "AssGestureCommand.h"

namespace {
// Any value no other command of the stack returns.
constexpr int kAssGestureId = 0x41470001;
} // namespace

AssGestureCommand::AssGestureCommand(QTableView *view, int row, const SubCtx::SubtitleDialog &dialog, int gesture)
    : EditorCommitCommand(view, row, dialog, gesture)
{
}

int AssGestureCommand::id() const
{
    return kAssGestureId;
}
