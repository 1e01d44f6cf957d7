/*
 * Keeps old and new values in three pairs, of which the edit mode picks one, and hands the chosen
 * side to the editor through its callback. The setter that matches the mode must be called before
 * the first undo, or default values would be handed over.
 */
#include "EditAssPictureCommand.h"

EditAssPictureCommand::EditAssPictureCommand(AssPictureCommandCallBack *callBack, EditMode mode)
    : m_mode(mode), m_callBack(callBack)
{
}

void EditAssPictureCommand::setBackgroundData(const AssPictureCommand_BackgroundData &oldData,
                                              const AssPictureCommand_BackgroundData &newData)
{
    m_oldBackground = oldData;
    m_newBackground = newData;
}

void EditAssPictureCommand::setPictureData(const AssPictureCommand_PictureData &oldData,
                                           const AssPictureCommand_PictureData &newData)
{
    m_oldPicture = oldData;
    m_newPicture = newData;
}

void EditAssPictureCommand::setBackgroundAndPictureData(const AssPictureCommand_BackgroundAndPictureData &oldData,
                                                        const AssPictureCommand_BackgroundAndPictureData &newData)
{
    m_oldTime = oldData;
    m_newTime = newData;
}

void EditAssPictureCommand::hand(bool newValues)
{
    // The modes are compared as whole values, not tested as bits, so a combination such as 3 would
    // match no case and hand over nothing.
    switch (m_mode) {
    case PictureSettings:
        m_callBack->updatePictureParam(newValues ? m_newPicture : m_oldPicture);
        break;
    case Background:
        m_callBack->updateBackgroundParam(newValues ? m_newBackground : m_oldBackground);
        break;
    case DisplayTime:
        m_callBack->updateBackgroundAndPictureParam(newValues ? m_newTime : m_oldTime);
        break;
    }
}

void EditAssPictureCommand::undo()
{
    hand(false);
}

void EditAssPictureCommand::redo()
{
    if (m_firstRedo) {
        m_firstRedo = false;
        return;
    }
    hand(true);
}
