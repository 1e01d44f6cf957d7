#pragma once

#include <QProxyStyle>

// Makes a press with the left, middle or right button put a slider's handle
// straight at the pressed position.
class SliderTrackerStyle : public QProxyStyle
{
    Q_OBJECT

public:
    explicit SliderTrackerStyle(QStyle *style = nullptr);

    int styleHint(StyleHint hint, const QStyleOption *option = nullptr,
                  const QWidget *widget = nullptr, QStyleHintReturn *returnData = nullptr) const override;
};
