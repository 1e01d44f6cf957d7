#pragma once

#include <QObject>
#include <QString>

#include <functional>

// Client of the hosted messaging service's REST interface: logs a user in
// with an identifier and a user signature, then reads messages, groups,
// members, history and recent conversations. Every answer is handed on
// unparsed, as text (the body, a non-2xx status as decimal text, or
// "error"). One per process; GUI thread only. No request is ever repeated by
// the client itself: a listener calls longPolling again after onLongPolling.
class ChatRequest : public QObject
{
    Q_OBJECT

public:
    // Created on first use, destroyed at exit.
    static ChatRequest *instance();

    void setIdentifier(const QString &identifier) { m_identifier = identifier; }
    QString identifier() const { return m_identifier; }
    void setUserSign(const QString &userSign) { m_userSign = userSign; }
    QString userSign() const { return m_userSign; }

    // The service's address, scheme and host ("https://im.quorvel.net" built
    // in; the development override of the service address replaces it). The
    // login base is this host + "/v4/openim/".
    void setHost(const QString &host);
    QString host() const { return m_host; }
    QString chatBaseUrl() const { return m_chatBaseUrl; }
    QString a2Key() const { return m_a2Key; }
    QString tinyId() const { return m_tinyId; }
    QString authKeyValue() const { return m_authKeyValue; }
    QString longPollingId() const { return m_longPollingId; }

    // login, then authKey, onLogin, getLongPollingId and onLongPollingId.
    void login();
    void authKey(const QString &a2, const QString &tinyId);
    void getLongPollingId();
    void longPolling();
    void getMsg();
    void getRoamMsg(const QString &peer, int unused);
    void msgReadReport(const QString &body);
    void getJoinedGroup();
    void getMemeberInfo(const QString &groupId, bool flag);
    void getGroupMsg(const QString &groupId, int number, int sequence);
    void getSession(int count);
    // With a callback the reply goes to it and groupInfo is not emitted.
    void getGroupInfo(const QString &groupId, std::function<void(const QString &)> callback = nullptr);

    // "HOST/PATH?tinyid=..&a2=..&contenttype=json&sdkappid=.." with the
    // values percent-encoded.
    QString signedAddress(const QString &path) const;

signals:
    void onLogin();
    void onLongPollingId(QString reply);
    void onLongPolling(QString reply);
    void message(QString reply);
    void roamMsg(QString peer, QString reply);
    void groupMsg(QString groupId, QString reply);
    void groupMemberInfo(QString groupId, QString reply, bool flag);
    void groupList(QString reply);
    void groupInfo(QString groupId, QString reply);
    void session(QString reply);

private:
    ChatRequest();
    void post(const QString &path, const QByteArray &body, std::function<void(const QString &)> onReply);
    static QString appId();

    QString m_identifier;
    QString m_userSign;
    QString m_host;
    QString m_chatBaseUrl;
    QString m_a2Key;
    QString m_tinyId;
    QString m_authKeyValue;
    QString m_longPollingId;
};
