/*
 * Exercises the two small video windows, the fast start batch and the Matroska to MP4 conversion,
 * the way a user would: files go in, buttons are clicked, message boxes are answered, and the
 * outcome is read from signals, the log text and the files on disk. Each test builds its own
 * temporary folder and window, so the state they share is the process environment, above all PATH,
 * which some tests replace and must put back. Signal spies are attached before the action they
 * watch. The boxes are found as children of the window while the test keeps running, so a test has
 * to answer one before it goes on to the next step that opens another.
 */
#include "../../../TestSupport.h"
#include "../../../Utils/Media/EncoderTestSupport.h"

#include "Core/ProgramLocator.h"
#include "VideoToolPage/SmallTools/MkvToMp4Dialog.h"
#include "VideoToolPage/SmallTools/VideoFastStartDialog.h"

#include <QAbstractButton>
#include <QDropEvent>
#include <QFile>
#include <QListWidget>
#include <QMessageBox>
#include <QMimeData>
#include <QTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

// Lets the enum travel in a QVariant, which both the data table column and the signal spy
// arguments rely on.
Q_DECLARE_METATYPE(MkvToMp4Dialog::Verdict)

namespace {

// The box the window opened, once it is there.
QMessageBox *openBox(QWidget *window)
{
    QMessageBox *box = nullptr;
    // Waiting runs the event loop, so the process results that lead to a box can arrive meanwhile.
    // A box that was created but not yet shown does not count.
    const bool shown =
        QTest::qWaitFor([&] { return (box = window->findChild<QMessageBox *>()) && box->isVisible(); }, 20000);
    // After a timeout the pointer may still hold a box that never became visible, so null is
    // returned instead of it.
    return shown ? box : nullptr;
}

// Clicks a button of the open box and returns once the box is gone. The box must offer that
// button. A failed check here only leaves this helper: the failure is recorded, but the calling
// test runs on.
void answer(QWidget *window, QMessageBox::StandardButton button)
{
    QMessageBox *box = openBox(window);
    QVERIFY(box);
    box->button(button)->click();
    // findChild() sees the box until it is destroyed. Without this wait a following answer() or
    // openBox() could pick up the old box instead of the next one.
    QTRY_VERIFY(!window->findChild<QMessageBox *>());
}

// Imitates a file drop without a real drag: the enter event comes first, as in a real one, then
// the drop itself. Both are delivered synchronously, so the target has handled them on return and
// the mime data on the stack lives long enough.
void drop(QWidget *target, const QStringList &paths)
{
    QMimeData data;
    QList<QUrl> urls;
    for (const QString &path : paths)
        urls.append(QUrl::fromLocalFile(path));
    data.setUrls(urls);
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &enter);
    QDropEvent event(QPointF(6, 6), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &event);
}

QStringList listTexts(const QListWidget *list)
{
    QStringList texts;
    for (int row = 0; row < list->count(); ++row)
        texts.append(list->item(row)->text());
    return texts;
}

// A file that cannot be opened gives an empty array, just like an empty file, so indexFirst() is
// false for a missing output.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The index comes before the media data once the file starts fast.
bool indexFirst(const QString &path)
{
    // This is a plain search for the first occurrence of each box name, not a parse of the file.
    const QByteArray bytes = readAll(path);
    const int moov = bytes.indexOf("moov");
    const int mdat = bytes.indexOf("mdat");
    // indexOf() gives -1 for a missing name, which the tests against 0 reject. A real name is
    // never at 0, because a four-byte size stands before it: with a 32-byte first box followed
    // directly by the index, "moov" is found at 36.
    return moov > 0 && mdat > 0 && moov < mdat;
}

// An ffmpeg that waits a while before it runs the real one, so that a stop
// surely comes while a run is under way.
void installSlowFfmpeg(FakeProgramFolder &programs, const char *seconds)
{
    // The full path is looked up first and written into the script, so the script cannot end up
    // calling itself through PATH.
    const QString real = QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
    if (real.isEmpty())
        qFatal("no ffmpeg on PATH");
    // exec replaces the shell with the real ffmpeg, so it runs in the very process the window
    // started, and "$@" hands over the arguments unchanged. The delay is a string because it is
    // pasted into the script as it is.
    programs.install(QStringLiteral("ffmpeg"), QByteArray("sleep ") + seconds + "\nexec '" + QFile::encodeName(real) +
                                                   "' \"$@\"\n");
}

