// The stand-in's upload, download and cloud task routes.
#include "FakeService.h"

#include "Network/ServerRequest.h"
#include "Network/ServiceSecrets.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QThreadPool>
#include <QUrl>

#include <algorithm>

namespace {

// The fields of a form body in the order sent, decoded.
QList<QPair<QString, QString>> formFields(const QByteArray &body)
{
    QList<QPair<QString, QString>> fields;
    if (body.isEmpty())
        return fields;
    for (const QByteArray &pair : body.split('&')) {
        const int equals = pair.indexOf('=');
        const QByteArray key = equals < 0 ? pair : pair.left(equals);
        const QByteArray value = equals < 0 ? QByteArray() : pair.mid(equals + 1);
        fields.append({QUrl::fromPercentEncoding(key), QUrl::fromPercentEncoding(value)});
    }
    return fields;
}

QString field(const QList<QPair<QString, QString>> &fields, const QString &key)
{
    for (const auto &pair : fields) {
        if (pair.first == key)
            return pair.second;
    }
    return QString();
}

FakeReply mismatch()
{
    return FakeService::serviceReply(401, QStringLiteral("signature mismatch"));
}

FakeReply success(const QJsonValue &data = QJsonValue::Undefined)
{
    return FakeService::serviceReply(200, QStringLiteral("success"), data);
}

} // namespace

QJsonArray FakeService::storedLines(int partId) const
{
    return m_storedLines.value(partId);
}

bool FakeService::uploaderSignatureValid(const FakeRequest &request) const
{
    const QString r = request.query.queryItemValue(QStringLiteral("r"), QUrl::FullyDecoded);
    const QString s = request.query.queryItemValue(QStringLiteral("s"), QUrl::FullyDecoded);
    const QByteArray expected =
        QCryptographicHash::hash(r.toLatin1() + m_uploaderKey, QCryptographicHash::Sha1).toHex();
    return !r.isEmpty() && s.toLatin1() == expected;
}

