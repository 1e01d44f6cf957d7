/*
 * Checks how PlayerSync ties the subtitle table to a real player: playback selects the line being
 * shown, selecting a line seeks to it, and a loop follows the selection. Each test starts with a
 * new player, table and sync object, and the tests that need a clip open it themselves. The rule
 * that picks a row is also tested alone through the static trackedRow(), which needs no clip.
 * Where nothing should happen, the test waits a while and looks again.
 */
#include "../../../RoruRidero/PlayerTestClips.h"
#include "../PageTestSupport.h"
#include "RoruRidero/MpvWidget.h"
#include "RoruRidero/RoruRidero.h"
#include "SubtitleEditPage/Player/PlayerSync.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <memory>

namespace {
// Time limit for one wait on the player, spent in full only when a check fails.
constexpr int kWaitMs = 20000;
}

class TestPlayerSync : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void trackedRow_data();
    void trackedRow();
    void trackingIgnoresOverrideLines();
    void seekingSelectsTheShownLine();
    void selectingSeeks();
    void trackingDoesNotSeekBack();
    void loopFollowsSelection();

private:
    void openPaused();
    void seekTo(int ms);

    QTemporaryDir m_dir;
    PlayerTestClips::Clips m_clips;
    std::unique_ptr<RoruRidero> m_player;
    std::unique_ptr<PageFixture> m_page;
    // Holds plain pointers to the table view and the player, so it is declared last and released
    // first.
    std::unique_ptr<PlayerSync> m_sync;
};

void TestPlayerSync::initTestCase()
{
    QVERIFY(m_dir.isValid());
    const QString error = PlayerTestClips::makeClips(m_dir.path(), &m_clips);
    QVERIFY2(error.isEmpty(), qPrintable(error));
}

void TestPlayerSync::init()
{
    // Mode 0 picks the shortest line; both settings are reset before the sync object is made.
    GlobalSettings::instance()->setSetting(GlobalSettings::TrackDialogMode, "0");
    GlobalSettings::instance()->setSetting(GlobalSettings::IgnoreTrackAssInlineDialog, "0");
    m_player = std::make_unique<RoruRidero>();
    m_player->mpv()->SetOption(QStringLiteral("ao"), QStringLiteral("null"));
    m_player->setHwDecEnabled(false);
    m_player->resize(320, 240);
    m_player->show();
    m_player->setCurrentIndex(1);
    QVERIFY(QTest::qWaitForWindowExposed(m_player.get()));
    QTRY_VERIFY_WITH_TIMEOUT(m_player->mpv()->isOpenGLInited(), kWaitMs);
    m_page = std::make_unique<PageFixture>();
    // The four lines follow one another without gaps, so each moment of the four-second clip
    // belongs to exactly one row.
    m_page->loadLines({testLine(0, 1000, "zero"), testLine(1000, 2000, "one"), testLine(2000, 3000, "two"),
                       testLine(3000, 4000, "three")});
    m_page->view.subtitleModel()->sortDialogsImmediately();
    m_sync = std::make_unique<PlayerSync>(&m_page->view, m_player.get());
}

void TestPlayerSync::cleanup()
{
    // The sync object goes before the table and the player it connects.
    m_sync.reset();
    m_page.reset();
    m_player.reset();
}

// Returns once the clip is loaded and paused. The spy comes first so the signal is not missed.
void TestPlayerSync::openPaused()
{
    QSignalSpy played(m_player.get(), &RoruRidero::played);
    m_player->open(m_clips.fps25);
    QTRY_VERIFY_WITH_TIMEOUT(!played.isEmpty() && m_player->isPaused(), kWaitMs);
}

// Accepts a reported time less than 60 ms from the target, so tests aim at points well inside a
// line.
void TestPlayerSync::seekTo(int ms)
{
    m_player->seek(ms);
    QTRY_VERIFY_WITH_TIMEOUT(qAbs(m_player->currentTime() - ms) < 60, kWaitMs);
}

// "times" lists start and end in pairs. Mode 0 wants the shortest line shown at "at" and mode 1
// the longest; a row of -1 means that none is shown.
void TestPlayerSync::trackedRow_data()
{
    QTest::addColumn<QList<int>>("times");
    QTest::addColumn<int>("at");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("row");
    // At 1500 both lines are shown, 3000 ms and 1000 ms long, so the shortest is row 1 and, in the
    // next case, the longest is row 0.
    QTest::newRow("shortest") << QList<int>{0, 3000, 1000, 2000} << 1500 << 0 << 1;
    QTest::newRow("longest") << QList<int>{0, 3000, 1000, 2000} << 1500 << 1 << 0;
    // Both lines last 1000 ms, so length cannot decide and the one starting at 500 wins.
    QTest::newRow("equal: earlier start") << QList<int>{500, 1500, 1000, 2000} << 1200 << 0 << 0;
    // At 600300 the first line lasts 500 ms and the second 2000 ms; the longest is therefore row
    // 1, although row 0 started earlier.
    QTest::newRow("late long overlap, longest") << QList<int>{600000, 600500, 600200, 602200} << 600300 << 1 << 1;
    QTest::newRow("late long overlap, shortest") << QList<int>{600000, 600500, 600200, 602200} << 600300 << 0 << 0;
    // The end time is exclusive: a line from 0 to 1000 is no longer shown at 1000.
    QTest::newRow("end is not shown") << QList<int>{0, 1000, 2000, 3000} << 1000 << 0 << -1;
    QTest::newRow("nothing shown") << QList<int>{0, 1000, 2000, 3000} << 1500 << 0 << -1;
}

