#pragma once

#include <QImage>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

class MediaTool;
class ProcessRunner;

// Draws the waveform and the spectrogram of one audio stream for the
// timeline: ffmpeg extracts the stream to FLAC, then audiowaveform and
// ffmpeg draw the two pictures side by side, 50 px per second and 128 px
// high. Every program is found by ProgramLocator. Each start opens a new
// generation; stop() ends every process of the running one at once, and
// reports of an older generation are dropped, so an old picture never
// lands. A program that cannot start counts as a failed step. GUI thread.
class TimelineImageMaker : public QObject
{
    Q_OBJECT

public:
    struct AudioTrack
    {
        int index = 0;     // ffprobe's absolute stream index
        QString codec;
    };

    static constexpr float PixelsPerSecond = 50.0f;
    static constexpr int ImageHeight = 128;

    // audioFolder holds the extracted audio; imageFolder the two pictures.
    TimelineImageMaker(const QString &workFolder, QObject *parent = nullptr);
    ~TimelineImageMaker() override;

    // The audio streams of ffprobe's JSON answer, in order; empty for
    // anything else.
    static QList<AudioTrack> audioTracks(const QString &probeJson);
    // "duration" of the answer's "format" in whole ms; 0 when absent.
    static int probeDuration(const QString &probeJson);
    // The picture width for a duration: 50 px per second, truncated.
    static int imageWidth(int durationMs);
    // The full width, from the first to the last row holding a pixel that is
    // not fully transparent (row 0 alone when none does).
    static QImage cropToVisibleRows(const QImage &image);

    QString audioPath() const;
    QString wavesPath() const;
    QString spectrumPath() const;

    bool isRunning() const { return m_running; }
    int generation() const { return m_generation; }

    // Starts a generation for the stream; false when one runs.
    bool start(const QString &videoPath, int streamIndex, int durationMs);
    // Ends the running generation without a report.
    void stop();

signals:
    // The extraction failed (or was stopped by a new start): no pictures.
    void extractionFailed();
    void wavesImageReady(const QImage &image, float pixelsPerSecond);
    void spectrumImageReady(const QImage &image, float pixelsPerSecond);
    // Both picture steps have reported; the extracted audio is gone.
    void finished(bool wavesOk, bool spectrumOk);

private:
    enum Step { Waves, Spectrum };
    void onExtracted(int generation, int exitCode);
    void startStep(Step step, int width);
    void onStepEnded(int generation, Step step, bool ok);
    // One picture step's end, its picture already handed on when ok.
    void recordReport(Step step, bool ok);
    void dropProcess(QPointer<ProcessRunner> &process);

    QString m_folder;
    MediaTool *m_extractor = nullptr;
    QPointer<ProcessRunner> m_waves;
    QPointer<ProcessRunner> m_spectrum;
    int m_generation = 0;
    bool m_running = false;
    int m_width = 0;
    int m_reports = 0;
    bool m_wavesOk = false;
    bool m_spectrumOk = false;
};
