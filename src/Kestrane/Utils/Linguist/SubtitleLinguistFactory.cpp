/*
 * Picks the splitter for a language pair by testing the special pairs first: a missing
 * translation, two equal languages, Chinese with Japanese, then Chinese with anything else; the
 * remaining pairs get the common one.
 */
#include "SubtitleLinguistFactory.h"

#include "Linguist/ChAndJpLinguist.h"
#include "Linguist/ChAndNoJpLinguist.h"
#include "Linguist/CommonLinguist.h"
#include "Linguist/LoopLinguist.h"
#include "Linguist/NoTranslationLinguist.h"

SubtitleLinguistBase *SubtitleLinguistFactory::create(const SubCtx::SubtitleTranslation &translation)
{
    const Common::Language original = translation.originalLanguage;
    const Common::Language other = translation.translationLanguage;
    // Without an original language both tests are skipped, so NoLanguage paired with Chinese goes
    // on to ChAndNoJpLinguist.
    if (original != Common::NoLanguage) {
        if (other == Common::NoLanguage)
            return new NoTranslationLinguist(translation);
        if (other == original)
            return new LoopLinguist(translation);
    }
    const bool hasChinese = original == Common::Chinese || other == Common::Chinese;
    const bool hasJapanese = original == Common::Japanese || other == Common::Japanese;
    if (hasChinese && hasJapanese)
        return new ChAndJpLinguist(translation);
    if (hasChinese)
        return new ChAndNoJpLinguist(translation);
    return new CommonLinguist(translation);
}
