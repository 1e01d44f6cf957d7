/*
 * Exercises a join that runs a callback once a set of named events has completed. setFinal arms it
 * with the names and the callback, completeEvent reports one name, and firing disarms it until the
 * next setFinal.
 */
#include "Cloud/EventJoin.h"

#include <QtTest>

class TestEventJoin : public QObject
{
    Q_OBJECT

private slots:
    void fires_data();
    void fires();
    void rearmingForgetsEarlierCompletions();
    void emptyCallbackStillResets();
    void callbackMayArmAgain();
};

void TestEventJoin::fires_data()
{
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QStringList>("completions");
    // How many times the callback ran after each completion, in order.
    QTest::addColumn<QList<int>>("firedAfter");

    // The third completion comes after firing and must not run the callback again, hence 0, 1, 1.
    QTest::newRow("A then B") << QStringList{"A", "B"} << QStringList{"A", "B", "A"} << QList<int>{0, 1, 1};
    QTest::newRow("B then A") << QStringList{"A", "B"} << QStringList{"B", "A"} << QList<int>{0, 1};
    QTest::newRow("A twice then B") << QStringList{"A", "B"} << QStringList{"A", "A", "B"} << QList<int>{0, 0, 1};
    // A name outside the set spoils the round: even after A and B have both arrived, the callback
    // stays silent.
    QTest::newRow("stray name blocks") << QStringList{"A", "B"} << QStringList{"C", "A", "B"} << QList<int>{0, 0, 0};
    QTest::newRow("case counts") << QStringList{"A"} << QStringList{"a"} << QList<int>{0};
    QTest::newRow("empty set never fires") << QStringList{} << QStringList{"A", "B"} << QList<int>{0, 0};
}

void TestEventJoin::fires()
{
    QFETCH(QStringList, expected);
    QFETCH(QStringList, completions);
    QFETCH(QList<int>, firedAfter);
    EventJoin join;
    int fired = 0;
    join.setFinal(QSet<QString>(expected.begin(), expected.end()), [&fired] { ++fired; });
    for (int i = 0; i < completions.size(); ++i) {
        join.completeEvent(completions.at(i));
        // Checked after every completion, so firing too early is caught as well as not firing.
        QCOMPARE(fired, firedAfter.at(i));
    }
}

void TestEventJoin::rearmingForgetsEarlierCompletions()
{
    EventJoin join;
    int fired = 0;
    join.setFinal({"A", "B"}, [&fired] { ++fired; });
    join.completeEvent("A");
    // The second callback adds 10 rather than 1, so the final value shows which of the two ran.
    join.setFinal({"A", "B"}, [&fired] { fired += 10; });
    join.completeEvent("B");
    // Had the A from before the second setFinal been kept, this B would have completed the set.
    QCOMPARE(fired, 0);
    join.completeEvent("A");
    QCOMPARE(fired, 10);
    QVERIFY(!join.isArmed());
}

void TestEventJoin::emptyCallbackStillResets()
{
    EventJoin join;
    join.setFinal({"A"}, nullptr);
    join.completeEvent("A");
    QVERIFY(!join.isArmed());
}

void TestEventJoin::callbackMayArmAgain()
{
    // The next opening may be armed from inside the final action.
    EventJoin join;
    int second = 0;
    // The old round has to be cleared before its callback runs; clearing afterwards would wipe out
    // the set armed here.
    join.setFinal({"A"}, [&] { join.setFinal({"B"}, [&second] { ++second; }); });
    join.completeEvent("A");
    QVERIFY(join.isArmed());
    join.completeEvent("B");
    QCOMPARE(second, 1);
}

QTEST_GUILESS_MAIN(TestEventJoin)
#include "tst_eventjoin.moc"
