#include "Core/DelayTask.h"

#include <QElapsedTimer>
#include <QTest>
#include <QTimer>

using Run = QPair<int, int>; // (task number, ms after the first call)
Q_DECLARE_METATYPE(QList<int>)
Q_DECLARE_METATYPE(QList<Run>)

class TestDelayTask : public QObject
{
    Q_OBJECT

private slots:
    void timing_data();
    void timing();
    void stopCancels();
    void emptyTaskIsSkipped();
};

// The delay is 300 ms; calls come at the given times, and each run is
// expected within a tolerance that absorbs a loaded machine.
void TestDelayTask::timing_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QList<int>>("calls");
    QTest::addColumn<QList<Run>>("runs");
    QTest::newRow("restart") << int(DelayTask::Restart) << QList<int>{0, 180, 360}
                             << QList<Run>{{3, 660}};
    QTest::newRow("trailing") << int(DelayTask::Trailing) << QList<int>{0, 180, 360}
                              << QList<Run>{{2, 300}, {3, 660}};
    QTest::newRow("leading once") << int(DelayTask::LeadingAndTrailing) << QList<int>{0}
                                  << QList<Run>{{1, 0}};
    QTest::newRow("leading and trailing") << int(DelayTask::LeadingAndTrailing) << QList<int>{0, 120, 330}
                                          << QList<Run>{{1, 0}, {2, 300}, {3, 330}};
}

void TestDelayTask::timing()
{
    QFETCH(int, mode);
    QFETCH(QList<int>, calls);
    QFETCH(QList<Run>, runs);

    DelayTask task{DelayTask::DelayMode(mode)};
    task.setDelayTime(300);
    QElapsedTimer clock;
    QList<Run> seen;
    QList<bool> delayingAfterCall;
    clock.start();
    for (int i = 0; i < calls.size(); ++i) {
        QTimer::singleShot(calls.at(i), this, [&, i] {
            const int number = i + 1;
            task.doTask([&, number] { seen.append({number, int(clock.elapsed())}); });
            delayingAfterCall.append(task.isDelaying());
        });
    }
    QTest::qWait(calls.last() + 700);

    QCOMPARE(seen.size(), runs.size());
    for (int i = 0; i < runs.size(); ++i) {
        QCOMPARE(seen.at(i).first, runs.at(i).first);
        QVERIFY2(qAbs(seen.at(i).second - runs.at(i).second) < 90,
                 qPrintable(QStringLiteral("run %1 at %2 ms").arg(i).arg(seen.at(i).second)));
    }
    QVERIFY(!delayingAfterCall.contains(false));
    QVERIFY(!task.isDelaying());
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
    QTRY_COMPARE(runs, 10);
}

void TestDelayTask::emptyTaskIsSkipped()
{
    DelayTask task(DelayTask::LeadingAndTrailing);
    task.setDelayTime(30);
    task.doTask(nullptr);
    QVERIFY(task.isDelaying());
    QTest::qWait(80);
    QVERIFY(!task.isDelaying());
}

QTEST_GUILESS_MAIN(TestDelayTask)
#include "tst_delaytask.moc"
