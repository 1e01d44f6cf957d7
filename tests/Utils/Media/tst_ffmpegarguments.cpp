// The ffmpeg argument list of a job, compared element by element, and then
// run through the real ffmpeg with its output probed.

#include "EncoderTestSupport.h"
#include "TestSupport.h"

#include "Core/Common.h"
#include "Core/FileHelper.h"
#include "Media/FFmpegContext.h"
#include "Media/HWCodecList.h"

#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

using F = FFmpegContext;

namespace {

// encoders() appends these six arguments after the codec pair, so the rows of argumentList()
// expect them there, ahead of any graph, range, map or bit rate. The lists are compared element by
// element, which makes their order matter as much as their text.
const QStringList fixedOptions {QStringLiteral("-map_metadata"), QStringLiteral("-1"),
                                QStringLiteral("-map_chapters"), QStringLiteral("-1"),
                                QStringLiteral("-movflags"),     QStringLiteral("faststart")};

// Builds the filter text that fits a picture into w x h without distortion and centres it on bars.
// A 2:1 source for 320x180 gives a*180 = 360, more than 320, so the width becomes 320 and the
// height 160, and pad puts 10 lines above and below. The value -2 makes scale keep the shape and
// round to an even number.
QString letterbox(int w, int h)
{
    // The single quotes keep the commas inside if() and gt() from ending the filter. QString::arg
    // replaces all places of the lowest marker at once, so the width and the height are given once
    // although each is used several times.
    return QStringLiteral("scale='if(gt(a*%2,%1),%1,-2)':'if(gt(a*%2,%1),-2,%2)',pad=%1:%2:(ow-iw)/2:(oh-ih)/2")
        .arg(w)
        .arg(h);
}

// The defaults are the encoders expected for a job that leaves its codecs alone; rows that choose
// others pass the encoder names, which can differ from the codec names the probe reports.
QStringList encoders(const QString &video = QStringLiteral("libx264"), const QString &audio = QStringLiteral("aac"))
{
    return QStringList{QStringLiteral("-vcodec"), video, QStringLiteral("-acodec"), audio} + fixedOptions;
}

// The cache copies get new names at every generation; C stands for the
// cache folder and U for the name.
QStringList withCacheNamesShown(QStringList arguments)
{
    // The folder is escaped because a path may hold characters that mean something in a regular
    // expression. The name is a braced 36-character UUID in lower case. The extension lies outside
    // the match, so C/U.srt, C/U.gif and C/U.png still tell the kinds of copy apart.
    const QRegularExpression copy(QRegularExpression::escape(Common::avsCachePath())
                                  + QStringLiteral("/\\{[0-9a-f-]{36}\\}"));
    // A copy can be an argument of its own or sit in the middle of a filter graph, so the
    // replacement works inside the strings. It looks for the unescaped path: a subtitle row
    // matches only while the cache folder has no characters that escapeFilterPath() changes.
    for (QString &argument : arguments)
        argument.replace(copy, QStringLiteral("C/U"));
    return arguments;
}

// What the probe must find in the finished file. A default-constructed value has an empty video
// codec, which makes argumentList() stop after comparing the lists.
struct Expected
{
    QString videoCodec; // empty: the row is not run
    QString audioCodec; // empty: no audio track
    int width = 0;
    int height = 0;
    // Compared with a tolerance of 250 ms, unlike the other fields, which must match exactly.
    int durationMs = 0;
};

} // namespace

// Lets a test data column carry the type. The macro specialises a Qt template in the global
// namespace, so it has to stand outside the unnamed one.
Q_DECLARE_METATYPE(Expected)

class TestFFmpegArguments : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void nothingToEncode();
    void argumentList_data();
    void argumentList();
    void scriptJobWritesItsScript();
    void escapeFilterPath_data();
    void escapeFilterPath();
    void burnInUnderAwkwardHome();
    void relativeInputsAsTheProbeFindsThem();

private:
    // Results go to a subfolder because input and output names may coincide: the silent clip is
    // mute.mp4, and so is the output of one row. In a single folder ffmpeg would be told to write
    // over its own input.
    QString out(const QString &name) const { return m_dir.filePath(QStringLiteral("out/") + name); }
    // The default 320x180 has the shape of the 1280x720 clips but not their size, so such a job
    // gets the letterbox chain. Rows that want no scaling pass 1280x720 instead.
    F::Params job(const QList<QPair<QString, QString>> &inputs, const QString &output, int w = 320, int h = 180) const;
    // Returns -1 when no frame of w x h could be read, which keeps a failed run apart from a
    // picture without bright pixels.
    int brightPixels(const QString &video, int w, int h) const;

    // Owns the clips, the subtitle and the results; the folder is deleted together with the test
    // object.
    QTemporaryDir m_dir;
    // This path and those after it are filled once by initTestCase() and shared by the tests,
    // which only read the files behind them.
    QString m_1080;
    QString m_720;
    QString m_sar;
    QString m_mute;
    QString m_gif;
    QString m_png;
    QString m_srt;
    QString m_black;
};

// Qt Test calls this once before the other tests, and a failed check here keeps them from running.
// The clips last one second, which is the base for the durations in the rows: one input gives 1000
// ms, two joined ones 2000 ms.
void TestFFmpegArguments::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // ffmpeg does not create missing folders for its output, so the folder has to exist before the
    // first run.
    QVERIFY(QDir().mkpath(m_dir.filePath(QStringLiteral("out"))));
    const QStringList h264{QStringLiteral("-c:v"), QStringLiteral("libx264"), QStringLiteral("-preset"),
                           QStringLiteral("ultrafast"), QStringLiteral("-pix_fmt"), QStringLiteral("yuv420p")};
    // Ends a file with the shorter of its picture and its sound, so that the two do not drift
    // apart in length. The silent and the black clip have one stream only and go without it.
    const QStringList shortest{QStringLiteral("-shortest")};
    m_1080 = makeTestClip(m_dir.path(), QStringLiteral("big.mp4"),
                          lavfiSources(QStringLiteral("1920x1080"), 1, true) + h264 + shortest);
    m_720 = makeTestClip(m_dir.path(), QStringLiteral("hd.mp4"),
                         lavfiSources(QStringLiteral("1280x720"), 1, true) + h264 + shortest);
    // setsar changes the recorded pixel shape, not the number of pixels: the frame stays 720x576
    // but is shown 720*16/15 = 768 wide, which is 4:3.
    m_sar = makeTestClip(m_dir.path(), QStringLiteral("pal.mp4"),
                         lavfiSources(QStringLiteral("720x576"), 1, true)
                             + QStringList{QStringLiteral("-vf"), QStringLiteral("setsar=16/15")} + h264 + shortest);
    // The one clip for the rows about missing sound; apart from the audio track it is made like
    // the 1280x720 clip, so those rows need no scaling either.
    m_mute = makeTestClip(m_dir.path(), QStringLiteral("mute.mp4"),
                          lavfiSources(QStringLiteral("1280x720"), 1, false) + h264);
    m_gif = makeTestClip(m_dir.path(), QStringLiteral("logo.gif"),
                         {QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                          QStringLiteral("testsrc2=size=64x32:rate=5:duration=1")});
    m_png = makeTestClip(m_dir.path(), QStringLiteral("logo.png"),
                         {QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                          QStringLiteral("color=c=red:size=32x16"), QStringLiteral("-frames:v"), QStringLiteral("1")});
    // Wholly black, so that in burnInUnderAwkwardHome() any bright pixel must come from the
    // burnt-in text.
    m_black = makeTestClip(m_dir.path(), QStringLiteral("black.mp4"),
                           QStringList{QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                                       QStringLiteral("color=c=black:size=640x360:rate=10:duration=1")}
                               + h264);
    // The cue lasts five seconds and so covers the whole one-second clip, including the frame at
    // 0.5 s that brightPixels() reads. The row of wide letters gives plenty of bright pixels.
    m_srt = writeTestFile(m_dir.path(), QStringLiteral("in.srt"),
                          "1\n00:00:00,000 --> 00:00:05,000\nWWWWWWWW\n");
}

