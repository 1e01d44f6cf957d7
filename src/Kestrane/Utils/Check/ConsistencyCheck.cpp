/*
 * Groups rows by their cleared original in one pass, then reduces each group to one row per
 * different translation.
 */
#include "ConsistencyCheck.h"

#include "Base/OrderedMap.h"
#include "Base/SubCtxAssText.h"

QList<QList<int>> ConsistencyCheck::inconsistentGroups(const QVector<SubCtx::SubtitleDialog> &dialogs)
{
    OrderedMap<QString, QList<int>> groups;
    for (int row = 0; row < dialogs.size(); ++row) {
        // A copy, since the clearing works in place.
        QString original = dialogs.at(row).text.original;
        SubCtx::clearAssStyleForLine(original);
        if (!original.isEmpty())
            groups[original].append(row);
    }
    QList<QList<int>> result;
    for (const QList<int> &rows : groups.values()) {
        if (rows.size() < 2)
            continue;
        OrderedMap<QString, int> firstOfTranslation;
        // Rows were appended in ascending order, so the row kept for a translation is its lowest.
        for (int row : rows)
            if (!firstOfTranslation.contains(dialogs.at(row).text.translation))
                firstOfTranslation.insert(dialogs.at(row).text.translation, row);
        if (firstOfTranslation.size() >= 2)
            result.append(firstOfTranslation.values());
    }
    return result;
}
