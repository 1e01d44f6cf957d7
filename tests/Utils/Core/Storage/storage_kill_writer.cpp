// storage_kill_writer STORE COUNT [fill|journal]
// Fills the store with COUNT download tasks (when it holds none), then forever
// changes the first task to the next generation, saves, and prints the
// generation once the save has returned. The test kills it at random moments.
// With "fill" it only builds the store and exits; with "journal" it makes no
// whole write of its own and prints once the change has returned.
#include "Core/LocalStorage.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc < 3)
        return 2;
    LocalStorage store;
    store.open(QString::fromLocal8Bit(argv[1]));
    const int count = QByteArray(argv[2]).toInt();
    QList<LocalStorage::DownloadTaskItem> tasks = store.listDownloadTasks();
    if (tasks.isEmpty()) {
        for (int i = 0; i < count; ++i) {
            LocalStorage::DownloadTaskItem item;
            item.task_id = i;
            item.local_file = QStringLiteral("/data/part-%1.mp4").arg(i);
            item.url = QStringLiteral("gen-0");
            store.addDownloadTask(item);
        }
        store.saveImmediately();
        tasks = store.listDownloadTasks();
    }
    if (argc > 3 && QByteArray(argv[3]) == "fill")
        return 0;
    const bool journalOnly = argc > 3 && QByteArray(argv[3]) == "journal";
    LocalStorage::DownloadTaskItem first = tasks.first();
    qint64 generation = first.finished_size;
    std::printf("%lld\n", static_cast<long long>(generation));
    std::fflush(stdout);
    for (;;) {
        ++generation;
        first.finished_size = generation;
        first.url = QStringLiteral("gen-%1").arg(generation);
        store.modifyDownloadTask(first.id, first);
        if (!journalOnly && !store.saveImmediately())
            return 3;
        std::printf("%lld\n", static_cast<long long>(generation));
        std::fflush(stdout);
    }
}
