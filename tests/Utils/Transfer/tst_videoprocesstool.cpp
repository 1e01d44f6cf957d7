/*
 * Drives VideoProcessTool from start() to its completed signal against a fake upload service, and
 * checks the ffmpeg argument lists it builds. The service and three clips are made once in
 * initTestCase and shared, so what a test stores in the service is still there for later ones.
 * Most tests call prepare with a source, two flags, a task id and a further number, then run(),
 * which waits for the end and hands back error(), 0 for success. What was prepared is then read
 * from result(). That further number differs between tests because it goes into the paths of the
 * prepared files.
 */
#include "FakeService.h"
#include "TestSupport.h"
#include "TransferTestSupport.h"

#include "Network/Uploader.h"
#include "Transfer/VideoProcessTool.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

class TestVideoProcessTool : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void compressionArgumentsFollowTheSource_data();
    void compressionArgumentsFollowTheSource();
    void trialArgumentsAreFixed();
    void pathsGiveTheirResults_data();
    void pathsGiveTheirResults();
    void preparedVideoFitsTheFrame_data();
    void preparedVideoFitsTheFrame();
    void failuresEndTheRun_data();
    void failuresEndTheRun();
    void ffmpegThatDoesNotStartEndsTheRun();
    void stopMidStepIsInterrupted();
    void sameNamedSourcesKeepTheirFilesApart();
    void startWhileRunningAndStopWhileIdleChangeNothing();
    void slowProbeLeavesTheWindowAnswering();

private:
    // Gives the tool's own error code, -100 when no end came in time, or -200 minus the number of
    // ends when there was more than one, so two ends give -202.
    int run(VideoProcessTool *tool, int timeoutMs = 120000);

    FakeService m_service;
    // Holds the clips and the broken sources; the folder is deleted with the test object, so the
    // paths below are good for the whole run.
    QTemporaryDir m_dir;
    QString m_wideVideo;
    QString m_smallVideo;
    QString m_audio;
};

void TestVideoProcessTool::initTestCase()
{
    QVERIFY(m_service.listen());
    QVERIFY(m_dir.isValid());
    useFakeService(m_service.baseUrl());
    // Above both limits, 720 pixels and 600 kbit/s, and with a space in its name, which must
    // survive as part of one argument.
    m_wideVideo = makeClip(m_dir.filePath("wide"), "wide clip.mp4", 1280, 720, 3, "900k");
    m_smallVideo = makeClip(m_dir.filePath("small"), "small.mp4", 320, 240, 2);
    // No frame size: this source has sound alone.
    m_audio = makeClip(m_dir.filePath("audio"), "tone.flac", 0, 0, 2);
}

int TestVideoProcessTool::run(VideoProcessTool *tool, int timeoutMs)
{
    QSignalSpy completed(tool, &VideoProcessTool::completed);
    tool->start();
    // The signal may already have come inside start(). wait() looks for a further one, so without
    // the first check such a run would be taken for a timeout.
    if (completed.isEmpty() && !completed.wait(timeoutMs))
        return -100;
    // Exactly one end per run.
    QTest::qWait(50);
    // The pause above gives a wrong second signal time to arrive.
    if (completed.size() != 1)
        return -200 - completed.size();
    return tool->error();
}

void TestVideoProcessTool::compressionArgumentsFollowTheSource_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<qint64>("bitRate");
    QTest::addColumn<bool>("scaled");
    QTest::addColumn<bool>("limited");
    // Both limits are exclusive: 720 and 600000 change nothing, while 721 and 600001 each switch
    // on their own group of arguments and leave the other off.
    QTest::newRow("720 wide, 600 kbit/s") << 720 << qint64(600000) << false << false;
    QTest::newRow("721 wide, 600 kbit/s") << 721 << qint64(600000) << true << false;
    QTest::newRow("720 wide, above 600 kbit/s") << 720 << qint64(600001) << false << true;
    QTest::newRow("above both") << 1920 << qint64(4000000) << true << true;
    // Zero stands for a fact that could not be read; it lies below both limits, so the source is
    // neither scaled nor limited.
    QTest::newRow("facts missing") << 0 << qint64(0) << false << false;
}

