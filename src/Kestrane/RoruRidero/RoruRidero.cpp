/*
 * Puts a video player behind a page with an open button, and creates the player only when it is
 * first needed. The stack holds the open page at index 0 and, once ensurePlayer() has run, the
 * Player at index 1. Until then whenPlayer() stores settings for later, while commands such as
 * pause or seek do nothing. Afterwards the signals of the Player and its video widget drive the
 * state kept here: play state, current time, the range being played and the reload after the end
 * of a file. Steps by the frame table turn a looked-up time into a relative seek.
 */
#include "RoruRidero.h"

#include "MpvWidget.h"
#include "Player.h"
#include "Media/VideoFrameInfo.h"
#include "Core/GlobalSettings.h"
#include "Widgets/MessageWidget.h"
#include "Widgets/OpenGLStartHelper.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyleOption>
#include <QTime>
#include <QTimer>
#include <QToolTip>
#include <QVBoxLayout>

namespace {
constexpr int kReloadDelayMs = 100;
constexpr qint64 kRelativeStepSeconds = 3;
// Name of a dynamic property on this widget: open() sets it and onPlay() clears it, so that a
// newly opened file starts paused.
const char kJustLoaded[] = "justLoaded";
const QSize kNoticeSize(200, 80);
}

RoruRidero::RoruRidero(QWidget *parent)
    : QWidget(parent)
{
    m_frameInfo = new VideoFrameInfo(this);
    m_menu = new QMenu(this);

    // The label is text over the button's colour, not part of the picture,
    // so that it is translated and a longer label widens the button.
    m_openButton = new QPushButton(tr("Open video"), this);
    m_openButton->setObjectName(QStringLiteral("openVideoButton"));
    m_openButton->setIcon(QIcon(QStringLiteral(":/icons/openfolder.png")));
    m_openButton->setIconSize(QSize(24, 22));
    m_openButton->setMinimumSize(188, 46);
    m_openButton->setStyleSheet(QStringLiteral(
        "QPushButton#openVideoButton { background: #008098; color: white; border: none; border-radius: 4px;"
        " font-size: 18px; font-weight: bold; padding: 0 16px; }"
        "QPushButton#openVideoButton:hover { background: #0a8fa8; }"));
    m_openButton->setCursor(Qt::PointingHandCursor);
    auto *buttonRow = new QHBoxLayout;
    buttonRow->addWidget(m_openButton);

    m_hintLabel = new QLabel(tr("You can drag file to edit"), this);
    m_hintLabel->setStyleSheet(QStringLiteral("font-size:16px"));

    m_openPage = new QWidget(this);
    auto *pageLayout = new QVBoxLayout(m_openPage);
    pageLayout->setAlignment(Qt::AlignCenter);
    pageLayout->addLayout(buttonRow);
    pageLayout->addWidget(m_hintLabel, 0, Qt::AlignHCenter);

    m_stack = new QStackedWidget(this);
    // Must be the first page: other methods take index 0 for the open page and 1 for the video.
    m_stack->addWidget(m_openPage);
    m_stack->setContentsMargins(0, 0, 0, 0);
    // In full screen the stack is a window of its own, so its close and key events have to be
    // caught on the stack itself.
    m_stack->installEventFilter(this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_stack);

    setAcceptDrops(true);

    // No player exists yet, so both settings are stored and applied when ensurePlayer() makes one.
    GlobalSettings *settings = GlobalSettings::instance();
    const QString renderOption = settings->setting(GlobalSettings::PlayerRenderVideoOption);
    whenPlayer(Deferred::RenderOption, [renderOption](Player *player) { player->setRenderOption(renderOption); });
    setHwDecEnabled(settings->setting(GlobalSettings::PlayerHwDecEnabled) == QLatin1String("1"));
    makeConnections();
}

RoruRidero::~RoruRidero() = default;

