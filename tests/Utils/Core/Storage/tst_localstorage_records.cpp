/*
 * Checks that the records a LocalStorage keeps survive being written to its JSON file and read
 * back, and how lookups, changes and deletions treat unknown ids, unknown keys and malformed
 * values. Qt Test calls init() before every test function and every data row, so each starts with
 * a fresh store on a new temporary directory. Tests then either fill the store through its own
 * methods or drop it, write JSON by hand and open a new one on that. Most finish a step with
 * reopen(), so that later checks read what reached the disk, while fileObject() and entry() look
 * at the raw JSON where the store would hide a difference.
 */
#include "Core/LocalStorage.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// An unreadable file, broken JSON or a top level that is not an object gives an empty object, so
// callers can ask for keys without checking first.
QJsonObject fileObject(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QJsonObject();
    return QJsonDocument::fromJson(file.readAll()).object();
}

// Any missing step (no file, no such list, index past the end) ends in an empty object, because
// Qt's JSON accessors return undefined or empty values. That lets a test poll for an entry that
// has not been written yet.
QJsonObject entry(const QString &path, const QString &list, int index)
{
    return fileObject(path).value(list).toArray().at(index).toObject();
}

// Truncate removes the old content, so a shorter text leaves no tail of the previous JSON behind.
// The file is closed when the function returns, so the bytes are out before the caller opens a
// store on them.
void writeAll(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// The same local time with and without its 51 ms. Tests store the first and expect the second,
// which pins down that times are kept to the whole second.
const QDateTime WithMillis = QDateTime(QDate(2024, 3, 7), QTime(14, 3, 27, 51));
const QDateTime WholeSeconds = QDateTime(QDate(2024, 3, 7), QTime(14, 3, 27));

} // namespace

class TestLocalStorageRecords : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void projectKinds();
    void projectChangesKeepOtherKeys();
    void entriesWithMissingKeys_data();
    void entriesWithMissingKeys();
    void uploadTaskRoundTrip();
    void uploadLookupsAndChanges();
    void lookupsFollowRemovalsAndAdditions_data();
    void lookupsFollowRemovalsAndAdditions();
    void downloadTasks();
    void statesOutsideTheirRange_data();
    void statesOutsideTheirRange();
    void manyDownloadTasks();
    void attachedVideos();

private:
    // Saves and reopens, so every check goes through the file.
    void reopen()
    {
        // Saving comes first, and the assignment then destroys the old store, so the new one opens
        // the path with no other instance alive and can know only what the file holds.
        m_store->saveImmediately();
        m_store = std::make_unique<LocalStorage>();
        QVERIFY(m_store->open(m_path));
    }

    // Members are destroyed in reverse order, so the store goes before the temporary directory
    // that holds its file. Keep m_dir declared ahead of m_store.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<LocalStorage> m_store;
    QString m_path;
};

void TestLocalStorageRecords::init()
{
    // The store left from the previous test is dropped before its directory is replaced and
    // thereby deleted.
    m_store.reset();
    m_dir = std::make_unique<QTemporaryDir>();
    m_path = m_dir->filePath(QStringLiteral("local.db"));
    m_store = std::make_unique<LocalStorage>();
    QVERIFY(m_store->open(m_path));
}

