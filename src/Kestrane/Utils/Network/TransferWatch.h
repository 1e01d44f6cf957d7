#pragma once

#include <QObject>
#include <QPointer>

class QNetworkReply;
class QTimer;
class UploadConnection;

// The clocks of one uploader or downloader: the stall watchdog over its
// current reply (a reply that moves no byte either way for the stall
// time-out is aborted and marked stalled, so that its owner reports a
// time-out and not a stop), the speed tick once a second and the throttle
// of progress signals. A child of its transfer; GUI thread only.
class TransferWatch : public QObject
{
    Q_OBJECT

public:
    static const int SpeedIntervalMs = 1000;
    static const int DefaultStallTimeoutMs = 60000;

    explicit TransferWatch(QObject *parent);

    // From now on the watchdog follows this reply (and no longer the one
    // before); stalled() is false again.
    void watch(QNetworkReply *reply);
    // The same over an upload connection's request, whose progress counts
    // the bytes the host has acknowledged: a slow uplink draining its send
    // buffer is no stall, and once all is acknowledged the answer has the
    // stall time like any silence.
    void watch(UploadConnection *connection);
    // The watched reply has ended: the watchdog rests.
    void unwatch();
    // The watched reply was aborted by the watchdog.
    bool stalled() const { return m_stalled; }
    void setStallTimeout(int ms);

    // Progress throttle: 0 lets every progress signal out; otherwise at most
    // one per interval. progressDue() answers whether one may go out now
    // and, when it may, starts the interval.
    void setProgressInterval(int ms);
    bool progressDue();

    void startSpeedTick();
    void stopSpeedTick();

    // Ends a reply whose owner is going away, without a word: the reply's
    // connections to the owner are cut before it is aborted.
    static void discard(QNetworkReply *reply, QObject *owner);

signals:
    void speedTick();

private:
    void follow(QNetworkReply *reply, UploadConnection *connection);
    void alive();

    QTimer *m_stallTimer;
    QTimer *m_progressTimer;
    QTimer *m_speedTimer;
    QPointer<QNetworkReply> m_reply;
    QPointer<UploadConnection> m_connection;
    int m_stallTimeoutMs = DefaultStallTimeoutMs;
    bool m_stalled = false;
};
