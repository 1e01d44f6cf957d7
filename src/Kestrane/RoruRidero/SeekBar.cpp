/*
 * Draws chapter ticks over the slider and shows the time under a resting pointer as a tooltip.
 * setTicks only stores seconds; the next setTracking with a non-zero length turns them into slider
 * values, and until then paintEvent draws no ticks. Mouse moves restart a single timer, and its
 * expiry decides whether the tooltip appears.
 */
#include "SeekBar.h"

#include "Util.h"

#include <QCursor>
#include <QMouseEvent>
#include <QPainter>
#include <QPaintEvent>
#include <QStyle>
#include <QToolTip>

namespace {
constexpr int kHoverDelayMs = 300;
}

SeekBar::SeekBar(QWidget *parent)
    : CustomSlider(parent)
{
}

void SeekBar::setTicks(const QList<int> &values)
{
    m_ticks = values;
    m_ticksReady = false;
}

void SeekBar::setTracking(int totalTime)
{
    if (totalTime == 0) {
        setMouseTracking(false);
        return;
    }
    m_totalTime = totalTime;
    // Ticks become positions once per setTicks, never at paint time.
    if (!m_ticksReady) {
        // Overwrites the seconds in place, so m_ticksReady must stop a second scaling. With a
        // maximum of 1000, a tick at 30 of 120 seconds becomes 250.
        for (int &tick : m_ticks)
            tick = int(double(tick) / totalTime * maximum());
        if (!m_ticks.isEmpty()) {
            m_ticksReady = true;
            repaint();
        }
    }
    setMouseTracking(true);
}

void SeekBar::paintEvent(QPaintEvent *event)
{
    CustomSlider::paintEvent(event);
    if (!isEnabled() || !m_ticksReady)
        return;
    QPainter painter(this);
    painter.setPen(QColor(190, 190, 190));
    const QRect r = event->rect();
    for (int tick : qAsConst(m_ticks)) {
        const int x = QStyle::sliderPositionFromValue(minimum(), maximum(), tick, width());
        painter.drawLine(x, r.top(), x, r.bottom());
    }
}

void SeekBar::mouseMoveEvent(QMouseEvent *event)
{
    if (m_totalTime != 0) {
        m_lastMousePos = event->globalPos();
        if (m_hoverTimer)
            killTimer(m_hoverTimer);
        m_hoverTimer = startTimer(kHoverDelayMs);
    }
    CustomSlider::mouseMoveEvent(event);
}

void SeekBar::timerEvent(QTimerEvent *event)
{
    if (event->timerId() != m_hoverTimer) {
        CustomSlider::timerEvent(event);
        return;
    }
    killTimer(m_hoverTimer);
    m_hoverTimer = 0;
    const QPoint global = QCursor::pos();
    // The pointer can leave the widget without a further move event, so its present place must
    // still match the last move.
    if (global == m_lastMousePos && m_totalTime != 0) {
        const int x = mapFromGlobal(global).x();
        const int value = QStyle::sliderValueFromPosition(minimum(), maximum(), x, width());
        // Multiplied in 64 bits because value times length can exceed int.
        const int time = int(qint64(value) * m_totalTime / maximum());
        const QPoint at(global.x() - 25, mapToGlobal(QPoint(0, 0)).y() - 40);
        QToolTip::showText(at, Util::FormatTime(time, m_totalTime), this, rect());
    }
    m_lastMousePos = global;
}
