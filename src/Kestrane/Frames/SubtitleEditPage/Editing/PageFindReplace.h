#pragma once

#include "FindReplaceContext.h"
#include "PageCommandBase.h"

#include <QRegularExpression>

// Searching and replacing over the page's table. Sides are 1 (translation)
// and 2 (original); positions are UTF-16 offsets into that side's text.
class PageFindReplace : public PageCommandBase
{
    Q_OBJECT

public:
    enum Side { Translation = 1, Original = 2 };

    struct Match
    {
        int row = -1; // -1: nothing found
        int side = 0;
        int start = 0;
        int end = 0;
    };

    using PageCommandBase::PageCommandBase;

    // The expression that finds `text` under the context's options: the text
    // itself as a pattern, or escaped, with word bounds for whole words made
    // of a-z, A-Z and 0-9 only.
    static QRegularExpression searchExpression(const FindReplaceContext &context, const QString &text);
    // Empty when the context's pattern is usable; else the reason, for the user.
    static QString patternError(const FindReplaceContext &context);

    // Searches one line from `side` at `position` (-1: from the end, for a
    // backward search); forward goes translation then original, backward the
    // reverse. Fills `match` (but its row) when found.
    static bool findInSubtitleText(const SubCtx::SubtitleText &text, const FindReplaceContext &context,
                                   bool forward, int side, int position, bool translationFirst,
                                   Match *match);

    // The next match from `row`, `side`, `position`, going on through the
    // following rows and wrapping at the last. `fromTranslationStart` says
    // the search begins at the very start of the row, which then is searched once.
    Match findNext(const FindReplaceContext &context, int row, int side, int position,
                   bool fromTranslationStart) const;
    // The mirror of findNext; `fromOriginalEnd` says the search begins at the
    // very end of the row.
    Match findPrevious(const FindReplaceContext &context, int row, int side, int position,
                       bool fromOriginalEnd) const;

    // When [selectionStart, selectionEnd) of `side` is exactly one match of
    // the first pair's from-text, the side's text with the to-text put in
    // literally, and the span to select after it; false otherwise.
    static bool replaceSelection(const SubCtx::SubtitleText &text, const FindReplaceContext &context, int side,
                                 int selectionStart, int selectionEnd, bool translationFirst, QString *newText,
                                 int *selectStart, int *selectEnd);

    // Replaces the selection [selectionStart, selectionEnd) of `side` in
    // `row` as one undo step when it is exactly one match of the first pair's
    // from-text (see replaceSelection); the new text of that side and the span
    // to select after it. False, with nothing pushed, otherwise.
    bool replaceSelectedText(const FindReplaceContext &context, int row, int side, int selectionStart,
                             int selectionEnd, QString *newText, int *selectStart, int *selectEnd);

    // The row the player's time falls in (the earliest in table order), else
    // the row whose start is nearest, closer than the video's length
    // `totalMs`; -1 when there is none.
    int locateByTime(int timeMs, qint64 totalMs) const;
    // The row of a typed index (counted from the model's start index); -1
    // when there is none.
    int locateByIndex(int index) const;

    // Rows, in table order, that hold a match of the context's content.
    QList<int> matchingRows(const FindReplaceContext &context) const;

    // Replaces with every pair, in order, in `rows` as one undo step; the
    // number of rows changed (0 with an invalid pattern). -1 when there is no pair.
    int replaceInRows(const FindReplaceContext &context, const QList<int> &rows);
    int replaceInAll(const FindReplaceContext &context) { return replaceInRows(context, allRows()); }

private:
    static bool translationFirst();
};
