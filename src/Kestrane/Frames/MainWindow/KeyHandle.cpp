/*
 * Passes one key's press, auto-repeat and release events to MainWindow::handleKeyEvent and sets
 * its two flags only when the window takes a press; the release clears both.
 */
#include "KeyHandle.h"

#include "MainWindow.h"

#include <QKeyEvent>

KeyHandle::KeyHandle(QObject *parent)
    : QObject(parent)
{
}

bool KeyHandle::HandleKeyPress(GlobalSettings::SettingKey key, QKeyEvent *event, MainWindow *window)
{
    if (!event->isAutoRepeat()) {
        if (!window || m_pressed)
            return false;
        const bool taken = window->handleKeyEvent(key, true, false);
        if (taken)
            m_pressed = true;
        return taken;
    }
    // A refused auto-repeat leaves m_longPress false, so the next one asks the window again.
    if (!m_pressed || !window || m_longPress)
        return false;
    const bool taken = window->handleKeyEvent(key, true, true);
    if (taken)
        m_longPress = true;
    return taken;
}

bool KeyHandle::HandleKeyRelease(GlobalSettings::SettingKey key, QKeyEvent *event, MainWindow *window)
{
    if (event->isAutoRepeat() || !m_pressed)
        return true;
    if (window)
        window->handleKeyEvent(key, false, true);
    m_pressed = false;
    m_longPress = false;
    return true;
}
