/*
 * Drives the stream extraction page through its widgets and compares what reaches the disk, the
 * log, the toasts and the buttons. Choosing a video starts a probe that answers later through
 * streamsListed; only then do the track list and duration belong to that file, and Start turns the
 * checked rows into files until runFinished reports success or failure. Tests therefore follow one
 * order: create the spy, trigger the action, wait for the signal, then inspect. Clips are made
 * once and shared, while outputs go to folders of their own. Where timing or failure matters,
 * small shell scripts stand in for ffmpeg and ffprobe.
 */
#include "../../../Utils/Media/EncoderTestSupport.h"
#include "TestSupport.h"
#include "ToastSupport.h"

#include "StartUp.h"
#include "VideoToolPage/Streams/VideoExtractPage.h"
#include "VideoToolPage/VideoToolRun.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QStandardPaths>
#include <QTextEdit>
#include <QThreadPool>
#include <QtTest>

#include <sys/stat.h>

namespace {

// Reads the combo box's model instead of its visible text, since the box shows one text while the
// model holds a row for each stream. Row order is the listing order, so the comparisons check
// order as well as wording.
QStringList labelsOf(VideoExtractPage &page)
{
    QStringList labels;
    const QAbstractItemModel *model = requireChild<QComboBox>(&page, QStringLiteral("trackComboBox"))->model();
    for (int row = 0; row < model->rowCount(); ++row)
        labels << model->index(row, 0).data().toString();
    return labels;
}

QString logOf(VideoExtractPage &page)
{
    return requireChild<QTextEdit>(&page, QStringLiteral("makingInfoOutput"))->toPlainText();
}

// Hidden files are included so that a leftover temporary file with a leading dot would also fail a
// comparison. Sorting by name makes the result comparable to a fixed list and, for up to ten
// streams of one video, puts the files in stream order.
QStringList filesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

// A probe answer of ffprobe's shape with one stream per codec name.
QByteArray probeAnswer(const QStringList &codecs, const char *duration)
{
    QByteArray streams;
    // The comma goes before each entry but the first, which keeps the JSON valid: {"flac", "opus"}
    // gives index 0, a comma, then index 1. The result holds no single quote, so a shell script
    // can echo it between single quotes.
    for (int i = 0; i < codecs.size(); ++i)
        streams += (i ? "," : "") + QStringLiteral(R"({"index":%1,"codec_type":"audio","codec_name":"%2"})")
                                        .arg(i)
                                        .arg(codecs.at(i))
                                        .toUtf8();
    return R"({"streams":[)" + streams + R"(],"format":{"duration":")" + duration + R"("}})";
}

} // namespace

// QtTest runs the private slots as tests and feeds a slot from its _data twin, one call for each
// row. The helpers below are not slots, so they are not run by themselves. The temporary folder
// lives as long as the test object, which keeps the shared clips valid for all tests; tests that
// need a file beside its video work on a copy.
class TestVideoExtractPage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void everyStreamToItsOwnFile();
    void timedTextBecomesSrt();
    void relativeFolderIsTheVideos();
    void refusals_data();
    void refusals();
    void stopLeavesNoFile();
    void programThatCannotStart();
    void onlyTheCurrentFilesAnswerCounts();
    void failedProbeEmptiesTheList();
    void probeStateAtStart_data();
    void probeStateAtStart();
    void progressStopsAtTheEnd();
    void fileDialogOffersVideoFiles();