// Offline and online projects share one list and one run of ids: adding local, cloud, local yields
// 1, 2, 3. What tells them apart is the stored type, which the listing and is...Project() calls
// respect.
void TestLocalStorageRecords::projectKinds()
{
    LocalStorage::OfflineProject local;
    local.id = 99; // ignored
    local.name = QStringLiteral("Episode 1");
    local.video_file = QStringLiteral("/v/e1.mp4");
    local.subtitle_file = QStringLiteral("/s/e1.srt");
    local.last_modified_time = WithMillis;
    LocalStorage::OnlineProject cloud;
    cloud.name = QStringLiteral("Cloud task");
    cloud.mid = 501;
    cloud.task_id = 9001;
    cloud.last_modified_time = WithMillis;

    QCOMPARE(m_store->addOfflineProject(local), 1);
    QCOMPARE(m_store->addOnlineProject(cloud), 2);
    local.name = QStringLiteral("Episode 2");
    QCOMPARE(m_store->addOfflineProject(local), 3);
    reopen();

    const auto offline = m_store->listOfflineProjects();
    QCOMPARE(offline.size(), 2);
    QCOMPARE(offline.at(0).id, 1);
    QCOMPARE(offline.at(1).name, QStringLiteral("Episode 2"));
    QCOMPARE(offline.at(0).subtitle_file, QStringLiteral("/s/e1.srt"));
    QCOMPARE(offline.at(0).last_modified_time, WholeSeconds);
    QCOMPARE(offline.at(0).last_modified_time.timeSpec(), Qt::LocalTime);

    // Online projects are listed by their mid, so 501 finds the single cloud entry and 502 gives
    // an empty list rather than an error.
    const auto online = m_store->listOnlineProjectsByMid(501);
    QCOMPARE(online.size(), 1);
    QCOMPARE(online.at(0).id, 2);
    QCOMPARE(online.at(0).task_id, 9001);
    QVERIFY(m_store->listOnlineProjectsByMid(502).isEmpty());

    LocalStorage::OfflineProject asLocal;
    QVERIFY(m_store->queryOfflineProject(2, asLocal)); // the type is not examined
    QCOMPARE(asLocal.subtitle_file, QString());
    QVERIFY(!m_store->isOfflineProject(2));
    QVERIFY(m_store->isOnlineProject(2));
    LocalStorage::OnlineProject byTask;
    QVERIFY(m_store->queryOnlineProjectIdByTaskId(9001, byTask));
    QCOMPARE(byTask.id, 2);

    // A failed query must leave the caller's record as it was; the preset name would reveal a
    // record that had been cleared or partly filled.
    LocalStorage::OfflineProject untouched;
    untouched.name = QStringLiteral("keep");
    QVERIFY(!m_store->queryOfflineProject(77, untouched));
    QCOMPARE(untouched.name, QStringLiteral("keep"));
    QVERIFY(!m_store->projectExist(77));

    m_store->deleteProject(2);
    m_store->deleteProject(1);
    m_store->deleteProject(3);
    reopen();
    // A missing key would also count as an array of size 0, so isArray() is checked separately:
    // after the last deletion the list stays in the file as an empty array.
    QVERIFY(fileObject(m_path).value(QStringLiteral("projects")).isArray());
    QCOMPARE(fileObject(m_path).value(QStringLiteral("projects")).toArray().size(), 0);
}

void TestLocalStorageRecords::projectChangesKeepOtherKeys()
{
    m_store.reset();
    // The entry carries a key the store has no field for ("color") and a fixed time, so the checks
    // below can tell a change of one value from a rewrite of the whole entry.
    writeAll(m_path, R"({"projects":[{"id":4,"type":0,"name":"n","video_file":"","subtitle_file":"/a.srt","last_modified_time":1700000000,"color":"red"}]})");
    m_store = std::make_unique<LocalStorage>();
    QVERIFY(m_store->open(m_path));
    m_store->modifyProjectVideo(4, QStringLiteral("/b.mp4"));
    m_store->modifyOfflineProjectSubtitle(4, QStringLiteral("/b.srt"));
    // No project has id 5. The call must neither touch entry 4 nor create a new one, which the
    // final size of 1 confirms.
    m_store->modifyProjectVideo(5, QStringLiteral("/nobody.mp4"));
    reopen();
    const QJsonObject saved = entry(m_path, QStringLiteral("projects"), 0);
    QCOMPARE(saved.value(QStringLiteral("video_file")).toString(), QStringLiteral("/b.mp4"));
    QCOMPARE(saved.value(QStringLiteral("subtitle_file")).toString(), QStringLiteral("/b.srt"));
    // Changing the video or subtitle path does not move the modification time.
    QCOMPARE(saved.value(QStringLiteral("last_modified_time")).toDouble(), 1700000000.0);
    QCOMPARE(saved.value(QStringLiteral("color")).toString(), QStringLiteral("red"));
    QCOMPARE(fileObject(m_path).value(QStringLiteral("projects")).toArray().size(), 1);
}

