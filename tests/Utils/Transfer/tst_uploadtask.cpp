/*
 * Takes upload tasks through preparation, announcement, sending, pausing, retrying and removal,
 * and compares the task's state with the stored row and with the requests a fake service received.
 * The service runs in the same process and the same event loop, so a test has to wait by polling
 * or with qWait(), never by blocking. A task is created through newTask(), which adds its row
 * first. The usual run of states is 1 preparing, 4 prepared, 5 uploading and 7 uploaded, with 6
 * for paused. Faults are set on the service before start(), so that they hit a known request.
 */
#include "FakeService.h"
#include "TestSupport.h"
#include "TransferTestSupport.h"

#include "Core/LocalStorage.h"
#include "Network/Uploader.h"
#include "Transfer/UploadTask.h"
#include "Transfer/VideoProcessTool.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <limits>

class TestUploadTask : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void pathsEndUploaded_data();
    void pathsEndUploaded();
    void failedPreparationIsFinal();
    void pauseAndResumeSendLittleTwice();
    void sentBytesKeepToWhatTheServiceRead();
    void retriesComeApartAndGiveUp();
    void pauseCancelsAPendingRetry();
    void restoredFlashUploadCompletes();
    void removalDuringTheAnnouncementWaitIsPutOff();
    void removalDuringTheServerLookUpDropsItsAnswer();
    void unhandledStatesOnlyRefresh();
    void aiRequestFollowsTheFlag();

private:
    UploadTask *newTask(const LocalStorage::UploadTaskItem &item);
    QString sessionOf(const LocalStorage::UploadFileItem &file) const;
    int requestsTo(const QString &path) const;

    std::unique_ptr<FakeService> m_service;
    QTemporaryDir m_dir;
    std::unique_ptr<LocalStorage> m_storage;
    QString m_video;
    QString m_audio;
};

void TestUploadTask::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // The two clips are made once and shared, outside the reset that init() does for each test.
    m_video = makeClip(m_dir.filePath("media"), "clip.mp4", 320, 240, 2);
    m_audio = makeClip(m_dir.filePath("media"), "tone.flac", 0, 0, 2);
}

void TestUploadTask::init()
{
    m_service = std::make_unique<FakeService>();
    QVERIFY(m_service->listen());
    useFakeService(m_service->baseUrl());
    m_storage = std::make_unique<LocalStorage>();
    // Starting from an empty database is what gives the later checks for an empty task list their
    // meaning.
    QFile::remove(m_dir.filePath("local.db"));
    QVERIFY(m_storage->open(m_dir.filePath("local.db")));
}

void TestUploadTask::cleanup()
{
    m_storage.reset();
    m_service.reset();
}


// Adds the row, then binds a task to a copy that carries the row's id. The caller's item keeps its
// old id, so a test that needs the id reads it from uploadData(). The task is to be deleted by the
// test or to go away through discard().
UploadTask *TestUploadTask::newTask(const LocalStorage::UploadTaskItem &item)
{
    LocalStorage::UploadTaskItem copy = item;
    copy.id = m_storage->addUploadTask(item);
    auto *task = new UploadTask(m_storage.get(), this);
    task->setUploadData(copy);
    return task;
}

// The service files received bytes under a session id that is not stored with the file. A
// throwaway Uploader, given the same host, channel, path and digests as the real one, works out
// the same id. The fields must already be filled in, so call this after sending has begun.
QString TestUploadTask::sessionOf(const LocalStorage::UploadFileItem &file) const
{
    Uploader probe;
    // The comparison yields channel 1 for a stored 1 and channel 0 for anything else, so an odd
    // stored value cannot produce an invalid enumerator.
    probe.setTask(file.upload_host, Uploader::UploadChannel(file.upload_channel == 1), file.file, file.session_md5,
                  file.original_md5);
    return probe.sessionId();
}

// Counts requests with exactly this path, including those the service answered with a fault or
// left hanging.
int TestUploadTask::requestsTo(const QString &path) const
{
    int count = 0;
    for (const FakeRequest &request : m_service->requests())
        count += request.path == path;
    return count;
}

