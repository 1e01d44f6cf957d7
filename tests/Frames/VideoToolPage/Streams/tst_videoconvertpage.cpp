/*
 * Checks VideoConvertPage at two levels: the ffmpeg argument list its controls produce, and the
 * files that real runs make from a short generated clip. A test fills the form, presses start and
 * waits for runFinished, then probes the output or reads the page's log. Fake ffmpeg scripts take
 * the real program's place where a failed start or a run that never ends by itself is needed. The
 * order of filling the form matters: setting the video path or the output format rewrites the
 * output path, so a test's own path goes in after them.
 */
#include "../../../Utils/Media/EncoderTestSupport.h"
#include "TestSupport.h"
#include "ToastSupport.h"

#include "VideoToolPage/Streams/VideoConvertPage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCryptographicHash>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTextEdit>
#include <QtTest>

namespace {

// Ends the whole program if the file cannot be read; returning an empty digest could make two
// failed reads compare as equal.
QByteArray digestOf(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(path));
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

// Asks for a single stream because picture and sound may end at different times, which the length
// of the whole file would hide. ffprobe prints seconds, so "2.500000" becomes 2500; text that is
// not a number becomes 0.
int streamDurationMs(const QString &path, const QString &stream)
{
    const ToolRun probe = runTool("ffprobe", {"-v", "error", "-select_streams", stream, "-show_entries",
                                              "stream=duration", "-of", "csv=p=0", path});
    return int(QString::fromUtf8(probe.output).trimmed().toDouble() * 1000);
}

// ffprobe gives the rate as a fraction: "5/1" becomes 5.0 and "30000/1001" about 29.97. Output
// that is not two parts gives 0, which matches no expected rate.
double frameRateOf(const QString &path)
{
    const ToolRun probe = runTool("ffprobe", {"-v", "error", "-select_streams", "v:0", "-show_entries",
                                              "stream=r_frame_rate", "-of", "csv=p=0", path});
    const QStringList parts = QString::fromUtf8(probe.output).trimmed().split('/');
    return parts.size() == 2 ? parts.at(0).toDouble() / parts.at(1).toDouble() : 0;
}

} // namespace

// The tests share one source clip as input and write their results to folders of their own, so
// they do not depend on each other's output.
class TestVideoConvertPage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void controlsMakeTheList_data();
    void controlsMakeTheList();
    void outputProposals();
    void speedChangesBothStreams_data();
    void speedChangesBothStreams();
    void subtitlesAtASpeed_data();
    void subtitlesAtASpeed();
    void sizeAndFrameRate();
    void outputThatIsTheInputRefused();
    void refusals_data();
    void refusals();
    void programThatCannotStart();
    void whileRunning();

private:
    template <typename T>
    T *field(VideoConvertPage &page, const char *name)
    {
        return requireChild<T>(&page, QLatin1String(name));
    }
    // A file of the user's own beside the output, which a run must keep.
    static QString outputIn(const QTemporaryDir &folder, const char *name)
    {
        // The file is written on each call, so a test that lists the folder after a failed or
        // stopped run expects exactly this name and nothing else.
        writeTestFile(folder.path(), "earlier.txt", "kept");
        return QDir(folder.path()).filePath(QLatin1String(name));
    }
    // True only if the run started, ended within two minutes and reported success. False can also
    // mean a refused start or a timeout, so callers look at the log for the reason.
    bool run(VideoConvertPage &page)
    {
        QSignalSpy finished(&page, &VideoConvertPage::runFinished);
        field<QPushButton>(page, "startConvertButton")->click();
        // A refused start sends no signal worth waiting for; checking isRunning first saves the
        // full two minutes.
        if (!page.isRunning() || !finished.wait(120000))
            return false;
        return finished.first().first().toBool();
    }
    // Owns the shared clip and removes it together with the test object.
    QTemporaryDir m_dir;
    QString m_clip;
};

