#pragma once

#include "Base/SubCtx.h"

#include <optional>

class SubtitleModelBase;

// What a service answer gives a line: a new translation, a new original, or
// both. A text the answer does not carry stays as it is.
struct TextAnswer
{
    std::optional<QString> translation;
    std::optional<QString> original;
    // The translation was made from the asked original: once the original
    // reads otherwise it translates nothing on screen and is dropped.
    bool fromAskedOriginal = false;
};

// The line that `rowId` names, as it stands now, with the answer's texts put
// in. Each text is replaced only while it still reads as `asked` did when the
// request went out, so typing done in the meantime wins over a late answer.
// False, with nothing filled in, when the line has gone or nothing would
// change; otherwise *row is the line's row now.
bool answeredLine(const SubtitleModelBase &model, quint64 rowId, const SubCtx::SubtitleText &asked,
                  const TextAnswer &answer, int *row, SubCtx::SubtitleDialog *line);
