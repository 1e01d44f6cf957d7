#pragma once

#include <QElapsedTimer>
#include <QTimer>

// The longest gap between two ticks of a fast timer while it runs: the
// longest time the event loop, and so the window, could not have answered.
class StallMeter
{
public:
    explicit StallMeter(int tickMs = 5)
    {
        m_tick.setInterval(tickMs);
        QObject::connect(&m_tick, &QTimer::timeout, [this] {
            const qint64 now = m_clock.elapsed();
            m_longestMs = qMax(m_longestMs, now - m_lastMs);
            m_lastMs = now;
        });
    }

    // The first gap counts from here.
    void start()
    {
        m_lastMs = 0;
        m_longestMs = 0;
        m_clock.start();
        m_tick.start();
    }

    void stop() { m_tick.stop(); }
    qint64 longestMs() const { return m_longestMs; }

private:
    QElapsedTimer m_clock;
    QTimer m_tick;
    qint64 m_lastMs = 0;
    qint64 m_longestMs = 0;
};
