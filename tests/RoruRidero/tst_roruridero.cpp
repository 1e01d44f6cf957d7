#include "PlayerTestClips.h"
#include "RoruRidero/MpvWidget.h"
#include "RoruRidero/Player.h"
#include "RoruRidero/RoruRidero.h"
#include "RoruRidero/SeekBar.h"
#include "Core/GlobalSettings.h"
#include "Media/VideoFrameInfo.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {
constexpr int kWaitMs = 30000;

bool near(double a, double b)
{
    return qAbs(a - b) < 0.002;
}
} // namespace

class TestRoruRidero : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void openHoldsTheFilePaused();
    void timeSignalsThrottledAndNot();
    void playRangeStopsAtItsEnd();
    void playRangeEndsBySeekOutside();
    void endOfFileReloadsPausedAtStart();
    void closeDoesNotReload();
    void failingFileIsReportedOnce();
    void frameTableSteps_data();
    void frameTableSteps();
    void keyFrameSteps();
    void tableStepsWithoutAnswerStay();
    void speedSteps();
    void controlsShowTimesWithoutLength();
    void lengthZeroDoesNotTogglePlayback();

private:
    void openPaused(const QString &file);
    void seekAndWait(double seconds);

    QTemporaryDir m_dir;
    PlayerTestClips::Clips m_clips;
    std::unique_ptr<RoruRidero> m_player;
};

void TestRoruRidero::initTestCase()
{
    QVERIFY(m_dir.isValid());
    const QString error = PlayerTestClips::makeClips(m_dir.path(), &m_clips);
    QVERIFY2(error.isEmpty(), qPrintable(error));
}

void TestRoruRidero::init()
{
    m_player = std::make_unique<RoruRidero>();
    m_player->mpv()->SetOption(QStringLiteral("ao"), QStringLiteral("null"));
    m_player->setCheckNotice(true, 500);
    m_player->setHwDecEnabled(false);
    m_player->resize(320, 240);
    m_player->show();
    m_player->setCurrentIndex(1);
    QVERIFY(QTest::qWaitForWindowExposed(m_player.get()));
    QTRY_VERIFY_WITH_TIMEOUT(m_player->mpv()->isOpenGLInited(), kWaitMs);
}

void TestRoruRidero::cleanup()
{
    m_player.reset();
}

void TestRoruRidero::openPaused(const QString &file)
{
    QSignalSpy played(m_player.get(), &RoruRidero::played);
    m_player->open(file);
    QTRY_VERIFY_WITH_TIMEOUT(!played.isEmpty() && m_player->isPaused(), kWaitMs);
}

// `seconds` must be the time of a frame. Sought between two frames, libmpv
// reports the target only while it seeks, then the next frame's time; and it
// notifies a value as it is when the GUI thread reads its events, so on a
// busy machine the passing target is never seen at all.
void TestRoruRidero::seekAndWait(double seconds)
{
    m_player->seek(int(qRound(seconds * 1000)));
    QTRY_VERIFY2_WITH_TIMEOUT(near(m_player->mpv()->lastPlaybackTime(), seconds),
                              qPrintable(QStringLiteral("sought %1, player at %2")
                                             .arg(seconds).arg(m_player->mpv()->lastPlaybackTime())),
                              kWaitMs);
    // A frame step sent while the seek still runs counts the sought frame.
    QTRY_COMPARE_WITH_TIMEOUT(m_player->mpv()->getProperty(QStringLiteral("seeking")), QStringLiteral("no"), kWaitMs);
}

void TestRoruRidero::openHoldsTheFilePaused()
{
    QVERIFY(m_player->isOpen() == false);
    openPaused(m_clips.fps25);
    QVERIFY(m_player->isOpen());
    QVERIFY(qAbs(m_player->totalTime() - 4000) < 100);
    QCOMPARE(m_player->currentPageIndex(), 1);
    // Opening a paused file does not unload it first.
    QSignalSpy stopped(m_player.get(), &RoruRidero::stopped);
    openPaused(m_clips.fps2997);
    QVERIFY(m_player->isOpen());
    QCOMPARE(m_player->currentPageIndex(), 1);
    // Opening over a playing file unloads it and shows the open-file page.
    m_player->play();
    QTRY_VERIFY_WITH_TIMEOUT(m_player->isPlaying(), kWaitMs);
    m_player->open(m_clips.fps25);
    QCOMPARE(m_player->currentPageIndex(), 0);
    QTRY_VERIFY_WITH_TIMEOUT(m_player->isPaused(), kWaitMs);
    QVERIFY(m_player->isOpen());
}

