/*
 * Feeds key events straight into PageFrameKeys and checks where a real player ends up. A fresh
 * window with player, text editor and key handler is built for each test, with a generated clip
 * opened and left paused, and is torn down afterwards; the clips themselves are made once and
 * shared. The two stepping tests load the clip's frame table into the player before they seek,
 * while the other two check keys that must be refused and so must leave the step count at zero.
 */
#include "../PageTestMain.h"
#include "TestSupport.h"
#include "../../../RoruRidero/PlayerTestClips.h"
#include "RoruRidero/MpvWidget.h"
#include "RoruRidero/RoruRidero.h"
#include "SubtitleEditPage/Player/PageFrameKeys.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

namespace {
// Upper limit for one wait; the QTRY macros go on as soon as their condition holds, so the full
// time is spent only on a failure.
constexpr int kWaitMs = 30000;
}

// The held frame keys on a real player: one step per press, continuous
// steps while held, none after the release, and never a seek sent before the
// player reported the previous one (or the report time-out passed).
class TestPageFrameKeys : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void pressStepsOnce();
    void holdStepsUntilRelease();
    void editorKeepsSelectionKeys();
    void multiFrameKeysNeedTheTable();

private:
    QTemporaryDir m_dir;
    PlayerTestClips::Clips m_clips;
    // Owns the widgets below through Qt's parent link, so the raw pointers dangle from cleanup()
    // until the next init().
    std::unique_ptr<QWidget> m_host;
    RoruRidero *m_player = nullptr;
    QPlainTextEdit *m_edit = nullptr;
    PageFrameKeys *m_keys = nullptr;
};

void TestPageFrameKeys::initTestCase()
{
    QVERIFY(m_dir.isValid());
    const QString error = PlayerTestClips::makeClips(m_dir.path(), &m_clips);
    QVERIFY2(error.isEmpty(), qPrintable(error));
}

void TestPageFrameKeys::init()
{
    m_host = std::make_unique<QWidget>();
    auto *layout = new QVBoxLayout(m_host.get());
    m_player = new RoruRidero(m_host.get());
    m_edit = new QPlainTextEdit(m_host.get());
    layout->addWidget(m_player);
    layout->addWidget(m_edit);
    // With mpv's null output no sound device is needed; it is set before the clip opens.
    m_player->mpv()->SetOption(QStringLiteral("ao"), QStringLiteral("null"));
    m_player->setHwDecEnabled(false);
    m_host->resize(360, 360);
    m_host->show();
    m_player->setCurrentIndex(1);
    QVERIFY(QTest::qWaitForWindowExposed(m_host.get()));
    // The clip is opened only once mpv has its OpenGL output.
    QTRY_VERIFY_WITH_TIMEOUT(m_player->mpv()->isOpenGLInited(), kWaitMs);
    // The spy must exist before open(), or an early signal would be missed. The paused state alone
    // would not show that the clip had opened.
    QSignalSpy played(m_player, &RoruRidero::played);
    m_player->open(m_clips.fps25);
    QTRY_VERIFY_WITH_TIMEOUT(!played.isEmpty() && m_player->isPaused(), kWaitMs);
    m_keys = new PageFrameKeys(m_player, m_edit, nullptr, m_host.get());
}

void TestPageFrameKeys::cleanup()
{
    m_host.reset();
}

void TestPageFrameKeys::pressStepsOnce()
{
    QString error;
    QVERIFY2(PlayerTestClips::readFrameTable(m_clips.fps25, m_player->getVideoFrameInfo(), &error), qPrintable(error));
    m_player->seek(1000);
    QTRY_VERIFY_WITH_TIMEOUT(qAbs(m_player->currentTime() - 1000) <= 1, kWaitMs);
    QVERIFY(m_keys->handleKeyEvent(GlobalSettings::ForwardOneFrame, true, false));
    QVERIFY(m_keys->handleKeyEvent(GlobalSettings::ForwardOneFrame, false, true));
    // The release follows the press with no wait between them, so the key counts as a tap, not a
    // hold.
    QVERIFY(!m_keys->isStepping());
    QCOMPARE(m_keys->stepCount(), 1);
    // At 25 frames per second a frame lasts 40 ms, so one step from 1000 ms lands on 1040 ms.
    QTRY_VERIFY_WITH_TIMEOUT(qAbs(m_player->currentTime() - 1040) <= 1, kWaitMs);
    // Five frame lengths of waiting: a second step would show up as 1080 ms.
    QTest::qWait(200);
    QVERIFY(qAbs(m_player->currentTime() - 1040) <= 1);
}