// Runs after each test and each data row, also when a check has failed. The list of hardware
// encoders is shared by the whole program; left filled, it would carry over from the row that
// lists them into the rows after it.
void TestFFmpegArguments::cleanup()
{
    HWCodecList::clearEnabledHWCodecs();
}

// Sets only what the jobs here have in common; the other fields keep their defaults. An input is a
// pair of video and subtitle, with an empty string for no subtitle. An empty output name still
// yields the path of the results folder, so callers that need another or no output set outputFile
// themselves afterwards.
F::Params TestFFmpegArguments::job(const QList<QPair<QString, QString>> &inputs, const QString &output, int w,
                                   int h) const
{
    F::Params params;
    params.inputs = inputs;
    params.outputFile = out(output);
    params.videoWidth = w;
    params.videoHeight = h;
    return params;
}

// A job without input or without output must give an empty list and a message, and must not leave
// files behind in the cache.
void TestFFmpegArguments::nothingToEncode()
{
    // Taken before the refused jobs and compared after them. The job without an output has a
    // subtitle, so a generator that copied the subtitle before checking the output would show up
    // as an extra file.
    const QStringList before = QDir(Common::avsCachePath()).entryList(QDir::Files);
    F::Params noInput = job({}, QStringLiteral("none.mp4"));
    QString error;
    QCOMPARE(F::generateArguments(noInput, &error), QStringList());
    QVERIFY(!error.isEmpty());
    F::Params noOutput = job({{m_720, m_srt}}, QString());
    noOutput.outputFile.clear();
    // Without this the second check would pass on the message left by the first job.
    error.clear();
    QCOMPARE(F::generateArguments(noOutput, &error), QStringList());
    QVERIFY(!error.isEmpty());
    QCOMPARE(QDir(Common::avsCachePath()).entryList(QDir::Files), before);
}

