/*
 * Feeds SrtParser literal SRT text, lists of dialogs and files on disk, and compares what comes
 * out with exact expected strings. Reading tests take the dialogs from parseDialogs or parse, and
 * most flatten them with describe, so that one string shows times, number, tag and both texts.
 * Writing tests compare the output text down to its line endings, and the round trips join both
 * directions. Each test makes its own parser, so a language setting lasts for that test alone. One
 * test also runs the external ffmpeg program.
 */
#include "Core/ProgramLocator.h"
#include "Subtitle/SrtParser.h"
#include "SubtitleTestSupport.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using SubCtx::SubtitleDialog;
using SubtitleTestSupport::readText;

namespace {

// One dialog as "start|end|subIndex|tag|translation|original".
QString describe(const SubtitleDialog &dialog)
{
    // The two texts go in through one arg call, which replaces both places in a single pass. In
    // chained calls a text holding something like %1 would be taken for a place marker. Without a
    // translation the fifth field is empty, as in "1000|2000|1|0||One".
    return QStringLiteral("%1|%2|%3|%4|%5|%6")
        .arg(dialog.start).arg(dialog.end).arg(dialog.subIndex).arg(dialog.tag)
        .arg(dialog.text.translation, dialog.text.original);
}

// One string for each dialog in list order, so a single comparison checks number, order and
// content together.
QStringList describe(const QList<SubtitleDialog> &dialogs)
{
    QStringList result;
    for (const SubtitleDialog &dialog : dialogs)
        result.append(describe(dialog));
    return result;
}

// A short write counts as failure. The file closes when the function returns, so a caller may read
// the path straight afterwards. It is not opened in text mode, which leaves CRLF and a byte order
// mark as given.
bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// With this setting the whole text of a block is expected in original and nothing in translation,
// whatever its language. A parser without it splits the text by language, see bilingualRead.
const SubCtx::SubtitleTranslation kSingleLanguage{0, -1, true};

} // namespace

// Qt Test runs the private slots as tests. A slot whose name ends in _data is not a test itself:
// it supplies the rows for the slot of the same name, which then runs once per row. A test added
// outside the private slots would silently not run.
class TestSrtParser : public QObject
{
    Q_OBJECT

private slots:
    void read_data();
    void read();
    void bilingualRead();
    void write_data();
    void write();
    void roundTripThroughFile();
    void ffmpegKeepsTextLines();
    void moreThanTenThousandBlocks_data();
    void moreThanTenThousandBlocks();
    void mendedFixture();
    void interface();
};

