#pragma once

#include "Base/SubCtx.h"

#include <QList>
#include <QObject>
#include <QSet>
#include <QTimer>
#include <QVector>

#include <functional>

class SubtitleModelBase;

// Walks chosen lines of a table and sends at most one service request per
// tick, keeping count of the answers. Lines are held by row id, so edits,
// sorts and removals made while the run goes on never send an answer to
// another line; a line that has gone is passed over. The run is over
// (finished) once every line has been examined and every request has been
// answered, or when answers are still missing after the answer wait.
// GUI thread only.
class PacedRowRequests : public QObject
{
    Q_OBJECT

public:
    // Called once with the request's outcome. A call after the run has been
    // destroyed or set up anew does nothing.
    using Done = std::function<void(bool ok)>;
    // Examines one line: true when it sent a request for it (and will call
    // done), false to pass the line over without one.
    using Sender = std::function<bool(quint64 rowId, const SubCtx::SubtitleDialog &line, const Done &done)>;

    PacedRowRequests(const SubtitleModelBase *model, Sender sender, QObject *parent = nullptr);

    // The lines to walk, by their rows now; the position goes back to 0 and
    // the counts of an earlier run are dropped.
    void setRows(const QList<int> &rows);
    void setAllRows();
    void setIntervalMs(int ms) { m_timer.setInterval(ms); }
    void setAnswerWaitMs(int ms) { m_waitTimer.setInterval(ms); }

    // Sending goes on from the current position; a running wait restarts.
    void start();
    // No more requests; answers already under way still count.
    void stop();
    bool isSending() const { return m_timer.isActive(); }
    int total() const { return m_ids.size(); }
    int position() const { return m_next; }
    int pending() const { return m_pending; }
    // The rows now holding the lines whose request failed, ascending; lines
    // that have gone are left out.
    QList<int> failedRows() const;
    // The rows now holding the lines still waiting for their answer.
    QList<int> waitingRows() const;

    // One tick: examines lines from the position until one request has been
    // sent or the end is reached.
    void tick();

signals:
    void progressed(int position);
    void finished();

private:
    // Stops the run and makes `ids` the lines of a new one, from the start.
    void walk(QVector<quint64> ids);
    QList<int> rowsOf(const QSet<quint64> &ids) const;
    void answered(int generation, quint64 id, bool ok);
    void finishIfAnswered();

    const SubtitleModelBase *m_model;
    Sender m_sender;
    QTimer m_timer;
    QTimer m_waitTimer;
    QVector<quint64> m_ids;
    QSet<quint64> m_failed;
    QSet<quint64> m_waiting;
    int m_next = 0;
    int m_pending = 0;
    int m_generation = 0;
    bool m_allSent = false;
    bool m_finished = false;
};
