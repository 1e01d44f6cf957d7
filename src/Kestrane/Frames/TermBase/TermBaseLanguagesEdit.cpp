/*
 * Fills the language and column combo boxes and keeps each choice as item data, so it is read back
 * as a language id or a column number and not as text. The constructor builds the form and calls
 * init, after which the caller may show the xlsx columns and preset the languages. OK refuses
 * repeated columns, then stores the languages before it closes the dialog; the column order is
 * read straight from the combos.
 */
#include "TermBaseLanguagesEdit.h"
#include "ui_TermBaseLanguagesEdit.h"

#include "Linguist/LanguageHelper.h"

#include <QMessageBox>

namespace {

// findData gives -1 for a value no item carries; passing that on would clear the combo's
// selection.
void selectData(QComboBox *combo, int data)
{
    const int index = combo->findData(data);
    if (index >= 0)
        combo->setCurrentIndex(index);
}

} // namespace

TermBaseLanguagesEdit::TermBaseLanguagesEdit(QWidget *parent)
    : PageParameterDialog(parent), ui(std::make_unique<Ui::TermBaseLanguagesEdit>())
{
    ui->setupUi(this);
    finishForm();
    init();
}

TermBaseLanguagesEdit::~TermBaseLanguagesEdit() = default;

void TermBaseLanguagesEdit::init()
{
    for (const LanguageHelper::LanguageDescriptor &language : LanguageHelper::instance()->supportedLanguages()) {
        ui->originalLangCombo->addItem(language.name, language.id);
        ui->translationLangCombo->addItem(language.name, language.id);
    }
    QComboBox *columns[] = {ui->origColCombo, ui->transColCombo, ui->catColCombo, ui->remarkColCombo,
                            ui->refColCombo};
    for (int field = 0; field < 5; ++field) {
        QComboBox *combo = columns[field];
        // The original and the translation always come from a column.
        if (field >= 2)
            combo->addItem(tr("None"), 0);
        for (int column = 1; column <= 10; ++column)
            combo->addItem(tr("Column %1").arg(QChar('A' + column - 1)), column);
        // Field 0 starts on column 1 (A) and field 4 on column 5 (E), so the defaults do not
        // clash.
        selectData(combo, field + 1);
    }
    setXlsxSettingVisible(false);
}

void TermBaseLanguagesEdit::setXlsxSettingVisible(bool visible)
{
    m_xlsxVisible = visible;
    ui->xlsxColumnsGroup->setVisible(visible);
    resize(width(), visible ? 350 : 150);
}

void TermBaseLanguagesEdit::setPresetLanguages(Common::Language original, Common::Language translation)
{
    selectData(ui->originalLangCombo, original);
    selectData(ui->translationLangCombo, translation);
}

QList<int> TermBaseLanguagesEdit::xlsxColumnOrder() const
{
    return {ui->origColCombo->currentData().toInt(), ui->transColCombo->currentData().toInt(),
            ui->catColCombo->currentData().toInt(), ui->remarkColCombo->currentData().toInt(),
            ui->refColCombo->currentData().toInt()};
}

// Zeros are skipped because several fields may go without a column: 1, 2, 0, 0, 5 passes, while 1,
// 2, 3, 3, 5 fails at the second 3.
bool TermBaseLanguagesEdit::checkXlsxColumnOrder() const
{
    QList<int> seen;
    for (int column : xlsxColumnOrder()) {
        if (column == 0)
            continue;
        if (seen.contains(column))
            return false;
        seen << column;
    }
    return true;
}

void TermBaseLanguagesEdit::on_okButton_clicked()
{
    // While the column group is hidden its combos do not count, so they cannot hold up the OK.
    if (m_xlsxVisible && !checkXlsxColumnOrder()) {
        QMessageBox::information(this, QString(), tr("Duplicated columns are not allowed!"), QMessageBox::Ok);
        return;
    }
    m_originalLanguage = ui->originalLangCombo->currentData().toInt();
    m_translationLanguage = ui->translationLangCombo->currentData().toInt();
    accept();
}

void TermBaseLanguagesEdit::on_cancelButton_clicked()
{
    reject();
}