void TestVideoConvertPage::initTestCase()
{
    // A failure in initTestCase makes QtTest skip the other tests, which could do nothing without
    // the clip.
    QVERIFY(m_dir.isValid());
    m_clip = makeTestClip(m_dir.path(), "clip.mkv",
                          lavfiSources("320x240", 4, true) + QStringList{"-c:v", "libx264", "-c:a", "aac"});
}

void TestVideoConvertPage::controlsMakeTheList_data()
{
    QTest::addColumn<QString>("video");
    QTest::addColumn<QString>("audio");
    QTest::addColumn<bool>("videoSettings");
    QTest::addColumn<QString>("frameRate");
    QTest::addColumn<double>("speed");
    QTest::addColumn<bool>("audioSettings");
    QTest::addColumn<int>("channels");
    // The arguments expected between the input and the fixed tail; everything around them is the
    // same in each row.
    QTest::addColumn<QStringList>("middle");
    // "auto" adds no codec option, and settings whose box is not ticked add nothing either.
    QTest::newRow("defaults") << "auto" << "auto" << false << "" << 1.0 << false << 0 << QStringList();
    QTest::newRow("codecs") << "hevc" << "libopus" << false << "" << 1.0 << false << 0
                            << QStringList{"-c:v", "hevc", "-c:a", "libopus"};
    // The unit is stripped from "25 fps". Dividing the timestamps by 2 halves the picture's length
    // and atempo=2 does the same for the sound; -sn drops the subtitles because the speed is not
    // 1. Size and bitrate are the form's own starting values.
    QTest::newRow("video settings, a listed rate")
        << "auto" << "auto" << true << "25 fps" << 2.0 << false << 0
        << QStringList{"-vf", "scale=1280:720, setpts=PTS/2", "-af", "atempo=2.000000,atempo=1.000000", "-r", "25",
                       "-vb", "6400k", "-sn"};
    // A rate typed without a unit is passed on as it stands. At 0.5 the division doubles the
    // timestamps, and atempo slows the sound to match.
    QTest::newRow("video settings, a typed rate")
        << "auto" << "auto" << true << "29.97" << 0.5 << false << 0
        << QStringList{"-vf", "scale=1280:720, setpts=PTS/0.5", "-af", "atempo=0.500000,atempo=1.000000", "-r",
                       "29.97", "-vb", "6400k", "-sn"};
    // Index 1 of the channel box means one channel. The speed box has no effect here, as the video
    // settings stay off.
    QTest::newRow("audio settings, mono") << "auto" << "aac" << false << "" << 1.0 << true << 1
                                          << QStringList{"-c:a", "aac", "-ar", "8000", "-ac", "1", "-ab", "1024k"};
}

void TestVideoConvertPage::controlsMakeTheList()
{
    QFETCH(QString, video);
    QFETCH(QString, audio);
    QFETCH(bool, videoSettings);
    QFETCH(QString, frameRate);
    QFETCH(double, speed);
    QFETCH(bool, audioSettings);
    QFETCH(int, channels);
    QFETCH(QStringList, middle);
    VideoConvertPage page;
    page.setVideoPath(m_clip);
    field<QComboBox>(page, "videoFormatComboBox")->setCurrentText(video);
    field<QComboBox>(page, "audioFormatComboBox")->setCurrentText(audio);
    // The details stay locked until their check box is ticked, so the test clicks the box as a
    // user would.
    QVERIFY(!field<QDoubleSpinBox>(page, "doubleSpinBox")->isEnabled());
    if (videoSettings)
        field<QCheckBox>(page, "videoSettingCheckBox")->click();
    QCOMPARE(field<QDoubleSpinBox>(page, "doubleSpinBox")->isEnabled(), videoSettings);
    if (!frameRate.isEmpty())
        field<QComboBox>(page, "frameRateComboBox")->setCurrentText(frameRate);
    // setValue works on a disabled spin box too, so rows without video settings pass through here
    // harmlessly with 1.0.
    field<QDoubleSpinBox>(page, "doubleSpinBox")->setValue(speed);
    if (audioSettings)
        field<QCheckBox>(page, "audioSettingCheckBox")->click();
    QCOMPARE(field<QComboBox>(page, "channelsComboBox")->isEnabled(), audioSettings);
    field<QComboBox>(page, "channelsComboBox")->setCurrentIndex(channels);
    const QString output = m_dir.filePath("clip_convert_version.mp4");
    // The whole list is compared in order because ffmpeg applies options to the next file named:
    // what should shape the output has to stand between the input and the last argument.
    const QStringList expected = QStringList{"-i", m_clip} + middle
                                 + QStringList{"-strict", "-2", "-movflags", "faststart", "-y", output};
    QCOMPARE(page.arguments(), expected);
}

