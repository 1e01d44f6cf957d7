/*
 * Pins down the subtitle basics: time text in both directions, the type guessed from a file name,
 * and how a SubtitleDialog compares, starts out and streams. The time and file type tests run from
 * data rows, while the others build their lines by hand. msecsText() also feeds its expected text
 * back to the parser, so the two time functions are held to each other. The stream tests write a
 * line into a byte array and read it into a second line, once whole and once cut short.
 */
#include "Base/SubCtx.h"

#include <QBuffer>
#include <QTest>

using namespace SubCtx;

class TestSubCtx : public QObject
{
    Q_OBJECT

private slots:
    void timeText_data();
    void timeText();
    void msecsText_data();
    void msecsText();
    void fileType_data();
    void fileType();
    void dialogIdentity();
    void defaultAttributes();
    void streamRoundTrip();
    void shortStream();
    void joinAndPick();
};

void TestSubCtx::timeText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("msecs");
    // The digits after the separator are a decimal fraction, not a count of milliseconds: "4"
    // means 400. So 3600000 + 120000 + 3000 + 400 gives 3723400.
    QTest::newRow("tenths") << "01:02:03,4" << 3723400;
    QTest::newRow("hundredths") << "01:02:03,45" << 3723450;
    QTest::newRow("millis") << "01:02:03,456" << 3723456;
    QTest::newRow("ass short form") << "1:2:3.5" << 3723500;
    QTest::newRow("ass centiseconds") << "0:00:01.50" << 1500;
    // Each part carries its own sign: -1 second and -500 milliseconds add up to -1500.
    QTest::newRow("negative parts") << "00:00:-01,-500" << -1500;
    // A minus on a zero part has no effect, so the 1500 of the other parts stays positive.
    QTest::newRow("minus zero hours") << "-0:00:01,500" << 1500;
    // From here on the rows hold text the parser does not accept. It answers 0, which a caller
    // cannot tell from a real time of zero.
    QTest::newRow("no fraction") << "00:00:01" << 0;
    QTest::newRow("four-digit fraction") << "00:00:01,5000" << 0;
    QTest::newRow("leading space") << " 00:00:01,500" << 0;
    QTest::newRow("three-digit hours") << "100:00:00,000" << 0;
}

void TestSubCtx::timeText()
{
    QFETCH(QString, text);
    QFETCH(int, msecs);
    QCOMPARE(timeStringToMSecs(text), msecs);
}

void TestSubCtx::msecsText_data()
{
    QTest::addColumn<int>("msecs");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<QString>("text");
    QTest::newRow("comma") << 3723400 << "," << "01:02:03,400";
    QTest::newRow("dot") << 3723400 << "." << "01:02:03.400";
    // The sign goes on each part that is not zero instead of in front of the whole text, the form
    // that timeText() reads back. Thus -1500 becomes "-01,-500" in the row below.
    QTest::newRow("-500") << -500 << "," << "00:00:00,-500";
    QTest::newRow("-1500") << -1500 << "," << "00:00:-01,-500";
    QTest::newRow("-60000") << -60000 << "," << "00:-01:00,000";
    QTest::newRow("-3600000") << -3600000 << "," << "-01:00:00,000";
    // Hours grow to three digits here, which the parser turns into 0.
    QTest::newRow("100 hours") << 360000000 << "," << "100:00:00,000";
}

void TestSubCtx::msecsText()
{
    QFETCH(int, msecs);
    QFETCH(QString, separator);
    QFETCH(QString, text);
    QCOMPARE(msecsToTimeString(msecs, separator), text);
    // Times from 100 hours up (360000000 ms) are left out of the way back, because the parser
    // takes no three-digit hours.
    if (qAbs(msecs) < 360000000)
        QCOMPARE(timeStringToMSecs(text), msecs);
}

void TestSubCtx::fileType_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("type");
    QTest::newRow("upper ass") << "Movie.ASS" << int(Ass);
    QTest::newRow("ssa") << "a.ssa" << int(Ass);
    // The ending ".~a~" of a backup is looked past, so the extension before it decides, in either
    // case of letters.
    QTest::newRow("srt backup") << "a.srt.~a~" << int(Srt);
    QTest::newRow("dfxp backup") << "a.DFXP.~a~" << int(Ttml);
    QTest::newRow("vtt") << "x/y.vtt" << int(Vtt);
    // Names with an extension that has no type of its own count as Srt, so the guess is no proof
    // of what a file holds.
    QTest::newRow("txt") << "a.txt" << int(Srt);
    QTest::newRow("csv") << "a.csv" << int(Srt);
    QTest::newRow("empty") << "" << int(Srt);
}

void TestSubCtx::fileType()
{
    QFETCH(QString, name);
    QFETCH(int, type);
    QCOMPARE(int(guessSubtitleType(name)), type);
}

