#pragma once

#include <QByteArray>
#include <QCryptographicHash>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QUrlQuery>

#include <functional>
#include <memory>

class QTcpServer;
class QThreadPool;
class QTcpSocket;

// One request as the service saw it. Header names are lower case.
struct FakeRequest
{
    QByteArray method;
    QString path;
    QUrlQuery query;
    QMap<QByteArray, QByteArray> headers;
    QByteArray body;      // empty for "/sink", which keeps only the two below
    qint64 bodySize = 0;  // bytes of the (de-chunked) body
    QByteArray bodyMd5;   // lower-case hex MD5 of the body, "/sink" only
};

struct FakeReply
{
    int status = 200;
    QByteArray contentType = QByteArrayLiteral("application/json");
    QByteArray body;
    QList<QPair<QByteArray, QByteArray>> headers; // extra headers, in order
    bool omitLength = false; // no Content-Length: the end of the body is the hang-up
    bool headersOnly = false; // HEAD: the length of body is announced, nothing sent
    bool chunked = false;    // the body goes out in chunked transfer coding, no Content-Length
    // A body streamed from this file (fileLength bytes from fileOffset)
    // instead of `body`, so that a large download is never held in memory.
    QString bodyFile;
    qint64 fileOffset = 0;
    qint64 fileLength = 0;
    int delayMs = 0; // a slow service: the reply leaves this long after the request
};

// How a route misbehaves instead of answering.
enum class FakeFault {
    None,
    ServerError, // HTTP 500, with a body that would otherwise read as success
    Timeout,     // reads the request and never answers (until stop())
    NotJson,     // HTTP 200 with an HTML page
    Truncated,   // announces the whole body, sends half of it and hangs up
    Drop,        // reads the request and hangs up without a word
    IgnoreRange, // a download answers 200 with the whole file, whatever Range asks
    RefuseHead,  // a download answers HEAD with 405
    NoLength,    // a download's reply has no Content-Length
    CutNoLength, // a download's reply has no Content-Length and hangs up after half its body
    Chunked,     // the reply body goes out in chunked transfer coding
    Held,        // reads the request and answers it only at releaseHeld()
    RefuseExpect, // an HTTP/1.0 proxy: "Expect: 100-continue" is answered 417, a request without it as usual
};

class FakePushSocket;
class FakeCloudTask;

// The online service's stand-in: real HTTP/1.1 on 127.0.0.1, JSON replies of
// the form {"code", "desc", "data"}. Routes are rows of FakeServiceRoutes.cpp;
// a test or the command line adds its own with addRoute and scripts faults
// per path with setFault and a pace with setPace. Request bodies may come
// with a Content-Length or chunked; replies are streamed as the socket drains.
// Connections are kept alive between requests unless setKeepAlive(false).
// GUI thread only.
class FakeService : public QObject
{
    Q_OBJECT

public:
    using Handler = std::function<FakeReply(const FakeRequest &)>;

    explicit FakeService(QObject *parent = nullptr);
    ~FakeService() override;

    // Port 0 picks a free one. False when the port is taken.
    bool listen(quint16 port = 0);
    quint16 port() const;
    QString baseUrl() const; // "http://127.0.0.1:PORT"
    // Stops listening and closes every open connection, those held by a
    // Timeout fault included.
    void stop();

    // A later route for the same method and path replaces the earlier one.
    void addRoute(const QByteArray &method, const QString &path, Handler handler);
    void setFault(const QString &path, FakeFault fault);
    // The fault only for the n-th request (counted from 1) to the path.
    void setFaultAt(const QString &path, int nth, FakeFault fault) { m_faultsAt.insert({path, nth}, fault); }

    // The pace fault: every request to `path` (exact, as for setFault) from
    // now on reads its body and writes its reply body at about bytesPerSecond
    // (averaged from the first body byte; 0 lifts the pace). A paced
    // transfer can be killed, stopped or left to time out halfway on purpose:
    // a 1 MiB download at 100000 bytes per second takes about 10 s. The head
    // of the reply is never delayed, so a client sees the status at once.
    void setPace(const QString &path, qint64 bytesPerSecond);
    // The same pace, only for the n-th request (counted from 1) to the path.
    void setPaceAt(const QString &path, int nth, qint64 bytesPerSecond);

