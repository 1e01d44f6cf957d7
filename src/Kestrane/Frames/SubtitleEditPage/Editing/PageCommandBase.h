#pragma once

#include "Base/SubCtx.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QUndoStack>

#include "SubtitleTable/SubtitleTableView.h"

class SubtitleModelBase;

// What every command collaborator of the editing page shares: the table it
// works on and the undo stack its one command per action goes to. Rows are
// read as copies; nothing here changes the model except through a pushed
// command. Not owned: the table and the stack outlive the collaborator.
class PageCommandBase : public QObject
{
    Q_OBJECT

public:
    PageCommandBase(SubtitleTableView *table, QUndoStack *undoStack, QObject *parent = nullptr);

    SubtitleTableView *table() const { return m_table; }
    QUndoStack *undoStack() const { return m_undoStack; }
    SubtitleModelBase *model() const;

protected:
    int rowCount() const;
    int currentRow() const;
    // Visible selected rows in the order they were selected.
    QList<int> selectedRows() const;
    QList<SubCtx::SubtitleDialog> linesOf(const QList<int> &rows) const;
    // Every row, 0 .. rowCount - 1.
    QList<int> allRows() const;
    // Pushes `command` (taking it) and so runs it.
    void push(QUndoCommand *command);
    // One ModifySubtitleCommand; nothing when `rows` is empty.
    void pushModify(const QList<int> &rows, const QList<SubCtx::SubtitleDialog> &lines);

private:
    QPointer<SubtitleTableView> m_table;
    QPointer<QUndoStack> m_undoStack;
};
