#pragma once

#include <QList>
#include <QPair>

class QAbstractItemView;
class QListWidget;
class QTableView;

// Small stateless operations on item views: current and selected rows,
// selecting and revealing rows, row ranges. A row range is (first, last),
// both inclusive. No function creates a widget.
class UIHelper
{
public:
    UIHelper() = delete;

    using RowRange = QPair<int, int>;

    // -1 when the view has no current index (or no view is given).
    static int currentRowOfTableView(QTableView *view);
    static QList<int> selectedRowsOfTableView(QTableView *view);
    // Clears the selection, selects the whole row and makes it current.
    static void selectRowForTableView(QTableView *view, int row);
    static void scrollToRowForView(QAbstractItemView *view, int row);
    // One range per row, in the given order; the view is not consulted.
    static QList<RowRange> selectionRangesFromRowsOfView(QAbstractItemView *view, const QList<int> &rows);
    // Selects exactly the rows of the ranges across all columns (clear and
    // select); an empty list clears the selection. Ranges outside the model
    // are clipped.
    static void selectRangesForView(QAbstractItemView *view, const QList<RowRange> &ranges);
    static void removeSelectedItemsForListWidget(QListWidget *widget);
};
