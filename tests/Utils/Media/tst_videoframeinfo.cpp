/*
 * Fills small VideoFrameInfo tables with made-up frames and checks nearest-frame lookup, steps by
 * frames and key frames, ordered insertion and the counter text. A step starts from the frame
 * nearest to the given time, so the lookup cases explain the results of the stepping cases. Where
 * there is no answer, an index and a time both come back as -1.
 */
#include "Media/VideoFrameInfo.h"

#include <QtTest>

namespace {

StuFrameInfo frame(double t, bool key = false)
{
    StuFrameInfo f;
    f.orderTime = t;
    f.ptsTime = t;
    f.dtsTime = t;
    f.key = key;
    return f;
}

// A start time of 0 leaves the times unchanged. Keys are matched by exact equality, so a caller
// has to pass the very values it put in times.
void fill(VideoFrameInfo *table, const QList<double> &times, const QList<double> &keys = {})
{
    table->setFormat(0, 10);
    for (double t : times)
        table->insertFrameInfo(frame(t, keys.contains(t)));
}

} // namespace

class TestVideoFrameInfo : public QObject
{
    Q_OBJECT

private slots:
    void emptyTableHasNoAnswers();
    void nearestFrame_data();
    void nearestFrame();
    void everyFrameFindsItself_data();
    void everyFrameFindsItself();
    void stepsStopAtTheEnds();
    void insertKeepsOrderWithoutDuplicates();
    void startTimeIsSubtracted();
    void keyFrameSteps_data();
    void keyFrameSteps();
    void counterText();
};

void TestVideoFrameInfo::emptyTableHasNoAnswers()
{
    VideoFrameInfo table;
    QCOMPARE(table.binarySearch(1.0), -1);
    QCOMPARE(table.getForwardOneFrameTime(0), -1.0);
    QCOMPARE(table.getBackwardOneFrameTime(0), -1.0);
    QCOMPARE(table.getForwardFramesTime(0, 3), -1.0);
    QCOMPARE(table.getBackwardFramesTime(0, 3), -1.0);
    QCOMPARE(table.getForwardOneKeyFrameTime(0), -1.0);
    QCOMPARE(table.getBackwardOneKeyFrameTime(0), -1.0);
    QCOMPARE(table.getCurrentFrameText(), QStringLiteral("000000/000000"));
    QVERIFY(!table.isHasFrameInfo());
}

void TestVideoFrameInfo::nearestFrame_data()
{
    QTest::addColumn<double>("time");
    QTest::addColumn<int>("index");
    QTest::newRow("nearer to the next") << 0.45 << 2;
    // 0.375 is exactly representable and lies 0.125 from both 0.25 and 0.5, so this is a true tie.
    QTest::newRow("tie takes the lower") << 0.375 << 1;
    QTest::newRow("nearer to the second than the first") << 0.2 << 1;
    QTest::newRow("nearer to the first") << 0.1 << 0;
    QTest::newRow("nearer to the last than the one before") << 0.7 << 3;
    QTest::newRow("past the last") << 5.0 << 3;
    QTest::newRow("before the first") << -1.0 << 0;
    QTest::newRow("exact frame") << 0.5 << 2;
    // NaN fails every ordering comparison, so a plain search could still end on some index; -1 is
    // expected instead.
    QTest::newRow("not a number") << qQNaN() << -1;
}

void TestVideoFrameInfo::nearestFrame()
{
    QFETCH(double, time);
    QFETCH(int, index);
    VideoFrameInfo table;
    fill(&table, {0, 0.25, 0.5, 0.75});
    QCOMPARE(table.binarySearch(time), index);
}

void TestVideoFrameInfo::everyFrameFindsItself_data()
{
    QTest::addColumn<QList<double>>("times");
    QTest::newRow("two frames") << QList<double>{0.5, 1e6};
    QTest::newRow("three frames") << QList<double>{0, 1, 2};
    QTest::newRow("uneven gaps") << QList<double>{-2, 0.04, 0.08, 7.5, 7.54, 100};
}

// Each frame's own time finds that frame, so one step from it lands on its
// neighbour rather than on itself.
void TestVideoFrameInfo::everyFrameFindsItself()
{
    QFETCH(QList<double>, times);
    VideoFrameInfo table;
    fill(&table, times);
    for (int i = 0; i < times.size(); ++i) {
        QCOMPARE(table.binarySearch(times.at(i)), i);
        // For {0, 1, 2}, a step forward from 1 gives 2 and a step forward from 2 gives -1.0.
        QCOMPARE(table.getForwardOneFrameTime(times.at(i)), i + 1 < times.size() ? times.at(i + 1) : -1.0);
        QCOMPARE(table.getBackwardOneFrameTime(times.at(i)), i > 0 ? times.at(i - 1) : -1.0);
    }
}

