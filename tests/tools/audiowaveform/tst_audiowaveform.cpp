/*
 * Runs the built audiowaveform program on clips that ffmpeg makes on the spot and checks the
 * pictures pixel by pixel. A test creates its clip in a shared temporary folder, starts the
 * program as a separate process, then loads the PNG and compares chosen columns with rows worked
 * out from the tone's amplitude and the pixels per second. Bad command lines are checked by exit
 * code, error text and the absence of output. The ffmpeg program must be found on the search path.
 */
#include <QColor>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString kProgram = QStringLiteral(KESTRANE_BIN_DIR "/audiowaveform");

// The exit code stays -1 unless the process ended normally, so a failed start, a timeout and a
// crash all look alike and differ from any code the program returns on Linux.
struct Run
{
    int exitCode = -1;
    QByteArray errors;
};

Run run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    Run result;
    // On a timeout the process may still be running; the QProcess destructor kills it as the
    // function returns.
    if (!process.waitForStarted(30000) || !process.waitForFinished(60000))
        return result;
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.errors = process.readAllStandardError();
    return result;
}

// A tone of toneSeconds at amplitude 1/8 (ffmpeg's sine source) in every
// channel, then silence.
bool makeClip(const QString &path, int rate, int channels, double toneSeconds, double silenceSeconds,
              const QString &codec)
{
    // The sine source has one channel, and each output channel copies it. Two channels give
    // "pan=2c|c0=c0|c1=c0".
    QString pan = QStringLiteral("pan=%1c").arg(channels);
    for (int c = 0; c < channels; ++c)
        pan += QStringLiteral("|c%1=c0").arg(c);
    const QString source = QStringLiteral("sine=frequency=440:sample_rate=%1:duration=%2,apad=pad_dur=%3,%4")
                               .arg(rate).arg(toneSeconds).arg(silenceSeconds).arg(pan);
    const Run r = run(QStringLiteral("ffmpeg"),
                      { "-v", "error", "-f", "lavfi", "-i", source, "-c:a", codec, "-y", path });
    return r.exitCode == 0;
}

// At 50 pixels per second one column covers 20 ms, so second t begins at column 50 * t. The
// background has alpha 00, which drawnRows needs to tell drawn pixels from empty ones.
QStringList feedArguments(const QString &in, const QString &out, int width)
{
    return { "-i", in, "-o", out, "--pixels-per-second", "50", "-w", QString::number(width), "-h", "128",
             "--no-axis-labels", "--waveform-color", "4af2a7", "--background-color", "00000000" };
}

// Rows of column x whose pixel is not transparent: first and last, -1 when none.
QPair<int, int> drawnRows(const QImage &image, int x)
{
    // Only the outermost rows are kept, so a gap between them goes unnoticed.
    int first = -1;
    int last = -1;
    for (int y = 0; y < image.height(); ++y) {
        if (qAlpha(image.pixel(x, y)) > 0) {
            if (first < 0)
                first = y;
            last = y;
        }
    }
    return { first, last };
}

} // namespace

