/*
 * Groups rows by a start-end key, writes each group's joined text into its first row, then removes
 * the others. Kept rows are updated before any removal, and undo inserts before it updates, so the
 * stored row numbers refer to the full table in both directions.
 */
#include "MergeForIdenticalCommand.h"

#include "SubtitleModelBase.h"

#include <QSet>

#include <algorithm>

MergeForIdenticalCommand::MergeForIdenticalCommand(QTableView *view, QList<int> rows)
    : SubtitleEditCommand(view)
{
    // A row given twice would be folded into itself and removed.
    QSet<int> seen;
    for (int row : rows) {
        if (!seen.contains(row)) {
            seen.insert(row);
            m_rows.append(row);
        }
    }
}

void MergeForIdenticalCommand::redo()
{
    // Groups and saved lines are rebuilt from the table on each redo; leftovers would be merged or
    // restored twice.
    m_timeGroups.clear();
    m_keptDialogs.clear();
    m_removedDialogs.clear();
    m_processedCount = 0;
    if (!model())
        return;
    for (int row : m_rows) {
        if (row < 0 || row >= model()->rowCount())
            continue;
        const SubCtx::SubtitleDialog &line = model()->dialogRef(row);
        m_timeGroups[QStringLiteral("%1-%2").arg(line.start).arg(line.end)].append(row);
    }
    for (auto group = m_timeGroups.cbegin(); group != m_timeGroups.cend(); ++group) {
        const QList<int> &rows = group.value();
        if (rows.size() < 2)
            continue;
        m_processedCount += rows.size();
        const int kept = rows.first();
        SubCtx::SubtitleDialog merged = model()->dialogData(kept);
        // Saved before texts are appended, because undo writes this copy back.
        m_keptDialogs.append({kept, merged});
        for (int i = 1; i < rows.size(); ++i) {
            const SubCtx::SubtitleDialog other = model()->dialogData(rows.at(i));
            const QString style = other.attributes.value(QStringLiteral("Style")).toString();
            const QString reset = style.isEmpty() ? QString() : QStringLiteral("{\\r") + style + QLatin1Char('}');
            if (!other.text.translation.isEmpty())
                merged.text.translation += reset + other.text.translation;
            if (!other.text.original.isEmpty())
                merged.text.original += reset + other.text.original;
            m_removedDialogs.append({rows.at(i), other});
        }
        model()->updateDialogData(kept, merged);
    }
    // Groups come in key order, so the removed rows are unsorted; both the shift below and undo
    // need them ascending.
    std::sort(m_removedDialogs.begin(), m_removedDialogs.end(),
              [](const auto &a, const auto &b) { return a.first < b.first; });
    // Each earlier removal moves the later rows up by one: rows 3 and 5 are removed at 3 and then
    // at 4.
    for (int i = 0; i < m_removedDialogs.size(); ++i)
        model()->removeDialogs(m_removedDialogs.at(i).first - i, 1);
    if (!m_removedDialogs.isEmpty())
        model()->reindex(m_removedDialogs.first().first);
}

void MergeForIdenticalCommand::undo()
{
    if (!model())
        return;
    // Ascending inserts put each line at its old row: once 3 is back, 5 is the right place again.
    for (const auto &entry : m_removedDialogs)
        model()->insertDialogData(entry.first, entry.second);
    for (const auto &entry : m_keptDialogs)
        model()->updateDialogData(entry.first, entry.second);
    if (!m_removedDialogs.isEmpty())
        model()->reindex(m_removedDialogs.first().first);
}
