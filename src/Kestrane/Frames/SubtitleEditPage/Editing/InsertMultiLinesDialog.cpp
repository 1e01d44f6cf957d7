/*
 * Collects the parameters for inserting empty lines. OK copies the count and the duration into
 * members and accepts, while the numbering choice is read from the button group at each call.
 */
#include "InsertMultiLinesDialog.h"
#include "ui_InsertMultiLinesDialog.h"

#include "Core/GlobalSettings.h"

InsertMultiLinesDialog::InsertMultiLinesDialog(QWidget *parent)
    : PageParameterDialog(parent), ui(new Ui::InsertMultiLinesDialog)
{
    ui->setupUi(this);
    finishForm();
    ui->lineCountEdit->setAttribute(Qt::WA_InputMethodEnabled, false);
    ui->lineCountEdit->setValue(3);
    ui->durationEdit->setEnabled(false);
    ui->durationEdit->setValue(1000);
    // A stored blank time is a time string, so it is converted to milliseconds; without one the
    // 1000 ms set above stay.
    const QString blank = GlobalSettings::instance()->setting(GlobalSettings::BlankTimeValue);
    if (!blank.isEmpty())
        ui->durationEdit->setValue(SubCtx::timeStringToMSecs(blank));
}

InsertMultiLinesDialog::~InsertMultiLinesDialog()
{
    delete ui;
}

bool InsertMultiLinesDialog::fillOrder() const
{
    return ui->buttonGroup->checkedButton() == ui->orderButton;
}

void InsertMultiLinesDialog::on_setDurationCheck_stateChanged(int state)
{
    ui->durationEdit->setEnabled(state == Qt::Checked);
}

void InsertMultiLinesDialog::on_okButton_clicked()
{
    // Until OK is pressed the members keep their initial values, so the count reads as 0.
    m_lineCount = ui->lineCountEdit->value();
    m_needDuration = ui->setDurationCheck->isChecked();
    m_duration = ui->durationEdit->text();
    accept();
}

void InsertMultiLinesDialog::on_closeButton_clicked()
{
    reject();
}
