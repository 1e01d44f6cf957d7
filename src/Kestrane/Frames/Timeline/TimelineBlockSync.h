#pragma once

#include <QObject>
#include <QPointer>

class AxisContainer;
class QTableView;
class QUndoStack;
class SubtitleTableModel;

// Keeps the timeline's blocks in step with the subtitle table: one block per
// row, keyed by the row's id, following inserted, removed and changed rows
// and the current row; a block the user drags becomes one undoable time
// change of its row on the stack, and a block the timeline selects selects
// its row. A right click on the timeline offers to split the line under the
// flag line there. The table's model must be `model`. Owns nothing it is given.
class TimelineBlockSync : public QObject
{
    Q_OBJECT

public:
    TimelineBlockSync(SubtitleTableModel *model, QTableView *view, QUndoStack *undoStack,
                      AxisContainer *container, QObject *parent = nullptr);

    // Drops every block and makes one per row again (after a reset).
    void rebuild();
    // The split menu's entry: the line whose block holds `ms` becomes two
    // copies of itself, the first ending at ms, the second starting at
    // ms + 1, as one undo step. Only a point strictly inside the line splits
    // it, so neither part ends before it starts; false otherwise.
    bool splitDialogAt(int ms);

private:
    void addRows(int first, int last);
    void removeRows(int first, int last);
    void refreshTexts();
    void onCurrentRowChanged(int row);
    void showSplitMenu(const QPoint &pos);

    QPointer<SubtitleTableModel> m_model;
    QPointer<QTableView> m_view;
    QPointer<QUndoStack> m_undoStack;
    QPointer<AxisContainer> m_container;
};
