#pragma once

#include <QProcess>
#include <QStringList>
#include <QWidget>

#include <memory>

class OutputGuard;
class ProcessRunner;

namespace Ui {
class ReplaceAudioDialog;
}

// Puts the sound of one file under the picture of a video and writes the
// result to a new file: the video's first picture stream and the other
// file's first sound stream, encoded with ffmpeg's defaults for the output's
// format. One ffmpeg run at a time, in a child process of the window's own;
// Start is disabled while it runs and every end, a program that cannot start
// included, brings the window back to idle with a closing line. The output
// follows the output rules: never an input's file, however it is spelled,
// and in place only after a clean end.
class ReplaceAudioDialog : public QWidget
{
    Q_OBJECT

public:
    explicit ReplaceAudioDialog(QWidget *parent = nullptr);
    ~ReplaceAudioDialog() override;

    bool isRunning() const;
    // NAME_muxed.EXT beside the video (a video without a suffix gives
    // "NAME_muxed."), with native separators.
    static QString outputPathFor(const QString &video);
    // The ffmpeg arguments of a run: absolute inputs, and a relative output
    // taken from the video's folder.
    static QStringList replaceArguments(const QString &video, const QString &audio, const QString &output);

signals:
    // After the closing line: true when the output is in place.
    void runFinished(bool success);

protected:
    void paintEvent(QPaintEvent *event) override;

private slots:
    void on_browseVideoButton_clicked();
    void on_browseAudioButton_clicked();
    void on_browseOutputButton_clicked();
    void on_startButton_clicked();
    void on_stopButton_clicked();

private:
    void setVideo(const QString &path);
    void autoFillOutputFile();
    void startReplace(const QStringList &arguments, const QStringList &confirmed);
    void onErrorLines(const QString &lines);
    void onFinished(int exitCode, QProcess::ExitStatus exitStatus, const QString &errorText);

    std::unique_ptr<Ui::ReplaceAudioDialog> ui;
    ProcessRunner *m_runner;
    std::unique_ptr<OutputGuard> m_guard;
    bool m_started = false; // the running program did start
};
