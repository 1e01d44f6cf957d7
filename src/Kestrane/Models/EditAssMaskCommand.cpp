/*
 * Undo step that hands the old or the new snapshot back through the callback; the first redo, run
 * by QUndoStack::push, only clears a flag.
 */
#include "EditAssMaskCommand.h"

EditAssMaskCommand::EditAssMaskCommand(AssMaskCommandCallBack *callBack) : m_callBack(callBack) {}

void EditAssMaskCommand::setMaskData(const AssMaskCommand_Data &oldData, const AssMaskCommand_Data &newData)
{
    m_old = oldData;
    m_new = newData;
}

void EditAssMaskCommand::undo()
{
    m_callBack->updateMaskParam(m_old);
}

void EditAssMaskCommand::redo()
{
    if (m_firstRedo) {
        m_firstRedo = false;
        return;
    }
    m_callBack->updateMaskParam(m_new);
}
