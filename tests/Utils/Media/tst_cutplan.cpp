/*
 * Checks the planning behind a cut with literal numbers and text, so no video is needed. The cases
 * follow the path of a cut: a probe's JSON gives duration and bit rates, the duration is split
 * into parts, and a part becomes an argument list and an output path. The remaining cases read
 * ffmpeg's own output, picking out the progress, the input's duration and the lines that are
 * messages. Expected values sit in the data tables, and the tests share no state, so they can run
 * in any order.
 */
#include "Media/CutPlan.h"

#include <QtTest>

Q_DECLARE_METATYPE(QList<CutPlan::Part>)

namespace {

// Writes the parts as text such as "0-4000 4000-8000", so that one comparison covers count, order
// and bounds and a failure is readable. An empty list gives an empty string, which is what the
// rows without parts expect.
QString parts(const QList<CutPlan::Part> &list)
{
    QStringList texts;
    for (const CutPlan::Part &part : list)
        texts << QStringLiteral("%1-%2").arg(part.startMs).arg(part.endMs);
    return texts.join(QLatin1Char(' '));
}

} // namespace

// The cutting window's plan without a window: parts, argument lists, output
// names, probe figures and the lines of ffmpeg worth showing.
class TestCutPlan : public QObject
{
    Q_OBJECT

private slots:
    void evenParts_data();
    void evenParts();
    void partArguments_data();
    void partArguments();
    void outputPaths_data();
    void outputPaths();
    void probeFigures_data();
    void probeFigures();
    void progressLines_data();
    void progressLines();
    void partsPastTheEnd_data();
    void partsPastTheEnd();
    void inputDuration();
    void messageLines_data();
    void messageLines();
};

// The slice length is a whole number of milliseconds and the last part takes the remainder: 10001
// / 3 is 3333, so the third part runs from 6666 to 10001. Parts touch without a gap. A duration or
// count of zero gives no parts.
void TestCutPlan::evenParts_data()
{
    QTest::addColumn<int>("durationMs");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("expected");
    QTest::newRow("10,001 ms in 3") << 10001 << 3 << "0-3333 3333-6666 6666-10001";
    QTest::newRow("even") << 8000 << 2 << "0-4000 4000-8000";
    // 3 / 5 is 0 in whole numbers, so the first four parts are empty and the last holds the whole
    // 3 ms. The requested count is still kept.
    QTest::newRow("more slices than milliseconds") << 3 << 5 << "0-0 0-0 0-0 0-0 0-3";
    QTest::newRow("no duration") << 0 << 3 << "";
    QTest::newRow("no slices") << 1000 << 0 << "";
}

void TestCutPlan::evenParts()
{
    QFETCH(int, durationMs);
    QFETCH(int, count);
    QFETCH(QString, expected);
    QCOMPARE(parts(CutPlan::evenParts(durationMs, count)), expected);
}

// The order is part of the expectation, because ffmpeg applies options to the file that follows
// them: the seek stands before "-i" and so acts on the input. The part from 60000 to 150500 ms
// gives the two times, and re-encoding adds its length, 90500 ms, as "-t 00:01:30.500".
void TestCutPlan::partArguments_data()
{
    QTest::addColumn<bool>("reencode");
    QTest::addColumn<QString>("videoBitRate");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("re-encoded")
        << true << "1500k"
        << QStringList{"-hide_banner", "-ss", "00:01:00.000", "-to", "00:02:30.500", "-i", "/v/in put.mkv",
                       "-vcodec", "libx264", "-acodec", "aac", "-vb", "1500k", "-ab", "128k", "-t", "00:01:30.500",
                       "-y", "/o/out.mkv"};
    // A stream copy has no encoder, so the bit rates handed in must not show up in the list.
    QTest::newRow("copied") << false << "1500k"
                            << QStringList{"-ss", "00:01:00.000", "-to", "00:02:30.500", "-accurate_seek",
                                           "-hide_banner", "-i", "/v/in put.mkv", "-c", "copy",
                                           "-avoid_negative_ts", "1", "-y", "/o/out.mkv"};
}

