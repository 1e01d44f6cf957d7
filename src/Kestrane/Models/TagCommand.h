/*
 * Declares the edit, which carries all it needs to be undone.
 */
#pragma once

#include "SubtitleEditCommand.h"

// Sets the tag (0 or 1) of rows.
class TagCommand : public SubtitleEditCommand
{
public:
    TagCommand(QTableView *view, QList<int> rows, int tag);
    void undo() override;
    void redo() override;

private:
    QList<int> m_rows;
    int m_tag;
    QList<int> m_oldTags;
    // Filled by redo, selected again by undo.
    QList<UIHelper::RowRange> m_ranges;
};
