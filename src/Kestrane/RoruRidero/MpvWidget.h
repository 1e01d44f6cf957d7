#pragma once

#include "MpvTypes.h"

#include <QOpenGLWidget>
#include <QStringList>
#include <QtNumeric>

struct mpv_handle;
struct mpv_event;
struct mpv_render_context;

// The video surface of the embedded player: one libmpv core per widget.
// In the "opengl-cb" mode frames are drawn through libmpv's render API into
// this widget's framebuffer; every other mode hands libmpv the native window.
// libmpv's threads only post queued calls into the widget, so every request,
// event and signal runs on the GUI thread. Positions going in are seconds.
class MpvWidget : public QOpenGLWidget
{
    Q_OBJECT

public:
    explicit MpvWidget(QWidget *parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~MpvWidget() override;

    // Once, right after construction and before the widget is first shown.
    void setRenderOption(const QString &mode);
    QString renderOption() const { return m_renderMode; }
    void SetOption(const QString &key, const QString &val);
    void MsgLevel(const QString &level);
    bool isOpenGLInited() const { return m_openGLInited; }
    void HandleErrorCode(int code);

    const Mpv::FileInfo &fileInfo() const { return m_fileInfo; }
    Mpv::PlayState playState() const { return m_playState; }
    int time() const { return m_time; }
    double speed() const { return m_speed; }
    int volumeLevel() const { return m_volume; }
    bool isMuted() const { return m_mute; }
    QString file() const { return m_file; }
    double lastPlaybackTime() const { return m_lastPlaybackTime; }
    void setLastPlaybackTime(double seconds) { m_lastPlaybackTime = seconds; }
    int audioPts() const { return m_audioPts; }
    // True when the last stop was the file playing to its end (not a stop
    // command and not a file that failed to open).
    bool endedAtEndOfFile() const { return m_endedAtEndOfFile; }
    // The property as text; empty when libmpv gives none.
    QString getProperty(const QString &name) const;

    // The time text of a "playback-time" value: [-]hh:mm:ss.zzz, milliseconds
    // truncated, hours with as many digits as they need.
    static QString timeText(double seconds);

    // Lowest and highest factor libmpv accepts for "speed".
    static constexpr double minSpeed = 0.01;
    static constexpr double maxSpeed = 100.0;

public slots:
    void LoadFile(const QString &file);
    bool PlayFile(const QString &file);
    void setSubtitleFile(const QString &file);
    // The external subtitle track re-added after every load.
    QString subtitleFile() const { return m_subtitleFile; }
    void AddSubtitleTrack(const QString &file);

    void Play();
    void Pause();
    void PlayPause(const QString &fileIfStopped);
    void StopUnload();
    void Rewind();
    void Seek(double pos, bool relative = false, bool osd = false);
    int Relative(int second);
    void seekRelativeTime(double seconds);
    void FrameStep();
    void FrameBackStep();
    void startABLoop(double a, double b);
    void stopABLoop();

    void Speed(double factor);
    void incSpeed10();
    void decSpeed10();
    void doubleSpeed();
    void halveSpeed();
    void normalSpeed();

    void Volume(int level, bool osd = false);
    void setMpvVolume(int level);
    void Mute(bool on);
    void Aid(int id);

    void setRotate(int degrees);
    void ShowSubtitles(bool on);
    void Screenshot(bool withSubs);
    void ScreenshotTemplate(const QString &t);
    void ScreenshotDirectory(const QString &d);

    void LoadFileInfo();
    void ShowText(const QString &text, int duration);

signals:
    void playStateChanged(Mpv::PlayState state);
    void fileInfoChanged(const Mpv::FileInfo &info);
    void trackListChanged(const QList<Mpv::Track> &tracks);
    void chaptersChanged(const QList<Mpv::Chapter> &chapters);
    void videoParamsChanged(const Mpv::VideoParams &params);
    void audioParamsChanged(const Mpv::AudioParams &params);
    void fileChanging(int time, int length);
    void fileChanged(const QString &file);
    void timeChanged(int seconds);
    void msecsTimeChanged(const QString &text);
    void durationChanged(int seconds);
    void positionChanged(int seconds);
    void volumeChanged(int level);
    void speedChanged(double factor);
    void sidChanged(int id);
    void aidChanged(int id);
    void subtitleVisibilityChanged(bool visible);
    void muteChanged(bool muted);
    void onShowText(const QString &text, int duration);
    void pathChanged(const QString &path);
    void voChanged(const QString &vo);
    void screenshotTemplateChanged(const QString &t);
    void screenshotDirChanged(const QString &d);
    void msgLevelChanged(const QString &level);
    void initializeFinished();
    void tryToGetTime();
    void messageSignal(const QString &text);
    // Playback stands again after a load or the latest seek: the frame shown
    // is the one at the new position.
    void playbackRestarted();

protected:
    bool event(QEvent *e) override;
    void paintEvent(QPaintEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    void initializeGL() override;
    void resizeGL(int w, int h) override;
    void paintGL() override;

private slots:
    void swapped();
    void maybeUpdate();
    void on_mpv_events();

private:
    static void on_update(void *ctx);
    static void on_wakeup(void *ctx);
    static void *get_proc_address(void *ctx, const char *name);

    bool callbackMode() const;
    void OpenFile(const QString &file);
    void handle_mpv_event(mpv_event *event);
    void handlePropertyChange(mpv_event *event);
    // Whether a restart read now is the landing of the latest seek.
    bool restartIsOfLatestSeek() const;
    void updateVolumeLevel();
    void setPlayState(Mpv::PlayState state);
    void setFile(const QString &file);
    void setScreenshotTemplate(const QString &t);
    void setScreenshotDir(const QString &d);

    void commandSync(const QStringList &args);
    void commandAsync(const QStringList &args);
    void seekAsync(const QStringList &args);
    void setFlagAsync(const char *name, bool on);
    void setDoubleAsync(const char *name, double value);
    double doubleProperty(const char *name) const;
    QString stringProperty(const char *name) const;

    mpv_handle *m_mpv = nullptr;
    mpv_render_context *m_renderContext = nullptr;
    double m_devicePixelRatio = 1.0;
    Mpv::PlayState m_playState = Mpv::Idle;
    Mpv::FileInfo m_fileInfo;
    QString m_file;
    QString m_screenshotTemplate;
    QString m_screenshotDir;
    QString m_msgLevel;
    double m_speed = 1.0;
    int m_time = 0;
    int m_lastSecond = 0;
    int m_volume = 100;
    int m_audioTrackId = 0;
    int m_subtitleTrackId = 0;
    double m_lastPlaybackTime = 0;
    bool m_subtitleVisible = true;
    bool m_mute = false;
    QString m_subtitleFile;
    bool m_openGLInited = false;
    QString m_renderMode;
    int m_audioPts = 0;
    bool m_paused = false;
    double m_aoVolume = -1; // -1 until the audio output reports one
    double m_mpvVolume = 100;
    bool m_endedAtEndOfFile = false;
    // Seeks sent whose command libmpv has not answered yet.
    int m_seeksUntaken = 0;
    // Where the latest absolute seek goes, in seconds; NaN after a relative
    // one, whose landing is not known beforehand.
    double m_seekTarget = qQNaN();
    QString m_pendingFile; // opened before the render context existed
};