void FakeService::installTransferRoutes()
{
    m_uploaderKey = ServiceSecrets::uploaderKey();
    m_pushKey = ServiceSecrets::pushKey();
    m_translateKey = ServiceSecrets::translateKey();

    addRoute("GET", QStringLiteral("/server"), [this](const FakeRequest &) {
        FakeReply reply;
        reply.contentType = "text/plain";
        reply.body = "127.0.0.1:" + QByteArray::number(port()) + "\n";
        return reply;
    });
    // A bottomless POST for measuring: the HTTP layer throws the body away as
    // it arrives and keeps its size and MD5.
    addRoute("POST", QStringLiteral("/sink"), [](const FakeRequest &request) {
        return success(QJsonObject{{QStringLiteral("bytes"), double(request.bodySize)},
                                   {QStringLiteral("md5"), QString::fromLatin1(request.bodyMd5)}});
    });
    addRoute("GET", QStringLiteral("/stats"), [this](const FakeRequest &) {
        QJsonObject read;
        for (auto it = m_bodyBytesRead.cbegin(); it != m_bodyBytesRead.cend(); ++it)
            read.insert(it.key(), double(it.value()));
        QJsonObject sent;
        for (auto it = m_bodyBytesSent.cbegin(); it != m_bodyBytesSent.cend(); ++it)
            sent.insert(it.key(), double(it.value()));
        QJsonObject md5s;
        for (auto it = m_finishedMd5.cbegin(); it != m_finishedMd5.cend(); ++it)
            md5s.insert(it.key(), it.value());
        return success(QJsonObject{{QStringLiteral("bodyBytesRead"), read},
                                   {QStringLiteral("bodyBytesSent"), sent},
                                   {QStringLiteral("uploadMd5"), md5s}});
    });
    addRoute("POST", QStringLiteral("/pc/upload"), [this](const FakeRequest &r) { return uploadPart(r); });
    addRoute("POST", QStringLiteral("/pc/music_upload"), [this](const FakeRequest &r) { return uploadPart(r); });
    addRoute("GET", QStringLiteral("/pc/apass_check"), [this](const FakeRequest &request) {
        if (!uploaderSignatureValid(request))
            return mismatch();
        const QString md5 = request.query.queryItemValue(QStringLiteral("md5"), QUrl::FullyDecoded);
        FakeReply reply;
        reply.body = QJsonDocument(QJsonObject{{QStringLiteral("code"), 1},
                                               {QStringLiteral("apass"), m_storedMd5.contains(md5) ? 1 : 0}})
                         .toJson(QJsonDocument::Compact);
        return reply;
    });

    addRoute("POST", QStringLiteral("/pc/synctask/pushAllSubs"), [this](const FakeRequest &request) {
        const QJsonObject body = QJsonDocument::fromJson(request.body).object();
        if (!body.value(QStringLiteral("subs")).isArray())
            return FakeService::serviceReply(400, QStringLiteral("no subs"));
        m_storedLines.insert(body.value(QStringLiteral("partId")).toInt(), body.value(QStringLiteral("subs")).toArray());
        return success(QJsonObject{{QStringLiteral("lastModifyTimeNum"), double(++m_lineStamp)}});
    });

    // The announcements: "sign" over the own fields, then "t" and "sign".
    for (const QString &path : {QStringLiteral("/pcpush/pushUploadVideoInfo"), QStringLiteral("/pcpush/pushVideoProcess"),
                                QStringLiteral("/pcpush/pushUploadComplete")}) {
        addRoute("POST", path, [this](const FakeRequest &request) {
            const QList<QPair<QString, QString>> fields = formFields(request.body);
            QStringList plain;
            for (const auto &pair : fields) {
                if (pair.first != QLatin1String("t") && pair.first != QLatin1String("sign"))
                    plain << pair.first + QLatin1Char('=') + pair.second;
            }
            const QString t = field(fields, QStringLiteral("t"));
            const QString expected = ServerRequest::makePushSign(m_pushKey, t, plain.join(QLatin1Char('&')));
            if (t.isEmpty() || field(fields, QStringLiteral("sign")) != expected)
                return mismatch();
            return success();
        });
    }
    addRoute("POST", QStringLiteral("/pc/translate"), [this](const FakeRequest &request) {
        const QList<QPair<QString, QString>> fields = formFields(request.body);
        const QString taskId = field(fields, QStringLiteral("taskId"));
        const QString txt = field(fields, QStringLiteral("txt"));
        const QString expected = ServerRequest::makeTranslateSign(
            m_translateKey, txt, taskId.isEmpty() ? -1 : taskId.toInt(), field(fields, QStringLiteral("from")),
            field(fields, QStringLiteral("to")));
        if (field(fields, QStringLiteral("sk")) != expected)
            return mismatch();
        return success(QJsonObject{{QStringLiteral("txt"), QString(QLatin1Char('[') + txt + QLatin1Char(']'))}});
    });

    // Operations answering what a test sets with setRouteReply.
    const QJsonObject empty;
    for (const QString &path :
         {QStringLiteral("/pc/queryTranslateDetail"), QStringLiteral("/pc/queryAllTransParts"),
          QStringLiteral("/pc/queryTransSubs"), QStringLiteral("/pc/queryVideoUrl"), QStringLiteral("/pc/queryOrigSubs"),
          QStringLiteral("/pc/submitTask"), QStringLiteral("/pc/synctask/createAiTask"),
          QStringLiteral("/pc/synctask/createBatchTask"), QStringLiteral("/pc/queryLanguageCode"),
          QStringLiteral("/pc/queryMemberAiResult"), QStringLiteral("/pc/autoGenerateSrt"),
          QStringLiteral("/pc/splitSub"), QStringLiteral("/pc/queryChineseList"), QStringLiteral("/pc/formatChinese"),
          QStringLiteral("/upload4Pc/uploadSrt"), QStringLiteral("/upload4Pc/uploadSrt4Detail")})
        addDataRoute(path, empty);
}

FakeReply FakeService::uploadPart(const FakeRequest &request)
{
    if (!uploaderSignatureValid(request))
        return mismatch();
    static const QRegularExpression rangeForm(QStringLiteral("^bytes (\\d+)-(\\d+)/(\\d+)$"));
    const QRegularExpressionMatch match =
        rangeForm.match(QString::fromLatin1(request.headers.value("x-content-range")));
    const QString sessionId = QString::fromLatin1(request.headers.value("x-session-id"));
    FakeReply bad;
    bad.status = 400;
    if (!match.hasMatch() || sessionId.isEmpty())
        return bad;
    const qint64 first = match.captured(1).toLongLong();
    const qint64 last = match.captured(2).toLongLong();
    const qint64 total = match.captured(3).toLongLong();
    if (total <= 0 || first > last || last >= total || request.body.size() != last - first + 1)
        return bad;
    m_uploadBytesReceived += request.body.size();

    UploadSession &session = m_uploads[sessionId];
    if (session.total != total) {
        session = UploadSession();
        session.total = total;
        if (m_keepUploads)
            session.bytes = QByteArray(int(total), '\0');
        else
            session.hash = std::make_shared<QCryptographicHash>(QCryptographicHash::Md5);
    }
    if (session.hash)
        hashHeldPrefix(session, first, request.body);
    else
        session.bytes.replace(int(first), request.body.size(), request.body);
    session.held.append({first, last});
    std::sort(session.held.begin(), session.held.end());
    QList<QPair<qint64, qint64>> merged;
    for (const auto &range : qAsConst(session.held)) {
        if (!merged.isEmpty() && range.first <= merged.last().second + 1)
            merged.last().second = std::max(merged.last().second, range.second);
        else
            merged.append(range);
    }
    session.held = merged;

    if (merged.size() == 1 && merged.first().first == 0 && merged.first().second == total - 1)
        return uploadFinished(sessionId, session);
    QStringList ranges;
    for (const auto &range : qAsConst(merged))
        ranges << QStringLiteral("%1-%2/%3").arg(range.first).arg(range.second).arg(total);
    FakeReply more;
    more.status = 201;
    more.contentType = "text/plain";
    more.headers.append({"Range", ranges.join(QLatin1Char(',')).toLatin1()});
    return more;
}

