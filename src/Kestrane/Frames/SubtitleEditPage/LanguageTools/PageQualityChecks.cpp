/*
 * Opens the check windows on demand and turns their signals into selections, row filters, edits
 * and highlighting on the subtitle table. Each accessor creates its window once, connects it there
 * and returns the same pointer afterwards, so a null member means that the window has not been
 * used yet. Highlighting merges two sources, the stored term conditions and the current settings
 * of the words window, and updateSubtitleHighlight rebuilds it whole. File unload and logout act
 * only on windows that already exist.
 */
#include "PageQualityChecks.h"

#include "SubtitleEditPage/Editing/PageTextEdits.h"
#include "SubtitleEditPage/Editing/PageTimeEdits.h"
#include "Check/WordsFilter.h"
#include "QualityCheck/CheckErrorDialog.h"
#include "QualityCheck/ConsistencyCheckDialog.h"
#include "QualityCheck/TypoCheckDialog.h"
#include "QualityCheck/WordsHighlightDialog.h"
#include "SubtitleTable/SubtitleTableView.h"
#include "SubtitleTableModel.h"
#include "Core/GlobalSettings.h"

#include <QMessageBox>

// Both edit helpers get the page's undo stack and are children of this object, which is itself a
// child of the page, so none of the raw pointers needs a delete here.
PageQualityChecks::PageQualityChecks(SubtitleTableView *table, QUndoStack *undoStack, QWidget *page)
    : QObject(page)
    , m_page(page)
    , m_table(table)
    , m_times(new PageTimeEdits(table, undoStack, this))
    , m_texts(new PageTextEdits(table, undoStack, this))
{
    setObjectName(QStringLiteral("qualityChecks"));
}

CheckErrorDialog *PageQualityChecks::checkErrorDialog()
{
    if (m_checkErrorDialog)
        return m_checkErrorDialog;
    m_checkErrorDialog = new CheckErrorDialog(m_page);
    m_checkErrorDialog->setSubtitleModel(m_table->subtitleModel());
    // Connected on creation only. Connecting at each opening would pile the connections up, and
    // one overlap request would then run the fix several times.
    connect(m_checkErrorDialog, &CheckErrorDialog::tableItemSelected, this, &PageQualityChecks::targetItem);
    connect(m_checkErrorDialog, &CheckErrorDialog::filterRows, this, &PageQualityChecks::filterRowsRequested);
    connect(m_checkErrorDialog, &CheckErrorDialog::eliminateOverlapRows, m_times, &PageTimeEdits::eliminateOverlaps);
    connect(m_checkErrorDialog, &CheckErrorDialog::reverseSubtitleRequested, m_texts,
            &PageTextEdits::swapTextsOfRows);
    return m_checkErrorDialog;
}

ConsistencyCheckDialog *PageQualityChecks::consistencyCheckDialog()
{
    if (!m_consistencyCheckDialog) {
        m_consistencyCheckDialog = new ConsistencyCheckDialog(m_table->subtitleModel(), m_page);
        connect(m_consistencyCheckDialog, &ConsistencyCheckDialog::dialogRowSelected, m_table,
                &SubtitleTableView::selectSingleRow);
    }
    return m_consistencyCheckDialog;
}

WordsHighlightDialog *PageQualityChecks::wordsHighlightDialog()
{
    if (!m_wordsHighlightDialog) {
        m_wordsHighlightDialog = new WordsHighlightDialog(m_page);
        connect(m_wordsHighlightDialog, &WordsHighlightDialog::highlightRequested, this,
                &PageQualityChecks::onWordsHighlightRequested);
        connect(m_wordsHighlightDialog, &WordsHighlightDialog::cancelHighlightRequested, this,
                &PageQualityChecks::onCancelHighlightRequested);
        connect(m_wordsHighlightDialog, &WordsHighlightDialog::filterRequested, this,
                &PageQualityChecks::onWordsFilterRequested);
    }
    return m_wordsHighlightDialog;
}

TypoCheckDialog *PageQualityChecks::typoCheckDialog()
{
    if (!m_typoCheckDialog) {
        m_typoCheckDialog = new TypoCheckDialog(m_table->subtitleModel(), m_page);
        connect(m_typoCheckDialog, &TypoCheckDialog::dialogRowSelected, m_table,
                &SubtitleTableView::selectSingleRow);
    }
    return m_typoCheckDialog;
}

// The window belongs to the page's object tree; it goes with the page.
PageQualityChecks::~PageQualityChecks() = default;

void PageQualityChecks::on_timelineCheckButton_clicked()
{
    showCheckErrorDialog(0);
}

