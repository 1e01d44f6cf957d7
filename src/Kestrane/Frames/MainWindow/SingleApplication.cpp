/*
 * Looks at key events in notify(), before they are delivered, and compares them with a table of
 * parsed shortcuts. A press counts only while the main window is active, and goes no further if
 * the KeyHandle it matches returns true; a release is shown to the handles and then delivered as
 * usual. The table is filled in the constructor and parsed anew when the settings are reloaded or
 * one of its own settings changes.
 */
#include "SingleApplication.h"

#include "KeyHandle.h"
#include "MainWindow.h"

#include <QKeyEvent>

namespace {

// The modifiers a shortcut text can name; Meta and keypad are not described.
constexpr Qt::KeyboardModifiers ShortcutModifiers =
    Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier;

// In the order the presses are tried: with two settings on one sequence only
// the earlier one is ever pressed.
constexpr GlobalSettings::SettingKey FrameStepKeys[] = {
    GlobalSettings::ForwardOneKeyFrame, GlobalSettings::BackwardOneKeyFrame,
    GlobalSettings::ForwardOneFrame, GlobalSettings::BackwardOneFrame,
    GlobalSettings::ForwardFrames, GlobalSettings::BackwardFrames,
};

// True for the held key itself or for a modifier that belongs to the shortcut: with Shift+Right
// held, releasing Right or Shift gives true, releasing Ctrl gives false.
bool releasesHold(int releasedKey, int heldKey, Qt::KeyboardModifiers heldModifiers)
{
    if (releasedKey == heldKey)
        return true;
    switch (releasedKey) {
    case Qt::Key_Control:
        return heldModifiers & Qt::ControlModifier;
    case Qt::Key_Shift:
        return heldModifiers & Qt::ShiftModifier;
    case Qt::Key_Alt:
        return heldModifiers & Qt::AltModifier;
    default:
        return false;
    }
}

} // namespace

SingleApplication::SingleApplication(int &argc, char **argv)
    : QApplication(argc, argv)
{
    // Entries are paired by index, so FrameStepKeys must have at least as many elements as
    // m_heldKeys.
    for (size_t i = 0; i < m_heldKeys.size(); ++i) {
        m_heldKeys[i].key = FrameStepKeys[i];
        m_heldKeys[i].handle = new KeyHandle(this);
    }
    // Comes after the loop, because refreshHeldKey() looks the setting up by the key stored there.
    refreshHeldKeys();
    GlobalSettings *settings = GlobalSettings::instance();
    connect(settings, &GlobalSettings::settingsReloaded, this, &SingleApplication::refreshHeldKeys);
    connect(settings, &GlobalSettings::settingChanged, this,
            [this](GlobalSettings::SettingKey key, const QString &) {
                for (HeldKey &held : m_heldKeys) {
                    if (held.key == key)
                        refreshHeldKey(held);
                }
            });
}

SingleApplication::~SingleApplication() = default;

void SingleApplication::setWindowInstance(QWidget *window)
{
    // The QPointer turns null by itself when the window is destroyed, so the handles can be passed
    // a null window.
    m_window = qobject_cast<MainWindow *>(window);
}

const KeyHandle *SingleApplication::keyHandle(GlobalSettings::SettingKey key) const
{
    for (const HeldKey &held : m_heldKeys) {
        if (held.key == key)
            return held.handle;
    }
    return nullptr;
}

void SingleApplication::refreshHeldKeys()
{
    for (HeldKey &held : m_heldKeys)
        refreshHeldKey(held);
}

void SingleApplication::refreshHeldKey(HeldKey &held)
{
    const QKeySequence sequence(GlobalSettings::instance()->setting(held.key), QKeySequence::NativeText);
    // An empty setting or one of several keys never matches a single press.
    if (sequence.count() != 1) {
        // Both the press and the release code skip an entry whose combination is 0, which switches
        // the shortcut off.
        held.combination = 0;
        held.keyCode = 0;
        held.modifiers = {};
        return;
    }
    // Key and modifiers share one integer. Shift+Right is 0x03000014: masking the modifier bits
    // off leaves the key 0x01000014, and the mask alone gives Shift, 0x02000000.
    held.combination = sequence[0];
    held.keyCode = sequence[0] & ~int(Qt::KeyboardModifierMask);
    held.modifiers = Qt::KeyboardModifiers(sequence[0] & int(Qt::KeyboardModifierMask));
}

bool SingleApplication::processKeyEventEnabled()
{
    QWidget *active = QApplication::activeWindow();
    return active && qstrcmp(active->metaObject()->className(), "MainWindow") == 0;
}

bool SingleApplication::handleKeyPress(QKeyEvent *event)
{
    // Modifiers outside the mask are dropped, so an arrow key that arrives with the keypad flag
    // still equals a plain arrow setting.
    const int combination = event->key() | int(event->modifiers() & ShortcutModifiers);
    for (HeldKey &held : m_heldKeys) {
        if (held.combination != 0 && held.combination == combination)
            return held.handle->HandleKeyPress(held.key, event, m_window);
    }
    return false;
}

void SingleApplication::handleKeyRelease(QKeyEvent *event)
{
    // Only the held key itself or one of its modifiers ends a hold, so
    // releasing Shift+A does not stop a Shift+Right hold.
    for (HeldKey &held : m_heldKeys) {
        // No early exit here: releasing Ctrl ends the hold of each shortcut that contains Ctrl.
        if (held.combination != 0 && releasesHold(event->key(), held.keyCode, held.modifiers))
            held.handle->HandleKeyRelease(held.key, event, m_window);
    }
}

bool SingleApplication::notify(QObject *receiver, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::KeyPress) {
        if (processKeyEventEnabled() && handleKeyPress(static_cast<QKeyEvent *>(event)))
            return true;
    } else if (type == QEvent::KeyRelease) {
        // Not tied to the active window, so a hold begun in the main window can still end after
        // another window has taken the focus.
        handleKeyRelease(static_cast<QKeyEvent *>(event));
    }
    return QApplication::notify(receiver, event);
}
