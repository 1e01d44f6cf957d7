// The compression queue's rules without its window: pairing videos with
// subtitles by name, output names and clashes, the stored options and the
// job each task runs, down to its ffmpeg argument list.

#include "EncoderTestSupport.h"
#include "TestSupport.h"

#include "Media/CompressionIntake.h"
#include "Media/CompressionJobs.h"
#include "Media/HWCodecList.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using F = FFmpegContext;

namespace {

// Writes one file per name into the folder and returns the entries in the order given, not in
// directory order. The matching tests lean on that order, because the first candidate that
// qualifies wins. The body is one SRT cue whatever the suffix, so what the tests tell apart here
// is names, not contents.
QList<QFileInfo> candidatesNamed(const QString &dir, const QStringList &names)
{
    QList<QFileInfo> list;
    for (const QString &name : names)
        list.append(QFileInfo(writeTestFile(dir, name, "1\n00:00:00,000 --> 00:00:01,000\nx\n")));
    return list;
}

// Builds a task with a single video and subtitle pair and an output; the rest of the parameters
// keep their defaults. An empty subtitle stands for a video queued without one.
CompressionTask taskOf(const QString &video, const QString &subtitle, const QString &output)
{
    CompressionTask task;
    task.params.inputs = {qMakePair(video, subtitle)};
    task.params.outputFile = output;
    return task;
}

// Looks at the first occurrence of the option only. An absent option and one that ends the list
// both give an empty string, so comparing the result with "" is how the tests check that an option
// was left out.
QString valueAfter(const QStringList &arguments, const QString &option)
{
    const int at = arguments.indexOf(option);
    return at >= 0 && at + 1 < arguments.size() ? arguments.at(at + 1) : QString();
}

} // namespace

// Qt Test runs a slot whose name ends in "_data" before the slot it is named after, which is then
// called once per row. The two names must stay in step, or the QFETCH calls find no columns. Slots
// that touch the disk make their own temporary folder, so no test depends on files left by
// another.
class TestCompressionJobs : public QObject
{
    Q_OBJECT

private slots:
    void similarityRule_data();
    void similarityRule();
    void firstQualifyingCandidateWins();
    void subtitleCandidatesAreAssThenSrt();
    void videoFiltersCollectPairableVideos();
    void outputNames();
    void outputClashes_data();
    void outputClashes();
    void relativeOutputs_data();
    void relativeOutputs();
    void overlayFaults();
    void optionsRoundTrip();
    void optionsFromBrokenText_data();
    void optionsFromBrokenText();
    void jobArguments_data();
    void jobArguments();
    void preparedJobKnowsItsDuration();
};

// The share of matching characters has to be above 0.6, not equal to it. "Movie" against
// "Movie.en" is 5 of 8, 0.625, and pairs; against "Movie.chs" it is 5 of 9, 0.556, and does not.
// "abcyz" shares 3 of 5 with "abcde", exactly 0.6, and is refused, while "abcdz" with 4 of 5 is
// taken.
void TestCompressionJobs::similarityRule_data()
{
    QTest::addColumn<QString>("video");
    QTest::addColumn<QStringList>("candidates");
    QTest::addColumn<QString>("paired"); // file name, empty for none

    QTest::newRow("same name") << "Movie.mkv" << QStringList{"Movie.srt"} << "Movie.srt";
    QTest::newRow("language tag 0.625 pairs") << "Movie.mkv" << QStringList{"Movie.en.srt"} << "Movie.en.srt";
    QTest::newRow("longer tag 0.556 does not") << "Movie.mkv" << QStringList{"Movie.chs.srt"} << "";
    QTest::newRow("exactly 0.6 does not") << "abcde.mp4" << QStringList{"abcyz.srt"} << "";
    QTest::newRow("0.8 pairs") << "abcde.mp4" << QStringList{"abcdz.srt"} << "abcdz.srt";
    QTest::newRow("divisor is the candidate") << "Movie.mkv" << QStringList{"M.srt"} << "";
    // QFileInfo sees ".srt" as a suffix with an empty base name, so there are no characters to
    // compare and nothing to form a ratio from.
    QTest::newRow("empty base name never") << "a.mp4" << QStringList{".srt"} << "";
    // The list is searched in order and the search ends at the first name over the limit.
    // "Movie.chs.srt" fails with 0.556, "Movie.en.srt" passes with 0.625, and the perfect
    // "Movie.srt" behind it is not considered.
    QTest::newRow("skips to the first that qualifies")
        << "Movie.mkv" << QStringList{"Other.srt", "Movie.chs.srt", "Movie.en.srt", "Movie.srt"} << "Movie.en.srt";
}

