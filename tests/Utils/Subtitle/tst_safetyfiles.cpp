/*
 * Runs SubtitleSafetyFiles against real files: naming and ageing of archives, the progress record,
 * the subtitle made for rendering and the reporting of failed writes. Tests that write files do so
 * in a temporary folder of their own, so they can run in any order. Age is simulated by setting a
 * file's modification time and passing the present moment as an argument, so no test has to wait.
 */
#include "Subtitle/SubtitleSafetyFiles.h"
#include "Subtitle/SubtitleFileIO.h"

#include "Core/Common.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

class SafetyFilesTest : public QObject
{
    Q_OBJECT

private slots:
    void archiveNameAndAge();
    void archiveAgeByCalendarDays_data();
    void archiveAgeByCalendarDays();
    void progressFile_data();
    void progressFile();
    void renderCopy();
    void failureReportedOncePerChange();
};

void SafetyFilesTest::archiveNameAndAge()
{
    const QDateTime time(QDate(2025, 3, 1), QTime(12, 0, 5));
    // Only the last suffix moves behind the time stamp, so "my film.en" stays whole, and the
    // source folder is dropped from the path.
    QCOMPARE(SubtitleSafetyFiles::archivePath("/a", "/films/my film.en.srt", time),
             QString("/a/my film.en_20250301_120005.srt"));

    QTemporaryDir dir;
    const QDateTime now = QDateTime::currentDateTime();
    const QStringList names = {"old_1.srt", "old_2.ass", "fresh.srt"};
    for (const QString &name : names) {
        QFile file(dir.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("x");
        file.close();
        // Opened again because setFileTime needs an open file, and the first close has already
        // written the data. ReadWrite keeps the content, and nothing more is written that could
        // renew the time.
        QVERIFY(file.open(QIODevice::ReadWrite));
        // Eight and six days lie clear of the seven-day limit; the exact edge is left to
        // archiveAgeByCalendarDays.
        file.setFileTime(name.startsWith("old") ? now.addDays(-8) : now.addDays(-6), QFileDevice::FileModificationTime);
    }
    QCOMPARE(SubtitleSafetyFiles::removeOldArchives(dir.path(), now), 2);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"fresh.srt"});
}

void SafetyFilesTest::archiveAgeByCalendarDays_data()
{
    QTest::addColumn<QDateTime>("modified");
    QTest::addColumn<bool>("kept");
    const QDate today(2025, 3, 8);
    // Dates count, not hours. Seen from 8 March 12:00 this file is 169 hours old, more than seven
    // full days, but 1 March is still within the limit.
    QTest::newRow("7 days and 1 hour ago") << QDateTime(today.addDays(-7), QTime(11, 0)) << true;
    QTest::newRow("first minute of the 7th day before") << QDateTime(today.addDays(-7), QTime(0, 0)) << true;
    // 28 February 23:59 is less than a day older than the kept row above, yet its date is the
    // eighth day back, so it goes.
    QTest::newRow("last minute of the 8th day before") << QDateTime(today.addDays(-8), QTime(23, 59)) << false;
    QTest::newRow("earlier today") << QDateTime(today, QTime(0, 1)) << true;
}

void SafetyFilesTest::archiveAgeByCalendarDays()
{
    QFETCH(QDateTime, modified);
    QFETCH(bool, kept);
    QTemporaryDir dir;
    QFile file(dir.filePath("film_20250301_110000.srt"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("x");
    // Written out first: a write at close would stamp the file with now.
    QVERIFY(file.flush());
    QVERIFY(file.setFileTime(modified, QFileDevice::FileModificationTime));
    file.close();
    // Makes sure the file system really holds the wanted time, as otherwise the row would test
    // another age.
    QCOMPARE(QFileInfo(file.fileName()).lastModified(), modified);
    // Must stay the same day as today in the data table, whose rows are counted back from it.
    const QDateTime now(QDate(2025, 3, 8), QTime(12, 0));
    QCOMPARE(SubtitleSafetyFiles::removeOldArchives(dir.path(), now), kept ? 0 : 1);
    QCOMPARE(file.exists(), kept);
}

void SafetyFilesTest::progressFile_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("read");
    QTest::addColumn<qint64>("time");
    QTest::addColumn<int>("row");
    QTest::newRow("as written") << SubtitleSafetyFiles::progressBytes(123456, 42) << true << qint64(123456) << 42;
    QTest::newRow("no row") << SubtitleSafetyFiles::progressBytes(-1, -1) << true << qint64(-1) << -1;
    // Two parts that are not numbers are read as 0 and 0, and the read still counts as a success.
    QTest::newRow("garbage") << QByteArray("abc   def") << true << qint64(0) << 0;
    // A failed read must leave the caller's values alone: 7 is what progressFile puts in both
    // beforehand.
    QTest::newRow("one part") << QByteArray("99") << false << qint64(7) << 7;
    QTest::newRow("missing") << QByteArray() << false << qint64(7) << 7;
}

void SafetyFilesTest::progressFile()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, read);
    QFETCH(qint64, time);
    QFETCH(int, row);
    QTemporaryDir dir;
    const QString path = SubtitleSafetyFiles::progressPath(dir.path(), 5);
    QCOMPARE(path, dir.path() + "/progress/project_5");
    SubtitleSafetyFiles files;
    // Empty content stands for a missing file, so nothing is written. In the other rows the
    // progress folder must come from the class, since this test does not create it.
    if (!content.isEmpty())
        QVERIFY(files.write(SubtitleSafetyFiles::Progress, path, content));
    qint64 t = 7;
    int r = 7;
    QCOMPARE(SubtitleSafetyFiles::readProgress(path, t, r), read);
    QCOMPARE(t, time);
    QCOMPARE(r, row);
}

