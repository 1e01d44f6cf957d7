#pragma once

#include <QMap>
#include <QObject>
#include <QProcess>
#include <QSize>
#include <QStringList>
#include <QVariant>

class ProcessRunner;

// Media facts through ffprobe (static mediaInfo, which blocks and so runs in
// the thread pool or a tool without windows), and a runner for one ffmpeg
// argument list that turns ffmpeg's progress lines into a fraction 0..1 (GUI
// thread only).
class MediaTool : public QObject
{
    Q_OBJECT

public:
    enum KnownAttribute {
        ProbeOutput = 0,        // QString: ffprobe's whole answer, or a failure text
        FormatName = 1,         // QString
        Duration = 2,           // int, ms
        HasVideo = 3,           // bool
        HasAudio = 4,           // bool
        VariableFrameRate = 5,  // bool (video only)
        BitRate = 6,            // int, bits per second
        VideoBitRate = 7,       // int; BitRate when no video stream states one
        AudioBitRate = 8,       // int; 160000 when no audio stream states one
        Width = 9,              // int (video only)
        Height = 10,            // int (video only)
        SampleAspectRatio = 11, // float, 1.0 when absent, unknown or near 1 (video only)
        DisplayAspectRatio = 12, // QString such as "16:9" (video only)
        FrameRate = 13          // QString "num/den" or "num" such as "30000/1001", "25" (first video stream;
                                // absent when ffprobe states none)
    };
    Q_ENUM(KnownAttribute)

    explicit MediaTool(QObject *parent = nullptr);
    ~MediaTool() override;

    // Blocks for as long as ffprobe runs (up to 30 s to start, 30 s to end).
    static QMap<KnownAttribute, QVariant> mediaInfo(const QString &path);
    // The same summary from ffprobe's JSON text (or anything else).
    static QMap<KnownAttribute, QVariant> summarizeProbeOutput(const QString &output);
    // Widens the frame by the ratio and rounds the width down to an even number.
    static QSize adjustFrameSizeForSar(const QSize &size, float sampleAspectRatio);

    // Stores the list; an "-t SECONDS" in it sets the expected duration.
    void setArguments(const QStringList &arguments);
    void start();
    void stop(); // kills a running ffmpeg and waits up to 3000 ms
    bool isRunning() const;
    qint64 expectedDuration() const { return m_expectedDuration; }

signals:
    void progress(float fraction);
    void completed(int exitCode, QProcess::ExitStatus exitStatus);

private:
    void onErrorLines(const QString &lines);
    void onProgress(qint64 timeMs);

    ProcessRunner *m_runner;
    QStringList m_arguments;
    qint64 m_expectedDuration = -1;
};
