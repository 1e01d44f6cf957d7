/*
 * Wraps one video widget in a control panel: its signals update the slider, labels, icons and
 * notices, while buttons, sliders and wheel turn user input into requests to it. The seek bar and
 * volume slider also take the values the widget reports back, written without their change signal
 * so that a report does not become a new request. Length, speed and volume are read from the
 * widget when needed rather than kept here. The first load enables the play button and the notices
 * for speed and subtitles.
 */
#include "Player.h"

#include "MpvWidget.h"
#include "Util.h"
#include "ui_PlayerPanel.h"

#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMouseEvent>
#include <QTimer>
#include <QWheelEvent>

namespace {
// The last speed shown, one value for every player of the process.
double g_lastSpeedShown = 1.0;

// Together with the limit below, retries stretch over about ten seconds: 20 times 500 ms.
constexpr int kFileInfoRetryMs = 500;
// A file without a length is asked again while the video surface comes up;
// a stream that never reports one must not be asked forever.
constexpr int kMaxFileInfoRetries = 20;
constexpr int kNoticeMs = 1000;
}

Player::Player(QWidget *parent)
    : QWidget(parent), ui(new Ui::PlayerPanel)
{
    ui->setupUi(this);
    // The dark background of the style sheet, on a widget subclass.
    setAttribute(Qt::WA_StyledBackground);
    // The button row stays hidden until HideOrShowControls(false) is called.
    ui->playbackLayoutWidget->hide();
    m_clickTimer = new QTimer(this);
    m_clickTimer->setSingleShot(true);
    // A single click is reported only once the double-click interval has run out, because a double
    // click stops this timer first. The position sent is that of the press, not of the release.
    connect(m_clickTimer, &QTimer::timeout, this, [this] {
        m_clickTimer->stop();
        emit clicked(m_pressPos);
        m_pressPos = QPoint(0, 0);
    });
    // The video widget is created by setupUi, so this and both connect calls have to come after
    // it.
    m_mpv = ui->mpvFrame;
    connectVideoWidget();
    connectControls();
}

Player::~Player() = default;

void Player::connectVideoWidget()
{
    connect(m_mpv, &MpvWidget::chaptersChanged, this, [this](const QList<Mpv::Chapter> &chapters) {
        QList<int> ticks;
        for (const Mpv::Chapter &c : chapters)
            ticks.append(c.time);
        ui->seekBar->setTicks(ticks);
    });
    connect(m_mpv, &MpvWidget::fileInfoChanged, this, &Player::onFileInfoChanged);
    connect(m_mpv, &MpvWidget::playStateChanged, this, &Player::onPlayStateChanged);
    connect(m_mpv, &MpvWidget::timeChanged, this, &Player::onTimeChanged);
    connect(m_mpv, &MpvWidget::msecsTimeChanged, this, &Player::msecsTimeChanged);
    connect(m_mpv, &MpvWidget::volumeChanged, this, [this](int v) {
        emit volumeChanged(v);
        // A plain setValue would fire valueChanged, which is wired to Volume, and send the
        // reported level back as a new request.
        ui->volumeSlider->setValueNoSignal(v);
    });
    connect(m_mpv, &MpvWidget::speedChanged, this, &Player::onSpeedChanged);
    connect(m_mpv, &MpvWidget::subtitleVisibilityChanged, this, [this](bool on) {
        // Changes that arrive before the first load, such as initial settings, show no notice.
        if (m_loadedOnce)
            m_mpv->ShowText(on ? tr("Subtitles visible") : tr("Subtitles hidden"), kNoticeMs);
    });
    connect(m_mpv, &MpvWidget::muteChanged, this, [this](bool muted) {
        ui->muteButton->setIcon(QIcon(muted ? QStringLiteral(":/img/default_mute.svg")
                                            : QStringLiteral(":/img/default_unmute.svg")));
        m_mpv->ShowText(muted ? tr("Muted") : tr("Unmuted"), kNoticeMs);
    });
}

