#pragma once

#include <functional>

class GlobalSettings;
class QObject;
class QWebEngineDownloadItem;
class QWebEngineProfile;

// Prepares the web engine's profile that every embedded web page uses: the
// cookie store reports to GlobalSettings (the service client sends those
// cookies) and keeps cookies in memory only, the user agent is the
// program's, and the cache and the persistent storage (local storage, the
// cookie file's place) live under the data folder's web cache folder.
//
// Starting the web engine costs about 100 ms and tens of MiB, so it is not
// done at program start: the first web view asks for the profile, before any
// page could load or leave a cookie. GUI thread only, after GlobalSettings::init.
class WebProfileSetup
{
public:
    WebProfileSetup() = delete;

    static void apply(GlobalSettings *settings, QWebEngineProfile *profile);
    // The default profile, set up for GlobalSettings on the first call. Run
    // as root, the engine cannot start its sandbox: it then starts without
    // it, and one log line says so.
    static QWebEngineProfile *defaultProfile();
    // Every download a page of the profile starts goes to `handler` from the
    // first web view on, whenever that view is made; without the engine
    // running, nothing starts it. The receiver's end ends the hook.
    static void setDownloadHandler(QObject *receiver, std::function<void(QWebEngineDownloadItem *)> handler);
};
