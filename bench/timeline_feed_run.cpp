// timeline_feed_run VIDEO WORK_DIR: "Generate waves" of the video's first
// audio stream as the editing page runs it (extraction, then the waveform
// and the spectrogram side by side, both pictures loaded into a timeline
// panel in its scroll area), after one generation stopped early as a
// second video would stop it. One line:
//   feed_ms      the full generation, from start to both pictures loaded
//   stop_ms      the stop of the early generation (processes ended at once)
//   stall_ms     the longest time the event loop was held over both
//   waves, spectrum  whether each picture landed (1) or not (0)
#include "Core/MediaTool.h"
#include "Media/TimelineImageMaker.h"
#include "StallMeter.h"
#include "Timeline/AxisContainer.h"
#include "Timeline/AxisPanel.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <cstdio>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: timeline_feed_run VIDEO WORK_DIR\n");
        return 2;
    }
    // The waveform program of the same build (bin/ beside bench/) comes
    // first on PATH, so a run outside compare.sh draws the waves too.
    const QByteArray bin = QDir(QCoreApplication::applicationDirPath() + QStringLiteral("/../bin")).absolutePath().toLocal8Bit();
    qputenv("PATH", bin + ':' + qgetenv("PATH"));
    const QString video = QString::fromLocal8Bit(argv[1]);
    // The page probes once when the video loads; a click uses the stored facts.
    const QMap<MediaTool::KnownAttribute, QVariant> facts = MediaTool::mediaInfo(video);
    const QList<TimelineImageMaker::AudioTrack> tracks =
        TimelineImageMaker::audioTracks(facts.value(MediaTool::ProbeOutput).toString());
    if (tracks.isEmpty()) {
        std::fprintf(stderr, "no audio stream in %s\n", argv[1]);
        return 1;
    }
    const int duration = facts.value(MediaTool::Duration).toInt();

    // In its scroll area, as on the page: a paint covers the visible part of
    // the 360,000-pixel panel, not all of it.
    AxisContainer container;
    container.resize(1600, 240);
    AxisPanel &panel = *container.panel();
    panel.setTimeLength(duration);
    container.show();
    TimelineImageMaker maker(QString::fromLocal8Bit(argv[2]));
    QObject::connect(&maker, &TimelineImageMaker::wavesImageReady, &panel, &AxisPanel::loadWavesImage);
    QObject::connect(&maker, &TimelineImageMaker::spectrumImageReady, &panel, &AxisPanel::loadSpectrumImage);

    QElapsedTimer clock;
    clock.start();
    StallMeter stalls;
    stalls.start();

    qint64 stopMs = -1;
    QEventLoop early;
    maker.start(video, tracks.first().index, duration);
    QTimer::singleShot(1500, &early, [&] {
        QElapsedTimer stopClock;
        stopClock.start();
        maker.stop();
        stopMs = stopClock.elapsed();
        early.quit();
    });
    early.exec();

    bool wavesOk = false;
    bool spectrumOk = false;
    QEventLoop loop;
    QObject::connect(&maker, &TimelineImageMaker::finished, &loop, [&](bool waves, bool spectrum) {
        wavesOk = waves;
        spectrumOk = spectrum;
        loop.quit();
    });
    QObject::connect(&maker, &TimelineImageMaker::extractionFailed, &loop, &QEventLoop::quit);
    const qint64 feedStart = clock.elapsed();
    if (!maker.start(video, tracks.first().index, duration)) {
        std::fprintf(stderr, "the second generation did not start\n");
        return 1;
    }
    loop.exec();
    const qint64 feedMs = clock.elapsed() - feedStart;
    std::printf("feed_ms=%lld stop_ms=%lld stall_ms=%lld waves=%d spectrum=%d\n", feedMs, stopMs, stalls.longestMs(),
                int(panel.isWavesLoaded()), int(panel.isSpectrumLoaded()));
    if (!wavesOk || !spectrumOk)
        std::fprintf(stderr, "a picture did not land (waves=%d spectrum=%d); the reason is logged above\n", int(wavesOk),
                     int(spectrumOk));
    return wavesOk && spectrumOk ? 0 : 1;
}
