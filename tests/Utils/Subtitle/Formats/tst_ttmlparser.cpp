/*
 * Checks TtmlParser from single time expressions up to whole documents, then the writer, and then
 * the two together. Table rows hold XML and the lines expected from it, and the reading tests pass
 * them through parse() into a fresh document. Reading is lenient: paragraphs finished before an
 * XML error are kept and the error is listed, so acceptance and error count are checked
 * separately. Writer tests look at the text as XML where they can, so that they depend on
 * structure more than on spelling.
 */
#include "FormatTestFiles.h"
#include "Subtitle/TtmlParser.h"

#include <QDomDocument>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QXmlStreamReader>

using namespace FormatTestFiles;

class TestTtmlParser : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test pairs each test with the slot of the same name ending in _data; a pair must be
    // renamed together or the test loses its rows.
    void times_data();
    void times();
    void documents_data();
    void documents();
    void fixtures_data();
    void fixtures();
    void untrustedDeclarations_data();
    void untrustedDeclarations();
    void errorPositionBehindDeclaration();
    void writtenAttributeOrder();
    void charactersXmlCannotHold_data();
    void charactersXmlCannotHold();
    void appendsToExistingLines();
    void writtenLayout();
    void roundTrip();
    void bilingualRoundTrip_data();
    void bilingualRoundTrip();

private:
    // Holds the files the tests write and is removed with the test object. Names are reused from
    // row to row, so nothing may rely on the content of an earlier row.
    QTemporaryDir m_dir;
};

void TestTtmlParser::times_data()
{
    QTest::addColumn<QString>("rates");
    QTest::addColumn<QString>("expression");
    QTest::addColumn<int>("msecs");

    const QString none;
    // Attribute text that times() puts straight into the tt tag, hence the leading blank.
    const QString pal = QStringLiteral(" ttp:frameRate=\"25\" ttp:tickRate=\"1000\"");
    const QString zero = QStringLiteral(" ttp:frameRate=\"0\" ttp:tickRate=\"0\"");
    const QString junk = QStringLiteral(" ttp:frameRate=\"fast\" ttp:tickRate=\"1e3\"");

    QTest::newRow("fraction of one digit") << none << "00:00:01.5" << 1500;
    QTest::newRow("fraction of two digits") << none << "00:00:01.50" << 1500;
    QTest::newRow("fraction of three digits") << none << "01:02:03.456" << 3723456;
    // Digits after the third are dropped, not rounded.
    QTest::newRow("digits past the millisecond cut") << none << "00:00:01.5009" << 1500;
    QTest::newRow("clock without fraction") << none << "01:02:03" << 3723000;
    QTest::newRow("24 hours and more") << none << "25:00:00.250" << 90000250;
    // A field out of range makes the whole expression 0; 60 minutes are not carried over into an
    // hour.
    QTest::newRow("minutes out of range") << none << "00:60:00.000" << 0;
    QTest::newRow("seconds out of range") << none << "00:00:75" << 0;
    QTest::newRow("blanks around") << none << " 00:00:02.000 " << 2000;
    QTest::newRow("frames at the default 24") << none << "00:00:00:12" << 500;
    QTest::newRow("frames at 25") << pal << "00:00:01:12" << 1480;
    // 10 / 30 of a second is 333.33 ms, and the rest is cut.
    QTest::newRow("frames of a third of a second at 30")
        << QStringLiteral(" ttp:frameRate=\"30\"") << "00:00:00:10" << 333;
    // Frames run from 0 to 24 at this rate, so frame 25 is no valid time. The result is 0 and not
    // the 1000 ms of the seconds field.
    QTest::newRow("frame count at the rate") << pal << "00:00:01:25" << 0;
    // A rate of 0 must be caught before the division; the result is 0 even though the seconds
    // field alone would give 1000.
    QTest::newRow("frames at rate 0") << zero << "00:00:01:12" << 0;
    QTest::newRow("frames at a rate that is no number") << junk << "00:00:01:12" << 0;
    QTest::newRow("offset seconds") << none << "1.5s" << 1500;
    // 1.001 has no exact binary form, so a floating point product can land just under 1001 and be
    // cut to 1000. The decimal digits have to be used exactly.
    QTest::newRow("offset seconds exact decimal") << none << "1.001s" << 1001;
    QTest::newRow("offset milliseconds") << none << "100ms" << 100;
    QTest::newRow("offset hours") << none << "2h" << 7200000;
    QTest::newRow("offset minutes") << none << "1.25m" << 75000;
    QTest::newRow("offset frames") << pal << "30f" << 1200;
    QTest::newRow("offset frames at the default 24") << none << "36f" << 1500;
    QTest::newRow("offset frames at rate 0") << zero << "30f" << 0;
    // A multiplier of 1000/1001 makes 30 frames per second 29.97.
    const QString ntsc = QStringLiteral(" ttp:frameRate=\"30\" ttp:frameRateMultiplier=\"1000 1001\"");
    // 3003 frames at 30 * 1000 / 1001 per second last 100.2001 s. The rows below, where the
    // multiplier is ignored, give 3003 / 30 = 100.1 s.
    QTest::newRow("offset frames with a multiplier") << ntsc << "3003f" << 100200;
    // 29 frames at 29.97 last 967.6 ms; at a plain 30 they would last 966.7 ms and give 10966, so
    // the row tells the two rates apart.
    QTest::newRow("clock frames with a multiplier") << ntsc << "00:00:10:29" << 10967;
    QTest::newRow("multiplier leaves clock seconds alone") << ntsc << "00:01:00.000" << 60000;
    QTest::newRow("multiplier of one part is ignored")
        << QStringLiteral(" ttp:frameRate=\"30\" ttp:frameRateMultiplier=\"1000\"") << "3003f" << 100100;
    QTest::newRow("multiplier of zero is ignored")
        << QStringLiteral(" ttp:frameRate=\"30\" ttp:frameRateMultiplier=\"0 1001\"") << "3003f" << 100100;
    // Without ttp:tickRate a tick is a frame at the effective frame rate
    // when ttp:frameRate is given, and a second otherwise.
    QTest::newRow("ticks without any rate") << none << "10t" << 10000;
    QTest::newRow("ticks at the frame rate") << QStringLiteral(" ttp:frameRate=\"25\"") << "50t" << 2000;
    // 30 ticks at 29.97 per second last 1.001 s, so a tick follows the multiplied rate and not the
    // bare ttp:frameRate.
    QTest::newRow("ticks at the frame rate with a multiplier") << ntsc << "30t" << 1001;
    QTest::newRow("ticks at a rate of ten million") << QStringLiteral(" ttp:tickRate=\"10000000\"") << "10000000t"
                                                    << 1000;
    QTest::newRow("ticks at 1000 per second") << pal << "10t" << 10;
    QTest::newRow("fractional ticks") << pal << "1500.9t" << 1500;
    QTest::newRow("ticks at rate 0") << zero << "10t" << 0;
    // The tick rate here is 1e3. Exponent notation is not accepted as a number, so the result is 0
    // and not 10 ms.
    QTest::newRow("ticks at a rate that is no number") << junk << "10t" << 0;
    // 1000 hours are 3,600,000,000 ms and an int ends at 2,147,483,647. Such a time becomes 0
    // instead of wrapping round.
    QTest::newRow("beyond the int range") << none << "1000h" << 0;
    QTest::newRow("huge tick count") << none << "99999999999999999999999t" << 0;
    QTest::newRow("negative offset") << none << "-1s" << 0;
    QTest::newRow("unknown metric") << none << "5x" << 0;
    QTest::newRow("metric alone") << none << "s" << 0;
    QTest::newRow("two fields") << none << "01:02" << 0;
    QTest::newRow("empty") << none << "" << 0;
}