// Only a type that is exactly the number 1 counts as cloud; a missing or odd type falls back to
// local. The columns hold what the listing and the two kind checks should say for the single
// project in each row.
void TestLocalStorageRecords::entriesWithMissingKeys_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("listedLocal");
    QTest::addColumn<bool>("isLocal");
    QTest::addColumn<bool>("isCloud");
    QTest::newRow("no type") << QByteArray(R"({"projects":[{"id":1,"name":"x"}]})") << true << true << false;
    QTest::newRow("type as text") << QByteArray(R"({"projects":[{"id":1,"type":"1"}]})") << true << true << false;
    // Cutting 1.5 to an integer would give 1 and turn this into a cloud project, so a fractional
    // type must be rejected, not rounded.
    QTest::newRow("fractional type") << QByteArray(R"({"projects":[{"id":1,"type":1.5}]})") << true << true << false;
    QTest::newRow("cloud") << QByteArray(R"({"projects":[{"id":1,"type":1}]})") << false << false << true;
    // 4294967297 is 2^32 + 1. Kept to its low 32 bits it would become 1 and pass for cloud, so the
    // range has to be checked before narrowing.
    QTest::newRow("huge type") << QByteArray(R"({"projects":[{"id":1,"type":4294967297}]})") << true << true << false;
}

void TestLocalStorageRecords::entriesWithMissingKeys()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, listedLocal);
    QFETCH(bool, isLocal);
    QFETCH(bool, isCloud);
    m_store.reset();
    writeAll(m_path, content);
    m_store = std::make_unique<LocalStorage>();
    QVERIFY(m_store->open(m_path));
    QCOMPARE(m_store->listOfflineProjects().size(), listedLocal ? 1 : 0);
    QCOMPARE(m_store->isOfflineProject(1), isLocal);
    QCOMPARE(m_store->isOnlineProject(1), isCloud);
}

void TestLocalStorageRecords::uploadTaskRoundTrip()
{
    LocalStorage::UploadTaskItem fresh;
    // A default record is added first to show which values reach the file when the caller sets
    // nothing; its task_id is written as -1.
    QCOMPARE(m_store->addUploadTask(fresh), 1);
    // The first change is written at once (on the store's writer thread).
    QTRY_COMPARE(entry(m_path, QStringLiteral("upload_tasks"), 0).value(QStringLiteral("id")).toInt(), 1);
    QCOMPARE(entry(m_path, QStringLiteral("upload_tasks"), 0).value(QStringLiteral("task_id")).toInt(), -1);

    LocalStorage::UploadTaskItem item;
    item.task_id = 321;
    item.task_name = QStringLiteral("任务 ü");
    item.original_file = QStringLiteral("/media/in.mov");
    item.original_file_md5 = QStringLiteral("abc");
    item.task_attached_md5 = QStringLiteral("def");
    // 5 << 30 is 5368709120, too large for 32 bits, where it would shrink to 1073741824. The extra
    // 7 in total_size below keeps the two sizes distinct, so that swapped fields would show.
    item.task_attached_size = 5LL << 30;
    item.is_only_audio = true;
    item.need_ai_translate = true;
    item.accent_key = QStringLiteral("en-GB");
    item.upload_main_file.file = QStringLiteral("/tmp/main.mp4");
    item.upload_main_file.session_md5 = QStringLiteral("aabbcc");
    item.upload_main_file.upload_channel = 2;
    item.upload_main_file.total_size = (5LL << 30) + 7;
    item.upload_main_file.finished_size = 123;
    item.upload_main_file.is_upload_completed = true;
    item.upload_sub_file.file = QStringLiteral("/tmp/sub.m4a");
    item.task_state = LocalStorage::AiSubtitleDone;
    item.finished_time = WithMillis;
    item.is_flash_upload = true;
    QCOMPARE(m_store->addUploadTask(item), 2);
    // Download ids are counted apart from upload ids: this is 1 although uploads 1 and 2 already
    // exist.
    QCOMPARE(m_store->addDownloadTask(LocalStorage::DownloadTaskItem()), 1);
    reopen();

    const auto tasks = m_store->listUploadTasks();
    QCOMPARE(tasks.size(), 2);
    const LocalStorage::UploadTaskItem &back = tasks.at(1);
    QCOMPARE(back.id, 2);
    QCOMPARE(back.task_name, item.task_name);
    QCOMPARE(back.task_attached_size, 5LL << 30);
    QCOMPARE(back.is_only_audio, true);
    QCOMPARE(back.is_trial, false);
    QCOMPARE(back.accent_key, item.accent_key);
    QCOMPARE(back.upload_main_file.total_size, (5LL << 30) + 7);
    QCOMPARE(back.upload_main_file.upload_channel, 2);
    QCOMPARE(back.upload_main_file.is_upload_completed, true);
    QCOMPARE(back.upload_sub_file.file, item.upload_sub_file.file);
    QCOMPARE(back.task_state, LocalStorage::AiSubtitleDone);
    QCOMPARE(back.finished_time, WholeSeconds);
    QCOMPARE(back.is_flash_upload, true);
}

