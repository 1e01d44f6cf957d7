#pragma once

#include "SubtitleEditCommand.h"
#include "Base/SubCtx.h"

#include <QVector>

// Replaces whole rows by the given dialogs (same length and order as the
// rows) and keeps each row's text history (five entries, newest first).
class ModifySubtitleCommand : public SubtitleEditCommand
{
public:
    ModifySubtitleCommand(QTableView *view, const QList<int> &rows,
                          const QList<SubCtx::SubtitleDialog> &dialogs);
    void undo() override;
    void redo() override;

    // The history a row gets when `current` is replaced by a dialog with `text`.
    static QList<SubCtx::SubtitleText> nextHistory(const QList<SubCtx::SubtitleText> &current,
                                                   const SubCtx::SubtitleText &text);

private:
    QList<int> m_rows;
    // The dialogs that are not in the rows: the new ones before a redo, the
    // replaced ones after it. Redo and undo exchange them with the model's.
    QVector<SubCtx::SubtitleDialog> m_dialogs;
    bool m_repeatedRows = false;
    QList<UIHelper::RowRange> m_ranges;
};
