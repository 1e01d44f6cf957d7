/*
 * Asks for a time offset and remembers the choice for the next opening. The constructor sets
 * defaults and then restores the saved mode and target over them; the two radio slots leave only
 * the chosen mode's time edit enabled. OK saves mode and target and fills the members before
 * accepting, whereas the mode and the offset are read from the widgets at each call.
 */
#include "OffsetTimeDialog.h"
#include "ui_OffsetTimeDialog.h"

#include "Core/GlobalSettings.h"

OffsetTimeDialog::OffsetTimeDialog(int startTime, QWidget *parent)
    : PageParameterDialog(parent), ui(new Ui::OffsetTimeDialog), m_newTime(startTime)
{
    ui->setupUi(this);
    finishForm(QStringLiteral(":/qss/offset_time.qss"));
    ui->newStartRadio->setChecked(true);
    ui->newTimeEdit->setValue(startTime);
    ui->offsetCurrentRadio->setChecked(true);
    ui->offsetTimeEdit->setSignButtonVisible(true);
    ui->offsetTimeEdit->setValue(0);
    // The slots are bound already, so the edits follow the restored mode.
    GlobalSettings *settings = GlobalSettings::instance();
    // Only a stored "0" selects the new start time; any other value selects the offset.
    if (settings->setting(GlobalSettings::OffsetTimeMode) != QLatin1String("0"))
        ui->offsetStartRadio->setChecked(true);
    else
        ui->newStartRadio->setChecked(true);
    // A radio that is already checked emits no toggled signal when checked again, so the slots are
    // called by hand. The one whose radio is unchecked returns at once.
    on_newStartRadio_toggled(ui->newStartRadio->isChecked());
    on_offsetStartRadio_toggled(ui->offsetStartRadio->isChecked());
    // The position in this array is the stored target number and must match the numbers given out
    // in on_OkButton_clicked.
    QRadioButton *const targets[] = {ui->offsetCurrentRadio, ui->offsetFollowingRadio, ui->offsetAllRadio,
                                     ui->offsetBetweenTagsRadio};
    bool known = false;
    const int target = settings->setting(GlobalSettings::OffsetTimeTarget).toInt(&known);
    // Text that is no number, or a number such as 7, leaves the current-line target chosen above.
    if (known && target >= 0 && target <= 3)
        targets[target]->setChecked(true);
}

OffsetTimeDialog::~OffsetTimeDialog()
{
    delete ui;
}

int OffsetTimeDialog::offsetMode() const
{
    return ui->newStartRadio->isChecked() ? 0 : 1;
}

int OffsetTimeDialog::offsetType() const
{
    return m_offsetType;
}

int OffsetTimeDialog::newTime() const
{
    return m_newTime;
}

int OffsetTimeDialog::offsetTime() const
{
    return ui->offsetTimeEdit->value();
}

void OffsetTimeDialog::on_newStartRadio_toggled(bool checked)
{
    // Switching modes toggles both radios; only the one being checked acts.
    if (!checked)
        return;
    ui->newTimeEdit->setEnabled(true);
    ui->offsetTimeEdit->setEnabled(false);
}

void OffsetTimeDialog::on_offsetStartRadio_toggled(bool checked)
{
    if (!checked)
        return;
    ui->newTimeEdit->setEnabled(false);
    ui->offsetTimeEdit->setEnabled(true);
}

void OffsetTimeDialog::on_OkButton_clicked()
{
    GlobalSettings *settings = GlobalSettings::instance();
    settings->setSetting(GlobalSettings::OffsetTimeMode,
                         ui->newStartRadio->isChecked() ? QStringLiteral("0") : QStringLiteral("1"));
    if (ui->offsetFollowingRadio->isChecked())
        m_offsetType = 1;
    else if (ui->offsetAllRadio->isChecked())
        m_offsetType = 2;
    else if (ui->offsetBetweenTagsRadio->isChecked())
        m_offsetType = 3;
    else
        m_offsetType = 0;
    settings->setSetting(GlobalSettings::OffsetTimeTarget, QString::number(m_offsetType));
    m_newTime = ui->newTimeEdit->value();
    accept();
}

void OffsetTimeDialog::on_closeButton_clicked()
{
    reject();
}
