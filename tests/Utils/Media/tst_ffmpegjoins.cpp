// Joins of clips that differ in frame rate or pixel shape, run by the job
// runner through the real ffmpeg: each ends cleanly in a few times its
// length, at one frame rate, as long as its parts together, and no part is
// stretched.

#include "EncoderTestSupport.h"
#include "TestSupport.h"

#include "Core/Common.h"
#include "Media/FFmpegWork.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using F = FFmpegContext;

namespace {

// One part of a join, made by ffmpeg from lavfi sources.
struct Clip
{
    // Also the key under which clipPath() keeps the finished file, so two clips with different
    // recipes need different names.
    QString name;     // file name; a ".gif" gets no sound
    QString size;     // "WxH"
    QString rate;     // frames per second as ffmpeg takes it ("30000/1001")
    QString sar;      // sample aspect ratio, "1/1" for square pixels
    bool white = false; // one white picture, so that a letterbox shows plainly
};

// Length of each part. It sets both what ffmpeg makes and what joins() expects, and it puts the
// look at the second picture inside the second part.
const int clipSeconds = 2;

// Builds the arguments that describe the sources and codecs, without an output path. A GIF takes
// the short way out: it gets no sound, no codec choice and no setsar, so its sar field has no
// effect.
QStringList clipArguments(const Clip &clip)
{
    // The call of arg() with two strings fills %1 and %2 in one step, and the following arg() with
    // the number then takes %3, the lowest marker left.
    const QString picture = clip.white ? QStringLiteral("color=c=white:size=%1:rate=%2:duration=%3")
                                       : QStringLiteral("testsrc2=size=%1:rate=%2:duration=%3");
    QStringList arguments{QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                          picture.arg(clip.size, clip.rate).arg(clipSeconds)};
    if (clip.name.endsWith(QLatin1String(".gif")))
        return arguments;
    // setsar marks the pixel shape without touching the pixels, so a 720x576 clip at 16/15 is
    // still stored as 720x576. The tone gives each such part a sound track, which joins() later
    // looks for in the output.
    arguments << QStringLiteral("-f") << QStringLiteral("lavfi") << QStringLiteral("-i")
              << QStringLiteral("sine=frequency=440:sample_rate=48000:duration=%1").arg(clipSeconds)
              << QStringLiteral("-vf") << QStringLiteral("setsar=%1").arg(clip.sar) << QStringLiteral("-c:v")
              << QStringLiteral("libx264") << QStringLiteral("-preset") << QStringLiteral("ultrafast")
              << QStringLiteral("-pix_fmt") << QStringLiteral("yuv420p") << QStringLiteral("-c:a")
              << QStringLiteral("aac") << QStringLiteral("-shortest");
    return arguments;
}

// Returns what ffprobe reports for the first video stream. When ffprobe yields no JSON or no
// stream, the chain of lookups ends in an empty object, so that the comparisons in joins() fail on
// a width of 0 instead of crashing.
QJsonObject firstVideoStream(const QString &path)
{
    const ToolRun run = runTool(QStringLiteral("ffprobe"),
                                {QStringLiteral("-v"), QStringLiteral("quiet"), QStringLiteral("-of"),
                                 QStringLiteral("json"), QStringLiteral("-show_streams"),
                                 QStringLiteral("-select_streams"), QStringLiteral("v:0"), path});
    return QJsonDocument::fromJson(run.output).object().value(QStringLiteral("streams")).toArray().first().toObject();
}

// The size of the picture without its black bars at a time of the output.
// The frames ffprobe decodes from the first video stream.
int decodedFrames(const QString &path)
{
    // With -count_frames ffprobe decodes the whole stream and counts what comes out, rather than
    // trusting a number stored in the container. Output that is no plain number becomes 0, which
    // joins() reports as missing frames.
    const ToolRun run = runTool(QStringLiteral("ffprobe"),
                                {QStringLiteral("-v"), QStringLiteral("quiet"), QStringLiteral("-count_frames"),
                                 QStringLiteral("-select_streams"), QStringLiteral("v:0"), QStringLiteral("-show_entries"),
                                 QStringLiteral("stream=nb_read_frames"), QStringLiteral("-of"),
                                 QStringLiteral("csv=p=0"), path});
    return QString::fromUtf8(run.output).trimmed().toInt();
}

// Seeks to the given second and lets cropdetect find the edges of what is not black in three
// frames. It needs a bright picture to work, which is why the rows that use it are made of white
// clips.
QSize pictureAt(const QString &path, double seconds)
{
    // cropdetect reports through the log at info level, so a quieter -v would leave nothing to
    // parse. With reset=1 each frame is judged afresh, and round=2 keeps the sizes to even numbers
    // without rounding 540 to a multiple of 16.
    const ToolRun run = runTool(QStringLiteral("ffmpeg"),
                                {QStringLiteral("-v"), QStringLiteral("info"), QStringLiteral("-ss"),
                                 QString::number(seconds), QStringLiteral("-i"), path, QStringLiteral("-vf"),
                                 QStringLiteral("cropdetect=limit=0.1:round=2:reset=1"), QStringLiteral("-frames:v"),
                                 QStringLiteral("3"), QStringLiteral("-f"), QStringLiteral("null"), QStringLiteral("-")});
    static const QRegularExpression crop(QStringLiteral("crop=(\\d+):(\\d+):"));
    // The last crop line wins. Without any match the size stays at its default of -1x-1, which
    // equals no expected picture.
    QSize size;
    QRegularExpressionMatchIterator matches = crop.globalMatch(QString::fromUtf8(run.errorOutput));
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        size = QSize(match.captured(1).toInt(), match.captured(2).toInt());
    }
    return size;
}

} // namespace

