/*
 * Runs three timers for a transfer: a single-shot one that aborts a silent reply or connection, a
 * single-shot one that spaces out progress signals, and a repeating one for speed. Each watch()
 * goes through follow() to drop the former target, then alive() restarts the stall clock on every
 * sign of traffic until unwatch() stops it.
 */
#include "Network/TransferWatch.h"

#include "Network/UploadConnection.h"

#include <QNetworkReply>
#include <QTimer>

TransferWatch::TransferWatch(QObject *parent)
    : QObject(parent)
    , m_stallTimer(new QTimer(this))
    , m_progressTimer(new QTimer(this))
    , m_speedTimer(new QTimer(this))
{
    m_stallTimer->setSingleShot(true);
    m_stallTimer->setInterval(DefaultStallTimeoutMs);
    m_progressTimer->setSingleShot(true);
    m_progressTimer->setInterval(0);
    m_speedTimer->setInterval(SpeedIntervalMs);
    connect(m_speedTimer, &QTimer::timeout, this, &TransferWatch::speedTick);
    connect(m_stallTimer, &QTimer::timeout, this, [this] {
        if (m_reply) {
            // The mark is set before the abort, because abort() emits finished() before it returns
            // and the owner's handler reads stalled() there.
            m_stalled = true;
            m_reply->abort();
        } else if (m_connection) {
            m_stalled = true;
            m_connection->abort();
        }
    });
}

void TransferWatch::watch(QNetworkReply *reply)
{
    follow(reply, nullptr);
    // Bytes in either direction, and the first bytes of a body before any
    // progress is counted, all prove the peer alive.
    connect(reply, &QNetworkReply::uploadProgress, m_stallTimer, [this] { alive(); });
    connect(reply, &QNetworkReply::downloadProgress, m_stallTimer, [this] { alive(); });
    connect(reply, &QNetworkReply::readyRead, m_stallTimer, [this] { alive(); });
    alive();
}

void TransferWatch::watch(UploadConnection *connection)
{
    follow(nullptr, connection);
    connect(connection, &UploadConnection::uploadProgress, m_stallTimer, [this] { alive(); });
    connect(connection, &UploadConnection::answerProgress, m_stallTimer, [this] { alive(); });
    alive();
}

void TransferWatch::follow(QNetworkReply *reply, UploadConnection *connection)
{
    // The stall timer is the context object of the watchdog's connections, so this cuts only those
    // and leaves the owner's own in place.
    if (m_reply)
        m_reply->disconnect(m_stallTimer);
    if (m_connection)
        m_connection->disconnect(m_stallTimer);
    m_reply = reply;
    m_connection = connection;
    m_stalled = false;
}

void TransferWatch::alive()
{
    m_stallTimer->start(m_stallTimeoutMs);
}

void TransferWatch::unwatch()
{
    m_stallTimer->stop();
}

void TransferWatch::setStallTimeout(int ms)
{
    m_stallTimeoutMs = ms;
    m_stallTimer->setInterval(ms);
}

void TransferWatch::setProgressInterval(int ms)
{
    m_progressTimer->setInterval(ms);
}

bool TransferWatch::progressDue()
{
    if (m_progressTimer->interval() == 0)
        return true;
    // With an interval of 200 ms, calls at 0, 50 and 210 ms answer true, false and true.
    if (m_progressTimer->isActive())
        return false;
    m_progressTimer->start();
    return true;
}

void TransferWatch::startSpeedTick()
{
    m_speedTimer->start();
}

void TransferWatch::stopSpeedTick()
{
    m_speedTimer->stop();
}

void TransferWatch::discard(QNetworkReply *reply, QObject *owner)
{
    if (!reply)
        return;
    reply->disconnect(owner);
    reply->abort();
    // Deletion is deferred, since this may run inside one of the reply's own signals.
    reply->deleteLater();
}
