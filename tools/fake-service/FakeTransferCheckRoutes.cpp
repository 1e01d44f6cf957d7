// Routes for tests that run the stand-in in a process of its own: they
// script faults, name the download folder and read back what was uploaded.
#include "FakeService.h"

#include <QCryptographicHash>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

FakeReply jsonReply(const QJsonObject &object, int status = 200)
{
    FakeReply reply;
    reply.status = status;
    reply.body = QJsonDocument(object).toJson(QJsonDocument::Compact);
    return reply;
}

QString queryValue(const FakeRequest &request, const char *key)
{
    return request.query.queryItemValue(QLatin1String(key), QUrl::FullyDecoded);
}

} // namespace

void FakeService::installTransferCheckRoutes()
{
    // {"md5", "size"} of a finished upload session; 404 while it is not whole.
    addRoute("GET", QStringLiteral("/fake/uploaded"), [this](const FakeRequest &request) {
        const QString session = queryValue(request, "session");
        if (!m_finishedUploads.contains(session))
            return jsonReply({{QStringLiteral("session"), session}}, 404);
        const QByteArray bytes = m_finishedUploads.value(session);
        return jsonReply(
            {{QStringLiteral("md5"),
              QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex())},
             {QStringLiteral("size"), double(bytes.size())}});
    });
    // Part bytes received so far and the number of requests per path.
    addRoute("GET", QStringLiteral("/fake/stats"), [this](const FakeRequest &) {
        QJsonObject counts;
        for (auto it = m_pathCounts.cbegin(); it != m_pathCounts.cend(); ++it)
            counts.insert(it.key(), it.value());
        return jsonReply({{QStringLiteral("uploadBytesReceived"), double(m_uploadBytesReceived)},
                          {QStringLiteral("requests"), counts}});
    });
    // "path", "nth" (0: every request) and "fault" (none, timeout, drop, server-error, truncated).
    addRoute("GET", QStringLiteral("/fake/fault"), [this](const FakeRequest &request) {
        static const QMap<QString, FakeFault> names{{QStringLiteral("none"), FakeFault::None},
                                                    {QStringLiteral("timeout"), FakeFault::Timeout},
                                                    {QStringLiteral("drop"), FakeFault::Drop},
                                                    {QStringLiteral("server-error"), FakeFault::ServerError},
                                                    {QStringLiteral("truncated"), FakeFault::Truncated}};
        const QString path = queryValue(request, "path");
        const QString name = queryValue(request, "fault");
        if (path.isEmpty() || !names.contains(name))
            return jsonReply({{QStringLiteral("error"), QStringLiteral("path and fault")}}, 400);
        const int nth = queryValue(request, "nth").toInt();
        if (nth > 0)
            setFaultAt(path, nth, names.value(name));
        else
            setFault(path, names.value(name));
        return jsonReply({});
    });
    addRoute("GET", QStringLiteral("/fake/downloads"), [this](const FakeRequest &request) {
        setDownloadFolder(queryValue(request, "folder"));
        return jsonReply({});
    });
}