void TestTtmlParser::times()
{
    QFETCH(QString, rates);
    QFETCH(QString, expression);
    QFETCH(int, msecs);

    // The ttp prefix is left undeclared, and the rates must be read all the same. Both values go
    // in with one arg() call, so a percent sign in one is not taken for a placeholder, and
    // escaping keeps the expression inside its quotes.
    const QString xml = QStringLiteral("<tt%1><body><div><p begin=\"%2\" end=\"%2\">x</p></div></body></tt>")
                            .arg(rates, expression.toHtmlEscaped());
    TtmlParser parser;
    SubCtx::SubtitleData document;
    QVERIFY(parser.parse(writeAndRead(m_dir, QStringLiteral("time.ttml"), xml.toUtf8()), document));
    QCOMPARE(document.dialogs.size(), 1);
    QCOMPARE(document.dialogs.at(0).start, msecs);
    QCOMPARE(document.dialogs.at(0).end, msecs);
    // Called after parse() on purpose: the parser still holds the frame and tick rates of the
    // document just read, and the expression depends on them.
    QCOMPARE(parser.parseTtmlTime(expression), msecs);
}

// The columns are the XML, the result of parse(), the lines and the number of XML errors. A
// document can be accepted with an error, when it breaks off after usable paragraphs, or refused
// without one, when it is sound XML but has no usable body.
void TestTtmlParser::documents_data()
{
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QStringList>("dialogs");
    QTest::addColumn<int>("errorCount");

    // Clock, frame, offset and tick times in one file at 25 per second: 4 s and 12 frames is 4480,
    // 150f is 6000 and 25t is 1000. An end ahead of its begin, as in 2500|100, is passed on as it
    // stands.
    QTest::newRow("nested divs, spans and styles") << QByteArray(R"(<?xml version="1.0" encoding="utf-8"?>
<tt xmlns="http://www.w3.org/ns/ttml" xmlns:tts="http://www.w3.org/ns/ttml#styling" xmlns:ttp="http://www.w3.org/ns/ttml#parameter" ttp:frameRate="25" xml:lang="en">
  <head>
    <styling><style xml:id="s1" tts:color="white"/><style xml:id="it" tts:fontStyle="italic"/></styling>
    <layout><region xml:id="bottom" tts:origin="10% 80%"/></layout>
  </head>
  <body region="bottom" style="s1">
    <div xml:lang="en">
      <p begin="00:00:01.000" end="00:00:02.500">First <span style="it">line</span></p>
      <p begin="2.5s" end="100ms">Second<br/>line</p>
      <div>
        <p begin="00:00:04:12" end="00:00:05:00"><span tts:color="yellow">Nested</span> <span>div</span></p>
      </div>
    </div>
    <div>
      <p begin="150f" end="25t">Second div</p>
    </div>
  </body>
</tt>
)") << true
    << QStringList{"1000|2500|First line|", "2500|100|Second/line|", "4480|5000|Nested div|",
                   "6000|1000|Second div|"}
    << 0;

    QTest::newRow("paragraphs directly under the body")
        << QByteArray("<tt><body><p begin=\"1s\" end=\"2s\">One</p><p begin=\"3s\" end=\"4s\">Two</p></body></tt>")
        << true << QStringList{"1000|2000|One|", "3000|4000|Two|"} << 0;
    // A missing end is reported as 0 when no parent gives one.
    QTest::newRow("comment and stray text are no lines")
        << QByteArray("<tt><body><div><!-- note --><p begin=\"1s\">A</p>stray<?pi x?></div></body></tt>")
        << true << QStringList{"1000|0|A|"} << 0;
    // Blanks next to a br are dropped along with those at the edges, so the indentation leaves no
    // trace in either line.
    QTest::newRow("indented paragraph text") << QByteArray(R"(<tt><body><div>
        <p begin="1s" end="2s">
            Hello
            <br/>
            World
        </p>
    </div></body></tt>)") << true << QStringList{"1000|2000|Hello/World|"} << 0;
    // Line feeds and runs of blanks in the source are one blank; only br
    // elements break lines, unless xml:space is "preserve".
    QTest::newRow("line feed inside a text is a blank")
        << QByteArray("<tt><body><div><p>one\ntwo</p></div></body></tt>") << true
        << QStringList{"0|0|one two|"} << 0;
    QTest::newRow("line feeds between spans are blanks")
        << QByteArray("<tt><body><div><p>\n  <span>Hello</span>\n  <span>world</span>\n</p></div></body></tt>") << true
        << QStringList{"0|0|Hello world|"} << 0;
    // Folding works across element borders: the blank in the span and the one after it become one.
    // The ideographic space U+3000 is text and stays.
    QTest::newRow("runs of blanks fold to one")
        << QByteArray("<tt><body><div><p>a  \t b<span> </span> c\u3000d</p></div></body></tt>") << true
        << QStringList{QString::fromUtf8("0|0|a b c\u3000d|")} << 0;
    // Under preserve a line feed in the source does break the line, and both blanks remain.
    QTest::newRow("xml:space preserve keeps line feeds and blanks")
        << QByteArray("<tt><body><div><p xml:space=\"preserve\">one\ntwo  three</p></div></body></tt>") << true
        << QStringList{"0|0|one/two  three|"} << 0;
    QTest::newRow("xml:space inherited, and set back to default")
        << QByteArray("<tt xml:space=\"preserve\"><body><div><p>a\nb</p><p xml:space=\"default\">c\nd</p></div>"
                      "</body></tt>")
        << true << QStringList{"0|0|a/b|", "0|0|c d|"} << 0;
    // The upper case BR breaks the line as well.
    QTest::newRow("two breaks keep the empty line between")
        << QByteArray("<tt><body><div><p>a<br/><br/>b<BR/>c</p></div></body></tt>") << true
        << QStringList{"0|0|a//b/c|"} << 0;
    QTest::newRow("blank between spans stays")
        << QByteArray("<tt><body><div><p><span>a</span> <span>b</span></p></div></body></tt>") << true
        << QStringList{"0|0|a b|"} << 0;
    QTest::newRow("CDATA and character references")
        << QByteArray("<tt><body><div><p><![CDATA[1 < 2]]> &amp; &#x4E2D;</p></div></body></tt>") << true
        << QStringList{QString::fromUtf8("0|0|1 < 2 & \xE4\xB8\xAD|")} << 0;
    // The text reaches the parser already decoded, so the declared ISO-8859-1 must not lead to a
    // second decoding that would spoil the accented letter.
    QTest::newRow("encoding declaration of an already decoded text")
        << QByteArray("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><tt><body><div><p>caf\xC3\xA9</p></div></body></tt>")
        << true << QStringList{QString::fromUtf8("0|0|caf\xC3\xA9|")} << 0;
    // The reference &#x32; is the digit 2, so the end reads 2s; references have to be resolved
    // before the time is parsed.
    QTest::newRow("single quotes and references in attributes")
        << QByteArray("<tt><body><div><p begin='00:00:01.000' end=\"&#x32;s\">x</p></div></body></tt>") << true
        << QStringList{"1000|2000|x|"} << 0;
    QTest::newRow("carriage returns are blanks")
        << QByteArray("<tt><body><div><p>one\rtwo\r\nthree</p></div></body></tt>") << true
        << QStringList{"0|0|one two three|"} << 0;
    // "dur" gives the end where "end" is absent; with both, the earlier.
    QTest::newRow("dur gives the end")
        << QByteArray("<tt><body><div><p begin=\"1s\" dur=\"2s\">a</p><p begin=\"1s\" end=\"5s\" dur=\"2s\">b</p>"
                      "<p begin=\"1s\" end=\"2s\" dur=\"5s\">c</p><p dur=\"500ms\">d</p></div></body></tt>")
        << true << QStringList{"1000|3000|a|", "1000|3000|b|", "1000|2000|c|", "0|500|d|"} << 0;
    // A parent's begin offsets its children; its end ends them.
    QTest::newRow("a div's begin offsets its paragraphs")
        << QByteArray("<tt><body><div begin=\"10s\"><p begin=\"1s\" end=\"2s\">A</p>"
                      "<div begin=\"00:01:00.000\"><p begin=\"1s\" dur=\"1s\">B</p></div>"
                      "<p end=\"3s\">C</p></div></body></tt>")
        << true << QStringList{"11000|12000|A|", "71000|72000|B|", "10000|13000|C|"} << 0;
    // The div runs from 1 + 1 = 2 s to 1 + 3 = 4 s. A would end at 2 + 5 = 7 s and is cut to 4, B
    // has no end and takes 4, and C would end at 9 + 5 = 14 s and is cut to the body's 10.
    QTest::newRow("a parent's end ends its paragraphs")
        << QByteArray("<tt><body begin=\"1s\" end=\"10s\"><div begin=\"1s\" end=\"3s\"><p begin=\"1s\" end=\"5s\">A</p>"
                      "<p begin=\"0.5s\">B</p></div><p begin=\"8s\" dur=\"5s\">C</p></body></tt>")
        << true << QStringList{"3000|4000|A|", "2500|4000|B|", "9000|10000|C|"} << 0;
    // Elements are TTML's by namespace, under any prefix; files without
    // namespaces are read too.
    QTest::newRow("prefixes of one's own choosing")
        << QByteArray("<x:tt xmlns:x=\"http://www.w3.org/ns/ttml\" xmlns:r=\"http://www.w3.org/ns/ttml#parameter\" "
                      "r:frameRate=\"25\"><x:body><x:div><x:p begin=\"00:00:01:12\">A<x:br/>B</x:p></x:div></x:body></x:tt>")
        << true << QStringList{"1480|0|A/B|"} << 0;
    QTest::newRow("namespace of the DFXP drafts")
        << QByteArray("<tt xmlns=\"http://www.w3.org/2006/10/ttaf1\" xmlns:ttp=\"http://www.w3.org/2006/10/ttaf1#parameter\" "
                      "ttp:frameRate=\"25\"><body><div><p begin=\"00:00:01:12\" end=\"2s\">A</p></div></body></tt>")
        << true << QStringList{"1480|2000|A|"} << 0;
    // The q:frameRate belongs to a foreign namespace, so the default 24 applies and 12 frames give
    // 500 ms. The foreign br breaks no line and the text of the foreign span is left out, hence
    // AB.
    QTest::newRow("elements of another namespace are not TTML's")
        << QByteArray("<tt xmlns:h=\"http://www.w3.org/1999/xhtml\" xmlns:q=\"urn:other\" q:frameRate=\"25\"><body><div>"
                      "<h:p>x</h:p><p begin=\"00:00:01:12\">A<h:span>hidden</h:span><h:br/>B</p></div></body></tt>")
        << true << QStringList{"1500|0|AB|"} << 0;
    QTest::newRow("a body of another namespace is no body")
        << QByteArray("<tt xmlns:h=\"http://www.w3.org/1999/xhtml\"><h:body><div><p>x</p></div></h:body></tt>")
        << false << QStringList{} << 0;
    QTest::newRow("an undeclared prefix is an XML fault")
        << QByteArray("<tt><body><div><p>a</p><zz:p>b</zz:p></div></body></tt>") << true << QStringList{"0|0|a|"}
        << 1;
    // The paragraph in which the error falls is not finished and so is dropped, while the one
    // before it stays. The paragraph after it is not reached.
    QTest::newRow("mismatched end tag stops reading")
        << QByteArray("<tt><body><div><p>a</p><p>b</span></p><p>c</p></div></body></tt>") << true
        << QStringList{"0|0|a|"} << 1;
    QTest::newRow("reference to no character stops reading")
        << QByteArray("<tt><body><div><p>a</p><p>&#0;</p><p>c</p></div></body></tt>") << true
        << QStringList{"0|0|a|"} << 1;
    QTest::newRow("attribute without quotes stops reading")
        << QByteArray("<tt><body><div><p>a</p><p begin=1s>b</p></div></body></tt>") << true
        << QStringList{"0|0|a|"} << 1;
    // Metadata and animation are never lines, not even their text.
    QTest::newRow("metadata in the body, the div and the paragraph")
        << QByteArray("<tt xmlns:ttm=\"http://www.w3.org/ns/ttml#metadata\"><body><metadata><ttm:title>Film</ttm:title>"
                      "</metadata><div><metadata><ttm:desc>Reel 1</ttm:desc></metadata>"
                      "<p begin=\"1s\" end=\"2s\">A<metadata><ttm:agent>x</ttm:agent></metadata>"
                      "<set tts:color=\"red\"/> <span>B</span></p><br/><region/></div></body></tt>")
        << true << QStringList{"1000|2000|A B|"} << 0;
    QTest::newRow("body holding only metadata")
        << QByteArray("<tt><body><metadata>note</metadata></body></tt>") << false << QStringList{} << 0;
    // A paragraph without text is still a line, so its times are not lost.
    QTest::newRow("empty paragraph") << QByteArray("<tt><body><div><p begin=\"1s\"/></div></body></tt>")
                                     << true << QStringList{"1000|0||"} << 0;
    // An empty div is enough for the document to be accepted, though it yields no lines. An empty
    // body, as in the next row, is not.
    QTest::newRow("empty div") << QByteArray("<tt><body><div/></body></tt>") << true << QStringList{} << 0;
    QTest::newRow("empty body") << QByteArray("<tt><head/><body/></tt>") << false << QStringList{} << 0;
    QTest::newRow("no body") << QByteArray("<tt><head/><div><p>x</p></div></tt>") << false << QStringList{}
                             << 0;
    // Only a body directly under the root counts.
    QTest::newRow("body nested deeper is not the body")
        << QByteArray("<tt><head><body><div><p>x</p></div></body></head></tt>") << false << QStringList{}
        << 0;
    QTest::newRow("not XML") << QByteArray("1\n00:00:01,000 --> 00:00:02,000\nHi\n") << false
                             << QStringList{} << 1;
    QTest::newRow("empty text") << QByteArray() << false << QStringList{} << 1;
    // The cut falls inside the second paragraph, so "Half" is given up and "Done" is kept, with
    // the one error listed.
    QTest::newRow("cut off file keeps the finished paragraphs")
        << QByteArray("<tt><body><div><p begin=\"1s\">Done</p><p begin=\"2s\">Half") << true
        << QStringList{"1000|0|Done|"} << 1;
}

