/*
 * Loads two subtitle files side by side, lets the user compare, edit and save either one, and
 * mixes both into one file. A file opened by the user is read in the thread pool; its first block
 * of rows goes into the side's model at once and the others over later turns of the event loop,
 * with a serial number per side telling whether a result still counts. Row edits go through one
 * undo stack shared by both sides, followed by a refresh of the right model's differences. Saving,
 * previewing and mixing first call completeHandovers, so that no waiting rows are left out.
 */
#include "MixSubtitleDialog.h"
#include "ui_MixSubtitleDialog.h"

#include "AddNewLinesCommand.h"
#include "Base/SubCtxAssText.h"
#include "Core/DelayTask.h"
#include "Core/FileHelper.h"
#include "Linguist/LanguageHelper.h"
#include "MergeSubtitleCommand.h"
#include "MixSubtitleDelegate.h"
#include "MixSubtitleModel.h"
#include "MixSubtitleTextEditDialog.h"
#include "ModifySubtitleCommand.h"
#include "RemoveLinesCommand.h"
#include "SplitSubtitleCommand.h"
#include "SubtitleEditPage/Editing/SplitSubtitleDialog.h"
#include "SubtitleEditPage/Files/ImportTypeDialog.h"
#include "SubtitleEditPage/Files/PageFileQuestions.h"
#include "SubtitleEditPage/Files/TextFilePreviewDialog.h"
#include "UIHelper.h"
#include "Widgets/MessageWidget.h"
#include "Widgets/ToolQuestions.h"

#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QHeaderView>
#include <QListView>
#include <QMenu>
#include <QMimeData>
#include <QScrollBar>
#include <QShortcut>
#include <QTableView>
#include <QTimer>
#include <QToolTip>
#include <QUndoStack>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

namespace {

// In the order of the model's columns. The loop in init reads ColumnCount entries, so a column
// added to the model needs a width here as well.
const int kColumnWidths[] = {80, 120, 120, 400, 100, 100, 100};

// A function and not a constant, so tr() runs at each call and uses the translation installed by
// then. The order is that of the model's columns.
QStringList headerLabels()
{
    return {MixSubtitleDialog::tr("Index"),         MixSubtitleDialog::tr("Start time"),
            MixSubtitleDialog::tr("End time"),      MixSubtitleDialog::tr("Subtitle"),
            MixSubtitleDialog::tr("Subtitle diff"), MixSubtitleDialog::tr("Start time diff"),
            MixSubtitleDialog::tr("End time diff")};
}

// The texts are stored in the view's model, so the model must be set before this call. It stops at
// the smaller of the two counts: the preview passes 4 and gets the labels from the index to the
// subtitle.
void setHeaders(QTableView *view, int columns)
{
    const QStringList labels = headerLabels();
    for (int i = 0; i < columns && i < labels.size(); ++i)
        view->model()->setHeaderData(i, Qt::Horizontal, labels.at(i));
}

} // namespace