// Only text is derived here, so the paths need not exist.
void TestVideoConvertPage::outputProposals()
{
    VideoConvertPage page;
    auto *output = field<QLineEdit>(page, "outputPathEdit");
    auto *format = field<QComboBox>(page, "outputFormatComboBox");
    page.setVideoPath("/a/b/movie.mkv");
    QCOMPARE(output->text(), QStringLiteral("/a/b/movie_convert_version.mp4"));
    // Choosing from the list changes the suffix at once, while typing, as below, waits until the
    // box is left.
    format->setCurrentIndex(1);
    QCOMPARE(output->text(), QStringLiteral("/a/b/movie_convert_version.mkv"));
    // Typed and left: the typed suffix; an emptied box leaves the path.
    const auto leave = [format] {
        // The page is never shown and so has no real keyboard focus; sending the event directly
        // stands in for leaving the box.
        QFocusEvent out(QEvent::FocusOut);
        QCoreApplication::sendEvent(format, &out);
    };
    format->setEditText("mov");
    // A suffix that may be only half typed must not reach the path yet.
    QCOMPARE(output->text(), QStringLiteral("/a/b/movie_convert_version.mkv"));
    leave();
    QCOMPARE(output->text(), QStringLiteral("/a/b/movie_convert_version.mov"));
    format->setEditText("");
    leave();
    QCOMPARE(output->text(), QStringLiteral("/a/b/movie_convert_version.mov"));
}

void TestVideoConvertPage::speedChangesBothStreams_data()
{
    QTest::addColumn<double>("speed");
    QTest::newRow("twice as fast") << 2.0;
    QTest::newRow("half as fast") << 0.5;
}

void TestVideoConvertPage::speedChangesBothStreams()
{
    QFETCH(double, speed);
    QTemporaryDir out;
    VideoConvertPage page;
    page.setVideoPath(m_clip);
    // Comes after setVideoPath, which would overwrite it with a proposal of its own.
    field<QLineEdit>(page, "outputPathEdit")->setText(outputIn(out, "fast.mp4"));
    field<QCheckBox>(page, "videoSettingCheckBox")->click();
    // Ticking the video settings also turns on scaling to the form's size, so the clip's own size
    // is entered to leave only the speed as a change.
    field<QSpinBox>(page, "videoWidthSpinBox")->setValue(320);
    field<QSpinBox>(page, "videoHeightSpinBox")->setValue(240);
    field<QSpinBox>(page, "videoBitrateSpinBox")->setValue(300);
    field<QDoubleSpinBox>(page, "doubleSpinBox")->setValue(speed);
    QVERIFY2(run(page), qPrintable(field<QTextEdit>(page, "makingInfoOutput")->toPlainText()));
    const QString made = QDir(out.path()).filePath("fast.mp4");
    // For a clip of 4000 ms this is 2000 at double speed and 8000 at half speed. The measured
    // length is used, since encoding may add a little to the nominal four seconds.
    const int expected = int(probeMedia(m_clip).durationMs / speed);
    // The picture stays at 10 fps, so its end may lie two frames off; the sound within a packet.
    QVERIFY2(qAbs(streamDurationMs(made, "v:0") - expected) <= 230,
             qPrintable(QString::number(streamDurationMs(made, "v:0"))));
    QVERIFY2(qAbs(streamDurationMs(made, "a:0") - expected) <= 50, qPrintable(QString::number(streamDurationMs(made, "a:0"))));
    const QString log = field<QTextEdit>(page, "makingInfoOutput")->toPlainText();
    // The progress counts toward the output's length.
    // ffmpeg states the input's length in hundredths.
    const int input = probeMedia(m_clip).durationMs / 10 * 10;
    // With an input of 4020 ms at double speed the log should say 00:00:02.010. Dividing by the
    // speed keeps the percentage from stopping at half or running past 100.
    const QString total = QTime(0, 0).addMSecs(qRound(input / speed)).toString("hh:mm:ss.zzz");
    QCOMPARE(page.expectedDurationMs(), qRound(input / speed));
    QVERIFY2(log.contains("Total Time=" + total), qPrintable(log));
    // endsWith also proves that nothing is logged after the closing line.
    QVERIFY(log.endsWith("Process finished exitcode=0.success."));
}

