#include "RowSpacingAdjustDialog.h"
#include "ui_RowSpacingAdjustDialog.h"

#include "RowSpacingPreviewModel.h"

#include <QHeaderView>

#include <cmath>

RowSpacingAdjustDialog::RowSpacingAdjustDialog(SubtitleTableModel *model, QWidget *parent)
    : PageParameterDialog(parent), ui(new Ui::RowSpacingAdjustDialog),
      m_previewModel(new RowSpacingPreviewModel(model, this))
{
    ui->setupUi(this);
    finishForm();
    init();
}

RowSpacingAdjustDialog::~RowSpacingAdjustDialog()
{
    delete ui;
}

void RowSpacingAdjustDialog::init()
{
    ui->fpsCombo->addItems({"23.976", "24", "25", "29.97", "30", "59.94", "60"});
    ui->fpsDescLabel->setText(fpsDescription(ui->fpsCombo->currentText()));
    ui->subtitleTable->setModel(m_previewModel);
    ui->subtitleTable->verticalHeader()->setDefaultSectionSize(40);
    const int widths[] = {80, 230, 230, 120, 400};
    for (int column = 0; column < RowSpacingPreviewModel::ColumnCount; ++column)
        ui->subtitleTable->setColumnWidth(column, widths[column]);
    ui->subtitleTable->horizontalHeader()->setStretchLastSection(true);
    if (ui->spacingSpin->value() == 100)
        adjustSpacing();
    else
        ui->spacingSpin->setValue(100);
}

QList<QPair<int, SubCtx::SubtitleDialog>> RowSpacingAdjustDialog::modifiedDialogPairs() const
{
    return m_previewModel->modifiedPairs();
}

QString RowSpacingAdjustDialog::fpsDescription(const QString &rateText)
{
    bool ok = false;
    float rate = rateText.toFloat(&ok);
    if (!ok || rate < 1.0f || rate > 1000.0f)
        rate = 25.0f;
    return tr("Frame rate is %1 fps, the duration of a frame is %2 ms.")
        .arg(double(rate), 0, 'f', 3)
        .arg(qlonglong(std::lround(1000.0 / double(rate))));
}

void RowSpacingAdjustDialog::adjustSpacing()
{
    const int modified = m_previewModel->adjust(ui->spacingSpin->value());
    ui->msgLabel->setText(tr("%1 row(s) modified").arg(modified));
    showHideRows();
}

void RowSpacingAdjustDialog::showHideRows()
{
    m_previewModel->setOnlyModified(ui->onlyModifiedCheck->isChecked());
}

void RowSpacingAdjustDialog::on_spacingSpin_valueChanged(int value)
{
    Q_UNUSED(value)
    adjustSpacing();
}

void RowSpacingAdjustDialog::on_fpsCombo_currentTextChanged(const QString &text)
{
    ui->fpsDescLabel->setText(fpsDescription(text));
}

void RowSpacingAdjustDialog::on_onlyModifiedCheck_toggled(bool checked)
{
    Q_UNUSED(checked)
    showHideRows();
}

void RowSpacingAdjustDialog::on_okButton_clicked()
{
    accept();
}

void RowSpacingAdjustDialog::on_closeButton_clicked()
{
    reject();
}
