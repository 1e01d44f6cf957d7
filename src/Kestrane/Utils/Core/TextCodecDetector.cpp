#include "Core/TextCodecDetector.h"

#include "Core/FileHelper.h"

#include <QCoreApplication>
#include <QDir>

#include <QFile>
#include <QTextCodec>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <iconv.h>
#include <uchardet/uchardet.h>
#include <vector>

namespace {

const unsigned char *bytesOf(const char *data)
{
    return reinterpret_cast<const unsigned char *>(data);
}

bool startsWith(const char *data, size_t length, const char *mark, size_t markLength)
{
    return length >= markLength && std::memcmp(data, mark, markLength) == 0;
}

// A byte-order mark is the author's own statement of the encoding, so it
// outranks every guess. UTF-32LE's mark begins like UTF-16LE's: test it first.
QByteArray charsetFromByteOrderMark(const char *data, size_t length)
{
    if (startsWith(data, length, "\xEF\xBB\xBF", 3))
        return "UTF-8";
    if (startsWith(data, length, "\xFF\xFE\x00\x00", 4))
        return "UTF-32LE";
    if (startsWith(data, length, "\x00\x00\xFE\xFF", 4))
        return "UTF-32BE";
    if (startsWith(data, length, "\xFF\xFE", 2))
        return "UTF-16LE";
    if (startsWith(data, length, "\xFE\xFF", 2))
        return "UTF-16BE";
    return QByteArray();
}

quint32 wideUnit(const unsigned char *p, int width, bool littleEndian)
{
    quint32 unit = 0;
    for (int i = 0; i < width; ++i) {
        const int shift = littleEndian ? 8 * i : 8 * (width - 1 - i);
        unit |= quint32(p[i]) << shift;
    }
    return unit;
}

bool isUtf32(const unsigned char *p, size_t length, bool littleEndian)
{
    if (length % 4 != 0)
        return false;
    for (size_t i = 0; i < length; i += 4) {
        const quint32 cp = wideUnit(p + i, 4, littleEndian);
        if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
    }
    return true;
}

bool hasValidSurrogates(const unsigned char *p, size_t length, bool littleEndian)
{
    for (size_t i = 0; i + 1 < length; i += 2) {
        const quint32 unit = wideUnit(p + i, 2, littleEndian);
        if (unit >= 0xDC00 && unit <= 0xDFFF)
            return false;
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            if (i + 3 >= length)
                return false;
            const quint32 next = wideUnit(p + i + 2, 2, littleEndian);
            if (next < 0xDC00 || next > 0xDFFF)
                return false;
            i += 2;
        }
    }
    return true;
}

// Text in 8-bit sets and UTF-8 has no zero bytes; UTF-16 text without a mark
// has them on one side of each code unit (every ASCII character, line breaks
// and time codes included), which uchardet does not look for. Data whose zero
// bytes fall on both sides alike is left to the other rules.
QByteArray charsetFromZeroBytes(const char *data, size_t length)
{
    if (length < 2 || std::memchr(data, 0, length) == nullptr)
        return QByteArray();
    const unsigned char *p = bytesOf(data);
    if (isUtf32(p, length, true))
        return "UTF-32LE";
    if (isUtf32(p, length, false))
        return "UTF-32BE";
    // A file cut one byte short, or with one stray byte at its end, is still
    // UTF-16: the units before that byte decide.
    length -= length % 2;
    size_t evenZeros = 0;
    size_t oddZeros = 0;
    for (size_t i = 0; i < length; i += 2) {
        evenZeros += p[i] == 0;
        oddZeros += p[i + 1] == 0;
    }
    // Some CJK code units have a zero low byte (U+4E00 is 00 4E in UTF-16LE),
    // so the other side may hold some zeros too, but far fewer than the ASCII
    // characters (line breaks, blanks, time codes) give. A stray zero byte in
    // UTF-8 or 8-bit text is not enough: even Chinese text whose only ASCII is
    // its line breaks has more than one zero per 64 code units.
    const size_t units = length / 2;
    const auto looksWide = [units](size_t major, size_t minor) {
        return major > 0 && major * 64 >= units && minor * 2 < major;
    };
    if (looksWide(oddZeros, evenZeros) && hasValidSurrogates(p, length, true))
        return "UTF-16LE";
    if (looksWide(evenZeros, oddZeros) && hasValidSurrogates(p, length, false))
        return "UTF-16BE";
    return QByteArray();
}