// Qt Test pairs this with argumentList() by the _data suffix and runs that test once for each row.
// A row holds the job, whether hardware encoders are listed, the exact arguments and the expected
// result.
void TestFFmpegArguments::argumentList_data()
{
    QTest::addColumn<F::Params>("params");
    QTest::addColumn<bool>("hardware");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<Expected>("expected");

    const QString i = QStringLiteral("-i");
    const QString fc = QStringLiteral("-filter_complex");
    const QString map = QStringLiteral("-map");
    const QString y = QStringLiteral("-y");
    // The maps of a job without a graph: both streams come straight from the first input.
    const QStringList maps00{map, QStringLiteral("0:v:0"), map, QStringLiteral("0:a:0")};
    // Used when only the picture is filtered. The graph's output is mapped by its label, while the
    // sound still comes from the input itself.
    const QStringList mapV0{map, QStringLiteral("[v0]"), map, QStringLiteral("0:a:0")};
    const QString small = QStringLiteral("[0:v:0]") + letterbox(320, 180) + QStringLiteral(",setsar=sar=1/1[v0]");
    const Expected small1s{QStringLiteral("h264"), QStringLiteral("aac"), 320, 180, 1000};
    // For rows that are compared but not run, for instance because they need a certain GPU, an
    // encoder that may be absent or material beyond the end of the clip.
    const Expected notRun;

    {
        // The 1920x1080 source is scaled to 1280x720. The subtitle filter follows the scaling, so
        // the text is drawn on the frame in its final size. Bit rates are set in bits and written
        // in thousands: 1500000 becomes 1500k.
        F::Params p = job({{m_1080, m_srt}}, QStringLiteral("example1.mp4"), 1280, 720);
        p.preset = QStringLiteral("medium");
        p.videoBitRate = 1500000;
        p.audioBitRate = 128000;
        QTest::newRow("worked example, one input with a subtitle")
            << p << false
            << QStringList{i, m_1080, QStringLiteral("-preset"), QStringLiteral("medium")} + encoders()
                   + QStringList{fc,
                                 QStringLiteral("[0:v:0]") + letterbox(1280, 720)
                                     + QStringLiteral(",subtitles='C/U.srt:charenc=UTF-8',setsar=sar=1/1[v0]")}
                   + mapV0
                   + QStringList{QStringLiteral("-vb"), QStringLiteral("1500k"), QStringLiteral("-ab"),
                                 QStringLiteral("128k"), y, p.outputFile}
            << Expected{QStringLiteral("h264"), QStringLiteral("aac"), 1280, 720, 1000};
    }
    {
        // Shows the order of the graph: the inputs get a common frame rate and pixel shape, are
        // joined, receive the watermark and are cut last. Each step names its output after its
        // input, from concat_v to concat_v_wm0 to concat_v_wm0_select, and the last label is the
        // one mapped.
        F::Params p = job({{m_720, QString()}, {m_720, QString()}}, QStringLiteral("example2.mp4"), 1280, 720);
        F::Watermark gif;
        gif.enabled = true;
        gif.imageFile = m_gif;
        // Only a scaled watermark uses width and height, giving scale=100x50 ahead of the overlay.
        // The picture is input 2 because the two videos take 0 and 1.
        gif.scaled = true;
        gif.width = 100;
        gif.height = 50;
        // Measures the margin from the right edge: in a frame 1280 wide, main_w-overlay_w-10 puts
        // the 100-wide picture at x = 1170.
        gif.alignLeft = false;
        gif.xMargin = 10;
        gif.yMargin = 20;
        // Ranges are in milliseconds and the graph counts seconds, so 5000 is written as 5. The
        // gif is allowed to loop, and shortest=1 makes the overlay end with the video rather than
        // with the gif.
        gif.showRanges = {{0, 5000}};
        p.watermarks = {gif};
        // The joined video lasts two seconds, so the first range keeps all of it and the second
        // matches nothing; hence the 2000 ms expected. After select, setpts and asetpts count the
        // time anew from the kept frames and samples, closing the gaps.
        p.timeRanges = {{0, 10000}, {20000, 30000}};
        p.volumeGainDb = 3.5f;
        QTest::newRow("worked example, the graph")
            << p << false
            << QStringList{i, m_720, i, m_720, QStringLiteral("-ignore_loop"), QStringLiteral("0"), i,
                           QStringLiteral("C/U.gif")}
                   + encoders()
                   + QStringList{fc,
                                 QStringLiteral(
                                     "[0:v:0]fps=10,setsar=sar=1/1[v0];[1:v:0]fps=10,setsar=sar=1/1[v1];"
                                     "[v0][0:a:0][v1][1:a:0]concat=n=2:v=1:a=1[concat_v][concat_a];"
                                     "[2:0]scale=100x50[wm0];[concat_v][wm0]overlay='shortest=1:x=main_w-overlay_w-10:"
                                     "y=20:enable=between(t,0,5)'[concat_v_wm0];[concat_v_wm0]select='between(t,0,10)+"
                                     "between(t,20,30)',setpts=N/FRAME_RATE/TB[concat_v_wm0_select];[concat_a]volume="
                                     "3.5dB,aselect='between(t,0,10)+between(t,20,30)',asetpts=N/SR/TB[a0]"),
                                 map, QStringLiteral("[concat_v_wm0_select]"), map, QStringLiteral("[a0]"), y,
                                 p.outputFile}
            << Expected{QStringLiteral("h264"), QStringLiteral("aac"), 1280, 720, 2000};
    }
    {
        // The source already has the output size and square pixels, so there is nothing to filter
        // and the streams are mapped directly.
        const F::Params p = job({{m_720, QString()}}, QStringLiteral("plain.mp4"), 1280, 720);
        QTest::newRow("output size, nothing else: no graph")
            << p << false << QStringList{i, m_720} + encoders() + maps00 + QStringList{y, p.outputFile}
            << Expected{QStringLiteral("h264"), QStringLiteral("aac"), 1280, 720, 1000};

        F::Params gpu = p;
        gpu.outputFile = out(QStringLiteral("gpu.mp4"));
        // The option -hwaccel belongs to the input and therefore stands before -i. Decoding may
        // use hardware while the encoder stays libx264, since no hardware encoder is listed for
        // this row.
        gpu.encodeMode = F::Gpu;
        // Whole thousands only: 1500500 is written as 1500k. An audio bit rate of 0 leaves out -ab
        // altogether.
        gpu.videoBitRate = 1500500;
        gpu.audioBitRate = 0;
        QTest::newRow("Gpu without a hardware encoder, odd bit rates")
            << gpu << false
            << QStringList{QStringLiteral("-hwaccel"), QStringLiteral("auto"), i, m_720} + encoders() + maps00
                   + QStringList{QStringLiteral("-vb"), QStringLiteral("1500k"), y, gpu.outputFile}
            << Expected{QStringLiteral("h264"), QStringLiteral("aac"), 1280, 720, 1000};
        // The same job as the row before; the flag makes argumentList() list hardware encoders
        // first, and only the encoder name changes.
        QTest::newRow("Gpu with h264_nvenc listed")
            << gpu << true
            << QStringList{QStringLiteral("-hwaccel"), QStringLiteral("auto"), i, m_720}
                   + encoders(QStringLiteral("h264_nvenc")) + maps00
                   + QStringList{QStringLiteral("-vb"), QStringLiteral("1500k"), y, gpu.outputFile}
            << notRun;
    }
    {
        // With one input the frame is scaled to 320x180 without bars. ffmpeg's scale filter
        // adjusts the pixel shape to keep the picture 4:3, and no setsar follows here that would
        // undo it.
        const F::Params one = job({{m_sar, QString()}}, QStringLiteral("sar1.mp4"));
        QTest::newRow("non-square pixels, one input: plain scale")
            << one << false
            << QStringList{i, m_sar} + encoders() + QStringList{fc, QStringLiteral("[0:v:0]scale=320:180[v0]")} + mapV0
                   + QStringList{y, one.outputFile}
            << small1s;
        // Joined inputs must agree in size and pixel shape, so this one is squared first:
        // trunc(720*16/15/2)*2 = 768 by 576. For 320x180, 768/576*180 = 240 is not above 320, so
        // the picture becomes 240x180 with 40 columns of bar on each side. The second input has
        // square pixels and skips the first step.
        const F::Params two = job({{m_sar, QString()}, {m_720, QString()}}, QStringLiteral("sar2.mp4"));
        QTest::newRow("non-square pixels, two inputs: squared, then letterboxed")
            << two << false
            << QStringList {i, m_sar, i, m_720} + encoders()
                + QStringList {fc,
                               QStringLiteral("[0:v:0]scale='trunc(iw*sar/2)*2':ih,") + letterbox(320, 180)
                                   + QStringLiteral(",fps=10,setsar=sar=1/1[v0];[1:v:0]") + letterbox(320, 180)
                                   + QStringLiteral(",fps=10,setsar=sar=1/1[v1];[v0][0:a:0][v1][1:a:0]concat=n=2:v=1:a=1"
                                                    "[concat_v][concat_a]"),
                               map,
                               QStringLiteral("[concat_v]"),
                               map,
                               QStringLiteral("[concat_a]"),
                               y,
                               two.outputFile}
            << Expected {QStringLiteral("h264"), QStringLiteral("aac"), 320, 180, 2000};
    }
    {
        F::Params p = job({{m_720, QString()}}, QStringLiteral("mark.mp4"), 1280, 720);
        F::Watermark png;
        png.enabled = true;
        png.imageFile = m_png;
        png.xMargin = 10;
        png.yMargin = 20;
        // The switched-off picture comes first on purpose: it must add no input and take no
        // number, so that the enabled one is still input 1 and wm0.
        F::Watermark off = png;
        off.enabled = false;
        // The video has no filter of its own here, so the overlay reads the input stream 0:v:0
        // directly and its label is built from that name.
        p.watermarks = {off, png};
        QTest::newRow("one picture over an input without filters")
            << p << false
            << QStringList{i, m_720, i, QStringLiteral("C/U.png")} + encoders()
                   + QStringList{fc, QStringLiteral("[0:v:0][1:0]overlay='x=10:y=20'[0:v:0_wm0]"), map,
                                 QStringLiteral("[0:v:0_wm0]"), map, QStringLiteral("0:a:0"), y, p.outputFile}
            << Expected{QStringLiteral("h264"), QStringLiteral("aac"), 1280, 720, 1000};

        p.outputFile = out(QStringLiteral("markcut.mp4"));
        // Two ranges of 300 ms leave 600 ms. Picture and sound are given the same condition, as
        // they would drift apart otherwise.
        p.timeRanges = {{0, 300}, {500, 800}};
        const QString kept = QStringLiteral("'between(t,0,0.3)+between(t,0.5,0.8)'");
        QTest::newRow("a picture and two ranges")
            << p << false
            << QStringList{i, m_720, i, QStringLiteral("C/U.png")} + encoders()
                   + QStringList{fc,
                                 QStringLiteral("[0:v:0][1:0]overlay='x=10:y=20'[0:v:0_wm0];[0:v:0_wm0]select=") + kept
                                     + QStringLiteral(",setpts=N/FRAME_RATE/TB[0:v:0_wm0_select];[0:a:0]aselect=")
                                     + kept + QStringLiteral(",asetpts=N/SR/TB[a0]"),
                                 map, QStringLiteral("[0:v:0_wm0_select]"), map, QStringLiteral("[a0]"), y,
                                 p.outputFile}
            << Expected{QStringLiteral("h264"), QStringLiteral("aac"), 1280, 720, 600};
    }
    {
        // A single range needs no select filter: it is written as a start and a length, 65000 ms
        // as 65 and 125500 - 65000 = 60500 ms as 60.5. The clip ends long before, so this row is
        // only compared.
        F::Params p = job({{m_720, QString()}}, QStringLiteral("range65.mp4"), 1280, 720);
        p.timeRanges = {{65000, 125500}};
        QTest::newRow("one range, 65 s to 125.5 s") << p << false
                                                    << QStringList {i, m_720} + encoders()
                + QStringList {QStringLiteral("-ss"), QStringLiteral("65"), QStringLiteral("-t"),
                               QStringLiteral("60.5")}
                + maps00 + QStringList {y, p.outputFile}
                                                    << notRun;
        p.outputFile = out(QStringLiteral("range.mp4"));
        p.timeRanges = {{200, 700}};
        QTest::newRow("one short range") << p << false
                                         << QStringList {i, m_720} + encoders()
                + QStringList {QStringLiteral("-ss"), QStringLiteral("0.2"), QStringLiteral("-t"),
                               QStringLiteral("0.5")}
                + maps00 + QStringList {y, p.outputFile}
                                         << Expected {QStringLiteral("h264"), QStringLiteral("aac"), 1280, 720, 500};
        p.outputFile = out(QStringLiteral("rangeopen.mp4"));
        // An end of -1 means up to the end of the video, so -t is left out and 1000 - 400 = 600 ms
        // remain.
        p.timeRanges = {{400, -1}};
        QTest::newRow("one range without an end")
            << p << false
            << QStringList{i, m_720} + encoders() + QStringList{QStringLiteral("-ss"), QStringLiteral("0.4")} + maps00
                   + QStringList{y, p.outputFile}
            << Expected{QStringLiteral("h264"), QStringLiteral("aac"), 1280, 720, 600};
        p.outputFile = out(QStringLiteral("rangesopen.mp4"));
        // In the graph an open range becomes gte() in place of between(). Kept are 200 ms at the
        // start and 400 ms from 600 ms on, 600 ms together.
        p.timeRanges = {{0, 200}, {600, -1}};
        const QString kept = QStringLiteral("'between(t,0,0.2)+gte(t,0.6)'");
        QTest::newRow("two ranges, the last without an end")
            << p << false
            << QStringList{i, m_720} + encoders()
                   + QStringList{fc,
                                 QStringLiteral("[0:v:0]select=") + kept
                                     + QStringLiteral(",setpts=N/FRAME_RATE/TB[0:v:0_select];[0:a:0]aselect=") + kept
                                     + QStringLiteral(",asetpts=N/SR/TB[a0]"),
                                 map, QStringLiteral("[0:v:0_select]"), map, QStringLiteral("[a0]"), y, p.outputFile}
            << Expected{QStringLiteral("h264"), QStringLiteral("aac"), 1280, 720, 600};
    }
    {
        // Indexed by the rotation value; the empty entry stands for 0, which the loop skips. In
        // ffmpeg transpose=1 is a clockwise quarter turn, twice that is a half turn, and
        // transpose=2 turns the other way.
        const QStringList turns{QString(), QStringLiteral("transpose=1"), QStringLiteral("transpose=1,transpose=1"),
                                QStringLiteral("transpose=2")};
        for (int rotation = 1; rotation <= 3; ++rotation) {
            // A quarter turn swaps width and height, so the output is upright too. The turn
            // precedes the letterbox: 1280x720 becomes 720x1280 and then fits 180x320 without
            // bars.
            const bool upright = rotation != 2;
            const int w = upright ? 180 : 320;
            const int h = upright ? 320 : 180;
            F::Params p = job({{m_720, QString()}}, QStringLiteral("turn%1.mp4").arg(rotation), w, h);
            p.rotation = rotation;
            QTest::newRow(qPrintable(QStringLiteral("rotation %1").arg(rotation)))
                << p << false
                << QStringList {i, m_720} + encoders()
                    + QStringList {fc,
                                   QStringLiteral("[0:v:0]") + turns.at(rotation) + QLatin1Char(',') + letterbox(w, h)
                                       + QStringLiteral(",setsar=sar=1/1[v0]")}
                    + mapV0 + QStringList {y, p.outputFile}
                << Expected {QStringLiteral("h264"), QStringLiteral("aac"), w, h, 1000};
        }
    }
    {
        F::Params p = job({{m_720, QString()}}, QStringLiteral("crf.mp4"));
        p.encodeMode = F::Crf;
        p.crf = 30;
        // Set although the quality mode is chosen, to show that -crf replaces -vb and the two do
        // not appear together.
        p.videoBitRate = 1000000;
        QTest::newRow("constant quality")
            << p << false
            << QStringList{i, m_720} + encoders() + QStringList{fc, small} + mapV0
                   + QStringList{QStringLiteral("-crf"), QStringLiteral("30"), y, p.outputFile}
            << small1s;
    }
    {
        // Each two-pass row that builds pass 2 runs pass 1 first.
        struct TwoPassRow
        {
            const char *name;
            F::MuxFormat format;
            F::VideoCodecType video;
            F::AudioCodecType audio;
            const char *videoName;
            const char *audioName;
        };
        const TwoPassRow rows[] = {{"H264 in MP4", F::Mp4, F::H264, F::AAC, "h264", "aac"},
                                   {"VP8 in WebM", F::Webm, F::VP8, F::OggVorbis, "vp8", "vorbis"},
                                   {"PCM in MOV", F::Mov, F::MPEG4, F::PCM, "mpeg4", "pcm_s16le"}};
        for (const TwoPassRow &row : rows) {
            // The codec's number in the file name gives the rows separate outputs, and the
            // extension lets ffmpeg pick the container in pass 2.
            F::Params p = job({{m_720, QString()}},
                              QStringLiteral("twopass_%1.").arg(int(row.video)) + F::muxFileType(row.format));
            p.encodeMode = F::TwoPass;
            p.videoCodec = row.video;
            p.audioCodec = row.audio;
            p.videoBitRate = 400000;
            // Both passes share this part, so they filter the picture alike and aim at the same
            // bit rate. The second pass relies on the statistics of the first, which must
            // therefore have seen the same frames.
            const QStringList head = QStringList {i, m_720}
                + encoders(F::videoCodecContext(row.video).first, F::audioCodecContext(row.audio).first)
                + QStringList {fc, small} + mapV0 + QStringList {QStringLiteral("-vb"), QStringLiteral("400k")};
            // Here pass still has its default, which stands for the first run. The text "pass 1"
            // is no codec: it is only not empty, so that ffmpeg is run, and argumentList() returns
            // before comparing it because the output is /dev/null.
            QTest::newRow(qPrintable(QStringLiteral("two-pass %1, pass 1").arg(row.name)))
                << p << false
                << head
                       + QStringList{QStringLiteral("-pass"), QStringLiteral("1"), QStringLiteral("-f"),
                                     QStringLiteral("null"), y, QStringLiteral("/dev/null")}
                << Expected{QStringLiteral("pass 1"), QString(), 0, 0, 0};
            // The value counts the passes already done, so 1 builds the second one, which writes
            // the real file.
            p.pass = 1;
            QTest::newRow(qPrintable(QStringLiteral("two-pass %1, pass 2").arg(row.name)))
                << p << false << head + QStringList{QStringLiteral("-pass"), QStringLiteral("2"), y, p.outputFile}
                << Expected{QString::fromLatin1(row.videoName), QString::fromLatin1(row.audioName), 320, 180, 1000};
        }
    }
    {
        // Every container with the first codecs it offers.
        const QStringList videoNames {"h264", "vp8",   "h264",  "mpeg2video", "h264",
                                      "h264", "mpeg4", "mpeg4", "mpeg2video"};
        // This list and the one above are indexed by the number of the container format. A format
        // that is added or moved needs its names at the same place in both, in the spelling the
        // probe reports, such as h264 rather than libx264.
        const QStringList audioNames{"aac", "vorbis", "aac", "mp2", "aac", "aac", "pcm_s16le", "pcm_s16le", "mp2"};
        // Takes the formats and their codecs from the code under test, so a new container is
        // covered without a new row, and a first codec that ffmpeg cannot put into its container
        // fails at the run.
        for (F::MuxFormat format : F::supportedMuxFormats()) {
            const auto codecs = F::muxFormatSupportedCodecs(format);
            F::Params p = job({{m_720, QString()}}, QStringLiteral("container.") + F::muxFileType(format));
            p.videoCodec = codecs.first.first();
            p.audioCodec = codecs.second.first();
            QTest::newRow(qPrintable(QStringLiteral("container %1").arg(F::muxFileType(format))))
                << p << false
                << QStringList{i, m_720}
                       + encoders(F::videoCodecContext(codecs.first.first()).first,
                                  F::audioCodecContext(codecs.second.first()).first)
                       + QStringList{fc, small} + mapV0 + QStringList{y, p.outputFile}
                << Expected{videoNames.at(int(format)), audioNames.at(int(format)), 320, 180, 1000};
        }
    }
    {
        F::Params vp9 = job({{m_720, QString()}}, QStringLiteral("vp9.webm"));
        vp9.videoCodec = F::VP9;
        vp9.audioCodec = F::Opus;
        // The profile is removed together with its value, the other pairs keep their order, and
        // -threads 1 is added after them.
        vp9.extraArguments
            = QStringList {QStringLiteral("-profile:v"), QStringLiteral("high"),      QStringLiteral("-deadline"),
                           QStringLiteral("realtime"),   QStringLiteral("-cpu-used"), QStringLiteral("8")};
        QTest::newRow("VP9 drops the profile and runs on one thread")
            << vp9 << false
            << QStringList {i, m_720} + encoders(QStringLiteral("libvpx-vp9"), QStringLiteral("libopus"))
                + QStringList {fc, small} + mapV0
                + QStringList {QStringLiteral("-deadline"),
                               QStringLiteral("realtime"),
                               QStringLiteral("-cpu-used"),
                               QStringLiteral("8"),
                               QStringLiteral("-threads"),
                               QStringLiteral("1"),
                               y,
                               vp9.outputFile}
            << Expected {QStringLiteral("vp9"), QStringLiteral("opus"), 320, 180, 1000};

        F::Params h264 = job({{m_720, QString()}}, QStringLiteral("profile.mp4"));
        h264.extraArguments = QStringList{QStringLiteral("-profile:v"), QStringLiteral("high")};
        QTest::newRow("H264 keeps the profile")
            << h264 << false
            << QStringList{i, m_720} + encoders() + QStringList{fc, small} + mapV0
                   + QStringList{QStringLiteral("-profile:v"), QStringLiteral("high"), y, h264.outputFile}
            << small1s;

        F::Params mpeg4 = job({{m_720, QString()}}, QStringLiteral("thread.avi"));
        mpeg4.videoCodec = F::MPEG4;
        mpeg4.audioCodec = F::MP3;
        // Name and value must go as a pair: a leftover 2 would be read by ffmpeg as the name of an
        // output file. The -g pair after it has to survive.
        mpeg4.extraArguments = QStringList{QStringLiteral("-thread"), QStringLiteral("2"), QStringLiteral("-g"),
                                           QStringLiteral("5")};
        QTest::newRow("MPEG4 drops a -thread pair")
            << mpeg4 << false
            << QStringList {i, m_720} + encoders(QStringLiteral("mpeg4"), QStringLiteral("libmp3lame"))
                + QStringList {fc, small} + mapV0
                + QStringList {QStringLiteral("-g"), QStringLiteral("5"), y, mpeg4.outputFile}
            << Expected {QStringLiteral("mpeg4"), QStringLiteral("mp3"), 320, 180, 1000};

        // The job asks for neither rate nor channels; the generator adds both on account of the
        // codec, as narrow-band AMR carries mono sound at 8000 Hz.
        F::Params amr = job({{m_720, QString()}}, QStringLiteral("amr.mov"));
        amr.videoCodec = F::MPEG4;
        amr.audioCodec = F::AMR_NB;
        QTest::newRow("AMR_NB at 8000 Hz mono") << amr << false
                                                << QStringList {i, m_720}
                + encoders(QStringLiteral("mpeg4"), QStringLiteral("libopencore_amrnb")) + QStringList {fc, small}
                + mapV0
                + QStringList {
                    QStringLiteral("-ar"), QStringLiteral("8000"), QStringLiteral("-ac"), QStringLiteral("1"), y,
                    amr.outputFile} << notRun; // Debian's ffmpeg has no AMR encoder
    }
    {
        F::Params p = job({{m_720, QString()}, {m_mute, QString()}}, QStringLiteral("deinterlaced.mp4"));
        // The flag has no value and does not reach ffmpeg as such. It becomes yadif at the head of
        // each input's chain, before the scaling, which would otherwise blend the lines of the two
        // fields. The -g pair after it passes through.
        p.extraArguments = QStringList{QStringLiteral("-deinterlace"), QStringLiteral("-g"), QStringLiteral("5")};
        // Both inputs run through the same chain. Since concat wants sound for each part, the
        // silent one gets a generated track of its own length, 1000 ms, with the input's number in
        // the label silence1.
        const QString chain = QStringLiteral("yadif,") + letterbox(320, 180) + QStringLiteral(",fps=10,setsar=sar=1/1");
        QTest::newRow("deinterlace, joined with a silent input")
            << p << false
            << QStringList {i, m_720, i, m_mute} + encoders()
                + QStringList {fc,
                               QStringLiteral("[0:v:0]") + chain + QStringLiteral("[v0];[1:v:0]") + chain
                                   + QStringLiteral("[v1];anullsrc=r=48000:cl=stereo:d=1000ms[silence1];"
                                                    "[v0][0:a:0][v1][silence1]concat=n=2:v=1:a=1[concat_v][concat_a]"),
                               map,
                               QStringLiteral("[concat_v]"),
                               map,
                               QStringLiteral("[concat_a]"),
                               QStringLiteral("-g"),
                               QStringLiteral("5"),
                               y,
                               p.outputFile}
            << Expected {QStringLiteral("h264"), QStringLiteral("aac"), 320, 180, 2000};

        // No audio map is written, and the file ends up without a sound track although -acodec is
        // still in the list.
        const F::Params mute = job({{m_mute, QString()}}, QStringLiteral("mute.mp4"), 1280, 720);
        QTest::newRow("one input without audio")
            << mute << false
            << QStringList{i, m_mute} + encoders() + QStringList{map, QStringLiteral("0:v:0"), y, mute.outputFile}
            << Expected{QStringLiteral("h264"), QString(), 1280, 720, 1000};

        // When none of the inputs has sound no silence is made up: concat gets a=0 and there is no
        // concat_a to map.
        const F::Params allMute
            = job({{m_mute, QString()}, {m_mute, QString()}}, QStringLiteral("allmute.mp4"), 1280, 720);
        QTest::newRow("joined inputs without audio")
            << allMute << false
            << QStringList{i, m_mute, i, m_mute} + encoders()
                   + QStringList{fc,
                                 QStringLiteral("[0:v:0]fps=10,setsar=sar=1/1[v0];[1:v:0]fps=10,setsar=sar=1/1[v1];"
                                                "[v0][v1]concat=n=2:v=1:a=0[concat_v]"),
                                 map, QStringLiteral("[concat_v]"), y, allMute.outputFile}
            << Expected{QStringLiteral("h264"), QString(), 1280, 720, 2000};

        // A rate of the job's own is the join's: no "fps" of the first clip.
        for (const QString &option : {QStringLiteral("-r"), QStringLiteral("-r:v")}) {
            F::Params rated = job({{m_mute, QString()}, {m_720, QString()}}, QStringLiteral("rated.mp4"), 1280, 720);
            // The option is passed on to ffmpeg and also takes the fps filter out of the graph.
            // The silent clip comes first this time, so the generated track is silence0. The -r:v
            // spelling is only compared, as the rest of its list is the same.
            rated.extraArguments = QStringList{option, QStringLiteral("25")};
            QTest::addRow("joined at the job's own rate, %s", qPrintable(option))
                << rated << false
                << QStringList{i, m_mute, i, m_720} + encoders()
                       + QStringList{fc,
                                     QStringLiteral("[0:v:0]setsar=sar=1/1[v0];[1:v:0]setsar=sar=1/1[v1];"
                                                    "anullsrc=r=48000:cl=stereo:d=1000ms[silence0];"
                                                    "[v0][silence0][v1][1:a:0]concat=n=2:v=1:a=1[concat_v][concat_a]"),
                                     map, QStringLiteral("[concat_v]"), map, QStringLiteral("[concat_a]"), option,
                                     QStringLiteral("25"), y, rated.outputFile}
                << (option == QLatin1String("-r") ? Expected{QStringLiteral("h264"), QStringLiteral("aac"), 1280, 720,
                                                             2000}
                                                  : notRun);
        }
    }
    {
        F::Params p = job({{m_720, QString()}}, QStringLiteral("gain.mp4"), 1280, 720);
        // A cut to about half the amplitude. Only the sound is filtered, so the video is mapped
        // straight from the input, and its map still comes first.
        p.volumeGainDb = -6.0206f;
        QTest::newRow("gain only")
            << p << false
            << QStringList{i, m_720} + encoders()
                   + QStringList{fc, QStringLiteral("[0:a:0]volume=-6.0206dB[a0]"), map, QStringLiteral("0:v:0"), map,
                                 QStringLiteral("[a0]"), y, p.outputFile}
            << Expected{QStringLiteral("h264"), QStringLiteral("aac"), 1280, 720, 1000};
        // So small a gain counts as none: the graph disappears and the list is that of a plain
        // job.
        p.volumeGainDb = 0.00005f;
        QTest::newRow("gain below the threshold")
            << p << false << QStringList{i, m_720} + encoders() + maps00 + QStringList{y, p.outputFile} << notRun;
    }
    {
        // The advertisement's picture is timed on the job's own video, which
        // follows the one-second head video.
        F::Params p = job({{m_720, QString()}}, QStringLiteral("admark.mp4"), 1280, 720);
        p.adEnabled = true;
        // The head video is no input here; only its length matters. It moves the range 0 to 500 ms
        // by 1000 ms, which gives between(t,1,1.5).
        p.advertisement.headVideo = m_720;
        p.advertisement.watermark.enabled = true;
        p.advertisement.watermark.imageFile = m_png;
        // Measures the margin from the lower edge: with a picture 16 high in a frame of 720,
        // main_h-overlay_h-6 is 698.
        p.advertisement.watermark.alignTop = false;
        p.advertisement.watermark.xMargin = 4;
        p.advertisement.watermark.yMargin = 6;
        p.advertisement.watermark.showRanges = {{0, 500}};
        QTest::newRow("advertisement picture after the head video")
            << p << false
            << QStringList{i, m_720, i, QStringLiteral("C/U.png")} + encoders()
                   + QStringList{fc,
                                 QStringLiteral("[0:v:0][1:0]overlay='x=4:y=main_h-overlay_h-6:enable=between(t,1,1.5)'"
                                                "[0:v:0_wm0]"),
                                 map, QStringLiteral("[0:v:0_wm0]"), map, QStringLiteral("0:a:0"), y, p.outputFile}
            << Expected{QStringLiteral("h264"), QStringLiteral("aac"), 1280, 720, 1000};
    }
    {
        // The upper-case extension shows that a script is recognised whatever the case. Such a job
        // gets no graph, so its subtitle, range and gain leave no trace in the list; the
        // deinterlacing remains as a simple -vf.
        const QString script = writeTestFile(m_dir.path(), QStringLiteral("given.AVS"), "Version()\r\n");
        F::Params p = job({{script, QString()}, {m_720, m_srt}}, QStringLiteral("script.mp4"));
        p.timeRanges = {{0, 500}};
        p.volumeGainDb = 2;
        p.extraArguments = QStringList{QStringLiteral("-deinterlace")};
        QTest::newRow("a script as first input: no graph, no maps")
            << p << false
            << QStringList{i, script, i, m_720} + encoders()
                   + QStringList{QStringLiteral("-vf"), QStringLiteral("yadif"), y, p.outputFile}
            << notRun;
    }
}