QString makeMp4(const QString &dir, const QString &name)
{
    // The sound is encoded as AAC, which the batch test looks for again in the output.
    return makeTestClip(dir, name, lavfiSources("160x120", 1, true) + QStringList{"-c:a", "aac", "-shortest"});
}

} // namespace

// Qt Test runs the private slots in the order they are declared and calls a slot ending in _data
// first, to fill the table for the test of the same name.
class TestSmallVideoTools : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void fastStartOutputNames_data();
    void fastStartOutputNames();
    void fastStartBatchNamesTheBrokenFile();
    void fastStartEmptyListAndStop();
    void fastStartWithoutFfmpeg();
    void fastStartGoesOnAfterARefusedStart();
    void fastStartDrops();
    void mkvVerdicts_data();
    void mkvVerdicts();
    void mkvConvertsAndStops();
    void mkvOnlyTheShownFileCounts();
    void mkvFailedStart_data();
    void mkvFailedStart();
    void probesOnlyWhatIsAsked_data();
    void probesOnlyWhatIsAsked();
};

void TestSmallVideoTools::initTestCase()
{
    // Registered at run time as well, so that a signal spy can record an argument of this type.
    qRegisterMetaType<MkvToMp4Dialog::Verdict>();
    failOnWarning("QObject::connect");
}

void TestSmallVideoTools::fastStartOutputNames_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("output");
    // Neither input exists on disk, so the name has to come from the text of the path. The mark
    // goes before the last dot: "A.MP4" splits into "A" and "MP4" and becomes "A_faststart.MP4".
    QTest::newRow("suffix case kept") << "/v/A.MP4" << "/v/A_faststart.MP4";
    QTest::newRow("last suffix only") << "/v/clip.final.mov" << "/v/clip.final_faststart.mov";
}

void TestSmallVideoTools::fastStartOutputNames()
{
    QFETCH(QString, input);
    QFETCH(QString, output);
    QCOMPARE(VideoFastStartDialog::outputPathFor(input), output);
}

// Runs a batch of three with the unusable file in the middle, so that a batch which gave up at the
// first failure would leave the last output missing.
void TestSmallVideoTools::fastStartBatchNamesTheBrokenFile()
{
    QTemporaryDir dir;
    const QString first = makeMp4(dir.path(), "first.mp4");
    // The suffix is one the window takes, but the content is no media, so the failure comes from
    // the run and not from the choice of files.
    const QString broken = writeTestFile(dir.path(), "broken.mov", QByteArray(4096, 'x'));
    const QString last = makeMp4(dir.path(), "last.MP4");
    // The clip must start out with its index behind the media data, or the same check on the
    // output would prove nothing.
    QVERIFY(!indexFirst(first));

    VideoFastStartDialog dialog;
    for (const QString &path : {first, broken, last})
        dialog.addFile(path);
    QSignalSpy finished(&dialog, &VideoFastStartDialog::batchFinished);
    requireChild<QPushButton>(&dialog, "processButton")->click();
    // The batch counts as running as soon as the click returns, before any events are processed.
    QVERIFY(dialog.isProcessing());
    // Process again meanwhile does not restart the batch.
    requireChild<QPushButton>(&dialog, "processButton")->click();
    QVERIFY(finished.wait(60000));
    // A second batch started by the repeated click would show up here as another signal.
    QCOMPARE(finished.count(), 1);
    // The signal carries the input paths that failed, not their outputs.
    QCOMPARE(finished.at(0).at(0).toStringList(), QStringList{broken});

    QVERIFY(indexFirst(dir.filePath("first_faststart.mp4")));
    QVERIFY(indexFirst(dir.filePath("last_faststart.MP4")));
    // A failed run leaves no output, so the folder count below is 5: three inputs and two outputs.
    // Hidden files are included in that count, as a name with a leading dot would otherwise escape
    // it.
    QVERIFY(!QFileInfo::exists(dir.filePath("broken_faststart.mov")));
    QCOMPARE(probeMedia(dir.filePath("first_faststart.mp4")).audioCodec, QStringLiteral("aac"));
    // No hidden temporary file is left beside the outputs.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 5);

    QMessageBox *box = openBox(&dialog);
    QVERIFY(box);
    // The box names the failed file by its full path and leaves out one that went well.
    QVERIFY2(box->text().contains(broken) && !box->text().contains(first), qPrintable(box->text()));
    box->button(QMessageBox::Ok)->click();
    // The log shows the command with its options, not only what ffmpeg printed.
    QVERIFY(requireChild<QTextEdit>(&dialog, "outputEdit")->toPlainText().contains(QStringLiteral("-movflags")));
}