class TestAudioWaveform : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // A failure here makes Qt Test skip all the test functions, instead of each failing for
        // want of the program.
        QVERIFY2(QFile::exists(kProgram), qPrintable(kProgram));
        QVERIFY(m_dir.isValid());
    }

    void toneThenSilence_data()
    {
        QTest::addColumn<int>("rate");
        QTest::addColumn<int>("channels");
        QTest::addColumn<QString>("codec");
        QTest::newRow("flac 16 kHz stereo (the feed's extract)") << 16000 << 2 << "flac";
        QTest::newRow("wav 48 kHz mono s16") << 48000 << 1 << "pcm_s16le";
        QTest::newRow("wav 44.1 kHz stereo float") << 44100 << 2 << "pcm_f32le";
        QTest::newRow("wav 22.05 kHz 6 channels s32") << 22050 << 6 << "pcm_s32le";
    }

    void toneThenSilence()
    {
        QFETCH(int, rate);
        QFETCH(int, channels);
        QFETCH(QString, codec);
        // Rate and channel count are part of the name, so the rows of the table do not overwrite
        // each other's clips.
        const QString clip = m_dir.filePath(QStringLiteral("clip_%1_%2.%3").arg(rate).arg(channels)
                                                .arg(codec == "flac" ? "flac" : "wav"));
        QVERIFY(makeClip(clip, rate, channels, 2, 2, codec));
        const QString png = m_dir.filePath(QStringLiteral("waves.png"));
        // 250 columns are 5 s, one more than the clip lasts, which leaves columns 200-249 without
        // audio.
        const Run r = run(kProgram, feedArguments(clip, png, 250));
        QCOMPARE(r.exitCode, 0);
        QVERIFY2(r.errors.isEmpty(), r.errors.constData());
        QVERIFY(!QFile::exists(png + ".part"));

        const QImage image(png);
        QCOMPARE(image.size(), QSize(250, 128));
        // 2 s of tone at 50 px/s: columns 0-99. Amplitude 1/8 spans about
        // 63.5 / 8 = 8 rows either side of the middle row.
        for (int x : { 0, 10, 50, 98 }) {
            const auto rows = drawnRows(image, x);
            // The middle row is 64, so the tone should reach from 64 - 8 = 56 to 64 + 8 = 72; one
            // row either way is allowed for rounding.
            QVERIFY2(qAbs(rows.first - 56) <= 1 && qAbs(rows.second - 72) <= 1,
                     qPrintable(QStringLiteral("column %1: rows %2-%3").arg(x).arg(rows.first).arg(rows.second)));
            // Row 64 lies inside the tone. HexArgb puts alpha first, so the six-digit colour
            // 4af2a7 must have been drawn fully opaque.
            const QRgb pixel = image.pixel(x, 64);
            QCOMPARE(QColor::fromRgba(pixel).name(QColor::HexArgb), QStringLiteral("#ff4af2a7"));
        }
        // 2 s of silence: one row in the middle per column.
        for (int x : { 101, 150, 199 })
            QCOMPARE(drawnRows(image, x), qMakePair(64, 64));
        // Beyond the audio: wholly transparent, which the feed crops by.
        for (int x : { 201, 249 }) {
            QCOMPARE(drawnRows(image, x), qMakePair(-1, -1));
            // drawnRows looks at alpha alone; this also wants the colour parts to be zero.
            QCOMPARE(image.pixel(x, 0), QRgb(0));
        }
    }

    void widthShorterThanAudio()
    {
        const QString clip = m_dir.filePath(QStringLiteral("long.flac"));
        // 4 s would need 200 columns, but only 40 are asked for, so the picture ends after 0.8 s.
        // The tone fills the clip, so the last column must reach as high as the first.
        QVERIFY(makeClip(clip, 16000, 2, 4, 0, "flac"));
        const QString png = m_dir.filePath(QStringLiteral("short.png"));
        QCOMPARE(run(kProgram, feedArguments(clip, png, 40)).exitCode, 0);
        const QImage image(png);
        QCOMPARE(image.size(), QSize(40, 128));
        QCOMPARE(drawnRows(image, 39).first, drawnRows(image, 0).first);
    }

    void videoFileDrawsItsAudio()
    {
        // A film: a video stream first, then the audio (1 s of tone, 1 s of silence).
        const QString film = m_dir.filePath(QStringLiteral("film.mkv"));
        // The video is mapped ahead of the audio, so a program that simply took the first stream
        // would fail.
        const Run made = run(QStringLiteral("ffmpeg"),
                             { "-v", "error", "-f", "lavfi", "-i", "testsrc=size=64x48:rate=10:duration=2", "-f",
                               "lavfi", "-i", "sine=frequency=440:sample_rate=48000:duration=1,apad=pad_dur=1",
                               "-map", "0:v", "-map", "1:a", "-c:v", "mpeg4", "-c:a", "pcm_s16le", "-y", film });
        QCOMPARE(made.exitCode, 0);
        const QString png = m_dir.filePath(QStringLiteral("film.png"));
        QCOMPARE(run(kProgram, feedArguments(film, png, 120)).exitCode, 0);
        const QImage image(png);
        // Of the 120 columns, 0-49 are tone, 50-99 silence and 100-119 lie past the end; one
        // column of each part is looked at.
        const auto tone = drawnRows(image, 20);
        QVERIFY(qAbs(tone.first - 56) <= 1 && qAbs(tone.second - 72) <= 1);
        QCOMPARE(drawnRows(image, 70), qMakePair(64, 64));
        QCOMPARE(drawnRows(image, 110), qMakePair(-1, -1));
    }

    void moreColumnsThanSamples()
    {
        // 8000 samples per second drawn at 20,000 px per second: no column
        // of the audio stays empty.
        const QString clip = m_dir.filePath(QStringLiteral("sparse.wav"));
        // 0.05 s holds 400 samples spread over 1000 columns, or 2.5 columns per sample, so columns
        // without a sample of their own must be filled too.
        QVERIFY(makeClip(clip, 8000, 1, 0.05, 0, "pcm_s16le"));
        const QString png = m_dir.filePath(QStringLiteral("sparse.png"));
        QCOMPARE(run(kProgram, { "-i", clip, "-o", png, "--pixels-per-second", "20000", "-w", "1100", "-h", "64",
                                 "--background-color", "00000000" })
                     .exitCode,
                 0);
        const QImage image(png);
        for (int x = 0; x < 995; ++x) // 400 samples, the last one in column 997
            QVERIFY2(drawnRows(image, x).first >= 0, qPrintable(QString::number(x)));
        QCOMPARE(drawnRows(image, 1050).first, -1);
    }

    void opaqueBackground()
    {
        const QString clip = m_dir.filePath(QStringLiteral("quiet.flac"));
        // At 20 pixels per second the tone takes columns 0-1, the silence 2-19, and columns 20-29
        // have no audio.
        QVERIFY(makeClip(clip, 16000, 1, 0.1, 0.9, "flac"));
        const QString png = m_dir.filePath(QStringLiteral("opaque.png"));
        QCOMPARE(run(kProgram, { "-i", clip, "-o", png, "--pixels-per-second", "20", "-w", "30", "-h", "9",
                                 "--waveform-color", "ff000080", "--background-color", "102030" })
                     .exitCode,
                 0);
        const QImage image(png);
        QCOMPARE(image.size(), QSize(30, 9));
        QCOMPARE(image.pixel(25, 0), qRgba(0x10, 0x20, 0x30, 0xff));
        // Column 10 is silent, so only the middle row of nine, row 4, is drawn. The colour's last
        // two digits are its alpha, and the pixel must hold it unchanged: blending with the opaque
        // background would give another value.
        QCOMPARE(image.pixel(10, 4), qRgba(0xff, 0, 0, 0x80));
        QCOMPARE(image.pixel(10, 3), qRgba(0x10, 0x20, 0x30, 0xff));
    }

    // This runs before badArguments and only builds paths; the input files are made there. Each
    // row has a single fault, so a refusal can be put down to it.
    void badArguments_data()
    {
        QTest::addColumn<QStringList>("arguments");
        const QString in = m_dir.filePath(QStringLiteral("args.flac"));
        const QString out = m_dir.filePath(QStringLiteral("args.png"));
        const QString text = m_dir.filePath(QStringLiteral("notaudio.flac"));
        QTest::newRow("unknown option") << QStringList{ "-i", in, "-o", out, "--zoom", "3" };
        QTest::newRow("missing value") << QStringList{ "-i", in, "-o", out, "-w" };
        QTest::newRow("no input") << QStringList{ "-o", out };
        QTest::newRow("no output") << QStringList{ "-i", in };
        QTest::newRow("zero width") << QStringList{ "-i", in, "-o", out, "-w", "0" };
        QTest::newRow("width not a number") << QStringList{ "-i", in, "-o", out, "-w", "12px" };
        QTest::newRow("negative rate") << QStringList{ "-i", in, "-o", out, "--pixels-per-second", "-5" };
        QTest::newRow("short colour") << QStringList{ "-i", in, "-o", out, "--waveform-color", "12345" };
        QTest::newRow("colour not hex") << QStringList{ "-i", in, "-o", out, "--background-color", "zzzzzz" };
        QTest::newRow("missing input file") << QStringList{ "-i", in + ".gone", "-o", out };
        QTest::newRow("input not audio") << QStringList{ "-i", text, "-o", out };
        QTest::newRow("output folder missing") << QStringList{ "-i", in, "-o", m_dir.filePath("none/x.png") };
    }

    void badArguments()
    {
        QFETCH(QStringList, arguments);
        const QString in = m_dir.filePath(QStringLiteral("args.flac"));
        // The first row makes the clip and later rows reuse it, as the folder lasts as long as the
        // test object.
        if (!QFile::exists(in))
            QVERIFY(makeClip(in, 16000, 1, 0.5, 0, "flac"));
        QFile text(m_dir.filePath(QStringLiteral("notaudio.flac")));
        QVERIFY(text.open(QIODevice::WriteOnly));
        text.write("this is not audio\n");
        text.close();
        const QString out = m_dir.filePath(QStringLiteral("args.png"));
        // With any earlier picture gone, the check below speaks for this run alone.
        QFile::remove(out);

        const Run r = run(kProgram, arguments);
        // Greater than 0, not merely different from 0: run gives -1 for a crash or timeout, which
        // must not count as an orderly refusal.
        QVERIFY(r.exitCode > 0);
        QVERIFY2(r.errors.startsWith("audiowaveform: "), r.errors.constData());
        // One line end in all, and that at the very end, means the message is exactly one line.
        QCOMPARE(r.errors.count('\n'), 1);
        QVERIFY(r.errors.endsWith('\n'));
        QVERIFY(!QFile::exists(out));
        QVERIFY(!QFile::exists(out + ".part"));
    }

private:
    // Shared by all tests and deleted with the object, so files of different tests need different
    // names.
    QTemporaryDir m_dir;
};

// QImage works without a GUI application, so the test needs no display.
QTEST_GUILESS_MAIN(TestAudioWaveform)
#include "tst_audiowaveform.moc"
