#pragma once

#include <QWidget>
#include <memory>

namespace Ui {
class VolumeWidget;
}

// The frameless volume pop-up of the players. The slider covers 0..100; the
// volume itself reaches 300 through the wheel (when maxVolume allows it) or
// incVolume. Changes made here are reported by volumeChanged; setVolume takes
// the player's value back without reporting it. Hides when the slider loses
// the focus.
class VolumeWidget : public QWidget
{
    Q_OBJECT

public:
    explicit VolumeWidget(QWidget *parent = nullptr);
    ~VolumeWidget() override;

    void incVolume();
    void decVolume();
    int volume() const { return m_volume; }

    int maxVolume = 100;        // the wheel goes above 100 only when this is larger
    bool blockKeyPress = false; // when true the slider ignores keys

public slots:
    void setVolume(int volume);

signals:
    void volumeChanged(int volume);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private slots:
    void on_volumeSlider_valueChanged(int value);

private:
    void showVolume(int volume);

    std::unique_ptr<Ui::VolumeWidget> ui;
    int m_volume = 25;
};
