#pragma once

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QString>
#include <QStringList>

// Whole-file reads and writes, file-type tests by name, folder walks and the
// reveal-in-file-manager action. Static functions only; none of them logs,
// and failure shows only in the result (an empty value or false).
class FileHelper
{
public:
    FileHelper() = delete;

    // Nothing we read whole (a subtitle, a text, a list) comes near this size;
    // a larger file would not even decode into one string.
    static constexpr qint64 MaxReadSize = qint64(512) << 20;

    // Opens a regular file (or a resource) for reading, as readWholeFile
    // does before it reads, for a reader that takes a file a piece at a time:
    // false with the reason in error otherwise.
    static bool openRegularFile(const QString &path, QFile &file, QString *error = nullptr);

    // Reads a whole file: only a regular file (a FIFO, a device or a folder,
    // also behind a link, is refused without blocking) of at most MaxReadSize
    // bytes. On failure the bytes stay untouched and the error, when asked
    // for, says why in a sentence for the user. Resource paths (":/...") work.
    static bool readWholeFile(const QString &path, QByteArray &bytes, QString *error = nullptr);
    // The whole file, as readWholeFile reads it; empty when it cannot be read.
    static QByteArray readBytesFromFile(const QString &path);
    // The whole file decoded with the named toolkit codec ("UTF-8" when the
    // name is empty); empty when the file cannot be read or no codec bears the name.
    static QString readFromFile(const QString &path, QString codecName = QString());
    // Replaces the file with the bytes (no byte-order mark added). False for an
    // empty path, for a folder that cannot take the temporary file the new
    // content is written to first (never written in place), or when the file
    // could not be written completely; a failed write leaves the previous file
    // as it was.
    static bool writeToFile(const QString &path, const QByteArray &bytes);
    // Writes the text through the named codec: empty means UTF-8, "ANSI" the
    // locale's codec, an unknown name falls back to the locale's codec. Unicode
    // codecs get a byte-order mark. False for an empty path or a failed write.
    static bool writeToFileWithCodec(const QString &path, const QString &text, QString codecName);
    // How many characters (code points) of the text the named codec, taken
    // as writeToFileWithCodec takes it, cannot hold: each would be written as "?".
    static int unencodableCount(const QString &text, const QString &codecName);

    // Shows the file or folder in the desktop's file manager (see FileRevealer).
    static void showInExplorer(const QString &path);

    // Matching plain files of the folder first (wildcards, any case; an empty
    // filter list matches all), then each sub-folder's result in listing order.
    // Hidden entries are left out. A folder reached twice (through a symbolic
    // link) is walked only once, so links that lead back into the tree end.
    static QList<QFileInfo> enumFilesRecursively(const QString &folder, const QStringList &nameFilters);
    // The wanted path when nothing exists there, else "base (n).suffix" with the
    // smallest free n; native separators.
    static QString ensureUniqueFilename(const QString &wantedPath);

    static QStringList videoFileSuffixes();
    static QStringList audioFileSuffixes();
    static QStringList subtitleFileSuffixes();

    static bool isVideoFile(const QString &path);
    static bool isAudioFile(const QString &path);
    static bool isSubtitleFile(const QString &path);
    static bool isTextFile(const QString &path);
    static bool isAvsFile(const QString &path);
    static bool isGifFile(const QString &path);
    static bool isTermBaseFile(const QString &path);
    // By the MIME database: name first, content where the name does not decide.
    static bool isImageFile(const QString &path);

    // Bytes of all files below the folder, hidden and system ones included;
    // 0 for a folder that cannot be listed. Each folder is counted once even
    // when symbolic links reach it again.
    static qint64 calDirSize(const QString &folder);
    // Removes the folder's visible files and sub-folders except the kept paths;
    // hidden entries and the folder itself stay. Failures are ignored. An
    // empty or relative folder path is refused: nothing is removed.
    static void clearDir(const QString &folder, const QStringList &keptPaths);
    // Removes the named screenshot from the data folder's "screenshot" folder,
    // because the player never writes over an existing file. Only a plain
    // file (no link) directly in a real folder (no link) whose parent is the
    // data folder goes; a bare name is required (no separator, no "..").
    // True when the name is free for the next shot (removed or never there).
    static bool removeScreenshotFile(const QString &fileName);
};
