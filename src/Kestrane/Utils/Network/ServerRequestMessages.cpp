// The message and contact-group operations, and the other operations that
// no page calls yet; they share the form frame of ServerRequest.cpp.
#include "Network/ServerRequest.h"

#include "Network/CustomUrlQuery.h"

#include <QStringList>

void ServerRequest::queryUnreadMessages(Success success, Error error)
{
    postForm(QStringLiteral("/pc/queryMineHasUnreadMsg"), CustomUrlQuery(), std::move(success), std::move(error));
}

void ServerRequest::queryContactGroups(Success success, Error error)
{
    postForm(QStringLiteral("/pc/queryChatGroups"), CustomUrlQuery(), std::move(success), std::move(error));
}

void ServerRequest::queryContactGroupDetail(int groupId, int isOrg, Success success, Error error)
{
    CustomUrlQuery query;
    query.addQueryItem(QStringLiteral("groupId"), QString::number(groupId));
    query.addQueryItem(QStringLiteral("isOrg"), QString::number(isOrg));
    postForm(QStringLiteral("/pc/queryContactGroupDetail"), query, std::move(success), std::move(error));
}

void ServerRequest::createChatGroup(int groupId, int isOrg, Success success, Error error)
{
    CustomUrlQuery query;
    query.addQueryItem(QStringLiteral("groupId"), QString::number(groupId));
    query.addQueryItem(QStringLiteral("isOrg"), QString::number(isOrg));
    postForm(QStringLiteral("/pc/createChatGroup"), query, std::move(success), std::move(error));
}

void ServerRequest::queryProductInfo(Success success, Error error)
{
    postForm(QStringLiteral("/mainpage/queryProductInfo"), CustomUrlQuery(), std::move(success), std::move(error));
}

void ServerRequest::queryTaskSnapshots(int taskId, Success success, Error error)
{
    CustomUrlQuery query;
    query.addQueryItem(QStringLiteral("taskId"), QString::number(taskId));
    postForm(QStringLiteral("/pc/querySnapshots"), query, std::move(success), std::move(error));
}

void ServerRequest::listTranslationArea(Success success, Error error)
{
    CustomUrlQuery query;
    query.addQueryItem(QStringLiteral("name"), QStringLiteral("AREA"));
    postForm(QStringLiteral("/generateDictSelect"), query, std::move(success), std::move(error));
}

void ServerRequest::createContactGroups(const QString &, Success, Error)
{
}

void ServerRequest::modifyContactGroupName(int, const QString &, Success, Error)
{
}

void ServerRequest::addGroupMembers(int, const QString &, const QStringList &, Success, Error)
{
}

void ServerRequest::removeContactByGroup(int, const QStringList &, Success, Error)
{
}

void ServerRequest::removeContactGroups(const QStringList &, Success, Error)
{
}
