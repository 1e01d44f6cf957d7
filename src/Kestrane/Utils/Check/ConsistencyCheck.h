#pragma once

#include "Base/SubCtx.h"

#include <QList>
#include <QVector>

// Lines whose originals are the same but whose translations differ.
class ConsistencyCheck
{
public:
    ConsistencyCheck() = delete;

    // One group per original (override codes removed and trimmed; empty
    // originals take part in none), in the order of each group's first line,
    // holding the first row of each different translation (compared as
    // stored, codes included). Groups with a single translation are left out.
    static QList<QList<int>> inconsistentGroups(const QVector<SubCtx::SubtitleDialog> &dialogs);
};
