/*
 * Drives StatisticsDialog as a user would and checks its tables, their raw data roles and the
 * exact bytes of its CSV exports. A test usually writes small files into a temporary folder, adds
 * or drops them on a list, presses Compute and waits for the dialog's computed signal before it
 * reads the table; exports are then read back from disk. Most durations come from a fake ffprobe
 * that decides by file name, so a few bytes can pass for hours of video. The charging boundaries
 * also sit in the GlobalSettings singleton, which outlives each dialog, so a test that changes
 * them has to put them back.
 */
#include "../../../FileSizeLimit.h"
#include "../../../TestSupport.h"
#include "../../../Utils/Media/EncoderTestSupport.h"

#include "Core/Common.h"
#include "Core/GlobalSettings.h"
#include "VideoToolPage/SmallTools/StatisticsDialog.h"
#include "VideoToolPage/SmallTools/VideoChargedRuleDialog.h"

#include <QDropEvent>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <unistd.h>

namespace {

// An ffprobe that answers from the file's name: "long" files last 15 hours,
// the others 85.5 s; a file that does not exist fails. SLEEP paces it.
QByteArray fakeProbe(const char *sleep = "0")
{
    // The empty loop walks over the arguments and leaves the last one, the media path, in "last".
    // The case patterns match the whole path, folders included, and "huge" is tried before "long".
    // The sleep comes before the existence check, so a missing file is paced like the others.
    return QByteArray("for last; do :; done\nsleep ") + sleep +
           "\n[ -e \"$last\" ] || exit 1\n"
           "case \"$last\" in *huge*) d=1800000;; *long*) d=54000.25;; *) d=85.5;; esac\n"
           "printf '{\"streams\":[{\"codec_type\":\"video\",\"width\":1920,\"height\":1080}],"
           "\"format\":{\"format_name\":\"mov\",\"duration\":\"%s\"}}' \"$d\"\n";
}

QStringList rowTexts(const QTableWidget *table, int row)
{
    QStringList texts;
    for (int column = 0; column < table->columnCount(); ++column)
        texts.append(table->item(row, column) ? table->item(row, column)->text() : QStringLiteral("<none>"));
    return texts;
}

// The marker text keeps a file that cannot be opened apart from one that is empty.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// Returns void because QVERIFY leaves the function with a bare return. sendEvent is synchronous,
// so the mime data can live on the stack: it outlasts all three events that point to it.
void drop(QWidget *target, const QStringList &paths)
{
    QMimeData data;
    QList<QUrl> urls;
    for (const QString &path : paths)
        urls.append(QUrl::fromLocalFile(path));
    data.setUrls(urls);
    // As a real drag: the enter, a move and the drop.
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    // Qt delivers moves and drops only to a target that accepted the enter, so acceptance is
    // checked at each stage and not just the final result.
    QCoreApplication::sendEvent(target, &enter);
    QVERIFY(enter.isAccepted());
    QDragMoveEvent move(QPoint(6, 6), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &move);
    QVERIFY(move.isAccepted());
    QDropEvent event(QPointF(6, 6), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &event);
}

// Texts come in row order, so a comparison checks the list's sorting as well as its contents.
QStringList listTexts(const QListWidget *list)
{
    QStringList texts;
    for (int row = 0; row < list->count(); ++row)
        texts.append(list->item(row)->text());
    return texts;
}

} // namespace

// QtTest runs the private slots one after another in the order declared, each with a dialog of its
// own.
class TestStatisticsDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void formAtStart();
    void videoRowsAndExactCsv();
    void realClipsThroughFfprobe();
    void listChangedDuringComputation();
    void ruleDialogChangesChargedColumn();
    void failedExportIsReported();
    void totalsPastTheIntRange();
    void exportStoppedMidWriteKeepsTheEarlierFile();
    void dropsAndFolders();
    void subtitleRowsAndCsv();
};

void TestStatisticsDialog::initTestCase()
{
    // Qt reports a connection that fails at run time only as a warning with this prefix and then
    // carries on, so a button could go dead unnoticed if the warning were ignored.
    failOnWarning("QObject::connect");
}

