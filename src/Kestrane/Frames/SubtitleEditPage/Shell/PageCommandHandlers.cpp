/*
 * Turns the editing page's buttons, menu entries and keys into edits: a handler checks the page's
 * state, asks through a dialog or message box where it must, and passes rows and values to one of
 * the helpers built in the constructor. Rows and line data are read from the page's table at each
 * call, so no copy of the selection is kept here. Find and replace share the tracked active
 * editor: its cursor says where a search starts and then holds the match, which lets repeated
 * searches walk on. Shifts from the offset dialog and from the player meet in doTimeOffset, which
 * asks before negative times are set to zero.
 */
#include "PageCommandHandlers.h"
#include "ui_SubtitleEditPage.h"

#include "SubtitleEditPage/Editing/ActiveEditorTracker.h"
#include "SubtitleEditPage/Editing/ExtendTimeDialog.h"
#include "SubtitleEditPage/Editing/FindReplaceDialog.h"
#include "SubtitleEditPage/Editing/InsertMultiLinesDialog.h"
#include "SubtitleEditPage/Editing/OffsetTimeDialog.h"
#include "SubtitleEditPage/Player/PlayerControlDialog.h"
#include "SubtitleEditPage/Editing/PrependAppendDialog.h"
#include "SubtitleEditPage/Editing/SplitSubtitleDialog.h"
#include "MergeForIdenticalCommand.h"
#include "SubtitleEditPage/Editing/PageFindReplace.h"
#include "SubtitleEditPage/Editing/PageLineEdits.h"
#include "SubtitleEditPage/Editing/PageRowFilter.h"
#include "SubtitleEditPage/Editing/PageTextEdits.h"
#include "SubtitleEditPage/Editing/PageTimeAlign.h"
#include "SubtitleEditPage/Editing/PageTimeEdits.h"
#include "SubtitleEditPage/Player/PlayerSync.h"
#include "SubtitleDialogFilters.h"
#include "Subtitle/SubtitleSafetyFiles.h"
#include "RoruRidero/RoruRidero.h"
#include "SubtitleEditPage.h"
#include "SubtitleTableModel.h"
#include "TextEdits/DialogTextEdit.h"
#include "Widgets/MessageWidget.h"

#include <QCheckBox>
#include <QInputDialog>
#include <QMessageBox>
#include <QStyle>
#include <QTextDocument>

