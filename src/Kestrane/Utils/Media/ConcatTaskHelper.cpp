/*
 * Derives what is shown or suggested for a concatenation task: the figures come from one input's
 * media attributes, the texts from file names alone. No file is opened here.
 */
#include "Media/ConcatTaskHelper.h"

#include <QDir>
#include <QFileInfo>
#include <QSize>

ConcatTaskHelper::InputFigures ConcatTaskHelper::figuresOf(const QMap<MediaTool::KnownAttribute, QVariant> &info)
{
    InputFigures figures;
    figures.videoBitRate = info.value(MediaTool::VideoBitRate).toInt();
    figures.audioBitRate = info.value(MediaTool::AudioBitRate).toInt();
    // Rates are taken as they are, but the size goes through the aspect ratio first, so width can
    // differ from the attribute's value.
    const QSize size = MediaTool::adjustFrameSizeForSar(
        QSize(info.value(MediaTool::Width).toInt(), info.value(MediaTool::Height).toInt()),
        info.value(MediaTool::SampleAspectRatio).toFloat());
    figures.width = size.width();
    figures.height = size.height();
    return figures;
}

// A task without inputs gives empty text.
QString ConcatTaskHelper::inputSummary(const FFmpegContext::Params &params)
{
    QStringList pieces;
    for (const auto &input : params.inputs) {
        QString piece = QLatin1Char('(') + QFileInfo(input.first).fileName();
        if (!input.second.isEmpty())
            piece += QStringLiteral(", ") + QFileInfo(input.second).fileName();
        pieces << piece + QLatin1Char(')');
    }
    return pieces.join(QStringLiteral(", "));
}

QString ConcatTaskHelper::outputCandidate(const QString &video, const QString &ending)
{
    // completeBaseName drops only the last suffix: "/v/a.b.mkv" with the ending "_all" gives
    // "/v/a.b_all.mp4".
    const QFileInfo info(video);
    return QDir::toNativeSeparators(info.absolutePath() + QLatin1Char('/') + info.completeBaseName() + ending
                                    + QStringLiteral(".mp4"));
}
