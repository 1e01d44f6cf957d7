/*
 * Collects candidate names from subtitles by finding text in a script that stands out from its
 * side. nameList picks the side and the extractor from the language pair, feeds it each dialog
 * with the styling cleared, and merges the results. An extractor either cuts the text into runs at
 * the borders of U+4E00..U+9FA5 or applies a pattern chosen by language code. The pattern table
 * and the compiled expressions are function statics, filled on first use.
 */
#include "NameListHelper.h"

#include "Base/SubCtxAssText.h"
#include "Core/FileHelper.h"
#include "Linguist/LanguageHelper.h"

#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

namespace NameListHelper {

namespace {

// Tests one UTF-16 unit, so a character of another Han block, such as U+3400, ends a Chinese run.
bool isHan(QChar c)
{
    return c.unicode() >= 0x4E00 && c.unicode() <= 0x9FA5;
}

// The range 0x21..0x40 takes in the digits, so a run such as "2024!" counts as punctuation alone.
bool isRunPunctuation(QChar c)
{
    const ushort u = c.unicode();
    return u == 0x3000 || (u >= 0xFF01 && u <= 0xFF5E) || (u >= 0x21 && u <= 0x40) || (u >= 0x5B && u <= 0x60)
           || (u >= 0x7B && u <= 0x7E) || c.isSpace();
}

// Digits and "+" are left out and so survive stripping: "-7+" becomes "7+".
bool isStripPunctuation(QChar c)
{
    static const QString marks = QString::fromUtf8("，。？！：；“”《》（）【】…￥　—、·");
    const ushort u = c.unicode();
    return marks.contains(c) || (u >= 0x21 && u <= 0x2F && u != 0x2B) || (u >= 0x3A && u <= 0x40)
           || (u >= 0x5B && u <= 0x60) || (u >= 0x7B && u <= 0x7E) || c.isSpace();
}

void addOnce(QStringList &list, const QString &text)
{
    if (!list.contains(text, Qt::CaseInsensitive))
        list << text;
}

QString patternFor(const QString &code)
{
    static const QJsonObject patterns =
        QJsonDocument::fromJson(FileHelper::readBytesFromFile(QStringLiteral(":/regex/name_list.re"))).object();
    return patterns.value(code).toString();
}

} // namespace

QString removePunct(const QString &text)
{
    int start = 0;
    int end = text.size();
    // For text of marks alone start reaches end, the second loop does nothing and the result is
    // empty.
    while (start < end && isStripPunctuation(text.at(start)))
        ++start;
    while (end > start && isStripPunctuation(text.at(end - 1)))
        --end;
    return text.mid(start, end - start).trimmed();
}

QStringList extractForeignNameList(const QString &text, Common::Language language)
{
    QStringList names;
    if (language == Common::NoLanguage) {
        int i = 0;
        while (i < text.size()) {
            if (isHan(text.at(i))) {
                ++i;
                continue;
            }
            const int start = i;
            bool onlyPunctuation = true;
            while (i < text.size() && !isHan(text.at(i))) {
                onlyPunctuation = onlyPunctuation && isRunPunctuation(text.at(i));
                ++i;
            }
            if (onlyPunctuation)
                continue;
            const QString name = removePunct(text.mid(start, i - start));
            // A run of "。" gets this far, as isRunPunctuation does not know that mark; it is
            // stripped to nothing and dropped here.
            if (name.size() >= 2)
                addOnce(names, name);
        }
        return names;
    }
    LanguageHelper::LanguageDescriptor descriptor;
    if (!LanguageHelper::instance()->findLanguageDescriptor(language, descriptor))
        return names;
    const QString pattern = patternFor(descriptor.code);
    if (pattern.isEmpty())
        return names;
    static QHash<QString, QRegularExpression> compiled;
    // Keyed by the pattern text, so languages with the same pattern share one expression.
    auto it = compiled.find(pattern);
    if (it == compiled.end())
        it = compiled.insert(pattern, QRegularExpression(pattern));
    QRegularExpressionMatchIterator matches = it.value().globalMatch(text);
    while (matches.hasNext()) {
        const QString name = matches.next().captured().trimmed();
        if (!name.isEmpty())
            names << name;
    }
    return names;
}

QStringList extractChineseNameList(const QString &text)
{
    QStringList names;
    int i = 0;
    while (i < text.size()) {
        if (!isHan(text.at(i))) {
            ++i;
            continue;
        }
        const int start = i;
        while (i < text.size() && isHan(text.at(i)))
            ++i;
        const QString name = removePunct(text.mid(start, i - start));
        // A single character is enough here, unlike in the foreign scan.
        if (!name.isEmpty())
            addOnce(names, name);
    }
    return names;
}

QStringList nameList(const QList<SubCtx::SubtitleDialog> &dialogs, const SubCtx::SubtitleTranslation &pair)
{
    const bool originalChinese = pair.originalLanguage == Common::Chinese;
    const bool translationChinese = pair.translationLanguage == Common::Chinese;
    QStringList collected;
    if (!originalChinese && !translationChinese)
        return collected;
    // Taken by value: the styling is cleared in a copy, not in the caller's list.
    for (SubCtx::SubtitleDialog dialog : dialogs) {
        SubCtx::clearAssStyleForDialog(dialog);
        // With a Chinese original, a Chinese or unset translation means foreign runs in the
        // original, another language means Chinese runs in the translation. Otherwise the
        // translation is Chinese and the original's language picks the pattern.
        if (originalChinese && (translationChinese || pair.translationLanguage == Common::NoLanguage))
            collected += extractForeignNameList(dialog.text.original, Common::NoLanguage);
        else if (originalChinese)
            collected += extractChineseNameList(dialog.text.translation);
        else
            collected += extractForeignNameList(dialog.text.translation, pair.originalLanguage);
    }
    QStringList names;
    // Lines were scanned one by one and pattern matches keep repeats, so duplicates go here.
    for (const QString &name : qAsConst(collected))
        addOnce(names, name);
    return names;
}

} // namespace NameListHelper
