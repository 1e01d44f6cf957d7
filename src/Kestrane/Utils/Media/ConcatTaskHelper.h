#pragma once

#include "Core/MediaTool.h"
#include "Media/FFmpegContext.h"

#include <QString>

// Facts and texts of a concatenation task (a job record whose inputs are
// joined in order) that its windows show.
class ConcatTaskHelper
{
public:
    // What an input offers as the task's bit rates and frame size.
    struct InputFigures
    {
        int videoBitRate = 0; // bit/s
        int audioBitRate = 0; // bit/s
        int width = 0;        // display pixels: the stored width widened by the sample aspect ratio
        int height = 0;

        bool operator==(const InputFigures &other) const
        {
            return videoBitRate == other.videoBitRate && audioBitRate == other.audioBitRate && width == other.width
                   && height == other.height;
        }
    };

    ConcatTaskHelper() = delete;

    // Missing attributes read as 0.
    static InputFigures figuresOf(const QMap<MediaTool::KnownAttribute, QVariant> &info);
    // "(one.mp4, one.srt), (two.mkv)": file names, the subtitle only when given.
    static QString inputSummary(const FFmpegContext::Params &params);
    // The input's folder, its base name, the ending and ".mp4", native separators.
    static QString outputCandidate(const QString &video, const QString &ending);
};