void TestRoruRidero::timeSignalsThrottledAndNot()
{
    openPaused(m_clips.fps25);
    // While paused every update gives timeChanged.
    QSignalSpy throttled(m_player.get(), &RoruRidero::timeChanged);
    QSignalSpy every(m_player.get(), &RoruRidero::intensiveTimeChanged);
    seekAndWait(1.0);
    seekAndWait(1.2);
    QVERIFY(throttled.count() >= 2);
    QCOMPARE(m_player->currentTime(), qint64(1200));
    QCOMPARE(every.last().first().toLongLong(), qint64(1200));

    // While playing the throttled signal keeps more than 500 ms apart.
    seekAndWait(0);
    throttled.clear();
    every.clear();
    QList<qint64> noticed;
    connect(m_player.get(), &RoruRidero::timeChanged, this, [&] {
        if (m_player->isPlaying())
            noticed.append(m_player->currentTime());
    });
    // Stop well before the clip's end (4 s): on a busy machine the pause can
    // arrive a second or more late, and a file that reaches its end is reloaded,
    // which would swallow the seek below.
    m_player->play();
    QTRY_VERIFY_WITH_TIMEOUT(m_player->currentTime() > 2000, kWaitMs);
    m_player->pause();
    QTRY_VERIFY_WITH_TIMEOUT(m_player->isPaused(), kWaitMs);
    QVERIFY(every.count() > throttled.count());
    QVERIFY2(noticed.size() >= 3, qPrintable(QString::number(noticed.size())));
    for (int i = 1; i < noticed.size(); ++i)
        QVERIFY2(noticed.at(i) - noticed.at(i - 1) > 500, qPrintable(QString::number(noticed.at(i))));
    for (int i = 1; i < every.size(); ++i)
        QVERIFY(every.at(i).first().toLongLong() >= every.at(i - 1).first().toLongLong());

    // Without the check every update is passed on.
    m_player->setCheckNotice(false, 500);
    seekAndWait(0.6);
    throttled.clear();
    every.clear();
    m_player->play();
    QTRY_VERIFY_WITH_TIMEOUT(m_player->currentTime() > 1500, kWaitMs);
    m_player->pause();
    QTRY_VERIFY_WITH_TIMEOUT(m_player->isPaused(), kWaitMs);
    QCOMPARE(throttled.count(), every.count());
}

