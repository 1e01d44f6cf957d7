/*
 * Adds the seconds to midnight and formats the result: 75 reads "01:15" with a total of 100,
 * "0:01:15" with 3600.
 */
#include "Util.h"

#include <QTime>

namespace Util {

QString FormatTime(int time, int totalTime)
{
    const QTime clock(0, 0);
    if (time < 0 || qint64(time) >= 24 * 3600)
        return QString();
    const QTime t = clock.addSecs(time);
    if (totalTime >= 3600)
        return t.toString(QStringLiteral("h:mm:ss"));
    if (totalTime >= 60)
        return t.toString(QStringLiteral("mm:ss"));
    return t.toString(QStringLiteral("'0':ss"));
}

} // namespace Util