// Covers an empty list first, then a stop in the middle of a batch, on the same window and with
// the same spy. The count of 1 from the first part is what later shows that a stopped batch sends
// no signal.
void TestSmallVideoTools::fastStartEmptyListAndStop()
{
    VideoFastStartDialog dialog;
    QSignalSpy finished(&dialog, &VideoFastStartDialog::batchFinished);
    requireChild<QPushButton>(&dialog, "processButton")->click();
    // With no files the signal comes during the click itself, so there is nothing to wait for.
    QCOMPARE(finished.count(), 1);
    QMessageBox *box = openBox(&dialog);
    QVERIFY(box);
    QCOMPARE(box->text(), QStringLiteral("Process completed!"));
    box->button(QMessageBox::Ok)->click();

    // Stop lets the current file end and runs no further one, with no box.
    QTemporaryDir dir;
    const QString a = makeMp4(dir.path(), "a.mp4");
    const QString b = makeMp4(dir.path(), "b.mp4");
    FakeProgramFolder programs;
    // One second of delay leaves time to answer both stop questions while the first file is still
    // being worked on.
    installSlowFfmpeg(programs, "1");
    dialog.addFile(a);
    dialog.addFile(b);
    requireChild<QPushButton>(&dialog, "processButton")->click();
    requireChild<QPushButton>(&dialog, "stopButton")->click();
    // Answering No must leave the batch running, so the stop button is pressed a second time for
    // the real stop.
    answer(&dialog, QMessageBox::No);
    QVERIFY(dialog.isProcessing());
    requireChild<QPushButton>(&dialog, "stopButton")->click();
    answer(&dialog, QMessageBox::Yes);
    // The window counts as stopped at once, although the run for the first file goes on in the
    // background and still delivers its output below.
    QVERIFY(!dialog.isProcessing());
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(dir.filePath("a_faststart.mp4")), 30000);
    // Keeps the event loop going a little longer, so that a closing box or a late signal has time
    // to appear before the checks that there is none.
    QTest::qWait(300);
    QVERIFY(!QFileInfo::exists(dir.filePath("b_faststart.mp4")));
    QVERIFY(!dialog.findChild<QMessageBox *>());
    QVERIFY(finished.count() == 1);
}

void TestSmallVideoTools::fastStartWithoutFfmpeg()
{
    QTemporaryDir dir;
    const QString clip = makeMp4(dir.path(), "clip.mp4");
    const QByteArray path = qgetenv("PATH");
    // PATH now names a folder that holds just the clip, so no ffmpeg can be found there. The clip
    // was made before this, under the normal PATH.
    qputenv("PATH", QFile::encodeName(dir.path()));
    VideoFastStartDialog dialog;
    dialog.addFile(clip);
    QSignalSpy finished(&dialog, &VideoFastStartDialog::batchFinished);
    requireChild<QPushButton>(&dialog, "processButton")->click();
    // The result is kept and checked only after PATH is restored: a failing QVERIFY returns at
    // once and would leave the later tests without their programs.
    const bool ended = finished.wait(20000);
    qputenv("PATH", path);
    QVERIFY(ended);
    // A program that cannot start counts as a failure of the file, and the batch still ends with
    // its signal instead of hanging.
    QCOMPARE(finished.at(0).at(0).toStringList(), QStringList{clip});
    QVERIFY(!dialog.isProcessing());
    const QString log = requireChild<QTextEdit>(&dialog, "outputEdit")->toPlainText();
    QVERIFY2(log.contains(QStringLiteral("could not be started")), qPrintable(log));
    QMessageBox *box = openBox(&dialog);
    QVERIFY(box);
    QVERIFY2(box->text().contains(clip), qPrintable(box->text()));
}

