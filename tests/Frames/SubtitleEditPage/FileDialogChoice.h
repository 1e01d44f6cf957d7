#pragma once

#include <QFileDialog>
#include <QString>
#include <QWidget>

// Puts a path into an open file dialog the way a user's typing would.
// selectFile leaves the name field alone while that field has the keyboard
// focus, and whether it has it yet depends on when the window manager's
// activation arrived, so under load the dialog would be accepted with no
// name and stay open. Taking the focus away first makes the choice stick.
inline void chooseFileIn(QFileDialog *dialog, const QString &path)
{
    if (QWidget *focused = dialog->focusWidget())
        focused->clearFocus();
    dialog->selectFile(path);
}