void TestLocalStorageRecords::uploadLookupsAndChanges()
{
    m_store.reset();
    // Task 1 has different checksums for its main and sub file, and task 2 has text where the main
    // file's object belongs. Most other keys are absent, which shows what the store reads for
    // them.
    writeAll(m_path, R"({"upload_tasks":[)"
                     R"({"id":1,"extra":true,"upload_main_file":{"session_md5":"00ff"},"upload_sub_file":{"session_md5":"11ee"}},)"
                     R"({"id":2,"task_state":3,"upload_main_file":"not an object"}]})");
    m_store = std::make_unique<LocalStorage>();
    QVERIFY(m_store->open(m_path));

    LocalStorage::UploadTaskItem found;
    // The stored checksum is "00ff", so this match depends on the lookup ignoring case.
    QVERIFY(m_store->queryUploadTaskByFileMd5(QStringLiteral("00FF"), found));
    QCOMPARE(found.id, 1);
    QCOMPARE(found.task_id, 0); // a missing key reads as 0, not the -1 default
    found.task_name = QStringLiteral("keep");
    QVERIFY(!m_store->queryUploadTaskByFileMd5(QStringLiteral("11ee"), found)); // sub file not looked at
    QCOMPARE(found.task_name, QStringLiteral("keep"));

    LocalStorage::UploadTaskItem second;
    QVERIFY(m_store->queryUploadTask(2, second));
    // Text in place of the object reads as an empty file record, and a missing finished_time as
    // second 0 of the epoch; neither makes the query fail.
    QCOMPARE(second.upload_main_file.session_md5, QString());
    QCOMPARE(second.finished_time.toSecsSinceEpoch(), 0);

    QVERIFY(m_store->modifyUploadTaskState(1, LocalStorage::AiSubtitleDone));
    // Changing the state of an unknown id reports false and adds nothing.
    QVERIFY(!m_store->modifyUploadTaskState(3, LocalStorage::Uploaded));
    reopen();
    QCOMPARE(m_store->listUploadTasks().at(0).task_state, LocalStorage::AiSubtitleDone);
    // A whole-record change drops keys the record does not know.
    QVERIFY(!entry(m_path, QStringLiteral("upload_tasks"), 0).contains(QStringLiteral("extra")));
    // Only the changed task is rewritten. Task 2 was merely read, so its malformed value must
    // still be in the file as it was.
    QCOMPARE(entry(m_path, QStringLiteral("upload_tasks"), 1).value(QStringLiteral("upload_main_file")).toString(),
             QStringLiteral("not an object"));

    m_store->deleteUploadTask(1);
    // Deleting the same id again does nothing; in particular it must not remove the entry that has
    // moved into the freed place.
    m_store->deleteUploadTask(1);
    reopen();
    QCOMPARE(m_store->listUploadTasks().size(), 1);
    QCOMPARE(m_store->listUploadTasks().at(0).id, 2);
}

void TestLocalStorageRecords::lookupsFollowRemovalsAndAdditions_data()
{
    QTest::addColumn<QList<int>>("removed"); // ids removed, in order, between look-ups
    QTest::newRow("the newest") << QList<int>{6};
    QTest::newRow("the first") << QList<int>{1};
    QTest::newRow("one in the middle") << QList<int>{3};
    QTest::newRow("several, first the middle") << QList<int>{3, 6, 1};
    QTest::newRow("all") << QList<int>{1, 2, 3, 4, 5, 6};
}

