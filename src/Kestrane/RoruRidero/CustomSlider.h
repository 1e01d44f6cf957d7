#pragma once

#include <QSlider>

// A slider that jumps to the clicked position and can be set without signals.
class CustomSlider : public QSlider
{
    Q_OBJECT

public:
    explicit CustomSlider(QWidget *parent = nullptr);

public slots:
    void setValueNoSignal(int value);

protected:
    void mousePressEvent(QMouseEvent *event) override;
};