// The first file's output would be its own input (a link to it): that run
// does not start, is named as failed, and the batch goes on with the next;
// ffmpeg's own messages are in the log.
void TestSmallVideoTools::fastStartGoesOnAfterARefusedStart()
{
    QTemporaryDir dir;
    const QString linked = makeMp4(dir.path(), "linked.mp4");
    // The link has exactly the name the window derives for the output, so writing there would
    // overwrite the input.
    QVERIFY(QFile::link(linked, dir.filePath("linked_faststart.mp4")));
    const QString next = makeMp4(dir.path(), "next.mp4");
    VideoFastStartDialog dialog;
    dialog.addFile(linked);
    dialog.addFile(next);
    QSignalSpy finished(&dialog, &VideoFastStartDialog::batchFinished);
    requireChild<QPushButton>(&dialog, "processButton")->click();
    // The link is an existing output: even when the user lets it go, the
    // run refuses it, as it leads to the input.
    answer(&dialog, QMessageBox::Yes);
    QVERIFY(finished.wait(60000));
    QCOMPARE(finished.at(0).at(0).toStringList(), QStringList{linked});
    QVERIFY(indexFirst(dir.filePath("next_faststart.mp4")));
    // The link must still be a link: a run that put a new file in its place would have passed the
    // other checks.
    QVERIFY(QFileInfo(dir.filePath("linked_faststart.mp4")).isSymLink());
    const QString log = requireChild<QTextEdit>(&dialog, "outputEdit")->toPlainText();
    QVERIFY2(log.contains(QStringLiteral("nothing was run")), qPrintable(log));
    // ffmpeg's error output of the run that went ahead.
    QVERIFY2(log.contains(QStringLiteral("Stream mapping:")) && log.contains(QStringLiteral("Output #0, mp4")),
             qPrintable(log));
    QMessageBox *box = openBox(&dialog);
    QVERIFY(box);
    QVERIFY2(box->text().contains(linked) && !box->text().contains(next), qPrintable(box->text()));
    box->button(QMessageBox::Ok)->click();
}

// Checks which dropped files enter the list, then the questions asked before entries leave it. The
// files hold one letter each, so acceptance depends on the name and not on the content.
void TestSmallVideoTools::fastStartDrops()
{
    QTemporaryDir dir;
    QDir(dir.path()).mkpath("folder/inner");
    const QString upper = writeTestFile(dir.path(), "x.MP4", "x");
    const QString m4v = writeTestFile(dir.path(), "x.m4v", "x");
    const QString movie = writeTestFile(dir.path(), "folder/a.mov", "a");
    const QString inner = writeTestFile(dir.path(), "folder/inner/b.mp4", "b");
    writeTestFile(dir.path(), "folder/c.mkv", "c");
    VideoFastStartDialog dialog;
    auto *list = requireChild<QListWidget>(&dialog, "fileList");
    // Item views receive their drag and drop events through the viewport, so that is the target.
    // Of the five files three remain: the suffix is matched regardless of case, .m4v and .mkv are
    // passed over, and the folder is searched with its subfolders.
    drop(list->viewport(), {upper, m4v, dir.filePath("folder")});
    QCOMPARE(listTexts(list), (QStringList{upper, movie, inner}));

    list->item(0)->setSelected(true);
    requireChild<QPushButton>(&dialog, "removeButton")->click();
    answer(&dialog, QMessageBox::No);
    QCOMPARE(list->count(), 3);
    // The row is not selected again, so this also shows that answering No kept the selection.
    requireChild<QPushButton>(&dialog, "removeButton")->click();
    answer(&dialog, QMessageBox::Yes);
    QCOMPARE(listTexts(list), (QStringList{movie, inner}));
    requireChild<QPushButton>(&dialog, "clearButton")->click();
    answer(&dialog, QMessageBox::Yes);
    QCOMPARE(list->count(), 0);
}

