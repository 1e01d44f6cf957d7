#include "ListenRecordDialog.h"
#include "ui_ListenRecordDialog.h"

#include "Core/FileHelper.h"
#include "RoruRidero/RoruRidero.h"
#include "Widgets/DragDropProxy.h"
#include "Widgets/VolumeWidget.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QDropEvent>
#include <QFileDialog>
#include <QMessageBox>
#include <QMimeData>
#include <QShortcut>
#include <QSlider>
#include <QStyle>
#include <QTime>
#include <QUrl>
#include <QWheelEvent>

namespace {
constexpr int kNoticeIntervalMs = 500;
const QSize kVolumePopupSize(40, 100);
constexpr int kVolumePopupGap = 5;
const char kMuteProperty[] = "mute";

QString zeroTimes()
{
    return QStringLiteral("00:00:00,000/00:00:00,000");
}

// A time of day from milliseconds; clips run shorter than a day.
QString timeText(qint64 ms)
{
    return QTime(0, 0).addMSecs(int(qBound<qint64>(0, ms, 24 * 3600 * 1000 - 1)))
        .toString(QStringLiteral("hh:mm:ss,zzz"));
}

void repolish(QWidget *widget)
{
    widget->style()->unpolish(widget);
    widget->style()->polish(widget);
}
} // namespace

ListenRecordDialog::ListenRecordDialog(QWidget *parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::ListenRecordDialog>())
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint
                   | Qt::WindowCloseButtonHint);
    setStyleSheet(FileHelper::readFromFile(QStringLiteral(":/qss/listen_record.qss")));

    const int half = height() / 2;
    ui->splitter->setSizes({half, half});

    ui->videoPlayer->setCheckNotice(true, kNoticeIntervalMs);
    connectPlayer();

    ui->playPauseButton->setCheckable(true);
    ui->playPauseButton->setEnabled(false);

    ui->videoTracker->setMouseTracking(true);
    ui->videoTracker->setEnabled(false);
    connect(ui->videoTracker, &QSlider::sliderMoved, ui->videoPlayer, qOverload<int>(&RoruRidero::seek));
    connect(ui->videoTracker, &TrackSlider::onHover, ui->videoPlayer, &RoruRidero::onTimeSliderHover);

    // Chosen before the connection, so the player keeps its own speed until
    // the user picks one.
    ui->speedComboBox->setCurrentText(QStringLiteral("1.0"));
    connect(ui->speedComboBox, &QComboBox::currentTextChanged, this, [this](const QString &text) {
        bool ok = false;
        const double speed = text.toDouble(&ok);
        if (ok)
            ui->videoPlayer->setSpeed(speed);
    });

    buildVolumePopup();
    buildShortcuts();

    m_dropProxy = new DragDropProxy(this);
    m_dropProxy->setProxy(this);
    connect(m_dropProxy, &DragDropProxy::dropTriggered, this, &ListenRecordDialog::onDropped);
}

ListenRecordDialog::~ListenRecordDialog() = default;

void ListenRecordDialog::connectPlayer()
{
    RoruRidero *player = ui->videoPlayer;
    connect(player, &RoruRidero::played, this, &ListenRecordDialog::onVideoPlayed);
    connect(player, &RoruRidero::stopped, this, &ListenRecordDialog::onVideoStopped);
    connect(player, &RoruRidero::timeChanged, this, &ListenRecordDialog::onVideoTimeChanged);
    connect(player, qOverload<bool>(&RoruRidero::pause), this, &ListenRecordDialog::onPaused);
    connect(player, &RoruRidero::clicked, this, &ListenRecordDialog::on_playPauseButton_clicked);
    connect(player, &RoruRidero::openFile, this, &ListenRecordDialog::chooseVideoFile);
}

