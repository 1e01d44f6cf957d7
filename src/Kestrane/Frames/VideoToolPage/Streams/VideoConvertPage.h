#pragma once

#include "Media/FormatConversion.h"

#include <QWidget>

#include <memory>

class VideoToolRun;

namespace Ui {
class VideoConvertPage;
}

// The toolbox window that converts one media file into another container,
// codecs, size, frame rate, speed or sound with one ffmpeg run. A typed
// relative output is taken from the video's folder, and an output that is
// the input's own file is refused before anything runs.
class VideoConvertPage : public QWidget
{
    Q_OBJECT

public:
    explicit VideoConvertPage(QWidget *parent = nullptr);
    ~VideoConvertPage() override;

    bool isRunning() const;
    // The list the start button would run now.
    QStringList arguments() const;
    // The duration the progress counts toward: the input's, at the run's speed.
    int expectedDurationMs() const;

public slots:
    void setVideoPath(const QString &path);
    void setOutputSuffix(const QString &suffix);

signals:
    void runFinished(bool success);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private slots:
    void on_browseVideoButton_clicked();
    void on_browseOutputButton_clicked();
    void on_startConvertButton_clicked();
    void on_stopConvertButton_clicked();
    void on_videoSettingCheckBox_clicked(bool checked);
    void on_audioSettingCheckBox_clicked(bool checked);

private:
    void onErrorLines(const QString &lines);
    QString outputPath() const;

    std::unique_ptr<Ui::VideoConvertPage> ui;
    VideoToolRun *m_run = nullptr;
    FormatConversion::Options options() const;

    int m_durationMs = 0;
    FormatConversion::Options m_runOptions; // of the run under way or the last one
};
