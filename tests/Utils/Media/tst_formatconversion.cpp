/*
 * Checks how conversion options become a command-line argument list, and how the tool's text
 * output is read back as a duration or progress. Qt Test runs each _data method first to fill a
 * table, then runs the slot of the same name once for each row. The argument rows start from
 * plain(), change a few fields and end with kTail, so an expected list shows what those fields
 * add.
 */
#include "Media/FormatConversion.h"

#include <QtTest>

using FormatConversion::Options;

namespace {

// Fields left out here keep the defaults of Options, and the row "video settings at speed 1"
// relies on them for 1280x720, speed 1 and 6400k. The sample rate and channels set here stay out
// of the arguments until audioSettings is on.
Options plain()
{
    Options options;
    options.input = "/a/in.mkv";
    options.output = "/a/out.mp4";
    options.videoCodec = "auto";
    options.audioCodec = "auto";
    options.frameRate = "Original";
    options.sampleRate = "8000 Hz";
    options.channels = "Stereo";
    return options;
}

// The last entry must match the output path in plain(), or the argument rows that append this list
// fail.
const QStringList kTail{"-strict", "-2", "-movflags", "faststart", "-y", "/a/out.mp4"};

} // namespace

// Makes Options usable as a column type in the test table. The macro has to stand at global scope,
// outside the namespace above.
Q_DECLARE_METATYPE(Options)

class TestFormatConversion : public QObject
{
    Q_OBJECT

private slots:
    void tempoFactors_data();
    void tempoFactors();
    void arguments_data();
    void arguments();
    void proposals();
    void errorOutput();
};

void TestFormatConversion::tempoFactors_data()
{
    QTest::addColumn<double>("speed");
    QTest::addColumn<QStringList>("factors");
    QTest::newRow("1") << 1.0 << QStringList{"1.000000"};
    // A speed of exactly 2 still splits off a full factor, and the remainder 1 is listed too. The
    // same holds for 0.5.
    QTest::newRow("2") << 2.0 << QStringList{"2.000000", "1.000000"};
    QTest::newRow("0.5") << 0.5 << QStringList{"0.500000", "1.000000"};
    QTest::newRow("3") << 3.0 << QStringList{"2.000000", "1.500000"};
    QTest::newRow("0.3") << 0.3 << QStringList{"0.500000", "0.600000"};
    // Six factors of 2 give 64, and 100 / 64 leaves 1.5625. Likewise 0.01 is 0.5 six times
    // (0.015625) times 0.64.
    QTest::newRow("100") << 100.0
                         << QStringList{"2.000000", "2.000000", "2.000000", "2.000000", "2.000000", "2.000000", "1.562500"};
    QTest::newRow("0.01") << 0.01
                          << QStringList{"0.500000", "0.500000", "0.500000", "0.500000", "0.500000", "0.500000", "0.640000"};
}

void TestFormatConversion::tempoFactors()
{
    QFETCH(double, speed);
    QFETCH(QStringList, factors);
    QCOMPARE(FormatConversion::tempoFactors(speed), factors);
    double product = 1;
    for (const QString &factor : factors) {
        QVERIFY(factor.toDouble() >= 0.5 && factor.toDouble() <= 2.0);
        product *= factor.toDouble();
    }
    // The tolerance is relative to the speed because factors are text rounded to six decimals, and
    // the error grows with the product.
    QVERIFY(qAbs(product - speed) < speed * 1e-4);
}

