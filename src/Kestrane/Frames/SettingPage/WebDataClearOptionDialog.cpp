/*
 * Offers two check boxes for the web data to delete and turns their state into a bit mask that the
 * caller reads once the dialog is accepted.
 */
#include "SettingPage/WebDataClearOptionDialog.h"
#include "ui_WebDataClearOptionDialog.h"

#include "Core/Common.h"
#include "Core/GlobalSettings.h"

WebDataClearOptionDialog::WebDataClearOptionDialog(QWidget *parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::WebDataClearOptionDialog>())
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint);
    ui->clearWebCacheCheck->setText(
        tr("Clear image and file cache(you can release %1. It will be slow when start next time)")
            .arg(Common::getPrettySize(GlobalSettings::instance()->webDataSize(2))));
}

WebDataClearOptionDialog::~WebDataClearOptionDialog() = default;

int WebDataClearOptionDialog::optionsForClear() const
{
    // The boxes contribute separate bits, so the sum is a mask: storage alone gives 1, cache alone
    // 2, both 3, neither 0.
    return (ui->clearWebStorageCheck->isChecked() ? 1 : 0) + (ui->clearWebCacheCheck->isChecked() ? 2 : 0);
}

void WebDataClearOptionDialog::on_okButton_clicked()
{
    accept();
}

void WebDataClearOptionDialog::on_cancelButton_clicked()
{
    reject();
}