// Makes the player on the first call and returns the same one afterwards. The current page does
// not change; setCurrentIndex() brings the video to the front.
Player *RoruRidero::ensurePlayer()
{
    if (m_player)
        return m_player;
    // The program starts with raster-only windows (no OpenGL driver before a
    // video); this one is made again, once, with a surface for the video.
    OpenGLStartHelper::makeWindowCapable(window());
    m_player = new Player(this);
    m_player->HideOrShowControls(true);
    m_stack->addWidget(m_player);
    // Connected before the stored calls run, so that signals they cause already arrive here.
    connectPlayer();
    // The render option first: it must be set before the surface is shown.
    const auto deferred = std::move(m_deferred);
    m_deferred.clear();
    for (const auto &entry : deferred)
        entry.second(m_player);
    return m_player;
}

// Keeps one call for each kind of setting: setVolume(30) and then setVolume(60) before the player
// exists apply just 60. The call may run long after the caller has returned, so it must hold its
// values by copy.
void RoruRidero::whenPlayer(Deferred what, std::function<void(Player *)> call)
{
    if (m_player)
        call(m_player);
    else
        m_deferred[what] = std::move(call); // a later value replaces an earlier one
}

// Null until the player exists, and never creates it, unlike mpv(). Commands use this one so that
// a pause or a stop does not bring up a video surface for nothing.
MpvWidget *RoruRidero::video() const
{
    return m_player ? m_player->mpv() : nullptr;
}

Player *RoruRidero::player()
{
    return ensurePlayer();
}

MpvWidget *RoruRidero::mpv()
{
    return ensurePlayer()->mpv();
}

void RoruRidero::forwardSeekLanded(MpvWidget *video)
{
    connect(video, &MpvWidget::playbackRestarted, this, &RoruRidero::seekLanded);
}

int RoruRidero::currentPageIndex() const
{
    return m_stack->currentIndex();
}

void RoruRidero::makeConnections()
{
    connect(m_openButton, &QPushButton::clicked, this, &RoruRidero::openFile);
}

void RoruRidero::connectPlayer()
{
    MpvWidget *video = m_player->mpv();
    connect(m_player, &Player::msecsTimeChanged, this, [this](const QString &text) {
        qint64 ms = 0;
        // The Player sends its time as text; a text that cannot be read counts as 0.
        if (!parseTimeText(text, &ms))
            ms = 0;
        setCurrentTime(ms);
    });
    connect(m_player, &Player::totalTime, this, &RoruRidero::setTotalTime);
    connect(m_player, &Player::volumeChanged, this, &RoruRidero::volumeChange);
    // Made after the Player's own connection, so the Player reacts first.
    connect(video, &MpvWidget::playStateChanged, this, &RoruRidero::onPlayStateChanged);
    connect(video, &MpvWidget::onShowText, this, &RoruRidero::showNotice);
    forwardSeekLanded(video);
    connect(m_player, &Player::clicked, this, [this](QPoint pos) {
        if (m_stack->currentIndex() == 1) {
            emit clicked();
            return;
        }
        const QPoint inPage = m_openPage->mapFrom(m_player, pos);
        if (m_openButton->geometry().contains(inPage))
            emit openFile();
    });
    // Double clicks switch to full screen only from the video page, so the open page cannot be
    // maximized this way.
    connect(m_player, &Player::doubleClicked, this, [this] {
        if (m_stack->currentIndex() == 1)
            toggleFullScreen();
    });
    connect(m_player, &Player::escape, this, [this] {
        if (isFullScreen())
            leaveFullScreen();
    });
    m_player->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_player, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        m_menu->exec(m_stack->mapToGlobal(pos));
    });
}

