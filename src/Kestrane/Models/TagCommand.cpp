/*
 * Notes the old tag of each row in range when built; redo then sets the one new tag and undo puts
 * the old ones back.
 */
#include "TagCommand.h"

#include "SubtitleModelBase.h"

TagCommand::TagCommand(QTableView *view, QList<int> rows, int tag)
    : SubtitleEditCommand(view), m_tag(tag)
{
    if (!model())
        return;
    for (const int row : qAsConst(rows)) {
        if (row < 0 || row >= model()->rowCount())
            continue;
        // Both lists grow together, so undo can pair them by position.
        m_rows.append(row);
        m_oldTags.append(model()->tag(row));
    }
}

void TagCommand::redo()
{
    if (!model())
        return;
    m_ranges = UIHelper::selectionRangesFromRowsOfView(view(), m_rows);
    for (const int row : qAsConst(m_rows))
        model()->setTag(row, m_tag);
}

void TagCommand::undo()
{
    if (!model())
        return;
    for (int i = 0; i < m_rows.size(); ++i)
        model()->setTag(m_rows.at(i), m_oldTags.at(i));
    selectRanges(m_ranges);
}
