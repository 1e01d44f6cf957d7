/*
 * Hands the argument lists to LoggedProcessTask together with a Profile; profile() can feed the
 * base constructor because it is static and needs no finished object.
 */
#include "Media/CutTask.h"

CutTask::CutTask(QObject *parent, const QString &program, const QList<QStringList> &commandLines)
    : LoggedProcessTask(parent, program, commandLines, profile())
{
}

LoggedProcessTask::Profile CutTask::profile()
{
    Profile profile;
    profile.logFolder = QStringLiteral("video_cut");
    profile.processName = QStringLiteral("cut");
    profile.debugText = QStringLiteral("start video cut");
    profile.numberedHeader = true;
    profile.outputsNeedStreams = true;
    return profile;
}
