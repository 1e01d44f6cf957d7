#pragma once

#include "PageCommandBase.h"

// The page's commands that change texts or marks of the selected lines
// without adding or removing any. Each is one undo step; with no selected
// row nothing is pushed and the answer is false.
class PageTextEdits : public PageCommandBase
{
    Q_OBJECT

public:
    enum Side { Translation = 1, Original = 2 };

    using PageCommandBase::PageCommandBase;

    bool setTag(int tag);
    bool swapTexts();
    // Exchanges translation and original of the given rows (a check result's).
    bool swapTextsOfRows(const QList<int> &rows);
    bool clearSide(int side);
    // Takes override blocks, drawings, markup and the \h and \N escapes out
    // of both texts.
    bool clearAssCode();
};
