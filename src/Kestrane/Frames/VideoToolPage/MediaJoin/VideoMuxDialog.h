#pragma once

#include "Media/FFmpegWork.h"

#include <QDialog>
#include <QProcess>

#include <memory>

class DragDropProxy;
class QDropEvent;

namespace Ui {
class VideoMuxDialog;
}

// The "Video Merge" tool: one video, extra audio tracks with their own
// offsets and subtitle tracks put into one MKV or MP4 file by stream copy
// (text subtitles become timed text in MP4). The run is one ffmpeg process of the window's own engine, so
// an output that is one of the inputs is refused and a stopped or failed run
// leaves no partial file. Built once without a parent and kept hidden;
// closing it only hides it, and a run goes on meanwhile.
class VideoMuxDialog : public QDialog
{
    Q_OBJECT

public:
    // Item data of the audio list.
    enum AudioRole { AudioPathRole = 5000, AudioOffsetRole = 5001 };

    explicit VideoMuxDialog(QWidget *parent = nullptr);
    ~VideoMuxDialog() override;

    // Shows the video and proposes the output beside it; empty changes nothing.
    void setInputVideoFile(const QString &path);
    void addAudioFile(const QString &path);
    // Does not look at the container; its callers do.
    void addSubtitleFile(const QString &path);
    // Sets the offset of one audio row and its note; -60000 to 60000 ms.
    void setAudioOffset(int row, int offsetMs);
    // The list Start runs now: the fields as they are, a relative output
    // resolved against the video's folder.
    QStringList muxArguments() const;
    bool isRunning() const { return m_work->isRunning(); }

private slots:
    void on_mkvRadio_toggled(bool checked);
    void on_mp4Radio_toggled(bool checked);
    void on_browseVideoButton_clicked();
    void on_addAudioButton_clicked();
    void on_setAudioOffsetButton_clicked();
    void on_removeAudioButton_clicked();
    void on_clearAudioButton_clicked();
    void on_addSubtitleButton_clicked();
    void on_removeSubtitleButton_clicked();
    void on_clearSubtitleButton_clicked();
    void on_browseOutputButton_clicked();
    void on_startMuxButton_clicked();
    void on_stopButton_clicked();

    void onFFmpegWorkStarted();
    void onFFmpegWorkOutputed(FFmpegWork::OutputType type, const QString &content);
    void onFFmpegWorkFinished(int exitCode, QProcess::ExitStatus exitStatus);

private:
    void init();
    void onDropped(QDropEvent *event);
    void appendLog(const QString &text);

    std::unique_ptr<Ui::VideoMuxDialog> ui;
    FFmpegWork *m_work = nullptr;
    DragDropProxy *m_dropProxy = nullptr;
};
