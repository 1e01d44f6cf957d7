#pragma once

#include <QByteArray>
#include <QJsonArray>
#include <QString>

// What the task cloud files dialog makes of the service's answers.
namespace CloudTaskFiles {

// The task's original lines ("startTime", "endTime", "origText",
// "transText" objects) as SRT text in UTF-8, preceded by the byte-order mark.
QByteArray subtitleFileBytes(const QJsonArray &lines);

// Where the cloud video goes in `folder`: only the last component of the
// service's name counts, so "../x.mp4" stays inside the folder. Empty when
// no usable name remains.
QString localVideoPath(const QString &folder, const QString &videoName);

} // namespace CloudTaskFiles