void SafetyFilesTest::renderCopy()
{
    SubtitleSafetyFiles files;
    QVERIFY(SubtitleSafetyFiles::renderedSubtitlePath().endsWith("/rendered_subtitle"));
    QVERIFY(SubtitleSafetyFiles::renderedSubtitlePath().startsWith(Common::appDataPath()));
    SubCtx::SubtitleData srt;
    for (int i = 0; i < 3; ++i) {
        SubCtx::SubtitleDialog line;
        SubCtx::fillDefaultDialogAttributes(line);
        line.start = i * 1000;
        line.end = i * 1000 + 500;
        line.text.original = QString("line %1").arg(i);
        srt.dialogs.append(line);
    }
    SubCtx::SubtitleTranslation translation;
    translation.translationLanguage = Common::NoLanguage;
    const QByteArray bytes = files.renderedSubtitleBytes(srt, translation);
    // Lines without a type of their own still come out as ASS text, led by a UTF-8 byte order
    // mark, with a default resolution and style added.
    QVERIFY(bytes.startsWith("\xEF\xBB\xBF[Script Info]"));
    QVERIFY(bytes.contains("PlayResX: 384"));
    QVERIFY(bytes.contains("Style: Default,"));
    // The line feed in the pattern counts only lines that begin with Dialogue:, one for each of
    // the three entries.
    QCOMPARE(bytes.count("\nDialogue:"), 3);

    SubCtx::SubtitleData ass = srt;
    ass.type = SubCtx::Ass;
    // A resolution set by the document must win, and the default 384 must not appear beside it.
    ass.scriptInfo.insert("PlayResX", "1920");
    const QByteArray own = files.renderedSubtitleBytes(ass, translation);
    QVERIFY(own.contains("1920"));
    QVERIFY(!own.contains("PlayResX: 384"));
}

void SafetyFilesTest::failureReportedOncePerChange()
{
    QTemporaryDir dir;
    SubtitleSafetyFiles files;
    QSignalSpy spy(&files, &SubtitleSafetyFiles::writeFailed);
    // A path below a plain file can never be written, root or not.
    const QString blocker = dir.filePath("plain file");
    // The unnamed QFile closes at the end of this statement and leaves an empty file behind.
    QFile(blocker).open(QIODevice::WriteOnly);
    const QString bad = blocker + "/film.srt.~a~";
    for (int i = 0; i < 5; ++i)
        QVERIFY(!files.write(SubtitleSafetyFiles::Backup, bad, "x"));
    // Five failed writes in a row give one signal, because only the change from working to failing
    // is reported.
    QCOMPARE(spy.count(), 1);
    // Argument 1 of the signal is the message, so rewording its start breaks this check.
    QVERIFY(spy.first().at(1).toString().startsWith("The backup copy could not be written"));
    QVERIFY(files.isFailing(SubtitleSafetyFiles::Backup));
    // Another kind reports on its own.
    QVERIFY(!files.write(SubtitleSafetyFiles::RenderCopy, bad, "x"));
    QCOMPARE(spy.count(), 2);
    // After a good write a new failure is reported again.
    QVERIFY(files.write(SubtitleSafetyFiles::Backup, dir.filePath("ok.~a~"), "x"));
    QVERIFY(!files.isFailing(SubtitleSafetyFiles::Backup));
    // The good write ended the failing state, so the same path now raises the third signal.
    QVERIFY(!files.write(SubtitleSafetyFiles::Backup, bad, "x"));
    QCOMPARE(spy.count(), 3);
}

QTEST_MAIN(SafetyFilesTest)
#include "tst_safetyfiles.moc"
