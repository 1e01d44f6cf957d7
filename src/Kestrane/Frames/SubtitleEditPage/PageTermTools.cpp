/*
 * Connects the subtitle page to its terminology tools. The terms check and unit conversion windows
 * are built once and shown on demand, while the option and property dialogs are made for one modal
 * run. An accepted property dialog replaces the global translation setting, and the page's label
 * and controls are then refreshed from it.
 */
#include "PageTermTools.h"

#include "PageSubtitleFiles.h"
#include "SubtitleEditPage.h"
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

// The page's form and table must already exist, because both are used here. Selecting a row in the
// terms dialog selects it in the table, and unloading the subtitle file resets that dialog.
PageTermTools::PageTermTools(SubtitleEditPage *page)
    : m_page(page),
      m_termsCheckDialog(std::make_unique<TermsCheckDialog>(page->table()->subtitleModel(), page)),
      m_unitConversionDialog(std::make_unique<UnitConversionDialog>(page))
{
    m_termsCheckDialog->hide();
    m_unitConversionDialog->hide();
    connect(m_termsCheckDialog.get(), &TermsCheckDialog::dialogRowSelected, page->table(),
            &SubtitleTableView::selectSingleRow);
    connect(page, &SubtitleEditPage::subtitleFileUnloaded, m_termsCheckDialog.get(), &TermsCheckDialog::reset);
    page->form()->projectInfoLable->installEventFilter(this);
}

PageTermTools::~PageTermTools() = default;

void PageTermTools::on_termsCheckButton_clicked()
{
    m_termsCheckDialog->show();
    m_termsCheckDialog->raise();
}

void PageTermTools::onUnitConvClicked()
{
    m_unitConversionDialog->show();
    m_unitConversionDialog->raise();
}

void PageTermTools::on_ccProcessButton_clicked()
{
    SubtitleTableView *table = m_page->table();
    if (m_page->currentSubtitleFile().isEmpty() || table->subtitleModel()->rowCount() == 0
        || GlobalSettings::instance()->translation.translationLanguage != Common::NoLanguage) {
        QMessageBox::information(m_page, QString(), tr("Translation language should be none!"), QMessageBox::Ok);
        return;
    }
    CCOptionDialog dialog(m_page);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // QUndoStack::push runs the command at once and takes ownership of it, so the change is
    // applied here.
    m_page->undoStack()->push(new CCProcessCommand(table, dialog.processOption()));
}

void PageTermTools::editTranslationProperty()
{
    TranslationPropertyDialog dialog(m_page);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The setting is stored first because onLanguagePairChanged reads it back from GlobalSettings.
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
    // An id of -1 lets the click open the dialog; with another id the press only passes on to the
    // label.
    if (watched == m_page->form()->projectInfoLable && event->type() == QEvent::MouseButtonPress
        && m_page->onlineTaskId() == -1)
        editTranslationProperty();
    return QObject::eventFilter(watched, event);
}