// Returns false and leaves *ms untouched unless the whole text fits. Example: "-100:02:03.004" is
// 360000000 + 120000 + 3000 + 4 ms, negated to -360123004.
bool RoruRidero::parseTimeText(const QString &text, qint64 *ms)
{
    // [-]H+:MM:SS.ZZZ: hours may run past a day, so no time-of-day parser.
    int i = 0;
    const int n = text.size();
    bool negative = false;
    if (i < n && text.at(i) == QLatin1Char('-')) {
        negative = true;
        ++i;
    }
    // Reads at most maxCount digits from position i, moves i past them and tells whether there
    // were at least minCount. A surplus digit is left in place and then fails the separator test
    // that follows. Nine digits of hours still fit easily into 64 bits once turned into
    // milliseconds.
    auto digits = [&](int minCount, int maxCount, qint64 *value) {
        int count = 0;
        qint64 v = 0;
        while (i < n && text.at(i).isDigit() && count < maxCount) {
            v = v * 10 + text.at(i).digitValue();
            ++i;
            ++count;
        }
        *value = v;
        return count >= minCount;
    };
    qint64 h = 0, m = 0, s = 0, z = 0;
    // The order of the tests matters: i is compared with n before at(i++) reads the separator, so
    // a text that ends early fails without reading past its end.
    if (!digits(1, 9, &h) || i >= n || text.at(i++) != QLatin1Char(':'))
        return false;
    if (!digits(2, 2, &m) || m > 59 || i >= n || text.at(i++) != QLatin1Char(':'))
        return false;
    if (!digits(2, 2, &s) || s > 59 || i >= n || text.at(i++) != QLatin1Char('.'))
        return false;
    // i must have reached the end, so trailing characters make the text invalid.
    if (!digits(3, 3, &z) || i != n)
        return false;
    const qint64 value = ((h * 60 + m) * 60 + s) * 1000 + z;
    *ms = negative ? -value : value;
    return true;
}

// Takes each time report and passes it on at different rates: timeChanged can be thinned out,
// playRangeTimeChanged comes while a range is active, and intensiveTimeChanged comes with each
// call. While paused, timeChanged is not thinned out, so that single frame steps show up.
void RoruRidero::setCurrentTime(qint64 ms)
{
    m_currentTime = ms;
    if (m_playState == Mpv::Paused) {
        emit timeChanged();
    } else if (!m_noticeCheck) {
        m_lastNoticeTime = ms;
        // The distance counts in both directions, so a jump back is signalled too. With an
        // interval of 500 and a last notice at 2000, a time of 2500 stays silent and 2501 is
        // signalled.
        emit timeChanged();
    } else if (qAbs(ms - m_lastNoticeTime) > m_noticeInterval) {
        m_lastNoticeTime = ms;
        emit timeChanged();
    }
    if (m_rangeActive) {
        emit playRangeTimeChanged(ms);
        // An end of 0 or less means the range has no end. The flag is cleared before the signal,
        // so a slot may start the next range at once without having it switched off again here.
        if (m_rangeEnd > 0 && ms > m_rangeEnd) {
            video()->Pause();
            m_rangeActive = false;
            emit playRangeEnded();
        }
    }
    emit intensiveTimeChanged(ms);
}

void RoruRidero::setTotalTime(qint64 ms)
{
    qDebug() << "total time:" << ms;
    // A length of zero or less is ignored and the previous one kept. played() is emitted so that
    // listeners read the new length.
    if (ms > 0) {
        m_totalTime = ms;
        emit played();
    }
}

void RoruRidero::onPlayStateChanged(Mpv::PlayState state)
{
    // Stored before any signal goes out, so that slots calling back into this class find the new
    // state.
    m_playState = state;
    switch (state) {
    case Mpv::Loaded:
        m_loadedOnce = true;
        onPlay();
        break;
    case Mpv::Playing:
        emit pause(false);
        break;
    case Mpv::Paused:
        emit pause(true);
        break;
    case Mpv::Stopped:
        emit stopped();
        // Only a file that played to its end comes back, paused at its start:
        // seeking needs a loaded file. A stop asked for, or a file that
        // failed to open, stays stopped.
        if (m_loadedOnce && !m_forceClosed && video()->endedAtEndOfFile()) {
            // The flag outlives the timer: it is read in onPlay() when the reloaded file reports
            // Loaded.
            m_pauseAfterReload = true;
            QTimer::singleShot(kReloadDelayMs, this, &RoruRidero::reloadAfterEnd);
        }
        // Good for one stop only; after the next open() a normal end of file reloads again.
        m_forceClosed = false;
        // A stop also ends a range that is still being played.
        if (m_rangeActive)
            emit playRangeEnded();
        m_rangeActive = false;
        break;
    default:
        break;
    }
}

