#pragma once

#include "SubtitleEditCommand.h"
#include "Base/SubCtx.h"

// Cleans a document of television closed captions in one step: roll-up
// repeats, growing pop-on captions, capitals, dashes, speaker labels,
// bracketed sound descriptions, and over-long captions cut to a limit.
class CCProcessCommand : public SubtitleEditCommand
{
public:
    struct ProcessOption
    {
        int lineMaxCharCount = 65;
        bool splitLongDialogs = true;
        bool removeColonLeadingText = false;
        bool addChinesePlaceholder = true;
    };

    CCProcessCommand(QTableView *view, const ProcessOption &option);
    void undo() override;
    void redo() override;

    // The clean-up itself, without a model: the rebuilt lines of `dialogs`.
    static QList<SubCtx::SubtitleDialog> process(const QList<SubCtx::SubtitleDialog> &dialogs,
                                                 const ProcessOption &option);

private:
    ProcessOption m_option;
    SubCtx::SubtitleData m_saved;
    SubCtx::SubtitleData m_rebuilt;
    int m_savedRow = 0;
};
