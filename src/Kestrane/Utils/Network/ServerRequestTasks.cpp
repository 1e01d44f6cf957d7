// The JSON and multipart senders, the signatures and the cloud task
// operations of ServerRequest.
#include "Network/ServerRequest.h"

#include "Network/CustomUrlQuery.h"
#include "Network/ServiceSecrets.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QHttpMultiPart>
#include <QJsonArray>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QStringList>
#include <QTimer>

namespace {

QByteArray compact(const QJsonObject &object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

void postJsonObject(const QString &path, const QJsonObject &object, ServerRequest::Success success,
                    ServerRequest::Error error)
{
    ServerRequest::postJson(path, compact(object), QStringLiteral("application/json"), std::move(success),
                            std::move(error));
}

CustomUrlQuery taskIdQuery(int taskId)
{
    CustomUrlQuery query;
    query.addQueryItem(QStringLiteral("taskId"), QString::number(taskId));
    return query;
}

// Appends "t" and "sign" over the fields already in the query.
void signPush(CustomUrlQuery *query)
{
    QStringList plain;
    for (const auto &item : query->items())
        plain << item.first + QLatin1Char('=') + item.second;
    const QString t = QString::number(QDateTime::currentMSecsSinceEpoch());
    const QString sign = ServerRequest::makePushSign(t, plain.join(QLatin1Char('&')));
    query->addQueryItem(QStringLiteral("t"), t);
    query->addQueryItem(QStringLiteral("sign"), sign);
}

// The file part of a subtitle upload, or null (with the reason) when the file
// cannot be read: an unreadable file must not go up as an empty part.
QHttpMultiPart *subtitleMultiPart(const QString &path, QString *reason)
{
    auto multiPart = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    auto file = new QFile(path, multiPart);
    if (!file->open(QIODevice::ReadOnly)) {
        *reason = file->errorString();
        delete multiPart;
        return nullptr;
    }
    QHttpPart filePart;
    filePart.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/octet-stream"));
    filePart.setHeader(QNetworkRequest::ContentDispositionHeader,
                       QString(QStringLiteral("form-data; name=srt;filename=\"") + QFileInfo(path).fileName()
                               + QLatin1Char('"')));
    filePart.setBodyDevice(file);
    multiPart->append(filePart);
    return multiPart;
}

void failLater(const ServerRequest::Error &error, const QString &reason)
{
    // Callbacks never run inside the operation call.
    QTimer::singleShot(0, [error, reason] { error(QNetworkReply::ProtocolFailure, reason); });
}

} // namespace

void ServerRequest::postJson(const QString &path, const QByteArray &body, const QString &contentType,
                             Success success, Error error)
{
    QNetworkRequest request;
    prepareRequest(request, path);
    request.setHeader(QNetworkRequest::ContentTypeHeader, contentType);
    startSoon([request, body, success = std::move(success), error = std::move(error)] {
        QNetworkAccessManager *manager = sharedManager();
        const Resend resend = [body](QNetworkAccessManager *to, const QNetworkRequest &again, QString *) {
            return to->post(again, body);
        };
        handleReply(manager, manager->post(request, body), success, error, resend);
    });
}

void ServerRequest::postMultipart(const QString &path, const MultiPartBuilder &build, Success success, Error error)
{
    QString reason;
    QHttpMultiPart *multiPart = build(&reason);
    if (!multiPart) {
        failLater(error, reason);
        return;
    }
    QNetworkRequest request;
    prepareRequest(request, path);
    // Held by the manager until the request starts, then by its reply.
    multiPart->setParent(sharedManager());
    // A form once sent is read to its end: a second sending builds its own.
    const Resend resend = [build](QNetworkAccessManager *to, const QNetworkRequest &again, QString *why) {
        QHttpMultiPart *fresh = build(why);
        if (!fresh)
            return static_cast<QNetworkReply *>(nullptr);
        // The type names the first form's boundary; the network layer names
        // this one's.
        QNetworkRequest retyped = again;
        retyped.setHeader(QNetworkRequest::ContentTypeHeader, QVariant());
        QNetworkReply *reply = to->post(retyped, fresh);
        fresh->setParent(reply);
        return reply;
    };
    startSoon([request, multiPart, resend, success = std::move(success), error = std::move(error)] {
        QNetworkAccessManager *manager = sharedManager();
        QNetworkReply *reply = manager->post(request, multiPart);
        multiPart->setParent(reply);
        handleReply(manager, reply, success, error, resend);
    });
}

QString ServerRequest::makePushSign(const QString &t, const QString &params)
{
    return makePushSign(ServiceSecrets::pushKey(), t, params);
}

QString ServerRequest::makePushSign(const QByteArray &key, const QString &t, const QString &params)
{
    const QByteArray bytes = key + (t + params).toUtf8();
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex());
}

