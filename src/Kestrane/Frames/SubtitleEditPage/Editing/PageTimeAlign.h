#pragma once

#include "PageCommandBase.h"

// Timing lines to the video: the page hands in the player's time (and the
// video's length as the upper bound) and each command pushes one undo step.
// Times are clamped to 0 .. total, and a filled time that passes the line's
// other end takes that end along, so no line ends before it starts.
class PageTimeAlign : public PageCommandBase
{
    Q_OBJECT

public:
    using PageCommandBase::PageCommandBase;

    // The reaction offset in ms from AlignTime and AlignTimeValue: negative
    // for "advance".
    static int alignTimeOffset();
    static int clampTime(int ms, int totalMs);

    bool fillStartTime(int timeMs, int totalMs);
    bool fillEndTime(int timeMs, int totalMs);
    // An empty copy of the current line (a default line with none) from the
    // time to one second later, below the current row.
    void insertAfterWithVideoTime(int timeMs);
    // Ends the current line at the time and starts the next one there.
    bool alignNextDialog(int timeMs, int totalMs);
    // Start and end of the selected lines set to 0.
    bool clearTime();
    // Both texts of the selected lines emptied.
    bool clearContent();
};