void TestSrtParser::read_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("expected");

    // Four rows share this result: neither the kind of line ending nor a missing blank line
    // between blocks may change it. Lines of one text are joined with a bare \n even when the
    // input had CRLF or CR.
    const QStringList twoBlocks{"1000|2000|1|0||One", "3000|4000|2|0||Two\nlines"};
    QTest::newRow("blank-separated")
        << "1\n00:00:01,000 --> 00:00:02,000\nOne\n\n2\n00:00:03,000 --> 00:00:04,000\nTwo\nlines\n"
        << twoBlocks;
    // The 2 is not taken as text of the first block because a time line follows it. The last line
    // also lacks a line ending and must still be read.
    QTest::newRow("back to back")
        << "1\n00:00:01,000 --> 00:00:02,000\nOne\n2\n00:00:03,000 --> 00:00:04,000\nTwo\nlines"
        << twoBlocks;
    QTest::newRow("crlf endings")
        << "1\r\n00:00:01,000 --> 00:00:02,000\r\nOne\r\n\r\n2\r\n00:00:03,000 --> 00:00:04,000\r\nTwo\r\nlines\r\n\r\n"
        << twoBlocks;
    QTest::newRow("cr endings")
        << "1\r00:00:01,000 --> 00:00:02,000\rOne\r\r2\r00:00:03,000 --> 00:00:04,000\rTwo\rlines\r"
        << twoBlocks;
    // A tagged block is numbered its own position plus 10000, as written.
    QTest::newRow("tagged index and leading zeros")
        << "1\n00:00:01,000 --> 00:00:02,000\nA\n\n10002\n00:00:03,000 --> 00:00:04,000\nB\n\n"
           "0007\n00:00:05,000 --> 00:00:06,000\nC\n"
        << QStringList{"1000|2000|1|0||A", "3000|4000|10002|1||B", "5000|6000|7|0||C"};
    // Position 1 plus 10000 gives 10001, so the tag is 1. The number stays in subIndex as written.
    QTest::newRow("first block tagged")
        << "10001\n00:00:01,000 --> 00:00:02,000\nA\n" << QStringList{"1000|2000|10001|1||A"};
    // Positions start at 1, so the lowest number that can mark a tag is 10001.
    QTest::newRow("index 10000 is not tagged")
        << "10000\n00:00:01,000 --> 00:00:02,000\nA\n" << QStringList{"1000|2000|10000|0||A"};
    // Block 1 would need 10001 and has 10002, block 2 would need 10002 and has 10005. Only block 3
    // matches, with 3 + 10000 = 10003.
    QTest::newRow("index above 10000 that is not position + 10000 is not tagged")
        << "10002\n00:00:01,000 --> 00:00:02,000\nA\n\n10005\n00:00:03,000 --> 00:00:04,000\nB\n\n"
           "10003\n00:00:05,000 --> 00:00:06,000\nC\n"
        << QStringList{"1000|2000|10002|0||A", "3000|4000|10005|0||B", "5000|6000|10003|1||C"};
    QTest::newRow("tag mark on a block written back to back")
        << "1\n00:00:01,000 --> 00:00:02,000\nA\n10002\n00:00:03,000 --> 00:00:04,000\nB\n"
           "10004\n00:00:05,000 --> 00:00:06,000\nC\n"
        << QStringList{"1000|2000|1|0||A", "3000|4000|10002|1||B", "5000|6000|10004|0||C"};
    // The first block is dropped for its start of -1, so B is at position 1 and would need 10001,
    // and C at position 2 would need 10002. Counting index lines instead would tag B by mistake.
    QTest::newRow("position counts read blocks, not index lines")
        << "1\n00:00:00,-001 --> 00:00:01,000\nA\n\n10002\n00:00:03,000 --> 00:00:04,000\nB\n\n"
           "10001\n00:00:05,000 --> 00:00:06,000\nC\n"
        << QStringList{"3000|4000|10002|0||B", "5000|6000|10001|0||C"};
    // The number does not fit into 32 bits. The block itself is kept, only its index is lost.
    QTest::newRow("index too large for int reads as 0")
        << "99999999999\n00:00:01,000 --> 00:00:02,000\nA\n" << QStringList{"1000|2000|0|0||A"};
    // Blank lines vanish, so only a line of blanks leaves a block open for
    // a following block without an index.
    QTest::newRow("missing index lines keep the one before")
        << "00:00:01,000 --> 00:00:02,000\nA\n \n10002\n00:00:03,000 --> 00:00:04,000\nB\n \n"
           "00:00:05,000 --> 00:00:06,000\nC\n"
        << QStringList{"1000|2000|0|0||A", "3000|4000|10002|1||B", "5000|6000|10002|1||C"};
    // The 2019 directly above the time line becomes the number of the second block and is missing
    // from the text of the first.
    QTest::newRow("digits-only text line before a time line is the next index")
        << "1\n00:00:01,000 --> 00:00:02,000\nIn 2019\n2019\n00:00:03,000 --> 00:00:04,000\nB\n"
        << QStringList{"1000|2000|1|0||In 2019", "3000|4000|2019|0||B"};
    // The same digits are text here, since the line after them is no time line.
    QTest::newRow("digits-only text line not before a time line stays text")
        << "1\n00:00:01,000 --> 00:00:02,000\n2019\nwas a year\n" << QStringList{"1000|2000|1|0||2019\nwas a year"};
    QTest::newRow("arrow in text without index stays text")
        << "1\n00:00:01,000 --> 00:00:02,000\nleft --> right\n" << QStringList{"1000|2000|1|0||left --> right"};
    QTest::newRow("text lines are trimmed")
        << "1\n00:00:01,000 --> 00:00:02,000\n   padded   \n\tand tabbed\n"
        << QStringList{"1000|2000|1|0||padded\nand tabbed"};
    // The block is closed when "lost" is reached, and with no time line of its own that line
    // belongs to no block and is dropped.
    QTest::newRow("line of blanks ends the block")
        << "1\n00:00:01,000 --> 00:00:02,000\nA\n   \nlost\n" << QStringList{"1000|2000|1|0||A"};
    // A time line followed directly by an empty line still gives a dialog, one with empty text.
    QTest::newRow("empty text block")
        << "1\n00:00:01,000 --> 00:00:02,000\n\n2\n00:00:03,000 --> 00:00:04,000\nB\n"
        << QStringList{"1000|2000|1|0||", "3000|4000|2|0||B"};
    // Without a time line no block opens, even though index lines are there. That is an empty
    // result and not a failure: read() expects parseDialogs to return true here too.
    QTest::newRow("no time line") << "1\nHello\n\n2\nWorld\n" << QStringList{};
    QTest::newRow("empty text") << "" << QStringList{};
    // Behind an index line an arrow with blanks around it is enough for a time line, whatever its
    // sides hold. Without that index line the words would be text, as in the rows on arrows.
    QTest::newRow("unreadable times count as 0")
        << "1\nabc --> def\nA\n" << QStringList{"0|0|1|0||A"};
    // The digits after the separator are a decimal fraction, not a count of milliseconds: ",5" is
    // 500 and ".25" is 250. Comma and dot are both accepted.
    QTest::newRow("short time forms")
        << "1\n0:0:1,5 --> 00:00:02.25\nA\n" << QStringList{"1500|2250|1|0||A"};
    QTest::newRow("coordinates after the end time are ignored")
        << "1\n00:00:01,000 --> 00:00:02,500  X1:100 X2:200 Y1:50 Y2:80\nA\n" << QStringList{"1000|2500|1|0||A"};
    // The start works out as -1 ms, which drops the block with its text. A start of -1500 is read,
    // as the last row shows.
    QTest::newRow("a side of -1 does not open a block")
        << "1\n00:00:00,-001 --> 00:00:01,000\nA\n\n2\n00:00:03,000 --> 00:00:04,000\nB\n"
        << QStringList{"3000|4000|2|0||B"};
    // A line of well-formed times starts a block even without an index line
    // before it; one with an index line gives its number.
    QTest::newRow("time line without index starts a block")
        << "1\n00:00:01,000 --> 00:00:02,000\nA\n00:00:03,000 --> 00:00:04,000\nB\n"
           "3\n00:00:05,000 --> 00:00:06,000\nC\n00:00:07.5 --> 00:00:08,000 X1:1\nD\n"
        << QStringList{"1000|2000|1|0||A", "3000|4000|1|0||B", "5000|6000|3|0||C", "7500|8000|3|0||D"};
    // "1 --> 2" has digits on both sides, but plain numbers are not well-formed times. The dialog
    // gets number 0 because no index line came before it.
    QTest::newRow("arrow between words stays text")
        << "00:00:01,000 --> 00:00:02,000\nleft --> right\n1 --> 2\n" << QStringList{"1000|2000|0|0||left --> right\n1 --> 2"};
    // 596:31:23,647 is 2147483647 ms, the largest 32-bit int. The longer end time is held at that
    // value instead of wrapping round to a negative one.
    QTest::newRow("hours of three and more digits")
        << "1\n100:00:00,000 --> 100:00:01,000\nA\n\n2\n596:31:23,647 --> 99999999999:00:00,000\nB\n"
        << QStringList{"360000000|360001000|1|0||A", "2147483647|2147483647|2|0||B"};
    // As ffmpeg and other players read it: blanks around the arrow are not
    // needed when both sides are well-formed times.
    QTest::newRow("time line without blanks around the arrow")
        << "1\n00:00:01,000-->00:00:02,000\nA\n\n2\n00:00:03,000 -->00:00:04,000\nB\n\n"
           "3\n00:00:05.000\t-->\t00:00:06,000\nC\n"
        << QStringList{"1000|2000|1|0||A", "3000|4000|2|0||B", "5000|6000|3|0||C"};
    // The 2 counts as an index although the arrow after it has no blanks, because both sides there
    // are times.
    QTest::newRow("blank-less time lines back to back")
        << "1\n00:00:01,000-->00:00:02,000\nA\n2\n00:00:03,000-->00:00:04,000 X1:1\nB\n"
        << QStringList{"1000|2000|1|0||A", "3000|4000|2|0||B"};
    // The 5 stays text as well: "x" is not a time, so the line after the 5 is no time line and the
    // 5 no index.
    QTest::newRow("blank-less arrow between words stays text")
        << "1\n00:00:01,000 --> 00:00:02,000\nleft-->right\n5\nx-->00:00:02,000\n"
        << QStringList{"1000|2000|1|0||left-->right\n5\nx-->00:00:02,000"};
    QTest::newRow("blank-less arrow between words opens no block")
        << "left-->right\nA\n" << QStringList{};
    // The writer's mark before a text line that would read as a timing or
    // index line comes off again; any other leading mark stays.
    QTest::newRow("marked text lines lose their mark")
        << QString::fromUtf8("1\n00:00:01,000 --> 00:00:02,000\n\u206000:00:05,000 --> 00:00:06,000\n"
                             "\u206000:00:07,000-->00:00:08,000\n\u20607\nleft --> right\n\u2060Hello\n")
        << QStringList{QString::fromUtf8("1000|2000|1|0||00:00:05,000 --> 00:00:06,000\n00:00:07,000-->00:00:08,000\n"
                                         "7\nleft --> right\n\u2060Hello")};
    // Both parts carry the sign: -1000 and -500 add up to -1500.
    QTest::newRow("negative times read back")
        << "1\n00:00:-01,-500 --> 00:00:01,000\nA\n" << QStringList{"-1500|1000|1|0||A"};
}

