#pragma once

#include <QDialog>
#include <QJsonDocument>
#include <QString>

#include <functional>
#include <memory>

namespace Ui {
class TaskCloudFileDialog;
}

// Shows the subtitle and video the service holds for one cloud task. It
// saves the task's original lines itself; video uploads and downloads are
// asked for by signal and done by the page.
class TaskCloudFileDialog : public QDialog
{
    Q_OBJECT

public:
    // Asks where the subtitle goes (`suggestedName` as the start); empty
    // for no save.
    using SavePathChooser = std::function<QString(QWidget *parent, const QString &suggestedName)>;

    TaskCloudFileDialog(int taskId, QWidget *parent = nullptr);
    ~TaskCloudFileDialog() override;

    // Replaces the file chooser of the subtitle save (the default asks the user).
    void setSavePathChooser(SavePathChooser chooser) { m_savePathChooser = std::move(chooser); }

signals:
    void downloadVideo(const QString &url, const QString &localFile, int taskId);
    void uploadVideo(int taskId, int createType);
    // A subtitle save ended, written or not (a failure is also shown).
    void subtitleSaved(const QString &path, bool ok);

private slots:
    void on_subtitleDownloadButton_clicked();
    void on_videoUploadButton_clicked();
    void on_videoDownloadButton_clicked();

private:
    void asyncQuery();
    void displayInfo(const QJsonDocument &reply);
    void saveSubtitle(const QJsonDocument &reply);

    std::unique_ptr<Ui::TaskCloudFileDialog> ui;
    int m_taskId;
    QString m_srtName;
    QString m_videoName;
    QString m_videoUrl;
    SavePathChooser m_savePathChooser;
};
