#include "Styles/AssLineAttributes.h"

#include "Base/SubCtxAssText.h"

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

void applyAttributes(SubCtx::SubtitleDialog &line, const QMap<QString, QVariant> &edited, bool translationFirst)
{
    QMap<QString, QVariant> &attributes = line.attributes;
    const QString oldFont = attributes.value(kFontKey).toString();
    const QString newFont = edited.value(kFontKey).toString();
    // The font goes with the side shown first, or with the only side there is.
    bool fontOnTranslation = translationFirst;
    if (fontOnTranslation && line.text.translation.isEmpty())
        fontOnTranslation = false;
    else if (!fontOnTranslation && line.text.original.isEmpty())
        fontOnTranslation = true;
    prefixText(line.text.translation, attributes.value(kTranslationKey).toString(),
               edited.value(kTranslationKey).toString(), oldFont, newFont, fontOnTranslation);
    prefixText(line.text.original, attributes.value(kOriginalKey).toString(),
               edited.value(kOriginalKey).toString(), oldFont, newFont, !fontOnTranslation);
    static const QStringList keys = dialogKeys();
    for (const QString &key : keys) {
        const auto value = edited.constFind(key);
        if (value == edited.cend())
            continue;
        // An empty prefix field keeps what the line records.
        const bool prefixKey = key == kTranslationKey || key == kOriginalKey || key == kFontKey;
        if (prefixKey && value.value().toString().isEmpty())
            continue;
        attributes.insert(key, value.value());
    }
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