void TestFormatConversion::arguments_data()
{
    QTest::addColumn<Options>("options");
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("nothing chosen") << plain() << QStringList{"-i", "/a/in.mkv"} + kTail;
    Options codecs = plain();
    // Only the lower-case "auto" means no codec option; the comparison is case-sensitive.
    codecs.videoCodec = "Auto";
    codecs.audioCodec = "";
    QTest::newRow("Auto is a codec, an empty box none") << codecs << QStringList{"-i", "/a/in.mkv", "-c:v", "Auto"} + kTail;
    Options video = plain();
    video.videoCodec = "h264";
    video.audioCodec = "copy";
    video.videoSettings = true;
    QTest::newRow("video settings at speed 1")
        << video
        << QStringList{"-i", "/a/in.mkv", "-c:v", "h264", "-c:a", "copy", "-vf", "scale=1280:720, setpts=PTS/1",
                       "-af", "atempo=1.000000", "-vb", "6400k"}
               + kTail;
    Options fast = plain();
    fast.videoSettings = true;
    fast.speed = 3;
    fast.width = 640;
    fast.height = 360;
    fast.keepFrameRate = false;
    // The unit is dropped, so "23.976 fps" becomes "-r 23.976". Speed 3 needs two atempo filters,
    // 2 and 1.5, while setpts takes the whole speed in one step.
    fast.frameRate = "23.976 fps";
    fast.videoBitrateKbps = 800;
    QTest::newRow("speed 3, 23.976 fps")
        << fast
        << QStringList{"-i", "/a/in.mkv", "-vf", "scale=640:360, setpts=PTS/3", "-af", "atempo=2.000000,atempo=1.500000",
                       "-r", "23.976", "-vb", "800k", "-sn"}
               + kTail;
    Options typed = fast;
    typed.speed = 1.5;
    // A rate without a unit passes through unchanged. Speed 1.5 fits in a single atempo factor,
    // written with six decimals, whereas setpts gets the short form.
    typed.frameRate = "29.97";
    QTest::newRow("typed rate, speed 1.5")
        << typed
        << QStringList{"-i", "/a/in.mkv", "-vf", "scale=640:360, setpts=PTS/1.5", "-af", "atempo=1.500000",
                       "-r", "29.97", "-vb", "800k", "-sn"}
               + kTail;
    Options sound = plain();
    sound.audioSettings = true;
    sound.sampleRate = "44100 Hz";
    sound.channels = "Mono";
    sound.audioBitrateKbps = 128;
    QTest::newRow("44100 Hz mono")
        << sound << QStringList{"-i", "/a/in.mkv", "-ar", "44100", "-ac", "1", "-ab", "128k"} + kTail;
    Options other = sound;
    // A channel name with no known count leaves out -ac, but the sample rate and bitrate are still
    // passed.
    other.channels = "5.1";
    QTest::newRow("other channels") << other << QStringList{"-i", "/a/in.mkv", "-ar", "44100", "-ab", "128k"} + kTail;
}

void TestFormatConversion::arguments()
{
    QFETCH(Options, options);
    QTEST(FormatConversion::arguments(options), "arguments");
}

void TestFormatConversion::proposals()
{
    Options options = plain();
    options.speed = 2;
    QCOMPARE(FormatConversion::outputDurationMs(4020, options), 4020); // the speed needs the video settings
    options.videoSettings = true;
    QCOMPARE(FormatConversion::outputDurationMs(4020, options), 2010);
    options.speed = 0.3;
    // A speed below 1 lengthens the output: 4020 / 0.3 = 13400.
    QCOMPARE(FormatConversion::outputDurationMs(4020, options), 13400);

    QCOMPARE(FormatConversion::proposedOutput("/a/b/movie.mkv", "_convert_version", "mp4"),
             QStringLiteral("/a/b/movie_convert_version.mp4"));
    // Only the last extension is replaced, so earlier dots stay in the name.
    QCOMPARE(FormatConversion::proposedOutput("/a/b/my.film.mkv", "_v", "mov"), QStringLiteral("/a/b/my.film_v.mov"));
    // Without an extension or an input there is no proposal. QCOMPARE treats null and empty
    // strings as equal here.
    QCOMPARE(FormatConversion::proposedOutput("/a/b/movie.mkv", "_v", ""), QString());
    QCOMPARE(FormatConversion::proposedOutput("", "_v", "mp4"), QString());
}

void TestFormatConversion::errorOutput()
{
    // 3600000 + 120000 + 3000 + 450 = 3723450 ms; the fraction .45 is hundredths, not
    // milliseconds.
    QCOMPARE(FormatConversion::durationMs("  Duration: 01:02:03.45, start: 0.000000, bitrate: 1 kb/s\n"),
             3723450);
    QCOMPARE(FormatConversion::durationMs("  Duration: N/A, start: 0.000000"), -1);
    FormatConversion::Progress progress;
    QVERIFY(FormatConversion::progress(
        "frame=  250 fps=125 q=28.0 size=    256kB time=00:00:10.50 bitrate= 199.7kbits/s speed=5.2x    ", &progress));
    QCOMPARE(progress.timeMs, 10500);
    QCOMPARE(progress.fps, QStringLiteral("125"));
    QCOMPARE(progress.speed, QStringLiteral("5.2x"));
    // The time alone is not enough: a line without the frame and fps fields is rejected.
    QVERIFY(!FormatConversion::progress("size=     256kB time=00:00:10.50 bitrate= 199.7kbits/s speed=5.2x", &progress));
}

// The moc include below is needed because the Q_OBJECT class is defined in this .cpp, and it must
// follow the class.
QTEST_MAIN(TestFormatConversion)
#include "tst_formatconversion.moc"