void TestSmallVideoTools::mkvVerdicts_data()
{
    QTest::addColumn<QStringList>("arguments"); // empty: a file that is no media
    QTest::addColumn<QString>("name");
    QTest::addColumn<MkvToMp4Dialog::Verdict>("verdict");
    const QStringList clip = lavfiSources("160x120", 1, true);
    QTest::newRow("mkv") << clip << "clip.mkv" << MkvToMp4Dialog::Matroska;
    // The container is forced against the suffix, so this row passes only if the verdict comes
    // from the content of the file.
    QTest::newRow("mkv named mp4") << (clip + QStringList{"-f", "matroska"}) << "hidden.mp4" << MkvToMp4Dialog::Matroska;
    QTest::newRow("mp4") << (clip + QStringList{"-c:a", "aac"}) << "clip.mp4" << MkvToMp4Dialog::AlreadyMp4;
    // This file has sound but no picture. It is valid media, so the probe succeeds and the verdict
    // is a different one from that of a failed probe.
    QTest::newRow("wav") << QStringList{"-f", "lavfi", "-i", "sine=duration=1"} << "sound.wav"
                         << MkvToMp4Dialog::NotConvertible;
    QTest::newRow("probe fails") << QStringList() << "noise.mkv" << MkvToMp4Dialog::ProbeFailed;
}

// Loads one file per row and follows it from the verdict through the box to an attempt at
// converting it.
void TestSmallVideoTools::mkvVerdicts()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, name);
    QFETCH(MkvToMp4Dialog::Verdict, verdict);
    QTemporaryDir dir;
    const QString path = arguments.isEmpty() ? writeTestFile(dir.path(), name, QByteArray(2048, 'n'))
                                             : makeTestClip(dir.path(), name, arguments);
    MkvToMp4Dialog dialog;
    QSignalSpy verdicts(&dialog, &MkvToMp4Dialog::verdictReached);
    dialog.loadVideoFile(path);
    QVERIFY(verdicts.wait(20000));
    QCOMPARE(verdicts.at(0).at(0).value<MkvToMp4Dialog::Verdict>(), verdict);
    QCOMPARE(dialog.isMkv(), verdict == MkvToMp4Dialog::Matroska);
    // A failed probe opens no box. The other verdicts do: a question for Matroska, answered No
    // here so that nothing starts yet, and a plain message with Ok for the rest.
    if (verdict == MkvToMp4Dialog::ProbeFailed) {
        QVERIFY(!dialog.findChild<QMessageBox *>());
    } else {
        answer(&dialog, verdict == MkvToMp4Dialog::Matroska ? QMessageBox::No : QMessageBox::Ok);
    }
    // Convert does nothing for a file that is no Matroska.
    dialog.startConvert();
    // The state is settled when startConvert() returns, so it can be read without waiting.
    QCOMPARE(dialog.isConverting(), verdict == MkvToMp4Dialog::Matroska);
    // Lets the conversion end before the window and the temporary folder are destroyed at the end
    // of the test.
    if (dialog.isConverting()) {
        QSignalSpy done(&dialog, &MkvToMp4Dialog::conversionFinished);
        QVERIFY(done.wait(30000));
    }
}

