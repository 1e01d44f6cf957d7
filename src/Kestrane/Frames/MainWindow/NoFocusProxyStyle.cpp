#include "NoFocusProxyStyle.h"

NoFocusProxyStyle::NoFocusProxyStyle(QStyle *style)
    : QProxyStyle(style)
{
}

void NoFocusProxyStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option,
                                      QPainter *painter, const QWidget *widget) const
{
    if (element == QStyle::PE_FrameFocusRect)
        return;
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}