// The page's form, table, undo stack and player must exist before this runs, since the
// initializers already hand them out. The helpers are given this object as parent, and it is
// itself a child of the page, so nothing is deleted by hand. The tracker gets a function for the
// translation editor, so that editor is looked up when needed rather than fixed here.
PageCommandHandlers::PageCommandHandlers(SubtitleEditPage *page)
    : QObject(page), m_page(page),
      m_lines(new PageLineEdits(page->table(), page->undoStack(), this)),
      m_times(new PageTimeEdits(page->table(), page->undoStack(), this)),
      m_align(new PageTimeAlign(page->table(), page->undoStack(), this)),
      m_texts(new PageTextEdits(page->table(), page->undoStack(), this)),
      m_find(new PageFindReplace(page->table(), page->undoStack(), this)),
      m_rowFilter(new PageRowFilter(page->table(), page->table()->subtitleModel(), this)),
      m_sync(new PlayerSync(page->table(), page->player(), this)),
      m_activeEdit(new ActiveEditorTracker(page->form()->upDialogEdit, page->form()->downDialogEdit,
                                           page->table(), [page]() { return page->translationDialogEdit(); },
                                           this)),
      m_playerControlDialog(new PlayerControlDialog(page))
{
    Ui::SubtitleEditPage *ui = page->form();
    QComboBox *filters = ui->filterCombo;
    // Filled before the connect below: adding the first entry to an empty combo box changes its
    // current index, which would otherwise apply a filter while the page is still being set up.
    filters->clear();
    const QStringList texts = PageRowFilter::entryTexts();
    // Entry i carries filter i as its data, so a combo index and a filter index are the same
    // number. filterSpecifiedDialogRows reads the last entry's data back and depends on this
    // order.
    for (int i = 0; i < texts.size(); ++i)
        filters->addItem(texts.at(i), QVariant::fromValue(m_rowFilter->filterAt(i)));
    SubtitleTableView *table = page->table();
    connect(filters, QOverload<int>::of(&QComboBox::currentIndexChanged), m_rowFilter,
            [this, filters, table](int index) {
                // The editors' line may be hidden now; its typing goes in first.
                emit commitRequested();
                // Header clicks sort only while every row is shown.
                table->setSortEnabled(index == 0);
                m_rowFilter->applyFilter(index);
                // Only the last entry, the one filled with chosen rows, is highlighted: with 6
                // filters that is index 5.
                filters->setProperty("highlight", index == m_rowFilter->filterCount() - 1);
                // A style sheet rule on a dynamic property is evaluated when the widget is
                // polished, so without this pair the combo box would keep its old look.
                filters->style()->unpolish(filters);
                filters->style()->polish(filters);
            });

    // toggled reports only later changes, so the buttons' present states are passed on once by
    // hand.
    m_sync->setTracking(ui->dialogTrackButton->isChecked());
    m_sync->setAutoSeek(ui->videoAutoSeekButton->isChecked());
    connect(ui->dialogTrackButton, &QAbstractButton::toggled, m_sync, &PlayerSync::setTracking);
    connect(ui->videoAutoSeekButton, &QAbstractButton::toggled, m_sync, &PlayerSync::setAutoSeek);
    connect(ui->abLoopButton, &QAbstractButton::toggled, m_sync, &PlayerSync::setLooping);

    RoruRidero *player = page->player();
    connect(m_playerControlDialog, &PlayerControlDialog::timeUpdateChanged, player, &RoruRidero::setCheckNotice);
    connect(m_playerControlDialog, &PlayerControlDialog::rotateChanged, player, &RoruRidero::setRotate);
    connect(m_playerControlDialog, &PlayerControlDialog::speedChanged, player, &RoruRidero::setSpeed);
    connect(m_playerControlDialog, &PlayerControlDialog::audioTrackChanged, player, &RoruRidero::setAudio);
    connect(m_playerControlDialog, &PlayerControlDialog::disableSubtitleRenderToggled, player,
            [player](bool disabled) {
                // The signal carries "disabled" while the player takes "enabled", hence the
                // negation.
                player->toggoleSubtitleEnabled(!disabled);
                // Shown again: the render copy may have changed while hidden.
                if (!disabled)
                    player->setSubtitleFile(SubtitleSafetyFiles::renderedSubtitlePath());
            });
    // The player options list the loaded video's audio tracks; a probe
    // without streams leaves the list as it was.
    connect(page, &SubtitleEditPage::videoLoaded, m_playerControlDialog, [this]() {
        QList<QPair<QString, int>> tracks;
        const QString probe = m_page->videoMediaInfo().value(MediaTool::ProbeOutput).toString();
        // The list is filled only when the probe text could be read, so a false result must not
        // reach loadAudioTracks with an empty list.
        if (PlayerControlDialog::audioTracksOfProbe(probe, &tracks))
            m_playerControlDialog->loadAudioTracks(tracks);
    });
    connect(page, &SubtitleEditPage::videoFileUnloaded, m_playerControlDialog,
            &PlayerControlDialog::clearAudioTracks);
}

PageCommandHandlers::~PageCommandHandlers() = default;

// Judged by the page's file name alone, not by the number of rows. The message is shown here, so a
// caller that gets false simply returns.
bool PageCommandHandlers::makeSureSubtitleFileLoaded()
{
    if (!m_page->currentSubtitleFile().isEmpty())
        return true;
    QMessageBox::information(m_page, QString(), tr("Subtitle file not loaded!"));
    return false;
}

// Closing the box without choosing counts as No, because only Yes gives true.
bool PageCommandHandlers::askYesNo(const QString &question)
{
    return QMessageBox::question(m_page, QString(), question, QMessageBox::Yes | QMessageBox::No)
           == QMessageBox::Yes;
}

void PageCommandHandlers::toast(const QString &text)
{
    showToastMessage(m_page, text, QSize(200, 80), 3000);
}

// Lines ------------------------------------------------------------------

void PageCommandHandlers::on_newLineAfter()
{
    m_lines->newLineAfter();
}

void PageCommandHandlers::onNewLineBefore()
{
    m_lines->newLineBefore();
}

void PageCommandHandlers::on_newLinesButton_clicked()
{
    insertMultiLines();
}

