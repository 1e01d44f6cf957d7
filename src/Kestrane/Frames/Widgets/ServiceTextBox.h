#pragma once

#include <QCoreApplication>
#include <QMessageBox>
#include <QString>

class QWidget;

// Information boxes over texts that come from the online service. The text
// is shown as plain text, so markup in it is not drawn and a link in it is
// not opened. GUI thread only.
class ServiceTextBox
{
    Q_DECLARE_TR_FUNCTIONS(ServiceTextBox)

public:
    ServiceTextBox() = delete;

    // Opens a window-modal box with an empty title, the text and one OK
    // button, and returns at once (no nested event loop); the box deletes
    // itself when closed. parent may be null.
    static QMessageBox *information(QWidget *parent, const QString &text);
    // The same box, shown modally: returns once it is closed (for flows
    // that go on only after the user has read it).
    static void informationAndWait(QWidget *parent, const QString &text);
    // A Yes/No question whose text comes from the service; true for Yes.
    static bool question(QWidget *parent, const QString &text);
    // From now on every "not found" reply of the service opens such a box
    // over the window that has the keyboard focus (none: no parent).
    static void showNotFoundNotices();

private:
    static QMessageBox *plainBox(QWidget *parent, QMessageBox::Icon icon, const QString &text,
                                 QMessageBox::StandardButtons buttons);
};
