#pragma once

#include <QWidget>

// The "video making" tab; its options arrive with the encoder. It accepts every close.
class VideoMakingPage : public QWidget
{
    Q_OBJECT

public:
    explicit VideoMakingPage(QWidget *parent = nullptr);
};