QString ServerRequest::makeTranslateSign(const QByteArray &key, const QString &text, int taskId,
                                         const QString &from, const QString &to)
{
    QByteArray bytes = key + text.toUtf8();
    if (taskId != -1)
        bytes += QByteArray::number(taskId);
    bytes += from.toUtf8() + to.toUtf8();
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex());
}

void ServerRequest::queryTaskDetail(int taskId, Success success, Error error)
{
    postForm(QStringLiteral("/pc/queryTranslateDetail"), taskIdQuery(taskId), std::move(success), std::move(error));
}

void ServerRequest::queryTaskParts(int taskId, Success success, Error error)
{
    postForm(QStringLiteral("/pc/queryAllTransParts"), taskIdQuery(taskId), std::move(success), std::move(error));
}

void ServerRequest::querySubUnitContent(int partId, int snapId, Success success, Error error)
{
    postJsonObject(QStringLiteral("/pc/queryTransSubs"),
                   {{QStringLiteral("partId"), partId}, {QStringLiteral("snapId"), snapId}}, std::move(success),
                   std::move(error));
}

void ServerRequest::querySubtitleAndVideo(int taskId, Success success, Error error)
{
    postForm(QStringLiteral("/pc/queryVideoUrl"), taskIdQuery(taskId), std::move(success), std::move(error));
}

void ServerRequest::queryOriginSubtitle(int taskId, Success success, Error error)
{
    postForm(QStringLiteral("/pc/queryOrigSubs"), taskIdQuery(taskId), std::move(success), std::move(error));
}

void ServerRequest::syncPartContentToServer(int taskId, int partId, const QJsonArray &subs, Success success,
                                            Error error)
{
    postJsonObject(QStringLiteral("/pc/synctask/pushAllSubs"),
                   {{QStringLiteral("taskId"), taskId}, {QStringLiteral("partId"), partId},
                    {QStringLiteral("subs"), subs}},
                   std::move(success), std::move(error));
}

void ServerRequest::completeTask(int taskId, Success success, Error error)
{
    postForm(QStringLiteral("/pc/submitTask"), taskIdQuery(taskId), std::move(success), std::move(error));
}

void ServerRequest::createTask(const QString &taskName, int lang, bool isTrans, int transArea,
                               const QString &taskEndTime, Success success, Error error)
{
    QJsonObject object{{QStringLiteral("taskName"), taskName},
                       {QStringLiteral("lang"), lang},
                       {QStringLiteral("isTrans"), isTrans ? 1 : 0}};
    if (transArea != -1)
        object.insert(QStringLiteral("transArea"), transArea);
    if (!taskEndTime.isEmpty())
        object.insert(QStringLiteral("taskEndTime"), taskEndTime);
    postJsonObject(QStringLiteral("/pc/synctask/createAiTask"), object, std::move(success), std::move(error));
}

void ServerRequest::createTasks(const QString &majorTaskName, const QStringList &minorTaskNames, int transLang,
                                int transArea, Success success, Error error)
{
    QJsonObject object{{QStringLiteral("majorTaskName"), majorTaskName},
                       {QStringLiteral("transLang"), transLang},
                       {QStringLiteral("minorTaskNames"), QJsonArray::fromStringList(minorTaskNames)}};
    if (transArea != -1)
        object.insert(QStringLiteral("transArea"), transArea);
    postJsonObject(QStringLiteral("/pc/synctask/createBatchTask"), object, std::move(success), std::move(error));
}

void ServerRequest::listLanguageAccents(const QString &from, Success success, Error error)
{
    CustomUrlQuery query;
    query.addQueryItem(QStringLiteral("from"), from);
    postForm(QStringLiteral("/pc/queryLanguageCode"), query, std::move(success), std::move(error));
}

void ServerRequest::checkAIEnabled(int duration, qint64 videoSize, Success success, Error error)
{
    CustomUrlQuery query;
    query.addQueryItem(QStringLiteral("duration"), QString::number(duration));
    query.addQueryItem(QStringLiteral("videoSize"), QString::number(videoSize));
    postForm(QStringLiteral("/pc/queryMemberAiResult"), query, std::move(success), std::move(error));
}

