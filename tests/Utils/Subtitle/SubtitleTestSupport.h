#pragma once

// Small helpers shared by the subtitle reader and writer tests.

#include "Base/SubCtx.h"
#include "Subtitle/SubtitleParserBase.h"
#include "TestSupport.h"

#include <QFile>

namespace SubtitleTestSupport {

// Reads a file as the program does: UTF-8, a byte-order mark dropped.
inline QString readText(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

// What the parser writes for these lines with English/Chinese in the given
// order; the text starts non-empty so a writer that leaves it alone shows.
inline QString outputDialogs(SubtitleParserBase &parser,
                             const QList<SubCtx::SubtitleDialog> &dialogs, bool translationFirst)
{
    parser.setSubtitleTranslation({0, 16, translationFirst});
    SubCtx::SubtitleData document;
    document.dialogs = dialogs;
    QString text = QStringLiteral("replaced");
    parser.output(document, text);
    return text;
}

} // namespace SubtitleTestSupport