void TestVideoProcessTool::compressionArgumentsFollowTheSource()
{
    QFETCH(int, width);
    QFETCH(qint64, bitRate);
    QFETCH(bool, scaled);
    QFETCH(bool, limited);
    // The lists are compared element by element, so the order of the arguments counts as well as
    // their values.
    QStringList expected{"-i", "in.mp4", "-vcodec", "libx264", "-preset", "veryfast", "-acodec", "aac",
                         "-keyint_min", "5", "-sc_threshold", "0", "-map_metadata", "-1", "-map_chapters", "-1",
                         "-movflags", "faststart"};
    // Fits the picture into 720x404 and pads the rest. A 1920x800 source has a*9 = 21.6, over 16,
    // so it becomes 720x300 with 52 rows above and below. At 1280x720 a*9 is 16, not over, so the
    // height is set to 404, the width becomes 718 (-2 keeps it even), and one column is added on
    // each side.
    if (scaled)
        expected << "-vf" << "scale='if(gt(a*9,16),720,-2)':'if(gt(a*9,16),-2,404)', pad=720:404:(ow-iw)/2:(oh-ih)/2";
    // The short keyframe interval comes with the bit rate limit, not with the scaling.
    if (limited)
        expected << "-g" << "10" << "-vb" << "600k" << "-ab" << "128k";
    // Without -y ffmpeg would ask before replacing an output left by an earlier run.
    expected << "-ac" << "2" << "-y" << "out.mp4";
    QCOMPARE(VideoProcessTool::videoCompressionArguments("in.mp4", "out.mp4", width, bitRate), expected);
}

void TestVideoProcessTool::trialArgumentsAreFixed()
{
    // A trial takes the first 60 seconds and is scaled and limited whatever the source is, so no
    // width or bit rate is passed. Here -ac stands before -vb, unlike in the full compression.
    QCOMPARE(VideoProcessTool::trialVideoArguments("s", "o"),
             QStringList({"-i", "s", "-t", "60", "-vcodec", "libx264", "-preset", "veryfast", "-acodec", "aac",
                          "-keyint_min", "5", "-sc_threshold", "0", "-map_metadata", "-1", "-map_chapters", "-1",
                          "-movflags", "faststart", "-vf",
                          "scale='if(gt(a*9,16),720,-2)':'if(gt(a*9,16),-2,404)', pad=720:404:(ow-iw)/2:(oh-ih)/2", "-g",
                          "10", "-ac", "2", "-vb", "600k", "-ab", "128k", "-y", "o"}));
    QCOMPARE(VideoProcessTool::trialAudioArguments("s", "o"),
             QStringList({"-i", "s", "-t", "60", "-map_metadata", "-1", "-map_chapters", "-1", "-vn", "-acodec", "flac",
                          "-ar", "16000", "-ac", "2", "-sample_fmt", "s16", "-y", "o"}));
    // The same list as the trial audio without "-t 60", so the whole length is kept.
    QCOMPARE(VideoProcessTool::audioExtractionArguments("s", "o"),
             QStringList({"-i", "s", "-map_metadata", "-1", "-map_chapters", "-1", "-vn", "-acodec", "flac", "-ar",
                          "16000", "-ac", "2", "-sample_fmt", "s16", "-y", "o"}));
}

void TestVideoProcessTool::pathsGiveTheirResults_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("onlyAudio");
    QTest::addColumn<bool>("trial");
    QTest::addColumn<bool>("flash");
    QTest::newRow("video, trial") << "video" << false << true << false;
    QTest::newRow("video, flash") << "video" << false << false << true;
    QTest::newRow("video, only audio") << "video" << true << false << false;
    QTest::newRow("video, full") << "video" << false << false << false;
    QTest::newRow("audio, trial") << "audio" << false << true << false;
    QTest::newRow("audio, not trial") << "audio" << true << false << false;
    // The suffix decides, not the content: these bytes are a video, yet the row ends in the last
    // branch of the test, where the source is sent untouched.
    QTest::newRow("video bytes under another suffix") << "disguised" << false << false << false;
}