void TestCutPlan::partArguments()
{
    QFETCH(bool, reencode);
    QFETCH(QString, videoBitRate);
    QFETCH(QStringList, expected);
    // The input path contains a space and is expected as one unquoted element, since the list is
    // made of separate arguments and not of a shell line.
    QCOMPARE(CutPlan::partArguments(reencode, {60000, 150500}, "/v/in put.mkv", "/o/out.mkv", videoBitRate, "128k"),
             expected);
}

// Only the last suffix is split off, so "show.final" survives whole. The dot before the suffix is
// written even when there is none, which gives "clip_part2.". A relative folder counts from the
// video's folder, and "." is resolved away instead of staying in the path.
void TestCutPlan::outputPaths_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("input");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("expected");
    QTest::newRow("two dots") << "/out" << "/v/show.final.mkv" << 3 << "/out/show.final_part3.mkv";
    QTest::newRow("no suffix") << "/out" << "/v/clip" << 2 << "/out/clip_part2.";
    QTest::newRow("Chinese name") << "/输出" << "/v/片段.mp4" << 1 << "/输出/片段_part1.mp4";
    QTest::newRow("relative folder in the video's") << "cuts" << "/v/a.mp4" << 1 << "/v/cuts/a_part1.mp4";
    QTest::newRow("dot folder") << "." << "/v/a.mp4" << 1 << "/v/a_part1.mp4";
}

void TestCutPlan::outputPaths()
{
    QFETCH(QString, folder);
    QFETCH(QString, input);
    QFETCH(int, row);
    QFETCH(QString, expected);
    // The folder has to be resolved first, as outputPath is given the finished folder. The number
    // goes into the name as passed.
    QCOMPARE(CutPlan::outputPath(CutPlan::resolveFolder(folder, input), input, "_part", row), expected);
}

// Figures are cut off, not rounded: 1500999 becomes "1500k", and 10.0015 s, which is 10001.5 ms,
// becomes 10001.
void TestCutPlan::probeFigures_data()
{
    QTest::addColumn<QString>("json");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<int>("durationMs");
    QTest::addColumn<QString>("videoBitRate");
    QTest::addColumn<QString>("audioBitRate");
    const QString video = R"({"codec_type":"video","bit_rate":"1500999"})";
    const QString audio = R"({"codec_type":"audio","bit_rate":"128000"})";
    QTest::newRow("both streams") << QString(R"({"streams":[%1,%2],"format":{"duration":"10.0015","bit_rate":"2000000"}})")
                                         .arg(video, audio)
                                  << true << 10001 << "1500k" << "128k";
    // Without an audio rate the stream's own video rate is passed over too: the container's 900000
    // is used instead of 1500999, and audio falls back to "160k". If the container has no rate
    // either, the video figure is "0k", yet the probe still counts as valid.
    QTest::newRow("no audio rate: the container's")
        << QString(R"({"streams":[%1],"format":{"duration":"2.5","bit_rate":"900000"}})").arg(video) << true << 2500
        << "900k" << "160k";
    QTest::newRow("no container rate either") << QString(R"({"streams":[%1],"format":{"duration":"1"}})").arg(video)
                                              << true << 1000 << "0k" << "160k";
    // An object without content is valid JSON but no usable probe, so it ends like text that is
    // not JSON: invalid, with zero duration and empty rates.
    QTest::newRow("ffprobe said nothing") << "{\n\n}" << false << 0 << "" << "";
    QTest::newRow("not JSON") << "Fail started" << false << 0 << "" << "";
}

void TestCutPlan::probeFigures()
{
    QFETCH(QString, json);
    QFETCH(bool, valid);
    QFETCH(int, durationMs);
    QFETCH(QString, videoBitRate);
    QFETCH(QString, audioBitRate);
    const CutPlan::ProbeFigures figures = CutPlan::readProbe(json);
    QCOMPARE(figures.valid, valid);
    QCOMPARE(figures.durationMs, durationMs);
    QCOMPARE(figures.videoBitRate, videoBitRate);
    QCOMPARE(figures.audioBitRate, audioBitRate);
}