void TestLocalStorageRecords::lookupsFollowRemovalsAndAdditions()
{
    QFETCH(QList<int>, removed);
    // A file written with ids out of order: places and ids differ.
    m_store.reset();
    // Id 4 sits at index 0 and id 2 at index 3, so code that mixed up id and index, or took the
    // last entry's id as the highest, would fail.
    writeAll(m_path, R"({"upload_tasks":[{"id":4,"task_name":"four"},{"id":1,"task_name":"one"},)"
                     R"({"id":3,"task_name":"three"},{"id":2,"task_name":"two"}]})");
    m_store = std::make_unique<LocalStorage>();
    QVERIFY(m_store->open(m_path));
    // Returns "-" for an id that is not found, so one comparison covers both finding the right
    // record and finding none.
    const auto nameOf = [this](int id) {
        LocalStorage::UploadTaskItem item;
        return m_store->queryUploadTask(id, item) ? item.task_name : QStringLiteral("-");
    };
    // The highest id in the file is 4, so these two must become 5 and 6, as the table below
    // expects.
    for (const QString &name : {QStringLiteral("five"), QStringLiteral("six")}) {
        LocalStorage::UploadTaskItem item;
        item.task_name = name;
        m_store->addUploadTask(item);
    }
    QMap<int, QString> expected{{1, "one"}, {2, "two"}, {3, "three"}, {4, "four"}, {5, "five"}, {6, "six"}};
    // Each id is looked up once before any removal, so a position remembered at this point would
    // be stale once entries shift.
    for (int id : expected.keys())
        QCOMPARE(nameOf(id), expected.value(id));
    for (int gone : removed) {
        m_store->deleteUploadTask(gone);
        expected.remove(gone);
        // Every look-up, and every change, finds its own record and no other.
        for (int id = 1; id <= 7; ++id)
            QCOMPARE(nameOf(id), expected.value(id, QStringLiteral("-")));
        // Changes are checked along with queries, since a change landing on a wrong position would
        // damage another record; the names compared on the next pass and after reopening would
        // show it.
        for (int id : expected.keys())
            QVERIFY(m_store->modifyUploadTaskState(id, LocalStorage::UploadPaused));
        QVERIFY(!m_store->modifyUploadTaskState(gone, LocalStorage::Uploaded));
    }
    LocalStorage::UploadTaskItem seventh;
    seventh.task_name = QStringLiteral("seven");
    // Ids are not reused while the store is open: in the row that removes 6 the next id is still
    // 7, and likewise when the list has been emptied.
    QCOMPARE(m_store->addUploadTask(seventh), 7);
    QCOMPARE(nameOf(7), QStringLiteral("seven"));
    reopen();
    expected.insert(7, QStringLiteral("seven"));
    for (int id = 1; id <= 7; ++id)
        QCOMPARE(nameOf(id), expected.value(id, QStringLiteral("-")));
}

void TestLocalStorageRecords::downloadTasks()
{
    LocalStorage::DownloadTaskItem item;
    item.task_id = 12;
    item.local_file = QStringLiteral("/d/file.mp4");
    item.file_md5 = QStringLiteral("deadbeef");
    item.url = QStringLiteral("https://files.example.invalid/deadbeef.mp4");
    // A negative size has to come back as -1, neither clamped to 0 nor turned into a huge unsigned
    // number.
    item.total_size = -1;
    item.finished_time = WithMillis;
    item.task_state = LocalStorage::DownloadPaused;
    const int id = m_store->addDownloadTask(item);
    QCOMPARE(id, 1);
    item.local_file = QStringLiteral("/d/other.mp4");
    item.total_size = 5LL << 30;
    item.file_md5 = QStringLiteral("cafe");
    QCOMPARE(m_store->addDownloadTask(item), 2);
    reopen();

    LocalStorage::DownloadTaskItem back;
    // As with uploads, the checksum is matched without regard to case: "DEADBEEF" finds the stored
    // "deadbeef".
    QVERIFY(m_store->queryDownloadTaskByFileMd5(QStringLiteral("DEADBEEF"), back));
    QCOMPARE(back.id, 1);
    QCOMPARE(back.total_size, qint64(-1));
    QCOMPARE(back.finished_time, WholeSeconds);
    QCOMPARE(back.task_state, LocalStorage::DownloadPaused);
    QVERIFY(m_store->queryDownloadTaskByFileMd5(QStringLiteral("cafe"), back));
    QCOMPARE(back.total_size, 5LL << 30);

    // The second lookup has overwritten back with record 2, so that record is what gets changed
    // and saved here.
    back.finished_size = back.total_size;
    back.task_state = LocalStorage::DownloadFinished;
    QVERIFY(m_store->modifyDownloadTask(2, back));
    // An unknown id is refused rather than added; the list holds one entry after record 1 is
    // deleted.
    QVERIFY(!m_store->modifyDownloadTask(9, back));
    m_store->deleteDownloadTask(1);
    reopen();
    const auto list = m_store->listDownloadTasks();
    QCOMPARE(list.size(), 1);
    QCOMPARE(list.at(0).finished_size, 5LL << 30);
    QCOMPARE(list.at(0).task_state, LocalStorage::DownloadFinished);
}

