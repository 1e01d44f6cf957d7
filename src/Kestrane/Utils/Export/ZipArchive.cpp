/*
 * Builds a zip in two stages: write maps deflateFile over the files in the thread pool, then
 * appends the finished entries one at a time to a QuaZip archive. An Entry carries the result
 * between the stages, so the workers share nothing. The archive is opened only once no entry
 * reports an error, and until then all compressed data is held in memory.
 */
#include "Export/ZipArchive.h"

#include "Core/FileHelper.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QVector>
#include <QtConcurrent>

#include <quazip.h>
#include <quazipfile.h>
#include <quazipnewinfo.h>
#include <zlib.h>

namespace ZipArchive {

namespace {

// Speed over the last few per cent of size: subtitles deflate well at any level.
constexpr int Level = Z_BEST_SPEED;

// The checksum and size describe the uncompressed bytes, as the zip format wants them. A non-empty
// error is the only mark of a failed entry that write looks at.
struct Entry
{
    QString path;
    QByteArray deflated;
    quint32 crc = 0;
    qint64 size = 0;
    QString error;
};

QString tr(const char *text)
{
    return QCoreApplication::translate("ZipArchive", text);
}

Entry deflateFile(const QString &path)
{
    Entry entry;
    entry.path = path;
    QByteArray bytes;
    if (!FileHelper::readWholeFile(path, bytes, &entry.error))
        return entry;
    entry.size = bytes.size();
    entry.crc = quint32(crc32(0, reinterpret_cast<const Bytef *>(bytes.constData()), uInt(bytes.size())));
    z_stream stream{};
    // Negative window bits give a raw deflate stream without zlib's own header and checksum, which
    // is the form a zip entry stores.
    if (deflateInit2(&stream, Level, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
        entry.error = tr("%1 could not be compressed.").arg(QDir::toNativeSeparators(path));
        return entry;
    }
    // The buffer has the worst-case size, so a single deflate call with Z_FINISH can complete.
    // That is why any status but Z_STREAM_END counts as a failure below.
    entry.deflated.resize(int(deflateBound(&stream, uLong(bytes.size()))));
    stream.next_in = reinterpret_cast<Bytef *>(bytes.data());
    stream.avail_in = uInt(bytes.size());
    stream.next_out = reinterpret_cast<Bytef *>(entry.deflated.data());
    stream.avail_out = uInt(entry.deflated.size());
    const int status = deflate(&stream, Z_FINISH);
    entry.deflated.resize(int(stream.total_out));
    deflateEnd(&stream);
    if (status != Z_STREAM_END)
        entry.error = tr("%1 could not be compressed.").arg(QDir::toNativeSeparators(path));
    return entry;
}

} // namespace

bool write(const QString &archivePath, const QStringList &files, QString *error)
{
    const auto fail = [error](const QString &message) {
        if (error)
            *error = message;
        return false;
    };
    // Blocking here, on a pool thread, is the point: the entries are
    // deflated on the others while this one waits to store them in order.
    const QVector<Entry> entries = QtConcurrent::blockingMapped<QVector<Entry>>(files, &deflateFile);
    // The mapped results keep the order of the files, so the error reported belongs to the first
    // failing file in the list, whichever thread ended first.
    for (const Entry &entry : entries) {
        if (!entry.error.isEmpty())
            return fail(entry.error);
    }
    QuaZip zip(archivePath);
    if (!zip.open(QuaZip::mdCreate))
        return fail(tr("The archive %1 could not be created (zip error %2).")
                        .arg(QDir::toNativeSeparators(archivePath))
                        .arg(zip.getZipError()));
    const QString writeFailed = tr("The archive %1 could not be written (zip error %2).");
    for (const Entry &entry : entries) {
        QuaZipNewInfo info(QFileInfo(entry.path).fileName(), entry.path);
        // In raw mode QuaZip sees only deflated bytes, so the original size must be supplied here,
        // and the checksum in the open call.
        info.uncompressedSize = ulong(entry.size);
        QuaZipFile file(&zip);
        // The final true selects raw mode; without it the data would be deflated a second time. A
        // short write counts as a failure too.
        if (!file.open(QIODevice::WriteOnly, info, nullptr, entry.crc, Z_DEFLATED, Level, true)
            || file.write(entry.deflated) != entry.deflated.size()) {
            // Read before the closing calls, which can replace the code.
            const int code = file.getZipError();
            file.close();
            zip.close();
            return fail(writeFailed.arg(QDir::toNativeSeparators(archivePath)).arg(code));
        }
        file.close();
        // Closing completes the entry, so an error may first show here.
        if (file.getZipError() != ZIP_OK) {
            zip.close();
            return fail(writeFailed.arg(QDir::toNativeSeparators(archivePath)).arg(file.getZipError()));
        }
    }
    zip.close();
    // Closing the archive writes its central directory; if that fails, the archive is incomplete
    // even though each entry was stored.
    if (zip.getZipError() != ZIP_OK)
        return fail(writeFailed.arg(QDir::toNativeSeparators(archivePath)).arg(zip.getZipError()));
    return true;
}

} // namespace ZipArchive
