/*
 * Converts pair lists to template bytes and back. The read and write functions wrap those
 * conversions in file access, and a failure's reason goes out through an error pointer that may be
 * null.
 */
#include "FindReplaceTemplate.h"

#include "Core/FileHelper.h"
#include "Core/TextCodecDetector.h"

#include <QCoreApplication>
#include <QDir>

namespace FindReplaceTemplate {

QByteArray toBytes(const Pairs &pairs)
{
    QString text;
    for (const auto &pair : pairs)
        text += pair.first + QStringLiteral("\r\n") + pair.second + QStringLiteral("\r\n\r\n");
    return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
}

Pairs parse(const QString &text)
{
    // Only a text with a single kind of break is split on that kind; a text with both characters,
    // or with neither, is split on "\r\n".
    const int returns = text.count(QLatin1Char('\r'));
    const int newlines = text.count(QLatin1Char('\n'));
    QString lineBreak = QStringLiteral("\r\n");
    if (returns > 0 && newlines == 0)
        lineBreak = QStringLiteral("\r");
    else if (newlines > 0 && returns == 0)
        lineBreak = QStringLiteral("\n");
    Pairs pairs;
    const QStringList blocks = text.split(lineBreak + lineBreak);
    for (const QString &block : blocks) {
        // A pair ("c", "") is written as "c" and three breaks: the split gives "c" and a block
        // holding one break, which trims to nothing and is skipped.
        const QString trimmed = block.trimmed();
        if (trimmed.isEmpty())
            continue;
        const QStringList lines = trimmed.split(lineBreak);
        // value(1) gives an empty string for a one-line block, where at(1) would be out of range.
        // Further lines of a block are dropped.
        pairs.append({lines.at(0), lines.value(1)});
    }
    return pairs;
}

bool read(const QString &path, Pairs *pairs, QString *error)
{
    QString text;
    QString reason;
    TextCodecDetector::fileToString(path, text, &reason);
    // The reason text alone decides between success and failure, and it is checked before `pairs`
    // is touched.
    if (!reason.isEmpty()) {
        if (error)
            *error = reason;
        return false;
    }
    *pairs = parse(text);
    return true;
}

bool write(const QString &path, const Pairs &pairs, QString *error)
{
    if (FileHelper::writeToFile(path, toBytes(pairs)))
        return true;
    if (error)
        *error = QCoreApplication::translate("FindReplaceDialog", "Could not write %1.")
                     .arg(QDir::toNativeSeparators(path));
    return false;
}

} // namespace FindReplaceTemplate
