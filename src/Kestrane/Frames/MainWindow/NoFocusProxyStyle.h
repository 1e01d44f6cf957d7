#pragma once

#include <QProxyStyle>

// Removes focus rectangles from every widget, and draws disabled texts once
// in their own colour (the base style would first draw a light copy one pixel
// off, which on the dark look reads as the text drawn twice); all else goes
// to the base style.
class NoFocusProxyStyle : public QProxyStyle
{
    Q_OBJECT

public:
    explicit NoFocusProxyStyle(QStyle *style = nullptr);

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget = nullptr) const override;
    int styleHint(StyleHint hint, const QStyleOption *option = nullptr, const QWidget *widget = nullptr,
                  QStyleHintReturn *returnData = nullptr) const override;
};
