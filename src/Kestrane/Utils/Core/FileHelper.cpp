#include "Core/FileHelper.h"

#include "Base/SubtitleFormat.h"
#include "Core/Common.h"
#include "Core/FileRevealer.h"
#include "Core/SystemReason.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QMimeDatabase>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSet>
#include <QTextCodec>
#include <QTextStream>
#include <QUrl>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool endsWithAny(const QString &path, const QStringList &suffixes)
{
    for (const QString &suffix : suffixes) {
        if (path.endsWith(suffix, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

// A folder is known by its device and inode: a symbolic link back to a folder
// already walked ends there. Entries are tested relative to their folder's
// descriptor, so the cost of a walk grows with the number of entries and not
// with the depth of the tree.
struct FolderId
{
    dev_t device;
    ino_t inode;
    bool operator==(const FolderId &other) const { return device == other.device && inode == other.inode; }
};

uint qHash(const FolderId &id, uint seed = 0)
{
    return ::qHash(quint64(id.inode), seed) ^ ::qHash(quint64(id.device), seed);
}

struct WalkEntry
{
    QString name;
    struct stat info; // of what the entry leads to (links followed)
};

// Lists one folder in directory order. False when it cannot be listed.
bool listFolder(const QString &folder, FolderId &self, QVector<WalkEntry> &entries)
{
    DIR *dir = ::opendir(QFile::encodeName(folder).constData());
    if (!dir)
        return false;
    const int fd = ::dirfd(dir);
    struct stat own;
    if (::fstat(fd, &own) != 0) {
        ::closedir(dir);
        return false;
    }
    self = {own.st_dev, own.st_ino};
    while (const dirent *entry = ::readdir(dir)) {
        if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0)
            continue;
        WalkEntry item;
        if (::fstatat(fd, entry->d_name, &item.info, 0) != 0)
            continue; // a dangling link, or gone meanwhile
        item.name = QFile::decodeName(entry->d_name);
        entries.append(item);
    }
    ::closedir(dir);
    return true;
}

// Depth first, a folder's own files before its sub-folders'. The callback
// gets each folder's absolute path and its listing; folders it sees are
// walked once each.
void walkFolders(const QString &top, bool hidden,
                 const std::function<void(const QString &, const QVector<WalkEntry> &)> &visit)
{
    QSet<FolderId> walked;
    std::function<void(const QString &)> walk = [&](const QString &folder) {
        FolderId self;
        QVector<WalkEntry> entries;
        if (!listFolder(folder, self, entries) || walked.contains(self))
            return;
        walked.insert(self);
        if (!hidden) {
            entries.erase(std::remove_if(entries.begin(), entries.end(),
                                         [](const WalkEntry &e) { return e.name.startsWith(QLatin1Char('.')); }),
                          entries.end());
        }
        visit(folder, entries);
        for (const WalkEntry &entry : entries) {
            if (S_ISDIR(entry.info.st_mode) && !walked.contains({entry.info.st_dev, entry.info.st_ino}))
                walk(folder + QLatin1Char('/') + entry.name);
        }
    };
    if (!top.isEmpty())
        walk(QDir::cleanPath(QFileInfo(top).absoluteFilePath()));
}

bool isKept(const QFileInfo &entry, const QList<QFileInfo> &kept)
{
    for (const QFileInfo &keep : kept) {
        if (entry == keep)
            return true;
        const QString canonical = entry.canonicalFilePath();
        if (!canonical.isEmpty() && canonical == keep.canonicalFilePath())
            return true;
    }
    return false;
}

} // namespace

bool FileHelper::openRegularFile(const QString &path, QFile &file, QString *error)
{
    const auto fail = [&](const QString &message) {
        if (error)
            *error = message;
        return false;
    };
    const QString shown = QDir::toNativeSeparators(path);
    if (path.isEmpty())
        return fail(QCoreApplication::translate("FileHelper", "No file name was given."));

    if (path.startsWith(QLatin1Char(':'))) {
        file.setFileName(path); // a resource compiled into the program
        if (!file.open(QIODevice::ReadOnly))
            return fail(QCoreApplication::translate("FileHelper", "\"%1\" cannot be opened: %2")
                            .arg(shown, SystemReason::ofFile(file)));
    } else {
        // Opened without blocking and tested on the open descriptor: a FIFO
        // would block the open, and a device (/dev/zero behind a link) has no
        // end; only a regular file is read, whatever the path leads to.
        const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) {
            const QString reason = SystemReason::ofErrno(errno);
            return fail(QCoreApplication::translate("FileHelper", "\"%1\" cannot be opened: %2").arg(shown, reason));
        }
        struct stat info;
        if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
            ::close(fd);
            return fail(QCoreApplication::translate("FileHelper", "\"%1\" is not a regular file and cannot be read.")
                            .arg(shown));
        }
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
        if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
            ::close(fd);
            return fail(QCoreApplication::translate("FileHelper", "\"%1\" cannot be opened: %2")
                            .arg(shown, SystemReason::ofFile(file)));
        }
    }
    return true;
}