MixSubtitleDialog::MixSubtitleDialog(QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::MixSubtitleDialog>())
{
    ui->setupUi(this);
    // This call replaces the window's flags as a whole, which is why the close button is named
    // next to the minimise and maximise ones.
    setWindowFlags(Qt::Dialog | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    init();
}

// Defaulted here, where the Ui type is complete, since destroying the object held by ui needs its
// full definition.
MixSubtitleDialog::~MixSubtitleDialog() = default;

// The order of the steps matters: the models go into the views first, because setModel gives a
// view a new selection model and its columns. Connecting to the selection models or setting widths
// and headers before that would miss their target.
void MixSubtitleDialog::init()
{
    ui->advQuestionButton->setDescription(tr("Advanced description"));
    m_leftModel = new MixSubtitleModel(this);
    m_rightModel = new MixSubtitleModel(this);
    // The right side shows its differences against the left.
    m_rightModel->setCounterpart(m_leftModel);
    ui->leftSubTable->setModel(m_leftModel);
    ui->rightSubTable->setModel(m_rightModel);
    m_tooltipTask = new DelayTask(DelayTask::Restart, this);
    m_tooltipTask->setDelayTime(500);
    m_undoStack = new QUndoStack(this);

    // A fresh stack emits no canUndoChanged or canRedoChanged, so the connections below would
    // leave the buttons enabled until the first edit.
    ui->undoButton->setEnabled(false);
    ui->redoButton->setEnabled(false);
    connect(m_undoStack, &QUndoStack::canUndoChanged, ui->undoButton, &QWidget::setEnabled);
    connect(m_undoStack, &QUndoStack::canRedoChanged, ui->redoButton, &QWidget::setEnabled);

    // The two tables scroll together, row for row, and share the current row.
    QScrollBar *leftBar = ui->leftSubTable->verticalScrollBar();
    QScrollBar *rightBar = ui->rightSubTable->verticalScrollBar();
    // The pair of connections does not run in circles, because a scroll bar emits valueChanged
    // only when its value really changes.
    connect(leftBar, &QScrollBar::valueChanged, rightBar, &QScrollBar::setValue);
    connect(rightBar, &QScrollBar::valueChanged, leftBar, &QScrollBar::setValue);
    auto follow = [](QTableView *from, QTableView *to) {
        const int row = UIHelper::currentRowOfTableView(from);
        // Selecting in one table triggers the handler of the other, and the comparison of the two
        // rows ends that echo. With 10 rows here and 6 there, choosing row 8 leaves the shorter
        // table's selection alone.
        if (row >= 0 && row != UIHelper::currentRowOfTableView(to) && row < to->model()->rowCount())
            to->selectRow(row);
    };
    connect(ui->leftSubTable->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this, follow] { follow(ui->leftSubTable, ui->rightSubTable); });
    connect(ui->rightSubTable->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this, follow] { follow(ui->rightSubTable, ui->leftSubTable); });

    for (QTableView *view : {ui->leftSubTable, ui->rightSubTable}) {
        view->setAcceptDrops(true);
        view->viewport()->setAcceptDrops(true);
        // Both the view and its viewport are watched, since mouse and drop events of a scroll area
        // arrive at the viewport.
        view->installEventFilter(this);
        view->viewport()->installEventFilter(this);
        // Without tracking, move events come only while a button is held, and hovering would not
        // bring up the tooltip made in eventFilter.
        view->viewport()->setMouseTracking(true);
        view->setItemDelegate(new MixSubtitleDelegate(view));
        connect(view, &QTableView::doubleClicked, this, &MixSubtitleDialog::onTableViewDoubleClicked);
        // Qt emits this signal only while the view's context menu policy is Qt::CustomContextMenu.
        connect(view, &QWidget::customContextMenuRequested, this,
                &MixSubtitleDialog::onTableViewContextMenuRequested);
        setHeaders(view, MixSubtitleModel::ColumnCount);
        for (int i = 0; i < MixSubtitleModel::ColumnCount; ++i)
            view->setColumnWidth(i, kColumnWidths[i]);
        // The difference columns start hidden on both sides; updateAdvancedState, called at the
        // end of init, shows them on the right side when the advanced box is ticked.
        for (int i = MixSubtitleModel::SimilarityColumn; i < MixSubtitleModel::ColumnCount; ++i)
            view->setColumnHidden(i, true);
        // The last shown column takes the rest of the width, so no bare header is left.
        view->horizontalHeader()->setStretchLastSection(true);
    }

    // mixSubtitles casts the combo indexes straight to its option enums, so the entries here and
    // in the two combos below must keep the order of the enum values.
    const QStringList selections{tr("All"), tr("Translation"), tr("Original"), tr("Only leading ass code"),
                                 tr("None")};
    for (QComboBox *combo : {ui->leftSelectionCombo, ui->rightSelectionCombo, ui->timesCombo, ui->mixModeCombo})
        combo->setView(new QListView(combo));
    ui->leftSelectionCombo->addItems(selections);
    ui->rightSelectionCombo->addItems(selections);
    ui->timesCombo->addItems({tr("Left subtitle"), tr("Right subtitle")});
    ui->mixModeCombo->addItems({tr("Left subtitle up"), tr("Left subtitle down")});

    // With the window context a handler runs whichever widget of the window has the focus. The
    // copy, delete and paste handlers therefore ask focusedTable for their table and do nothing
    // when neither has it.
    auto shortcut = [this](QKeySequence::StandardKey key, auto handler) {
        auto *item = new QShortcut(QKeySequence(key), this);
        item->setContext(Qt::WindowShortcut);
        connect(item, &QShortcut::activated, this, handler);
    };
    // The buttons' enabled state mirrors the undo stack. Outside the advanced mode they are hidden
    // but not disabled, so the keys still undo and redo there.
    shortcut(QKeySequence::Undo, [this] {
        if (ui->undoButton->isEnabled())
            undoOrRedo(true);
    });
    shortcut(QKeySequence::Redo, [this] {
        if (ui->redoButton->isEnabled())
            undoOrRedo(false);
    });
    shortcut(QKeySequence::Copy, [this] {
        if (QTableView *view = focusedTable())
            copyTableItems(view);
    });
    shortcut(QKeySequence::Delete, [this] {
        if (QTableView *view = focusedTable())
            deleteTableItems(view);
    });
    shortcut(QKeySequence::Paste, [this] {
        if (QTableView *view = focusedTable())
            pasteTableItems(view);
    });
    updateAdvancedState();
}

MixSubtitleModel *MixSubtitleDialog::model(Side side) const
{
    return side == LeftSide ? m_leftModel : m_rightModel;
}

QTableView *MixSubtitleDialog::table(Side side) const
{
    return side == LeftSide ? ui->leftSubTable : ui->rightSubTable;
}

// Any view other than the right table counts as the left side, so pass one of the two tables only.
MixSubtitleDialog::Side MixSubtitleDialog::sideOf(const QTableView *view) const
{
    return view == ui->rightSubTable ? RightSide : LeftSide;
}

QTableView *MixSubtitleDialog::focusedTable() const
{
    if (ui->leftSubTable->hasFocus())
        return ui->leftSubTable;
    if (ui->rightSubTable->hasFocus())
        return ui->rightSubTable;
    return nullptr;
}

void MixSubtitleDialog::on_leftBrowseButton_clicked()
{
    const QString path = QFileDialog::getOpenFileName(this, tr("Open"), QString(),
                                                      PageFileQuestions::fileFilter(QStringLiteral("SrtAssTextFileFilter")));
    if (!path.isEmpty())
        askAndLoad(LeftSide, path);
}

