#pragma once

#include <QColor>
#include <QPushButton>

// A button that shows a colour, its opacity included, and lets the user
// choose another in the colour dialog with its alpha channel.
class ColorButton : public QPushButton
{
    Q_OBJECT

public:
    explicit ColorButton(QWidget *parent = nullptr);

    QColor color() const { return m_color; }
    // Emits colorChanged only when the colour (opacity included) changes.
    void setColor(const QColor &color);

signals:
    void colorChanged();
    // The user accepted a colour in the dialog, also one equal to the shown
    // colour: a window that writes the choice somewhere writes it each time.
    void colorChosen(const QColor &color);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void chooseColor();

    QColor m_color{0, 0, 0, 255};
};