// Pins the starting state the later tests count on: boundaries of 20 and 40 seconds, and as many
// table columns as the CSV headers have fields, six for videos and four for subtitles.
void TestStatisticsDialog::formAtStart()
{
    StatisticsDialog dialog;
    auto *tabs = requireChild<QTabWidget>(&dialog, "mainTab");
    QCOMPARE(tabs->count(), 2);
    QCOMPARE(tabs->currentWidget()->objectName(), QStringLiteral("videoTab"));
    QCOMPARE(dialog.ignoredValue(), 20);
    QCOMPARE(dialog.halfOneValue(), 40);
    QCOMPARE(requireChild<QTableWidget>(&dialog, "videoStatisticsTable")->columnCount(), 6);
    QCOMPARE(requireChild<QTableWidget>(&dialog, "subtitleStatisticsTable")->columnCount(), 4);
}

void TestStatisticsDialog::videoRowsAndExactCsv()
{
    FakeProgramFolder programs;
    // From here durations depend on the names: both "long" files report 54000.25 s, which is
    // 15:00:00 or 900 minutes.
    programs.install(QStringLiteral("ffprobe"), fakeProbe());
    QTemporaryDir dir;
    // The sizes reach both forms of the size text: 1536 / 1024 gives 1.50KB, while 512 stays below
    // one KB and reads 512B.
    const QString first = writeTestFile(dir.path(), "long one.mp4", QByteArray(1536, 'a'));
    const QString quoted = writeTestFile(dir.path(), "say \"hi\" long.mp4", QByteArray(512, 'b'));
    // Never written, so the probe exits with 1. The dialog must still give the file a row, filled
    // with zeros, and go on to the next one.
    const QString missing = dir.filePath("missing.mp4");

    StatisticsDialog dialog;
    for (const QString &path : {first, quoted, missing, first})
        dialog.addVideoFile(path);
    // The spy has to exist before the click, or a signal sent early would be lost and the wait
    // would run into its timeout.
    QSignalSpy done(&dialog, &StatisticsDialog::videoStatisticsComputed);
    QTest::mouseClick(requireChild<QPushButton>(&dialog, "videoStatisticsButton"), Qt::LeftButton);
    QVERIFY(done.wait(20000));

    auto *table = requireChild<QTableWidget>(&dialog, "videoStatisticsTable");
    QCOMPARE(table->rowCount(), 4);
    QCOMPARE(rowTexts(table, 0), (QStringList{first, "long one.mp4", "15:00:00", "900", "1.50KB", "1920x1080"}));
    QCOMPARE(rowTexts(table, 2), (QStringList{missing, "missing.mp4", "0:00:00", "0", "0B", "0x0"}));
    // The roles hold the values behind the shown text: 15:00:00 drops the quarter second, the role
    // keeps it as 54000250 ms.
    QCOMPARE(table->item(0, 2)->data(StatisticsDialog::DurationRole).toLongLong(), qint64(54000250));
    QCOMPARE(table->item(0, 4)->data(StatisticsDialog::FileSizeRole).toLongLong(), qint64(1536));

    // The same file twice counts twice; three 15-hour rows make 45 hours,
    // and a quote inside a name is doubled.
    const QString csv = dir.filePath("out.csv");
    QVERIFY(dialog.exportVideoCsv(csv));
    // The totals line leaves path, name and resolution empty. Charged time is 900 + 900 + 0 + 900
    // = 2700 and size is 1536 + 512 + 0 + 1536 = 3584 bytes, or 3.50KB. Only path and name are
    // quoted, lines end in CRLF, and paths are written in the local 8-bit encoding.
    const QByteArray expected = "File path,File name,Duration,Charged duration,File size,Resolution\r\n\"" +
                                first.toLocal8Bit() + "\",\"long one.mp4\",15:00:00,900,1.50KB,1920x1080\r\n\"" +
                                QString(quoted).replace("\"", "\"\"").toLocal8Bit() +
                                "\",\"say \"\"hi\"\" long.mp4\",15:00:00,900,512B,1920x1080\r\n\"" +
                                missing.toLocal8Bit() + "\",\"missing.mp4\",0:00:00,0,0B,0x0\r\n\"" +
                                first.toLocal8Bit() + "\",\"long one.mp4\",15:00:00,900,1.50KB,1920x1080\r\n" +
                                ",,45:00:00,2700,3.50KB,\r\n";
    QCOMPARE(readAll(csv), expected);

    // Removing list rows afterwards leaves the table, and the export, as they were.
    requireChild<QPushButton>(&dialog, "clearVideoButton")->click();
    // The export reads the table and not the list, so both must survive the list being emptied.
    QCOMPARE(table->rowCount(), 4);
    QVERIFY(dialog.exportVideoCsv(csv));
    QCOMPARE(readAll(csv), expected);
}

