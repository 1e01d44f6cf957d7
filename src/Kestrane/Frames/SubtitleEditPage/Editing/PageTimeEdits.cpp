/*
 * Retimes many lines at once: shifting, extending, trimming against the next line and scaling. An
 * offset runs in steps the caller joins: offsetRows picks the rows, shiftedLines makes moved
 * copies, clampNegativeTimes repairs and counts them, and applyOffset pushes the result. The other
 * commands compute and push in one call.
 */
#include "PageTimeEdits.h"

#include "SubtitleModelBase.h"

#include <algorithm>
#include <vector>

QList<int> PageTimeEdits::offsetRows(int target, int current) const
{
    QList<int> rows;
    const int count = rowCount();
    // Every target needs a valid current row, even the selected or all lines.
    if (current < 0 || current >= count)
        return rows;
    switch (target) {
    case SelectedLines:
        return selectedRows();
    case FollowingLines:
        for (int row = current; row < count; ++row)
            rows.append(row);
        return rows;
    case AllLines:
        return allRows();
    case BetweenTags: {
        // The upward search includes the current row, the downward one starts below it. With tag 1
        // on rows 2 and 6, rows 2 to 5 all give 2 to 6; from row 6 another such tag must follow.
        // Without both ends the list stays empty.
        int first = current;
        while (first >= 0 && model()->tag(first) != 1)
            --first;
        int last = current + 1;
        while (last < count && model()->tag(last) != 1)
            ++last;
        if (first < 0 || last >= count)
            return rows;
        for (int row = first; row <= last; ++row)
            rows.append(row);
        return rows;
    }
    default:
        return rows;
    }
}

QList<SubCtx::SubtitleDialog> PageTimeEdits::shiftedLines(const QList<int> &rows, int deltaMs) const
{
    // The copies may go below zero: 300 to 900 shifted by -500 is -200 to 400, and the model is
    // untouched until applyOffset.
    QList<SubCtx::SubtitleDialog> lines = linesOf(rows);
    for (SubCtx::SubtitleDialog &line : lines) {
        line.start += deltaMs;
        line.end += deltaMs;
    }
    return lines;
}

int PageTimeEdits::clampNegativeTimes(QList<SubCtx::SubtitleDialog> &lines)
{
    int negative = 0;
    for (SubCtx::SubtitleDialog &line : lines) {
        // Counted before the repair and once per line, even if both times are negative: -200 to
        // 400 becomes 0 to 400, -700 to -100 becomes 0 to 0.
        if (line.start < 0 || line.end < 0)
            ++negative;
        line.start = qMax(0, line.start);
        line.end = qMax(line.start, line.end);
    }
    return negative;
}

void PageTimeEdits::applyOffset(const QList<int> &rows, const QList<SubCtx::SubtitleDialog> &lines)
{
    // Nothing is clamped here, so negative times must be dealt with beforehand.
    pushModify(rows, lines);
}

bool PageTimeEdits::extendEnds(const QList<int> &rows, int extendMs)
{
    if (rows.isEmpty())
        return false;
    // The starts in time order, as they were before the change: the next
    // line of a row is the first start strictly after its own.
    const int count = rowCount();
    // Covers the whole table, not just `rows`, and is sorted because rows need not be in time
    // order.
    std::vector<int> starts;
    starts.reserve(size_t(count));
    for (int row = 0; row < count; ++row)
        starts.push_back(model()->dialogRef(row).start);
    std::sort(starts.begin(), starts.end());

    QList<SubCtx::SubtitleDialog> lines = linesOf(rows);
    for (SubCtx::SubtitleDialog &line : lines) {
        int end = line.end + extendMs;
        // Lines sharing a start do not limit each other. For 1000 to 2000 extended by 800 with the
        // next start at 2500, the end 2800 is cut to 2499.
        const auto next = std::upper_bound(starts.cbegin(), starts.cend(), line.start);
        if (next != starts.cend() && *next <= end)
            end = *next - 1;
        // A negative extension can shorten a line to zero length, but not past its start.
        line.end = qMax(line.start, end);
    }
    pushModify(rows, lines);
    return true;
}

bool PageTimeEdits::eliminateOverlaps(const QList<int> &rows)
{
    QList<int> changedRows;
    QList<SubCtx::SubtitleDialog> lines;
    for (int row : rows) {
        // Row 0 has no line above it to shorten.
        if (row <= 0 || row >= rowCount())
            continue;
        SubCtx::SubtitleDialog previous = model()->dialogData(row - 1);
        // No overlap is tested: a row starting at 5000 sets the end above it to 4999 even across a
        // gap, so the caller's choice of rows decides. Only ends change, so adjacent rows in the
        // list do not affect each other's result.
        previous.end = qMax(previous.start, model()->dialogRef(row).start - 1);
        changedRows.append(row - 1);
        lines.append(previous);
    }
    pushModify(changedRows, lines);
    return !changedRows.isEmpty();
}

int PageTimeEdits::scaledTime(int ms, double factor)
{
    // Cut toward zero after adding a half, as the conversion has always done.
    return int(double(ms) * factor + 0.5);
}

bool PageTimeEdits::changeFrameRate(double factor)
{
    if (rowCount() == 0)
        return false;
    // The selection plays no part; the whole table is scaled in one step. Both times go through
    // the same rounding, so with a positive factor a start cannot overtake its end.
    const QList<int> rows = allRows();
    QList<SubCtx::SubtitleDialog> lines = linesOf(rows);
    for (SubCtx::SubtitleDialog &line : lines) {
        line.start = scaledTime(line.start, factor);
        line.end = scaledTime(line.end, factor);
    }
    pushModify(rows, lines);
    return true;
}