    // True (the default, as an HTTP/1.1 server): connections stay open
    // after a reply until the client closes them or asks "Connection:
    // close". False: "Connection: close" after every reply, for a test that
    // wants each request on a fresh connection.
    void setKeepAlive(bool keepAlive) { m_keepAlive = keepAlive; }
    // Requests answered so far on connections that had answered before.
    int reusedConnectionRequests() const { return m_reusedRequests; }

    // Requests held by the Held fault: answered (as without the fault) in
    // arrival order, or only the index-th of them still held for the path.
    int heldCount(const QString &path) const;
    void releaseHeld(const QString &path, int index = -1);
    // The same, answered with `fault` (a server error, say) instead.
    void releaseHeldAs(const QString &path, int index, FakeFault fault);

    // The push socket's side: "/webSocketHandler" upgrades on this port.
    FakePushSocket *pushSocket() const { return m_push; }

    // The cloud task the task routes answer from (FakeCloudTaskRoutes.cpp).
    FakeCloudTask *cloudTask() const { return m_cloudTask; }

    // Uploads. "/server" names this service's own host; the upload routes
    // check r/s with this key and assemble the parts per "X-Session-ID".
    void setUploaderKey(const QByteArray &key) { m_uploaderKey = key; }
    // The MD5 the whole file must have for the session prefix (before "-");
    // an assembled file of another MD5 answers code 0.
    void setAnnouncedMd5(const QString &sessionPrefix, const QString &md5) { m_announcedMd5.insert(sessionPrefix, md5); }
    // MD5s "/pc/apass_check" knows as stored.
    void addStoredMd5(const QString &md5) { m_storedMd5 << md5; }
    // The assembled bytes of a finished session ("prefix-suffix"); empty
    // when setKeepUploads(false) (a measuring run of many large uploads),
    // which still keeps each session's MD5 (GET "/stats": "data"."uploadMd5").
    QByteArray uploadedFile(const QString &sessionId) const { return m_finishedUploads.value(sessionId); }
    void setKeepUploads(bool keep) { m_keepUploads = keep; }
    // Bytes of part bodies received on the upload routes, all sessions.
    qint64 uploadBytesReceived() const { return m_uploadBytesReceived; }
    // Body bytes read for a path, those of bodies cut off halfway included
    // (GET "/stats" answers them for every path under "data"."bodyBytesRead").
    qint64 bodyBytesRead(const QString &path) const { return m_bodyBytesRead.value(path); }
    // Reply body bytes handed to the sockets for a path ("bodyBytesSent" of
    // "/stats"), those a client never read before it went away included.
    qint64 bodyBytesSent(const QString &path) const { return m_bodyBytesSent.value(path); }

    // Downloads: GET and HEAD "/files/NAME" stream NAME from the folder;
    // "/redirect/NAME" sends to the same file on "localhost" (another host).
    void setDownloadFolder(const QString &folder) { m_downloadFolder = folder; }
    void setContentDisposition(const QByteArray &value) { m_contentDisposition = value; }

    // What GET "/video_maker/ads" answers (FakeAdRoutes.cpp); empty until set.
    void setAdsDocument(const QJsonObject &document) { m_adsDocument = document; }

    // "/pc/synctask/pushAllSubs": the lines last stored per part id.
    QJsonArray storedLines(int partId) const;

    // What the signed announcement and translation routes check with.
    void setPushKey(const QByteArray &key) { m_pushKey = key; }
    void setTranslateKey(const QByteArray &key) { m_translateKey = key; }

    // What "/checkUpdate" answers under "data" (empty: no newer version) and
    // the secret it checks the signature with (the build's by default).
    void setUpdateData(const QJsonObject &data) { m_updateData = data; }
    QJsonObject updateData() const { return m_updateData; }
    void setUpdateSecret(const QByteArray &secret) { m_updateSecret = secret; }
    QByteArray updateSecret() const { return m_updateSecret; }

