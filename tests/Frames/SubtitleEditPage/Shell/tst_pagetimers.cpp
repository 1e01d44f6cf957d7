/*
 * Exercises PageTimers without a page. A small QObject supplies the slots, bind() ties each slot
 * to a timer by name, applyState() starts or stops the timers from the flags in a PageState, and
 * the tests then read the resulting QTimer objects. The buffer timer also depends on the
 * process-wide GlobalSettings, so its interval is tested twice: as a pure conversion from text and
 * as a live change on a running timer.
 */
#include "../PageTestMain.h"
#include "Core/GlobalSettings.h"
#include "SubtitleEditPage/Shell/PageTimers.h"

#include <QTest>
#include <QTimer>

// Stands for the page's file and cloud parts: the handlers the timers run.
class TimerHandlers : public QObject
{
    Q_OBJECT

public:
    // Raised by onBufferSubTimeout() alone, so a test can tell that the buffer timer really fired
    // and is not merely marked active.
    int backups = 0;

public slots:
    // Empty bodies are enough here, because the tests check names, active state and intervals
    // rather than what these slots do.
    void updateTaskProgress() {}
    void trackCurrentSubUnit() {}
    void onBufferSubTimeout() { ++backups; }
    void recordProjectProgress() {}
    void onAIMonitorTimeout() {}
    void clearStatusMessage() {}
    void onSubFileModifiedMonitorTimeout() {}
    void archiveCurrentSubtitle() {}
    void checkCloudTermBasesLastModifiedTime() {}

    // Every timer bound to its slot, as the page binds the ones it has work for.
    void bindAll(PageTimers &timers)
    {
        // The names are lookup keys and must match the rows PageTimers knows. Results of bind()
        // are dropped here, so a misspelt name shows up only in the count of nine in
        // timersRunWithTheirStates().
        timers.bind("taskProgressTimer", this, &TimerHandlers::updateTaskProgress);
        timers.bind("subUnitTrackTimer", this, &TimerHandlers::trackCurrentSubUnit);
        timers.bind("bufferTimer", this, &TimerHandlers::onBufferSubTimeout);
        timers.bind("progressTimer", this, &TimerHandlers::recordProjectProgress);
        timers.bind("aiMonitorTimer", this, &TimerHandlers::onAIMonitorTimeout);
        timers.bind("statusMessageTimer", this, &TimerHandlers::clearStatusMessage);
        timers.bind("subFileMonitorTimer", this, &TimerHandlers::onSubFileModifiedMonitorTimeout);
        timers.bind("archiveTimer", this, &TimerHandlers::archiveCurrentSubtitle);
        timers.bind("termBaseMonitorTimer", this, &TimerHandlers::checkCloudTermBasesLastModifiedTime);
    }
};

class TestPageTimers : public QObject
{
    Q_OBJECT

private slots:
    void bufferIntervalIsClamped_data();
    void bufferIntervalIsClamped();
    void timersRunWithTheirStates_data();
    void timersRunWithTheirStates();
    void absentHandlerMakesNoTimer();
    void intervalSettingAppliesToRunningTimer();
};

void TestPageTimers::bufferIntervalIsClamped_data()
{
    QTest::addColumn<QString>("setting");
    QTest::addColumn<int>("ms");
    // The cast gives the exact type of the "ms" column, which QTest requires of row data.
    QTest::newRow("zero spins no more") << "0" << int(PageTimers::MinimumBufferIntervalMs);
    QTest::newRow("negative") << "-3" << int(PageTimers::MinimumBufferIntervalMs);
    QTest::newRow("tiny") << "0.01" << int(PageTimers::MinimumBufferIntervalMs);
    QTest::newRow("one") << "1" << 1000;
    // The setting is in seconds and the result in milliseconds: 2.5 becomes 2500.
    QTest::newRow("decimal") << "2.5" << 2500;
    QTest::newRow("five") << "5" << 5000;
    // Text that is no number falls back to one second, not to the minimum that "0" gets.
    QTest::newRow("not a number") << "soon" << 1000;
    QTest::newRow("empty") << "" << 1000;
    // 1e12 seconds would be 1e15 ms, far beyond an int; the result is capped at 86400000 ms, which
    // is 24 hours.
    QTest::newRow("huge") << "1e12" << 86400000;
}

void TestPageTimers::bufferIntervalIsClamped()
{
    QFETCH(QString, setting);
    QFETCH(int, ms);
    QCOMPARE(PageTimers::bufferIntervalMs(setting), ms);
}

