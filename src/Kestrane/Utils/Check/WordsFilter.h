#pragma once

#include "Base/SubCtx.h"

#include <QList>
#include <QStringList>
#include <QVector>

// The rows holding any of the highlighted words, as the words filter shows them.
class WordsFilter
{
public:
    WordsFilter() = delete;

    // Case-insensitive; whole words where asked and the word is ASCII
    // letters and digits. `scope` 1 searches translations, 2 originals, 3
    // both, as stored; 0 keeps no row, and without a usable word every row
    // of the scope matches.
    static QList<int> matchingRows(const QVector<SubCtx::SubtitleDialog> &dialogs, const QStringList &words,
                                   bool wholeWord, int scope);
};
