// Any bytes through the SRT reader, then its own output through it again.
#include "FuzzLanguagePairs.h"
#include "Subtitle/SrtParser.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const SubCtx::SubtitleTranslation &pair = fuzzLanguagePair(data[0]);
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data + 1), int(size - 1));

    SrtParser parser;
    parser.setSubtitleTranslation(pair);
    SubCtx::SubtitleData document;
    if (!parser.parse(text, document))
        __builtin_trap(); // the SRT reader never refuses a text
    QString written;
    parser.output(document, written);
    SubCtx::SubtitleData again;
    parser.parse(written, again);
    // Every written block has a readable time line, so reading the output
    // again loses none (a text line may start an extra one, never fewer).
    if (again.dialogs.size() < document.dialogs.size())
        __builtin_trap();
    return 0;
}
