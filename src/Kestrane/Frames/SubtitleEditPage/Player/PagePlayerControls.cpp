/*
 * Keeps the page's play button, position slider, time and frame fields in step with the player.
 * The player's signals drive the updates: a start sets up the slider, time changes move it, and a
 * stop resets the display. User actions come in through the button and slider slots. The player
 * and the widgets are tested before use, so a missing control is simply skipped.
 */
#include "PagePlayerControls.h"

#include "RoruRidero/RoruRidero.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QLineEdit>
#include <QSlider>
#include <QTime>

namespace {

// Looks texts up in the page's translation context instead of this class's own. The
// QT_TRANSLATE_NOOP marks at the callers let the translation tools find the strings.
QString pageText(const char *source)
{
    return QCoreApplication::translate("SubtitleEditPage", source);
}

} // namespace

PagePlayerControls::PagePlayerControls(RoruRidero *player, const Widgets &widgets, QObject *parent)
    : QObject(parent)
    , m_player(player)
    , m_widgets(widgets)
{
    setObjectName(QStringLiteral("playerControls"));
    connect(player, &RoruRidero::played, this, &PagePlayerControls::onVideoPlayed);
    connect(player, &RoruRidero::stopped, this, &PagePlayerControls::onVideoStopped);
    connect(player, &RoruRidero::timeChanged, this, &PagePlayerControls::onVideoTimeChanged);
    // The overload is named because pause is not unique in RoruRidero; the one that carries the
    // paused state is needed.
    connect(player, QOverload<bool>::of(&RoruRidero::pause), this, &PagePlayerControls::onPaused);
    if (m_widgets.videoTracker)
        connect(m_widgets.videoTracker, &QSlider::sliderReleased, this,
                &PagePlayerControls::on_videoTracker_sliderReleased);
}

// Negative times show as zero. For example, 3723004 ms becomes "01:02:03,004".
QString PagePlayerControls::timeText(qint64 ms)
{
    return QTime(0, 0).addMSecs(int(qMax<qint64>(0, ms))).toString(QStringLiteral("hh:mm:ss,zzz"));
}

// Centres the pop-up over the button with a gap of 5 pixels. A button at (400, 600) that is 30
// wide and a pop-up of 50 by 120 give x = 400 - 10 = 390 and y = 600 - 120 - 5 = 475.
QPoint PagePlayerControls::volumePopupPosition(const QPoint &buttonTopLeft, int buttonWidth, const QSize &popupSize)
{
    return {buttonTopLeft.x() + (buttonWidth - popupSize.width()) / 2,
            buttonTopLeft.y() - popupSize.height() - 5};
}

// Checked means playing, and the tool tip names what the next click will do.
void PagePlayerControls::setPlayButtonState(bool paused)
{
    if (!m_widgets.playPauseButton)
        return;
    m_widgets.playPauseButton->setChecked(!paused);
    m_widgets.playPauseButton->setToolTip(paused ? pageText(QT_TRANSLATE_NOOP("SubtitleEditPage", "play"))
                                                 : pageText(QT_TRANSLATE_NOOP("SubtitleEditPage", "pause")));
}

void PagePlayerControls::on_playPauseButton_clicked()
{
    // A disabled button sends no clicks, but the slot can also be called directly, so the state is
    // tested here as well.
    if (!m_player || !m_widgets.playPauseButton || !m_widgets.playPauseButton->isEnabled())
        return;
    m_player->playPause();
    m_player->setCurrentIndex(0);
    // The command is asynchronous: this is the guess, the player's pause
    // signal sets the final state.
    m_widgets.playPauseButton->setChecked(!m_player->isPaused());
}

// The player's own report replaces the guess made on the click, and it also enables the button.
void PagePlayerControls::onPaused(bool paused)
{
    if (m_widgets.playPauseButton)
        m_widgets.playPauseButton->setEnabled(true);
    setPlayButtonState(paused);
}

void PagePlayerControls::refreshTimeDisplays()
{
    if (!m_player)
        return;
    if (m_widgets.videoTimeEdit)
        m_widgets.videoTimeEdit->setText(QStringLiteral("%1/%2").arg(timeText(m_player->currentTime()),
                                                                     timeText(m_player->totalTime())));
    // The frame text is fetched only while its field is visible, so a hidden field keeps its old
    // text.
    if (m_widgets.videoFrameEdit && m_widgets.videoFrameEdit->isVisible())
        m_widgets.videoFrameEdit->setText(m_player->getCurrentFrameNumText());
}

void PagePlayerControls::onVideoPlayed()
{
    if (!m_player)
        return;
    if (m_widgets.videoTracker) {
        // The range comes before the value because a slider clamps its value: under a range that
        // ends at 99, a position of 5000 would become 99.
        m_widgets.videoTracker->setRange(0, int(m_player->totalTime()));
        m_widgets.videoTracker->setValue(int(m_player->currentTime()));
        m_widgets.videoTracker->setEnabled(true);
    }
    refreshTimeDisplays();
    if (m_widgets.playPauseButton)
        m_widgets.playPauseButton->setEnabled(true);
    setPlayButtonState(m_player->isPaused());
}

// While the user holds the slider, playback moves neither the handle nor the texts; otherwise each
// time signal would pull the handle away from the mouse.
void PagePlayerControls::onVideoTimeChanged()
{
    // The player sync tracks the line on the same signal.
    if (!m_player || (m_widgets.videoTracker && m_widgets.videoTracker->isSliderDown()))
        return;
    if (m_widgets.videoTracker)
        m_widgets.videoTracker->setValue(int(m_player->currentTime()));
    refreshTimeDisplays();
}

// The slider is disabled until onVideoPlayed gives it a new range and enables it again.
void PagePlayerControls::onVideoStopped()
{
    if (m_widgets.playPauseButton)
        m_widgets.playPauseButton->setChecked(false);
    if (m_widgets.videoTracker) {
        m_widgets.videoTracker->setValue(0);
        m_widgets.videoTracker->setEnabled(false);
    }
    if (m_widgets.videoTimeEdit)
        m_widgets.videoTimeEdit->setText(QStringLiteral("00:00:00,000/00:00:00,000"));
    if (m_player && m_widgets.videoFrameEdit && m_widgets.videoFrameEdit->isVisible())
        m_widgets.videoFrameEdit->setText(m_player->getCurrentFrameNumText());
}

void PagePlayerControls::on_videoTracker_sliderReleased()
{
    // The texts stood still during the drag, so they are brought up to date here. This slot itself
    // does not seek.
    refreshTimeDisplays();
}

// Each click toggles the pop-up. Its position is worked out in screen coordinates and used
// directly if the pop-up is a window or has no parent.
void PagePlayerControls::on_volumeButton_clicked()
{
    QWidget *popup = m_widgets.volumePopup;
    QAbstractButton *button = m_widgets.volumeButton;
    if (!popup || !button)
        return;
    QPoint position = volumePopupPosition(button->mapToGlobal(QPoint(0, 0)), button->width(), popup->size());
    // The pop-up is a child of the page, so it is placed in its parent's
    // coordinates.
    if (QWidget *parent = popup->parentWidget(); parent && !popup->isWindow())
        position = parent->mapFromGlobal(position);
    // Moved before it is shown, so it does not appear at its old place first. The raise() that
    // follows puts it above sibling widgets that may overlap it.
    popup->move(position);
    if (popup->isHidden()) {
        popup->show();
        popup->raise();
    } else {
        popup->hide();
    }
}
