#pragma once

#include "SubtitleEditCommand.h"
#include "Base/SubCtx.h"

// Replaces the document's attributes (type, script info, custom info,
// styles) and keeps its lines; undo puts the earlier attributes back.
class SetSubtitleAttributesCommand : public SubtitleEditCommand
{
public:
    SetSubtitleAttributesCommand(QTableView *view, const SubCtx::SubtitleData &attributes);
    void undo() override;
    void redo() override;

private:
    void exchange();

    // The attributes that are not in the model: the new ones before a redo,
    // the replaced ones after it.
    SubCtx::SubtitleData m_attributes;
};
