#pragma once

#include <QList>
#include <QPair>

// Ascending row numbers as runs of consecutive rows (first, count), so that
// removing or re-inserting thousands of rows costs one model call per run.
inline QList<QPair<int, int>> consecutiveBlocks(const QList<int> &ascendingRows)
{
    QList<QPair<int, int>> blocks;
    for (const int row : ascendingRows) {
        if (!blocks.isEmpty() && blocks.last().first + blocks.last().second == row)
            ++blocks.last().second;
        else
            blocks.append({row, 1});
    }
    return blocks;
}
