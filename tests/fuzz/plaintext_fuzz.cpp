// Reads arbitrary bytes as plain text; the first byte picks the reading mode
// and the language pair.
#include "Subtitle/TextParser.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    int mode = 0;
    bool bilingual = false;
    if (size > 0) {
        mode = data[0] % 5;
        bilingual = (data[0] / 5) % 2;
        ++data;
        --size;
    }
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), int(size));
    TextParser parser;
    parser.setParseMode(TextParser::ParseMode(mode));
    if (!bilingual)
        parser.setSubtitleTranslation({0, -1, true});
    SubCtx::SubtitleData document;
    parser.parse(text, document);
    QString written;
    parser.output(document, written);
    return 0;
}
