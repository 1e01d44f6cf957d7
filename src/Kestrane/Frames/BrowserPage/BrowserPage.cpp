#include "BrowserPage.h"

BrowserPage::BrowserPage(QWidget *parent)
    : QWidget(parent)
{
}
