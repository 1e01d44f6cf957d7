// The account operations the stand-in answers.
#include "FakeService.h"

void FakeService::installAccountRoutes()
{
    // Code 200 until a test sets another with setRouteReply; faults by path.
    addDataRoute(QStringLiteral("/member/logout"), QJsonValue::Undefined);
}
