// Reads arbitrary bytes as ffprobe's answer: the summary must always hold its
// fixed keys, video keys exactly when there is video, and a usable pixel ratio.
#include "Core/MediaTool.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Invalid UTF-8 does not stop the run: fromUtf8 puts replacement characters in its place, so
    // the summary still gets some text.
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), int(size));
    const auto info = MediaTool::summarizeProbeOutput(text);
    for (auto key : {MediaTool::ProbeOutput, MediaTool::FormatName, MediaTool::Duration, MediaTool::HasVideo,
                     MediaTool::HasAudio, MediaTool::BitRate, MediaTool::VideoBitRate, MediaTool::AudioBitRate}) {
        if (!info.contains(key))
            std::abort();
    }
    const bool video = info.value(MediaTool::HasVideo).toBool();
    for (auto key : {MediaTool::Width, MediaTool::Height, MediaTool::VariableFrameRate, MediaTool::SampleAspectRatio,
                     MediaTool::DisplayAspectRatio}) {
        // The comparison fails both ways: a key absent although there is video, and a key present
        // although there is none.
        if (info.contains(key) != video)
            std::abort();
    }
    if (video) {
        const float sar = info.value(MediaTool::SampleAspectRatio).toFloat();
        // Written as a negation so that NaN fails too, since every comparison with NaN is false.
        // Infinity is greater than 0 and needs its own check.
        if (!(sar > 0) || !std::isfinite(sar))
            std::abort();
        const QSize frame(info.value(MediaTool::Width).toInt(), info.value(MediaTool::Height).toInt());
        const QSize shown = MediaTool::adjustFrameSizeForSar(frame, sar);
        if (shown.width() % 2 != 0 || shown.height() != frame.height())
            std::abort();
        // Zero is even, so the check above would let a visible frame shrink to no width.
        if (frame.width() > 0 && shown.width() <= 0)
            std::abort();
    }
    return 0;
}
