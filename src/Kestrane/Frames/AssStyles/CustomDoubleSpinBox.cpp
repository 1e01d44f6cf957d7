#include "AssStyles/CustomDoubleSpinBox.h"

#include <cmath>

CustomDoubleSpinBox::CustomDoubleSpinBox(QWidget *parent) : QDoubleSpinBox(parent) {}

QString CustomDoubleSpinBox::textFromValue(double value) const
{
    QString text = QDoubleSpinBox::textFromValue(value);
    // Only "." is sought: a locale with a decimal comma keeps its digits.
    if (std::fabs(value - std::trunc(value)) < 0.01) {
        const int dot = text.indexOf(QLatin1Char('.'));
        if (dot >= 0)
            text.truncate(dot);
    }
    return text;
}