void TestTtmlParser::documents()
{
    QFETCH(QByteArray, xml);
    QFETCH(bool, accepted);
    QFETCH(QStringList, dialogs);
    QFETCH(int, errorCount);

    TtmlParser parser;
    parser.setSubtitleTranslation(singleLanguage());
    SubCtx::SubtitleData document;
    QCOMPARE(parser.parse(writeAndRead(m_dir, QStringLiteral("doc.ttml"), xml), document), accepted);
    // The type is expected even for documents that are refused, so it does not depend on the
    // outcome of the read.
    QCOMPARE(document.type, int(SubCtx::Ttml));
    QCOMPARE(describe(document.dialogs), dialogs);
    QCOMPARE(parser.parseErrors().size(), errorCount);
    // Each reported error must carry the XML code; the rows without errors pass through here with
    // nothing to check.
    for (const SubCtx::ParseError &error : parser.parseErrors())
        QCOMPARE(error.code, TtmlParser::XmlErrorCode);
}

void TestTtmlParser::fixtures_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("dialogs");
    QTest::newRow("namespace prefixes") << "namespace_prefixes.ttml"
                                        << QStringList{"1000|2000|One/Two|", "3000|4500|Three words|"};
    // The expected lines stand in document order: the last one starts at 19000, well before the
    // one above it, and is not sorted forward.
    QTest::newRow("time containment")
        << "time_containment.ttml"
        << QStringList{"16000|17000|Fifteen seconds after the start|", "18000|19500|A duration|",
                       "27000|30000|Cut at the end of its div|", "29000|30000|No end: the div's|",
                       "19000|20000|Ticks at the frame rate|"};
}