void ListenRecordDialog::buildVolumePopup()
{
    ui->volumeButton->installEventFilter(this);
    m_volumePopup = new VolumeWidget(this);
    m_volumePopup->setFixedSize(kVolumePopupSize);
    m_volumePopup->hide();
    connect(ui->videoPlayer, &RoruRidero::volumeChanged, m_volumePopup, &VolumeWidget::setVolume);
    connect(m_volumePopup, &VolumeWidget::volumeChanged, this, &ListenRecordDialog::onVolumeChosen);
}

void ListenRecordDialog::buildShortcuts()
{
    RoruRidero *player = ui->videoPlayer;
    const struct {
        GlobalSettings::SettingKey key;
        std::function<void()> action;
    } rows[] = {
        {GlobalSettings::PlayPause, [this] { on_playPauseButton_clicked(); }},
        {GlobalSettings::ForwardOneSecond, [player] { player->seekRelativeTime(1); }},
        {GlobalSettings::BackwardOneSecond, [player] { player->seekRelativeTime(-1); }},
        {GlobalSettings::ForwardThreeSecond, [player] { player->seekRelativeTime(3); }},
        {GlobalSettings::BackwardThreeSecond, [player] { player->seekRelativeTime(-3); }},
    };
    for (const auto &row : rows) {
        auto *shortcut = new QShortcut(this);
        connect(shortcut, &QShortcut::activated, this, row.action);
        m_shortcuts.append({row.key, shortcut, row.action});
    }
    updateShortcuts();
}

void ListenRecordDialog::updateShortcuts()
{
    GlobalSettings *settings = GlobalSettings::instance();
    for (const ShortcutBinding &binding : qAsConst(m_shortcuts)) {
        binding.shortcut->setKey(QKeySequence());
        const QStringList parts = settings->setting(binding.key).split(QLatin1Char(';'));
        for (const QString &part : parts) {
            if (!part.isEmpty())
                binding.shortcut->setKey(QKeySequence::fromString(part, QKeySequence::PortableText));
        }
    }
}

QString ListenRecordDialog::chooseVideoFileName()
{
    return QFileDialog::getOpenFileName(this, tr("video file"));
}

QString ListenRecordDialog::chooseExportFileName()
{
    return QFileDialog::getSaveFileName(this, tr("Export to file"), QString(),
                                        tr("Text file (*.txt);;all files (*.*)"));
}

void ListenRecordDialog::chooseVideoFile()
{
    const QString path = chooseVideoFileName();
    if (!path.isEmpty())
        openInPlayer(path);
}

void ListenRecordDialog::onDropped(QDropEvent *event)
{
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.isEmpty())
        return;
    const QString path = urls.first().toLocalFile();
    if (path.isEmpty() || !(FileHelper::isVideoFile(path) || FileHelper::isAudioFile(path)))
        return;
    openInPlayer(path);
}

void ListenRecordDialog::openInPlayer(const QString &path)
{
    // The video page is shown first: the player loads into its video surface,
    // which exists only once that page has been shown.
    ui->videoPlayer->setCurrentIndex(0);
    ui->videoPlayer->open(QDir::toNativeSeparators(path));
}

void ListenRecordDialog::onVolumeChosen(int volume)
{
    ui->videoPlayer->setVolume(volume);
    ui->volumeButton->setProperty(kMuteProperty, volume == 0);
    repolish(ui->volumeButton);
}

void ListenRecordDialog::showPlayState(bool paused)
{
    ui->playPauseButton->setChecked(!paused);
    ui->playPauseButton->setToolTip(paused ? tr("play") : tr("pause"));
}

void ListenRecordDialog::onVideoPlayed()
{
    ui->playPauseButton->setEnabled(true);
    ui->videoTracker->setEnabled(true);
    ui->videoTracker->setRange(0, int(qMin<qint64>(ui->videoPlayer->totalTime(), INT_MAX)));
    showPlayState(ui->videoPlayer->isPaused());
}

void ListenRecordDialog::onPaused(bool paused)
{
    ui->playPauseButton->setEnabled(true);
    showPlayState(paused);
}