// Compares the generated list first, then runs that same list and probes the output. The generated
// list is used for the run, not the expected one, because the latter holds C/U in place of real
// file names.
void TestFFmpegArguments::argumentList()
{
    QFETCH(F::Params, params);
    QFETCH(bool, hardware);
    QFETCH(QStringList, arguments);
    QFETCH(Expected, expected);
    if (hardware) {
        // The H265 entry comes first to show that the codec type is matched, and the second H264
        // entry shows that the first fitting one wins.
        HWCodecList::appendEnabledHWCodec({F::H265, QStringLiteral("hevc_nvenc")});
        HWCodecList::appendEnabledHWCodec({F::H264, QStringLiteral("h264_nvenc")});
        HWCodecList::appendEnabledHWCodec({F::H264, QStringLiteral("h264_qsv")});
    }
    // Generating must leave the job as it was, because callers use the same job again, as the
    // two-pass step below does.
    const F::Params before = params;
    QString error;
    const QStringList generated = F::generateArguments(params, &error);
    QVERIFY2(!generated.isEmpty(), qPrintable(error));
    QCOMPARE(withCacheNamesShown(generated), arguments);
    QVERIFY(params == before);
    if (expected.videoCodec.isEmpty())
        return;

    QTemporaryDir work; // the two-pass statistics land here
    QVERIFY(work.isValid());
    // Pass 2 reads the statistics that pass 1 writes to ffmpeg's working folder. The first pass is
    // therefore run here, from the same job with pass set back to 0 and in the same folder.
    if (params.encodeMode == F::TwoPass && params.pass == 1) {
        F::Params first = params;
        first.pass = 0;
        const ToolRun pass1 = runTool(QStringLiteral("ffmpeg"), F::generateArguments(first), work.path());
        QVERIFY2(pass1.exitCode == 0, pass1.errorOutput.right(2000).constData());
    }
    const ToolRun run = runTool(QStringLiteral("ffmpeg"), generated, work.path());
    // ffmpeg reports the cause of a failure at the end of its output, so the last 2000 bytes are
    // shown.
    QVERIFY2(run.exitCode == 0, run.errorOutput.right(2000).constData());
    // The first pass leaves no media file that could be probed.
    if (generated.last() == QLatin1String("/dev/null"))
        return;
    const ProbedMedia media = probeMedia(params.outputFile);
    QCOMPARE(media.videoCodec, expected.videoCodec);
    QCOMPARE(media.audioCodec, expected.audioCodec);
    QCOMPARE(media.width, expected.width);
    QCOMPARE(media.height, expected.height);
    // Container and audio frames do not end exactly on the wanted time, hence the margin. It is
    // still narrow enough to notice an ignored cut: 1000 ms in place of 600 ms is off by 400.
    QVERIFY2(qAbs(media.durationMs - expected.durationMs) <= 250,
             qPrintable(QStringLiteral("%1 ms, %2 expected").arg(media.durationMs).arg(expected.durationMs)));
}

