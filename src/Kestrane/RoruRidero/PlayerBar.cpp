/*
 * Connects a window's player widgets to its RoruRidero in both directions. Button clicks, slider
 * moves and shortcuts become calls on the player, while the player's signals set the button
 * states, the slider position and the time text. The constructor makes the connections, and the
 * slots then copy the player's state into the widgets instead of keeping a copy of their own. The
 * slider counts milliseconds; it gets its range and is enabled when something is played, and is
 * disabled again on a stop.
 */
#include "PlayerBar.h"

#include "RoruRidero.h"
#include "Widgets/TrackSlider.h"
#include "Widgets/VolumeWidget.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QSlider>
#include <QStyle>
#include <QTime>

namespace {

const QSize VolumeSize(40, 100);

// Example: 3723004 ms gives "01:02:03,004". Zero gives the same text that onStopped() writes for
// each half of the display.
QString clockText(qint64 ms)
{
    return QTime(0, 0).addMSecs(int(ms)).toString(QStringLiteral("hh:mm:ss,zzz"));
}

} // namespace

PlayerBar::PlayerBar(const Widgets &widgets, QWidget *window)
    : QObject(window), m_widgets(widgets), m_volumeWidget(new VolumeWidget(window))
{
    RoruRidero *player = m_widgets.player;
    // While playing, timeChanged then comes only once the time is more than 500 ms away from the
    // last one signalled, so the slider and the text are not redrawn for each time report.
    player->setCheckNotice(true, 500);
    connect(player, &RoruRidero::played, this, &PlayerBar::onPlayed);
    connect(player, &RoruRidero::stopped, this, &PlayerBar::onStopped);
    connect(player, &RoruRidero::timeChanged, this, &PlayerBar::onTimeChanged);
    // RoruRidero has both a method pause() and a signal pause(bool), so the overload must be
    // named.
    connect(player, qOverload<bool>(&RoruRidero::pause), this, &PlayerBar::onPaused);
    connect(player, &RoruRidero::clicked, this, &PlayerBar::playPause);

    m_widgets.playPause->setCheckable(true);
    // Off until there is something to act on; playPause(), onPlayed() and onPaused() each turn it
    // on.
    m_widgets.playPause->setEnabled(false);
    connect(m_widgets.playPause, &QPushButton::clicked, this, &PlayerBar::playPause);
    connect(m_widgets.stop, &QPushButton::clicked, player, &RoruRidero::stopUnload);
    const struct
    {
        QPushButton *button;
        qint64 seconds;
    } steps[] = {{m_widgets.back3s, -3}, {m_widgets.back1s, -1}, {m_widgets.forward1s, 1}, {m_widgets.forward3s, 3}};
    for (const auto &step : steps) {
        const qint64 seconds = step.seconds;
        // The seconds are copied into the lambda, because the table is gone once the constructor
        // returns.
        connect(step.button, &QPushButton::clicked, player, [player, seconds] { player->seekRelativeTime(seconds); });
    }

    TrackSlider *tracker = m_widgets.tracker;
    tracker->setMouseTracking(true);
    tracker->setEnabled(false);
    // sliderMoved comes from dragging, so the setValue() calls that follow the playback do not
    // seek.
    connect(tracker, &QSlider::sliderMoved, player, qOverload<int>(&RoruRidero::seek));
    connect(tracker, &QSlider::sliderPressed, player, qOverload<>(&RoruRidero::seek));
    connect(tracker, &TrackSlider::onLeave, player, &RoruRidero::onTimeSliderLeave);
    connect(tracker, &TrackSlider::onHover, player,
            [player](int x, int value, const QPoint &tipPos, const QPoint &pos) {
                player->onTimeSliderHover(x, value, tipPos, pos);
            });

    m_widgets.volume->installEventFilter(this);
    m_volumeWidget->setFixedSize(VolumeSize);
    m_volumeWidget->hide();
    connect(m_widgets.volume, &QPushButton::clicked, this, &PlayerBar::toggleVolume);
    connect(player, &RoruRidero::volumeChanged, m_volumeWidget, &VolumeWidget::setVolume);
    connect(m_volumeWidget, &VolumeWidget::volumeChanged, this, [this](int v) {
        m_widgets.player->setVolume(v);
        QPushButton *button = m_widgets.volume;
        button->setProperty("mute", v == 0);
        // The picture follows the property only through a new polish.
        button->style()->unpolish(button);
        button->style()->polish(button);
    });

    const struct
    {
        GlobalSettings::SettingKey key;
        std::function<void()> action;
    } rows[] = {
        {GlobalSettings::PlayPause, [this] { playPause(); }},
        {GlobalSettings::ForwardOneSecond, [player] { player->seekRelativeTime(1); }},
        {GlobalSettings::BackwardOneSecond, [player] { player->seekRelativeTime(-1); }},
        {GlobalSettings::ForwardThreeSecond, [player] { player->seekRelativeTime(3); }},
        {GlobalSettings::BackwardThreeSecond, [player] { player->seekRelativeTime(-3); }},
    };
    for (const auto &row : rows) {
        // Made without a key; updateShortcuts() below assigns it. With the window as parent, the
        // shortcut works while that window is active.
        auto *shortcut = new QShortcut(window);
        connect(shortcut, &QShortcut::activated, this, row.action);
        m_bindings.append({row.key, shortcut, row.action});
    }
    updateShortcuts();
}

