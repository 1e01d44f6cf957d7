/*
 * Runs the tools behind the page's buttons and its project label. The two tool windows are created
 * at first need and then reused, while the closed-caption options and the translation properties
 * are modal dialogs made anew for each use. The language pair is shared through GlobalSettings: a
 * change is stored there first, and onLanguagePairChanged then refreshes the page from it.
 */
#include "PageTermTools.h"

#include "SubtitleEditPage/Files/PageSubtitleFiles.h"
#include "SubtitleEditPage/Shell/SubtitleEditPage.h"
#include "ui_SubtitleEditPage.h"

#include "CCProcessCommand.h"
#include "Core/GlobalSettings.h"
#include "SubtitleTable/SubtitleTableView.h"
#include "SubtitleTableModel.h"
#include "TermBase/CCOptionDialog.h"
#include "TermBase/TermsCheckDialog.h"
#include "TermBase/TranslationPropertyDialog.h"
#include "TermBase/UnitConversionDialog.h"

#include <QEvent>
#include <QMessageBox>
#include <QUndoStack>

PageTermTools::PageTermTools(SubtitleEditPage *page)
    : m_page(page)
{
    // The press on the label is picked up in eventFilter, so the page's form must already exist
    // when this runs.
    page->form()->projectInfoLable->installEventFilter(this);
}

// Defaulted here, where both dialog types are complete, because unique_ptr needs that to delete
// them.
PageTermTools::~PageTermTools() = default;

TermsCheckDialog *PageTermTools::termsCheckDialog()
{
    // Returning early keeps the connections below to one each; connecting again would run the
    // slots twice per signal.
    if (m_termsCheckDialog)
        return m_termsCheckDialog.get();
    m_termsCheckDialog = std::make_unique<TermsCheckDialog>(m_page->table()->subtitleModel(), m_page);
    m_termsCheckDialog->hide();
    connect(m_termsCheckDialog.get(), &TermsCheckDialog::dialogRowSelected, m_page->table(),
            &SubtitleTableView::selectSingleRow);
    connect(m_page, &SubtitleEditPage::subtitleFileUnloaded, m_termsCheckDialog.get(), &TermsCheckDialog::reset);
    return m_termsCheckDialog.get();
}

UnitConversionDialog *PageTermTools::unitConversionDialog()
{
    if (!m_unitConversionDialog) {
        m_unitConversionDialog = std::make_unique<UnitConversionDialog>(m_page);
        m_unitConversionDialog->hide();
    }
    return m_unitConversionDialog.get();
}

void PageTermTools::on_termsCheckButton_clicked()
{
    TermsCheckDialog *dialog = termsCheckDialog();
    dialog->show();
    dialog->raise();
}

void PageTermTools::onUnitConvClicked()
{
    UnitConversionDialog *dialog = unitConversionDialog();
    dialog->show();
    dialog->raise();
}

void PageTermTools::on_ccProcessButton_clicked()
{
    SubtitleTableView *table = m_page->table();
    // An empty table is refused too, so no command without rows to work on reaches the undo stack.
    if (m_page->currentSubtitleFile().isEmpty() || table->subtitleModel()->rowCount() == 0
        || GlobalSettings::instance()->translation.translationLanguage != Common::NoLanguage) {
        QMessageBox::information(m_page, QString(), tr("Translation language should be none!"), QMessageBox::Ok);
        return;
    }
    CCOptionDialog dialog(m_page);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // push takes ownership of the command and calls its redo at once, which is why nothing here
    // runs it.
    m_page->undoStack()->push(new CCProcessCommand(table, dialog.processOption()));
}

void PageTermTools::editTranslationProperty()
{
    TranslationPropertyDialog dialog(m_page);
    if (dialog.exec() != QDialog::Accepted)
        return;
    GlobalSettings::instance()->translation = dialog.subtitleTranslation();
    onLanguagePairChanged();
}

void PageTermTools::onLanguagePairChanged()
{
    m_page->form()->projectInfoLable->setText(PageSubtitleFiles::statusText(GlobalSettings::instance()->translation));
    m_page->updateDialogEditFeatures();
    m_page->updateUiForState();
}

bool PageTermTools::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_page->form()->projectInfoLable && event->type() == QEvent::MouseButtonPress
        && m_page->onlineTaskId() == -1)
        editTranslationProperty();
    // The base returns false, so the label still receives the press.
    return QObject::eventFilter(watched, event);
}
