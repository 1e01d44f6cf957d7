#pragma once

#include "PageCommandBase.h"

// The page's commands that move the times of many lines at once: offsets,
// end extension and the frame-rate change. Each is one undo step.
class PageTimeEdits : public PageCommandBase
{
    Q_OBJECT

public:
    // Which rows an offset moves (the offset dialog's target kinds).
    enum OffsetTarget { SelectedLines = 0, FollowingLines = 1, AllLines = 2, BetweenTags = 3 };

    // Applied in double precision, then rounded half up.
    static constexpr double Fps23d976To25 = 0.95904;
    static constexpr double Fps25To23d976 = 1.0427;

    using PageCommandBase::PageCommandBase;

    // The rows an offset of `target` moves from the current row `current`;
    // empty when there is none (no current row, or no tagged row on either
    // side for BetweenTags).
    QList<int> offsetRows(int target, int current) const;
    // Copies of `rows` with `deltaMs` added to start and end.
    QList<SubCtx::SubtitleDialog> shiftedLines(const QList<int> &rows, int deltaMs) const;
    // Sets every negative time to 0 and keeps end >= start; answers how many
    // lines had a negative time (each counted once).
    static int clampNegativeTimes(QList<SubCtx::SubtitleDialog> &lines);
    // Pushes the shifted lines (already clamped); the i-th row gets the i-th line.
    void applyOffset(const QList<int> &rows, const QList<SubCtx::SubtitleDialog> &lines);

    // Adds `extendMs` to the end of each row, stopping 1 ms before the next
    // line in time (the nearest later start of any other line, whatever the
    // table order), and never before the line's own start. False when no
    // row was given.
    bool extendEnds(const QList<int> &rows, int extendMs);

    // Ends the line above each listed row 1 ms before that row starts, but
    // never before its own start; rows of 0 or less are skipped. False when
    // nothing was changed.
    bool eliminateOverlaps(const QList<int> &rows);

    // Scales every time of every row by `factor`; false on an empty table.
    bool changeFrameRate(double factor);
    static int scaledTime(int ms, double factor);
};
