#pragma once

#include "PageCommandBase.h"

// The page's commands that add, remove, merge and split lines, and those that
// put text before or after the selected lines. Each is one undo step; a
// command that finds nothing to do pushes nothing and answers false.
class PageLineEdits : public PageCommandBase
{
    Q_OBJECT

public:
    // How the prepend/append dialog's texts are used.
    enum AddTextMode { AddText = 0, OriginalCodeToTranslation = 1, TranslationCodeToOriginal = 2 };

    struct AddedTexts
    {
        QString translationPrepend;
        QString translationAppend;
        QString originalPrepend;
        QString originalAppend;
    };

    using PageCommandBase::PageCommandBase;

    // An empty line of 1 s after the current row (at row 0 with none).
    void newLineAfter();
    // An empty line ending where the current row (row 0 with none) starts,
    // one second long or starting at 0.
    void newLineBefore();
    // `count` lines after the current row (after the last with none), each
    // `durationMs` long one after the other when `withDuration`, else on the
    // template's times; `numbered` gives them the texts "blank time axis N".
    bool insertLines(int count, bool withDuration, int durationMs, bool numbered);
    bool removeRows(const QList<int> &rows);
    // The table's lines replaced by one line per non-blank line of `text`
    // (trimmed, at 0 ms, original only): the removal and the new lines are
    // two undo steps. False, with nothing pushed, when `text` is empty.
    bool replaceWithTranscript(const QString &text);
    bool addTexts(int mode, const AddedTexts &texts);

    // Merges the selected rows (at least two) with MergeSubtitleCommand's
    // mode (1 one line, 2 several lines); the merged row is left selected.
    bool mergeSelected(int mode);
    bool mergeWithPrevious();
    bool mergeWithNext();
    // Joins the text lines of each selected row with a blank where the side's
    // language uses blanks, else with nothing.
    bool removeLineBreaks();

    // The lines the current row becomes when cut into `pieces`: times shared
    // by the pieces' text lengths. Empty pieces are dropped; empty when none
    // is left.
    static QList<SubCtx::SubtitleDialog> localSplit(const SubCtx::SubtitleDialog &line,
                                                    const QList<SubCtx::SubtitleText> &pieces);
    // Splits row `row` into the given lines.
    bool splitRow(int row, const QList<SubCtx::SubtitleDialog> &lines);

private:
    bool mergeRows(const QList<int> &rows, int mode, int selectAfter);
};