// Runs without the fake, so the real ffprobe's output has to be understood too.
void TestStatisticsDialog::realClipsThroughFfprobe()
{
    QTemporaryDir dir;
    const QString clip = makeTestClip(dir.path(), "clip.mp4", lavfiSources("320x240", 2.5, true));
    // 21 seconds lies just past the ignored boundary of 20 and well below 40, so it is charged as
    // half a minute.
    const QString sound = makeTestClip(dir.path(), "sound.wav",
                                       {"-f", "lavfi", "-i", "sine=frequency=440:sample_rate=8000:duration=21"});
    StatisticsDialog dialog;
    dialog.addVideoFile(clip);
    dialog.addVideoFile(sound);
    QSignalSpy done(&dialog, &StatisticsDialog::videoStatisticsComputed);
    requireChild<QPushButton>(&dialog, "videoStatisticsButton")->click();
    QVERIFY(done.wait(30000));
    auto *table = requireChild<QTableWidget>(&dialog, "videoStatisticsTable");
    // mid(2) skips path and name. The 2.5 s are cut, not rounded, to 0:00:02, and a rest below 20
    // s costs nothing. The encoded size varies between encoders, so it is taken from the file
    // itself.
    QCOMPARE(rowTexts(table, 0).mid(2), (QStringList{"0:00:02", "0", Common::getPrettySize(QFileInfo(clip).size()),
                                                     "320x240"}));
    // A file without a picture is still counted; only its resolution falls back to 0x0.
    QCOMPARE(rowTexts(table, 1).mid(2), (QStringList{"0:00:21", "0.5", Common::getPrettySize(QFileInfo(sound).size()),
                                                     "0x0"}));
}

void TestStatisticsDialog::listChangedDuringComputation()
{
    FakeProgramFolder programs;
    // The 0.3 s pause keeps the first file in work long enough for the checks and the late
    // addition below.
    programs.install(QStringLiteral("ffprobe"), fakeProbe("0.3"));
    QTemporaryDir dir;
    const QString a = writeTestFile(dir.path(), "a.mp4", "a");
    const QString b = writeTestFile(dir.path(), "b.mp4", "b");
    StatisticsDialog dialog;
    dialog.addVideoFile(a);
    QSignalSpy done(&dialog, &StatisticsDialog::videoStatisticsComputed);
    requireChild<QPushButton>(&dialog, "videoStatisticsButton")->click();
    // The click returns while the probe still runs, so the work does not block the dialog.
    QVERIFY(dialog.isComputingVideos());
    // Rows may be appended during a computation but not removed, and no export can catch a
    // half-filled table.
    for (const char *name : {"videoStatisticsButton", "videoExportCsvButton", "removeVideoButton", "clearVideoButton"})
        QVERIFY2(!requireChild<QPushButton>(&dialog, name)->isEnabled(), name);
    QVERIFY(requireChild<QPushButton>(&dialog, "addVideoButton")->isEnabled());

    // A second Compute meanwhile changes nothing; a row added meanwhile is computed too.
    QMetaObject::invokeMethod(&dialog, "on_videoStatisticsButton_clicked");
    dialog.addVideoFile(b);
    QVERIFY(done.wait(20000));
    // One signal covers both rows: the late file joins the running computation, and the ignored
    // second Compute adds no signal of its own.
    QCOMPARE(done.count(), 1);
    auto *table = requireChild<QTableWidget>(&dialog, "videoStatisticsTable");
    QCOMPARE(table->rowCount(), 2);
    QCOMPARE(table->item(0, 0)->text(), a);
    QCOMPARE(table->item(1, 0)->text(), b);
    for (const char *name : {"videoStatisticsButton", "videoExportCsvButton", "removeVideoButton", "clearVideoButton"})
        QVERIFY2(requireChild<QPushButton>(&dialog, name)->isEnabled(), name);
}

