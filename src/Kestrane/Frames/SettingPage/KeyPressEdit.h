#pragma once

#include <QLineEdit>

// The capture field of the shortcut editor: a key press becomes one key
// sequence in portable text, announced by keyPressText; typing never edits
// the text and Return never adds it to the combo box around it.
class KeyPressEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit KeyPressEdit(QWidget *parent = nullptr);

    // The sequence a key press stands for: the key alone without modifiers,
    // the modifiers alone for a modifier key, otherwise both (the keypad
    // modifier included). Empty for a key the toolkit cannot name.
    static QString sequenceText(int key, Qt::KeyboardModifiers modifiers);
    // Whether a sequence in native text has a key besides the modifiers
    // ("Ctrl+E" has, "Ctrl+" alone has not): only such a key can be a shortcut.
    static bool hasMainKey(const QString &nativeText);

signals:
    void keyPressText(const QString &text);

protected:
    // Claims every key before the window's shortcuts see it, so that a key
    // already bound elsewhere can still be captured.
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
};
