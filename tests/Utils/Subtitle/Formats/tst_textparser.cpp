/*
 * Checks TextParser in both directions. Table rows feed raw bytes to parseDialogs in one of five
 * modes and compare the result with strings of the form start|end|original|translation, where a
 * slash stands for a line break inside a text. The writer is checked against exact text, and a
 * last test joins the two halves by reading back what was written. The tests share only the
 * temporary directory, and each builds its own parser.
 */
#include "FormatTestFiles.h"
#include "Subtitle/TextParser.h"

using namespace FormatTestFiles;

class TestTextParser : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs the private slots as tests and takes the rows for modes() from the slot of the
    // same name with _data added, so the two names must change together.
    void modes_data();
    void modes();
    void parseKeepsDocument();
    void output_data();
    void output();
    void roundTrip();

private:
    QTemporaryDir m_dir;
};

void TestTextParser::modes_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<double>("frameRate");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QStringList>("dialogs");

    // The mode column is a plain int, which QVariant holds without registering the enum; modes()
    // casts it back.
    const int every = TextParser::EveryLine;
    const int empty = TextParser::EmptyLine;
    const int transOriginal = TextParser::TransOriginal;
    const int originalTrans = TextParser::OriginalTrans;
    const int timecode = TextParser::TimeCode;

    QTest::newRow("every line: trimmed, blank lines skipped")
        << every << 0.0 << QByteArray("word\r\n\r\n  spaced  \r\n   \r\n") << QStringList{"0|0|word|", "0|0|spaced|"};
    QTest::newRow("every line: lone CR and LF") << every << 0.0 << QByteArray("a\rb\nc")
                                                << QStringList{"0|0|a|", "0|0|b|", "0|0|c|"};
    QTest::newRow("every line: nothing usable") << every << 0.0 << QByteArray(" \r\n\t\r\n") << QStringList{};
    // Two blank lines in a row still make one split, so no empty dialog appears between a/b and c,
    // and the closing line end adds none either.
    QTest::newRow("empty lines: CR LF blocks")
        << empty << 0.0 << QByteArray("a\r\nb\r\n\r\n\r\nc\r\n") << QStringList{"0|0|a/b|", "0|0|c|"};
    // Only a truly empty line separates blocks. A line of two blanks stays in the text, blanks
    // included, unlike in the every line mode, which trims.
    QTest::newRow("empty lines: a blank line does not split")
        << empty << 0.0 << QByteArray("a\r\n  \r\nb") << QStringList{"0|0|a/  /b|"};
    QTest::newRow("empty lines: LF blocks") << empty << 0.0 << QByteArray("\na\n\nb\nc\n\n\nd\n")
                                            << QStringList{"0|0|a|", "0|0|b/c|", "0|0|d|"};
    QTest::newRow("empty lines: CR blocks") << empty << 0.0 << QByteArray("a\r\rb")
                                            << QStringList{"0|0|a|", "0|0|b|"};
    QTest::newRow("empty lines: no line break") << empty << 0.0 << QByteArray("single")
                                                << QStringList{"0|0|single|"};
    QTest::newRow("translation then original")
        << transOriginal << 0.0 << QByteArray("T1\r\n\r\nO1\r\n   \r\nT3\r\n") << QStringList{"0|0|O1|T1", "0|0|T3|"};
    QTest::newRow("translation then original, last unpaired")
        << transOriginal << 0.0 << QByteArray("T1\nO1\nT2") << QStringList{"0|0|O1|T1", "0|0||T2"};
    QTest::newRow("original then translation")
        << originalTrans << 0.0 << QByteArray(" O1 \nT1\nO2") << QStringList{"0|0|O1|T1", "0|0|O2|"};
    // Rate 0 asks for a guess: the largest frame is 12, read at 24 per second, so 12 / 24 gives
    // 500 ms. The next row gives 25, and 12 / 25 gives 480 ms.
    QTest::newRow("timecodes, rate guessed")
        << timecode << 0.0 << QByteArray("00:00:01:12 00:00:02:00\nHi") << QStringList{"1500|2000|Hi|"};
    QTest::newRow("timecodes, rate given") << timecode << 25.0 << QByteArray("00:00:01:12 00:00:02:00\nHi")
                                           << QStringList{"1480|2000|Hi|"};
}

