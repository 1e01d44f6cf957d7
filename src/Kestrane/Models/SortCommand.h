#pragma once

#include "SubtitleEditCommand.h"

#include <QVector>

// Sorts the rows by a column's sort key (stable). Undo restores the exact
// order from the rows' ids, so rows re-created by other undo steps in
// between find their places too.
class SortCommand : public SubtitleEditCommand
{
public:
    SortCommand(QTableView *view, int column, Qt::SortOrder order);
    void undo() override;
    void redo() override;

private:
    int m_column;
    Qt::SortOrder m_order;
    QVector<quint64> m_orderBefore;
};
