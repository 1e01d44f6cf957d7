#pragma once

#include "MpvTypes.h"

#include <QPoint>
#include <QWidget>

#include <functional>
#include <map>

class MpvWidget;
class Player;
class QLabel;
class QMenu;
class QPushButton;
class QStackedWidget;
class VideoFrameInfo;

// The player widget that the pages embed: an open-file page until a video
// shows, then the video. Times crossing this interface are milliseconds,
// except relative seeks (whole seconds) and the last playback time (seconds).
// timeChanged() is throttled by setCheckNotice while playing;
// intensiveTimeChanged(ms) follows every update. A file that plays to its
// end is loaded again and held paused at its start.
// The video page (the libmpv core and its OpenGL surface) is made when a
// video is first opened or shown: an OpenGL widget anywhere in the window
// makes the whole window draw through OpenGL, which maps the GL driver (with
// Mesa's software renderer, LLVM) before any video. Settings given before
// then are kept and applied when it is made.
class RoruRidero : public QWidget
{
    Q_OBJECT

public:
    enum AspectRatioMode { IgnoreAspectRatio, KeepAspectRatio, KeepAspectRatioByExpanding };

    explicit RoruRidero(QWidget *parent = nullptr);
    ~RoruRidero() override;

    QSize sizeHint() const override { return QSize(640, 480); }

    void open(const QString &path);
    void close();
    void forceClose();
    bool isOpen() const { return m_open; }
    bool isPlaying() const { return m_playState == Mpv::Playing; }
    bool isPaused() const { return m_playState == Mpv::Paused; }
    bool isStopped() const { return m_playState == Mpv::Stopped; }

    void playPause();
    void play();
    void pause();
    void onPause();
    void stopUnload();
    void seekRelativeTime(qint64 seconds);
    void setLastMsecsTime(double seconds);
    qint64 currentTime() const { return m_currentTime; }
    qint64 totalTime() const { return m_totalTime; }
    int audioPts() const;

    void playRange(qint64 start, qint64 end);
    void stopPlayRange();
    bool isPlayRangeActive() const { return m_rangeActive; }
    void setRepeatTimeRange(qint64 a, qint64 b);
    void stopRepeatTime();

    void forwardOneFrame();
    void backwardOneFrame();
    void forwardOneFrame_LongPress();
    void backwardOneFrame_LongPress();
    void forwardFrames(int n);
    void backwardFrames(int n);
    void forwardOneKeyFrame();
    void backwardOneKeyFrame();
    VideoFrameInfo *getVideoFrameInfo() const { return m_frameInfo; }
    bool isHasFrameInfo() const;
    QString getCurrentFrameNumText();

    void incSpeed10();
    void decSpeed10();
    void doubleSpeed();
    void halveSpeed();
    void normalSpeed();
    void setSpeed(double factor);
    void setRotate(int degrees);
    void setAudio(int track);
    void setVolume(int v);
    void setSubtitleFile(const QString &path);
    void toggoleSubtitleEnabled(bool on);
    void screenShot(bool withSubtitles);
    void setScreenShotPath(const QString &path);
    void setScreenShotName(const QString &name);
    void setHwDecEnabled(bool on);
    void setCheckNotice(bool on, qint64 intervalMs);
    void setCurrentIndex(int index);
    void setDragFileText(const QString &text);
    QMenu *menu() const { return m_menu; }
    void showControls(bool hide);
    bool isFullScreen() const;

    void setCharset(const QString &charset);
    void setAspectRatioMode(int mode);

    // The parts below, for tests and the benchmarks. player() and mpv() make
    // the video page when no video was opened yet (tests set options on it
    // first); hasVideoPage() asks without making it.
    Player *player();
    MpvWidget *mpv();
    bool hasVideoPage() const { return m_player != nullptr; }
    int currentPageIndex() const;

    // Milliseconds of a "[-]hh:mm:ss.zzz" time text of any number of hour
    // digits; false when the text is not of that form.
    static bool parseTimeText(const QString &text, qint64 *ms);

public slots:
    void seek(int ms);
    void seek();
    void toggleFullScreen();
    void volumeChange(int v);
    void onTimeSliderHover(int pos, int value, QPoint point_pos, QPoint last_mouse_pos);
    void onTimeSliderLeave();

signals:
    void timeChanged();
    void intensiveTimeChanged(qint64 ms);
    void playRangeTimeChanged(qint64 ms);
    void playRangeEnded();
    void played();
    void stopped();
    void pause(bool paused);
    void volumeChanged(int level);
    void openFile();
    void clicked();
    // A seek (or a load) has landed: a screenshot now shows the new position.
    // libmpv seeks in the background, so a shot right after seek() is still
    // of the old frame.
    void seekLanded();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // Settings kept until the video page exists, applied in this order.
    enum class Deferred { RenderOption, HwDec, Volume, Speed, Rotate, SubtitleFile, SubtitleVisible,
                          ScreenshotPath, ScreenshotName };

    Player *ensurePlayer();
    // The video widget, or null while there is no video page.
    MpvWidget *video() const;
    void whenPlayer(Deferred what, std::function<void(Player *)> call);
    void makeConnections();
    void connectPlayer();
    void forwardSeekLanded(MpvWidget *video);
    void setCurrentTime(qint64 ms);
    void setTotalTime(qint64 ms);
    void onPlayStateChanged(Mpv::PlayState state);
    void onPlay();
    void reloadAfterEnd();
    void stepByTable(double target, double from);
    double lastPlaybackSeconds() const;
    void leaveFullScreen();
    void showNotice(const QString &text, int ms);

    VideoFrameInfo *m_frameInfo = nullptr;
    QMenu *m_menu = nullptr;
    Player *m_player = nullptr;
    QPushButton *m_openButton = nullptr;
    QLabel *m_hintLabel = nullptr;
    QWidget *m_openPage = nullptr;
    QStackedWidget *m_stack = nullptr;

    bool m_open = false;
    QString m_file;
    qint64 m_currentTime = 0;
    qint64 m_totalTime = 0;
    bool m_noticeCheck = false;
    qint64 m_noticeInterval = 0;
    qint64 m_lastNoticeTime = 0;
    bool m_rangeActive = false;
    qint64 m_rangeStart = 0;
    qint64 m_rangeEnd = 0;
    Mpv::PlayState m_playState = Mpv::Idle;
    std::map<Deferred, std::function<void(Player *)>> m_deferred;
    double m_speedBeforeVideo = 1.0; // what the speed steps start from until then
    bool m_loadedOnce = false;
    bool m_pauseAfterReload = false;
    bool m_forceClosed = false;
};