// The table must follow the boundaries on OK alone, from the durations it already has, without
// another Compute.
void TestStatisticsDialog::ruleDialogChangesChargedColumn()
{
    FakeProgramFolder programs;
    programs.install(QStringLiteral("ffprobe"), fakeProbe());
    QTemporaryDir dir;
    StatisticsDialog dialog;
    dialog.addVideoFile(writeTestFile(dir.path(), "short.mp4", "x")); // 85.5 s: 1 min and 25 s
    QSignalSpy done(&dialog, &StatisticsDialog::videoStatisticsComputed);
    requireChild<QPushButton>(&dialog, "videoStatisticsButton")->click();
    QVERIFY(done.wait(20000));
    auto *table = requireChild<QTableWidget>(&dialog, "videoStatisticsTable");
    // The rest of 25 s lies between 20 and 40, so it adds half a minute to the full one.
    QCOMPARE(table->item(0, 3)->text(), QStringLiteral("1.5"));

    // Rejected: nothing changes.
    requireChild<QPushButton>(&dialog, "chargedRuleButton")->click();
    // The rule dialog is a child of the statistics dialog and is still open when the click
    // returns, which is why it can be found and operated here.
    auto *rule = dialog.findChild<VideoChargedRuleDialog *>();
    QVERIFY(rule);
    QCOMPARE(rule->ignoredBoundary(), 20);
    QCOMPARE(requireChild<QLabel>(rule, "halfOneLabel")->text(), QStringLiteral("40"));
    // The label follows the spin box at once, but the value reaches neither table nor settings
    // until OK.
    requireChild<QSpinBox>(rule, "halfOneSpin")->setValue(10);
    QCOMPARE(requireChild<QLabel>(rule, "halfOneLabel")->text(), QStringLiteral("10"));
    requireChild<QPushButton>(rule, "cancelButton")->click();
    // Polls, because the dialog may need the event loop to go away; a leftover one would also be
    // what the next findChild returns.
    QTRY_VERIFY(!dialog.findChild<VideoChargedRuleDialog *>());
    QCOMPARE(table->item(0, 3)->text(), QStringLiteral("1.5"));
    QCOMPARE(GlobalSettings::instance()->setting(GlobalSettings::StatisticsHalfOneValue), QStringLiteral("40"));

    // Accepted 30 and 10: 25 s past the minute is now a whole one.
    requireChild<QPushButton>(&dialog, "chargedRuleButton")->click();
    rule = dialog.findChild<VideoChargedRuleDialog *>();
    QVERIFY(rule);
    // The boundaries are crossed on purpose: 25 s is below the ignored 30 yet past 10, and the
    // result of 2 shows that the whole-minute boundary decides first.
    rule->setBoundaries(30, 10);
    requireChild<QPushButton>(rule, "okButton")->click();
    QTRY_VERIFY(!dialog.findChild<VideoChargedRuleDialog *>());
    QCOMPARE(table->item(0, 3)->text(), QStringLiteral("2"));
    // Text and role must change together, since a reader of the role would otherwise see the old
    // charge.
    QCOMPARE(table->item(0, 3)->data(StatisticsDialog::ChargedMinutesRole).toFloat(), 2.0f);
    QCOMPARE(GlobalSettings::instance()->setting(GlobalSettings::StatisticsIgnoredValue), QStringLiteral("30"));
    QCOMPARE(GlobalSettings::instance()->setting(GlobalSettings::StatisticsHalfOneValue), QStringLiteral("10"));
    // Puts the usual boundaries back for the tests that run after this one.
    dialog.applyBoundaries(20, 40);
}

