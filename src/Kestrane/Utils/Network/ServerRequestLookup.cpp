#include "ServerRequest.h"

#include "CustomUrlQuery.h"

void ServerRequest::lookupWord(const QString &keyword, const QString &from, const QString &to, Success success,
                               Error error)
{
    CustomUrlQuery query;
    query.addQueryItem(QStringLiteral("keyword"), keyword);
    query.addQueryItem(QStringLiteral("from"), from);
    query.addQueryItem(QStringLiteral("to"), to);
    query.addQueryItem(QStringLiteral("isShowSub"), QStringLiteral("1"));
    postForm(QStringLiteral("/pc/seekWord"), query, std::move(success), std::move(error));
}
