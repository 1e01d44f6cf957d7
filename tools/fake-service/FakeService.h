#pragma once

#include <QByteArray>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QUrlQuery>

#include <functional>

class QTcpServer;
class QTcpSocket;

// One request as the service saw it. Header names are lower case.
struct FakeRequest
{
    QByteArray method;
    QString path;
    QUrlQuery query;
    QMap<QByteArray, QByteArray> headers;
    QByteArray body;
};

struct FakeReply
{
    int status = 200;
    QByteArray contentType = QByteArrayLiteral("application/json");
    QByteArray body;
};

// How a route misbehaves instead of answering.
enum class FakeFault {
    None,
    ServerError, // HTTP 500, with a body that would otherwise read as success
    Timeout,     // reads the request and never answers (until stop())
    NotJson,     // HTTP 200 with an HTML page
    Truncated,   // announces the whole body, sends half of it and hangs up
};

// The online service's stand-in: real HTTP/1.1 on 127.0.0.1, one request per
// connection, JSON replies of the form {"code", "desc", "data"}. Routes are
// rows of FakeServiceRoutes.cpp; a test or the command line adds its own with
// addRoute and scripts faults per path with setFault. GUI thread only.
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

    QList<FakeRequest> requests() const { return m_requests; }

    // {"code": code, "desc": desc, "data": data}; data left out when undefined.
    static FakeReply serviceReply(int code, const QString &desc, const QJsonValue &data = QJsonValue::Undefined);

signals:
    void requestReceived(const QString &path);
    // The reply (or the fault) has been written and the connection closed.
    void replied(const QString &path);

private:
    struct Connection
    {
        QByteArray buffer;
        bool answered = false;
    };

    void installRoutes();
    // A POST route answering m_routeReplies[path], or `empty` with code 200.
    void addDataRoute(const QString &path, const QJsonValue &empty);
    void onNewConnection();
    void onReadyRead(QTcpSocket *socket);
    bool parseRequest(const QByteArray &buffer, FakeRequest *request, int *consumed) const;
    void answer(QTcpSocket *socket, const FakeRequest &request);
    void send(QTcpSocket *socket, const FakeReply &reply, const QString &path, bool truncated);

    QTcpServer *m_server;
    QHash<QTcpSocket *, Connection> m_connections;
    QMap<QPair<QByteArray, QString>, Handler> m_routes;
    QMap<QString, FakeFault> m_faults;
    QList<FakeRequest> m_requests;
    QJsonObject m_updateData;
    QMap<QString, QPair<int, QJsonValue>> m_routeReplies;
    QByteArray m_updateSecret;
};
