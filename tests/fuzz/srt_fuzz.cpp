// Any bytes through the SRT reader, then its own output through it again.
#include "Subtitle/SrtParser.h"

#include <cstddef>
#include <cstdint>

namespace {

// The first byte picks the language pair, so every linguist sees input.
const SubCtx::SubtitleTranslation kPairs[] = {
    {0, 16, true}, {16, 0, false}, {0, -1, true}, {4, 4, true}, {8, 16, true}, {0, 4, false}, {-1, -1, true},
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const auto &pair = kPairs[data[0] % (sizeof(kPairs) / sizeof(kPairs[0]))];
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
