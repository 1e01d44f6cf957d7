/*
 * Turns changed editor values into commands on the undo stack. The three settings methods share
 * one template that compares the new values with the committed set, pushes a command given both,
 * and commits the new set. After an undo or redo the committed set has to be replaced through its
 * setter, or the next comparison would use outdated values. A picture file is compared by its two
 * paths, while a background switch is pushed on every call.
 */
#include "PictureEditUndo.h"

#include "AddAssPictureCommand.h"
#include "EditAssPictureCommand.h"

#include <QUndoStack>

namespace {

// recordEdit() picks the overload by data type. A field missing from the comparison could change
// without any step being recorded.
bool same(const AssPictureCommand_PictureData &a, const AssPictureCommand_PictureData &b)
{
    return a.precision == b.precision && a.horizontalZoom == b.horizontalZoom && a.verticalZoom == b.verticalZoom
           && a.left == b.left && a.top == b.top;
}

bool same(const AssPictureCommand_BackgroundData &a, const AssPictureCommand_BackgroundData &b)
{
    // The colour's alpha counts: a box made more transparent is a change.
    return a.rect == b.rect && a.color.rgba() == b.color.rgba();
}

bool same(const AssPictureCommand_BackgroundAndPictureData &a, const AssPictureCommand_BackgroundAndPictureData &b)
{
    return a.startTime == b.startTime && a.endTime == b.endTime;
}

} // namespace

PictureEditUndo::PictureEditUndo(AssPictureCommandCallBack *editor, QUndoStack *stack)
    : m_editor(editor), m_stack(stack)
{
}

namespace {

// One settings step: nothing when the values equal the committed ones;
// otherwise the committed values become the new ones and the step is pushed.
template<typename Data, typename Setter>
bool recordEdit(AssPictureCommandCallBack *editor, QUndoStack *stack, EditAssPictureCommand::EditMode mode,
                Data &committed, const Data &now, Setter setter)
{
    if (same(now, committed))
        return false;
    // The setter gets the committed values first and the new ones second, so it has to run before
    // the assignment below overwrites the former.
    auto *command = new EditAssPictureCommand(editor, mode);
    (command->*setter)(committed, now);
    // Done before push(), because QUndoStack calls the command's redo() inside it.
    committed = now;
    // The stack owns the command from here on.
    stack->push(command);
    return true;
}

} // namespace

bool PictureEditUndo::recordPicture(const AssPictureCommand_PictureData &now)
{
    return recordEdit(m_editor, m_stack, EditAssPictureCommand::PictureSettings, m_picture, now,
                      &EditAssPictureCommand::setPictureData);
}

bool PictureEditUndo::recordBackground(const AssPictureCommand_BackgroundData &now)
{
    return recordEdit(m_editor, m_stack, EditAssPictureCommand::Background, m_background, now,
                      &EditAssPictureCommand::setBackgroundData);
}

bool PictureEditUndo::recordTimes(const AssPictureCommand_BackgroundAndPictureData &now)
{
    return recordEdit(m_editor, m_stack, EditAssPictureCommand::DisplayTime, m_times, now,
                      &EditAssPictureCommand::setBackgroundAndPictureData);
}

bool PictureEditUndo::recordPictureFile(const QString &oldPath, const QString &newPath)
{
    // Plain string comparison: two spellings of one file's path count as a change.
    if (oldPath == newPath)
        return false;
    auto *command = new AddAssPictureCommand(m_editor, AddAssPictureCommand::PictureFile);
    command->oldPicturePath = oldPath;
    command->newPicturePath = newPath;
    m_stack->push(command);
    return true;
}

void PictureEditUndo::recordBackgroundSwitch()
{
    // The command reads the box's state now, before the click toggles it.
    m_stack->push(new AddAssPictureCommand(m_editor, AddAssPictureCommand::BackgroundSwitch));
}
