/*
 * Turns key events for frame stepping into calls on the player. A fresh press goes directly to
 * step(), while auto-repeat marks the key as held and starts a timer whose ticks call step()
 * again. Each step raises m_awaitingReport, and the player's time signal lowers it, which paces
 * the repeats. The public slots move the player directly, without touching the pacing state or the
 * step count.
 */
#include "PageFrameKeys.h"

#include "RoruRidero/MpvWidget.h"
#include "RoruRidero/RoruRidero.h"

#include <QTimerEvent>
#include <QWidget>

PageFrameKeys::PageFrameKeys(RoruRidero *player, QWidget *upEdit, QWidget *downEdit, QObject *parent)
    : QObject(parent)
    , m_player(player)
    , m_upEdit(upEdit)
    , m_downEdit(downEdit)
{
    setObjectName(QStringLiteral("frameKeys"));
    if (m_player)
        connect(m_player, &RoruRidero::intensiveTimeChanged, this, [this] { m_awaitingReport = false; });
}

// Maps a key to its place in m_held, or to -1 outside the range. This relies on the six keys
// having consecutive enum values from ForwardOneFrame to BackwardOneKeyFrame; timerEvent reverses
// the mapping by adding the index.
int PageFrameKeys::indexOf(GlobalSettings::SettingKey key)
{
    if (key < GlobalSettings::ForwardOneFrame || key > GlobalSettings::BackwardOneKeyFrame)
        return -1;
    return key - GlobalSettings::ForwardOneFrame;
}

bool PageFrameKeys::isHeld(GlobalSettings::SettingKey key) const
{
    const int index = indexOf(key);
    return index >= 0 && m_held[index];
}

bool PageFrameKeys::handleKeyEvent(GlobalSettings::SettingKey key, bool pressed, bool autoRepeat)
{
    const int index = indexOf(key);
    if (index < 0 || !m_player)
        return false;
    const bool singleFrame = key == GlobalSettings::ForwardOneFrame || key == GlobalSettings::BackwardOneFrame;
    // The single-frame keys also work without a frame table, so only a focused text field holds
    // them back. The other four need the table and are refused without it.
    if (singleFrame) {
        QWidget *focus = m_upEdit ? m_upEdit->window()->focusWidget() : nullptr;
        if (focus && (focus == m_upEdit || focus == m_downEdit))
            return false;
    } else if (!m_player->isHasFrameInfo()) {
        return false;
    }

    // The first press does not mark the key as held, so a short tap makes exactly one step and
    // starts no timer.
    if (pressed && !autoRepeat) {
        step(key);
        return true;
    }
    // Reached by auto-repeat and release. Releasing one key stops the timer even if another is
    // still marked; the next auto-repeat event starts it again.
    m_held[index] = pressed;
    if (!pressed) {
        stopRepeat();
    } else if (m_timerId == -1) {
        m_timerId = startTimer(2, Qt::CoarseTimer);
    }
    return true;
}

void PageFrameKeys::stopRepeat()
{
    if (m_timerId != -1)
        killTimer(m_timerId);
    // The value -1 means no timer, which isStepping() and the start check in handleKeyEvent rely
    // on.
    m_timerId = -1;
}

void PageFrameKeys::timerEvent(QTimerEvent *event)
{
    if (event->timerId() != m_timerId) {
        QObject::timerEvent(event);
        return;
    }
    // The previous seek must have shown its frame: its time reported and
    // the player done seeking (a seek sent during another one is lost).
    const bool timedOut = m_sinceStep.isValid() && m_sinceStep.elapsed() >= StepReportTimeoutMs;
    // A step whose time is reported after 40 ms allows the next one on the first tick that finds
    // the player done seeking. With no report, ticks are skipped until 250 ms have passed.
    if (!timedOut && (m_awaitingReport || isSeeking()))
        return;
    // One step at most per tick: with two keys held, the lower index wins, so ForwardOneFrame goes
    // before BackwardOneFrame.
    for (int i = 0; i < 6; ++i) {
        if (m_held[i]) {
            step(GlobalSettings::SettingKey(GlobalSettings::ForwardOneFrame + i));
            return;
        }
    }
}

void PageFrameKeys::step(GlobalSettings::SettingKey key)
{
    if (!m_player)
        return;
    // Raised before the player is called, because a report that arrives during the call would
    // otherwise be overwritten and the next step would wait for the timeout.
    m_awaitingReport = true;
    m_sinceStep.start();
    ++m_steps;
    switch (key) {
    case GlobalSettings::ForwardOneFrame:
        forwardOneFrame();
        break;
    case GlobalSettings::BackwardOneFrame:
        backwardOneFrame();
        break;
    case GlobalSettings::ForwardFrames:
        forwardFrames();
        break;
    case GlobalSettings::BackwardFrames:
        backwardFrames();
        break;
    case GlobalSettings::ForwardOneKeyFrame:
        forwardOneKeyFrame();
        break;
    case GlobalSettings::BackwardOneKeyFrame:
        backwardOneKeyFrame();
        break;
    default:
        break;
    }
}

bool PageFrameKeys::isSeeking() const
{
    // Without a video page nothing seeks, and asking must not make one.
    return m_player && m_player->hasVideoPage()
           && m_player->mpv()->getProperty(QStringLiteral("seeking")) == QLatin1String("yes");
}

int PageFrameKeys::frameStepNumber() const
{
    bool ok = false;
    const int n = GlobalSettings::instance()->setting(GlobalSettings::FrameStepNumber).toInt(&ok);
    return ok && n > 0 ? n : 10;
}

void PageFrameKeys::forwardOneFrame()
{
    if (!m_player)
        return;
    // With a frame table the long-press variant is used for single taps as well as for repeats.
    if (m_player->isHasFrameInfo())
        m_player->forwardOneFrame_LongPress();
    else
        m_player->forwardOneFrame();
}

void PageFrameKeys::backwardOneFrame()
{
    if (!m_player)
        return;
    if (m_player->isHasFrameInfo())
        m_player->backwardOneFrame_LongPress();
    else
        m_player->backwardOneFrame();
}

// Checks the table again although handleKeyEvent did, because this public slot can be called
// directly.
void PageFrameKeys::forwardFrames()
{
    if (m_player && m_player->isHasFrameInfo())
        m_player->forwardFrames(frameStepNumber());
}

void PageFrameKeys::backwardFrames()
{
    if (m_player && m_player->isHasFrameInfo())
        m_player->backwardFrames(frameStepNumber());
}

void PageFrameKeys::forwardOneKeyFrame()
{
    if (m_player && m_player->isHasFrameInfo())
        m_player->forwardOneKeyFrame();
}

void PageFrameKeys::backwardOneKeyFrame()
{
    if (m_player && m_player->isHasFrameInfo())
        m_player->backwardOneKeyFrame();
}