void TestVideoConvertPage::subtitlesAtASpeed_data()
{
    QTest::addColumn<double>("speed");
    // Start and end times in milliseconds, two per cue. An empty list means the output should have
    // no subtitles at all.
    QTest::addColumn<QList<int>>("cues"); // start and end of each cue read back
    QTest::newRow("half as fast") << 0.5 << QList<int>();
    QTest::newRow("as it was") << 1.0 << QList<int>{1000, 2000, 5000, 7000};
    QTest::newRow("twice as fast") << 2.0 << QList<int>();
}

// ffmpeg would move the cues' starts but keep their lengths (and the file
// would last until the last cue): at another speed they are left out and the
// log says so; at speed 1 they stay as they were.
void TestVideoConvertPage::subtitlesAtASpeed()
{
    QFETCH(double, speed);
    QFETCH(QList<int>, cues);
    QTemporaryDir out;
    const QString srt = writeTestFile(out.path(), "cues.srt",
                                      "1\n00:00:01,000 --> 00:00:02,000\nOne\n\n2\n00:00:05,000 --> 00:00:07,000\nTwo\n\n");
    // The generated picture and sound are inputs 0 and 1 and the cue file is input 2, so each is
    // mapped by hand to bring all three kinds of stream into the clip.
    const QString input = makeTestClip(out.path(), "talk.mkv",
                                       lavfiSources("160x120", 8, true)
                                           + QStringList{"-i", srt, "-map", "0", "-map", "1", "-map", "2", "-c:v",
                                                         "libx264", "-c:a", "aac", "-c:s", "srt"});
    VideoConvertPage page;
    page.setVideoPath(input);
    // Set before the output path, because a change of format rewrites the suffix of whatever path
    // is there.
    field<QComboBox>(page, "outputFormatComboBox")->setCurrentText("mkv");
    const QString made = QDir(out.path()).filePath("made.mkv");
    field<QLineEdit>(page, "outputPathEdit")->setText(made);
    field<QCheckBox>(page, "videoSettingCheckBox")->click();
    field<QSpinBox>(page, "videoWidthSpinBox")->setValue(160);
    field<QSpinBox>(page, "videoHeightSpinBox")->setValue(120);
    field<QSpinBox>(page, "videoBitrateSpinBox")->setValue(200);
    field<QDoubleSpinBox>(page, "doubleSpinBox")->setValue(speed);
    // A failed run returns its log behind a marker, so the check below can print ffmpeg's own
    // words.
    const QString log = [&] {
        const bool ok = run(page);
        const QString text = field<QTextEdit>(page, "makingInfoOutput")->toPlainText();
        return ok ? text : QStringLiteral("FAILED ") + text;
    }();
    QVERIFY2(!log.startsWith("FAILED"), qPrintable(log));
    // The question mark makes the mapping optional, so a file without subtitles is no mapping
    // error; no timings are then read and the list stays empty.
    const ToolRun read = runTool("ffmpeg", {"-v", "error", "-i", made, "-map", "0:s?", "-f", "srt", "-"});
    static const QRegularExpression timing(QStringLiteral("(\\d\\d:\\d\\d:\\d\\d,\\d\\d\\d) --> (\\d\\d:\\d\\d:\\d\\d,\\d\\d\\d)"));
    QList<int> times;
    for (auto it = timing.globalMatch(QString::fromUtf8(read.output)); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        // Counting from midnight turns "00:00:05,000" into 5000.
        times << QTime(0, 0).msecsTo(QTime::fromString(match.captured(1), "hh:mm:ss,zzz"))
              << QTime(0, 0).msecsTo(QTime::fromString(match.captured(2), "hh:mm:ss,zzz"));
    }
    // Must come before the loop, which indexes both lists by the number of expected cues.
    QCOMPARE(times.size(), cues.size());
    // The container may start a packet late (the sound's priming), never more.
    for (int i = 0; i < cues.size(); ++i)
        QVERIFY2(qAbs(times.at(i) - cues.at(i)) <= 60, qPrintable(read.output));
    // The note has to appear exactly when the cues are gone: a silent loss fails here, and so does
    // a note at speed 1.
    QCOMPARE(log.contains("the subtitles are left out"), cues.isEmpty());
    // 16000, 8000 or 4000 ms. At double speed a kept second cue would start at 2500 and, with its
    // length of 2000 unchanged, end at 4500, which is outside the tolerance of 250.
    const int expected = qRound(8000 / speed);
    QVERIFY2(qAbs(probeMedia(made).durationMs - expected) <= 250, qPrintable(QString::number(probeMedia(made).durationMs)));
}

