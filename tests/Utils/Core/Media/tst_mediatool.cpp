/*
 * Checks how media files are probed with ffprobe and how ffmpeg runs are started, followed and
 * stopped. Real clips are generated once in initTestCase and cover the path through the actual
 * programs. For answers and timings that real programs can't be made to give on demand,
 * installFake puts a shell script of the same name first in PATH, and removeFakes restores the
 * saved PATH. PATH is state shared by the whole process, so a test that installs a fake has to
 * take it away again before the next one runs. The size and duration calculations are tested
 * without starting a process.
 */
#include "Core/Common.h"
#include "Core/MediaTool.h"
#include "Core/ProgramLocator.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using Info = QMap<MediaTool::KnownAttribute, QVariant>;

namespace {

// Generates a clip from ffmpeg's own synthetic sources, so no media files have to be stored. The
// "-y" option keeps ffmpeg from asking about an existing file, and "-v error" keeps it quiet.
bool makeClip(const QString &path, const QStringList &arguments)
{
    QProcess ffmpeg;
    ffmpeg.start(ProgramLocator::find(QStringLiteral("ffmpeg")),
                 QStringList{QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-y")} + arguments
                     + QStringList{path});
    // A program that doesn't start or takes over a minute also gives false, and the exit code is
    // looked at only once the process has finished.
    return ffmpeg.waitForFinished(60000) && ffmpeg.exitCode() == 0;
}

} // namespace

class TestMediaTool : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void realClips_data();
    void realClips();
    void namesThatLookLikeOptions_data();
    void namesThatLookLikeOptions();
    void probeAnswers_data();
    void probeAnswers();
    void frameSizeForSar_data();
    void frameSizeForSar();
    void expectedDuration_data();
    void expectedDuration();
    void progressFromStderr_data();
    void progressFromStderr();
    void realEncodeProgress();
    void stopKills();
    void asyncProbeDoesNotLeak();

private:
    // Puts a fake program of that name in front of PATH; it runs the script.
    void installFake(const QString &name, const QByteArray &script);
    // Restores PATH and leaves the scripts in place. They can't be found any more once their
    // folder is out of PATH.
    void removeFakes();

    // Holds the real clips, which later tests read, copy and encode from.
    QTemporaryDir m_dir;
    // Kept apart from the clips because this folder goes into PATH as a whole.
    QTemporaryDir m_fakes;
    QByteArray m_originalPath;
};

void TestMediaTool::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // Saved before any fake is installed. Every later change to PATH is built from this value, so
    // repeated installs don't pile up.
    m_originalPath = qgetenv("PATH");
    QVERIFY2(makeClip(m_dir.filePath(QStringLiteral("av.mp4")),
                      {QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                       QStringLiteral("testsrc=size=320x240:rate=25:duration=2"), QStringLiteral("-f"),
                       QStringLiteral("lavfi"), QStringLiteral("-i"), QStringLiteral("sine=frequency=440:duration=2"),
                       QStringLiteral("-c:v"), QStringLiteral("mpeg4"), QStringLiteral("-c:a"), QStringLiteral("aac"),
                       QStringLiteral("-shortest")}),
             "ffmpeg could not make the test clip");
    QVERIFY(makeClip(m_dir.filePath(QStringLiteral("audio.m4a")),
                     {QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                      QStringLiteral("sine=frequency=300:duration=1.5"), QStringLiteral("-c:a"), QStringLiteral("aac")}));
    // PAL frames with pixels wider than they are high: 720 * 16 / 15 = 768, and 768:576 is 4:3,
    // the display ratio expected in realClips.
    QVERIFY(makeClip(m_dir.filePath(QStringLiteral("pal.mkv")),
                     {QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                      QStringLiteral("testsrc=size=720x576:rate=25:duration=1"), QStringLiteral("-vf"),
                      QStringLiteral("setsar=16/15"), QStringLiteral("-c:v"), QStringLiteral("mpeg4")}));
}

