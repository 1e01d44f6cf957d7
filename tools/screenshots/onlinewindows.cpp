#include "onlinewindows.h"

#include "shots.h"

#include "FakeService.h"

#include "BrowserPage/BrowserPage.h"
#include "Core/Common.h"
#include "Core/GlobalSettings.h"
#include "LoginDialog/LoginDialog.h"
#include "MainWindow.h"
#include "Network/WebBridge.h"
#include "SubtitleEditPage/Online/PageLoginState.h"
#include "SubtitleEditPage/Shell/SubtitleEditPage.h"

#include <QApplication>
#include <QMessageBox>
#include <QPixmap>
#include <QTabWidget>
#include <QWebEngineView>

namespace {

using Shots::wait;

bool save(const QString &folder, const QPixmap &pixmap, const QString &name)
{
    return Shots::save(pixmap, folder, name);
}

} // namespace

bool onlineWindows(const QString &folder)
{
    // Declared before the window, so it is destroyed after it and can answer requests for as long
    // as the window lives.
    FakeService service;
    if (!service.listen())
        return false;
    GlobalSettings *settings = GlobalSettings::instance();
    settings->setSetting(GlobalSettings::MainHost, service.baseUrl());
    settings->setSetting(GlobalSettings::WorkHost, service.baseUrl());
    settings->setSetting(GlobalSettings::LoginUrl, service.baseUrl() + QStringLiteral("/pc-html/login/login.html"));
    settings->setSetting(GlobalSettings::NavHomeUrl, service.baseUrl() + QStringLiteral("/"));

    MainWindow window;
    window.show();
    wait(300);
    auto page = window.findChild<SubtitleEditPage *>();
    LoginDialog *login = page->loginState()->loginDialog();
    login->show();
    // A fixed time for the login page to load and paint; no signal is awaited.
    wait(3000);
    bool ok = save(folder, login->grab(), QStringLiteral("login_window"));
    login->hide();

    // A page's download of a local file: refused with a reason, before any dialog.
    settings->webBridge()->notify(
        QStringLiteral(R"({"action":"notifyDownload","url":"file:///etc/hostname","filename":"hostname.txt"})"));
    wait(500);
    // The refusal is found as the active modal widget. It is closed after the picture, because an
    // open modal box would block input to the main window; if there is none, the result is false.
    if (auto *refused = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
        ok = save(folder, refused->grab(), QStringLiteral("download_refused")) && ok;
        refused->close();
        wait(50);
    } else {
        qWarning("no box for a refused download");
        ok = false;
    }

    // Logged in as the page's login button does it; the face picture comes
    // from the stand-in.
    settings->webBridge()->notify(
        QStringLiteral(R"({"action":"loginSuccess","data":{"nickname":"Alice","mid":42,"mRole":0,"pic":"%1"}})")
            .arg(service.baseUrl() + QStringLiteral("/face.png")));

    auto tabs = window.findChild<QTabWidget *>(QStringLiteral("mainTabPanel"));
    tabs->setCurrentIndex(1);
    auto browser = window.browserPage();
    browser->addNewTab(service.baseUrl() + QStringLiteral("/detail"));
    browser->addNewTab(service.baseUrl() + QStringLiteral("/pc-html/login/login.html"));
    // Adding tabs may leave another one in front, so the first is chosen explicitly before the
    // picture.
    browser->switchTab(0);
    wait(3000);
    ok = save(folder, window.grab(), QStringLiteral("online_tabs")) && ok;
    tabs->setCurrentIndex(0);
    wait(300);
    ok = save(folder, window.grab(), QStringLiteral("logged_in_header")) && ok;
    // Takes back the loginSuccess sent above.
    page->loginState()->onLogoutNotify();
    return ok;
}
