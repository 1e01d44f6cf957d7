/*
 * Checks the time text helpers and SeekBar's tick conversion without opening a video. Qt Test
 * calls each _data slot first and then runs the slot of the same name once per row, so column
 * names and types there have to match the QFETCH lines. The timeText rows are also fed to the
 * parser, which ties writing and reading to one format.
 */
#include "RoruRidero/MpvWidget.h"
#include "RoruRidero/RoruRidero.h"
#include "RoruRidero/SeekBar.h"
#include "RoruRidero/Util.h"

#include <QtTest>

class TestPlayerUtil : public QObject
{
    Q_OBJECT

private slots:
    void formatTime_data();
    void formatTime();
    void timeText_data();
    void timeText();
    void parseTimeText_data();
    void parseTimeText();
    void seekBarTicks();
};

void TestPlayerUtil::formatTime_data()
{
    QTest::addColumn<int>("time");
    QTest::addColumn<int>("total");
    QTest::addColumn<QString>("text");
    QTest::newRow("under a minute") << 59 << 59 << QStringLiteral("0:59");
    // The total picks the layout, not the time: 75 seconds gets an hour field when the total is
    // 3600 and two-digit minutes when it is 600.
    QTest::newRow("hour total") << 75 << 3600 << QStringLiteral("0:01:15");
    QTest::newRow("minutes total") << 75 << 600 << QStringLiteral("01:15");
    // 90000 seconds is 25 hours. Here and for a negative time the expected result is empty text.
    QTest::newRow("over a day") << 90000 << 90000 << QString();
    QTest::newRow("negative") << -1 << 60 << QString();
}

void TestPlayerUtil::formatTime()
{
    QFETCH(int, time);
    QFETCH(int, total);
    QFETCH(QString, text);
    QCOMPARE(Util::FormatTime(time, total), text);
}

void TestPlayerUtil::timeText_data()
{
    QTest::addColumn<double>("seconds");
    QTest::addColumn<QString>("text");
    QTest::newRow("hours") << 3725.4567 << QStringLiteral("01:02:05.456");
    QTest::newRow("negative") << -1.5 << QStringLiteral("-00:00:01.500");
    // The double nearest to 1.2 lies slightly below it, so a plain cut to milliseconds could give
    // 199; yet 0.0419 below must be cut to 41, not rounded to 42.
    QTest::newRow("binary noise") << 1.2 << QStringLiteral("00:00:01.200");
    QTest::newRow("frame of 29.97") << 2.002 << QStringLiteral("00:00:02.002");
    QTest::newRow("truncated") << 0.0419 << QStringLiteral("00:00:00.041");
    QTest::newRow("hundred hours") << 360000.0 << QStringLiteral("100:00:00.000");
}

void TestPlayerUtil::timeText()
{
    QFETCH(double, seconds);
    QFETCH(QString, text);
    QCOMPARE(MpvWidget::timeText(seconds), text);
    qint64 ms = 0;
    // Only acceptance of the text is checked here; the value in ms is not compared.
    QVERIFY(RoruRidero::parseTimeText(text, &ms));
}

void TestPlayerUtil::parseTimeText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<qint64>("ms");
    QTest::newRow("plain") << QStringLiteral("01:02:05.456") << true << qint64(3725456);
    QTest::newRow("zero") << QStringLiteral("00:00:00.000") << true << qint64(0);
    QTest::newRow("negative") << QStringLiteral("-00:00:01.500") << true << qint64(-1500);
    // 24 hours are 86400000 ms, plus 1: hours do not wrap at a day.
    QTest::newRow("a day and more") << QStringLiteral("24:00:00.001") << true << qint64(86400001);
    QTest::newRow("three hour digits") << QStringLiteral("100:00:00.000") << true << qint64(360000000);
    QTest::newRow("comma") << QStringLiteral("00:00:01,500") << false << qint64(0);
    QTest::newRow("minutes out of range") << QStringLiteral("00:60:00.000") << false << qint64(0);
    QTest::newRow("trailing text") << QStringLiteral("00:00:01.500x") << false << qint64(0);
    QTest::newRow("empty") << QString() << false << qint64(0);
}

void TestPlayerUtil::parseTimeText()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(qint64, ms);
    qint64 got = 0;
    QCOMPARE(RoruRidero::parseTimeText(text, &got), ok);
    if (ok)
        QCOMPARE(got, ms);
}

void TestPlayerUtil::seekBarTicks()
{
    SeekBar bar;
    bar.setMaximum(1000000);
    bar.setTicks({60, 120});
    // With a length of 0 there is nothing to scale by, so the ticks stay pending and hovering
    // stays off.
    bar.setTracking(0);
    QVERIFY(!bar.ticksReady());
    QVERIFY(!bar.hasMouseTracking());
    QCOMPARE(bar.totalTime(), 0);
    bar.setTracking(240);
    QVERIFY(bar.ticksReady());
    // Seconds become bar positions: 60 / 240 * 1000000 = 250000, and 120 gives 500000.
    QCOMPARE(bar.ticks(), QList<int>({250000, 500000}));
    QVERIFY(bar.hasMouseTracking());
    // A second length does not convert the positions again.
    bar.setTracking(480);
    QCOMPARE(bar.ticks(), QList<int>({250000, 500000}));
}

QTEST_MAIN(TestPlayerUtil)
#include "tst_playerutil.moc"
