#include "SettingPage.h"

SettingPage::SettingPage(QWidget *parent)
    : QWidget(parent)
{
}