void TestCompressionJobs::similarityRule()
{
    QFETCH(QString, video);
    QFETCH(QStringList, candidates);
    QFETCH(QString, paired);
    QTemporaryDir dir;
    QList<QFileInfo> list = candidatesNamed(dir.path(), candidates);
    // Remembered beforehand because takeMatch removes the entry it returns from the caller's list.
    const int before = list.size();
    // The video itself is not created on disk; the rule works on its name alone.
    const QString match = CompressionIntake::takeMatch(QDir(dir.path()).filePath(video), list);
    QCOMPARE(QFileInfo(match).fileName(), paired);
    if (!paired.isEmpty()) {
        QCOMPARE(match, QDir::toNativeSeparators(QDir(dir.path()).filePath(paired)));
        QCOMPARE(list.size(), before - 1); // taken out: paired at most once
    } else {
        QCOMPARE(list.size(), before);
    }
}

// Shows what "first wins" costs with numbered episodes. "Ep01" and "Ep02" share 3 of 4 characters,
// 0.75, so the first video takes the other's subtitle because it stands first in the list. The
// second video gets what is left, and the third finds the list empty.
void TestCompressionJobs::firstQualifyingCandidateWins()
{
    QTemporaryDir dir;
    QList<QFileInfo> list = candidatesNamed(dir.path(), {"Ep02.srt", "Ep01.srt"});
    QCOMPARE(QFileInfo(CompressionIntake::takeMatch(dir.filePath("Ep01.mp4"), list)).fileName(), QString("Ep02.srt"));
    QCOMPARE(QFileInfo(CompressionIntake::takeMatch(dir.filePath("Ep02.mp4"), list)).fileName(), QString("Ep01.srt"));
    QVERIFY(CompressionIntake::takeMatch(dir.filePath("Ep03.mp4"), list).isEmpty());
}

// The folder is searched with its subfolders, and the suffix is matched without regard to case, so
// "sub/e.ASS" is found. The ASS files come before the SRT files even across folders: "e.ASS" from
// the subfolder precedes "b.srt" from the top one. Since takeMatch prefers earlier entries, this
// order gives ASS subtitles the first chance.
void TestCompressionJobs::subtitleCandidatesAreAssThenSrt()
{
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkpath("sub"));
    candidatesNamed(dir.path(), {"b.srt", "a.ass", "c.ssa", "d.txt"});
    candidatesNamed(dir.filePath("sub"), {"e.ASS", "f.srt"});
    QStringList names;
    for (const QFileInfo &info : CompressionIntake::subtitleCandidates(dir.path()))
        names << info.fileName();
    // ".ssa" is no pairing candidate for a video.
    QCOMPARE(names, (QStringList{"a.ass", "e.ASS", "b.srt", "f.srt"}));
}

// Pins the size and both ends of the filter list, so adding or dropping a video format means
// changing the count here as well.
void TestCompressionJobs::videoFiltersCollectPairableVideos()
{
    const QStringList filters = CompressionIntake::videoFileFilters();
    QCOMPARE(filters.size(), 63);
    QCOMPARE(filters.first(), QString("*.asf"));
    QCOMPARE(filters.last(), QString("*.xlmv"));
    QTemporaryDir dir;
    candidatesNamed(dir.path(), {"a.MKV", "b.mp4", "c.srt", "d.webm"});
    QStringList names;
    for (const QFileInfo &info : CompressionIntake::videoCandidates(dir.path()))
        names << info.fileName();
    // Sorted so that the comparison does not depend on the order in which the folder search yields
    // the files.
    names.sort();
    QCOMPARE(names, (QStringList{"a.MKV", "b.mp4", "d.webm"}));
}

