/*
 * Asks for a time and stores it when OK accepts the dialog; the close button rejects and leaves
 * time() at 0.
 */
#include "ExtendTimeDialog.h"
#include "ui_ExtendTimeDialog.h"

ExtendTimeDialog::ExtendTimeDialog(int startTime, QWidget *parent)
    : PageParameterDialog(parent), ui(new Ui::ExtendTimeDialog)
{
    Q_UNUSED(startTime)
    ui->setupUi(this);
    finishForm(QStringLiteral(":/qss/offset_time.qss"));
    ui->timeEdit->setValue(0);
}

ExtendTimeDialog::~ExtendTimeDialog()
{
    delete ui;
}

void ExtendTimeDialog::on_OkButton_clicked()
{
    // Negative input counts as 0.
    m_time = qMax(0, ui->timeEdit->value());
    accept();
}

void ExtendTimeDialog::on_closeButton_clicked()
{
    reject();
}
