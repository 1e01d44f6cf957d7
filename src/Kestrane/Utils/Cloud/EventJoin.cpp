#include "EventJoin.h"

EventJoin::EventJoin(QObject *parent)
    : QObject(parent)
{
}

void EventJoin::setFinal(const QSet<QString> &events, const std::function<void()> &callback)
{
    reset();
    m_expectedEvents = events;
    m_finalCallback = callback;
}

void EventJoin::completeEvent(const QString &name)
{
    m_completedEvents.insert(name);
    if (m_completedEvents != m_expectedEvents)
        return;
    // Taken out first: the callback may run a nested event loop (a question)
    // during which another completion must not fire it a second time.
    const std::function<void()> callback = m_finalCallback;
    reset();
    if (callback)
        callback();
}

void EventJoin::reset()
{
    m_finalCallback = nullptr;
    m_expectedEvents.clear();
    m_completedEvents.clear();
}
