#include "SubtitleTable/SubtitleTableView.h"

#include "Core/GlobalSettings.h"
#include "SubtitleTable/SubtitleTableDelegate.h"
#include "SubtitleTable/SubtitleTableHeaderView.h"
#include "SubtitleTableModel.h"
#include "Widgets/LoadingFrame.h"

#include <QCursor>
#include <QKeyEvent>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScrollBar>

namespace {

constexpr int NotSortableColumns[] = {SubtitleTableModel::IndexColumn, SubtitleTableModel::WordSpeedColumn};

// A row is never lower than two text lines.
constexpr int MinimumRowLines = 2;

// How far the scroll-locked view lifts the centred row, in the scroll bar's units.
constexpr int ScrollLockLift = 3;

bool scrollLockSetting()
{
    return GlobalSettings::instance()->setting(GlobalSettings::SubtitleTableScrollLock) == QLatin1String("1");
}

} // namespace

SubtitleTableView::SubtitleTableView(QWidget *parent)
    : QTableView(parent)
{
    setHorizontalHeader(new SubtitleTableHeaderView(Qt::Horizontal, this));

    m_delegate = new SubtitleTableDelegate(this);
    m_delegate->setTableView(this);
    setItemDelegate(m_delegate);
    connect(m_delegate, &SubtitleTableDelegate::editorCommitRequested, this,
            &SubtitleTableView::onEditorCommitRequested);
    connect(m_delegate, &SubtitleTableDelegate::highlightCompiled, viewport(), qOverload<>(&QWidget::update));

    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this,
            &SubtitleTableView::onHorizontalHeaderViewClicked);

    m_model = new SubtitleTableModel(this);
    m_model->setTextSettings(SubtitleTextSettings::fromGlobalSettings());
    connect(m_model, &SubtitleModelBase::dialogDataUpdated, this, &SubtitleTableView::onDialogDataUpdated);

    const QStringList labels = {tr("index"),    tr("from"),       tr("to"),          tr("subtitle"),
                                tr("char count"), tr("word speed"), tr("style"),      tr("duration"),
                                tr("next spacing"), tr("line count")};
    for (int column = 0; column < labels.size(); ++column)
        m_model->setHeaderData(column, Qt::Horizontal, labels.at(column));
    setModel(m_model);
    // Connected after the header's own handler, so the new sections exist.
    // Rows loaded, inserted or re-inserted by an undo all get their height.
    connect(m_model, &QAbstractItemModel::rowsInserted, this, &SubtitleTableView::onRowsInserted);
    const int widths[] = {80, 120, 120, 510, 80, 70, 90, 65, 70, 70};
    for (int column = 0; column < labels.size(); ++column)
        setColumnWidth(column, widths[column]);
    verticalHeader()->setDefaultSectionSize(MinimumRowLines * RowHeightUnit);

    m_lockFrame = new LoadingFrame(this);
    m_lockFrame->setObjectName(QStringLiteral("lockMsgFrame"));
    m_lockFrame->hide();

    m_scrollLock = scrollLockSetting();
    connect(GlobalSettings::instance(), &GlobalSettings::settingChanged, this,
            [this](GlobalSettings::SettingKey key) {
                if (key == GlobalSettings::SubtitleTableScrollLock)
                    m_scrollLock = scrollLockSetting();
                else if (key == GlobalSettings::NoEastAsiaCharCountAsOne)
                    m_model->setTextSettings(SubtitleTextSettings::fromGlobalSettings());
            });
}

SubtitleTableModel *SubtitleTableView::subtitleModel() const
{
    return m_model;
}

void SubtitleTableView::loadSubtitle(const SubCtx::SubtitleData &document)
{
    unlock();
    // The page sets the document's language pair before it loads; the texts
    // are computed once, with it.
    m_model->setTextSettings(SubtitleTextSettings::fromGlobalSettings());
    m_model->load(document); // row heights follow from the insertion
    selectRow(0);
}

void SubtitleTableView::outputSubtitleData(SubCtx::SubtitleData &document) const
{
    m_model->output(document);
}

void SubtitleTableView::clear()
{
    m_model->clearItems();
    m_model->setStartIndex(1);
}

void SubtitleTableView::setStartIndex(int startIndex)
{
    m_model->setStartIndex(startIndex);
}

int SubtitleTableView::currentRow() const
{
    const QModelIndex current = currentIndex();
    return current.isValid() ? current.row() : -1;
}

QList<int> SubtitleTableView::selectedRows() const
{
    QList<int> rows;
    const QModelIndexList selected = selectionModel()->selectedRows(0);
    rows.reserve(selected.size());
    for (const QModelIndex &index : selected) {
        if (!isRowHidden(index.row()))
            rows.append(index.row());
    }
    return rows;
}