void TestVideoConvertPage::sizeAndFrameRate()
{
    QTemporaryDir out;
    VideoConvertPage page;
    page.setVideoPath(m_clip);
    field<QComboBox>(page, "outputFormatComboBox")->setCurrentText("mkv");
    field<QLineEdit>(page, "outputPathEdit")->setText(outputIn(out, "small.mkv"));
    field<QComboBox>(page, "videoFormatComboBox")->setCurrentText("h264");
    field<QComboBox>(page, "audioFormatComboBox")->setCurrentText("aac");
    field<QCheckBox>(page, "videoSettingCheckBox")->click();
    field<QSpinBox>(page, "videoWidthSpinBox")->setValue(160);
    // A size with other proportions than 320x240, so that a result which merely kept the clip's
    // shape would not pass.
    field<QSpinBox>(page, "videoHeightSpinBox")->setValue(96);
    field<QComboBox>(page, "frameRateComboBox")->setCurrentText("5 fps");
    field<QCheckBox>(page, "audioSettingCheckBox")->click();
    // The box's text carries a unit that must not reach ffmpeg; the probed 22050 below confirms
    // it.
    field<QComboBox>(page, "sampleRateComboBox")->setCurrentText("22050 Hz");
    field<QComboBox>(page, "channelsComboBox")->setCurrentIndex(1);
    field<QSpinBox>(page, "audioBitrateSpinBox")->setValue(128);
    QVERIFY2(run(page), qPrintable(field<QTextEdit>(page, "makingInfoOutput")->toPlainText()));
    const QString made = QDir(out.path()).filePath("small.mkv");
    const ProbedMedia media = probeMedia(made);
    // Checks the file and not the arguments, so an option that is passed but has no effect would
    // be noticed.
    QCOMPARE(media.videoCodec, QStringLiteral("h264"));
    QCOMPARE(QSize(media.width, media.height), QSize(160, 96));
    QCOMPARE(frameRateOf(made), 5.0);
    QCOMPARE(media.sampleRate, 22050);
    QCOMPARE(media.channels, 1);
}

