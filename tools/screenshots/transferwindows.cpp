/*
 * Fills a task store in a temporary folder with made-up uploads and downloads, shows the transfer
 * page over it and grabs the page tab by tab, once with a simulated pointer over a button. The two
 * notices are then shown one after the other over a plain host widget, which is what gets grabbed.
 * The store has to be open and filled before the page is built on it, and it must outlive the
 * page, which is given a plain pointer to it.
 */
#include "transferwindows.h"

#include "shots.h"

#include "Core/FileHelper.h"
#include "Core/LocalStorage.h"
#include "FileTransferPage/FileTransferPage.h"
#include "FileTransferPage/TransferTaskDelegate.h"
#include "MessageDialog/MessageDialog.h"
#include "SubtitleEditPage/Online/PageTransferResults.h"

#include <QApplication>
#include <QDir>
#include <QHoverEvent>
#include <QListView>
#include <QMouseEvent>
#include <QFile>
#include <QPixmap>
#include <QTemporaryDir>

namespace {

using Shots::wait;

bool save(const QString &folder, const QPixmap &pixmap, const QString &name)
{
    return Shots::save(pixmap, folder, name);
}

QString writeFile(const QString &path, qint64 size)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.resize(size);
    return path;
}

// Puts one store record and one file on disk behind every row of the two tables below. States are
// kept as plain numbers in the tables and cast to the store's own enums when a record is built.
void fillStore(LocalStorage *storage, const QString &dir)
{
    const QDateTime now = QDateTime::currentDateTime();
    struct Upload {
        const char *name;
        int state;
        qint64 total;
        qint64 finished;
        int daysAgo;
    };
    // The first row is part way through: 293601280 of 734003200 bytes is 40 percent. Rows with a
    // total of 0 have no main upload file filled in below.
    const Upload uploads[] = {
        {"第 12 集 正片.mp4", 6, 734003200, 293601280, 0},
        {"访谈节目 - 完整版.mp4", 0, 0, 0, 0},
        {"lecture-week3.mkv", 2, 0, 0, 0},
        {"纪录片 预告.mp4", 7, 52428800, 52428800, 1},
        {"podcast_episode_41.flac", 10, 18874368, 18874368, 2},
        {"新闻联播片段.mp4", 8, 104857600, 104857600, 0},
    };
    for (const Upload &entry : uploads) {
        LocalStorage::UploadTaskItem item;
        item.task_id = 1000;
        item.task_name = QString::fromUtf8(entry.name);
        // The file on disk is 300 MiB for each row, whatever total the row claims; the progress
        // figures come from the record, not from this file.
        item.original_file = writeFile(dir + QLatin1Char('/') + QString::fromUtf8(entry.name), 300 * 1024 * 1024);
        item.task_state = LocalStorage::UploadTaskState(entry.state);
        // One hour before now, moved back by whole days: a row with daysAgo 2 finished about 49
        // hours ago.
        item.finished_time = now.addDays(-entry.daysAgo).addSecs(-3600);
        if (entry.total > 0) {
            item.upload_main_file.file = item.original_file;
            item.upload_main_file.total_size = entry.total;
            item.upload_main_file.finished_size = entry.finished;
        }
        // The id is known once the task has been added, so the record is then stored a second time
        // with its id filled in.
        item.id = storage->addUploadTask(item);
        storage->modifyUploadTask(item.id, item);
    }
    struct Download {
        const char *name;
        int state;
        qint64 total;
        qint64 finished;
    };
    const Download downloads[] = {
        {"第 12 集 正片.mp4", 1, 734003200, 440401920},
        {"字幕 终稿.srt", 2, 48128, 48128},
        {"术语表.zip", 2, 1048576, 1048576},
    };
    for (const Download &entry : downloads) {
        LocalStorage::DownloadTaskItem item;
        item.url = QStringLiteral("http://127.0.0.1:9/files/x");
        item.local_file = dir + QLatin1Char('/') + QString::fromUtf8(entry.name);
        // A download in state 1 gets a ".part" file as long as its finished bytes, here 440401920
        // of 734003200 or 60 percent. The others get a file of full length under the final name.
        if (entry.state == 1)
            writeFile(item.local_file + QStringLiteral(".part"), entry.finished);
        else
            writeFile(item.local_file, entry.total);
        item.total_size = entry.total;
        item.finished_size = entry.finished;
        item.task_state = LocalStorage::DownloadTaskState(entry.state);
        item.finished_time = now.addSecs(-7200);
        storage->addDownloadTask(item);
    }
}

} // namespace

