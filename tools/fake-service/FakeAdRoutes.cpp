// The advertisement subscription: its configuration document, set by a test
// in the same process (setAdsDocument) or in another one (POST "/fake/ads"),
// with the files it lists on the download route "/files/NAME".
#include "FakeService.h"

#include <QJsonDocument>
#include <QJsonObject>

void FakeService::installAdRoutes()
{
    // The document at its top level, as the subscription serves it: no
    // "code" envelope.
    addRoute("GET", QStringLiteral("/video_maker/ads"), [this](const FakeRequest &) {
        FakeReply reply;
        reply.body = QJsonDocument(m_adsDocument).toJson(QJsonDocument::Compact);
        return reply;
    });
    addRoute("POST", QStringLiteral("/fake/ads"), [this](const FakeRequest &request) {
        const QJsonDocument document = QJsonDocument::fromJson(request.body);
        FakeReply reply;
        reply.status = document.isObject() ? 200 : 400;
        if (document.isObject())
            m_adsDocument = document.object();
        reply.body = "{}";
        return reply;
    });
    // "path" and "rate" (bytes per second, 0 lifts the pace), as setPace.
    addRoute("GET", QStringLiteral("/fake/pace"), [this](const FakeRequest &request) {
        const QString path = request.query.queryItemValue(QStringLiteral("path"), QUrl::FullyDecoded);
        bool isNumber = false;
        const qint64 rate = request.query.queryItemValue(QStringLiteral("rate")).toLongLong(&isNumber);
        FakeReply reply;
        reply.status = path.isEmpty() || !isNumber || rate < 0 ? 400 : 200;
        if (reply.status == 200)
            setPace(path, rate);
        reply.body = "{}";
        return reply;
    });
}