// The two helpers cut at different dots. outputFileFor drops only the last suffix, so
// "Movie.en.srt" keeps ".en" in its output name; fileNameNoSuffix cuts at the first dot of the
// file name and leaves "Movie". Both keep the folder.
void TestCompressionJobs::outputNames()
{
    QCOMPARE(CompressionIntake::outputFileFor("/a/b/Movie.mkv"), QString("/a/b/Movie_compressed.mp4"));
    QCOMPARE(CompressionIntake::outputFileFor("/a/b/Movie.en.srt"), QString("/a/b/Movie.en_compressed.mp4"));
    QCOMPARE(CompressionIntake::fileNameNoSuffix("/a/b/Movie.en.srt"), QString("/a/b/Movie"));
}

// Row numbers in the expected faults count from 1, as the tasks are listed. A clash can be between
// two outputs, or between one task's output and a file that another task still has to read, be it
// video or subtitle.
void TestCompressionJobs::outputClashes_data()
{
    QTest::addColumn<QStringList>("files");     // made in the folder first
    QTest::addColumn<QStringList>("rows");      // "video|subtitle|output" per task, names in the folder
    QTest::addColumn<QStringList>("faultRows"); // the rows each fault names, as "a,b"

    QTest::newRow("distinct outputs") << QStringList{"A.mp4", "B.mp4"}
                                      << QStringList{"A.mp4||A_c.mp4", "B.mp4||B_c.mp4"} << QStringList{};
    QTest::newRow("one base name, two suffixes")
        << QStringList{"Movie.mkv", "Movie.mp4"}
        << QStringList{"Movie.mkv||Movie_compressed.mp4", "Movie.mp4||Movie_compressed.mp4"} << QStringList{"1,2"};
    QTest::newRow("output is a queued video")
        << QStringList{"X.mp4", "X_compressed.mp4"}
        << QStringList{"X.mp4||X_compressed.mp4", "X_compressed.mp4||X_compressed_compressed.mp4"}
        << QStringList{"1,2"};
    // The second task would write over the subtitle of the first, so the fault has to name both
    // rows.
    QTest::newRow("output is a queued subtitle")
        << QStringList{"A.mp4", "A.srt", "B.mp4"} << QStringList{"A.mp4|A.srt|A_c.mp4", "B.mp4||A.srt"}
        << QStringList{"2,1"};
    QTest::newRow("spelled with ./") << QStringList{"A.mp4", "B.mp4"}
                                     << QStringList{"A.mp4||out.mp4", "B.mp4||./out.mp4"} << QStringList{"1,2"};
    QTest::newRow("own video is the engine's refusal")
        << QStringList{"A.mp4"} << QStringList{"A.mp4||A.mp4"} << QStringList{"1,1"};
}

void TestCompressionJobs::outputClashes()
{
    QFETCH(QStringList, files);
    QFETCH(QStringList, rows);
    QFETCH(QStringList, faultRows);
    QTemporaryDir dir;
    for (const QString &name : files)
        writeTestFile(dir.path(), name, "x");
    // An empty field stays empty; joined to the folder, a missing subtitle would turn into the
    // folder's own path. Plain joining also leaves "./out.mp4" as typed, so the comparison under
    // test has to see through the spelling itself.
    const auto at = [&dir](const QString &name) { return name.isEmpty() ? QString() : dir.path() + '/' + name; };
    QList<CompressionTask> tasks;
    for (const QString &row : rows) {
        // split keeps empty parts, so "A.mp4||A_c.mp4" gives three fields with an empty subtitle
        // in the middle.
        const QStringList fields = row.split('|');
        tasks << taskOf(at(fields.at(0)), at(fields.at(1)), at(fields.at(2)));
    }
    const QStringList faults = CompressionJobs::outputClashes(tasks);
    // Has to come before the loop: a failed QCOMPARE leaves the function, so faultRows.at(i) below
    // stays within range.
    QCOMPARE(faults.size(), faultRows.size());
    for (int i = 0; i < faults.size(); ++i) {
        const QStringList named = faultRows.at(i).split(',');
        for (const QString &number : named)
            QVERIFY2(faults.at(i).contains(number), qPrintable(faults.at(i)));
    }
}