void TestMediaTool::realClips_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("hasVideo");
    QTest::addColumn<bool>("hasAudio");
    QTest::addColumn<int>("durationMs");
    QTest::addColumn<QSize>("frame");
    QTest::addColumn<float>("sar");
    QTest::addColumn<QString>("dar");
    QTest::newRow("video and audio") << "av.mp4" << true << true << 2000 << QSize(320, 240) << 1.0f << "4:3";
    // The frame, sar and dar values of this row aren't compared, because realClips returns early
    // for a file without video.
    QTest::newRow("audio only") << "audio.m4a" << false << true << 1500 << QSize() << 0.0f << "";
    QTest::newRow("pal with 16:15 pixels") << "pal.mkv" << true << false << 1000 << QSize(720, 576) << 16.0f / 15.0f << "4:3";
}

void TestMediaTool::realClips()
{
    QFETCH(QString, file);
    QFETCH(bool, hasVideo);
    QFETCH(bool, hasAudio);
    QFETCH(int, durationMs);
    QFETCH(QSize, frame);
    QFETCH(float, sar);
    QFETCH(QString, dar);

    const Info info = MediaTool::mediaInfo(m_dir.filePath(file));
    QVERIFY(info.value(MediaTool::ProbeOutput).toString().contains(QLatin1String("\"streams\"")));
    QCOMPARE(info.value(MediaTool::HasVideo).toBool(), hasVideo);
    QCOMPARE(info.value(MediaTool::HasAudio).toBool(), hasAudio);
    // Encoders write whole frames and may pad the ends, so a clip is rarely exactly as long as
    // requested. 120 ms is allowed either way.
    QVERIFY2(qAbs(info.value(MediaTool::Duration).toInt() - durationMs) < 120,
             qPrintable(info.value(MediaTool::Duration).toString()));
    QVERIFY(!info.value(MediaTool::FormatName).toString().isEmpty());
    QVERIFY(info.value(MediaTool::BitRate).toInt() > 0);
    if (!hasVideo) {
        // Without a video stream these keys must be missing altogether, which lets callers tell
        // "no video" from a value of zero.
        for (auto key : {MediaTool::Width, MediaTool::Height, MediaTool::VariableFrameRate,
                         MediaTool::SampleAspectRatio, MediaTool::DisplayAspectRatio})
            QVERIFY(!info.contains(key));
        // With no video stream to state a rate, the video bit rate falls back to that of the whole
        // file.
        QCOMPARE(info.value(MediaTool::VideoBitRate), info.value(MediaTool::BitRate));
        QVERIFY(info.value(MediaTool::AudioBitRate).toInt() > 0);
        return;
    }
    QCOMPARE(QSize(info.value(MediaTool::Width).toInt(), info.value(MediaTool::Height).toInt()), frame);
    QVERIFY(qAbs(info.value(MediaTool::SampleAspectRatio).toFloat() - sar) < 0.001f);
    QCOMPARE(info.value(MediaTool::DisplayAspectRatio).toString(), dar);
    QCOMPARE(info.value(MediaTool::VariableFrameRate).toBool(), false);
    const QSize display = MediaTool::adjustFrameSizeForSar(frame, info.value(MediaTool::SampleAspectRatio).toFloat());
    // Display size from the pixel ratio matches the stated display aspect ratio.
    QCOMPARE(display.width() * 3, display.height() * 4);
}

void TestMediaTool::namesThatLookLikeOptions_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("leading dash") << "-clip.mp4";
    // Passed on as it stands, this name would make ffprobe print its version instead of reading
    // the file. In the next row "concat:" is the prefix of an ffmpeg protocol.
    QTest::newRow("an option itself") << "-version";
    QTest::newRow("protocol-like") << "concat:clip.mp4";
}

