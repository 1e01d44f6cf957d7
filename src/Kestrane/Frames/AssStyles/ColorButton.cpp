/*
 * Paints the current colour over an ordinary push button and lets a click replace it. Dialog
 * choices pass through setColor, so colorChanged, when it fires, comes before colorChosen.
 */
#include "AssStyles/ColorButton.h"

#include <QColorDialog>
#include <QPainter>

ColorButton::ColorButton(QWidget *parent) : QPushButton(parent)
{
    connect(this, &QPushButton::clicked, this, &ColorButton::chooseColor);
}

void ColorButton::setColor(const QColor &color)
{
    if (color == m_color)
        return;
    m_color = color;
    repaint();
    emit colorChanged();
}

void ColorButton::chooseColor()
{
    const QColor chosen = QColorDialog::getColor(m_color, this, QString(), QColorDialog::ShowAlphaChannel);
    // Cancelling the dialog returns an invalid colour; the shown one then stays.
    if (!chosen.isValid())
        return;
    setColor(chosen);
    emit colorChosen(chosen);
}

void ColorButton::paintEvent(QPaintEvent *event)
{
    QPushButton::paintEvent(event);
    QPainter painter(this);
    painter.fillRect(rect().adjusted(3, 3, -3, -3), m_color);
}
