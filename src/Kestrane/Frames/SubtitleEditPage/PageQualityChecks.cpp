/*
 * Connects the one check window to the page: a chosen hit selects its line, overlap and swap
 * requests go directly to the time and text edit helpers, and a filter request is passed on as a
 * signal. The buttons and onCheckErrorDialog() all open it through showCheckErrorDialog().
 */
#include "PageQualityChecks.h"

#include "PageTextEdits.h"
#include "PageTimeEdits.h"
#include "QualityCheck/CheckErrorDialog.h"
#include "SubtitleTable/SubtitleTableView.h"
#include "SubtitleTableModel.h"

PageQualityChecks::PageQualityChecks(SubtitleTableView *table, QUndoStack *undoStack, QWidget *page)
    : QObject(page)
    , m_table(table)
    , m_times(new PageTimeEdits(table, undoStack, this))
    , m_texts(new PageTextEdits(table, undoStack, this))
    , m_checkErrorDialog(new CheckErrorDialog(page))
{
    setObjectName(QStringLiteral("qualityChecks"));
    // The window gets the model the table holds at this moment, so the table needs its model
    // before this object is built.
    m_checkErrorDialog->setSubtitleModel(table->subtitleModel());
    connect(m_checkErrorDialog, &CheckErrorDialog::tableItemSelected, this, &PageQualityChecks::targetItem);
    connect(m_checkErrorDialog, &CheckErrorDialog::filterRows, this, &PageQualityChecks::filterRowsRequested);
    connect(m_checkErrorDialog, &CheckErrorDialog::eliminateOverlapRows, m_times, &PageTimeEdits::eliminateOverlaps);
    connect(m_checkErrorDialog, &CheckErrorDialog::reverseSubtitleRequested, m_texts,
            &PageTextEdits::swapTextsOfRows);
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
    m_checkErrorDialog->clearResults();
    // A negative tab, as onCheckErrorDialog() passes, leaves the window on its present tab.
    if (tab >= 0)
        m_checkErrorDialog->switchTab(tab);
    m_checkErrorDialog->show();
    m_checkErrorDialog->raise();
    m_checkErrorDialog->activateWindow();
}

void PageQualityChecks::targetItem(quint64 rowId)
{
    // Row id 0 stands for no line and is not looked up.
    const int row = rowId ? m_table->subtitleModel()->rowOf(rowId) : -1;
    if (row >= 0)
        m_table->selectSingleRow(row);
}
