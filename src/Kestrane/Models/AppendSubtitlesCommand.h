#pragma once

#include "SubtitleEditCommand.h"
#include "Base/SubCtx.h"

// Appends a document's dialogs to the table and joins its styles to the
// table's (a style of the same "Name" replaces the table's when asked).
class AppendSubtitlesCommand : public SubtitleEditCommand
{
public:
    AppendSubtitlesCommand(QTableView *view, const SubCtx::SubtitleData &document, bool replaceStyles);
    void undo() override;
    void redo() override;

private:
    QList<SubCtx::SubtitleDialog> m_dialogs;
    SubCtx::SubtitleData m_oldAttributes;
    SubCtx::SubtitleData m_newAttributes;
};