void TestSmallVideoTools::mkvConvertsAndStops()
{
    QTemporaryDir dir;
    // The extra dot shows that only the last suffix is cut off: "movie.part1.mkv" gives
    // "movie.part1_mp4.mp4".
    const QString input = makeTestClip(dir.path(), "movie.part1.mkv", lavfiSources("160x120", 2, true));
    const QByteArray before = readAll(input);
    MkvToMp4Dialog dialog;
    QSignalSpy verdicts(&dialog, &MkvToMp4Dialog::verdictReached);
    QSignalSpy done(&dialog, &MkvToMp4Dialog::conversionFinished);
    // Stop with nothing running asks nothing.
    requireChild<QPushButton>(&dialog, "stopConvertButton")->click();
    QVERIFY(!dialog.findChild<QMessageBox *>());

    dialog.loadVideoFile(input);
    QVERIFY(verdicts.wait(20000));
    // Yes starts the conversion by itself, with no call to startConvert().
    answer(&dialog, QMessageBox::Yes);
    QVERIFY(done.wait(30000));
    QCOMPARE(done.at(0).at(0).toBool(), true);
    const QString output = dir.filePath("movie.part1_mp4.mp4");
    const ProbedMedia media = probeMedia(output);
    // The picture keeps the codec of the input, whichever that is, while the sound must be AAC in
    // the output.
    QCOMPARE(media.videoCodec, probeMedia(input).videoCodec);
    QCOMPARE(media.audioCodec, QStringLiteral("aac"));
    QVERIFY(requireChild<QTextEdit>(&dialog, "outputEdit")->toPlainText().endsWith(QStringLiteral("Convert completed!")));
    QCOMPARE(readAll(input), before);

    // A stopped run ends as failed and keeps the earlier output.
    const QByteArray earlier = readAll(output);
    FakeProgramFolder programs;
    // The delay is long enough for the stop to come while the script still sleeps, before the real
    // ffmpeg has begun.
    installSlowFfmpeg(programs, "30");
    dialog.startConvert();
    answer(&dialog, QMessageBox::Yes); // the output of the first run may go
    QVERIFY(dialog.isConverting());
    requireChild<QPushButton>(&dialog, "stopConvertButton")->click();
    answer(&dialog, QMessageBox::Yes);
    QTRY_COMPARE_WITH_TIMEOUT(done.count(), 2, 30000);
    QCOMPARE(done.at(1).at(0).toBool(), false);
    QVERIFY(requireChild<QTextEdit>(&dialog, "outputEdit")->toPlainText().endsWith(QStringLiteral("Convert failed!")));
    // The earlier output stays the same byte for byte, even though the user had agreed to replace
    // it: a stopped run must not touch it.
    QCOMPARE(readAll(output), earlier);
}

// Loads a second file while the probe of the first is still open. The valid file goes first, so a
// late result for it would wrongly make the window ready to convert.
void TestSmallVideoTools::mkvOnlyTheShownFileCounts()
{
    QTemporaryDir dir;
    const QString mkv = makeTestClip(dir.path(), "clip.mkv", lavfiSources("160x120", 1, true));
    const QString noise = writeTestFile(dir.path(), "noise.mkv", QByteArray(2048, 'n'));
    MkvToMp4Dialog dialog;
    QSignalSpy verdicts(&dialog, &MkvToMp4Dialog::verdictReached);
    dialog.loadVideoFile(mkv);
    dialog.loadVideoFile(noise);
    QVERIFY(verdicts.wait(20000));
    // One verdict has arrived. The extra half second gives a result for the first file time to
    // show up, which the count of 1 would then reveal.
    QTest::qWait(500);
    QCOMPARE(verdicts.count(), 1);
    QCOMPARE(verdicts.at(0).at(0).value<MkvToMp4Dialog::Verdict>(), MkvToMp4Dialog::ProbeFailed);
    QVERIFY(!dialog.isMkv());
    dialog.startConvert();
    QVERIFY(!dialog.isConverting());
    QVERIFY(!dialog.findChild<QMessageBox *>());
}

void TestSmallVideoTools::mkvFailedStart_data()
{
    QTest::addColumn<bool>("refused"); // else: no ffmpeg on PATH
    QTest::addColumn<QString>("reason");
    QTest::newRow("output is the input") << true << "nothing was run";
    QTest::newRow("no ffmpeg") << false << "could not be started";
}