bool transferWindows(const QString &folder)
{
    // Declared before the store, so the folder is removed after the store has been destroyed and
    // its database is no longer in use.
    QTemporaryDir dir;
    LocalStorage storage;
    storage.open(dir.filePath(QStringLiteral("local.db")));
    fillStore(&storage, dir.path());

    bool ok = true;
    {
        FileTransferPage page(nullptr, &storage);
        page.resize(1280, 640);
        page.show();
        wait(1300);
        ok &= save(folder, page.grab(), QStringLiteral("transfer_uploading"));
        // The pointer over the first row's start button: the row and the
        // button light up.
        auto *list = page.findChild<QListView *>(QStringLiteral("uploadingList"));
        // The delegate works out where the button lies in the row at index 0. The centre is used
        // as a position in the viewport, to which both events below are sent.
        auto *delegate = qobject_cast<TransferTaskDelegate *>(list->itemDelegate());
        const QPoint point =
            delegate->buttonRect(list->model()->index(0, 0), TransferTaskModel::StartPauseButton).center();
        // The old position (-1, -1) lies outside the viewport, so the pointer appears to come in
        // from elsewhere. sendEvent() delivers at once and does not take ownership, which is why
        // events on the stack will do.
        QHoverEvent hover(QEvent::HoverMove, point, QPoint(-1, -1));
        QApplication::sendEvent(list->viewport(), &hover);
        QMouseEvent move(QEvent::MouseMove, point, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(list->viewport(), &move);
        wait(200);
        ok &= save(folder, page.grab(), QStringLiteral("transfer_uploading_hover"));
        page.switchTranserTab(FileTransferPage::UploadFinishedTab);
        wait(200);
        ok &= save(folder, page.grab(), QStringLiteral("transfer_upload_finished"));
        page.switchTranserTab(FileTransferPage::DownloadingTab);
        wait(1100);
        ok &= save(folder, page.grab(), QStringLiteral("transfer_downloading"));
        page.switchTranserTab(FileTransferPage::DownloadFinishedTab);
        wait(200);
        ok &= save(folder, page.grab(), QStringLiteral("transfer_download_finished"));
    }

    QWidget host;
    host.setStyleSheet(QStringLiteral("background: #3a3a3a;"));
    host.resize(700, 480);
    // The notice is created with the host as its parent, and the picture is taken of the host, so
    // the grey background is part of it.
    auto *upload = new MessageDialog(PageTransferResults::tr("Upload finished"),
                                     QStringLiteral("第 12 集 正片\n") + PageTransferResults::tr("Upload finished"), &host);
    host.show();
    upload->show();
    wait(200);
    ok &= save(folder, host.grab(), QStringLiteral("transfer_notice_upload"));
    // Closed before the next notice is shown, so that the two do not overlap in the second
    // picture.
    upload->close();
    auto *ai = new MessageDialog(PageTransferResults::tr("AI generate finished"),
                                 QStringLiteral("访谈节目\n") + PageTransferResults::tr("AI generate finished"), &host);
    ai->setClickViewButtonVisible(false);
    ai->setOpenTaskButtonVisible(true);
    ai->show();
    wait(200);
    ok &= save(folder, host.grab(), QStringLiteral("transfer_notice_ai"));
    ai->close();
    return ok;
}