void PageCommandHandlers::insertMultiLines()
{
    InsertMultiLinesDialog dialog(m_page);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The dialog hands its duration over as text; it becomes milliseconds here and travels with
    // the flag that says whether a duration is wanted.
    m_lines->insertLines(dialog.lineCount(), dialog.needTimeDuration(),
                         SubCtx::timeStringToMSecs(dialog.timeDuration()), dialog.fillOrder());
}

// Adds the file check in front of the shared removal; removeSelectedDialogs is a slot of its own
// and can be run without it.
void PageCommandHandlers::on_removeLinesButton_clicked()
{
    if (makeSureSubtitleFileLoaded())
        removeSelectedDialogs();
}

void PageCommandHandlers::removeSelectedDialogs()
{
    // The question is asked only while the setting is "1"; with another value the selected rows go
    // at once, as one call to the line edits.
    GlobalSettings *settings = GlobalSettings::instance();
    if (settings->setting(GlobalSettings::ConfirmWhenRemoveDialogs) == QLatin1String("1")) {
        QMessageBox box(QMessageBox::Question, QString(), tr("Are you sure to remove selected dialogs?"),
                        QMessageBox::Yes | QMessageBox::No, m_page);
        // A child of the box on the stack, so it goes with the box and has to be read before this
        // block ends.
        auto *again = new QCheckBox(tr("No again(you can turn on in settings)"), &box);
        box.setCheckBox(again);
        const int answer = box.exec();
        // Stored before the answer is looked at, so the tick is remembered for No as well as for
        // Yes.
        settings->setSetting(GlobalSettings::ConfirmWhenRemoveDialogs,
                             again->isChecked() ? QStringLiteral("0") : QStringLiteral("1"));
        if (answer != QMessageBox::Yes)
            return;
    }
    m_lines->removeRows(m_page->table()->selectedRows());
}

void PageCommandHandlers::on_addContentButton_clicked()
{
    // A missing file is reported, while an empty selection ends the command silently and before
    // the dialog opens.
    if (!makeSureSubtitleFileLoaded() || m_page->table()->selectedRows().isEmpty())
        return;
    PrependAppendDialog dialog(m_page);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The four texts go by position: translation before original, and within each side the text to
    // prepend before the text to append.
    m_lines->addTexts(dialog.mode(), {dialog.translationPrepend(), dialog.translationAppend(),
                                      dialog.originalPrepend(), dialog.originalAppend()});
}

// The mode goes on unchanged to the line edits: 1 from the single button, 2 from the multi button.
void PageCommandHandlers::mergeSelected(int mode)
{
    if (makeSureSubtitleFileLoaded())
        m_lines->mergeSelected(mode);
}

void PageCommandHandlers::on_mergeSingleButton_clicked()
{
    mergeSelected(1);
}

void PageCommandHandlers::on_mergeMultiButton_clicked()
{
    mergeSelected(2);
}

void PageCommandHandlers::mergeWithPrevDialog()
{
    m_lines->mergeWithPrevious();
}

void PageCommandHandlers::mergeWithNextDialog()
{
    m_lines->mergeWithNext();
}

void PageCommandHandlers::on_mergeIdenticalButton_clicked()
{
    // Merging needs at least two rows; with one or none selected the command ends without a
    // message.
    const QList<int> rows = m_page->table()->selectedRows();
    if (!makeSureSubtitleFileLoaded() || rows.size() < 2)
        return;
    // push() runs the command and gives it to the undo stack, so it must not be deleted here. The
    // count for the toast is asked for after the push, when the merge has been carried out.
    auto *command = new MergeForIdenticalCommand(m_page->table(), rows);
    m_page->undoStack()->push(command);
    toast(tr("%1 Dialogs have been merged").arg(command->processedRowCount()));
}

void PageCommandHandlers::on_removeLineBreaksButton_clicked()
{
    if (makeSureSubtitleFileLoaded())
        m_lines->removeLineBreaks();
}

