#pragma once

#include "Base/SubCtx.h"

// The ASS form of a document: default script information and style, style
// templates, scaled styles for previews, and merged style lists.
namespace SubCtx {

// Sets "Synch Point", "ScriptType", "Collisions" and "ScaledBorderAndShadow"
// and appends the default style, even when a "Default" style is present.
void fillDefaultSubtitleAttributes(SubtitleData &data);

// Makes the document an ASS document styled by the template: every line takes
// the template's "TranslationTextStyle" (or, without a translation language,
// its "OriginalTextStyle"); for a bilingual pair the original of each line
// starts with a reset code to "OriginalTextStyle". Script info and styles
// become the template's; the document's custom info stays.
// A template that names no line style (an ordinary ASS file) leaves each line
// its own style, gives a line without one the template's first, and keeps
// the document's styles it lacks after its own; one that names no original
// style puts no reset code in front of the originals.
void applyAssTemplate(SubtitleData &data, const SubtitleData &assTemplate,
                      const SubtitleTranslation &translation);

// Multiplies the size-like fields (font size, spacing, outline, shadow,
// margins) by the factor; each becomes a float, a missing one 0.
void adjustStyleByScale(SubtitleStyle &style, float factor);

// The styles of both lists merged by name, in first-seen order. A later
// style of the first list replaces an earlier one of the same name and moves
// to the end; a style of the second list replaces one in its place only when
// replace is set, and is added at the end when its name is new.
QList<SubtitleStyle> appendStyles(const QList<SubtitleStyle> &first,
                                  const QList<SubtitleStyle> &second, bool replace);

} // namespace SubCtx
