/*
 * Draws one download as a row and passes the user's clicks on. Each change reported by the task
 * leads to updateForState, which reads the task's record afresh and sets texts, buttons and
 * visibility from it. Speed, amount and remaining time are separate: they move only when a caller
 * runs updateDownloadProgress. Start and pause go straight to the task, while removing and opening
 * leave as signals for the owner to carry out. The task is held by a guarded pointer, so it may be
 * deleted before the row.
 */
#include "DownloadTaskItemWidget.h"
#include "ui_DownloadTaskItemWidget.h"

#include "Core/Common.h"
#include "Core/FileHelper.h"
#include "FileTransferPage/UploadTaskItemWidget.h"
#include "Widgets/MessageWidget.h"
#include "Transfer/TransferRules.h"

#include <QFileInfo>

DownloadTaskItemWidget::DownloadTaskItemWidget(DownloadTask *task, QWidget *parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::DownloadTaskItemWidget>())
    , m_task(task)
{
    // setupUi also connects the on_..._clicked slots by object name, so renaming a button or its
    // slot breaks the link without a compile error.
    ui->setupUi(this);
    connect(task, &DownloadTask::downloadCompleted, this, &DownloadTaskItemWidget::downloadCompleted);
    connect(task, &DownloadTask::changed, this, &DownloadTaskItemWidget::updateForState);
    // The task may already hold data, and no signal will report what happened before the
    // connections were made.
    updateForState();
}

// Defined here, where the Ui class is complete; unique_ptr could not delete it from the header,
// which only declares it.
DownloadTaskItemWidget::~DownloadTaskItemWidget() = default;

void DownloadTaskItemWidget::setDownloadData(const DownloadData &record, bool restored)
{
    if (m_task)
        m_task->setDownloadData(record, restored);
    updateForState();
}

DownloadTaskItemWidget::DownloadData DownloadTaskItemWidget::downloadData() const
{
    return m_task ? m_task->downloadData() : DownloadData();
}

void DownloadTaskItemWidget::start()
{
    if (m_task)
        m_task->start();
}

void DownloadTaskItemWidget::pause()
{
    if (m_task)
        m_task->pause();
}

void DownloadTaskItemWidget::updateForState()
{
    if (!m_task)
        return;
    const DownloadData record = m_task->downloadData();
    ui->taskNameLabel->setText(QFileInfo(record.local_file).fileName());
    ui->sizeLabel->setText(Common::getPrettySize(record.total_size));
    const bool finished = record.task_state == LocalStorage::DownloadFinished;
    QString status;
    switch (record.task_state) {
    case LocalStorage::Downloading:
        status = tr("Downloading...");
        break;
    case LocalStorage::DownloadPaused:
        status = tr("Download paused");
        break;
    case LocalStorage::DownloadFinished:
        status = tr("Download finished");
        break;
    }
    // A notice replaces the text chosen from the state: a paused task with Md5Mismatch shows the
    // mismatch, not "Download paused". NoNotice leaves the state's text standing.
    switch (m_task->notice()) {
    case DownloadTask::SideFileLost:
        status = tr("Partial file lost, downloading again from the start");
        break;
    case DownloadTask::Md5Mismatch:
        status = tr("MD5 mismatch, the file was deleted");
        break;
    case DownloadTask::Verifying:
        status = tr("Checking MD5...");
        break;
    case DownloadTask::NoNotice:
        break;
    }
    ui->statusLabel->setText(status);
    // setChecked does not emit clicked, so this cannot run on_startPauseButton_clicked and change
    // the task.
    ui->startPauseButton->setChecked(record.task_state == LocalStorage::Downloading);
    ui->startPauseButton->setToolTip(record.task_state == LocalStorage::Downloading ? tr("Pause download")
                                                                                  : tr("Start download"));
    ui->progressBar->setVisible(!finished);
    ui->speedLabel->setVisible(!finished);
    ui->leftTimeLabel->setVisible(!finished);
    ui->startPauseButton->setVisible(!finished);
    ui->finishedTimeLabel->setVisible(finished);
    if (finished)
        ui->finishedTimeLabel->setText(Common::formatDataTime(record.finished_time));
    // A finished file of another type, such as an archive, gets no open button.
    ui->openFileButton->setVisible(finished
                                   && (FileHelper::isSubtitleFile(record.local_file) || FileHelper::isVideoFile(record.local_file)));
}

// All three pointers must be valid, as they are written before anything else. The zeros mean that
// a caller adding up rows gets nothing from one whose task is gone.
void DownloadTaskItemWidget::updateDownloadProgress(qint64 *speed, qint64 *received, qint64 *total)
{
    *speed = *received = *total = 0;
    if (!m_task)
        return;
    m_task->downloadFigures(speed, received, total);
    ui->sizeLabel->setText(QStringLiteral("%1/%2").arg(Common::getPrettySize(*received), Common::getPrettySize(*total)));
    ui->speedLabel->setText(QStringLiteral("%1/s").arg(Common::getPrettySize(*speed)));
    const qint64 left = TransferRules::secondsLeft(*speed, *received, *total);
    // A negative remainder (no known total) reads as more than a day.
    ui->leftTimeLabel->setText(*speed > 0 && left < 0 ? UploadTaskItemWidget::leftTimeText(86400)
                                                      : UploadTaskItemWidget::leftTimeText(left));
    // Scaled to the bar's own maximum, so the range can be changed in the form without touching
    // this code.
    ui->progressBar->setValue(TransferRules::progressValue(*received, *total, ui->progressBar->maximum()));
}

void DownloadTaskItemWidget::on_startPauseButton_clicked()
{
    if (!m_task)
        return;
    if (m_task->state() == LocalStorage::DownloadPaused)
        m_task->start();
    else
        m_task->pause();
    // A checkable button flips itself when clicked; this sets it back to what the task's state
    // really is.
    updateForState();
}

void DownloadTaskItemWidget::on_removeButton_clicked()
{
    emit removeRequested();
}

void DownloadTaskItemWidget::on_viewFileButton_clicked()
{
    FileHelper::showInExplorer(downloadData().local_file);
}

void DownloadTaskItemWidget::on_openFileButton_clicked()
{
    const QString file = downloadData().local_file;
    // Checked at the click, since the file may have been moved or deleted after the download
    // finished.
    if (QFileInfo::exists(file))
        emit openRequested(file);
    else
        showToastMessage(this, tr("The file does not exist"), QSize(200, 80), 3000);
}