private:
    // Goes through the button, as a user would. QPushButton::click() does nothing on a disabled
    // button, so a test that starts a second run also depends on the page having enabled it again.
    void start(VideoExtractPage &page)
    {
        requireChild<QPushButton>(&page, QStringLiteral("startExtractButton"))->click();
    }
    // Chooses a file and returns once its probe has answered, whether the probe succeeded or
    // failed. The spy is connected before setVideoPath so the signal can't be missed, and wait()
    // needs the answer to come later from the event loop, not from inside the call. A failed check
    // here leaves only this helper: the calling test is marked as failed but goes on.
    void listed(VideoExtractPage &page, const QString &path)
    {
        QSignalSpy spy(&page, &VideoExtractPage::streamsListed);
        page.setVideoPath(path);
        QVERIFY(spy.wait(30000));
        QCOMPARE(spy.last().first().toString(), path);
    }
    QTemporaryDir m_dir;
    QString m_mkv;
    QString m_mp4;
};

void TestVideoExtractPage::initTestCase()
{
    QVERIFY(m_dir.isValid());
    const QString srt = writeTestFile(m_dir.path(), "cues.srt", "1\n00:00:00,500 --> 00:00:01,500\nHello there\n\n");
    // Four inputs are mapped in order, which fixes the stream numbers the tests expect: 0 video, 1
    // and 2 audio, 3 subtitles. The metadata specifiers count audio streams only, so s:a:0 is
    // stream 1 (eng) and s:a:1 is stream 2 (jpn). The cue text is stored as ass.
    m_mkv = makeTestClip(m_dir.path(), "clip.mkv",
                         lavfiSources("160x120", 2, true)
                             + QStringList{"-f", "lavfi", "-i", "sine=frequency=700:duration=2", "-i", srt, "-map",
                                           "0",  "-map", "1",  "-map", "2", "-map", "3", "-c:v", "libx264", "-c:a",
                                           "aac", "-c:s", "ass", "-metadata:s:a:0", "language=eng",
                                           "-metadata:s:a:1", "language=jpn"});
    // Without a tone the subtitle file is input 1, so this clip has just video as stream 0 and
    // mov_text as stream 1. That is the subtitle codec whose extracted file gets a different
    // format.
    m_mp4 = makeTestClip(m_dir.path(), "film.mp4",
                         lavfiSources("160x120", 2, false)
                             + QStringList{"-i", srt, "-map", "0", "-map", "1", "-c:v", "libx264", "-c:s", "mov_text"});
}

void TestVideoExtractPage::everyStreamToItsOwnFile()
{
    QTemporaryDir out;
    VideoExtractPage page;
    listed(page, m_mkv);
    // The language stands between the parentheses and stays empty for streams without one; the MP4
    // clip of the next test reports "und" instead.
    QCOMPARE(labelsOf(page), (QStringList{"Stream:#0:():video:h264", "Stream:#1:(eng):audio:aac",
                                          "Stream:#2:(jpn):audio:aac", "Stream:#3:():subtitle:ass"}));
    QCOMPARE(page.durationMs(), probeMedia(m_mkv).durationMs);
    requireChild<QLineEdit>(&page, QStringLiteral("subtitleOutputEdit"))->setText(out.path());
    QSignalSpy finished(&page, &VideoExtractPage::runFinished);
    start(page);
    // Checked before the event loop runs again: the running state and the disabled button must be
    // in place when the click returns, otherwise a quick second click could start another run.
    QVERIFY(page.isRunning());
    QVERIFY(!requireChild<QPushButton>(&page, QStringLiteral("startExtractButton"))->isEnabled());
    QVERIFY(finished.wait(60000));
    QCOMPARE(finished.first().first().toBool(), true);
    QVERIFY2(logOf(page).endsWith("Process finished exitcode=0.Subtitle export success."), qPrintable(logOf(page)));
    QCOMPARE(filesIn(out.path()),
             (QStringList{"clip_stream#0.h264", "clip_stream#1.aac", "clip_stream#2.aac", "clip_stream#3.ass"}));
    // Only the first three files are probed for their codec. The subtitle file is checked by its
    // text further down, which also shows that the cue survived.
    const QStringList codecs{"h264", "aac", "aac"};
    for (int i = 0; i < codecs.size(); ++i) {
        const QString file = QDir(out.path()).filePath(filesIn(out.path()).at(i));
        // The csv writer with p=0 leaves out the section name, so the output is the bare codec
        // name and, once trimmed, can be compared directly. The index works for both lists because
        // the sorted file names follow the stream numbers.
        const ToolRun probe = runTool("ffprobe", {"-v", "error", "-show_entries", "stream=codec_name", "-of", "csv=p=0", file});
        QCOMPARE(QString::fromUtf8(probe.output).trimmed(), codecs.at(i));
    }
    QFile ass(QDir(out.path()).filePath("clip_stream#3.ass"));
    QVERIFY(ass.open(QIODevice::ReadOnly));
    QVERIFY(ass.readAll().contains("Hello there"));
    QVERIFY(requireChild<QPushButton>(&page, QStringLiteral("startExtractButton"))->isEnabled());
}

