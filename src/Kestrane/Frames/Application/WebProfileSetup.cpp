#include "Application/WebProfileSetup.h"

#include "Core/GlobalSettings.h"

#include <QWebEngineCookieStore>
#include <QWebEngineProfile>

QWebEngineProfile *WebProfileSetup::defaultProfile()
{
    static QWebEngineProfile *const profile = [] {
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
    // Only cookies the site itself marks persistent go to disk. Session
    // cookies (the login session among them) stay in memory: the web pages
    // and the service requests of this run see them, and logging in again
    // after a restart is what the service expects of a session cookie.
    profile->setPersistentCookiesPolicy(QWebEngineProfile::AllowPersistentCookies);
    profile->setHttpUserAgent(GlobalSettings::customUserAgent());
    profile->setCachePath(GlobalSettings::webHttpCachePath());
    profile->setPersistentStoragePath(GlobalSettings::webStoragePath());
}