void TestVideoProcessTool::pathsGiveTheirResults()
{
    QFETCH(QString, kind);
    QFETCH(bool, onlyAudio);
    QFETCH(bool, trial);
    QFETCH(bool, flash);
    QString source = kind == QLatin1String("audio") ? m_audio : m_smallVideo;
    if (kind == QLatin1String("disguised")) {
        source = m_dir.filePath("disguised.bin");
        // QFile::copy does not overwrite, so a copy left by an earlier call would make it fail.
        QFile::remove(source);
        QVERIFY(QFile::copy(m_smallVideo, source));
    }
    // A clip of its own: the service keeps what it holds for later rows.
    if (flash)
        source = makeClip(m_dir.filePath("flash"), "held.mp4", 160, 120, 1);
    const QString sourceMd5 = fileMd5Hex(source);
    // Must come before the run: the service has to know this MD5 when the tool asks about it.
    if (flash)
        m_service.addStoredMd5(sourceMd5);
    const QString host = QStringLiteral("127.0.0.1:%1").arg(m_service.port());

    VideoProcessTool tool;
    tool.prepare(source, onlyAudio, trial, 77, 5);
    QCOMPARE(run(&tool), 0);
    const VideoProcessTool::Result result = tool.result();
    QCOMPARE(result.task_id, 77);
    QCOMPARE(result.is_flash_upload, flash);
    const VideoProcessTool::UploadFile &main = result.upload_main_file;
    const VideoProcessTool::UploadFile &sub = result.upload_sub_file;
    // Worked out from the same source and number as given to prepare, so these are the paths the
    // run must have written to.
    const QString video = VideoProcessTool::compressedVideoPath(source, 5);
    const QString audio = VideoProcessTool::audioPath(source, 5);

    // The service already holds the content, so nothing is prepared for upload and the attached
    // MD5 and size are those of the source. The checks further down need a main file, hence the
    // early return.
    if (flash) {
        QCOMPARE(result.original_file, source);
        QVERIFY(main.file.isEmpty());
        QVERIFY(sub.file.isEmpty());
        QCOMPARE(result.task_attached_md5, sourceMd5);
        QCOMPARE(result.task_attached_size, QFileInfo(source).size());
        return;
    }
    QCOMPARE(main.upload_host, host);
    // The session MD5 is that of the file being sent, which differs from the source's once it has
    // been compressed or cut.
    QCOMPARE(main.session_md5, fileMd5Hex(main.file));
    QCOMPARE(result.task_attached_md5, main.session_md5);
    QCOMPARE(result.task_attached_size, QFileInfo(main.file).size());
    // The cut takes the place of the original file, but original_file_md5 is still the source's;
    // main.original_md5 stays empty.
    if (kind == QLatin1String("video") && trial) {
        QCOMPARE(result.original_file, video);
        QCOMPARE(result.original_file_md5, sourceMd5);
        QCOMPARE(main.file, video);
        QVERIFY(main.original_md5.isEmpty());
        QCOMPARE(main.upload_channel, 0);
        QVERIFY(sub.file.isEmpty());
    } else if (kind == QLatin1String("video") && onlyAudio) {
        QCOMPARE(result.original_file, source);
        QCOMPARE(main.file, audio);
        QCOMPARE(main.original_md5, sourceMd5);
        QCOMPARE(main.upload_channel, 1);
        QVERIFY(sub.file.isEmpty());
    } else if (kind == QLatin1String("video")) {
        // A full video gives two uploads, the compressed video on channel 0 and its sound on
        // channel 1, both tied to the source by its MD5.
        QCOMPARE(main.file, video);
        QCOMPARE(main.upload_channel, 0);
        QCOMPARE(main.original_md5, sourceMd5);
        QCOMPARE(sub.file, audio);
        QCOMPARE(sub.upload_channel, 1);
        QCOMPARE(sub.session_md5, fileMd5Hex(audio));
        QCOMPARE(sub.original_md5, sourceMd5);
    } else if (trial) {
        // A trial audio carries the cut's own MD5 as the original's.
        QCOMPARE(result.original_file, audio);
        QCOMPARE(result.original_file_md5, main.session_md5);
        QCOMPARE(main.file, audio);
        QCOMPARE(main.upload_channel, 0);
    } else {
        // An audio source is sent as it is, whatever the only-audio flag.
        QCOMPARE(result.original_file, source);
        QCOMPARE(main.file, source);
        QCOMPARE(main.upload_channel, 0);
        QVERIFY(main.original_md5.isEmpty());
        QCOMPARE(result.original_file_md5, sourceMd5);
        QVERIFY(sub.file.isEmpty());
    }
}

void TestVideoProcessTool::preparedVideoFitsTheFrame_data()
{
    QTest::addColumn<bool>("wide");
    QTest::addColumn<QSize>("frame");
    QTest::newRow("wider than 720 is scaled and padded") << true << QSize(720, 404);
    QTest::newRow("720 or less keeps its size") << false << QSize(320, 240);
}

