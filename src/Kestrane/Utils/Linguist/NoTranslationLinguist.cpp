#include "NoTranslationLinguist.h"

NoTranslationLinguist::NoTranslationLinguist(const SubCtx::SubtitleTranslation &translation)
    : SubtitleLinguistBase(translation)
{
}

void NoTranslationLinguist::parseDialogLines(const QStringList &lines, SubCtx::SubtitleText &text)
{
    text.translation.clear();
    text.original = lines.join(QLatin1Char('\n'));
}

QList<int> NoTranslationLinguist::checkTextMisplaced(const QList<SubCtx::SubtitleDialog> &)
{
    return {};
}

Common::Language NoTranslationLinguist::guessLanguage(const QString &)
{
    return Common::NoLanguage;
}