void TestUploadTask::pathsEndUploaded_data()
{
    QTest::addColumn<bool>("video");
    QTest::addColumn<bool>("onlyAudio");
    QTest::addColumn<bool>("trial");
    QTest::addColumn<bool>("flash");
    QTest::addColumn<int>("files");
    QTest::newRow("audio source") << false << false << false << false << 1;
    QTest::newRow("audio, trial") << false << false << true << false << 1;
    QTest::newRow("video, trial") << true << false << true << false << 1;
    QTest::newRow("video, only audio") << true << true << false << false << 1;
    // Only a full video upload sends two files, the main one and the sub file.
    QTest::newRow("video, full") << true << false << false << false << 2;
    // The service already has this content, so the task ends as uploaded without sending a file.
    QTest::newRow("video, flash") << true << false << false << true << 0;
}

void TestUploadTask::pathsEndUploaded()
{
    QFETCH(bool, video);
    QFETCH(bool, onlyAudio);
    QFETCH(bool, trial);
    QFETCH(bool, flash);
    QFETCH(int, files);
    const QString source = video ? m_video : m_audio;
    // Has to be known to the service before start(), as the task asks about the digest on its way
    // to state 4.
    if (flash)
        m_service->addStoredMd5(fileMd5Hex(source));
    LocalStorage::UploadTaskItem item;
    item.task_id = 900;
    item.task_name = "task";
    item.original_file = source;
    item.is_only_audio = onlyAudio;
    item.is_trial = trial;
    // An old time on purpose: the check for less than 60 seconds further down passes only if
    // completion has replaced it.
    item.finished_time = QDateTime::currentDateTime().addDays(-10);
    UploadTask *task = newTask(item);
    QSignalSpy prepared(task, &UploadTask::compressCompleted);
    QSignalSpy uploaded(task, &UploadTask::uploadCompleted);
    QList<int> states;
    // The signal also reports progress within a state, so repeats are dropped and only the
    // transitions stay. The lambda refers to locals of this test, which is why the task is deleted
    // before they go.
    connect(task, &UploadTask::changed, this, [&] {
        if (states.isEmpty() || states.last() != task->state())
            states << task->state();
    });
    task->start();
    QTRY_COMPARE_WITH_TIMEOUT(uploaded.size(), 1, 60000);
    QCOMPARE(prepared.size(), 1);
    QCOMPARE(prepared.first().first().toBool(), true);
    // A flash upload goes from 4 straight to 7, as there is nothing to send in state 5.
    const QList<int> expected = flash ? QList<int>{1, 4, 7} : QList<int>{1, 4, 5, 7};
    QCOMPARE(states, expected);

    const LocalStorage::UploadTaskItem done = task->uploadData();
    LocalStorage::UploadTaskItem stored;
    QVERIFY(m_storage->queryUploadTask(done.id, stored));
    QCOMPARE(int(stored.task_state), 7);
    QCOMPARE(stored.is_flash_upload, flash);
    // Completion stamps the time the finished list is ordered by.
    QVERIFY(stored.finished_time.secsTo(QDateTime::currentDateTime()) < 60);
    int sent = 0;
    for (const LocalStorage::UploadFileItem &file : {done.upload_main_file, done.upload_sub_file}) {
        // An empty path means that this path through the task did not need the file; for a flash
        // upload both are empty.
        if (file.file.isEmpty())
            continue;
        ++sent;
        QVERIFY(file.is_upload_completed);
        QCOMPARE(file.finished_size, QFileInfo(file.file).size());
        // Compares what the service put together with the file on disk, so a lost, doubled or
        // misplaced part would show.
        QCOMPARE(bytesMd5Hex(m_service->uploadedFile(sessionOf(file))), fileMd5Hex(file.file));
    }
    QCOMPARE(sent, files);
    QCOMPARE(requestsTo("/pcpush/pushUploadVideoInfo"), 1);
    // Polled, unlike the line above, because this request may reach the service only after
    // uploadCompleted has been emitted.
    QTRY_COMPARE(requestsTo("/pcpush/pushUploadComplete"), 1);
    // Either upload address may be used, so the check is only that requests were made exactly when
    // there were files to send.
    QCOMPARE(requestsTo("/pc/upload") + requestsTo("/pc/music_upload") > 0, files > 0);
    delete task;
}

