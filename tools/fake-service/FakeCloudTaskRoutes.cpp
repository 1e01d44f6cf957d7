// The cloud task routes: detail, parts, a part's lines, the push and the
// submit, answered from FakeCloudTask. A reply a test scripted with
// setRouteReply wins, and without a task the routes answer empty data.
#include "FakeCloudTask.h"
#include "FakeService.h"

#include <QJsonDocument>
#include <QUrlQuery>

namespace {

int formInt(const FakeRequest &request, const QString &key)
{
    return QUrlQuery(QString::fromUtf8(request.body)).queryItemValue(key).toInt();
}

} // namespace

void FakeService::installCloudTaskRoutes()
{
    m_cloudTask = new FakeCloudTask;
    connect(this, &QObject::destroyed, [task = m_cloudTask] { delete task; });
    const auto scripted = [this](const QString &path, FakeReply *reply) {
        const auto it = m_routeReplies.constFind(path);
        if (it == m_routeReplies.cend())
            return false;
        *reply = serviceReply(it->first, it->first == 200 ? QStringLiteral("success") : m_refusalText,
                              it->second);
        return true;
    };
    const auto ok = [](const QJsonValue &data) { return serviceReply(200, QStringLiteral("success"), data); };

    addRoute("POST", QStringLiteral("/pc/queryTranslateDetail"), [=](const FakeRequest &request) {
        FakeReply reply;
        if (scripted(request.path, &reply))
            return reply;
        if (m_cloudTask->isEmpty())
            return ok(QJsonObject());
        if (formInt(request, QStringLiteral("taskId")) != m_cloudTask->taskId())
            return serviceReply(404, QStringLiteral("no such task"));
        return ok(m_cloudTask->detail());
    });
    addRoute("POST", QStringLiteral("/pc/queryAllTransParts"), [=](const FakeRequest &request) {
        FakeReply reply;
        if (scripted(request.path, &reply))
            return reply;
        return ok(m_cloudTask->isEmpty() ? QJsonValue(QJsonObject()) : QJsonValue(m_cloudTask->partsProgress()));
    });
    addRoute("POST", QStringLiteral("/pc/queryTransSubs"), [=](const FakeRequest &request) {
        FakeReply reply;
        if (scripted(request.path, &reply))
            return reply;
        const QJsonObject body = QJsonDocument::fromJson(request.body).object();
        return ok(m_cloudTask->lines(body.value(QStringLiteral("partId")).toInt(),
                                     body.value(QStringLiteral("snapId")).toInt()));
    });
    addRoute("POST", QStringLiteral("/pc/synctask/pushAllSubs"), [=](const FakeRequest &request) {
        FakeReply reply;
        if (scripted(request.path, &reply)) {
            reply.delayMs = m_cloudTask->pushDelayMs();
            return reply;
        }
        const QJsonObject body = QJsonDocument::fromJson(request.body).object();
        if (!body.value(QStringLiteral("subs")).isArray())
            return serviceReply(400, QStringLiteral("no subs"));
        const int partId = body.value(QStringLiteral("partId")).toInt();
        const QJsonArray subs = body.value(QStringLiteral("subs")).toArray();
        m_storedLines.insert(partId, subs);
        qint64 stamp = ++m_lineStamp;
        if (!m_cloudTask->isEmpty() && !m_cloudTask->push(partId, subs, &stamp))
            return serviceReply(404, QStringLiteral("no such part"));
        // The new stamp of the part is the whole "data".
        reply = ok(double(stamp));
        reply.delayMs = m_cloudTask->pushDelayMs();
        return reply;
    });
    // The dictionary knows every word but "unknown".
    addRoute("POST", QStringLiteral("/pc/seekWord"), [=](const FakeRequest &request) {
        FakeReply reply;
        if (scripted(request.path, &reply))
            return reply;
        const QUrlQuery form(QString::fromUtf8(request.body));
        const QString keyword = form.queryItemValue(QStringLiteral("keyword"), QUrl::FullyDecoded);
        if (keyword == QLatin1String("unknown"))
            return serviceReply(404, QStringLiteral("No such word"));
        return ok(QJsonObject{{QStringLiteral("cxs"), QStringLiteral("%1 (%2 > %3): an explanation")
                                                          .arg(keyword, form.queryItemValue(QStringLiteral("from")),
                                                               form.queryItemValue(QStringLiteral("to")))}});
    });
    addRoute("POST", QStringLiteral("/pc/submitTask"), [=](const FakeRequest &request) {
        FakeReply reply;
        if (scripted(request.path, &reply))
            return reply;
        m_cloudTask->countSubmit();
        return ok(QJsonValue::Undefined);
    });
}