// Whether the bytes are well-formed UTF-8 holding at least one character
// beyond ASCII. Such bytes are almost never text in an 8-bit set, where a
// letter with an accent would have to be followed by exactly the right
// continuation bytes; short texts ("Café au lait") are where uchardet
// guesses wrong.
bool isNonAsciiUtf8(const char *data, size_t length)
{
    bool nonAscii = false;
    return TextCodecDetector::validUtf8Prefix(data, length, &nonAscii) == length && nonAscii;
}

bool containsPair(const char *data, size_t length, unsigned char first, unsigned char second)
{
    const char *end = data + length;
    const char *at = data;
    while (at < end) {
        const void *found = std::memchr(at, first, size_t(end - at));
        if (!found)
            return false;
        const char *hit = static_cast<const char *>(found);
        if (hit + 1 < end && bytesOf(hit)[1] == second)
            return true;
        at = hit + 1;
    }
    return false;
}

QByteArray charsetFromUchardet(const char *data, size_t length)
{
    uchardet_t detector = uchardet_new();
    if (!detector)
        return QByteArray();
    QByteArray name;
    if (uchardet_handle_data(detector, data, length) == 0) {
        uchardet_data_end(detector);
        name = uchardet_get_charset(detector);
    }
    uchardet_delete(detector);
    return name;
}

bool decodeWithIconv(const QByteArray &bytes, const QByteArray &codecName, QString &text)
{
    iconv_t conversion = iconv_open("UTF-16LE", codecName.constData());
    if (conversion == iconv_t(-1))
        return false;

    // Two output bytes per input byte fit every common set; some sets produce
    // more (a byte that becomes a base letter plus a combining mark), so the
    // buffer grows when iconv runs out of room instead of failing.
    std::vector<char> out(size_t(bytes.size()) * 2 + 16);
    char *in = const_cast<char *>(bytes.constData());
    size_t inLeft = size_t(bytes.size());
    size_t produced = 0;
    bool ok = true;
    bool flushed = false;
    while (ok) {
        char *outAt = out.data() + produced;
        size_t outLeft = out.size() - produced;
        // After the input, a call without input lets stateful sets (the
        // ISO-2022 family) return to their initial state.
        const size_t result = inLeft > 0 ? iconv(conversion, &in, &inLeft, &outAt, &outLeft)
                                         : iconv(conversion, nullptr, nullptr, &outAt, &outLeft);
        produced = size_t(outAt - out.data());
        if (result != size_t(-1)) {
            if (inLeft > 0)
                continue;
            if (flushed)
                break;
            flushed = true;
            continue;
        }
        if (errno == E2BIG)
            out.resize(out.size() * 2);
        else
            ok = false;  // EILSEQ or EINVAL: the bytes are not text in this set
    }
    iconv_close(conversion);
    if (!ok)
        return false;
    text = QString::fromUtf16(reinterpret_cast<const char16_t *>(out.data()), int(produced / 2));
    return true;
}

} // namespace

QByteArray TextCodecDetector::detectCharset(const char *data, size_t length)
{
    QByteArray name = charsetFromByteOrderMark(data, length);
    if (!name.isEmpty())
        return name;
    name = charsetFromZeroBytes(data, length);
    if (!name.isEmpty())
        return name;
    if (isNonAsciiUtf8(data, length))
        return "UTF-8";
    // D7 D6 and C4 BB are the GB encodings of the two characters of the Chinese
    // word for "subtitle"; a subtitle holding both is taken as GB text.
    if (containsPair(data, length, 0xD7, 0xD6) && containsPair(data, length, 0xC4, 0xBB))
        return "GB18030";
    return charsetFromUchardet(data, length);
}

