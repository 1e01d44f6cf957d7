/*
 * Runs the video joining dialog's task queue with real ffmpeg jobs and checks the table, the log
 * and the files that come out. Tasks are put in with addTask or modifyTask, started by a click,
 * and followed by counting the finished signals of the dialog's FFmpegWork child. The table holds
 * the state of the queue: its first column shows each task's state and carries the task's
 * parameters as item data. Clips of different sizes are made once and shared, and a long one gives
 * the tests time to act while a job runs.
 */
#include "../../SubtitleEditPage/ModalAnswerer.h"
#include "MediaJoinTestSupport.h"

#include "Media/FFmpegWork.h"
#include "VideoToolPage/MediaJoin/VideoConcatDialog.h"

#include "TestSupport.h"

#include <QDir>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

namespace {

QTableWidget *tableOf(const VideoConcatDialog &dialog)
{
    return requireChild<QTableWidget>(&dialog, "taskTable");
}

// State texts from the first column, top to bottom, so one comparison covers both the number of
// tasks and their order.
QStringList statesOf(const VideoConcatDialog &dialog)
{
    QStringList states;
    for (int row = 0; row < tableOf(dialog)->rowCount(); ++row)
        states << tableOf(dialog)->item(row, 0)->text();
    return states;
}

QString logOf(const VideoConcatDialog &dialog)
{
    return requireChild<QPlainTextEdit>(&dialog, "outputEdit")->toPlainText();
}

void click(const VideoConcatDialog &dialog, const char *button)
{
    requireChild<QPushButton>(&dialog, button)->click();
}

// Each input pairs a video with a subtitle, and an empty second string means no subtitle. The
// small default size, low bit rates and fast preset keep the encodes short.
FFmpegContext::Params task(const QList<QPair<QString, QString>> &inputs, const QString &output, int width = 320,
                           int height = 240)
{
    FFmpegContext::Params params;
    params.inputs = inputs;
    params.outputFile = output;
    params.videoBitRate = 400000;
    params.audioBitRate = 64000;
    params.videoWidth = width;
    params.videoHeight = height;
    params.preset = "ultrafast";
    params.watermarks = {FFmpegContext::Watermark()};
    return params;
}

} // namespace

class TestVideoConcatDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void inputSummary();
    void threeInputsJoinIntoOne();
    void queueRunsInOrderAndStops();
    void runningTaskKeepsItsResult();
    void startRunsEveryReadyTaskInTableOrder();
    void programThatCannotStart();

private:
    // Holds only the inputs; each test that encodes writes into a folder of its own, so it can
    // compare the complete file list.
    QTemporaryDir m_clips;
    QString m_wide;    // 1280x720, 2 s, tone
    QString m_pal;     // 720x576 SAR 16:15, 2 s, silent
    QString m_full;    // 1920x1080, 2 s, tone
    QString m_long;    // 1920x1080, 30 s, tone: runs long enough to be stopped
    QString m_srt;
    QString m_ass;
};

void TestVideoConcatDialog::initTestCase()
{
    QVERIFY(m_clips.isValid());
    const QString dir = m_clips.path();
    m_wide = makeTestClip(dir, "wide.mp4",
                          lavfiSources("1280x720", 2, true) + QStringList{"-c:v", "mpeg4", "-shortest"});
    // Pixels that are not square: 720 * 16 / 15 = 768, so the picture is shown as 768 by 576,
    // which is 4:3. It has no sound either, so a join has to make up for both.
    m_pal = makeTestClip(dir, "pal.mp4",
                         lavfiSources("720x576", 2, false) + QStringList{"-vf", "setsar=16/15", "-c:v", "mpeg4"});
    m_full = makeTestClip(dir, "full.mkv",
                          lavfiSources("1920x1080", 2, true) + QStringList{"-c:v", "mpeg4", "-shortest"});
    m_long = makeTestClip(dir, "long.mkv",
                          lavfiSources("1920x1080", 30, true)
                              + QStringList{"-c:v", "mpeg4", "-q:v", "20", "-shortest"});
    // The cue lies inside the 2 s of the clip it is used with.
    m_srt = writeTestFile(dir, "wide.srt", "1\n00:00:00,200 --> 00:00:01,500\nHello\n\n");
    m_ass = writeTestFile(dir, "full.ass",
                          "[Script Info]\nScriptType: v4.00+\n\n[V4+ Styles]\nFormat: Name, Fontname, Fontsize\n"
                          "Style: Default,Arial,40\n\n[Events]\nFormat: Layer, Start, End, Style, Name, MarginL, "
                          "MarginR, MarginV, Effect, Text\nDialogue: 0,0:00:00.20,0:00:01.50,Default,,0,0,0,,World\n");
}

