/*
 * Checks TimelineImageMaker on a clip that ffmpeg generates once in initTestCase: track and
 * duration parsing, width arithmetic, row cropping and whole drawing runs. A run looks up its
 * programs through PATH, so PathFront puts either the real binaries or a fake audiowaveform in
 * front for the length of a scope. Runs are asynchronous, and their results are read from
 * QSignalSpy rows once finished arrives.
 */
#include "Core/MediaTool.h"
#include "Media/TimelineImageMaker.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// PATH with the given folders in front (our audiowaveform lives in bin/).
struct PathFront
{
    QByteArray old = qgetenv("PATH");
    explicit PathFront(const QStringList &folders)
    {
        // Programs in these folders win over ones of the same name, and whatever they lack is
        // still found in the old PATH behind them.
        qputenv("PATH", folders.join(':').toLocal8Bit() + ':' + old);
    }
    // Also runs on the early return of a failing QVERIFY, so a failed slot leaves PATH as it was
    // for the next one.
    ~PathFront() { qputenv("PATH", old); }
};

void writeScript(const QString &path, const QByteArray &body)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("#!/bin/sh\n" + body);
    file.close();
    QFile::setPermissions(path, QFile::permissions(path) | QFile::ExeOwner);
}

} // namespace

class TestTimelineImageMaker : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_clipDir;
    QString m_clip;

