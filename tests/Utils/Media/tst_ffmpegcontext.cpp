// The job records, the codec tables, time ranges, durations, subtitle copies,
// job preparation and the AviSynth script text.

#include "EncoderTestSupport.h"
#include "TestSupport.h"

#include "Core/Common.h"
#include "Core/FileHelper.h"
#include "Core/ProgramLocator.h"
#include "Media/FFmpegContext.h"
#include "Media/HWCodecList.h"
#include "Subtitle/SubtitleParserBase.h"
#include "Subtitle/SubtitleParserFactory.h"

#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTextCodec>
#include <QtTest>

#include <memory>

using F = FFmpegContext;
using Ranges = QList<F::TimeRange>;
using Infos = QList<F::MediaInfo>;

// Qt makes QList<T> known to its meta type system on its own once T is declared, so declaring the
// element type is enough for the QList<F::HWCodec> column of hardwareEncoderLookup_data(). The
// macro has to stand outside any namespace and before the first use of the type.
Q_DECLARE_METATYPE(FFmpegContext::HWCodec)

namespace {

// The UTF-8 byte order mark. It is three bytes long, which is why relocateSubtitle() drops it with
// mid(3) before it compares the text.
const QByteArray utf8Mark("\xEF\xBB\xBF");

// Fills in just the four facts given. Other keys, such as the duration, stay absent, so a record
// made here suits the script tests but not a test that needs a running time.
F::MediaInfo info(int width, int height, bool hasAudio, float sar = 1.0f)
{
    F::MediaInfo media;
    media.insert(MediaTool::Width, width);
    media.insert(MediaTool::Height, height);
    media.insert(MediaTool::HasAudio, hasAudio);
    media.insert(MediaTool::SampleAspectRatio, sar);
    return media;
}

// A job whose preparation is already done, so that the script shows exactly
// the names and media facts given here.
F::Params preparedJob(const QList<QPair<QString, QString>> &inputs, const Infos &infos)
{
    F::Params job;
    job.inputs = inputs;
    // The script's two global lines repeat this size, and an input of the same size gets no resize
    // call. The rows of avsScript_data() use 1280x720 for their inputs when they want the video
    // line without one.
    job.videoWidth = 1280;
    job.videoHeight = 720;
    // With this flag set, prepare() leaves the record alone, so names such as /v/a.mp4 need not
    // exist on disk.
    job.prepared.isPrepared = true;
    job.prepared.inputMediaInfos = infos;
    return job;
}

// The margins differ from one another, so an exchange of x and y would show in the script as x=20,
// y=10. Alignment keeps its defaults, left and top.
F::Watermark watermark(const QString &file, bool enabled = true)
{
    F::Watermark mark;
    mark.enabled = enabled;
    mark.imageFile = file;
    mark.xMargin = 10;
    mark.yMargin = 20;
    return mark;
}

QString templateText()
{
    return FileHelper::readFromFile(QStringLiteral(":/avs/template.avs"));
}

// The generated lines of a script: what stands where the template has its
// placeholder.
QStringList contentLines(const QString &script)
{
    const QString whole = templateText();
    const int at = whole.indexOf(QLatin1String("%CONTENT_PLACEHOLDER%"));
    const QString head = whole.left(at);
    const QString tail = whole.mid(at + int(qstrlen("%CONTENT_PLACEHOLDER%")));
    if (!script.startsWith(head) || !script.endsWith(tail))
        return {QStringLiteral("<not the template>")};
    QString content = script.mid(head.size(), script.size() - head.size() - tail.size());
    // The generated text has to end its last line itself. Without chop(2) below, the split would
    // yield an extra empty string at the end and no expected list would match.
    if (!content.endsWith(QLatin1String("\r\n")))
        return {QStringLiteral("<no CR LF at the end>")};
    content.chop(2);
    // Matches a line feed that follows anything but a carriage return. Such a line would otherwise
    // stay hidden inside a longer one, since the split looks for the pair.
    if (content.contains(QRegularExpression(QStringLiteral("[^\r]\n"))))
        return {QStringLiteral("<a bare line feed>")};
    return content.split(QStringLiteral("\r\n"));
}

QStringList inputLines(int i, const QString &file, const QString &videoTail, const QString &audioLine,
                       const QString &source = QStringLiteral("FFVideoSource"))
{
    const QString n = QString::number(i);
    // Three double quotes delimit the string, so a name may hold single double quotes without any
    // escaping. The name is joined on with + and does not pass through arg(), so a percent sign in
    // it could not be taken for a place marker.
    return {QStringLiteral("videoFile") + n + QStringLiteral("=\"\"\"") + file + QStringLiteral("\"\"\""),
            QStringLiteral("video%1=%2(videoFile%1)").arg(n, source),
            QStringLiteral("fpsNum%1=FramerateNumerator(video%1)").arg(n),
            QStringLiteral("fpsDen%1=FramerateDenominator(video%1)").arg(n),
            QStringLiteral("video%1=%2(videoFile%1, fpsnum=fpsNum%1, fpsden=fpsDen%1).ConvertBits(8).ConvertToYUV420()")
                    .arg(n, source)
                + videoTail,
            audioLine};
}

// The audio line for an input that has sound, with the default audio filter. Filters that follow
// the float conversion, such as .Normalize(0), go into the tail.
QString plainAudio(int i, const QString &tail = {})
{
    return QStringLiteral("audio%1=LWLibavAudioSource(videoFile%1, rate=48000).ConvertAudioToFloat()").arg(i) + tail;
}

// The empty third entry is a blank line that the script has after its two globals. It counts as a
// position when lines are picked by index.
const QStringList globals{QStringLiteral("global outputWidth=1280"), QStringLiteral("global outputHeight=720"),
                          QString()};
// Both lines read the joined clip, so they can stand only after the line that first sets final.
// Cuts, advertisement videos and timed overlays use these two names and therefore come later
// still.
const QStringList fpsLines{QStringLiteral("finalFpsNum=FramerateNumerator(final)"),
                           QStringLiteral("finalFpsDen=FramerateDenominator(final)")};

} // namespace

// Qt Test runs the private slots in the order of their declaration and feeds a slot with the rows
// of its _data() partner, if it has one. initTestCase() makes the clips that the later slots
// share. Tests that need real media use those clips, while the script tests work on records marked
// as prepared, with invented names. The jobs are built anew inside the slots, so apart from the
// folder and its files little passes from one test to the next.
class TestFFmpegContext : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void recordDefaults();
    void recordTravelsInVariant();
    void codecTables_data();
    void codecTables();
    void containerTables();
    void hardwareEncoderLookup_data();
    void hardwareEncoderLookup();

    void parseTimeRanges_data();
    void parseTimeRanges();
    void timeRangesToString_data();
    void timeRangesToString();
    void jobDuration_data();
    void jobDuration();
    void argumentListDuration();

    void relocateSubtitle_data();
    void relocateSubtitle();
    void relocateRefusesUnreadable();

    void prepareShiftsAdvertisementOverlay();
    void prepareLeavesPreparedRecord();
    void prepareWithoutAdvertisement();
    void probeMediaOncePerFile();
    void prepareFailsNamingUsersFile_data();
    void prepareFailsNamingUsersFile();

    void avsTemplate();
    void avsScript_data();
    void avsScript();
    void avsThroughPreparation();
    void avsRefusesUnquotableNames_data();
    void avsRefusesUnquotableNames();
    void needsAviSynth();

