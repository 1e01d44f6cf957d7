/*
 * Carries out the page's movement commands on the table, the undo stack and the two text editors.
 * Undo, redo and the step to the row above first emit commitRequested, so that pending typing is
 * stored before anything moves. Which editor holds which text is worked out from the settings at
 * each call, so a changed setting counts from the next key press on.
 */
#include "PageTableNavigation.h"

#include "Core/GlobalSettings.h"
#include "SubtitleTable/SubtitleTableView.h"
#include "SubtitleTableModel.h"
#include "TextEdits/DialogTextEdit.h"

#include <QUndoStack>

PageTableNavigation::PageTableNavigation(SubtitleTableView *table, QUndoStack *undoStack,
                                         DialogTextEdit *upEdit, DialogTextEdit *downEdit,
                                         QObject *parent)
    : QObject(parent)
    , m_table(table)
    , m_undoStack(undoStack)
    , m_upEdit(upEdit)
    , m_downEdit(downEdit)
{
    setObjectName(QStringLiteral("tableNavigation"));
}

DialogTextEdit *PageTableNavigation::translationEditOf(DialogTextEdit *upEdit, DialogTextEdit *downEdit)
{
    return GlobalSettings::instance()->setting(GlobalSettings::TranslationEditUp) == QLatin1String("1")
               ? upEdit
               : downEdit;
}

DialogTextEdit *PageTableNavigation::originalEditOf(DialogTextEdit *upEdit, DialogTextEdit *downEdit)
{
    // Derived from the other choice, so the two functions cannot both pick the same one of two
    // different editors.
    return translationEditOf(upEdit, downEdit) == upEdit ? downEdit : upEdit;
}

void PageTableNavigation::undo()
{
    emit commitRequested();
    if (m_undoStack)
        m_undoStack->undo();
}

void PageTableNavigation::redo()
{
    // If the commit pushes a command, QUndoStack discards whatever could still be redone, and the
    // redo below then does nothing.
    emit commitRequested();
    if (m_undoStack)
        m_undoStack->redo();
}

void PageTableNavigation::focusTranslationEdit()
{
    if (DialogTextEdit *edit = translationEditOf(m_upEdit, m_downEdit))
        edit->setFocus(Qt::OtherFocusReason);
}

void PageTableNavigation::focusOriginalEdit()
{
    if (DialogTextEdit *edit = originalEditOf(m_upEdit, m_downEdit))
        edit->setFocus(Qt::OtherFocusReason);
}

void PageTableNavigation::focusSubtitleTable()
{
    if (m_table)
        m_table->setFocus(Qt::OtherFocusReason);
}

void PageTableNavigation::sortByStartTime()
{
    // Only the column is given here; the sort direction is left to the view.
    if (m_table)
        m_table->sortByColumn(SubtitleTableModel::FromColumn);
}

void PageTableNavigation::sortByEndTime()
{
    if (m_table)
        m_table->sortByColumn(SubtitleTableModel::ToColumn);
}

void PageTableNavigation::sortByContent()
{
    if (m_table)
        m_table->sortByColumn(SubtitleTableModel::SubtitleColumn);
}

void PageTableNavigation::selectNextTag()
{
    if (!m_table)
        return;
    // A scan from the current row on is bounded by the distance to the next
    // tag; it runs once per key press, never per paint.
    SubtitleModelBase *model = m_table->subtitleModel();
    const int rows = model->rowCount();
    // The search does not wrap: with tags on rows 2 and 7, row 2 leads to 7, and from row 7 the
    // selection stays put.
    for (int row = m_table->currentRow() + 1; row < rows; ++row) {
        if (model->tag(row) != 0) {
            m_table->selectRow(row);
            return;
        }
    }
}

void PageTableNavigation::selectLastTag()
{
    if (!m_table)
        return;
    SubtitleModelBase *model = m_table->subtitleModel();
    // On row 0, or with no current row, the loop does not run and the selection stays as it is.
    for (int row = m_table->currentRow() - 1; row >= 0; --row) {
        if (model->tag(row) != 0) {
            m_table->selectRow(row);
            return;
        }
    }
}

void PageTableNavigation::selectPrevDialog()
{
    // The commit is requested even if the current row is already the top one.
    emit commitRequested();
    if (!m_table)
        return;
    // Read before the selection is cleared, so the target does not depend on what clearing does.
    const int row = m_table->currentRow();
    if (row > 0) {
        m_table->clearSelection();
        m_table->selectRow(row - 1);
    }
}
