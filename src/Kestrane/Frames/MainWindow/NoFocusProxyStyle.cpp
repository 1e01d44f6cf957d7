/*
 * Filters two kinds of style call on their way to the base style: the focus-rectangle primitive is
 * dropped unpainted, and two disabled-text hints are answered with 0. The rest is forwarded with
 * its arguments unchanged.
 */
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

int NoFocusProxyStyle::styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                                 QStyleHintReturn *returnData) const
{
    if (hint == QStyle::SH_EtchDisabledText || hint == QStyle::SH_DitherDisabledText)
        return 0;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}
