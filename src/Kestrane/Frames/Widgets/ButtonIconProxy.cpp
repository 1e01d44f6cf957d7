/*
 * Swaps button icons from an event filter. addProxy files a button's four pixmaps under its
 * address and installs this object as the filter; eventFilter then finds the set again and passes
 * the pixmap for the new state to switchIcon. Events travel on to the button afterwards, so its
 * own behaviour is unchanged.
 */
#include "ButtonIconProxy.h"

#include <QAbstractButton>
#include <QCursor>
#include <QEvent>

ButtonIconProxy::ButtonIconProxy(QObject *parent)
    : QObject(parent)
{
}

void ButtonIconProxy::addProxy(QAbstractButton *button, const QPixmap &normal, const QPixmap &hover,
                               const QPixmap &pressed, const QPixmap &disabled)
{
    if (!button)
        return;
    // Connected on the first registration alone, or each replaced set would add another
    // connection.
    if (!m_buttons.contains(button)) {
        // A destroyed button must not stay in the map under a reused address.
        connect(button, &QObject::destroyed, this,
                [this, button] { m_buttons.remove(button); });
    }
    m_buttons.insert(button, {normal, hover, pressed, disabled});
    button->installEventFilter(this);
    button->setIconSize(normal.size());
    switchIcon(button, button->isEnabled() ? normal : disabled);
}

void ButtonIconProxy::switchIcon(QAbstractButton *button, const QPixmap &pixmap)
{
    if (!pixmap.isNull())
        button->setIcon(QIcon(pixmap));
}

bool ButtonIconProxy::eventFilter(QObject *watched, QEvent *event)
{
    auto *button = qobject_cast<QAbstractButton *>(watched);
    auto it = button ? m_buttons.constFind(button) : m_buttons.constEnd();
    if (it == m_buttons.constEnd())
        return QObject::eventFilter(watched, event);
    const IconSet &icons = it.value();
    if (button->isEnabled()) {
        switch (event->type()) {
        case QEvent::Enter:
            switchIcon(button, icons.hover);
            break;
        case QEvent::Leave:
            switchIcon(button, icons.normal);
            break;
        case QEvent::MouseButtonPress:
            switchIcon(button, icons.pressed);
            break;
        case QEvent::MouseButtonRelease:
            // A pressed button keeps the mouse, so the release can come with the cursor outside
            // it; the real position decides.
            switchIcon(button, button->rect().contains(button->mapFromGlobal(QCursor::pos()))
                                   ? icons.hover : icons.normal);
            break;
        default:
            break;
        }
    }
    // Outside the enabled branch, because isEnabled() is already false when a disabling event
    // arrives.
    if (event->type() == QEvent::EnabledChange)
        switchIcon(button, button->isEnabled() ? icons.normal : icons.disabled);
    return QObject::eventFilter(watched, event);
}
