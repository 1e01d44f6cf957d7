/*
 * Exercises TransferTaskModel from outside, through its roles, its signals and its totals, with
 * real UploadTask and DownloadTask objects as rows. Most tests give the tasks no storage and never
 * start them; they hand over a filled item with setUploadData or setDownloadData and look at what
 * the row then shows. The last test starts real transfers against a FakeService on the local
 * machine and compares the row's text with the reason held by the task. The tests own the tasks
 * and the model gets plain pointers, so the order in which both are declared and destroyed is part
 * of what is tested.
 */
#include "FakeService.h"
#include "TestSupport.h"
#include "../Utils/Transfer/TransferTestSupport.h"

#include "Core/LocalStorage.h"
#include "TransferTaskModel.h"
#include "Transfer/DownloadTask.h"
#include "Transfer/UploadTask.h"

#include <QNetworkReply>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>
#include <QScopeGuard>
#include <QDir>

#include <memory>
#include <vector>

namespace {

// Describes a paused upload with a main file only; the sub file keeps its default values. The name
// is "task " plus the id, which lets a test tell rows apart by the part after the space. The path
// need not exist, because no test starts such a task.
LocalStorage::UploadTaskItem pausedUpload(int id, qint64 finished, qint64 total)
{
    LocalStorage::UploadTaskItem item;
    item.id = id;
    item.task_name = QStringLiteral("task %1").arg(id);
    item.task_state = LocalStorage::UploadPaused;
    item.upload_main_file.file = QStringLiteral("/nowhere/%1.mp4").arg(id);
    item.upload_main_file.finished_size = finished;
    item.upload_main_file.total_size = total;
    return item;
}

// The rows that one dataChanged signal named, as "first-last".
QStringList changedRows(const QSignalSpy &spy)
{
    QStringList rows;
    // Arguments 0 and 1 of dataChanged are the top left and bottom right index. Each signal gives
    // one entry, so comparing the whole list checks the number of signals as well as their rows; a
    // change of row 1 alone reads "1-1".
    for (const QList<QVariant> &arguments : spy)
        rows << QStringLiteral("%1-%2")
                    .arg(arguments.at(0).toModelIndex().row())
                    .arg(arguments.at(1).toModelIndex().row());
    return rows;
}

} // namespace

// Qt Test runs each slot on its own, and a slot ending in _data fills the table of the slot with
// the same name. No state is shared between slots: each one builds its own model and tasks.
class TestTransferTaskModel : public QObject
{
    Q_OBJECT

private slots:
    void rowsKeepTheirOrderAndFollowTheirTasks();
    void sumsFollowEachReportAndRemoval();
    void refreshReadsOnlyTheRunningRows();
    void uploadRowShowsItsState_data();
    void uploadRowShowsItsState();
    void downloadRowShowsItsFile_data();
    void downloadRowShowsItsFile();
    void failedRowsSayWhatWentWrong_data();
    void failedRowsSayWhatWentWrong();
};

