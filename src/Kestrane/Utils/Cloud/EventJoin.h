#pragma once

#include <QObject>
#include <QSet>
#include <QString>

#include <functional>

// Runs one callback once every named event of a set has completed, in any
// order. Arming again, or firing, forgets what was collected, so the join
// fires at most once per arming. GUI thread only; no timer, no lock.
class EventJoin : public QObject
{
    Q_OBJECT

public:
    explicit EventJoin(QObject *parent = nullptr);

    // Resets, then waits for exactly `events`. A callback that arms this same
    // join again is undone at once by the reset that follows it.
    void setFinal(const QSet<QString> &events, const std::function<void()> &callback);
    // A name reported twice counts once; a name outside the set keeps the
    // join from firing until it is armed again.
    void completeEvent(const QString &name);
    void reset();

    bool isArmed() const { return !m_expectedEvents.isEmpty(); }

private:
    std::function<void()> m_finalCallback;
    QSet<QString> m_expectedEvents;
    QSet<QString> m_completedEvents;
};
