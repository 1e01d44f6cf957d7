/*
 * Sets up the form in a pop-up window whose size stays 360 by 278 pixels.
 */
#include "SettingPage/AboutUsDialog.h"
#include "ui_AboutUsDialog.h"

AboutUsDialog::AboutUsDialog(QWidget *parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::AboutUsDialog>())
{
    ui->setupUi(this);
    setWindowFlags(Qt::Popup);
    setFixedSize(360, 278);
}

AboutUsDialog::~AboutUsDialog() = default;
