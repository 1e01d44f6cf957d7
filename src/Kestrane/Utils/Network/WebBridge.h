#pragma once

#include <QJsonDocument>
#include <QObject>
#include <QString>
#include <QUrl>

// The one object through which the service's web pages call back into the
// program. A page sends a JSON text {"action": ..., members} to notify; each
// known action becomes one signal (or, for "version", the stored web
// version). The bridge decides nothing: the receivers act. Owned by
// GlobalSettings, which creates it in init. GUI thread only.
//
// The bridge trusts its caller: web views never publish it directly but
// through a forwarder that passes a message on only while its page is on one
// of the service's own addresses (isServiceAddress).
class WebBridge : public QObject
{
    Q_OBJECT

public:
    explicit WebBridge(QObject *parent = nullptr);

    // True when the address has the scheme, host and port of MainHost,
    // WorkHost or LoginUrl. Other sites, other ports and other schemes of the
    // same host are not the service.
    static bool isServiceAddress(const QUrl &url);

public slots:
    // Not JSON, an array, a missing or unknown action: nothing happens.
    // Members missing or of another JSON type take their defaults.
    void notify(const QString &data);

signals:
    void loginSuccess(const QJsonDocument &doc);
    void logout();
    void downloadRequsted(const QString &url, const QString &filename);
    void uploadVideo(int taskId, int createType);
    void beginTranslate(int taskId);
    void loginPageResize(int width, int height);
    void noUnreadSystemMsg();
    void termConflictPageLoaded();
    void termConflictPageResized(int width, int height);
    void termConflictProcessDone(bool done);
};
