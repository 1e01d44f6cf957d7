#pragma once

#include <QObject>
#include <QPointer>

class QAbstractButton;
class QLineEdit;
class QSlider;
class QWidget;
class RoruRidero;

// The transport bar under the picture: the play button's state and tool
// tip, the position slider, the time and frame displays and the volume
// pop-up's placement, kept in step with the player's signals. Line tracking
// and the A-B loop are the player sync's part. Owns nothing it is given.
class PagePlayerControls : public QObject
{
    Q_OBJECT

public:
    struct Widgets
    {
        QAbstractButton *playPauseButton = nullptr;
        QSlider *videoTracker = nullptr;
        QLineEdit *videoTimeEdit = nullptr;
        QLineEdit *videoFrameEdit = nullptr;
        QAbstractButton *volumeButton = nullptr;
        QWidget *volumePopup = nullptr;
    };

    PagePlayerControls(RoruRidero *player, const Widgets &widgets, QObject *parent = nullptr);

    // "hh:mm:ss,zzz" of a millisecond count taken as a time of day.
    static QString timeText(qint64 ms);
    // Top-left of the volume pop-up: centred over the button, its bottom
    // 5 px above the button's top (all in global coordinates).
    static QPoint volumePopupPosition(const QPoint &buttonTopLeft, int buttonWidth, const QSize &popupSize);

public slots:
    // Nothing while the button is disabled (no video yet).
    void on_playPauseButton_clicked();
    void onPaused(bool paused);
    void onVideoPlayed();
    void onVideoTimeChanged();
    void onVideoStopped();
    void on_videoTracker_sliderReleased();
    void on_volumeButton_clicked();

private:
    void refreshTimeDisplays();
    void setPlayButtonState(bool paused);

    QPointer<RoruRidero> m_player;
    Widgets m_widgets;
};