void FakeService::hashHeldPrefix(UploadSession &session, qint64 first, const QByteArray &body)
{
    // A measuring run's gigabytes are never held whole: a part that
    // continues the hashed prefix is hashed at once, with the parts that
    // waited for it; bytes sent again below the prefix count as the same
    // bytes, which they are on every resume.
    session.waiting.insert(first, body);
    for (auto it = session.waiting.begin(); it != session.waiting.end() && it.key() <= session.hashed;) {
        const qint64 end = it.key() + it.value().size();
        if (end > session.hashed) {
            const qint64 skip = session.hashed - it.key();
            m_hashPool->start([hash = session.hash, bytes = it.value(), skip] {
                hash->addData(bytes.constData() + skip, int(bytes.size() - skip));
            });
            session.hashed = end;
        }
        it = session.waiting.erase(it);
    }
}

FakeReply FakeService::uploadFinished(const QString &sessionId, UploadSession &session)
{
    if (session.hash)
        m_hashPool->waitForDone(); // only the last part is left to hash
    const QString md5 = QString::fromLatin1(
        (session.hash ? session.hash->result() : QCryptographicHash::hash(session.bytes, QCryptographicHash::Md5))
            .toHex());
    if (m_keepUploads)
        m_finishedUploads.insert(sessionId, session.bytes);
    m_uploads.remove(sessionId); // `session` is gone from here on
    m_finishedMd5.insert(sessionId, md5);
    const QString announced = m_announcedMd5.value(sessionId.section(QLatin1Char('-'), 0, 0));
    FakeReply done;
    done.body = QJsonDocument(QJsonObject{{QStringLiteral("code"), announced.isEmpty() || announced == md5 ? 1 : 0}})
                    .toJson(QJsonDocument::Compact);
    return done;
}

FakeReply FakeService::download(const FakeRequest &request, FakeFault fault)
{
    const QString name = request.path.section(QLatin1Char('/'), 2);
    FakeReply reply;
    reply.contentType = "application/octet-stream";
    if (request.path.startsWith(QLatin1String("/redirect/"))) {
        reply.status = 302;
        reply.headers.append({"Location", "http://localhost:" + QByteArray::number(port()) + "/files/"
                                              + QUrl::toPercentEncoding(name)});
        return reply;
    }
    if (request.method == "HEAD" && fault == FakeFault::RefuseHead) {
        reply.status = 405;
        return reply;
    }
    const QString filePath = QDir(m_downloadFolder).filePath(name);
    QFile file(filePath);
    if (name.contains(QLatin1String("..")) || !file.open(QIODevice::ReadOnly)) {
        reply.status = 404;
        return reply;
    }
    // Streamed from the file as the socket drains, never read whole.
    const qint64 size = file.size();
    reply.bodyFile = filePath;
    reply.fileOffset = 0;
    reply.fileLength = size;
    static const QRegularExpression rangeForm(QStringLiteral("^bytes=(\\d+)-$"));
    const QRegularExpressionMatch match = rangeForm.match(QString::fromLatin1(request.headers.value("range")));
    if (match.hasMatch() && fault != FakeFault::IgnoreRange) {
        const qint64 from = match.captured(1).toLongLong();
        if (from > 0 && from >= size) {
            reply.status = 416;
            reply.bodyFile.clear();
            reply.headers.append({"Content-Range", "bytes */" + QByteArray::number(size)});
            return reply;
        }
        if (from > 0) {
            reply.status = 206;
            reply.headers.append({"Content-Range", "bytes " + QByteArray::number(from) + '-'
                                                       + QByteArray::number(size - 1) + '/' + QByteArray::number(size)});
            reply.fileOffset = from;
            reply.fileLength = size - from;
        }
    }
    if (!m_contentDisposition.isNull())
        reply.headers.append({"Content-Disposition", m_contentDisposition});
    reply.omitLength = fault == FakeFault::NoLength || fault == FakeFault::CutNoLength;
    reply.headersOnly = request.method == "HEAD";
    return reply;
}
