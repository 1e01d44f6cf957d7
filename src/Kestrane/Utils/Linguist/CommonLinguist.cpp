/*
 * Divides a dialog's lines into original and translation by detected language. parseDialogLines
 * cuts where the language first changes, and checkTextMisplaced compares each side with the pair;
 * both rely on guessLanguage. Parsing judges stripped text but stores the raw lines, so override
 * codes survive.
 */
#include "CommonLinguist.h"

#include "Linguist/LanguageHelper.h"

CommonLinguist::CommonLinguist(const SubCtx::SubtitleTranslation &translation)
    : SubtitleLinguistBase(translation)
{
}

void CommonLinguist::parseDialogLines(const QStringList &lines, SubCtx::SubtitleText &text)
{
    text.translation.clear();
    text.original.clear();
    if (lines.isEmpty())
        return;
    if (lines.size() == 1) {
        // A single line is the original unless it matches the translation, so an unclear line
        // lands there.
        if (matchesTranslation(stripped(lines.first())))
            text.translation = lines.first();
        else
            text.original = lines.first();
        return;
    }
    // With no readable text there is no language to detect; the lines are kept as the original
    // rather than dropped.
    if (stripped(lines.join(QLatin1Char(' '))).isEmpty()) {
        text.original = lines.join(QLatin1Char('\n'));
        return;
    }

    int first = 0;
    QString firstPlain;
    while (first < lines.size() && (firstPlain = stripped(lines.at(first))).isEmpty())
        ++first;
    const Common::Language firstLanguage = guessLanguage(firstPlain);

    int split = lines.size();
    for (int i = first + 1; i < lines.size(); ++i) {
        const QString plain = stripped(lines.at(i));
        // Lines that strip to nothing never cause a cut. For English, codes only, French, the
        // split is 2 and the codes stay with the English.
        if (!plain.isEmpty() && guessLanguage(plain) != firstLanguage) {
            split = i;
            break;
        }
    }

    if (split == lines.size()) {
        const QString all = lines.join(QLatin1Char('\n'));
        // A language outside the pair also ends up in the translation.
        if (firstLanguage == m_translation.originalLanguage)
            text.original = all;
        else
            text.translation = all;
        return;
    }

    const QString before = lines.mid(0, split).join(QLatin1Char('\n'));
    const QString after = lines.mid(split).join(QLatin1Char('\n'));
    // Once there are two blocks, the pair's order decides their sides, not the languages detected.
    if (m_translation.translationFirst) {
        text.translation = before;
        text.original = after;
    } else {
        text.original = before;
        text.translation = after;
    }
}

QList<int> CommonLinguist::checkTextMisplaced(const QList<SubCtx::SubtitleDialog> &dialogs)
{
    QList<int> misplaced;
    for (int i = 0; i < dialogs.size(); ++i) {
        const SubCtx::SubtitleText &text = dialogs.at(i).text;
        // An empty side detects as -1 and so is flagged too.
        if (guessLanguage(text.original) != m_translation.originalLanguage
            || guessLanguage(text.translation) != m_translation.translationLanguage)
            misplaced.append(i);
    }
    return misplaced;
}

Common::Language CommonLinguist::guessLanguage(const QString &text)
{
    return LanguageHelper::detectLanguage(text, nullptr);
}