// Builds the order 4,5,1,2,3 from three calls, then takes rows out in two ways: by removeTask, and
// by destroying the task itself.
void TestTransferTaskModel::rowsKeepTheirOrderAndFollowTheirTasks()
{
    TransferTaskModel model(TransferTaskModel::Uploads);
    // Declared after the model and so destroyed before it: at the end of the test the remaining
    // tasks go while the model still lists them.
    std::vector<std::unique_ptr<UploadTask>> tasks;
    for (int id = 1; id <= 5; ++id) {
        tasks.push_back(std::make_unique<UploadTask>(nullptr));
        tasks.back()->setUploadData(pausedUpload(id, 0, 10));
    }
    // The flag chooses the end of the list. With false the tasks are appended, giving 1,2 and then
    // 1,2,3; with true the batch goes to the front and keeps its own order, giving 4,5,1,2,3.
    model.addTasks({tasks[0].get(), tasks[1].get()}, false);
    model.addTask(tasks[2].get(), false);
    model.addTasks({tasks[3].get(), tasks[4].get()}, true);
    // Reads the order back through NameRole: "task 4" cut at the space leaves "4".
    const auto names = [&model] {
        QStringList all;
        for (int row = 0; row < model.rowCount(); ++row)
            all << model.index(row).data(TransferTaskModel::NameRole).toString().section(QLatin1Char(' '), 1);
        return all.join(QLatin1Char(','));
    };
    QCOMPARE(names(), QStringLiteral("4,5,1,2,3"));
    // Indexes in the vector are one less than the ids, so tasks[2] is the task named 3, now in the
    // last row.
    QCOMPARE(model.rowOf(tasks[2].get()), 4);

    // A removal in the middle moves the rows below; look-ups follow.
    model.removeTask(tasks[0].get());
    QCOMPARE(names(), QStringLiteral("4,5,2,3"));
    QCOMPARE(model.rowOf(tasks[2].get()), 3);
    QCOMPARE(model.rowOf(tasks[0].get()), -1);
    model.removeTask(tasks[0].get()); // not in the list: nothing happens
    QCOMPARE(model.rowCount(), 4);

    // A task that goes takes its row with it, and a change of a removed
    // task reaches no row.
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    // Destroys task 4, which is in row 0, without telling the model. The row has to disappear
    // through the model's own watch on the task, with exactly one rowsRemoved.
    tasks[3].reset();
    QCOMPARE(removed.size(), 1);
    QCOMPARE(names(), QStringLiteral("5,2,3"));
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    // Task 1 left the model above but is still alive, so its report must raise no signal. Task 2
    // is still listed, in row 1 of "5,2,3", and must name that row alone.
    tasks[0]->setUploadData(pausedUpload(1, 5, 10));
    QCOMPARE(changed.size(), 0);
    tasks[1]->setUploadData(pausedUpload(2, 5, 10));
    QCOMPARE(changedRows(changed), QStringList{QStringLiteral("1-1")});
}

// Follows the totals through adding, a new report, a removal and clear(). Each task's share must
// be replaced or taken away exactly, since an error in one step would carry over into the next
// sum.
void TestTransferTaskModel::sumsFollowEachReportAndRemoval()
{
    TransferTaskModel model(TransferTaskModel::Uploads);
    UploadTask first(nullptr);
    UploadTask second(nullptr);
    UploadTask finished(nullptr);
    first.setUploadData(pausedUpload(1, 100, 1000));
    // An upload with two files, to show that both count: it adds 10 + 5 finished bytes and 500 +
    // 50 total bytes.
    LocalStorage::UploadTaskItem both = pausedUpload(2, 10, 500);
    both.upload_sub_file.file = QStringLiteral("/nowhere/2.flac");
    both.upload_sub_file.finished_size = 5;
    both.upload_sub_file.total_size = 50;
    second.setUploadData(both);
    LocalStorage::UploadTaskItem done = pausedUpload(3, 700, 700);
    done.task_state = LocalStorage::Uploaded; // counts nothing outside a transfer
    finished.setUploadData(done);
    model.addTasks({&first, &second, &finished}, false);
    // 100 + 10 + 5 = 115 finished, and 1000 + 500 + 50 = 1550 in total. The uploaded task's 700
    // appears in neither sum.
    QCOMPARE(model.totals().finished, qint64(115));
    QCOMPARE(model.totals().total, qint64(1550));

    // The new report replaces the old share of 100 and is not added to it: 115 - 100 + 400 = 415.
    // The row's progress is 400 of 1000, so 40 percent.
    first.setUploadData(pausedUpload(1, 400, 1000));
    QCOMPARE(model.totals().finished, qint64(415));
    QCOMPARE(model.index(0).data(TransferTaskModel::ProgressRole).toInt(), 40);
    QCOMPARE(model.index(0).data(TransferTaskModel::SizeTextRole).toString(), QStringLiteral("400B/1000B"));

    // Both files of the second task leave the sums: 415 - 15 = 400 and 1550 - 550 = 1000.
    model.removeTask(&second);
    QCOMPARE(model.totals().finished, qint64(400));
    QCOMPARE(model.totals().total, qint64(1000));
    model.clear();
    QCOMPARE(model.totals().total, qint64(0));
    // The task outlives its row. If the model still listened to it, its 1000 bytes would come back
    // into a total that belongs to an empty list.
    first.setUploadData(pausedUpload(1, 500, 1000)); // no longer watched
    QCOMPARE(model.totals().total, qint64(0));
}