void PageQualityChecks::on_contentCheckButton_clicked()
{
    showCheckErrorDialog(1);
}

void PageQualityChecks::onCheckErrorDialog()
{
    showCheckErrorDialog(-1);
}

void PageQualityChecks::showCheckErrorDialog(int tab)
{
    CheckErrorDialog *dialog = checkErrorDialog();
    dialog->clearResults();
    // A negative tab skips the switch, which leaves the kept window on its current tab.
    if (tab >= 0)
        dialog->switchTab(tab);
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
}

void PageQualityChecks::targetItem(quint64 rowId)
{
    // Results carry row ids because row numbers shift when lines are inserted or removed; the id
    // is turned into a row only now. Id 0 counts as no line and is not looked up.
    const int row = rowId ? m_table->subtitleModel()->rowOf(rowId) : -1;
    if (row >= 0)
        m_table->selectSingleRow(row);
}

void PageQualityChecks::on_consistencyCheckButton_clicked()
{
    consistencyCheckDialog()->show();
    // The accessor has just set the member if it was null, so it can be used directly from here
    // on.
    m_consistencyCheckDialog->raise();
}

void PageQualityChecks::on_wordsHighlightButton_clicked()
{
    wordsHighlightDialog()->show();
    m_wordsHighlightDialog->raise();
}

void PageQualityChecks::on_spellingCheckButton_clicked()
{
    if (!GlobalSettings::instance()->hasLogin()) {
        QMessageBox::information(m_table->window(), QString(), tr("Please login!"));
        return;
    }
    // Done at each opening and not just on creation, because the window is kept from one opening
    // to the next.
    typoCheckDialog()->updateDialects();
    m_typoCheckDialog->show();
    m_typoCheckDialog->raise();
}

// Request and cancel take the same path: the update asks the window whether highlighting is
// enabled, so the window must have changed that state before it emits either signal.
void PageQualityChecks::onWordsHighlightRequested()
{
    updateSubtitleHighlight();
}

void PageQualityChecks::onCancelHighlightRequested()
{
    updateSubtitleHighlight();
}

void PageQualityChecks::setTermHighlightConditions(const QList<HighlightHelper::HighlightCondition> &conditions)
{
    m_termConditions = conditions;
    updateSubtitleHighlight();
}

void PageQualityChecks::updateSubtitleHighlight()
{
    // A copy, so that the words' condition is appended for this call only. Appended to
    // m_termConditions itself, it would pile up with each update and remain after the highlighting
    // is cancelled.
    QList<HighlightHelper::HighlightCondition> conditions = m_termConditions;
    // A words window never opened marks nothing.
    if (m_wordsHighlightDialog && m_wordsHighlightDialog->highlightEnabled()) {
        HighlightHelper::HighlightCondition words;
        words.keywords = m_wordsHighlightDialog->highlightedWords();
        words.wholeWord = m_wordsHighlightDialog->wholeWord();
        words.caseSensitive = false;
        words.matchScope = m_wordsHighlightDialog->matchScope();
        words.highlightType = 1;
        conditions.append(words);
    }
    // Also reached with an empty list, when there are no term conditions and the words are off, so
    // that earlier marks do not stay.
    m_table->setHighlight(conditions);
}

void PageQualityChecks::onWordsFilterRequested()
{
    SubtitleModelBase *model = m_table->subtitleModel();
    QVector<SubCtx::SubtitleDialog> dialogs;
    // The lines are copied in model order, so an entry's index is its row number and the matcher's
    // result can go out as rows without translation.
    dialogs.reserve(model->rowCount());
    for (int row = 0; row < model->rowCount(); ++row)
        dialogs.append(model->dialogRef(row));
    WordsHighlightDialog *words = wordsHighlightDialog();
    emit filterRowsRequested(WordsFilter::matchingRows(dialogs, words->highlightedWords(), words->wholeWord(),
                                                       words->matchScope()));
}

// Tests the members and does not call the accessors, which would build windows the user has never
// opened just to reset them.
void PageQualityChecks::onSubtitleFileUnloaded()
{
    if (m_consistencyCheckDialog)
        m_consistencyCheckDialog->reset();
    if (m_typoCheckDialog)
        m_typoCheckDialog->reset();
}

void PageQualityChecks::onLoginStateApplied(bool loggedIn)
{
    // A login needs no work here, and without a spelling window there is nothing to stop or close.
    if (loggedIn || !m_typoCheckDialog)
        return;
    if (m_typoCheckDialog->isRunning())
        m_typoCheckDialog->on_stopCheckButton_clicked();
    m_typoCheckDialog->close();
}