void TestVideoProcessTool::preparedVideoFitsTheFrame()
{
    QFETCH(bool, wide);
    QFETCH(QSize, frame);
    const QString source = wide ? m_wideVideo : m_smallVideo;
    VideoProcessTool tool;
    // 41 for the wide clip and 40 for the small one, so the two rows do not share prepared files.
    tool.prepare(source, false, false, 1, 40 + int(wide));
    QCOMPARE(run(&tool), 0);
    QProcess probe;
    // With csv=p=0 the section name is left out and the answer is just "720,404" and a line end.
    probe.start("ffprobe", {"-v", "error", "-select_streams", "v:0", "-show_entries", "stream=width,height", "-of",
                            "csv=p=0", tool.result().upload_main_file.file});
    QVERIFY(probe.waitForFinished(30000));
    QCOMPARE(QString::fromLatin1(probe.readAllStandardOutput()).trimmed(),
             QStringLiteral("%1,%2").arg(frame.width()).arg(frame.height()));
}

void TestVideoProcessTool::failuresEndTheRun_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<bool>("trial");
    QTest::addColumn<bool>("serverAnswers");
    QTest::addColumn<int>("error");
    QTest::newRow("missing source") << "missing.mp4" << false << true << int(VideoProcessTool::SourceUnreadable);
    // The same broken file as in the next row, but with a silent server: this error shows that the
    // server is asked before the media is worked on.
    QTest::newRow("no upload server") << "broken.mp4" << false << false << int(VideoProcessTool::NoUploadServer);
    QTest::newRow("audio extraction fails") << "broken.mp4" << false << true
                                            << int(VideoProcessTool::AudioExtractionFailed);
    QTest::newRow("trial video cut fails") << "broken.mp4" << true << true << int(VideoProcessTool::TrialVideoFailed);
    QTest::newRow("trial audio cut fails") << "broken.wav" << true << true << int(VideoProcessTool::TrialAudioFailed);
}

void TestVideoProcessTool::failuresEndTheRun()
{
    QFETCH(QString, source);
    QFETCH(bool, trial);
    QFETCH(bool, serverAnswers);
    QFETCH(int, error);
    if (source.startsWith(QLatin1String("broken")))
        writeTestFile(m_dir.path(), source, "not media at all");
    FakeService silent;
    if (!serverAnswers) {
        QVERIFY(silent.listen());
        // The service listens but drops the request, so the tool gets a connection without an
        // answer.
        silent.setFault("/server", FakeFault::Drop);
        qputenv("KESTRANE_SERVICE_URL", silent.baseUrl().toUtf8());
    }
    VideoProcessTool tool;
    tool.prepare(m_dir.filePath(source), false, trial, 1, 60);
    const int result = run(&tool);
    // Put back before the comparison, because a failed QCOMPARE leaves the function at once and
    // later tests would then talk to the silent service.
    qputenv("KESTRANE_SERVICE_URL", m_service.baseUrl().toUtf8());
    QCOMPARE(result, error);
    QVERIFY(!tool.isRunning());
}

void TestVideoProcessTool::ffmpegThatDoesNotStartEndsTheRun()
{
    // A PATH whose ffmpeg cannot be executed: the step must still end.
    QTemporaryDir bin;
    writeTestFile(bin.path(), "ffmpeg", "not a program");
    QFile::setPermissions(bin.filePath("ffmpeg"), QFile::ReadOwner | QFile::WriteOwner);
    const QByteArray path = qgetenv("PATH");
    // This folder becomes the whole PATH, so no working ffmpeg can be found behind the unusable
    // one.
    qputenv("PATH", bin.path().toUtf8());
    VideoProcessTool tool;
    tool.prepare(m_audio, false, true, 1, 61);
    const int result = run(&tool, 30000);
    // Restored before the comparison for the same reason as the service address above: a failure
    // returns at once.
    qputenv("PATH", path);
    QCOMPARE(result, int(VideoProcessTool::TrialAudioFailed));
}

void TestVideoProcessTool::stopMidStepIsInterrupted()
{
    VideoProcessTool tool;
    tool.prepare(m_wideVideo, false, false, 1, 62);
    QSignalSpy completed(&tool, &VideoProcessTool::completed);
    QSignalSpy compressing(&tool, &VideoProcessTool::compressCompleteVideoProgress);
    QSignalSpy extracting(&tool, &VideoProcessTool::extractCompleteAudioProgress);
    tool.start();
    // Waits for the first progress of either step, so that stop() meets work under way. An early
    // end also finishes the wait, and the next check then reports it.
    QTRY_VERIFY_WITH_TIMEOUT(!extracting.isEmpty() || !compressing.isEmpty() || !completed.isEmpty(), 60000);
    QVERIFY(completed.isEmpty());
    tool.stop();
    // The end is reported before stop returns.
    QCOMPARE(completed.size(), 1);
    QCOMPARE(tool.error(), int(VideoProcessTool::Interrupted));
    QVERIFY(!tool.isRunning());
}