void TestTtmlParser::fixtures()
{
    QFETCH(QString, file);
    QFETCH(QStringList, dialogs);
    // The data directory macro is a string literal and is joined to the path at compile time.
    QFile source(QStringLiteral(KESTRANE_TEST_DATA "/ttml_fixtures/") + file);
    QVERIFY(source.open(QIODevice::ReadOnly));
    TtmlParser parser;
    parser.setSubtitleTranslation(singleLanguage());
    SubCtx::SubtitleData document;
    QVERIFY(parser.parse(QString::fromUtf8(source.readAll()), document));
    QVERIFY(parser.parseErrors().isEmpty());
    QCOMPARE(describe(document.dialogs), dialogs);
}

void TestTtmlParser::untrustedDeclarations_data()
{
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<QStringList>("dialogs");

    // The outside file exists, so a reader that fetched it would show it.
    const QString secret = m_dir.filePath(QStringLiteral("secret.txt"));
    QFile file(secret);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("SECRET");
    // Closing writes out the buffered bytes, so the file has its content before any row points at
    // it.
    file.close();

    // Even a harmless declared entity is not expanded. Its reference vanishes, and the blank after
    // it is then at the edge of the text and is trimmed.
    QTest::newRow("internal entity") << QByteArray(R"(<?xml version="1.0"?>
<!DOCTYPE tt [ <!ENTITY hi "Hello"> ]>
<tt><body><div><p>&hi; there</p></div></body></tt>)") << QStringList{"0|0|there|"};
    QTest::newRow("external entity")
        << (QByteArray("<!DOCTYPE tt [<!ENTITY x SYSTEM \"file://") + secret.toUtf8()
            + "\">]><tt><body><div><p>a&x;b</p></div></body></tt>")
        << QStringList{"0|0|ab|"};
    // The document names an outside DTD and must read as if it had none.
    QTest::newRow("external DTD") << (QByteArray("<!DOCTYPE tt SYSTEM \"") + secret.toUtf8()
                                      + "\"><tt><body><div><p>kept</p></div></body></tt>")
                                  << QStringList{"0|0|kept|"};
    // Each entity from l1 to l9 holds ten references to the one before, so l9 stands for a billion
    // copies of l0. Reading stays quick only if nothing is expanded.
    QByteArray laughs = "<!DOCTYPE tt [<!ENTITY l0 \"lollollollollollollollollollol\">";
    for (int i = 1; i < 10; ++i) {
        laughs += "<!ENTITY l" + QByteArray::number(i) + " \"";
        for (int j = 0; j < 10; ++j)
            laughs += "&l" + QByteArray::number(i - 1) + ";";
        laughs += "\">";
    }
    laughs += "]><tt><body><div><p>&l9;</p><p>after</p></div></body></tt>";
    QTest::newRow("nested entities") << laughs << QStringList{"0|0||", "0|0|after|"};
    QByteArray defaultLaughs = laughs;
    // The text holds "]>" only once, at the end of the declaration, so the attribute default goes
    // in just there. With it l9 would apply to every p, and no lines are expected at all.
    defaultLaughs.replace("]>", "<!ATTLIST p begin CDATA \"&l9;\">]>");
    QTest::newRow("nested entities in an attribute default") << defaultLaughs << QStringList{};
    QByteArray attributeLaughs = laughs;
    // References vanish from attribute values as well, which leaves 1s and 2s as the times and x
    // as the text.
    attributeLaughs.replace("<p>&l9;</p>", "<p begin=\"&l9;1s\" end=\"2&l9;s\">x&l9;</p>");
    QTest::newRow("nested entities in attributes")
        << attributeLaughs << QStringList{"1000|2000|x|", "0|0|after|"};
    QByteArray laidOutLaughs = laughs;
    // Puts a "]>" inside a comment and inside a processing instruction ahead of each entity.
    // Neither may be taken for the end of the declaration, or the entities after it would be left
    // standing in front of the root.
    laidOutLaughs.replace("<!ENTITY", "\r\n  <!-- ]> --><?pi ]>?>\r<!ENTITY");
    QTest::newRow("nested entities with comments and CR LF line ends")
        << laidOutLaughs << QStringList{"0|0||", "0|0|after|"};
    QTest::newRow("external entity in an attribute")
        << (QByteArray("<!DOCTYPE tt [<!ENTITY x SYSTEM \"") + secret.toUtf8()
            + "\">]><tt><body><div><p begin=\"&x;3s\">&x;</p></div></body></tt>")
        << QStringList{"3000|0||"};
    // The external parameter entity must not be fetched, and z, which exists only inside the value
    // of q, stays undeclared. Its reference disappears like the others.
    QTest::newRow("parameter entities")
        << (QByteArray("<!DOCTYPE tt [<!ENTITY % p SYSTEM \"") + secret.toUtf8()
            + "\"> %p; <!ENTITY % q \"<!ENTITY z 'zz'>\"> %q;]><tt><body><div><p>&z;a</p></div></body></tt>")
        << QStringList{"0|0|a|"};
    QTest::newRow("byte order mark ahead of the declaration")
        << QByteArray("\xEF\xBB\xBF<!DOCTYPE tt [<!ENTITY a \"A\">]><tt><body><div><p>&a;b</p></div></body></tt>")
        << QStringList{"0|0|b|"};
    // The opening characters of a declaration appear in a comment ahead of the real one and again
    // inside a quoted value. Neither is a declaration.
    QTest::newRow("declaration text inside an entity value")
        << QByteArray("<!-- <!DOCTYPE --><!DOCTYPE tt [<!ENTITY a \"<!DOCTYPE x>\">]><tt><body><div><p>&a;c</p></div></body></tt>")
        << QStringList{"0|0|c|"};
    // The quoted value holds "]>" and a lone single quote, so the end can be found only by
    // tracking which kind of quote is open.
    QTest::newRow("declaration with quotes, brackets and comments")
        << QByteArray("<!-- lead --><!DOCTYPE tt [ <!-- ]> --> <!ENTITY a \"]>'\"> ]><tt><body><div><p>&a;z</p></div></body></tt>")
        << QStringList{"0|0|z|"};
    // The reference is dropped and reading goes on; the second paragraph shows that it does not
    // count as the end of the document.
    QTest::newRow("undeclared entity") << QByteArray("<tt><body><div><p>a&nbsp;b</p><p>c</p></div></body></tt>")
                                       << QStringList{"0|0|ab|", "0|0|c|"};
    // With no end to the declaration, the markup after it belongs to the declaration, so there is
    // no paragraph to find.
    QTest::newRow("unterminated declaration")
        << QByteArray("<!DOCTYPE tt [ <!ENTITY a \"x\"> <tt><body><div><p>x</p></div></body></tt>")
        << QStringList{};
}

