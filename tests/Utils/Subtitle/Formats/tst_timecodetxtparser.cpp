/*
 * Checks TimecodeTxtParser, which finds timecodes in loosely laid out text, pairs them into start
 * and end and takes what lies around them as the dialog text. Nearly all cases go through the
 * read() helper, which turns a text and a frame rate into comparable strings; rate 0 leaves the
 * rate to be guessed from the largest frame number in the text. The remaining tests cover line
 * ends, the document type and the writer, whose output holds no times.
 */
#include "FormatTestFiles.h"
#include "Subtitle/TimecodeTxtParser.h"

using namespace FormatTestFiles;

class TestTimecodeTxtParser : public QObject
{
    Q_OBJECT

private slots:
    void layouts_data();
    void layouts();
    void lineEndsDoNotMatter_data();
    void lineEndsDoNotMatter();
    void parseSetsType();
    void output();

private:
    QStringList read(const QString &text, double frameRate);

    QTemporaryDir m_dir;
};

// Returns the dialogs as start|end|original|translation strings. A refused text comes back as a
// marker string, so a row that expects an empty list also proves that parseDialogs() succeeded.
QStringList TestTimecodeTxtParser::read(const QString &text, double frameRate)
{
    TimecodeTxtParser parser(frameRate);
    parser.setSubtitleTranslation(singleLanguage());
    QList<SubCtx::SubtitleDialog> dialogs;
    SubCtx::SubtitleDialog stale;
    // A leftover dialog that must be gone after the read; if it stayed, every comparison would
    // show one entry too many.
    dialogs.append(stale);
    if (!parser.parseDialogs(writeAndRead(m_dir, QStringLiteral("codes.txt"), text.toUtf8()), dialogs))
        return {QStringLiteral("parseDialogs failed")};
    return describe(dialogs);
}

void TestTimecodeTxtParser::layouts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("frameRate");
    QTest::addColumn<QStringList>("dialogs");

    QTest::newRow("pairs on their own lines, text below")
        << "00:00:01:00 00:00:02:12\r\nHello\r\nWorld\r\n00:00:03:12 00:00:04:00\r\nSecond\r\n" << 0.0
        << QStringList{"1000|2500|Hello/World|", "3500|4000|Second|"};
    QTest::newRow("in, text and out on one line")
        << "00:00:01:00 Hello there 00:00:02:00\r\n00:00:03:00 Again 00:00:04:00" << 0.0
        << QStringList{"1000|2000|Hello there|", "3000|4000|Again|"};
    // Milliseconds are cut, not rounded: at 24 per second frame 10 is 416.67 ms and gives 2416,
    // and frame 20 is 833.33 ms and gives 4833.
    QTest::newRow("dash between in and out")
        << "00:00:01:05 - 00:00:02:10\r\nFirst line\r\n00:00:03:00 - 00:00:04:20\r\nNext" << 0.0
        << QStringList{"1208|2416|First line|", "3000|4833|Next|"};
    // A hash line counts as a comment only ahead of the first timecode; after it the same kind of
    // line is dialog text.
    QTest::newRow("hash lines before the first timecode")
        << "# Title: demo\r\n#comment\r\n00:00:01:00 00:00:02:00\r\n#not a comment\r\nText" << 0.0
        << QStringList{"1000|2000|#not a comment/Text|"};
    // The third code is the end less the start, for example 5 s less 3 s is 2 s. It must be taken
    // neither for the start of a next dialog nor for text.
    QTest::newRow("duration code after each pair")
        << "00:00:01:00 00:00:02:00 00:00:01:00\r\nOne\r\n00:00:03:00 00:00:05:00 00:00:02:00\r\nTwo\r\n"
           "00:00:06:00 00:00:07:00 00:00:01:00\r\nThree"
        << 0.0 << QStringList{"1000|2000|One|", "3000|5000|Two|", "6000|7000|Three|"};
    QTest::newRow("duration code on a short text")
        << "00:00:01:00 00:00:02:00 00:00:01:00\r\nOne\r\n00:00:03:00 00:00:05:00\r\nTwo" << 0.0
        << QStringList{"1000|2000|One|", "3000|5000||"};
    QTest::newRow("running numbers before the codes")
        << "1 00:00:01:00 00:00:02:00\r\nAlpha\r\n2 00:00:03:00 00:00:04:00\r\nBeta\r\n"
           "3: 00:00:05:00 00:00:06:00\r\nGamma\r\nDelta"
        << 0.0 << QStringList{"1000|2000|Alpha|", "3000|4000|Beta|", "5000|6000|Gamma/Delta|"};
    // The numbers 1, 5, 2, 3 do not rise by one from pair to pair, so they are not dropped as
    // numbering. Each later one stays at the end of the text before it, with its blank.
    QTest::newRow("numbers that do not run on are text")
        << "1 00:00:01:00 00:00:02:00\r\nA\r\n5 00:00:03:00 00:00:04:00\r\nB\r\n"
           "2 00:00:05:00 00:00:06:00\r\nC\r\n3 00:00:07:00 00:00:08:00\r\nD"
        << 0.0 << QStringList{"1000|2000|A/5 |", "3000|4000|B/2 |", "5000|6000|C/3 |", "7000|8000|D|"};
    // Frames count from 0, so frame 24 cannot occur at 24 per second and the next rate is taken:
    // 24 / 25 gives 960 ms.
    QTest::newRow("largest frame 24 means 25 fps")
        << "00:00:01:24 00:00:02:00\r\nA" << 0.0 << QStringList{"1960|2000|A|"};
    QTest::newRow("largest frame 29 means 30 fps")
        << "00:00:01:15 00:00:02:29\r\nA" << 0.0 << QStringList{"1500|2966|A|"};
    QTest::newRow("largest frame 59 means 60 fps")
        << "00:00:01:30 00:00:02:59\r\nA" << 0.0 << QStringList{"1500|2983|A|"};
    // The choice holds for the whole text: 99 rules out frames, so the small value 05 is also read
    // as hundredths, 50 ms.
    QTest::newRow("two digits past 59 are hundredths")
        << "00:00:01.75 00:00:02.99\r\nA\r\n00:00:03.05 00:00:04.60\r\nB" << 0.0
        << QStringList{"1750|2990|A|", "3050|4600|B|"};
    QTest::newRow("given rate above the frames is kept")
        << "00:00:01:24 00:00:02:15\r\nA" << 30.0 << QStringList{"1800|2500|A|"};
    // At 30 per second the frames run from 0 to 29, so frame 30 disproves the given rate. The
    // guess is then 50, and 30 / 50 gives 600 ms.
    QTest::newRow("given rate at the largest frame is replaced")
        << "00:00:01:30 00:00:02:00\r\nA" << 30.0 << QStringList{"1600|2000|A|"};
    QTest::newRow("given fractional rate")
        << "00:00:01:12 00:00:02:00\r\nA" << 23.976 << QStringList{"1500|2000|A|"};
    QTest::newRow("millisecond codes are not frames")
        << "00:00:01,500 --> 00:00:02,250\r\nHello\r\n00:00:03,000 --> 00:00:04,040\r\nWorld" << 0.0
        << QStringList{"1500|2250|Hello|", "3000|4040|World|"};
    // The three digits of 500 are milliseconds and must not count as the largest frame, which
    // stays 12 and keeps the guess at 24.
    QTest::newRow("millisecond codes beside frame codes")
        << "00:00:01:12 00:00:02,500\r\nA" << 0.0 << QStringList{"1500|2500|A|"};
    QTest::newRow("brackets and semicolons")
        << "[00:00:01.12] Bracketed [00:00:02.00]\r\n00;00;03;06 Drop frame 00;00;04;00" << 0.0
        << QStringList{"1500|2000|Bracketed|", "3250|4000|Drop frame|"};
    // Three codes cannot be paired, so no time is trusted and all become 0, while the texts are
    // still kept.
    QTest::newRow("odd number of codes leaves times 0")
        << "00:00:01:00 00:00:02:00\r\nA\r\n00:00:03:00\r\nB" << 0.0 << QStringList{"0|0|A|", "0|0|B|"};
    QTest::newRow("end marker removed")
        << "00:00:01:00 00:00:02:00\r\nLast words\r\n<end subtitles>\r\n" << 0.0
        << QStringList{"1000|2000|Last words|"};
    QTest::newRow("no timecodes") << "Just some text\r\nand more" << 0.0 << QStringList{};
    QTest::newRow("empty") << "" << 0.0 << QStringList{};
}

