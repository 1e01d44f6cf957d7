/*
 * Connects the table model, the view, the undo stack and the timeline panel by signals, so that
 * changes pass both ways between rows and blocks. Model signals add, drop or rewrite blocks, while
 * panel signals select a row or push an undo command, whose effect returns through the model's
 * signals. A row and its block find each other by row id, because row numbers shift when rows come
 * and go. The constructor makes the connections and then calls rebuild for the rows already there.
 */
#include "Timeline/TimelineBlockSync.h"

#include "ModifySubtitleCommand.h"
#include "SplitSubtitleCommand.h"
#include "SubtitleTableModel.h"
#include "Timeline/AxisContainer.h"
#include "Timeline/AxisPanel.h"

#include <QCoreApplication>
#include <QItemSelectionModel>
#include <QMenu>
#include <QTableView>
#include <QUndoStack>

namespace {

// Makes a value copy of one row. The unsigned row id is cast to the panel's signed key, and
// casting it back gives the same id. The row must exist, since nothing here checks it.
AxisPanel::DialogBlock blockOf(const SubtitleTableModel &model, int row)
{
    const SubCtx::SubtitleDialog &dialog = model.dialogRef(row);
    AxisPanel::DialogBlock block;
    block.key = static_cast<qint64>(model.rowId(row));
    block.start = dialog.start;
    block.end = dialog.end;
    block.text = model.displayedDialogText(dialog);
    return block;
}

} // namespace

TimelineBlockSync::TimelineBlockSync(SubtitleTableModel *model, QTableView *view, QUndoStack *undoStack,
                                     AxisContainer *container, QObject *parent)
    : QObject(parent), m_model(model), m_view(view), m_undoStack(undoStack), m_container(container)
{
    AxisPanel *panel = container->panel();
    connect(model, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex &, int first, int last) { addRows(first, last); });
    // Handled before the removal because removeRows still reads the ids of the going rows and the
    // old row count.
    connect(model, &QAbstractItemModel::rowsAboutToBeRemoved, this,
            [this](const QModelIndex &, int first, int last) { removeRows(first, last); });
    connect(model, &QAbstractItemModel::modelReset, this, &TimelineBlockSync::rebuild);
    connect(model, &SubtitleModelBase::dialogDataUpdated, this,
            [this](int row, const SubCtx::SubtitleDialog &, const SubCtx::SubtitleDialog &) {
                // The dialogs in the signal are ignored: the block is built from the row again, so
                // its text is formed the same way as on insertion.
                if (m_model && row >= 0 && row < m_model->rowCount())
                    m_container->panel()->updateDialogBlock(blockOf(*m_model, row));
            });
    // The block texts follow the language pair and the order of the texts.
    connect(model, &SubtitleModelBase::textSettingsChanged, this, &TimelineBlockSync::refreshTexts);
    // This follows the selection model the view has now. QTableView makes a new one in setModel,
    // so the model must be set before this constructor runs.
    if (QItemSelectionModel *selection = view->selectionModel()) {
        connect(selection, &QItemSelectionModel::currentRowChanged, this,
                [this](const QModelIndex &current) { onCurrentRowChanged(current.row()); });
    }

    connect(panel, &AxisPanel::dialogBlockSelected, this, [this](AxisPanel::DialogBlock *block) {
        if (!m_model || !m_view)
            return;
        const int row = m_model->rowOf(static_cast<quint64>(block->key));
        if (row >= 0)
            m_view->selectRow(row);
    });
    connect(panel, &AxisPanel::dialogBlockChanged, this, [this](AxisPanel::DialogBlock *block) {
        if (!m_model || !m_view || !m_undoStack)
            return;
        const int row = m_model->rowOf(static_cast<quint64>(block->key));
        if (row < 0)
            return;
        // Starting from the row's full data keeps everything but the two times unchanged in the
        // command.
        SubCtx::SubtitleDialog dialog = m_model->dialogData(row);
        dialog.start = block->start;
        dialog.end = block->end;
        // The push applies it; the row's update comes back through
        // dialogDataUpdated and rewrites the block with the same times.
        m_undoStack->push(new ModifySubtitleCommand(m_view, { row }, { dialog }));
    });
    connect(panel, &QWidget::customContextMenuRequested, this, &TimelineBlockSync::showSplitMenu);
    rebuild();
}

