#pragma once

#include "Core/GlobalSettings.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>

class QWidget;
class RoruRidero;

// The six held frame-step keys. A first press steps once; from the first
// auto-repeat on, a 2 ms repeat timer steps the first held key (in key
// order) until any of them is released, which stops the stepping at once.
// A step is made only when the player has reported the time of the previous
// one and finished seeking (or 250 ms went by without that), so holding a key
// never queues seeks faster than the player can show their frames.
class PageFrameKeys : public QObject
{
    Q_OBJECT

public:
    // Without a report of the player's time for this long the next step
    // goes out anyway (a paused player at the end of the file reports none).
    static constexpr int StepReportTimeoutMs = 250;

    // `upEdit` and `downEdit` keep Shift+Left and Shift+Right for selecting
    // text while they have the focus.
    PageFrameKeys(RoruRidero *player, QWidget *upEdit, QWidget *downEdit, QObject *parent = nullptr);

    // True when the key event was taken (the caller consumes it).
    bool handleKeyEvent(GlobalSettings::SettingKey key, bool pressed, bool autoRepeat);

    bool isStepping() const { return m_timerId != -1; }
    bool isHeld(GlobalSettings::SettingKey key) const;
    int stepCount() const { return m_steps; }

public slots:
    void forwardOneFrame();
    void backwardOneFrame();
    // By the setting FrameStepNumber (10 when it is not a positive number).
    void forwardFrames();
    void backwardFrames();
    void forwardOneKeyFrame();
    void backwardOneKeyFrame();

protected:
    void timerEvent(QTimerEvent *event) override;

private:
    static int indexOf(GlobalSettings::SettingKey key);
    void step(GlobalSettings::SettingKey key);
    void stopRepeat();
    int frameStepNumber() const;
    bool isSeeking() const;

    QPointer<RoruRidero> m_player;
    QPointer<QWidget> m_upEdit;
    QPointer<QWidget> m_downEdit;
    int m_timerId = -1;
    bool m_held[6] = {false, false, false, false, false, false};
    bool m_awaitingReport = false;
    QElapsedTimer m_sinceStep;
    int m_steps = 0;
};