void MixSubtitleDialog::on_rightBrowseButton_clicked()
{
    const QString path = QFileDialog::getOpenFileName(this, tr("Open"), QString(),
                                                      PageFileQuestions::fileFilter(QStringLiteral("SrtAssTextFileFilter")));
    if (!path.isEmpty())
        askAndLoad(RightSide, path);
}

// Cancelling the preview loads nothing and leaves the side as it was, while cancelling the import
// type question still starts the read.
void MixSubtitleDialog::askAndLoad(Side side, const QString &path)
{
    SubtitleCompare::ReadChoice choice;
    {
        // The enclosing block destroys the preview before the import question opens or the read
        // begins.
        TextFilePreviewDialog preview(path, this);
        if (preview.exec() != QDialog::Accepted)
            return;
        choice.codecName = preview.selectedCodecName();
        choice.translation = preview.selectedSubtitleTranslation();
    }
    if (FileHelper::isTextFile(path)) {
        ImportTypeDialog importType(this);
        importType.exec();
        choice.textParseMode = importType.parseMode(); // 0, one line each, when cancelled
    }
    // The file is read in the thread pool; the window stays usable, and
    // the end is told when the side holds it.
    m_reportedSerial[side] = readSide(side, path, choice);
}

// The blocking way to load a side, without questions or messages. On failure it returns before
// m_readSerial is raised, so the side keeps its rows and a pool read still under way keeps its
// claim. The optional warning receives the error on failure and the read's own warning, possibly
// empty, on success.
bool MixSubtitleDialog::loadSide(Side side, const QString &path, const SubtitleCompare::ReadChoice &choice,
                                 QString *warning)
{
    SubtitleCompare::ReadOutcome outcome;
    QString error;
    if (!SubtitleCompare::readSide(path, choice, outcome, &error)) {
        if (warning)
            *warning = error;
        return false;
    }
    // A read still running in the pool is older than this one.
    m_appliedSerial[side] = ++m_readSerial[side];
    // All rows go in at once here, without a handover, and sideRead is not emitted.
    applySide(side, path, choice, outcome);
    if (warning)
        *warning = outcome.warning;
    return true;
}

namespace {

// Rows per block of a handover, and the time one turn of the event loop
// gives the blocks of both sides: with the views' repaint after it, a turn
// stays inside one frame however fast the machine is.
constexpr int kHandoverRows = 1024;
// Three milliseconds. The time is looked at between rounds, so a round of one block per side that
// has begun is finished even if it runs past the limit.
constexpr qint64 kHandoverBudgetNs = 3000000;

} // namespace

// Returns the read's serial at once; the result comes later, in the window's thread, through the
// watcher. If reads 4 and 5 of a side overlap, m_readSerial is 5 by the time 4 ends, so the result
// of 4 is dropped whichever of them finishes first.
int MixSubtitleDialog::readSide(Side side, const QString &path, const SubtitleCompare::ReadChoice &choice)
{
    const int serial = ++m_readSerial[side];
    struct Read
    {
        bool ok = false;
        QString error;
        SubtitleCompare::ReadOutcome outcome;
        QVector<QList<SubCtx::SubtitleDialog>> blocks; // the rows after the first block
    };
    auto *watcher = new QFutureWatcher<Read>(this);
    connect(watcher, &QFutureWatcher<Read>::finished, this, [this, watcher, side, serial, path, choice] {
        // Deferred, because this code runs inside the watcher's own signal, and placed first so
        // that the early returns below free the watcher too.
        watcher->deleteLater();
        if (serial != m_readSerial[side])
            return; // superseded by a later read of the side
        Read read = watcher->result();
        if (!read.ok) {
            // applySide is not reached for a failed read, so the path field and the undo history
            // stay as they are.
            finishRead(side, serial, false, read.error);
            return;
        }
        // This has to come before the handover: it replaces the side's rows with the first block,
        // and the handover only appends to them.
        applySide(side, path, choice, read.outcome);
        startHandover(side, serial, std::move(read.blocks), read.outcome.warning);
    });
    // Path and choice are captured by value because this part runs in another thread. It must not
    // touch the widgets or the models; it only fills the Read that the watcher hands back.
    watcher->setFuture(QtConcurrent::run([path, choice] {
        Read read;
        read.ok = SubtitleCompare::readSide(path, choice, read.outcome, &read.error);
        QList<SubCtx::SubtitleDialog> &dialogs = read.outcome.document.dialogs;
        // A file of up to 1024 rows stays whole in the document and leaves the blocks empty, which
        // makes startHandover finish the read at once.
        if (!read.ok || dialogs.size() <= kHandoverRows)
            return read;
        // The blocks are made here, with the emphasis tags the side's model
        // takes out of loaded lines already gone, so that the window's turns
        // only put rows in.
        for (int first = kHandoverRows; first < dialogs.size(); first += kHandoverRows) {
            // With 2500 rows the loop makes two blocks, rows 1024 to 2047 and rows 2048 to 2499,
            // the last one holding 452 rows.
            QList<SubCtx::SubtitleDialog> block = dialogs.mid(first, kHandoverRows);
            for (SubCtx::SubtitleDialog &dialog : block)
                SubCtx::clearHtmlTags(dialog);
            read.blocks.append(std::move(block));
        }
        // Cut off only after the blocks were copied out. The document keeps rows 0 to 1023, which
        // applySide loads, so no row is put in twice.
        dialogs.erase(dialogs.begin() + kHandoverRows, dialogs.end());
        return read;
    }));
    return serial;
}

