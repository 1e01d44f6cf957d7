#pragma once

#include "Base/SubCtx.h"

#include <QMap>
#include <QVariant>

// The line-attribute edits of the editing page, on copies of lines.
namespace AssLineAttributes {

// The keys the line attribute dialog sets; nothing else of a line changes.
QStringList dialogKeys();

// Gives the line the dialog's layer, style and margins, and its prefixes:
// "TranslationTextStyle" before the translation, "OriginalTextStyle" before
// the original, and the "FontStyle" block after the prefix of the side shown
// first, so that a reset code in the prefix does not cancel the font. The
// line's attributes record the prefixes it carries; a non-empty new prefix
// replaces the recorded one where the text still starts with it, an empty
// one keeps it. Empty texts get no prefix.
void applyAttributes(SubCtx::SubtitleDialog &line, const QMap<QString, QVariant> &edited, bool translationFirst);
// The same for every line of the list; the edit is read once and the lines
// are changed in chunks over the thread pool.
void applyAttributes(QList<SubCtx::SubtitleDialog> &lines, const QMap<QString, QVariant> &edited,
                     bool translationFirst);

struct StyleChoice
{
    bool setStyle = false;
    QString style;
    bool setTranslationStyle = false;
    QString translationStyle; // empty: the reset code goes
    bool setOriginalStyle = false;
    QString originalStyle;

    bool any() const { return setStyle || setTranslationStyle || setOriginalStyle; }
};
void applyStyleChoice(SubCtx::SubtitleDialog &line, const StyleChoice &choice);

} // namespace AssLineAttributes
