#include "Styles/AssLineAttributes.h"

#include "Base/SubCtxAssText.h"

#include <QVector>
#include <QtConcurrent>

#include <algorithm>

namespace AssLineAttributes {

namespace {

const QString kTranslationKey = QStringLiteral("TranslationTextStyle");
const QString kOriginalKey = QStringLiteral("OriginalTextStyle");
const QString kFontKey = QStringLiteral("FontStyle");

// Strips `old` from the front of rest when it is there; returns whether it was.
bool takeFront(QString &rest, const QString &old)
{
    if (old.isEmpty() || !rest.startsWith(old))
        return false;
    rest.remove(0, old.size());
    return true;
}

// New prefix and font (each empty: keep the old one where the text still
// carries it) before the text, stripped of the old ones first.
void prefixText(QString &text, const QString &oldPrefix, const QString &newPrefix, const QString &oldFont,
                const QString &newFont, bool withFont)
{
    if (text.isEmpty())
        return;
    QString rest = text;
    const bool hadPrefix = takeFront(rest, oldPrefix);
    const bool hadFont = withFont && takeFront(rest, oldFont);
    const QString prefix = !newPrefix.isEmpty() ? newPrefix : hadPrefix ? oldPrefix : QString();
    const QString font = !withFont ? QString() : !newFont.isEmpty() ? newFont : hadFont ? oldFont : QString();
    text = prefix + font + rest;
}

} // namespace

QStringList dialogKeys()
{
    static const QStringList keys = {QStringLiteral("Layer"),   QStringLiteral("Style"),   QStringLiteral("MarginL"),
                                     QStringLiteral("MarginR"), QStringLiteral("MarginV"), kTranslationKey,
                                     kOriginalKey,              kFontKey};
    return keys;
}

namespace {

// The dialog's edit, read once for any number of lines.
struct Edit
{
    QString translationPrefix;
    QString originalPrefix;
    QString font;
    bool translationFirst = true;
    QVector<QPair<QString, QVariant>> members; // what the lines' attributes take
};

Edit readEdit(const QMap<QString, QVariant> &edited, bool translationFirst)
{
    Edit edit;
    edit.translationPrefix = edited.value(kTranslationKey).toString();
    edit.originalPrefix = edited.value(kOriginalKey).toString();
    edit.font = edited.value(kFontKey).toString();
    edit.translationFirst = translationFirst;
    static const QStringList keys = dialogKeys();
    for (const QString &key : keys) {
        const auto value = edited.constFind(key);
        if (value == edited.cend())
            continue;
        // An empty prefix field keeps what the line records.
        const bool prefixKey = key == kTranslationKey || key == kOriginalKey || key == kFontKey;
        if (prefixKey && value.value().toString().isEmpty())
            continue;
        edit.members.append({key, value.value()});
    }
    return edit;
}

// The attributes a line had and those the edit gave it. Neighbouring lines
// mostly carry equal attributes, and the next such line takes the same map
// (shared) instead of a copy of its own changed again.
struct LastChange
{
    bool valid = false;
    QMap<QString, QVariant> before;
    QMap<QString, QVariant> after;
};

void applyEdit(SubCtx::SubtitleDialog &line, const Edit &edit, LastChange *last = nullptr)
{
    QMap<QString, QVariant> &attributes = line.attributes;
    const QString oldFont = attributes.value(kFontKey).toString();
    // The font goes with the side shown first, or with the only side there is.
    bool fontOnTranslation = edit.translationFirst;
    if (fontOnTranslation && line.text.translation.isEmpty())
        fontOnTranslation = false;
    else if (!fontOnTranslation && line.text.original.isEmpty())
        fontOnTranslation = true;
    prefixText(line.text.translation, attributes.value(kTranslationKey).toString(), edit.translationPrefix, oldFont,
               edit.font, fontOnTranslation);
    prefixText(line.text.original, attributes.value(kOriginalKey).toString(), edit.originalPrefix, oldFont,
               edit.font, !fontOnTranslation);
    if (last && last->valid && last->before == attributes) {
        attributes = last->after;
        return;
    }
    if (last)
        last->before = attributes;
    for (const auto &member : edit.members)
        attributes.insert(member.first, member.second);
    if (last) {
        last->after = attributes;
        last->valid = true;
    }
}

constexpr int kChunkLines = 4096;

} // namespace

void applyAttributes(SubCtx::SubtitleDialog &line, const QMap<QString, QVariant> &edited, bool translationFirst)
{
    applyEdit(line, readEdit(edited, translationFirst));
}

void applyAttributes(QList<SubCtx::SubtitleDialog> &lines, const QMap<QString, QVariant> &edited,
                     bool translationFirst)
{
    const Edit edit = readEdit(edited, translationFirst);
    // Detached here, so that the threads below only touch their own lines.
    lines.detach();
    QVector<int> chunks;
    for (int first = 0; first < lines.size(); first += kChunkLines)
        chunks.append(first);
    QtConcurrent::blockingMap(chunks, [&lines, &edit](int first) {
        const int end = std::min(int(lines.size()), first + kChunkLines);
        LastChange last;
        for (int i = first; i < end; ++i)
            applyEdit(lines[i], edit, &last);
    });
}

void applyStyleChoice(SubCtx::SubtitleDialog &line, const StyleChoice &choice)
{
    if (choice.setStyle)
        line.attributes.insert(QStringLiteral("Style"), choice.style);
    if (choice.setTranslationStyle)
        SubCtx::modifyInlineStyleName(line.text.translation, choice.translationStyle);
    if (choice.setOriginalStyle)
        SubCtx::modifyInlineStyleName(line.text.original, choice.originalStyle);
}

} // namespace AssLineAttributes