// Queues the rows that follow the first block, or ends the read if there are none. Expects that
// applySide has already loaded the first block of the same read.
void MixSubtitleDialog::startHandover(Side side, int serial, QVector<QList<SubCtx::SubtitleDialog>> blocks,
                                      const QString &warning)
{
    if (blocks.isEmpty()) {
        finishRead(side, serial, true, warning);
        return;
    }
    // The final row count: for the file of 2500 rows, 1024 already in the model plus 1024 and 452
    // waiting. It is reserved in one go before the blocks arrive.
    int rows = model(side)->rowCount();
    for (const QList<SubCtx::SubtitleDialog> &block : blocks)
        rows += block.size();
    model(side)->reserveRows(rows);
    // Writing over the side's slot also drops what an earlier read may have left there. A serial
    // of 0 in the slot means that no handover is under way.
    Handover &handover = m_handover[side];
    handover.serial = serial;
    handover.blocks = std::move(blocks);
    handover.next = 0;
    handover.warning = warning;
    scheduleHandovers();
}

// The flag keeps a single timer pending, even when both sides ask for a turn. The zero timeout
// returns to the event loop first, so input and repaints get their chance between turns.
void MixSubtitleDialog::scheduleHandovers()
{
    if (m_handoverScheduled)
        return;
    m_handoverScheduled = true;
    QTimer::singleShot(0, this, &MixSubtitleDialog::continueHandovers);
}

void MixSubtitleDialog::continueHandovers()
{
    // Cleared before any work, so that scheduleHandovers below can order the next turn.
    m_handoverScheduled = false;
    // Both sides share one turn's time, a block each in turn, so the turn
    // is as long with two files arriving as with one.
    QElapsedTimer spent;
    spent.start();
    bool progressed = true;
    // The progress flag ends the loop once neither side has a block left; without it the loop
    // would spin until the time is used up.
    while (progressed && spent.nsecsElapsed() < kHandoverBudgetNs) {
        progressed = false;
        for (const Side side : {LeftSide, RightSide}) {
            if (m_handover[side].serial != 0 && m_handover[side].serial != m_readSerial[side])
                m_handover[side] = Handover(); // a later read of the side replaces these rows
            if (m_handover[side].serial != 0 && handOverBlock(side))
                progressed = true;
        }
    }
    for (const Side side : {LeftSide, RightSide}) {
        Handover &handover = m_handover[side];
        if (handover.serial == 0)
            continue;
        // Blocks are left because the time ran out, so this side goes on in the next turn.
        if (handover.next < handover.blocks.size()) {
            scheduleHandovers();
            continue;
        }
        const int serial = handover.serial;
        const QString warning = handover.warning;
        // The slot is emptied before finishRead, which emits a signal and may show a message. Code
        // run from there finds no finished handover to end a second time, and a new handover it
        // starts is not wiped out afterwards.
        handover = Handover();
        finishRead(side, serial, true, warning);
    }
}

// Moves one waiting block to the end of the side's model. Returns false when none is left, which
// both the timed loop and completeHandovers use as their stop.
bool MixSubtitleDialog::handOverBlock(Side side)
{
    Handover &handover = m_handover[side];
    if (handover.next >= handover.blocks.size())
        return false;
    MixSubtitleModel *target = model(side);
    // The end is asked anew for each block, because the user may have inserted or removed rows
    // between two turns.
    const int first = target->rowCount();
    target->insertDialogs(first, handover.blocks.at(handover.next));
    // The block's rows are released here, while the emptied entry stays in the vector so that the
    // next index keeps its meaning.
    handover.blocks[handover.next].clear();
    ++handover.next;
    updateDifferences(first);
    return true;
}

// Puts in the waiting blocks of both sides now, without a time limit, for callers that need whole
// documents. It does not wait for a read still running in the pool. A timer already pending later
// finds the slots at serial 0 and does nothing.
void MixSubtitleDialog::completeHandovers()
{
    for (const Side side : {LeftSide, RightSide}) {
        Handover &handover = m_handover[side];
        const int serial = handover.serial;
        if (serial == 0)
            continue;
        if (serial != m_readSerial[side]) {
            handover = Handover();
            continue;
        }
        while (handOverBlock(side)) {
        }
        const QString warning = handover.warning;
        handover = Handover();
        finishRead(side, serial, true, warning);
    }
}

// The common end of pool reads that were not superseded, failed ones included. The signal goes out
// for each of them, but the message only for the read that askAndLoad started last on that side,
// and only if it failed or came with a warning.
void MixSubtitleDialog::finishRead(Side side, int serial, bool ok, const QString &message)
{
    m_appliedSerial[side] = serial;
    emit sideRead(side, serial, ok, message);
    if (serial != m_reportedSerial[side] || (ok && message.isEmpty()))
        return;
    ToolQuestions::tell(this, ok ? message : tr("The file could not be read: %1").arg(message));
}