void PageCommandHandlers::on_splitButton_clicked()
{
    const int row = m_page->table()->currentRow();
    if (!makeSureSubtitleFileLoaded() || row < 0)
        return;
    // Kept as a local copy, so the text shown in the dialog and the line that is cut afterwards
    // are the same.
    const SubCtx::SubtitleDialog line = m_page->table()->subtitleModel()->dialogData(row);
    SplitSubtitleDialog dialog(m_page);
    dialog.setSubtitleText(line.text);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // localSplit only computes the pieces. The change itself is left to the receiver of
    // splitChosen, so nothing is pushed on the undo stack here, and an empty result ends the
    // command without a trace.
    const QList<SubCtx::SubtitleDialog> pieces = PageLineEdits::localSplit(line, dialog.splittedSubtitleTexts());
    if (!pieces.isEmpty())
        emit splitChosen(row, pieces);
}

// Times ------------------------------------------------------------------

void PageCommandHandlers::doTimeOffset(const QList<int> &rows, QList<SubCtx::SubtitleDialog> lines)
{
    if (rows.isEmpty())
        return;
    // The lines came in by value, so the count and the fix to zero work on this call's own copy,
    // and a No leaves the table untouched. A line starting at 1500 and shifted by -2000 would land
    // at -500 and is one that the question is about.
    const int negative = PageTimeEdits::clampNegativeTimes(lines);
    if (negative > 0
        && !askYesNo(tr("%1 dialogs will be changed to negative, they will be fixed to zero, do it?").arg(negative)))
        return;
    m_times->applyOffset(rows, lines);
    toast(tr("%1 dialogs changed, you can undo.").arg(rows.size()));
}

// The shift is worked out from the current row, so without one the command ends quietly even when
// other conditions are met.
void PageCommandHandlers::on_offsetTimeButton_clicked()
{
    if (!makeSureSubtitleFileLoaded())
        return;
    const int row = m_page->table()->currentRow();
    if (row < 0)
        return;
    const int start = m_page->table()->subtitleModel()->dialogRef(row).start;
    OffsetTimeDialog dialog(start, m_page);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Mode 1 gives the shift itself; otherwise the dialog gives a new start for the current line
    // and the shift follows from it. With a start of 10000 and a new time of 12500 the shift is
    // 2500, and each row picked below moves by that same amount.
    const int delta = dialog.offsetMode() == 1 ? dialog.offsetTime() : dialog.newTime() - start;
    const QList<int> rows = m_times->offsetRows(dialog.offsetType(), row);
    doTimeOffset(rows, m_times->shiftedLines(rows, delta));
}

void PageCommandHandlers::on_extendTimeButton_clicked()
{
    if (!makeSureSubtitleFileLoaded())
        return;
    const int row = m_page->table()->currentRow();
    ExtendTimeDialog dialog(row < 0 ? 0 : m_page->table()->subtitleModel()->dialogRef(row).start, m_page);
    // With no current row there is nothing to extend from: say so rather
    // than act on row -1.
    if (row < 0) {
        QMessageBox::information(m_page, QString(), tr("No line is selected."));
        return;
    }
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The dialog opened with the current line's start, but the extension goes to the whole
    // selection.
    m_times->extendEnds(m_page->table()->selectedRows(), dialog.time());
}

void PageCommandHandlers::onFps23d976To25Action()
{
    m_times->changeFrameRate(PageTimeEdits::Fps23d976To25);
}

void PageCommandHandlers::onFps25To23d976Action()
{
    m_times->changeFrameRate(PageTimeEdits::Fps25To23d976);
}

// Shared by the two buttons and the two keys, which differ only in the three flags. The player's
// total time goes along with the position so that the align helper knows the video's length.
void PageCommandHandlers::fillTime(bool start, bool withOffset, bool useAudioPts)
{
    RoruRidero *player = m_page->player();
    int time = useAudioPts ? player->audioPts() : int(player->currentTime());
    // The offset is added, so a negative one moves the time back: a position of 5000 with an
    // offset of -200 fills in 4800.
    if (withOffset)
        time += PageTimeAlign::alignTimeOffset();
    const int total = int(player->totalTime());
    // Filling a start stays on the line, since its end is still to come. Filling an end moves on
    // to the next line, but only if the fill reported success and the setting asks for it.
    if (start)
        m_align->fillStartTime(time, total);
    else if (m_align->fillEndTime(time, total)
             && GlobalSettings::instance()->setting(GlobalSettings::AutoNextDialogWhenEndTime) == QLatin1String("1"))
        on_nextDialogButton_clicked();
}