private:
    // Holds the clips and the files that tests write, and is deleted together with the test
    // object. The slots share it, so a new test needs file names that no other test uses.
    QTemporaryDir m_dir;
    QString m_twoSeconds;
    // The clip has no sound. avsThroughPreparation() relies on that when it expects a BlankClip
    // audio line.
    QString m_oneSecond;
    QString m_picture;
};

// Runs once before the other slots. If a check fails here, Qt Test skips the rest, so no later
// test meets an empty clip path.
void TestFFmpegContext::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // mpeg4 is an encoder built into FFmpeg itself, so the clips need no external encoder library.
    const QStringList videoOnly{QStringLiteral("-c:v"), QStringLiteral("mpeg4")};
    m_twoSeconds = makeTestClip(m_dir.path(), QStringLiteral("two.mp4"),
                                lavfiSources(QStringLiteral("160x90"), 2, false) + videoOnly);
    m_oneSecond = makeTestClip(m_dir.path(), QStringLiteral("one.mp4"),
                               lavfiSources(QStringLiteral("160x90"), 1, false) + videoOnly);
    // The color source of lavfi never ends by itself; "-frames:v 1" stops it after a single
    // picture.
    m_picture = makeTestClip(m_dir.path(), QStringLiteral("logo.png"),
                             {QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                              QStringLiteral("color=c=red:size=32x16"), QStringLiteral("-frames:v"),
                              QStringLiteral("1")});
}

// Other code may leave any of these fields untouched, so a changed default changes the jobs that
// do not set it. In the numeric fields -1 means not set, which keeps 0 free as a real value.
void TestFFmpegContext::recordDefaults()
{
    const F::Params job;
    QVERIFY(job.inputs.isEmpty());
    QVERIFY(job.outputFile.isEmpty());
    QCOMPARE(job.encodeMode, int(F::Abr));
    QCOMPARE(job.crf, 23);
    QCOMPARE(job.videoCodec, int(F::H264));
    QCOMPARE(job.audioCodec, int(F::AAC));
    QCOMPARE(job.pass, 0);
    QCOMPARE(job.videoBitRate, -1);
    QCOMPARE(job.audioBitRate, -1);
    QCOMPARE(job.videoWidth, -1);
    QCOMPARE(job.videoHeight, -1);
    // Not set differs from 0 here: in avsScript_data() a job with the default gets no Normalize()
    // call, while 0 gives .Normalize(0).
    QCOMPARE(job.volumePercent, -1);
    QCOMPARE(job.volumeGainDb, 0.0f);
    QVERIFY(job.timeRanges.isEmpty());
    QCOMPARE(job.rotation, 0);
    QVERIFY(job.watermarks.isEmpty());
    QVERIFY(!job.adEnabled);
    QVERIFY(job.advertisement == F::Advertisement());
    QVERIFY(!job.useAvs);
    // These two defaults decide the source functions in the expected scripts: FFVideoSource for
    // the picture and LWLibavAudioSource for the sound. The two filters are chosen independently
    // of each other.
    QCOMPARE(job.avsVideoFilter, int(F::FFmpegSource));
    QCOMPARE(job.avsAudioFilter, int(F::LSMASHSource));
    QVERIFY(job.extraArguments.isEmpty());
    QVERIFY(!job.prepared.isPrepared);

    const F::Watermark mark;
    QVERIFY(!mark.enabled);
    QVERIFY(mark.alignLeft && mark.alignTop && !mark.scaled);
    QCOMPARE(QList<int>({mark.xMargin, mark.yMargin, mark.width, mark.height}), QList<int>({-1, -1, -1, -1}));
    QVERIFY(mark.showRanges.isEmpty());

    const F::Advertisement ad;
    QVERIFY(ad.headVideo.isEmpty() && ad.tailVideo.isEmpty() && ad.headSubtitle.isEmpty()
            && ad.bodySubtitle.isEmpty() && ad.tailSubtitle.isEmpty());
    QCOMPARE(ad.headVideoVolume, -1);
    QCOMPARE(ad.tailVideoVolume, -1);
    QCOMPARE(ad.headSubtitleStart + ad.bodySubtitleStart + ad.tailSubtitleStart, 0);
}

// Fills nested members of several kinds, so that the comparison after the round trip covers lists,
// overlays, the advertisement and the prepared part as well as plain numbers.
void TestFFmpegContext::recordTravelsInVariant()
{
    F::Params job = preparedJob({{QStringLiteral("/v/a.mp4"), QStringLiteral("/v/a.srt")}}, {info(640, 360, true)});
    job.timeRanges = {{0, 1000}, {2000, -1}};
    job.watermarks = {watermark(QStringLiteral("/v/logo.png"))};
    job.advertisement.headVideo = QStringLiteral("/v/head.mp4");
    job.advertisement.watermark = watermark(QStringLiteral("/v/ad.gif"));
    job.prepared.effectiveWatermarks = job.watermarks;
    job.volumeGainDb = -6.5f;
    job.extraArguments = QStringList{QStringLiteral("-threads"), QStringLiteral("2")};

    const QVariant stored = QVariant::fromValue(job);
    QCOMPARE(QByteArray(stored.typeName()), QByteArray("FFmpegContext::Params"));
    // Finding the type by its name takes a registration at run time under exactly this spelling,
    // and queued signals and slots look up their argument types in that way.
    QVERIFY(QMetaType::type("FFmpegContext::Params") != QMetaType::UnknownType);
    const F::Params back = stored.value<F::Params>();
    QVERIFY(back == job);
    F::Params changed = back;
    // Changes one width from 640 to 641, deep inside the copy. The containers share their data
    // until written to, so job still holds 640, and the comparison has to look into the media
    // records to see a difference.
    changed.prepared.inputMediaInfos.first().insert(MediaTool::Width, 641);
    QVERIFY(changed != job);
}

// The encoder column is the name FFmpeg knows, the display column the name of the codec itself.
// They can differ widely, as with libtwolame for MP2.
void TestFFmpegContext::codecTables_data()
{
    QTest::addColumn<bool>("video");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("encoder");
    QTest::addColumn<QString>("display");

    QTest::newRow("H264") << true << int(F::H264) << "libx264" << "H264";
    QTest::newRow("H263 is flv") << true << int(F::H263) << "flv" << "H263";
    QTest::newRow("VP9") << true << int(F::VP9) << "libvpx-vp9" << "VP9";
    QTest::newRow("last video") << true << int(F::SorensonVideo1) << "svq1" << "SorensonVideo1";
    // 18 lies just past the last video codec, -1 before the first, and 11 further down past the
    // last audio codec. Such values have to give a pair of empty strings and must not index
    // outside the table.
    QTest::newRow("past the videos") << true << 18 << "" << "";
    QTest::newRow("negative video") << true << -1 << "" << "";
    QTest::newRow("AAC") << false << int(F::AAC) << "aac" << "AAC";
    QTest::newRow("MP2 is twolame") << false << int(F::MP2) << "libtwolame" << "MP2";
    QTest::newRow("PCM is s16le") << false << int(F::PCM) << "pcm_s16le" << "PCM";
    QTest::newRow("last audio") << false << int(F::AMR_NB) << "libopencore_amrnb" << "AMR_NB";
    QTest::newRow("past the audios") << false << 11 << "" << "";
}