bool FileHelper::readWholeFile(const QString &path, QByteArray &bytes, QString *error)
{
    const auto fail = [&](const QString &message) {
        if (error)
            *error = message;
        return false;
    };
    QFile file;
    if (!openRegularFile(path, file, error))
        return false;
    const QString shown = QDir::toNativeSeparators(path);
    const auto tooLarge = [&] {
        return fail(QCoreApplication::translate("FileHelper",
                                                "\"%1\" is larger than %2 MB, more than any subtitle or "
                                                "text file; it was not read.")
                        .arg(shown)
                        .arg(MaxReadSize >> 20));
    };
    if (file.size() > MaxReadSize)
        return tooLarge();
    // Read in blocks up to the end, so that a file that grows while it is
    // read, or reports no size (/proc), is held to the limit as well.
    QByteArray read;
    read.reserve(int(file.size()));
    for (;;) {
        const int start = read.size();
        const int block = 1 << 20;
        read.resize(start + block);
        const qint64 got = file.read(read.data() + start, block);
        read.resize(start + int(qMax<qint64>(got, 0)));
        if (got <= 0)
            break;
        if (read.size() > MaxReadSize)
            return tooLarge();
    }
    if (file.error() != QFileDevice::NoError) {
        return fail(QCoreApplication::translate("FileHelper", "\"%1\" cannot be read: %2")
                        .arg(shown, SystemReason::ofFile(file)));
    }
    bytes = read;
    return true;
}

QByteArray FileHelper::readBytesFromFile(const QString &path)
{
    QByteArray bytes;
    readWholeFile(path, bytes);
    return bytes;
}

QString FileHelper::readFromFile(const QString &path, QString codecName)
{
    if (codecName.isEmpty())
        codecName = QStringLiteral("UTF-8");
    QTextCodec *codec = QTextCodec::codecForName(codecName.toLatin1());
    if (!codec)
        return QString();
    return codec->toUnicode(readBytesFromFile(path));
}