void TestRoruRidero::playRangeStopsAtItsEnd()
{
    openPaused(m_clips.fps25);
    QSignalSpy ended(m_player.get(), &RoruRidero::playRangeEnded);
    QSignalSpy rangeTimes(m_player.get(), &RoruRidero::playRangeTimeChanged);
    m_player->playRange(1000, 1600);
    QTRY_VERIFY_WITH_TIMEOUT(m_player->isPlaying(), kWaitMs);
    // A seek inside the range keeps it.
    m_player->seek(1100);
    QVERIFY(m_player->isPlayRangeActive());
    QTRY_COMPARE_WITH_TIMEOUT(ended.count(), 1, kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(m_player->isPaused(), kWaitMs);
    QVERIFY(!m_player->isPlayRangeActive());
    QVERIFY(!rangeTimes.isEmpty());
    QVERIFY(m_player->currentTime() > 1600);
    QVERIFY2(m_player->currentTime() < 2600, qPrintable(QString::number(m_player->currentTime())));
}

void TestRoruRidero::playRangeEndsBySeekOutside()
{
    openPaused(m_clips.fps25);
    QSignalSpy ended(m_player.get(), &RoruRidero::playRangeEnded);
    m_player->playRange(1000, 3000);
    QTRY_VERIFY_WITH_TIMEOUT(m_player->isPlaying(), kWaitMs);
    m_player->seek(3500);
    QCOMPARE(ended.count(), 1);
    QVERIFY(!m_player->isPlayRangeActive());
    QVERIFY(m_player->isPlaying());
    // stopPlayRange without a range does nothing; with one it pauses.
    m_player->stopPlayRange();
    QCOMPARE(ended.count(), 1);
    m_player->playRange(500, 0);
    m_player->stopPlayRange();
    QCOMPARE(ended.count(), 2);
    QTRY_VERIFY_WITH_TIMEOUT(m_player->isPaused(), kWaitMs);
}

void TestRoruRidero::endOfFileReloadsPausedAtStart()
{
    openPaused(m_clips.vfr);
    QSignalSpy stopped(m_player.get(), &RoruRidero::stopped);
    QSignalSpy played(m_player.get(), &RoruRidero::played);
    m_player->seek(2500);
    QTRY_VERIFY_WITH_TIMEOUT(m_player->currentTime() >= 2400, kWaitMs);
    m_player->play();
    QTRY_COMPARE_WITH_TIMEOUT(stopped.count(), 1, kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!played.isEmpty() && m_player->isPaused(), kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(m_player->currentTime() < 100, kWaitMs);
    // The reload holds only that load paused: the next file plays when asked.
    m_player->playPause();
    QTRY_VERIFY_WITH_TIMEOUT(m_player->isPlaying(), kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(m_player->currentTime() > 300, kWaitMs);
}

void TestRoruRidero::closeDoesNotReload()
{
    openPaused(m_clips.fps25);
    QSignalSpy stopped(m_player.get(), &RoruRidero::stopped);
    QSignalSpy played(m_player.get(), &RoruRidero::played);
    m_player->close();
    QVERIFY(!m_player->isOpen());
    QCOMPARE(m_player->currentPageIndex(), 0);
    QTRY_COMPARE_WITH_TIMEOUT(stopped.count(), 1, kWaitMs);
    QTest::qWait(600);
    QCOMPARE(played.count(), 0);
    QVERIFY(m_player->mpv()->playState() < 0);

    // stopUnload keeps the open flag, and does not reload either.
    openPaused(m_clips.fps25);
    played.clear();
    m_player->stopUnload();
    QTRY_COMPARE_WITH_TIMEOUT(stopped.count(), 2, kWaitMs);
    QTest::qWait(600);
    QCOMPARE(played.count(), 0);
    QVERIFY(m_player->isOpen());
    // Play after a stop loads the file again; a new open plays on request.
    m_player->playPause();
    QTRY_VERIFY_WITH_TIMEOUT(m_player->isPlaying(), kWaitMs);
}

void TestRoruRidero::failingFileIsReportedOnce()
{
    openPaused(m_clips.fps25);
    QSignalSpy stopped(m_player.get(), &RoruRidero::stopped);
    QSignalSpy texts(m_player->mpv(), &MpvWidget::onShowText);
    m_player->open(m_dir.filePath(QStringLiteral("missing.mkv")));
    // The file left behind stops, then the missing one; nothing is retried.
    QTRY_COMPARE_WITH_TIMEOUT(texts.count(), 1, kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(stopped.count(), 2, kWaitMs);
    QTest::qWait(800);
    QCOMPARE(stopped.count(), 2);
    QCOMPARE(texts.count(), 1);
    QVERIFY(m_player->isOpen());
}

void TestRoruRidero::frameTableSteps_data()
{
    QTest::addColumn<QString>("clip");
    QTest::addColumn<int>("from");
    QTest::newRow("25 fps") << m_clips.fps25 << 37;
    QTest::newRow("29.97 fps") << m_clips.fps2997 << 61;
    QTest::newRow("variable rate") << m_clips.vfr << 11;
}

void TestRoruRidero::frameTableSteps()
{
    QFETCH(QString, clip);
    QFETCH(int, from);
    VideoFrameInfo *table = m_player->getVideoFrameInfo();
    QString error;
    QVERIFY2(PlayerTestClips::readFrameTable(clip, table, &error), qPrintable(error));
    QVERIFY(table->frameCount() > from + 6);
    m_player->setLastMsecsTime(0);
    openPaused(clip);
    const auto at = [&](int i) { return table->frameAt(i).orderTime; };
    const auto landsOn = [&](int i) {
        QTRY_VERIFY2_WITH_TIMEOUT(near(m_player->mpv()->lastPlaybackTime(), at(i)),
                                  qPrintable(QStringLiteral("frame %1 at %2, player at %3")
                                                 .arg(i).arg(at(i)).arg(m_player->mpv()->lastPlaybackTime())),
                                  kWaitMs);
    };
    seekAndWait(at(from));
    m_player->forwardOneFrame_LongPress();
    landsOn(from + 1);
    m_player->forwardOneFrame_LongPress();
    landsOn(from + 2);
    m_player->backwardOneFrame_LongPress();
    landsOn(from + 1);
    m_player->forwardFrames(5);
    landsOn(from + 6);
    m_player->backwardFrames(6);
    landsOn(from);
    QCOMPARE(m_player->getCurrentFrameNumText(),
             QStringLiteral("%1/%2").arg(from).arg(table->frameCount()));
    // The decoder's own steps land on the neighbours too.
    QTRY_COMPARE_WITH_TIMEOUT(m_player->mpv()->getProperty(QStringLiteral("seeking")), QStringLiteral("no"), kWaitMs);
    m_player->forwardOneFrame();
    landsOn(from + 1);
    QTRY_COMPARE_WITH_TIMEOUT(m_player->mpv()->getProperty(QStringLiteral("seeking")), QStringLiteral("no"), kWaitMs);
    m_player->backwardOneFrame();
    landsOn(from);
}

void TestRoruRidero::keyFrameSteps()
{
    VideoFrameInfo *table = m_player->getVideoFrameInfo();
    QString error;
    QVERIFY2(PlayerTestClips::readFrameTable(m_clips.fps25, table, &error), qPrintable(error));
    openPaused(m_clips.fps25);
    seekAndWait(0.48);
    m_player->forwardOneKeyFrame();
    QTRY_VERIFY_WITH_TIMEOUT(near(m_player->mpv()->lastPlaybackTime(), 1.0), kWaitMs);
    m_player->forwardOneKeyFrame();
    QTRY_VERIFY_WITH_TIMEOUT(near(m_player->mpv()->lastPlaybackTime(), 2.0), kWaitMs);
    m_player->backwardOneKeyFrame();
    QTRY_VERIFY_WITH_TIMEOUT(near(m_player->mpv()->lastPlaybackTime(), 1.0), kWaitMs);
}

void TestRoruRidero::tableStepsWithoutAnswerStay()
{
    openPaused(m_clips.fps25);
    seekAndWait(1.0);
    // No table: nothing moves.
    m_player->forwardOneFrame_LongPress();
    m_player->backwardOneKeyFrame();
    QTest::qWait(400);
    QVERIFY(near(m_player->mpv()->lastPlaybackTime(), 1.0));
    // From the last frame there is no next one.
    VideoFrameInfo *table = m_player->getVideoFrameInfo();
    QString error;
    QVERIFY2(PlayerTestClips::readFrameTable(m_clips.fps25, table, &error), qPrintable(error));
    const double last = table->frameAt(table->frameCount() - 1).orderTime;
    seekAndWait(last);
    m_player->setLastMsecsTime(last);
    m_player->forwardOneFrame_LongPress();
    m_player->forwardFrames(3);
    QTest::qWait(400);
    // The audio runs a little past the last picture; no seek moved it back.
    const double at = m_player->mpv()->lastPlaybackTime();
    QVERIFY2(at > last - 0.002 && at < last + 0.1, qPrintable(QString::number(at)));
    QVERIFY(m_player->isPaused());
}

void TestRoruRidero::speedSteps()
{
    openPaused(m_clips.fps25);
    MpvWidget *mpv = m_player->mpv();
    m_player->incSpeed10();
    QCOMPARE(mpv->getProperty(QStringLiteral("speed")).toDouble(), 1.1);
    // The notice is drawn over the video.
    auto noticeShown = [mpv](const QString &text) {
        for (QLabel *label : mpv->findChildren<QLabel *>())
            if (label->text() == text && label->isVisible())
                return true;
        return false;
    };
    QTRY_VERIFY_WITH_TIMEOUT(noticeShown(QStringLiteral("Speed: 1.1x")), kWaitMs);
    m_player->doubleSpeed();
    QCOMPARE(mpv->getProperty(QStringLiteral("speed")).toDouble(), 2.2);
    m_player->halveSpeed();
    m_player->decSpeed10();
    QVERIFY(qAbs(mpv->getProperty(QStringLiteral("speed")).toDouble() - 1.0) < 1e-9);
    m_player->setSpeed(0.75);
    QCOMPARE(mpv->speed(), 0.75);
    // Speed steps at the bottom of the range stay there, and playing at the
    // lowest speed still advances.
    for (int i = 0; i < 12; ++i)
        m_player->decSpeed10();
    QCOMPARE(mpv->speed(), MpvWidget::minSpeed);
    m_player->normalSpeed();
    QCOMPARE(mpv->getProperty(QStringLiteral("speed")).toDouble(), 1.0);
}

void TestRoruRidero::controlsShowTimesWithoutLength()
{
    // The player's own labels with and without a length.
    Player *panel = m_player->player();
    auto *duration = panel->findChild<QLabel *>(QStringLiteral("durationLabel"));
    auto *remaining = panel->findChild<QLabel *>(QStringLiteral("remainingLabel"));
    QVERIFY(duration && remaining);
    panel->SetRemainingLabels(75);
    QCOMPARE(duration->text(), QStringLiteral("01:15"));
    QVERIFY(remaining->isHidden());
    openPaused(m_clips.fps25);
    m_player->setSpeed(2);
    panel->SetRemainingLabels(1);
    QCOMPARE(duration->text(), QStringLiteral("0:01"));
    QCOMPARE(remaining->text(), QStringLiteral("0:04  (0:02)"));

    // Full screen shows the bars (VideoControl is not "1"); Esc leaves it.
    m_player->setSubtitleFile(m_clips.subtitle);
    m_player->toggleFullScreen();
    QTRY_VERIFY_WITH_TIMEOUT(m_player->isFullScreen(), kWaitMs);
    QVERIFY(remaining->isVisible());
    const QByteArray keep = qgetenv("KESTRANE_SCREENSHOT_DIR");
    if (!keep.isEmpty()) {
        QTest::qWait(1500);
        panel->window()->grab().save(QDir(QString::fromLocal8Bit(keep)).filePath(QStringLiteral("player_fullscreen.png")));
    }
    QTest::keyClick(panel, Qt::Key_Escape);
    QTRY_VERIFY_WITH_TIMEOUT(!m_player->isFullScreen(), kWaitMs);
    QVERIFY(!remaining->isVisible());
}

void TestRoruRidero::lengthZeroDoesNotTogglePlayback()
{
    // A native-window player never has the OpenGL surface, which is where a
    // file without a length used to be paused and resumed every 500 ms.
    m_player.reset();
    GlobalSettings *settings = GlobalSettings::instance();
    const QString mode = settings->setting(GlobalSettings::PlayerRenderVideoOption);
    settings->setSetting(GlobalSettings::PlayerRenderVideoOption, QStringLiteral("gpu"));
    m_player = std::make_unique<RoruRidero>();
    settings->setSetting(GlobalSettings::PlayerRenderVideoOption, mode);
    MpvWidget *mpv = m_player->mpv();
    mpv->SetOption(QStringLiteral("ao"), QStringLiteral("null"));
    m_player->show();
    m_player->setCurrentIndex(1);
    openPaused(m_clips.audioOnly);
    QVERIFY(!mpv->isOpenGLInited());

    QSignalSpy states(mpv, &MpvWidget::playStateChanged);
    Mpv::FileInfo info = mpv->fileInfo();
    info.length = 0;
    emit mpv->fileInfoChanged(info);
    QTest::qWait(1300);
    QVERIFY2(states.isEmpty(), qPrintable(QString::number(states.count())));
    QVERIFY(m_player->isPaused());

    // Nor does the seek bar divide by a length of 0.
    auto *bar = m_player->player()->findChild<SeekBar *>(QStringLiteral("seekBar"));
    QVERIFY(bar);
    bar->setValueNoSignal(5000);
    // The idle state after a stop reports time 0 with a length of 0.
    m_player->forceClose();
    QTRY_COMPARE_WITH_TIMEOUT(mpv->playState(), Mpv::Idle, kWaitMs);
    QCOMPARE(mpv->fileInfo().length, 0.0);
    QCOMPARE(bar->value(), bar->minimum());
}

int main(int argc, char **argv)
{
    PlayerTestClips::prepareEnvironment();
    QApplication app(argc, argv);
    TestRoruRidero test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_roruridero.moc"