    // What a data route (the task, tutorial, notice and message queries)
    // answers: "code" and "data". Until set, code 200 with the route's empty
    // data.
    void setRouteReply(const QString &path, int code, const QJsonValue &data)
    {
        m_routeReplies.insert(path, {code, data});
    }
    void clearRouteReply(const QString &path) { m_routeReplies.remove(path); }
    // The "desc" of those replies when their code is not 200 ("refused" until set).
    void setRefusalText(const QString &desc) { m_refusalText = desc; }
    QString refusalText() const { return m_refusalText; }

    // Every request in arrival order. A "/sink" POST (any body, thrown away
    // as it arrives, answered {"code":200,"data":{"bytes":N,"md5":HEX}})
    // is recorded without its body.
    // Cloud term bases (FakeTermRoutes.cpp): the user's bases with their
    // terms (term objects as the service sends them), the bases attached
    // per task, and the conflict check's answer: 0 computes it (2 when the
    // base holds another term with the same original, else 3 for a new
    // term and 1 for a changed one), any other value is answered as it is.
    void addTermBase(int baseId, const QString &name, const QString &sourceLang, const QString &targetLang,
                     qint64 lastModifiedMs = 1);
    void addServiceTerm(int baseId, const QJsonObject &term);
    QJsonArray serviceTerms(int baseId) const;
    qint64 termBaseTime(int baseId) const;
    void setAttachedTermBases(int taskId, const QList<int> &baseIds) { m_attachedTermBases.insert(taskId, baseIds); }
    QList<int> attachedTermBases(int taskId) const { return m_attachedTermBases.value(taskId); }
    void setTermConflictType(int type) { m_termConflictType = type; }

    QList<FakeRequest> requests() const { return m_requests; }

    // The hosted messaging service (FakeChatRoutes.cpp): a user who may log
    // in, and the body a "/v4/..." path answers once logged in.
    void addChatUser(const QString &identifier, const QString &userSign) { m_chatUsers.insert(identifier, userSign); }
    void setChatReply(const QString &path, const QByteArray &body) { m_chatReplies.insert(path, body); }
    // Spelling: "/pc/spellCheckTxt" reports the words of a small list of
    // misspellings found in "txt" (UTF-16 spans), or the findings set here
    // for exactly that text; the n-th request (from 1) may be refused with
    // the code (403 unless given) and the text. "/pc/querySpellCheckLcode" offers dialects of
    // "en" and "de" and none of other languages.
    void setSpellingFindings(const QString &txt, const QJsonArray &findings) { m_spellingFindings.insert(txt, findings); }
    void refuseSpellingAt(int nth, const QString &desc, int code = 403)
    {
        m_spellingRefusals.insert(nth, qMakePair(code, desc));
    }

    // {"code": code, "desc": desc, "data": data}; data left out when undefined.
    static FakeReply serviceReply(int code, const QString &desc, const QJsonValue &data = QJsonValue::Undefined);

signals:
    void requestReceived(const QString &path);
    // The reply (or the fault) has been written (and, without keep-alive,
    // the connection closed).
    void replied(const QString &path);

private:
    struct Connection; // FakeService.cpp

    void installRoutes();
    void installPages(); // FakeServicePages.cpp
    void installTransferRoutes();
    void installAccountRoutes(); // FakeAccountRoutes.cpp
    void installMessageRoutes(); // FakeMessageRoutes.cpp
    void installChatRoutes();    // FakeChatRoutes.cpp
    void installTermRoutes();    // FakeTermRoutes.cpp
    bool chatTicketValid(const FakeRequest &request) const;
    void installCloudTaskRoutes(); // FakeCloudTaskRoutes.cpp
    void installSpellingRoutes(); // FakeSpellingRoutes.cpp
    void installTransferCheckRoutes(); // FakeTransferCheckRoutes.cpp
    void installAdRoutes(); // FakeAdRoutes.cpp
    FakeReply uploadPart(const FakeRequest &request);
    FakeReply download(const FakeRequest &request, FakeFault fault);
    bool uploaderSignatureValid(const FakeRequest &request) const;
    FakeFault faultFor(const QString &path, int nth) const;
    // A POST route answering m_routeReplies[path], or `empty` with code 200.
    void addDataRoute(const QString &path, const QJsonValue &empty);
    void onNewConnection();
    void onReadyRead(QTcpSocket *socket);
    bool takeUpgrade(QTcpSocket *socket);
    bool parseHead(Connection &connection);
    bool readBody(QTcpSocket *socket, Connection &connection);
    void answer(QTcpSocket *socket, const FakeRequest &request, FakeFault fault);
    void send(QTcpSocket *socket, const FakeReply &reply, const QString &path, bool truncated);
    void pump(QTcpSocket *socket);
    void finishReply(QTcpSocket *socket);
    qint64 paceFor(const QString &path, int nth) const;
    qint64 allowance(const Connection &connection, qint64 moved) const;

