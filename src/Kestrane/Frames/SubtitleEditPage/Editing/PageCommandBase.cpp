/*
 * Gives the editing collaborators access to the table, its model and the undo stack. Table and
 * stack are held by QPointer, which turns null when the object is destroyed, so the simple readers
 * then answer null, 0, -1 or an empty list.
 */
#include "PageCommandBase.h"

#include "ModifySubtitleCommand.h"
#include "SubtitleTable/SubtitleTableView.h"
#include "SubtitleTableModel.h"

#include <QUndoStack>

PageCommandBase::PageCommandBase(SubtitleTableView *table, QUndoStack *undoStack, QObject *parent)
    : QObject(parent), m_table(table), m_undoStack(undoStack)
{
}

SubtitleModelBase *PageCommandBase::model() const
{
    return m_table ? m_table->subtitleModel() : nullptr;
}

int PageCommandBase::rowCount() const
{
    return model() ? model()->rowCount() : 0;
}

int PageCommandBase::currentRow() const
{
    return m_table ? m_table->currentRow() : -1;
}

QList<int> PageCommandBase::selectedRows() const
{
    return m_table ? m_table->selectedRows() : QList<int>();
}

QList<SubCtx::SubtitleDialog> PageCommandBase::linesOf(const QList<int> &rows) const
{
    QList<SubCtx::SubtitleDialog> lines;
    lines.reserve(rows.size());
    // Expects a model whenever `rows` is not empty; the lines come back in the order of `rows`,
    // duplicates included.
    const SubtitleModelBase *source = model();
    for (int row : rows)
        lines.append(source->dialogData(row));
    return lines;
}

QList<int> PageCommandBase::allRows() const
{
    QList<int> rows;
    const int count = rowCount();
    rows.reserve(count);
    for (int row = 0; row < count; ++row)
        rows.append(row);
    return rows;
}

void PageCommandBase::push(QUndoCommand *command)
{
    // The stack takes ownership and runs the command at once. Without a stack the command is
    // deleted unrun, so the caller gives it up either way.
    if (m_undoStack)
        m_undoStack->push(command);
    else
        delete command;
}

void PageCommandBase::pushModify(const QList<int> &rows, const QList<SubCtx::SubtitleDialog> &lines)
{
    if (rows.isEmpty())
        return;
    push(new ModifySubtitleCommand(m_table, rows, lines));
}
