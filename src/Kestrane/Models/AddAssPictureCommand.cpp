/*
 * Replays one change of the picture editor through its callback: a picture step passes the old or
 * new path, a background step the state read at construction or its opposite.
 */
#include "AddAssPictureCommand.h"

AddAssPictureCommand::AddAssPictureCommand(AssPictureCommandCallBack *callBack, EditMode mode)
    : m_mode(mode), m_callBack(callBack)
{
    if (m_mode == BackgroundSwitch)
        m_backgroundBefore = m_callBack->isAddBackground();
}

void AddAssPictureCommand::undo()
{
    // An empty oldPicturePath makes this undo remove the picture.
    if (m_mode == PictureFile)
        m_callBack->AddPicture(oldPicturePath);
    else
        m_callBack->AddBackground(m_backgroundBefore);
}

void AddAssPictureCommand::redo()
{
    if (m_firstRedo) {
        m_firstRedo = false;
        return;
    }
    if (m_mode == PictureFile)
        m_callBack->AddPicture(newPicturePath);
    else
        m_callBack->AddBackground(!m_backgroundBefore);
}