void TestSrtParser::read()
{
    QFETCH(QString, text);
    QFETCH(QStringList, expected);
    SrtParser parser;
    parser.setSubtitleTranslation(kSingleLanguage);
    // The list starts with an old entry to show that parsing replaces the contents. Appending
    // would leave "stale" as a surplus first dialog.
    QList<SubtitleDialog> dialogs{testLine(1, 2, "stale", "stale")};
    QVERIFY(parser.parseDialogs(text, dialogs));
    QCOMPARE(describe(dialogs), expected);
    QVERIFY(parser.parseErrors().isEmpty());
    // The attributes must equal those of a new dialog, since the SRT input has no fields to fill
    // them from.
    for (const SubtitleDialog &dialog : dialogs)
        QCOMPARE(dialog.attributes, SubtitleDialog().attributes);
}

void TestSrtParser::bilingualRead()
{
    // A fresh parser splits for English original and Chinese translation.
    SrtParser parser;
    // The order within a block differs on purpose: the Chinese line comes first in block 1 and
    // second in block 2, yet it must land in translation both times. Block 3 has one language,
    // which leaves translation empty.
    const QString text = QString::fromUtf8(
        "1\n00:00:01,000 --> 00:00:02,000\n{\\b1}你好{\\b0}\nHello\n\n"
        "2\n00:00:03,000 --> 00:00:04,000\nBye\n再见\n\n"
        "3\n00:00:05,000 --> 00:00:06,000\nOnly English\n");
    QList<SubtitleDialog> dialogs;
    QVERIFY(parser.parseDialogs(text, dialogs));
    // The extra parentheses keep the commas of the list from splitting the macro's arguments.
    QCOMPARE(describe(dialogs), (QStringList{
                                    QString::fromUtf8("1000|2000|1|0|{\\b1}你好{\\b0}|Hello"),
                                    QString::fromUtf8("3000|4000|2|0|再见|Bye"),
                                    "5000|6000|3|0||Only English"}));
}