void TestVideoProcessTool::sameNamedSourcesKeepTheirFilesApart()
{
    // Same file name, but another folder, frame size and task, so a clash of paths would replace
    // the first task's files with different content.
    const QString first = makeClip(m_dir.filePath("one"), "same.mp4", 320, 240, 1);
    const QString second = makeClip(m_dir.filePath("two"), "same.mp4", 640, 360, 1);
    VideoProcessTool a;
    a.prepare(first, false, false, 1, 70);
    QCOMPARE(run(&a), 0);
    VideoProcessTool b;
    b.prepare(second, false, false, 2, 71);
    QCOMPARE(run(&b), 0);
    QVERIFY(a.result().upload_main_file.file != b.result().upload_main_file.file);
    QVERIFY(a.result().upload_sub_file.file != b.result().upload_sub_file.file);
    // The first task's media is still what it hashed.
    QCOMPARE(fileMd5Hex(a.result().upload_main_file.file), a.result().upload_main_file.session_md5);
    QVERIFY(VideoProcessTool::isPreparedFile(a.result().upload_main_file.file));
}

void TestVideoProcessTool::startWhileRunningAndStopWhileIdleChangeNothing()
{
    VideoProcessTool tool;
    QSignalSpy completed(&tool, &VideoProcessTool::completed);
    // Nothing has been started, so there is no run to end and no signal may come.
    tool.stop();
    QCOMPARE(completed.size(), 0);
    tool.prepare(m_smallVideo, false, false, 1, 63);
    tool.start();
    // The second call must be ignored; a second run would show up as another end during the 100 ms
    // below.
    tool.start();
    QVERIFY(completed.wait(60000));
    QTest::qWait(100);
    QCOMPARE(completed.size(), 1);
    QCOMPARE(tool.error(), 0);
}

void TestVideoProcessTool::slowProbeLeavesTheWindowAnswering()
{
    // The media preparation reads the source with ffprobe before it
    // compresses; a probe of a second must not hold the window.
    const QString realProbe = QStandardPaths::findExecutable(QStringLiteral("ffprobe"));
    QVERIFY(!realProbe.isEmpty());
    FakeProgramFolder programs;
    // Notes the call in probes.txt, sleeps for a second, then hands over to the real ffprobe with
    // the same arguments, so the run still gets true answers.
    programs.install(QStringLiteral("ffprobe"), "echo run >> \"$(dirname \"$0\")/probes.txt\"\nsleep 1\nexec '"
                                                    + QFile::encodeName(realProbe) + "' \"$@\"\n");
    VideoProcessTool tool;
    tool.prepare(m_smallVideo, false, false, 1, 64);
    // The longest time the event loop went without running a 5 ms timer.
    QElapsedTimer clock;
    qint64 last = 0;
    qint64 longestStallMs = 0;
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    // Keeps the largest gap between two ticks: ticks at 5, 10 and 1010 ms give 1000. The wait at
    // the end of run() lets the timer fire again, so a stall just before the end counts too.
    connect(&tick, &QTimer::timeout, this, [&] {
        const qint64 now = clock.elapsed();
        longestStallMs = qMax(longestStallMs, now - last);
        last = now;
    });
    clock.start();
    tick.start(5);
    QElapsedTimer whole;
    whole.start();
    QCOMPARE(run(&tool), 0);
    tick.stop();
    // This and the next check prove that the slow probe really ran; without it a short stall would
    // mean nothing.
    QVERIFY(countedProbes(programs.path() + QStringLiteral("/probes.txt")).size() >= 1);
    QVERIFY2(whole.elapsed() >= 1000, "the slow probe did not run");
    // A probe waited for in this thread would give a gap of about 1000 ms, far above the limit.
    QVERIFY2(longestStallMs < 50, qPrintable(QStringLiteral("the window stalled for %1 ms").arg(longestStallMs)));
}

QTEST_GUILESS_MAIN(TestVideoProcessTool)
#include "tst_videoprocesstool.moc"