void TestTextParser::modes()
{
    QFETCH(int, mode);
    QFETCH(double, frameRate);
    QFETCH(QByteArray, text);
    QFETCH(QStringList, dialogs);

    TextParser parser;
    QCOMPARE(parser.parseMode(), TextParser::EveryLine);
    parser.setParseMode(TextParser::ParseMode(mode));
    parser.setFrameRate(frameRate);
    parser.setSubtitleTranslation(singleLanguage());
    // The list starts with one dialog in it, so a parser that appended instead of replacing would
    // fail every row, the row that expects an empty list included.
    QList<SubCtx::SubtitleDialog> read{SubCtx::SubtitleDialog()};
    QVERIFY(parser.parseDialogs(writeAndRead(m_dir, QStringLiteral("plain.txt"), text), read));
    QCOMPARE(describe(read), dialogs);
    QVERIFY(parser.parseErrors().isEmpty());
    for (const SubCtx::SubtitleDialog &dialog : read)
        QCOMPARE(dialog.attributes.value(QStringLiteral("Style")).toString(), QStringLiteral("Default"));
}

void TestTextParser::parseKeepsDocument()
{
    SubCtx::SubtitleData document;
    document.type = SubCtx::Ass;
    // A value that plain text cannot carry; parse() changes the type and the dialogs but must
    // leave the script info alone.
    document.scriptInfo.insert(QStringLiteral("PlayResX"), 1920);
    TextParser parser;
    QCOMPARE(parser.type(), SubCtx::Txt);
    QVERIFY(parser.parse(QStringLiteral("one\ntwo"), document));
    QCOMPARE(document.type, int(SubCtx::Txt));
    QCOMPARE(document.scriptInfo.value(QStringLiteral("PlayResX")).toInt(), 1920);
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    QCOMPARE(describe(document.dialogs), (QStringList{"0|0|one|", "0|0|two|"}));
}

void TestTextParser::output_data()
{
    QTest::addColumn<bool>("translationFirst");
    QTest::addColumn<QString>("text");
    // A dialog is its non-empty parts, one per line, and then a blank line. The third dialog has
    // no text and so adds only two line ends, which is why four follow T2.
    QTest::newRow("translation first") << true << "T1\r\nO1\r\n\r\nT2\r\n\r\n\r\n\r\nO4a\r\nO4b\r\n\r\n";
    QTest::newRow("original first") << false << "O1\r\nT1\r\n\r\nT2\r\n\r\n\r\n\r\nO4a\r\nO4b\r\n\r\n";
}

void TestTextParser::output()
{
    QFETCH(bool, translationFirst);
    QFETCH(QString, text);

    SubCtx::SubtitleData document;
    SubCtx::SubtitleDialog dialog;
    dialog.start = 5000;
    dialog.text = {QStringLiteral("T1"), QStringLiteral("O1")};
    document.dialogs.append(dialog);
    dialog.text = {QStringLiteral("T2"), QString()};
    document.dialogs.append(dialog);
    dialog.text = {};
    document.dialogs.append(dialog);
    dialog.text = {QString(), QStringLiteral("O4a\nO4b")};
    document.dialogs.append(dialog);

    TextParser parser;
    parser.setSubtitleTranslation({Common::English, Common::Chinese, translationFirst});
    // Filled beforehand to show that output() replaces the string and does not add to it.
    QString written = QStringLiteral("stale");
    parser.output(document, written);
    QCOMPARE(written, text);
}

void TestTextParser::roundTrip()
{
    SubCtx::SubtitleData document;
    for (const char *text : {"First", "Two\nlines", "Third one"}) {
        SubCtx::SubtitleDialog dialog;
        dialog.text.original = QString::fromUtf8(text);
        document.dialogs.append(dialog);
    }
    TextParser parser;
    parser.setSubtitleTranslation(singleLanguage());
    // The writer parts dialogs by a blank line, so only this mode brings "Two" and "lines" back as
    // one dialog; the default mode would make two of them.
    parser.setParseMode(TextParser::EmptyLine);
    QString written;
    parser.output(document, written);

    SubCtx::SubtitleData back;
    QVERIFY(parser.parse(writeAndRead(m_dir, QStringLiteral("round.txt"), written.toUtf8()), back));
    QCOMPARE(describe(back.dialogs), describe(document.dialogs));
}

// No test needs a window, so a guiless main is enough. Q_OBJECT stands in a source file here, so
// the moc output has to be included after the class.
QTEST_GUILESS_MAIN(TestTextParser)
#include "tst_textparser.moc"
