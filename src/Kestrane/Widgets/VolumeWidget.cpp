#include "VolumeWidget.h"
#include "ui_VolumeWidget.h"

#include "SliderTrackerStyle.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWheelEvent>

namespace {
constexpr int VolumeLimit = 300;
}

VolumeWidget::VolumeWidget(QWidget *parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::VolumeWidget>())
{
    ui->setupUi(this);
    setWindowFlags(Qt::FramelessWindowHint | Qt::Tool);
    setFixedSize(35, 113);
    // Lets the owner's style sheet paint the pop-up's background.
    setAttribute(Qt::WA_StyledBackground);
    ui->volumeSlider->installEventFilter(this);
    ui->volumeSlider->setRange(0, 100);
    // Through the name connection this shows 25% and reports it, before any
    // owner is connected.
    ui->volumeSlider->setValue(m_volume);
    // A proxy owns its base style, so it gets a base of its own: over the
    // slider's current style it would delete the application's style with
    // this pop-up.
    auto *style = new SliderTrackerStyle(nullptr);
    style->setParent(ui->volumeSlider);
    ui->volumeSlider->setStyle(style);
}

VolumeWidget::~VolumeWidget() = default;

void VolumeWidget::showVolume(int volume)
{
    ui->labelVolumeSize->setText(QString::number(volume) + QLatin1Char('%'));
}

void VolumeWidget::incVolume()
{
    m_volume = qMin(m_volume + 1, VolumeLimit);
    showVolume(m_volume);
    emit volumeChanged(m_volume);
}

void VolumeWidget::decVolume()
{
    m_volume = qMax(m_volume - 1, 0);
    showVolume(m_volume);
    emit volumeChanged(m_volume);
}

void VolumeWidget::setVolume(int volume)
{
    if (volume <= 100) {
        const QSignalBlocker blocker(ui->volumeSlider);
        ui->volumeSlider->setValue(volume);
    }
    showVolume(volume);
    m_volume = volume;
}

void VolumeWidget::on_volumeSlider_valueChanged(int value)
{
    m_volume = value;
    showVolume(value);
    emit volumeChanged(value);
}

bool VolumeWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui->volumeSlider) {
        if (event->type() == QEvent::FocusOut)
            hide();
        else if (event->type() == QEvent::KeyPress && blockKeyPress) {
            event->accept();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void VolumeWidget::showEvent(QShowEvent *event)
{
    QApplication::setActiveWindow(this);
    ui->volumeSlider->setFocus(Qt::OtherFocusReason);
    QWidget::showEvent(event);
}

void VolumeWidget::wheelEvent(QWheelEvent *event)
{
    if (!rect().contains(event->position().toPoint()) || !ui->volumeSlider->isVisible())
        return;
    QApplication::sendEvent(ui->volumeSlider, event);
    if (maxVolume <= 100 || m_volume < 100)
        return;
    const int steps = (event->angleDelta().y() / 8) / 15;
    m_volume = qMin(m_volume + steps, VolumeLimit);
    showVolume(m_volume);
    emit volumeChanged(m_volume);
}