// Puts one running row among 200 and expects refreshRunning() to signal that row only, so the cost
// of a refresh follows the running tasks and not the length of the list.
void TestTransferTaskModel::refreshReadsOnlyTheRunningRows()
{
    TransferTaskModel model(TransferTaskModel::Uploads);
    std::vector<std::unique_ptr<UploadTask>> tasks;
    QVector<QObject *> rows;
    // Ids start at 0 here, so the id of a task is also its row number.
    for (int id = 0; id < 200; ++id) {
        tasks.push_back(std::make_unique<UploadTask>(nullptr));
        LocalStorage::UploadTaskItem item = pausedUpload(id, 1, 10);
        // The state comes from the item alone. start() is not called, so the row counts as running
        // without any network traffic.
        if (id == 150)
            item.task_state = LocalStorage::Uploading;
        tasks.back()->setUploadData(item);
        rows.append(tasks.back().get());
    }
    model.addTasks(rows, false);
    // Created after the rows are in, so that it records nothing from the filling of the model.
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    model.refreshRunning();
    QCOMPARE(changedRows(changed), QStringList{QStringLiteral("150-150")});
    // Paused, it drops out of the refresh.
    LocalStorage::UploadTaskItem paused = pausedUpload(150, 1, 10);
    tasks[150]->setUploadData(paused);
    // setUploadData can raise dataChanged by itself. Clearing the spy leaves only what the second
    // refresh sends, which must be nothing.
    changed.clear();
    model.refreshRunning();
    QCOMPARE(changed.size(), 0);
}

// States are given as plain numbers and cast to UploadTaskState in the test. The status texts are
// the English source strings, so this table relies on no translator being installed.
void TestTransferTaskModel::uploadRowShowsItsState_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("flash");
    QTest::addColumn<QString>("status");
    QTest::addColumn<int>("buttons");
    QTest::addColumn<bool>("finishedTime");
    // The buttons are bit flags compared as one number, so a button too many fails just like a
    // missing one. Only the uploading and the paused row add the start and pause button.
    const int fixed = TransferTaskModel::RemoveButton | TransferTaskModel::ViewButton;
    const int withStart = fixed | TransferTaskModel::StartPauseButton;
    QTest::newRow("waiting") << 0 << false << "Waiting to be compressed..." << fixed << false;
    QTest::newRow("preparing, no report yet") << 1 << false << "Calculating original file MD5 0% ..." << fixed << false;
    QTest::newRow("preparation failed") << 2 << false << "Compressed failed" << fixed << false;
    QTest::newRow("uploading") << 5 << false << "Uploading..." << withStart << false;
    QTest::newRow("paused") << 6 << false << "Upload paused" << withStart << false;
    // This row and the next share state 7 and differ only in the flash flag, which changes the
    // status text but neither the buttons nor the finished time.
    QTest::newRow("flash upload") << 7 << true << "Flash upload" << fixed << true;
    QTest::newRow("uploaded") << 7 << false << "Upload completed" << fixed << true;
    // A failed AI step still shows a finished time, unlike the failed preparation above.
    QTest::newRow("AI failed") << 9 << false << "AI translate failed" << fixed << true;
}