// The two buttons take the player's position as it stands, with no offset and without looking at
// the audio clock setting.
void PageCommandHandlers::on_fillStartTimeButton_clicked()
{
    fillTime(true, false, false);
}

void PageCommandHandlers::on_fillEndTimeButton_clicked()
{
    fillTime(false, false, false);
}

void PageCommandHandlers::fillStartTimeWithOffset()
{
    fillTime(true, true, GlobalSettings::instance()->setting(GlobalSettings::UseAudioPts) == QLatin1String("1"));
}

void PageCommandHandlers::fillEndTimeWithOffset()
{
    fillTime(false, true, GlobalSettings::instance()->setting(GlobalSettings::UseAudioPts) == QLatin1String("1"));
}

void PageCommandHandlers::insertAfterWithVideoTime()
{
    // The plain player position is used here, unlike in alignNextDialog, which adds the align
    // offset.
    m_align->insertAfterWithVideoTime(int(m_page->player()->currentTime()));
}

// Moves to the next line whenever the alignment reports success; the AutoNextDialogWhenEndTime
// setting that fillTime asks for plays no part here.
void PageCommandHandlers::alignNextDialog()
{
    RoruRidero *player = m_page->player();
    if (m_align->alignNextDialog(int(player->currentTime()) + PageTimeAlign::alignTimeOffset(),
                                 int(player->totalTime())))
        on_nextDialogButton_clicked();
}

// Brings the current line's start to the player's position and moves the rows chosen by target by
// the same amount, so the distances between them stay. With the player at 12000 and the current
// line at 10000 the shift is 2000, and a line at 15000 goes to 17000.
void PageCommandHandlers::alignToPlayer(int target)
{
    RoruRidero *player = m_page->player();
    const int row = m_page->table()->currentRow();
    // Without an open, running or paused video there is no position to align to, and without a
    // current row nothing to measure the shift from.
    if (!player->isOpen() || player->isStopped() || row < 0)
        return;
    const int delta = int(player->currentTime()) - m_page->table()->subtitleModel()->dialogRef(row).start;
    const QList<int> rows = m_times->offsetRows(target, row);
    doTimeOffset(rows, m_times->shiftedLines(rows, delta));
}

// This slot and the three after it are called by their names from the drop-down entries in
// PageMenus.cpp, so a rename has to be made there too.
void PageCommandHandlers::onAlterCurTriggered()
{
    alignToPlayer(PageTimeEdits::SelectedLines);
}

void PageCommandHandlers::onAlterFollowingTriggered()
{
    alignToPlayer(PageTimeEdits::FollowingLines);
}

void PageCommandHandlers::onAlterAllTriggered()
{
    alignToPlayer(PageTimeEdits::AllLines);
}

void PageCommandHandlers::onAlterBetweenTagsTriggered()
{
    alignToPlayer(PageTimeEdits::BetweenTags);
}

void PageCommandHandlers::clearTime()
{
    m_align->clearTime();
}

void PageCommandHandlers::clearContent()
{
    // The file check stands first, so the question is not asked when there is no file to clear.
    if (makeSureSubtitleFileLoaded() && askYesNo(tr("Are you sure to clear content?")))
        m_align->clearContent();
}

void PageCommandHandlers::on_nextDialogButton_clicked()
{
    // Selecting another row loads that row into the editors, so the text being typed has to reach
    // its own row before.
    emit commitRequested();
    SubtitleTableView *table = m_page->table();
    const int row = table->currentRow();
    // The last row stays selected: with 10 rows, row 9 fails 9 < 9. With no current row, -1 leads
    // to row 0, and an empty table compares -1 < -1 and does nothing.
    if (row < table->subtitleModel()->rowCount() - 1)
        table->selectSingleRow(row + 1);
}

// Texts ------------------------------------------------------------------

void PageCommandHandlers::on_tagButton_clicked()
{
    if (makeSureSubtitleFileLoaded())
        m_texts->setTag(1);
}

void PageCommandHandlers::on_cancelTagButton_clicked()
{
    // Goes through the slot that clears the tags, which can also be run on its own without the
    // file check.
    if (makeSureSubtitleFileLoaded())
        on_cancelLinesTag();
}

void PageCommandHandlers::on_cancelLinesTag()
{
    m_texts->setTag(0);
}

