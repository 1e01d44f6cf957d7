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
// ffprobe in the thread pool, for a browsed or dropped file and for a typed
// one (on Return or when the field is left); only the answer for the file now
// in the field is listed and run, and a file ffprobe cannot read empties the
// list and says why.
class VideoExtractPage : public QWidget
{
    Q_OBJECT

public:
    explicit VideoExtractPage(QWidget *parent = nullptr);
    ~VideoExtractPage() override;

    bool isRunning() const;
    int durationMs() const { return m_durationMs; }
    // The file in the field is being probed; its streams are not listed yet.
    bool isProbing() const { return m_probedPath != m_listedPath; }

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
    void probe(const QString &path);
    void onPathEdited();
    void showProbe(const QString &path, const StreamExtraction::Probe &probe);
    QString failureText(StreamExtraction::Probe::Failure failure) const;

    std::unique_ptr<Ui::VideoExtractPage> ui;
    VideoToolRun *m_run = nullptr;
    QStandardItemModel *m_streamModel = nullptr;
    QList<StreamExtraction::Fields> m_streams;
    StreamExtraction::Fields m_format;
    QString m_baseName;
    QString m_probedPath; // the field's text of the last probe asked for
    QString m_listedPath; // the file whose answer is listed
    StreamExtraction::Probe::Failure m_listedFailure = StreamExtraction::Probe::None;
    int m_durationMs = 0;
    int m_runDurationMs = 0;
    int m_probeSerial = 0;
};
