/*
 * Drives the watermark removal page through its own widgets and checks the log, the exit code, the
 * arguments handed to ffmpeg or ffplay and the files left behind. Most tests install a script
 * under the program's name before the page is opened, so the ending is chosen by the test and the
 * arguments can be read back; one test runs the real ffmpeg and measures pixels. The page works
 * asynchronously, so tests open a clip, set an output, click and then wait on signal spies. The
 * source clips are made once and shared, which is why no test may alter them and outputs are
 * removed where a later row would trip over them.
 */
#include "../../RoruRidero/PlayerTestClips.h"
#include "TestSupport.h"
#include "WatermarkTestClips.h"

#include "Media/OutputGuard.h"
#include "Media/WatermarkRemoveCommand.h"
#include "VideoWatermarkRemovePage/VideoWatermarkMaskEditWidget.h"
#include "VideoWatermarkRemovePage/VideoWatermarkRemovePage.h"
#include "Widgets/SubtitleTimeEdit.h"

#include <QCryptographicHash>
#include <QImage>
#include <QMessageBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QListWidget>
#include <QWindow>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>

namespace {

// A stand-in for ffmpeg and ffplay: it keeps its arguments, one a line, in
// "<name>.args" beside itself, says what ffmpeg says, writes the last
// argument and ends with the code in "code" (0 when absent); "wait" in that
// file keeps it running until it is killed.
const QByteArray FakeScript = "here=$(dirname \"$0\")\n"
                              "name=$(basename \"$0\")\n"
                              ": > \"$here/$name.args\"\n"
                              "for a in \"$@\"; do printf '%s\\n' \"$a\" >> \"$here/$name.args\"; done\n"
                              "printf '  Duration: 00:01:02.50, start: 0.000000, bitrate: 1 kb/s\\n' >&2\n"
                              "printf 'frame=   25 fps= 24 q=-1.0 size=      1kB time=00:00:01.50 bitrate= 1kbits/s speed=1.02x \\r' >&2\n"
                              "code=$(cat \"$here/code\" 2>/dev/null || echo 0)\n"
                              "if [ \"$code\" = wait ]; then exec sleep 30; fi\n"
                              "for last in \"$@\"; do :; done\n"
                              "printf 'new' > \"$last\"\n"
                              "exit \"$code\"\n";

// Digest of the whole content, taken before and after a run to show that a source clip kept its
// bytes. A file that cannot be opened gives an empty array instead of ending the test.
QByteArray md5(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Md5);
}

// One page together with the spies that watch it. The spies take the page's address, so the page
// has to stay the first member: members are built in order and destroyed in reverse. As the spies
// exist before a test can touch the page, they record every later emission of their signals.
struct RunPage
{
    VideoWatermarkRemovePage page;
    QSignalSpy applied{&page, &VideoWatermarkRemovePage::mediaInfoApplied};
    QSignalSpy finished{&page, &VideoWatermarkRemovePage::runFinished};
    QSignalSpy refused{&page, &VideoWatermarkRemovePage::pathRefused};

    template <typename T> T *child(const char *name) const { return requireChild<T>(&page, name); }
    QPushButton *button(const char *name) const { return child<QPushButton>(name); }
    void click(const char *name) { QTest::mouseClick(button(name), Qt::LeftButton); }
    QString log() const { return child<QTextEdit>("makingInfoOutput")->toPlainText(); }
    QString logHtml() const { return child<QTextEdit>("makingInfoOutput")->toHtml(); }
    // Leaves the page ready for a run: exposed on screen and with the media information applied.
    // The wait succeeds only for a signal that arrives after it begins, so it relies on the
    // information being applied later, not inside setVideoPath().
    bool open(const QString &path)
    {
        page.show();
        if (!QTest::qWaitForWindowExposed(&page))
            return false;
        page.setVideoPath(path);
        return applied.wait(30000);
    }
    void setOutput(const QString &path) { child<QLineEdit>("outputPathEdit")->setText(path); }
    // True means only that the run ended in time, whatever its result; the exit code is the first
    // argument of the recorded signal, and callers check it there. A run that ends without
    // starting any program also has to report through the event loop, after the click has
    // returned, or this would time out.
    bool runToEnd()
    {
        click("startRemoveWatermark");
        return finished.wait(120000);
    }
};

