/*
 * Looks up which local file already holds a video, and proposes a path for one still to be
 * downloaded. The store is only read, and an empty string means that nothing was found. The name
 * md5OfCloudVideo takes from an address has the form localCopy expects as its key.
 */
#include "TaskVideoSource.h"

#include "Core/LocalStorage.h"
#include "Network/AttachmentName.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QUrl>

namespace TaskVideoSource {

// Keeps the store's order and the first entry of each file; later repeats are dropped.
QStringList historyFiles(const LocalStorage &store)
{
    QStringList files;
    QSet<QString> seen;
    for (const LocalStorage::AttachVideoHistoryItem &item : store.listAttachVideoHistory()) {
        if (item.file.isEmpty() || seen.contains(item.file))
            continue;
        seen.insert(item.file);
        files << item.file;
    }
    return files;
}

QString md5OfCloudVideo(const QString &videoUrl)
{
    // fileName leaves out folders and the query, so ".../abc123.mp4?x=1" gives "abc123".
    const QString name = QUrl(videoUrl).fileName();
    const int dot = name.indexOf(QLatin1Char('.'));
    return dot < 0 ? name : name.left(dot);
}

QString localCopy(const LocalStorage &store, const QString &md5)
{
    // An empty key could otherwise match a stored download that has no checksum.
    if (md5.isEmpty())
        return QString();
    LocalStorage::UploadTaskItem upload;
    // Uploads are asked first. The path comes back as stored, without a look at the disk.
    if (store.queryUploadTaskByFileMd5(md5, upload) && !upload.upload_main_file.file.isEmpty())
        return upload.upload_main_file.file;
    // Any finished download of it: an earlier attempt left unfinished does
    // not hide a later one that completed.
    for (const LocalStorage::DownloadTaskItem &download : store.listDownloadTasks())
        if (download.file_md5 == md5 && download.task_state == LocalStorage::DownloadFinished
            && !download.local_file.isEmpty())
            return download.local_file;
    return QString();
}

QString rememberedVideo(const LocalStorage &store, int taskId)
{
    LocalStorage::AttachVideoHistoryItem item;
    if (!store.queryAttachVideoItemByTaskId(taskId, item) || item.file.isEmpty())
        return QString();
    // A remembered file since deleted, or a path that is now a folder, counts as none.
    return QFileInfo(item.file).isFile() ? item.file : QString();
}

QString proposedDownloadPath(const QString &folder, const QString &videoName)
{
    const QString name = AttachmentName::safeFileName(videoName);
    if (name.isEmpty())
        return QString();
    // Only the last suffix is cut: "talk.part1.mkv" becomes "talk.part1.mp4".
    const QString base = QFileInfo(name).completeBaseName();
    // ".mkv" alone has no base name; the name is then the suffix's letters.
    return QDir(folder).filePath((base.isEmpty() ? name.mid(1) : base) + QStringLiteral(".mp4"));
}

} // namespace TaskVideoSource
