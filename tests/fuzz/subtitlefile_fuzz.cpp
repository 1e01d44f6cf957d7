// Any bytes through the editing page's read path: the file is written under
// a name whose suffix picks the reader, then read with a detected or a named
// character set. A refusal always says why; a read file is saved the way the
// page saves it and that copy reads back as UTF-8.
// The bytes are also decoded alone, where a reported set decodes them to the
// same text again and a refusal leaves the text untouched.
//
// Byte 0 picks the suffix, byte 1 the character set; the rest is the file.
#include "Subtitle/SubtitleFileIO.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

namespace {

const char *const Suffixes[] = {".srt", ".ass", ".ssa", ".vtt", ".ttml", ".dfxp", ".xml", ".txt", ".csv", ".sub", ".srt.~a~"};
const char *const Sets[] = {"", "", "", "UTF-8", "GB18030", "UTF-16LE", "Shift_JIS", "BIG5", "no-such-set"};

template <typename T, size_t N>
constexpr size_t countOf(const T (&)[N])
{
    return N;
}

void check(bool condition)
{
    if (!condition)
        std::abort();
}

QString writeInput(const QString &folder, const QString &name, const QByteArray &bytes)
{
    const QString path = folder + QLatin1Char('/') + name;
    QFile file(path);
    check(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    check(file.write(bytes) == bytes.size());
    file.close();
    return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 2)
        return 0;
    static QTemporaryDir folder;
    check(folder.isValid());
    const QString suffix = QString::fromLatin1(Suffixes[data[0] % countOf(Suffixes)]);
    const QString codec = QString::fromLatin1(Sets[data[1] % countOf(Sets)]);
    const QByteArray bytes(reinterpret_cast<const char *>(data + 2), int(size - 2));

    const QString untouched = QStringLiteral("\u2603 untouched");
    QString text = untouched;
    QString used;
    QString error;
    if (SubtitleFileIO::decodeBytes(bytes, codec, text, &used, &error)) {
        check(!used.isEmpty() || bytes.isEmpty());
        if (!used.isEmpty()) {
            QString again;
            check(SubtitleFileIO::decodeBytes(bytes, used, again, nullptr, nullptr));
            check(again == text);
        }
    } else {
        check(!error.isEmpty());
        check(text == untouched);
    }

    const QString path = writeInput(folder.path(), QStringLiteral("input") + suffix, bytes);
    SubtitleFileIO::ReadResult read;
    error.clear();
    if (!SubtitleFileIO::readSubtitle(path, codec, nullptr, read, &error)) {
        check(!error.isEmpty());
        return 0;
    }
    SubtitleFileIO::partialReadWarning(read.errors);

    const QString copy = folder.path() + QStringLiteral("/saved") + suffix;
    check(SubtitleFileIO::writeSubtitle(copy, read.document, SubCtx::SubtitleTranslation(), &error));
    SubtitleFileIO::ReadResult again;
    check(SubtitleFileIO::readSubtitle(copy, QString(), nullptr, again, &error));
    check(again.codecName == QLatin1String("UTF-8"));
    return 0;
}