void TestTtmlParser::untrustedDeclarations()
{
    QFETCH(QByteArray, xml);
    QFETCH(QStringList, dialogs);

    TtmlParser parser;
    parser.setSubtitleTranslation(singleLanguage());
    SubCtx::SubtitleData document;
    QElapsedTimer timer;
    timer.start();
    // The result is left unchecked because the rows differ in it: some documents yield lines and
    // some none.
    parser.parse(writeAndRead(m_dir, QStringLiteral("untrusted.ttml"), xml), document);
    // The limit is wide for a small file on a slow machine, yet far below the time that expanding
    // a billion copies would need.
    QVERIFY2(timer.elapsed() < 2000, "a declaration must not make reading slow");
    QCOMPARE(describe(document.dialogs), dialogs);
    // Looks for the file's content on its own account, so a row whose expected lines were changed
    // carelessly would still be caught.
    for (const SubCtx::SubtitleDialog &dialog : document.dialogs)
        QVERIFY(!dialog.text.original.contains(QLatin1String("SECRET")));
}

// The declaration is blanked before the real read; faults behind it must
// still be placed on their own line and column.
void TestTtmlParser::errorPositionBehindDeclaration()
{
    const QByteArray xml = "<?xml version=\"1.0\"?>\r\n<!DOCTYPE tt [\r\n  <!ENTITY a \"x\">\r\n]>\r\n"
                           "<tt><body><div><p>a</p>\r\n<p>b</q></p></div></body></tt>";
    TtmlParser parser;
    parser.setSubtitleTranslation(singleLanguage());
    SubCtx::SubtitleData document;
    QVERIFY(parser.parse(writeAndRead(m_dir, QStringLiteral("position.ttml"), xml), document));
    QCOMPARE(describe(document.dialogs), QStringList{"0|0|a|"});
    QCOMPARE(parser.parseErrors().size(), 1);
    QCOMPARE(parser.parseErrors().at(0).code, TtmlParser::XmlErrorCode);
    QVERIFY2(parser.parseErrors().at(0).line.startsWith(QLatin1String("6:")),
             qPrintable(parser.parseErrors().at(0).line));
}

