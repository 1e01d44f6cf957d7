#pragma once

#include "Core/GlobalSettings.h"

#include <QApplication>
#include <QKeySequence>
#include <QPointer>
#include <array>

class KeyHandle;
class MainWindow;
class QKeyEvent;

// The application object. It watches the six frame-step shortcuts before any
// widget sees the key, so that a hold can be told from a press, and passes
// them to the main window as pressed, held and released calls. It imposes no
// single-instance rule despite its name.
class SingleApplication : public QApplication
{
    Q_OBJECT

public:
    SingleApplication(int &argc, char **argv);
    ~SingleApplication() override;

    // The window that receives the calls; it must be a MainWindow (anything
    // else counts as none).
    void setWindowInstance(QWidget *window);
    bool notify(QObject *receiver, QEvent *event) override;

    // True while the active window is the main window.
    static bool processKeyEventEnabled();

    // The state of the held key bound to the setting; null for other keys.
    const KeyHandle *keyHandle(GlobalSettings::SettingKey key) const;

private:
    // A frame-step setting parsed once; rebuilt whenever the shortcut
    // settings change, so no key event parses a setting.
    struct HeldKey {
        GlobalSettings::SettingKey key;
        KeyHandle *handle = nullptr;
        int combination = 0;               // key | modifiers; 0 never matches
        int keyCode = 0;                   // the key without its modifiers
        Qt::KeyboardModifiers modifiers;   // Ctrl, Shift, Alt of the setting
    };

    void refreshHeldKeys();
    void refreshHeldKey(HeldKey &held);
    bool handleKeyPress(QKeyEvent *event);
    void handleKeyRelease(QKeyEvent *event);

    QPointer<MainWindow> m_window;
    std::array<HeldKey, 6> m_heldKeys;
};
