#pragma once

#include "AssPictureCommandCallBack.h"

#include <QUndoCommand>

// One change of the picture editor's picture settings, background box or
// display time. Applied by the editor before the push, so the push's redo
// does nothing; no two steps merge.
class EditAssPictureCommand : public QUndoCommand
{
public:
    enum EditMode { PictureSettings = 1, Background = 2, DisplayTime = 4 };

    // The editor owns the stack and outlives the command.
    EditAssPictureCommand(AssPictureCommandCallBack *callBack, EditMode mode);
    void setBackgroundData(const AssPictureCommand_BackgroundData &oldData,
                           const AssPictureCommand_BackgroundData &newData);
    void setPictureData(const AssPictureCommand_PictureData &oldData, const AssPictureCommand_PictureData &newData);
    void setBackgroundAndPictureData(const AssPictureCommand_BackgroundAndPictureData &oldData,
                                     const AssPictureCommand_BackgroundAndPictureData &newData);

    void undo() override;
    void redo() override;

private:
    void hand(bool newValues);

    EditMode m_mode;
    AssPictureCommandCallBack *m_callBack;
    bool m_firstRedo = true;
    AssPictureCommand_BackgroundData m_oldBackground;
    AssPictureCommand_PictureData m_oldPicture;
    AssPictureCommand_BackgroundAndPictureData m_oldTime;
    AssPictureCommand_BackgroundData m_newBackground;
    AssPictureCommand_PictureData m_newPicture;
    AssPictureCommand_BackgroundAndPictureData m_newTime;
};
