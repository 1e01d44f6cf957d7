/*
 * Checks the quick subtitle time and text routines on times, timing lines, arrows, trimming,
 * joined cue text and line breaks. Where a general route exists, such as the SubCtx converters or
 * QString's own search and trim, the expected value is worked out from it during the run, so the
 * two must agree on odd input as well. The WebVTT readers and the timing lines are held to tables
 * of literal results instead. Data slots fill those tables, and the test of the same name then
 * runs once for each row. No state passes from one test to another.
 */
#include "Subtitle/CueTimeHelper.h"

#include <QTest>

#include <algorithm>

// The helper's fast paths must give exactly what the shared converters give.
class TestCueTimeHelper : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test pairs a slot with its table by name, so readTime_data feeds readTime. Renaming only
    // one of a pair leaves QFETCH without its columns.
    void readTime_data();
    void readTime();
    void readVttTime_data();
    void readVttTime();
    void appendTime();
    void timingLine_data();
    void timingLine();
    void vttTimingLine_data();
    void vttTimingLine();
    void findArrow_data();
    void findArrow();
    void trimmedPiece();
    void joinedText_data();
    void joinedText();
    void lineBreaks();
};

void TestCueTimeHelper::readTime_data()
{
    // There is no column for the expected value, since readTime works it out with the shared
    // converter. Each text doubles as its row name, so a failure shows the input itself.
    QTest::addColumn<QString>("text");
    for (const char *text : {"00:00:01,000", "00:00:01.000", "99:59:59,999", "12:34:56.789", "0:0:1,5",
                             "00:00:01,50", "00:00:-01,-500", "-0:00:01,500", "00:00:01", "00:00:01,5000",
                             " 00:00:01,000", "00:60:61,000", "0a:00:01,000", "00:00:01;000",
                             "", "00:00:01,-001", "00:00:01.ab0"})
        QTest::newRow(text) << QString::fromLatin1(text);
}

// Hours of more than two digits are the one difference (see timingLine).
void TestCueTimeHelper::readTime()
{
    // A QStringRef points into the string and does not copy it, so the text must be a named
    // variable that outlives the call.
    QFETCH(QString, text);
    QCOMPARE(CueTimeHelper::readTime(QStringRef(&text)), SubCtx::timeStringToMSecs(text));
}

void TestCueTimeHelper::readVttTime_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("msecs");
    // 1 h + 2 min + 3 s + 456 ms is 3600000 + 120000 + 3000 + 456 = 3723456.
    QTest::newRow("full") << "01:02:03.456" << 3723456;
    QTest::newRow("no hours") << "01:02.500" << 62500;
    QTest::newRow("one-digit hours") << "1:02:03.456" << 3723456;
    QTest::newRow("three-digit hours") << "123:00:00.001" << 442800001;
    // 99999999 hours come to about 3.6e14 ms, far beyond int, and the result must stop at the
    // largest int rather than wrap round.
    QTest::newRow("hours past int range") << "99999999:00:00.000" << std::numeric_limits<int>::max();
    // These 23 digits do not fit 64 bits either, so the limit has to hold while the digits are
    // being read, not just in the final sum.
    QTest::newRow("hours of very many digits") << "99999999999999999999999:00:00.000" << std::numeric_limits<int>::max();
    // From here on the rows are refused, and -1 is the result for that. Minutes and seconds need
    // exactly two digits and the fraction exactly three.
    QTest::newRow("no hours, short parts") << "1:2.5" << -1;
    QTest::newRow("one-digit seconds") << "00:00:1.000" << -1;
    QTest::newRow("two fraction digits") << "00:01.50" << -1;
    QTest::newRow("four fraction digits") << "00:01.5000" << -1;
    QTest::newRow("seconds only") << "02.500" << -1;
    QTest::newRow("minutes over 59") << "00:60:00.000" << -1;
    QTest::newRow("seconds over 59") << "01:60.000" << -1;
    // With two parts the first is minutes, so 60 is out of range and is not taken as hours without
    // a third part.
    QTest::newRow("first part over 59 is hours") << "60:00.000" << -1;
    QTest::newRow("garbage") << "ab:cd.efg" << -1;
    QTest::newRow("comma is no fraction mark") << "00:00:01,000" << -1;
    QTest::newRow("text after the time") << "00:01.000x" << -1;
    QTest::newRow("empty") << "" << -1;
}

void TestCueTimeHelper::readVttTime()
{
    QFETCH(QString, text);
    QFETCH(int, msecs);
    QCOMPARE(CueTimeHelper::readVttTime(QStringRef(&text)), msecs);
}