void ListenRecordDialog::onVideoStopped()
{
    ui->playPauseButton->setChecked(false);
    ui->videoTracker->setValue(0);
    ui->videoTracker->setEnabled(false);
    ui->videoTimeEdit->setText(zeroTimes());
}

void ListenRecordDialog::onVideoTimeChanged()
{
    if (ui->videoTracker->isSliderDown())
        return;
    const qint64 now = ui->videoPlayer->currentTime();
    ui->videoTracker->setValue(int(qMin<qint64>(now, INT_MAX)));
    ui->videoTimeEdit->setText(QStringLiteral("%1/%2").arg(timeText(now), timeText(ui->videoPlayer->totalTime())));
}

void ListenRecordDialog::on_playPauseButton_clicked()
{
    ui->playPauseButton->setEnabled(true);
    ui->videoPlayer->playPause();
    ui->videoPlayer->setCurrentIndex(0);
    ui->playPauseButton->setChecked(!ui->videoPlayer->isPaused());
}

void ListenRecordDialog::on_stopButton_clicked()
{
    ui->videoPlayer->stopUnload();
}

void ListenRecordDialog::on_dec3sButton_clicked()
{
    ui->videoPlayer->seekRelativeTime(-3);
}

void ListenRecordDialog::on_dec1sButton_clicked()
{
    ui->videoPlayer->seekRelativeTime(-1);
}

void ListenRecordDialog::on_add1sButton_clicked()
{
    ui->videoPlayer->seekRelativeTime(1);
}

void ListenRecordDialog::on_add3sButton_clicked()
{
    ui->videoPlayer->seekRelativeTime(3);
}

void ListenRecordDialog::on_volumeButton_clicked()
{
    QWidget *button = ui->volumeButton;
    const QPoint topLeft = button->mapToGlobal(QPoint(0, 0));
    m_volumePopup->move(topLeft.x() + (button->width() - m_volumePopup->width()) / 2,
                        topLeft.y() - m_volumePopup->height() - kVolumePopupGap);
    m_volumePopup->setVisible(m_volumePopup->isHidden());
}

void ListenRecordDialog::on_clearButton_clicked()
{
    if (QMessageBox::question(this, QString(), tr("Are you sure to clear?"), QMessageBox::Yes | QMessageBox::No)
        == QMessageBox::Yes)
        ui->recordEdit->clear();
}

void ListenRecordDialog::on_exportToFileButton_clicked()
{
    const QString path = chooseExportFileName();
    if (path.isEmpty())
        return;
    QString text = ui->recordEdit->toPlainText();
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    // The typed text is the user's only copy: when it cannot be written it
    // stays in the editor, whatever the clear box says.
    if (!FileHelper::writeToFile(path, text.toUtf8())) {
        QMessageBox::warning(this, tr("Export to file"),
                             tr("The transcript could not be written to %1. It is kept here; "
                                "choose another file.")
                                 .arg(QDir::toNativeSeparators(path)));
        return;
    }
    clearAfterExport();
}

void ListenRecordDialog::on_exportToEditorButton_clicked()
{
    emit textLoadRequested(ui->recordEdit->toPlainText());
    clearAfterExport();
    close();
}

void ListenRecordDialog::clearAfterExport()
{
    if (ui->clearCheck->isChecked())
        ui->recordEdit->clear();
}

bool ListenRecordDialog::eventFilter(QObject *watched, QEvent *event)
{
    // The wheel over the button turns the volume while the pop-up is open.
    if (watched == ui->volumeButton && event->type() == QEvent::Wheel && m_volumePopup->isVisible()) {
        if (auto *slider = m_volumePopup->findChild<QSlider *>())
            QApplication::sendEvent(slider, event);
    }
    return QDialog::eventFilter(watched, event);
}

void ListenRecordDialog::closeEvent(QCloseEvent *event)
{
    // The window lives for the whole run; closing keeps the transcript and
    // lets playback go on.
    event->ignore();
    hide();
}