// ffmpeg ends its status lines with a carriage return, so one read can hold several of them, and
// the last one counts. Hundredths of a second become milliseconds: 00:00:02.04 is 2040.
void TestCutPlan::progressLines_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("found");
    QTest::addColumn<qint64>("timeMs");
    QTest::addColumn<QString>("fps");
    QTest::addColumn<QString>("speed");
    // The padding ffmpeg puts before the figure is kept, hence " 25" with a leading space.
    QTest::newRow("one line") << "frame=  250 fps= 25 q=28.0 size=    1024kB time=00:00:10.00 bitrate= 838.9kbits/s speed=1.01x"
                              << true << qint64(10000) << " 25" << "1.01x";
    QTest::newRow("the newest of two")
        << "frame=  10 fps=0.0 q=-1.0 size=0kB time=00:00:01.50 bitrate=N/A speed=3x\r"
           "frame=  20 fps=20 q=-1.0 size=  12kB time=00:00:02.04 bitrate=48.0kbits/s speed=4.1x   \r"
        << true << qint64(2040) << "20" << "4.1x";
    // A copy's status lines may all say "N/A"; its closing one says "Lsize=".
    QTest::newRow("the closing line of a copy")
        << "frame=    0 fps=0.0 q=-1.0 size=       0kB time=00:00:00.00 bitrate=N/A speed=N/A    \r"
           "frame=   32 fps=0.0 q=-1.0 Lsize=      73kB time=00:00:03.01 bitrate= 199.0kbits/s speed=3.64e+03x    \n"
           "video:43kB audio:27kB subtitle:0kB other streams:0kB global headers:0kB muxing overhead: 3.993400%\n"
        << true << qint64(3010) << "0.0" << "3.64e+03x";
    // The header has a time as well, but behind "Duration:" and not "time=", so it must not be
    // taken for progress.
    QTest::newRow("header only") << "Input #0, mov,mp4\n  Duration: 00:00:10.00, start: 0.000000" << false << qint64(0)
                                 << "" << "";
}

void TestCutPlan::progressLines()
{
    QFETCH(QString, text);
    QFETCH(bool, found);
    QFETCH(qint64, timeMs);
    QFETCH(QString, fps);
    QFETCH(QString, speed);
    // A fresh object, so the row without a status line also checks that time, fps and speed stay
    // at zero and empty.
    CutPlan::Progress progress;
    QCOMPARE(CutPlan::lastProgress(text, &progress), found);
    QCOMPARE(progress.timeMs, timeMs);
    QCOMPARE(progress.fps, fps);
    QCOMPARE(progress.speed, speed);
}

// The index counts from 0, and -1 means that no part is refused. What decides is the start: a part
// that begins at 20000 in a video of 20000 ms has nothing to cut, while one from 19000 to 40000
// still has its first second. With two parts behind the end the earlier index is returned. A
// duration of 0 means unknown and refuses nothing.
void TestCutPlan::partsPastTheEnd_data()
{
    QTest::addColumn<QList<int>>("bounds"); // start, end, start, end, ...
    QTest::addColumn<int>("durationMs");
    QTest::addColumn<int>("index");
    QTest::newRow("all inside") << QList<int>{0, 5000, 5000, 20000} << 20000 << -1;
    QTest::newRow("crossing the end is cut short, not refused") << QList<int>{19000, 40000} << 20000 << -1;
    QTest::newRow("starting at the end") << QList<int>{0, 1000, 20000, 21000} << 20000 << 1;
    QTest::newRow("kept from a longer video") << QList<int>{0, 1000, 30000, 40000, 35000, 36000} << 20000 << 1;
    QTest::newRow("duration unknown") << QList<int>{30000, 40000} << 0 << -1;
}