void TestUploadTask::failedPreparationIsFinal()
{
    LocalStorage::UploadTaskItem item;
    item.original_file = m_dir.filePath("gone.mp4");
    UploadTask *task = newTask(item);
    QSignalSpy prepared(task, &UploadTask::compressCompleted);
    task->start();
    QTRY_COMPARE_WITH_TIMEOUT(prepared.size(), 1, 30000);
    QCOMPARE(prepared.first().first().toBool(), false);
    QCOMPARE(task->state(), LocalStorage::UploadCompressionFailed);
    // A second start() must not try again: the state is compared right after the call and has to
    // be unchanged.
    task->start();
    QCOMPARE(task->state(), LocalStorage::UploadCompressionFailed);
    LocalStorage::UploadTaskItem stored;
    QVERIFY(m_storage->queryUploadTask(task->uploadData().id, stored));
    QCOMPARE(int(stored.task_state), 2);
    delete task;
}

void TestUploadTask::pauseAndResumeSendLittleTwice()
{
    // Ten parts; the third one hangs until the pause cuts it.
    const QByteArray bytes = seededBytes(10 * int(Uploader::PartSize) - 1000, 7);
    const QString source = writeTestFile(m_dir.path(), "long.flac", bytes);
    m_service->setFaultAt("/pc/upload", 3, FakeFault::Timeout);
    LocalStorage::UploadTaskItem item;
    item.original_file = source;
    UploadTask *task = newTask(item);
    QSignalSpy uploaded(task, &UploadTask::uploadCompleted);
    task->start();
    QTRY_COMPARE_WITH_TIMEOUT(requestsTo("/pc/upload"), 3, 30000);
    // Lets the third request get under way, so that pause() cuts a request and not the gap between
    // two.
    QTest::qWait(200);
    task->pause();
    QCOMPARE(task->state(), LocalStorage::UploadPaused);
    // Cutting the request ends it with an error, which must not be taken for a failure worth
    // retrying.
    QVERIFY(!task->retryPending());
    LocalStorage::UploadTaskItem stored;
    QVERIFY(m_storage->queryUploadTask(task->uploadData().id, stored));
    QCOMPARE(int(stored.task_state), 6);
    // Only the two answered parts count. The third was cut without an answer, so it has to be sent
    // again in full.
    QCOMPARE(stored.upload_main_file.finished_size, 2 * Uploader::PartSize);
    QTest::qWait(500);
    QCOMPARE(requestsTo("/pc/upload"), 3);

    task->start();
    QTRY_COMPARE_WITH_TIMEOUT(uploaded.size(), 1, 30000);
    QCOMPARE(bytesMd5Hex(m_service->uploadedFile(sessionOf(task->uploadData().upload_main_file))), bytesMd5Hex(bytes));
    // The third part may have reached the service twice, once before the pause and once after it.
    // Anything beyond one part would mean that answered parts were repeated.
    QVERIFY(m_service->uploadBytesReceived() - bytes.size() <= Uploader::PartSize);
    delete task;
}

