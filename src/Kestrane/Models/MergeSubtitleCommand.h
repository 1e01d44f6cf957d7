#pragma once

#include "SubtitleEditCommand.h"
#include "Base/SubCtx.h"

// Merges two or more rows into one at the first of them. Mode bit 1 joins
// each side into one line (with a blank in languages written with blanks),
// bit 2 keeps each row's text on a line of its own. A mode with neither bit
// would empty both texts: it is refused and the command changes nothing.
class MergeSubtitleCommand : public SubtitleEditCommand
{
public:
    enum Mode { OneLine = 1, SeveralLines = 2 };

    MergeSubtitleCommand(QTableView *view, QList<int> rows, int mode);
    void undo() override;
    void redo() override;

    // False when the command was refused (bad mode, fewer than two rows).
    bool isValid() const { return m_valid; }

private:
    QList<int> m_rows; // ascending
    int m_start = 0;
    int m_end = 0;
    QString m_translation;
    QString m_original;
    QList<SubCtx::SubtitleDialog> m_removed;
    int m_currentRow = -1;
    bool m_valid = false;
};