// QTest keeps table cells as QVariant, so the clip types must be known to the meta-type system
// before addColumn() and QFETCH can use them. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(Clip)
Q_DECLARE_METATYPE(QList<Clip>)

class TestFFmpegJoins : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void joins_data();
    void joins();

private:
    // Makes a clip on first use and hands out the same file afterwards.
    QString clipPath(const Clip &clip);

    // Holds the clips and the joined outputs, and is removed with the test object.
    QTemporaryDir m_dir;
    // From clip name to the path of the finished file, kept across the rows.
    QHash<QString, QString> m_made;
};

void TestFFmpegJoins::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY(QDir().mkpath(Common::appDataPath()));
}

// Looks the clip up by name alone and runs ffmpeg only on a miss: a25.mp4 appears in most rate
// rows but is encoded once. The other fields are not compared, so a changed recipe under an old
// name would return the old file.
QString TestFFmpegJoins::clipPath(const Clip &clip)
{
    const auto made = m_made.constFind(clip.name);
    if (made != m_made.constEnd())
        return made.value();
    const QString path = makeTestClip(m_dir.path(), clip.name, clipArguments(clip));
    m_made.insert(clip.name, path);
    return path;
}

void TestFFmpegJoins::joins_data()
{
    QTest::addColumn<QList<Clip>>("clips");
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<int>("videoCodec");
    QTest::addColumn<int>("audioCodec");
    QTest::addColumn<QSize>("frame");
    QTest::addColumn<QString>("rate");        // the output's one rate, as ffprobe writes it
    QTest::addColumn<QSize>("firstPicture");  // the first part without its bars; empty: not looked at
    QTest::addColumn<QSize>("secondPicture"); // the same for the second part

    const Clip at25{QStringLiteral("a25.mp4"), QStringLiteral("320x240"), QStringLiteral("25"), QStringLiteral("1/1")};
    const Clip at30{QStringLiteral("a30.mp4"), QStringLiteral("320x240"), QStringLiteral("30"), QStringLiteral("1/1")};
    const Clip atNtsc{QStringLiteral("a2997.mp4"), QStringLiteral("320x240"), QStringLiteral("30000/1001"),
                      QStringLiteral("1/1")};
    const Clip gif{QStringLiteral("a10.gif"), QStringLiteral("320x240"), QStringLiteral("10"), QStringLiteral("1/1")};
    const QSize small(320, 240);
    // A default QSize is -1x-1 and counts as empty, which tells joins() to skip the look at the
    // pictures.
    const QSize none;
    // The columns are declared as int and QTest checks the type of each cell, so the enumerators
    // are turned into int first.
    const int h264 = F::H264;
    const int mpeg4 = F::MPEG4;
    const int aac = F::AAC;
    // The join runs at its fastest part's rate, wherever that part stands,
    // so that no part loses frames (a 10 fps intro once cut a 25 fps film to
    // 10 fps).
    QTest::newRow("25 + 30 into MP4") << QList<Clip>{at25, at30} << "mp4" << h264 << aac << small << "30/1" << none
                                      << none;
    QTest::newRow("25 + 29.97 into MOV") << QList<Clip>{at25, atNtsc} << "mov" << h264 << aac << small
                                         << "30000/1001" << none << none;
    // The GIF brings no sound, yet joins() demands an audio stream in the output, so these rows
    // also cover a first part that is silent.
    QTest::newRow("GIF + 25 into F4V") << QList<Clip>{gif, at25} << "f4v" << h264 << aac << small << "25/1" << none
                                       << none;
    QTest::newRow("GIF + 25 into MP4") << QList<Clip>{gif, at25} << "mp4" << h264 << aac << small << "25/1" << none
                                       << none;
    QTest::newRow("29.97 + 25 into MKV") << QList<Clip>{atNtsc, at25} << "mkv" << h264 << aac << small
                                         << "30000/1001" << none << none;
    QTest::newRow("25 + 30 into AVI with MPEG4") << QList<Clip>{at25, at30} << "avi" << mpeg4 << int(F::MP3) << small
                                                 << "30/1" << none << none;
    QTest::newRow("25 + 29.97 into MOV with MPEG4") << QList<Clip>{at25, atNtsc} << "mov" << mpeg4 << aac << small
                                                    << "30000/1001" << none << none;

    const Clip pal{QStringLiteral("pal.mp4"), QStringLiteral("720x576"), QStringLiteral("25"), QStringLiteral("1/1"),
                   true};
    const Clip palWide{QStringLiteral("pal1615.mp4"), QStringLiteral("720x576"), QStringLiteral("25"),
                       QStringLiteral("16/15"), true};
    const Clip hd{QStringLiteral("hd.mp4"), QStringLiteral("1280x720"), QStringLiteral("25"), QStringLiteral("1/1"),
                  true};
    // 720x576 at 16:15 shows as 768x576, 4:3: inside 720x576 it is 720x540,
    // inside 1280x720 960x720.
    QTest::newRow("SAR 1:1 + 16:15 at their own size")
        << QList<Clip>{pal, palWide} << "mp4" << h264 << aac << QSize(720, 576) << "25/1" << QSize(720, 576)
        << QSize(720, 540);
    // 768x576 grows by 720/576 = 1.25 to 960x720 and leaves bars at the sides, while the second
    // part fills the frame. In the row before, 768 shrinks to 720, a factor of 0.9375, which turns
    // 576 into 540.
    QTest::newRow("SAR 16:15 + 16:9 at 1280x720")
        << QList<Clip>{palWide, hd} << "mp4" << h264 << aac << QSize(1280, 720) << "25/1" << QSize(960, 720)
        << QSize(1280, 720);
}