void TestVideoExtractPage::timedTextBecomesSrt()
{
    QTemporaryDir out;
    VideoExtractPage page;
    listed(page, m_mp4);
    // The label names the codec in the container, mov_text, while the file written for it must be
    // .srt. Checking the cue's times as well as its words shows that the text was converted with
    // its timing kept.
    QCOMPARE(labelsOf(page), (QStringList{"Stream:#0:(und):video:h264", "Stream:#1:(und):subtitle:mov_text"}));
    requireChild<QLineEdit>(&page, QStringLiteral("subtitleOutputEdit"))->setText(out.path());
    QSignalSpy finished(&page, &VideoExtractPage::runFinished);
    start(page);
    QVERIFY(finished.wait(60000));
    QCOMPARE(filesIn(out.path()), (QStringList{"film_stream#0.h264", "film_stream#1.srt"}));
    QFile srt(QDir(out.path()).filePath("film_stream#1.srt"));
    QVERIFY(srt.open(QIODevice::ReadOnly));
    const QByteArray text = srt.readAll();
    QVERIFY2(text.contains("00:00:00,500 --> 00:00:01,500") && text.contains("Hello there"), text.constData());
}

void TestVideoExtractPage::relativeFolderIsTheVideos()
{
    QTemporaryDir work;
    const QString video = QDir(work.path()).filePath("clip.mp4");
    // The clip is copied into a folder of its own because the output lands beside the video; using
    // the shared clip would put files into the folder the other tests use.
    QVERIFY(QFile::copy(m_mp4, video));
    QVERIFY(QDir(work.path()).mkdir("streams"));
    VideoExtractPage page;
    listed(page, video);
    // Only the subtitle stream.
    auto *model = qobject_cast<QStandardItemModel *>(requireChild<QComboBox>(&page, QStringLiteral("trackComboBox"))->model());
    // Unchecking row 0 leaves stream 1 alone. The expected name is still clip_stream#1.srt: the
    // number is the stream's index in the video, not its position among the checked rows.
    model->item(0)->setCheckState(Qt::Unchecked);
    // A relative folder is resolved against the video's folder and not the working directory of
    // the process, so "streams" must mean the subfolder made above.
    requireChild<QLineEdit>(&page, QStringLiteral("subtitleOutputEdit"))->setText("streams");
    QSignalSpy finished(&page, &VideoExtractPage::runFinished);
    start(page);
    QVERIFY(finished.wait(60000));
    QCOMPARE(filesIn(QDir(work.path()).filePath("streams")), QStringList{"clip_stream#1.srt"});
}