    QTcpServer *m_server;
    QHash<QTcpSocket *, Connection *> m_connections;
    QMap<QString, qint64> m_paces;
    QMap<QPair<QString, int>, qint64> m_pacesAt;
    QHash<QString, qint64> m_bodyBytesRead;
    QHash<QString, qint64> m_bodyBytesSent;
    QHash<QString, QString> m_finishedMd5;
    bool m_keepUploads = true;
    QHash<QString, QString> m_chatUsers;
    QHash<QString, QByteArray> m_chatReplies;
    bool m_keepAlive = true;
    QJsonObject m_adsDocument;
    int m_reusedRequests = 0;
    QMap<QPair<QByteArray, QString>, Handler> m_routes;
    QMap<QString, FakeFault> m_faults;
    QList<FakeRequest> m_requests;
    QList<QPair<QPointer<QTcpSocket>, FakeRequest>> m_held;
    struct TermBase
    {
        QString name;
        QString sourceLang;
        QString targetLang;
        qint64 lastModifiedMs = 1;
        QList<QJsonObject> terms;
    };
    QMap<int, TermBase> m_termBases;
    QHash<int, QList<int>> m_attachedTermBases;
    int m_termConflictType = 0;
    int m_nextTermId = 90000;
    QJsonObject m_updateData;
    QMap<QString, QPair<int, QJsonValue>> m_routeReplies;
    QString m_refusalText = QStringLiteral("refused");
    QByteArray m_updateSecret;

    struct UploadSession
    {
        qint64 total = 0;
        QByteArray bytes; // the whole file as assembled; empty when uploads are forgotten
        QList<QPair<qint64, qint64>> held; // first, last byte; sorted, merged
        // Without the whole file, the MD5 runs over the parts as the held
        // prefix grows (on m_hashPool, so that a part is answered while it
        // is hashed, as a service storing it would), and a part beyond the
        // prefix waits here, by first byte.
        std::shared_ptr<QCryptographicHash> hash;
        qint64 hashed = 0;
        QMap<qint64, QByteArray> waiting;
    };
    FakeReply uploadFinished(const QString &sessionId, UploadSession &session);
    void hashHeldPrefix(UploadSession &session, qint64 first, const QByteArray &body);
    QMap<QPair<QString, int>, FakeFault> m_faultsAt;
    QHash<QString, int> m_pathCounts;
    FakePushSocket *m_push;
    QThreadPool *m_hashPool; // one thread: parts are hashed in the order given
    QByteArray m_uploaderKey;
    QByteArray m_pushKey;
    QByteArray m_translateKey;
    QHash<QString, QString> m_announcedMd5;
    QStringList m_storedMd5;
    QHash<QString, UploadSession> m_uploads;
    QHash<QString, QByteArray> m_finishedUploads;
    qint64 m_uploadBytesReceived = 0;
    QString m_downloadFolder;
    QByteArray m_contentDisposition;
    QHash<int, QJsonArray> m_storedLines;
    qint64 m_lineStamp = 1700000000000;
    FakeCloudTask *m_cloudTask = nullptr;
    QHash<QString, QJsonArray> m_spellingFindings;
    QHash<int, QPair<int, QString>> m_spellingRefusals;
    int m_spellingRequests = 0;
};
