/*
 * Builds one expression from all the words and returns the indexes of the rows it matches,
 * ascending and each once even when both texts match.
 */
#include "WordsFilter.h"

#include "Text/HighlightHelper.h"

#include <QRegularExpression>

QList<int> WordsFilter::matchingRows(const QVector<SubCtx::SubtitleDialog> &dialogs, const QStringList &words,
                                     bool wholeWord, int scope)
{
    HighlightHelper::HighlightCondition condition;
    condition.keywords = words;
    condition.wholeWord = wholeWord;
    const QRegularExpression expression = HighlightHelper::makeKeywordsRegExp(condition);
    // Without a usable word the expression is empty and matches every text.
    if (scope == 0)
        return {};
    QList<int> rows;
    for (int row = 0; row < dialogs.size(); ++row) {
        const SubCtx::SubtitleText &text = dialogs.at(row).text;
        // The scope is a pair of bits: 2 & 1 is 0, so scope 2 skips the translation and tests the
        // original alone.
        if (((scope & 1) && expression.match(text.translation).hasMatch())
            || ((scope & 2) && expression.match(text.original).hasMatch()))
            rows.append(row);
    }
    return rows;
}
