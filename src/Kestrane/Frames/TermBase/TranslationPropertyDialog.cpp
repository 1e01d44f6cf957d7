/*
 * Fills two language combos from the supported languages, selects the pair GlobalSettings holds,
 * and reads the widgets back into a SubtitleTranslation on request. The settings are read once, in
 * the constructor, and never written here. The buttons just end the dialog, so a caller takes
 * subtitleTranslation() after an accept.
 */
#include "TranslationPropertyDialog.h"
#include "ui_TranslationPropertyDialog.h"

#include "Core/GlobalSettings.h"
#include "Linguist/LanguageHelper.h"

TranslationPropertyDialog::TranslationPropertyDialog(QWidget *parent)
    : PageParameterDialog(parent), ui(std::make_unique<Ui::TranslationPropertyDialog>())
{
    ui->setupUi(this);
    finishForm();
    ui->transLineFirstCheck->hide();
    // Added ahead of the loop, so it sits at index 0, the row the translation combo falls back to.
    ui->toLangCombo->addItem(tr("Ignored"), Common::NoLanguage);
    for (const LanguageHelper::LanguageDescriptor &language : LanguageHelper::instance()->supportedLanguages()) {
        ui->fromLangCombo->addItem(language.name, language.id);
        ui->toLangCombo->addItem(language.name, language.id);
    }
    const SubCtx::SubtitleTranslation held = GlobalSettings::instance()->translation;
    // findData gives -1 for a language that is not listed; qMax turns that into row 0, the first
    // supported language here and "Ignored" in the translation combo.
    ui->fromLangCombo->setCurrentIndex(qMax(0, ui->fromLangCombo->findData(held.originalLanguage)));
    ui->toLangCombo->setCurrentIndex(qMax(0, ui->toLangCombo->findData(held.translationLanguage)));
    ui->transLineFirstCheck->setChecked(held.translationFirst);
}

TranslationPropertyDialog::~TranslationPropertyDialog() = default;

SubCtx::SubtitleTranslation TranslationPropertyDialog::subtitleTranslation() const
{
    SubCtx::SubtitleTranslation translation;
    translation.originalLanguage = ui->fromLangCombo->currentData().toInt();
    translation.translationLanguage = ui->toLangCombo->currentData().toInt();
    translation.translationFirst = ui->transLineFirstCheck->isChecked();
    return translation;
}

void TranslationPropertyDialog::on_okButton_clicked()
{
    accept();
}

void TranslationPropertyDialog::on_cancelButton_clicked()
{
    reject();
}
