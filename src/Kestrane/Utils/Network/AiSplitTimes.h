#pragma once

#include "Base/SubCtx.h"

#include <QJsonDocument>
#include <QList>

// The times the service proposes for the pieces of a split line.
namespace AiSplitTimes {

// Puts the times of the reply's "data" array (objects with integer "start"
// and "end", milliseconds, one per piece in order) into the pieces. They are
// taken only when there is one entry per piece, each a whole number, each
// start no later than its end, every piece inside [lineStart, lineEnd] and
// no piece starting before the previous one ends; otherwise the pieces keep
// their local times and the answer is false.
bool apply(const QJsonDocument &reply, int lineStart, int lineEnd, QList<SubCtx::SubtitleDialog> *pieces);

} // namespace AiSplitTimes
