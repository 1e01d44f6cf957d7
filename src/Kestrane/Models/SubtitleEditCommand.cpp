/*
 * Finds the subtitle model behind a view and offers row clean-up and selection to the edit
 * commands. The model is looked up once, at construction.
 */
#include "SubtitleEditCommand.h"

#include "SubtitleModelBase.h"

#include <QTableView>

#include <algorithm>

SubtitleEditCommand::SubtitleEditCommand(QTableView *view)
    : m_view(view), m_model(view ? qobject_cast<SubtitleModelBase *>(view->model()) : nullptr)
{
}

void SubtitleEditCommand::selectRow(int row) const
{
    UIHelper::selectRowForTableView(m_view, row);
}

void SubtitleEditCommand::selectRanges(const QList<UIHelper::RowRange> &ranges) const
{
    UIHelper::selectRangesForView(m_view, ranges);
    if (!ranges.isEmpty())
        UIHelper::scrollToRowForView(m_view, ranges.first().first);
}

QList<int> SubtitleEditCommand::validSortedRows(QList<int> rows) const
{
    // Without a model the count is 0 and every row is dropped.
    const int count = m_model ? m_model->rowCount() : 0;
    rows.erase(std::remove_if(rows.begin(), rows.end(), [count](int row) { return row < 0 || row >= count; }),
               rows.end());
    std::sort(rows.begin(), rows.end());
    // unique drops only equal neighbours, so the sort must come first: with 5 rows in the model,
    // 7, 3, -1, 3, 0 becomes 0, 3.
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}
