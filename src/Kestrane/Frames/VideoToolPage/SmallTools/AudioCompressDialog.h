#pragma once

#include "Media/FFmpegWork.h"

#include <QColor>
#include <QStringList>
#include <QWidget>

#include <memory>

namespace Ui {
class AudioCompressDialog;
}

// Turns one audio file into a video: a plain picture of one colour and a
// chosen size for as long as the sound lasts, a subtitle burnt in when one
// is given, H.264 4:2:0 with the sound as AAC at the source's bit rate. The
// sound is probed in the thread pool when Start is pressed and the run goes
// to the window's own encoder engine; Start is ignored from then until the
// closing line, which every end writes. The user's subtitle is never handed
// to ffmpeg (a UTF-8 copy in the cache folder is), and the output is never
// the audio's or the subtitle's file.
class AudioCompressDialog : public QWidget
{
    Q_OBJECT

public:
    explicit AudioCompressDialog(QWidget *parent = nullptr);
    ~AudioCompressDialog() override;

    // From Start to the closing line, the probe included.
    bool isRunning() const { return m_probing || m_ffmpegWork->isRunning(); }
    const FFmpegWork *work() const { return m_ffmpegWork; }

    // NAME_BlankVideo.mp4 beside the audio, with native separators.
    static QString outputPathFor(const QString &audio);
    // "color=c=#rrggbb:s=WxH": the colour without its transparency, and
    // ":d=SECONDS" for a known length of sound. The encoder holds pictures
    // back, so an endless source overshoots "-shortest" by a second or two.
    static QString colorSource(const QColor &color, int width, int height, int durationMs = 0);
    // The run's ffmpeg arguments; `subtitleCopy` empty for none, the audio
    // bit rate in bit/s (kept in whole kbit/s).
    static QStringList compressArguments(const QString &colorSource, const QString &audio,
                                         const QString &subtitleCopy, int audioBitRate, const QString &output);

signals:
    // After the closing line: true for "Compress completed.".
    void runFinished(bool success);

protected:
    void paintEvent(QPaintEvent *event) override;

private slots:
    void on_audioFileEdit_textChanged(const QString &text);
    void on_audioBrowseButton_clicked();
    void on_subtitleBrowseButton_clicked();
    void on_outputFileBrowseButton_clicked();
    void on_startCompressButton_clicked();
    void on_stopCompressButton_clicked();

private:
    struct Run
    {
        QString audio;
        QString subtitle;
        QString output;
        QColor color;
        int width = 0;
        int height = 0;
        QStringList confirmed; // existing outputs the user let go
    };

    void probeAndRun(const Run &run);
    void onAudioProbed(const Run &run, int audioBitRate, int durationMs);
    void onFFmpegWorkOutputed(FFmpegWork::OutputType type, const QString &content);
    void onFFmpegWorkFinished(int exitCode, QProcess::ExitStatus exitStatus);
    void appendLog(const QString &text);
    void endRun(bool success);

    std::unique_ptr<Ui::AudioCompressDialog> ui;
    FFmpegWork *m_ffmpegWork;
    QString m_lastOutput;
    int m_probeSerial = 0;
    bool m_probing = false;
};
