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
    const QDir folder = info.absoluteDir();
    if (!folder.exists() || folder.entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot).isEmpty())
        return Invalid;
    return Passed;
}

QString resolved(const QString &path, const QString &videoPath)
{
    if (path.isEmpty() || QDir::isAbsolutePath(path))
        return path;
    return QDir::cleanPath(QFileInfo(videoPath).absoluteDir().absoluteFilePath(path));
}

} // namespace ToolPathCheck