void TestUploadTask::sentBytesKeepToWhatTheServiceRead()
{
    // A slow uplink: what the kernel took is not yet sent. The row once
    // showed 690 kB sent of a part the service had read 122 kB of.
    const qint64 pace = 40000;
    // The service's receive window at this pace: its 16 KiB read buffer, the
    // kernel's buffer of the same size (doubled by the kernel) and what the
    // window offered before the pace made it small, 64 KiB.
    const qint64 window = 3 * 16 * 1024 + 64 * 1024;
    m_service->setPace("/pc/upload", pace);
    const QString source = writeTestFile(m_dir.path(), "paced.flac", seededBytes(1000000, 11));
    LocalStorage::UploadTaskItem item;
    item.original_file = source;
    UploadTask *task = newTask(item);
    // The lowest possible value, so that the first sample replaces it even when the difference is
    // negative.
    qint64 worst = std::numeric_limits<qint64>::min();
    int samples = 0;
    // Takes the figures the row would show and keeps the largest lead over what the service has
    // read. Samples outside the uploading state or with nothing sent yet are skipped, as they say
    // nothing about that lead.
    const auto sample = [&] {
        qint64 speed = 0;
        qint64 finished = 0;
        qint64 total = 0;
        task->uploadFigures(&speed, &finished, &total);
        if (task->state() != LocalStorage::Uploading || finished == 0)
            return;
        ++samples;
        worst = std::max(worst, finished - m_service->bodyBytesRead("/pc/upload"));
    };
    connect(task, &UploadTask::changed, this, sample);
    QTimer sampler;
    connect(&sampler, &QTimer::timeout, this, sample);
    // The signal alone could miss a peak between two reports, so the figures are also read every
    // 20 ms.
    sampler.start(20);
    task->start();
    // Goes past the 114688 bytes of the window, while the file of 1000000 bytes is still far from
    // done.
    QTRY_VERIFY_WITH_TIMEOUT(m_service->bodyBytesRead("/pc/upload") > 150000, 30000);
    sampler.stop();
    task->pause();
    // Without a sample, worst would still be the lowest value and the next check would pass
    // without having tested anything.
    QVERIFY2(samples > 0, "the row never showed a sent byte");
    // The case told above, 690 kB shown against 122 kB read, is a lead of about 568 kB and would
    // fail against 114688 bytes.
    QVERIFY2(worst <= window, qPrintable(QStringLiteral("%1 bytes past what the service read").arg(worst)));
    delete task;
}

// With every upload request failing, the task makes one attempt and five retries and then reports
// once that it gives up. That is six requests with five gaps of about 3 s, roughly 15 s, well
// within the 40 s allowed.
void TestUploadTask::retriesComeApartAndGiveUp()
{
    m_service->setFault("/pc/upload", FakeFault::ServerError);
    LocalStorage::UploadTaskItem item;
    item.original_file = m_audio;
    UploadTask *task = newTask(item);
    QSignalSpy gaveUp(task, &UploadTask::uploadErrorMaxReached);
    QList<qint64> times;
    QElapsedTimer clock;
    clock.start();
    connect(m_service.get(), &FakeService::requestReceived, this, [&](const QString &path) {
        if (path == QLatin1String("/pc/upload"))
            times << clock.elapsed();
    });
    task->start();
    QTRY_COMPARE_WITH_TIMEOUT(gaveUp.size(), 1, 40000);
    QCOMPARE(times.size(), 6);
    // A coarse timer may fire up to 5 % early.
    for (int i = 1; i < times.size(); ++i)
        QVERIFY2(times.at(i) - times.at(i - 1) >= 2850, qPrintable(QString::number(times.at(i) - times.at(i - 1))));
    QCOMPARE(task->state(), LocalStorage::UploadPaused);
    // The counter is back at 0, so a later start() has its full number of retries again.
    QCOMPARE(task->retryCount(), 0);
    // Longer than one retry delay, so a seventh request or a second report would show up here.
    QTest::qWait(3500);
    QCOMPARE(gaveUp.size(), 1);
    QCOMPARE(times.size(), 6);
    delete task;
}

void TestUploadTask::pauseCancelsAPendingRetry()
{
    m_service->setFault("/pc/upload", FakeFault::ServerError);
    LocalStorage::UploadTaskItem item;
    item.original_file = m_audio;
    UploadTask *task = newTask(item);
    task->setRetryDelay(400);
    task->start();
    QTRY_VERIFY_WITH_TIMEOUT(task->retryPending(), 30000);
    // Between two attempts the task already counts as paused. pause() must therefore act in this
    // state too and stop the timer, not return because there seems to be nothing to do.
    QCOMPARE(task->state(), LocalStorage::UploadPaused);
    task->pause();
    QVERIFY(!task->retryPending());
    const int before = requestsTo("/pc/upload");
    // Three times the delay of 400 ms, enough for a retry that was not cancelled to reach the
    // service.
    QTest::qWait(1200);
    QCOMPARE(requestsTo("/pc/upload"), before);
    QCOMPARE(task->state(), LocalStorage::UploadPaused);
    delete task;
}

