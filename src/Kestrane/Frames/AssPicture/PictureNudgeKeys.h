#pragma once

#include <Qt>

#include <functional>

class QEvent;

class QKeyEvent;

// The picture editor's arrow keys: which item a press moves and by how much,
// and which undo step the release records. Auto-repeated presses move the item
// again; only the final release records, so holding a key is one undo step.
class PictureNudgeKeys
{
public:
    enum Target { Nothing = 0, Picture = 1, Box = 2 };

    struct Nudge {
        Target target = Nothing;
        int dx = 0;
        int dy = 0;
    };

    static bool isArrow(int key);
    // 5 with Alt (Option on macOS), else 2 with Shift, else 1.
    static int step(Qt::KeyboardModifiers modifiers);
    // The item under the pointer first, the picture before the box.
    static Target chooseTarget(bool hoverPicture, bool hasPicture, bool hoverBox, bool hasBox);

    // False for keys that are not arrows; otherwise the nudge to apply (its
    // target may be Nothing) and the target kept for the release.
    bool press(const QKeyEvent *event, bool hoverPicture, bool hasPicture, bool hoverBox, bool hasBox,
               Nudge *nudge);
    // False for auto-repeat releases and keys that are not arrows; otherwise
    // the step to record (Nothing when nothing moved).
    bool release(const QKeyEvent *event, Target *record) const;

    // The editor's event(): presses and releases of the arrow keys go to
    // press() and release(), `move` applies a nudge and `record` records the
    // step; true when the event was handled and must go no further.
    bool handleEvent(QEvent *event, bool hoverPicture, bool hasPicture, bool hoverBox, bool hasBox,
                     const std::function<void(const Nudge &)> &move, const std::function<void(Target)> &record);

    // Ctrl+Z (undo) and Ctrl+Y (redo) whatever other modifiers are held.
    enum UndoKey { NoUndoKey = 0, UndoPress = 1, RedoPress = 2 };
    static UndoKey undoKey(const QKeyEvent *event);

private:
    Target m_target = Nothing;
};
