// The stand-in's message and contact-group operations, and the other
// operations no page calls yet: each answers what a test sets with
// setRouteReply, code 200 with empty data until then.
#include "FakeService.h"

#include <QJsonArray>
#include <QJsonObject>

void FakeService::installMessageRoutes()
{
    const QJsonObject emptyList{{QStringLiteral("list"), QJsonArray()}};
    addDataRoute(QStringLiteral("/pc/queryMineHasUnreadMsg"), QJsonObject{{QStringLiteral("hasUnread"), 0}});
    addDataRoute(QStringLiteral("/pc/queryChatGroups"), QJsonArray());
    addDataRoute(QStringLiteral("/pc/queryContactGroupDetail"), QJsonObject());
    addDataRoute(QStringLiteral("/pc/createChatGroup"), QJsonObject());
    addDataRoute(QStringLiteral("/mainpage/queryProductInfo"), QJsonObject());
    addDataRoute(QStringLiteral("/pc/querySnapshots"), emptyList);
    addDataRoute(QStringLiteral("/generateDictSelect"), QJsonArray());
    installChatRoutes();
}
