/*
 * Checks the pure functions that turn a duration into charged minutes, durations and minutes into
 * text, and rows into CSV bytes. Most are driven by tables whose rows sit on the boundaries, where
 * rounding or a 32-bit overflow would show.
 */
#include "Media/MediaStatistics.h"

#include <QtTest>

using namespace MediaStatistics;

class TestMediaStatistics : public QObject
{
    Q_OBJECT

private slots:
    void charged_data();
    void charged();
    void durations_data();
    void durations();
    void minutes_data();
    void minutes();
    void csv();
};

// The charge is the whole minutes plus a step for the seconds left over. 145000 ms is 2 minutes
// and 25 s; 25 has reached 20 but not 40, so the result is 2 + 0.5.
void TestMediaStatistics::charged_data()
{
    QTest::addColumn<qint64>("durationMs");
    QTest::addColumn<int>("ignored");
    QTest::addColumn<int>("halfOne");
    QTest::addColumn<float>("minutes");

    // The defaults: below 20 s nothing, from 20 s half, from 40 s whole.
    QTest::newRow("19.999 s") << qint64(19999) << 20 << 40 << 0.0f;
    // A boundary belongs to the step above it: exactly 20 s is already half a minute.
    QTest::newRow("20 s") << qint64(20000) << 20 << 40 << 0.5f;
    QTest::newRow("39.5 s") << qint64(39500) << 20 << 40 << 0.5f;
    QTest::newRow("40 s") << qint64(40000) << 20 << 40 << 1.0f;
    QTest::newRow("1 min") << qint64(60000) << 20 << 40 << 1.0f;
    QTest::newRow("2:25") << qint64(145000) << 20 << 40 << 2.5f;
    QTest::newRow("59:59") << qint64(3599000) << 20 << 40 << 60.0f;
    // A half boundary not above the ignored one never gives a half.
    QTest::newRow("30/10, 9 s") << qint64(9000) << 30 << 10 << 0.0f;
    // 25 s is below the ignored 30 but has reached 10, so the whole minute wins over the ignored
    // range.
    QTest::newRow("30/10, 25 s") << qint64(25000) << 30 << 10 << 1.0f;
    // A half boundary of 0 adds a minute to every duration, 0 included.
    QTest::newRow("x/0, 2:00") << qint64(120000) << 20 << 0 << 3.0f;
    QTest::newRow("x/0, 0") << qint64(0) << 20 << 0 << 1.0f;
    // With an ignored boundary of 0, no leftover seconds at all already count as half.
    QTest::newRow("0/59, 0") << qint64(0) << 0 << 59 << 0.5f;
    QTest::newRow("0/59, 59 s") << qint64(59000) << 0 << 59 << 1.0f;
    // The milliseconds go before the comparison; a stored 60 is never reached.
    QTest::newRow("20/59, 59.999 s") << qint64(59999) << 20 << 59 << 1.0f;
    QTest::newRow("20/60, 59.999 s") << qint64(59999) << 20 << 60 << 0.5f;
    // Past 596 hours a 32-bit count of milliseconds would turn negative.
    QTest::newRow("700 h") << qint64(700) * 3600 * 1000 << 20 << 40 << 42000.0f;
}

void TestMediaStatistics::charged()
{
    QFETCH(qint64, durationMs);
    QFETCH(int, ignored);
    QFETCH(int, halfOne);
    QFETCH(float, minutes);
    // The results are multiples of 0.5, which a float holds exactly at these sizes.
    QCOMPARE(chargedMinutes(durationMs, ignored, halfOne), minutes);
}

void TestMediaStatistics::durations_data()
{
    QTest::addColumn<qint64>("durationMs");
    QTest::addColumn<QString>("text");
    QTest::newRow("zero") << qint64(0) << "0:00:00";
    // 3723999 ms is 3600 + 120 + 3 seconds, and the 999 ms are cut off, not rounded up.
    QTest::newRow("milliseconds dropped") << qint64(3723999) << "1:02:03";
    // Hours run on past 24 and are not turned into days.
    QTest::newRow("25 h") << qint64(25) * 3600 * 1000 << "25:00:00";
    QTest::newRow("700 h") << qint64(700) * 3600 * 1000 + 61000 << "700:01:01";
    QTest::newRow("negative") << qint64(-1) << "";
}

void TestMediaStatistics::durations()
{
    QFETCH(qint64, durationMs);
    QFETCH(QString, text);
    QCOMPARE(durationText(durationMs), text);
}

void TestMediaStatistics::minutes_data()
{
    QTest::addColumn<double>("minutes");
    QTest::addColumn<QString>("text");
    QTest::newRow("0") << 0.0 << "0";
    QTest::newRow("half") << 0.5 << "0.5";
    QTest::newRow("2.5") << 2.5 << "2.5";
    QTest::newRow("60") << 60.0 << "60";
    // The text has six significant digits, so 123456.5 is rounded to a whole number.
    QTest::newRow("six digits") << 123456.5 << "123457";
}

void TestMediaStatistics::minutes()
{
    QFETCH(double, minutes);
    QFETCH(QString, text);
    QCOMPARE(minutesText(minutes), text);
}

void TestMediaStatistics::csv()
{
    QCOMPARE(quotedField(QStringLiteral("/v/a.mp4")), QStringLiteral("\"/v/a.mp4\""));
    QCOMPARE(quotedField(QStringLiteral("say \"hi\".mp4")), QStringLiteral("\"say \"\"hi\"\".mp4\""));
    // csvBytes() joins the fields as they are, so quoting is up to the caller through
    // quotedField(). A row of two null strings still gives its comma and line end.
    QCOMPARE(csvBytes({{QStringLiteral("a"), QStringLiteral("b")}, {QString(), QString()}}), QByteArray("a,b\r\n,\r\n"));
    QCOMPARE(csvBytes({}), QByteArray());
}

// The functions need neither an event loop nor an application object.
QTEST_APPLESS_MAIN(TestMediaStatistics)
#include "tst_mediastatistics.moc"