// ffmpeg runs in the data folder, the probe in this program's working
// folder: a relative input goes to ffmpeg as the file the probe read.
void TestFFmpegArguments::relativeInputsAsTheProbeFindsThem()
{
    const QString previous = QDir::currentPath();
    QVERIFY(QDir::setCurrent(m_dir.path()));
    // Puts the working folder back however the test ends, since a failed check returns early and
    // later tests would inherit the change.
    const auto back = qScopeGuard([&] { QDir::setCurrent(previous); });
    // The second name takes a detour through the results folder, so the path must be cleaned as
    // well as made absolute to equal the clip's own path.
    F::Params p = job({{QStringLiteral("hd.mp4"), QString()}, {QStringLiteral("./out/../big.mp4"), QString()}},
                      QStringLiteral("relative.mp4"));
    const QStringList generated = F::generateArguments(p);
    QCOMPARE(generated.mid(0, 4), (QStringList{QStringLiteral("-i"), m_720, QStringLiteral("-i"), m_1080}));
    // ffmpeg runs in an empty folder where a name left relative would not be found.
    QTemporaryDir elsewhere;
    QVERIFY(elsewhere.isValid());
    const ToolRun run = runTool(QStringLiteral("ffmpeg"), generated, elsewhere.path());
    QVERIFY2(run.exitCode == 0, run.errorOutput.right(2000).constData());
    QVERIFY(qAbs(probeMedia(p.outputFile).durationMs - 2000) <= 250);
}

