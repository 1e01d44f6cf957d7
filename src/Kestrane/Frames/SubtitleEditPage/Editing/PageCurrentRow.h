#pragma once

#include "PageCommandBase.h"

#include <functional>

class DialogTextEdit;
class QLabel;
class QModelIndex;
class RoruRidero;
class SubtitleTimeEdit;

// The current line beside the table: fills the two line editors and the two
// time edits from the current row, puts what the user typed there (or into a
// table cell) back as one undo step, sorts on header clicks, acts on double
// clicks and swaps which editor holds the translation. Owns nothing it is
// given; `setLoading` tells the page when the editors are being filled, so
// that their change handlers mark nothing modified.
//
// The editors belong to one line (by its id, whatever row it moves to):
// what was typed there goes into that line before the editors take another
// one, and a change of the document leaves a field the user is typing in
// alone unless the change touched that field of that line.
class PageCurrentRow : public PageCommandBase
{
    Q_OBJECT

public:
    struct Editors
    {
        DialogTextEdit *upEdit = nullptr;
        DialogTextEdit *downEdit = nullptr;
        QLabel *upTitle = nullptr;
        QLabel *downTitle = nullptr;
        SubtitleTimeEdit *fromEdit = nullptr;
        SubtitleTimeEdit *toEdit = nullptr;
    };

    PageCurrentRow(SubtitleTableView *table, QUndoStack *undoStack, RoruRidero *player, const Editors &editors,
                   std::function<void(bool)> setLoading, QObject *parent = nullptr);

    DialogTextEdit *translationEdit() const;
    DialogTextEdit *originalEdit() const;

    // The texts a line gets from `text` typed as one piece (a table cell):
    // without a translation language all of it is the original; one line is
    // the original with the translation cleared; more lines go to the
    // document's linguist.
    static SubCtx::SubtitleText textFromCell(const QString &text, const SubCtx::SubtitleText &old);
    // The texts of an ASS line whose lines are split by "\N".
    static SubCtx::SubtitleText textFromAssLine(const QString &text);

public slots:
    void onCurDialogChanged(int row);
    // Editors and time edits show the current line (a blank one without);
    // editors already showing the right text are left alone, so their cursor
    // and undo history survive.
    void refreshEdit();
    void onSubtitleSortRequested(int column, Qt::SortOrder order);
    void onSubtitleDoubleClicked(const QModelIndex &index);
    // Always one undo step, even when nothing changed.
    void onDialogTextCommitted(int row, const QString &text);
    // What the user changed in the editors and time edits since they were
    // filled, into the line they show; nothing when nothing changed or the
    // line is gone. Successive commits into one line merge into one undo step.
    void tryCommitDialog();
    // Text typed in the line's pop-up editor, taken as a table cell's; pushed
    // only when it changes the row, and the calls of one session on one
    // line merge into one undo step as the editors' typing does.
    void onPopupTextTyped(int row, const QString &text, int session);
    // Text from the visual ASS editor; pushed only when it changes the row.
    void tryCommitDialog(int row, const QString &text);
    void on_dialogFlipButton_clicked();
    // The editors' titles with their character counts, each counted by its
    // own language's rule and without ASS code.
    void updateDialogCharCount();

signals:
    // A double click in a line's text cell: the line's pop-up editor opens.
    void textCellDoubleClicked(int row);

private:
    // The line the editors show, as they were filled from it.
    struct Shown
    {
        quint64 id = 0; // 0: no line
        int start = 0;
        int end = 0;
        // What the time edits read back after being set: it may differ from
        // the line's times (centiseconds, times past the edit's range), and
        // only a value the user changed is committed.
        int editStart = 0;
        int editEnd = 0;
        QString translation;
        QString original;
    };

    void onModelReset();

    QPointer<RoruRidero> m_player;
    Editors m_editors;
    std::function<void(bool)> m_setLoading;
    Shown m_shown;
    // Counts the editors' moves to another line: commits merge only within one.
    int m_session = 0;
};
