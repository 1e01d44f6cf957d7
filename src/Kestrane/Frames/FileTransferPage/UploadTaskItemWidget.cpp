/*
 * Shows one upload task as a row of labels, a progress bar and buttons, and passes the user's
 * start and pause on to the task. The task holds the record and its state; the widget reads them
 * afresh on each change signal and after each action, so it has no copy that could go stale.
 * Preparation progress comes by signal, while transfer figures are fetched only when a caller asks
 * for them. The task pointer is tested before each use outside the constructor, and without a task
 * the row stays as it was.
 */
#include "UploadTaskItemWidget.h"
#include "ui_UploadTaskItemWidget.h"

#include "Core/Common.h"
#include "Core/FileHelper.h"
#include "Transfer/TransferRules.h"

#include <QFileInfo>
#include <QTime>

UploadTaskItemWidget::UploadTaskItemWidget(UploadTask *task, QWidget *parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::UploadTaskItemWidget>())
    , m_task(task)
{
    ui->setupUi(this);
    connect(task, &UploadTask::compressCompleted, this, &UploadTaskItemWidget::compressCompleted);
    connect(task, &UploadTask::uploadCompleted, this, &UploadTaskItemWidget::uploadCompleted);
    connect(task, &UploadTask::uploadErrorMaxReached, this, &UploadTaskItemWidget::uploadErrorMaxReached);
    connect(task, &UploadTask::changed, this, &UploadTaskItemWidget::updateForState);
    // Progress goes straight to the status label without a full refresh. With this widget as
    // context object, the connection ends when the widget is destroyed.
    connect(task, &UploadTask::preparationProgress, this,
            [this](UploadTask::PreparationStep step, float fraction) {
                ui->statusLabel->setText(preparationText(step, fraction));
            });
    // The signals tell only of later changes, so the present state has to be read once here.
    updateForState();
}

// Defined here because destroying the form needs its complete type, which the generated ui header
// supplies.
UploadTaskItemWidget::~UploadTaskItemWidget() = default;

void UploadTaskItemWidget::setUploadData(const UploadData &record)
{
    if (m_task)
        m_task->setUploadData(record);
    updateForState();
}

UploadTaskItemWidget::UploadData UploadTaskItemWidget::uploadData() const
{
    return m_task ? m_task->uploadData() : UploadData();
}

void UploadTaskItemWidget::start()
{
    if (m_task)
        m_task->start();
    // Refreshed here as well, so the row is right after the call whether or not the task signalled
    // a change.
    updateForState();
}

void UploadTaskItemWidget::pause()
{
    if (m_task)
        m_task->pause();
    updateForState();
}

void UploadTaskItemWidget::aiGenerateSubtitle()
{
    if (m_task)
        m_task->aiGenerateSubtitle();
}

QString UploadTaskItemWidget::preparationText(UploadTask::PreparationStep step, float fraction)
{
    // Cut, not rounded: 0.379 shows as 37 and 0.999 as 99, so 100 appears only when the step is
    // really complete.
    const int percent = int(fraction * 100);
    switch (step) {
    case UploadTask::OriginalMd5:
        return tr("Calculating original file MD5 %1% ...").arg(percent);
    case UploadTask::TrialAudioCompression:
        return tr("Compressing trial audio %1% ...").arg(percent);
    case UploadTask::TrialAudioMd5:
        return tr("Calculating trial audio MD5 %1% ...").arg(percent);
    case UploadTask::TrialVideoCompression:
        return tr("Compressing trial video %1% ...").arg(percent);
    case UploadTask::TrialVideoMd5:
        return tr("Calculating trial video MD5 %1% ...").arg(percent);
    case UploadTask::AudioExtraction:
        return tr("Extracting audio %1% ...").arg(percent);
    case UploadTask::ExtractedAudioMd5:
        return tr("Calculating audio MD5 %1% ...").arg(percent);
    case UploadTask::VideoCompression:
        return tr("Compressing video %1% ...").arg(percent);
    case UploadTask::CompressedVideoMd5:
        return tr("Calculating video MD5 %1% ...").arg(percent);
    }
    return QString();
}

QString UploadTaskItemWidget::leftTimeText(qint64 secondsLeft)
{
    // A negative value stands for a time that cannot be told.
    if (secondsLeft < 0)
        return QStringLiteral("--");
    // QTime wraps at midnight, so a full day would read 00:00:00. The longest time shown is 86399
    // seconds as 23:59:59; 3725 seconds reads 01:02:05. The limit also keeps the cast to int below
    // in range.
    if (secondsLeft >= 86400)
        return tr("More than one day");
    return QTime(0, 0).addSecs(int(secondsLeft)).toString(QStringLiteral("hh:mm:ss"));
}

