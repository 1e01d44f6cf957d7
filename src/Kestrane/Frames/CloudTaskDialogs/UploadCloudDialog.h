#pragma once

#include <QDialog>
#include <QJsonDocument>
#include <QString>

#include <memory>

class QButtonGroup;

namespace Ui {
class UploadCloudDialog;
}

// Where the editing page's loaded subtitle and video go while no cloud task
// is open: a new task (the subtitle optionally uploaded first, so that the
// service's creation page can take it over) or one of the user's existing
// tasks (the subtitle optionally uploaded to it). The dialog uploads only
// the subtitle; the opener reads the choice after an accepted run and does
// the rest. GUI thread only; replies that arrive after a close change nothing.
class UploadCloudDialog : public QDialog
{
    Q_OBJECT

public:
    enum OperationMode { CreateNewTask = 0, AttachExistedTask = 1 };
    // Item data of the task list's rows.
    enum TaskRole { TaskIdRole = 1000, TaskStatusRole = 1001 };
    // From this status on a task has started: its subtitle is no longer taken.
    static const int StartedTaskStatus = 5;

    // Either path may be empty; without a video only a new task can be chosen.
    UploadCloudDialog(const QString &subtitleFile, const QString &videoFile, QWidget *parent = nullptr);
    ~UploadCloudDialog() override;

    int operationMode() const { return m_operationMode; }
    // The chosen task (AttachExistedTask only).
    int attachedTaskId() const { return m_attachedTaskId; }
    // What the service named the uploaded subtitle (CreateNewTask only);
    // empty when no subtitle was uploaded.
    QString subtitleFileMd5() const { return m_subtitleFileMd5; }

public slots:
    void reject() override;

private slots:
    void on_createNewRadio_toggled(bool checked);
    void on_attachExistedRadio_toggled(bool checked);
    void on_taskList_itemSelectionChanged();
    void on_okButton_clicked();
    void on_closeButton_clicked();

private:
    void init();
    void updateUploadSubCheckbox();
    void fillTaskList(const QJsonDocument &reply);
    int selectedRow() const;
    void startSubtitleUpload();
    // Each upload has its serial; a close moves it on, so a late reply
    // is recognised as stale even while the dialog still exists.
    bool isCurrentUpload(quint64 serial) const { return m_uploading && serial == m_uploadSerial; }
    void onSubtitleUploaded(const QJsonDocument &reply);
    void onSubtitleUploadFailed();

    std::unique_ptr<Ui::UploadCloudDialog> ui;
    QButtonGroup *m_modeGroup = nullptr;
    const QString m_subtitleFile;
    const QString m_videoFile;
    int m_operationMode = CreateNewTask;
    int m_attachedTaskId = -1;
    QString m_subtitleFileMd5;
    bool m_uploading = false;
    quint64 m_uploadSerial = 0;
};
