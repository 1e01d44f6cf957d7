/*
 * Hands the state of the option form to the closed-caption clean-up as a plain struct. Nothing is
 * cached: processOption() reads the widgets at each call.
 */
#include "CCOptionDialog.h"
#include "ui_CCOptionDialog.h"

CCOptionDialog::CCOptionDialog(QWidget *parent)
    : PageParameterDialog(parent), ui(std::make_unique<Ui::CCOptionDialog>())
{
    ui->setupUi(this);
    finishForm();
}

CCOptionDialog::~CCOptionDialog() = default;

CCProcessCommand::ProcessOption CCOptionDialog::processOption() const
{
    CCProcessCommand::ProcessOption option;
    option.lineMaxCharCount = ui->maxCharCountSpin->value();
    // The box says "keep", the field says "split": ticked gives false. The placeholder box below
    // is inverted likewise.
    option.splitLongDialogs = !ui->keepDialogCheck->isChecked();
    option.removeColonLeadingText = ui->removeColonLeadingCheck->isChecked();
    option.addChinesePlaceholder = !ui->noChPlaceholderCheck->isChecked();
    return option;
}

void CCOptionDialog::on_okButton_clicked()
{
    accept();
}

void CCOptionDialog::on_cancelButton_clicked()
{
    reject();
}