// May be called again after the settings change: the shortcut objects stay and just get new keys,
// so their connections hold.
void PlayerBar::updateShortcuts()
{
    for (const ShortcutBinding &binding : qAsConst(m_bindings)) {
        // One key per shortcut object: the last non-empty sequence wins.
        const QStringList parts = GlobalSettings::instance()->setting(binding.key).split(QLatin1Char(';'));
        for (const QString &part : parts) {
            if (!part.isEmpty())
                binding.shortcut->setKey(QKeySequence::fromString(part, QKeySequence::PortableText));
        }
    }
}

// Shared by the button, the shortcut and a click on the video. A click has already flipped the
// checkable button by itself, so the check mark is set from the player's state at the end instead
// of being toggled.
void PlayerBar::playPause()
{
    m_widgets.playPause->setEnabled(true);
    m_widgets.player->playPause();
    m_widgets.player->setCurrentIndex(0);
    m_widgets.playPause->setChecked(!m_widgets.player->isPaused());
}

// The player emits played() when a file is loaded and again when it learns a length above zero, so
// this can run more than once for a file. The later run brings the range up to date.
void PlayerBar::onPlayed()
{
    m_widgets.playPause->setEnabled(true);
    m_widgets.tracker->setEnabled(true);
    m_widgets.tracker->setRange(0, int(m_widgets.player->totalTime()));
    onPaused(m_widgets.player->isPaused());
}

// A checked button means playing, and the tool tip names what the next click does.
void PlayerBar::onPaused(bool paused)
{
    m_widgets.playPause->setEnabled(true);
    m_widgets.playPause->setChecked(!paused);
    m_widgets.playPause->setToolTip(paused ? tr("play") : tr("pause"));
}

// The play button stays enabled so that playback can be started again; the slider waits for the
// next onPlayed().
void PlayerBar::onStopped()
{
    m_widgets.playPause->setChecked(false);
    m_widgets.tracker->setValue(0);
    m_widgets.tracker->setEnabled(false);
    m_widgets.timeEdit->setText(QStringLiteral("00:00:00,000/00:00:00,000"));
}

void PlayerBar::onTimeChanged()
{
    // While the user holds the handle, playback must not pull it away, so both slider and text
    // stand still until it is released.
    if (m_widgets.tracker->isSliderDown())
        return;
    const qint64 current = m_widgets.player->currentTime();
    m_widgets.tracker->setValue(int(current));
    m_widgets.timeEdit->setText(clockText(current) + QLatin1Char('/') + clockText(m_widgets.player->totalTime()));
}

void PlayerBar::toggleVolume()
{
    QPushButton *button = m_widgets.volume;
    const QPoint topLeft = button->mapToGlobal(QPoint(0, 0));
    // Centred over the button with a gap of 5 pixels. A button 30 wide at x 100, y 400 puts the 40
    // by 100 pop-up at x 100 + (30 - 40) / 2 = 95 and y 400 - 100 - 5 = 295.
    m_volumeWidget->move(topLeft.x() + (button->width() - m_volumeWidget->width()) / 2,
                         topLeft.y() - m_volumeWidget->height() - 5);
    m_volumeWidget->setVisible(m_volumeWidget->isHidden());
}

bool PlayerBar::eventFilter(QObject *watched, QEvent *event)
{
    // The wheel over the volume button turns the open pop-up's volume; the
    // button still gets the wheel itself.
    if (watched == m_widgets.volume && event->type() == QEvent::Wheel && m_volumeWidget->isVisible()) {
        // sendEvent() delivers at once and does not take ownership, so the same event can go on to
        // the button afterwards.
        if (auto *slider = m_volumeWidget->findChild<QSlider *>())
            QCoreApplication::sendEvent(slider, event);
    }
    return QObject::eventFilter(watched, event);
}
