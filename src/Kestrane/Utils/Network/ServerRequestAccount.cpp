// The account operations of ServerRequest.
#include "Network/ServerRequest.h"

#include "Network/CustomUrlQuery.h"

void ServerRequest::logout(Success success, Error error)
{
    postForm(QStringLiteral("/member/logout"), CustomUrlQuery(), std::move(success), std::move(error));
}