void TestFFmpegContext::codecTables()
{
    QFETCH(bool, video);
    QFETCH(int, value);
    QFETCH(QString, encoder);
    QFETCH(QString, display);
    // The value travels as an int so that a row can hold numbers no enumerator has; the cast
    // happens here, right at the call.
    const QPair<QString, QString> row = video ? F::videoCodecContext(F::VideoCodecType(value))
                                              : F::audioCodecContext(F::AudioCodecType(value));
    QCOMPARE(row.first, encoder);
    QCOMPARE(row.second, display);
}

// These are comparisons of ordered lists, so moving a format or a codec within its table fails the
// test just as removing one does.
void TestFFmpegContext::containerTables()
{
    QCOMPARE(F::supportedMuxFormats(), QList<F::MuxFormat>({F::Mp4, F::Webm, F::Mkv, F::Mpg, F::Flv, F::F4v, F::Avi,
                                                            F::Mov, F::Ts}));
    QStringList suffixes;
    for (F::MuxFormat format : F::supportedMuxFormats())
        suffixes << F::muxFileType(format);
    QCOMPARE(suffixes.join(QLatin1Char(' ')), QStringLiteral("mp4 webm mkv mpg flv f4v avi mov ts"));

    using V = QList<F::VideoCodecType>;
    using A = QList<F::AudioCodecType>;
    QCOMPARE(F::muxFormatSupportedCodecs(F::Mp4).second, A({F::AAC}));
    QCOMPARE(F::muxFormatSupportedCodecs(F::F4v), qMakePair(V({F::H264}), A({F::AAC})));
    QCOMPARE(F::muxFormatSupportedCodecs(F::Ts), qMakePair(V({F::MPEG2, F::H264}), A({F::MP2})));
    QCOMPARE(F::muxFormatSupportedCodecs(F::Mkv),
             qMakePair(V({F::H264, F::H265, F::MPEG4, F::VP8, F::VP9, F::HuffYUV}),
                       A({F::AAC, F::PCM, F::MP3, F::Opus, F::OggVorbis})));
    // For AVI just the first codec and the count are pinned, so a change in the order of the other
    // ten video codecs would pass here.
    QCOMPARE(F::muxFormatSupportedCodecs(F::Avi).first.first(), F::MPEG4);
    QCOMPARE(F::muxFormatSupportedCodecs(F::Avi).first.size(), 11);
    QCOMPARE(F::muxFormatSupportedCodecs(F::Mov).second,
             A({F::PCM, F::PCM_ALAW, F::PCM_MULAW, F::ADPCM_IMA_WAV, F::MP3, F::AAC, F::AMR_NB}));
    // The formats above number nine, and the value 9 belongs to none of them. The answer has to be
    // empty lists and an empty suffix.
    QCOMPARE(F::muxFormatSupportedCodecs(F::MuxFormat(9)), qMakePair(V(), A()));
    QCOMPARE(F::muxFileType(F::MuxFormat(9)), QString());
}

void TestFFmpegContext::hardwareEncoderLookup_data()
{
    QTest::addColumn<QList<F::HWCodec>>("found");
    // One entry for each codec that hardwareEncoderLookup() asks about, in the same order. An
    // empty string means that no hardware encoder was found for that codec.
    QTest::addColumn<QStringList>("chosen"); // for H264, H265, MPEG4, VP9

    const F::HWCodec hevcNvenc{F::H265, QStringLiteral("hevc_nvenc")};
    const F::HWCodec h264Nvenc{F::H264, QStringLiteral("h264_nvenc")};
    const F::HWCodec h264Qsv{F::H264, QStringLiteral("h264_qsv")};
    QTest::newRow("none found") << QList<F::HWCodec>() << QStringList({"", "", "", ""});
    QTest::newRow("only hevc_nvenc") << QList<F::HWCodec>({hevcNvenc}) << QStringList({"", "hevc_nvenc", "", ""});
    // Two encoders for H264 are in the list. h264_nvenc was appended first, so it is chosen and
    // h264_qsv is passed over; the order of appending is the order of preference.
    QTest::newRow("first finished wins") << QList<F::HWCodec>({h264Nvenc, hevcNvenc, h264Qsv})
                                         << QStringList({"h264_nvenc", "hevc_nvenc", "", ""});
}

void TestFFmpegContext::hardwareEncoderLookup()
{
    QFETCH(QList<F::HWCodec>, found);
    QFETCH(QStringList, chosen);
    // The list belongs to the whole process and not to an object, so entries left from elsewhere
    // would mix with the row's own.
    HWCodecList::clearEnabledHWCodecs();
    for (const F::HWCodec &codec : found)
        HWCodecList::appendEnabledHWCodec(codec);
    // A failing QCOMPARE returns from the function at once. The guard clears the list on that path
    // too, so the next row or test starts with none.
    const auto restore = qScopeGuard([] { HWCodecList::clearEnabledHWCodecs(); });
    QCOMPARE(HWCodecList::enabledHWCodecsSnapshot(), found);
    QStringList encoders;
    for (const F::VideoCodecType codec : {F::H264, F::H265, F::MPEG4, F::VP9})
        encoders << HWCodecList::availableHWCodec(codec);
    QCOMPARE(encoders, chosen);
}

void TestFFmpegContext::parseTimeRanges_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<Ranges>("ranges");

    // 2 min 30.5 s is 150500 ms and one hour is 3600000 ms. Nothing after the dash means an open
    // end, stored as -1. The hour may have a single digit.
    QTest::newRow("two, one open") << "00:01:00,000-00:02:30,500;1:00:00,000-"
                                   << Ranges({{60000, 150500}, {3600000, -1}});
    QTest::newRow("start 0") << "0-00:00:10,000" << Ranges({{0, 10000}});
    // The semicolon at the end leaves a blank last part, which has no dash and so adds no range.
    QTest::newRow("blanks around") << "  00:00:01,000-00:00:02,000 ; " << Ranges({{1000, 2000}});
    QTest::newRow("no dash skipped") << "00:00:01,000;00:00:01,000-00:00:02,000" << Ranges({{1000, 2000}});
    // A part needs exactly one dash. With two of them it is dropped whole, rather than read up to
    // the second.
    QTest::newRow("two dashes skipped") << "0-00:00:01,000-00:00:02,000" << Ranges();
    QTest::newRow("empty") << "" << Ranges();
    // The start lacks its milliseconds, does not parse and counts as 0, while the end is still
    // read as 6000. The range is kept.
    QTest::newRow("no milliseconds") << "00:00:05-00:00:06,000" << Ranges({{0, 6000}});
    // A time of day ends at 23:59:59,999, so 24:00:00,000 does not parse either and the start
    // again becomes 0.
    QTest::newRow("24 hours") << "24:00:00,000-00:00:01,000" << Ranges({{0, 1000}});
}

void TestFFmpegContext::parseTimeRanges()
{
    QFETCH(QString, text);
    QFETCH(Ranges, ranges);
    // The list starts with a range that no row expects, so a parser that appends to the list
    // without emptying it first fails, the row with empty text included.
    Ranges parsed{{1, 2}};
    F::parseTimeRanges(text, parsed);
    QCOMPARE(parsed, ranges);
}

