#include "Application/WebProfileSetup.h"

#include "Core/GlobalSettings.h"
#include "Widgets/OpenGLStartHelper.h"

#include <QWebEngineCookieStore>
#include <QWebEngineProfile>

QWebEngineProfile *WebProfileSetup::defaultProfile()
{
    static QWebEngineProfile *const profile = [] {
        // The engine reads the shared OpenGL context when it starts.
        OpenGLStartHelper::prepare();
        QWebEngineProfile *engineDefault = QWebEngineProfile::defaultProfile();
        apply(GlobalSettings::instance(), engineDefault);
        return engineDefault;
    }();
    return profile;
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
