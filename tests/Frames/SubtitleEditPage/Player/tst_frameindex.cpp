/*
 * Runs the frame-index dialog against a generated clip with the real ffprobe, then against shell
 * scripts that take its place and fail or stall. A case chooses its probe by setting PATH before
 * the dialog runs and puts the saved PATH back afterwards. Success must fill the table; a failure
 * must leave it empty with an error text, and a skip must leave it empty without one.
 */
#include "Media/VideoFrameInfo.h"
#include "SubtitleEditPage/Player/LoadFrameInfoProgressDialog.h"
#include "TestSupport.h"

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
    // The script looks for -show_format in its joined arguments and answers with a 10-second
    // format, then exits. Any other call falls through to packetScan, so a case fails in the scan
    // and not in the format probe.
    const QString path = writeTestFile(
        folder, "ffprobe",
        "#!/bin/sh\n"
        "case \"$*\" in\n"
        "*-show_format*) echo '{\"format\": {\"start_time\": \"0.000000\", \"duration\": \"10.0\"}}'; exit 0;;\n"
        "esac\n"
            + packetScan + "\n");
    // Without the execute permission the script could not be started, and each case would turn
    // into "no ffprobe".
    QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::ExeOwner);
    return path;
}

class FrameIndexTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void realClip();
    void failures_data();
    void failures();
    void skipEndsTheRun();

private:
    QTemporaryDir m_dir;
    QString m_clip;
    // The PATH the run started with, kept because the cases replace it for the whole process.
    QByteArray m_path;
};

void FrameIndexTest::initTestCase()
{
    m_path = qgetenv("PATH");
    m_clip = m_dir.filePath("clip 25 fps.mp4");
    QProcess ffmpeg;
    // 4 seconds at 25 frames per second make 100 frames, and -g 25 puts a key frame at least every
    // 25, hence the checks on frames 0 and 25. The spaces in the file name test that the path is
    // passed as one argument.
    ffmpeg.start("ffmpeg", {"-v", "error", "-f", "lavfi", "-i", "testsrc=duration=4:size=160x120:rate=25",
                            "-g", "25", "-pix_fmt", "yuv420p", "-y", m_clip});
    QVERIFY(ffmpeg.waitForFinished(60000));
    QCOMPARE(ffmpeg.exitCode(), 0);
}

void FrameIndexTest::realClip()
{
    qputenv("PATH", m_path);
    VideoFrameInfo table;
    table.setFileName(m_clip);
    LoadFrameInfoProgressDialog dialog(&table);
    dialog.exec();
    QVERIFY(dialog.frameInfoLoaded);
    QVERIFY(dialog.errorText().isEmpty());
    QCOMPARE(table.frameCount(), 100);
    QVERIFY(table.frameAt(0).key);
    QVERIFY(table.frameAt(25).key);
    QVERIFY(!table.frameAt(1).key);
    QVERIFY(qAbs(table.getDuration() - 4.0) < 0.1);
    // Frame 99 is the last: 99 / 25 = 3.96 seconds.
    QVERIFY(qAbs(table.frameAt(99).orderTime - 3.96) < 0.001);
}

void FrameIndexTest::failures_data()
{
    QTest::addColumn<QByteArray>("packetScan");
    QTest::addColumn<QString>("fileName");
    QTest::newRow("no ffprobe") << QByteArray() << QString();
    // One good packet comes before the error, so this row checks that a partly read index is not
    // kept.
    QTest::newRow("fails part-way")
        << QByteArray("echo '[PACKET]'; echo 'pts_time=0.0'; echo 'dts_time=0.0'; echo 'flags=K_'; echo '[/PACKET]';"
                      " echo 'error while reading' >&2; exit 1")
        << QString();
    QTest::newRow("crashes") << QByteArray("kill -SEGV $$") << QString();
    // A clean exit with no packets must still count as a failure.
    QTest::newRow("no video stream") << QByteArray("exit 0") << QString();
    QTest::newRow("not a video") << QByteArray("REAL") << QStringLiteral("not a video.mp4");
}

void FrameIndexTest::failures()
{
    QFETCH(QByteArray, packetScan);
    QFETCH(QString, fileName);
    QTemporaryDir bin;
    QString clip = m_clip;
    // A marker and not a script: this row runs the real ffprobe on a file of junk bytes.
    if (packetScan == "REAL") {
        qputenv("PATH", m_path);
        clip = m_dir.filePath(fileName);
        QFile junk(clip);
        junk.open(QIODevice::WriteOnly);
        junk.write(QByteArray(4096, '\x07'));
    } else {
        if (!packetScan.isEmpty())
            writeFakeProbe(bin.path(), packetScan);
        // PATH holds this folder alone, so the real ffprobe can't be found. An empty packetScan
        // writes no script, which gives the "no ffprobe" case.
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
    QVERIFY(!dialog.frameInfoLoaded);
    QVERIFY2(!dialog.errorText().isEmpty(), "a failure is reported");
    QVERIFY(!table.isHasFrameInfo());
}

void FrameIndexTest::skipEndsTheRun()
{
    QTemporaryDir bin;
    // exec replaces the shell with sleep, so ending the probe ends the sleep too and no child is
    // left behind. The full path is needed because PATH holds just the script's folder.
    writeFakeProbe(bin.path(), "echo '[PACKET]'; echo 'pts_time=0.0'; echo 'flags=K_'; echo '[/PACKET]'; exec /bin/sleep 60");
    qputenv("PATH", bin.path().toLocal8Bit());
    VideoFrameInfo table;
    table.setFileName(m_clip);
    LoadFrameInfoProgressDialog dialog(&table);
    // Clicks half a second into the run, from inside the dialog's own event loop, since exec()
    // does not return until the dialog closes.
    QTimer::singleShot(500, &dialog, [&dialog]() { dialog.findChild<QPushButton *>("cancelButton")->click(); });
    QElapsedTimer timer;
    timer.start();
    dialog.exec();
    qputenv("PATH", m_path);
    // Well below the 60 seconds the probe would sleep, so the run must have been cut short by the
    // button.
    QVERIFY(timer.elapsed() < 20000);
    QVERIFY(!dialog.frameInfoLoaded);
    QVERIFY(dialog.errorText().isEmpty());
    QVERIFY(!table.isHasFrameInfo());
}

QTEST_MAIN(FrameIndexTest)
#include "tst_frameindex.moc"
