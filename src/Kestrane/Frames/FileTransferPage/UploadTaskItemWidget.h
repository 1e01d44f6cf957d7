#pragma once

#include "Core/LocalStorage.h"
#include "Transfer/UploadTask.h"

#include <QPointer>
#include <QWidget>

#include <memory>

class QListWidgetItem;

namespace Ui {
class UploadTaskItemWidget;
}

// One row of the upload lists: shows an UploadTask and forwards the user's
// buttons to it. The task belongs to the transfer page and may outlive the
// row (a row taken out during the service's wait); the row never outlives
// its use of the task.
class UploadTaskItemWidget : public QWidget
{
    Q_OBJECT

public:
    using UploadData = LocalStorage::UploadTaskItem;

    explicit UploadTaskItemWidget(UploadTask *task, QWidget *parent = nullptr);
    ~UploadTaskItemWidget() override;

    UploadTask *task() const { return m_task; }
    void setAttachedListItem(QListWidgetItem *item) { m_item = item; }
    QListWidgetItem *attachedListItem() const { return m_item; }
    void setUploadData(const UploadData &data);
    UploadData uploadData() const;
    static bool isUploadCompleted(const LocalStorage::UploadTaskItem &item) { return UploadTask::isUploadCompleted(item); }

    void start();
    void pause();
    void aiGenerateSubtitle();
    // Refreshes the transfer labels and returns the row's sums (all 0
    // outside uploading and paused).
    void updateUploadProgress(qint64 *speed, qint64 *finished, qint64 *total);

    // The text of a preparation step's report ("%1" the whole percent).
    static QString preparationText(UploadTask::PreparationStep step, float fraction);
    // "--", "hh:mm:ss" or "More than one day".
    static QString leftTimeText(qint64 secondsLeft);

signals:
    void compressCompleted(bool succeeded);
    void uploadCompleted();
    void uploadErrorMaxReached();
    void removeRequested();

private slots:
    void on_startPauseButton_clicked();
    void on_removeButton_clicked();
    void on_viewFileButton_clicked();

private:
    void updateForState();

    std::unique_ptr<Ui::UploadTaskItemWidget> ui;
    QPointer<UploadTask> m_task;
    QListWidgetItem *m_item = nullptr;
};
