#pragma once

// Toasts seen from a widget test: each is a top-level dialog holding one label.

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QStringList>

// The texts of the toasts on screen, in the order of the top-level windows.
inline QStringList toastTexts()
{
    QStringList texts;
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (qobject_cast<QDialog *>(top) && top->isVisible() && top->findChildren<QLabel *>().size() == 1)
            texts << top->findChild<QLabel *>()->text();
    }
    return texts;
}

inline void closeToasts()
{
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (qobject_cast<QDialog *>(top) && top->findChildren<QLabel *>().size() == 1)
            top->hide();
    }
}
