#pragma once

#include "AssPictureCommandCallBack.h"

#include <QUndoCommand>

// A picture file chosen, or the background box switched on or off, in the
// picture editor. Applied by the editor before the push, so the push's redo
// does nothing; no two steps merge.
class AddAssPictureCommand : public QUndoCommand
{
public:
    enum EditMode { PictureFile = 1, BackgroundSwitch = 2 };

    // For a background switch the box's state is read now, before the
    // editor toggles it. The editor owns the stack and outlives the command.
    AddAssPictureCommand(AssPictureCommandCallBack *callBack, EditMode mode);

    void undo() override;
    void redo() override;

    // Set by the creator right after construction.
    QString newPicturePath;
    QString oldPicturePath;

private:
    EditMode m_mode;
    AssPictureCommandCallBack *m_callBack;
    bool m_backgroundBefore = false;
    bool m_firstRedo = true;
};