// Replaces a side's content with a freshly read document, or with its first block when a handover
// follows. The caller must have checked that the read is still the current one.
void MixSubtitleDialog::applySide(Side side, const QString &path, const SubtitleCompare::ReadChoice &choice,
                                  SubtitleCompare::ReadOutcome &outcome)
{
    MixSubtitleModel *target = model(side);
    target->setSubtitleTranslation(choice.translation);
    // The commands on the stack refer to rows that are about to be replaced. As both sides share
    // the stack, loading one side also ends the undo history of the other.
    m_undoStack->clear();
    target->load(outcome.document);
    (side == LeftSide ? ui->leftSubFileEdit : ui->rightSubFileEdit)->setText(QDir::toNativeSeparators(path));
    updateSubtitleSummary(side);
    updateDifferences(0);
    // A warning marks a file read only in part. saveSide then refuses to write over that file,
    // until saveSideAs stores the rows elsewhere or another load resets the mark.
    m_readInPart[side] = !outcome.warning.isEmpty();
}

void MixSubtitleDialog::updateSubtitleSummary(Side side)
{
    const SubCtx::SubtitleTranslation pair = model(side)->subtitleTranslation();
    auto nameOf = [](int language) {
        LanguageHelper::LanguageDescriptor descriptor;
        return LanguageHelper::instance()->findLanguageDescriptor(Common::Language(language), descriptor)
                   ? descriptor.name
                   : QString();
    };
    // A translation language of -1 means that translations are ignored. A language the helper does
    // not know gives an empty name.
    const QString translation = pair.translationLanguage == -1 ? tr("Ignored") : nameOf(pair.translationLanguage);
    const QString order = pair.translationFirst ? tr("Translation line first") : tr("Original line first");
    (side == LeftSide ? ui->leftStatusLabel : ui->rightStatusLabel)
        ->setText(tr("Original: %1 Translation: %2").arg(nameOf(pair.originalLanguage), translation)
                  + QStringLiteral("   ") + order);
}

// The right model alone has a counterpart, so an edit on the left is refreshed there too. Use this
// after rows were inserted or removed: those below have moved and now face different partners.
void MixSubtitleDialog::updateDifferences(int fromRow)
{
    m_rightModel->refreshDifferences(fromRow);
}

// Enough for an edit that keeps the number of rows, since the pairing of the other rows does not
// change.
void MixSubtitleDialog::updateDifferenceOfRow(int row)
{
    m_rightModel->refreshDifferences(row, row);
}

void MixSubtitleDialog::on_advancedCheck_toggled(bool)
{
    updateAdvancedState();
}

void MixSubtitleDialog::updateAdvancedState()
{
    const bool advanced = ui->advancedCheck->isChecked();
    // Only the right table is switched, because the left model has no counterpart to differ from.
    for (int i = MixSubtitleModel::SimilarityColumn; i < MixSubtitleModel::ColumnCount; ++i)
        ui->rightSubTable->setColumnHidden(i, !advanced);
    // Hiding the times combo does not reset it: mixSubtitles reads its choice in either mode.
    for (QWidget *widget : std::initializer_list<QWidget *>{
             ui->leftInsertBeforeButton, ui->leftInsertAfterButton, ui->leftRemoveButton, ui->rightInsertBeforeButton,
             ui->rightInsertAfterButton, ui->rightRemoveButton, ui->copyToRightButton, ui->copyToLeftButton,
             ui->timesLabel, ui->timesCombo, ui->undoButton, ui->redoButton})
        widget->setVisible(advanced);
}

// Adds an empty row next to the first listed selected row, copying that row's remaining data such
// as its times. With row 4 selected the new row becomes row 4 or, when inserted after, row 5.
void MixSubtitleDialog::insertRow(Side side, bool after)
{
    QTableView *view = table(side);
    const QList<int> rows = UIHelper::selectedRowsOfTableView(view);
    if (rows.isEmpty())
        return;
    const int first = rows.first();
    SubCtx::SubtitleDialog copy = model(side)->dialogData(first);
    copy.id = 0;
    // The tag makes MixSubtitleDelegate paint the new row in the tag colour.
    copy.tag = 1;
    copy.text = SubCtx::SubtitleText();
    copy.textHistory.clear();
    // push runs the command's redo at once, so the refresh that follows already sees the changed
    // rows. The other edits in this class rely on the same order.
    m_undoStack->push(new AddNewLinesCommand(view, after ? first + 1 : first, {copy}));
    updateDifferences(first);
}

void MixSubtitleDialog::on_leftInsertBeforeButton_clicked() { insertRow(LeftSide, false); }
void MixSubtitleDialog::on_leftInsertAfterButton_clicked() { insertRow(LeftSide, true); }
void MixSubtitleDialog::on_rightInsertBeforeButton_clicked() { insertRow(RightSide, false); }
void MixSubtitleDialog::on_rightInsertAfterButton_clicked() { insertRow(RightSide, true); }
void MixSubtitleDialog::on_leftRemoveButton_clicked() { deleteTableItems(ui->leftSubTable); }
void MixSubtitleDialog::on_rightRemoveButton_clicked() { deleteTableItems(ui->rightSubTable); }

void MixSubtitleDialog::deleteTableItems(QTableView *view)
{
    const QList<int> rows = UIHelper::selectedRowsOfTableView(view);
    if (rows.isEmpty())
        return;
    m_undoStack->push(new RemoveLinesCommand(view, rows));
    // From the lowest changed row: a selection listed out of order would
    // leave stale cells between its first entry and its lowest row.
    updateDifferences(*std::min_element(rows.begin(), rows.end()));
}

