#pragma once

#include <QWidget>

// The "video tool" tab; its tools arrive with the video toolbox.
class VideoToolPage : public QWidget
{
    Q_OBJECT

public:
    explicit VideoToolPage(QWidget *parent = nullptr);
};
