#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

// Clips for the logo-removal tests, made with the real ffmpeg.
namespace WatermarkTestClips {

// Runs ffmpeg quietly with the arguments; an empty text on success, else its error output.
inline QString ffmpeg(const QStringList &arguments)
{
    QProcess process;
    process.start(QStringLiteral("ffmpeg"), QStringList{QStringLiteral("-v"), QStringLiteral("error"),
                                                        QStringLiteral("-y")} + arguments);
    if (!process.waitForFinished(120000) || process.exitCode() != 0)
        return QString::fromLocal8Bit(process.readAllStandardError()) + process.errorString();
    return QString();
}

// A grey video of the size and length with a sine tone.
inline QString makeClip(const QString &path, const QString &size, int seconds)
{
    return ffmpeg({QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                   QStringLiteral("color=c=gray:size=%1:rate=25:duration=%2").arg(size).arg(seconds),
                   QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                   QStringLiteral("sine=frequency=440:duration=%1").arg(seconds), QStringLiteral("-c:v"),
                   QStringLiteral("libx264"), QStringLiteral("-preset"), QStringLiteral("ultrafast"),
                   QStringLiteral("-pix_fmt"), QStringLiteral("yuv420p"), QStringLiteral("-c:a"),
                   QStringLiteral("aac"), QStringLiteral("-shortest"), path});
}

// The same with the audio stream listed first.
inline QString makeAudioFirstClip(const QString &path, const QString &size, int seconds)
{
    return ffmpeg({QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                   QStringLiteral("sine=frequency=440:duration=%1").arg(seconds), QStringLiteral("-f"),
                   QStringLiteral("lavfi"), QStringLiteral("-i"),
                   QStringLiteral("color=c=gray:size=%1:rate=25:duration=%2").arg(size).arg(seconds),
                   QStringLiteral("-map"), QStringLiteral("0:a"), QStringLiteral("-map"), QStringLiteral("1:v"),
                   QStringLiteral("-c:v"), QStringLiteral("libx264"), QStringLiteral("-preset"),
                   QStringLiteral("ultrafast"), QStringLiteral("-pix_fmt"), QStringLiteral("yuv420p"),
                   QStringLiteral("-c:a"), QStringLiteral("aac"), QStringLiteral("-shortest"), path});
}

} // namespace WatermarkTestClips