// With useAvs the generator writes a script and makes it the only input. Subtitle, range and size
// options are missing from the argument list, and there are no graph or maps; the preset, bit rate
// and extra arguments stay with ffmpeg.
void TestFFmpegArguments::scriptJobWritesItsScript()
{
    F::Params p = job({{m_720, m_srt}}, QStringLiteral("avs.mp4"));
    p.useAvs = true;
    p.avsFile = m_dir.filePath(QStringLiteral("job.avs"));
    p.encodeMode = F::Gpu;
    p.preset = QStringLiteral("fast");
    p.timeRanges = {{0, 500}, {600, 900}};
    p.extraArguments = QStringList{QStringLiteral("-g"), QStringLiteral("5")};
    p.videoBitRate = 300000;
    QString error;
    const QStringList generated = F::generateArguments(p, &error);
    const QStringList expected = QStringList{QStringLiteral("-hwaccel"), QStringLiteral("auto"), QStringLiteral("-i"),
                                             p.avsFile, QStringLiteral("-preset"), QStringLiteral("fast")}
                                 + encoders()
                                 + QStringList{QStringLiteral("-vb"), QStringLiteral("300k"), QStringLiteral("-g"),
                                               QStringLiteral("5"), QStringLiteral("-y"), p.outputFile};
    QCOMPARE(generated, expected);
    // Read as bytes, so that the line ends and a possible byte order mark are checked as they
    // stand in the file.
    const QByteArray script = FileHelper::readBytesFromFile(p.avsFile);
    QVERIFY(script.startsWith("LoadPlugin(\"C:\\ProgramData\\Quorvel\\avs_plugins\\ffms2.dll\")\r\n"));
    QVERIFY(!script.startsWith("\xEF\xBB\xBF"));
    // Triple quotes are AviSynth's string form that may itself hold a quote character. The path is
    // expected in UTF-8.
    QVERIFY(script.contains("videoFile1=\"\"\"" + m_720.toUtf8() + "\"\"\"\r\n"));
    // The two time ranges appear as two Trim calls joined by a plus, in the order given.
    QVERIFY(script.contains("final=final.Trim(cutStartFrame1, cutEndFrame1)+final.Trim(cutStartFrame2, cutEndFrame2)"));

    // A script job without a place for its script is refused like one without input, with an empty
    // list and a message.
    p.avsFile.clear();
    QVERIFY(F::generateArguments(p, &error).isEmpty());
    QVERIFY(!error.isEmpty());
}