void TimelineBlockSync::showSplitMenu(const QPoint &pos)
{
    AxisPanel *panel = m_container ? m_container->panel() : nullptr;
    if (!panel)
        return;
    // The flag time is captured by value, so the split uses the time checked here; pos only places
    // the menu.
    const int flag = panel->flagTime();
    if (flag < 0 || !panel->findDialogBlockByTime(flag))
        return;
    QMenu menu(panel);
    QAction *split = menu.addAction(QCoreApplication::translate("SubtitleEditPage", "Split dialog"));
    connect(split, &QAction::triggered, this, [this, flag] { splitDialogAt(flag); });
    menu.exec(panel->mapToGlobal(pos));
}

bool TimelineBlockSync::splitDialogAt(int ms)
{
    if (!m_model || !m_view || !m_undoStack || !m_container)
        return false;
    const AxisPanel::DialogBlock *block = m_container->panel()->findDialogBlockByTime(ms);
    if (!block)
        return false;
    const int row = m_model->rowOf(static_cast<quint64>(block->key));
    if (row < 0)
        return false;
    const SubCtx::SubtitleDialog dialog = m_model->dialogData(row);
    // The block lookup accepts a time on an edge, so edges are refused here. For a line of 1000 to
    // 3000, 2000 gives 1000-2000 and 2001-3000, and 2999 leaves a second part of 3000-3000.
    if (ms <= dialog.start || ms >= dialog.end)
        return false;
    SubCtx::SubtitleDialog first = dialog;
    first.end = ms;
    SubCtx::SubtitleDialog second = dialog;
    second.start = ms + 1;
    m_undoStack->push(new SplitSubtitleCommand(m_view, row, { first, second }));
    return true;
}

void TimelineBlockSync::rebuild()
{
    if (!m_model || !m_container)
        return;
    // The panel refuses a key it already holds, so without this the old blocks would keep their
    // old times and text.
    m_container->panel()->clearDialogBlocks();
    if (m_model->rowCount() > 0)
        addRows(0, m_model->rowCount() - 1);
}

void TimelineBlockSync::addRows(int first, int last)
{
    AxisPanel *panel = m_container->panel();
    for (int row = first; row <= last; ++row)
        panel->addDialogBlock(new AxisPanel::DialogBlock(blockOf(*m_model, row)));
}

void TimelineBlockSync::removeRows(int first, int last)
{
    AxisPanel *panel = m_container->panel();
    // A whole table going at once (a clear or a reload) drops every block in one go.
    if (first == 0 && last == m_model->rowCount() - 1) {
        panel->clearDialogBlocks();
        return;
    }
    for (int row = first; row <= last; ++row)
        panel->removeDialogBlock(static_cast<qint64>(m_model->rowId(row)));
}

void TimelineBlockSync::refreshTexts()
{
    AxisPanel *panel = m_container->panel();
    for (int row = 0; row < m_model->rowCount(); ++row)
        panel->updateDialogBlock(blockOf(*m_model, row));
}

void TimelineBlockSync::onCurrentRowChanged(int row)
{
    // An invalid current index has row -1, so losing the current row leaves the timeline's
    // selection alone.
    if (!m_model || row < 0 || row >= m_model->rowCount())
        return;
    const SubCtx::SubtitleDialog &dialog = m_model->dialogRef(row);
    // A line without times (both 0) is not placed yet: the timeline keeps its selection.
    if (dialog.start == 0 && dialog.end == 0)
        return;
    const qint64 key = static_cast<qint64>(m_model->rowId(row));
    m_container->panel()->setSelectedDialogBlock(key);
    m_container->ensureDialogBlockVisible(key);
}