void TestFFmpegContext::timeRangesToString_data()
{
    QTest::addColumn<Ranges>("ranges");
    QTest::addColumn<QString>("text");

    // Hours are written with two digits, so "1:00:00,000" from the parsing test comes back as
    // "01:00:00,000". The value stays the same though the text differs.
    QTest::newRow("two, one open") << Ranges({{60000, 150500}, {3600000, -1}})
                                   << "00:01:00,000-00:02:30,500;01:00:00,000-";
    QTest::newRow("none") << Ranges() << "";
    // 86400000 ms is 24 x 60 x 60 x 1000, one more than a time of day can express. Such an end is
    // written as an open one.
    QTest::newRow("past a day") << Ranges({{0, 86400000}}) << "00:00:00,000-";
    // 86399999 is the largest value that still has a text of its own, one below the row above.
    QTest::newRow("last millisecond") << Ranges({{86399999, 86399999}}) << "23:59:59,999-23:59:59,999";
}

void TestFFmpegContext::timeRangesToString()
{
    QFETCH(Ranges, ranges);
    QFETCH(QString, text);
    QCOMPARE(F::timeRangesToString(ranges), text);
}

// The inputs are two clips of 2000 ms, 4000 ms together, and the ranges count along the joined
// length, not within one clip.
void TestFFmpegContext::jobDuration_data()
{
    QTest::addColumn<Ranges>("ranges");
    QTest::addColumn<bool>("withHead");
    QTest::addColumn<int>("duration");

    QTest::newRow("whole") << Ranges() << false << 4000;
    QTest::newRow("two ranges") << Ranges({{0, 500}, {1000, 2500}}) << false << 2000;
    // The end at 20000 is brought back to the 4000 ms that exist.
    QTest::newRow("longer than the input") << Ranges({{0, 20000}}) << false << 4000;
    QTest::newRow("open end runs to the end") << Ranges({{1000, -1}}) << false << 3000;
    // 500 ms from the first range and 4000 - 3500 = 500 ms from the open one give 1000.
    QTest::newRow("open end and a range") << Ranges({{0, 500}, {3500, -1}}) << false << 1000;
    // The ranges keep 500 + 1500 = 2000 ms of the inputs, and the head video adds its full 1000 on
    // top. Ranges do not cut the advertisement.
    QTest::newRow("with a head video") << Ranges({{0, 500}, {1000, 2500}}) << true << 3000;
}

void TestFFmpegContext::jobDuration()
{
    QFETCH(Ranges, ranges);
    QFETCH(bool, withHead);
    QFETCH(int, duration);
    F::Params job;
    job.inputs = {{m_twoSeconds, QString()}, {m_twoSeconds, QString()}};
    job.timeRanges = ranges;
    job.adEnabled = withHead;
    // Set in every row, so the rows without an advertisement also show that a head video is
    // ignored while adEnabled is false.
    job.advertisement.headVideo = m_oneSecond;
    if (!withHead)
        job.advertisement.tailVideo = m_oneSecond; // not counted while the advertisement is off
    // The job was neither probed nor prepared, so calDuration() has to get the lengths from the
    // files themselves.
    QCOMPARE(F::calDuration(job), duration);
}

void TestFFmpegContext::argumentListDuration()
{
    const QString i = QStringLiteral("-i");
    // "-t" is given in seconds and the result is in milliseconds. It wins over the input's own
    // length: 12.5 s gives 12500 although the clip lasts just 2 s.
    QCOMPARE(F::calDuration(QStringList{i, m_twoSeconds, QStringLiteral("-t"), QStringLiteral("12.5")}), 12500);
    QCOMPARE(F::calDuration(QStringList{i, m_twoSeconds, QStringLiteral("-y"), QStringLiteral("x.mp4")}), 2000);
    // Without "-i" the answer is 0, even though "-t 3" is there.
    QCOMPARE(F::calDuration(QStringList{QStringLiteral("-t"), QStringLiteral("3"), m_twoSeconds}), 0);
    // "-i" is the last argument and has no value after it. The search must stop there and not read
    // beyond the list.
    QCOMPARE(F::calDuration(QStringList{i}), 0);
}

// The bytes column is what goes into the file and the text column what it says once decoded. They
// are kept apart because the GBK row stores the same text in other bytes.
void TestFFmpegContext::relocateSubtitle_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("offset");

    // The Chinese line gives the GBK row something to decode: its bytes are not valid UTF-8,
    // whereas pure ASCII would look alike in both encodings.
    const QString srt = QStringLiteral(
        "1\n00:00:01,000 --> 00:00:02,500\n这是一行中文字幕\n\n2\n00:00:03,000 --> 00:00:04,000\nBye\n");
    const QString ass = QStringLiteral(
        "[Script Info]\nScriptType: v4.00+\n\n[V4+ Styles]\nFormat: Name, Fontname, Fontsize, PrimaryColour, "
        "SecondaryColour, OutlineColour, BackColour, Bold, Italic, Underline, StrikeOut, ScaleX, ScaleY, Spacing, "
        "Angle, BorderStyle, Outline, Shadow, Alignment, MarginL, MarginR, MarginV, Encoding\nStyle: "
        "Default,Arial,20,&H00FFFFFF,&H000000FF,&H00000000,&H00000000,0,0,0,0,100,100,0,0,1,2,2,2,10,10,10,1\n\n"
        "[Events]\nFormat: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text\n"
        "Dialogue: 0,0:00:01.00,0:00:02.50,Default,,0,0,0,,Hello\n"
        "Dialogue: 0,0:00:03.00,0:00:04.00,Default,,0,0,0,,Bye\n");
    const QString vtt = QStringLiteral("WEBVTT\n\n00:00:01.000 --> 00:00:02.500\nHello\n\n00:00:03.000 --> "
                                       "00:00:04.000\nBye\n");
    QTest::newRow("SRT in GBK, as it is") << "a.srt" << QTextCodec::codecForName("GBK")->fromUnicode(srt) << srt << 0;
    QTest::newRow("SRT shifted") << "b.srt" << srt.toUtf8() << srt << 5000;
    QTest::newRow("ASS as it is") << "c.ass" << ass.toUtf8() << ass << 0;
    QTest::newRow("ASS shifted") << "d.ass" << ass.toUtf8() << ass << 5000;
    QTest::newRow("VTT as it is") << "e.vtt" << vtt.toUtf8() << vtt << 0;
    // A negative offset moves the lines earlier. The first one starts at 1000 ms and ends up at
    // 500, so no time drops below zero.
    QTest::newRow("VTT shifted back") << "f.vtt" << vtt.toUtf8() << vtt << -500;
}

