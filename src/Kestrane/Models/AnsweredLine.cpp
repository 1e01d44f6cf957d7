/*
 * Finds the line again by its id and puts the answer's texts into a copy of it; the model is only
 * read, so storing the result is left to the caller.
 */
#include "AnsweredLine.h"

#include "SubtitleModelBase.h"

bool answeredLine(const SubtitleModelBase &model, quint64 rowId, const SubCtx::SubtitleText &asked,
                  const TextAnswer &answer, int *row, SubCtx::SubtitleDialog *line)
{
    const int now = rowId == 0 ? -1 : model.rowOf(rowId);
    if (now < 0)
        return false;
    SubCtx::SubtitleDialog current = model.dialogData(now);
    bool changed = false;
    // Judged before the original is replaced below, so an answer that carries both texts can still
    // deliver its translation.
    const bool originalHolds = !answer.fromAskedOriginal || current.text.original == asked.original;
    if (answer.translation && originalHolds && current.text.translation == asked.translation
        && current.text.translation != *answer.translation) {
        current.text.translation = *answer.translation;
        changed = true;
    }
    if (answer.original && current.text.original == asked.original && current.text.original != *answer.original) {
        current.text.original = *answer.original;
        changed = true;
    }
    if (!changed)
        return false;
    *row = now;
    *line = current;
    return true;
}
