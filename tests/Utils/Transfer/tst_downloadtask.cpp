/*
 * Runs download tasks against a fake HTTP service and checks three things: the bytes on disk, the
 * row in the local database and the request that was sent. A row is added to the store first, then
 * a task is bound to it, and only then is start() called and its outcome awaited in the event
 * loop. The service offers one seeded block of bytes, so a finished download is judged by
 * comparing digests. The download folder outlives the single test, which is why the targets in it
 * have different names.
 */
#include "FakeService.h"
#include "TestSupport.h"
#include "TransferTestSupport.h"

#include "Core/LocalStorage.h"
#include "Transfer/DownloadTask.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

// Qt Test runs the private slots as tests, feeds a slot from the one with the same name plus
// _data, and calls init() and cleanup() around each data row.
class TestDownloadTask : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void freshTaskTakesAFreeNumberedName_data();
    void freshTaskTakesAFreeNumberedName();
    void restoredTaskResumesIntoItsPartialFile();
    void restoredTaskWithoutItsPartialFileStartsAfresh();
    void restoredTaskKeepsItsEmptyPartialFile();
    void md5DecidesWhetherTheFileCounts_data();
    void md5DecidesWhetherTheFileCounts();
    void noLengthRestartsAndTakesTheSizeAtTheEnd();
    void errorPausesAndStartResumes();
    void knownSizeMakesAShortBodyIncomplete();

private:
    DownloadTask *newTask(LocalStorage::DownloadTaskItem item);
    QString url(const QString &name) const { return m_service->baseUrl() + "/files/" + name; }

    std::unique_ptr<FakeService> m_service;
    // Kept apart from m_dir, so that a download cannot write over the file it is being read from.
    QTemporaryDir m_served;
    QTemporaryDir m_dir;
    // Tasks get this as a raw pointer, so it has to outlive them: the tests delete their task
    // before cleanup() resets the store.
    std::unique_ptr<LocalStorage> m_storage;
    QByteArray m_bytes;
};

void TestDownloadTask::initTestCase()
{
    QVERIFY(m_served.isValid());
    QVERIFY(m_dir.isValid());
    // 3145745 bytes. The odd length is no multiple of any power-of-two block, so the last chunk is
    // a short one.
    m_bytes = seededBytes(3 * 1024 * 1024 + 17, 3);
    writeTestFile(m_served.path(), "video.mp4", m_bytes);
    writeTestFile(m_served.path(), bytesMd5Hex(m_bytes) + ".mp4", m_bytes);
}

void TestDownloadTask::init()
{
    m_service = std::make_unique<FakeService>();
    QVERIFY(m_service->listen());
    m_service->setDownloadFolder(m_served.path());
    useFakeService(m_service->baseUrl());
    m_storage = std::make_unique<LocalStorage>();
    // The database file stays in m_dir from the test before. Removing it while no store has it
    // open gives an empty list, and that is what lets the tests take listDownloadTasks().first()
    // for their own row.
    QFile::remove(m_dir.filePath("local.db"));
    QVERIFY(m_storage->open(m_dir.filePath("local.db")));
}

void TestDownloadTask::cleanup()
{
    m_storage.reset();
    m_service.reset();
}

// The item is taken by value so that the id of the new row can be put into it before the task sees
// it. Without that id the task could not update the row the tests read back. The caller deletes
// the task; the parent is only a fallback.
DownloadTask *TestDownloadTask::newTask(LocalStorage::DownloadTaskItem item)
{
    item.id = m_storage->addDownloadTask(item);
    auto *task = new DownloadTask(m_storage.get(), this);
    task->setDownloadData(item);
    return task;
}

