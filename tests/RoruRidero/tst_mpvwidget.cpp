#include "PlayerTestClips.h"
#include "RoruRidero/MpvWidget.h"

#include <QDir>
#include <QImage>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {
constexpr int kWaitMs = 30000;

double mpvProperty(MpvWidget *w, const char *name)
{
    return w->getProperty(QString::fromLatin1(name)).toDouble();
}

// Share of pixels in the rectangle that are clearly red.
double redShare(const QImage &image, const QRect &rect)
{
    int red = 0, all = 0;
    for (int y = rect.top(); y <= rect.bottom(); y += 4) {
        for (int x = rect.left(); x <= rect.right(); x += 4) {
            const QColor c = image.pixelColor(x, y);
            ++all;
            if (c.red() > 200 && c.green() < 60 && c.blue() < 60)
                ++red;
        }
    }
    return all ? double(red) / all : 0;
}
} // namespace

class TestMpvWidget : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void opensPlaysAndPauses();
    void audioOnlyFilePlays();
    void seeksAndStepsFrames();
    void abLoopReturnsToItsStart();
    void speedStaysWithinRange();
    void volumeWithoutFileIsStored();
    void externalSubtitleIsDrawn();
    void failingFileIsReportedOnce();
    void destructionWhilePlayingLeavesNoCallback();
    void unknownRenderModeUsesNativeWindow();

private:
    std::unique_ptr<MpvWidget> makeWidget();
    void openAndWait(MpvWidget *w, const QString &file);
    void pauseAndWait(MpvWidget *w);
    static double settledTime(MpvWidget *w);
    void seekAndWait(MpvWidget *w, double seconds);

    QTemporaryDir m_dir;
    PlayerTestClips::Clips m_clips;
    std::unique_ptr<MpvWidget> m_widget;
};

std::unique_ptr<MpvWidget> TestMpvWidget::makeWidget()
{
    auto w = std::make_unique<MpvWidget>();
    w->setRenderOption(QStringLiteral("opengl-cb"));
    w->SetOption(QStringLiteral("ao"), QStringLiteral("null"));
    w->resize(320, 240);
    w->show();
    return w;
}

void TestMpvWidget::openAndWait(MpvWidget *w, const QString &file)
{
    w->LoadFile(file);
    QTRY_VERIFY_WITH_TIMEOUT(w->playState() == Mpv::Playing || w->playState() == Mpv::Paused, kWaitMs);
}

double TestMpvWidget::settledTime(MpvWidget *w)
{
    // libmpv reports a time and the pause as separate events: a time update
    // read before the pause took effect may still arrive after it, the later
    // the busier the machine. The time stood at is the one that then stays.
    double last = w->lastPlaybackTime();
    for (int still = 0, i = 0; still < 4 && i < kWaitMs / 50; ++i) {
        QTest::qWait(50);
        const double now = w->lastPlaybackTime();
        still = now == last ? still + 1 : 0;
        last = now;
    }
    return last;
}

void TestMpvWidget::pauseAndWait(MpvWidget *w)
{
    w->Pause();
    QTRY_COMPARE_WITH_TIMEOUT(w->playState(), Mpv::Paused, kWaitMs);
}

void TestMpvWidget::seekAndWait(MpvWidget *w, double seconds)
{
    w->Seek(seconds);
    QTRY_VERIFY_WITH_TIMEOUT(qAbs(w->lastPlaybackTime() - seconds) < 0.002, kWaitMs);
    // A frame step sent while the seek still runs counts the sought frame.
    QTRY_COMPARE_WITH_TIMEOUT(w->getProperty(QStringLiteral("seeking")), QStringLiteral("no"), kWaitMs);
}

void TestMpvWidget::initTestCase()
{
    QVERIFY(m_dir.isValid());
    const QString error = PlayerTestClips::makeClips(m_dir.path(), &m_clips);
    QVERIFY2(error.isEmpty(), qPrintable(error));
}

void TestMpvWidget::init()
{
    m_widget = makeWidget();
    QVERIFY(QTest::qWaitForWindowExposed(m_widget.get()));
    QTRY_VERIFY_WITH_TIMEOUT(m_widget->isOpenGLInited(), kWaitMs);
}

void TestMpvWidget::cleanup()
{
    m_widget.reset();
}