// Overwrites the current row of the other table and inserts nothing. The two current rows may have
// different numbers, and without one on either side nothing happens.
void MixSubtitleDialog::copyAcross(Side from)
{
    QTableView *source = table(from);
    QTableView *target = table(from == LeftSide ? RightSide : LeftSide);
    const int sourceRow = UIHelper::currentRowOfTableView(source);
    const int targetRow = UIHelper::currentRowOfTableView(target);
    if (sourceRow < 0 || targetRow < 0)
        return;
    m_undoStack->push(new ModifySubtitleCommand(target, {targetRow}, {model(from)->dialogData(sourceRow)}));
    updateDifferenceOfRow(targetRow);
}

void MixSubtitleDialog::on_copyToRightButton_clicked() { copyAcross(LeftSide); }
void MixSubtitleDialog::on_copyToLeftButton_clicked() { copyAcross(RightSide); }

// Keeps the current row alone, even with several selected, in a member of the dialog and not in
// the system clipboard. Both tables use that member, so a row copied on the left can be pasted on
// the right.
void MixSubtitleDialog::copyTableItems(QTableView *view)
{
    const int row = UIHelper::currentRowOfTableView(view);
    if (row < 0)
        return;
    m_clipboardDialog = model(sideOf(view))->dialogData(row);
    m_hasClipboardDialog = true;
}

// Replaces the current row with the copied one. The flag tells an empty clipboard from a copied
// row that has no text.
void MixSubtitleDialog::pasteTableItems(QTableView *view)
{
    const int row = UIHelper::currentRowOfTableView(view);
    if (!m_hasClipboardDialog || row < 0)
        return;
    m_undoStack->push(new ModifySubtitleCommand(view, {row}, {m_clipboardDialog}));
    updateDifferenceOfRow(row);
}

void MixSubtitleDialog::onTableViewDoubleClicked(const QModelIndex &index)
{
    // Both tables are connected to this slot, so the sender tells which one was clicked; a direct
    // call has no sender and does nothing.
    auto *view = qobject_cast<QTableView *>(sender());
    if (!view || !index.isValid())
        return;
    MixSubtitleModel *side = model(sideOf(view));
    const int row = index.row();
    if (index.column() == MixSubtitleModel::SubtitleColumn) {
        MixSubtitleTextEditDialog editor(this);
        // The whole row is taken and only its text exchanged, because the command puts a complete
        // row back.
        SubCtx::SubtitleDialog dialog = side->dialogData(row);
        editor.setSubtitleText(dialog.text);
        if (editor.exec() != QDialog::Accepted)
            return;
        dialog.text = editor.subtitleText();
        m_undoStack->push(new ModifySubtitleCommand(view, {row}, {dialog}));
        updateDifferenceOfRow(row);
    } else if (index.column() == MixSubtitleModel::IndexColumn) {
        // A mark for the user's own eye: outside the undo history.
        side->setTag(row, side->tag(row) == 0 ? 1 : 0);
    }
}

void MixSubtitleDialog::onTableViewContextMenuRequested(const QPoint &pos)
{
    auto *view = qobject_cast<QTableView *>(sender());
    if (!view)
        return;
    QMenu menu(this);
    menu.addAction(tr("&Copy"), this, [this, view] { copyTableItems(view); }, QKeySequence::Copy);
    menu.addAction(tr("Paste"), this, [this, view] { pasteTableItems(view); }, QKeySequence::Paste);
    menu.addAction(tr("&Delete"), this, [this, view] { deleteTableItems(view); }, QKeySequence::Delete);
    menu.addSeparator();
    menu.addAction(tr("Split dialog"), this, [this, view] { splitRow(view); });
    menu.addAction(tr("Merge to single"), this, [this, view] { mergeRows(view, MergeSubtitleCommand::OneLine); });
    menu.addAction(tr("Merge to multi"), this, [this, view] { mergeRows(view, MergeSubtitleCommand::SeveralLines); });
    // A scroll area reports this position relative to its viewport, so the viewport does the
    // mapping; the view itself would be off by the header's height. exec blocks until the menu
    // closes, which lets the menu live on the stack.
    menu.exec(view->viewport()->mapToGlobal(pos));
}

void MixSubtitleDialog::splitRow(QTableView *view)
{
    const int row = UIHelper::currentRowOfTableView(view);
    if (row < 0)
        return;
    const SubCtx::SubtitleDialog dialog = model(sideOf(view))->dialogData(row);
    SplitSubtitleDialog splitter(this);
    splitter.setSubtitleText(dialog.text);
    if (splitter.exec() != QDialog::Accepted)
        return;
    const QList<SubCtx::SubtitleDialog> pieces = SubtitleCompare::splitRow(dialog, splitter.splittedSubtitleTexts());
    // No pieces means that there is nothing to replace the row with, so the row and the undo
    // history stay as they are.
    if (pieces.isEmpty())
        return;
    m_undoStack->push(new SplitSubtitleCommand(view, row, pieces));
    updateDifferences(row);
}

