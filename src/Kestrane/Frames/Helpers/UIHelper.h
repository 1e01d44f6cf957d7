#pragma once

#include <QList>
#include <QPair>

class QAbstractItemView;
class QListWidget;
class QTableView;

// Stateless operations on item views: current and selected rows, selecting
// and revealing rows, row ranges. A range is (first row, last row), both
// inclusive.
class UIHelper
{
public:
    UIHelper() = delete;

    using RowRange = QPair<int, int>;

    // -1 when the view has no current index.
    static int currentRowOfTableView(QTableView *view);
    // In the order the selection model reports them.
    static QList<int> selectedRowsOfTableView(QTableView *view);
    static void selectRowForTableView(QTableView *view, int row);
    static void scrollToRowForView(QAbstractItemView *view, int row);
    // One range (r, r) per row, in the given order.
    static QList<RowRange> selectionRangesFromRowsOfView(QAbstractItemView *view, const QList<int> &rows);
    // Replaces the selection by the whole rows of the ranges; an empty list clears it.
    static void selectRangesForView(QAbstractItemView *view, const QList<RowRange> &ranges);
    static void removeSelectedItemsForListWidget(QListWidget *widget);
};
