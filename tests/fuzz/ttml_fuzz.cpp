// Reads arbitrary bytes as a TTML document, writes what was read and reads
// it again: the written file must be well formed and give back every line
// with its times (negative ones written as 0).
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
    if (!reader.parse(written, again) || !reader.parseErrors().isEmpty()
        || again.dialogs.size() != document.dialogs.size())
        std::abort();
    for (int i = 0; i < document.dialogs.size(); ++i) {
        if (again.dialogs.at(i).start != qMax(0, document.dialogs.at(i).start)
            || again.dialogs.at(i).end != qMax(0, document.dialogs.at(i).end))
            std::abort();
    }
    return 0;
}
