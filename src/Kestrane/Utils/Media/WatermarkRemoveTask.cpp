/*
 * Supplies the fixed logging profile for logo removal and leaves running the command lines to
 * LoggedProcessTask.
 */
#include "Media/WatermarkRemoveTask.h"

WatermarkRemoveTask::WatermarkRemoveTask(QObject *parent, const QString &program,
                                         const QList<QStringList> &commandLines)
    : LoggedProcessTask(parent, program, commandLines, profile())
{
}

// Static because the constructor calls it before the base class exists.
LoggedProcessTask::Profile WatermarkRemoveTask::profile()
{
    Profile profile;
    profile.logFolder = QStringLiteral("video_removewatermark");
    profile.processName = QStringLiteral("remove watermark");
    profile.debugText = QStringLiteral("start remove watermark");
    profile.numberedHeader = false;
    return profile;
}
