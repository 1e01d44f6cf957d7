#include "VideoMakingPage.h"

VideoMakingPage::VideoMakingPage(QWidget *parent)
    : QWidget(parent)
{
}