// Relative names reach ffprobe as absolute paths: a leading "-" is no option.
void TestMediaTool::namesThatLookLikeOptions()
{
    QFETCH(QString, name);
    // QFile::copy doesn't overwrite, so a leftover copy would make the next line fail.
    QFile::remove(m_dir.filePath(name));
    QVERIFY(QFile::copy(m_dir.filePath(QStringLiteral("av.mp4")), m_dir.filePath(name)));
    const QString previous = QDir::currentPath();
    // The name is relative, so it refers to the copy only while the clip folder is the current
    // one.
    QVERIFY(QDir::setCurrent(m_dir.path()));
    // A failed check returns from the function at once. The guard restores the current folder on
    // that path too.
    auto back = qScopeGuard([&] { QDir::setCurrent(previous); });
    const Info info = MediaTool::mediaInfo(name);
    QVERIFY2(info.value(MediaTool::HasVideo).toBool(), qPrintable(info.value(MediaTool::ProbeOutput).toString()));
    QVERIFY2(qAbs(info.value(MediaTool::Duration).toInt() - 2000) < 120,
             qPrintable(info.value(MediaTool::Duration).toString()));
}

void TestMediaTool::probeAnswers_data()
{
    QTest::addColumn<QByteArray>("json");
    // Keys and values are parallel lists: the value at index i is what the attribute at index i
    // must hold.
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<QVariantList>("values");
    using K = MediaTool::KnownAttribute;
    // The column stores plain integers, so the enum values are converted here and cast back in
    // probeAnswers.
    const auto keys = [](std::initializer_list<K> list) {
        QList<int> result;
        for (K key : list)
            result << int(key);
        return result;
    };
    // 12.3456 seconds are 12345.6 ms and are cut to 12345, not rounded up. The video rate is taken
    // from the file's 900, the audio rate falls back to 160000, and a missing pixel ratio counts
    // as 1.
    QTest::newRow("no bit rates in streams")
        << QByteArray(R"({"format":{"format_name":"x","duration":"12.3456","bit_rate":"900"},)"
                      R"("streams":[{"codec_type":"video","width":640,"height":360,"r_frame_rate":"25/1","avg_frame_rate":"25/1"},)"
                      R"({"codec_type":"audio"}]})")
        << keys({K::Duration, K::VideoBitRate, K::AudioBitRate, K::SampleAspectRatio, K::DisplayAspectRatio})
        << QVariantList{12345, 900, 160000, 1.0f, QString()};
    // ffprobe writes 0:1 when the pixel ratio is unknown. Used as a number it would be 0 and
    // shrink the width to nothing, so 1 is expected.
    QTest::newRow("unknown sar 0:1")
        << QByteArray(R"({"streams":[{"codec_type":"video","width":720,"height":480,"sample_aspect_ratio":"0:1"}]})")
        << keys({K::SampleAspectRatio, K::Width}) << QVariantList{1.0f, 720};
    // A division by zero must not reach the result, so this ratio counts as 1 as well.
    QTest::newRow("zero denominator")
        << QByteArray(R"({"streams":[{"codec_type":"video","width":720,"height":480,"sample_aspect_ratio":"8:0"}]})")
        << keys({K::SampleAspectRatio}) << QVariantList{1.0f};
    // The denominator is about 1.4e42, more than the largest float of about 3.4e38. Such a ratio
    // has no usable value and becomes 1.
    QTest::newRow("denominator beyond float")
        << QByteArray(R"({"streams":[{"codec_type":"video","sample_aspect_ratio":"1e30:1444444444444444444444444444444444444444444"}]})")
        << keys({K::SampleAspectRatio}) << QVariantList{1.0f};
    // 100:99 is about 1.0101, close enough to square pixels to be reported as exactly 1.
    QTest::newRow("near one") << QByteArray(R"({"streams":[{"codec_type":"video","sample_aspect_ratio":"100:99"}]})")
                              << keys({K::SampleAspectRatio}) << QVariantList{1.0f};
    // Width, height and bit rate come from the first stream, while the display ratio is that of
    // the second. The frame rate counts as variable because the second stream averages 29.97
    // against a stated 30, although the first one is steady.
    QTest::newRow("two video streams")
        << QByteArray(R"({"streams":[{"codec_type":"video","width":1920,"height":1080,"bit_rate":"5000","display_aspect_ratio":"16:9","r_frame_rate":"30/1","avg_frame_rate":"30/1"},)"
                      R"({"codec_type":"video","width":320,"height":240,"bit_rate":"100","display_aspect_ratio":"4:3","r_frame_rate":"30/1","avg_frame_rate":"2997/100"}]})")
        << keys({K::Width, K::Height, K::VideoBitRate, K::DisplayAspectRatio, K::VariableFrameRate})
        << QVariantList{1920, 1080, 5000, QStringLiteral("4:3"), true};
    // The rate of the first video stream, as the "fps" filter of a join takes it.
    QTest::newRow("frame rates")
        << QByteArray(R"({"streams":[{"codec_type":"video","r_frame_rate":"30000/1001","avg_frame_rate":"30000/1001"},)"
                      R"({"codec_type":"video","r_frame_rate":"25/1","avg_frame_rate":"25/1"}]})")
        << keys({K::FrameRate}) << QVariantList{QStringLiteral("30000/1001")};
    // A rate with denominator 1 is shortened, so "10/1" is reported as "10".
    QTest::newRow("whole rate")
        << QByteArray(R"({"streams":[{"codec_type":"video","r_frame_rate":"10/1","avg_frame_rate":"10/1"}]})")
        << keys({K::FrameRate}) << QVariantList{QStringLiteral("10")};
    // The stated rate of 1000 is far from the average of about 23.98, so the average is the one to
    // use.
    QTest::newRow("a fine time base of irregular frames")
        << QByteArray(R"({"streams":[{"codec_type":"video","r_frame_rate":"1000/1","avg_frame_rate":"24000/1001"}]})")
        << keys({K::FrameRate}) << QVariantList{QStringLiteral("24000/1001")};
    // 6250/251 is about 24.9, within half a percent of 25. A gap this small keeps the stated rate.
    QTest::newRow("slightly irregular keeps the stated rate")
        << QByteArray(R"({"streams":[{"codec_type":"video","r_frame_rate":"25/1","avg_frame_rate":"6250/251"}]})")
        << keys({K::FrameRate}) << QVariantList{QStringLiteral("25")};
    // 0/0 is no rate at all. The expected value is an invalid QVariant, which is what value()
    // returns for a missing key.
    QTest::newRow("a still picture states none")
        << QByteArray(R"({"streams":[{"codec_type":"video","r_frame_rate":"0/0","avg_frame_rate":"0/0"}]})")
        << keys({K::FrameRate}) << QVariantList{QVariant()};
    // Unreadable output still gives defaults for these keys rather than an error: empty text,
    // zeros, false, and the same 160000 for audio.
    QTest::newRow("not json") << QByteArray("garbage")
                              << keys({K::FormatName, K::Duration, K::BitRate, K::VideoBitRate, K::HasVideo, K::HasAudio, K::AudioBitRate})
                              << QVariantList{QString(), 0, 0, 0, false, false, 160000};
}

