#pragma once

#include <QList>
#include <QPair>
#include <QString>

// One search or replace request of the find-and-replace dialog.
struct FindReplaceContext
{
    enum Scope { MatchTranslation = 1, MatchOriginal = 2, ByLine = 4 };

    int scope = MatchTranslation | MatchOriginal; // ByLine is never combined with the others
    int lineIndex = 0;                            // 0-based line of the displayed text, for ByLine
    QString content;                              // the text or pattern to find
    QList<QPair<QString, QString>> replacePairs;  // (from, to), applied in order
    bool caseSensitive = false;
    bool wholeWord = false;
    bool regExp = false;
};
