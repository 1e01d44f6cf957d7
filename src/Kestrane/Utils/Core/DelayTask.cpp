/*
 * Each request overwrites the one stored task before the mode decides about the timer, whose
 * timeout runs whatever is stored by then.
 */
#include "Core/DelayTask.h"

#include <QTimer>

DelayTask::DelayTask(DelayMode mode, QObject *parent)
    : QObject(parent)
    , m_mode(mode)
    , m_timer(new QTimer(this))
{
    m_timer->setSingleShot(true);
    m_timer->setInterval(m_delayTime);
    connect(m_timer, &QTimer::timeout, this, &DelayTask::runStoredTask);
}

void DelayTask::setDelayTime(int ms)
{
    m_delayTime = ms;
    // On a running timer this begins the wait again with the new length.
    m_timer->setInterval(ms);
}

void DelayTask::doTask(std::function<void()> task)
{
    m_task = std::move(task);
    switch (m_mode) {
    case Restart:
        // With a delay of 1000 ms, requests at 0 and 400 give one run, at 1400.
        m_timer->start();
        break;
    case Trailing:
        if (!m_timer->isActive())
            m_timer->start();
        break;
    case LeadingAndTrailing:
        if (m_timer->isActive())
            break;
        {
            // Taken out before it runs, so the window ends with nothing to do
            // unless another request arrives inside it.
            std::function<void()> now = std::move(m_task);
            m_task = nullptr;
            if (now)
                now();
        }
        // Started after the task returns, so its running time does not shorten the window.
        m_timer->start();
        break;
    }
}

bool DelayTask::isDelaying() const
{
    return m_timer->isActive();
}

void DelayTask::stop()
{
    m_timer->stop();
}

void DelayTask::runStoredTask()
{
    if (m_task)
        m_task();
}