// Relative outputs are taken from the video's folder, not from the program's working directory,
// and the result is tidied: "/v/in" with "../x/out.mp4" becomes "/v/x/out.mp4". An empty output
// must stay empty, since joining it would name the folder. Without a video there is no folder to
// start from and the text is returned as typed.
void TestCompressionJobs::relativeOutputs_data()
{
    QTest::addColumn<QString>("output");
    QTest::addColumn<QString>("video");
    QTest::addColumn<QString>("resolved");

    QTest::newRow("name alone") << "out.mp4" << "/v/in/a.mkv" << "/v/in/out.mp4";
    QTest::newRow("up a folder") << "../x/out.mp4" << "/v/in/a.mkv" << "/v/x/out.mp4";
    QTest::newRow("absolute stays") << "/o/out.mp4" << "/v/in/a.mkv" << "/o/out.mp4";
    QTest::newRow("empty stays") << "" << "/v/in/a.mkv" << "";
    QTest::newRow("no video: as typed") << "out.mp4" << "" << "out.mp4";
}

void TestCompressionJobs::relativeOutputs()
{
    QFETCH(QString, output);
    QFETCH(QString, video);
    QFETCH(QString, resolved);
    QCOMPARE(CompressionJobs::resolvedOutput(output, video), resolved);
}

// An empty string means no fault. One watermark is carried through the steps, so their order
// matters: switched off, on without a picture, then with an unreadable, a missing, a folder and
// finally a readable picture.
void TestCompressionJobs::overlayFaults()
{
    QTemporaryDir dir;
    F::Watermark watermark;
    QVERIFY(CompressionJobs::overlayFault(watermark).isEmpty()); // off: no picture needed
    watermark.enabled = true;
    QVERIFY(!CompressionJobs::overlayFault(watermark).isEmpty());
    watermark.imageFile = writeTestFile(dir.path(), "broken.png", "not a picture");
    QVERIFY(CompressionJobs::overlayFault(watermark).contains("broken.png"));
    // Missing, or a folder: said as such, not as Qt's "Unknown error".
    watermark.imageFile = dir.filePath("missing.png");
    QCOMPARE(CompressionJobs::overlayFault(watermark),
             QStringLiteral("The watermark picture \"%1\" does not exist.").arg(QDir::toNativeSeparators(watermark.imageFile)));
    watermark.imageFile = dir.path();
    QCOMPARE(CompressionJobs::overlayFault(watermark),
             QStringLiteral("The watermark picture \"%1\" is not a file.").arg(QDir::toNativeSeparators(dir.path())));
    // QImage can be filled and saved without a GUI application, which this test does not have. Its
    // pixels are uninitialised until fill is called.
    QImage picture(8, 8, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    watermark.imageFile = dir.filePath("logo.png");
    QVERIFY(picture.save(watermark.imageFile));
    QVERIFY(CompressionJobs::overlayFault(watermark).isEmpty());
}

// Sets values in one object, restores them into a fresh one and compares both the text and single
// fields.
void TestCompressionJobs::optionsRoundTrip()
{
    CompressionQueueOptions options;
    options.encodeMode = "2pass";
    options.crfValue = 30;
    options.keepBitRate = false;
    options.videoBitRate = "800";
    options.audioBitRate = "96";
    options.keepResolution = true;
    options.watermarkEnabled = true;
    options.extraArgs = "-tune film";
    options.useAvsEnabled = true;
    options.adEnabled = true;
    const QByteArray json = options.toJson();
    QVERIFY(!json.contains('\n')); // compact
    CompressionQueueOptions back;
    QVERIFY(back.fromJson(json));
    // Equal text alone would not notice an option that toJson leaves out, as it would be missing
    // on both sides. The field checks that follow cover that case for the options they name.
    QCOMPARE(back.toJson(), json);
    QCOMPARE(back.encodeMode, QString("2pass"));
    QCOMPARE(back.crfValue, 30);
    QCOMPARE(back.videoBitRate, QString("800"));
    QVERIFY(back.adEnabled && back.useAvsEnabled && back.watermarkEnabled && back.keepResolution);
    for (const QString name : {"abr", "gpu", "2pass", "crf"})
        QCOMPARE(CompressionQueueOptions::encodeModeName(CompressionQueueOptions::encodeModeOf(name)), name);
    QCOMPARE(CompressionQueueOptions::encodeModeOf("ABR"), -1); // case-sensitive
}

// Valid JSON is not enough to be applied: an empty object and an array are refused like broken
// text. A single known key is enough, though.
void TestCompressionJobs::optionsFromBrokenText_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<bool>("applied");
    QTest::newRow("empty") << QByteArray() << false;
    QTest::newRow("not json") << QByteArray("{encodeMode:") << false;
    QTest::newRow("empty object") << QByteArray("{}") << false;
    QTest::newRow("array") << QByteArray("[1]") << false;
    QTest::newRow("missing keys") << QByteArray("{\"crfValue\":5}") << true;
}