void TestCutPlan::partsPastTheEnd()
{
    QFETCH(QList<int>, bounds);
    QFETCH(int, durationMs);
    QList<CutPlan::Part> parts;
    // Takes the numbers in pairs; the bound i + 1 keeps the second read inside the list.
    for (int i = 0; i + 1 < bounds.size(); i += 2)
        parts.append({bounds.at(i), bounds.at(i + 1)});
    QTEST(CutPlan::firstPartPastEnd(parts, durationMs), "index");
}

void TestCutPlan::inputDuration()
{
    int duration = -1;
    QVERIFY(CutPlan::inputDuration("  Duration: 01:02:03.45, start: 0.000000, bitrate: 12 kb/s", &duration));
    // 1 h, 2 min, 3 s and 45 hundredths: 3600000 + 120000 + 3000 + 450. A duration given as "N/A"
    // is reported as not found.
    QCOMPARE(duration, 3723450);
    QVERIFY(!CutPlan::inputDuration("  Duration: N/A, start: 0.000000", &duration));
}

// Leaves out ffmpeg's description of files and streams, its status lines and its closing summary,
// and keeps the rest. Indented lines belong to the description, but so do some that start at the
// margin, such as "Stream mapping:" and "Press [q]".
void TestCutPlan::messageLines_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("messages");
    // As ffmpeg 5.1 writes a stream copy onto a full disk, in the pieces a
    // read may bring.
    QTest::newRow("description") << "Input #0, matroska,webm, from 'clip.mkv':\n  Metadata:\n    ENCODER         : Lavf59\n"
                                    "  Duration: 00:00:20.02, start: 0.000000, bitrate: 221 kb/s\n"
                                    "  Stream #0:0: Video: h264 (High 4:4:4 Predictive)\nOutput #0, matroska, to 'out.mkv':\n"
                                    "Stream mapping:\n  Stream #0:0 -> #0:0 (copy)\nPress [q] to stop, [?] for help"
                                 << QStringList();
    // A read can begin in the middle of the description, so the indentation has to be enough
    // without the heading that came before.
    QTest::newRow("a piece that starts indented") << "    Metadata:\n      DURATION        : 00:00:20.023000000"
                                                  << QStringList();
    // The first error follows a status line with only a carriage return between them, so splitting
    // at newlines alone would lose it with that line. The last message has no line end and still
    // counts.
    QTest::newRow("errors behind a status line")
        << "frame=    1 fps=0.0 q=-1.0 size=       1kB time=00:00:00.00 bitrate=N/A speed=N/A    "
           "\rav_interleaved_write_frame(): No space left on device\n"
           "Error writing trailer of small/out.mkv: No space left on device\n"
           "frame=  251 fps=0.0 q=-1.0 Lsize=     200kB time=00:00:08.05 bitrate= 203.4kbits/s speed=3.64e+03x    \n"
           "video:192kB audio:85kB subtitle:0kB other streams:0kB global headers:0kB muxing overhead: unknown\n"
           "Error closing file small/out.mkv: No space left on device\nConversion failed!"
        << QStringList{"av_interleaved_write_frame(): No space left on device",
                       "Error writing trailer of small/out.mkv: No space left on device",
                       "Error closing file small/out.mkv: No space left on device", "Conversion failed!"};
    QTest::newRow("a missing input") << "missing.mkv: No such file or directory"
                                     << QStringList{"missing.mkv: No such file or directory"};
    // Without video the status line starts with "size=" instead of "frame=", and it must be
    // dropped just the same.
    QTest::newRow("an audio status line") << "size=      12kB time=00:00:01.00 bitrate=  98.3kbits/s speed=  50x    \r"
                                          << QStringList();
}

void TestCutPlan::messageLines()
{
    QFETCH(QString, text);
    QTEST(CutPlan::messageLines(text), "messages");
}

QTEST_GUILESS_MAIN(TestCutPlan)
#include "tst_cutplan.moc"
