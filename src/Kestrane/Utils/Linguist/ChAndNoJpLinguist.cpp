/*
 * Tells Chinese lines from the pair's other language by the characters they hold.
 * checkTextMisplaced looks for the wrong script on both sides, while guessLanguage needs only the
 * Chinese test. textContainLanguageChars fills a mutable cache without a lock, so one object must
 * not run the check on two threads at once.
 */
#include "ChAndNoJpLinguist.h"

#include "Linguist/LanguageHelper.h"

#include <QJsonObject>

ChAndNoJpLinguist::ChAndNoJpLinguist(const SubCtx::SubtitleTranslation &translation)
    : SubtitleLinguistBase(translation)
    , m_languageTable(readLanguageTable())
{
}

QList<int> ChAndNoJpLinguist::checkTextMisplaced(const QList<SubCtx::SubtitleDialog> &dialogs)
{
    QList<int> misplaced;
    const bool originalIsChinese = m_translation.originalLanguage == Common::Chinese;
    for (int i = 0; i < dialogs.size(); ++i) {
        // A copy, so that clearing the override codes, whose letters could pass for text, leaves
        // the caller's dialogs alone.
        SubCtx::SubtitleDialog dialog = dialogs.at(i);
        SubCtx::clearAssStyleForDialog(dialog);
        const QString &original = dialog.text.original;
        const QString &translation = dialog.text.translation;
        bool flagged;
        if (originalIsChinese) {
            // One wrong side is enough: a Chinese original holding characters of the translation's
            // language is flagged even when the translation is in order.
            flagged = textContainLanguageChars(original, m_translation.translationLanguage)
                   || LanguageHelper::containsChineseCharacters(translation);
        } else {
            flagged = LanguageHelper::containsChineseCharacters(original)
                   || textContainLanguageChars(translation, m_translation.originalLanguage);
        }
        if (flagged)
            misplaced.append(i);
    }
    return misplaced;
}

Common::Language ChAndNoJpLinguist::guessLanguage(const QString &text)
{
    if (LanguageHelper::containsChineseCharacters(text))
        return Common::Chinese;
    // For Chinese with English this gives English, whichever of the two is the original.
    return m_translation.originalLanguage == Common::Chinese ? m_translation.translationLanguage
                                                             : m_translation.originalLanguage;
}

bool ChAndNoJpLinguist::textContainLanguageChars(const QString &text, Common::Language language) const
{
    LanguageHelper::LanguageDescriptor descriptor;
    if (!LanguageHelper::instance()->findLanguageDescriptor(language, descriptor))
        return false;
    // The expression is built on the first request for a language and reused for later dialogs.
    auto expression = m_languageExpressions.find(language);
    if (expression == m_languageExpressions.end()) {
        expression = m_languageExpressions.insert(
            language, QRegularExpression(m_languageTable.object().value(descriptor.code).toString()));
    }
    return text.contains(*expression);
}