void TestCompressionJobs::optionsFromBrokenText()
{
    QFETCH(QByteArray, json);
    QFETCH(bool, applied);
    CompressionQueueOptions options;
    // Both starting values differ from what a missing key restores, an empty string and false, so
    // a refused text and an applied one leave different results.
    options.encodeMode = "crf";
    options.keepBitRate = true;
    QCOMPARE(options.fromJson(json), applied);
    // Untouched when refused; a missing key restores as false or empty.
    QCOMPARE(options.encodeMode, applied ? QString() : QString("crf"));
    QCOMPARE(options.keepBitRate, !applied);
}

// An empty cell means that the option must not appear in the list at all. In the rows that keep
// the source's rates, the rate cells only say that a rate is expected; the figure itself is taken
// from the probe, as an encoder meets its target only roughly.
void TestCompressionJobs::jobArguments_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("keep"); // bit rates and size from the source
    QTest::addColumn<QString>("hwaccel");
    QTest::addColumn<QString>("crf");
    QTest::addColumn<QString>("videoRate");
    QTest::addColumn<QString>("audioRate");
    QTest::addColumn<QString>("size"); // the frame the filter graph pads to; empty: the source's, no scaling

    QTest::newRow("abr kept") << int(F::Abr) << true << "" << "" << "500k" << "128k" << "";
    QTest::newRow("abr given") << int(F::Abr) << false << "" << "" << "800k" << "96k" << "640:360";
    QTest::newRow("crf kept") << int(F::Crf) << true << "" << "28" << "" << "" << "";
    QTest::newRow("crf given") << int(F::Crf) << false << "" << "28" << "" << "" << "640:360";
    QTest::newRow("two pass given") << int(F::TwoPass) << false << "" << "" << "800k" << "96k" << "640:360";
    QTest::newRow("gpu kept") << int(F::Gpu) << true << "auto" << "" << "500k" << "128k" << "";
    QTest::newRow("gpu given") << int(F::Gpu) << false << "auto" << "" << "800k" << "96k" << "640:360";
}