void PageCommandHandlers::on_swapLinesButton_clicked()
{
    if (makeSureSubtitleFileLoaded())
        m_texts->swapTexts();
}

void PageCommandHandlers::on_clearOriginalButton_clicked()
{
    if (makeSureSubtitleFileLoaded() && askYesNo(tr("Are you sure to clear originals?")))
        m_texts->clearSide(PageTextEdits::Original);
}

void PageCommandHandlers::on_clearTranslationButton_clicked()
{
    if (makeSureSubtitleFileLoaded() && askYesNo(tr("Are you sure to clear translations?")))
        m_texts->clearSide(PageTextEdits::Translation);
}

void PageCommandHandlers::on_clearAssCodeButton_clicked()
{
    if (makeSureSubtitleFileLoaded())
        m_texts->clearAssCode();
}

// Find, replace, locate -----------------------------------------------------

FindReplaceDialog *PageCommandHandlers::findReplaceDialog()
{
    if (m_findReplaceDialog)
        return m_findReplaceDialog;
    // Created and connected once, then returned as it is. Connecting on each call instead would
    // make one press of a dialog button run its handler several times.
    m_findReplaceDialog = new FindReplaceDialog(m_page);
    connect(m_findReplaceDialog, &FindReplaceDialog::findNext, this, &PageCommandHandlers::doFindNext);
    connect(m_findReplaceDialog, &FindReplaceDialog::findPrevious, this, &PageCommandHandlers::doFindPrevious);
    connect(m_findReplaceDialog, &FindReplaceDialog::filter, this, &PageCommandHandlers::doFilter);
    connect(m_findReplaceDialog, &FindReplaceDialog::replaceSelectedText, this,
            &PageCommandHandlers::doReplaceSelectedText);
    connect(m_findReplaceDialog, &FindReplaceDialog::replaceInSelectedRows, this,
            &PageCommandHandlers::doReplaceInSelectedRows);
    connect(m_findReplaceDialog, &FindReplaceDialog::replaceInAll, this, &PageCommandHandlers::doReplaceInAll);
    return m_findReplaceDialog;
}

void PageCommandHandlers::showFindReplace(int tab)
{
    FindReplaceDialog *dialog = findReplaceDialog();
    const QString selected = activeDialogEdit()->textCursor().selectedText();
    // The selection fills both tabs' search fields, so switching tabs keeps the same text. Without
    // a selection the fields keep what they held before.
    if (!selected.isEmpty()) {
        dialog->setFindContent(selected);
        dialog->setReplaceFrom(selected);
    }
    dialog->switchTab(tab);
    dialog->show();
}

DialogTextEdit *PageCommandHandlers::activeDialogEdit() const
{
    return m_activeEdit->activeEdit();
}

int PageCommandHandlers::activeSide() const
{
    // Decided by comparing with the page's original editor; whatever else is active counts as the
    // translation side.
    return activeDialogEdit() == m_page->originalDialogEdit() ? PageFindReplace::Original
                                                              : PageFindReplace::Translation;
}

void PageCommandHandlers::on_findButton_clicked()
{
    showFindReplace(FindReplaceDialog::FindTab);
}

void PageCommandHandlers::on_replaceButton_clicked()
{
    showFindReplace(FindReplaceDialog::ReplaceTab);
}

bool PageCommandHandlers::patternUsable(const FindReplaceContext &context)
{
    const QString error = PageFindReplace::patternError(context);
    if (error.isEmpty())
        return true;
    QMessageBox::information(m_page, QString(), error);
    return false;
}

void PageCommandHandlers::on_findNextButton_clicked()
{
    // Works while the find window is closed: the dialog is built if needed but not shown, and its
    // fields supply the search.
    doFindNext(findReplaceDialog()->findContext());
}

