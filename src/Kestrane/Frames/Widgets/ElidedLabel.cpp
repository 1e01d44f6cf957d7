/*
 * Paints the label's text itself on each paint, shortened to the current width, instead of leaving
 * it to QLabel.
 */
#include "ElidedLabel.h"

#include <QPainter>
#include <QStyleOption>

ElidedLabel::ElidedLabel(QWidget *parent)
    : QLabel(parent)
{
    // Ignored horizontally so that layouts may make it narrower than its text.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

void ElidedLabel::setHoverColor(const QColor &color)
{
    m_hoverColor = color;
    update();
}

void ElidedLabel::paintEvent(QPaintEvent *)
{
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    painter.setFont(font());
    // Cut anew at each paint, so a resize needs no stored text; text() keeps the full string.
    const QString elided = painter.fontMetrics().elidedText(text(), Qt::ElideRight, width());
    if ((option.state & QStyle::State_MouseOver) && m_hoverColor.isValid())
        painter.setPen(m_hoverColor);
    painter.drawText(rect(), int(alignment()), elided);
}
