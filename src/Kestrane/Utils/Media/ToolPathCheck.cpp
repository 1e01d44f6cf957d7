/*
 * Sorts typed paths into passed, empty, missing or invalid by asking the file system, and
 * completes relative ones from the video's folder.
 */
#include "ToolPathCheck.h"

#include <QDir>
#include <QFileInfo>

namespace ToolPathCheck {

Result check(const QString &path, bool isOutput)
{
    if (path.isEmpty())
        return Empty;
    const QFileInfo info(path);
    if (info.exists())
        return Passed;
    if (!isOutput)
        return Missing;
    return info.absoluteDir().exists() ? Passed : Invalid;
}

Result checkFolder(const QString &path)
{
    if (path.isEmpty())
        return Empty;
    return QFileInfo(path).isDir() ? Passed : Invalid;
}

QString resolved(const QString &path, const QString &videoPath)
{
    if (path.isEmpty() || QDir::isAbsolutePath(path))
        return path;
    // With the video /v/m.mkv, "sub/../a.srt" becomes /v/a.srt.
    return QDir::cleanPath(QFileInfo(videoPath).absoluteDir().absoluteFilePath(path));
}

} // namespace ToolPathCheck