void TestUploadTask::restoredFlashUploadCompletes()
{
    LocalStorage::UploadTaskItem item;
    item.original_file = m_video;
    item.is_flash_upload = true;
    item.task_state = LocalStorage::UploadPaused;
    UploadTask *task = newTask(item);
    QSignalSpy uploaded(task, &UploadTask::uploadCompleted);
    task->start();
    // Compared without waiting: with no file left to send, start() completes the task before it
    // returns.
    QCOMPARE(uploaded.size(), 1);
    QCOMPARE(task->state(), LocalStorage::Uploaded);
    delete task;
}

// While the task waits for the answer to its announcement, discard() must not destroy it, since
// the code that waits still uses it. The task has to outlive the call, then go away by itself
// without sending a part or writing its row back.
void TestUploadTask::removalDuringTheAnnouncementWaitIsPutOff()
{
    m_service->setFault("/pcpush/pushUploadVideoInfo", FakeFault::Timeout);
    LocalStorage::UploadTaskItem item;
    item.original_file = m_audio;
    UploadTask *task = newTask(item);
    // Longer than the 200 ms after which the removal strikes, so that it falls inside the wait.
    task->setAnnouncementWait(1500);
    QPointer<UploadTask> guard(task);
    bool wasWaiting = false;
    bool scheduled = false;
    connect(task, &UploadTask::changed, this, [&] {
        // The signal can come more than once in this state; the flag lets the removal be set up a
        // single time.
        if (task->state() != LocalStorage::UploadCompressed || scheduled)
            return;
        scheduled = true;
        QTimer::singleShot(200, this, [&] {
            wasWaiting = task->isWaitingForService();
            // The row goes first, as in a removal from the list; the empty list at the end shows
            // that the waiting task did not bring it back.
            m_storage->deleteUploadTask(task->uploadData().id);
            task->discard();
            QVERIFY(guard);
        });
    });
    task->start();
    QTRY_VERIFY_WITH_TIMEOUT(wasWaiting, 30000);
    // The guard turns null once the task is destroyed, so no delete follows here.
    QTRY_VERIFY_WITH_TIMEOUT(!guard, 5000);
    QCOMPARE(requestsTo("/pc/upload"), 0);
    QVERIFY(m_storage->listUploadTasks().isEmpty());
}

void TestUploadTask::removalDuringTheServerLookUpDropsItsAnswer()
{
    // The service keeps the request open until releaseHeld(), which lets the test remove the task
    // at a known point.
    m_service->setFault("/server", FakeFault::Held);
    LocalStorage::UploadTaskItem item;
    item.original_file = m_audio;
    UploadTask *task = newTask(item);
    QPointer<UploadTask> guard(task);
    task->start();
    QTRY_COMPARE_WITH_TIMEOUT(m_service->heldCount("/server"), 1, 10000);
    QCOMPARE(task->state(), LocalStorage::UploadCompressing);
    m_storage->deleteUploadTask(task->uploadData().id);
    task->discard();
    QTRY_VERIFY_WITH_TIMEOUT(!guard, 5000);
    // The service answers after all; nothing of the task reacts.
    QSignalSpy replied(m_service.get(), &FakeService::replied);
    m_service->releaseHeld("/server");
    QTRY_VERIFY_WITH_TIMEOUT(replied.count() >= 1 || m_service->heldCount("/server") == 0, 5000);
    // Delivers what is still queued, so that a late reaction would happen before the counts are
    // taken.
    QCoreApplication::sendPostedEvents();
    // This and the next request are later steps of a living task; neither may follow from an
    // answer to a removed one.
    QCOMPARE(requestsTo("/pc/apass_check"), 0);
    QCOMPARE(requestsTo("/pcpush/pushUploadVideoInfo"), 0);
    QVERIFY(m_storage->listUploadTasks().isEmpty());
}