void PageCommandHandlers::doSelectInDialogEdit(DialogTextEdit *edit, int start, int end)
{
    // Positions are the line's; an editor that does not hold that text yet
    // gets the nearest position it has rather than none.
    const int length = edit->document()->characterCount() - 1;
    QTextCursor cursor = edit->textCursor();
    cursor.clearSelection();
    // characterCount() includes the closing paragraph separator, so 5 characters of text are
    // reported as 6 and length is 5. A match from 8 to 12 would then end up as an empty selection
    // at 5, where setPosition with a value out of range would be refused.
    cursor.setPosition(qBound(0, start, length));
    // The first setPosition moved the anchor as well; KeepAnchor leaves it at the start, so the
    // cursor ends up behind the match.
    cursor.setPosition(qBound(0, end, length), QTextCursor::KeepAnchor);
    // textCursor() returns a copy, so a changed selection is seen only after it is set back, here
    // and for the other editor below.
    edit->setTextCursor(cursor);
    DialogTextEdit *other = edit == m_page->translationDialogEdit() ? m_page->originalDialogEdit()
                                                                    : m_page->translationDialogEdit();
    QTextCursor otherCursor = other->textCursor();
    otherCursor.clearSelection();
    other->setTextCursor(otherCursor);
}

void PageCommandHandlers::showMatch(int row, int side, int start, int end)
{
    SubtitleTableView *table = m_page->table();
    // The row comes first because selecting it puts its texts into the editors; positions set
    // earlier would refer to the previous line. A change of row also makes the translation editor
    // the active one, so the editor holding the match is made active at the very end.
    table->selectRow(row);
    table->scrollToRow(row, QAbstractItemView::PositionAtCenter);
    DialogTextEdit *edit = side == PageFindReplace::Translation ? m_page->translationDialogEdit()
                                                                : m_page->originalDialogEdit();
    doSelectInDialogEdit(edit, start, end);
    // The find window keeps the focus; the next search goes on from here.
    m_activeEdit->setActiveEdit(edit);
}

void PageCommandHandlers::doFindNext(const FindReplaceContext &context)
{
    if (!patternUsable(context))
        return;
    DialogTextEdit *edit = activeDialogEdit();
    const int side = activeSide();
    const QTextCursor cursor = edit->textCursor();
    // True only at the very front of a row, with nothing selected in the translation. It sets a
    // fresh start apart from a cursor left behind by an earlier match.
    const bool atStart = side == PageFindReplace::Translation && cursor.position() == 0 && !cursor.hasSelection();
    // The search goes on from the end of the selection, so a match shown at 4 to 9 is not found
    // again: the next search starts at 9.
    const PageFindReplace::Match match =
        m_find->findNext(context, m_page->table()->currentRow(), side, cursor.selectionEnd(), atStart);
    if (match.row >= 0)
        showMatch(match.row, match.side, match.start, match.end);
}

void PageCommandHandlers::doFindPrevious(const FindReplaceContext &context)
{
    if (!patternUsable(context))
        return;
    DialogTextEdit *edit = activeDialogEdit();
    const int side = activeSide();
    const QTextCursor cursor = edit->textCursor();
    // The mirror of atStart: the rear edge of a row is the end of the original, with nothing
    // selected there.
    const bool atEnd = side == PageFindReplace::Original && cursor.position() == edit->toPlainText().size()
                       && !cursor.hasSelection();
    // Searching backwards starts at the front of the selection, so a match shown at 4 to 9 is left
    // behind by going on from 4.
    const PageFindReplace::Match match =
        m_find->findPrevious(context, m_page->table()->currentRow(), side, cursor.selectionStart(), atEnd);
    if (match.row >= 0)
        showMatch(match.row, match.side, match.start, match.end);
}

void PageCommandHandlers::filterSpecifiedDialogRows(const QList<int> &rows)
{
    QComboBox *filters = m_page->form()->filterCombo;
    // The combo box holds base class pointers, so the last entry is cast back to the filter that
    // takes a row list. An entry with another filter or none gives null, and the command does
    // nothing.
    auto *specified =
        dynamic_cast<SpecifiedDialogFilter *>(filters->itemData(filters->count() - 1).value<SubtitleDialogFilterBase *>());
    if (!specified)
        return;
    // The rows have to be in the filter before the index moves, because the index change is what
    // applies it.
    specified->setRows(rows);
    // Switching away first makes the combo apply the filter anew.
    if (filters->currentIndex() == filters->count() - 1)
        filters->setCurrentIndex(0);
    filters->setCurrentIndex(filters->count() - 1);
}

void PageCommandHandlers::doFilter(const FindReplaceContext &context)
{
    // An empty search text ends here without a message and leaves the present filter in place.
    if (context.content.isEmpty())
        return;
    if (!patternUsable(context))
        return;
    // When nothing matches, the list is empty and the table shows no rows.
    filterSpecifiedDialogRows(m_find->matchingRows(context));
}

