#pragma once

#include "MpvTypes.h"

#include <QPoint>
#include <QWidget>
#include <memory>

class MpvWidget;
class QTimer;

namespace Ui {
class PlayerPanel;
}

// The video page of the player facade: the libmpv video widget over a seek
// bar and a control bar (both hidden while the player sits in its page).
// Turns clicks, double clicks, the wheel and Esc on the video into signals
// and volume steps, and keeps bars, labels and buttons in step with the
// video widget. Times passed through are seconds unless named ms.
class Player : public QWidget
{
    Q_OBJECT

public:
    explicit Player(QWidget *parent = nullptr);
    ~Player() override;

    MpvWidget *mpv() const { return m_mpv; }

    void HideOrShowControls(bool hide);
    void Load(const QString &path);
    void seek(int ms);
    void seekRelativeTime(double seconds);
    // The video widget's last playback time, in seconds despite the name.
    double getLastMsecsTime() const;
    void setLastMsecsTime(double seconds);
    int audioPts() const;
    void setRenderOption(const QString &mode);
    void setHwDecEnabled(bool on);
    void setAudio(int id);
    void setSubtitleFile(const QString &path);
    void SetPlayButtonIcon(bool play);
    void SetRemainingLabels(int seconds);

signals:
    void clicked(QPoint pos);
    void doubleClicked();
    void escape();
    void msecsTimeChanged(const QString &text);
    void totalTime(qint64 ms);
    void volumeChanged(int level);
    void playStateChanged(Mpv::PlayState state);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void connectVideoWidget();
    void connectControls();
    void onFileInfoChanged(const Mpv::FileInfo &info);
    void onPlayStateChanged(Mpv::PlayState state);
    void onTimeChanged(int seconds);
    void onSpeedChanged(double speed);
    void retryFileInfo();

    std::unique_ptr<Ui::PlayerPanel> ui;
    MpvWidget *m_mpv = nullptr;
    QTimer *m_clickTimer = nullptr;
    QPoint m_pressPos;
    bool m_leftPressed = false; // a left press not yet released (or taken by a double click)
    Mpv::PlayState m_playState = Mpv::Idle;
    bool m_loadedOnce = false;
    int m_fileInfoRetries = 0;
};
