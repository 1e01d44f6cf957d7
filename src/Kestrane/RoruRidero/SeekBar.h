#pragma once

#include "CustomSlider.h"

#include <QList>
#include <QPoint>

// The player's seek bar: chapter ticks, and the time under a pointer that
// rests for 300 ms.
class SeekBar : public CustomSlider
{
    Q_OBJECT

public:
    explicit SeekBar(QWidget *parent = nullptr);

    const QList<int> &ticks() const { return m_ticks; }
    bool ticksReady() const { return m_ticksReady; }
    int totalTime() const { return m_totalTime; }

public slots:
    // Chapter times in seconds; setTracking turns them into positions.
    void setTicks(const QList<int> &values);
    // The length in seconds; 0 switches the hover time off.
    void setTracking(int totalTime);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void timerEvent(QTimerEvent *event) override;

private:
    QList<int> m_ticks;
    bool m_ticksReady = false;
    int m_totalTime = 0;
    QPoint m_lastMousePos;
    int m_hoverTimer = 0;
};
