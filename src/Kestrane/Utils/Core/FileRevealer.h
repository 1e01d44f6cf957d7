#pragma once

#include <QString>

// The platform side of "show in file manager". The desktop implementation
// asks the freedesktop file manager over D-Bus to select the item and, when
// no file manager answers, opens the folder through the desktop services.
// Tests install their own revealer so that nothing real is opened.
class FileRevealer
{
public:
    virtual ~FileRevealer() = default;

    // Asks the file manager to show and select the item; fileUrl is a
    // fully encoded "file://" URL. False when no file manager took the request.
    virtual bool showItem(const QString &fileUrl) = 0;
    // Opens a folder in whatever the desktop uses for folders.
    virtual bool openFolder(const QString &folderPath) = 0;

    // The revealer in use; the desktop one unless a test installed another.
    static FileRevealer *current();
    // Installs a revealer (not owned); nullptr restores the desktop one.
    static void setCurrent(FileRevealer *revealer);
};
