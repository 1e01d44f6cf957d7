// Any bytes through character-set detection and decoding: no crash, no
// hang, and the result keeps its promise. A reported name decodes the same
// bytes to the same text again; an empty name leaves the text untouched.
// The first byte also picks a set to decode with directly, iconv-only sets
// (stateful, multi-byte, combining) among them.
#include "Core/TextCodecDetector.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <cstdlib>

namespace {

const char *const ChosenSets[] = {
    "UTF-8",  "GB18030",   "BIG5",          "SHIFT_JIS",  "EUC-KR",     "UHC",      "EUC-TW",
    "VISCII", "TCVN5712-1", "ISO-2022-JP-3", "UTF-7",      "UTF-16",     "UTF-32LE", "latin1",
    "ARMSCII-8", "GEORGIAN-PS", "",           "no-such-set",
};

void check(bool condition)
{
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const char *bytes = reinterpret_cast<const char *>(data);
    const QByteArray input = QByteArray::fromRawData(bytes, int(size));

    const QString untouched = QStringLiteral("\u2603 untouched");
    QString text = untouched;
    const QString name = TextCodecDetector::bytesToString(input, text);
    if (name.isEmpty()) {
        check(text == untouched);
    } else {
        QString again;
        check(TextCodecDetector::bytesToStringWithCodec(input, name.toLatin1(), again));
        check(again == text);
    }

    if (size > 0) {
        const size_t pick = data[0] % (sizeof(ChosenSets) / sizeof(ChosenSets[0]));
        QString chosen = untouched;
        const bool decoded = TextCodecDetector::bytesToStringWithCodec(
            QByteArray::fromRawData(bytes + 1, int(size - 1)), ChosenSets[pick], chosen);
        if (!decoded)
            check(chosen == untouched);
    }
    return 0;
}
