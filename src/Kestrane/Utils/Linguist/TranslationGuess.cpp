/*
 * Guesses the pair from text samples in two stages. Lines with both texts are sampled first, and
 * each side is detected on its own. With too few of them, lines without an original are sampled
 * instead and only the original language is detected. An empty document keeps the defaults,
 * English without a translation.
 */
#include "TranslationGuess.h"

#include "Base/SubCtxAssText.h"
#include "Linguist/LanguageHelper.h"

namespace SubCtx {

void guessTranslation(const QList<SubtitleDialog> &dialogs, Common::Language &original,
                      Common::Language &translation)
{
    original = Common::English;
    translation = Common::NoLanguage;
    if (dialogs.isEmpty())
        return;
    LanguageHelper::instance();

    // Styles are cleared in a copy, so the caller's dialogs keep theirs.
    QList<SubtitleDialog> cleared = dialogs;
    clearAssStyleForDialogs(cleared);

    QString originals;
    QString translations;
    int bilingual = 0;
    for (const SubtitleDialog &dialog : qAsConst(cleared)) {
        if (bilingual >= 20)
            break;
        if (dialog.text.translation.isEmpty() || dialog.text.original.isEmpty())
            continue;
        originals += dialog.text.original;
        translations += dialog.text.translation;
        ++bilingual;
    }
    // With two bilingual lines or fewer the single-language sample decides, and translation stays
    // NoLanguage.
    if (bilingual >= 3) {
        original = LanguageHelper::detectLanguage(originals, nullptr);
        translation = LanguageHelper::detectLanguage(translations, nullptr);
        return;
    }

    // A file read without a language pair puts the text of a single-language
    // line into the translation, so these lines tell the document's language.
    QString single;
    int taken = 0;
    for (const SubtitleDialog &dialog : qAsConst(cleared)) {
        if (taken >= 5)
            break;
        if (!dialog.text.original.isEmpty())
            continue;
        single += dialog.text.translation + dialog.text.original;
        ++taken;
    }
    original = LanguageHelper::detectLanguage(single, nullptr);
}

} // namespace SubCtx
