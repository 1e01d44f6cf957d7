/*
 * Checks how ffprobe packet text becomes a frame table, first by feeding hand-written blocks to
 * FramePacketParser, then by running LoadFrameInfoProgressDialog on real or faked ffprobe output.
 * The clip made in initTestCase and the PATH saved there are shared by the later tests. A test
 * chooses which ffprobe the dialog gets by changing PATH, which belongs to the whole process and
 * so has to be put back afterwards.
 */
#include "Media/VideoFrameInfo.h"
#include "Media/FramePacketParser.h"
#include "SubtitleEditPage/LoadFrameInfoProgressDialog.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

// A stand-in ffprobe: answers the format probe like the real one and
// behaves as the case wants for the packet scan.
static QString writeFakeProbe(const QString &folder, const QByteArray &packetScan)
{
    // The file has to be called ffprobe, because callers put this folder in PATH and the program
    // is looked up by name.
    const QString path = folder + "/ffprobe";
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    // The format probe is answered and exits inside the case, so only other calls reach
    // packetScan. The shell's built-in echo keeps this working when PATH holds nothing but this
    // folder.
    file.write("#!/bin/sh\n"
               "case \"$*\" in\n"
               "*-show_format*) echo '{\"format\": {\"start_time\": \"0.000000\", \"duration\": \"10.0\"}}'; exit 0;;\n"
               "esac\n"
               + packetScan + "\n");
    file.close();
    // Without the execute bit the script could not be started, and a case would test a missing
    // program instead.
    file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
    return path;
}

class FrameIndexTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void packetBlocks_data();
    void packetBlocks();
    void splitBlockParsedOnce();
    void duplicateTimesCountedKeptOnce();
    void realClip();
    void failures_data();
    void failures();
    void skipEndsTheRun();

private:
    QTemporaryDir m_dir;
    // The spaces in the clip's name also check that the path reaches ffprobe as one argument.
    QString m_clip;
    QByteArray m_path;
};

void FrameIndexTest::initTestCase()
{
    m_path = qgetenv("PATH");
    m_clip = m_dir.filePath("clip 25 fps.mp4");
    QProcess ffmpeg;
    // 4 seconds at 25 frames per second give the 100 frames realClip expects, and -g 25 allows at
    // most 25 frames from one key frame to the next, so frame 25 is a key frame.
    ffmpeg.start("ffmpeg", {"-v", "error", "-f", "lavfi", "-i", "testsrc=duration=4:size=160x120:rate=25",
                            "-g", "25", "-pix_fmt", "yuv420p", "-y", m_clip});
    QVERIFY(ffmpeg.waitForFinished(60000));
    QCOMPARE(ffmpeg.exitCode(), 0);
}

void FrameIndexTest::packetBlocks_data()
{
    QTest::addColumn<QByteArray>("block");
    QTest::addColumn<double>("orderTime");
    QTest::addColumn<bool>("key");
    QTest::newRow("pts missing, dts used") << QByteArray("pts_time=N/A\ndts_time=1.001000\nflags=K_\n") << 1.001 << true;
    QTest::newRow("lower-case key") << QByteArray("pts_time=2.0\ndts_time=1.9\nflags=k_\n") << 2.0 << true;
    QTest::newRow("two underscores") << QByteArray("pts_time=3.0\ndts_time=2.9\nflags=__\n") << 3.0 << false;
    QTest::newRow("discard flag") << QByteArray("pts_time=4.0\ndts_time=3.9\nflags=_D\n") << 4.0 << false;
    // The padded time must still read as 5.5, and a K followed by more than one underscore still
    // marks a key frame.
    QTest::newRow("longer key flags") << QByteArray("pts_time= 5.5 \ndts_time=5.0\nflags=K__\n") << 5.5 << true;
}

void FrameIndexTest::packetBlocks()
{
    QFETCH(QByteArray, block);
    QFETCH(double, orderTime);
    QFETCH(bool, key);
    VideoFrameInfo table;
    FramePacketParser parser(&table);
    // feed() returns the order time of the packet it completed.
    QCOMPARE(parser.feed("[PACKET]\n" + block + "[/PACKET]\n"), orderTime);
    QCOMPARE(table.frameCount(), 1);
    QCOMPARE(table.frameAt(0).orderTime, orderTime);
    QCOMPARE(table.frameAt(0).key, key);
}

void FrameIndexTest::splitBlockParsedOnce()
{
    VideoFrameInfo table;
    FramePacketParser parser(&table);
    const QByteArray all = "[PACKET]\npts_time=0.040000\ndts_time=0.0\nflags=K_\n[/PACKET]\n"
                           "[PACKET]\npts_time=0.080000\ndts_time=0.04\nflags=__\n[/PACKET]\n";
    // Every cut, including ones inside the markers.
    for (int cut = 1; cut < all.size(); ++cut) {
        VideoFrameInfo t;
        FramePacketParser p(&t);
        p.feed(all.left(cut));
        p.feed(all.mid(cut));
        // Wherever the cut falls, no packet may be lost or counted twice.
        QCOMPARE(p.packetCount(), qint64(2));
        QCOMPARE(t.frameCount(), 2);
    }
    // The first 30 bytes end inside the word dts_time, so no block is complete and feed() returns
    // -1.
    QCOMPARE(parser.feed(all.left(30)), -1.0);
    QCOMPARE(parser.packetCount(), qint64(0));
    parser.feed(all.mid(30));
    QCOMPARE(parser.packetCount(), qint64(2));
    // The text [PACKET] is 8 bytes long, so fewer than 8 left over means no whole opening marker
    // is still held.
    QCOMPARE(parser.pendingBytes() < 8, true);
}

