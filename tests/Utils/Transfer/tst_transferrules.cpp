/*
 * Checks the rules that turn stored states, URLs, dates and paths into decisions, without a
 * service or a database. The functions are called directly on table rows or hand-built items, and
 * their results are compared at the borders where the answer changes. The tests about prepared
 * files write small real files first, some into the prepared folder and some outside it, because
 * the place and the name of a file decide whether it may be deleted.
 */
#include "TestSupport.h"

#include "Core/GlobalSettings.h"
#include "Transfer/TransferRules.h"
#include "Transfer/VideoProcessTool.h"

#include <QTest>

class TestTransferRules : public QObject
{
    Q_OBJECT

private slots:
    void restartRemapsUploadStates_data();
    void restartRemapsUploadStates();
    void restartRemapsDownloadStates();
    void md5FromUrl_data();
    void md5FromUrl();
    void preparedFilesExpireAfterFourDays_data();
    void preparedFilesExpireAfterFourDays();
    void onlyTheTasksOwnPreparedFilesAreDeletable();
    void figures_data();
    void figures();
};

// States that cannot survive a restart fall into two groups: 1 and 3 go back to 0 and are prepared
// again, while 4 and 5 become 6 and wait to be resumed. The others map to themselves. Plain
// numbers are used so that a renumbered enum shows up as a failure.
void TestTransferRules::restartRemapsUploadStates_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("restored");
    QTest::newRow("0 waiting stays") << 0 << 0;
    QTest::newRow("1 preparing waits again") << 1 << 0;
    QTest::newRow("2 failed stays") << 2 << 2;
    QTest::newRow("3 interrupted waits again") << 3 << 0;
    QTest::newRow("4 prepared is paused") << 4 << 6;
    QTest::newRow("5 uploading is paused") << 5 << 6;
    QTest::newRow("6 paused stays") << 6 << 6;
    for (int state = 7; state <= 10; ++state)
        QTest::addRow("%d finished stays", state) << state << state;
}

void TestTransferRules::restartRemapsUploadStates()
{
    QFETCH(int, stored);
    QFETCH(int, restored);
    QCOMPARE(int(TransferRules::restoredUploadState(LocalStorage::UploadTaskState(stored))), restored);
}

void TestTransferRules::restartRemapsDownloadStates()
{
    QCOMPARE(TransferRules::restoredDownloadState(LocalStorage::Downloading), LocalStorage::DownloadPaused);
    QCOMPARE(TransferRules::restoredDownloadState(LocalStorage::DownloadPaused), LocalStorage::DownloadPaused);
    QCOMPARE(TransferRules::restoredDownloadState(LocalStorage::DownloadFinished), LocalStorage::DownloadFinished);
}

void TestTransferRules::md5FromUrl_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("md5");
    // 32 hex digits in mixed case. The rule hands them back as they are written in the URL,
    // without changing the case.
    const QString hex = QStringLiteral("0123456789abcdef0123456789ABCDEF");
    QTest::newRow("mixed case with suffix") << "http://h/f/" + hex + ".mp4" << hex;
    // The name is cut at its first dot; cutting at the last would leave ".tar" behind the digits.
    QTest::newRow("lower case, two suffixes") << "http://h/" + hex.toLower() + ".tar.gz" << hex.toLower();
    QTest::newRow("no suffix") << "http://h/" + hex << hex;
    QTest::newRow("31 digits") << "http://h/" + hex.left(31) + ".mp4" << QString();
    // A run that is too long is refused, not shortened to its first 32 digits.
    QTest::newRow("33 digits") << "http://h/" + hex + "0.mp4" << QString();
    QTest::newRow("a letter past f") << "http://h/" + hex.left(31) + "g.mp4" << QString();
    // Only the last segment of the path is looked at.
    QTest::newRow("digest in a folder only") << "http://h/" + hex + "/video.mp4" << QString();
}

void TestTransferRules::md5FromUrl()
{
    QFETCH(QString, url);
    QFETCH(QString, md5);
    QCOMPARE(TransferRules::md5FromUrl(url), md5);
}

void TestTransferRules::preparedFilesExpireAfterFourDays_data()
{
    QTest::addColumn<int>("daysAgo");
    QTest::addColumn<bool>("deleted");
    QTest::newRow("today") << 0 << false;
    // The border lies between this row and the next: three days are kept, four are expired.
    QTest::newRow("3 days") << 3 << false;
    QTest::newRow("4 days") << 4 << true;
    QTest::newRow("a year") << 365 << true;
}

