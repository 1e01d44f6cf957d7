#pragma once

#include <QObject>
#include <QPointer>

class DialogTextEdit;
class QUndoStack;
class SubtitleTableView;

// The page's commands that move around the table and between its editors
// without changing a line: undo and redo on the page's stack, the focus
// keys, the sort keys (as header clicks), the next and previous tagged row
// and the row above. Owns nothing it is given.
class PageTableNavigation : public QObject
{
    Q_OBJECT

public:
    PageTableNavigation(SubtitleTableView *table, QUndoStack *undoStack, DialogTextEdit *upEdit,
                        DialogTextEdit *downEdit, QObject *parent = nullptr);

    // The editor that holds the translation: the upper one when the setting
    // TranslationEditUp is "1", else the lower one; the other holds the original.
    static DialogTextEdit *translationEditOf(DialogTextEdit *upEdit, DialogTextEdit *downEdit);
    static DialogTextEdit *originalEditOf(DialogTextEdit *upEdit, DialogTextEdit *downEdit);

public slots:
    // Both commit the editors first: what was typed is the newest change,
    // and undoing must not refill the editors over it.
    void undo();
    void redo();
    void focusTranslationEdit();
    void focusOriginalEdit();
    void focusSubtitleTable();
    void sortByStartTime();
    void sortByEndTime();
    void sortByContent();
    // The first tagged row below the current one (from row 0 without one).
    void selectNextTag();
    // The nearest tagged row above the current one.
    void selectLastTag();
    // Commits the editors, then selects the row above unless at the top.
    void selectPrevDialog();

signals:
    // The editors' texts should be committed to their row now, before the
    // current row moves or an undo or redo changes the document (connected
    // directly, so it happens at once).
    void commitRequested();

private:
    QPointer<SubtitleTableView> m_table;
    QPointer<QUndoStack> m_undoStack;
    QPointer<DialogTextEdit> m_upEdit;
    QPointer<DialogTextEdit> m_downEdit;
};