void Player::connectControls()
{
    connect(ui->seekBar, &QSlider::valueChanged, this, [this](int v) {
        const double length = m_mpv->fileInfo().length;
        // Slider position to whole seconds: with a maximum of 1000 and a length of 120 s, position
        // 250 gives 30. The cast to double keeps the division from truncating to 0.
        const int target = int(double(v) / ui->seekBar->maximum() * length);
        m_mpv->Seek(m_mpv->Relative(target), true, false);
    });
    connect(ui->rewindButton, &QPushButton::clicked, m_mpv, &MpvWidget::Rewind);
    connect(ui->previousButton, &QPushButton::clicked, this, [this] { m_mpv->seekRelativeTime(-10); });
    connect(ui->nextButton, &QPushButton::clicked, this, [this] { m_mpv->seekRelativeTime(10); });
    connect(ui->playButton, &QPushButton::clicked, this, [this] { m_mpv->PlayPause(QString()); });
    connect(ui->muteButton, &QPushButton::clicked, this, [this] { m_mpv->Mute(!m_mpv->isMuted()); });
    connect(ui->volumeSlider, &QSlider::valueChanged, this, [this](int v) { m_mpv->Volume(v, true); });
}

void Player::onFileInfoChanged(const Mpv::FileInfo &info)
{
    const double length = info.length;
    // Without a length, playback goes back to normal speed; the check on the current speed avoids
    // a needless request.
    if (length == 0 && m_mpv->speed() != 1)
        m_mpv->Speed(1);
    ui->seekBar->setTracking(int(length));
    SetRemainingLabels(int(length));
    if (length <= 0 && !m_mpv->isOpenGLInited()) {
        // The surface is not ready yet: ask for the file information again
        // later, without touching play or pause, a bounded number of times.
        if (m_playState > 0 && m_fileInfoRetries < kMaxFileInfoRetries) {
            ++m_fileInfoRetries;
            QTimer::singleShot(kFileInfoRetryMs, this, &Player::retryFileInfo);
        }
    }
    if (length > 0)
        emit totalTime(qint64(length * 1000));
}

// Playback may have stopped during the delay, so the state is read afresh from the widget before
// asking again.
void Player::retryFileInfo()
{
    if (m_mpv->playState() > 0)
        m_mpv->LoadFileInfo();
}

void Player::onPlayStateChanged(Mpv::PlayState state)
{
    // Stored before the signal goes out. Listeners run before the controls below are updated, so
    // they may still see the old icon and enabled states.
    m_playState = state;
    emit playStateChanged(state);
    switch (state) {
    case Mpv::Loaded:
        if (!m_loadedOnce) {
            ui->playButton->setEnabled(true);
            m_loadedOnce = true;
        }
        // Every load gets the full number of retries again, whatever the previous file used up.
        m_fileInfoRetries = 0;
        ui->seekBar->setEnabled(true);
        ui->rewindButton->setEnabled(true);
        // Loading a file also starts it; callers of Load need no separate play request.
        m_mpv->Play();
        SetPlayButtonIcon(false);
        break;
    case Mpv::Playing:
        SetPlayButtonIcon(false);
        break;
    case Mpv::Paused:
    case Mpv::Stopped:
        SetPlayButtonIcon(true);
        break;
    default:
        break;
    }
}

void Player::onTimeChanged(int seconds)
{
    const double length = m_mpv->fileInfo().length;
    // Without a length the bar rests at its start.
    const int position = length > 0 ? int(qBound(0.0, seconds / length, 1.0) * ui->seekBar->maximum())
                                    : ui->seekBar->minimum();
    ui->seekBar->setValueNoSignal(position);
    SetRemainingLabels(seconds);
}

void Player::onSpeedChanged(double speed)
{
    // The value compared is shared by the process, so a player reaching the speed last recorded by
    // another one shows no notice.
    if (speed == g_lastSpeedShown)
        return;
    if (m_loadedOnce)
        m_mpv->ShowText(tr("Speed: %0x").replace(QLatin1String("%0"), QString::number(speed, 'g', 6)),
                        kNoticeMs);
    // Recorded even when the notice was held back before the first load.
    g_lastSpeedShown = speed;
}

// The duration label holds the current position and the remaining label the total length, followed
// by the playing time at the current speed: 600 s at 1.5 adds 400 s in brackets. With a length of
// 0 only the position is shown.
void Player::SetRemainingLabels(int seconds)
{
    const double length = m_mpv->fileInfo().length;
    const double speed = m_mpv->speed();
    if (length == 0) {
        ui->durationLabel->setText(Util::FormatTime(seconds, seconds));
        ui->remainingLabel->hide();
        return;
    }
    ui->remainingLabel->show();
    const int total = int(length);
    ui->durationLabel->setText(Util::FormatTime(seconds, total));
    QString text = Util::FormatTime(total, total);
    // A speed of 0 or below has no playing time; the core keeps it within
    // its range, this guards the division all the same.
    if (speed != 1 && speed > 0) {
        const int atSpeed = int(length / speed);
        text += QStringLiteral("  (%0)").replace(QLatin1String("%0"), Util::FormatTime(atSpeed, atSpeed));
    }
    ui->remainingLabel->setText(text);
}