void TestTimecodeTxtParser::layouts()
{
    QFETCH(QString, text);
    QFETCH(double, frameRate);
    QFETCH(QStringList, dialogs);
    QCOMPARE(read(text, frameRate), dialogs);
}

void TestTimecodeTxtParser::lineEndsDoNotMatter_data()
{
    QTest::addColumn<QString>("lineEnd");
    QTest::newRow("LF") << "\n";
    QTest::newRow("CR") << "\r";
    QTest::newRow("doubled LF") << "\n\n";
}

void TestTimecodeTxtParser::lineEndsDoNotMatter()
{
    QFETCH(QString, lineEnd);
    const QStringList lines = {"1 00:00:01:00 00:00:02:12", "Hello", "World", "2 00:00:03:12 00:00:04:00",
                               "Second", "3 00:00:05:00 00:00:06:00", "Third"};
    // The first comparison ties the line end to CR LF, the second fixes the result itself, so that
    // both reads cannot be wrong in the same way. Doubled line ends must not leave empty lines in
    // Hello/World.
    QCOMPARE(read(lines.join(lineEnd), 0), read(lines.join(QStringLiteral("\r\n")), 0));
    QCOMPARE(read(lines.join(lineEnd), 0),
             (QStringList{"1000|2500|Hello/World|", "3500|4000|Second|", "5000|6000|Third|"}));
}

void TestTimecodeTxtParser::parseSetsType()
{
    TimecodeTxtParser parser(0);
    parser.setSubtitleTranslation(singleLanguage());
    QCOMPARE(parser.type(), SubCtx::Txt);
    SubCtx::SubtitleData document;
    QVERIFY(parser.parse(QStringLiteral("00:00:01:00 00:00:02:00\nA"), document));
    QCOMPARE(document.type, int(SubCtx::Txt));
    QCOMPARE(describe(document.dialogs), QStringList{"1000|2000|A|"});
}

void TestTimecodeTxtParser::output()
{
    SubCtx::SubtitleData document;
    SubCtx::SubtitleDialog first;
    first.start = 1000;
    first.text.translation = QStringLiteral("T");
    first.text.original = QStringLiteral("O1\nO2");
    SubCtx::SubtitleDialog second;
    document.dialogs = {first, second};

    TimecodeTxtParser parser(0);
    QString text;
    parser.output(document, text);
    // The start time of 1000 is not written. The translation comes first when no pair is set, the
    // LF inside the original becomes CR LF, and the empty second dialog still adds two line ends.
    QCOMPARE(text, QStringLiteral("T\r\nO1\r\nO2\r\n\r\n\r\n\r\n"));
}

QTEST_GUILESS_MAIN(TestTimecodeTxtParser)
#include "tst_timecodetxtparser.moc"