void TestTransferRules::preparedFilesExpireAfterFourDays()
{
    QFETCH(int, daysAgo);
    QFETCH(bool, deleted);
    const QString folder = VideoProcessTool::preparedFolder();
    LocalStorage::UploadTaskItem item;
    // The same number leads the names of the two prepared files below, which marks them as
    // belonging to this task.
    item.id = 12;
    item.original_file = writeTestFile(QDir::tempPath(), "kestrane-source.mp4", "source");
    item.upload_main_file.file = writeTestFile(folder, "12-source-compressed.mp4", "video");
    item.upload_sub_file.file = writeTestFile(folder, "12-source-audio.flac", "audio");
    // Late in the day, so that only the calendar date counts.
    item.finished_time = QDateTime(QDate::currentDate().addDays(-daysAgo), QTime(23, 59));
    // Run at noon, the "4 days" row finished only 3 days, 12 hours and 1 minute ago, yet it has to
    // count as expired. Passing today's date in keeps the rule free of the clock.
    const QStringList files = TransferRules::expiredPreparedFiles(item, QDate::currentDate());
    QCOMPARE(files.size(), deleted ? 2 : 0);
    QVERIFY(!files.contains(item.original_file));
}

// A file may be deleted only if it is the task's own prepared one. The three items cover a source
// that is uploaded unchanged, a file with another task's id, and a prepared file that is also the
// source.
void TestTransferRules::onlyTheTasksOwnPreparedFilesAreDeletable()
{
    const QString folder = VideoProcessTool::preparedFolder();
    LocalStorage::UploadTaskItem audio;
    audio.id = 3;
    // An audio source sent as it is: its own main upload file.
    audio.original_file = writeTestFile(QDir::tempPath(), "kestrane-tone.flac", "tone");
    audio.upload_main_file.file = audio.original_file;
    QVERIFY(TransferRules::preparedFilesOf(audio).isEmpty());

    LocalStorage::UploadTaskItem other;
    other.id = 4;
    other.original_file = "/elsewhere/a.mp4";
    other.upload_main_file.file = writeTestFile(folder, "5-a-compressed.mp4", "another task's");
    other.upload_sub_file.file = writeTestFile(folder, "4-a-audio.flac", "ours");
    // Both files lie in the prepared folder; the leading id alone separates "4-" from "5-".
    QCOMPARE(TransferRules::preparedFilesOf(other), QStringList{other.upload_sub_file.file});

    LocalStorage::UploadTaskItem trial;
    trial.id = 6;
    trial.upload_main_file.file = writeTestFile(folder, "6-b-compressed.mp4", "cut");
    trial.original_file = trial.upload_main_file.file;
    // Being the original file does not protect it here, since it lies in the prepared folder under
    // the task's own id.
    QCOMPARE(TransferRules::preparedFilesOf(trial), QStringList{trial.upload_main_file.file});
}

void TestTransferRules::figures_data()
{
    QTest::addColumn<qint64>("speed");
    QTest::addColumn<qint64>("finished");
    QTest::addColumn<qint64>("total");
    QTest::addColumn<qint64>("seconds");
    QTest::addColumn<int>("bar");
    // 1536 bytes are left, which take 6 s at 256 per second, and 512 of 2048 fill 25 of 100 steps.
    QTest::newRow("512 of 2048 at 256/s") << qint64(256) << qint64(512) << qint64(2048) << qint64(6) << 25;
    // -1 means that no time can be given; the bar does not depend on the speed.
    QTest::newRow("no speed") << qint64(0) << qint64(512) << qint64(2048) << qint64(-1) << 25;
    // 33.3 is rounded down to 33.
    QTest::newRow("1 of 3") << qint64(1) << qint64(1) << qint64(3) << qint64(2) << 33;
    // A total of 0 must give 0 and not lead to a division by zero.
    QTest::newRow("no total") << qint64(5) << qint64(0) << qint64(0) << qint64(0) << 0;
    // The result is a plain count of seconds and does not wrap to 0 after a full day.
    QTest::newRow("a day left") << qint64(1) << qint64(0) << qint64(86400) << qint64(86400) << 0;
}

void TestTransferRules::figures()
{
    QFETCH(qint64, speed);
    QFETCH(qint64, finished);
    QFETCH(qint64, total);
    QFETCH(qint64, seconds);
    QFETCH(int, bar);
    QCOMPARE(TransferRules::secondsLeft(speed, finished, total), seconds);
    QCOMPARE(TransferRules::progressValue(finished, total, 100), bar);
}

QTEST_GUILESS_MAIN(TestTransferRules)
#include "tst_transferrules.moc"