void TestUploadTask::unhandledStatesOnlyRefresh()
{
    LocalStorage::UploadTaskItem item;
    item.original_file = m_audio;
    item.task_state = LocalStorage::UploadCompressionFailed;
    UploadTask *task = newTask(item);
    QSignalSpy changed(task, &UploadTask::changed);
    task->start();
    QCOMPARE(task->state(), LocalStorage::UploadCompressionFailed);
    item.task_state = LocalStorage::UploadPaused;
    task->setUploadData(item);
    task->pause();
    QCOMPARE(task->state(), LocalStorage::UploadPaused);
    // One signal from start() and one from pause(): neither call changes the state here, but both
    // still refresh the row.
    QVERIFY(changed.size() >= 2);
    // Starting at -1 makes the sum differ from 0 if the call leaves the figures untouched. A
    // completed task reports zeros even though its file has a total of 10.
    qint64 speed = -1, finished = -1, total = -1;
    item.task_state = LocalStorage::Uploaded;
    item.upload_main_file.file = m_audio;
    item.upload_main_file.total_size = 10;
    task->setUploadData(item);
    task->uploadFigures(&speed, &finished, &total);
    QCOMPARE(speed + finished + total, qint64(0));
    // Completed begins at 7 and includes the subtitle states after it; the loop below covers all
    // the lower ones.
    for (int state : {7, 8, 9, 10})
        QVERIFY(UploadTask::isUploadCompleted([state] { LocalStorage::UploadTaskItem i; i.task_state = LocalStorage::UploadTaskState(state); return i; }()));
    for (int state : {0, 1, 2, 3, 4, 5, 6})
        QVERIFY(!UploadTask::isUploadCompleted([state] { LocalStorage::UploadTaskItem i; i.task_state = LocalStorage::UploadTaskState(state); return i; }()));
    delete task;
}

void TestUploadTask::aiRequestFollowsTheFlag()
{
    LocalStorage::UploadTaskItem item;
    item.task_id = 31;
    item.task_state = LocalStorage::Uploaded;
    UploadTask *task = newTask(item);
    // The flag is not set yet, so the call must leave the state alone and send nothing; the count
    // of one request further down covers both calls.
    task->aiGenerateSubtitle();
    QCOMPARE(task->state(), LocalStorage::Uploaded);
    // Read back from the task because the local item lacks the row's id, which the queries below
    // need.
    item = task->uploadData();
    item.need_ai_translate = true;
    item.accent_key = "en-US";
    task->setUploadData(item);
    QSignalSpy changed(task, &UploadTask::changed);
    task->aiGenerateSubtitle();
    // The state changes within the call, before the service has answered.
    QCOMPARE(task->state(), LocalStorage::AiSubtitleRunning);
    LocalStorage::UploadTaskItem stored;
    QVERIFY(m_storage->queryUploadTask(item.id, stored));
    QCOMPARE(int(stored.task_state), 8);
    {
        // On disk at once, as a crash right now would leave it.
        LocalStorage disk;
        QVERIFY(disk.open(m_storage->path()));
        QVERIFY(disk.queryUploadTask(item.id, stored));
        QCOMPARE(int(stored.task_state), 8);
    }
    QTRY_COMPARE(requestsTo("/pc/autoGenerateSrt"), 1);
    QTRY_VERIFY(!changed.isEmpty());
    QCOMPARE(task->state(), LocalStorage::AiSubtitleRunning);
    // An answer that arrives after the row is gone touches nothing.
    delete task;
    // Runs the event loop after the deletion, so that an answer still on its way gets the chance
    // to arrive.
    QTest::qWait(100);
}

QTEST_GUILESS_MAIN(TestUploadTask)
#include "tst_uploadtask.moc"