void PageCommandHandlers::doReplaceSelectedText(const FindReplaceContext &context)
{
    const int row = m_page->table()->currentRow();
    if (context.replacePairs.isEmpty() || row < 0)
        return;
    DialogTextEdit *edit = activeDialogEdit();
    const QTextCursor cursor = edit->textCursor();
    QString text;
    int start = 0;
    int end = 0;
    // The row's line takes the change as one undo step; the editor then shows
    // it with the new text selected, so the search goes on behind it.
    if (m_find->replaceSelectedText(context, row, activeSide(), cursor.selectionStart(), cursor.selectionEnd(),
                                    &text, &start, &end)) {
        // setPlainText resets the cursor and the editor's own undo history, so it is skipped when
        // the text is already there. The loading flag marks the change as not typed by the user,
        // and its former value is put back rather than false, in case a load was already under
        // way.
        if (edit->toPlainText() != text) {
            const bool loading = m_page->isLoadingDialogIntoEditors();
            m_page->setLoadingDialogIntoEditors(true);
            edit->setPlainText(text);
            m_page->setLoadingDialogIntoEditors(loading);
        }
        doSelectInDialogEdit(edit, start, end);
    }
    // Replacing works with pairs but searching reads content, so a copy of the context gets the
    // first pair's search text: with the pair "teh" and "the" the search is for "teh". This runs
    // even if nothing was replaced, so a first press without a fitting selection simply goes to
    // the next match.
    FindReplaceContext next = context;
    next.content = context.replacePairs.first().first;
    doFindNext(next);
}

// A negative count means there is nothing to report. Zero is still reported, either as a count or,
// for an invalid pattern, as the reason why nothing was replaced.
void PageCommandHandlers::reportReplacements(const FindReplaceContext &context, int changed)
{
    if (changed < 0)
        return;
    const QString error = PageFindReplace::patternError(context);
    QMessageBox::information(m_page, QString(),
                             error.isEmpty() ? tr("Complete %1 replacements.").arg(changed) : error);
}

void PageCommandHandlers::doReplaceInSelectedRows(const FindReplaceContext &context)
{
    reportReplacements(context, m_find->replaceInRows(context, m_page->table()->selectedRows()));
}

void PageCommandHandlers::doReplaceInAll(const FindReplaceContext &context)
{
    reportReplacements(context, m_find->replaceInAll(context));
}

void PageCommandHandlers::on_locateDialogButton_clicked()
{
    if (!makeSureSubtitleFileLoaded())
        return;
    RoruRidero *player = m_page->player();
    // A negative row means that no line was found for this time, and the selection then stays
    // where it is.
    const int row = m_find->locateByTime(int(player->currentTime()), player->totalTime());
    if (row >= 0)
        m_page->table()->selectSingleRow(row);
}

void PageCommandHandlers::on_locateByIndexButton_clicked()
{
    if (!makeSureSubtitleFileLoaded())
        return;
    QInputDialog dialog(m_page, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    dialog.setInputMode(QInputDialog::IntInput);
    dialog.setIntRange(1, 100000);
    dialog.setLabelText(tr("Please input index:"));
    dialog.setFixedSize(270, 150);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The number goes on as the user typed it, counted from 1 by the range above; locateByIndex
    // turns it into a table row, or a negative value if there is none.
    const int row = m_find->locateByIndex(dialog.intValue());
    if (row >= 0)
        m_page->table()->selectSingleRow(row);
}

// Player -------------------------------------------------------------------

void PageCommandHandlers::on_playControlButton_clicked()
{
    m_playerControlDialog->show();
}

void PageCommandHandlers::playSubtitleTime()
{
    m_sync->playSubtitleTime();
}

void PageCommandHandlers::playOrLoopSubtitleTime()
{
    // Checking the button is enough to start the loop, because its toggled signal is connected to
    // PlayerSync::setLooping. If it is already checked, setChecked would emit nothing, so the line
    // is played directly.
    QAbstractButton *loop = m_page->form()->abLoopButton;
    if (loop->isChecked())
        playSubtitleTime();
    else
        loop->setChecked(true);
}

bool PageCommandHandlers::replaceWithTranscript(const QString &text)
{
    return m_lines->replaceWithTranscript(text);
}
