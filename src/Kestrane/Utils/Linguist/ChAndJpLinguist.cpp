/*
 * Assigns a line of a Chinese and Japanese pair to one side by a single question, whether it
 * matches the Japanese side, wherever the pair puts that language.
 */
#include "ChAndJpLinguist.h"

#include "Linguist/LanguageHelper.h"

ChAndJpLinguist::ChAndJpLinguist(const SubCtx::SubtitleTranslation &translation)
    : SubtitleLinguistBase(translation)
{
}

QList<int> ChAndJpLinguist::checkTextMisplaced(const QList<SubCtx::SubtitleDialog> &)
{
    return {};
}

Common::Language ChAndJpLinguist::guessLanguage(const QString &text)
{
    return LanguageHelper::containsJapaneseCharacters(text) ? Common::Japanese : Common::Chinese;
}

SubCtx::SubtitleText ChAndJpLinguist::parseSingleDialogLine(const QString &line)
{
    const bool originalIsJapanese = m_translation.originalLanguage == Common::Japanese;
    // The raw line is tested: override codes never hold kana.
    const bool japanese = originalIsJapanese ? matchesOriginal(line) : matchesTranslation(line);
    SubCtx::SubtitleText text;
    // With a Chinese original, a non-Japanese line compares false with false and becomes the
    // original; a Japanese line becomes the translation.
    if (japanese == originalIsJapanese)
        text.original = line;
    else
        text.translation = line;
    return text;
}