void UploadTaskItemWidget::updateForState()
{
    if (!m_task)
        return;
    const UploadData record = m_task->uploadData();
    ui->taskNameLabel->setText(record.task_name);
    const bool mainSet = !record.upload_main_file.file.isEmpty();
    const bool subSet = !record.upload_sub_file.file.isEmpty();
    // Once a file to upload is known, the size is that of what is sent, main and sub file
    // together: 700 and 50 give 750. Until then the original's size on disk stands in, which is 0
    // if that file no longer exists.
    qint64 size = 0;
    if (mainSet || subSet)
        size = record.upload_main_file.total_size + (subSet ? record.upload_sub_file.total_size : 0);
    else
        size = QFileInfo(record.original_file).size();
    // During a transfer updateUploadProgress replaces this with finished/total; a refresh puts the
    // plain size back until the next figures are fetched.
    ui->sizeLabel->setText(Common::getPrettySize(size));

    // Everything that depends on the state is hidden first and shown again below where it applies,
    // so no case has to know what the previous state had left visible.
    for (QWidget *widget : {static_cast<QWidget *>(ui->progressBar), static_cast<QWidget *>(ui->speedLabel),
                            static_cast<QWidget *>(ui->leftTimeLabel), static_cast<QWidget *>(ui->finishedTimeLabel),
                            static_cast<QWidget *>(ui->startPauseButton)})
        widget->hide();
    const bool transferring = record.task_state == LocalStorage::Uploading || record.task_state == LocalStorage::UploadPaused;
    switch (record.task_state) {
    case LocalStorage::UploadWaitingCompression:
        ui->statusLabel->setText(tr("Waiting to be compressed..."));
        break;
    case LocalStorage::UploadCompressing:
        // Once progress has been reported, the label already holds the current step; writing the
        // first step at 0 percent would set it back on every refresh.
        if (!m_task->hasPreparationProgress())
            ui->statusLabel->setText(preparationText(UploadTask::OriginalMd5, 0));
        break;
    case LocalStorage::UploadCompressionFailed:
        ui->statusLabel->setText(tr("Compressed failed"));
        break;
    case LocalStorage::UploadCompressionInterrupted:
        ui->statusLabel->setText(tr("Compress interrupted"));
        break;
    // No text of its own: the label keeps what it last said.
    case LocalStorage::UploadCompressed:
        break;
    case LocalStorage::Uploading:
        ui->statusLabel->setText(tr("Uploading..."));
        // The checked look means running. Setting it from code does not emit clicked, so the slot
        // below is not triggered.
        ui->startPauseButton->setChecked(true);
        ui->startPauseButton->setToolTip(tr("Pause upload"));
        break;
    case LocalStorage::UploadPaused:
        ui->statusLabel->setText(tr("Upload paused"));
        ui->startPauseButton->setChecked(false);
        ui->startPauseButton->setToolTip(tr("Start upload"));
        break;
    case LocalStorage::Uploaded:
        ui->statusLabel->setText(record.is_flash_upload ? tr("Flash upload") : tr("Upload completed"));
        break;
    case LocalStorage::AiSubtitleRunning:
        ui->statusLabel->setText(tr("AI translating..."));
        break;
    case LocalStorage::AiSubtitleFailed:
        ui->statusLabel->setText(tr("AI translate failed"));
        break;
    case LocalStorage::AiSubtitleDone:
        ui->statusLabel->setText(tr("AI translate successfully"));
        break;
    }
    if (transferring) {
        ui->progressBar->show();
        ui->speedLabel->show();
        ui->leftTimeLabel->show();
        ui->startPauseButton->show();
    }
    if (UploadTask::isUploadCompleted(record)) {
        ui->finishedTimeLabel->show();
        ui->finishedTimeLabel->setText(Common::formatDataTime(record.finished_time));
    }
}

// The three pointers must not be null: they are set to zero before anything else, so a caller
// adding up several rows gets zeros from a row without a task.
void UploadTaskItemWidget::updateUploadProgress(qint64 *speed, qint64 *finished, qint64 *total)
{
    *speed = *finished = *total = 0;
    if (!m_task)
        return;
    // Fetched before the state is looked at, so the caller receives the task's figures even when
    // the labels are left alone.
    m_task->uploadFigures(speed, finished, total);
    const LocalStorage::UploadTaskState state = m_task->state();
    if (state != LocalStorage::Uploading && state != LocalStorage::UploadPaused)
        return;
    ui->sizeLabel->setText(QStringLiteral("%1/%2").arg(Common::getPrettySize(*finished), Common::getPrettySize(*total)));
    ui->speedLabel->setText(QStringLiteral("%1/s").arg(Common::getPrettySize(*speed)));
    ui->leftTimeLabel->setText(leftTimeText(TransferRules::secondsLeft(*speed, *finished, *total)));
    // Scaled to the bar's own maximum, so the range can be changed in the form without touching
    // this code.
    ui->progressBar->setValue(TransferRules::progressValue(*finished, *total, ui->progressBar->maximum()));
}

// Connected by its name when the form is set up; renaming the slot or the button breaks the link
// without a build error.
void UploadTaskItemWidget::on_startPauseButton_clicked()
{
    if (!m_task)
        return;
    // Decided by the task's state and not by the button's checked flag, which the click may
    // already have flipped. The refresh at the end brings the button back in line; in other states
    // a click changes nothing else.
    if (m_task->state() == LocalStorage::Uploading)
        pause();
    else if (m_task->state() == LocalStorage::UploadPaused)
        start();
    updateForState();
}

void UploadTaskItemWidget::on_removeButton_clicked()
{
    // Only reports the wish: the task is neither stopped nor deleted here, which is left to the
    // receiver.
    emit removeRequested();
}

void UploadTaskItemWidget::on_viewFileButton_clicked()
{
    const UploadData record = uploadData();
    // Prefers the file that is uploaded and falls back to the original while no main file is set.
    FileHelper::showInExplorer(record.upload_main_file.file.isEmpty() ? record.original_file : record.upload_main_file.file);
}