QStringList readLines(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // The script ends each argument with a newline, so "-i\nclip\n" splits into "-i", "clip" and
    // an empty string. Only that one empty string is dropped, so an argument that is itself empty
    // still counts.
    QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// The brightest pixel of the rectangle in the frame at that time.
int brightestAt(const QString &video, const QString &time, const QRect &area, const QString &folder)
{
    // Each call reuses the same picture name, so the old picture is removed first; otherwise a
    // leftover could be measured in place of the requested frame.
    const QString frame = folder + QStringLiteral("/frame.png");
    QFile::remove(frame);
    const QString error = WatermarkTestClips::ffmpeg({"-ss", time, "-i", video, "-frames:v", "1", frame});
    if (!error.isEmpty())
        return -1;
    const QImage image(frame);
    int brightest = 0;
    // bottom() and right() of a QRect are the last row and column inside it, hence the inclusive
    // bounds: a width of 52 from x=104 covers 104 to 155.
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x)
            brightest = qMax(brightest, qGray(image.pixel(x, y)));
    }
    return brightest;
}

// Stream descriptions in the order ffprobe lists them. Output that is no valid JSON, or none at
// all, falls through the conversions to an empty array, so callers check the size.
QJsonArray streamsOf(const QString &path)
{
    QProcess probe;
    probe.start(QStringLiteral("ffprobe"), {"-v", "quiet", "-of", "json", "-show_streams", path});
    probe.waitForFinished(60000);
    return QJsonDocument::fromJson(probe.readAllStandardOutput()).object().value(QStringLiteral("streams")).toArray();
}

} // namespace

// Qt Test calls initTestCase() once before the others and runs a test once for each row of the
// function with the same name plus _data. The members therefore live across all tests and rows.
class TestWatermarkRemoveRun : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void endLines_data();
    void endLines();
    void checkedAbsolutePathsReachFFmpeg_data();
    void checkedAbsolutePathsReachFFmpeg();
    void refusedPaths_data();
    void refusedPaths();
    void outputOverInputRefused_data();
    void outputOverInputRefused();
    void stopKeepsTheEarlierOutput();
    void missingProgramEndsTheRun();
    void previewPlaysTheSlices();
    void realDelogoCleansOnlyTheSlice();
    void wholeSessionSurvivesClose();

private:
    // Holds the clips and the outputs, and is deleted with its content when the test object goes.
    QTemporaryDir m_dir;
    // Three seconds at 320x240; the expected between(t,0,3) and the frame size given to
    // filterChain() follow from this.
    QString m_clip;
    // The clip with known pixels and a sound stream, for the run with the real ffmpeg.
    QString m_square;
};

void TestWatermarkRemoveRun::initTestCase()
{
    m_clip = m_dir.filePath("clip.mp4");
    QString error = WatermarkTestClips::makeClip(m_clip, "320x240", 3);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    // A white square from 0 to 4 s over a dark frame, with a tone.
    m_square = m_dir.filePath("square.mp4");
    error = WatermarkTestClips::ffmpeg(
        {"-f", "lavfi", "-i", "color=c=0x202020:size=320x240:rate=25:duration=5", "-f", "lavfi", "-i",
         "sine=frequency=440:duration=5", "-vf", "drawbox=x=100:y=60:w=60:h=40:color=white:t=fill:enable='lt(t,4)'",
         "-c:v", "libx264", "-preset", "ultrafast", "-pix_fmt", "yuv420p", "-c:a", "aac", "-shortest", m_square});
    QVERIFY2(error.isEmpty(), qPrintable(error));
}

// The wording follows the exit code alone: 7 reads as cancelled although nobody pressed stop in
// that row.
void TestWatermarkRemoveRun::endLines_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("end");
    QTest::addColumn<QString>("color");
    QTest::newRow("0") << "0" << "Process finished exitcode=0.success." << "#00ff00";
    QTest::newRow("1") << "1" << "Process finished exitcode=1.failed." << "#ff0000";
    QTest::newRow("7") << "7" << "Process finished exitcode=7.cancel." << "#ff0000";
}