void TestSrtParser::write_data()
{
    QTest::addColumn<QList<SubtitleDialog>>("dialogs");
    QTest::addColumn<bool>("translationFirst");
    QTest::addColumn<QString>("expected");

    // The tagged dialog is second, so it is written as 2 + 10000. The last block ends with a blank
    // line too.
    QTest::newRow("numbering with tag mark")
        << QList<SubtitleDialog>{testLine(1000, 2000, "A"), taggedLine(testLine(3000, 4500, "B"), 1)} << true
        << "1\r\n00:00:01,000 --> 00:00:02,000\r\nA\r\n\r\n"
           "10002\r\n00:00:03,000 --> 00:00:04,500\r\nB\r\n\r\n";
    // After the time line come two line breaks: one for the empty text line, one for the blank
    // line that ends the block.
    QTest::newRow("empty text keeps its lines")
        << QList<SubtitleDialog>{testLine(0, 1, "")} << true
        << "1\r\n00:00:00,000 --> 00:00:00,001\r\n\r\n\r\n";
    QTest::newRow("translation first, multi-line")
        << QList<SubtitleDialog>{testLine(0, 1000, "O", "T1\nT2")} << true
        << "1\r\n00:00:00,000 --> 00:00:01,000\r\nT1\r\nT2\r\nO\r\n\r\n";
    QTest::newRow("original first")
        << QList<SubtitleDialog>{testLine(0, 1000, "O", "T")} << false
        << "1\r\n00:00:00,000 --> 00:00:01,000\r\nO\r\nT\r\n\r\n";
    // The dialog is still written, only its times are raised to 0, so negative times do not
    // survive a save as SRT.
    QTest::newRow("negative times are written as 0")
        << QList<SubtitleDialog>{testLine(-1500, -1, "A")} << true
        << "1\r\n00:00:00,000 --> 00:00:00,000\r\nA\r\n\r\n";
    // 359999999 ms is the last value that fits two digits of hours. One more millisecond widens
    // the field to three digits and does not wrap.
    QTest::newRow("long times")
        << QList<SubtitleDialog>{testLine(359999999, 360000000, "A")} << true
        << "1\r\n99:59:59,999 --> 100:00:00,000\r\nA\r\n\r\n";
    QTest::newRow("no dialogs") << QList<SubtitleDialog>{} << true << "";
    // SRT has no escape: a text line that any reader would take for the
    // next block's timing or index line is written behind a word joiner.
    QTest::newRow("a text line that is a time line")
        << QList<SubtitleDialog>{testLine(0, 1000, "Said at\n  00:00:05,000 --> 00:00:06,000\n"
                                                   "00:00:07,000-->00:00:08,000")}
        << true
        << QString::fromUtf8("1\r\n00:00:00,000 --> 00:00:01,000\r\nSaid at\r\n  \u206000:00:05,000 --> 00:00:06,000\r\n"
                             "\u206000:00:07,000-->00:00:08,000\r\n\r\n");
    // 42 stands directly above an arrow line, and the pair would read as index and time line, so
    // 42 gets the joiner. That makes "left --> right" harmless and it stays unmarked. 7 is
    // followed by a word and needs nothing.
    QTest::newRow("a line of digits before an arrow")
        << QList<SubtitleDialog>{testLine(0, 1000, "Room\n42\nleft --> right\n7\nseven")} << true
        << QString::fromUtf8("1\r\n00:00:00,000 --> 00:00:01,000\r\nRoom\r\n\u206042\r\nleft --> right\r\n7\r\n"
                             "seven\r\n\r\n");
    QTest::newRow("arrows that read as text stay unmarked")
        << QList<SubtitleDialog>{testLine(0, 1000, "left --> right\na-->b")} << true
        << "1\r\n00:00:00,000 --> 00:00:01,000\r\nleft --> right\r\na-->b\r\n\r\n";
    // A blank line would end the block for any reader.
    QTest::newRow("blank lines of the text are left out")
        << QList<SubtitleDialog>{testLine(0, 1000, "O\n\nP", "\nT\n \n")} << true
        << "1\r\n00:00:00,000 --> 00:00:01,000\r\nT\r\nO\r\nP\r\n\r\n";
}

