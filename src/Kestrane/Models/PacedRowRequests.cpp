/*
 * Sends requests for a list of row ids, one per timer tick, and reports when the run ends. walk
 * resets the run, start lets the timer call tick, and tick offers lines to the sender until one
 * leads to a request; the outcome comes back through a callback to answered. The tick that reaches
 * the end and each counted answer call finishIfAnswered, which emits finished once nothing is
 * pending.
 */
#include "PacedRowRequests.h"

#include "SubtitleModelBase.h"

#include <QPointer>

#include <algorithm>
#include <utility>

PacedRowRequests::PacedRowRequests(const SubtitleModelBase *model, Sender sender, QObject *parent)
    : QObject(parent), m_model(model), m_sender(std::move(sender))
{
    m_timer.setInterval(300);
    connect(&m_timer, &QTimer::timeout, this, &PacedRowRequests::tick);
    // Long enough for a slow service, short enough that a lost answer does
    // not hold the run open for good.
    m_waitTimer.setInterval(10000);
    m_waitTimer.setSingleShot(true);
    connect(&m_waitTimer, &QTimer::timeout, this, [this] {
        // Closes the run with answers still missing; their ids stay in m_waiting, and a late
        // answer is still counted but emits no second finished.
        if (!m_finished) {
            m_finished = true;
            emit finished();
        }
    });
}

void PacedRowRequests::setRows(const QList<int> &rows)
{
    QVector<quint64> ids;
    ids.reserve(rows.size());
    for (int row : rows) {
        // rowId gives 0 for a row outside the model, so such rows do not count in total().
        const quint64 id = m_model->rowId(row);
        if (id != 0)
            ids.append(id);
    }
    walk(std::move(ids));
}

void PacedRowRequests::setAllRows()
{
    walk(m_model->rowIds());
}

void PacedRowRequests::walk(QVector<quint64> ids)
{
    m_timer.stop();
    m_waitTimer.stop();
    m_ids = std::move(ids);
    m_failed.clear();
    m_waiting.clear();
    m_next = 0;
    m_pending = 0;
    // Callbacks of the earlier run carry the old number, so answered ignores them.
    ++m_generation;
    m_allSent = false;
    m_finished = false;
}

void PacedRowRequests::start()
{
    m_finished = false;
    m_allSent = false;
    m_waitTimer.stop();
    m_timer.start();
}

void PacedRowRequests::stop()
{
    m_timer.stop();
}

QList<int> PacedRowRequests::failedRows() const
{
    return rowsOf(m_failed);
}

QList<int> PacedRowRequests::waitingRows() const
{
    return rowsOf(m_waiting);
}

QList<int> PacedRowRequests::rowsOf(const QSet<quint64> &ids) const
{
    QList<int> rows;
    for (quint64 id : ids) {
        const int row = m_model->rowOf(id);
        if (row >= 0)
            rows.append(row);
    }
    std::sort(rows.begin(), rows.end());
    return rows;
}

void PacedRowRequests::tick()
{
    while (m_next < m_ids.size()) {
        const quint64 id = m_ids.at(m_next++);
        const int row = m_model->rowOf(id);
        if (row < 0)
            continue;
        const int generation = m_generation;
        QPointer<PacedRowRequests> self(this);
        const Done done = [self, generation, id](bool ok) {
            if (self)
                self->answered(generation, id, ok);
        };
        // Counted before the call because the sender may answer before it returns; counted
        // afterwards, that request would stay pending for good.
        ++m_pending;
        m_waiting.insert(id);
        if (m_sender(id, m_model->dialogRef(row), done)) {
            emit progressed(m_next);
            return;
        }
        --m_pending;
        m_waiting.remove(id);
    }
    emit progressed(m_next);
    m_timer.stop();
    // Reached only by a tick that finds nothing more to send: three lines that each send take
    // three ticks, and a fourth gets here.
    m_allSent = true;
    finishIfAnswered();
}

void PacedRowRequests::answered(int generation, quint64 id, bool ok)
{
    if (generation != m_generation)
        return;
    --m_pending;
    m_waiting.remove(id);
    if (!ok)
        m_failed.insert(id);
    finishIfAnswered();
}

void PacedRowRequests::finishIfAnswered()
{
    if (!m_allSent || m_finished)
        return;
    if (m_pending > 0) {
        // An answer that leaves others pending does not restart the wait.
        if (!m_waitTimer.isActive())
            m_waitTimer.start();
        return;
    }
    m_waitTimer.stop();
    m_finished = true;
    emit finished();
}