void SubtitleTableView::selectRows(int startRow, int endRow)
{
    const int first = qMin(startRow, endRow);
    const int last = qMax(startRow, endRow);
    if (first < 0 || last >= m_model->rowCount()) {
        selectionModel()->clearSelection();
        return;
    }
    const QItemSelection selection(m_model->index(first, 0), m_model->index(last, m_model->columnCount() - 1));
    selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
}

void SubtitleTableView::selectSingleRow(int row)
{
    clearSelection();
    const SelectionMode mode = selectionMode();
    setSelectionMode(SingleSelection);
    selectRow(row);
    setSelectionMode(mode);
}

void SubtitleTableView::scrollToRow(int row, ScrollHint hint)
{
    scrollTo(m_model->index(row, 0), hint);
}

void SubtitleTableView::sortByColumn(int column)
{
    onHorizontalHeaderViewClicked(column);
}

void SubtitleTableView::setSortEnabled(bool enabled)
{
    m_sortEnabled = enabled;
}

void SubtitleTableView::lock()
{
    if (m_locked)
        return;
    m_locked = true;
    setEnabled(false);
    m_lockFrame->show();
    repaint();
}

void SubtitleTableView::unlock()
{
    if (!m_locked)
        return;
    m_locked = false;
    setEnabled(true);
    m_lockFrame->hide();
    repaint();
}

void SubtitleTableView::setLockText(const QString &text)
{
    m_lockFrame->setText(text);
}

bool SubtitleTableView::isLocked() const
{
    return m_locked;
}

void SubtitleTableView::setHighlight(const QList<HighlightHelper::HighlightCondition> &conditions)
{
    m_delegate->setHighlight(conditions);
    viewport()->update();
}

QList<HighlightHelper::HighlightCondition> SubtitleTableView::highlightConditions() const
{
    return m_delegate->highlightConditions();
}

bool SubtitleTableView::isHighlightPending() const
{
    return m_delegate->isHighlightPending();
}

void SubtitleTableView::resetHighlight()
{
    m_delegate->resetHighlight();
    viewport()->update();
}

int SubtitleTableView::rowHeightFor(int row) const
{
    // The line count of the text joined translation first: the line breaks of
    // both sides, plus one line per side that is not empty, less one joint.
    const SubCtx::SubtitleText &text = m_model->dialogRef(row).text;
    int lines = text.translation.count(QLatin1Char('\n')) + text.original.count(QLatin1Char('\n')) + 1;
    if (!text.translation.isEmpty() && !text.original.isEmpty())
        ++lines;
    return qMax(lines, MinimumRowLines) * RowHeightUnit;
}

void SubtitleTableView::adjustHeight(int row)
{
    if (row < 0 || row >= m_model->rowCount())
        return;
    // Setting a section to the size it has still asks the style for the
    // minimum size; the check spares that for the many rows that keep theirs.
    const int height = rowHeightFor(row);
    if (rowHeight(row) != height)
        setRowHeight(row, height);
}

void SubtitleTableView::onDialogDataUpdated(int row, const SubCtx::SubtitleDialog &oldDialog,
                                            const SubCtx::SubtitleDialog &newDialog)
{
    // The height follows the text alone; a time shift of every row leaves
    // the sections as they are.
    if (oldDialog.text.translation == newDialog.text.translation
        && oldDialog.text.original == newDialog.text.original)
        return;
    adjustHeight(row);
}

void SubtitleTableView::onRowsInserted(const QModelIndex &parent, int first, int last)
{
    if (parent.isValid())
        return;
    // New sections have the default height, so only the rows that need more
    // are resized; with the header's updates off each resize is constant
    // time instead of a walk over all sections.
    QHeaderView *header = verticalHeader();
    const int defaultHeight = header->defaultSectionSize();
    const bool updates = header->updatesEnabled();
    header->setUpdatesEnabled(false);
    for (int row = first; row <= last; ++row) {
        const int height = rowHeightFor(row);
        if (height != defaultHeight)
            setRowHeight(row, height);
    }
    header->setUpdatesEnabled(updates);
}