void TestMediaTool::probeAnswers()
{
    QFETCH(QByteArray, json);
    QFETCH(QList<int>, keys);
    QFETCH(QVariantList, values);
    const QString answer = m_fakes.filePath(QStringLiteral("answer.json"));
    QFile file(answer);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(json);
    file.close();
    // The fake ignores its arguments and prints the prepared answer. The path is quoted for the
    // shell in case the temporary folder has a space in its name.
    installFake(QStringLiteral("ffprobe"), "cat '" + answer.toUtf8() + "'\n");
    // The file needn't exist, since the script doesn't look at the name it is given.
    const Info info = MediaTool::mediaInfo(QStringLiteral("/any/file.mp4"));
    // Called before the comparisons, because a failing one leaves the function and would leave the
    // fake in PATH for later tests.
    removeFakes();
    // The raw answer must be kept unchanged, even if it is not JSON.
    QCOMPARE(info.value(MediaTool::ProbeOutput).toString(), QString::fromUtf8(json));
    for (int i = 0; i < keys.size(); ++i)
        QCOMPARE(info.value(MediaTool::KnownAttribute(keys.at(i))), values.at(i));
}

void TestMediaTool::frameSizeForSar_data()
{
    QTest::addColumn<QSize>("frame");
    QTest::addColumn<float>("sar");
    QTest::addColumn<QSize>("expected");
    // The width is scaled and the height kept: 720 * 16 / 15 = 768.
    QTest::newRow("pal 16:15") << QSize(720, 576) << 16.0f / 15.0f << QSize(768, 576);
    QTest::newRow("square") << QSize(720, 576) << 1.0f << QSize(720, 576);
    // An odd width is brought to an even number, here 719 to 720, even though the ratio of 1
    // changes nothing else.
    QTest::newRow("odd width") << QSize(719, 480) << 1.0f << QSize(720, 480);
    // Zero, infinity and "not a number" can't scale a frame, so the size stays as it is in those
    // rows.
    QTest::newRow("zero ratio") << QSize(720, 480) << 0.0f << QSize(720, 480);
    QTest::newRow("infinite ratio") << QSize(720, 480) << std::numeric_limits<float>::infinity() << QSize(720, 480);
    // 720 * 0.0004 is about 0.29, which would round to no width at all. The result is held at 2,
    // the smallest even width.
    QTest::newRow("tiny ratio") << QSize(720, 480) << 0.0004f << QSize(2, 480);
    // The product is far beyond the range of int, so the width stops at 2147483646, the largest
    // even int.
    QTest::newRow("huge ratio") << QSize(720, 480) << 1e30f << QSize(2147483646, 480);
    QTest::newRow("not a number") << QSize(640, 480) << std::numeric_limits<float>::quiet_NaN() << QSize(640, 480);
}