// The backslashes are doubled once more by C++: the expected text of the drive row is
// C\:\\Data\\U.srt. The spaces and braces of the other rows stay as they are.
void TestFFmpegArguments::escapeFilterPath_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("escaped");
    QTest::newRow("plain") << "/home/u/avs_cache/{1-2}.srt" << "/home/u/avs_cache/{1-2}.srt";
    QTest::newRow("drive and backslashes") << "C:\\Data\\U.srt" << "C\\:\\\\Data\\\\U.srt";
    QTest::newRow("graph characters") << "/a=b,c[d];e f.srt" << "/a\\=b\\,c\\[d\\]\\;e f.srt";
    // The result is used inside single quotes, where a backslash is an ordinary character. In
    // it\'\''s the first quote closes the quoted part, \' adds a quote and the next one opens it
    // again. The graph parser thus hands it\'s to the filter, whose own option parser turns that
    // into it's.
    QTest::newRow("quote") << "/it's.srt" << "/it\\'\\''s.srt";
}

void TestFFmpegArguments::escapeFilterPath()
{
    QFETCH(QString, path);
    QFETCH(QString, escaped);
    QCOMPARE(F::escapeFilterPath(path), escaped);
}

// Reads the frame at 0.5 s as raw grey, one byte for each pixel, from ffmpeg's standard output and
// counts the bright ones.
int TestFFmpegArguments::brightPixels(const QString &video, int w, int h) const
{
    const ToolRun frame = runTool(QStringLiteral("ffmpeg"),
                                  {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-ss"),
                                   QStringLiteral("0.5"), QStringLiteral("-i"), video, QStringLiteral("-frames:v"),
                                   QStringLiteral("1"), QStringLiteral("-f"), QStringLiteral("rawvideo"),
                                   QStringLiteral("-pix_fmt"), QStringLiteral("gray"), QStringLiteral("-")});
    // The size check also catches a video whose frame is not w x h, or a seek that found no frame.
    if (frame.exitCode != 0 || frame.output.size() != w * h)
        return -1;
    int bright = 0;
    for (const char pixel : frame.output) {
        // char may be signed, in which case a grey value of 200 would read as -56 and never count
        // as bright.
        if (quint8(pixel) > 160)
            ++bright;
    }
    return bright;
}

