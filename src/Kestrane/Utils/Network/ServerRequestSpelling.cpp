#include "Network/ServerRequest.h"

#include "Network/CustomUrlQuery.h"

void ServerRequest::checkSpelling(const QString &txt, const QString &lcode, Success success, Error error)
{
    CustomUrlQuery query;
    query.addQueryItem(QStringLiteral("txt"), txt);
    query.addQueryItem(QStringLiteral("lcode"), lcode);
    postForm(QStringLiteral("/pc/spellCheckTxt"), query, std::move(success), std::move(error));
}

void ServerRequest::listSpellingDialects(const QString &lang, Success success, Error error)
{
    CustomUrlQuery query;
    query.addQueryItem(QStringLiteral("lang"), lang);
    postForm(QStringLiteral("/pc/querySpellCheckLcode"), query, std::move(success), std::move(error));
}
