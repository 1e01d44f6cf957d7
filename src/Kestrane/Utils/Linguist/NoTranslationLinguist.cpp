/*
 * Joins an event's lines into the original side, and answers the misplacement check and the
 * language guess with fixed empty results.
 */
#include "NoTranslationLinguist.h"

NoTranslationLinguist::NoTranslationLinguist(const SubCtx::SubtitleTranslation &translation)
    : SubtitleLinguistBase(translation)
{
}

void NoTranslationLinguist::parseDialogLines(const QStringList &lines, SubCtx::SubtitleText &text)
{
    // Cleared because the caller's object may still hold an earlier translation.
    text.translation.clear();
    // A single line is shared rather than copied.
    text.original = lines.size() == 1 ? lines.first() : lines.join(QLatin1Char('\n'));
}

QList<int> NoTranslationLinguist::checkTextMisplaced(const QList<SubCtx::SubtitleDialog> &)
{
    return {};
}

Common::Language NoTranslationLinguist::guessLanguage(const QString &)
{
    return Common::NoLanguage;
}
