/*
 * Swaps edited lines into the model as one undo step and gives each a history of its texts. The
 * constructor drops pairs whose row is outside the model; redo works out every history first, then
 * hands the dialogs to exchangeDialogs, which leaves the replaced lines in m_dialogs. Undo runs
 * the same exchange backwards, so redo and undo must alternate.
 */
#include "ModifySubtitleCommand.h"

#include "SubtitleModelBase.h"

#include <QHash>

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
    m_rows.reserve(count);
    m_dialogs.reserve(count);
    bool ascending = true;
    for (int i = 0; i < count; ++i) {
        const int row = rows.at(i);
        if (row < 0 || row >= rowCount)
            continue;
        // Strictly ascending rows cannot repeat, so the sorted copy below is needed only
        // otherwise: 3, 1, 2 has no repeat, 2, 5, 2 has one.
        ascending = ascending && (m_rows.isEmpty() || m_rows.last() < row);
        m_rows.append(row);
        m_dialogs.append(dialogs.at(i));
    }
    if (!ascending) {
        QList<int> sorted = m_rows;
        std::sort(sorted.begin(), sorted.end());
        m_repeatedRows = std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end();
    }
}

QList<SubCtx::SubtitleText> ModifySubtitleCommand::nextHistory(const QList<SubCtx::SubtitleText> &current,
                                                               const SubCtx::SubtitleText &text)
{
    if (current.isEmpty())
        return {text};
    QList<SubCtx::SubtitleText> history = current;
    for (SubCtx::SubtitleText &entry : history) {
        // Every string starts with the empty one, so an entry without an original would match
        // whatever comes and be overwritten.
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
    // A row's history grows from what it holds when its turn comes: the
    // model's, or for a row listed again what its earlier entry gives it.
    QHash<int, int> latest;
    for (int i = 0; i < m_rows.size(); ++i) {
        const int row = m_rows.at(i);
        const QList<SubCtx::SubtitleText> *current = &model()->dialogRef(row).textHistory;
        if (m_repeatedRows) {
            // Looked up before this entry is stored, so it finds the earlier entry for the row and
            // not itself.
            const auto it = latest.constFind(row);
            if (it != latest.cend())
                current = &m_dialogs.at(it.value()).textHistory;
            latest.insert(row, i);
        }
        SubCtx::SubtitleDialog &dialog = m_dialogs[i];
        dialog.textHistory = nextHistory(*current, dialog.text);
    }
    model()->exchangeDialogs(m_rows, m_dialogs);
}

void ModifySubtitleCommand::undo()
{
    if (!model())
        return;
    // Backwards, so that a row listed twice ends with the line it held before the first exchange.
    model()->exchangeDialogs(m_rows, m_dialogs, true);
    selectRanges(m_ranges);
}
