#include "Media/MuxArguments.h"

#include <QDir>
#include <QFileInfo>

#include <cstdlib>

namespace {

// ffmpeg runs in the data folder; a typed relative input names the file the
// window probed, in the program's working folder.
QString absolute(const QString &path)
{
    return path.isEmpty() ? path : QFileInfo(path).absoluteFilePath();
}

} // namespace

QStringList MuxArguments::build(const QString &video, const QList<AudioTrack> &audio, const QStringList &subtitles,
                                const QString &output)
{
    QStringList arguments{QStringLiteral("-i"), absolute(video)};
    for (const AudioTrack &track : audio) {
        if (track.offsetMs > 0)
            arguments << QStringLiteral("-itsoffset") << seconds(track.offsetMs);
        else if (track.offsetMs < 0)
            arguments << QStringLiteral("-ss") << seconds(std::abs(track.offsetMs));
        arguments << QStringLiteral("-i") << absolute(track.path);
    }
    for (const QString &subtitle : subtitles)
        arguments << QStringLiteral("-i") << absolute(subtitle);
    // Each "-map N" takes every stream of input N, the video file's own
    // audio and subtitle streams too.
    const int inputs = 1 + audio.size() + subtitles.size();
    for (int i = 0; i < inputs; ++i)
        arguments << QStringLiteral("-map") << QString::number(i);
    arguments << QStringLiteral("-c:v") << QStringLiteral("copy") << QStringLiteral("-c:a") << QStringLiteral("copy")
              << QStringLiteral("-c:s") << subtitleCodec(output) << QStringLiteral("-y") << output;
    return arguments;
}

QString MuxArguments::subtitleCodec(const QString &output)
{
    // The MP4 family holds text subtitles only as timed text: a copied SRT
    // or ASS stream has no tag there and ffmpeg refuses the whole mux.
    static const QStringList timedTextSuffixes{QStringLiteral("mp4"), QStringLiteral("m4v"), QStringLiteral("mov"),
                                               QStringLiteral("3gp"), QStringLiteral("3g2")};
    const QString suffix = QFileInfo(output).suffix().toLower();
    return timedTextSuffixes.contains(suffix) ? QStringLiteral("mov_text") : QStringLiteral("copy");
}

QString MuxArguments::seconds(int ms)
{
    const float value = float(ms) / 1000.0f;
    return QString::number(double(value), 'g', 6);
}

QString MuxArguments::resolveOutput(const QString &output, const QString &video)
{
    if (output.isEmpty() || QFileInfo(output).isAbsolute())
        return output;
    const QString folder = video.trimmed().isEmpty() ? QDir::currentPath() : QFileInfo(video).absolutePath();
    return QDir::cleanPath(QDir(folder).absoluteFilePath(output));
}