// Needs two selected rows or more. The mode is passed on unchanged and must be one of
// MergeSubtitleCommand's constants, as the context menu gives it.
void MixSubtitleDialog::mergeRows(QTableView *view, int mode)
{
    const QList<int> rows = UIHelper::selectedRowsOfTableView(view);
    if (rows.size() < 2)
        return;
    m_undoStack->push(new MergeSubtitleCommand(view, rows, mode));
    updateDifferences(*std::min_element(rows.begin(), rows.end()));
}

void MixSubtitleDialog::undoOrRedo(bool undo)
{
    if (undo)
        m_undoStack->undo();
    else
        m_undoStack->redo();
    // The stack does not tell which side or row the command changed, so the differences are
    // refreshed from the top.
    updateDifferences(0);
}

void MixSubtitleDialog::on_undoButton_clicked() { undoOrRedo(true); }
void MixSubtitleDialog::on_redoButton_clicked() { undoOrRedo(false); }

// Writes the side back to the path in its field, without asking. Returns false with the reason in
// error, which may be null here.
bool MixSubtitleDialog::saveSide(Side side, QString *error)
{
    // Without this, a save made during a handover would write only the rows that have arrived, for
    // example 1024 of 2500.
    completeHandovers();
    const QString path = QDir::fromNativeSeparators(
        (side == LeftSide ? ui->leftSubFileEdit : ui->rightSubFileEdit)->text());
    if (m_readInPart[side]) {
        if (error)
            *error = tr("%1 was read only in part, and saving over it would lose the lines that were not read. "
                        "Save the side under another name.")
                         .arg(QDir::toNativeSeparators(path));
        return false;
    }
    SubCtx::SubtitleData document;
    model(side)->output(document);
    return SubtitleCompare::saveSide(path, document, model(side)->subtitleTranslation(), error);
}

bool MixSubtitleDialog::saveSideAs(Side side, const QString &path, QString *error)
{
    completeHandovers();
    QLineEdit *pathEdit = side == LeftSide ? ui->leftSubFileEdit : ui->rightSubFileEdit;
    const QFileInfo own(QDir::fromNativeSeparators(pathEdit->text()));
    const QFileInfo chosen(path);
    // Canonical paths make two spellings of one file equal, links included. Both files must exist
    // for this, because canonicalFilePath is empty for a missing file and two missing ones would
    // count as the same.
    const bool ownFile = chosen.exists() && own.exists() && chosen.canonicalFilePath() == own.canonicalFilePath();
    if (m_readInPart[side] && ownFile)
        return saveSide(side, error); // refused with its reason
    SubCtx::SubtitleData document;
    model(side)->output(document);
    if (!SubtitleCompare::saveSide(path, document, model(side)->subtitleTranslation(), error))
        return false;
    // After a successful write the new file becomes the side's own, so later saves go there and
    // the mark of a partial read no longer applies. A failed write returns earlier and changes
    // neither.
    pathEdit->setText(QDir::toNativeSeparators(path));
    m_readInPart[side] = false;
    return true;
}

void MixSubtitleDialog::saveSideAndReport(Side side)
{
    QString error;
    // A side read only in part goes straight to the choice of another name. If the user picks the
    // side's own file all the same, saveSideAs refuses and the reason is shown.
    if (m_readInPart[side]) {
        const QString path = QFileDialog::getSaveFileName(
            this, tr("Save As"), QString(), PageFileQuestions::fileFilter(QStringLiteral("SrtAssFileFilter")));
        if (path.isEmpty())
            return;
        if (!saveSideAs(side, path, &error)) {
            ToolQuestions::tell(this, tr("The file was not saved: %1").arg(error));
            return;
        }
        showToastMessage(this, tr("Save successfully."), QSize(200, 80), 3000);
        return;
    }
    if (!saveSide(side, &error)) {
        ToolQuestions::tell(this, tr("The file was not saved: %1").arg(error));
        return;
    }
    showToastMessage(this, tr("Save successfully."), QSize(200, 80), 3000);
}

void MixSubtitleDialog::on_leftSaveFileButton_clicked() { saveSideAndReport(LeftSide); }
void MixSubtitleDialog::on_rightSaveFileButton_clicked() { saveSideAndReport(RightSide); }

bool MixSubtitleDialog::timesIdentical() const
{
    return SubtitleCompare::timesIdentical(m_leftModel->dialogs(), m_rightModel->dialogs());
}

// Builds the mix from the rows now in the models and the combos' current choices. Being const it
// cannot finish a handover itself, so callers run completeHandovers first, as the preview and
// mixTo do.
SubCtx::SubtitleData MixSubtitleDialog::mixSubtitles() const
{
    SubtitleCompare::MixOptions options;
    options.leftSelection = SubtitleCompare::Selection(ui->leftSelectionCombo->currentIndex());
    options.rightSelection = SubtitleCompare::Selection(ui->rightSelectionCombo->currentIndex());
    options.times = SubtitleCompare::TimesSource(ui->timesCombo->currentIndex());
    options.mode = SubtitleCompare::MixMode(ui->mixModeCombo->currentIndex());
    SubCtx::SubtitleData left;
    m_leftModel->output(left);
    // The left side goes in as a whole document and the right one as its rows, so anything besides
    // rows can come from the left file alone.
    return SubtitleCompare::mix(left, m_leftModel->subtitleTranslation().translationFirst, m_rightModel->dialogs(),
                                m_rightModel->subtitleTranslation().translationFirst, options);
}