void TestStatisticsDialog::failedExportIsReported()
{
    QTemporaryDir dir;
    StatisticsDialog dialog;
    // An empty table still writes its header and totals.
    const QString csv = dir.filePath("empty.csv");
    QVERIFY(dialog.exportVideoCsv(csv));
    QCOMPARE(readAll(csv),
             QByteArray("File path,File name,Duration,Charged duration,File size,Resolution\r\n,,0:00:00,0,0B,\r\n"));

    // A folder in the file's place, or a folder that does not exist, cannot be written.
    QVERIFY(!dialog.exportVideoCsv(dir.path()));
    QVERIFY(!dialog.exportVideoCsv(dir.filePath("no folder/out.csv")));

    // A read-only folder keeps its earlier file.
    const QString earlier = writeTestFile(dir.path(), "kept.csv", "earlier");
    // kept.csv itself stays writable; the folder merely refuses new or renamed entries. A failed
    // export therefore shows that the data goes through a new file in the folder and not straight
    // into the old one.
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner);
    const bool written = dialog.exportVideoCsv(earlier);
    // Restored before any check can leave the function, because the temporary folder could not be
    // emptied otherwise.
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    if (geteuid() == 0)
        QSKIP("permissions do not bind root");
    QVERIFY(!written);
    QCOMPARE(readAll(earlier), QByteArray("earlier"));
}

// Two rows of 500 hours: 3.6e9 ms, past what 32 bits hold (596 h).
void TestStatisticsDialog::totalsPastTheIntRange()
{
    FakeProgramFolder programs;
    programs.install(QStringLiteral("ffprobe"), fakeProbe());
    QTemporaryDir dir;
    // Each row lasts 1,800,000 s, or 1.8e9 ms, which still fits a signed 32-bit integer
    // (2,147,483,647); only the sum of two does not.
    const QString huge = writeTestFile(dir.path(), "huge.mp4", QByteArray(1024, 'h'));
    StatisticsDialog dialog;
    dialog.addVideoFile(huge);
    dialog.addVideoFile(huge);
    QSignalSpy done(&dialog, &StatisticsDialog::videoStatisticsComputed);
    QTest::mouseClick(requireChild<QPushButton>(&dialog, "videoStatisticsButton"), Qt::LeftButton);
    QVERIFY(done.wait(20000));
    auto *table = requireChild<QTableWidget>(&dialog, "videoStatisticsTable");
    QCOMPARE(rowTexts(table, 0).mid(2, 2), (QStringList{"500:00:00", "30000"}));
    const QString csv = dir.filePath("out.csv");
    QVERIFY(dialog.exportVideoCsv(csv));
    const QByteArray bytes = readAll(csv);
    // 500 + 500 hours, 30000 + 30000 minutes and 1024 + 1024 bytes; the hours simply grow to four
    // digits.
    QVERIFY2(bytes.endsWith(",,1000:00:00,60000,2.00KB,\r\n"), bytes.constData());
}

// A write that the system stops (the file size limit stands in for a full
// or read-only disk, and binds root too): reported, the earlier file kept.
void TestStatisticsDialog::exportStoppedMidWriteKeepsTheEarlierFile()
{
    QTemporaryDir dir;
    const QString earlier = writeTestFile(dir.path(), "kept.csv", "earlier");
    StatisticsDialog dialog;
    // Starts as true so that only a failure reported by the export can satisfy the check below.
    bool written = true;
    {
        // The header line alone takes 68 bytes, so the write stops inside it even with an empty
        // table. The block ends the limit's life before the checks run.
        FileSizeLimit limit(16);
        written = dialog.exportVideoCsv(earlier);
    }
    QVERIFY(!written);
    QCOMPARE(readAll(earlier), QByteArray("earlier"));
    // Hidden files are listed as well, so a temporary file left behind would be seen.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"kept.csv"});
}