void TestPlayerSync::trackedRow()
{
    QFETCH(QList<int>, times);
    QFETCH(int, at);
    QFETCH(int, mode);
    QFETCH(int, row);
    QList<SubCtx::SubtitleDialog> lines;
    for (int i = 0; i + 1 < times.size(); i += 2)
        lines.append(testLine(times.at(i), times.at(i + 1), QString::number(i)));
    m_page->loadLines(lines);
    // The expected rows count in sorted order, so the sort must be done before the lookup.
    m_page->view.subtitleModel()->sortDialogsImmediately();
    QCOMPARE(PlayerSync::trackedRow(m_page->view.subtitleModel(), at, mode, false), row);
}

void TestPlayerSync::trackingIgnoresOverrideLines()
{
    // All three lines are shown at 100 ms and differ in length. With the last argument true the
    // \pos line is passed over but the \r line is not, so the shortest moves from row 0 to row 1.
    m_page->loadLines({testLine(0, 3000, "{\\pos(10,10)}placed"), testLine(0, 4000, "{\\r}reset"),
                       testLine(0, 5000, "plain")});
    m_page->view.subtitleModel()->sortDialogsImmediately();
    const SubtitleTableModel *model = m_page->view.subtitleModel();
    QCOMPARE(PlayerSync::trackedRow(model, 100, PlayerSync::TrackShortest, false), 0);
    QCOMPARE(PlayerSync::trackedRow(model, 100, PlayerSync::TrackShortest, true), 1);
}

void TestPlayerSync::seekingSelectsTheShownLine()
{
    openPaused();
    // Tracking is not switched on here: a new sync object already has it on.
    seekTo(2500);
    QTRY_COMPARE_WITH_TIMEOUT(m_page->view.currentRow(), 2, kWaitMs);
    QCOMPARE(m_page->view.selectedRows(), QList<int>{2});
    m_sync->setTracking(false);
    // 500 ms lies in row 0, so the row staying at 2 shows that tracking is off.
    seekTo(500);
    QTest::qWait(300);
    QCOMPARE(m_page->view.currentRow(), 2);
}

void TestPlayerSync::selectingSeeks()
{
    openPaused();
    // Leaves only the direction from table to player active.
    m_sync->setTracking(false);
    m_sync->setAutoSeek(true);
    m_page->view.selectSingleRow(3);
    QTRY_VERIFY_WITH_TIMEOUT(qAbs(m_player->currentTime() - 3000) < 60, kWaitMs);
    QVERIFY(m_player->isPaused());
    m_sync->setAutoSeek(false);
    // Row 1 starts at 1000 ms; a seek there would take the player far from 3000.
    m_page->view.selectSingleRow(1);
    QTest::qWait(300);
    QVERIFY(qAbs(m_player->currentTime() - 3000) < 60);
}

void TestPlayerSync::trackingDoesNotSeekBack()
{
    // Both ways on: the line that tracking selects must not send the player
    // back to that line's start while it plays through it.
    openPaused();
    m_sync->setAutoSeek(true);
    m_player->play();
    // Row 2 starts at 2000 ms, so by 2200 the player has crossed several line starts without being
    // thrown back.
    QTRY_VERIFY_WITH_TIMEOUT(m_player->currentTime() > 2200, kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(m_page->view.currentRow(), 2, kWaitMs);
    m_player->pause();
}

void TestPlayerSync::loopFollowsSelection()
{
    openPaused();
    m_sync->setTracking(false);
    // The rows are given in reverse: the loop must run from the earliest start, 1000 ms, to the
    // latest end, 3000 ms. mpv counts in seconds, hence 1.0 and 3.0.
    m_page->select({2, 1});
    m_sync->setLooping(true);
    QTRY_COMPARE_WITH_TIMEOUT(m_player->mpv()->getProperty(QStringLiteral("ab-loop-a")).toDouble(), 1.0, kWaitMs);
    QCOMPARE(m_player->mpv()->getProperty(QStringLiteral("ab-loop-b")).toDouble(), 3.0);
    // A new selection while looping has to move both loop points, here to 3000 and 4000 ms.
    m_page->select({3});
    QTRY_COMPARE_WITH_TIMEOUT(m_player->mpv()->getProperty(QStringLiteral("ab-loop-a")).toDouble(), 3.0, kWaitMs);
    QCOMPARE(m_player->mpv()->getProperty(QStringLiteral("ab-loop-b")).toDouble(), 4.0);
    m_sync->setLooping(false);
    // Switching the loop off also pauses the player and clears the loop point, which mpv then
    // reads back as "no".
    QTRY_VERIFY_WITH_TIMEOUT(m_player->isPaused(), kWaitMs);
    QCOMPARE(m_player->mpv()->getProperty(QStringLiteral("ab-loop-a")), QStringLiteral("no"));
    m_page->select({});
    // With no row selected there is no time span to play, and the call reports that with false.
    QVERIFY(!m_sync->playSubtitleTime());
}

int main(int argc, char **argv)
{
    PlayerTestClips::prepareEnvironment();
    QApplication app(argc, argv);
    TestPlayerSync test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_playersync.moc"