void FrameIndexTest::duplicateTimesCountedKeptOnce()
{
    VideoFrameInfo table;
    FramePacketParser parser(&table);
    // Two blocks share the time 1.0 and the third has no fields. All three count as packets, but
    // only one frame is stored, and it keeps the key flag of the first block.
    parser.feed("[PACKET]\npts_time=1.0\ndts_time=1.0\nflags=K_\n[/PACKET]\n"
                "[PACKET]\npts_time=1.0\ndts_time=1.0\nflags=__\n[/PACKET]\n[PACKET]\n[/PACKET]\n");
    QCOMPARE(parser.packetCount(), qint64(3));
    QCOMPARE(table.frameCount(), 1);
    QVERIFY(table.frameAt(0).key);
}

void FrameIndexTest::realClip()
{
    qputenv("PATH", m_path);
    VideoFrameInfo table;
    table.setFileName(m_clip);
    LoadFrameInfoProgressDialog dialog(&table);
    dialog.exec();
    QCOMPARE(dialog.frameInfoLoaded, 1);
    QVERIFY(dialog.errorText().isEmpty());
    QCOMPARE(table.frameCount(), 100);
    QVERIFY(table.frameAt(0).key);
    QVERIFY(table.frameAt(25).key);
    QVERIFY(!table.frameAt(1).key);
    QVERIFY(qAbs(table.getDuration() - 4.0) < 0.1);
    // Frames start at 0, so the last one is at 99 / 25 = 3.96 seconds.
    QVERIFY(qAbs(table.frameAt(99).orderTime - 3.96) < 0.001);
}

// An empty packetScan means that no script is written, REAL selects the installed ffprobe with a
// junk file, and other values are shell code for the fake one.
void FrameIndexTest::failures_data()
{
    QTest::addColumn<QByteArray>("packetScan");
    QTest::addColumn<QString>("fileName");
    QTest::newRow("no ffprobe") << QByteArray() << QString();
    // One whole packet arrives before the error exit, so this row shows that a partly read table
    // does not count as loaded.
    QTest::newRow("fails part-way")
        << QByteArray("echo '[PACKET]'; echo 'pts_time=0.0'; echo 'dts_time=0.0'; echo 'flags=K_'; echo '[/PACKET]';"
                      " echo 'error while reading' >&2; exit 1")
        << QString();
    QTest::newRow("crashes") << QByteArray("kill -SEGV $$") << QString();
    // A clean exit without a single packet must still be reported as an error.
    QTest::newRow("no video stream") << QByteArray("exit 0") << QString();
    QTest::newRow("not a video") << QByteArray("REAL") << QStringLiteral("not a video.mp4");
}

void FrameIndexTest::failures()
{
    QFETCH(QByteArray, packetScan);
    QFETCH(QString, fileName);
    QTemporaryDir bin;
    QString clip = m_clip;
    if (packetScan == "REAL") {
        qputenv("PATH", m_path);
        clip = m_dir.filePath(fileName);
        QFile junk(clip);
        junk.open(QIODevice::WriteOnly);
        junk.write(QByteArray(4096, '\x07'));
    } else {
        if (!packetScan.isEmpty())
            writeFakeProbe(bin.path(), packetScan);
        // PATH holds only the temporary folder, so an installed ffprobe cannot be picked up by
        // mistake.
        qputenv("PATH", bin.path().toLocal8Bit());
    }
    VideoFrameInfo table;
    table.setFileName(clip);
    QElapsedTimer timer;
    timer.start();
    LoadFrameInfoProgressDialog dialog(&table);
    // A run that never ends would hang here; the watchdog turns it into a failure.
    QTimer::singleShot(30000, &dialog, [&dialog]() { dialog.done(99); });
    const int result = dialog.exec();
    // Restored before the checks, because a failing QVERIFY returns from the function at once.
    qputenv("PATH", m_path);
    QVERIFY(result != 99);
    QCOMPARE(dialog.frameInfoLoaded, 0);
    QVERIFY2(!dialog.errorText().isEmpty(), "a failure is reported");
    QVERIFY(!table.isHasFrameInfo());
}

void FrameIndexTest::skipEndsTheRun()
{
    QTemporaryDir bin;
    // exec replaces the shell with sleep, so stopping the process stops the sleep too. The full
    // path is needed because PATH has only the fake's folder.
    writeFakeProbe(bin.path(), "echo '[PACKET]'; echo 'pts_time=0.0'; echo 'flags=K_'; echo '[/PACKET]'; exec /bin/sleep 60");
    qputenv("PATH", bin.path().toLocal8Bit());
    VideoFrameInfo table;
    table.setFileName(m_clip);
    LoadFrameInfoProgressDialog dialog(&table);
    // exec() blocks, so the click is scheduled beforehand and runs inside the dialog's own event
    // loop.
    QTimer::singleShot(500, &dialog, [&dialog]() { dialog.findChild<QPushButton *>("cancelButton")->click(); });
    QElapsedTimer timer;
    timer.start();
    dialog.exec();
    qputenv("PATH", m_path);
    // Well under the script's 60 seconds, so the dialog cannot have waited for it to finish.
    QVERIFY(timer.elapsed() < 20000);
    QCOMPARE(dialog.frameInfoLoaded, 0);
    // A skip leaves the error text empty, which tells it apart from a failure; frameInfoLoaded is
    // 0 in both.
    QVERIFY(dialog.errorText().isEmpty());
    QVERIFY(!table.isHasFrameInfo());
}

QTEST_MAIN(FrameIndexTest)
#include "tst_frameindex.moc"
