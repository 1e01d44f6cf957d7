// Any bytes through the WebVTT reader, then its own output through it again.
#include "FuzzLanguagePairs.h"
#include "Subtitle/VttParser.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const SubCtx::SubtitleTranslation &pair = fuzzLanguagePair(data[0]);
    // Half of the inputs get the signature for free, so the fuzzer spends its
    // time on cues rather than on finding "WEBVTT".
    QString text = QString::fromUtf8(reinterpret_cast<const char *>(data + 1), int(size - 1));
    if (data[0] & 0x80)
        text.prepend(QLatin1String("WEBVTT\n"));
    // A leading byte-order mark cannot come from the bytes themselves (the
    // UTF-8 decoding drops it), so some inputs get one.
    if (data[0] & 0x40)
        text.prepend(QChar(0xFEFF));

    VttParser parser;
    parser.setSubtitleTranslation(pair);
    SubCtx::SubtitleData document;
    if (!parser.parse(text, document))
        return 0;
    QString written;
    parser.output(document, written);
    SubCtx::SubtitleData again;
    if (!parser.parse(written, again))
        __builtin_trap(); // our own output always carries the signature
    // Every written cue has a valid timing line, and no text line holds
    // "-->" once "<", ">" and "&" are written as references.
    if (again.dialogs.size() != document.dialogs.size())
        __builtin_trap();
    return 0;
}