void TestVideoExtractPage::refusals_data()
{
    // The value "clip" is a marker for the shared MKV, since its path isn't a constant; other
    // values go into the field as they are. Each row breaks one condition and leaves the others
    // valid, so exactly one toast is expected.
    QTest::addColumn<QString>("video");
    QTest::addColumn<QString>("output");
    QTest::addColumn<bool>("selectAll");
    QTest::addColumn<QStringList>("toasts");
    QTest::newRow("no video") << "" << "/tmp" << true << QStringList{"video input file_path cann't be empty."};
    QTest::newRow("missing video") << "/nonexistent/a.mkv" << "/tmp" << true
                                   << QStringList{"video input file_path does not exist."};
    QTest::newRow("no output folder") << "clip" << "" << true
                                      << QStringList{"subtitle output input file_path cann't be empty."};
    QTest::newRow("output in a missing folder") << "clip" << "/nonexistent/out" << true
                                                << QStringList{"subtitle output input file_path is invalid."};
    QTest::newRow("nothing checked") << "clip" << "/tmp" << false << QStringList{"No stream selected."};
}

void TestVideoExtractPage::refusals()
{
    QFETCH(QString, video);
    QFETCH(QString, output);
    QFETCH(bool, selectAll);
    // Toasts outlive the page that raised them, so those of an earlier row are closed first;
    // otherwise toastTexts() would return them too.
    closeToasts();
    VideoExtractPage page;
    if (video == QLatin1String("clip")) {
        listed(page, m_mkv);
    } else {
        // Typed straight into the field, without a probe to wait for: the empty and the missing
        // path must be refused on the path alone.
        requireChild<QLineEdit>(&page, QStringLiteral("videoPathEdit"))->setText(video);
    }
    auto *all = requireChild<QCheckBox>(&page, QStringLiteral("selectAllCheckBox"));
    // One click is enough to uncheck all streams because the box starts checked.
    if (!selectAll)
        all->click();
    requireChild<QLineEdit>(&page, QStringLiteral("subtitleOutputEdit"))->setText(output);
    start(page);
    // A refusal happens within the click: no run begins, the reason appears as a toast, and the
    // log stays empty.
    QVERIFY(!page.isRunning());
    QTEST(toastTexts(), "toasts");
    QCOMPARE(logOf(page), QString());
}

// A stopped run says so, and neither the output nor its temporary file stays.
void TestVideoExtractPage::stopLeavesNoFile()
{
    FakeProgramFolder fakes;
    // Writes its output (the last argument), reports progress, then waits.
    fakes.install("ffmpeg", "for last; do :; done\necho partial > \"$last\"\n"
                            "printf 'frame=1 fps=0 q=0 size=1kB time=00:00:01.00 bitrate=1 speed=1x\\n' >&2\n"
                            "exec sleep 60\n");
    QTemporaryDir out;
    VideoExtractPage page;
    listed(page, m_mkv);
    requireChild<QLineEdit>(&page, QStringLiteral("subtitleOutputEdit"))->setText(out.path());
    QSignalSpy finished(&page, &VideoExtractPage::runFinished);
    start(page);
    // The script reports one second, which is 1000 ms, so the percentage is 1000 * 100 / duration;
    // a clip of 2000 ms would give 50.00%. Taking the duration from the page keeps the expected
    // line right whatever length the container reports.
    const QString progress = QStringLiteral("Current Time=00:00:01.000 Total Time=%1 Percent=%2%")
                                 .arg(QTime(0, 0).addMSecs(page.durationMs()).toString("hh:mm:ss.zzz"))
                                 .arg(100000.0f / float(page.durationMs()), 0, 'f', 2);
    // Waiting for the progress line proves that the script has already written its file, because
    // it prints only afterwards. Stopping earlier could pass without there being anything to
    // remove.
    QTRY_VERIFY2_WITH_TIMEOUT(logOf(page).contains(progress), qPrintable(logOf(page)), 30000);
    QCOMPARE(filesIn(out.path()).size(), 1); // the temporary file being written
    requireChild<QPushButton>(&page, QStringLiteral("stopMakingButton"))->click();
    QVERIFY(finished.wait(30000));
    QCOMPARE(finished.first().first().toBool(), false);
    QVERIFY2(logOf(page).endsWith("Subtitle export cancel."), qPrintable(logOf(page)));
    QCOMPARE(filesIn(out.path()), QStringList());
    QVERIFY(requireChild<QPushButton>(&page, QStringLiteral("startExtractButton"))->isEnabled());
}

