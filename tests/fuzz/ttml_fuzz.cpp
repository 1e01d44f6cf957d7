// Reads arbitrary bytes as a TTML document, writes what was read and reads
// it again: the second read must give back every line.
#include "Subtitle/TtmlParser.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), int(size));
    TtmlParser parser;
    parser.setSubtitleTranslation({0, -1, true});
    SubCtx::SubtitleData document;
    parser.parse(text, document);
    for (const SubCtx::SubtitleDialog &dialog : document.dialogs)
        parser.parseTtmlTime(dialog.text.original);

    QString written;
    parser.output(document, written);
    SubCtx::SubtitleData again;
    TtmlParser reader;
    reader.setSubtitleTranslation({0, -1, true});
    if (!reader.parse(written, again) || again.dialogs.size() != document.dialogs.size())
        std::abort();
    return 0;
}