// "./clip.mkv" typed as the output is the input: refused, the input untouched.
void TestVideoConvertPage::outputThatIsTheInputRefused()
{
    QTemporaryDir work;
    const QString input = QDir(work.path()).filePath("clip.mkv");
    // Works on a copy, because an overwritten input would otherwise spoil the shared clip for the
    // tests that follow.
    QVERIFY(QFile::copy(m_clip, input));
    const QByteArray before = digestOf(input);
    VideoConvertPage page;
    page.setVideoPath(input);
    // The test does not change the working directory, so the name matches the input only when it
    // is read relative to the input's own folder. Comparing the two texts would not reveal that.
    field<QLineEdit>(page, "outputPathEdit")->setText("./clip.mkv");
    field<QPushButton>(page, "startConvertButton")->click();
    QVERIFY(!page.isRunning());
    QVERIFY(field<QPushButton>(page, "startConvertButton")->isEnabled());
    // The refusal must leave some explanation in the log; its wording is left open.
    QVERIFY(!field<QTextEdit>(page, "makingInfoOutput")->toPlainText().isEmpty());
    QCOMPARE(digestOf(input), before);
    // Neither a second file nor a hidden temporary one may appear beside the input.
    QCOMPARE(QDir(work.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"clip.mkv"});
}

// "clip" and "empty" are placeholders for paths known only at run time, which the test replaces.
// An empty toast list means the run should start and succeed.
void TestVideoConvertPage::refusals_data()
{
    QTest::addColumn<QString>("video");
    QTest::addColumn<QString>("output");
    QTest::addColumn<QStringList>("toasts");
    QTest::newRow("no video") << "" << "/tmp/x.mp4" << QStringList{"video input file_path cann't be empty."};
    QTest::newRow("missing video") << "/nonexistent/a.mkv" << "/tmp/x.mp4"
                                   << QStringList{"video input file_path does not exist."};
    QTest::newRow("output in a missing folder") << "clip" << "/nonexistent/x.mp4"
                                                << QStringList{"subtitle output input file_path is invalid."};
    // A folder made for the output holds nothing yet; it is no reason to refuse.
    QTest::newRow("output in an empty folder is made") << "clip" << "empty" << QStringList();
}

void TestVideoConvertPage::refusals()
{
    QFETCH(QString, video);
    QFETCH(QString, output);
    // Toasts from an earlier row would otherwise be counted with this row's.
    closeToasts();
    QTemporaryDir empty;
    VideoConvertPage page;
    // Writes straight into the edit, so an empty or missing path gets as far as the check made at
    // start.
    field<QLineEdit>(page, "videoPathEdit")->setText(video == QLatin1String("clip") ? m_clip : video);
    const QString made = output == QLatin1String("empty") ? QDir(empty.path()).filePath("x.mp4") : output;
    field<QLineEdit>(page, "outputPathEdit")->setText(made);
    // Created before the click so that a quick run's signal is not missed; rows that are refused
    // never use it.
    QSignalSpy finished(&page, &VideoConvertPage::runFinished);
    field<QPushButton>(page, "startConvertButton")->click();
    // QTEST compares with the "toasts" column of the current row.
    QTEST(toastTexts(), "toasts");
    if (!toastTexts().isEmpty()) {
        QVERIFY(!page.isRunning());
        return;
    }
    QVERIFY(finished.wait(120000));
    QCOMPARE(finished.first().first().toBool(), true);
    QCOMPARE(probeMedia(made).videoCodec, QStringLiteral("h264"));
}

