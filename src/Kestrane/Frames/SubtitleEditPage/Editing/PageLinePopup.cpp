/*
 * Keeps one table line and the pop-up window in step, in both directions. A double click leads to
 * openRow, which binds to the table's current model, notes the line's texts in m_known and fills
 * the window. Typing returns through onTextChanged, which hands it to PageCurrentRow along with
 * the session number. Model changes arrive in onRowsChanged, which refills the window only when
 * the texts differ from m_known.
 */
#include "PageLinePopup.h"

#include "Core/GlobalSettings.h"
#include "DialogEditPopupWindow.h"
#include "PageCurrentRow.h"
#include "SubtitleTable/SubtitleTableView.h"
#include "SubtitleTableModel.h"

#include <climits>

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
    followModel(model);
    // Counting down gives each opening its own number, -1 for the first and -2 for the second.
    --m_session;
    m_known = model->dialogRef(row).text;
    window()->setDialogText(model->rowId(row),
                            SubCtx::joinSubtitleText(m_known, GlobalSettings::instance()->translation.translationFirst));
    m_window->show();
    m_window->raise();
}

void PageLinePopup::followModel(SubtitleModelBase *model)
{
    // Connecting the same model again would run the handlers twice for every change.
    if (m_model == model)
        return;
    if (m_model)
        m_model->disconnect(this);
    m_model = model;
    connect(model, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex &topLeft, const QModelIndex &bottomRight) {
                onRowsChanged(topLeft.row(), bottomRight.row());
            });
    // A reset names no rows, so the range 0 to INT_MAX lets any row that is still found pass.
    connect(model, &QAbstractItemModel::modelReset, this, [this] { onRowsChanged(0, INT_MAX); });
}

void PageLinePopup::onRowsChanged(int first, int last)
{
    if (!m_model || !m_window || !m_window->isVisible())
        return;
    // The row is looked up by id at each change, because inserting, removing or sorting lines can
    // move it.
    const int row = m_model->rowOf(m_window->rowId());
    if (row < first || row > last || row < 0)
        return;
    const SubCtx::SubtitleText &now = m_model->dialogRef(row).text;
    // dataChanged also reports changes that leave the texts alone, such as new times; those must
    // not refill the window.
    if (now.original == m_known.original && now.translation == m_known.translation)
        return;
    m_known = now;
    m_window->setDialogText(m_window->rowId(),
                            SubCtx::joinSubtitleText(now, GlobalSettings::instance()->translation.translationFirst));
}

void PageLinePopup::onTextChanged(quint64 rowId, const QString &text)
{
    SubtitleModelBase *model = m_table ? m_table->subtitleModel() : nullptr;
    if (!model || !m_currentRow)
        return;
    const int row = model->rowOf(rowId);
    if (row < 0)
        return;
    m_currentRow->onPopupTextTyped(row, text, m_session);
    // What the typing made of the line is the window's own, not news.
    if (model->rowOf(rowId) == row)
        m_known = model->dialogRef(row).text;
}

DialogEditPopupWindow *PageLinePopup::window()
{
    // The pointer turns null if the window is destroyed, so the next call builds and connects a
    // new one.
    if (!m_window && m_page) {
        m_window = new DialogEditPopupWindow(m_page);
        connect(m_window, &DialogEditPopupWindow::dialogTextChanged, this, &PageLinePopup::onTextChanged);
    }
    return m_window;
}
