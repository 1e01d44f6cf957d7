#include "HtmlCharacterReferences.h"

#include <algorithm>
#include <cstring>

namespace {

// No name in the table is longer, its ";" included.
constexpr int kLongestName = 32;

inline bool isAsciiAlphanumeric(QChar c)
{
    const ushort u = c.unicode();
    return (u >= '0' && u <= '9') || (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z');
}

int hexValue(QChar c)
{
    const ushort u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    return -1;
}

// HTML reads the C1 controls of a numeric reference as the Windows-1252
// characters of those bytes, since that is what such files meant.
char32_t windows1252(char32_t code)
{
    static const char16_t kC1[32] = {
        0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
    };
    return code >= 0x80 && code <= 0x9F ? kC1[code - 0x80] : code;
}

void appendCodePoint(QString &out, char32_t code)
{
    if (QChar::requiresSurrogates(code)) {
        out.append(QChar(QChar::highSurrogate(code)));
        out.append(QChar(QChar::lowSurrogate(code)));
    } else {
        out.append(QChar(char16_t(code)));
    }
}

} // namespace

int HtmlCharacterReferences::decodeAt(QStringView text, int at, QString &out)
{
    if (at + 1 >= text.size() || text.at(at) != QLatin1Char('&'))
        return 0;
    if (text.at(at + 1) == QLatin1Char('#'))
        return decodeNumeric(text, at, out);

    // The longest name of the table that the text goes on with: a name with
    // ";" covers the whole run of letters and digits, so it is tried first;
    // then the legacy names, which are prefixes of the run.
    char name[kLongestName + 1];
    int run = 0;
    while (run < kLongestName - 1 && at + 1 + run < text.size() && isAsciiAlphanumeric(text.at(at + 1 + run))) {
        name[run] = char(text.at(at + 1 + run).unicode());
        ++run;
    }
    if (run == 0)
        return 0;
    const NamedReference *found = nullptr;
    int length = 0;
    if (at + 1 + run < text.size() && text.at(at + 1 + run) == QLatin1Char(';')) {
        name[run] = ';';
        found = findNamed(name, run + 1);
        length = run + 1;
    }
    for (int size = run; !found && size > 0; --size) {
        found = findNamed(name, size);
        length = size;
    }
    if (!found)
        return 0;
    appendCodePoint(out, found->first);
    if (found->second)
        out.append(QChar(found->second));
    return 1 + length;
}

const HtmlCharacterReferences::NamedReference *HtmlCharacterReferences::findNamed(const char *name, int size)
{
    char key[kLongestName + 1];
    std::memcpy(key, name, size_t(size));
    key[size] = '\0';
    const NamedReference *end = kNamed + kNamedCount;
    const NamedReference *it = std::lower_bound(kNamed, end, key, [](const NamedReference &reference, const char *k) {
        return std::strcmp(reference.name, k) < 0;
    });
    return it != end && std::strcmp(it->name, key) == 0 ? it : nullptr;
}

int HtmlCharacterReferences::decodeNumeric(QStringView text, int at, QString &out)
{
    int pos = at + 2;
    const bool hex = pos < text.size() && (text.at(pos) == QLatin1Char('x') || text.at(pos) == QLatin1Char('X'));
    if (hex)
        ++pos;
    const int base = hex ? 16 : 10;
    const int digitsFrom = pos;
    char32_t code = 0;
    for (; pos < text.size(); ++pos) {
        const int digit = hexValue(text.at(pos));
        if (digit < 0 || digit >= base)
            break;
        // Past the last code point the exact value no longer matters.
        if (code <= 0x10FFFF)
            code = code * char32_t(base) + char32_t(digit);
    }
    if (pos == digitsFrom)
        return 0; // "&#" or "&#x" alone is text
    if (pos < text.size() && text.at(pos) == QLatin1Char(';'))
        ++pos;
    if (code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        code = 0xFFFD;
    appendCodePoint(out, windows1252(code));
    return pos - at;
}
