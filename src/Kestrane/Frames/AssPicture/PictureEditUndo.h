#pragma once

#include "AssPictureCommandCallBack.h"

#include <QString>

class QUndoStack;

// The picture editor's undo recording: it keeps the values of the last step
// recorded or applied, and pushes a step only when the values differ from
// them, so a drag back to its start or an unchanged control records nothing.
// The editor applies every change itself before asking for a step; the steps
// skip their first redo and hand snapshots back through the editor's callback.
class PictureEditUndo
{
public:
    // Neither is owned; both live as long as the editor.
    PictureEditUndo(AssPictureCommandCallBack *editor, QUndoStack *stack);

    // The values at set-up, or those an undo or redo just applied.
    void setCommittedPicture(const AssPictureCommand_PictureData &data) { m_picture = data; }
    void setCommittedBackground(const AssPictureCommand_BackgroundData &data) { m_background = data; }
    void setCommittedTimes(const AssPictureCommand_BackgroundAndPictureData &data) { m_times = data; }
    const AssPictureCommand_PictureData &committedPicture() const { return m_picture; }
    const AssPictureCommand_BackgroundData &committedBackground() const { return m_background; }
    const AssPictureCommand_BackgroundAndPictureData &committedTimes() const { return m_times; }

    // Each returns whether a step was pushed.
    bool recordPicture(const AssPictureCommand_PictureData &now);
    bool recordBackground(const AssPictureCommand_BackgroundData &now);
    bool recordTimes(const AssPictureCommand_BackgroundAndPictureData &now);
    // Before the new picture is chosen; nothing when the path is the same.
    bool recordPictureFile(const QString &oldPath, const QString &newPath);
    // At the check box's press, before the click changes its state.
    void recordBackgroundSwitch();

private:
    AssPictureCommandCallBack *m_editor;
    QUndoStack *m_stack;
    AssPictureCommand_PictureData m_picture;
    AssPictureCommand_BackgroundData m_background;
    AssPictureCommand_BackgroundAndPictureData m_times;
};
