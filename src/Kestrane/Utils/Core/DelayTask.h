#pragma once

#include <QObject>

#include <functional>

class QTimer;

// Defers and coalesces work on the owning thread through one single-shot
// timer, so that a burst of requests costs one run (or one at once and one at
// the end of the burst). Not for use from other threads.
class DelayTask : public QObject
{
    Q_OBJECT

public:
    enum DelayMode {
        Restart = 0,            // every request restarts the wait; the last task runs at its end
        Trailing = 1,           // the first request opens a window; the latest task runs at its end
        LeadingAndTrailing = 2, // outside a window: run at once and open one; the latest
                                // task given inside the window runs at its end
    };
    Q_ENUM(DelayMode)

    explicit DelayTask(DelayMode mode, QObject *parent = nullptr);

    void setDelayTime(int ms);
    void doTask(std::function<void()> task);
    bool isDelaying() const;
    // Cancels a waiting run; the stored task stays until the next doTask.
    void stop();

private:
    void runStoredTask();

    DelayMode m_mode;
    int m_delayTime = 1000;
    std::function<void()> m_task;
    QTimer *m_timer;
};