void ServerRequest::aiGenerateSubtitle(int taskId, const QString &lcode, Success success, Error error)
{
    CustomUrlQuery query = taskIdQuery(taskId);
    if (!lcode.isEmpty())
        query.addQueryItem(QStringLiteral("lcode"), lcode);
    postForm(QStringLiteral("/pc/autoGenerateSrt"), query, std::move(success), std::move(error));
}

void ServerRequest::splitDialogForAI(int taskId, const QString &orig, int start, int end, Success success,
                                     Error error)
{
    CustomUrlQuery query = taskIdQuery(taskId);
    query.addQueryItem(QStringLiteral("orig"), orig);
    query.addQueryItem(QStringLiteral("start"), QString::number(start));
    query.addQueryItem(QStringLiteral("end"), QString::number(end));
    postForm(QStringLiteral("/pc/splitSub"), query, std::move(success), std::move(error));
}

void ServerRequest::queryChineseConversionModes(Success success, Error error)
{
    postForm(QStringLiteral("/pc/queryChineseList"), CustomUrlQuery(), std::move(success), std::move(error));
}

void ServerRequest::convertChinese(int chineseType, const QStringList &contents, Success success, Error error)
{
    postJsonObject(QStringLiteral("/pc/formatChinese"),
                   {{QStringLiteral("chineseType"), chineseType},
                    {QStringLiteral("contents"), QJsonArray::fromStringList(contents)}},
                   std::move(success), std::move(error));
}

void ServerRequest::uploadSubtitleWithoutTask(const QString &path, Success success, Error error)
{
    postMultipart(
        QStringLiteral("/upload4Pc/uploadSrt"), [path](QString *reason) { return subtitleMultiPart(path, reason); },
        std::move(success), std::move(error));
}

void ServerRequest::uploadSubtitle(int taskId, const QString &path, Success success, Error error)
{
    const MultiPartBuilder build = [taskId, path](QString *reason) {
        QHttpMultiPart *multiPart = subtitleMultiPart(path, reason);
        if (!multiPart)
            return multiPart;
        QHttpPart idPart;
        idPart.setHeader(QNetworkRequest::ContentDispositionHeader, QStringLiteral("form-data; name=\"taskId\""));
        idPart.setBody(QByteArray::number(taskId));
        multiPart->append(idPart);
        return multiPart;
    };
    postMultipart(QStringLiteral("/upload4Pc/uploadSrt4Detail"), build, std::move(success), std::move(error));
}

void ServerRequest::initUpload(int taskId, const QString &fileName, const QString &fileMd5, qint64 totalSize,
                               Success success, Error error)
{
    CustomUrlQuery query;
    query.addQueryItem(QStringLiteral("fileMd5"), fileMd5);
    query.addQueryItem(QStringLiteral("fileName"), fileName);
    query.addQueryItem(QStringLiteral("taskId"), QString::number(taskId));
    query.addQueryItem(QStringLiteral("totalSize"), QString::number(totalSize));
    signPush(&query);
    postForm(QStringLiteral("/pcpush/pushUploadVideoInfo"), query, std::move(success), std::move(error));
}

void ServerRequest::setUpdateProgress(const QString &fileMd5, qint64 uploadSize, Success success, Error error)
{
    CustomUrlQuery query;
    query.addQueryItem(QStringLiteral("fileMd5"), fileMd5);
    query.addQueryItem(QStringLiteral("uploadSize"), QString::number(uploadSize));
    signPush(&query);
    postForm(QStringLiteral("/pcpush/pushVideoProcess"), query, std::move(success), std::move(error));
}

void ServerRequest::uploadComplete(const QString &fileMd5, int taskId, Success success, Error error)
{
    CustomUrlQuery query;
    query.addQueryItem(QStringLiteral("fileMd5"), fileMd5);
    query.addQueryItem(QStringLiteral("taskId"), QString::number(taskId));
    signPush(&query);
    postForm(QStringLiteral("/pcpush/pushUploadComplete"), query, std::move(success), std::move(error));
}

void ServerRequest::translate(const QString &txt, const QString &from, const QString &to, int taskId,
                              Success success, Error error)
{
    CustomUrlQuery query;
    query.addQueryItem(QStringLiteral("txt"), txt);
    query.addQueryItem(QStringLiteral("from"), from);
    query.addQueryItem(QStringLiteral("to"), to);
    if (taskId != -1)
        query.addQueryItem(QStringLiteral("taskId"), QString::number(taskId));
    query.addQueryItem(QStringLiteral("sk"),
                       makeTranslateSign(ServiceSecrets::translateKey(), txt, taskId, from, to));
    postForm(QStringLiteral("/pc/translate"), query, std::move(success), std::move(error));
}
