#include "Application/WebProfileSetup.h"

#include "Core/GlobalSettings.h"
#include "Widgets/OpenGLStartHelper.h"

#include <QPointer>
#include <QWebEngineCookieStore>
#include <QWebEngineDownloadItem>
#include <QWebEngineProfile>

#include <unistd.h>

namespace {

QWebEngineProfile *s_profile = nullptr;
QPointer<QObject> s_downloadReceiver;
std::function<void(QWebEngineDownloadItem *)> s_downloadHandler;

void connectDownloads()
{
    if (s_profile && s_downloadReceiver && s_downloadHandler)
        QObject::connect(s_profile, &QWebEngineProfile::downloadRequested, s_downloadReceiver.data(),
                         s_downloadHandler);
}

} // namespace

QWebEngineProfile *WebProfileSetup::defaultProfile()
{
    if (s_profile)
        return s_profile;
    // The engine refuses to start its sandbox for root (a fresh machine's
    // first run), and a refused start ends the whole program.
    if (::geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX")) {
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
        qInfo("Running as root: the web engine starts without its sandbox");
    }
    // The engine reads the shared OpenGL context when it starts.
    OpenGLStartHelper::prepare();
    s_profile = QWebEngineProfile::defaultProfile();
    apply(GlobalSettings::instance(), s_profile);
    connectDownloads();
    return s_profile;
}

void WebProfileSetup::setDownloadHandler(QObject *receiver, std::function<void(QWebEngineDownloadItem *)> handler)
{
    if (s_profile && s_downloadReceiver)
        QObject::disconnect(s_profile, &QWebEngineProfile::downloadRequested, s_downloadReceiver.data(), nullptr);
    s_downloadReceiver = receiver;
    s_downloadHandler = std::move(handler);
    connectDownloads();
}

void WebProfileSetup::apply(GlobalSettings *settings, QWebEngineProfile *profile)
{
    QWebEngineCookieStore *cookies = profile->cookieStore();
    QObject::connect(cookies, &QWebEngineCookieStore::cookieAdded, settings,
                     &GlobalSettings::onWebEngineCookieAdded);
    QObject::connect(cookies, &QWebEngineCookieStore::cookieRemoved, settings,
                     &GlobalSettings::onWebEngineCookieRemoved);
    // Cookies stay in memory. The login session's cookies are the only
    // credential the service knows, and the engine's cookie file is plain
    // text: even with only persistent cookies allowed it writes session
    // cookies there while it runs. Every run starts logged out, so nothing
    // of the login flow needs them on disk.
    profile->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
    profile->setHttpUserAgent(GlobalSettings::customUserAgent());
    profile->setCachePath(GlobalSettings::webHttpCachePath());
    profile->setPersistentStoragePath(GlobalSettings::webStoragePath());
}
