#pragma once

#include <QDialog>
#include <QJsonObject>
#include <QString>

#include <memory>

class LocalStorage;

namespace Ui {
class VideoDownloadOptionDialog;
}

// Asks where an opened cloud task's video comes from: a download of the
// video the service holds, or a file already on this computer (the upload
// that sent it, a finished download of it, or the file chosen last time for
// the task are offered). It shows the cloud video's name, size and upload
// time as the service reports them, and downloads nothing: the caller reads
// the answer after an Accepted run and acts on it.
class VideoDownloadOptionDialog : public QDialog
{
    Q_OBJECT

public:
    enum Action { DownloadCloudVideo = 0, UseSelectedFile = 1 };

    // Asks the service about the task's video at once; the reply fills the
    // dialog in place. `storage` (not owned) defaults to the program's store.
    explicit VideoDownloadOptionDialog(int taskId, QWidget *parent = nullptr, LocalStorage *storage = nullptr);
    ~VideoDownloadOptionDialog() override;

    int action() const { return m_action; }
    // The service's address of the video; empty until (and unless) it answered.
    QString cloudVideoUrl() const { return m_cloudVideoUrl; }
    // The video's size as the service gave it; 0 when it gave none.
    qint64 cloudVideoSize() const { return m_cloudVideoSize; }
    // Taken at OK: the field's text for a download, the combo's for a local file.
    QString downloadVideoFilePath() const { return m_downloadVideoFilePath; }
    QString selectedVideoFilePath() const { return m_selectedVideoFilePath; }

private slots:
    void on_downloadRadio_toggled(bool checked);
    void on_selectedVideoRadio_toggled(bool checked);
    void on_browseDownloadButton_clicked();
    void on_browseSelectedButton_clicked();
    void on_okButton_clicked();
    void on_closeButton_clicked();

private:
    void init();
    void showCloudVideo(const QJsonObject &info);
    void offerCandidate(const QString &file);
    LocalStorage *storage() const;

    std::unique_ptr<Ui::VideoDownloadOptionDialog> ui;
    int m_taskId;
    LocalStorage *m_storage;
    int m_action = DownloadCloudVideo;
    QString m_cloudVideoUrl;
    qint64 m_cloudVideoSize = 0;
    // The service's file name reduced to its last component, for the save dialog.
    QString m_cloudFileName;
    QString m_downloadVideoFilePath;
    QString m_selectedVideoFilePath;
};