void TestFFmpegContext::relocateSubtitle()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QFETCH(int, offset);
    const QString source = writeTestFile(m_dir.path(), name, bytes);

    QString error;
    const QString copy = F::relocateSubtitle(source, offset, &error);
    QVERIFY2(!copy.isEmpty(), qPrintable(error));
    QCOMPARE(QFileInfo(copy).absolutePath(), QFileInfo(Common::avsCachePath()).absoluteFilePath());
    // A UUID in braces, as QUuid writes it, followed by the suffix of the source. The suffix has
    // to survive because it tells the subtitle format.
    const QRegularExpression uuidName(QStringLiteral(
        "^\\{[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}\\}\\.") + QFileInfo(name).suffix() + '$');
    QVERIFY2(uuidName.match(QFileInfo(copy).fileName()).hasMatch(), qPrintable(copy));
    // The user's own file must keep its bytes; the shift and the change of encoding go into the
    // copy alone.
    QCOMPARE(FileHelper::readBytesFromFile(source), bytes);

    const QByteArray written = FileHelper::readBytesFromFile(copy);
    QVERIFY(written.startsWith(utf8Mark));
    // Without a shift the text has to come through unchanged. With one, the times differ and the
    // layout may as well, so both sides are parsed and compared line by line.
    if (offset == 0) {
        QCOMPARE(QString::fromUtf8(written.mid(3)), text);
    } else {
        std::unique_ptr<SubtitleParserBase> parser(SubtitleParserFactory::createFromFile(source));
        SubCtx::SubtitleData before;
        SubCtx::SubtitleData after;
        QVERIFY(parser->parse(text, before));
        QVERIFY(parser->parse(QString::fromUtf8(written.mid(3)), after));
        QCOMPARE(after.dialogs.size(), 2);
        for (int i = 0; i < 2; ++i) {
            // Start and end move by the same amount, so the time on screen stays the same. In
            // b.srt the first line goes from 1000-2500 to 6000-7500.
            QCOMPARE(after.dialogs.at(i).start, before.dialogs.at(i).start + offset);
            QCOMPARE(after.dialogs.at(i).end, before.dialogs.at(i).end + offset);
            QCOMPARE(after.dialogs.at(i).text.original, before.dialogs.at(i).text.original);
        }
    }
    // A second call with the same source has to make a new file, so that two jobs using one
    // subtitle do not write to the same copy.
    const QString second = F::relocateSubtitle(source, offset);
    QVERIFY(!second.isEmpty());
    QVERIFY(second != copy);
}

void TestFFmpegContext::relocateRefusesUnreadable()
{
    const QString missing = m_dir.filePath(QStringLiteral("gone.srt"));
    // Taken before the call and compared afterwards: a failed copy must not leave a partial or
    // empty file in the cache.
    const QStringList before = QDir(Common::avsCachePath()).entryList(QDir::Files);
    QString error;
    QCOMPARE(F::relocateSubtitle(missing, 0, &error), QString());
    QVERIFY2(error.contains(missing), qPrintable(error));
    QCOMPARE(QDir(Common::avsCachePath()).entryList(QDir::Files), before);
}

// Overlay times of the advertisement are counted from the start of the main video, so preparation
// moves them by the length of the head video. The job's own overlays are not moved.
void TestFFmpegContext::prepareShiftsAdvertisementOverlay()
{
    F::Params job;
    job.inputs = {{m_oneSecond, QString()}};
    F::Watermark own = watermark(m_picture);
    own.showRanges = {{0, 3000}};
    F::Watermark off = watermark(m_picture, false);
    job.watermarks = {own, off};
    job.adEnabled = true;
    job.advertisement.headVideo = m_oneSecond;
    job.advertisement.watermark = watermark(m_picture);
    job.advertisement.watermark.showRanges = {{0, 3000}, {4000, -1}};

    QString error;
    QVERIFY2(F::prepare(job, &error), qPrintable(error));
    QVERIFY(job.prepared.isPrepared);
    QCOMPARE(job.prepared.inputMediaInfos.size(), 1);
    QCOMPARE(job.prepared.inputMediaInfos.first().value(MediaTool::Width).toInt(), 160);
    QCOMPARE(job.prepared.headAdMediaInfo.value(MediaTool::Duration).toInt(), 1000);
    QVERIFY(job.prepared.tailAdMediaInfo.isEmpty());
    QCOMPARE(job.prepared.effectiveWatermarks.size(), 3);
    QCOMPARE(job.prepared.effectiveWatermarks.at(0).showRanges, Ranges({{0, 3000}}));
    // The head video lasts 1000 ms, so 0-3000 becomes 1000-4000 and 4000 becomes 5000. The open
    // end stays -1; adding to it would turn it into 999. The advertisement's overlay stands behind
    // the job's own two, at index 2.
    QCOMPARE(job.prepared.effectiveWatermarks.at(2).showRanges, Ranges({{1000, 4000}, {5000, -1}}));
    // Every picture, the disabled one too, is a copy of its own in the cache.
    QSet<QString> copies;
    for (const F::Watermark &mark : job.prepared.effectiveWatermarks) {
        QCOMPARE(QFileInfo(mark.imageFile).absolutePath(), QFileInfo(Common::avsCachePath()).absoluteFilePath());
        QCOMPARE(FileHelper::readBytesFromFile(mark.imageFile), FileHelper::readBytesFromFile(m_picture));
        copies.insert(mark.imageFile);
    }
    // The same picture was named three times and still gives three separate files.
    QCOMPARE(copies.size(), 3);
    // Preparation also writes the copy's name back into the job's own overlay list, so both lists
    // point at the same file.
    QCOMPARE(job.watermarks.at(1).imageFile, job.prepared.effectiveWatermarks.at(1).imageFile);
}

// None of the files named here exists. Any attempt to probe or copy one would make prepare() fail,
// so success shows that the flag alone ends the work.
void TestFFmpegContext::prepareLeavesPreparedRecord()
{
    F::Params job = preparedJob({{QStringLiteral("/nowhere/a.mp4"), QStringLiteral("/nowhere/a.srt")}},
                                {info(1, 1, false)});
    job.watermarks = {watermark(QStringLiteral("/nowhere/logo.png"))};
    const F::Params before = job;
    QVERIFY(F::prepare(job));
    QVERIFY(job == before);
}

// The subtitle and the picture of the advertisement are missing on disk, but adEnabled is off.
// Preparation has to succeed without opening them and keep their names as they were.
void TestFFmpegContext::prepareWithoutAdvertisement()
{
    F::Params job;
    job.inputs = {{m_oneSecond, QString()}};
    job.advertisement.headVideo = m_oneSecond;
    job.advertisement.headSubtitle = QStringLiteral("/nowhere/head.srt");
    job.advertisement.watermark = watermark(QStringLiteral("/nowhere/ad.png"));
    QVERIFY(F::prepare(job));
    QVERIFY(job.prepared.headAdMediaInfo.isEmpty());
    QCOMPARE(job.advertisement.headSubtitle, QStringLiteral("/nowhere/head.srt"));
    QCOMPARE(job.advertisement.watermark.imageFile, QStringLiteral("/nowhere/ad.png"));
    QVERIFY(job.prepared.effectiveWatermarks.isEmpty());
}