void TestDownloadTask::freshTaskTakesAFreeNumberedName_data()
{
    QTest::addColumn<QStringList>("existing");
    QTest::addColumn<QString>("expected");
    QTest::newRow("free") << QStringList() << "a.mp4";
    QTest::newRow("target exists") << QStringList{"a.mp4"} << "a (2).mp4";
    // A partial file alone blocks the name, although no finished file is there yet.
    QTest::newRow("partial file exists") << QStringList{"a.mp4.part"} << "a (2).mp4";
    // Numbering starts at 2 and goes on to the first free number, here 3.
    QTest::newRow("2 taken as well") << QStringList{"a.mp4", "a (2).mp4"} << "a (3).mp4";
}

void TestDownloadTask::freshTaskTakesAFreeNumberedName()
{
    QFETCH(QStringList, existing);
    QFETCH(QString, expected);
    QTemporaryDir target;
    for (const QString &name : existing)
        writeTestFile(target.path(), name, "taken");
    LocalStorage::DownloadTaskItem item;
    item.url = url("video.mp4");
    item.local_file = target.filePath("a.mp4");
    DownloadTask *task = newTask(item);
    // The name is settled while the task is bound to its data, before start() is called.
    QCOMPARE(QFileInfo(task->downloadData().local_file).fileName(), expected);
    // Stored before the first byte arrives.
    QCOMPARE(QFileInfo(m_storage->listDownloadTasks().first().local_file).fileName(), expected);
    // wait() counts only signals that arrive while it runs the event loop. This works because
    // completion comes from the network after start() has returned.
    QSignalSpy completed(task, &DownloadTask::downloadCompleted);
    task->start();
    QVERIFY(completed.wait(30000));
    QCOMPARE(fileMd5Hex(target.filePath(expected)), bytesMd5Hex(m_bytes));
    delete task;
}

// With 1000000 bytes held, the task has to keep its name, ask for the remaining 2145745 bytes and
// append them. The digest would not match if the two pieces overlapped or left a gap.
void TestDownloadTask::restoredTaskResumesIntoItsPartialFile()
{
    const int held = 1000000;
    const QString target = m_dir.filePath("resumed.mp4");
    writeTestFile(m_dir.path(), "resumed.mp4.part", m_bytes.left(held));
    writeTestFile(m_dir.path(), "resumed.mp4", "an older file of the same name");
    LocalStorage::DownloadTaskItem item;
    item.url = url("video.mp4");
    item.local_file = target;
    item.finished_size = held;
    item.total_size = m_bytes.size();
    item.task_state = LocalStorage::DownloadPaused;
    QFile::remove(target);
    DownloadTask *task = newTask(item);
    QCOMPARE(task->downloadData().local_file, target);
    QCOMPARE(task->notice(), DownloadTask::NoNotice);
    QSignalSpy completed(task, &DownloadTask::downloadCompleted);
    task->start();
    QVERIFY(completed.wait(30000));
    QCOMPARE(fileMd5Hex(target), bytesMd5Hex(m_bytes));
    const FakeRequest last = m_service->requests().last();
    QCOMPARE(last.headers.value("range"), QByteArray("bytes=1000000-"));
    // Compared as a number, so that renumbering the enum fails here instead of changing what
    // existing rows mean.
    QCOMPARE(int(m_storage->listDownloadTasks().first().task_state), 2);
    delete task;
}

// The row claims 5000 bytes, but no partial file backs them. Binding the task must raise the
// notice and set the count to 0 in the task and in the row, yet keep the file name.
void TestDownloadTask::restoredTaskWithoutItsPartialFileStartsAfresh()
{
    const QString target = m_dir.filePath("lost.mp4");
    LocalStorage::DownloadTaskItem item;
    item.url = url("video.mp4");
    item.local_file = target;
    item.finished_size = 5000;
    item.total_size = m_bytes.size();
    item.task_state = LocalStorage::DownloadPaused;
    DownloadTask *task = newTask(item);
    QCOMPARE(task->notice(), DownloadTask::SideFileLost);
    QCOMPARE(task->downloadData().finished_size, qint64(0));
    QCOMPARE(task->downloadData().local_file, target);
    QCOMPARE(m_storage->listDownloadTasks().first().finished_size, qint64(0));
    QSignalSpy completed(task, &DownloadTask::downloadCompleted);
    task->start();
    QVERIFY(completed.wait(30000));
    QCOMPARE(fileMd5Hex(target), bytesMd5Hex(m_bytes));
    delete task;
}