void TestMediaTool::frameSizeForSar()
{
    QFETCH(QSize, frame);
    QFETCH(float, sar);
    QFETCH(QSize, expected);
    QCOMPARE(MediaTool::adjustFrameSizeForSar(frame, sar), expected);
}

void TestMediaTool::expectedDuration_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<qint64>("expected");
    // The value is in seconds and the result in milliseconds, so 5.5 becomes 5500.
    QTest::newRow("-t 5.5") << QStringList{"-i", "a.mp4", "-t", "5.5", "b.mp4"} << qint64(5500);
    // An option with no value after it counts as not given: -1 stands for an unknown length.
    QTest::newRow("-t last") << QStringList{"-i", "a.mp4", "-t"} << qint64(-1);
    // A value that is no number gives 0, not -1, so the option still counts as given.
    QTest::newRow("-t text") << QStringList{"-t", "abc", "b.mp4"} << qint64(0);
    QTest::newRow("none") << QStringList{"-i", "a.mp4"} << qint64(-1);
}

void TestMediaTool::expectedDuration()
{
    QFETCH(QStringList, arguments);
    QFETCH(qint64, expected);
    MediaTool tool;
    tool.setArguments(arguments);
    QCOMPARE(tool.expectedDuration(), expected);
}

void TestMediaTool::progressFromStderr_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("script");
    QTest::addColumn<QList<float>>("fractions");
    // The script imitates ffmpeg's messages on standard error. The total is 1:40, or 100 seconds,
    // and 50 of them are done, hence 0.5. Progress lines end in a carriage return rather than a
    // line feed.
    QTest::newRow("half") << QStringList{}
                          << QByteArray("printf '  Duration: 00:01:40.00, start: 0.0\\n' >&2; sleep 0.2\n"
                                        "printf 'frame=1 size=10kB time=00:00:50.00 bitrate=1\\r' >&2\n")
                          << QList<float>{0.5f};
    // The pauses make both the total and the position arrive in two pieces, cut in the middle of a
    // time. The pieces have to be joined before they are read: 25 of 100 seconds is 0.25.
    QTest::newRow("line split across reads")
        << QStringList{}
        << QByteArray("printf '  Duration: 00:0' >&2; sleep 0.2; printf '1:40.00, start: 0.0\\n' >&2; sleep 0.2\n"
                      "printf 'frame=1 size=10kB time=00:0' >&2; sleep 0.2; printf '0:25.00 bitrate=1\\r' >&2\n")
        << QList<float>{0.25f};
    // With "-t" only 10 seconds are written, so 5 seconds is half. Measured against the input's
    // 100 seconds it would be 0.05.
    QTest::newRow("-t wins over Duration")
        << QStringList{"-t", "10"}
        << QByteArray("printf 'Duration: 00:01:40.00, start: 0\\n' >&2; sleep 0.2\n"
                      "printf 'size=1kB time=00:00:05.00 x\\r' >&2\n")
        << QList<float>{0.5f};
    // The last position can lie slightly past the requested end. 1.04 of 1 second must not be
    // reported as more than 1.
    QTest::newRow("overshoot clamped") << QStringList{"-t", "1"}
                                       << QByteArray("printf 'size=1kB time=00:00:01.04 x\\r' >&2\n")
                                       << QList<float>{1.0f};
    // Without a total no fraction can be worked out, but one report of 0 is still expected, so
    // listeners see that work goes on.
    QTest::newRow("no duration known") << QStringList{}
                                       << QByteArray("printf 'size=1kB time=00:00:03.00 x\\r' >&2\n")
                                       << QList<float>{0.0f};
    // A total of 0 must not be used as a divisor. It gives 0, like an unknown length.
    QTest::newRow("zero duration") << QStringList{"-t", "0"}
                                   << QByteArray("printf 'size=1kB time=00:00:03.00 x\\r' >&2\n")
                                   << QList<float>{0.0f};
}

