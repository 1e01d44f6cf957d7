/*
 * Carries names through a list file and back: extractNames finds them with the pattern from
 * patternFor, listFileBytes writes them as blocks, readPairs turns such text into pairs and
 * replaceNames applies those. No state is kept between calls apart from a constant expression.
 */
#include "NamePlaceholders.h"

#include "Base/SubCtxAssText.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

namespace NamePlaceholders {

QString patternFor(const QString &languageCode)
{
    QFile file(QStringLiteral(":/regex/name_list.re"));
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QJsonDocument::fromJson(file.readAll()).object().value(languageCode).toString();
}

QStringList extractNames(const QList<SubCtx::SubtitleDialog> &lines, const QRegularExpression &pattern)
{
    QStringList names;
    QSet<QString> seen;
    // patternFor gives an empty pattern for an unknown code; it would match at every position.
    if (pattern.pattern().isEmpty() || !pattern.isValid())
        return names;
    for (const SubCtx::SubtitleDialog &line : lines) {
        QString text = line.text.translation;
        SubCtx::clearAssStyleForLine(text);
        QRegularExpressionMatchIterator matches = pattern.globalMatch(text);
        while (matches.hasNext()) {
            const QString name = matches.next().captured(0).trimmed();
            // Compared with letter case, so "Anna" and "ANNA" are both listed.
            if (name.isEmpty() || seen.contains(name))
                continue;
            seen.insert(name);
            names << name;
        }
    }
    return names;
}

QByteArray listFileBytes(const QStringList &names)
{
    QString text;
    // The blank line after each block is what readPairs splits at; an unedited block pairs the
    // name with itself.
    for (const QString &name : names)
        text += name + QStringLiteral("\r\n") + name + QStringLiteral("\r\n\r\n");
    return QByteArrayLiteral("\xEF\xBB\xBF") + text.toUtf8();
}

QList<QPair<QString, QString>> readPairs(QString text)
{
    // Left in, the mark would become part of the first text to find.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    static const QRegularExpression blockBreak(QStringLiteral("(\\r\\n){2,}"));
    QList<QPair<QString, QString>> pairs;
    for (const QString &block : text.split(blockBreak, Qt::SkipEmptyParts)) {
        const QStringList blockLines = block.split(QStringLiteral("\r\n"));
        if (blockLines.size() < 2 || blockLines.first().isEmpty())
            continue;
        pairs.append({blockLines.at(0), blockLines.at(1)});
    }
    return pairs;
}

bool replaceNames(QString &text, const QList<QPair<QString, QString>> &pairs)
{
    const QString before = text;
    // Later pairs see earlier results: with Ann to Anna, then Anna to Maria, "Ann" ends as
    // "Maria".
    for (const auto &pair : pairs)
        text.replace(pair.first, pair.second, Qt::CaseInsensitive);
    return text != before;
}

} // namespace NamePlaceholders