void TestDownloadTask::restoredTaskKeepsItsEmptyPartialFile()
{
    // Killed before the first progress report: nothing counted, the partial
    // file is there. A fresh task would take "(2)"; the restored one is
    // already bound to this name.
    const QString target = m_dir.filePath("early.mp4");
    writeTestFile(m_dir.path(), "early.mp4.part", m_bytes.left(4096));
    LocalStorage::DownloadTaskItem item;
    item.url = url("video.mp4");
    item.local_file = target;
    item.task_state = LocalStorage::DownloadPaused;
    item.id = m_storage->addDownloadTask(item);
    DownloadTask task(m_storage.get());
    // newTask() would leave the second argument at its default. It matters here because
    // finished_size is 0, so the count does not tell this task from a fresh one.
    task.setDownloadData(item, true);
    QCOMPARE(task.downloadData().local_file, target);
    QSignalSpy completed(&task, &DownloadTask::downloadCompleted);
    task.start();
    QVERIFY(completed.wait(30000));
    QCOMPARE(fileMd5Hex(target), bytesMd5Hex(m_bytes));
    QVERIFY(!QFileInfo::exists(m_dir.filePath("early (2).mp4.part")));
}

void TestDownloadTask::md5DecidesWhetherTheFileCounts_data()
{
    QTest::addColumn<bool>("matching");
    QTest::newRow("right MD5") << true;
    QTest::newRow("wrong MD5") << false;
}

void TestDownloadTask::md5DecidesWhetherTheFileCounts()
{
    QFETCH(bool, matching);
    LocalStorage::OnlineProject project;
    project.name = "cloud";
    project.task_id = 44;
    // The project and the download share task_id 44, which is how a finished file finds its
    // project.
    const int projectId = m_storage->addOnlineProject(project);
    const QString target = m_dir.filePath(matching ? "checked.mp4" : "bad.mp4");
    LocalStorage::DownloadTaskItem item;
    item.task_id = 44;
    item.url = url("video.mp4");
    item.local_file = target;
    // The correct digest is given in upper case, so the comparison must not depend on letter case.
    item.file_md5 = matching ? bytesMd5Hex(m_bytes).toUpper() : QString(32, QLatin1Char('0'));
    DownloadTask *task = newTask(item);
    QSignalSpy completed(task, &DownloadTask::downloadCompleted);
    task->start();
    if (matching) {
        QVERIFY(completed.wait(30000));
        QCOMPARE(task->state(), LocalStorage::DownloadFinished);
    } else {
        // A mismatch sends no completion signal, so the notice is polled instead.
        QTRY_COMPARE_WITH_TIMEOUT(task->notice(), DownloadTask::Md5Mismatch, 30000);
        QCOMPARE(completed.size(), 0);
        QCOMPARE(task->state(), LocalStorage::DownloadPaused);
        QVERIFY(!QFileInfo::exists(target));
        QCOMPARE(int(m_storage->listDownloadTasks().first().task_state), 1);
    }
    LocalStorage::OnlineProject stored;
    QVERIFY(m_storage->queryOnlineProject(projectId, stored));
    // The project learns the path only after the digest has matched; otherwise the field stays
    // empty.
    QCOMPARE(stored.video_file, matching ? target : QString());
    delete task;
}