void TestCueTimeHelper::appendTime()
{
    // The values sit on both sides of each carry: 999 and 1000 for seconds, 59999 and 3599999 just
    // before a new minute and hour. 359999999 is 99:59:59.999, and one more millisecond makes the
    // hours three digits wide.
    for (int msecs : {0, 1, 999, 1000, 59999, 3599999, 3723456, 359999999, 360000000, 2147483647}) {
        for (const QChar separator : {QChar(','), QChar('.')}) {
            // The leading x shows that the time is added to the text already there and does not
            // replace it.
            QString out = QStringLiteral("x");
            CueTimeHelper::appendTime(out, msecs, separator);
            QCOMPARE(out, QStringLiteral("x") + SubCtx::msecsToTimeString(msecs, QString(separator)));
        }
    }
    // Negative times are written as zero. The expected text is a literal here, not taken from the
    // shared converter.
    for (int msecs : {-1, -1500, -3600000}) {
        QString out;
        CueTimeHelper::appendTime(out, msecs, QLatin1Char(','));
        QCOMPARE(out, QStringLiteral("00:00:00,000"));
    }
}

void TestCueTimeHelper::timingLine_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("reads");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::newRow("plain") << "00:00:01,000 --> 00:00:02,000" << true << 1000 << 2000;
    QTest::newRow("padded sides") << "00:00:01,000 -->   00:00:02,000  " << true << 1000 << 2000;
    QTest::newRow("srt coordinates") << "00:00:01,000 --> 00:00:02,000 X1:1 X2:2" << true << 1000 << 2000;
    QTest::newRow("second arrow") << "00:00:01,000 --> 00:00:02,000 --> 00:00:03,000" << true << 1000 << 2000;
    // A side that cannot be read as a time counts as 0 and the line is still accepted, unlike in
    // the WebVTT table.
    QTest::newRow("srt has no short form") << "00:01.000 --> 00:02.000" << true << 0 << 0;
    // This side reads as exactly -1, the one value that makes the whole line fail.
    QTest::newRow("side of -1") << "00:00:00,-001 --> 00:00:02,000" << false << 0 << 0;
    QTest::newRow("srt hours of three digits") << "100:00:00,000 --> 100:00:01,500" << true << 360000000
                                               << 360001500;
}

void TestCueTimeHelper::timingLine()
{
    QFETCH(QString, line);
    QFETCH(bool, reads);
    QFETCH(int, start);
    QFETCH(int, end);
    const QStringRef ref(&line);
    // The arrow found here is " --> " with both blanks, five characters long, hence arrow + 5 for
    // the end side. In the plain row the arrow is at 12 and the end time starts at 17.
    const int arrow = CueTimeHelper::findArrow(ref);
    QVERIFY(arrow > 0);
    int readStart = 0;
    int readEnd = 0;
    QCOMPARE(CueTimeHelper::readTimingLine(ref, arrow, arrow + 5, readStart, readEnd), reads);
    QCOMPARE(readStart, start);
    QCOMPARE(readEnd, end);
}

void TestCueTimeHelper::vttTimingLine_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("reads");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::newRow("plain") << "00:00:01.000 --> 00:00:02.000" << true << 1000 << 2000;
    QTest::newRow("settings after a tab") << "00:01.000 --> 00:02.000\tline:0" << true << 1000 << 2000;
    // The end time stops after its third fraction digit, and what follows is ignored even without
    // a blank. readVttTime on its own refuses such a tail.
    QTest::newRow("settings without a blank") << "00:01.000 --> 00:02.000line:0" << true << 1000 << 2000;
    QTest::newRow("tabs around the arrow") << "00:00:25.000\t-->\t00:00:27.000" << true << 25000 << 27000;
    QTest::newRow("no space around the arrow") << "00:00:25.000-->00:00:27.000" << true << 25000 << 27000;
    QTest::newRow("no space, settings") << "00:25.000-->00:27.000 align:start" << true << 25000 << 27000;
    QTest::newRow("second arrow after the end") << "00:01.000 --> 00:02.000 --> 00:03.000" << true << 1000 << 2000;
    QTest::newRow("bad start") << "00:01 --> 00:02.000" << false << 0 << 0;
    // The start is a good time here, yet 0 is expected for it: both sides must be read before
    // either result is handed out.
    QTest::newRow("bad end") << "00:01.000 --> 00:60.000" << false << 0 << 0;
    // The first full arrow is the one at the end, so the text before it is no single time and
    // nothing comes after it.
    QTest::newRow("half an arrow") << "00:01.000 -> 00:02.000 -->" << false << 0 << 0;
    QTest::newRow("words") << "foo --> bar" << false << 0 << 0;
    QTest::newRow("text before the start") << "at 00:01.000 --> 00:02.000" << false << 0 << 0;
}