void TestPageTimers::timersRunWithTheirStates_data()
{
    QTest::addColumn<QString>("situation");
    QTest::addColumn<QStringList>("running");
    // Expected in every row, even with all flags false. statusMessageTimer appears in no row, so
    // it must stay idle throughout.
    const QStringList always = {"bufferTimer", "progressTimer"};
    QTest::newRow("nothing open") << "none" << always;
    QTest::newRow("subtitle open") << "subtitle" << (always + QStringList{"subFileMonitorTimer", "archiveTimer"});
    QTest::newRow("logged in") << "login" << (always + QStringList{"termBaseMonitorTimer"});
    QTest::newRow("cloud task") << "cloud" << (always + QStringList{"taskProgressTimer", "subUnitTrackTimer"});
    QTest::newRow("awaiting AI") << "ai" << (always + QStringList{"aiMonitorTimer"});
}

void TestPageTimers::timersRunWithTheirStates()
{
    QFETCH(QString, situation);
    QFETCH(QStringList, running);
    TimerHandlers handlers;
    PageTimers timers;
    handlers.bindAll(timers);
    QCOMPARE(timers.timerNames().size(), 9);

    PageState state;
    // At most one flag becomes true; "none" matches no comparison and leaves all four false.
    state.hasSubtitle = situation == QLatin1String("subtitle");
    state.hasLogin = situation == QLatin1String("login");
    state.isOnlineProject = situation == QLatin1String("cloud");
    state.awaitingAiSubtitle = situation == QLatin1String("ai");
    // Everything on first, so that the state has to stop what does not apply.
    PageState all;
    all.hasSubtitle = all.hasLogin = all.isOnlineProject = all.awaitingAiSubtitle = true;
    timers.applyState(all);
    // For "cloud" this second call must stop the subtitle, login and AI timers while
    // taskProgressTimer and subUnitTrackTimer keep running.
    timers.applyState(state);
    for (const QString &name : timers.timerNames()) {
        const bool expected = running.contains(name);
        QVERIFY2(timers.timer(name)->isActive() == expected, qPrintable(name));
    }
    // Checked in every row, since a stopped QTimer keeps its interval.
    QCOMPARE(timers.timer(QStringLiteral("taskProgressTimer"))->interval(), 10000);
    QCOMPARE(timers.timer(QStringLiteral("archiveTimer"))->interval(), 600000);
    QVERIFY(timers.timer(QStringLiteral("statusMessageTimer"))->isSingleShot());
}

void TestPageTimers::absentHandlerMakesNoTimer()
{
    TimerHandlers handlers;
    PageTimers timers;
    QVERIFY(timers.timerNames().isEmpty());
    // With nothing bound, the call has no timer to act on and must simply return.
    timers.applyState(PageState());
    // A name without a row makes nothing; binding a row twice makes one timer.
    QCOMPARE(timers.bind("noSuchTimer", &handlers, &TimerHandlers::onBufferSubTimeout), nullptr);
    QTimer *buffer = timers.bind("bufferTimer", &handlers, &TimerHandlers::onBufferSubTimeout);
    QVERIFY(buffer);
    QCOMPARE(timers.bind("bufferTimer", &handlers, &TimerHandlers::onBufferSubTimeout), buffer);
    QCOMPARE(timers.timerNames(), QStringList{"bufferTimer"});
}

void TestPageTimers::intervalSettingAppliesToRunningTimer()
{
    TimerHandlers handlers;
    // Set before the timers exist, so the starting interval is known to be 1000 ms.
    GlobalSettings::instance()->setSetting(GlobalSettings::SubtitleRenderedInterval, QStringLiteral("1"));
    PageTimers timers;
    handlers.bindAll(timers);
    timers.applyState(PageState());
    QTimer *buffer = timers.timer(QStringLiteral("bufferTimer"));
    QCOMPARE(buffer->interval(), 1000);
    GlobalSettings::instance()->setSetting(GlobalSettings::SubtitleRenderedInterval, QStringLiteral("0"));
    // No call on timers comes between the setting change and these checks: the change itself must
    // reach the timer and leave it running.
    QVERIFY(buffer->isActive());
    QCOMPARE(buffer->interval(), int(PageTimers::MinimumBufferIntervalMs));
    // The event loop first spins here, so the count is still 0 until this wait lets the timer
    // fire.
    QTRY_VERIFY_WITH_TIMEOUT(handlers.backups >= 1, 10000);
    GlobalSettings::instance()->setSetting(GlobalSettings::SubtitleRenderedInterval, QStringLiteral("5"));
    QCOMPARE(buffer->interval(), 5000);
}

KESTRANE_PAGE_TEST_MAIN(TestPageTimers)
#include "tst_pagetimers.moc"
