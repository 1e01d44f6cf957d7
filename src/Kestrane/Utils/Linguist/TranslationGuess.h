#pragma once

#include "Base/SubCtx.h"

// The document's language pair from its lines, by language detection over
// samples of their texts. Stateless; GUI thread.
namespace SubCtx {

// Guesses a document's language pair from its lines; translation -1 when the
// lines look single-language.
void guessTranslation(const QList<SubtitleDialog> &dialogs, Common::Language &original,
                      Common::Language &translation);

} // namespace SubCtx
