#pragma once

#include <QDoubleSpinBox>

// A number box for decimal values that shows whole values without their
// decimal part (20, not 20.0).
class CustomDoubleSpinBox : public QDoubleSpinBox
{
    Q_OBJECT

public:
    explicit CustomDoubleSpinBox(QWidget *parent = nullptr);

    QString textFromValue(double value) const override;
};