void TestWatermarkRemoveRun::endLines()
{
    QFETCH(QString, code);
    QFETCH(QString, end);
    QFETCH(QString, color);
    FakeProgramFolder fakes;
    fakes.install(QStringLiteral("ffmpeg"), FakeScript);
    // The script reads this file when it runs, so it has to be written before the start button is
    // clicked.
    writeTestFile(fakes.path(), QStringLiteral("code"), code.toUtf8());
    RunPage page;
    QVERIFY(page.open(m_clip));
    page.setOutput(m_dir.filePath("out.mp4"));
    page.click("startRemoveWatermark");
    // These two are checked before waiting, since the script ends quickly and the button is
    // enabled again at the end of the run.
    QVERIFY(!page.button("startRemoveWatermark")->isEnabled());
    QVERIFY(page.child<QTextEdit>("makingInfoOutput")->isVisible());
    QVERIFY(page.finished.wait(60000));
    QCOMPARE(page.finished.first().at(0).toInt(), code.toInt());
    QVERIFY(page.button("startRemoveWatermark")->isEnabled());
    QVERIFY(!page.page.isRunning());
    const QStringList lines = page.log().split(QLatin1Char('\n'));
    // The notice and the command line are paragraphs of their own.
    QCOMPARE(lines.first(), QStringLiteral("Start Remove Watermark."));
    // The log shows the output the user chose, although the program itself is given a temporary
    // name in the same folder. Rectangle and slice are those the page starts with: 100x100 at 1,1
    // over the whole three seconds.
    QCOMPARE(lines.at(1), fakes.path() + QStringLiteral("/ffmpeg -i ") + m_clip
                              + QStringLiteral(" -vf delogo=x=1:y=1:w=100:h=100:enable='between(t,0,3)' -c:a copy -y ")
                              + m_dir.filePath("out.mp4"));
    // Built from the script's progress line, which ends in a carriage return and not a newline.
    // 00:00:01.50 is shown with three decimals, and the blank inside "fps= 24" is kept.
    QVERIFY2(lines.contains(QStringLiteral("Current Time=00:00:01.500 FPS= 24 Speed=1.02x ")), qPrintable(page.log()));
    QCOMPARE(lines.last(), end);
    // The end line carries its colour; ffmpeg's own report set the duration.
    QVERIFY2(page.logHtml().contains(QStringLiteral("color:") + color), qPrintable(page.logHtml()));
    // 00:01:02.50 is 60000 + 2000 + 500 ms. The clip lasts only three seconds, so this value can
    // come from nowhere but the script's report.
    QCOMPARE(page.page.duration(), 62500);
    // The script writes its last argument for all three codes, so a missing file after 1 and 7
    // shows that a failed run's result is not moved to the chosen name.
    QCOMPARE(QFileInfo::exists(m_dir.filePath("out.mp4")), code == QLatin1String("0"));
    // Without this the next row would find an earlier output, which brings up the question about
    // replacing it and would spoil the existence check.
    QFile::remove(m_dir.filePath("out.mp4"));
}

// "written" is relative to the test folder, which is also the folder of the video; that is where a
// bare name has to end up.
void TestWatermarkRemoveRun::checkedAbsolutePathsReachFFmpeg_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("written");
    QTest::newRow("relative output goes beside the video") << "done.mp4" << "done.mp4";
    // Made absolute, the name no longer begins with a dash, so ffmpeg cannot take it for an
    // option.
    QTest::newRow("a name beginning with a dash") << "-x.mp4" << "-x.mp4";
    QTest::newRow("doubled separators") << m_dir.path() + "//twice.mp4" << "twice.mp4";
    // A folder made for the output and still empty is a place to write to.
    QTest::newRow("into an empty folder") << m_dir.path() + "/made/x.mp4" << "made/x.mp4";
}