void TestLocalStorageRecords::statesOutsideTheirRange_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("upload");
    QTest::addColumn<int>("download");
    // In range a state reads back as it is; outside, as a stopped task the
    // user can restart (upload: interrupted, download: paused).
    QTest::newRow("0") << 0 << int(LocalStorage::UploadWaitingCompression) << int(LocalStorage::Downloading);
    QTest::newRow("2") << 2 << int(LocalStorage::UploadCompressionFailed) << int(LocalStorage::DownloadFinished);
    QTest::newRow("3") << 3 << int(LocalStorage::UploadCompressionInterrupted) << int(LocalStorage::DownloadPaused);
    // 5 separates the two lists: it is still a valid upload state but already outside the download
    // range, so the limits must be kept per list.
    QTest::newRow("5") << 5 << int(LocalStorage::Uploading) << int(LocalStorage::DownloadPaused);
    // 10 is the last upload state and 11 the first value beyond it, so these two rows fix the
    // upper limit. A state added at the end of the enum moves it.
    QTest::newRow("10") << 10 << int(LocalStorage::AiSubtitleDone) << int(LocalStorage::DownloadPaused);
    QTest::newRow("11") << 11 << int(LocalStorage::UploadCompressionInterrupted) << int(LocalStorage::DownloadPaused);
    QTest::newRow("-1") << -1 << int(LocalStorage::UploadCompressionInterrupted) << int(LocalStorage::DownloadPaused);
    QTest::newRow("int max") << 2147483647 << int(LocalStorage::UploadCompressionInterrupted)
                             << int(LocalStorage::DownloadPaused);
}

void TestLocalStorageRecords::statesOutsideTheirRange()
{
    QFETCH(int, stored);
    QFETCH(int, upload);
    QFETCH(int, download);
    m_store.reset();
    // One arg() call replaces both occurrences of %1, so the upload and the download task get the
    // same stored number.
    writeAll(m_path, QStringLiteral(R"({"upload_tasks":[{"id":1,"task_state":%1}],)"
                                    R"("download_tasks":[{"id":1,"task_state":%1}]})")
                         .arg(stored).toUtf8());
    m_store = std::make_unique<LocalStorage>();
    QVERIFY(m_store->open(m_path));
    LocalStorage::UploadTaskItem item;
    QVERIFY(m_store->queryUploadTask(1, item));
    QCOMPARE(int(item.task_state), upload);
    // The single query and the listing are compared separately, so that both are held to the same
    // fallback.
    QCOMPARE(int(m_store->listUploadTasks().at(0).task_state), upload);
    QCOMPARE(int(m_store->listDownloadTasks().at(0).task_state), download);
}

