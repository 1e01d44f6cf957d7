/*
 * Answers the editor's questions from the subtitle table and two optional callbacks, and turns a
 * committed line into a command on the undo stack.
 */
#include "AssShowTableHost.h"

#include "AssGestureCommand.h"
#include "SubtitleTable/SubtitleTableView.h"
#include "SubtitleTableModel.h"

#include <QUndoStack>

AssShowTableHost::AssShowTableHost(const Parts &parts) : m_parts(parts) {}

SubtitleModelBase *AssShowTableHost::subtitleModel() const
{
    return m_parts.table ? m_parts.table->subtitleModel() : nullptr;
}

int AssShowTableHost::currentRow() const
{
    if (!m_parts.table)
        return -1;
    const QModelIndex index = m_parts.table->currentIndex();
    return index.isValid() ? index.row() : -1;
}

QImage AssShowTableHost::screenshot() const
{
    return m_parts.screenshot ? m_parts.screenshot() : QImage();
}

SubCtx::SubtitleData AssShowTableHost::renderTemplate() const
{
    return m_parts.renderTemplate ? m_parts.renderTemplate() : SubCtx::SubtitleData();
}

// Dropped without notice when there is no model or undo stack, or when the row lies outside the
// model.
void AssShowTableHost::commitLine(int row, const SubCtx::SubtitleDialog &line, int gesture)
{
    SubtitleModelBase *model = subtitleModel();
    if (!model || !m_parts.undoStack || row < 0 || row >= model->rowCount())
        return;
    // A line's equality leaves out its fields, and a margin is one of them.
    const SubCtx::SubtitleDialog &stored = model->dialogRef(row);
    // Equal line and equal fields mean nothing changed, so no command is pushed and the undo stack
    // gains no empty step.
    if (line == stored && line.attributes == stored.attributes)
        return;
    m_parts.undoStack->push(new AssGestureCommand(m_parts.table, row, line, gesture));
}
