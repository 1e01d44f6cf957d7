#pragma once

#include <QStringList>
#include <QWidget>

#include <memory>

class VideoToolRun;

namespace Ui {
class VideoFastStartDialog;
}

// Rewrites MP4 and MOV files one after another without re-encoding, so that
// each file's index comes first and a player can start before the whole
// file has arrived. Each output goes beside its input as NAME_faststart.EXT.
// A batch takes the list as it stood at Process; Process meanwhile is
// ignored, and Stop lets the current file end and runs no further one.
class VideoFastStartDialog : public QWidget
{
    Q_OBJECT

public:
    explicit VideoFastStartDialog(QWidget *parent = nullptr);
    ~VideoFastStartDialog() override;

    void addFile(const QString &path);
    void addDir(const QString &folder);
    bool isProcessing() const { return m_processing; }
    // NAME_faststart.EXT beside the input, the suffix in its own case.
    static QString outputPathFor(const QString &input);

signals:
    // The batch ran to its end (not after a stop); the files that failed.
    void batchFinished(const QStringList &failedFiles);

private slots:
    void on_addDirButton_clicked();
    void on_addFileButton_clicked();
    void on_removeButton_clicked();
    void on_clearButton_clicked();
    void on_processButton_clicked();
    void on_stopButton_clicked();

private:
    // Dropped MP4 and MOV files, and those anywhere inside dropped folders.
    void addDropped(const QStringList &paths);
    void startNextTask();
    void onRunFinished(bool success);

    std::unique_ptr<Ui::VideoFastStartDialog> ui;
    VideoToolRun *m_run = nullptr;
    QStringList m_batch;
    QStringList m_failed;
    int m_currentIndex = -1;
    bool m_processing = false;
};
