/*
 * Turns a view's selection into row numbers and back, and removes selected list items. The
 * functions that use the view do nothing, or return -1 or an empty list, when it or a model they
 * need is null. A RowRange holds its first and last row, both inclusive.
 */
#include "UIHelper.h"

#include <QItemSelection>
#include <QItemSelectionModel>
#include <QListWidget>
#include <QTableView>

#include <algorithm>

int UIHelper::currentRowOfTableView(QTableView *view)
{
    if (!view || !view->selectionModel())
        return -1;
    const QModelIndex current = view->selectionModel()->currentIndex();
    return current.isValid() ? current.row() : -1;
}

QList<int> UIHelper::selectedRowsOfTableView(QTableView *view)
{
    QList<int> rows;
    if (!view || !view->selectionModel())
        return rows;
    // Only rows selected in all their columns are listed, and their order need not be ascending.
    const QModelIndexList selected = view->selectionModel()->selectedRows(0);
    rows.reserve(selected.size());
    for (const QModelIndex &index : selected)
        rows.append(index.row());
    return rows;
}

void UIHelper::selectRowForTableView(QTableView *view, int row)
{
    if (!view || !view->model() || !view->selectionModel())
        return;
    QAbstractItemModel *model = view->model();
    // Cleared before the range check, so a row out of range leaves nothing selected.
    view->selectionModel()->clearSelection();
    if (row < 0 || row >= model->rowCount())
        return;
    const QModelIndex first = model->index(row, 0);
    // NoUpdate moves the current index without touching the selection; the next call then selects
    // the row across all columns.
    view->selectionModel()->setCurrentIndex(first, QItemSelectionModel::NoUpdate);
    view->selectionModel()->select(
        QItemSelection(first, model->index(row, qMax(model->columnCount() - 1, 0))),
        QItemSelectionModel::Select);
}

void UIHelper::scrollToRowForView(QAbstractItemView *view, int row)
{
    if (!view || !view->model() || row < 0 || row >= view->model()->rowCount())
        return;
    view->scrollTo(view->model()->index(row, 0), QAbstractItemView::EnsureVisible);
}

QList<UIHelper::RowRange> UIHelper::selectionRangesFromRowsOfView(QAbstractItemView *view,
                                                                 const QList<int> &rows)
{
    Q_UNUSED(view)
    QList<RowRange> ranges;
    ranges.reserve(rows.size());
    for (const int row : rows)
        ranges.append({row, row});
    return ranges;
}

void UIHelper::selectRangesForView(QAbstractItemView *view, const QList<RowRange> &ranges)
{
    if (!view || !view->model() || !view->selectionModel())
        return;
    QAbstractItemModel *model = view->model();
    const int lastRow = model->rowCount() - 1;
    const int lastColumn = qMax(model->columnCount() - 1, 0);
    // Adjacent and overlapping ranges become one block: the same rows end up
    // selected, and a selection of thousands of single rows stays cheap.
    QList<RowRange> sorted;
    // The model may have fewer rows than when the ranges were made: with 10 rows, (8, 12) becomes
    // (8, 9) and (12, 14) is dropped.
    for (const RowRange &range : ranges) {
        const int first = qMax(range.first, 0);
        const int last = qMin(range.second, lastRow);
        if (first <= last)
            sorted.append({first, last});
    }
    std::sort(sorted.begin(), sorted.end());
    QItemSelection selection;
    int i = 0;
    while (i < sorted.size()) {
        // From (2, 2), (3, 5), (5, 6), (9, 9) come the blocks 2 to 6 and 9 to 9. qMax is needed as
        // a range may end inside the one before it.
        const int first = sorted.at(i).first;
        int last = sorted.at(i).second;
        for (++i; i < sorted.size() && sorted.at(i).first <= last + 1; ++i)
            last = qMax(last, sorted.at(i).second);
        selection.append(QItemSelectionRange(model->index(first, 0), model->index(last, lastColumn)));
    }
    // With no ranges left, this just clears the selection.
    view->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
}

void UIHelper::removeSelectedItemsForListWidget(QListWidget *widget)
{
    if (!widget)
        return;
    const QList<QListWidgetItem *> selected = widget->selectedItems();
    // Each removal shifts the rows below, so the row is looked up per item. takeItem hands the
    // item over to the caller, who must delete it.
    for (QListWidgetItem *item : selected)
        delete widget->takeItem(widget->row(item));
}
