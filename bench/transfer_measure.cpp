// The transfer page's whole-process side of bench/compare.d/transfer-page.sh.
//   transfer_measure page N        builds a store of N tasks and prints
//                                  "page-ms= totals-ms= running= scroll-ms= add-remove-ms= store-save-ms= peak-kb="
//                                  (the refresh timed with 100 downloads of
//                                  KESTRANE_SLOW_FILE_URL running, when set)
//   transfer_measure upload FILE   one upload task of an audio file (hash, then
//                                  upload to KESTRANE_SERVICE_URL); prints "ms= bytes="
//   transfer_measure md5 FILE      Md5Calculator over the file; prints "ms= md5="
#include "Core/LocalStorage.h"
#include "Core/Md5Calculator.h"
#include "FileTransferPage/FileTransferPage.h"
#include "FileTransferPage/TransferTaskDelegate.h"
#include "TransferTaskModel.h"
#include "Transfer/UploadTask.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>

#include <sys/resource.h>

#include <cstdio>

namespace {

long peakKb()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

int measurePage(int count)
{
    QTemporaryDir dir;
    LocalStorage storage;
    storage.open(dir.filePath(QStringLiteral("local.db")));
    for (int i = 0; i < count; ++i) {
        LocalStorage::UploadTaskItem item;
        item.task_name = QStringLiteral("task %1").arg(i);
        item.original_file = QStringLiteral("/nowhere/video %1.mp4").arg(i);
        item.task_state = i % 3 == 0 ? LocalStorage::Uploaded : LocalStorage::UploadPaused;
        item.upload_main_file.file = item.original_file;
        item.upload_main_file.total_size = 1000000;
        item.upload_main_file.finished_size = i;
        storage.addUploadTask(item);
    }
    storage.saveImmediately();

    QElapsedTimer clock;
    clock.start();
    FileTransferPage page(nullptr, &storage);
    page.resize(1280, 720);
    page.show();
    QApplication::processEvents();
    const qint64 pageMs = clock.elapsed();

    // The one-second refresh, ten times, with 100 downloads running: a slow
    // file of the stand-in (KESTRANE_SLOW_FILE_URL), each into its own target.
    const QString slowUrl = qEnvironmentVariable("KESTRANE_SLOW_FILE_URL");
    int running = 0;
    if (!slowUrl.isEmpty()) {
        for (int i = 0; i < 100; ++i) {
            LocalStorage::DownloadTaskItem item;
            item.url = slowUrl;
            item.local_file = dir.filePath(QStringLiteral("running-%1.bin").arg(i));
            page.addNewDownloadTask(item);
        }
        QElapsedTimer wait;
        wait.start();
        auto *downloads = page.findChild<QListView *>(QStringLiteral("downloadingList"));
        while (wait.elapsed() < 3000) {
            QApplication::processEvents(QEventLoop::AllEvents, 50);
            running = 0;
            for (int row = 0; downloads && row < downloads->model()->rowCount(); ++row)
                running += downloads->model()->index(row, 0).data(TransferTaskModel::RunningRole).toBool() ? 1 : 0;
            if (running == 100 && wait.elapsed() > 1200)
                break; // every one running, and a speed tick behind them
        }
    }
    double totalsNs = 0;
    for (int i = 0; i < 10; ++i) {
        QApplication::processEvents(QEventLoop::AllEvents, 20); // the transfers go on between refreshes
        clock.restart();
        QMetaObject::invokeMethod(&page, "onTransferInfoTimeout");
        totalsNs += clock.nsecsElapsed();
    }
    const double totalsMs = totalsNs / 1e6 / 10;

    auto *list = page.findChild<QListView *>(QStringLiteral("uploadingList"));
    clock.restart();
    for (int i = 0; i < 20; ++i) {
        list->verticalScrollBar()->setValue(list->verticalScrollBar()->value() + list->viewport()->height() / 2);
        list->viewport()->repaint();
    }
    const double scrollMs = clock.nsecsElapsed() / 1e6 / 20;

    // A new task in and out again: added as the editing page adds it, then
    // removed by a click on its row's button and the question answered.
    auto *delegate = qobject_cast<TransferTaskDelegate *>(list->itemDelegate());
    clock.restart();
    for (int i = 0; i < 10; ++i) {
        LocalStorage::UploadTaskItem item;
        item.task_name = QStringLiteral("new");
        page.addNewUploadTask(item);
        const QModelIndex added = list->model()->index(list->model()->rowCount() - 1, 0);
        list->scrollTo(added);
        // The question reads the button clicked, not the dialog's result.
        QTimer::singleShot(0, [] {
            for (QWidget *widget : QApplication::topLevelWidgets()) {
                if (auto *box = qobject_cast<QMessageBox *>(widget))
                    box->button(QMessageBox::Yes)->click();
            }
        });
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                          delegate->buttonRect(added, TransferTaskModel::RemoveButton).center());
        QApplication::processEvents();
    }
    const double addRemoveMs = clock.nsecsElapsed() / 1e6 / 10;
    // One whole-file save of the store, as the background compaction of
    // the journal makes it.
    clock.restart();
    storage.saveImmediately();
    const double saveMs = clock.nsecsElapsed() / 1e6;
    if (list->model()->rowCount() != count - (count + 2) / 3) {
        std::fprintf(stderr, "the new tasks were not removed (%d rows)\n", list->model()->rowCount());
        return 1;
    }
    std::printf("page-ms=%lld totals-ms=%.2f running=%d scroll-ms=%.2f add-remove-ms=%.2f store-save-ms=%.2f peak-kb=%ld\n",
                pageMs, totalsMs, running, scrollMs, addRemoveMs, saveMs, peakKb());
    return 0;
}

int measureUpload(const QString &file)
{
    QTemporaryDir dir;
    LocalStorage storage;
    storage.open(dir.filePath(QStringLiteral("local.db")));
    LocalStorage::UploadTaskItem item;
    item.original_file = file;
    item.id = storage.addUploadTask(item);
    UploadTask task(&storage);
    task.setUploadData(item);
    QEventLoop loop;
    QObject::connect(&task, &UploadTask::uploadCompleted, &loop, &QEventLoop::quit);
    QObject::connect(&task, &UploadTask::compressCompleted, &loop, [&loop](bool ok) {
        if (!ok)
            loop.exit(1);
    });
    QObject::connect(&task, &UploadTask::uploadErrorMaxReached, &loop, [&loop] { loop.exit(1); });
    QElapsedTimer clock;
    clock.start();
    task.start();
    if (loop.exec() != 0 || task.state() != LocalStorage::Uploaded)
        return 1;
    std::printf("ms=%lld bytes=%lld\n", clock.elapsed(), QFileInfo(file).size());
    return 0;
}

int measureMd5(const QString &file)
{
    Md5Calculator calculator;
    QEventLoop loop;
    QObject::connect(&calculator, &Md5Calculator::finished, &loop, &QEventLoop::quit);
    QElapsedTimer clock;
    clock.start();
    calculator.setFile(file);
    calculator.start();
    loop.exec();
    std::printf("ms=%lld md5=%s\n", clock.elapsed(), calculator.result().toHex().constData());
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    const QString mode = args.value(1);
    if (mode == QLatin1String("page"))
        return measurePage(args.value(2, QStringLiteral("10000")).toInt());
    if (mode == QLatin1String("upload"))
        return measureUpload(args.value(2));
    if (mode == QLatin1String("md5"))
        return measureMd5(args.value(2));
    std::fprintf(stderr, "transfer_measure page N | upload FILE | md5 FILE\n");
    return 2;
}
