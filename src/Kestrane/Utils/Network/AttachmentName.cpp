#include "Network/AttachmentName.h"

#include <QRegularExpression>

namespace AttachmentName {

QString safeFileName(const QString &name)
{
    // Both separators: a name from a Windows server may carry backslashes.
    const int slash = qMax(name.lastIndexOf(QLatin1Char('/')), name.lastIndexOf(QLatin1Char('\\')));
    QString last = name.mid(slash + 1);
    QString clean;
    clean.reserve(last.size());
    for (const QChar c : qAsConst(last)) {
        if (c.category() != QChar::Other_Control && c.category() != QChar::Other_Format)
            clean.append(c);
    }
    clean = clean.trimmed();
    if (clean == QLatin1String(".") || clean == QLatin1String(".."))
        return QString();
    return clean;
}

QString localPath(const QString &folder, const QUrl &url, bool hasDispositionName, const QString &dispositionName,
                  const QString &contentType)
{
    QString name;
    if (hasDispositionName)
        name = safeFileName(dispositionName);
    else if (!contentType.startsWith(QLatin1String("application/"), Qt::CaseInsensitive))
        return QString();
    if (name.isEmpty())
        name = safeFileName(url.fileName(QUrl::FullyDecoded));
    if (name.isEmpty())
        name = QStringLiteral("download");
    return folder + QLatin1Char('/') + name;
}

} // namespace AttachmentName