void TestVideoExtractPage::programThatCannotStart()
{
    FakeProgramFolder fakes;
    // Found on PATH, but its interpreter is not there: the start fails.
    fakes.install("ffmpeg", "exit 0\n");
    writeTestFile(fakes.path(), "ffmpeg", "#!/nonexistent/interpreter\n");
    QTemporaryDir out;
    VideoExtractPage page;
    listed(page, m_mkv);
    requireChild<QLineEdit>(&page, QStringLiteral("subtitleOutputEdit"))->setText(out.path());
    QSignalSpy finished(&page, &VideoExtractPage::runFinished);
    start(page);
    // A start that fails must still end in runFinished with false. Without that signal the page
    // would stay in its running state with Start disabled.
    QVERIFY(finished.wait(30000));
    QCOMPARE(finished.first().first().toBool(), false);
    QVERIFY(!page.isRunning());
    QVERIFY(requireChild<QPushButton>(&page, QStringLiteral("startExtractButton"))->isEnabled());
    const QString log = logOf(page);
    QVERIFY2(log.contains("Subtitle export failed.\nffmpeg could not be started: "), qPrintable(log));
    QCOMPARE(filesIn(out.path()), QStringList());
}

// Two files chosen quickly, the first one's probe answering last: only the
// second file's streams and duration are listed.
void TestVideoExtractPage::onlyTheCurrentFilesAnswerCounts()
{
    FakeProgramFolder fakes;
    // The script picks its answer by the last argument, the media path. The slow file answers a
    // second late with three streams and 9 s, the other at once with one stream and 4 s, so a late
    // answer that got through would change both the labels and the duration.
    fakes.install("ffprobe", "for last; do :; done\ncase \"$last\" in\n"
                             "*slow*) sleep 1; echo '" + probeAnswer({"flac", "opus", "mp3"}, "9.000") + "' ;;\n"
                             "*) echo '" + probeAnswer({"vorbis"}, "4.000") + "' ;;\nesac\n");
    const QString slow = writeTestFile(m_dir.path(), "slow.mka", "x");
    const QString fast = writeTestFile(m_dir.path(), "fast.mka", "x");
    VideoExtractPage page;
    QSignalSpy spy(&page, &VideoExtractPage::streamsListed);
    page.setVideoPath(slow);
    page.setVideoPath(fast);
    QVERIFY(spy.wait(30000));
    // The first signal alone proves little, as the slow probe is still running then. Waiting for
    // the pool and delivering the posted events gives its answer the chance to arrive before the
    // count is checked.
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::sendPostedEvents();
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.first().first().toString(), fast);
    QCOMPARE(labelsOf(page), QStringList{"Stream:#0:():audio:vorbis"});
    QCOMPARE(page.durationMs(), 4000);
}

// Real ffprobe prints "{ }" and exits 1 for a file that is no media: the
// list of the file before goes, and the red line names the file and why.
void TestVideoExtractPage::failedProbeEmptiesTheList()
{
    VideoExtractPage page;
    listed(page, m_mkv);
    QCOMPARE(labelsOf(page).size(), 4);
    const QString text = writeTestFile(m_dir.path(), "notes.mp4", "These are notes, not a video.\n");
    // The helper works here too because streamsListed is also emitted for a failed probe, with the
    // path of the failed file. The four rows and the duration of the clip before must both be
    // gone.
    listed(page, text);
    QCOMPARE(labelsOf(page), QStringList());
    QCOMPARE(page.durationMs(), 0);
    QVERIFY2(logOf(page).contains(QStringLiteral("The streams of %1 could not be read: ffprobe found no media stream "
                                                 "in it: it is no media file, or it is damaged.")
                                      .arg(text)),
             qPrintable(logOf(page)));
}