void TestWatermarkRemoveRun::checkedAbsolutePathsReachFFmpeg()
{
    QFETCH(QString, typed);
    QFETCH(QString, written);
    FakeProgramFolder fakes;
    fakes.install(QStringLiteral("ffmpeg"), FakeScript);
    // Only this row needs a folder of its own, and it must exist beforehand: an output in a
    // missing folder is refused.
    if (typed.contains(QLatin1String("/made/")))
        QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("made")));
    RunPage page;
    QVERIFY(page.open(m_clip));
    page.setOutput(typed);
    QVERIFY(page.runToEnd());
    QCOMPARE(page.finished.first().at(0).toInt(), 0);
    const QStringList arguments = readLines(fakes.path() + QStringLiteral("/ffmpeg.args"));
    // In order: -i, the clip, -vf, the filter, -c:a, copy, -y and the output, which puts the
    // filter at index 3 and the output at 7.
    QCOMPARE(arguments.size(), 8);
    QCOMPARE(arguments.mid(0, 2), (QStringList{"-i", m_clip}));
    QCOMPARE(arguments.mid(4, 3), (QStringList{"-c:a", "copy", "-y"}));
    // Written under a hidden name beside the output, renamed at the end.
    QVERIFY2(QFileInfo(arguments.at(7)).isAbsolute(), qPrintable(arguments.at(7)));
    // Only the folders are compared, because the name at index 7 is the temporary one.
    QCOMPARE(QFileInfo(arguments.at(7)).absolutePath(), QFileInfo(m_dir.filePath(written)).absolutePath());
    QFile output(m_dir.filePath(written));
    QVERIFY(output.open(QIODevice::ReadOnly));
    // "new" is what the script put into the temporary file, so finding it here proves the rename
    // took place.
    QCOMPARE(output.readAll(), QByteArray("new"));
    output.close();
    QFile::remove(m_dir.filePath(written));
}

// "%clip" is swapped for the path of the real clip in the test. Each row has one bad path, apart
// from which the run could start.
void TestWatermarkRemoveRun::refusedPaths_data()
{
    QTest::addColumn<QString>("video");
    QTest::addColumn<QString>("output");
    QTest::addColumn<QString>("message");
    QTest::newRow("empty input") << "" << "/tmp/x.mp4" << "video input file_path cann't be empty.";
    QTest::newRow("missing input") << "/nowhere/clip.mp4" << "/tmp/x.mp4" << "video input file_path does not exist.";
    QTest::newRow("output in a missing folder") << "%clip" << "/nowhere/at/all/x.mp4"
                                                << "output input file_path is invalid.";
    QTest::newRow("empty output") << "%clip" << "" << "output input file_path cann't be empty.";
}

void TestWatermarkRemoveRun::refusedPaths()
{
    QFETCH(QString, video);
    QFETCH(QString, output);
    QFETCH(QString, message);
    FakeProgramFolder fakes;
    fakes.install(QStringLiteral("ffmpeg"), FakeScript);
    RunPage page;
    QVERIFY(page.open(m_clip));
    // A good clip is opened first and only the text is changed afterwards, so the refusal has to
    // come from the check made at the click, not from loading.
    page.child<QLineEdit>("videoPathEdit")->setText(video == QLatin1String("%clip") ? m_clip : video);
    page.setOutput(output);
    page.click("startRemoveWatermark");
    // No wait is needed: the refusal is emitted within the click.
    QCOMPARE(page.refused.count(), 1);
    QCOMPARE(page.refused.first().at(0).toString(), message);
    QVERIFY(page.button("startRemoveWatermark")->isEnabled());
    // The script creates this file before anything else, so its absence shows that the program was
    // not started.
    QVERIFY(!QFileInfo::exists(fakes.path() + QStringLiteral("/ffmpeg.args")));
}

// Two other spellings of the input path: one differs only as text, the other is a separate
// directory entry leading to the same file.
void TestWatermarkRemoveRun::outputOverInputRefused_data()
{
    QTest::addColumn<QString>("output");
    QTest::newRow("dot folder") << "/./clip.mp4";
    QTest::newRow("a link to it") << "/alias.mp4";
}

