#include "Media/FFmpegContext.h"

#include <QUuid>

void FFmpegContext::parseTimeRanges(const QString &, QList<TimeRange> &ranges)
{
    ranges.clear();
}

QString FFmpegContext::timeRangesToString(const QList<TimeRange> &)
{
    return QString();
}

int FFmpegContext::calDuration(const Params &)
{
    return 0;
}

int FFmpegContext::calDuration(const QStringList &)
{
    return 0;
}

QString FFmpegContext::relocateSubtitle(const QString &, int, QString *)
{
    return QString();
}

QString FFmpegContext::uuidFileName(const QString &)
{
    return QUuid::createUuid().toString();
}

bool FFmpegContext::prepare(Params &, QString *)
{
    return false;
}

QStringList FFmpegContext::generateArguments(const Params &, QString *)
{
    return QStringList();
}

QString FFmpegContext::generateAvs(const Params &, QString *)
{
    return QString();
}

bool FFmpegContext::needsAviSynth(const Params &)
{
    return false;
}

QString FFmpegContext::escapeFilterPath(const QString &path)
{
    return path;
}

QString FFmpegContext::filterLabelName(const QString &label)
{
    return label;
}

QString FFmpegContext::rangesToEnableExpression(const QList<TimeRange> &)
{
    return QString();
}