void RoruRidero::reloadAfterEnd()
{
    // Another file may have been opened, or this one closed, meanwhile.
    if (m_playState >= 0 || !m_open || video()->file() != m_file) {
        // Dropped here, or the next file to load would be paused on its account.
        m_pauseAfterReload = false;
        return;
    }
    // On this path m_pauseAfterReload stays set, so onPlay() pauses once more when the file has
    // loaded.
    playPause();
    pause();
}

// Runs on each Loaded state. Both marks are used up here, so a file that is merely played on later
// is not paused again. played() comes last, after the pauses have been asked for.
void RoruRidero::onPlay()
{
    if (property(kJustLoaded).toBool()) {
        pause();
        setProperty(kJustLoaded, false);
    }
    if (m_pauseAfterReload) {
        pause();
        m_pauseAfterReload = false;
    }
    emit played();
}

// Loads a file but does not bring up the video page; that is left to setCurrentIndex(). A file
// that is playing is unloaded first and the open page shown.
void RoruRidero::open(const QString &path)
{
    ensurePlayer();
    if (m_playState == Mpv::Playing) {
        video()->StopUnload();
        m_open = false;
        m_stack->setCurrentIndex(0);
    }
    m_file = path;
    m_open = true;
    m_lastNoticeTime = 0;
    // A reload planned for the previous file must not pause this one through its flag.
    m_pauseAfterReload = false;
    m_player->Load(path);
    // Set after Load(), so it counts on Loaded being reported once Load() has returned; onPlay()
    // then finds it.
    setProperty(kJustLoaded, true);
}

void RoruRidero::close()
{
    if (MpvWidget *widget = video())
        widget->StopUnload();
    // Also makes a reload that is still waiting on its timer give up. m_file keeps its value.
    m_open = false;
    m_stack->setCurrentIndex(0);
}

void RoruRidero::forceClose()
{
    // Set before close(), so that it is already in force when the stop is reported and no reload
    // is planned.
    m_forceClosed = true;
    close();
}

void RoruRidero::playPause()
{
    if (MpvWidget *widget = video())
        widget->PlayPause(QString());
}

void RoruRidero::play()
{
    if (MpvWidget *widget = video())
        widget->Play();
}

void RoruRidero::pause()
{
    if (MpvWidget *widget = video())
        widget->Pause();
}

void RoruRidero::onPause()
{
    pause();
}

// Unlike close(), this leaves the page and m_open as they are.
void RoruRidero::stopUnload()
{
    if (MpvWidget *widget = video())
        widget->StopUnload();
}

void RoruRidero::seek(int ms)
{
    qDebug() << "RoruRidero seek:" << ms;
    if (m_player)
        m_player->seek(ms);
    // A seek out of the active range ends it: with 1000 to 3000 ms, a seek to 2000 keeps the range
    // and one to 3500 ends it.
    if (m_rangeActive && (ms < m_rangeStart || ms > m_rangeEnd)) {
        emit playRangeEnded();
        m_rangeActive = false;
    }
}

void RoruRidero::seek()
{
}

void RoruRidero::seekRelativeTime(qint64 seconds)
{
    if (m_player)
        m_player->seekRelativeTime(double(seconds));
}

void RoruRidero::setLastMsecsTime(double seconds)
{
    // Where relative seeks and frame steps start: kept by the video widget.
    ensurePlayer()->setLastMsecsTime(seconds);
}

int RoruRidero::audioPts() const
{
    return m_player ? m_player->audioPts() : 0;
}

// Times are in milliseconds. The end is watched in setCurrentTime(), which pauses at the first
// time report past it, so playback may run slightly over.
void RoruRidero::playRange(qint64 start, qint64 end)
{
    m_rangeStart = start;
    m_rangeEnd = end;
    seek(int(start));
    // Raised only after the seek: with an end of 0, meaning no end, seek() would take the start
    // for a place outside the range and clear the flag.
    m_rangeActive = true;
    // If the file is already playing, the seek alone is enough, and a toggle would pause it.
    if (m_playState == Mpv::Paused || m_playState == Mpv::Stopped)
        playPause();
}

