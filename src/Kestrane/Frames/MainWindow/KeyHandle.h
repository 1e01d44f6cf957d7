#pragma once

#include "Core/GlobalSettings.h"

#include <QObject>

class MainWindow;
class QKeyEvent;

// The state of one held frame-step key: idle, pressed (the window took the
// first press) and held (it took the first auto-repeat). Later auto-repeats
// are not taken and reach the focused widget as ordinary presses.
class KeyHandle : public QObject
{
    Q_OBJECT

public:
    explicit KeyHandle(QObject *parent = nullptr);

    // True when the window took the press; the press is then consumed.
    bool HandleKeyPress(GlobalSettings::SettingKey key, QKeyEvent *event, MainWindow *window);
    // Ends a press the window took (the window hears a release with
    // bAutoRepeat true, held or not). Always true.
    bool HandleKeyRelease(GlobalSettings::SettingKey key, QKeyEvent *event, MainWindow *window);

    bool isPressed() const { return m_pressed; }
    bool isLongPressed() const { return m_longPress; }

private:
    bool m_pressed = false;
    bool m_longPress = false;
};