void TestWatermarkRemoveRun::outputOverInputRefused()
{
    QFETCH(QString, output);
    FakeProgramFolder fakes;
    fakes.install(QStringLiteral("ffmpeg"), FakeScript);
    // In the second row the link already exists and the call fails; the result is ignored because
    // the first link still serves.
    QFile::link(m_clip, m_dir.filePath("alias.mp4"));
    RunPage page;
    QVERIFY(page.open(m_clip));
    const QByteArray before = md5(m_clip);
    page.setOutput(m_dir.path() + output);
    // Unlike a refused path, this goes through as a run that ends with code 1, so the finished
    // signal is awaited here.
    QVERIFY(page.runToEnd());
    QCOMPARE(page.finished.first().at(0).toInt(), 1);
    QVERIFY(page.log().endsWith(QStringLiteral("failed.")));
    QVERIFY(!QFileInfo::exists(fakes.path() + QStringLiteral("/ffmpeg.args")));
    QCOMPARE(md5(m_clip), before);
}

void TestWatermarkRemoveRun::stopKeepsTheEarlierOutput()
{
    FakeProgramFolder fakes;
    fakes.install(QStringLiteral("ffmpeg"), FakeScript);
    // With "wait" the script stops after its progress line and before writing its output. It
    // becomes the sleep through exec, so a kill reaches the waiting process itself and leaves no
    // child behind.
    writeTestFile(fakes.path(), QStringLiteral("code"), "wait");
    const QString earlier = writeTestFile(m_dir.path(), QStringLiteral("earlier.mp4"), "the earlier result");
    RunPage page;
    QVERIFY(page.open(m_clip));
    page.setOutput(earlier);
    page.click("startRemoveWatermark");
    // The earlier result may be replaced; the stop keeps it all the same.
    QMessageBox *question = nullptr;
    // The question does not block the click that raised it, so the test can look for it among the
    // page's children and answer it.
    QVERIFY(QTest::qWaitFor([&] { return (question = page.page.findChild<QMessageBox *>()) && question->isVisible(); },
                            10000));
    question->button(QMessageBox::Yes)->click();
    // A progress line in the log proves that the program is really running; a stop before that
    // would test something else.
    QTRY_VERIFY_WITH_TIMEOUT(page.log().contains(QStringLiteral("Current Time=")), 30000);
    QVERIFY(page.page.isRunning());
    page.click("stopRemoveWatermarkButton");
    // The page counts as stopped at once, while the finished signal follows later, when the
    // process has gone.
    QVERIFY(!page.page.isRunning());
    QVERIFY(page.finished.wait(30000));
    QVERIFY(page.log().endsWith(QStringLiteral("cancel.")));
    // A stop is no crash.
    QVERIFY2(!page.log().contains(QStringLiteral("Finished with crash."))
                 && !page.log().contains(QStringLiteral("Finished with other reason.")),
             qPrintable(page.log()));
    QVERIFY(page.button("startRemoveWatermark")->isEnabled());
    QFile file(earlier);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("the earlier result"));
}

void TestWatermarkRemoveRun::missingProgramEndsTheRun()
{
    RunPage page;
    QVERIFY(page.open(m_clip));
    FakeProgramFolder fakes;
    // Nothing called ffmpeg anywhere on the path.
    const QByteArray path = qgetenv("PATH");
    // The search path belongs to the whole process, so it is replaced only for the length of this
    // run.
    qputenv("PATH", QFile::encodeName(fakes.path()));
    page.setOutput(m_dir.filePath("never.mp4"));
    const bool ended = page.runToEnd();
    // Restored before the first check, because a failing QVERIFY returns from the function at once
    // and would leave the later tests without their programs.
    qputenv("PATH", path);
    QVERIFY(ended);
    QVERIFY(page.button("startRemoveWatermark")->isEnabled());
    QVERIFY2(page.log().endsWith(QStringLiteral("failed.")), qPrintable(page.log()));
    QVERIFY(page.logHtml().contains(QStringLiteral("color:#ff0000")));
    QVERIFY(!QFileInfo::exists(m_dir.filePath("never.mp4")));
}