void RoruRidero::stopPlayRange()
{
    // Without an active range nothing is paused and no signal is sent.
    if (!m_rangeActive)
        return;
    m_rangeActive = false;
    pause();
    emit playRangeEnded();
}

void RoruRidero::setRepeatTimeRange(qint64 a, qint64 b)
{
    // The video widget counts in seconds; dividing by 1000.0 keeps the fraction, so 1500 becomes
    // 1.5.
    if (MpvWidget *widget = video())
        widget->startABLoop(a / 1000.0, b / 1000.0);
}

void RoruRidero::stopRepeatTime()
{
    if (MpvWidget *widget = video())
        widget->stopABLoop();
}

void RoruRidero::forwardOneFrame()
{
    if (MpvWidget *widget = video())
        widget->FrameStep();
}

void RoruRidero::backwardOneFrame()
{
    if (MpvWidget *widget = video())
        widget->FrameBackStep();
}

// Moves to a time found in the frame table, both in seconds. A negative target is skipped and the
// position stays. The relative seek takes a double, so a step from 10.0 to 10.04 is passed on as
// 0.04, while the absolute seek would round to whole milliseconds. The sign of the difference
// gives the direction.
void RoruRidero::stepByTable(double target, double from)
{
    if (target < 0 || !m_player)
        return;
    m_player->seekRelativeTime(target - from);
}

// Steps by the frame table, where forwardOneFrame() leaves the step to the video widget. The time
// is read once and used for both the lookup and the difference, so the two cannot drift apart
// during playback.
void RoruRidero::forwardOneFrame_LongPress()
{
    const double t0 = lastPlaybackSeconds();
    stepByTable(m_frameInfo->getForwardOneFrameTime(t0), t0);
}

void RoruRidero::backwardOneFrame_LongPress()
{
    const double t0 = lastPlaybackSeconds();
    stepByTable(m_frameInfo->getBackwardOneFrameTime(t0), t0);
}

// Looks up the time n frames ahead and goes there in one seek instead of n single steps.
void RoruRidero::forwardFrames(int n)
{
    const double t0 = lastPlaybackSeconds();
    stepByTable(m_frameInfo->getForwardFramesTime(t0, n), t0);
}

void RoruRidero::backwardFrames(int n)
{
    const double t0 = lastPlaybackSeconds();
    stepByTable(m_frameInfo->getBackwardFramesTime(t0, n), t0);
}

// Same way as the frame steps, but the lookup finds the next key frame.
void RoruRidero::forwardOneKeyFrame()
{
    const double t0 = lastPlaybackSeconds();
    stepByTable(m_frameInfo->getForwardOneKeyFrameTime(t0), t0);
}

void RoruRidero::backwardOneKeyFrame()
{
    const double t0 = lastPlaybackSeconds();
    stepByTable(m_frameInfo->getBackwardOneKeyFrameTime(t0), t0);
}

// Seconds, and 0.0 while there is no player.
double RoruRidero::lastPlaybackSeconds() const
{
    return m_player ? m_player->getLastMsecsTime() : 0.0;
}

bool RoruRidero::isHasFrameInfo() const
{
    return m_frameInfo->isHasFrameInfo();
}

QString RoruRidero::getCurrentFrameNumText()
{
    // The frame info works in seconds and has to be given the current time before it is asked for
    // the text.
    m_frameInfo->setCurrentFrameTime(m_currentTime / 1000.0);
    return m_frameInfo->getCurrentFrameText();
}

// With a video, the widget steps from its own speed. Before that, steps add up in
// m_speedBeforeVideo: from 1.0, two calls give 1.1 and then 1.2, and only the last one is stored
// for the player. The other speed steps work the same way.
void RoruRidero::incSpeed10()
{
    qDebug() << "RoruRidero::incSpeed10";
    if (MpvWidget *widget = video())
        widget->incSpeed10();
    else
        setSpeed(m_speedBeforeVideo + 0.1);
}

