/*
 * Checks the way from ffprobe's JSON to ffmpeg's extraction arguments one step at a time.
 * parseProbe turns the JSON into streams and format values, streamLabel makes a line of text from
 * a stream, parseLabel turns such a line into a Record, and arguments builds the command from a
 * list of Records. The labels fed to the later steps are written by hand, so a fault in one step
 * does not hide in the next. Failures come back as values inside Probe and Record. probeFiles
 * alone goes through probeFile with paths on disk.
 */
#include "Media/StreamExtraction.h"

#include "EncoderTestSupport.h"
#include "TestSupport.h"

#include <QtTest>

#include <sys/stat.h>

using StreamExtraction::Record;

class TestStreamExtraction : public QObject
{
    Q_OBJECT

private slots:
    void labels_data();
    void labels();
    void records_data();
    void records();
    void arguments_data();
    void arguments();
    void probeAnswers();
    void probeFiles_data();
    void probeFiles();
};

void TestStreamExtraction::labels_data()
{
    QTest::addColumn<QString>("json");
    QTest::addColumn<QStringList>("labels");
    QTest::newRow("language tag, number index")
        << R"({"streams":[{"index":1,"codec_type":"audio","codec_name":"aac","tags":{"language":"eng"}}]})"
        << QStringList{"Stream:#1:(eng):audio:aac"};
    // A missing language leaves empty parentheses, so the later fields keep their places for
    // parseLabel.
    QTest::newRow("no tag")
        << R"({"streams":[{"index":0,"codec_type":"video","codec_name":"h264"}]})"
        << QStringList{"Stream:#0:():video:h264"};
    // Labels follow the order of the streams array. The order of the members inside a stream does
    // not matter, as the second one names its codec before its index.
    QTest::newRow("values missing, in probe order")
        << R"({"streams":[{"index":2,"codec_type":"data"},{"codec_name":"ass","index":3,"codec_type":"subtitle"}]})"
        << QStringList{"Stream:#2:():data:", "Stream:#3:():subtitle:ass"};
    // Simple values are turned into text, so the index becomes "true". An object has no text form
    // and becomes empty, which leaves the two colons side by side.
    QTest::newRow("a boolean and an object become text or nothing")
        << R"({"streams":[{"index":true,"codec_type":{"a":1},"codec_name":"x"}]})" << QStringList{"Stream:#true:()::x"};
}

void TestStreamExtraction::labels()
{
    QFETCH(QString, json);
    QFETCH(QStringList, labels);
    const StreamExtraction::Probe probe = StreamExtraction::parseProbe(json);
    QVERIFY(probe.readable());
    QStringList made;
    for (const StreamExtraction::Fields &stream : probe.streams)
        made << StreamExtraction::streamLabel(stream);
    QCOMPARE(made, labels);
}

void TestStreamExtraction::records_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("index");
    QTest::addColumn<QString>("extension");
    QTest::newRow("h264") << "Stream:#0:():video:h264" << int(Record::None) << "video" << "0" << "h264";
    QTest::newRow("hevc, first of several") << "Stream:#0:():video:hevc" << 0 << "video" << "0" << "hevc";
    QTest::newRow("mpegts") << "Stream:#4:():video:mpegts" << 0 << "video" << "4" << "ts";
    QTest::newRow("mjpeg") << "Stream:#1:():video:mjpeg" << 0 << "video" << "1" << "mjpg";
    QTest::newRow("a64 with a blank") << "Stream:#1:():video:a64" << 0 << "video" << "1" << "a64";
    // Some codec names differ from the file ending, and a table supplies those. A name the table
    // lacks, such as aac in the next row, is used as the ending itself.
    QTest::newRow("matroska ends as mka") << "Stream:#1:():audio:matroska" << 0 << "audio" << "1" << "mka";
    QTest::newRow("not in the table") << "Stream:#1:(eng):audio:aac" << 0 << "audio" << "1" << "aac";
    QTest::newRow("empty value") << "Stream:#2:():data:null" << 0 << "data" << "2" << "null";
    QTest::newRow("mov_text") << "Stream:#1:(und):subtitle:mov_text" << 0 << "subtitle" << "1" << "srt";
    QTest::newRow("subrip") << "Stream:#2:():subtitle:subrip" << 0 << "subtitle" << "2" << "srt";
    // A missing codec is not an error: the record is valid and its suffix is empty.
    QTest::newRow("no codec") << "Stream:#3:():data:" << 0 << "data" << "3" << "";
    QTest::newRow("empty") << "" << int(Record::EmptyLabel) << "" << "" << "";
    QTest::newRow("no #") << "Stream 0" << int(Record::ParseError) << "" << "" << "";
    QTest::newRow("two fields") << "Stream:#0:video" << int(Record::ParseError) << "" << "" << "";
    // The label splits correctly, but the codec is refused and type and index stay empty. Callers
    // must look at error before they use the other fields.
    QTest::newRow("unknown") << "Stream:#0:():video:unknown" << int(Record::Unsupported) << "" << "" << "";
}

