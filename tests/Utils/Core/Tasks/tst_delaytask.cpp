#include "Core/DelayTask.h"

#include <QElapsedTimer>
#include <QTest>
#include <QTimer>

#include <functional>

Q_DECLARE_METATYPE(QList<int>)

class TestDelayTask : public QObject
{
    Q_OBJECT

private slots:
    void timing_data();
    void timing();
    void stopCancels();
    void emptyTaskIsSkipped();
};

// The delay is 300 ms. Each call is made a given number of ms after the
// previous one, so the order of calls and window ends is fixed by the timers'
// due times however late the loop runs them. Each run is measured from the
// actual time of the call it belongs to: never before the delay has passed,
// and not much later than it even on a machine several times slower.
struct Run
{
    int task;   // the call whose task runs (1-based)
    int anchor; // the call the run is measured from (1-based)
    int after;  // ms after that call
};
Q_DECLARE_METATYPE(QList<Run>)

void TestDelayTask::timing_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QList<int>>("gaps");
    QTest::addColumn<QList<Run>>("runs");
    QTest::newRow("restart") << int(DelayTask::Restart) << QList<int>{0, 100, 100}
                             << QList<Run>{{3, 3, 300}};
    // The third call comes after the first window has ended and opens another.
    QTest::newRow("trailing") << int(DelayTask::Trailing) << QList<int>{0, 100, 300}
                              << QList<Run>{{2, 1, 300}, {3, 3, 300}};
    QTest::newRow("leading once") << int(DelayTask::LeadingAndTrailing) << QList<int>{0}
                                  << QList<Run>{{1, 1, 0}};
    QTest::newRow("leading and trailing") << int(DelayTask::LeadingAndTrailing) << QList<int>{0, 120, 300}
                                          << QList<Run>{{1, 1, 0}, {2, 1, 300}, {3, 3, 0}};
}

void TestDelayTask::timing()
{
    QFETCH(int, mode);
    QFETCH(QList<int>, gaps);
    QFETCH(QList<Run>, runs);
    const int delay = 300;

    DelayTask task{DelayTask::DelayMode(mode)};
    task.setDelayTime(delay);
    QElapsedTimer clock;
    QList<qint64> calledAt;
    QList<QPair<int, qint64>> seen; // (task number, ms on the clock)
    QList<bool> delayingAfterCall;
    std::function<void()> call = [&] {
        const int number = calledAt.size() + 1;
        calledAt.append(clock.elapsed());
        task.doTask([&, number] { seen.append({number, clock.elapsed()}); });
        delayingAfterCall.append(task.isDelaying());
        if (calledAt.size() < gaps.size())
            QTimer::singleShot(gaps.at(calledAt.size()), Qt::PreciseTimer, this, call);
    };
    clock.start();
    call();
    // Once every call is made and no window is open, nothing else can run.
    QTRY_VERIFY_WITH_TIMEOUT(calledAt.size() == gaps.size() && !task.isDelaying(), 20000);

    QCOMPARE(seen.size(), runs.size());
    for (int i = 0; i < runs.size(); ++i) {
        const Run &run = runs.at(i);
        QCOMPARE(seen.at(i).first, run.task);
        const qint64 after = seen.at(i).second - calledAt.at(run.anchor - 1);
        // A coarse timer may fire up to 5% early; lateness is the machine's.
        QVERIFY2(after >= run.after * 95 / 100 - 1 && after <= run.after + 1500,
                 qPrintable(QStringLiteral("run %1 came %2 ms after call %3").arg(i).arg(after).arg(run.anchor)));
    }
    QVERIFY(!delayingAfterCall.contains(false));
}

void TestDelayTask::stopCancels()
{
    DelayTask task(DelayTask::Trailing);
    task.setDelayTime(50);
    int runs = 0;
    task.doTask([&] { ++runs; });
    task.stop();
    QVERIFY(!task.isDelaying());
    QTest::qWait(150);
    QCOMPARE(runs, 0);
    task.doTask([&] { runs += 10; });
    QTRY_COMPARE_WITH_TIMEOUT(runs, 10, 10000);
}

void TestDelayTask::emptyTaskIsSkipped()
{
    DelayTask task(DelayTask::LeadingAndTrailing);
    task.setDelayTime(30);
    task.doTask(nullptr);
    QVERIFY(task.isDelaying());
    QTRY_VERIFY_WITH_TIMEOUT(!task.isDelaying(), 10000); // the window ends with nothing to run
}

QTEST_GUILESS_MAIN(TestDelayTask)
#include "tst_delaytask.moc"
