#pragma once

#include "Core/GlobalSettings.h"

#include <QList>
#include <QObject>

#include <functional>

class QLineEdit;
class QPushButton;
class QShortcut;
class QWidget;
class RoruRidero;
class TrackSlider;
class VolumeWidget;

// The player bar of the tool windows that embed a RoruRidero: play and pause,
// stop, steps of one and three seconds, the seek bar with its time tip, the
// time display, the volume pop-up and the five player shortcuts of the
// settings. It wires the window's own widgets; the window keeps them.
// Parented to the window, whose child the pop-up and the shortcuts become.
class PlayerBar : public QObject
{
    Q_OBJECT

public:
    struct Widgets
    {
        RoruRidero *player = nullptr;
        TrackSlider *tracker = nullptr;
        QLineEdit *timeEdit = nullptr;
        QPushButton *playPause = nullptr;
        QPushButton *stop = nullptr;
        QPushButton *back3s = nullptr;
        QPushButton *back1s = nullptr;
        QPushButton *forward1s = nullptr;
        QPushButton *forward3s = nullptr;
        QPushButton *volume = nullptr;
    };
    struct ShortcutBinding
    {
        GlobalSettings::SettingKey key;
        QShortcut *shortcut;
        std::function<void()> action;
    };

    PlayerBar(const Widgets &widgets, QWidget *window);
    // The bar's widgets of a form that uses the common object names.
    template <typename Form> static Widgets formWidgets(const Form *ui)
    {
        return {ui->videoPlayer,  ui->videoTracker, ui->videoTimeEdit, ui->playPauseButton, ui->stopButton,
                ui->dec3sButton,  ui->dec1sButton,  ui->add1sButton,   ui->add3sButton,     ui->volumeButton};
    }

    // Reads the five keys again from the settings: of a value's parts
    // separated by ";", the last non-empty one is in force, and a value with
    // none leaves the key as it was.
    void updateShortcuts();
    const QList<ShortcutBinding> &shortcutBindings() const { return m_bindings; }
    VolumeWidget *volumeWidget() const { return m_volumeWidget; }
    void playPause();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void onPlayed();
    void onPaused(bool paused);
    void onStopped();
    void onTimeChanged();
    void toggleVolume();

    Widgets m_widgets;
    QList<ShortcutBinding> m_bindings;
    VolumeWidget *m_volumeWidget;
};
