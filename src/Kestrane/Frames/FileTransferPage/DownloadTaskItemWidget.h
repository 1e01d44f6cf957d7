/*
 * Declares a widget for one download that keeps a guarded pointer to its task and a plain pointer
 * to its list item, and owns neither.
 */
#pragma once

#include "Core/LocalStorage.h"
#include "Transfer/DownloadTask.h"

#include <QPointer>
#include <QWidget>

#include <memory>

class QListWidgetItem;

namespace Ui {
class DownloadTaskItemWidget;
}

// One row of the download lists: shows a DownloadTask (owned by the
// transfer page) and forwards the user's buttons to it.
class DownloadTaskItemWidget : public QWidget
{
    Q_OBJECT

public:
    using DownloadData = LocalStorage::DownloadTaskItem;

    // The task must not be null, because the constructor connects to its signals.
    explicit DownloadTaskItemWidget(DownloadTask *task, QWidget *parent = nullptr);
    ~DownloadTaskItemWidget() override;

    // Returns null once the task has been deleted.
    DownloadTask *task() const { return m_task; }
    // The item is only stored for the caller, so whoever deletes it must not use
    // attachedListItem() afterwards.
    void setAttachedListItem(QListWidgetItem *item) { m_item = item; }
    QListWidgetItem *attachedListItem() const { return m_item; }
    void setDownloadData(const DownloadData &data, bool restored = false);
    DownloadData downloadData() const;
    void start();
    void pause();
    // Fills all three values, with zeros when the task is gone.
    void updateDownloadProgress(qint64 *speed, qint64 *received, qint64 *total);

signals:
    void downloadCompleted();
    void removeRequested();
    void openRequested(const QString &path);

private slots:
    void on_startPauseButton_clicked();
    void on_removeButton_clicked();
    void on_viewFileButton_clicked();
    void on_openFileButton_clicked();

private:
    void updateForState();

    std::unique_ptr<Ui::DownloadTaskItemWidget> ui;
    QPointer<DownloadTask> m_task;
    QListWidgetItem *m_item = nullptr;
};
