#pragma once

// Real ffmpeg and ffprobe runs for the encoder tests: clips made from lavfi
// sources and the facts of a finished output.

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QString>
#include <QStringList>

struct ToolRun
{
    int exitCode = -1;
    QByteArray output;
    QByteArray errorOutput;
};

// Runs a program from PATH and waits for it; a program that does not start
// or end in time gives exit code -1.
inline ToolRun runTool(const QString &program, const QStringList &arguments, const QString &workingDirectory = {})
{
    ToolRun run;
    QProcess process;
    if (!workingDirectory.isEmpty())
        process.setWorkingDirectory(workingDirectory);
    process.start(program, arguments);
    process.closeWriteChannel();
    if (!process.waitForStarted(30000) || !process.waitForFinished(180000)) {
        process.kill();
        process.waitForFinished(3000);
        run.errorOutput = process.readAllStandardError();
        return run;
    }
    run.output = process.readAllStandardOutput();
    run.errorOutput = process.readAllStandardError();
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return run;
}

// Makes dir/name with ffmpeg from the arguments (lavfi inputs and codecs);
// a clip that cannot be made stops the whole test.
inline QString makeTestClip(const QString &dir, const QString &name, const QStringList &arguments)
{
    const QString path = QDir(dir).filePath(name);
    const ToolRun run = runTool(QStringLiteral("ffmpeg"),
                                QStringList{QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-y")}
                                    + arguments + QStringList{path});
    if (run.exitCode != 0)
        qFatal("ffmpeg could not make %s: %s", qPrintable(path), run.errorOutput.constData());
    return path;
}

// A lavfi test picture of the size, with a tone unless silent.
inline QStringList lavfiSources(const QString &size, double seconds, bool withAudio)
{
    QStringList arguments{QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                          QStringLiteral("testsrc2=size=%1:rate=10:duration=%2").arg(size).arg(seconds)};
    if (withAudio)
        arguments << QStringLiteral("-f") << QStringLiteral("lavfi") << QStringLiteral("-i")
                  << QStringLiteral("sine=frequency=440:sample_rate=48000:duration=%1").arg(seconds);
    return arguments;
}

struct ProbedMedia
{
    QString videoCodec; // ffprobe's codec_name of the first video stream
    QString audioCodec; // empty without audio
    int width = 0;
    int height = 0;
    int durationMs = 0;
    int sampleRate = 0;
    int channels = 0;
};

inline ProbedMedia probeMedia(const QString &path)
{
    ProbedMedia media;
    const ToolRun run = runTool(QStringLiteral("ffprobe"),
                                {QStringLiteral("-v"), QStringLiteral("quiet"), QStringLiteral("-of"),
                                 QStringLiteral("json"), QStringLiteral("-show_streams"),
                                 QStringLiteral("-show_format"), path});
    const QJsonObject top = QJsonDocument::fromJson(run.output).object();
    media.durationMs = int(
        top.value(QStringLiteral("format")).toObject().value(QStringLiteral("duration")).toString().toDouble() * 1000);
    const QJsonArray streams = top.value(QStringLiteral("streams")).toArray();
    for (const QJsonValue &value : streams) {
        const QJsonObject stream = value.toObject();
        const QString type = stream.value(QStringLiteral("codec_type")).toString();
        if (type == QLatin1String("video") && media.videoCodec.isEmpty()) {
            media.videoCodec = stream.value(QStringLiteral("codec_name")).toString();
            media.width = stream.value(QStringLiteral("width")).toInt();
            media.height = stream.value(QStringLiteral("height")).toInt();
        } else if (type == QLatin1String("audio") && media.audioCodec.isEmpty()) {
            media.audioCodec = stream.value(QStringLiteral("codec_name")).toString();
            media.sampleRate = stream.value(QStringLiteral("sample_rate")).toString().toInt();
            media.channels = stream.value(QStringLiteral("channels")).toInt();
        }
    }
    return media;
}
