#pragma once

#include <QByteArray>

// Picture files written byte by byte, for the readers' bounds: a PNG whose
// header declares any size while its data stays a few bytes.

inline quint32 pictureTestCrc32(const QByteArray &bytes)
{
    quint32 crc = 0xFFFFFFFFu;
    for (const char c : bytes) {
        crc ^= quint8(c);
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

inline QByteArray pictureTestBigEndian(quint32 v)
{
    const char bytes[4] = {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
    return QByteArray(bytes, 4);
}

inline QByteArray pictureTestChunk(const QByteArray &type, const QByteArray &data)
{
    return pictureTestBigEndian(quint32(data.size())) + type + data + pictureTestBigEndian(pictureTestCrc32(type + data));
}

// A PNG of a few dozen bytes whose header declares w x h pixels.
inline QByteArray declaredPng(quint32 w, quint32 h)
{
    const QByteArray header = pictureTestBigEndian(w) + pictureTestBigEndian(h) + QByteArray("\x08\x06\x00\x00\x00", 5);
    // The header is read up to the first data chunk; the data itself is a
    // few compressed zeros, far fewer than the size asks for.
    const QByteArray data = qCompress(QByteArray(64, '\0')).mid(4);
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + pictureTestChunk("IHDR", header) + pictureTestChunk("IDAT", data)
        + pictureTestChunk("IEND", QByteArray());
}