private slots:
    void initTestCase()
    {
        m_clip = m_clipDir.filePath("two-audio.mkv");
        QProcess ffmpeg;
        // Stream 0 is the video, 1 the sine tone and 2 the noise; the other slots address the
        // audio by these numbers.
        ffmpeg.start("ffmpeg", {"-v", "error", "-f", "lavfi", "-i", "color=c=black:s=64x36:d=3", "-f", "lavfi",
                                "-i", "sine=frequency=440:duration=3", "-f", "lavfi", "-i",
                                "anoisesrc=d=3:a=0.3", "-map", "0", "-map", "1", "-map", "2", "-c:v", "mpeg4",
                                "-c:a", "flac", "-shortest", "-y", m_clip});
        // False as well if ffmpeg cannot start; a failure in initTestCase makes Qt Test skip the
        // test slots.
        QVERIFY(ffmpeg.waitForFinished(60000));
        QCOMPARE(ffmpeg.exitCode(), 0);
    }

    void tracksAndDuration()
    {
        const QString probe = MediaTool::mediaInfo(m_clip).value(MediaTool::ProbeOutput).toString();
        const QList<TimelineImageMaker::AudioTrack> tracks = TimelineImageMaker::audioTracks(probe);
        QCOMPARE(tracks.size(), 2);
        // The index is the stream's number in the file, not the place in the list: the video holds
        // 0, so the first audio track is 1.
        QCOMPARE(tracks.at(0).index, 1);
        QCOMPARE(tracks.at(1).index, 2);
        QCOMPARE(tracks.at(1).codec, QStringLiteral("flac"));
        QVERIFY(qAbs(TimelineImageMaker::probeDuration(probe) - 3000) < 100);
        QVERIFY(TimelineImageMaker::audioTracks(QStringLiteral("not json")).isEmpty());
    }

    void widths_data()
    {
        QTest::addColumn<int>("duration");
        QTest::addColumn<int>("width");
        // One pixel stands for 20 ms and the rest is dropped: 61234 / 20 = 3061.7 gives 3061.
        QTest::newRow("61234") << 61234 << 3061;
        QTest::newRow("0") << 0 << 0;
        QTest::newRow("2 h") << 7200000 << 360000;
    }
    void widths()
    {
        QFETCH(int, duration);
        QFETCH(int, width);
        QCOMPARE(TimelineImageMaker::imageWidth(duration), width);
    }

    void crop()
    {
        QImage image(10, 20, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        // With no visible pixel one row remains, so the result is not a null image.
        QCOMPARE(TimelineImageMaker::cropToVisibleRows(image).size(), QSize(10, 1));
        image.setPixel(3, 5, qRgba(255, 0, 0, 1));
        image.setPixel(7, 12, qRgba(0, 255, 0, 255));
        // Alpha 1 already counts as visible, so rows 5 to 12 stay: 12 - 5 + 1 = 8, at full width,
        // and old row 5 becomes row 0.
        const QImage cropped = TimelineImageMaker::cropToVisibleRows(image);
        QCOMPARE(cropped.size(), QSize(10, 8));
        QCOMPARE(qAlpha(cropped.pixel(3, 0)), 1);
        // A format without alpha is opaque throughout, so even black rows stay.
        QImage opaque(4, 4, QImage::Format_RGB32);
        opaque.fill(Qt::black);
        QCOMPARE(TimelineImageMaker::cropToVisibleRows(opaque).size(), QSize(4, 4));
    }

    // The real programs draw both pictures of the second stream and remove
    // the extracted audio.
    void realPrograms()
    {
        PathFront path({QStringLiteral(KESTRANE_BIN_DIR)});
        QTemporaryDir work;
        TimelineImageMaker maker(work.path());
        QSignalSpy waves(&maker, &TimelineImageMaker::wavesImageReady);
        QSignalSpy spectrum(&maker, &TimelineImageMaker::spectrumImageReady);
        QSignalSpy finished(&maker, &TimelineImageMaker::finished);
        QVERIFY(maker.start(m_clip, 2, 3000));
        // Refused while the first run is still going.
        QVERIFY(!maker.start(m_clip, 2, 3000));
        QVERIFY(finished.wait(60000));
        // The first argument reports the waveform, the second the spectrum.
        QCOMPARE(finished.at(0).at(0).toBool(), true);
        QCOMPARE(finished.at(0).at(1).toBool(), true);
        QCOMPARE(waves.size(), 1);
        QCOMPARE(spectrum.size(), 1);
        QCOMPARE(spectrum.at(0).at(0).value<QImage>().width(), 150);
        QVERIFY(!waves.at(0).at(0).value<QImage>().isNull());
        QVERIFY(!QFile::exists(maker.audioPath()));
        QVERIFY(!maker.isRunning());
    }

    void failingPrograms_data()
    {
        QTest::addColumn<QString>("failing");
        QTest::addColumn<bool>("wavesOk");
        QTest::addColumn<bool>("spectrumOk");
        // One picture failing neither stops the other nor holds back finished, hence spectrumOk
        // stays true in both rows.
        QTest::newRow("waveform exits 1") << "audiowaveform" << false << true;
        QTest::newRow("waveform cannot start") << "audiowaveform-missing" << false << true;
    }
    void failingPrograms()
    {
        QFETCH(QString, failing);
        QFETCH(bool, wavesOk);
        QFETCH(bool, spectrumOk);
        QTemporaryDir fakes;
        if (failing == QLatin1String("audiowaveform"))
            writeScript(fakes.filePath("audiowaveform"), "exit 1\n");
        else
            // Present but not startable: a file without the execute bit.
            QFile(fakes.filePath("audiowaveform")).open(QIODevice::WriteOnly);
        QStringList front{fakes.path()};
        PathFront path(front);
        QTemporaryDir work;
        TimelineImageMaker maker(work.path());
        QSignalSpy finished(&maker, &TimelineImageMaker::finished);
        QVERIFY(maker.start(m_clip, 1, 3000));
        QVERIFY(finished.wait(60000));
        QCOMPARE(finished.at(0).at(0).toBool(), wavesOk);
        QCOMPARE(finished.at(0).at(1).toBool(), spectrumOk);
        QVERIFY(!maker.isRunning());
    }

    // A stop during drawing (a second video) lands no picture of the old
    // generation, and the next generation counts only its own reports.
    void stopDropsOldPictures()
    {
        QTemporaryDir work;
        TimelineImageMaker maker(work.path());
        QSignalSpy spectrum(&maker, &TimelineImageMaker::spectrumImageReady);
        QSignalSpy finished(&maker, &TimelineImageMaker::finished);
        {
            QTemporaryDir fakes;
            // The sleep keeps the waveform outstanding while the spectrum arrives, so stop() falls
            // between the two reports.
            writeScript(fakes.filePath("audiowaveform"), "sleep 2\nexit 0\n");
            PathFront path({fakes.path()});
            QVERIFY(maker.start(m_clip, 1, 3000));
            QTRY_COMPARE_WITH_TIMEOUT(spectrum.size(), 1, 30000);
            maker.stop();
            QVERIFY(!maker.isRunning());
            // Longer than the script's 2 s, so a late report would show up in the check below.
            QTest::qWait(2500);
            QCOMPARE(finished.size(), 0);
        }
        // The next generation completes on its own two reports.
        PathFront path({QStringLiteral(KESTRANE_BIN_DIR)});
        QVERIFY(maker.start(m_clip, 1, 3000));
        QVERIFY(finished.wait(60000));
        QCOMPARE(finished.size(), 1);
        QCOMPARE(finished.at(0).at(0).toBool(), true);
        // One picture from the stopped run and one from this run.
        QCOMPARE(spectrum.size(), 2);
    }
};

QTEST_GUILESS_MAIN(TestTimelineImageMaker)
#include "tst_timelineimagemaker.moc"
