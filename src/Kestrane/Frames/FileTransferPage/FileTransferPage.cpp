#include "FileTransferPage.h"

FileTransferPage::FileTransferPage(QWidget *parent)
    : QWidget(parent)
{
}
