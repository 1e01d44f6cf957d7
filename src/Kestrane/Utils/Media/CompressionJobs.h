#pragma once

#include "Media/FFmpegContext.h"

#include <QCoreApplication>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

// One task of the compression queue: one video (with an optional subtitle
// to burn in), its kept ranges and its output, held in a job record whose
// other fields keep their defaults. The id stays with the task while rows
// move, so a late report finds the task it belongs to.
struct CompressionTask
{
    enum State { Ready = 0, Compressing = 1, Completed = 2, Error = 3, Stopped = 4 };

    int state = Ready;
    FFmpegContext::Params params;
    quint64 id = 0;

    QString video() const { return params.inputs.isEmpty() ? QString() : params.inputs.first().first; }
    QString subtitle() const { return params.inputs.isEmpty() ? QString() : params.inputs.first().second; }
};

// The queue-wide options as the window holds them and as they are stored
// (one compact JSON object). Field texts are kept as typed: the window
// checks and converts them at Start.
struct CompressionQueueOptions
{
    QString encodeMode; // "abr", "gpu", "2pass", "crf" or empty
    int crfValue = 0;
    bool keepBitRate = false;
    QString videoBitRate; // kb/s as typed
    QString audioBitRate;
    bool keepResolution = false;
    QString videoWidth; // pixels as typed
    QString videoHeight;
    bool watermarkEnabled = false;
    QString extraArgs; // the extra arguments in ArgumentText's form
    bool useAvsEnabled = false;
    bool adEnabled = false;

    QByteArray toJson() const;
    // A missing key gives false, 0 or empty text. False (and the options
    // untouched) for a text that is no JSON object or an empty one.
    bool fromJson(const QByteArray &json);

    static int encodeModeOf(const QString &name);     // FFmpegContext::EncodeMode; -1 for another text
    static QString encodeModeName(int encodeMode);     // "" for another value
};

// What the compression queue needs from its tasks and options, without a
// window: the job a task runs and the checks before a run.
class CompressionJobs
{
    Q_DECLARE_TR_FUNCTIONS(CompressionJobs)

public:
    CompressionJobs() = delete;

    // The job of one task: the task's inputs, output and ranges with the
    // queue-wide values of queueParams (mode, pass, crf, bit rates, size,
    // overlays, AviSynth, advertisement, extra arguments). With keepBitRate
    // or keepResolution the values come from probe, the task video's media
    // summary (0 where it has none). avsFile names the script when the
    // queue uses AviSynth.
    static FFmpegContext::Params jobFor(const FFmpegContext::Params &task, const FFmpegContext::Params &queueParams,
                                        bool keepBitRate, bool keepResolution, const FFmpegContext::MediaInfo &probe,
                                        const QString &avsFile = QString());

    // Sets the bit rates and the frame size that "keep" takes from the
    // source, from probe (0 where it has none); the others stay.
    static void applyProbe(FFmpegContext::Params &job, bool keepBitRate, bool keepResolution,
                           const FFmpegContext::MediaInfo &probe);

    // Why these tasks must not run together, one sentence per fault, naming
    // the rows from 1: two tasks writing one output, or an output that is a
    // queued video or subtitle (however spelled: links and "./" count).
    // Empty when they may run. With onlyRow (from 0), only the faults that
    // involve that row, for a task that joins or is about to start.
    static QStringList outputClashes(const QList<CompressionTask> &tasks, int onlyRow = -1);

    // Why an enabled overlay cannot be used (its picture is missing or
    // unreadable); empty when it can, or when it is disabled.
    static QString overlayFault(const FFmpegContext::Watermark &watermark);

    // A relative output resolved against the video's folder (ffmpeg runs
    // elsewhere, and the engine refuses relative outputs); an absolute or
    // empty one, or one without a video, as it is.
    static QString resolvedOutput(const QString &output, const QString &video);
};
