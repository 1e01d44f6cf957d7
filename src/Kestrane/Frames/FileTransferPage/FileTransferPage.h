#pragma once

#include <QWidget>

// The file transfer tab with the upload and download task lists; the lists arrive with the cloud tasks.
class FileTransferPage : public QWidget
{
    Q_OBJECT

public:
    explicit FileTransferPage(QWidget *parent = nullptr);
};
