#include "ListenRecordDialog.h"

#include "Core/FileHelper.h"
#include "Widgets/DragDropProxy.h"
#include "Widgets/VolumeWidget.h"
#include "ui_ListenRecordDialog.h"

#include <QCloseEvent>
#include <QDir>
#include <QDropEvent>
#include <QFileDialog>
#include <QMessageBox>
#include <QMimeData>
#include <QShortcut>
#include <QStyle>
#include <QTime>
#include <QUrl>
#include <QWheelEvent>

namespace {

const QString kZeroTimes = QStringLiteral("00:00:00,000/00:00:00,000");
const QSize kVolumeSize(40, 100);

QString clockText(qint64 ms)
{
    return QTime(0, 0).addMSecs(int(ms)).toString(QStringLiteral("hh:mm:ss,zzz"));
}

} // namespace

ListenRecordDialog::ListenRecordDialog(QWidget *parent)
    : QDialog(parent), ui(new Ui::ListenRecordDialog)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint
                   | Qt::WindowCloseButtonHint);
    setStyleSheet(FileHelper::readFromFile(QStringLiteral(":/qss/listen_record.qss")));

    const int half = height() / 2;
    ui->splitter->setSizes({half, half});

    connectPlayer();

    ui->playPauseButton->setCheckable(true);
    ui->playPauseButton->setEnabled(false);

    ui->videoTracker->setMouseTracking(true);
    ui->videoTracker->setEnabled(false);
    connect(ui->videoTracker, &QSlider::sliderMoved, ui->videoPlayer, qOverload<int>(&RoruRidero::seek));
    connect(ui->videoTracker, &TrackSlider::onHover, ui->videoPlayer,
            [this](int x, int value, const QPoint &tipPos, const QPoint &pos) {
                ui->videoPlayer->onTimeSliderHover(x, value, tipPos, pos);
            });

    // Set before connecting, so that no speed is set at construction.
    ui->speedComboBox->setCurrentText(QStringLiteral("1.0"));
    connect(ui->speedComboBox, &QComboBox::currentTextChanged, this,
            [this](const QString &text) { ui->videoPlayer->setSpeed(text.toDouble()); });

    ui->volumeButton->installEventFilter(this);
    m_volumeWidget = new VolumeWidget(this);
    m_volumeWidget->setFixedSize(kVolumeSize);
    m_volumeWidget->hide();
    connect(ui->videoPlayer, &RoruRidero::volumeChanged, m_volumeWidget, &VolumeWidget::setVolume);
    connect(m_volumeWidget, &VolumeWidget::volumeChanged, this, [this](int v) {
        ui->videoPlayer->setVolume(v);
        ui->volumeButton->setProperty("mute", v == 0);
        ui->volumeButton->style()->unpolish(ui->volumeButton);
        ui->volumeButton->style()->polish(ui->volumeButton);
    });

    buildShortcuts();
    updateShortcuts();

    auto *drops = new DragDropProxy(this);
    drops->setProxy(this);
    connect(drops, &DragDropProxy::dropTriggered, this, [this](QDropEvent *event) {
        const QList<QUrl> urls = event->mimeData()->urls();
        if (!urls.isEmpty())
            openDroppedFile(urls.first().toLocalFile());
    });
}

ListenRecordDialog::~ListenRecordDialog() = default;

void ListenRecordDialog::connectPlayer()
{
    RoruRidero *player = ui->videoPlayer;
    player->setCheckNotice(true, 500);
    connect(player, &RoruRidero::played, this, &ListenRecordDialog::onVideoPlayed);
    connect(player, &RoruRidero::stopped, this, &ListenRecordDialog::onVideoStopped);
    connect(player, &RoruRidero::timeChanged, this, &ListenRecordDialog::onVideoTimeChanged);
    connect(player, qOverload<bool>(&RoruRidero::pause), this, &ListenRecordDialog::onPaused);
    connect(player, &RoruRidero::clicked, this, &ListenRecordDialog::on_playPauseButton_clicked);
    connect(player, &RoruRidero::openFile, this, [this] {
        const QString file = QFileDialog::getOpenFileName(this, tr("video file"));
        if (!file.isEmpty())
            ui->videoPlayer->open(QDir::toNativeSeparators(file));
    });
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
        m_bindings.append({row.key, shortcut, row.action});
    }
}