void TestMediaTool::progressFromStderr()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, script);
    QFETCH(QList<float>, fractions);
    installFake(QStringLiteral("ffmpeg"), script);
    MediaTool tool;
    // The spies are connected before the start, so the first report can't be missed.
    QSignalSpy progress(&tool, &MediaTool::progress);
    QSignalSpy completed(&tool, &MediaTool::completed);
    tool.setArguments(arguments);
    tool.start();
    QVERIFY(completed.wait(60000));
    removeFakes();
    // The number of reports counts as well: the line with the duration must not cause a report of
    // its own.
    QCOMPARE(progress.count(), fractions.size());
    for (int i = 0; i < fractions.size(); ++i)
        QCOMPARE(progress.at(i).at(0).toFloat(), fractions.at(i));
    QCOMPARE(completed.at(0).at(0).toInt(), 0);
}

void TestMediaTool::realEncodeProgress()
{
    MediaTool tool;
    QSignalSpy progress(&tool, &MediaTool::progress);
    QSignalSpy completed(&tool, &MediaTool::completed);
    tool.setArguments({QStringLiteral("-y"), QStringLiteral("-i"), m_dir.filePath(QStringLiteral("av.mp4")),
                       QStringLiteral("-c:v"), QStringLiteral("mpeg4"), QStringLiteral("-c:a"), QStringLiteral("aac"),
                       m_dir.filePath(QStringLiteral("out.mp4"))});
    tool.start();
    QVERIFY(tool.isRunning());
    QVERIFY(completed.wait(120000));
    QCOMPARE(completed.at(0).at(0).toInt(), 0);
    QCOMPARE(completed.at(0).at(1).value<QProcess::ExitStatus>(), QProcess::NormalExit);
    QVERIFY(!progress.isEmpty());
    for (const auto &arguments : progress) {
        const float fraction = arguments.at(0).toFloat();
        QVERIFY(fraction >= 0.0f && fraction <= 1.0f);
    }
    // The arguments hold no "-t", so the length can only have been learned from ffmpeg's output
    // during the run. The clip is 2 seconds long.
    QVERIFY2(qAbs(tool.expectedDuration() - 2000) < 100, qPrintable(QString::number(tool.expectedDuration())));
}

