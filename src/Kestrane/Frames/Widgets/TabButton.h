#pragma once

#include <QPushButton>

class ElidedLabel;
class QLabel;

// One tab of CustomTabBar: a checkable button with a 16 x 16 icon and an
// elided, centred title (the push button's own text stays empty).
class TabButton : public QPushButton
{
    Q_OBJECT

public:
    explicit TabButton(QWidget *parent = nullptr);

    void setText(const QString &text);
    QString text() const;
    void setPixmap(const QPixmap &pixmap);

private:
    QLabel *m_iconLabel;
    ElidedLabel *m_titleLabel;
};
