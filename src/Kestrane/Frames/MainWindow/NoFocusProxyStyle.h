#pragma once

#include <QProxyStyle>

// Removes focus rectangles from every widget; all else goes to the base style.
class NoFocusProxyStyle : public QProxyStyle
{
    Q_OBJECT

public:
    explicit NoFocusProxyStyle(QStyle *style = nullptr);

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget = nullptr) const override;
};
