/*
 * Lays out an icon label and an elided title inside a push button and passes text and pixmap on to
 * them. setText() and text() hide QPushButton's non-virtual ones, so call them through a TabButton
 * pointer.
 */
#include "TabButton.h"

#include "ElidedLabel.h"

#include <QHBoxLayout>

TabButton::TabButton(QWidget *parent)
    : QPushButton(parent)
    , m_iconLabel(new QLabel(this))
    , m_titleLabel(new ElidedLabel(this))
{
    m_iconLabel->setFixedSize(16, 16);
    m_titleLabel->setAlignment(Qt::AlignCenter);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(5, 0, 5, 0);
    layout->addWidget(m_iconLabel);
    layout->addWidget(m_titleLabel);
}

void TabButton::setText(const QString &text)
{
    m_titleLabel->setText(text);
}

QString TabButton::text() const
{
    return m_titleLabel->text();
}

void TabButton::setPixmap(const QPixmap &pixmap)
{
    m_iconLabel->setPixmap(pixmap);
}
