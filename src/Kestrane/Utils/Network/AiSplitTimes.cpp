/*
 * Checks the times in a service reply against the split line and copies them into the pieces only
 * when the whole reply passes.
 */
#include "AiSplitTimes.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>

#include <cmath>
#include <limits>

namespace {

// A JSON number that is a whole number of milliseconds within int.
bool wholeMs(const QJsonValue &value, int *ms)
{
    if (!value.isDouble())
        return false;
    const double number = value.toDouble();
    if (std::floor(number) != number || number < std::numeric_limits<int>::min()
        || number > std::numeric_limits<int>::max())
        return false;
    *ms = int(number);
    return true;
}

} // namespace

bool AiSplitTimes::apply(const QJsonDocument &reply, int lineStart, int lineEnd,
                         QList<SubCtx::SubtitleDialog> *pieces)
{
    const QJsonArray entries = reply.object().value(QStringLiteral("data")).toArray();
    // A reply without an object or a "data" array also ends here, as Qt then yields an empty
    // array.
    if (entries.isEmpty() || entries.size() != pieces->size())
        return false;
    // Times are collected here first, so a bad later entry cannot leave the pieces half changed.
    QList<QPair<int, int>> times;
    int previousEnd = lineStart;
    for (const QJsonValue &entry : entries) {
        const QJsonObject object = entry.toObject();
        int start = 0;
        int end = 0;
        if (!wholeMs(object.value(QStringLiteral("start")), &start) || !wholeMs(object.value(QStringLiteral("end")), &end))
            return false;
        // For a line from 1000 to 4000, 1000-2500 and 2500-4000 pass because touching is allowed;
        // a second start of 2400 fails.
        if (start > end || start < previousEnd || end > lineEnd)
            return false;
        times.append({start, end});
        previousEnd = end;
    }
    for (int i = 0; i < times.size(); ++i) {
        (*pieces)[i].start = times.at(i).first;
        (*pieces)[i].end = times.at(i).second;
    }
    return true;
}