void TestTtmlParser::appendsToExistingLines()
{
    SubCtx::SubtitleData document;
    document.scriptInfo.insert(QStringLiteral("Title"), QStringLiteral("kept"));
    SubCtx::SubtitleDialog earlier;
    earlier.text.original = QStringLiteral("earlier");
    // Present before the read and expected first afterwards: parse() adds its lines behind those
    // already in the document and leaves the script info as it was.
    document.dialogs.append(earlier);

    TtmlParser parser;
    parser.setSubtitleTranslation(singleLanguage());
    QVERIFY(parser.parse(QStringLiteral("<tt><body><div><p begin=\"1s\">new</p></div></body></tt>"), document));
    QCOMPARE(describe(document.dialogs), (QStringList{"0|0|earlier|", "1000|0|new|"}));
    QCOMPARE(document.scriptInfo.value(QStringLiteral("Title")).toString(), QStringLiteral("kept"));
}

void TestTtmlParser::writtenLayout()
{
    SubCtx::SubtitleData document;
    SubCtx::SubtitleDialog first;
    first.start = 1000;
    first.end = 90061001; // 25:01:01.001
    first.text.translation = QStringLiteral("Translation");
    first.text.original = QStringLiteral("Original");
    SubCtx::SubtitleDialog second;
    second.start = -5; // written as 0, as the other writers do
    second.end = 0;
    second.text.original = QStringLiteral("<b> & \"q\"");
    document.dialogs = {first, second};

    TtmlParser parser;
    QString text;
    parser.output(document, text);
    // The dots around the version and the encoding accept either kind of quote, since XML allows
    // both. The caret makes sure nothing comes ahead of the declaration.
    QVERIFY(text.contains(QRegularExpression(QStringLiteral("^<\\?xml version=.1\\.0. encoding=.utf-8.\\?>\n<tt "))));

    QDomDocument dom;
    // Read without namespace processing, so the attribute is found below under its full name
    // xml:id.
    QVERIFY(dom.setContent(text));
    const QDomElement body = dom.documentElement().firstChildElement(QStringLiteral("body"));
    QCOMPARE(body.attribute(QStringLiteral("region")), QStringLiteral("bottom"));
    const QDomElement div = body.firstChildElement(QStringLiteral("div"));
    const QDomNodeList paragraphs = div.elementsByTagName(QStringLiteral("p"));
    QCOMPARE(paragraphs.size(), 2);

    const QDomElement p1 = paragraphs.at(0).toElement();
    QCOMPARE(p1.attribute(QStringLiteral("xml:id")), QStringLiteral("p1"));
    QCOMPARE(p1.attribute(QStringLiteral("begin")), QStringLiteral("00:00:01.000"));
    QCOMPARE(p1.attribute(QStringLiteral("end")), QStringLiteral("25:01:01.001"));
    const QDomNodeList parts = p1.childNodes();
    // Exactly text, br and text: indentation inside the paragraph would show up as part of a text
    // node and would be read back as blanks.
    QCOMPARE(parts.size(), 3);
    QCOMPARE(parts.at(0).toText().data(), QStringLiteral("Translation"));
    QCOMPARE(parts.at(1).toElement().tagName(), QStringLiteral("br"));
    QCOMPARE(parts.at(2).toText().data(), QStringLiteral("Original"));

    const QDomElement p2 = paragraphs.at(1).toElement();
    QCOMPARE(p2.attribute(QStringLiteral("xml:id")), QStringLiteral("p2"));
    QCOMPARE(p2.attribute(QStringLiteral("begin")), QStringLiteral("00:00:00.000"));
    QCOMPARE(p2.attribute(QStringLiteral("end")), QStringLiteral("00:00:00.000"));
    QCOMPARE(p2.text(), QStringLiteral("<b> & \"q\""));
    // The DOM has already resolved the references, so the escaping itself has to be checked in the
    // raw text.
    QVERIFY(text.contains(QStringLiteral("&lt;b&gt; &amp;")));

    // Four blanks per level, as the template is laid out.
    QVERIFY(text.contains(QRegularExpression(QStringLiteral("\n        <div>\n            <p "))));

    // With no dialogs the div stays in place as an empty element.
    SubCtx::SubtitleData empty;
    parser.output(empty, text);
    QVERIFY(text.contains(QStringLiteral("<div/>")));
}

