/*
 * Scrolls, zooms and follows the play mark by moving the horizontal scroll bar, whose value is the
 * panel's leftmost visible pixel. The panel's mapping functions turn that value into milliseconds
 * and back at the current scale, so whatever must survive a zoom is kept as a time. Wheel events
 * on the panel arrive through the event filter, and a changed play time through the panel's
 * signal.
 */
#include "Timeline/AxisContainer.h"

#include "Timeline/AxisPanel.h"

#include <QCoreApplication>
#include <QScrollBar>
#include <QWheelEvent>

namespace {

constexpr float kZoomStep = 10;
constexpr int kFollowMargin = 100; // px left of the play mark after a jump

} // namespace

AxisContainer::AxisContainer(QWidget *parent) : QScrollArea(parent), m_panel(new AxisPanel(this))
{
    // The panel has a fixed width from its time length; its height follows the view.
    setWidgetResizable(true);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setWidget(m_panel);
    m_panel->installEventFilter(this);
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, m_panel, QOverload<>::of(&QWidget::update));
    connect(m_panel, &AxisPanel::playTimeChanged, this, &AxisContainer::followPlayTime);
}

float AxisContainer::horizontalScale() const
{
    return m_panel->horizontalScale();
}

float AxisContainer::verticalScale() const
{
    return m_panel->verticalScale();
}

void AxisContainer::setVerticalScale(float factor)
{
    m_panel->setVerticalScale(factor);
}

int AxisContainer::viewDuration() const
{
    return m_panel->mapPosToTime(viewport()->width());
}

void AxisContainer::setHorizontalScale(float pixelsPerSecond)
{
    QScrollBar *bar = horizontalScrollBar();
    // Taken before the scale changes, since both terms depend on it. With 800 px in view at 40
    // px/s and the bar at 400, the middle is 10 s + 10 s = 20 s; at 50 px/s the view spans 16 s,
    // so the bar goes to 12 s, pixel 600.
    const int middle = m_panel->mapPosToTime(bar->value()) + viewDuration() / 2;
    m_panel->setHorizontalScale(pixelsPerSecond);
    // The bar learns the panel's new width from its resize; a panel that is
    // not shown yet gets it only when shown, so the range is set here too.
    bar->setRange(0, std::max(0, m_panel->width() - viewport()->width()));
    bar->setValue(m_panel->mapTimeToPos(middle - viewDuration() / 2));
}

void AxisContainer::followPlayTime()
{
    const int play = m_panel->playTime();
    if (play < 0)
        return;
    QScrollBar *bar = horizontalScrollBar();
    const int from = m_panel->mapPosToTime(bar->value());
    const int to = m_panel->mapPosToTime(bar->value() + viewport()->width());
    if (play < from || play > to)
        bar->setValue(m_panel->mapTimeToPos(play) - kFollowMargin);
}

void AxisContainer::ensureTimeVisible(int ms)
{
    QScrollBar *bar = horizontalScrollBar();
    const int x = m_panel->mapTimeToPos(ms);
    if (bar->value() <= x && x <= bar->value() + viewport()->width())
        return;
    bar->setValue(m_panel->mapTimeToPos(ms - viewDuration() / 2));
}

void AxisContainer::ensureDialogBlockVisible(qint64 key)
{
    const AxisPanel::DialogBlock *block = m_panel->findDialogBlockByKey(key);
    if (!block)
        return;
    QScrollBar *bar = horizontalScrollBar();
    const int value = bar->value();
    // A partly visible block counts as visible and does not move the view.
    if (m_panel->mapTimeToPos(block->end) >= value && value + viewport()->width() >= m_panel->mapTimeToPos(block->start))
        return;
    // Centres the block: for 30000 to 34000 and a view of 20000 ms, the view starts at 22000.
    bar->setValue(m_panel->mapTimeToPos((block->start + block->end - viewDuration()) / 2));
}

bool AxisContainer::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_panel && event->type() == QEvent::Wheel) {
        auto *wheel = static_cast<QWheelEvent *>(event);
        if (wheel->modifiers() == Qt::ControlModifier) {
            const float scale = m_panel->horizontalScale() + (wheel->angleDelta().y() > 0 ? kZoomStep : -kZoomStep);
            // A step past a limit is dropped, not shortened: from 75 a step up would give 85, so
            // the scale stays at 75.
            if (scale >= horizontalMinScale() && scale <= horizontalMaxScale())
                setHorizontalScale(scale);
        } else if (wheel->modifiers() == Qt::NoModifier) {
            QCoreApplication::sendEvent(horizontalScrollBar(), event);
        }
    }
    return QScrollArea::eventFilter(watched, event);
}
