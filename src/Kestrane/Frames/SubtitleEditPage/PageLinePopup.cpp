/*
 * Ties a double click on a text cell to one reused pop-up window: openRow() fills it with the
 * line's joined text under the line's row id, and onTextChanged() hands typed text to
 * PageCurrentRow for the row that id has by then.
 */
#include "PageLinePopup.h"

#include "Core/GlobalSettings.h"
#include "DialogEditPopupWindow.h"
#include "PageCurrentRow.h"
#include "SubtitleTable/SubtitleTableView.h"
#include "SubtitleTableModel.h"

PageLinePopup::PageLinePopup(QWidget *page, SubtitleTableView *table, PageCurrentRow *currentRow)
    : QObject(page)
    , m_table(table)
    , m_currentRow(currentRow)
    , m_page(page)
{
    if (currentRow)
        connect(currentRow, &PageCurrentRow::textCellDoubleClicked, this, &PageLinePopup::openRow);
}

void PageLinePopup::openRow(int row)
{
    SubtitleModelBase *model = m_table ? m_table->subtitleModel() : nullptr;
    if (!model || row < 0 || row >= model->rowCount())
        return;
    const SubCtx::SubtitleDialog line = model->dialogData(row);
    window()->setDialogText(model->rowId(row),
                            SubCtx::joinSubtitleText(line.text, GlobalSettings::instance()->translation.translationFirst));
    m_window->show();
    m_window->raise();
}

void PageLinePopup::onTextChanged(quint64 rowId, const QString &text)
{
    SubtitleModelBase *model = m_table ? m_table->subtitleModel() : nullptr;
    if (!model || !m_currentRow)
        return;
    // Looked up anew at each change, because lines added or removed above would make a remembered
    // row number point to another line.
    const int row = model->rowOf(rowId);
    if (row >= 0)
        m_currentRow->onDialogTextCommitted(row, text);
}

DialogEditPopupWindow *PageLinePopup::window()
{
    // A window destroyed meanwhile leaves the QPointer null, so the next use builds and connects a
    // new one.
    if (!m_window && m_page) {
        m_window = new DialogEditPopupWindow(m_page);
        connect(m_window, &DialogEditPopupWindow::dialogTextChanged, this, &PageLinePopup::onTextChanged);
    }
    return m_window;
}