void TestStatisticsDialog::dropsAndFolders()
{
    QTemporaryDir dir;
    QDir(dir.path()).mkpath("folder/inner");
    const QString inFolder = writeTestFile(dir.path(), "folder/c.mkv", "c");
    // The upper-case suffix checks that suffixes are compared without regard to case, and the
    // nested folder that the search goes down more than one level.
    const QString inner = writeTestFile(dir.path(), "folder/inner/d.MP4", "d");
    writeTestFile(dir.path(), "folder/notes.txt", "n");
    const QString lowerB = writeTestFile(dir.path(), "b.mp4", "b");
    const QString upperA = writeTestFile(dir.path(), "A.mp4", "a");
    const QString text = writeTestFile(dir.path(), "readme.txt", "r");
    const QString subtitle = writeTestFile(dir.path(), "x.ass", "s");

    StatisticsDialog dialog;
    auto *videos = requireChild<QListWidget>(&dialog, "videoList");
    drop(videos, {lowerB, dir.filePath("folder"), upperA, text, subtitle});
    // What the folder held comes first, then the single files by name, although b.mp4 was dropped
    // before A.mp4. The text files and the subtitle are passed over silently.
    QCOMPARE(listTexts(videos), (QStringList{inFolder, inner, upperA, lowerB}));

    auto *subtitles = requireChild<QListWidget>(&dialog, "subtitleList");
    // The same kind of drop on the other list keeps only the subtitle, so each list filters for
    // itself.
    drop(subtitles, {lowerB, subtitle});
    QCOMPARE(listTexts(subtitles), QStringList{subtitle});

    // Row 1 is d.MP4 from the inner folder; its neighbours must stay in order.
    videos->item(1)->setSelected(true);
    requireChild<QPushButton>(&dialog, "removeVideoButton")->click();
    QCOMPARE(listTexts(videos), (QStringList{inFolder, upperA, lowerB}));
}

void TestStatisticsDialog::subtitleRowsAndCsv()
{
    QTemporaryDir dir;
    // Lines out of time order: the latest time of any line counts.
    const QString srt = writeTestFile(dir.path(), "a.srt",
                                      "1\r\n00:10:00,000 --> 00:10:02,500\r\nlate\r\n\r\n"
                                      "2\r\n00:00:01,000 --> 00:00:02,000\r\nearly\r\n\r\n");
    const QString missing = dir.filePath("gone.ass");
    StatisticsDialog dialog;
    dialog.addSubtitleFile(srt);
    dialog.addSubtitleFile(missing);
    QSignalSpy done(&dialog, &StatisticsDialog::subtitleStatisticsComputed);
    requireChild<QPushButton>(&dialog, "subtitleStatisticsButton")->click();
    QVERIFY(!requireChild<QPushButton>(&dialog, "clearSubtitleButton")->isEnabled());
    QVERIFY(done.wait(20000));
    auto *table = requireChild<QTableWidget>(&dialog, "subtitleStatisticsTable");
    // Two dialogue lines, and the latest end of 00:10:02,500 is cut to whole seconds although that
    // line stands first in the file.
    QCOMPARE(rowTexts(table, 0), (QStringList{srt, "a.srt", "2", "0:10:02"}));
    QCOMPARE(rowTexts(table, 1), (QStringList{missing, "gone.ass", "0", "0:00:00"}));
    const QString csv = dir.filePath("subs.csv");
    QVERIFY(dialog.exportSubtitleCsv(csv));
    // Unlike the video export, this one ends without a totals line.
    QCOMPARE(readAll(csv), "File path,File name,Dialog count,Duration\r\n\"" + srt.toLocal8Bit() +
                               "\",\"a.srt\",2,0:10:02\r\n\"" + missing.toLocal8Bit() +
                               "\",\"gone.ass\",0,0:00:00\r\n");
}

// Supplies a main() with a QApplication, which widgets need. The .moc include belongs with it,
// because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestStatisticsDialog)
#include "tst_statisticsdialog.moc"