void TestSrtParser::write()
{
    QFETCH(QList<SubtitleDialog>, dialogs);
    QFETCH(bool, translationFirst);
    QFETCH(QString, expected);
    SrtParser parser;
    QCOMPARE(SubtitleTestSupport::outputDialogs(parser, dialogs, translationFirst), expected);
}

void TestSrtParser::roundTripThroughFile()
{
    // Together these cover text in both languages, a tag, override codes and markup, more than a
    // hundred hours, lines that need the joiner, and a text that already begins with a joiner of
    // its own. The last must come back with that joiner still in place.
    QList<SubtitleDialog> dialogs{
        testLine(1000, 2500, "Let's go", QString::fromUtf8("{\\i1}我们走吧{\\i0}")),
        taggedLine(testLine(3000, 4000, "First line\nsecond line", QString::fromUtf8("第一行\n第二行")), 1),
        testLine(5000, 6000, "<i>English only</i>"),
        testLine(3723456, 3723999, "Room 1 2", QString::fromUtf8("好")),
        testLine(360000000, 360001000, "Past a hundred hours"),
        testLine(360002000, 360003000, "Quoted\n00:00:05,000 --> 00:00:06,000\n42\nleft --> right\n00:01:00,000-->00:02:00,000"),
        testLine(360004000, 360005000, QString::fromUtf8("\u206000:00:01,000 --> 00:00:02,000\n\u20609")),
    };
    SubCtx::SubtitleData document;
    document.dialogs = dialogs;
    // Writer and reader are separate parsers, both left with their starting languages. The reader
    // has to split the texts by language again, which is why the pairs are English and Chinese.
    SrtParser writer;
    QString text;
    writer.output(document, text);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("round.srt");
    // The byte order mark is put in front by hand, as the QString from output holds no encoding.
    QVERIFY(writeBytes(path, QByteArray("\xEF\xBB\xBF") + text.toUtf8()));

    SrtParser reader;
    SubCtx::SubtitleData read;
    // Set before reading to show that parse fills in type and dialogs but leaves other entries of
    // the document alone.
    read.scriptInfo.insert("kept", 1);
    QVERIFY(reader.parse(readText(path), read));
    QCOMPARE(read.type, int(SubCtx::Srt));
    QCOMPARE(read.scriptInfo.value("kept").toInt(), 1);
    // Compared before the loop, because a failed QCOMPARE ends the test and so keeps at(i) from
    // running past a shorter list.
    QCOMPARE(read.dialogs.size(), dialogs.size());
    for (int i = 0; i < dialogs.size(); ++i) {
        QCOMPARE(read.dialogs.at(i).start, dialogs.at(i).start);
        QCOMPARE(read.dialogs.at(i).end, dialogs.at(i).end);
        QCOMPARE(read.dialogs.at(i).tag, dialogs.at(i).tag);
        QCOMPARE(read.dialogs.at(i).text.translation, dialogs.at(i).text.translation);
        QCOMPARE(read.dialogs.at(i).text.original, dialogs.at(i).text.original);
    }
    QCOMPARE(read.dialogs.at(1).subIndex, 10002);

    // Writing what was read must give the same text again. If joiners were left in on reading or
    // added twice, a file would change with each save.
    QString again;
    writer.output(read, again);
    QCOMPARE(again, text);
}