void TestVideoFrameInfo::stepsStopAtTheEnds()
{
    VideoFrameInfo table;
    fill(&table, {0, 0.04, 0.08, 0.12});
    QCOMPARE(table.getForwardOneFrameTime(0.12), -1.0);
    QCOMPARE(table.getBackwardOneFrameTime(0), -1.0);
    QCOMPARE(table.getForwardOneFrameTime(0.04), 0.08);
    QCOMPARE(table.getBackwardOneFrameTime(0.08), 0.04);
    QCOMPARE(table.getForwardFramesTime(0.04, 2), 0.12);
    // Index 1 plus 3 passes the last index, 3: the answer is -1.0, not the last frame.
    QCOMPARE(table.getForwardFramesTime(0.04, 3), -1.0);
    QCOMPARE(table.getBackwardFramesTime(0.08, 2), 0.0);
    QCOMPARE(table.getBackwardFramesTime(0.08, 3), -1.0);
}

void TestVideoFrameInfo::insertKeepsOrderWithoutDuplicates()
{
    VideoFrameInfo table;
    // Decode order of a stream with B-frames, one packet twice.
    fill(&table, {0, 0.12, 0.04, 0.08, 0.08, 0.24, 0.16, 0.2});
    // Eight inserts with 0.08 given twice leave seven frames.
    QCOMPARE(table.frameCount(), 7);
    for (int i = 1; i < table.frameCount(); ++i)
        QVERIFY(table.frameAt(i - 1).orderTime < table.frameAt(i).orderTime);
    table.insertFrameInfo(frame(-0.5));
    QCOMPARE(table.frameAt(0).orderTime, -0.5);
}

void TestVideoFrameInfo::startTimeIsSubtracted()
{
    VideoFrameInfo table;
    table.setFormat(1.5, 10);
    table.insertFrameInfo(frame(1.5));
    table.insertFrameInfo(frame(1.54));
    QCOMPARE(table.frameAt(0).orderTime, 0.0);
    // 1.54 - 1.5 carries a rounding error, so the check allows a small difference.
    QVERIFY(qAbs(table.frameAt(1).orderTime - 0.04) < 1e-9);
    QCOMPARE(table.getStartTime(), 1.5);
    // Clearing drops the frames and the start time but keeps the duration.
    table.clear();
    QCOMPARE(table.getStartTime(), 0.0);
    QCOMPARE(table.getDuration(), 10.0);
    QVERIFY(!table.isHasFrameInfo());
}

void TestVideoFrameInfo::keyFrameSteps_data()
{
    QTest::addColumn<bool>("forward");
    QTest::addColumn<double>("from");
    QTest::addColumn<double>("expected");
    QTest::newRow("forward from the key frame") << true << 2.0 << -1.0;
    // 1.995 is nearest to the frame at 2.0, so the step begins on the last key frame and finds
    // none after it.
    QTest::newRow("forward from just before it") << true << 1.995 << -1.0;
    QTest::newRow("forward from 1.9") << true << 1.9 << 2.0;
    QTest::newRow("forward from the start") << true << 0.0 << 2.0;
    // Snaps back to 2.0, the key frame itself, so the previous one at 0.0 is the answer.
    QTest::newRow("backward from just after it") << false << 2.005 << 0.0;
    QTest::newRow("backward from 2.5") << false << 2.5 << 2.0;
    QTest::newRow("backward from the first") << false << 0.0 << -1.0;
}

void TestVideoFrameInfo::keyFrameSteps()
{
    QFETCH(bool, forward);
    QFETCH(double, from);
    QFETCH(double, expected);
    VideoFrameInfo table;
    QList<double> times;
    for (int i = 0; i <= 75; ++i)
        times.append(i * 0.04);
    // Key frames sit at index 0 and 50; the computed 50 * 0.04 is passed rather than a literal 2.0
    // because fill() compares exactly.
    fill(&table, times, {0.0, times.at(50)});
    const double got = forward ? table.getForwardOneKeyFrameTime(from) : table.getBackwardOneKeyFrameTime(from);
    QVERIFY2(qAbs(got - expected) < 1e-9, qPrintable(QString::number(got)));
}

void TestVideoFrameInfo::counterText()
{
    VideoFrameInfo table;
    fill(&table, {0, 0.04, 0.08});
    // Before a total and a current time are set, a filled table shows the same zeros as an empty
    // one.
    QCOMPARE(table.getCurrentFrameText(), QStringLiteral("000000/000000"));
    table.setTotalFrameNum(3);
    table.setCurrentFrameTime(0);
    QCOMPARE(table.getCurrentFrameText(), QStringLiteral("0/3"));
    // 0.079 is nearest to 0.08, index 2; the counter starts at 0, so the last of three frames
    // reads 2/3.
    table.setCurrentFrameTime(0.079);
    QCOMPARE(table.getCurrentFrameText(), QStringLiteral("2/3"));
    // NaN has no nearest frame, and the previous position is kept.
    table.setCurrentFrameTime(qQNaN());
    QCOMPARE(table.getCurrentFrameText(), QStringLiteral("2/3"));
}

QTEST_GUILESS_MAIN(TestVideoFrameInfo)
#include "tst_videoframeinfo.moc"