void TestWatermarkRemoveRun::previewPlaysTheSlices()
{
    FakeProgramFolder fakes;
    fakes.install(QStringLiteral("ffplay"), FakeScript);
    RunPage page;
    QVERIFY(page.open(m_clip));
    QSignalSpy previews(&page.page, &VideoWatermarkRemovePage::previewStarted);
    page.click("startPreviewRemoveWatermark");
    // The signal comes within the click, but the program runs on its own, so its argument file is
    // polled until all the lines are there.
    QCOMPARE(previews.count(), 1);
    const QStringList expected{"-i", m_clip, "-ss", "0", "-t", "3", "-vf",
                               "delogo=x=1:y=1:w=100:h=100:enable='between(t,0,3)'"};
    QCOMPARE(previews.first().at(0).toStringList(), expected);
    QTRY_COMPARE_WITH_TIMEOUT(readLines(fakes.path() + QStringLiteral("/ffplay.args")), expected, 30000);
    // The log column and the start button belong to the removal run.
    QVERIFY(page.child<QTextEdit>("makingInfoOutput")->isHidden());
    QVERIFY(page.button("startRemoveWatermark")->isEnabled());
}

void TestWatermarkRemoveRun::realDelogoCleansOnlyTheSlice()
{
    RunPage page;
    QVERIFY(page.open(m_square));
    // The white square covers x 100 to 159 and y 60 to 99; the rectangle set below adds six pixels
    // on each side, so delogo has dark surroundings to fill from.
    WatermarkMaskEdit *edit = page.page.maskEditor()->getWatermarkMaskEdit();
    // The square with a margin, cleaned from 1 to 2 s only.
    edit->setOriginRect(QRect(94, 54, 72, 52));
    // The rectangle starts with a slice of its own, which would clean more than the one second
    // wanted here.
    edit->clearTimeSlices();
    edit->addTimeSlice(QStringLiteral("00:00:01,000"), QStringLiteral("00:00:02,000"));
    const QString output = m_dir.filePath("cleaned.mp4");
    page.setOutput(output);
    const QByteArray before = md5(m_square);
    QVERIFY(page.runToEnd());
    QCOMPARE(page.finished.first().at(0).toInt(), 0);
    QVERIFY2(page.log().endsWith(QStringLiteral("success.")), qPrintable(page.log()));
    QCOMPARE(md5(m_square), before);

    // Four pixels inside the square on each side, so that edges softened by encoding do not count.
    const QRect square(104, 64, 52, 32);
    // The background has a gray value of 32 and the square 255, so the limits 160 and 220 tell
    // them apart with room for coding loss. All three times lie before 4 s, while the source still
    // shows the square.
    QVERIFY(brightestAt(output, "1.5", square, m_dir.path()) < 160);
    QVERIFY(brightestAt(output, "0.5", square, m_dir.path()) > 220);
    QVERIFY(brightestAt(output, "2.5", square, m_dir.path()) > 220);
    const QJsonArray in = streamsOf(m_square);
    const QJsonArray out = streamsOf(output);
    QCOMPARE(out.size(), 2);
    for (const QJsonValue &stream : out) {
        if (stream.toObject().value(QStringLiteral("codec_type")).toString() != QLatin1String("audio"))
            continue;
        QCOMPARE(stream.toObject().value(QStringLiteral("codec_name")).toString(), QStringLiteral("aac"));
        // Index 1 of the source is its sound stream. The same codec and the same bit rate fit a
        // stream that was copied rather than encoded again.
        QCOMPARE(stream.toObject().value(QStringLiteral("bit_rate")), in.at(1).toObject().value(QStringLiteral("bit_rate")));
    }
}