void TestStreamExtraction::records()
{
    QFETCH(QString, label);
    const Record record = StreamExtraction::parseLabel(label);
    // QTEST compares with the named column directly, so only the input needs fetching. The type
    // must equal the column's, hence the cast of the enum to int.
    QTEST(int(record.error), "error");
    QTEST(record.type, "type");
    QTEST(record.index, "index");
    QTEST(record.realSuffix, "extension");
}

void TestStreamExtraction::arguments_data()
{
    QTest::addColumn<QStringList>("labels");
    QTest::addColumn<QStringList>("arguments");
    // Every stream adds six arguments of its own after the shared input, so one ffmpeg run writes
    // all the files. The index from the label is used twice: index 2 gives the map "0:2", meaning
    // stream 2 of input 0, and the name "clip_stream#2.ass".
    QTest::newRow("video, audio and ASS copied")
        << QStringList{"Stream:#0:():video:h264", "Stream:#1:():audio:aac", "Stream:#2:():subtitle:ass"}
        << QStringList{"-i",   "/m/clip.mkv", "-c:v", "copy", "-map", "0:0", "-y", "/out/clip_stream#0.h264",
                       "-c:a", "copy",        "-map", "0:1",  "-y",   "/out/clip_stream#1.aac",
                       "-c:s", "copy",        "-map", "0:2",  "-y",   "/out/clip_stream#2.ass"};
    // mov_text cannot simply be copied into an .srt file, so this stream is converted. The codec
    // argument has to agree with the srt suffix that parseLabel chose.
    QTest::newRow("mov_text to srt") << QStringList{"Stream:#1:(und):subtitle:mov_text"}
                                     << QStringList{"-i", "/m/clip.mkv", "-c:s", "srt", "-map", "0:1", "-y",
                                                    "/out/clip_stream#1.srt"};
    // Skipping a stream does not renumber the rest: the audio stream is second in the list but
    // keeps its own index 1 in both the map and the file name.
    QTest::newRow("a data stream adds nothing")
        << QStringList{"Stream:#3:():data:bin_data", "Stream:#1:():audio:flac"}
        << QStringList{"-i", "/m/clip.mkv", "-c:a", "copy", "-map", "0:1", "-y", "/out/clip_stream#1.flac"};
    // Unsupported, unparsable and empty labels are all passed over. If nothing else is left, the
    // result names an input and no output, so a caller can tell from the records that there is
    // nothing to extract.
    QTest::newRow("an unknown codec adds nothing")
        << QStringList{"Stream:#0:():video:unknown", "Parse", ""} << QStringList{"-i", "/m/clip.mkv"};
}

void TestStreamExtraction::arguments()
{
    QFETCH(QStringList, labels);
    QList<Record> records;
    for (const QString &label : labels)
        records << StreamExtraction::parseLabel(label);
    QTEST(StreamExtraction::arguments("/m/clip.mkv", "/out", "clip", records), "arguments");
}

