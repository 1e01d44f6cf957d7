/*
 * Reads and changes the selection of item views through their selection models, for callers that
 * think in row numbers. Rows read from a table can be turned into inclusive ranges and handed back
 * later to be selected again. The view pointers must not be null.
 */
#include "Helpers/UIHelper.h"

#include <QItemSelectionModel>
#include <QListWidget>
#include <QTableView>

int UIHelper::currentRowOfTableView(QTableView *view)
{
    const QModelIndex current = view->currentIndex();
    return current.isValid() ? current.row() : -1;
}

QList<int> UIHelper::selectedRowsOfTableView(QTableView *view)
{
    QList<int> rows;
    if (!view->selectionModel())
        return rows;
    // Counts a row only when all its columns are selected; a single selected cell does not report
    // its row.
    const QModelIndexList selected = view->selectionModel()->selectedRows(0);
    rows.reserve(selected.size());
    for (const QModelIndex &index : selected)
        rows.append(index.row());
    return rows;
}

void UIHelper::selectRowForTableView(QTableView *view, int row)
{
    // In a multi-selection view selectRow toggles, so a row already selected would be dropped
    // without this.
    view->clearSelection();
    view->selectRow(row);
}

void UIHelper::scrollToRowForView(QAbstractItemView *view, int row)
{
    if (view->model())
        view->scrollTo(view->model()->index(row, 0), QAbstractItemView::EnsureVisible);
}

QList<UIHelper::RowRange> UIHelper::selectionRangesFromRowsOfView(QAbstractItemView *, const QList<int> &rows)
{
    QList<RowRange> ranges;
    ranges.reserve(rows.size());
    for (int row : rows)
        ranges.append(RowRange(row, row));
    return ranges;
}

void UIHelper::selectRangesForView(QAbstractItemView *view, const QList<RowRange> &ranges)
{
    QAbstractItemModel *model = view->model();
    QItemSelectionModel *selectionModel = view->selectionModel();
    if (!model || !selectionModel)
        return;
    const int lastColumn = model->columnCount() - 1;
    QItemSelection selection;
    for (const RowRange &range : ranges) {
        // A range the model no longer holds (rows removed since) selects nothing.
        const QModelIndex first = model->index(range.first, 0);
        const QModelIndex last = model->index(range.second, lastColumn);
        if (first.isValid() && last.isValid())
            selection.select(first, last);
    }
    // One call for all ranges: ClearAndSelect for each would keep only the last.
    selectionModel->select(selection, QItemSelectionModel::ClearAndSelect);
}

void UIHelper::removeSelectedItemsForListWidget(QListWidget *widget)
{
    const QList<QListWidgetItem *> selected = widget->selectedItems();
    // The row is looked up anew for each item, as every removal shifts those below: with rows 1
    // and 3 selected, the second sits at 2 by then. takeItem gives up ownership, hence the delete.
    for (QListWidgetItem *item : selected)
        delete widget->takeItem(widget->row(item));
}