void TestFFmpegArguments::burnInUnderAwkwardHome()
{
    // The data folder, and with it the subtitle's cache copy, lies below a
    // home whose name holds every character the filter graph reads.
    const QByteArray home = qgetenv("HOME");
    // Quote, brackets, comma, semicolon, colon, equals sign and spaces all have to pass through
    // the filter graph, and the last two characters test the encoding of the path.
    const QString awkward = m_dir.filePath(QStringLiteral("it's [a], b;c:d=e 字幕"));
    QVERIFY(QDir().mkpath(awkward + QStringLiteral("/Documents")));
    qputenv("HOME", awkward.toUtf8());
    // Holds its own copy of the old value and restores it on any return, so that later code does
    // not work below a folder that is about to be deleted.
    const auto restore = qScopeGuard([home] { qputenv("HOME", home); });
    // Makes sure that the cache folder really follows the changed HOME; otherwise the subtitle's
    // path would hold none of these characters and the test would prove nothing.
    QVERIFY2(Common::avsCachePath().startsWith(awkward), qPrintable(Common::avsCachePath()));

    F::Params p = job({{m_black, m_srt}}, QString(), 640, 360);
    p.outputFile = awkward + QStringLiteral("/burnt.mp4");
    QString error;
    const QStringList arguments = F::generateArguments(p, &error);
    QVERIFY2(!arguments.isEmpty(), qPrintable(error));
    QVERIFY(arguments.join(QLatin1Char(' ')).contains(QStringLiteral("subtitles='")));
    const ToolRun run = runTool(QStringLiteral("ffmpeg"), arguments, m_dir.path());
    QVERIFY2(run.exitCode == 0, run.errorOutput.right(2000).constData());
    // Guards the measurement: the source must give exactly 0, so bright pixels in the result come
    // from the text, and a failed reading shows as -1.
    QCOMPARE(brightPixels(m_black, 640, 360), 0);
    const int bright = brightPixels(p.outputFile, 640, 360);
    // ffmpeg's exit code alone does not tell whether the text was drawn, so the picture decides. A
    // reading of -1 fails here as well.
    QVERIFY2(bright > 100, qPrintable(QString::number(bright)));
}

// Needs no display, as it sets up a core application only. The include after it is required
// because a class with Q_OBJECT is declared in this source file.
QTEST_GUILESS_MAIN(TestFFmpegArguments)
#include "tst_ffmpegarguments.moc"
