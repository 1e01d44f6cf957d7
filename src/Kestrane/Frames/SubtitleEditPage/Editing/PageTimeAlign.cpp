/*
 * Writes player times into the current line and its neighbour, and clears times or texts of the
 * selected lines. The filling commands clamp the time first, then move the line's other end if
 * needed, and push the edited copies as one change. The offset from alignTimeOffset is not added
 * here, so a caller that wants it must include it in the time it passes.
 */
#include "PageTimeAlign.h"

#include "AddNewLinesCommand.h"
#include "Core/GlobalSettings.h"
#include "SubtitleModelBase.h"

int PageTimeAlign::alignTimeOffset()
{
    GlobalSettings *settings = GlobalSettings::instance();
    const int size = SubCtx::timeStringToMSecs(settings->setting(GlobalSettings::AlignTimeValue));
    // A value of 200 ms gives -200 for "advance" and 200 for any other setting.
    return settings->setting(GlobalSettings::AlignTime) == QLatin1String("advance") ? -size : size;
}

int PageTimeAlign::clampTime(int ms, int totalMs)
{
    // A player without a video reports 0 as its length: no upper bound then.
    if (totalMs > 0)
        ms = qMin(ms, totalMs);
    // The lower bound comes last and so wins: with a total of 60000, 61000 becomes 60000 and -50
    // becomes 0.
    return qMax(0, ms);
}

bool PageTimeAlign::fillStartTime(int timeMs, int totalMs)
{
    const int row = currentRow();
    if (row < 0)
        return false;
    SubCtx::SubtitleDialog line = model()->dialogData(row);
    line.start = clampTime(timeMs, totalMs);
    // A line from 2000 to 3000 given the start 3500 becomes 3500 to 3500.
    line.end = qMax(line.end, line.start);
    pushModify({row}, {line});
    return true;
}

bool PageTimeAlign::fillEndTime(int timeMs, int totalMs)
{
    const int row = currentRow();
    if (row < 0)
        return false;
    SubCtx::SubtitleDialog line = model()->dialogData(row);
    line.end = clampTime(timeMs, totalMs);
    // A line from 2000 to 3000 given the end 1500 becomes 1500 to 1500.
    line.start = qMin(line.start, line.end);
    pushModify({row}, {line});
    return true;
}

void PageTimeAlign::insertAfterWithVideoTime(int timeMs)
{
    const int row = currentRow();
    SubCtx::SubtitleDialog line = model()->dialogData(row);
    // The copy supplies the remaining fields, but must not keep the current line's id.
    line.id = 0;
    line.text = SubCtx::SubtitleText();
    // No video length is passed in, so only the lower bound applies: -200 gives a line from 0 to
    // 1000.
    line.start = qMax(0, timeMs);
    line.end = line.start + 1000;
    push(new AddNewLinesCommand(table(), row + 1, {line}));
}

bool PageTimeAlign::alignNextDialog(int timeMs, int totalMs)
{
    const int row = currentRow();
    if (row < 0)
        return false;
    const int time = clampTime(timeMs, totalMs);
    QList<int> rows{row};
    SubCtx::SubtitleDialog line = model()->dialogData(row);
    line.end = time;
    line.start = qMin(line.start, time);
    QList<SubCtx::SubtitleDialog> lines{line};
    // On the last row only the current line changes. Otherwise both go into one push, so a single
    // undo restores them together: 1000 to 2000 and 2500 to 4000 at time 2200 become 1000 to 2200
    // and 2200 to 4000.
    if (row + 1 < rowCount()) {
        SubCtx::SubtitleDialog next = model()->dialogData(row + 1);
        next.start = time;
        next.end = qMax(next.end, time);
        rows.append(row + 1);
        lines.append(next);
    }
    pushModify(rows, lines);
    return true;
}

bool PageTimeAlign::clearTime()
{
    const QList<int> rows = selectedRows();
    if (rows.isEmpty())
        return false;
    QList<SubCtx::SubtitleDialog> lines = linesOf(rows);
    for (SubCtx::SubtitleDialog &line : lines) {
        line.start = 0;
        line.end = 0;
    }
    pushModify(rows, lines);
    return true;
}

bool PageTimeAlign::clearContent()
{
    const QList<int> rows = selectedRows();
    if (rows.isEmpty())
        return false;
    QList<SubCtx::SubtitleDialog> lines = linesOf(rows);
    for (SubCtx::SubtitleDialog &line : lines)
        line.text = SubCtx::SubtitleText();
    pushModify(rows, lines);
    return true;
}
