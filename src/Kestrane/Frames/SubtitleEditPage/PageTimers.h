#pragma once

#include "PageState.h"

#include <QMap>
#include <QObject>

class PageActionTable;
class QTimer;

// The page's clockwork: one row per timer (name, interval, handler and the
// page state in which it runs). A timer runs exactly while its state holds;
// applyState starts and stops them. A timer whose handler the page does not
// have (yet) is not made, so nothing wakes up for work no one does.
class PageTimers : public QObject
{
    Q_OBJECT

public:
    // The buffer timer's interval never goes below this: a setting of "0"
    // would otherwise spin a 0 ms timer that writes the backup nonstop.
    static constexpr int MinimumBufferIntervalMs = 250;

    explicit PageTimers(PageActionTable *actions, QObject *parent = nullptr);

    // Makes the timers whose handlers `actions` has; call after the handler
    // objects are registered.
    void build();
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
    void onSettingChanged(int key, const QString &value);

    PageActionTable *m_actions;
    QMap<QString, QTimer *> m_timers;
};
