/*
 * Offers a choice between adding typed text around both sides of lines and copying leading code
 * from one side to the other. It changes no subtitle itself: OK and Close only end the dialog, and
 * the getters read the widgets live.
 */
#include "PrependAppendDialog.h"
#include "ui_PrependAppendDialog.h"

PrependAppendDialog::PrependAppendDialog(QWidget *parent)
    : PageParameterDialog(parent, Qt::WindowStaysOnTopHint), ui(new Ui::PrependAppendDialog)
{
    ui->setupUi(this);
    // The offset dialogs' sheet: its framed, light-titled groups read well here too.
    finishForm(QStringLiteral(":/qss/offset_time.qss"));
}

PrependAppendDialog::~PrependAppendDialog()
{
    delete ui;
}

int PrependAppendDialog::mode() const
{
    if (ui->addTextRadio->isChecked())
        return 0;
    if (ui->copyOriginalLeadingRadio->isChecked())
        return 1;
    if (ui->copyTransLeadingRadio->isChecked())
        return 2;
    // With no radio checked the answer falls back to 0, the same as for adding text.
    return 0;
}

QString PrependAppendDialog::translationPrepend() const
{
    return ui->transPrependEdit->toPlainText();
}

QString PrependAppendDialog::translationAppend() const
{
    return ui->transAppendEdit->toPlainText();
}

QString PrependAppendDialog::originalPrepend() const
{
    return ui->originalPrependEdit->toPlainText();
}

QString PrependAppendDialog::originalAppend() const
{
    return ui->originalAppendEdit->toPlainText();
}

void PrependAppendDialog::on_addTextRadio_toggled(bool checked)
{
    // Follows the radio both ways, so the frame is enabled only while adding text is the chosen
    // mode.
    ui->prependAppendFrame->setEnabled(checked);
}

void PrependAppendDialog::on_okButton_clicked()
{
    accept();
}

void PrependAppendDialog::on_closeButton_clicked()
{
    reject();
}
