#pragma once

#include "SubtitleModelBase.h"
#include "UIHelper.h"

#include <QPointer>
#include <QTableView>
#include <QUndoCommand>

// What every table edit command shares: the view it was built for and that
// view's subtitle model (neither owned), and the selection helpers. A
// command never asks anything and never fails; it keeps only what its undo
// needs and puts the selection where the user expects it.
class SubtitleEditCommand : public QUndoCommand
{
public:
    explicit SubtitleEditCommand(QTableView *view);

protected:
    // The view's model; null when the view has none or it is no subtitle model.
    SubtitleModelBase *model() const { return m_model; }
    QTableView *view() const { return m_view; }
    void selectRow(int row) const;
    // Selects the ranges and scrolls to the first one.
    void selectRanges(const QList<UIHelper::RowRange> &ranges) const;
    // Rows in ascending order, each once, those outside the model dropped.
    QList<int> validSortedRows(QList<int> rows) const;

private:
    QPointer<QTableView> m_view;
    QPointer<SubtitleModelBase> m_model;
};