void TestStreamExtraction::probeAnswers()
{
    // Text that is not JSON, such as an error message passed along in place of ffprobe's output,
    // gives the same failure as valid JSON without streams.
    const StreamExtraction::Probe failed = StreamExtraction::parseProbe("ffprobe could not be started");
    QVERIFY(!failed.readable());
    QCOMPARE(failed.failure, StreamExtraction::Probe::NoStreams);
    QVERIFY(failed.streams.isEmpty());

    // What real ffprobe prints for a file that is no media.
    QCOMPARE(StreamExtraction::parseProbe("{\n\n}\n").failure, StreamExtraction::Probe::NoStreams);
    // Without streams the format part is dropped as well: the duration of 12.5 is present in the
    // JSON, yet durationMs stays 0 and format stays empty.
    const StreamExtraction::Probe none =
        StreamExtraction::parseProbe(R"({"streams":[],"format":{"duration":"12.5","format_name":"mov"}})");
    QVERIFY(!none.readable());
    QCOMPARE(none.failure, StreamExtraction::Probe::NoStreams);
    QVERIFY(none.streams.isEmpty());
    QVERIFY(none.format.isEmpty());
    QCOMPARE(none.durationMs, 0);

    const StreamExtraction::Probe one = StreamExtraction::parseProbe(
        R"({"streams":[{"index":0}],"format":{"duration":"2.5009","nb_streams":1,"tags":{"a":"b"}}})");
    QVERIFY(one.readable());
    // 2.5009 s is 2500.9 ms, and the fraction is cut off rather than rounded up to 2501.
    QCOMPARE(one.durationMs, 2500);
    // Format values are kept as text, so the number 1 reads "1", while the nested tags object
    // reads as an empty string.
    QCOMPARE(one.format.value("nb_streams"), QStringLiteral("1"));
    QCOMPARE(one.format.value("tags"), QString());
    // A duration that is not a number counts as 0, so 0 can mean unknown as well as empty.
    QCOMPARE(StreamExtraction::parseProbe(R"({"streams":[{}],"format":{"duration":"N/A"}})").durationMs, 0);
}

void TestStreamExtraction::probeFiles_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("failure");
    QTest::addColumn<int>("streams");
    QTest::newRow("clip") << "clip" << int(StreamExtraction::Probe::None) << 2;
    QTest::newRow("text file") << "text" << int(StreamExtraction::Probe::NoStreams) << 0;
    QTest::newRow("empty file") << "empty" << int(StreamExtraction::Probe::NoStreams) << 0;
    QTest::newRow("FIFO") << "fifo" << int(StreamExtraction::Probe::NotAFile) << 0;
    QTest::newRow("folder") << "folder" << int(StreamExtraction::Probe::NotAFile) << 0;
    QTest::newRow("missing") << "missing" << int(StreamExtraction::Probe::Missing) << 0;
}

// Real ffprobe on real files; a pipe nobody writes to is refused at once
// instead of holding ffprobe until its time runs out.
void TestStreamExtraction::probeFiles()
{
    QFETCH(QString, kind);
    QFETCH(int, failure);
    QTemporaryDir dir;
    // The FIFO, folder and missing rows use this path as it is. No branch below creates anything
    // for "missing", which is what makes that row work.
    QString path = dir.filePath(kind);
    if (kind == QLatin1String("clip"))
        path = makeTestClip(dir.path(), "clip.mkv", lavfiSources("64x48", 1, true));
    else if (kind == QLatin1String("text"))
        path = writeTestFile(dir.path(), "notes.mp4", "These are notes, not a video.\n");
    else if (kind == QLatin1String("empty"))
        path = writeTestFile(dir.path(), "empty.mkv", QByteArray());
    else if (kind == QLatin1String("fifo"))
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    else if (kind == QLatin1String("folder"))
        QVERIFY(QDir(dir.path()).mkdir(kind));
    // The clock starts after the test files are made, so encoding the clip does not count towards
    // the limit.
    QElapsedTimer clock;
    clock.start();
    const StreamExtraction::Probe probe = StreamExtraction::probeFile(path);
    QCOMPARE(int(probe.failure), failure);
    QTEST(int(probe.streams.size()), "streams");
    // Opening a FIFO for reading blocks until someone opens it for writing, and here nobody does.
    // A probe that tried it would wait for its own time limit and show up here.
    QVERIFY(clock.elapsed() < 20000);
    // The clip is about one second long. The margin of 100 ms either way allows for streams that
    // do not end exactly on the second.
    if (kind == QLatin1String("clip"))
        QVERIFY(probe.durationMs >= 900 && probe.durationMs <= 1100);
}

QTEST_MAIN(TestStreamExtraction)
#include "tst_streamextraction.moc"
