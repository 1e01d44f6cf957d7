#pragma once

#include <QColor>
#include <QUndoCommand>

// The mask editor's values: display time in milliseconds, the colour with
// its alpha, and the rectangle in script coordinates.
struct AssMaskCommand_Data
{
    int startTime = 0;
    int endTime = 0;
    QColor color;
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

// What the mask editor offers its undo steps: write a snapshot into the
// controls (recording nothing), keep it as the last recorded values and
// refresh the text and the preview.
class AssMaskCommandCallBack
{
public:
    virtual void updateMaskParam(const AssMaskCommand_Data &data) = 0;

protected:
    ~AssMaskCommandCallBack() = default;
};

// One change of the mask editor's values. The editor has applied it before
// pushing, so the push's redo does nothing; no two steps merge.
class EditAssMaskCommand : public QUndoCommand
{
public:
    // The editor owns the stack and outlives the command.
    explicit EditAssMaskCommand(AssMaskCommandCallBack *callBack);
    void setMaskData(const AssMaskCommand_Data &oldData, const AssMaskCommand_Data &newData);

    void undo() override;
    void redo() override;

private:
    AssMaskCommandCallBack *m_callBack;
    bool m_firstRedo = true;
    AssMaskCommand_Data m_old;
    AssMaskCommand_Data m_new;
};