void TestCueTimeHelper::vttTimingLine()
{
    QFETCH(QString, line);
    QFETCH(bool, reads);
    QFETCH(int, start);
    QFETCH(int, end);
    int readStart = 0;
    int readEnd = 0;
    QCOMPARE(CueTimeHelper::readVttTimingLine(QStringRef(&line), readStart, readEnd), reads);
    QCOMPARE(readStart, start);
    QCOMPARE(readEnd, end);
}

void TestCueTimeHelper::findArrow_data()
{
    QTest::addColumn<QString>("line");
    for (const char *line : {"a --> b", " --> ", "-->", " -->", "a -> b --> c", "a-->b", "a --> b --> c", "", ">",
                             "x  --> y", "--> a --> "})
        QTest::newRow(line) << QString::fromLatin1(line);
}

void TestCueTimeHelper::findArrow()
{
    QFETCH(QString, line);
    // The two searches differ in the blanks. In "--> a --> " the first needs a blank on each side
    // and gives 5, while the WebVTT one gives 0. Both give -1 when nothing is found.
    QCOMPARE(CueTimeHelper::findArrow(QStringRef(&line)), line.indexOf(QLatin1String(" --> ")));
    QCOMPARE(CueTimeHelper::findVttArrow(QStringRef(&line)), line.indexOf(QLatin1String("-->")));
}

void TestCueTimeHelper::trimmedPiece()
{
    // Mixes ASCII blanks with Unicode ones that QString::trimmed also strips. U+FEFF is not white
    // space to Qt, so it has to survive.
    const QString text = QString::fromUtf8(" \t a b \u3000\u00a0|\u2028x\u0085|天 |\r\n|") + QChar(0xFEFF) + QChar('|');
    // Tries every pair of bounds with from <= to, including empty pieces and pieces made of blanks
    // alone. The upper bound is exclusive, so it may equal the size.
    for (int from = 0; from <= text.size(); ++from) {
        for (int to = from; to <= text.size(); ++to)
            QCOMPARE(CueTimeHelper::trimmedPiece(text, from, to).toString(), text.mid(from, to - from).trimmed());
    }
}

void TestCueTimeHelper::joinedText_data()
{
    QTest::addColumn<QString>("translation");
    QTest::addColumn<QString>("original");
    QTest::newRow("both") << "t1\nt2" << "o";
    QTest::newRow("translation only") << "t" << "";
    QTest::newRow("original only") << "" << "o1\no2";
    QTest::newRow("neither") << "" << "";
    QTest::newRow("blank lines inside") << "\n\nt\n" << "\no";
}

void TestCueTimeHelper::joinedText()
{
    QFETCH(QString, translation);
    QFETCH(QString, original);
    const SubCtx::SubtitleText text{translation, original};
    for (bool translationFirst : {true, false}) {
        QString out;
        CueTimeHelper::appendCueText(out, text, translationFirst, false);
        // Blank lines would end the cue, so they are left out.
        QStringList lines = SubCtx::joinSubtitleText(text, translationFirst).split(QLatin1Char('\n'));
        // remove_if only moves the kept lines to the front; erase then cuts off the rest. With
        // both texts empty no line is left, so the output must be empty too.
        lines.erase(std::remove_if(lines.begin(), lines.end(),
                                   [](const QString &line) { return line.trimmed().isEmpty(); }),
                    lines.end());
        QCOMPARE(out, lines.join(QLatin1String("\r\n")));
    }
}

void TestCueTimeHelper::lineBreaks()
{
    // Long stretches go through the library search; both kinds interleave.
    const QString text = QString(300, QLatin1Char('a')) + QLatin1String("\r") + QString(5, QLatin1Char('b'))
                       + QLatin1String("\n") + QString(200, QLatin1Char('c')) + QLatin1String("\r\n") + QLatin1String("end");
    // One object serves the whole scan and is asked with rising positions. It gives the next break
    // at or after the position, or the text size when there is none.
    CueTimeHelper::LineBreaks breaks(text);
    QList<int> found;
    for (int from = 0; from < text.size();) {
        const int at = breaks.next(from);
        found.append(at);
        from = at + 1;
    }
    QList<int> expected;
    for (int i = 0; i < text.size(); ++i) {
        if (text.at(i) == QLatin1Char('\r') || text.at(i) == QLatin1Char('\n'))
            expected.append(i);
    }
    // The end of the text closes the list, which is 300, 306, 507, 508, 512. The pair \r\n counts
    // as two breaks.
    expected.append(text.size());
    QCOMPARE(found, expected);
}

QTEST_GUILESS_MAIN(TestCueTimeHelper)
#include "tst_cuetimehelper.moc"
