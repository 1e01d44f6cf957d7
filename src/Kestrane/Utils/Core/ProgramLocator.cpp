#include "Core/ProgramLocator.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStandardPaths>

QString ProgramLocator::find(const QString &name)
{
    // applicationDirPath needs the application object; early callers (and
    // command-line helpers) have none and go straight to PATH.
    if (QCoreApplication::instance()) {
        const QFileInfo beside(QCoreApplication::applicationDirPath() + QLatin1Char('/') + name);
        if (beside.isFile() && beside.isExecutable())
            return beside.absoluteFilePath();
    }
    const QString onPath = QStandardPaths::findExecutable(name);
    return onPath.isEmpty() ? name : onPath;
}