// Every element is written with its attributes in one order: the
// template's own for its elements, begin, end and xml:id for paragraphs.
void TestTtmlParser::writtenAttributeOrder()
{
    // Gives one string per start element, its name followed by its attribute names in document
    // order. Two files can then be compared without regard to values or layout.
    const auto attributeOrders = [](const QString &xml) {
        QStringList orders;
        QXmlStreamReader reader(xml);
        // With namespace processing on, the xmlns declarations would not be listed among the
        // attributes, and their order could not be checked.
        reader.setNamespaceProcessing(false);
        while (!reader.atEnd()) {
            if (reader.readNext() != QXmlStreamReader::StartElement)
                continue;
            QStringList names{reader.qualifiedName().toString()};
            for (const QXmlStreamAttribute &attribute : reader.attributes())
                names.append(attribute.qualifiedName().toString());
            orders.append(names.join(QLatin1Char(' ')));
        }
        return orders;
    };

    SubCtx::SubtitleData document;
    SubCtx::SubtitleDialog dialog;
    dialog.start = 1000;
    dialog.end = 2000;
    dialog.text.original = QStringLiteral("x");
    document.dialogs = {dialog, dialog};
    TtmlParser parser;
    QString text;
    parser.output(document, text);

    // The template is read from the program's resources, the same layout the written text is held
    // against.
    QFile layout(QStringLiteral(":/ttml/template.ttml"));
    QVERIFY(layout.open(QIODevice::ReadOnly));
    QStringList expected = attributeOrders(QString::fromUtf8(layout.readAll()));
    // The reader also stops at an XML error, which would leave a shorter list; the count shows
    // that the whole template was read.
    QCOMPARE(expected.size(), 10);
    QVERIFY(expected.at(0).startsWith(QLatin1String("tt xmlns xmlns:ttp xmlns:tts xmlns:ttm xmlns:xml ")));
    const int div = expected.indexOf(QStringLiteral("div"));
    // indexOf() gives -1 for a missing div, and the inserts below would then land at the front of
    // the list. It matches the whole string, so the div must have no attributes.
    QVERIFY(div > 0);
    // One entry for each of the two dialogs, placed right behind the div that holds them.
    expected.insert(div + 1, QStringLiteral("p begin end xml:id"));
    expected.insert(div + 1, QStringLiteral("p begin end xml:id"));
    QCOMPARE(attributeOrders(text), expected);
}

void TestTtmlParser::charactersXmlCannotHold_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("kept");

    // The literals are split because a hex escape takes in every hex digit that follows: "\x01b"
    // would be the single character 0x1B. U+007F is allowed in XML 1.0 and stays.
    QTest::newRow("C0 controls") << QStringLiteral("a\x01" "b\x0B" "c\x0C" "d\x1F" "e\x7F") << QStringLiteral("abcde\x7F");
    QTest::newRow("tab stays") << QStringLiteral("a\tb") << QStringLiteral("a\tb");
    // The length is given because the text would otherwise end at the nul.
    QTest::newRow("nul") << QString(QLatin1String("a\0b", 3)) << QStringLiteral("ab");
    QTest::newRow("non-characters U+FFFE and U+FFFF")
        << (QStringLiteral("a") + QChar(0xFFFE) + QChar(0xFFFF) + QStringLiteral("b")) << QStringLiteral("ab");
    // A low half at the start, a high half followed by a letter and a high half at the very end,
    // so the check must look both ways and must not read past the last character.
    QTest::newRow("unpaired surrogates")
        << (QChar(0xDC00) + QStringLiteral("a") + QChar(0xD800) + QStringLiteral("b") + QChar(0xD83D))
        << QStringLiteral("ab");
    QTest::newRow("paired surrogates stay") << QString::fromUtf8("a\xF0\x9F\x98\x80" "b")
                                            << QString::fromUtf8("a\xF0\x9F\x98\x80" "b");
}

