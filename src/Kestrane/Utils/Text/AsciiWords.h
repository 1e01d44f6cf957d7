#pragma once

#include <QString>
#include <QStringView>

// The word rules both keyword matchers share: what "\b" counts as a word
// character without Unicode properties, and a lower-casing that touches
// only ASCII so that offsets into the text stay the same.
namespace AsciiWords {

inline bool isAsciiAlnum(ushort c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

inline bool isWordUnit(ushort c)
{
    return isAsciiAlnum(c) || c == '_';
}

// A keyword made only of ASCII letters and digits is matched as a whole word.
inline bool isWholeWordKeyword(const QString &keyword)
{
    for (const QChar c : keyword) {
        if (!isAsciiAlnum(c.unicode()))
            return false;
    }
    return true;
}

inline QString asciiLower(QStringView text)
{
    QString out(text.size(), Qt::Uninitialized);
    QChar *data = out.data();
    for (int i = 0; i < text.size(); ++i) {
        const ushort c = text.at(i).unicode();
        data[i] = QChar(c >= 'A' && c <= 'Z' ? ushort(c + 32) : c);
    }
    return out;
}

} // namespace AsciiWords
