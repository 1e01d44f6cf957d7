#pragma once

#include <QJsonDocument>
#include <QList>
#include <QString>
#include <QUrl>

#include <functional>

class CustomUrlQuery;
class QHttpMultiPart;
class QJsonArray;
class QNetworkAccessManager;
class QNetworkReply;
class QNetworkRequest;
namespace TBCtx {
struct Term;
}

// Client of the online service's web API: static operations only, no state
// between calls. Each operation sends one request on the shared network
// access manager and later calls exactly one of its two callbacks on the GUI
// thread.
class ServerRequest
{
public:
    using Success = std::function<void(const QJsonDocument &)>;
    // A toolkit network error code with its text, or the service's "code"
    // with its "desc".
    using Error = std::function<void(int, const QString &)>;

    ServerRequest() = delete;

    static const int DefaultTransferTimeoutMs = 30000;
    // The silence after which every request ends; for the whole process,
    // read when a request is sent. 0 or less restores the default.
    static void setTransferTimeout(int ms);
    static int transferTimeout();

    // The update check: a signed GET on WorkHost + "/checkUpdate" with the
    // device id, the version code, the signature and the time. No cookies.
    static void appInit(Success success, Error error);

    // Form operations: each posts its fields, in the order given, to
    // RequestHost + its path and answers through the reply rule.

    // "/pc/queryMineTaskList": one page of the user's tasks. A tabIndex of -1
    // leaves that field out. Reply "data"."list" of {"title", "taskId",
    // "transType"}.
    static void queryAllTasks(int tabIndex, int pageNo, int pageSize, int createMethod, int joinType,
                              Success success, Error error);
    // "/mainpage/queryTechInfo": the tutorials, "data" an array of {"title", "url"}.
    static void queryTechInfo(Success success, Error error);
    // "/mainpage/queryNotice": one page of notices, "data"."list" of
    // {"title", "content", "forwardPage", "actionType"}.
    static void queryNotice(int pageSize, int pageNo, Success success, Error error);
    // "/pc/queryMsgDetail": the first page of system messages, "data"."list"
    // of {"title", "content", "forward"}.
    static void queryMessageDetail(int pageSize, Success success, Error error);
    // "/pc/doReadMsg4Batch": marks every system message of the user read.
    static void readAllMessages(Success success, Error error);

    // The request frame every form, JSON and upload operation shares: the
    // service cookies (when there are any), the user agent and the address
    // RequestHost + path (nothing inserted between them).
    static void prepareRequest(QNetworkRequest &request, const QString &path);
    // Posts the fields as "application/x-www-form-urlencoded" on a manager of
    // its own (an empty body when there are none).
    static void postForm(const QString &path, const CustomUrlQuery &query, Success success, Error error);

    // Posts the bytes with the given Content-Type ("application/json" for
    // every JSON operation; bodies are compact JSON).
    static void postJson(const QString &path, const QByteArray &body, const QString &contentType,
                         Success success, Error error);
    // Builds a multipart form, or returns null with the reason when it
    // cannot (its file unreadable, say); the caller owns what it returns.
    using MultiPartBuilder = std::function<QHttpMultiPart *(QString *reason)>;
    // Posts the multipart form build makes; the request's reply takes
    // ownership of it. A form that cannot be built goes to error as
    // QNetworkReply::ProtocolFailure with the reason, nothing sent.
    static void postMultipart(const QString &path, const MultiPartBuilder &build, Success success, Error error);

    // Signatures. The announcement sign: lower-case hex SHA-1 over key, t
    // (milliseconds) and the plain "k=v&k=v" fields. The translation sk:
    // lower-case hex MD5 over key, text, task id (left out when -1), from, to.
    static QString makePushSign(const QString &t, const QString &params);
    static QString makePushSign(const QByteArray &key, const QString &t, const QString &params);
    static QString makeTranslateSign(const QByteArray &key, const QString &text, int taskId,
                                     const QString &from, const QString &to);

