/*
 * Answers one style hint itself, the mouse buttons that set a slider absolutely, and passes every
 * other hint on to the base style.
 */
#include "SliderTrackerStyle.h"

SliderTrackerStyle::SliderTrackerStyle(QStyle *style)
    : QProxyStyle(style)
{
}

int SliderTrackerStyle::styleHint(StyleHint hint, const QStyleOption *option,
                                  const QWidget *widget, QStyleHintReturn *returnData) const
{
    if (hint == QStyle::SH_Slider_AbsoluteSetButtons)
        return Qt::LeftButton | Qt::MiddleButton | Qt::RightButton;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}