void SubtitleTableView::onHorizontalHeaderViewClicked(int column)
{
    if (!m_sortEnabled || column < 0 || column >= m_model->columnCount())
        return;
    for (int unsortable : NotSortableColumns) {
        if (column == unsortable)
            return;
    }
    if (column == SubtitleTableModel::CharCountColumn) {
        QMenu menu(this);
        QAction *byTranslation = menu.addAction(tr("Sort by translation char count"));
        menu.addAction(tr("Sort by original char count"));
        QAction *chosen = menu.exec(QCursor::pos());
        if (!chosen)
            return;
        const SubCtx::SubtitleScope scope =
            chosen == byTranslation ? SubCtx::TranslationScope : SubCtx::OriginalScope;
        m_lastSortColumn = column;
        m_lastSortOrder = m_model->prepareCharCountSort(scope) ? Qt::DescendingOrder : Qt::AscendingOrder;
        emit sortRequested(column, m_lastSortOrder);
        return;
    }
    if (column == m_lastSortColumn) {
        m_lastSortOrder = m_lastSortOrder == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    } else {
        m_lastSortColumn = column;
        m_lastSortOrder = Qt::AscendingOrder;
    }
    emit sortRequested(column, m_lastSortOrder);
}

void SubtitleTableView::onEditorCommitRequested(QWidget *editor)
{
    commitData(editor);
    closeEditor(editor, QAbstractItemDelegate::NoHint);
}

void SubtitleTableView::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    QTableView::currentChanged(current, previous);
    if (previous.isValid())
        m_model->markCurrent(previous.row(), false);
    if (current.isValid())
        m_model->markCurrent(current.row(), true);
    emit curDialogChanged(current.isValid() ? current.row() : -1);
}

void SubtitleTableView::dataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight,
                                    const QVector<int> &roles)
{
    // The model reports a row's change (its current mark, an edit) over all
    // of the row's columns; the base class repaints the whole viewport for
    // any range wider than one cell, and so does every parent below a
    // viewport that is not opaque. Handing it one cell at a time keeps the
    // repaint to the row (and still refreshes an editor open on a cell).
    if (!topLeft.isValid() || !bottomRight.isValid() || topLeft.row() != bottomRight.row()
        || topLeft.parent() != bottomRight.parent()) {
        QTableView::dataChanged(topLeft, bottomRight, roles);
        return;
    }
    for (int column = topLeft.column(); column <= bottomRight.column(); ++column) {
        const QModelIndex cell = topLeft.sibling(topLeft.row(), column);
        QTableView::dataChanged(cell, cell, roles);
    }
}

void SubtitleTableView::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    if (key != Qt::Key_Home && key != Qt::Key_End) {
        QTableView::keyPressEvent(event);
        return;
    }
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    const int last = m_model->rowCount() - 1;
    if (last < 0)
        return;
    if (modifiers == Qt::NoModifier) {
        const int row = key == Qt::Key_Home ? 0 : last;
        selectRow(row);
    } else if (modifiers == Qt::ShiftModifier) {
        // From the current row; without one there is nothing to extend.
        const int current = currentRow();
        if (current < 0)
            return;
        if (key == Qt::Key_Home)
            selectRows(0, current);
        else
            selectRows(current, last);
    }
}

QModelIndex SubtitleTableView::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers)
{
    // Rows are the unit of the table: the arrows never move between columns.
    if (cursorAction == MoveLeft || cursorAction == MoveRight)
        return QModelIndex();
    return QTableView::moveCursor(cursorAction, modifiers);
}

void SubtitleTableView::scrollTo(const QModelIndex &index, ScrollHint hint)
{
    if (!m_scrollLock) {
        QTableView::scrollTo(index, hint);
        return;
    }
    QTableView::scrollTo(m_model->index(index.row(), 0), PositionAtCenter);
    QScrollBar *bar = verticalScrollBar();
    if (bar->value() < bar->maximum())
        bar->setValue(bar->value() - ScrollLockLift);
}

void SubtitleTableView::paintEvent(QPaintEvent *event)
{
    if (m_locked)
        return;
    QTableView::paintEvent(event);
}

void SubtitleTableView::resizeEvent(QResizeEvent *event)
{
    m_lockFrame->setGeometry(0, 0, width(), height());
    QTableView::resizeEvent(event);
}

void SubtitleTableView::showEvent(QShowEvent *event)
{
    QTableView::showEvent(event);
    if (m_columnsFitted)
        return;
    m_columnsFitted = true;
    // The column widths are those of the design; a header text that needs
    // more (a larger style-sheet font, a longer translation) widens its
    // column once, so no label is cut. The user's own widths stay after that.
    QHeaderView *header = horizontalHeader();
    for (int column = 0; column < header->count(); ++column) {
        const int needed = header->sectionSizeHint(column);
        if (needed > columnWidth(column))
            setColumnWidth(column, needed);
    }
}

void SubtitleTableView::commitData(QWidget *editor)
{
    const auto *textEditor = qobject_cast<QPlainTextEdit *>(editor);
    emit dialogTextCommitted(currentRow(), textEditor ? textEditor->toPlainText() : QString());
}