// Characters that XML 1.0 cannot hold are left out, so the file stays well
// formed and every line reads back.
void TestTtmlParser::charactersXmlCannotHold()
{
    QFETCH(QString, line);
    QFETCH(QString, kept);

    SubCtx::SubtitleData document;
    SubCtx::SubtitleDialog dialog;
    dialog.start = 1000;
    dialog.end = 2000;
    dialog.text.original = line;
    // A second line behind the odd one: if a bad character slipped through, reading would stop
    // there and this line would be missing.
    SubCtx::SubtitleDialog after;
    after.start = 3000;
    after.end = 4000;
    after.text.original = QStringLiteral("after");
    document.dialogs = {dialog, after};

    TtmlParser parser;
    parser.setSubtitleTranslation(singleLanguage());
    QString text;
    parser.output(document, text);
    QVERIFY(!text.isEmpty());

    QDomDocument dom;
    QString domError;
    // An independent XML reader judges the text first, so leniency in TtmlParser cannot hide a
    // malformed file.
    QVERIFY2(dom.setContent(text, &domError), qPrintable(domError));
    SubCtx::SubtitleData back;
    QVERIFY(parser.parse(writeAndRead(m_dir, QStringLiteral("controls.ttml"), text.toUtf8()), back));
    QVERIFY(parser.parseErrors().isEmpty());
    QCOMPARE(describe(back.dialogs),
             (QStringList{QStringLiteral("1000|2000|%1|").arg(kept), QStringLiteral("3000|4000|after|")}));
}

void TestTtmlParser::roundTrip()
{
    SubCtx::SubtitleData document;
    // The times include one ms short of an hour, a full day and one hundred hours, where the hour
    // field needs three digits. The empty text comes with an earlier time than its neighbour, so a
    // writer or reader that sorted or skipped lines would fail.
    const QList<QPair<int, QString>> lines = {
        {0, QStringLiteral("First")},
        {1500, QStringLiteral("Two\nlines")},
        {3599999, QStringLiteral("Marks < & > \" '")},
        {86400000, QStringLiteral("A day in")},
        {360000000, QStringLiteral("One hundred hours")},
        {4000, QString()},
        {5000, QStringLiteral("Two  blanks\tand a tab")},
    };
    for (const auto &line : lines) {
        SubCtx::SubtitleDialog dialog;
        dialog.start = line.first;
        // Carries the end past a full second, and for 3599999 past the hour, to 3600998.
        dialog.end = line.first + 999;
        dialog.text.original = line.second;
        document.dialogs.append(dialog);
    }

    TtmlParser writer;
    writer.setSubtitleTranslation(singleLanguage());
    QString text;
    writer.output(document, text);

    // Only the paragraph whose blanks a reader would fold keeps them so.
    QCOMPARE(text.count(QStringLiteral("xml:space=\"preserve\"")), 1);

    // A separate parser, so nothing the writer remembers can help the reader.
    TtmlParser reader;
    reader.setSubtitleTranslation(singleLanguage());
    SubCtx::SubtitleData back;
    QVERIFY(reader.parse(writeAndRead(m_dir, QStringLiteral("round.ttml"), text.toUtf8()), back));
    QCOMPARE(describe(back.dialogs), describe(document.dialogs));

    // Written again, the text is the same.
    QString again;
    // Writing the lines that were read shows losses that the first comparison cannot see, such as
    // a preserve mark that was not needed.
    writer.output(back, again);
    QCOMPARE(again, text);
}

void TestTtmlParser::bilingualRoundTrip_data()
{
    QTest::addColumn<bool>("translationFirst");
    QTest::addColumn<QString>("firstLine");
    QTest::newRow("translation first") << true << QString::fromUtf8("\xE4\xBD\xA0\xE5\xA5\xBD");
    QTest::newRow("original first") << false << QStringLiteral("Hello there");
}

// A Chinese translation under an English original: the writer joins the two
// in the pair's order and the reader's linguist parts them again.
void TestTtmlParser::bilingualRoundTrip()
{
    QFETCH(bool, translationFirst);
    QFETCH(QString, firstLine);

    SubCtx::SubtitleData document;
    SubCtx::SubtitleDialog dialog;
    dialog.start = 1000;
    dialog.end = 2000;
    // The first member is the translation and the second the original, the reverse of the order in
    // which describe() shows them.
    dialog.text = {QString::fromUtf8("\xE4\xBD\xA0\xE5\xA5\xBD"), QStringLiteral("Hello there")};
    document.dialogs.append(dialog);

    const SubCtx::SubtitleTranslation pair{Common::English, Common::Chinese, translationFirst};
    TtmlParser parser;
    parser.setSubtitleTranslation(pair);
    QString text;
    parser.output(document, text);
    // The closing of the p tag is part of the search text, so the line is shown to come first in
    // the paragraph and not merely somewhere before a break.
    QVERIFY(text.contains(QStringLiteral("\">") + firstLine + QStringLiteral("<br/>")));

    SubCtx::SubtitleData back;
    QVERIFY(parser.parse(writeAndRead(m_dir, QStringLiteral("bilingual.ttml"), text.toUtf8()), back));
    // Both texts must return to their own side; if the two were swapped, the strings would differ
    // although no text was lost.
    QCOMPARE(describe(back.dialogs), describe(document.dialogs));
}

// The class is declared in this source file, so the moc output is included behind it; without that
// the meta object would be missing at link time.
QTEST_GUILESS_MAIN(TestTtmlParser)
#include "tst_ttmlparser.moc"
