#pragma once

#include "Base/SubCtx.h"

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

// The format tests go through real files: the input is written into a
// temporary folder and read back as the program does, as UTF-8.
namespace FormatTestFiles {

inline QString writeAndRead(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes)
{
    QFile out(dir.filePath(name));
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size())
        return QString();
    out.close();
    QFile in(dir.filePath(name));
    if (!in.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(in.readAll());
}

// One line per dialog as "start|end|original|translation", line breaks as "/".
inline QStringList describe(const QList<SubCtx::SubtitleDialog> &dialogs)
{
    QStringList result;
    for (const SubCtx::SubtitleDialog &dialog : dialogs) {
        QString original = dialog.text.original;
        QString translation = dialog.text.translation;
        result.append(QStringLiteral("%1|%2|%3|%4")
                          .arg(dialog.start)
                          .arg(dialog.end)
                          .arg(original.replace(QLatin1Char('\n'), QLatin1Char('/')),
                               translation.replace(QLatin1Char('\n'), QLatin1Char('/'))));
    }
    return result;
}

// A pair without translation: every line lands in the original.
inline SubCtx::SubtitleTranslation singleLanguage()
{
    return {Common::English, Common::NoLanguage, true};
}

} // namespace FormatTestFiles
