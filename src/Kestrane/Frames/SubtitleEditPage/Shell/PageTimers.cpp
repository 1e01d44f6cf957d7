/*
 * Drives the page's periodic work from a fixed table that pairs a timer's name with an interval
 * and a condition on the page state. The header's bind() goes through make(), which finds the row
 * and creates the timer stopped; applyState() then starts or stops it as the state changes. The
 * buffer timer takes its pace from a user setting and follows later changes of it.
 */
#include "PageTimers.h"

#include "Core/GlobalSettings.h"

#include <QTimer>

#include <cmath>

namespace {

enum class RunsWhile { PageLife, OnlineProject, SubtitleOpen, LoggedIn, AwaitingAi, OnRequest };

struct TimerRow
{
    const char *name;
    int intervalMs; // 0: from the setting SubtitleRenderedInterval
    bool singleShot;
    RunsWhile runsWhile;
};

const TimerRow kTimers[] = {
    {"taskProgressTimer", 10000, false, RunsWhile::OnlineProject},
    {"subUnitTrackTimer", 3000, false, RunsWhile::OnlineProject},
    {"bufferTimer", 0, false, RunsWhile::PageLife},
    {"progressTimer", 5000, false, RunsWhile::PageLife},
    {"aiMonitorTimer", 5000, false, RunsWhile::AwaitingAi},
    // Started by every status message; its timeout clears the message.
    {"statusMessageTimer", 3000, true, RunsWhile::OnRequest},
    {"subFileMonitorTimer", 3000, false, RunsWhile::SubtitleOpen},
    {"archiveTimer", 600000, false, RunsWhile::SubtitleOpen},
    {"termBaseMonitorTimer", 5000, false, RunsWhile::LoggedIn},
};

bool holds(RunsWhile condition, const PageState &state)
{
    switch (condition) {
    case RunsWhile::PageLife:
        return true;
    case RunsWhile::OnlineProject:
        return state.isOnlineProject;
    case RunsWhile::SubtitleOpen:
        return state.hasSubtitle;
    case RunsWhile::LoggedIn:
        return state.hasLogin;
    case RunsWhile::AwaitingAi:
        return state.awaitingAiSubtitle;
    case RunsWhile::OnRequest:
        break;
    }
    return false;
}

} // namespace

PageTimers::PageTimers(QObject *parent)
    : QObject(parent)
{
    setObjectName(QStringLiteral("pageTimers"));
    connect(GlobalSettings::instance(), &GlobalSettings::settingChanged, this,
            [this](GlobalSettings::SettingKey key, const QString &value) { onSettingChanged(key, value); });
}

int PageTimers::bufferIntervalMs(const QString &seconds)
{
    // Seconds become milliseconds within limits: "0.5" gives 500, "0" and "-2" are raised to 250,
    // "200000" is held at 86400000, and "abc" or an infinite value falls back to 1000.
    bool ok = false;
    const double value = seconds.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return 1000;
    const double ms = value * 1000.0;
    if (ms < MinimumBufferIntervalMs)
        return MinimumBufferIntervalMs;
    // A day is far beyond any sensible backup pause and keeps the int in range.
    return ms > 86400000.0 ? 86400000 : int(ms);
}

QTimer *PageTimers::make(const char *name)
{
    const QString key = QString::fromLatin1(name);
    for (const TimerRow &row : kTimers) {
        if (key != QLatin1String(row.name))
            continue;
        // A name already made gives back its first timer, so one row never has two timers running.
        if (QTimer *made = m_timers.value(key))
            return made;
        auto *timer = new QTimer(this);
        timer->setObjectName(key);
        timer->setSingleShot(row.singleShot);
        timer->setInterval(row.intervalMs > 0
                               ? row.intervalMs
                               : bufferIntervalMs(GlobalSettings::instance()->setting(
                                   GlobalSettings::SubtitleRenderedInterval)));
        m_timers.insert(key, timer);
        return timer;
    }
    return nullptr;
}

void PageTimers::applyState(const PageState &state)
{
    for (const TimerRow &row : kTimers) {
        QTimer *timer = m_timers.value(QString::fromLatin1(row.name));
        // Without this skip a running status message timer would be stopped by the next state
        // change, since holds() answers false for OnRequest, and its message would stay on screen.
        if (!timer || row.runsWhile == RunsWhile::OnRequest)
            continue;
        const bool run = holds(row.runsWhile, state);
        // start() on a running timer begins its count anew, so it is called only on a stopped one;
        // otherwise frequent state changes could put off the 600000 ms archive without end.
        if (run && !timer->isActive())
            timer->start();
        else if (!run && timer->isActive())
            timer->stop();
    }
}

void PageTimers::onSettingChanged(int key, const QString &value)
{
    if (key != GlobalSettings::SubtitleRenderedInterval)
        return;
    // A running timer keeps running at the new pace.
    if (QTimer *buffer = m_timers.value(QStringLiteral("bufferTimer")))
        buffer->setInterval(bufferIntervalMs(value));
}
