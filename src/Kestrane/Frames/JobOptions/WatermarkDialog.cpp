#include "WatermarkDialog.h"
#include "ui_WatermarkDialog.h"

#include "Core/FileHelper.h"
#include "Core/GlobalSettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

namespace {

QString flag(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

// Unreadable text reads as 0, as an empty stored value does.
int number(GlobalSettings::SettingKey key)
{
    return GlobalSettings::instance()->setting(key).toInt();
}

} // namespace

WatermarkDialog::WatermarkDialog(QWidget *parent) : QDialog(parent), ui(std::make_unique<Ui::WatermarkDialog>())
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setStyleSheet(FileHelper::readFromFile(QStringLiteral(":/qss/watermark.qss")));
    loadSetting();
}

WatermarkDialog::~WatermarkDialog() = default;

void WatermarkDialog::loadSetting()
{
    GlobalSettings *settings = GlobalSettings::instance();
    FFmpegContext::Watermark stored;
    stored.imageFile = QDir::toNativeSeparators(settings->setting(GlobalSettings::WatermarkFile));
    stored.alignLeft = settings->setting(GlobalSettings::WatermarkAlignLeft) == QLatin1String("1");
    stored.alignTop = settings->setting(GlobalSettings::WatermarkAlignTop) == QLatin1String("1");
    stored.xMargin = number(GlobalSettings::WatermarkXMargin);
    stored.yMargin = number(GlobalSettings::WatermarkYMargin);
    stored.scaled = settings->setting(GlobalSettings::WatermarkCustomSizeEnabled) == QLatin1String("1");
    stored.width = number(GlobalSettings::WatermarkCustomWidth);
    stored.height = number(GlobalSettings::WatermarkCustomHeight);
    preset(stored);
}

void WatermarkDialog::saveSetting()
{
    GlobalSettings *settings = GlobalSettings::instance();
    settings->setSetting(GlobalSettings::WatermarkFile, imagePath());
    settings->setSetting(GlobalSettings::WatermarkAlignLeft, flag(isLeftMargin()));
    settings->setSetting(GlobalSettings::WatermarkAlignTop, flag(isTopMargin()));
    settings->setSetting(GlobalSettings::WatermarkXMargin, QString::number(leftOrRightMargin()));
    settings->setSetting(GlobalSettings::WatermarkYMargin, QString::number(topOrBottomMargin()));
    settings->setSetting(GlobalSettings::WatermarkCustomSizeEnabled, flag(isUseImageSize()));
    settings->setSetting(GlobalSettings::WatermarkCustomWidth, QString::number(imageWidth()));
    settings->setSetting(GlobalSettings::WatermarkCustomHeight, QString::number(imageHeight()));
}

void WatermarkDialog::preset(const FFmpegContext::Watermark &watermark)
{
    ui->imageLineEdit->setText(watermark.imageFile);
    (watermark.alignLeft ? ui->leftRadioButton : ui->rightRadioButton)->setChecked(true);
    (watermark.alignTop ? ui->topRadioButton : ui->bottomRadioButton)->setChecked(true);
    // Values outside a box's range are clamped by the box.
    ui->leftOrRightSpinBox->setValue(watermark.xMargin);
    ui->topOrBottomSpinBox->setValue(watermark.yMargin);
    ui->imageSizeCheckBox->setChecked(watermark.scaled);
    // A check box that keeps its state sends no toggle: set the boxes here too.
    on_imageSizeCheckBox_toggled(watermark.scaled);
    ui->widthSpinBox->setValue(watermark.width);
    ui->heightSpinBox->setValue(watermark.height);
}

FFmpegContext::Watermark WatermarkDialog::watermark() const
{
    FFmpegContext::Watermark result;
    result.enabled = true;
    result.imageFile = imagePath();
    result.alignLeft = isLeftMargin();
    result.alignTop = isTopMargin();
    result.xMargin = leftOrRightMargin();
    result.yMargin = topOrBottomMargin();
    result.scaled = isUseImageSize();
    result.width = imageWidth();
    result.height = imageHeight();
    return result;
}

QString WatermarkDialog::imagePath() const
{
    return ui->imageLineEdit->text();
}

bool WatermarkDialog::isLeftMargin() const
{
    return ui->leftRadioButton->isChecked();
}

bool WatermarkDialog::isTopMargin() const
{
    return ui->topRadioButton->isChecked();
}

int WatermarkDialog::leftOrRightMargin() const
{
    return ui->leftOrRightSpinBox->value();
}

int WatermarkDialog::topOrBottomMargin() const
{
    return ui->topOrBottomSpinBox->value();
}

bool WatermarkDialog::isUseImageSize() const
{
    return ui->imageSizeCheckBox->isChecked();
}

int WatermarkDialog::imageWidth() const
{
    return ui->widthSpinBox->value();
}

int WatermarkDialog::imageHeight() const
{
    return ui->heightSpinBox->value();
}

void WatermarkDialog::on_imageSizeCheckBox_toggled(bool checked)
{
    ui->widthSpinBox->setEnabled(checked);
    ui->heightSpinBox->setEnabled(checked);
}

void WatermarkDialog::on_imageBrowseButton_clicked()
{
    const QString current = imagePath();
    const QString folder = current.isEmpty() ? QString() : QFileInfo(current).absolutePath();
    const QString chosen = QFileDialog::getOpenFileName(this, tr("image file"), folder,
                                                        QCoreApplication::translate("Application", "ImageFileFilter"));
    if (!chosen.isEmpty())
        ui->imageLineEdit->setText(QDir::toNativeSeparators(chosen));
}

void WatermarkDialog::on_okButton_clicked()
{
    saveSetting();
    accept();
}
