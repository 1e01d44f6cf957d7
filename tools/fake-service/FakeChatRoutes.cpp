// The hosted messaging service's stand-in on the same port: login with an
// identifier and user signature a test registers, the auth key, the long
// polling id, and every other path answering what a test sets (an "OK"
// status until then). A request with the wrong ticket answers a failure
// status as the real service does, with HTTP 200.
#include "FakeService.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {

FakeReply chatJson(const QJsonObject &object)
{
    FakeReply reply;
    reply.body = QJsonDocument(object).toJson(QJsonDocument::Compact);
    return reply;
}

FakeReply chatFailure()
{
    return chatJson({{QStringLiteral("ActionStatus"), QStringLiteral("FAIL")}, {QStringLiteral("ErrorCode"), 70001}});
}

const qint64 ChatTinyId = 144115212345;

} // namespace

bool FakeService::chatTicketValid(const FakeRequest &request) const
{
    const QString a2 = request.query.queryItemValue(QStringLiteral("a2"), QUrl::FullyDecoded);
    const QString tinyId = request.query.queryItemValue(QStringLiteral("tinyid"), QUrl::FullyDecoded);
    return a2.startsWith(QLatin1String("a2-")) && m_chatUsers.contains(a2.mid(3))
        && tinyId == QString::number(ChatTinyId);
}

void FakeService::installChatRoutes()
{
    addRoute("GET", QStringLiteral("/v4/openim/login"), [this](const FakeRequest &request) {
        const QString identifier = request.query.queryItemValue(QStringLiteral("identifier"), QUrl::FullyDecoded);
        const QString userSign = request.query.queryItemValue(QStringLiteral("usersig"), QUrl::FullyDecoded);
        if (!m_chatUsers.contains(identifier) || m_chatUsers.value(identifier) != userSign)
            return chatFailure();
        return chatJson({{QStringLiteral("ActionStatus"), QStringLiteral("OK")},
                         {QStringLiteral("ErrorCode"), 0},
                         {QStringLiteral("A2Key"), QString(QStringLiteral("a2-") + identifier)},
                         {QStringLiteral("TinyId"), double(ChatTinyId)}});
    });
    addRoute("GET", QStringLiteral("/v4/openim/authkey"), [this](const FakeRequest &request) {
        if (!chatTicketValid(request))
            return chatFailure();
        return chatJson({{QStringLiteral("ActionStatus"), QStringLiteral("OK")},
                         {QStringLiteral("AuthKey"), QStringLiteral("auth-key")}});
    });
    addRoute("POST", QStringLiteral("/v4/openim/getlongpollingid"), [this](const FakeRequest &request) {
        if (!chatTicketValid(request))
            return chatFailure();
        return chatJson({{QStringLiteral("ActionStatus"), QStringLiteral("OK")},
                         {QStringLiteral("LongPollingId"), QStringLiteral("polling-7")}});
    });
    for (const QString &path :
         {QStringLiteral("/v4/openim/longpolling"), QStringLiteral("/v4/openim/getmsg"),
          QStringLiteral("/v4/openim/getroammsg"), QStringLiteral("/v4/group_open_http_svc/msg_read_report"),
          QStringLiteral("/v4/group_open_http_svc/get_joined_group_list"),
          QStringLiteral("/v4/group_open_http_svc/get_group_member_info"),
          QStringLiteral("/v4/group_open_http_svc/group_msg_get"), QStringLiteral("/v4/recentcontact/get"),
          QStringLiteral("/v4/group_open_http_svc/get_group_info")}) {
        addRoute("POST", path, [this, path](const FakeRequest &request) {
            if (!chatTicketValid(request))
                return chatFailure();
            const auto it = m_chatReplies.constFind(path);
            if (it != m_chatReplies.cend()) {
                FakeReply reply;
                reply.body = it.value();
                return reply;
            }
            return chatJson({{QStringLiteral("ActionStatus"), QStringLiteral("OK")}, {QStringLiteral("ErrorCode"), 0}});
        });
    }
}
