#include "Media/HWCodecList.h"

namespace HWCodecList {

QList<FFmpegContext::HWCodec> &enabledHWCodecs()
{
    static QList<FFmpegContext::HWCodec> list;
    return list;
}

QString availableHWCodec(int videoCodec)
{
    for (const FFmpegContext::HWCodec &entry : enabledHWCodecs()) {
        if (entry.codec == videoCodec)
            return entry.encoder;
    }
    return QString();
}

} // namespace HWCodecList
