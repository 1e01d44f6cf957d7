#include "ModifySubtitleCommand.h"

#include "SubtitleModelBase.h"

#include <algorithm>

namespace {
constexpr int kMaxHistory = 5;
}

ModifySubtitleCommand::ModifySubtitleCommand(QTableView *view, const QList<int> &rows,
                                             const QList<SubCtx::SubtitleDialog> &dialogs)
    : SubtitleEditCommand(view)
{
    if (!model())
        return;
    const int count = qMin(rows.size(), dialogs.size());
    const int rowCount = model()->rowCount();
    if (rows.size() == dialogs.size()
        && std::all_of(rows.cbegin(), rows.cend(), [rowCount](int row) { return row >= 0 && row < rowCount; })) {
        // The usual case keeps the caller's lists (shared, not copied): a
        // replace over a whole document hands in every row.
        m_rows = rows;
        m_newDialogs = dialogs;
        m_oldDialogs.reserve(count);
        for (int row : rows)
            m_oldDialogs.append(model()->dialogRef(row));
        return;
    }
    for (int i = 0; i < count; ++i) {
        const int row = rows.at(i);
        if (row < 0 || row >= model()->rowCount())
            continue;
        m_rows.append(row);
        m_newDialogs.append(dialogs.at(i));
        m_oldDialogs.append(model()->dialogData(row));
    }
}

QList<SubCtx::SubtitleText> ModifySubtitleCommand::nextHistory(const QList<SubCtx::SubtitleText> &current,
                                                               const SubCtx::SubtitleText &text)
{
    if (current.isEmpty())
        return {text};
    QList<SubCtx::SubtitleText> history = current;
    for (SubCtx::SubtitleText &entry : history) {
        if (entry.original.isEmpty())
            continue;
        if (text.translation.startsWith(entry.original)) {
            entry = text;
            return history;
        }
    }
    history.prepend(text);
    while (history.size() > kMaxHistory)
        history.removeLast();
    return history;
}

void ModifySubtitleCommand::redo()
{
    if (!model())
        return;
    m_ranges = UIHelper::selectionRangesFromRowsOfView(view(), m_rows);
    for (int i = 0; i < m_rows.size(); ++i) {
        const int row = m_rows.at(i);
        SubCtx::SubtitleDialog dialog = m_newDialogs.at(i);
        dialog.textHistory = nextHistory(model()->dialogRef(row).textHistory, dialog.text);
        model()->updateDialogData(row, std::move(dialog));
    }
}

void ModifySubtitleCommand::undo()
{
    if (!model())
        return;
    for (int i = 0; i < m_rows.size(); ++i)
        model()->updateDialogData(m_rows.at(i), m_oldDialogs.at(i));
    selectRanges(m_ranges);
}