// The marks are for other readers as much as for ours: ffmpeg reads the
// written file with every text line in its own cue, and writes back what
// this reader reads as the same lines.
void TestSrtParser::ffmpegKeepsTextLines()
{
    // The second text begins with a time line, so that line sits right below the real one in the
    // file.
    const QList<SubtitleDialog> dialogs{
        testLine(1000, 2000, "Said at\n00:00:05,000 --> 00:00:06,000\n42\nleft --> right"),
        testLine(3000, 4000, "00:00:07,000-->00:00:08,000\n7"),
    };
    SubCtx::SubtitleData document;
    document.dialogs = dialogs;
    SrtParser parser;
    parser.setSubtitleTranslation(kSingleLanguage);
    QString text;
    parser.output(document, text);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(writeBytes(dir.filePath("ours.srt"), text.toUtf8()));
    QProcess ffmpeg;
    // With -v error only errors reach the error stream, which serves as the failure message below.
    // -y lets ffmpeg overwrite without asking.
    ffmpeg.start(ProgramLocator::find(QStringLiteral("ffmpeg")),
                 {"-v", "error", "-i", dir.filePath("ours.srt"), "-f", "srt", "-y", dir.filePath("theirs.srt")});
    // waitForFinished also returns false when the program could not be started, a case the exit
    // code alone would not show.
    QVERIFY2(ffmpeg.waitForFinished(60000) && ffmpeg.exitCode() == 0, ffmpeg.readAllStandardError().constData());

    QList<SubtitleDialog> read;
    QVERIFY(parser.parseDialogs(readText(dir.filePath("theirs.srt")), read));
    QCOMPARE(describe(read), (QStringList{"1000|2000|1|0||Said at\n00:00:05,000 --> 00:00:06,000\n42\nleft --> right",
                                          "3000|4000|2|0||00:00:07,000-->00:00:08,000\n7"}));
}