bool FileHelper::writeToFile(const QString &path, const QByteArray &bytes)
{
    if (path.isEmpty())
        return false;
    // Never in place: a write that fails half-way would destroy the old
    // file. A folder that cannot take the temporary file refuses the write.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // QSaveFile::commit loses the error of the flush it does on closing, so
    // a disk that fills up (or a size limit) half-way would be committed as
    // a cut-off file: the flush is checked here first.
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

namespace {

QTextCodec *writingCodec(const QString &codecName)
{
    if (codecName.isEmpty())
        return QTextCodec::codecForName("UTF-8");
    QTextCodec *codec = codecName == QLatin1String("ANSI") ? QTextCodec::codecForLocale()
                                                           : QTextCodec::codecForName(codecName.toLatin1());
    return codec ? codec : QTextCodec::codecForLocale();
}

} // namespace

int FileHelper::unencodableCount(const QString &text, const QString &codecName)
{
    QTextCodec *codec = writingCodec(codecName);
    const int mib = codec->mibEnum();
    // UTF-8 and the UTF-16 and UTF-32 forms hold every character.
    if (mib == 106 || (mib >= 1013 && mib <= 1019))
        return 0;
    // A subtitle repeats few distinct characters: each is asked once.
    QHash<uint, bool> known;
    int count = 0;
    const int size = text.size();
    for (int i = 0; i < size; ++i) {
        const QChar c = text.at(i);
        if (c.unicode() < 0x80)
            continue;
        const bool pair = c.isHighSurrogate() && i + 1 < size && text.at(i + 1).isLowSurrogate();
        const uint point = pair ? QChar::surrogateToUcs4(c, text.at(i + 1)) : c.unicode();
        auto found = known.find(point);
        if (found == known.end())
            found = known.insert(point, codec->canEncode(text.mid(i, pair ? 2 : 1)));
        if (!found.value())
            ++count;
        if (pair)
            ++i;
    }
    return count;
}

bool FileHelper::writeToFileWithCodec(const QString &path, const QString &text, QString codecName)
{
    if (path.isEmpty())
        return false;
    QTextCodec *codec = writingCodec(codecName);

    QSaveFile file(path); // never in place, as in writeToFile
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QTextStream stream(&file);
    stream.setCodec(codec);
    // The stream writes a mark only for the Unicode codecs.
    stream.setGenerateByteOrderMark(true);
    stream << text;
    stream.flush();
    if (stream.status() != QTextStream::Ok || !file.flush()) { // as in writeToFile
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

void FileHelper::showInExplorer(const QString &path)
{
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    if (canonical.isEmpty())
        return;
    FileRevealer *revealer = FileRevealer::current();
    if (revealer->showItem(QUrl::fromLocalFile(canonical).toString(QUrl::FullyEncoded)))
        return;
    // Without a file manager service the best we can do is open the folder
    // that holds the item (or the folder itself).
    const QFileInfo canonicalInfo(canonical);
    revealer->openFolder(canonicalInfo.isDir() ? canonical : canonicalInfo.absolutePath());
}

QList<QFileInfo> FileHelper::enumFilesRecursively(const QString &folder, const QStringList &nameFilters)
{
    QVector<QRegularExpression> patterns;
    for (const QString &filter : nameFilters) {
        patterns.append(QRegularExpression(QRegularExpression::wildcardToRegularExpression(filter),
                                           QRegularExpression::CaseInsensitiveOption));
    }
    QList<QFileInfo> files;
    walkFolders(folder, false, [&](const QString &path, const QVector<WalkEntry> &entries) {
        for (const WalkEntry &entry : entries) {
            if (!S_ISREG(entry.info.st_mode))
                continue;
            const bool matches = patterns.isEmpty()
                                 || std::any_of(patterns.begin(), patterns.end(), [&](const QRegularExpression &re) {
                                        return re.match(entry.name).hasMatch();
                                    });
            if (matches)
                files.append(QFileInfo(path + QLatin1Char('/') + entry.name));
        }
    });
    return files;
}

QString FileHelper::ensureUniqueFilename(const QString &wantedPath)
{
    if (!QFileInfo::exists(wantedPath))
        return QDir::toNativeSeparators(wantedPath);
    const QFileInfo info(wantedPath);
    const QString folder = info.absolutePath();
    const QString baseName = info.completeBaseName();
    const QString suffix = info.suffix();
    for (qint64 n = 1;; ++n) {
        const QString candidate =
            QStringLiteral("%1/%2 (%3).%4").arg(folder, baseName, QString::number(n), suffix);
        if (!QFileInfo::exists(candidate))
            return QDir::toNativeSeparators(candidate);
    }
}

QStringList FileHelper::videoFileSuffixes()
{
    return {".asf",  ".avi",  ".wm",   ".wmp",   ".wmv",  ".ram",  ".rm",   ".rmvb", ".rp",
            ".rpm",  ".rt",   ".smi",  ".smil",  ".dat",  ".m1v",  ".m2p",  ".m2t",  ".m2ts",
            ".m2v",  ".mp2v", ".mpe",  ".mpeg",  ".mpg",  ".mpv2", ".pss",  ".pva",  ".tp",
            ".tpr",  ".ts",   ".m4b",  ".m4p",   ".m4v",  ".mp4",  ".mpeg4", ".3g2", ".3gp",
            ".3gp2", ".3gpp", ".mov",  ".qt",    ".f4v",  ".flv",  ".hlv",  ".swf",  ".ifo",
            ".vob",  ".amv",  ".bik",  ".csf",   ".divx", ".evo",  ".ivm",  ".mkv",  ".mxf",
            ".mod",  ".mts",  ".ogm",  ".pmp",   ".scm",  ".tod",  ".vp6",  ".webm", ".xlmv"};
}

QStringList FileHelper::audioFileSuffixes()
{
    // "ac3" has no dot on purpose: it also takes ".eac3" files.
    return {".ogg", ".mp3", ".wma", ".asf", ".wav", ".ape",
            ".flac", ".aac", ".dts", ".thd", ".m4a", "ac3"};
}

QStringList FileHelper::subtitleFileSuffixes()
{
    // Bitmap subtitles (".sup") have no reader, but they are subtitle files
    // to every list that collects them.
    return SubCtx::guessedSubtitleSuffixes() << QStringLiteral(".sup");
}

bool FileHelper::isVideoFile(const QString &path)
{
    return endsWithAny(path, videoFileSuffixes());
}

bool FileHelper::isAudioFile(const QString &path)
{
    return endsWithAny(path, audioFileSuffixes());
}

bool FileHelper::isSubtitleFile(const QString &path)
{
    return endsWithAny(path, subtitleFileSuffixes());
}

bool FileHelper::isTextFile(const QString &path)
{
    return path.endsWith(QLatin1String(".txt"), Qt::CaseInsensitive);
}

bool FileHelper::isAvsFile(const QString &path)
{
    return path.endsWith(QLatin1String(".avs"), Qt::CaseInsensitive);
}

bool FileHelper::isGifFile(const QString &path)
{
    return path.endsWith(QLatin1String(".gif"), Qt::CaseInsensitive);
}

bool FileHelper::isTermBaseFile(const QString &path)
{
    return endsWithAny(path, {".tbx", ".xlsx", ".txt"});
}

bool FileHelper::isImageFile(const QString &path)
{
    return QMimeDatabase().mimeTypeForFile(path).name().startsWith(QLatin1String("image/"));
}

qint64 FileHelper::calDirSize(const QString &folder)
{
    qint64 size = 0;
    walkFolders(folder, true, [&](const QString &, const QVector<WalkEntry> &entries) {
        for (const WalkEntry &entry : entries) {
            if (!S_ISDIR(entry.info.st_mode))
                size += entry.info.st_size;
        }
    });
    return size;
}

void FileHelper::clearDir(const QString &folder, const QStringList &keptPaths)
{
    // An empty or relative path would name the current folder, or one below
    // it, whatever that happens to be.
    if (folder.isEmpty() || QDir::isRelativePath(folder))
        return;
    QList<QFileInfo> kept;
    for (const QString &path : keptPaths)
        kept << QFileInfo(path);

    QDir dir(folder);
    const QFileInfoList files = dir.entryInfoList(QDir::Files | QDir::NoDotAndDotDot, QDir::Unsorted);
    for (const QFileInfo &file : files) {
        if (!isKept(file, kept))
            QFile::remove(file.absoluteFilePath());
    }
    const QFileInfoList subDirs = dir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Unsorted);
    for (const QFileInfo &subDir : subDirs) {
        if (isKept(subDir, kept))
            continue;
        if (subDir.isSymLink())
            QFile::remove(subDir.absoluteFilePath());
        else
            QDir(subDir.absoluteFilePath()).removeRecursively();
    }
}

bool FileHelper::removeScreenshotFile(const QString &fileName)
{
    if (fileName.isEmpty() || fileName.contains(QLatin1Char('/')) || fileName.contains(QLatin1Char('\\'))
        || fileName == QLatin1String(".") || fileName == QLatin1String(".."))
        return false;
    const QString dataPath = QFileInfo(Common::appDataPath()).canonicalFilePath();
    if (dataPath.isEmpty() || dataPath == QLatin1String("/"))
        return false;
    const QString folderPath = QDir(Common::appDataPath()).filePath(QStringLiteral("screenshot"));
    const QFileInfo folder(folderPath);
    if (!folder.exists() && !folder.isSymLink())
        return true;
    // A link in place of the folder may lead into somebody else's files.
    if (folder.isSymLink() || !folder.isDir() || QFileInfo(folder.canonicalFilePath()).path() != dataPath)
        return false;
    const QFileInfo shot(QDir(folderPath).filePath(fileName));
    if (!shot.exists() && !shot.isSymLink())
        return true;
    if (shot.isSymLink() || !shot.isFile())
        return false;
    return QFile::remove(shot.filePath());
}
