/*
 * Turns arrow key events into nudges and undo requests. A press chooses the target and the signed
 * step and remembers the target; the release hands that target back, so the step belongs to the
 * item last nudged even if the pointer has moved off it. The caller passes the current hover and
 * presence flags with each event and does the moving and recording in its callbacks.
 */
#include "PictureNudgeKeys.h"

#include <QKeyEvent>

bool PictureNudgeKeys::isArrow(int key)
{
    return key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down;
}

int PictureNudgeKeys::step(Qt::KeyboardModifiers modifiers)
{
    // Alt is tested first, so Alt with Shift gives 5.
    if (modifiers & Qt::AltModifier)
        return 5;
    if (modifiers & Qt::ShiftModifier)
        return 2;
    return 1;
}

PictureNudgeKeys::Target PictureNudgeKeys::chooseTarget(bool hoverPicture, bool hasPicture, bool hoverBox,
                                                        bool hasBox)
{
    // A hover flag counts only while its item exists; otherwise the choice falls through to
    // whatever is present.
    if (hoverPicture && hasPicture)
        return Picture;
    if (hoverBox && hasBox)
        return Box;
    if (hasPicture)
        return Picture;
    if (hasBox)
        return Box;
    return Nothing;
}

bool PictureNudgeKeys::press(const QKeyEvent *event, bool hoverPicture, bool hasPicture, bool hoverBox,
                             bool hasBox, Nudge *nudge)
{
    const int key = event->key();
    if (!isArrow(key))
        return false;
    // Widget y grows downward, so Up is negative like Left: Shift+Up gives dy = -2.
    const int signedStep = (key == Qt::Key_Left || key == Qt::Key_Up ? -1 : 1) * step(event->modifiers());
    // Stored even when it is Nothing, so the release cannot report an item from an earlier press.
    m_target = chooseTarget(hoverPicture, hasPicture, hoverBox, hasBox);
    *nudge = Nudge();
    nudge->target = m_target;
    if (m_target != Nothing) {
        if (key == Qt::Key_Left || key == Qt::Key_Right)
            nudge->dx = signedStep;
        else
            nudge->dy = signedStep;
    }
    return true;
}

bool PictureNudgeKeys::release(const QKeyEvent *event, Target *record) const
{
    if (event->isAutoRepeat() || !isArrow(event->key()))
        return false;
    *record = m_target;
    return true;
}

bool PictureNudgeKeys::handleEvent(QEvent *event, bool hoverPicture, bool hasPicture, bool hoverBox, bool hasBox,
                                   const std::function<void(const Nudge &)> &move,
                                   const std::function<void(Target)> &record)
{
    if (event->type() == QEvent::KeyPress) {
        Nudge nudge;
        if (!press(static_cast<QKeyEvent *>(event), hoverPicture, hasPicture, hoverBox, hasBox, &nudge))
            return false;
        move(nudge);
        event->accept();
        return true;
    }
    if (event->type() == QEvent::KeyRelease) {
        Target target = Nothing;
        if (!release(static_cast<QKeyEvent *>(event), &target))
            return false;
        record(target);
        event->accept();
        return true;
    }
    return false;
}

PictureNudgeKeys::UndoKey PictureNudgeKeys::undoKey(const QKeyEvent *event)
{
    // Qt reports the Command key as ControlModifier on macOS by default.
    if (event->type() != QEvent::KeyPress || !(event->modifiers() & Qt::ControlModifier))
        return NoUndoKey;
    if (event->key() == Qt::Key_Z)
        return UndoPress;
    if (event->key() == Qt::Key_Y)
        return RedoPress;
    return NoUndoKey;
}