void TestSrtParser::moreThanTenThousandBlocks_data()
{
    // Positions count from 1 and must be listed in ascending order, because the test collects the
    // tagged ones in file order and compares the lists.
    QTest::addColumn<int>("count");
    QTest::addColumn<QList<int>>("taggedPositions");
    // Another tool's file simply counts on past 10000; none of it is tagged.
    QTest::newRow("ordinary numbering") << 10050 << QList<int>{};
    // Tagged position 1 is numbered 10001, the number an untagged block at position 10001 would
    // have. The two stay apart because a number is compared only with its own position: tagged
    // block 10001 is numbered 20001.
    QTest::newRow("tag marks on both sides of 10000") << 10050 << QList<int>{1, 2, 9999, 10000, 10001, 10002, 10050};
}

void TestSrtParser::moreThanTenThousandBlocks()
{
    QFETCH(int, count);
    QFETCH(QList<int>, taggedPositions);

    // The file as this program writes it: CRLF, the tagged blocks numbered
    // position + 10000.
    QString text;
    for (int position = 1; position <= count; ++position) {
        const int number = taggedPositions.contains(position) ? position + 10000 : position;
        // Block n runs from second n for half a second. The largest value, 10050500 ms, is far
        // within int.
        text += QStringLiteral("%1\r\n%2 --> %3\r\nLine %4\r\n\r\n")
                    .arg(number)
                    .arg(SubCtx::msecsToTimeString(position * 1000, ","),
                         SubCtx::msecsToTimeString(position * 1000 + 500, ","))
                    .arg(position);
    }
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("long.srt");
    QVERIFY(writeBytes(path, text.toUtf8()));

    SrtParser parser;
    parser.setSubtitleTranslation(kSingleLanguage);
    SubCtx::SubtitleData document;
    QVERIFY(parser.parse(readText(path), document));
    QCOMPARE(document.dialogs.size(), count);
    QList<int> tagged;
    for (int i = 0; i < count; ++i) {
        const SubtitleDialog &dialog = document.dialogs.at(i);
        if (dialog.tag != 0)
            tagged.append(i + 1);
        // i counts from 0, so i + 10001 is the position plus 10000. Position 9999 has i = 9998 and
        // number 19999.
        QCOMPARE(dialog.subIndex, dialog.tag != 0 ? i + 10001 : i + 1);
        QCOMPARE(dialog.text.original, QStringLiteral("Line %1").arg(i + 1));
    }
    QCOMPARE(tagged, taggedPositions);

    QString written;
    // Number and tag mark are worked out anew on writing, so equal text shows that a long file
    // passes through load and save unchanged.
    parser.output(document, written);
    QCOMPARE(written, text);
}

void TestSrtParser::mendedFixture()
{
    SrtParser parser;
    parser.setSubtitleTranslation(kSingleLanguage);
    QList<SubtitleDialog> dialogs;
    // The directory macro is joined to the path by the compiler, so it has to be defined as a
    // string literal.
    QVERIFY(parser.parseDialogs(readText(KESTRANE_TEST_DATA "/cue_fixtures/coordinates_after_end.srt"), dialogs));
    QCOMPARE(describe(dialogs), (QStringList{"1000|2500|1|0||Positioned", "3000|4000|2|0||Plain"}));

    // The list still holds the first file's dialogs, which this call must replace.
    QVERIFY(parser.parseDialogs(readText(KESTRANE_TEST_DATA "/cue_fixtures/time_line_without_blanks.srt"), dialogs));
    QCOMPARE(describe(dialogs), (QStringList{"1000|2000|1|0||No blanks", "3000|4500|2|0||One blank",
                                             "5000|6000|3|0||Tabs", "7000|8000|4|0||Back to back"}));
}

void TestSrtParser::interface()
{
    SrtParser parser;
    QCOMPARE(parser.type(), SubCtx::Srt);
    // For SRT the text comes back as it is, with override codes and markup left in.
    QCOMPARE(parser.toPlainSubtitle("{\\b1}x<i>y</i>"), QStringLiteral("{\\b1}x<i>y</i>"));
    QVERIFY(parser.parseErrors().isEmpty());
}

// A core application is enough here, so the test runs without a display. The moc file has to be
// included below because the class with Q_OBJECT is defined in this source file.
QTEST_GUILESS_MAIN(TestSrtParser)
#include "tst_srtparser.moc"