void TestVideoExtractPage::probeStateAtStart_data()
{
    // The two expectations together choose the path through the test. No toast means the run
    // starts at once; a toast without a red line means Start is refused now and works after the
    // listing; a toast with a red line means the file can't be run at all.
    QTest::addColumn<QString>("state");
    QTest::addColumn<QStringList>("toasts");
    QTest::addColumn<QString>("redLine");
    const QStringList none;
    // After a run on clip.mkv, the file of the row is put into the field.
    QTest::newRow("browsed") << "browsed" << none << QString();
    QTest::newRow("typed, Return") << "typed" << none << QString();
    QTest::newRow("typed, Start at once")
        << "typed, no Return"
        << QStringList{"The streams of this file are still being read; start again once they are listed."} << QString();
    QTest::newRow("probe pending")
        << "pending" << QStringList{"The streams of this file are still being read; start again once they are listed."}
        << QString();
    QTest::newRow("text file") << "text file"
                               << QStringList{"The streams of this file could not be read: ffprobe found no media stream "
                                              "in it: it is no media file, or it is damaged."}
                               << "ffprobe found no media stream in it";
    QTest::newRow("FIFO") << "FIFO"
                          << QStringList{"The streams of this file could not be read: it is not a regular file (a "
                                         "folder, a pipe or a device)."}
                          << "it is not a regular file";
}

// Start runs only the list of the file in the field: a second file, browsed
// or typed, never runs with the first one's streams, name or length.
void TestVideoExtractPage::probeStateAtStart()
{
    QFETCH(QString, state);
    QFETCH(QStringList, toasts);
    QFETCH(QString, redLine);
    QTemporaryDir work;
    const QString first = QDir(work.path()).filePath("c1.mkv");
    QVERIFY(QFile::copy(m_mkv, first));
    QString second = QDir(work.path()).filePath("c3.mp4");
    QVERIFY(QFile::copy(m_mp4, second));
    if (state == QLatin1String("text file"))
        second = writeTestFile(work.path(), "c3.txt", "These are notes, not a video.\n");
    if (state == QLatin1String("FIFO")) {
        second = QDir(work.path()).filePath("c3.pipe");
        // A FIFO exists and has a name like a file, but opening it for reading normally blocks
        // until a writer appears. It has to be refused by its type.
        QCOMPARE(::mkfifo(QFile::encodeName(second).constData(), 0600), 0);
    }
    QTemporaryDir out;
    closeToasts();
    VideoExtractPage page;
    auto *edit = requireChild<QLineEdit>(&page, QStringLiteral("videoPathEdit"));
    auto *folder = requireChild<QLineEdit>(&page, QStringLiteral("subtitleOutputEdit"));
    QSignalSpy finished(&page, &VideoExtractPage::runFinished);
    listed(page, first);
    folder->setText(out.path());
    // The first run leaves four c1_ files and a page full of the first file's data, which is the
    // state that a second file could wrongly inherit.
    start(page);
    QVERIFY(finished.wait(60000));
    QCOMPARE(filesIn(out.path()).size(), 4);

    // Declared outside the branch so that the fake folder lasts until the end of the test; inside
    // it, the folder would be destroyed before the second probe starts.
    std::unique_ptr<FakeProgramFolder> slow;
    if (state == QLatin1String("pending")) {
        // The real ffprobe, a while late.
        const QByteArray real = QFile::encodeName(QStandardPaths::findExecutable("ffprobe"));
        QVERIFY(!real.isEmpty());
        slow = std::make_unique<FakeProgramFolder>();
        slow->install("ffprobe", "sleep 2\nexec '" + real + "' \"$@\"\n");
    }
    QSignalSpy listedSpy(&page, &VideoExtractPage::streamsListed);
    if (state == QLatin1String("typed") || state == QLatin1String("typed, no Return")) {
        edit->clear();
        // Key clicks change the text as typing does. Without Return the test doesn't wait for a
        // listing, so Start meets a field whose file has not been listed yet.
        QTest::keyClicks(edit, second);
        if (state == QLatin1String("typed"))
            QTest::keyClick(edit, Qt::Key_Return);
    } else {
        page.setVideoPath(second);
    }
    if (state != QLatin1String("pending") && state != QLatin1String("typed, no Return"))
        QVERIFY(listedSpy.wait(30000));
    // Set again so that the output folder is certain, whatever choosing the second file did to the
    // field.
    folder->setText(out.path());
    const QStringList before = filesIn(out.path());
    start(page);
    QCOMPARE(toastTexts(), toasts);
    if (!redLine.isEmpty())
        QVERIFY2(logOf(page).contains(second) && logOf(page).contains(redLine), qPrintable(logOf(page)));
    if (!toasts.isEmpty()) {
        QVERIFY(!page.isRunning());
        QCOMPARE(filesIn(out.path()), before);
        if (redLine.isEmpty()) {
            // Once listed, the same Start runs the new file.
            QVERIFY(listedSpy.wait(30000));
            closeToasts();
            start(page);
        }
    }
    if (redLine.isEmpty()) {
        QVERIFY(finished.wait(60000));
        // The spy has also recorded the first run, so the result of the second one is the last
        // entry.
        QCOMPARE(finished.last().first().toBool(), true);
        QCOMPARE(filesIn(out.path()).filter("c3_"), (QStringList{"c3_stream#0.h264", "c3_stream#1.srt"}));
        QVERIFY2(logOf(page).contains(QStringLiteral("-i %1 ").arg(second)), qPrintable(logOf(page)));
    }
    // Checked for every row: neither a refusal nor a second run may remove or rename the first
    // file's outputs.
    QCOMPARE(filesIn(out.path()).filter("c1_").size(), 4);
}

