/*
 * Turns key presses in a line edit into shortcut text. An incoming key is claimed at the shortcut
 * stage, comes back as a key press, is combined with its modifiers by sequenceText and leaves as a
 * signal; the press does not change the field's own text. Input-method text is swallowed as well.
 */
#include "SettingPage/KeyPressEdit.h"

#include <QKeyEvent>
#include <QKeySequence>

KeyPressEdit::KeyPressEdit(QWidget *parent)
    : QLineEdit(parent)
{
    setAttribute(Qt::WA_InputMethodEnabled, false);
}

QString KeyPressEdit::sequenceText(int key, Qt::KeyboardModifiers modifiers)
{
    int held = int(modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier
                                | Qt::MetaModifier | Qt::KeypadModifier));
    // The press of a modifier key may or may not report its own modifier
    // (the toolkit flips that bit for the key itself); it is held either way.
    int ownModifier = 0;
    switch (key) {
    case Qt::Key_Shift: ownModifier = Qt::ShiftModifier; break;
    case Qt::Key_Control: ownModifier = Qt::ControlModifier; break;
    case Qt::Key_Alt: ownModifier = Qt::AltModifier; break;
    case Qt::Key_Meta: ownModifier = Qt::MetaModifier; break;
    default: break;
    }
    int combined = 0;
    // Pressing Ctrl while Shift is held gives both modifiers whether or not the event reports Ctrl
    // itself. The keypad bit is dropped there, but stays for an ordinary key.
    if (ownModifier != 0)
        combined = (held | ownModifier) & ~int(Qt::KeypadModifier);
    else if (held == 0)
        combined = key;
    else
        combined = held | key;
    if (combined == 0 || key == Qt::Key_unknown)
        return QString();
    return QKeySequence(combined).toString(QKeySequence::PortableText);
}

bool KeyPressEdit::hasMainKey(const QString &nativeText)
{
    const QKeySequence sequence = QKeySequence::fromString(nativeText, QKeySequence::NativeText);
    if (sequence.isEmpty())
        return false;
    // Each chord of the sequence needs a main key, so one bare modifier among several chords fails
    // the whole.
    for (int i = 0; i < sequence.count(); ++i) {
        const int key = sequence[uint(i)] & ~int(Qt::KeyboardModifierMask);
        if (key == 0 || key == Qt::Key_unknown || key == Qt::Key_Shift || key == Qt::Key_Control
            || key == Qt::Key_Alt || key == Qt::Key_Meta)
            return false;
    }
    return true;
}

bool KeyPressEdit::event(QEvent *event)
{
    if (event->type() == QEvent::ShortcutOverride) {
        event->accept();
        return true;
    }
    return QLineEdit::event(event);
}

void KeyPressEdit::keyPressEvent(QKeyEvent *event)
{
    const QString text = sequenceText(event->key(), event->modifiers());
    if (!text.isEmpty())
        emit keyPressText(text);
    event->accept();
}

void KeyPressEdit::inputMethodEvent(QInputMethodEvent *event)
{
    event->accept();
}
