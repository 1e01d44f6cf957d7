#include "Network/WebBridge.h"

#include "Core/GlobalSettings.h"

#include <QJsonObject>

#include <functional>

namespace {

// The origin a page must have to be the service's: scheme, host and port,
// with the scheme's default port filled in so "https://a" equals "https://a:443".
bool sameOrigin(const QUrl &page, const QUrl &service)
{
    if (!service.isValid() || service.host().isEmpty())
        return false;
    const QString scheme = page.scheme().toLower();
    if (scheme != service.scheme().toLower() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return false;
    const int defaultPort = scheme == QLatin1String("https") ? 443 : 80;
    return page.host().compare(service.host(), Qt::CaseInsensitive) == 0
           && page.port(defaultPort) == service.port(defaultPort);
}

struct ActionRow
{
    const char *action;
    std::function<void(WebBridge *, const QJsonDocument &, const QJsonObject &)> effect;
};

} // namespace

WebBridge::WebBridge(QObject *parent)
    : QObject(parent)
{
}

bool WebBridge::isServiceAddress(const QUrl &url)
{
    const GlobalSettings *settings = GlobalSettings::instance();
    for (GlobalSettings::SettingKey key : {GlobalSettings::MainHost, GlobalSettings::WorkHost, GlobalSettings::LoginUrl}) {
        if (sameOrigin(url, QUrl(settings->setting(key), QUrl::TolerantMode)))
            return true;
    }
    return false;
}

void WebBridge::notify(const QString &data)
{
    const QJsonDocument doc = QJsonDocument::fromJson(data.toUtf8());
    if (doc.isNull())
        return;
    const QJsonObject object = doc.object();
    const QString action = object.value(QStringLiteral("action")).toString();
    auto integer = [](const QJsonObject &o, const char *name, int fallback) {
        return o.value(QLatin1String(name)).toInt(fallback);
    };
    auto text = [](const QJsonObject &o, const char *name) { return o.value(QLatin1String(name)).toString(); };
    // The first row whose name equals the action (case included) decides.
    static const ActionRow rows[] = {
        {"loginSuccess", [](WebBridge *b, const QJsonDocument &d, const QJsonObject &) { emit b->loginSuccess(d); }},
        {"logOut", [](WebBridge *b, const QJsonDocument &, const QJsonObject &) { emit b->logout(); }},
        {"uploadVideo",
         [integer](WebBridge *b, const QJsonDocument &, const QJsonObject &o) {
             emit b->uploadVideo(integer(o, "taskId", 0), integer(o, "createType", -1));
         }},
        {"notifyDownload",
         [text](WebBridge *b, const QJsonDocument &, const QJsonObject &o) {
             emit b->downloadRequsted(text(o, "url"), text(o, "filename"));
         }},
        {"begin2TranslateDetail",
         [integer](WebBridge *b, const QJsonDocument &, const QJsonObject &o) {
             emit b->beginTranslate(integer(o, "taskId", 0));
         }},
        {"version",
         [text](WebBridge *, const QJsonDocument &, const QJsonObject &o) {
             GlobalSettings::instance()->webVersion = text(o, "version");
         }},
        {"loginResize",
         [integer](WebBridge *b, const QJsonDocument &, const QJsonObject &o) {
             emit b->loginPageResize(integer(o, "width", 0), integer(o, "height", 0));
         }},
        {"noUnreadSystemMsgNotify",
         [](WebBridge *b, const QJsonDocument &, const QJsonObject &) { emit b->noUnreadSystemMsg(); }},
        {"termConflictLoadNotify",
         [](WebBridge *b, const QJsonDocument &, const QJsonObject &) { emit b->termConflictPageLoaded(); }},
        {"termConflictPageResize",
         [integer](WebBridge *b, const QJsonDocument &, const QJsonObject &o) {
             emit b->termConflictPageResized(integer(o, "width", 0), integer(o, "height", 0));
         }},
        {"termConflictProcessDone",
         [](WebBridge *b, const QJsonDocument &, const QJsonObject &o) {
             emit b->termConflictProcessDone(o.value(QLatin1String("done")).toBool(false));
         }},
    };
    for (const ActionRow &row : rows) {
        if (action == QLatin1String(row.action)) {
            row.effect(this, doc, object);
            return;
        }
    }
}