void TestVideoConcatDialog::inputSummary()
{
    VideoConcatDialog dialog;
    // The files do not exist, which does not matter until Start: adding a task only stores it.
    dialog.addTask(task({{"/a/one.mp4", "/a/one.srt"}, {"/b/two.mkv", ""}}, "/out/x.mp4"));
    dialog.addTask(task({{"/a/three.mp4", ""}}, "/out/y.mp4"));
    // The summary drops the folders and leaves out an empty subtitle, without a trailing comma.
    QCOMPARE(tableOf(dialog)->item(0, 1)->text(), QString("(one.mp4, one.srt), (two.mkv)"));
    QCOMPARE(tableOf(dialog)->item(1, 1)->text(), QString("(three.mp4)"));
    QCOMPARE(tableOf(dialog)->item(1, 2)->text(), QString("/out/y.mp4"));
    QCOMPARE(statesOf(dialog), (QStringList{"Ready", "Ready"}));
    QCOMPARE(tableOf(dialog)->item(0, 0)->data(VideoConcatDialog::StateRole).toInt(), int(VideoConcatDialog::Ready));
    // The stored record comes back as it went in, field for field.
    FFmpegContext::Params stored = task({{"/a/one.mp4", "/a/one.srt"}, {"/b/two.mkv", ""}}, "/out/x.mp4");
    const FFmpegContext::Params back =
        tableOf(dialog)->item(0, 0)->data(VideoConcatDialog::ParamsRole).value<FFmpegContext::Params>();
    QVERIFY(back == stored);
    // Fields are also compared one by one, because the equality operator used above is itself
    // being tested. The changed crf below shows that it does notice a difference.
    QCOMPARE(back.inputs, stored.inputs);
    QCOMPARE(back.videoBitRate, stored.videoBitRate);
    QCOMPARE(back.preset, stored.preset);
    stored.crf = 18;
    QVERIFY(back != stored);
}

// Three sizes, two subtitles, one input without audio: one file of the
// summed length at the task's size, one video and one audio stream.
void TestVideoConcatDialog::threeInputsJoinIntoOne()
{
    QTemporaryDir out;
    VideoConcatDialog dialog;
    const QString output = out.filePath("joined.mp4");
    // The output size matches none of the inputs, so each one has to be scaled.
    dialog.addTask(task({{m_wide, m_srt}, {m_pal, ""}, {m_full, m_ass}}, output, 640, 360));
    // The spy is set up before Start so that no finished signal is missed.
    QSignalSpy finished(dialog.findChild<FFmpegWork *>(), &FFmpegWork::finished);
    click(dialog, "startButton");
    QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 120000);
    QVERIFY2(logOf(dialog).endsWith("Compress completed."), qPrintable(logOf(dialog).right(2000)));
    QCOMPARE(statesOf(dialog), QStringList{"Compress completed"});
    QVERIFY(requireChild<QLabel>(&dialog, "infoLabel")->text().isEmpty());
    const ProbedMedia media = probeMedia(output);
    QCOMPARE(media.width, 640);
    QCOMPARE(media.height, 360);
    // Three clips of 2 s make 6000 ms. The tolerance of 300 ms is far below one clip, so a missing
    // input cannot pass.
    QVERIFY2(qAbs(media.durationMs - 6000) < 300, qPrintable(QString::number(media.durationMs)));
    const QList<ProbedStream> streams = probeStreams(output);
    QCOMPARE(streamCount(streams, "video"), 1);
    QCOMPARE(streamCount(streams, "audio"), 1);
}

