// The operations the stand-in answers, one row each. A new operation is one
// more addRoute call here, replying through FakeService::serviceReply.
#include "FakeService.h"

#include "Network/ServerRequest.h"

#include <QJsonArray>
#include <QJsonObject>

namespace {

// The update check: "did", "vcode", "ak" and "t" in the query, "ak" signed
// over the user agent as ServerRequest::updateCheckUrl does.
FakeReply checkUpdate(const FakeService *service, const FakeRequest &request)
{
    const QString did = request.query.queryItemValue(QStringLiteral("did"), QUrl::FullyDecoded);
    const QString vcode = request.query.queryItemValue(QStringLiteral("vcode"), QUrl::FullyDecoded);
    const QString t = request.query.queryItemValue(QStringLiteral("t"), QUrl::FullyDecoded);
    const QString ak = request.query.queryItemValue(QStringLiteral("ak"), QUrl::FullyDecoded);
    const QString userAgent = QString::fromUtf8(request.headers.value("user-agent"));
    const QString expected = ServerRequest::makeUpdateSign(
        service->updateSecret(), userAgent, t, QStringLiteral("did=") + did + QStringLiteral("&vcode=") + vcode);
    if (t.isEmpty() || vcode.isEmpty() || ak != expected)
        return FakeService::serviceReply(401, QStringLiteral("signature mismatch"));
    return FakeService::serviceReply(200, QStringLiteral("success"), service->updateData());
}

} // namespace

void FakeService::addDataRoute(const QString &path, const QJsonValue &empty)
{
    addRoute("POST", path, [this, path, empty](const FakeRequest &) {
        const auto it = m_routeReplies.constFind(path);
        if (it == m_routeReplies.cend())
            return serviceReply(200, QStringLiteral("success"), empty);
        return serviceReply(it->first, it->first == 200 ? QStringLiteral("success") : m_refusalText,
                            it->second);
    });
}

void FakeService::installRoutes()
{
    addRoute("GET", QStringLiteral("/checkUpdate"),
             [this](const FakeRequest &request) { return checkUpdate(this, request); });
    const QJsonObject emptyList{{QStringLiteral("list"), QJsonArray()}};
    addDataRoute(QStringLiteral("/pc/queryMineTaskList"), emptyList);
    addDataRoute(QStringLiteral("/mainpage/queryTechInfo"), QJsonArray());
    addDataRoute(QStringLiteral("/mainpage/queryNotice"), emptyList);
    addDataRoute(QStringLiteral("/pc/queryMsgDetail"), emptyList);
    addDataRoute(QStringLiteral("/pc/doReadMsg4Batch"), QJsonValue::Undefined);
    installPages();
    installTransferRoutes();
    installAccountRoutes();
    installMessageRoutes();
    installTermRoutes();
    installCloudTaskRoutes();
    installSpellingRoutes();
    installTransferCheckRoutes();
    installAdRoutes();
}
