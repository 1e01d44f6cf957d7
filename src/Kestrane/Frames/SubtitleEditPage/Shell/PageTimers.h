#pragma once

#include "PageState.h"

#include <QMap>
#include <QObject>

#include <QTimer>

// The page's clockwork: one row per timer (name, interval and the page state
// in which it runs). A timer runs exactly while its state holds; applyState
// starts and stops them. The page binds each timer to the slot it runs; a
// timer no one binds (its work comes with a later part of the page) is not
// made, so nothing wakes up for work no one does.
class PageTimers : public QObject
{
    Q_OBJECT

public:
    // The buffer timer's interval never goes below this: a setting of "0"
    // would otherwise spin a 0 ms timer that writes the backup nonstop.
    static constexpr int MinimumBufferIntervalMs = 250;

    explicit PageTimers(QObject *parent = nullptr);

    // Makes the timer of the row `name` and has its timeout call `slot` of
    // `receiver`; once per name. Null (and nothing made) for a name that has
    // no row.
    template <typename Receiver>
    QTimer *bind(const char *name, Receiver *receiver, void (Receiver::*slot)())
    {
        QTimer *timer = make(name);
        if (timer)
            connect(timer, &QTimer::timeout, receiver, slot);
        return timer;
    }
    void applyState(const PageState &state);

    // Null for a timer that was not made. Names: "taskProgressTimer",
    // "subUnitTrackTimer", "bufferTimer", "progressTimer", "aiMonitorTimer",
    // "statusMessageTimer", "subFileMonitorTimer", "archiveTimer",
    // "termBaseMonitorTimer".
    QTimer *timer(const QString &name) const { return m_timers.value(name); }
    QStringList timerNames() const { return m_timers.keys(); }

    // The buffer interval for a SubtitleRenderedInterval value (decimal
    // seconds): at least MinimumBufferIntervalMs; 1000 for a text that is
    // not a number.
    static int bufferIntervalMs(const QString &seconds);

private:
    QTimer *make(const char *name);
    void onSettingChanged(int key, const QString &value);

    QMap<QString, QTimer *> m_timers;
};
