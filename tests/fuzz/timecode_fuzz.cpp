// Reads arbitrary bytes as timecoded text; the first byte picks the given
// frame rate, so guessed and given rates are both exercised.
#include "Subtitle/TimecodeTxtParser.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const double rates[] = {0, 0, 23.976, 24, 25, 29.97, 30, 50, 60, 120};
    double rate = 0;
    if (size > 0) {
        rate = rates[data[0] % (sizeof(rates) / sizeof(rates[0]))];
        ++data;
        --size;
    }
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), int(size));
    TimecodeTxtParser parser(rate);
    parser.setSubtitleTranslation({0, -1, true});
    SubCtx::SubtitleData document;
    parser.parse(text, document);
    QString written;
    parser.output(document, written);
    return 0;
}