void ListenRecordDialog::updateShortcuts()
{
    for (const ShortcutBinding &binding : qAsConst(m_bindings)) {
        // One key per shortcut object: the last non-empty sequence wins.
        const QStringList parts = GlobalSettings::instance()->setting(binding.key).split(QLatin1Char(';'));
        for (const QString &part : parts) {
            if (!part.isEmpty())
                binding.shortcut->setKey(QKeySequence::fromString(part, QKeySequence::PortableText));
        }
    }
}

void ListenRecordDialog::openDroppedFile(const QString &path)
{
    if (path.isEmpty() || !(FileHelper::isVideoFile(path) || FileHelper::isAudioFile(path)))
        return;
    ui->videoPlayer->open(QDir::toNativeSeparators(path));
    ui->videoPlayer->setCurrentIndex(1);
}

void ListenRecordDialog::onVideoPlayed()
{
    ui->playPauseButton->setEnabled(true);
    ui->videoTracker->setEnabled(true);
    ui->videoTracker->setRange(0, int(ui->videoPlayer->totalTime()));
    const bool paused = ui->videoPlayer->isPaused();
    ui->playPauseButton->setChecked(!paused);
    ui->playPauseButton->setToolTip(paused ? tr("play") : tr("pause"));
}

void ListenRecordDialog::onPaused(bool paused)
{
    ui->playPauseButton->setEnabled(true);
    ui->playPauseButton->setChecked(!paused);
    ui->playPauseButton->setToolTip(paused ? tr("play") : tr("pause"));
}

void ListenRecordDialog::onVideoStopped()
{
    ui->playPauseButton->setChecked(false);
    ui->videoTracker->setValue(0);
    ui->videoTracker->setEnabled(false);
    ui->videoTimeEdit->setText(kZeroTimes);
}

void ListenRecordDialog::onVideoTimeChanged()
{
    if (ui->videoTracker->isSliderDown())
        return;
    const qint64 current = ui->videoPlayer->currentTime();
    ui->videoTracker->setValue(int(current));
    ui->videoTimeEdit->setText(QStringLiteral("%1/%2").arg(clockText(current),
                                                           clockText(ui->videoPlayer->totalTime())));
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
    const QPoint buttonTopLeft = ui->volumeButton->mapToGlobal(QPoint(0, 0));
    const int left = buttonTopLeft.x() + (ui->volumeButton->width() - m_volumeWidget->width()) / 2;
    const int top = buttonTopLeft.y() - m_volumeWidget->height() - 5;
    m_volumeWidget->move(left, top);
    m_volumeWidget->setVisible(m_volumeWidget->isHidden());
}

void ListenRecordDialog::on_clearButton_clicked()
{
    if (QMessageBox::question(this, QString(), tr("Are you sure to clear?"), QMessageBox::Yes | QMessageBox::No)
        == QMessageBox::Yes)
        ui->recordEdit->clear();
}

void ListenRecordDialog::on_exportToFileButton_clicked()
{
    const QString path = QFileDialog::getSaveFileName(this, tr("Export to file"), QString(),
                                                      tr("Text file (*.txt);;all files (*.*)"));
    if (!path.isEmpty())
        exportTranscriptToFile(path);
}

bool ListenRecordDialog::exportTranscriptToFile(const QString &path)
{
    QString text = ui->recordEdit->toPlainText();
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    if (!FileHelper::writeToFile(path, text.toUtf8())) {
        // The transcript is the user's typing: it stays until it is saved.
        QMessageBox::warning(this, tr("Export to file"),
                             tr("The transcript could not be written to %1. It has been kept; "
                                "choose another file.").arg(QDir::toNativeSeparators(path)));
        return false;
    }
    if (ui->clearCheck->isChecked())
        ui->recordEdit->clear();
    return true;
}

void ListenRecordDialog::on_exportToEditorButton_clicked()
{
    emit textLoadRequested(ui->recordEdit->toPlainText());
    if (ui->clearCheck->isChecked())
        ui->recordEdit->clear();
    close();
}

bool ListenRecordDialog::eventFilter(QObject *watched, QEvent *event)
{
    // The wheel over the volume button turns the open pop-up's volume.
    if (watched == ui->volumeButton && event->type() == QEvent::Wheel && m_volumeWidget->isVisible()) {
        if (auto *slider = m_volumeWidget->findChild<QSlider *>())
            QCoreApplication::sendEvent(slider, event);
    }
    return QDialog::eventFilter(watched, event);
}

void ListenRecordDialog::closeEvent(QCloseEvent *event)
{
    hide();
    event->ignore();
}