void TestVideoConvertPage::programThatCannotStart()
{
    FakeProgramFolder fakes;
    fakes.install("ffmpeg", "exit 0\n");
    // Replaces the script with one whose interpreter does not exist. The system then cannot start
    // it at all, which is a different path from a program that starts and exits with an error.
    writeTestFile(fakes.path(), "ffmpeg", "#!/nonexistent/interpreter\n");
    QTemporaryDir out;
    VideoConvertPage page;
    page.setVideoPath(m_clip);
    field<QLineEdit>(page, "outputPathEdit")->setText(outputIn(out, "never.mp4"));
    // run() gives false for several reasons, so the log below has to show that it was the start
    // that failed.
    QVERIFY(!run(page));
    QVERIFY(!page.isRunning());
    QVERIFY(field<QPushButton>(page, "startConvertButton")->isEnabled());
    const QString log = field<QTextEdit>(page, "makingInfoOutput")->toPlainText();
    QVERIFY2(log.contains("failed.\nffmpeg could not be started: "), qPrintable(log));
    QCOMPARE(QDir(out.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"earlier.txt"});
}

// During a run start and the output button answer "Is Running"; a stop ends
// in "cancel." with neither the output nor its temporary file left.
void TestVideoConvertPage::whileRunning()
{
    FakeProgramFolder fakes;
    // The partial output is written before the progress lines, so once the log shows progress the
    // file is known to exist. The messages go to stderr, where ffmpeg writes its own. exec
    // replaces the shell with sleep, so stopping the process leaves no child behind.
    fakes.install("ffmpeg", "for last; do :; done\necho partial > \"$last\"\n"
                            "printf '  Duration: 00:00:08.00, start: 0.000000\\n' >&2\n"
                            "printf 'frame=10 fps=5.0 q=0 size=1kB time=00:00:02.00 bitrate=1 speed=1x\\n' >&2\n"
                            "exec sleep 60\n");
    QTemporaryDir out;
    VideoConvertPage page;
    page.setVideoPath(m_clip);
    field<QLineEdit>(page, "outputPathEdit")->setText(outputIn(out, "slow.mp4"));
    QSignalSpy finished(&page, &VideoConvertPage::runFinished);
    field<QPushButton>(page, "startConvertButton")->click();
    auto *log = field<QTextEdit>(page, "makingInfoOutput");
    // 2 of 8 seconds is 25 percent. Waiting for this line makes sure the run is fully under way
    // before it is disturbed.
    QTRY_VERIFY2_WITH_TIMEOUT(log->toPlainText().contains("Current Time=00:00:02.000 Total Time=00:00:08.000 Percent=25.00% "
                                                          "FPS=5.0 Speed=1x"),
                              qPrintable(log->toPlainText()), 30000);
    closeToasts();
    QVERIFY(!field<QPushButton>(page, "startConvertButton")->isEnabled());
    // The disabled button takes no click; the slot behind it still refuses.
    QMetaObject::invokeMethod(&page, "on_startConvertButton_clicked");
    field<QPushButton>(page, "browseOutputButton")->click();
    // One toast from the slot and one from the output button, which must not open a file dialog
    // during a run.
    QCOMPARE(toastTexts(), (QStringList{"Is Running", "Is Running"}));
    field<QPushButton>(page, "stopConvertButton")->click();
    QVERIFY(finished.wait(30000));
    // A stopped run counts as not successful, although the user asked for it.
    QCOMPARE(finished.first().first().toBool(), false);
    // The exit code depends on how the process was ended and may be negative, so any number is
    // accepted; "cancel." must be the very last text.
    QVERIFY2(QRegularExpression("\\nProcess finished exitcode=-?\\d+\\.cancel\\.$").match(log->toPlainText()).hasMatch(),
             qPrintable(log->toPlainText()));
    // The script did write a partial file, so its absence shows that the page cleans up, and the
    // user's own file shows that it removes nothing else.
    QCOMPARE(QDir(out.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"earlier.txt"});
    QVERIFY(field<QPushButton>(page, "startConvertButton")->isEnabled());
}

QTEST_MAIN(TestVideoConvertPage)
#include "tst_videoconvertpage.moc"
