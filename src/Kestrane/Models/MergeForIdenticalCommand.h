#pragma once

#include "SubtitleEditCommand.h"
#include "Base/SubCtx.h"

#include <QMap>
#include <QPair>

// Folds, among the given rows, every group of lines with the same start and
// end into the group's first row (first in the given order) and removes the
// others; texts of the removed lines are appended to the kept one's, each
// after a "{\r<style>}" reset when the line has a style. Undo restores the
// table exactly.
class MergeForIdenticalCommand : public SubtitleEditCommand
{
public:
    MergeForIdenticalCommand(QTableView *view, QList<int> rows);
    void undo() override;
    void redo() override;
    // Rows that took part in a merge, the kept ones included; valid after redo.
    int processedRowCount() const { return m_processedCount; }

private:
    QList<int> m_rows;
    QMap<QString, QList<int>> m_timeGroups;
    QList<QPair<int, SubCtx::SubtitleDialog>> m_keptDialogs;
    QList<QPair<int, SubCtx::SubtitleDialog>> m_removedDialogs; // ascending rows
    int m_processedCount = 0;
};
