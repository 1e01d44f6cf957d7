#include "AvsSettingDialog.h"
#include "ui_AvsSettingDialog.h"

#include <QComboBox>
#include <QListView>

namespace {

FFmpegContext::AvsFilter currentFilter(const QComboBox *combo)
{
    return FFmpegContext::AvsFilter(combo->currentData().toInt());
}

void selectFilter(QComboBox *combo, FFmpegContext::AvsFilter filter)
{
    const int index = combo->findData(int(filter));
    if (index >= 0)
        combo->setCurrentIndex(index);
}

} // namespace

AvsSettingDialog::AvsSettingDialog(QWidget *parent) : QDialog(parent), ui(std::make_unique<Ui::AvsSettingDialog>())
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint);
    for (QComboBox *combo : {ui->videoFilterCombo, ui->audioFilterCombo})
        combo->setView(new QListView(combo));
    ui->videoFilterCombo->addItem(tr("FFmpegSource"), int(FFmpegContext::FFmpegSource));
    ui->videoFilterCombo->addItem(tr("LSMASHSource"), int(FFmpegContext::LSMASHSource));
    ui->audioFilterCombo->addItem(tr("LSMASHSource"), int(FFmpegContext::LSMASHSource));
    ui->videoFilterCombo->setCurrentIndex(0);
    ui->audioFilterCombo->setCurrentIndex(0);
}

AvsSettingDialog::~AvsSettingDialog() = default;

FFmpegContext::AvsFilter AvsSettingDialog::videoFilter() const
{
    return currentFilter(ui->videoFilterCombo);
}

void AvsSettingDialog::setVideoFilter(FFmpegContext::AvsFilter filter)
{
    selectFilter(ui->videoFilterCombo, filter);
}

FFmpegContext::AvsFilter AvsSettingDialog::audioFilter() const
{
    return currentFilter(ui->audioFilterCombo);
}

void AvsSettingDialog::setAudioFilter(FFmpegContext::AvsFilter filter)
{
    selectFilter(ui->audioFilterCombo, filter);
}

void AvsSettingDialog::on_closeButton_clicked()
{
    close();
}