// A conversion that cannot start ends as failed, says why, and leaves the
// window ready for another; a run that goes ahead shows ffmpeg's messages.
void TestSmallVideoTools::mkvFailedStart()
{
    QFETCH(bool, refused);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    const QString input = makeTestClip(dir.path(), "movie.mkv", lavfiSources("160x120", 1, true));
    MkvToMp4Dialog dialog;
    QSignalSpy verdicts(&dialog, &MkvToMp4Dialog::verdictReached);
    QSignalSpy done(&dialog, &MkvToMp4Dialog::conversionFinished);
    dialog.loadVideoFile(input);
    QVERIFY(verdicts.wait(20000));
    // No keeps the conversion from starting here, so that the obstacle can be put in place first.
    answer(&dialog, QMessageBox::No);
    const QString output = dir.filePath("movie_mp4.mp4");
    if (refused)
        QVERIFY(QFile::link(input, output));
    QTemporaryDir empty;
    const QByteArray path = qgetenv("PATH");
    if (!refused)
        qputenv("PATH", QFile::encodeName(empty.path()));
    dialog.startConvert();
    // The failure may be signalled during startConvert() already. wait() only reports a signal
    // that comes after it is called, so the count is looked at first.
    const bool ended = done.count() == 1 || done.wait(20000);
    qputenv("PATH", path);
    QVERIFY(ended);
    QCOMPARE(done.at(0).at(0).toBool(), false);
    QVERIFY(!dialog.isConverting());
    const QString log = requireChild<QTextEdit>(&dialog, "outputEdit")->toPlainText();
    QVERIFY2(log.contains(reason), qPrintable(log));
    QVERIFY(requireChild<QPushButton>(&dialog, "convertButton")->isEnabled());

    // The link has to go, or the second attempt would be refused like the first. In the other row
    // the restored PATH is enough.
    if (refused)
        QVERIFY(QFile::remove(output));
    // The same window converts now without loading the file again, so the verdict has outlived the
    // failed attempt.
    dialog.startConvert();
    QVERIFY(dialog.isConverting());
    QTRY_COMPARE_WITH_TIMEOUT(done.count(), 2, 30000);
    QCOMPARE(done.at(1).at(0).toBool(), true);
    const QString second = requireChild<QTextEdit>(&dialog, "outputEdit")->toPlainText();
    QVERIFY2(second.contains(QStringLiteral("Stream mapping:")) && second.endsWith(QStringLiteral("Convert completed!")),
             qPrintable(second));
    QCOMPARE(probeMedia(output).audioCodec, QStringLiteral("aac"));
}

void TestSmallVideoTools::probesOnlyWhatIsAsked_data()
{
    QTest::addColumn<bool>("mkv");
    QTest::addColumn<int>("probes");
    QTest::newRow("fast start of two files: none") << false << 0;
    QTest::newRow("mkv: the verdict's only") << true << 1;
}

// A fake ffprobe counts its runs and hands each to the real one. Copying
// streams needs no duration, so a run probes nothing; the MKV window's one
// probe is the one that tells the container.
void TestSmallVideoTools::probesOnlyWhatIsAsked()
{
    QFETCH(bool, mkv);
    QFETCH(int, probes);
    QTemporaryDir dir;
    // The clips are made before the counting probe is installed, so nothing done to prepare them
    // can be counted.
    const QString first = mkv ? makeTestClip(dir.path(), "clip.mkv", lavfiSources("160x120", 1, true))
                              : makeMp4(dir.path(), "a.mp4");
    const QString second = mkv ? QString() : makeMp4(dir.path(), "b.mp4");
    // The real program is located before the fake one is in place, as the fake must hand over to
    // it and not to itself.
    const QString realProbe = ProgramLocator::find(QStringLiteral("ffprobe"));
    FakeProgramFolder fakes;
    const QString probeLog = installCountingProbe(fakes, realProbe);
    if (mkv) {
        MkvToMp4Dialog dialog;
        QSignalSpy done(&dialog, &MkvToMp4Dialog::conversionFinished);
        dialog.loadVideoFile(first);
        // The verdict needs no wait of its own: the box appears after the probe, and answer()
        // waits for the box.
        answer(&dialog, QMessageBox::Yes);
        QVERIFY(done.wait(30000));
        QCOMPARE(done.first().first().toBool(), true);
    } else {
        VideoFastStartDialog dialog;
        dialog.addFile(first);
        dialog.addFile(second);
        QSignalSpy finished(&dialog, &VideoFastStartDialog::batchFinished);
        requireChild<QPushButton>(&dialog, "processButton")->click();
        QVERIFY(finished.wait(60000));
        QCOMPARE(finished.first().first().toStringList(), QStringList());
    }
    // Read after the window is destroyed, so a probe started late in the run is counted too.
    const QStringList calls = countedProbes(probeLog);
    // On a mismatch the recorded calls are printed, which shows what was probed and not just how
    // often.
    QVERIFY2(calls.size() == probes, qPrintable(calls.join(QLatin1Char('\n'))));
}

// Creates the application object that the widgets need and runs the slots. The moc file is
// included after it because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestSmallVideoTools)
#include "tst_smallvideotools.moc"