// Runs one row: makes the parts, joins them with FFmpegWork under a time limit, then measures the
// output with ffprobe and ffmpeg.
void TestFFmpegJoins::joins()
{
    QFETCH(QList<Clip>, clips);
    QFETCH(QString, suffix);
    QFETCH(int, videoCodec);
    QFETCH(int, audioCodec);
    QFETCH(QSize, frame);
    QFETCH(QString, rate);
    QFETCH(QSize, firstPicture);
    QFETCH(QSize, secondPicture);

    // The parts are made here, before the clock starts, so their encoding does not count against
    // the limit.
    F::Params params;
    for (const Clip &clip : qAsConst(clips))
        params.inputs.append({clipPath(clip), QString()});
    // The row's name without its punctuation becomes the file name: "25 + 30 into MP4" gives
    // 2530intoMP4.mp4. Rows share one folder, so their names must stay distinct after this
    // stripping.
    params.outputFile = m_dir.filePath(QStringLiteral("%1.%2").arg(QString::fromLatin1(QTest::currentDataTag())
                                                                       .remove(QRegularExpression("[^0-9A-Za-z]")),
                                                                   suffix));
    params.encodeMode = F::Abr;
    params.videoCodec = videoCodec;
    params.audioCodec = audioCodec;
    params.videoBitRate = 400000;
    params.audioBitRate = 64000;
    params.videoWidth = frame.width();
    params.videoHeight = frame.height();
    // The preset is one of x264's, so it is set only for H.264; it keeps the encode short against
    // the limit.
    if (videoCodec == F::H264)
        params.preset = QStringLiteral("ultrafast");

    FFmpegWork work;
    work.setParams(params);
    QSignalSpy finished(&work, &FFmpegWork::finished);
    // Two parts of 2 s make 4000 ms, so the limit below is 8 * 4000 = 32000 ms, just above the
    // floor of 30000.
    const int lengthMs = clips.size() * clipSeconds * 1000;
    // A join of mismatched rates ran at about a hundredth of real time.
    const int limitMs = qMax(30000, 8 * lengthMs);
    QElapsedTimer clock;
    clock.start();
    work.start();
    // On a timeout the job is stopped and given up to ten seconds to report its end before QFAIL
    // leaves the function and destroys it. The tail of the log goes into the message.
    if (!finished.wait(limitMs)) {
        work.stop();
        finished.wait(10000);
        QFAIL(qPrintable(QStringLiteral("not done after %1 ms: %2").arg(limitMs).arg(work.output().right(1500))));
    }
    QCOMPARE(finished.size(), 1);
    QVERIFY2(finished.first() == (QVariantList{0, QVariant::fromValue(QProcess::NormalExit)}),
             qPrintable(work.failureReason() + work.output().right(1500)));
    qInfo("%s took %lld ms", QTest::currentDataTag(), static_cast<long long>(clock.elapsed()));

    const QJsonObject video = firstVideoStream(params.outputFile);
    QCOMPARE(video.value(QStringLiteral("width")).toInt(), frame.width());
    QCOMPARE(video.value(QStringLiteral("height")).toInt(), frame.height());
    // ffprobe gives both the base rate and the average over the stream. A join that changed rate
    // halfway would make the two differ, so both must equal the expected fraction.
    QCOMPARE(video.value(QStringLiteral("r_frame_rate")).toString(), rate);
    QCOMPARE(video.value(QStringLiteral("avg_frame_rate")).toString(), rate);
    // Every part keeps a full rate's worth of frames for its length.
    const QStringList perSecond = rate.split(QLatin1Char('/'));
    // The rate is a fraction: 4 s at 30000/1001 are 119.88 frames, rounded to 120; at 25/1 they
    // are 100. Two frames of slack are allowed for the seam and the end.
    const int frames = qRound(lengthMs / 1000.0 * perSecond.first().toDouble() / perSecond.last().toDouble());
    const int decoded = decodedFrames(params.outputFile);
    QVERIFY2(qAbs(decoded - frames) <= 2, qPrintable(QStringLiteral("%1 frames, %2 expected").arg(decoded).arg(frames)));
    const ProbedMedia media = probeMedia(params.outputFile);
    QVERIFY2(qAbs(media.durationMs - lengthMs) <= 200,
             qPrintable(QStringLiteral("%1 ms, %2 expected").arg(media.durationMs).arg(lengthMs)));
    QVERIFY(!media.audioCodec.isEmpty());
    // Half a second into each part keeps clear of the seam: 0.5 s lies in the first, 2.5 s in the
    // second. An empty firstPicture skips both looks.
    if (!firstPicture.isEmpty()) {
        QCOMPARE(pictureAt(params.outputFile, 0.5), firstPicture);
        QCOMPARE(pictureAt(params.outputFile, clipSeconds + 0.5), secondPicture);
    }
}

// Runs the tests on a QCoreApplication, so no display is needed. The moc include below is required
// because the Q_OBJECT class lives in this source file.
QTEST_GUILESS_MAIN(TestFFmpegJoins)
#include "tst_ffmpegjoins.moc"
