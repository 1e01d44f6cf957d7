#pragma once

#include <QByteArray>
#include <QString>

// Turns the bytes of a text file in an unknown character set into text.
// Detection order: a byte-order mark; UTF-16/UTF-32 without a mark, told by
// the pattern of zero bytes; well-formed UTF-8 holding non-ASCII characters;
// a GB text holding the Chinese word for "subtitle"; otherwise uchardet. Names the toolkit has no codec for are
// decoded through iconv.
//
// The detecting functions return the character-set name they decoded with,
// or an empty name when the text could not be decoded (missing file, a set
// nobody can convert, bytes invalid in the detected set); on failure the out
// text keeps what the caller passed in. Pure ASCII is reported as "latin1".
// No state is shared: any thread may call.
class TextCodecDetector
{
public:
    TextCodecDetector() = delete;

    // A file is read as FileHelper::readWholeFile reads it (only a regular
    // file, at most FileHelper::MaxReadSize bytes); when it cannot be read or
    // decoded, the error (when asked for) says why in a sentence for the user.
    static QString fileToString(const QString &path, QString &text, QString *error = nullptr);
    static QString bytesToString(const QByteArray &bytes, QString &text);
    static QString toString(const char *data, unsigned int length, QString &text);

    // Decode with a name the caller chose; false (text untouched) when neither
    // the toolkit nor iconv knows the name or iconv meets an invalid sequence.
    static bool fileToStringWithCodec(const QString &path, const QByteArray &codecName, QString &text,
                                      QString *error = nullptr);
    static bool bytesToStringWithCodec(const QByteArray &bytes, const QByteArray &codecName, QString &text);

    // How many leading bytes are whole, well-formed UTF-8 characters (no
    // overlong forms, surrogates or values above U+10FFFF): the offset of the
    // first bad or cut-off sequence, or length. nonAscii, when given, is set
    // once a character beyond ASCII is met.
    static size_t validUtf8Prefix(const char *data, size_t length, bool *nonAscii = nullptr);

    // The detection alone: the name toString would decode with ("" for empty
    // input, which decodes as UTF-8).
    static QByteArray detectCharset(const char *data, size_t length);
};
