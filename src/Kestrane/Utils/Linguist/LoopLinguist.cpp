/*
 * Splits an event by its number of lines without looking at the text, reports no misplaced text
 * and answers every guess with the original language.
 */
#include "LoopLinguist.h"

LoopLinguist::LoopLinguist(const SubCtx::SubtitleTranslation &translation)
    : SubtitleLinguistBase(translation)
{
}

void LoopLinguist::parseDialogLines(const QStringList &lines, SubCtx::SubtitleText &text)
{
    text.translation.clear();
    text.original.clear();
    if (lines.isEmpty())
        return;
    if (lines.size() == 1) {
        text.original = lines.first();
        return;
    }
    // Integer division leaves the odd line to the second half: three lines are split into one and
    // two.
    const int half = lines.size() / 2;
    const QString first = lines.mid(0, half).join(QLatin1Char('\n'));
    const QString second = lines.mid(half).join(QLatin1Char('\n'));
    if (m_translation.translationFirst) {
        text.translation = first;
        text.original = second;
    } else {
        text.original = first;
        text.translation = second;
    }
}

QList<int> LoopLinguist::checkTextMisplaced(const QList<SubCtx::SubtitleDialog> &)
{
    return {};
}

Common::Language LoopLinguist::guessLanguage(const QString &)
{
    return m_translation.originalLanguage;
}
