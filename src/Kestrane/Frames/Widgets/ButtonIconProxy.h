#pragma once

#include <QMap>
#include <QObject>
#include <QPixmap>

class QAbstractButton;

// Gives buttons a four-state icon (normal, hover, pressed, disabled) by
// swapping the icon as mouse and enable events pass; the buttons are not
// subclassed. A null pixmap for a state keeps the icon the button had.
class ButtonIconProxy : public QObject
{
    Q_OBJECT

public:
    struct IconSet {
        QPixmap normal;
        QPixmap hover;
        QPixmap pressed;
        QPixmap disabled;
    };

    explicit ButtonIconProxy(QObject *parent = nullptr);

    // Registers the button, or replaces its set; a null button does nothing.
    void addProxy(QAbstractButton *button, const QPixmap &normal, const QPixmap &hover,
                  const QPixmap &pressed, const QPixmap &disabled);
    void switchIcon(QAbstractButton *button, const QPixmap &pixmap);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QMap<QAbstractButton *, IconSet> m_buttons;
};
