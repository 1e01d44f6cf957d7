#pragma once

#include "Media/LoggedProcessTask.h"

// The logo-removal window's runner: ffmpeg's removal or ffplay's preview,
// logged under "video_removewatermark", without numbered headers.
class WatermarkRemoveTask : public LoggedProcessTask
{
    Q_OBJECT

public:
    WatermarkRemoveTask(QObject *parent, const QString &program, const QList<QStringList> &commandLines);

    static Profile profile();
};