void TestTransferTaskModel::uploadRowShowsItsState()
{
    QFETCH(int, state);
    QFETCH(bool, flash);
    QFETCH(QString, status);
    QFETCH(int, buttons);
    QFETCH(bool, finishedTime);
    TransferTaskModel model(TransferTaskModel::Uploads);
    UploadTask task(nullptr);
    LocalStorage::UploadTaskItem item = pausedUpload(1, 0, 10);
    item.task_state = LocalStorage::UploadTaskState(state);
    item.is_flash_upload = flash;
    task.setUploadData(item);
    model.addTask(&task, false);
    const QModelIndex row = model.index(0);
    QCOMPARE(row.data(TransferTaskModel::StatusTextRole).toString(), status);
    QCOMPARE(row.data(TransferTaskModel::ButtonsRole).toInt(), buttons);
    // Progress is shown while uploading (5) and paused (6), but only 5 counts as running, the
    // distinction that refreshRunning() depends on.
    QCOMPARE(row.data(TransferTaskModel::ShowsProgressRole).toBool(), state == 5 || state == 6);
    QCOMPARE(row.data(TransferTaskModel::RunningRole).toBool(), state == 5);
    // Only whether the text is empty is compared, because the item sets no finishing time of its
    // own.
    QCOMPARE(!row.data(TransferTaskModel::FinishedTimeTextRole).toString().isEmpty(), finishedTime);
    QCOMPARE(row.data(TransferTaskModel::TaskRole).value<QObject *>(), &task);
}

// The open button needs both a finished download and a suitable file: the subtitle and the video
// get it, the archive does not, and neither does a paused subtitle. Finished downloads stay in the
// sum of lengths, while an uploaded task adds nothing to its model's totals.
void TestTransferTaskModel::downloadRowShowsItsFile_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("state");
    QTest::addColumn<qint64>("total");
    QTest::addColumn<int>("buttons");
    QTest::addColumn<qint64>("summedTotal");
    const int fixed = TransferTaskModel::RemoveButton | TransferTaskModel::ViewButton;
    QTest::newRow("finished subtitle") << "a.srt" << 2 << qint64(2048) << (fixed | TransferTaskModel::OpenButton)
                                       << qint64(2048);
    QTest::newRow("finished video") << "a.mp4" << 2 << qint64(10) << (fixed | TransferTaskModel::OpenButton) << qint64(10);
    QTest::newRow("finished archive") << "a.zip" << 2 << qint64(10) << fixed << qint64(10);
    QTest::newRow("paused") << "b.srt" << 1 << qint64(300) << (fixed | TransferTaskModel::StartPauseButton)
                            << qint64(300);
    // No known length: nothing is added to the sum of lengths.
    QTest::newRow("paused, no length") << "c.srt" << 1 << qint64(-1)
                                       << (fixed | TransferTaskModel::StartPauseButton) << qint64(0);
}

void TestTransferTaskModel::downloadRowShowsItsFile()
{
    QFETCH(QString, name);
    QFETCH(int, state);
    QFETCH(qint64, total);
    QFETCH(int, buttons);
    QFETCH(qint64, summedTotal);
    QTemporaryDir dir;
    LocalStorage::DownloadTaskItem item;
    // Gives the row an address to hold; the download is never started.
    item.url = QStringLiteral("http://127.0.0.1:9/files/") + name;
    item.local_file = dir.filePath(name);
    item.task_state = LocalStorage::DownloadTaskState(state);
    item.total_size = total;
    // The disk has to agree with the record. A finished item gets a file of exactly total bytes,
    // and a paused one gets a ".part" file of one byte to match finished_size = 1. The length -1
    // occurs only in a paused row, so it never becomes the size of a byte array.
    if (state == LocalStorage::DownloadFinished) {
        item.finished_size = total;
        writeTestFile(dir.path(), name, QByteArray(int(total), 'x'));
    } else {
        writeTestFile(dir.path(), name + QStringLiteral(".part"), "x");
        item.finished_size = 1;
    }
    DownloadTask task(nullptr);
    task.setDownloadData(item, true);
    TransferTaskModel model(TransferTaskModel::Downloads);
    model.addTask(&task, false);
    const QModelIndex row = model.index(0);
    QCOMPARE(row.data(TransferTaskModel::NameRole).toString(), name);
    QCOMPARE(row.data(TransferTaskModel::ButtonsRole).toInt(), buttons);
    QCOMPARE(row.data(TransferTaskModel::ShowsProgressRole).toBool(), state != LocalStorage::DownloadFinished);
    QCOMPARE(model.totals().total, summedTotal);
    if (state == LocalStorage::DownloadFinished)
        QCOMPARE(row.data(TransferTaskModel::StatusTextRole).toString(), QStringLiteral("Download finished"));
    else
        QCOMPARE(row.data(TransferTaskModel::StatusTextRole).toString(), QStringLiteral("Download paused"));
}