void TestVideoConcatDialog::queueRunsInOrderAndStops()
{
    QTemporaryDir out;
    VideoConcatDialog dialog;
    dialog.addTask(task({{m_wide, ""}}, out.filePath("first.mp4")));
    // The long clip at full size keeps the second job running while the test presses Start again
    // and then Stop.
    dialog.addTask(task({{m_long, ""}}, out.filePath("second.mp4"), 1920, 1080));
    dialog.addTask(task({{m_pal, ""}}, out.filePath("third.mp4")));
    auto *work = dialog.findChild<FFmpegWork *>();
    QSignalSpy finished(work, &FFmpegWork::finished);
    click(dialog, "startButton");
    QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 60000);
    // The second task is already marked as running when the first one's signal has been seen: the
    // queue moves on by itself.
    QCOMPARE(statesOf(dialog), (QStringList{"Compress completed", "Compressing", "Ready"}));
    // ffmpeg writes the second output under a hidden name; then Stop.
    QTRY_VERIFY_WITH_TIMEOUT(QDir(out.path()).entryList(QDir::Files | QDir::Hidden).size() == 2, 60000);
    // Start during a run must neither clear the log nor begin another job, so the old log has to
    // remain as the beginning of the new one.
    const QString logBefore = logOf(dialog);
    click(dialog, "startButton");
    QVERIFY(logOf(dialog).startsWith(logBefore));
    click(dialog, "stopButton");
    QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 2, 30000);
    // A stopped task ends as an error, and stopping halts the queue as well: the third task stays
    // Ready instead of being started next.
    QCOMPARE(statesOf(dialog), (QStringList{"Compress completed", "Compress error", "Ready"}));
    QVERIFY(!dialog.isRunning());
    // Hidden files are included, so this also shows that the partial output of the stopped job has
    // been removed.
    QCOMPARE(QDir(out.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"first.mp4"});
    QCOMPARE(logOf(dialog).count("Compress completed."), 1);
    QVERIFY(logOf(dialog).endsWith("Compress error."));

    // The next Start runs only what is Ready. The stopped task keeps its error state and is not
    // tried again, so one more signal is expected and second.mp4 does not appear.
    click(dialog, "startButton");
    QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 3, 60000);
    QCOMPARE(statesOf(dialog), (QStringList{"Compress completed", "Compress error", "Compress completed"}));
    QCOMPARE(QDir(out.path()).entryList(QDir::Files | QDir::Hidden), (QStringList{"first.mp4", "third.mp4"}));
}

// Rows removed above the running task, and a Clear, while it runs: the
// running task stays and its result lands on it.
void TestVideoConcatDialog::runningTaskKeepsItsResult()
{
    QTemporaryDir out;
    VideoConcatDialog dialog;
    dialog.addTask(task({{m_wide, ""}}, out.filePath("first.mp4")));
    dialog.addTask(task({{m_long, ""}}, out.filePath("second.mp4"), 1920, 1080));
    dialog.addTask(task({{m_pal, ""}}, out.filePath("third.mp4")));
    auto *work = dialog.findChild<FFmpegWork *>();
    QSignalSpy finished(work, &FFmpegWork::finished);
    click(dialog, "startButton");
    QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 60000);
    QTRY_VERIFY(dialog.isRunning());

    QTableWidget *table = tableOf(dialog);
    // Lets both rows be selected at once, the finished one and the running one.
    table->setSelectionMode(QAbstractItemView::MultiSelection);
    table->clearSelection();
    table->selectRow(0);
    table->selectRow(1);
    click(dialog, "removeTasksButton");
    // The finished row is gone and the running one, though selected too, has moved up to row 0.
    // The job's result therefore cannot be tied to the row number it started with.
    QCOMPARE(statesOf(dialog), (QStringList{"Compressing", "Ready"}));
    // Gives Clear two waiting tasks to remove, third and fourth, beside the running one it has to
    // keep.
    dialog.addTask(task({{m_pal, ""}}, out.filePath("fourth.mp4")));
    {
        ModalAnswerer answers(ModalAnswerer::Accept);
        click(dialog, "clearTasksButton");
        // Asked without a nested loop: the click has returned, the question is open.
        QVERIFY(dialog.findChild<QMessageBox *>());
        QTRY_COMPARE(answers.texts(), QStringList{"Are you sure to clear?"});
    }
    QCOMPARE(statesOf(dialog), QStringList{"Compressing"});
    QCOMPARE(table->item(0, 2)->text(), out.filePath("second.mp4"));
    // Modifying the running task rewrites its row, not the job that runs.
    const FFmpegContext::Params modified = task({{m_pal, ""}}, out.filePath("modified.mp4"));
    dialog.modifyTask(0, modified);
    // The row reads Ready at once, although the old job is still writing second.mp4.
    QCOMPARE(statesOf(dialog), QStringList{"Ready"});
    dialog.addTask(task({{m_pal, ""}}, out.filePath("fifth.mp4")));
    // The task that ran ends on its own row, and the queue goes on below it.
    QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 3, 120000);
    QCOMPARE(statesOf(dialog), (QStringList{"Compress completed", "Compress completed"}));
    QVERIFY(QFile::exists(out.filePath("second.mp4")));
    QVERIFY(QFile::exists(out.filePath("fifth.mp4")));
    QVERIFY(!QFile::exists(out.filePath("modified.mp4")));
    // The row takes the state of the job that ended but keeps the modified parameters. That is why
    // it reads completed while modified.mp4 does not exist.
    QVERIFY(table->item(0, 0)->data(VideoConcatDialog::ParamsRole).value<FFmpegContext::Params>() == modified);
    QCOMPARE(table->item(0, 2)->text(), out.filePath("modified.mp4"));
}