    // Word lookup (ServerRequestLookup.cpp): form "/pc/seekWord" with
    // "keyword", "from", "to" and "isShowSub" "1"; the explanation is
    // "data"."cxs".
    static void lookupWord(const QString &keyword, const QString &from, const QString &to, Success success,
                           Error error);

    // Cloud task operations; the fields go in the order the service expects.
    static void queryTaskDetail(int taskId, Success success, Error error);
    static void queryTaskParts(int taskId, Success success, Error error);
    static void querySubUnitContent(int partId, int snapId, Success success, Error error);
    static void querySubtitleAndVideo(int taskId, Success success, Error error);
    static void queryOriginSubtitle(int taskId, Success success, Error error);
    static void syncPartContentToServer(int taskId, int partId, const QJsonArray &subs, Success success,
                                        Error error);
    static void completeTask(int taskId, Success success, Error error);
    static void createTask(const QString &taskName, int lang, bool isTrans, int transArea,
                           const QString &taskEndTime, Success success, Error error);
    static void createTasks(const QString &majorTaskName, const QStringList &minorTaskNames, int transLang,
                            int transArea, Success success, Error error);
    static void listLanguageAccents(const QString &from, Success success, Error error);
    static void checkAIEnabled(int duration, qint64 videoSize, Success success, Error error);
    static void aiGenerateSubtitle(int taskId, const QString &lcode, Success success, Error error);
    static void splitDialogForAI(int taskId, const QString &orig, int start, int end, Success success,
                                 Error error);
    static void queryChineseConversionModes(Success success, Error error);
    static void convertChinese(int chineseType, const QStringList &contents, Success success, Error error);
    // Subtitle uploads. A file that cannot be read calls error (with
    // QNetworkReply::ProtocolFailure and the file's error text) after the
    // call returns, and nothing is sent.
    static void uploadSubtitleWithoutTask(const QString &path, Success success, Error error);
    static void uploadSubtitle(int taskId, const QString &path, Success success, Error error);
    // Signed upload announcements ("t" and "sign" after the own fields).
    static void initUpload(int taskId, const QString &fileName, const QString &fileMd5, qint64 totalSize,
                           Success success, Error error);
    static void setUpdateProgress(const QString &fileMd5, qint64 uploadSize, Success success, Error error);
    static void uploadComplete(const QString &fileMd5, int taskId, Success success, Error error);
    // Machine translation, signed with sk.
    static void translate(const QString &txt, const QString &from, const QString &to, int taskId,
                          Success success, Error error);

    // The user's account.
    // "/member/logout", an empty form: ends the session the login cookies
    // name at the service; success carries nothing else.
    static void logout(Success success, Error error);

    // Cloud term bases (ServerRequestTerms.cpp). "/pc/queryMemTermBases": the
    // user's bases; "/pc/queryTermDetail": {"termBase", "terms"} per base
    // asked for; "/pc/queryTerm4Orig": "data"."type" 1, 2 or 3 for the
    // term's original in the base; "/pc/saveTerm" adds (with "baseId") or
    // changes (with "termId") a term; "/pc/removeTerms" answers the base's
    // new last-modified time.
    static void queryAllTermBases(Success success, Error error);
    static void queryTerms(const QList<int> &baseIds, Success success, Error error);
    static void queryAttachedTermBasesOfTask(int taskId, Success success, Error error);
    static void modifyAttachedTermBasesOfTask(int taskId, const QList<int> &baseIds, Success success, Error error);
    static void queryTermByOriginalForConflict(const TBCtx::Term &term, int baseId, int termId, Success success,
                                               Error error);
    static void addTerm(int baseId, const TBCtx::Term &term, Success success, Error error);
    static void modifyTerm(int termId, const TBCtx::Term &term, Success success, Error error);
    static void removeTerms(const QList<int> &termIds, Success success, Error error);
    // Messages, contact groups and other operations no page calls yet
    // (ServerRequestMessages.cpp). Form posts with the fields in the order
    // given; the reply is handed on whole.
    static void queryUnreadMessages(Success success, Error error);          // "/pc/queryMineHasUnreadMsg"
    static void queryContactGroups(Success success, Error error);           // "/pc/queryChatGroups"
    static void queryContactGroupDetail(int groupId, int isOrg, Success success, Error error);
    static void createChatGroup(int groupId, int isOrg, Success success, Error error);
    static void queryProductInfo(Success success, Error error);             // "/mainpage/queryProductInfo"
    static void queryTaskSnapshots(int taskId, Success success, Error error); // "/pc/querySnapshots"
    static void listTranslationArea(Success success, Error error);          // "/generateDictSelect", name=AREA
    // The service offers no operation for these: they send nothing and call
    // neither callback.
    static void createContactGroups(const QString &name, Success success, Error error);
    static void modifyContactGroupName(int groupId, const QString &name, Success success, Error error);
    static void addGroupMembers(int groupId, const QString &name, const QStringList &members, Success success,
                                Error error);
    static void removeContactByGroup(int groupId, const QStringList &members, Success success, Error error);
    static void removeContactGroups(const QStringList &groupIds, Success success, Error error);