// The fake ffprobe notes each run and waits (boundedly) for a second one to
// be under way, so "overlapped" is written twice only when the probes run
// side by side. One file named twice, and an advertisement video that is
// also an input, cost one probe; prepare afterwards probes no more.
void TestFFmpegContext::probeMediaOncePerFile()
{
    // Looked up before the fake is installed, so that the last line of the script runs the real
    // program and not the script again.
    const QByteArray realProbe = QFile::encodeName(ProgramLocator::find(QStringLiteral("ffprobe")));
    FakeProgramFolder fakes;
    // The shell's process number, $$, gives each run a marker file of its own. A run waits for the
    // second marker for at most 300 steps of 0.1 s, about 30 s, so probing one file after the
    // other fails the test but does not hang it. exec then replaces the shell with the real probe,
    // whose output and exit code reach the caller directly.
    fakes.install(QStringLiteral("ffprobe"),
                  "here=$(dirname \"$0\")\necho \"$*\" >> \"$here/probes.txt\"\n: > \"$here/started.$$\"\n"
                  "n=0\nwhile [ $(ls \"$here\" | grep -c '^started') -lt 2 ] && [ $n -lt 300 ]; do\n"
                  "  sleep 0.1; n=$((n + 1))\ndone\n"
                  "[ $(ls \"$here\" | grep -c '^started') -ge 2 ] && echo overlapped >> \"$here/overlap.txt\"\n"
                  "exec '" + realProbe + "' \"$@\"\n");
    F::Params job;
    // The third name is the first file written with an extra "/./". Comparing the raw strings
    // would count it as another file and cost a third probe.
    job.inputs = {{m_twoSeconds, QString()}, {m_oneSecond, QString()}, {m_dir.path() + "/./two.mp4", QString()}};
    job.adEnabled = true;
    job.advertisement.headVideo = m_oneSecond;
    job.advertisement.tailVideo = m_twoSeconds;
    F::probeMedia(job);
    // Probing has a flag separate from full preparation: the media facts are in, but no subtitle
    // or picture has been copied yet.
    QVERIFY(job.prepared.mediaProbed);
    QVERIFY(!job.prepared.isPrepared);
    QList<int> durations;
    for (const F::MediaInfo &media : qAsConst(job.prepared.inputMediaInfos))
        durations << media.value(MediaTool::Duration).toInt();
    // One probe serves several places, and the results stand in the order of the inputs, not in
    // the order in which the probes finished.
    QCOMPARE(durations, (QList<int>{2000, 1000, 2000}));
    QCOMPARE(job.prepared.headAdMediaInfo.value(MediaTool::Duration).toInt(), 1000);
    QCOMPARE(job.prepared.tailAdMediaInfo.value(MediaTool::Duration).toInt(), 2000);
    QCOMPARE(F::calDuration(job), 2000 + 1000 + 2000 + 1000 + 2000);
    const QString probes = fakes.path() + QStringLiteral("/probes.txt");
    // Counted after calDuration(), so it also shows that the duration came from the stored facts
    // and started no probe of its own.
    QCOMPARE(FileHelper::readBytesFromFile(probes).count('\n'), 2);
    // Both runs have to note the overlap. Run in sequence, the first would time out while still
    // alone and just the second would find two markers, leaving one line.
    QCOMPARE(FileHelper::readBytesFromFile(fakes.path() + QStringLiteral("/overlap.txt")).count('\n'), 2);
    QVERIFY(F::prepare(job));
    QVERIFY(job.prepared.isPrepared);
    QCOMPARE(job.prepared.inputMediaInfos.size(), 3);
    QCOMPARE(FileHelper::readBytesFromFile(probes).count('\n'), 2);
}

void TestFFmpegContext::prepareFailsNamingUsersFile_data()
{
    QTest::addColumn<QString>("what");
    QTest::newRow("input subtitle") << "subtitle";
    QTest::newRow("picture") << "picture";
    QTest::newRow("advertisement subtitle") << "adSubtitle";
    QTest::newRow("advertisement picture") << "adPicture";
}

// Runs each kind of missing file through prepare() and then through generateArguments(). Both have
// to name the path the user gave, since the name of a copy in the cache would mean nothing to
// them.
void TestFFmpegContext::prepareFailsNamingUsersFile()
{
    QFETCH(QString, what);
    const QString missing = m_dir.filePath(QStringLiteral("missing ") + what);
    F::Params job;
    job.inputs = {{m_oneSecond, what == QLatin1String("subtitle") ? missing : QString()}};
    job.outputFile = m_dir.filePath(QStringLiteral("never.mp4"));
    if (what == QLatin1String("picture"))
        job.watermarks = {watermark(missing, false), watermark(missing)};
    // On in every row. The rows without an advertisement file thus also show that an enabled but
    // empty advertisement does not hide the failure.
    job.adEnabled = true;
    if (what == QLatin1String("adSubtitle"))
        job.advertisement.bodySubtitle = missing;
    if (what == QLatin1String("adPicture"))
        job.advertisement.watermark = watermark(missing);
    const F::Params before = job;

    QString error;
    QVERIFY(!F::prepare(job, &error));
    QVERIFY2(error.contains(missing), qPrintable(error));
    // Preparation is all or nothing: on failure the job keeps its old names and flags, so the
    // caller can mend the path and try again with the same record.
    QVERIFY(job == before);
    // Emptied so that the message left by prepare() cannot satisfy the check after the second
    // call.
    error.clear();
    QVERIFY(F::generateArguments(job, &error).isEmpty());
    QVERIFY2(error.contains(missing), qPrintable(error));
}

// contentLines() and the generated script both depend on the layout checked here.
void TestFFmpegContext::avsTemplate()
{
    const QByteArray bytes = FileHelper::readBytesFromFile(QStringLiteral(":/avs/template.avs"));
    QVERIFY(!bytes.isEmpty());
    // The two counts agree only if each line feed is part of a CR LF pair.
    QCOMPARE(bytes.count('\n'), bytes.count("\r\n"));
    const QStringList lines = QString::fromUtf8(bytes).split(QStringLiteral("\r\n"));
    const QStringList plugins{"ffms2.dll",          "LSMASHSource.dll",    "VSFilterMod.dll",
                              "ImageSeq.dll",       "ConvertStacked.dll",  "DirectShowSource.dll",
                              "Shibatch.dll",       "TimeStretch.dll",     "VDubFilter.dll"};
    for (int i = 0; i < plugins.size(); ++i)
        QCOMPARE(lines.at(i),
                 QStringLiteral("LoadPlugin(\"C:\\ProgramData\\Quorvel\\avs_plugins\\") + plugins.at(i) + "\")");
    // The nine plugin lines take the positions 0 to 8, so the placeholder's surroundings begin at
    // 9. "return final" comes after the content, which is why the generated part has to leave its
    // result in a variable of that name.
    QCOMPARE(lines.mid(9, 5), QStringList({"", "%CONTENT_PLACEHOLDER%", "", "return final", ""}));
    // The generated lines call getResize() and getResizeWithoutBorder() without defining them, so
    // the template has to bring them.
    for (const char *function : {"function getResize(", "function getResizeWithoutBorder(", "function mod2(",
                                 "function trunc("})
        QVERIFY2(bytes.contains(function), function);
}