QString TextCodecDetector::toString(const char *data, unsigned int length, QString &text)
{
    QByteArray name = detectCharset(data, length);
    if (name.toLower() == "ascii")
        name = "latin1";
    // Nothing detected (empty input, or bytes uchardet has no guess for): UTF-8
    // decodes anything, with replacement characters for what does not fit,
    // so the name reported is the one really used.
    if (name.isEmpty())
        name = "UTF-8";
    if (!bytesToStringWithCodec(QByteArray::fromRawData(data, int(length)), name, text))
        return QString();
    return QString::fromLatin1(name);
}

QString TextCodecDetector::bytesToString(const QByteArray &bytes, QString &text)
{
    return toString(bytes.constData(), unsigned(bytes.size()), text);
}

QString TextCodecDetector::fileToString(const QString &path, QString &text, QString *error)
{
    QByteArray bytes;
    if (!FileHelper::readWholeFile(path, bytes, error))
        return QString();
    const QString name = bytesToString(bytes, text);
    if (name.isEmpty() && error) {
        *error = QCoreApplication::translate("TextCodecDetector",
                                             "The character set of \"%1\" could not be told; choose one.")
                     .arg(QDir::toNativeSeparators(path));
    }
    return name;
}

bool TextCodecDetector::fileToStringWithCodec(const QString &path, const QByteArray &codecName,
                                              QString &text, QString *error)
{
    QByteArray bytes;
    if (!FileHelper::readWholeFile(path, bytes, error))
        return false;
    if (bytesToStringWithCodec(bytes, codecName, text))
        return true;
    if (error) {
        *error = QCoreApplication::translate("TextCodecDetector", "\"%1\" cannot be decoded as %2.")
                     .arg(QDir::toNativeSeparators(path), QString::fromLatin1(codecName));
    }
    return false;
}

bool TextCodecDetector::bytesToStringWithCodec(const QByteArray &bytes, const QByteArray &codecName,
                                               QString &text)
{
    if (QTextCodec *codec = QTextCodec::codecForName(codecName)) {
        text = codec->toUnicode(bytes);
        return true;
    }
    return decodeWithIconv(bytes, codecName, text);
}

size_t TextCodecDetector::validUtf8Prefix(const char *data, size_t length, bool *nonAscii)
{
    const unsigned char *begin = reinterpret_cast<const unsigned char *>(data);
    const unsigned char *p = begin;
    const unsigned char *end = p + length;
    while (p < end) {
        // Runs of ASCII, most of a markup file, are passed eight bytes at a time.
        std::uint64_t word;
        while (end - p >= 8 && (std::memcpy(&word, p, 8), (word & 0x8080808080808080ULL) == 0))
            p += 8;
        if (p == end)
            break;
        const unsigned char lead = *p;
        if (lead < 0x80) {
            ++p;
            continue;
        }
        if (nonAscii)
            *nonAscii = true;
        int continuation = 0;
        unsigned char low = 0x80; // the range of the first continuation byte
        unsigned char high = 0xBF;
        if (lead >= 0xC2 && lead <= 0xDF) {
            continuation = 1;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            continuation = 2;
            if (lead == 0xE0)
                low = 0xA0; // overlong below U+0800
            else if (lead == 0xED)
                high = 0x9F; // surrogates
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            continuation = 3;
            if (lead == 0xF0)
                low = 0x90; // overlong below U+10000
            else if (lead == 0xF4)
                high = 0x8F; // above U+10FFFF
        } else {
            break;
        }
        if (end - p <= continuation || p[1] < low || p[1] > high)
            break;
        bool whole = true;
        for (int i = 2; i <= continuation; ++i)
            whole = whole && p[i] >= 0x80 && p[i] <= 0xBF;
        if (!whole)
            break;
        p += continuation + 1;
    }
    return size_t(p - begin);
}