void TestWatermarkRemoveRun::wholeSessionSurvivesClose()
{
    FakeProgramFolder fakes;
    fakes.install(QStringLiteral("ffmpeg"), FakeScript);
    RunPage page;
    QVERIFY(page.open(m_clip));
    page.click("screenShotButton");
    VideoWatermarkMaskEditWidget *editor = page.page.maskEditor();
    QVERIFY(editor->isVisible());
    // A rectangle drawn by the mouse in the lower right quarter.
    QWindow *window = page.page.windowHandle();
    // The mouse events go to the window, so the points are mapped from the editor to the page. The
    // drag runs from 60 to 80 percent of the editor in both directions.
    const QPoint from = editor->mapTo(&page.page, QPoint(editor->width() * 6 / 10, editor->height() * 6 / 10));
    const QPoint to = from + QPoint(editor->width() / 5, editor->height() / 5);
    QTest::mouseMove(window, from);
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, from);
    QTest::mouseMove(window, to);
    QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, to);
    // The rectangle the file started with was never touched: the drawn one
    // took its place.
    WatermarkMaskEditManager *manager = editor->getWatermarkMaskMaskEditManager();
    QCOMPARE(manager->getCount(), 1);
    const QRect origin = manager->getCurrentMaskEdit()->getOriginRect();
    // 60 percent of 320x240 is about 192,144; the lower limits leave room for scaling, while the
    // starting rectangle at 1,1 would fail them.
    QVERIFY2(origin.left() > 150 && origin.top() > 100, qPrintable(QStringLiteral("%1 %2").arg(origin.left()).arg(origin.top())));
    // A second slice, typed and appended.
    page.child<SubtitleTimeEdit>("startTimeLineEdit")->setValue(500);
    page.child<SubtitleTimeEdit>("endTimeLineEdit")->setValue(1500);
    page.click("timeAppendButton");
    QCOMPARE(manager->getCurrentMaskEdit()->getTimeSliceCount(), 2);
    page.setOutput(m_dir.filePath("session.mp4"));
    QVERIFY(page.runToEnd());
    QCOMPARE(page.finished.first().at(0).toInt(), 0);
    const QStringList arguments = readLines(fakes.path() + QStringLiteral("/ffmpeg.args"));
    const QString drawn = QStringLiteral("delogo=x=%1:y=%2:w=%3:h=%4:enable='")
                              .arg(origin.left())
                              .arg(origin.top())
                              .arg(origin.width())
                              .arg(origin.height());
    // The first check ties the argument to the shared filter builder; the ones after it test the
    // text itself, so a mistake in the builder would still show.
    QCOMPARE(arguments.at(3), WatermarkRemoveCommand::filterChain(manager->edits(), false, 320, 240));
    // One delogo, the drawn one: the top-left corner is left alone.
    QVERIFY2(arguments.at(3).startsWith(drawn), qPrintable(arguments.at(3)));
    QCOMPARE(arguments.at(3).count(QStringLiteral("delogo=")), 1);
    // The typed 500 to 1500 ms become whole seconds, 0 to 2, which still cover the typed span. The
    // plus sign joins the slices: the sum is nonzero when either one holds, so a single delogo
    // serves both.
    QVERIFY2(arguments.at(3).endsWith(QStringLiteral("+between(t,0,2)'")), qPrintable(arguments.at(3)));

    const QString log = page.log();
    // Closing must only hide the page. It is a member of a local object, and the editor and
    // manager pointers taken earlier are used again below, so deletion on close would break both.
    page.page.close();
    QVERIFY(page.page.isHidden());
    page.page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page.page));
    QCOMPARE(manager->getCount(), 1);
    QCOMPARE(manager->getCurrentMaskEdit()->getOriginRect(), origin);
    QCOMPARE(page.child<QListWidget>("partTimeList")->count(), 2);
    QCOMPARE(page.log(), log);
    QCOMPARE(page.child<QLineEdit>("videoPathEdit")->text(), m_clip);
    QVERIFY(editor->isVisible());
    QFile::remove(m_dir.filePath("session.mp4"));
}

// Written out instead of using a Qt Test main macro because the environment has to be prepared
// before QApplication is constructed.
int main(int argc, char **argv)
{
    PlayerTestClips::prepareEnvironment();
    QApplication app(argc, argv);
    TestWatermarkRemoveRun test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_watermarkremoverun.moc"