// The video file filter holds the patterns of the video files ffmpeg reads
// here, then every file; no other kind of file.
void TestVideoExtractPage::fileDialogOffersVideoFiles()
{
    // Without the translation, translate() returns the key itself, which has no ";;" and would
    // split into one part instead of two.
    StartUp::installTranslations(*qApp);
    const QStringList filters = QCoreApplication::translate("Application", "VideoFileFilter").split(";;");
    QCOMPARE(filters.size(), 2);
    // Takes what lies between the first opening and the next closing parenthesis: "Video (*.mp4
    // *.mkv)" becomes "*.mp4" and "*.mkv". The wording before the parenthesis isn't checked.
    const auto patterns = [](const QString &filter) {
        return filter.section('(', 1).section(')', 0, 0).split(' ');
    };
    QCOMPARE(patterns(filters.at(0)), (QStringList{"*.mp4", "*.mkv", "*.avi", "*.wmv", "*.mpg", "*.mpeg", "*.ts",
                                                   "*.mov", "*.flv", "*.rm", "*.rmvb", "*.swf"}));
    QCOMPARE(patterns(filters.at(1)), QStringList{"*.*"});
}

// ffmpeg's last time may pass the container's duration by a frame; the
// percentage stops at 100.
void TestVideoExtractPage::progressStopsAtTheEnd()
{
    // 6085 of 6080 ms would be 100.08%. Only the percentage is capped; the current time is shown
    // as it is, past the total.
    QCOMPARE(VideoToolRun::progressText(6085, 6080),
             QStringLiteral("Current Time=00:00:06.085 Total Time=00:00:06.080 Percent=100.00%"));
    QCOMPARE(VideoToolRun::progressText(3040, 6080),
             QStringLiteral("Current Time=00:00:03.040 Total Time=00:00:06.080 Percent=50.00%"));
}

// The generated .moc is included because the Q_OBJECT class is declared in a .cpp file; without it
// the meta-object would be undefined at link time.
QTEST_MAIN(TestVideoExtractPage)
#include "tst_videoextractpage.moc"