// Runs the same four faults for downloads and uploads. The sentence is the translated explanation
// expected first; the words must turn up somewhere inside the brackets after it.
void TestTransferTaskModel::failedRowsSayWhatWentWrong_data()
{
    QTest::addColumn<bool>("upload");
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("sentence");
    QTest::addColumn<QString>("words"); // of the network layer, found in the brackets
    for (const bool upload : {false, true}) {
        const QByteArray side = upload ? "upload, " : "download, ";
        QTest::newRow(QByteArray(side + "refused").constData()) << upload << "refused" << "服务器拒绝了连接。" << "Connection refused";
        QTest::newRow(QByteArray(side + "host not found").constData()) << upload << "no host" << "找不到服务器的地址。" << "not found";
        // Only this fault expects Chinese words in the brackets, and they differ by direction. The
        // other three look for English text that is the same for both.
        QTest::newRow(QByteArray(side + "silent").constData()) << upload << "silent" << "连接超时，服务器没有应答。"
                                       << (upload ? "上传服务器未能及时响应" : "服务器未能及时响应");
        QTest::newRow(QByteArray(side + "500").constData()) << upload << "500" << "服务器返回了错误。" << "Internal Server Error";
    }
}

// Causes one fault in a real transfer, waits until the task pauses with a reason, then takes the
// row's text apart: prefix, sentence, and detail in brackets.
void TestTransferTaskModel::failedRowsSayWhatWentWrong()
{
    QFETCH(bool, upload);
    QFETCH(QString, fault);
    QFETCH(QString, sentence);
    QFETCH(QString, words);
    // The catalogues of the rows, the transfers and the upload connection.
    std::vector<std::unique_ptr<QTranslator>> translators;
    for (const char *name : {"transfer_zh.qm", "service_zh.qm", "uploadconnection_zh.qm"}) {
        translators.push_back(std::make_unique<QTranslator>());
        QVERIFY(translators.back()->load(QStringLiteral(":/translations/") + QLatin1String(name)));
        QCoreApplication::installTranslator(translators.back().get());
    }
    // Declared after the translators, so it runs before they are destroyed, and it also runs when
    // a QVERIFY below returns early. Translators left installed would turn the English texts that
    // other slots compare into Chinese.
    auto removeTranslators = qScopeGuard([&translators] {
        for (const auto &translator : translators)
            QCoreApplication::removeTranslator(translator.get());
    });
    QTemporaryDir dir;
    FakeService service;
    QVERIFY(service.listen());
    useFakeService(service.baseUrl());
    service.setDownloadFolder(dir.path());
    writeTestFile(dir.path(), QStringLiteral("v.mp4"), seededBytes(300000, 5));
    QTcpServer closed; // a port that was free a moment ago and takes nothing now
    QVERIFY(closed.listen(QHostAddress::LocalHost));
    // Read before close(), because a server that is not listening reports port 0.
    const quint16 closedPort = closed.serverPort();
    closed.close();
    // Two faults lie in the address and two in the answer. "refused" and "no host" change the
    // host; "silent" and "500" keep the fake service and put the fault on the path. The name
    // ending in .invalid is reserved and never resolves.
    QString host = QStringLiteral("127.0.0.1:%1").arg(service.port());
    if (fault == QLatin1String("refused"))
        host = QStringLiteral("127.0.0.1:%1").arg(closedPort);
    else if (fault == QLatin1String("no host"))
        host = QStringLiteral("nowhere.invalid:%1").arg(service.port());
    // For uploads the fault sits on the upload path and not on "/server", so the task still learns
    // its host and fails at the upload itself.
    const QString path = upload ? QStringLiteral("/pc/upload") : QStringLiteral("/files/v.mp4");
    if (fault == QLatin1String("silent"))
        service.setFault(path, FakeFault::Timeout);
    else if (fault == QLatin1String("500"))
        service.setFault(path, FakeFault::ServerError);
    // Unlike the tasks in the other tests, these are started and get a real storage. It is
    // declared before the model and the tasks and therefore outlives them.
    LocalStorage storage;
    QVERIFY(storage.open(dir.filePath(QStringLiteral("local.db"))));

    TransferTaskModel model(upload ? TransferTaskModel::Uploads : TransferTaskModel::Downloads);
    std::unique_ptr<UploadTask> uploadTask;
    std::unique_ptr<DownloadTask> downloadTask;
    QString reason;
    if (upload) {
        // Answers the request for an upload server with the host chosen above as plain text, which
        // is how an upload is led to the closed port or the unknown name.
        service.addRoute("GET", QStringLiteral("/server"), [host](const FakeRequest &) {
            FakeReply reply;
            reply.contentType = "text/plain";
            reply.body = host.toLatin1();
            return reply;
        });
        LocalStorage::UploadTaskItem item;
        item.original_file = writeTestFile(dir.path(), QStringLiteral("talk.flac"), seededBytes(300000, 6));
        item.id = storage.addUploadTask(item);
        uploadTask = std::make_unique<UploadTask>(&storage);
        // The short stall limit makes the silent fault show well within the wait below. The long
        // retry delay keeps the task paused, with its reason in place, while the test reads it.
        uploadTask->setStallTimeout(1000);
        uploadTask->setRetryDelay(60000);
        uploadTask->setUploadData(item);
        model.addTask(uploadTask.get(), false);
        uploadTask->start();
        // Waits for the reason and not for the paused state, since the reason exists only once the
        // transfer has failed. The event loop runs meanwhile, which the fake service in the same
        // thread also needs.
        QTRY_VERIFY_WITH_TIMEOUT(!uploadTask->failureReason().isEmpty(), 30000);
        QCOMPARE(uploadTask->state(), LocalStorage::UploadPaused);
        reason = uploadTask->failureReason();
    } else {
        LocalStorage::DownloadTaskItem item;
        item.url = QStringLiteral("http://%1/files/v.mp4").arg(host);
        // Saved in a folder of its own, because the service hands out a v.mp4 from the top of the
        // same temporary folder.
        item.local_file = dir.filePath(QStringLiteral("out/v.mp4"));
        QDir().mkpath(dir.filePath(QStringLiteral("out")));
        item.id = storage.addDownloadTask(item);
        downloadTask = std::make_unique<DownloadTask>(&storage);
        downloadTask->setStallTimeout(1000);
        downloadTask->setDownloadData(item);
        model.addTask(downloadTask.get(), false);
        downloadTask->start();
        QTRY_VERIFY_WITH_TIMEOUT(!downloadTask->failureReason().isEmpty(), 30000);
        QCOMPARE(downloadTask->state(), LocalStorage::DownloadPaused);
        reason = downloadTask->failureReason();
    }
    // Ours first, then the network's own words in brackets, never those alone.
    const QString shown = model.index(0).data(TransferTaskModel::StatusTextRole).toString();
    const QString paused = upload ? QStringLiteral("上传已暂停：") : QStringLiteral("下载已暂停：");
    QVERIFY2(shown.startsWith(paused + sentence + QStringLiteral("（")), qPrintable(shown));
    QVERIFY2(shown.endsWith(QStringLiteral("）")), qPrintable(shown));
    // The brackets are full-width characters of one QChar each. For a download with error 500 the
    // prefix has 6 and the sentence 9, so the detail starts at 6 + 9 + 1 = 16, and chopped(1)
    // drops the closing bracket.
    const QString detail = shown.mid(paused.size() + sentence.size() + 1).chopped(1);
    QVERIFY2(detail.contains(words), qPrintable(shown));
    // The row adds only the prefix; everything after it must be the task's own reason, word for
    // word.
    QCOMPARE(reason, shown.mid(paused.size()));
}

// The test class is declared in a .cpp file, so the moc output has to be included here for its
// meta-object to be built.
QTEST_MAIN(TestTransferTaskModel)
#include "tst_transfertaskmodel.moc"