void RoruRidero::decSpeed10()
{
    qDebug() << "RoruRidero::decSpeed10";
    if (MpvWidget *widget = video())
        widget->decSpeed10();
    else
        setSpeed(m_speedBeforeVideo - 0.1);
}

void RoruRidero::doubleSpeed()
{
    qDebug() << "RoruRidero::doubleSpeed";
    if (MpvWidget *widget = video())
        widget->doubleSpeed();
    else
        setSpeed(m_speedBeforeVideo * 2);
}

void RoruRidero::halveSpeed()
{
    qDebug() << "RoruRidero::halveSpeed";
    if (MpvWidget *widget = video())
        widget->halveSpeed();
    else
        setSpeed(m_speedBeforeVideo * 0.5);
}

void RoruRidero::normalSpeed()
{
    qDebug() << "RoruRidero::normalSpeed";
    if (MpvWidget *widget = video())
        widget->normalSpeed();
    else
        setSpeed(1.0);
}

void RoruRidero::setSpeed(double factor)
{
    // The video widget keeps the factor within its range; the steps taken
    // before it exists start from the same bounds.
    m_speedBeforeVideo = qBound(MpvWidget::minSpeed, factor, MpvWidget::maxSpeed);
    whenPlayer(Deferred::Speed, [factor](Player *player) { player->mpv()->Speed(factor); });
}

void RoruRidero::setRotate(int degrees)
{
    whenPlayer(Deferred::Rotate, [degrees](Player *player) { player->mpv()->setRotate(degrees); });
}

void RoruRidero::setAudio(int track)
{
    // A track number belongs to a loaded file.
    if (m_player)
        m_player->setAudio(track);
}

void RoruRidero::setVolume(int v)
{
    whenPlayer(Deferred::Volume, [v](Player *player) { player->mpv()->setMpvVolume(v); });
}

void RoruRidero::setSubtitleFile(const QString &path)
{
    // Kept until the player exists, so a subtitle file may be chosen before a video is opened.
    whenPlayer(Deferred::SubtitleFile, [path](Player *player) { player->setSubtitleFile(path); });
}

void RoruRidero::toggoleSubtitleEnabled(bool on)
{
    whenPlayer(Deferred::SubtitleVisible, [on](Player *player) { player->mpv()->ShowSubtitles(on); });
}

void RoruRidero::screenShot(bool withSubtitles)
{
    if (MpvWidget *widget = video())
        widget->Screenshot(withSubtitles);
}

void RoruRidero::setScreenShotPath(const QString &path)
{
    whenPlayer(Deferred::ScreenshotPath, [path](Player *player) { player->mpv()->ScreenshotDirectory(path); });
}

void RoruRidero::setScreenShotName(const QString &name)
{
    whenPlayer(Deferred::ScreenshotName, [name](Player *player) { player->mpv()->ScreenshotTemplate(name); });
}

void RoruRidero::setHwDecEnabled(bool on)
{
    whenPlayer(Deferred::HwDec, [on](Player *player) { player->setHwDecEnabled(on); });
}

// With on false, timeChanged follows each time report. With on true, the time must have moved by
// more than intervalMs since the last one, unless playback is paused.
void RoruRidero::setCheckNotice(bool on, qint64 intervalMs)
{
    m_noticeCheck = on;
    m_noticeInterval = intervalMs;
}

void RoruRidero::setCurrentIndex(int index)
{
    // The pages pass 0 after playPause and rely on the video appearing.
    Q_UNUSED(index)
    ensurePlayer();
    m_stack->setCurrentIndex(1);
}

void RoruRidero::setDragFileText(const QString &text)
{
    m_hintLabel->setText(text);
}

void RoruRidero::setCharset(const QString &charset)
{
    Q_UNUSED(charset)
}

void RoruRidero::setAspectRatioMode(int mode)
{
    Q_UNUSED(mode)
}

