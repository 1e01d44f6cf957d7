#include "EditorCommitCommand.h"

namespace {
// Any value no other command of the stack returns.
constexpr int kEditorCommitId = 0x45430001;
} // namespace

EditorCommitCommand::EditorCommitCommand(QTableView *view, int row, const SubCtx::SubtitleDialog &dialog,
                                         int session)
    : ModifySubtitleCommand(view, {row}, {dialog}), m_session(session)
{
    if (model())
        m_rowId = model()->rowId(row);
}

int EditorCommitCommand::id() const
{
    return kEditorCommitId;
}

bool EditorCommitCommand::mergeWith(const QUndoCommand *other)
{
    const auto *next = static_cast<const EditorCommitCommand *>(other);
    if (m_rowId == 0 || next->m_rowId != m_rowId || next->m_session != m_session)
        return false;
    // Both have run: the row holds the newer text and this command still
    // holds the line as it was before the first commit, which is what one
    // undo must give back. Nothing to copy.
    return true;
}