void TestDownloadTask::noLengthRestartsAndTakesTheSizeAtTheEnd()
{
    m_service->setFault("/files/video.mp4", FakeFault::NoLength);
    const QString target = m_dir.filePath("nolength.mp4");
    writeTestFile(m_dir.path(), "nolength.mp4.part", "stale bytes that cannot be trusted");
    LocalStorage::DownloadTaskItem item;
    item.url = url("video.mp4");
    item.local_file = target;
    // Exactly the length of the stale text above, so the count and the partial file agree. If
    // those 34 bytes were kept in front of the new body, the digest would be wrong.
    item.finished_size = 34;
    // -1 stands for an unknown size; the task can fill it in only once the body has ended.
    item.total_size = -1;
    item.task_state = LocalStorage::DownloadPaused;
    DownloadTask *task = newTask(item);
    QSignalSpy completed(task, &DownloadTask::downloadCompleted);
    task->start();
    QVERIFY(completed.wait(30000));
    QCOMPARE(fileMd5Hex(target), bytesMd5Hex(m_bytes));
    QCOMPARE(task->downloadData().total_size, qint64(m_bytes.size()));
    delete task;
}

void TestDownloadTask::errorPausesAndStartResumes()
{
    // Only the first request is cut short, so the second start() can finish the file.
    m_service->setFaultAt("/files/video.mp4", 1, FakeFault::Truncated);
    const QString target = m_dir.filePath("cut.mp4");
    LocalStorage::DownloadTaskItem item;
    item.url = url("video.mp4");
    item.local_file = target;
    DownloadTask *task = newTask(item);
    QSignalSpy changed(task, &DownloadTask::changed);
    QSignalSpy completed(task, &DownloadTask::downloadCompleted);
    task->start();
    QTRY_COMPARE_WITH_TIMEOUT(task->state(), LocalStorage::DownloadPaused, 30000);
    QCOMPARE(int(m_storage->listDownloadTasks().first().task_state), 1);
    QVERIFY(!task->failureReason().isEmpty());
    task->start();
    // Checked without waiting: start() itself clears the old reason.
    QVERIFY(task->failureReason().isEmpty());
    QVERIFY(completed.wait(30000));
    QCOMPARE(fileMd5Hex(target), bytesMd5Hex(m_bytes));
    delete task;
}

// The response carries no length, so its early end looks like a normal one. Only the total already
// in the row shows that bytes are missing; with -1 there, as in the test before last, the short
// body would pass for the whole file.
void TestDownloadTask::knownSizeMakesAShortBodyIncomplete()
{
    m_service->setFaultAt("/files/video.mp4", 1, FakeFault::CutNoLength);
    const QString target = m_dir.filePath("known.mp4");
    LocalStorage::DownloadTaskItem item;
    item.url = url("video.mp4");
    item.local_file = target;
    item.total_size = m_bytes.size(); // as the header query reported it
    DownloadTask *task = newTask(item);
    QSignalSpy completed(task, &DownloadTask::downloadCompleted);
    task->start();
    QTRY_COMPARE_WITH_TIMEOUT(task->state(), LocalStorage::DownloadPaused, 30000);
    QCOMPARE(completed.count(), 0);
    QVERIFY(!QFileInfo::exists(target));
    QVERIFY(!task->failureReason().isEmpty());
    const qint64 held = task->downloadData().finished_size;
    // Both bounds matter: with 0 bytes held there would be nothing to resume, and with all of them
    // nothing left to ask for.
    QVERIFY(held > 0 && held < m_bytes.size());
    QCOMPARE(task->downloadData().total_size, qint64(m_bytes.size()));
    task->start();
    QVERIFY(completed.wait(30000));
    // Held bytes are numbered from 0, so the next one wanted has the number held: after 1000 bytes
    // the header reads "bytes=1000-".
    QCOMPARE(m_service->requests().last().headers.value("range"), "bytes=" + QByteArray::number(held) + '-');
    QCOMPARE(fileMd5Hex(target), bytesMd5Hex(m_bytes));
    delete task;
}

QTEST_GUILESS_MAIN(TestDownloadTask)
#include "tst_downloadtask.moc"