// After a whole run, a task above the last one run set back to Ready runs
// at the next Start; with no Ready task Start says so and keeps the log.
void TestVideoConcatDialog::startRunsEveryReadyTaskInTableOrder()
{
    QTemporaryDir out;
    VideoConcatDialog dialog;
    dialog.addTask(task({{m_pal, ""}}, out.filePath("first.mp4")));
    dialog.addTask(task({{m_pal, ""}}, out.filePath("second.mp4")));
    QSignalSpy finished(dialog.findChild<FFmpegWork *>(), &FFmpegWork::finished);
    click(dialog, "startButton");
    QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 2, 60000);
    QCOMPARE(statesOf(dialog), (QStringList{"Compress completed", "Compress completed"}));

    QVERIFY(QFile::remove(out.filePath("first.mp4")));
    // Modifying a finished task makes it Ready again, now above a row that is already completed; a
    // queue that only went on from the last row run would miss it.
    dialog.modifyTask(0, task({{m_pal, ""}}, out.filePath("again.mp4")));
    dialog.addTask(task({{m_pal, ""}}, out.filePath("third.mp4")));
    click(dialog, "startButton");
    // The count goes from 2 to 4: the modified first task and the new third one. The completed
    // second task is not run again.
    QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 4, 60000);
    QCOMPARE(statesOf(dialog), (QStringList{"Compress completed", "Compress completed", "Compress completed"}));
    QVERIFY(QFile::exists(out.filePath("again.mp4")));
    QVERIFY(QFile::exists(out.filePath("third.mp4")));
    // The task above ran first.
    const QString log = logOf(dialog);
    // The first condition is needed because indexOf gives -1 for a missing text, which would pass
    // as being earlier.
    QVERIFY2(log.indexOf("again.mp4") >= 0 && log.indexOf("again.mp4") < log.indexOf("third.mp4"), qPrintable(log));

    ModalAnswerer answers(ModalAnswerer::Accept);
    click(dialog, "startButton");
    QTRY_COMPARE(answers.texts().size(), 1);
    QVERIFY2(answers.texts().first().contains("No task is ready"), qPrintable(answers.texts().first()));
    // Start with nothing to run gives a message only: the log is unchanged, no job starts and the
    // count of finished signals stays at 4.
    QCOMPARE(logOf(dialog), log);
    QVERIFY(!dialog.isRunning());
    QCOMPARE(finished.size(), 4);
}

void TestVideoConcatDialog::programThatCannotStart()
{
    QTemporaryDir out;
    VideoConcatDialog dialog;
    // The path lies in a fresh temporary folder, so no such program can exist there.
    dialog.findChild<FFmpegWork *>()->setFFmpegProgram(out.filePath("no-such-ffmpeg"));
    dialog.addTask(task({{m_wide, ""}}, out.filePath("first.mp4")));
    dialog.addTask(task({{m_pal, ""}}, out.filePath("second.mp4")));
    QSignalSpy finished(dialog.findChild<FFmpegWork *>(), &FFmpegWork::finished);
    click(dialog, "startButton");
    // A program that fails to start still gives a finished signal for its task, and the queue goes
    // on to the next one. Pressing Stop, in contrast, leaves the later tasks Ready.
    QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 2, 60000);
    QCOMPARE(statesOf(dialog), (QStringList{"Compress error", "Compress error"}));
    QVERIFY(!dialog.isRunning());
    QCOMPARE(logOf(dialog).count("Compress error."), 2);
    QVERIFY(QDir(out.path()).isEmpty());
}

QTEST_MAIN(TestVideoConcatDialog)
#include "tst_videoconcatdialog.moc"