void TestMpvWidget::opensPlaysAndPauses()
{
    MpvWidget *w = m_widget.get();
    QSignalSpy states(w, &MpvWidget::playStateChanged);
    QSignalSpy infos(w, &MpvWidget::fileInfoChanged);
    openAndWait(w, m_clips.fps25);
    // libmpv's own idle event at start-up may come first under load.
    const int started = states.indexOf({QVariant::fromValue(Mpv::Started)});
    const int loaded = states.indexOf({QVariant::fromValue(Mpv::Loaded)});
    QVERIFY(started >= 0 && loaded > started);
    QVERIFY(!infos.isEmpty());
    QVERIFY(qAbs(w->fileInfo().length - 4.0) < 0.1);
    QCOMPARE(w->fileInfo().videoParams.width, 320);
    QCOMPARE(w->fileInfo().videoParams.height, 240);
    int videoTracks = 0;
    for (const Mpv::Track &t : w->fileInfo().tracks)
        videoTracks += t.type == QLatin1String("video");
    QCOMPARE(videoTracks, 1);
    QCOMPARE(w->file(), m_clips.fps25);

    QTRY_VERIFY_WITH_TIMEOUT(w->lastPlaybackTime() > 0.2, kWaitMs);
    pauseAndWait(w);
    const double pausedAt = settledTime(w);
    QTest::qWait(300);
    QCOMPARE(w->lastPlaybackTime(), pausedAt);
    w->PlayPause(QString());
    QTRY_COMPARE_WITH_TIMEOUT(w->playState(), Mpv::Playing, kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(w->lastPlaybackTime() > pausedAt + 0.1, kWaitMs);

    w->StopUnload();
    QTRY_VERIFY_WITH_TIMEOUT(w->playState() < 0, kWaitMs);
    QVERIFY(!w->endedAtEndOfFile());
}

void TestMpvWidget::audioOnlyFilePlays()
{
    MpvWidget *w = m_widget.get();
    openAndWait(w, m_clips.audioOnly);
    QVERIFY(qAbs(w->fileInfo().length - 3.0) < 0.1);
    QVERIFY(w->fileInfo().audioParams.codec.startsWith(QLatin1String("vorbis")));
    QTRY_VERIFY_WITH_TIMEOUT(w->lastPlaybackTime() > 0.3, kWaitMs);
    // Played to its end: a stop that says so. The idle state follows the
    // stop at once, so the stop is seen through the signal.
    QSignalSpy states(w, &MpvWidget::playStateChanged);
    w->Seek(2.8);
    QTRY_VERIFY_WITH_TIMEOUT(states.contains({QVariant::fromValue(Mpv::Stopped)}), kWaitMs);
    QVERIFY(w->endedAtEndOfFile());
}

void TestMpvWidget::seeksAndStepsFrames()
{
    MpvWidget *w = m_widget.get();
    openAndWait(w, m_clips.fps25);
    pauseAndWait(w);
    seekAndWait(w, 2.0);
    QSignalSpy texts(w, &MpvWidget::msecsTimeChanged);
    w->FrameStep();
    QTRY_VERIFY2_WITH_TIMEOUT(qAbs(w->lastPlaybackTime() - 2.04) < 0.002,
                              qPrintable(QString::number(w->lastPlaybackTime())), kWaitMs);
    QCOMPARE(w->playState(), Mpv::Paused);
    QVERIFY(!texts.isEmpty());
    QCOMPARE(texts.last().first().toString(), QStringLiteral("00:00:02.040"));
    QCOMPARE(w->getProperty(QStringLiteral("estimated-frame-number")), QStringLiteral("51"));
    w->FrameBackStep();
    QTRY_VERIFY_WITH_TIMEOUT(qAbs(w->lastPlaybackTime() - 2.0) < 0.002, kWaitMs);
    QCOMPARE(w->getProperty(QStringLiteral("estimated-frame-number")), QStringLiteral("50"));

    // Relative seeks start from the last playback time and stay in the file.
    w->seekRelativeTime(-10);
    QTRY_VERIFY_WITH_TIMEOUT(w->lastPlaybackTime() < 0.002, kWaitMs);
    // To a frame's time (1.6 s): between two frames libmpv reports the target
    // only while it seeks, which a busy machine may never see.
    w->setLastPlaybackTime(1.0);
    w->seekRelativeTime(0.6);
    QTRY_VERIFY2_WITH_TIMEOUT(qAbs(w->lastPlaybackTime() - 1.6) < 0.002,
                              qPrintable(QString::number(w->lastPlaybackTime())), kWaitMs);
}

void TestMpvWidget::abLoopReturnsToItsStart()
{
    MpvWidget *w = m_widget.get();
    openAndWait(w, m_clips.fps25);
    QList<double> times;
    connect(w, &MpvWidget::msecsTimeChanged, this, [&] { times.append(w->lastPlaybackTime()); });
    w->startABLoop(1.0, 1.6);
    // A loop has run when a time past the middle is followed by one near A.
    auto looped = [&] {
        bool late = false;
        for (double t : qAsConst(times)) {
            if (t > 1.4)
                late = true;
            else if (late && t < 1.2)
                return true;
        }
        return false;
    };
    QTRY_VERIFY_WITH_TIMEOUT(looped(), kWaitMs);
    // libmpv turns back at the first frame it shows past B; on a busy
    // machine it drops frames to keep time, so that one may lie a few
    // frames past B, never near the clip's end.
    for (double t : qAsConst(times))
        QVERIFY2(t < 1.6 + 0.25, qPrintable(QString::number(t)));
    QCOMPARE(mpvProperty(w, "ab-loop-a"), 1.0);
    w->stopABLoop();
    QCOMPARE(w->getProperty(QStringLiteral("ab-loop-a")), QStringLiteral("no"));
    QTRY_VERIFY_WITH_TIMEOUT(w->lastPlaybackTime() > 1.8, kWaitMs);
}

void TestMpvWidget::speedStaysWithinRange()
{
    MpvWidget *w = m_widget.get();
    QSignalSpy speeds(w, &MpvWidget::speedChanged);
    // Without a file the speed is only stored, then applied at the load.
    w->Speed(1.5);
    openAndWait(w, m_clips.fps25);
    QCOMPARE(mpvProperty(w, "speed"), 1.5);
    w->incSpeed10();
    QCOMPARE(mpvProperty(w, "speed"), 1.6);
    w->doubleSpeed();
    QCOMPARE(mpvProperty(w, "speed"), 3.2);
    w->halveSpeed();
    w->decSpeed10();
    QVERIFY(qAbs(mpvProperty(w, "speed") - 1.5) < 1e-9);
    w->Speed(0);
    QCOMPARE(w->speed(), MpvWidget::minSpeed);
    QCOMPARE(mpvProperty(w, "speed"), MpvWidget::minSpeed);
    w->decSpeed10();
    QCOMPARE(w->speed(), MpvWidget::minSpeed);
    w->Speed(-3);
    QCOMPARE(w->speed(), MpvWidget::minSpeed);
    w->Speed(1000);
    QCOMPARE(mpvProperty(w, "speed"), MpvWidget::maxSpeed);
    w->normalSpeed();
    QCOMPARE(mpvProperty(w, "speed"), 1.0);
    QCOMPARE(speeds.last().first().toDouble(), 1.0);
}

void TestMpvWidget::volumeWithoutFileIsStored()
{
    MpvWidget *w = m_widget.get();
    QSignalSpy volumes(w, &MpvWidget::volumeChanged);
    QSignalSpy texts(w, &MpvWidget::onShowText);
    w->Volume(400, false);
    QCOMPARE(volumes.last().first().toInt(), 400);
    QCOMPARE(w->volumeLevel(), 400);
    QCOMPARE(mpvProperty(w, "volume"), 300.0);
    w->setMpvVolume(50);
    QCOMPARE(mpvProperty(w, "volume"), 50.0);
    QCOMPARE(w->volumeLevel(), 400);
    QVERIFY(texts.isEmpty());
}

void TestMpvWidget::externalSubtitleIsDrawn()
{
    MpvWidget *w = m_widget.get();
    // Set before any video: added when the video loads.
    w->setSubtitleFile(m_clips.subtitle);
    openAndWait(w, m_clips.fps25);
    pauseAndWait(w);
    seekAndWait(w, 1.0);
    QTRY_VERIFY_WITH_TIMEOUT(w->getProperty(QStringLiteral("sid")) != QLatin1String("no"), kWaitMs);

    // Through libmpv's own screenshot, with and without the subtitles.
    const QString shots = m_dir.filePath(QStringLiteral("shots"));
    QVERIFY(QDir().mkpath(shots));
    w->ScreenshotDirectory(shots);
    w->ScreenshotTemplate(QStringLiteral("with"));
    w->SetOption(QStringLiteral("screenshot-format"), QStringLiteral("png"));
    w->Screenshot(true);
    w->ScreenshotTemplate(QStringLiteral("without"));
    w->Screenshot(false);
    QImage with, without;
    QTRY_VERIFY_WITH_TIMEOUT(with.load(QDir(shots).filePath(QStringLiteral("with.png"))), kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(without.load(QDir(shots).filePath(QStringLiteral("without.png"))), kWaitMs);
    QCOMPARE(with.size(), QSize(320, 240));
    QVERIFY(redShare(with, QRect(10, 10, 140, 100)) > 0.95);
    QVERIFY(redShare(with, QRect(170, 130, 140, 100)) < 0.2);
    QVERIFY(redShare(without, QRect(10, 10, 140, 100)) < 0.2);

    // And through our own drawing path: the widget's framebuffer.
    QTRY_VERIFY_WITH_TIMEOUT(redShare(w->grabFramebuffer(), QRect(10, 10, 140, 100)) > 0.9, kWaitMs);
    const QImage frame = w->grabFramebuffer();
    QVERIFY(redShare(frame, QRect(170, 130, 140, 100)) < 0.2);
    const QByteArray keep = qgetenv("KESTRANE_SCREENSHOT_DIR");
    if (!keep.isEmpty())
        frame.save(QDir(QString::fromLocal8Bit(keep)).filePath(QStringLiteral("mpvwidget_subtitle.png")));
}

void TestMpvWidget::failingFileIsReportedOnce()
{
    MpvWidget *w = m_widget.get();
    QSignalSpy texts(w, &MpvWidget::onShowText);
    QSignalSpy states(w, &MpvWidget::playStateChanged);
    const QString missing = m_dir.filePath(QStringLiteral("missing.mkv"));
    w->LoadFile(missing);
    QTRY_VERIFY_WITH_TIMEOUT(states.contains({QVariant::fromValue(Mpv::Stopped)}), kWaitMs);
    QTest::qWait(300);
    QCOMPARE(texts.count(), 1);
    QCOMPARE(texts.first().first().toString(), QStringLiteral("File couldn't be opened"));
    QCOMPARE(texts.first().at(1).toInt(), 1000);
    QVERIFY(!w->endedAtEndOfFile());
    // Seeking a stopped file sends nothing and changes nothing.
    w->Seek(1.0);
    QTest::qWait(100);
    QVERIFY(w->playState() < 0);
}

void TestMpvWidget::destructionWhilePlayingLeavesNoCallback()
{
    QPointer<MpvWidget> w = m_widget.get();
    openAndWait(w, m_clips.fps25);
    QTRY_VERIFY_WITH_TIMEOUT(w->lastPlaybackTime() > 0.2, kWaitMs);
    m_widget.reset();
    QVERIFY(w.isNull());
    // Events queued by libmpv's threads must not reach the deleted widget.
    QTest::qWait(300);
    auto again = makeWidget();
    QVERIFY(QTest::qWaitForWindowExposed(again.get()));
    openAndWait(again.get(), m_clips.fps2997);
    again.reset();
    QTest::qWait(100);
}

void TestMpvWidget::unknownRenderModeUsesNativeWindow()
{
    m_widget.reset();
    MpvWidget w;
    w.setRenderOption(QStringLiteral("OpenGL-CB"));
    w.SetOption(QStringLiteral("ao"), QStringLiteral("null"));
    QCOMPARE(w.renderOption(), QStringLiteral("OpenGL-CB"));
    QVERIFY(w.getProperty(QStringLiteral("vo")).isEmpty());
    w.setRenderOption(QString());
    QVERIFY(w.getProperty(QStringLiteral("vo")).isEmpty());
    MpvWidget cb;
    cb.setRenderOption(QStringLiteral("opengl-cb"));
    QCOMPARE(cb.getProperty(QStringLiteral("vo")), QStringLiteral("libmpv"));
}

int main(int argc, char **argv)
{
    PlayerTestClips::prepareEnvironment();
    QApplication app(argc, argv);
    TestMpvWidget test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_mpvwidget.moc"
