/*
 * Joins the styles once, at construction; redo() and undo() then swap the whole attribute set
 * while adding or removing the rows at the table's end.
 */
#include "AppendSubtitlesCommand.h"

#include "SubtitleModelBase.h"
#include "Subtitle/SubCtxAssStyle.h"

AppendSubtitlesCommand::AppendSubtitlesCommand(QTableView *view, const SubCtx::SubtitleData &document,
                                               bool replaceStyles)
    : SubtitleEditCommand(view), m_dialogs(document.dialogs)
{
    if (!model())
        return;
    m_oldAttributes = model()->subtitleAttributes();
    m_newAttributes = m_oldAttributes;
    m_newAttributes.styles = SubCtx::appendStyles(m_oldAttributes.styles, document.styles, replaceStyles);
}

void AppendSubtitlesCommand::redo()
{
    if (!model())
        return;
    const int first = model()->rowCount();
    if (model()->insertDialogs(first, m_dialogs)) {
        // Keeps the ids the model gave, so a redo after an undo inserts the lines under the same
        // ids.
        for (int i = 0; i < m_dialogs.size(); ++i)
            m_dialogs[i].id = model()->rowId(first + i);
    }
    model()->setSubtitleAttributes(m_newAttributes);
    selectRow(first);
}

void AppendSubtitlesCommand::undo()
{
    if (!model())
        return;
    // The appended lines are the last rows: with 10 rows, 3 of them appended, rows 7 to 9 go.
    const int count = qMin(m_dialogs.size(), model()->rowCount());
    model()->removeDialogs(model()->rowCount() - count, count);
    model()->setSubtitleAttributes(m_oldAttributes);
    selectRow(model()->rowCount() - 1);
}