// Each addition costs the same however many tasks the store holds: 60,000
// additions took half a minute when every one copied its whole list. The
// bound leaves a wide margin for a loaded machine.
void TestLocalStorageRecords::manyDownloadTasks()
{
    LocalStorage::DownloadTaskItem item;
    item.local_file = QStringLiteral("/home/user/Downloads/a/file.mp4");
    item.url = QStringLiteral("https://files.example.invalid/0123456789abcdef.mp4");
    const int count = 60000;
    QElapsedTimer timer;
    timer.start();
    for (int i = 1; i <= count; ++i) {
        // The counter serves as checksum and as expected id, so the last record can be recognised
        // by its checksum after reopening.
        item.file_md5 = QString::number(i);
        QCOMPARE(m_store->addDownloadTask(item), i);
    }
    // The time is taken before reopen(), so the bound covers the additions and not the final save
    // and load of the whole list.
    const qint64 elapsed = timer.elapsed();
    QVERIFY2(elapsed < 10000, qPrintable(QStringLiteral("%1 ms").arg(elapsed)));
    // A change to another list must not lose the large one: both are counted after reopening.
    m_store->addOfflineProject({});
    reopen();
    const auto tasks = m_store->listDownloadTasks();
    QCOMPARE(tasks.size(), count);
    QCOMPARE(tasks.last().file_md5, QString::number(count));
    QCOMPARE(m_store->listOfflineProjects().size(), 1);
    // Numbering goes on from the content of the file: a newly opened store with 60000 tasks hands
    // out 60001.
    QCOMPARE(m_store->addDownloadTask(item), count + 1);
}

// A task has at most one attached video. Attaching again for task 7 keeps id 1 and replaces the
// file, while two tasks may point to the same file, as 7 and 8 do with two.mp4.
void TestLocalStorageRecords::attachedVideos()
{
    const int first = m_store->attachTaskVideo(7, QStringLiteral("/v/one.mp4"));
    const int again = m_store->attachTaskVideo(7, QStringLiteral("/v/two.mp4"));
    QCOMPARE(first, 1);
    QCOMPARE(again, first);
    QCOMPARE(m_store->attachTaskVideo(8, QStringLiteral("/v/two.mp4")), 2);
    reopen();

    auto list = m_store->listAttachVideoHistory();
    QCOMPARE(list.size(), 2);
    QCOMPARE(list.at(0).task_id, 7);
    QCOMPARE(list.at(0).file, QStringLiteral("/v/two.mp4"));

    m_store.reset();
    QJsonObject all = fileObject(m_path);
    QJsonArray history = all.value(QStringLiteral("attach_video_history")).toArray();
    // Qt's JSON containers are values, so withExtra and history are copies. Each changed level has
    // to be put back into its parent, or the note would never reach the file.
    QJsonObject withExtra = history.at(0).toObject();
    withExtra.insert(QStringLiteral("note"), QStringLiteral("kept"));
    history.replace(0, withExtra);
    all.insert(QStringLiteral("attach_video_history"), history);
    writeAll(m_path, QJsonDocument(all).toJson());
    m_store = std::make_unique<LocalStorage>();
    QVERIFY(m_store->open(m_path));

    LocalStorage::AttachVideoHistoryItem item;
    item.file = QStringLiteral("/v/three.mp4");
    item.task_id = 7;
    item.time = WithMillis;
    // Unlike a change to an upload task, this one keeps keys the record does not know, so the note
    // must survive while the file path is replaced.
    m_store->modifyAttachVideoItem(1, item);
    // No entry belongs to task 99, so both entries must remain; the size check below relies on it.
    m_store->deleteAttachVideoItemByTaskId(99);
    reopen();
    const QJsonObject saved = entry(m_path, QStringLiteral("attach_video_history"), 0);
    QCOMPARE(saved.value(QStringLiteral("note")).toString(), QStringLiteral("kept"));
    QCOMPARE(saved.value(QStringLiteral("file")).toString(), QStringLiteral("/v/three.mp4"));
    QVERIFY(m_store->queryAttachVideoItemByTaskId(7, item));
    // item still held the time with milliseconds, so getting whole seconds shows that the query
    // really filled it from the store.
    QCOMPARE(item.time, WholeSeconds);
    QCOMPARE(m_store->listAttachVideoHistory().size(), 2);

    m_store->deleteAttachVideoItemByTaskId(7);
    reopen();
    list = m_store->listAttachVideoHistory();
    QCOMPARE(list.size(), 1);
    QCOMPARE(list.at(0).task_id, 8);
}

// Runs the tests with a QCoreApplication, so no display is needed. The .moc include after it is
// required because the Q_OBJECT class is declared in a source file, not a header.
QTEST_GUILESS_MAIN(TestLocalStorageRecords)
#include "tst_localstorage_records.moc"