// Runs the way from queue to command line: a real clip is probed, jobFor joins the task's files
// with the queue's settings, and generateArguments turns the job into a list. The flag "keep" is
// passed twice, for the bit rates and for the size.
void TestCompressionJobs::jobArguments()
{
    QFETCH(int, mode);
    QFETCH(bool, keep);
    QFETCH(QString, hwaccel);
    QFETCH(QString, crf);
    QFETCH(QString, videoRate);
    QFETCH(QString, audioRate);
    QFETCH(QString, size);
    QTemporaryDir dir;
    const QString clip = makeTestClip(dir.path(), "in.mp4",
                                      lavfiSources("320x240", 1, true)
                                          + QStringList{"-c:v", "libx264", "-b:v", "500k", "-c:a", "aac", "-b:a", "128k"});
    F::Params queue;
    queue.encodeMode = mode;
    // Set in every mode, so the rows without a CRF also prove that the value is left out when the
    // mode does not use it.
    queue.crf = 28;
    // Rates are in bits per second here and in kb/s in the list: 800000 becomes "800k". The rates
    // and the frame size differ from the clip's, which shows whether a value came from the queue
    // or from the source.
    queue.videoBitRate = 800000;
    queue.audioBitRate = 96000;
    queue.videoWidth = 640;
    queue.videoHeight = 360;
    queue.watermarks = {F::Watermark()};
    queue.extraArguments = QStringList{"-tune", "film"};
    const CompressionTask task = taskOf(clip, QString(), dir.filePath("out.mp4"));
    const F::MediaInfo probe = MediaTool::mediaInfo(clip);
    const F::Params job = CompressionJobs::jobFor(task.params, queue, keep, keep, probe);
    QCOMPARE(job.inputs, task.params.inputs);
    QCOMPARE(job.outputFile, task.params.outputFile);
    QCOMPARE(job.extraArguments, queue.extraArguments);
    const QStringList arguments = F::generateArguments(job);
    QVERIFY(!arguments.isEmpty());
    QCOMPARE(valueAfter(arguments, "-hwaccel"), hwaccel);
    QCOMPARE(valueAfter(arguments, "-crf"), crf);
    // The kept rates are the source's, in kb/s in the list.
    if (keep && !videoRate.isEmpty()) {
        // The division drops the remainder, so a probed 499999 would be expected as "499k".
        QCOMPARE(valueAfter(arguments, "-vb"), QString::number(probe.value(MediaTool::VideoBitRate).toInt() / 1000) + 'k');
        QCOMPARE(valueAfter(arguments, "-ab"), QString::number(probe.value(MediaTool::AudioBitRate).toInt() / 1000) + 'k');
        // Without this, a probe that reports no rate could pass, with "0k" on both sides.
        QVERIFY(probe.value(MediaTool::VideoBitRate).toInt() > 0);
    } else {
        QCOMPARE(valueAfter(arguments, "-vb"), videoRate);
        QCOMPARE(valueAfter(arguments, "-ab"), audioRate);
    }
    if (size.isEmpty())
        QVERIFY2(!arguments.join(' ').contains("pad="), qPrintable(arguments.join(' ')));
    else
        QVERIFY2(arguments.join(' ').contains("pad=" + size), qPrintable(arguments.join(' ')));
    QCOMPARE(arguments.mid(arguments.indexOf("-tune"), 2), (QStringList{"-tune", "film"}));
    if (mode == F::Gpu && HWCodecList::availableHWCodec(F::H264).isEmpty())
        QCOMPARE(valueAfter(arguments, "-vcodec"), QString("libx264")); // no hardware encoder here
    // This list is for the pass that only gathers statistics, so it ends in the null device
    // instead of the job's output file.
    if (mode == F::TwoPass)
        QCOMPARE(arguments.last(), QString("/dev/null"));
}

void TestCompressionJobs::preparedJobKnowsItsDuration()
{
    // The queue prepares each job once; the runner's duration then comes
    // from the prepared summary, not from a second probe of the file.
    QTemporaryDir dir;
    const QString clip = makeTestClip(dir.path(), "in.mp4", lavfiSources("320x240", 3, true));
    F::Params job = taskOf(clip, QString(), dir.filePath("out.mp4")).params;
    // The first range is 1000 ms long. An end of -1 means up to the end of the clip, so the second
    // runs from 2000 to about 3000 and the total is 2000 ms.
    job.timeRanges = {{0, 1000}, {2000, -1}};
    QVERIFY(F::prepare(job));
    // With the clip gone a second probe has nothing to read, so the right duration can only come
    // from the prepared summary.
    QVERIFY(QFile::remove(clip));
    // The tolerance is there because the encoded clip need not last exactly 3000 ms.
    QVERIFY2(qAbs(F::calDuration(job) - 2000) <= 100, qPrintable(QString::number(F::calDuration(job))));
    job.prepared = F::PreparedParams();
    QCOMPARE(F::calDuration(job), 0); // unprepared: probed, and the file is gone
}

// Starts the tests with a QCoreApplication, so no display is needed. The class is declared in a
// .cpp file, which is why the moc output has to be included after it.
QTEST_GUILESS_MAIN(TestCompressionJobs)
#include "tst_compressionjobs.moc"
