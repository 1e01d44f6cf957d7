#pragma once

#include "Timeline/AxisPanel.h"

#include <QColor>
#include <QImage>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace TimelineTest {

inline int runProgram(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForStarted(30000) || !process.waitForFinished(120000))
        return -1;
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

// A stereo FLAC at 16 kHz, as the editing page extracts it: a 440 Hz tone
// of toneSeconds at amplitude 1/8, then silenceSeconds of silence.
inline bool makeToneThenSilence(const QString &path, double toneSeconds, double silenceSeconds)
{
    const QString source = QStringLiteral("sine=frequency=440:sample_rate=16000:duration=%1,apad=pad_dur=%2,"
                                          "pan=stereo|c0=c0|c1=c0")
                               .arg(toneSeconds).arg(silenceSeconds);
    return runProgram(QStringLiteral("ffmpeg"),
                      { "-v", "error", "-f", "lavfi", "-i", source, "-c:a", "flac", "-y", path }) == 0;
}

// Our waveform program with the editing page's arguments at 50 px per second.
inline bool makeWaveform(const QString &audio, const QString &png, int width)
{
    return runProgram(QStringLiteral(KESTRANE_BIN_DIR "/audiowaveform"),
                      { "-i", audio, "-o", png, "--pixels-per-second", "50", "-w", QString::number(width),
                        "-h", "128", "--no-axis-labels", "--waveform-color", "4af2a7",
                        "--background-color", "00000000" }) == 0;
}

inline AxisPanel::DialogBlock *block(qint64 key, int start, int end, const QString &text = QString())
{
    auto *b = new AxisPanel::DialogBlock;
    b->key = key;
    b->start = start;
    b->end = end;
    b->text = text;
    return b;
}

inline QString colorAt(const QImage &image, int x, int y)
{
    return QColor(image.pixel(x, y)).name();
}

} // namespace TimelineTest