void Player::HideOrShowControls(bool hide)
{
    ui->seekBar->setVisible(!hide);
    ui->playbackLayoutWidget->setVisible(!hide);
}

void Player::Load(const QString &path)
{
    m_mpv->LoadFile(path);
}

// Takes an absolute position in milliseconds; dividing by 1000.0 keeps the fraction, so 1500
// becomes 1.5 s.
void Player::seek(int ms)
{
    m_mpv->Seek(ms / 1000.0, false, false);
}

void Player::seekRelativeTime(double seconds)
{
    m_mpv->seekRelativeTime(seconds);
}

double Player::getLastMsecsTime() const
{
    return m_mpv->lastPlaybackTime();
}

void Player::setLastMsecsTime(double seconds)
{
    m_mpv->setLastPlaybackTime(seconds);
}

int Player::audioPts() const
{
    return m_mpv->audioPts();
}

// The widget accepts this once and before it is first shown, so callers must set it right after
// creating the player.
void Player::setRenderOption(const QString &mode)
{
    m_mpv->setRenderOption(mode);
}

void Player::setHwDecEnabled(bool on)
{
    // libmpv 2.x knows no "default" decoder; "no" is its software decoding.
    m_mpv->SetOption(QStringLiteral("hwdec"), on ? QStringLiteral("auto") : QStringLiteral("no"));
}

void Player::setAudio(int id)
{
    m_mpv->Aid(id);
}

void Player::setSubtitleFile(const QString &path)
{
    m_mpv->setSubtitleFile(path);
}

// The icon shows what a press will do: true gives the play symbol for a paused or stopped file,
// false the pause symbol.
void Player::SetPlayButtonIcon(bool play)
{
    ui->playButton->setIcon(QIcon(play ? QStringLiteral(":/img/default_play.svg")
                                       : QStringLiteral(":/img/default_pause.svg")));
}

void Player::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        m_pressPos = event->pos();
        m_leftPressed = true;
    }
    QWidget::mousePressEvent(event);
}

void Player::mouseReleaseEvent(QMouseEvent *event)
{
    // A click is a press and a release in about the same place; a drag (a
    // user drawing over the picture) plays nothing.
    if (event->button() == Qt::LeftButton && m_leftPressed) {
        // Cleared on each left release, so a release without its own press here starts no click.
        m_leftPressed = false;
        // With a drag distance of 10, a press at (100,100) released at (104,103) has moved 7 and
        // counts as a click.
        if ((event->pos() - m_pressPos).manhattanLength() < QApplication::startDragDistance())
            m_clickTimer->start(QApplication::doubleClickInterval());
    }
    QWidget::mouseReleaseEvent(event);
}

void Player::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && ui->mpvFrame->geometry().contains(event->pos())) {
        // Qt sends press, release, double click, release. Stopping the timer drops the click of
        // the first release, and clearing the flag keeps the second release from starting another.
        m_clickTimer->stop();
        m_leftPressed = false;
        emit doubleClicked();
        event->accept();
        return;
    }
    // The base handler calls mousePressEvent, so a double click outside the video counts as a
    // further press.
    QWidget::mouseDoubleClickEvent(event);
}

void Player::wheelEvent(QWheelEvent *event)
{
    const int v = m_mpv->volumeLevel();
    // The size of the wheel step is ignored: each event moves the volume by 5, held within 0 and
    // 300, so 298 goes up to 300 and 3 down to 0.
    const int next = event->angleDelta().y() <= 0 ? qMax(v - 5, 0) : qMin(v + 5, 300);
    m_mpv->Volume(next, true);
    // The base class ignores the event, so the parent widget receives it too.
    QWidget::wheelEvent(event);
}

void Player::keyPressEvent(QKeyEvent *event)
{
    // Modifiers are part of the sequence, so Shift+Esc does not match and goes on to the base
    // class like other keys.
    const QKeySequence sequence(int(event->modifiers()) | event->key());
    if (sequence.toString(QKeySequence::PortableText) == QLatin1String("Esc")) {
        emit escape();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

// Under the custom context-menu policy Qt emits the request signal instead of calling this
// handler. Under the default policy the empty body ends the event here, where the base class would
// pass it to the parent.
void Player::contextMenuEvent(QContextMenuEvent *event)
{
    // The facade opens its menu through the custom context-menu request.
    Q_UNUSED(event)
}
