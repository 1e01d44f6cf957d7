#include "VideoToolPage.h"

VideoToolPage::VideoToolPage(QWidget *parent)
    : QWidget(parent)
{
}