void MixSubtitleDialog::on_previewButton_clicked()
{
    completeHandovers();
    QDialog preview(this);
    preview.setWindowTitle(tr("Mix preview"));
    preview.setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint);
    preview.resize(800, 600);
    auto *layout = new QVBoxLayout(&preview);
    auto *view = new QTableView(&preview);
    layout->addWidget(view);
    view->setShowGrid(false);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->verticalHeader()->setDefaultSectionSize(40);
    view->verticalHeader()->setVisible(false);
    // A child of the preview dialog, so the mixed copy goes away with it and neither side is
    // changed.
    auto *mixed = new MixSubtitleModel(&preview);
    mixed->load(mixSubtitles());
    view->setModel(mixed);
    // Has to follow setModel, since the labels are written into the view's model. Four columns are
    // set up here and the difference columns are hidden below.
    setHeaders(view, 4);
    const int widths[] = {70, 120, 120, 400};
    for (int i = 0; i < 4; ++i)
        view->setColumnWidth(i, widths[i]);
    for (int i = MixSubtitleModel::SimilarityColumn; i < MixSubtitleModel::ColumnCount; ++i)
        view->setColumnHidden(i, true);
    const int current = UIHelper::currentRowOfTableView(ui->leftSubTable);
    if (current >= 0)
        view->selectRow(current);
    preview.exec();
}

// Asks nothing and checks nothing about the sides; the tests for loaded files and identical times
// are in on_mixButton_clicked.
bool MixSubtitleDialog::mixTo(const QString &path, QString *error)
{
    completeHandovers();
    return SubtitleCompare::writeMix(path, mixSubtitles(), error);
}

void MixSubtitleDialog::on_mixButton_clicked()
{
    // Must come before the comparison of the times, or two equal files could look different while
    // one still has rows waiting.
    completeHandovers();
    // applySide fills these fields, so an empty one means that no file has been loaded on that
    // side.
    if (ui->leftSubFileEdit->text().isEmpty() || ui->rightSubFileEdit->text().isEmpty()) {
        ToolQuestions::tell(this, tr("Please load both subtitle files!"));
        return;
    }
    // In the advanced mode differing times are accepted, and the times combo, visible only there,
    // says which side's times to use.
    if (!ui->advancedCheck->isChecked() && !timesIdentical()) {
        ToolQuestions::tell(this, tr("The times are not identical, you can turn on the advanced option and process."));
        return;
    }
    const QString path = QFileDialog::getSaveFileName(this, tr("Save"), QString(),
                                                      PageFileQuestions::fileFilter(QStringLiteral("SrtAssFileFilter")));
    if (path.isEmpty())
        return;
    QString error;
    if (!mixTo(path, &error)) {
        ToolQuestions::tell(this, tr("The mixed file was not written: %1").arg(error));
        return;
    }
    FileHelper::showInExplorer(path);
}

void MixSubtitleDialog::on_closeButton_clicked()
{
    close();
}

bool MixSubtitleDialog::eventFilter(QObject *watched, QEvent *event)
{
    QTableView *view = nullptr;
    // Finds the table that the event belongs to, whether it reached the view or its viewport;
    // events of other objects go to the base class.
    for (QTableView *candidate : {ui->leftSubTable, ui->rightSubTable})
        if (watched == candidate || watched == candidate->viewport())
            view = candidate;
    if (!view)
        return QDialog::eventFilter(watched, event);

    switch (event->type()) {
    case QEvent::DragEnter: {
        auto *drag = static_cast<QDragEnterEvent *>(event);
        // Anything with URLs is accepted at this point; the kind of file is tested when it is
        // dropped.
        if (drag->mimeData()->hasUrls()) {
            drag->acceptProposedAction();
            return true;
        }
        break;
    }
    case QEvent::Drop: {
        auto *drop = static_cast<QDropEvent *>(event);
        const QList<QUrl> urls = drop->mimeData()->urls();
        if (!urls.isEmpty()) {
            // Only the first of several dropped files is used. A URL that is not local gives an
            // empty path and is left to the default handling.
            const QString path = urls.first().toLocalFile();
            if (!path.isEmpty() && (FileHelper::isSubtitleFile(path) || FileHelper::isTextFile(path))) {
                askAndLoad(sideOf(view), path);
                return true;
            }
        }
        break;
    }
    case QEvent::MouseMove:
        // rowAt and columnAt expect viewport coordinates, so moves reported by the view itself are
        // not used.
        if (watched == view->viewport()) {
            const QPoint pos = static_cast<QMouseEvent *>(event)->pos();
            const int row = view->rowAt(pos.y());
            const int column = view->columnAt(pos.x());
            // Row and column are fixed at the time of the move, while the text is fetched when the
            // task runs.
            m_tooltipTask->doTask([view, row, column] {
                if (row < 0 || column != MixSubtitleModel::SubtitleColumn) {
                    QToolTip::hideText();
                    return;
                }
                QToolTip::showText(QCursor::pos(), view->model()->index(row, column).data().toString(), view);
            });
        }
        break;
    case QEvent::Leave:
        if (watched == view->viewport()) {
            QToolTip::hideText();
            m_tooltipTask->doTask([] {});
        }
        break;
    default:
        break;
    }
    return QDialog::eventFilter(watched, event);
}