void RoruRidero::onTimeSliderLeave()
{
}

void RoruRidero::volumeChange(int v)
{
    emit volumeChanged(v);
}

void RoruRidero::onTimeSliderHover(int pos, int value, QPoint point_pos, QPoint last_mouse_pos)
{
    Q_UNUSED(pos)
    Q_UNUSED(last_mouse_pos)
    QString text;
    // Values are milliseconds within one day, for example 3661000 for "01:01:01". Outside that the
    // text stays empty, and showing an empty tool tip hides the one on screen.
    if (value >= 0 && value < 24 * 3600 * 1000)
        text = QTime(0, 0).addMSecs(value).toString(QStringLiteral("hh:mm:ss"));
    QToolTip::showText(point_pos, text);
}

// ---- full screen ------------------------------------------------------------

bool RoruRidero::isFullScreen() const
{
    // Full screen here means that the stack is maximized as a window of its own; the state of this
    // widget's own window does not matter.
    return m_stack->isMaximized();
}

void RoruRidero::leaveFullScreen()
{
    // Changing window flags hides the widget, so showNormal() must follow. As a sub-window the
    // stack is back inside this widget, where the bars are hidden.
    m_stack->setWindowFlags(Qt::SubWindow);
    m_stack->showNormal();
    if (m_player)
        m_player->HideOrShowControls(true);
}

void RoruRidero::toggleFullScreen()
{
    if (isFullScreen()) {
        leaveFullScreen();
        return;
    }
    // The dialog flag makes the stack a top-level window while it keeps its parent; it is hidden
    // by the change and has to be shown again.
    m_stack->setWindowFlags(Qt::Dialog);
    m_stack->showMaximized();
    // The setting "1" hides the bars in full screen; any other value shows them.
    const bool hide = GlobalSettings::instance()->setting(GlobalSettings::VideoControl) == QLatin1String("1");
    if (m_player)
        m_player->HideOrShowControls(hide);
}

void RoruRidero::showControls(bool hide)
{
    if (isFullScreen()) {
        if (m_player)
            m_player->HideOrShowControls(hide);
        return;
    }
    // The notice needs a visible widget to appear on, so a hidden player stays quiet.
    if (isVisible())
        showToastMessage(this, tr("Video is not in fullscreen"), kNoticeSize, 3000);
}

bool RoruRidero::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_stack)
        return QWidget::eventFilter(watched, event);
    // Closing the full screen window, for instance by its title bar, only puts the video back into
    // the page. Returning true keeps the event from the stack, which would otherwise be closed and
    // hidden.
    if (event->type() == QEvent::Close && isFullScreen()) {
        leaveFullScreen();
        event->ignore();
        return true;
    }
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Escape && isFullScreen()) {
            leaveFullScreen();
            event->ignore();
            // False lets the key travel on. If it also arrives through Player::escape, that
            // handler finds full screen already left and does nothing.
            return false;
        }
        // These keys count in full screen only, and they are not consumed: the stack still
        // receives them after the action.
        if (isFullScreen()) {
            if (key->key() == Qt::Key_Space)
                playPause();
            else if (key->key() == Qt::Key_Left)
                seekRelativeTime(-kRelativeStepSeconds);
            else if (key->key() == Qt::Key_Right)
                seekRelativeTime(kRelativeStepSeconds);
        }
    }
    return QWidget::eventFilter(watched, event);
}

void RoruRidero::paintEvent(QPaintEvent *event)
{
    // A plain QWidget subclass does not draw the background and border of a style sheet by itself;
    // drawing PE_Widget does that.
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
    QWidget::paintEvent(event);
}

void RoruRidero::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
}

// Connected in connectPlayer(), so when a message of the video widget arrives here, video() is
// already set.
void RoruRidero::showNotice(const QString &text, int ms)
{
    // A child of the video, so it is drawn over the picture; every message is
    // a widget of its own that deletes itself after its fade.
    auto *toast = new Common::MessageWidget<QWidget>(video(), text, kNoticeSize, ms);
    toast->show();
}
