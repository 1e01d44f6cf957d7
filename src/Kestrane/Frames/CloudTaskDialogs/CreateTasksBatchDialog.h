#pragma once

#include "SubTaskEditDialog.h"

#include <QDialog>
#include <QList>
#include <QStringList>
#include <QUrl>

#include <memory>

class QLabel;
class QTableWidgetItem;

namespace Ui {
class CreateTasksBatchDialog;
}

// Creates one major cloud task with its sub tasks in one request, then asks
// for each sub task's video upload by signal and uploads each subtitle, one
// after another in table order. The table is the only store of the sub tasks.
class CreateTasksBatchDialog : public QDialog
{
    Q_OBJECT

public:
    explicit CreateTasksBatchDialog(QWidget *parent = nullptr);
    ~CreateTasksBatchDialog() override;

    // Both do nothing while a run sends the rows: the table is locked then.
    void addTask(const SubTaskEditDialog::SubTaskAttribute &attribute);
    // Local video and subtitle files become rows of their own; anything else is skipped.
    void processAddedFiles(const QList<QUrl> &urls);
    bool isRunning() const { return m_running; }

signals:
    void compressVideoRequested(const QString &taskName, const QString &videoFile, int taskId);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void on_addTaskButton_clicked();
    void on_modifyTaskButton_clicked();
    void on_removeTaskButton_clicked();
    void on_taskTable_itemDoubleClicked(QTableWidgetItem *item);
    void on_createTasksButton_clicked();
    void on_closeButton_clicked();

private:
    void init();
    void showOrHidePlaceholderLabel();
    void uploadForNextTask();
    void finishUploads();
    void setRunning(bool running);
    SubTaskEditDialog::SubTaskAttribute rowAttribute(int row) const;
    QString defaultTaskName() const;

    std::unique_ptr<Ui::CreateTasksBatchDialog> ui;
    QLabel *m_placeholderLabel = nullptr;
    QList<int> m_childTaskIds;
    // From the creation request to the last upload: the rows as they were
    // sent, matched to the service's ids by position.
    bool m_running = false;
    QList<SubTaskEditDialog::SubTaskAttribute> m_runRows;
    int m_currentTaskIndex = 0;
    // Rows the service gave no id, and sub tasks whose subtitle did not go up.
    QStringList m_rowsWithoutId;
    QStringList m_failedSubtitles;
};
