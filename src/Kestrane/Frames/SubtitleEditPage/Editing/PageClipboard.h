#pragma once

#include "PageCommandBase.h"

// Copy and paste of table lines through the system clipboard (LineClipboard
// gives the two forms). Pasting is one undo step before the current row.
class PageClipboard : public PageCommandBase
{
    Q_OBJECT

public:
    using PageCommandBase::PageCommandBase;

    // The selected visible rows in selection order; nothing selected leaves
    // the clipboard alone and answers false.
    bool copyDialogs();
    // False when the clipboard offers no line.
    bool pasteDialogs();
};