void TestSubCtx::dialogIdentity()
{
    SubtitleDialog a;
    a.start = 1000;
    a.end = 2000;
    a.text.original = QStringLiteral("Hello");
    SubtitleDialog b = a;
    // Tag, attributes and text history take no part in equality: lines that differ in these alone
    // are still equal.
    b.tag = 1;
    b.attributes.insert(QStringLiteral("Effect"), QStringLiteral("x"));
    b.textHistory.append(SubtitleText{QStringLiteral("t"), QStringLiteral("o")});
    QVERIFY(a == b);
    b.start = 1000;
    // The end counts for equality but not for the order. Two lines can thus be unequal while
    // neither is less than the other, so code that sorts or searches with < must not take that for
    // equality.
    b.end = 9000;
    QVERIFY(!(a == b));
    QVERIFY(!(a < b));
    QVERIFY(!(b < a));
}

void TestSubCtx::defaultAttributes()
{
    SubtitleDialog dialog;
    // A new line already comes with its five default attributes, without a call to
    // fillDefaultDialogAttributes().
    QCOMPARE(dialog.attributes.size(), 5);
    QCOMPARE(dialog.attributes.value(QStringLiteral("Style")).toString(), QStringLiteral("Default"));
    QCOMPARE(dialog.attributes.value(QStringLiteral("Layer")).toInt(), 0);

    SubtitleDialog effectOnly;
    effectOnly.attributes.clear();
    effectOnly.attributes.insert(QStringLiteral("Effect"), QString());
    // One entry, even with a null value, is enough for the call to add nothing: a partly filled
    // map does not get its missing defaults.
    fillDefaultDialogAttributes(effectOnly);
    QCOMPARE(effectOnly.attributes.size(), 1);
}

void TestSubCtx::streamRoundTrip()
{
    SubtitleDialog line;
    line.start = -250;
    line.end = 4000;
    line.tag = 1;
    line.subIndex = 7;
    line.transId = 99;
    line.text = {QStringLiteral("你好"), QStringLiteral("Hello\nthere")};
    line.attributes.insert(QStringLiteral("Effect"), QStringLiteral("Banner;1"));
    line.textHistory.append(line.text);

    QByteArray bytes;
    {
        // The inner scope ends the writing stream before the bytes are read below.
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out << line;
    }
    SubtitleDialog back;
    // Differs from the 7 in the written line, so the 3 found afterwards shows that reading leaves
    // the reader's own subIndex alone.
    back.subIndex = 3;
    QDataStream in(bytes);
    in >> back;
    QCOMPARE(in.status(), QDataStream::Ok);
    QCOMPARE(back.start, line.start);
    QCOMPARE(back.end, line.end);
    QCOMPARE(back.tag, 1);
    QCOMPARE(back.text.translation, line.text.translation);
    QCOMPARE(back.text.original, line.text.original);
    QCOMPARE(back.attributes, line.attributes);
    QCOMPARE(back.subIndex, 3);
    // The written line had one history entry; the history does not travel through the stream.
    QVERIFY(back.textHistory.isEmpty());
}

void TestSubCtx::shortStream()
{
    SubtitleDialog line;
    line.start = 10;
    line.end = 20;
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out << line;
    }
    bytes.chop(12); // cut into the attribute map
    SubtitleDialog back;
    QDataStream in(bytes);
    in >> back;
    QVERIFY(in.status() != QDataStream::Ok);
    // The times come before the attributes in the stream, so they are already read when the data
    // runs out. A failed read thus leaves a half-filled line, and the caller has to look at the
    // stream's status.
    QCOMPARE(back.start, 10);
    QCOMPARE(back.end, 20);
    // The line began with five default attributes, so an empty map shows that the failed read
    // dropped those too.
    QVERIFY(back.attributes.isEmpty());
}

void TestSubCtx::joinAndPick()
{
    // The first member is the translation, and the flag puts it on top when true. An empty side
    // adds no line break, so the flag makes no difference here.
    QCOMPARE(joinSubtitleText({QString(), QStringLiteral("only")}, true), QStringLiteral("only"));
    QCOMPARE(joinSubtitleText({QString(), QStringLiteral("only")}, false), QStringLiteral("only"));
    QCOMPARE(joinSubtitleText({}, true), QString());
    QCOMPARE(joinSubtitleText({QStringLiteral("t"), QStringLiteral("o")}, false), QStringLiteral("o\nt"));

    QSet<int> tr, orig;
    pickSubtitleLines({QStringLiteral("a\nb"), QStringLiteral("c")}, true, tr, orig);
    QCOMPARE(tr, (QSet<int>{0, 1}));
    QCOMPARE(orig, (QSet<int>{2}));
    // The sets still hold the last result, so the function has to empty them first; otherwise the
    // 0 would stay in the translation's set.
    pickSubtitleLines({QStringLiteral("a\nb"), QStringLiteral("c")}, false, tr, orig);
    QCOMPARE(orig, (QSet<int>{0}));
    QCOMPARE(tr, (QSet<int>{1, 2}));
    // An empty translation takes up no line, so the original starts at 0.
    pickSubtitleLines({QString(), QStringLiteral("c\nd")}, true, tr, orig);
    QVERIFY(tr.isEmpty());
    QCOMPARE(orig, (QSet<int>{0, 1}));
}

QTEST_GUILESS_MAIN(TestSubCtx)
#include "tst_subctx.moc"
