#include "Network/ChatRequest.h"

#include "Core/Common.h"
#include "Core/GlobalSettings.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QUrl>
#include <QtDebug>

#include <utility>

namespace {

QString encoded(const QString &value)
{
    // Values go into a query: an identifier holding "&" or "=" must not add
    // or change a parameter.
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

// The service reads the members in the order they are written, so bodies
// are written member by member (QJsonObject would sort the keys).
QByteArray jsonText(const QJsonValue &value)
{
    const QByteArray wrapped = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    return wrapped.mid(1, wrapped.size() - 2);
}

QByteArray jsonObject(const QList<QPair<QString, QByteArray>> &members)
{
    QByteArray text = "{";
    for (int i = 0; i < members.size(); ++i) {
        if (i > 0)
            text += ',';
        text += jsonText(members.at(i).first) + ':' + members.at(i).second;
    }
    return text + '}';
}

QByteArray nameFilter()
{
    return jsonObject({{QStringLiteral("GroupBaseInfoFilter"), jsonText(QJsonArray{QStringLiteral("Name")})}});
}

} // namespace

ChatRequest *ChatRequest::instance()
{
    static ChatRequest chat;
    return &chat;
}

ChatRequest::ChatRequest()
{
    const QString override = qEnvironmentVariable("KESTRANE_SERVICE_URL");
    setHost(override.isEmpty() ? QStringLiteral("https://im.quorvel.net") : override);
}

void ChatRequest::setHost(const QString &host)
{
    m_host = host;
    while (m_host.endsWith(QLatin1Char('/')))
        m_host.chop(1);
    m_chatBaseUrl = m_host + QStringLiteral("/v4/openim/");
}

QString ChatRequest::appId()
{
    return GlobalSettings::instance()->setting(GlobalSettings::ChatAppID);
}

QString ChatRequest::signedAddress(const QString &path) const
{
    return m_host + path
        + QStringLiteral("?tinyid=%1&a2=%2&contenttype=json&sdkappid=%3")
              .arg(encoded(m_tinyId), encoded(m_a2Key), encoded(appId()));
}

void ChatRequest::post(const QString &path, const QByteArray &body, std::function<void(const QString &)> onReply)
{
    Common::asyncWebRequest(signedAddress(path), QStringLiteral("post"), body, onReply);
}

void ChatRequest::login()
{
    const QString address = m_chatBaseUrl
        + QStringLiteral("login?identifier=%1&usersig=%2&contenttype=json&sdkappid=%3")
              .arg(encoded(m_identifier), encoded(m_userSign), encoded(appId()));
    Common::asyncWebRequest(address, QStringLiteral("get"), QByteArray(), [this](const QString &reply) {
        // A failed step leaves empty values and the sequence goes on.
        const QJsonObject object = QJsonDocument::fromJson(reply.toUtf8()).object();
        m_a2Key = object.value(QStringLiteral("A2Key")).toString();
        m_tinyId = object.value(QStringLiteral("TinyId")).toVariant().toString();
        authKey(m_a2Key, m_tinyId);
    });
}

void ChatRequest::authKey(const QString &a2, const QString &tinyId)
{
    const QString address = m_chatBaseUrl
        + QStringLiteral("authkey?tinyid=%1&a2=%2&contenttype=json&sdkappid=%3")
              .arg(encoded(tinyId), encoded(a2), encoded(appId()));
    Common::asyncWebRequest(address, QStringLiteral("get"), QByteArray(), [this](const QString &reply) {
        m_authKeyValue = QJsonDocument::fromJson(reply.toUtf8()).object().value(QStringLiteral("AuthKey")).toString();
        emit onLogin();
        getLongPollingId();
    });
}

void ChatRequest::getLongPollingId()
{
    post(QStringLiteral("/v4/openim/getlongpollingid"), QByteArrayLiteral("{}"), [this](const QString &reply) {
        m_longPollingId =
            QJsonDocument::fromJson(reply.toUtf8()).object().value(QStringLiteral("LongPollingId")).toString();
        emit onLongPollingId(reply);
    });
}

void ChatRequest::longPolling()
{
    const QByteArray cookie = jsonObject({{QStringLiteral("NotifySeq"), "0"},
                                          {QStringLiteral("NoticeSeq"), "1"},
                                          {QStringLiteral("LongPollingId"), jsonText(m_longPollingId)}});
    const QByteArray body = jsonObject({{QStringLiteral("Timeout"), "null"}, {QStringLiteral("Cookie"), cookie}});
    post(QStringLiteral("/v4/openim/longpolling"), body, [this](const QString &reply) {
        qDebug().noquote() << "longpolling:" << reply;
        emit onLongPolling(reply);
    });
}

void ChatRequest::getMsg()
{
    const QByteArray body = jsonObject({{QStringLiteral("Cookie"), jsonText(QString())}, {QStringLiteral("SyncFlag"), "0"}});
    post(QStringLiteral("/v4/openim/getmsg"), body, [this](const QString &reply) { emit message(reply); });
}

void ChatRequest::getRoamMsg(const QString &peer, int)
{
    const QByteArray body = jsonObject({{QStringLiteral("Peer_Account"), jsonText(peer)},
                                        {QStringLiteral("MaxCnt"), "15"},
                                        {QStringLiteral("LastMsgTime"), "0"},
                                        {QStringLiteral("MsgKey"), jsonText(QString())}});
    post(QStringLiteral("/v4/openim/getroammsg"), body, [this, peer](const QString &reply) { emit roamMsg(peer, reply); });
}

void ChatRequest::msgReadReport(const QString &body)
{
    post(QStringLiteral("/v4/group_open_http_svc/msg_read_report"), body.toUtf8(), [](const QString &) {});
}

void ChatRequest::getJoinedGroup()
{
    const QByteArray body = jsonObject(
        {{QStringLiteral("Member_Account"), jsonText(m_identifier)}, {QStringLiteral("ResponseFilter"), nameFilter()}});
    post(QStringLiteral("/v4/group_open_http_svc/get_joined_group_list"), body,
         [this](const QString &reply) { emit groupList(reply); });
}

void ChatRequest::getMemeberInfo(const QString &groupId, bool flag)
{
    const QJsonArray fields{QStringLiteral("Account"), QStringLiteral("Role"), QStringLiteral("JoinTime"),
                            QStringLiteral("LastSendMsgTime"), QStringLiteral("ShutUpUntil")};
    const QByteArray body = jsonObject({{QStringLiteral("GroupId"), jsonText(groupId)},
                                        {QStringLiteral("Offset"), "0"},
                                        {QStringLiteral("Limit"), "200"},
                                        {QStringLiteral("MemberInfoFilter"), jsonText(fields)}});
    post(QStringLiteral("/v4/group_open_http_svc/get_group_member_info"), body,
         [this, groupId, flag](const QString &reply) { emit groupMemberInfo(groupId, reply, flag); });
}

void ChatRequest::getGroupMsg(const QString &groupId, int number, int sequence)
{
    const QByteArray body = jsonObject({{QStringLiteral("GroupId"), jsonText(groupId)},
                                        {QStringLiteral("ReqMsgSeq"), QByteArray::number(sequence)},
                                        {QStringLiteral("ReqMsgNumber"), QByteArray::number(number)}});
    post(QStringLiteral("/v4/group_open_http_svc/group_msg_get"), body,
         [this, groupId](const QString &reply) { emit groupMsg(groupId, reply); });
}

void ChatRequest::getSession(int count)
{
    const QByteArray body = jsonObject(
        {{QStringLiteral("From_Account"), jsonText(m_identifier)}, {QStringLiteral("Count"), QByteArray::number(count)}});
    post(QStringLiteral("/v4/recentcontact/get"), body, [this](const QString &reply) { emit session(reply); });
}

void ChatRequest::getGroupInfo(const QString &groupId, std::function<void(const QString &)> callback)
{
    const QByteArray body = jsonObject({{QStringLiteral("GroupIdList"), jsonText(QJsonArray{groupId})},
                                        {QStringLiteral("ResponseFilter"), nameFilter()}});
    post(QStringLiteral("/v4/group_open_http_svc/get_group_info"), body,
         [this, groupId, callback = std::move(callback)](const QString &reply) {
             if (callback)
                 callback(reply);
             else
                 emit groupInfo(groupId, reply);
         });
}