void TestMediaTool::stopKills()
{
    // With exec the shell turns into sleep, so the kill hits the sleeping process itself. A
    // separate sleep would outlive its shell and hold the output pipes open.
    installFake(QStringLiteral("ffmpeg"), "exec sleep 30\n");
    MediaTool tool;
    QSignalSpy completed(&tool, &MediaTool::completed);
    tool.start();
    QVERIFY(QTest::qWaitFor([&] { return tool.isRunning(); }, 30000));
    // Gives the shell a moment to get as far as the exec.
    QTest::qWait(100);
    QElapsedTimer clock;
    clock.start();
    tool.stop();
    removeFakes();
    // The fake would run for 30 seconds, so returning in under 3 shows that stop ended it rather
    // than waited for it.
    QVERIFY(clock.elapsed() < 3000);
    QVERIFY(!tool.isRunning());
    // Stopping must still report completion, and exactly once. The status below is a crash because
    // the process was killed.
    QTRY_COMPARE_WITH_TIMEOUT(completed.count(), 1, 30000);
    QCOMPARE(completed.at(0).at(1).value<QProcess::ExitStatus>(), QProcess::CrashExit);
}

void TestMediaTool::asyncProbeDoesNotLeak()
{
    // Probes are expected to hang their processes on the application object. The count before the
    // calls is the baseline they must return to.
    const int before = qApp->findChildren<QProcess *>().size();
    QStringList answers;
    // The list is captured by reference, so the test has to wait for the answers before it
    // returns.
    const auto collect = [&](const QString &json) { answers << json; };
    for (int i = 0; i < 3; ++i)
        Common::getInfoByFFprobe(m_dir.filePath(QStringLiteral("av.mp4")), collect);
    Common::getInfoByFFprobe(m_dir.filePath(QStringLiteral("missing.mp4")), collect); // ffprobe exits 1
    QTRY_COMPARE_WITH_TIMEOUT(answers.size(), 3, 120000);
    // Four processes were started but only three answers come, as the failed probe doesn't call
    // back. All four must be gone, including that one.
    QTRY_COMPARE_WITH_TIMEOUT(qApp->findChildren<QProcess *>().size(), before, 60000);
    QVERIFY(answers.first().contains(QLatin1String("\"codec_type\": \"audio\"")));

    // A program that cannot start is released as well.
    qputenv("PATH", QByteArray("/nonexistent"));
    Common::getInfoByFFprobe(m_dir.filePath(QStringLiteral("av.mp4")), collect);
    // Restored right after the call and before the checks, so a failure below leaves PATH intact.
    qputenv("PATH", m_originalPath);
    QTRY_COMPARE_WITH_TIMEOUT(qApp->findChildren<QProcess *>().size(), before, 60000);
    // The program that didn't start must not call back either, so the count stays at 3.
    QCOMPARE(answers.size(), 3);
}

void TestMediaTool::installFake(const QString &name, const QByteArray &script)
{
    const QString path = m_fakes.filePath(name);
    QFile file(path);
    // Truncating lets each data row replace the script of the row before.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("#!/bin/sh\n" + script);
    file.close();
    // Without the execute right the script would be passed over in the PATH search and the real
    // program would run.
    QVERIFY(file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    // The original folders stay behind the fake one, so the scripts can still find tools such as
    // cat and sleep.
    qputenv("PATH", QFile::encodeName(m_fakes.path()) + ':' + m_originalPath);
    // Makes sure the lookup follows the changed PATH. A result remembered from an earlier lookup
    // would send the test to the real program.
    QCOMPARE(ProgramLocator::find(name), path);
}

void TestMediaTool::removeFakes()
{
    qputenv("PATH", m_originalPath);
}

QTEST_GUILESS_MAIN(TestMediaTool)
#include "tst_mediatool.moc"
