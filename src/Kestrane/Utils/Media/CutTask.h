#pragma once

#include "Media/LoggedProcessTask.h"

// The cutting window's runner: ffmpeg's argument lists, one per part, logged
// under "video_cut" with a numbered header before every part; a part whose
// output holds no stream fails and is not kept.
class CutTask : public LoggedProcessTask
{
    Q_OBJECT

public:
    CutTask(QObject *parent, const QString &program, const QList<QStringList> &commandLines);

    static Profile profile();
};
