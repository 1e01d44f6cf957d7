// Opens arbitrary bytes as "local.db", reads every record, changes some, saves
// and opens the result again: the saved store must parse and hold the same
// number of records in every list.
#include "Core/LocalStorage.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

namespace {

struct Counts
{
    int local, uploads, downloads, videos;
    bool operator==(const Counts &other) const
    {
        return local == other.local && uploads == other.uploads && downloads == other.downloads
               && videos == other.videos;
    }
};

Counts countsOf(const LocalStorage &store)
{
    return {int(store.listOfflineProjects().size()), int(store.listUploadTasks().size()),
            int(store.listDownloadTasks().size()), int(store.listAttachVideoHistory().size())};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // The store's save window needs a thread with an event dispatcher.
    if (!QCoreApplication::instance()) {
        static int argc = 1;
        static char name[] = "localstore_fuzz";
        static char *argv[] = {name, nullptr};
        static QCoreApplication app(argc, argv); // lives, and is freed, with the process
        // Broken stores are logged as they are set aside; not worth the time here.
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    }
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("local.db"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return 0;
        file.write(reinterpret_cast<const char *>(data), qint64(size));
    }

    LocalStorage store;
    store.open(path);
    for (const auto &project : store.listOfflineProjects()) {
        LocalStorage::OnlineProject online;
        store.queryOnlineProject(project.id, online);
        store.modifyProjectVideo(project.id, project.video_file + QStringLiteral(".mkv"));
    }
    for (auto task : store.listUploadTasks()) {
        LocalStorage::UploadTaskItem found;
        store.queryUploadTaskByFileMd5(task.upload_main_file.session_md5, found);
        task.upload_main_file.finished_size += 1;
        store.modifyUploadTask(task.id, task);
    }
    for (auto task : store.listDownloadTasks()) {
        LocalStorage::DownloadTaskItem found;
        store.queryDownloadTaskByFileMd5(task.file_md5, found);
        store.modifyDownloadTask(task.id, task);
    }
    for (const auto &video : store.listAttachVideoHistory())
        store.attachTaskVideo(video.task_id, video.file);
    const Counts before = countsOf(store);
    if (!store.saveImmediately())
        std::abort();

    LocalStorage again;
    again.open(path);
    if (!(countsOf(again) == before))
        std::abort();
    return 0;
}
