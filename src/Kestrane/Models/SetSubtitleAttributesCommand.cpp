/*
 * Trades a set of document attributes with the model's; redo and undo are the same exchange, so
 * after each one the command holds the other set.
 */
#include "SetSubtitleAttributesCommand.h"

SetSubtitleAttributesCommand::SetSubtitleAttributesCommand(QTableView *view, const SubCtx::SubtitleData &attributes)
    : SubtitleEditCommand(view)
    , m_attributes(attributes)
{
    // The lines stay in the model and need no copy here.
    m_attributes.dialogs.clear();
}

void SetSubtitleAttributesCommand::exchange()
{
    if (!model())
        return;
    const SubCtx::SubtitleData current = model()->subtitleAttributes();
    model()->setSubtitleAttributes(m_attributes);
    m_attributes = current;
}

void SetSubtitleAttributesCommand::redo()
{
    exchange();
}

void SetSubtitleAttributesCommand::undo()
{
    exchange();
}
