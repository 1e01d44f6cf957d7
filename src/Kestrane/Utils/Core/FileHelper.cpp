#include "Core/FileHelper.h"

#include "Base/SubtitleFormat.h"
#include "Core/FileRevealer.h"

#include <QDir>
#include <QFile>
#include <QMimeDatabase>
#include <QSaveFile>
#include <QSet>
#include <QTextCodec>
#include <QTextStream>
#include <QUrl>

namespace {

bool endsWithAny(const QString &path, const QStringList &suffixes)
{
    for (const QString &suffix : suffixes) {
        if (path.endsWith(suffix, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

// Walks are keyed by canonical path: a symbolic link to a folder that is
// already being walked (or was walked) would otherwise make the walk endless.
QString walkKey(const QString &folder)
{
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    return canonical.isEmpty() ? QFileInfo(folder).absoluteFilePath() : canonical;
}

void enumFiles(const QString &folder, const QStringList &nameFilters, QSet<QString> &walked,
               QList<QFileInfo> &out)
{
    if (!QFileInfo(folder).isDir())
        return;
    walked.insert(walkKey(folder));
    QDir dir(folder);
    dir.setNameFilters(nameFilters);
    dir.setFilter(QDir::Files | QDir::NoDotAndDotDot);
    dir.setSorting(QDir::Unsorted);
    out += dir.entryInfoList();

    QDir subDirs(folder);
    subDirs.setFilter(QDir::Dirs | QDir::NoDotAndDotDot);
    subDirs.setSorting(QDir::Unsorted);
    const QFileInfoList children = subDirs.entryInfoList();
    for (const QFileInfo &child : children) {
        if (walked.contains(walkKey(child.absoluteFilePath())))
            continue;
        enumFiles(child.absoluteFilePath(), nameFilters, walked, out);
    }
}

qint64 dirSize(const QString &folder, QSet<QString> &walked)
{
    QDir dir(folder);
    if (!dir.exists())
        return 0;
    walked.insert(walkKey(folder));
    qint64 size = 0;
    const QFileInfoList files =
        dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::Unsorted);
    for (const QFileInfo &file : files)
        size += file.size();
    const QStringList subDirs = dir.entryList(
        QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Unsorted);
    for (const QString &name : subDirs) {
        const QString child = folder + QDir::separator() + name;
        if (walked.contains(walkKey(child)))
            continue;
        size += dirSize(child, walked);
    }
    return size;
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

QByteArray FileHelper::readBytesFromFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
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
    QSaveFile file(path);
    // Files in folders we may not create in (a shared data folder) are
    // still written in place rather than refused.
    file.setDirectWriteFallback(true);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

bool FileHelper::writeToFileWithCodec(const QString &path, const QString &text, QString codecName)
{
    if (path.isEmpty())
        return false;
    if (codecName.isEmpty())
        codecName = QStringLiteral("UTF-8");
    QTextCodec *codec = codecName == QLatin1String("ANSI")
                            ? QTextCodec::codecForLocale()
                            : QTextCodec::codecForName(codecName.toLatin1());
    if (!codec)
        codec = QTextCodec::codecForLocale();

    QSaveFile file(path);
    file.setDirectWriteFallback(true);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QTextStream stream(&file);
    stream.setCodec(codec);
    // The stream writes a mark only for the Unicode codecs.
    stream.setGenerateByteOrderMark(true);
    stream << text;
    stream.flush();
    if (stream.status() != QTextStream::Ok) {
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
    QList<QFileInfo> files;
    QSet<QString> walked;
    enumFiles(folder, nameFilters, walked, files);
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
    QSet<QString> walked;
    return dirSize(folder, walked);
}

void FileHelper::clearDir(const QString &folder, const QStringList &keptPaths)
{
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
