#pragma once

#include "Media/StreamExtraction.h"

#include <QWidget>

#include <memory>

class QStandardItemModel;
class VideoToolRun;

namespace Ui {
class VideoExtractPage;
}

// The toolbox window that copies chosen streams of one media file into
// files of their own with one ffmpeg run. The file's streams come from
// ffprobe in the thread pool; only the answer for the file now chosen is
// listed, and a file ffprobe cannot read empties the list and says so.
class VideoExtractPage : public QWidget
{
    Q_OBJECT

public:
    explicit VideoExtractPage(QWidget *parent = nullptr);
    ~VideoExtractPage() override;

    bool isRunning() const;
    int durationMs() const { return m_durationMs; }

public slots:
    void setVideoPath(const QString &path);

signals:
    // The probe answer for that file is on the page (listed, or refused).
    void streamsListed(const QString &path);
    void runFinished(bool success);

protected:
    void paintEvent(QPaintEvent *event) override;

private slots:
    void on_browseVideoButton_clicked();
    void on_subtitleOutputButton_clicked();
    void on_startExtractButton_clicked();
    void on_stopMakingButton_clicked();
    void on_selectAllCheckBox_clicked(bool checked);

private:
    void showProbe(const QString &path, const QString &answer);

    std::unique_ptr<Ui::VideoExtractPage> ui;
    VideoToolRun *m_run = nullptr;
    QStandardItemModel *m_streamModel = nullptr;
    QList<StreamExtraction::Fields> m_streams;
    StreamExtraction::Fields m_format;
    QString m_baseName;
    int m_durationMs = 0;
    int m_runDurationMs = 0;
    int m_probeSerial = 0;
};