// Each row pairs a prepared job with the exact lines between the template's head and tail.
// Changing the wording of any generated line means changing the rows here too.
void TestFFmpegContext::avsScript_data()
{
    QTest::addColumn<F::Params>("job");
    QTest::addColumn<QStringList>("lines");

    const QString a = QStringLiteral("/v/a.mp4");
    const QString b = QStringLiteral("/v/b.mkv");
    const QString plainTail;
    F::Params job = preparedJob({{a, QString()}}, {info(1280, 720, true)});
    QTest::newRow("one input of the output size") << job
                                                  << globals + inputLines(1, a, plainTail, plainAudio(1))
            + QStringList("final=video1.AudioDub(audio1)") + fpsLines;

    // The columns are row name, pixel aspect ratio, input width and expected resize call. 1.04 is
    // 0.04 away from 1 and passes as square, so getResize() is used; 1.1 is 0.1 away and gives
    // getResizeWithoutBorder(). In the third row the input already has the output size, and no
    // call is made whatever the ratio.
    const QStringList resizeRows[] = {{"square within 0.05", "1.04", "1920", ".getResize(0)"},
                                      {"not square", "1.1", "1920", ".getResizeWithoutBorder(0)"},
                                      {"not square, output size", "1.1", "1280", ""}};
    for (const QStringList &row : resizeRows) {
        QTest::newRow(qPrintable(row.at(0)))
            << preparedJob({{a, QString()}}, {info(row.at(2).toInt(), 720, true, row.at(1).toFloat())})
            << globals + inputLines(1, a, row.at(3), plainAudio(1)) + QStringList("final=video1.AudioDub(audio1)")
                   + fpsLines;
    }
    // An empty record fails each test in turn: its size is not the output size, its pixels do not
    // count as square, and it has no sound. Silence of the clip's length stands in for the audio,
    // since AudioDub() needs a second clip.
    F::Params unknown = preparedJob({{a, QString()}}, {F::MediaInfo()});
    QTest::newRow("nothing known of the input")
        << unknown
        << globals
               + inputLines(1, a, QStringLiteral(".getResizeWithoutBorder(0)"),
                            QStringLiteral("audio1=BlankClip(video1, audio_rate=48000)"))
               + QStringList("final=video1.AudioDub(audio1)") + fpsLines;

    // The assignment stays in the script with nothing to its right.
    QTest::newRow("no inputs") << preparedJob({}, {}) << globals + QStringList("final=") + fpsLines;

    // Two inputs, the second silent and with a subtitle, turned, both through
    // L-SMASH, at 80 % loudness.
    F::Params joined = preparedJob({{a, QString()}, {b, QStringLiteral("/c/{u}.srt")}},
                                   {info(1280, 720, true), info(1280, 720, false)});
    // In the rows here 1 gives TurnRight(), 2 Turn180() and 3 TurnLeft(). The turn comes before
    // TextSubMod(), so the subtitle is drawn upright on the turned picture.
    joined.rotation = 1;
    joined.avsVideoFilter = F::LSMASHSource;
    joined.avsAudioFilter = F::LSMASHSource;
    // A percentage turned into a factor, 80 to 0.8. It is applied to the second input too,
    // although its audio is just generated silence.
    joined.volumePercent = 80;
    QTest::newRow("joined, turned, subtitle, loudness") << joined
                                                        << globals
            + inputLines(1, a, QStringLiteral(".TurnRight()"),
                         QStringLiteral(
                             "audio1=LWLibavAudioSource(videoFile1, rate=48000).ConvertAudioToFloat().Normalize(0.8)"),
                         QStringLiteral("LWLibavVideoSource"))
            + inputLines(2, b, QStringLiteral(".TurnRight().TextSubMod(\"\"\"/c/{u}.srt\"\"\")"),
                         QStringLiteral("audio2=BlankClip(video2, audio_rate=48000).Normalize(0.8)"),
                         QStringLiteral("LWLibavVideoSource"))
            + QStringList("final=video1.AudioDub(audio1)+video2.AudioDub(audio2)") + fpsLines;

    F::Params cut = preparedJob({{a, QString()}}, {info(1280, 720, true)});
    // Milliseconds become seconds in the script, 83500 to 83.5, and then a frame number by way of
    // the final frame rate: at 25 frames per second Int(25*83.5) is 2087. The open end becomes 0,
    // which Trim() takes as the last frame of the clip.
    cut.timeRanges = {{0, 83500}, {90000, -1}};
    cut.volumePercent = 0;
    cut.rotation = 2;
    QTest::newRow("cut, open end, silent target")
        << cut
        << globals + inputLines(1, a, QStringLiteral(".Turn180()"), plainAudio(1, QStringLiteral(".Normalize(0)")))
            + QStringList({"final=video1.AudioDub(audio1)", fpsLines.at(0), fpsLines.at(1),
                           "cutStartFrame1=Int(Float(finalFpsNum)/finalFpsDen*0)",
                           "cutEndFrame1=Int(Float(finalFpsNum)/finalFpsDen*83.5)",
                           "cutStartFrame2=Int(Float(finalFpsNum)/finalFpsDen*90)", "cutEndFrame2=0",
                           "final=final.Trim(cutStartFrame1, cutEndFrame1)+final.Trim(cutStartFrame2, cutEndFrame2)"});

    // With the advertisement on, the main audio too is opened with the DL+DR layout, so the parts
    // have matching channels when they are joined. ChangeFPS() brings the advertisement to the
    // main video's frame rate for the same reason.
    F::Params ad = preparedJob({{a, QStringLiteral("/c/{s}.srt")}}, {info(1280, 720, true)});
    ad.rotation = 3;
    ad.adEnabled = true;
    ad.advertisement.headVideo = QStringLiteral("/ad/head \"1\".mp4");
    // 50 gives .Normalize(0.5) on the head. The tail's volume is left at -1, so its audio line
    // ends without that call.
    ad.advertisement.headVideoVolume = 50;
    ad.advertisement.tailVideo = QStringLiteral("/ad/tail.mp4");
    // The advertisement's subtitles are drawn on the main input, behind its own subtitle, and not
    // on the head or tail video.
    ad.advertisement.headSubtitle = QStringLiteral("/c/{h}.ass");
    ad.advertisement.tailSubtitle = QStringLiteral("/c/{t}.srt");
    QTest::newRow("head and tail")
        << ad
        << globals
            + inputLines(
                1, a,
                QStringLiteral(".TurnLeft().TextSubMod(\"\"\"/c/{s}.srt\"\"\").TextSubMod(\"\"\"/c/{h}.ass\"\"\")"
                               ".TextSubMod(\"\"\"/c/{t}.srt\"\"\")"),
                QStringLiteral(
                    "audio1=LWLibavAudioSource(videoFile1, layout=\"DL+DR\", rate=48000).ConvertAudioToFloat()"))
            + QStringList(
                {"final=video1.AudioDub(audio1)", fpsLines.at(0), fpsLines.at(1),
                 "headAdVideo=FFVideoSource(\"\"\"/ad/head \"1\".mp4\"\"\").getResizeWithoutBorder(0).TurnLeft()"
                 ".ChangeFPS(finalFpsNum,finalFpsDen).ConvertBits(8).ConvertToYUV420()",
                 "headAdAudio=LWLibavAudioSource(\"\"\"/ad/head \"1\".mp4\"\"\", layout=\"DL+DR\", rate=48000)"
                 ".ConvertAudioToFloat().Normalize(0.5)",
                 "final = headAdVideo.AudioDub(headAdAudio) + final",
                 "tailAdVideo=FFVideoSource(\"\"\"/ad/tail.mp4\"\"\").getResizeWithoutBorder(0).TurnLeft()"
                 ".ChangeFPS(finalFpsNum,finalFpsDen).ConvertBits(8).ConvertToYUV420()",
                 "tailAdAudio=LWLibavAudioSource(\"\"\"/ad/tail.mp4\"\"\", layout=\"DL+DR\", rate=48000)"
                 ".ConvertAudioToFloat()",
                 "final = final + tailAdVideo.AudioDub(tailAdAudio)"});

    // The first overlay is off; the second, a GIF shown from 10 s to 20 s at
    // the top left; the third scaled, at the bottom right, always shown.
    F::Params overlays = preparedJob({{a, QString()}}, {info(1280, 720, true)});
    // The suffix is in capitals, so the check for a GIF has to ignore case. A GIF is opened as a
    // video and looped, while the PNG goes through ImageSource().
    F::Watermark gif = watermark(QStringLiteral("/c/{g}.GIF"));
    gif.showRanges = {{10000, 20000}};
    F::Watermark png = watermark(QStringLiteral("/c/{p}.png"));
    png.alignLeft = false;
    png.alignTop = false;
    png.scaled = true;
    // The script rounds down to even numbers by integer division: 101/2*2 is 100 and 51/2*2 is 50.
    png.width = 101;
    png.height = 51;
    // The number in a watermark name is its position in this list. The disabled entry writes no
    // lines but still uses up 0, so the GIF becomes watermark1 and the PNG watermark2.
    overlays.prepared.effectiveWatermarks = {watermark(QStringLiteral("/c/{off}.png"), false), gif, png};
    const QString gifOverlay = QStringLiteral(".Overlay(watermark1, mask=watermark1.ShowAlpha(), x=10, y=20)");
    // The timed overlay splits the clip. The part up to the start frame stays bare, the part up to
    // the end frame gets the overlay, and the rest is added after it. A start at frame 0 needs the
    // other branch of the condition, because Trim(0, 0) would return the whole clip and not a
    // single frame.
    QTest::newRow("overlays with show ranges")
        << overlays
        << globals + inputLines(1, a, plainTail, plainAudio(1))
            + QStringList(
                {"final=video1.AudioDub(audio1)", fpsLines.at(0), fpsLines.at(1),
                 "watermark1=FFVideoSource(\"\"\"/c/{g}.GIF\"\"\", fpsnum=finalFpsNum, fpsden=finalFpsDen).Loop()",
                 "watermark1=watermark1.LanczosResize(watermark1.Width/2*2, watermark1.Height/2*2)",
                 "wm1StartFrame0=Int(Float(finalFpsNum)/finalFpsDen*10)",
                 "wm1EndFrame0=Int(Float(finalFpsNum)/finalFpsDen*20)",
                 "wm1LeftPart0=wm1StartFrame0>0?final.Trim(0, wm1StartFrame0)+final.Trim(wm1StartFrame0+1, "
                 "wm1EndFrame0)"
                     + gifOverlay + ":final.Trim(wm1StartFrame0, wm1EndFrame0)" + gifOverlay,
                 "final=wm1LeftPart0 + final.Trim(wm1EndFrame0+1, 0)",
                 "watermark2=ImageSource(\"\"\"/c/{p}.png\"\"\", pixel_type=\"RGB32\").ConvertToRGB32()",
                 "watermark2=watermark2.LanczosResize(101/2*2, 51/2*2)",
                 "final=final.Overlay(watermark2, mask=watermark2.ShowAlpha(), "
                 "x=final.Width-watermark2.Width-10, y=final.Height-watermark2.Height-20)"});
}