void TestPageFrameKeys::holdStepsUntilRelease()
{
    QString error;
    QVERIFY2(PlayerTestClips::readFrameTable(m_clips.fps25, m_player->getVideoFrameInfo(), &error), qPrintable(error));
    m_player->seek(1000);
    QTRY_VERIFY_WITH_TIMEOUT(qAbs(m_player->currentTime() - 1000) <= 1, kWaitMs);
    // The positioning seek has to be over before the spy starts, since its reports would loosen
    // the limit checked below.
    QTRY_VERIFY_WITH_TIMEOUT(m_player->mpv()->getProperty(QStringLiteral("seeking")) == QLatin1String("no"), kWaitMs);
    QSignalSpy reports(m_player, &RoruRidero::intensiveTimeChanged);
    QElapsedTimer held;
    // Started before the first key event and read after the release, so the measured time covers
    // the whole hold.
    held.start();
    QVERIFY(m_keys->handleKeyEvent(GlobalSettings::ForwardOneFrame, true, false));
    QVERIFY(m_keys->handleKeyEvent(GlobalSettings::ForwardOneFrame, true, true));
    QVERIFY(m_keys->isStepping());
    QVERIFY(m_keys->isHeld(GlobalSettings::ForwardOneFrame));
    QTRY_VERIFY_WITH_TIMEOUT(m_keys->stepCount() >= 6, kWaitMs);
    QVERIFY(m_keys->handleKeyEvent(GlobalSettings::ForwardOneFrame, false, true));
    const qint64 heldMs = held.elapsed();
    QVERIFY(!m_keys->isStepping());
    QVERIFY(!m_keys->isHeld(GlobalSettings::ForwardOneFrame));
    // The first step needs no report and each later one uses up a report or a time-out: with 5
    // reports and no time-out passed, 6 steps are the most allowed.
    const int steps = m_keys->stepCount();
    // Each step waited for the report of the one before, or for the time-out.
    QVERIFY2(steps <= reports.count() + 1 + heldMs / PageFrameKeys::StepReportTimeoutMs,
             qPrintable(QStringLiteral("%1 steps, %2 reports in %3 ms").arg(steps).arg(reports.count()).arg(heldMs)));
    // The player ends on the frame of the last step and moves no further.
    QTRY_VERIFY_WITH_TIMEOUT(m_player->mpv()->getProperty(QStringLiteral("seeking")) == QLatin1String("no"), kWaitMs);
    const qint64 stoppedAt = m_player->currentTime();
    // Six steps of 40 ms from 1000 ms give 1240 ms, less 1 ms for rounding. It is a lower bound,
    // as more steps may have run before the release.
    QVERIFY2(stoppedAt >= 1000 + 6 * 40 - 1, qPrintable(QStringLiteral("at %1 after %2 steps, %3 reports").arg(stoppedAt).arg(steps).arg(reports.count())));
    QTest::qWait(300);
    QCOMPARE(m_keys->stepCount(), steps);
    QCOMPARE(m_player->currentTime(), stoppedAt);
}

void TestPageFrameKeys::editorKeepsSelectionKeys()
{
    m_edit->setFocus();
    // This asks for the window's own focus child, which does not depend on the window being active
    // on the desktop.
    QTRY_VERIFY(m_host->focusWidget() == m_edit);
    QVERIFY(!m_keys->handleKeyEvent(GlobalSettings::ForwardOneFrame, true, false));
    QVERIFY(!m_keys->handleKeyEvent(GlobalSettings::BackwardOneFrame, true, false));
    QCOMPARE(m_keys->stepCount(), 0);
}

void TestPageFrameKeys::multiFrameKeysNeedTheTable()
{
    // init() reads no frame table, so this test starts without one.
    QVERIFY(!m_player->isHasFrameInfo());
    QVERIFY(!m_keys->handleKeyEvent(GlobalSettings::ForwardFrames, true, false));
    QVERIFY(!m_keys->handleKeyEvent(GlobalSettings::BackwardOneKeyFrame, true, false));
    // Undo is not a frame key, so the handler has to leave it to others.
    QVERIFY(!m_keys->handleKeyEvent(GlobalSettings::Undo, true, false));
    QCOMPARE(m_keys->stepCount(), 0);
}

int main(int argc, char **argv)
{
    // Called before the QApplication is constructed, so the environment is in place when Qt starts
    // up.
    PlayerTestClips::prepareEnvironment();
    QApplication app(argc, argv);
    TestPageFrameKeys test;
    return PageTest::run(&test, argc, argv);
}

#include "tst_pageframekeys.moc"
