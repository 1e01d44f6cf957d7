#include "toolboxwindows.h"

#include "shots.h"

#include "MainWindow.h"
#include "VideoToolPage/VideoToolPage.h"

bool toolboxWindows(const QString &folder)
{
    bool ok = true;
    MainWindow window;
    window.switchTab(MainWindow::VideoToolTab);
    ok &= Shots::shoot(&window, folder, QStringLiteral("toolbox_tab"));
    return ok;
}