void TestFFmpegContext::avsScript()
{
    QFETCH(F::Params, job);
    QFETCH(QStringList, lines);
    const F::Params before = job;
    QString error;
    const QString script = F::generateAvs(job, &error);
    QVERIFY2(!script.isEmpty(), qPrintable(error));
    QCOMPARE(contentLines(script), lines);
    // Writing the script must not alter the caller's job.
    QVERIFY(job == before);
}

void TestFFmpegContext::avsThroughPreparation()
{
    // A video name with a double quote, and an advertisement subtitle that
    // preparation copies shifted by its start.
    const QString quotedName = m_dir.filePath(QStringLiteral("say \"hi\" now.mp4"));
    QVERIFY(QFile::copy(m_oneSecond, quotedName));
    const QString subtitle = writeTestFile(m_dir.path(), QStringLiteral("body.srt"),
                                           "1\n00:00:00,500 --> 00:00:01,000\nHi\n");
    F::Params job;
    job.inputs = {{quotedName, QString()}};
    job.videoWidth = 160;
    job.videoHeight = 90;
    job.adEnabled = true;
    job.advertisement.bodySubtitle = subtitle;
    // Preparation adds 2000 ms to the line at 500-1000, so the copy has to show it from 2.5 s to 3
    // s.
    job.advertisement.bodySubtitleStart = 2000;
    QString error;
    // The job is handed over unprepared, so generateAvs() has to probe and copy by itself. That is
    // why real files are used here.
    const QStringList lines = contentLines(F::generateAvs(job, &error));
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(lines.value(3), QStringLiteral("videoFile1=\"\"\"") + quotedName + QStringLiteral("\"\"\""));
    const QRegularExpressionMatch copy =
        QRegularExpression(QStringLiteral("\\.TextSubMod\\(\"\"\"(.+\\.srt)\"\"\"\\)$")).match(lines.value(7));
    QVERIFY2(copy.hasMatch(), qPrintable(lines.value(7)));
    QVERIFY(copy.captured(1).startsWith(Common::avsCachePath()));
    QVERIFY(FileHelper::readBytesFromFile(copy.captured(1)).contains("00:00:02,500 --> 00:00:03,000"));
    QVERIFY(lines.value(8).startsWith(QLatin1String("audio1=BlankClip(")));
}

// Names that a string between triple quotes cannot carry: three quotes in a row would close it
// early, and a line break would split the script line. Names with lone quotes inside are accepted,
// as avsThroughPreparation() shows.
void TestFFmpegContext::avsRefusesUnquotableNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("three quotes") << "/v/a\"\"\"b.mp4";
    QTest::newRow("line feed") << "/v/a\nb.mp4";
    QTest::newRow("carriage return") << "/v/a\rb.mp4";
    // A quote at the very end would run into the closing three and make four in a row, so the
    // string would end one character too soon.
    QTest::newRow("quote at the end") << "/v/a.mp4\"";
}

void TestFFmpegContext::avsRefusesUnquotableNames()
{
    QFETCH(QString, name);
    // Puts the name in turn into an input, an overlay picture and the tail video, since each of
    // them is written into the script at a different place.
    for (int place = 0; place < 3; ++place) {
        F::Params job = preparedJob({{QStringLiteral("/v/ok.mp4"), QString()}}, {info(1280, 720, true)});
        if (place == 0)
            job.inputs.first().first = name;
        else if (place == 1)
            job.prepared.effectiveWatermarks = {watermark(name)};
        else {
            job.adEnabled = true;
            job.advertisement.tailVideo = name;
        }
        QString error;
        // A name that cannot be quoted yields no script at all, not one with the offending part
        // left out, and the message carries the name as given.
        QCOMPARE(F::generateAvs(job, &error), QString());
        QVERIFY2(error.contains(name), qPrintable(error));
    }
}

void TestFFmpegContext::needsAviSynth()
{
    F::Params job;
    QVERIFY(!F::needsAviSynth(job));
    // An AviSynth file in second place does not make the job need AviSynth; the answer changes
    // once the first input is one.
    job.inputs = {{QStringLiteral("/v/a.mp4"), QString()}, {QStringLiteral("/v/b.avs"), QString()}};
    QVERIFY(!F::needsAviSynth(job));
    // The suffix is compared without regard to case.
    job.inputs.first().first = QStringLiteral("/v/a.AVS");
    QVERIFY(F::needsAviSynth(job));
    job.inputs.first().first = QStringLiteral("/v/a.mp4");
    job.useAvs = true;
    QVERIFY(F::needsAviSynth(job));
}

// Starts the tests with a QCoreApplication, so they run without a display.
QTEST_GUILESS_MAIN(TestFFmpegContext)
#include "tst_ffmpegcontext.moc"