    // The one manager the operations send on, created on first use and never
    // deleted; its cookie jar keeps nothing, so no cookie a reply sets
    // reaches another request.
    static QNetworkAccessManager *sharedManager();
    // Runs the function that sends one request on a later turn of the event
    // loop, a few per turn, in call order, and only while fewer requests than
    // the manager has connections per host are in flight; the others wait
    // here, so that none times out before it has been sent.
    static void startSoon(std::function<void()> start);
    static int requestsInFlight();
    static int requestsQueued();

    // Spelling check. "/pc/spellCheckTxt": the findings in one text for one
    // dialect code, "data" an array of {"fromPos", "toPos" (UTF-16 offsets
    // into txt), "replacement", "message"}. "/pc/querySpellCheckLcode": the
    // dialects offered for a language code, "data" an array of {"key", "value"}.
    static void checkSpelling(const QString &txt, const QString &lcode, Success success, Error error);
    static void listSpellingDialects(const QString &lang, Success success, Error error);

    // Connects the reply's end to the reply rule; the manager is the context
    // and both are deleted later once the reply has finished (the shared
    // manager excepted). A reply that
    // moves no byte for transferTimeout() ms is aborted and reported to error
    // as QNetworkReply::TimeoutError (never 5, which callers read as a stop).
    // Either way the callbacks are dropped when the request ends.
    // With resend given, a reply of HTTP 417 to a request that announced
    // "Expect: 100-continue" (as an HTTP/1.0 proxy on the way may answer) is
    // not the end: resend sends the request once more without it, and that
    // reply is the request's end. A resend that cannot send returns null with
    // the reason, which goes to error as QNetworkReply::ProtocolFailure.
    using Resend = std::function<QNetworkReply *(QNetworkAccessManager *, const QNetworkRequest &, QString *reason)>;
    static void handleReply(QNetworkAccessManager *manager, QNetworkReply *reply,
                            Success success, Error error, Resend resend = nullptr);
    // The reply rule: a network error (an HTTP status of 400 or more
    // included) goes to error; a body that is not JSON goes to error as
    // QNetworkReply::UnknownContentError; "code" 200 goes to success with the
    // whole document; any other code to error with "desc".
    static bool refusedExpectation(const QNetworkReply *reply);
    static void handleReplyFinished(QNetworkAccessManager *manager, QNetworkReply *reply,
                                    const Success &success, const Error &error);

    // Pieces of the update check's signature, public for the service stand-in
    // and the tests. The device id is the hardware address of the first running
    // network interface ("0" when none runs).
    static QString deviceId();
    // "175" for "1.7.5".
    static QString versionCode();
    // The signed address for the time t (seconds since the epoch).
    static QUrl updateCheckUrl(const QString &workHost, const QString &userAgent, qint64 t);
    // Lower-case hex MD5 over secret, user agent, t and "did=...&vcode=...".
    static QString makeUpdateSign(const QByteArray &secret, const QString &userAgent,
                                  const QString &t, const QString &query);
    // The application secret of the update check, from the build configuration.
    static QByteArray updateSecret();
};
