/*
 * Checks VttParser in both directions: which texts it refuses, what dialogs it reads from strings
 * and from fixture files, and the exact text it writes. Each method ending in _data fills a table,
 * and the method it is named after fetches the columns by name, so names and types must agree in
 * both. Dialogs are flattened to strings by describe() before they are compared, so one mismatch
 * shows times and texts together. The later tests join the directions: written text is read back
 * from disk, and SRT text is carried through WebVTT.
 */
#include "Subtitle/SrtParser.h"
#include "Subtitle/VttParser.h"
#include "SubtitleTestSupport.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCodec>

using SubCtx::SubtitleDialog;
using SubtitleTestSupport::readText;

namespace {

// One dialog as "start|end|translation|original".
QStringList describe(const QList<SubtitleDialog> &dialogs)
{
    QStringList result;
    for (const SubtitleDialog &dialog : dialogs) {
        // Both texts go in through one two-argument arg(), which fills its markers in a single
        // pass. With chained calls, a "%4" inside the translation would be taken for a marker.
        result.append(QStringLiteral("%1|%2|%3|%4")
                          .arg(dialog.start).arg(dialog.end)
                          .arg(dialog.text.translation, dialog.text.original));
    }
    return result;
}

// Reads a file as a decoder that keeps the byte-order mark hands it over:
// U+FEFF stays at the start of the text.
QString readTextKeepingMark(const QString &path)
{
    QFile file(path);
    // The null string has no mark at its start, so a missing file fails the startsWith check in
    // fixtures() instead of passing unnoticed.
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    const QByteArray bytes = file.readAll();
    // IgnoreHeader makes the codec treat the leading bytes EF BB BF as ordinary text and decode
    // them to U+FEFF. With the default flags the codec would swallow them.
    QTextCodec::ConverterState state(QTextCodec::IgnoreHeader);
    return QTextCodec::codecForName("UTF-8")->toUnicode(bytes.constData(), bytes.size(), &state);
}

const QChar kByteOrderMark(0xFEFF);

// With this setting the whole text of a cue is expected in the original and the translation stays
// empty, hence the empty third field in "1000|2000||One".
const SubCtx::SubtitleTranslation kSingleLanguage{0, -1, true};

} // namespace

// Qt Test runs the private slots as tests. A slot with the suffix _data is not a test itself; it
// is called first to supply the rows for its partner.
class TestVttParser : public QObject
{
    Q_OBJECT

private slots:
    void refused_data();
    void refused();
    void read_data();
    void read();
    void fixtures_data();
    void fixtures();
    void write_data();
    void write();
    void roundTripThroughFile();
    void srtTextThroughWebVtt();
    void interface();
};

// A text is accepted when it starts with upper-case "WEBVTT", after at most one byte-order mark,
// and the signature is followed by a blank, a tab, a line break or the end of the text. Most rows
// carry a well-formed cue as well, to show that a good cue does not make up for a bad first line.
void TestVttParser::refused_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("empty line first") << "\nWEBVTT\n\n00:01.000 --> 00:02.000\nA\n";
    QTest::newRow("lower case") << "webvtt\n";
    QTest::newRow("lower case with title") << "webvtt - Title\n\n00:01.000 --> 00:02.000\nA\n";
    QTest::newRow("letter after the signature") << "WEBVTTX\n\n00:01.000 --> 00:02.000\nA\n";
    QTest::newRow("hyphen right after the signature") << "WEBVTT-Title\n\n00:01.000 --> 00:02.000\nA\n";
    QTest::newRow("words before the signature") << "NOT WEBVTT\n\n00:01.000 --> 00:02.000\nA\n";
    QTest::newRow("blank before the signature") << " WEBVTT\n\n00:01.000 --> 00:02.000\nA\n";
    QTest::newRow("signature on the second line") << "Title\nWEBVTT\n\n00:01.000 --> 00:02.000\nA\n";
    // One mark is skipped, so the second one stands where the signature has to begin.
    QTest::newRow("two byte-order marks")
        << QString(kByteOrderMark) + kByteOrderMark + "WEBVTT\n\n00:01.000 --> 00:02.000\nA\n";
    QTest::newRow("byte-order mark after a blank")
        << QString(" ") + kByteOrderMark + "WEBVTT\n\n00:01.000 --> 00:02.000\nA\n";
    QTest::newRow("byte-order mark alone") << QString(kByteOrderMark);
    QTest::newRow("byte-order mark, then a letter after the signature")
        << QString(kByteOrderMark) + "WEBVTTX\n\n00:01.000 --> 00:02.000\nA\n";
    QTest::newRow("srt text") << "1\n00:00:01,000 --> 00:00:02,000\nA\n";
    QTest::newRow("empty") << "";
}

void TestVttParser::refused()
{
    QFETCH(QString, text);
    VttParser parser;
    // The list starts with one dialog so that the test can tell "left alone" from "cleared": a
    // refused text must not touch the caller's dialogs.
    QList<SubtitleDialog> dialogs{testLine(1, 2, "kept", "kept")};
    QVERIFY(!parser.parseDialogs(text, dialogs));
    QCOMPARE(describe(dialogs), QStringList{"1|2|kept|kept"});

    SubCtx::SubtitleData document;
    // Starting from another type makes the change visible: parse() sets the type to Vtt even when
    // it refuses the text, while the dialogs stay as they were.
    document.type = SubCtx::Srt;
    document.dialogs = dialogs;
    QVERIFY(!parser.parse(text, document));
    QCOMPARE(document.type, int(SubCtx::Vtt));
    QCOMPARE(document.dialogs.size(), 1);
}

// Expected entries use the format of describe(), with times in milliseconds. Whatever line break
// the input uses, the lines of a cue are joined by "\n".
void TestVttParser::read_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("expected");

    const QStringList two{"1000|2000||One", "3000|4000||Two\nlines"};
    QTest::newRow("blank-separated")
        << "WEBVTT\n\n00:00:01.000 --> 00:00:02.000\nOne\n\n00:00:03.000 --> 00:00:04.000\nTwo\nlines\n" << two;
    // No blank line is needed after the signature or between cues, since a timing line ends the
    // text before it. The last line also lacks its line break here.
    QTest::newRow("back to back")
        << "WEBVTT\n00:00:01.000 --> 00:00:02.000\nOne\n00:00:03.000 --> 00:00:04.000\nTwo\nlines" << two;
    QTest::newRow("crlf") << "WEBVTT\r\n\r\n00:00:01.000 --> 00:00:02.000\r\nOne\r\n\r\n"
                             "00:00:03.000 --> 00:00:04.000\r\nTwo\r\nlines\r\n\r\n" << two;
    QTest::newRow("cr") << "WEBVTT\r\r00:00:01.000 --> 00:00:02.000\rOne\r\r"
                           "00:00:03.000 --> 00:00:04.000\rTwo\rlines\r" << two;
    QTest::newRow("header lines are skipped")
        << "WEBVTT\nKind: captions\nLanguage: en\n\n00:00:01.000 --> 00:00:02.000\nOne\n"
        << QStringList{"1000|2000||One"};
    QTest::newRow("identifier before the first cue")
        << "WEBVTT\n\n1\n00:00:01.000 --> 00:00:02.000\nOne\n" << QStringList{"1000|2000||One"};
    // "next" follows a blank line, so the first cue is already closed and the line counts as an
    // identifier. The following row has the same layout without the blank line, and there the line
    // stays part of the text.
    QTest::newRow("identifier after a blank line is not text")
        << "WEBVTT\n\n00:00:01.000 --> 00:00:02.000\nOne\n\nnext\n00:00:03.000 --> 00:00:04.000\nTwo\n"
        << QStringList{"1000|2000||One", "3000|4000||Two"};
    QTest::newRow("line right after text, before a timing line, is text")
        << "WEBVTT\n\n00:00:01.000 --> 00:00:02.000\nOne\nmore\n00:00:03.000 --> 00:00:04.000\nTwo\n"
        << QStringList{"1000|2000||One\nmore", "3000|4000||Two"};
    // After a blank line, lines that do not lead to a timing line belong to no cue, so both blocks
    // vanish without a trace in "One" or "Two".
    QTest::newRow("note block between cues")
        << "WEBVTT\n\n00:00:01.000 --> 00:00:02.000\nOne\n\nNOTE this is\na comment\n\n"
           "STYLE\n::cue { color: red }\n\n00:00:03.000 --> 00:00:04.000\nTwo\n"
        << QStringList{"1000|2000||One", "3000|4000||Two"};
    // 01:02.500 is 1 * 60000 + 2 * 1000 + 500 = 62500.
    QTest::newRow("minutes and seconds only")
        << "WEBVTT\n\n01:02.500 --> 01:03.000\nA\n" << QStringList{"62500|63000||A"};
    QTest::newRow("mixed forms")
        << "WEBVTT\n\n00:59.999 --> 01:00:00.000\nA\n" << QStringList{"59999|3600000||A"};
    QTest::newRow("hours of three digits")
        << "WEBVTT\n\n100:00:00.000 --> 100:00:01.000\nA\n" << QStringList{"360000000|360001000||A"};
    // Times are held as int, so both ends are pinned to its maximum, 2147483647. The cue is kept
    // although start and end become equal.
    QTest::newRow("hours beyond int milliseconds clamp")
        << "WEBVTT\n\n999999999999:00:00.000 --> 999999999999:00:01.000\nA\n"
        << QStringList{"2147483647|2147483647||A"};
    QTest::newRow("cue settings after the end time")
        << "WEBVTT\n\n00:00:01.000 --> 00:00:02.000 align:start line:0\nA\n" << QStringList{"1000|2000||A"};
    QTest::newRow("cue settings after a tab")
        << "WEBVTT\n\n00:01.000 --> 00:02.000\tposition:10%\nA\n" << QStringList{"1000|2000||A"};
    // A line of blanks and tabs counts as blank once trimmed, so it closes the cue and "lost"
    // falls outside it.
    QTest::newRow("text lines trimmed, blank-only line ends the cue")
        << "WEBVTT\n\n00:00:01.000 --> 00:00:02.000\n  A  \n \t \nlost\n" << QStringList{"1000|2000||A"};
    // A timing line against the format's parsing rules drops its cue, with
    // the text up to the next blank or timing line.
    QTest::newRow("unreadable times drop the cue")
        << "WEBVTT\n\nfoo --> bar\nA\n\n00:00:03.000 --> 00:00:04.000\nB\n" << QStringList{"3000|4000||B"};
    QTest::newRow("unreadable end drops the cue")
        << "WEBVTT\n\n00:00:01.000 --> soon\nA\n" << QStringList{};
    // The end time has no fraction, which drops the cue together with "A" and "still A". The next
    // timing line starts a new cue even though no blank line comes before it.
    QTest::newRow("text of a dropped cue up to the next timing line")
        << "WEBVTT\n\n00:00:01.000 --> 00:00:02\nA\nstill A\n00:00:03.000 --> 00:00:04.000\nB\n"
        << QStringList{"3000|4000||B"};
    // The line contains "-->", so it counts as a timing line and closes cue A, but the part before
    // the arrow is not a single time. Its own cue is dropped, and "lost" must not be added to A.
    QTest::newRow("a dropped cue between two cues")
        << "WEBVTT\n00:01.000 --> 00:02.000\nA\n00:03.000 -> 00:04.000 -->\nlost\n\n00:05.000 --> 00:06.000\nC\n"
        << QStringList{"1000|2000||A", "5000|6000||C"};
    QTest::newRow("minutes over 59") << "WEBVTT\n\n00:60:00.000 --> 01:00:00.000\nA\n" << QStringList{};
    QTest::newRow("seconds over 59") << "WEBVTT\n\n00:00:01.000 --> 00:00:60.000\nA\n" << QStringList{};
    // Minutes stay within 0 to 59 in the short form too; 60:00.000 is not carried over into an
    // hour.
    QTest::newRow("60 minutes without hours") << "WEBVTT\n\n60:00.000 --> 61:00.000\nA\n" << QStringList{};
    QTest::newRow("one-digit minutes") << "WEBVTT\n\n0:01.000 --> 0:02.000\nA\n" << QStringList{};
    // Hours may have one digit, unlike minutes: 1:00:01.000 is 3600000 + 1000 = 3601000.
    QTest::newRow("one-digit hours") << "WEBVTT\n\n1:00:01.000 --> 1:00:02.000\nA\n"
                                     << QStringList{"3601000|3602000||A"};
    QTest::newRow("two fraction digits") << "WEBVTT\n\n00:01.50 --> 00:02.000\nA\n" << QStringList{};
    QTest::newRow("comma before the fraction") << "WEBVTT\n\n00:00:01,000 --> 00:00:02,000\nA\n" << QStringList{};
    // The end time is complete after its three fraction digits, so whatever follows directly is
    // taken as settings.
    QTest::newRow("settings right after the end time")
        << "WEBVTT\n\n00:00:01.000 --> 00:00:02.000align:start line:0\nA\n" << QStringList{"1000|2000||A"};
    QTest::newRow("no white space anywhere")
        << "WEBVTT\n\n00:01.000-->00:02.000position:10%\nA\n" << QStringList{"1000|2000||A"};
    // A valid timing line makes a dialog even without text; it is not dropped like a cue with bad
    // times.
    QTest::newRow("cue without text")
        << "WEBVTT\n\n00:00:01.000 --> 00:00:02.000\n\n00:00:03.000 --> 00:00:04.000\nB\n"
        << QStringList{"1000|2000||", "3000|4000||B"};
    // The signature by itself is a valid document without cues: parsing succeeds with an empty
    // list, whereas the empty text in refused_data() fails.
    QTest::newRow("signature only") << "WEBVTT" << QStringList{};
    // The arrow may have tabs around it, or nothing.
    QTest::newRow("tabs around the arrow")
        << "WEBVTT\n\n00:00:25.000\t-->\t00:00:27.000\nA\n" << QStringList{"25000|27000||A"};
    QTest::newRow("no white space around the arrow")
        << "WEBVTT\n\n00:00:25.000-->00:00:27.000\nA\n00:00:28.000-->00:00:29.000\nB\n"
        << QStringList{"25000|27000||A", "28000|29000||B"};
    // Decoding runs once, so "&amp;amp;" gives "&amp;" and not "&". Tags are kept as they are, and
    // "&amp" is decoded even without its semicolon.
    QTest::newRow("character references are decoded")
        << "WEBVTT\n\n00:00:01.000 --> 00:00:02.000\nTom &amp; Jerry &lt;3 &gt;&gt; &amp;amp;\n"
           "&lrm;a&rlm;b&nbsp;c <i>tags</i> &copy; & &amp\n"
        << QStringList{QString::fromUtf8("1000|2000||Tom & Jerry <3 >> &amp;\n\u200Ea\u200Fb\u00A0c <i>tags</i> "
                                         "\u00A9 & &")};
    // As HTML reads text: every named reference, legacy names without ";"
    // by the longest match, numbers with HTML's replacements.
    QTest::newRow("every HTML character reference")
        << "WEBVTT\n\n00:00:01.000 --> 00:00:02.000\n"
           "&eacute;t&eacute; &Eacute &hellip;&mdash;&euro; &notin; &notit; &AMP; &Aacute;&aacute;\n"
           "&#233;&#xE9;&#XE9;&#x1F600; &#128;&#150; &#0;&#xD800;&#x110000; &#65 &#x42z\n"
           "&nosuch; &; &# &#x; &amp;lt; &fjlig;&NotEqualTilde; &CounterClockwiseContourIntegral; &Afr;\n"
        << QStringList{QString::fromUtf8("1000|2000||\u00E9t\u00E9 \u00C9 \u2026\u2014\u20AC \u2209 \u00ACit; & "
                                         "\u00C1\u00E1\n"
                                         "\u00E9\u00E9\u00E9\U0001F600 \u20AC\u2013 \uFFFD\uFFFD\uFFFD A Bz\n"
                                         "&nosuch; &; &# &#x; &lt; fj\u2242\u0338 \u2233 \U0001D504")};
    // WebVTT allows a blank or tab and any text after the signature, and a
    // byte-order mark before it.
    const QStringList one{"1000|2000||One"};
    // The leading line break ends the signature line, so each row can put its title directly in
    // front of this string.
    const QString cue = QStringLiteral("\n\n00:00:01.000 --> 00:00:02.000\nOne\n");
    QTest::newRow("title after a blank") << "WEBVTT - Movie" + cue << one;
    QTest::newRow("title after a tab") << "WEBVTT\tMovie" + cue << one;
    QTest::newRow("blank and nothing else") << "WEBVTT " + cue << one;
    // The first line is never examined for timing, so the times in the title must not produce a
    // dialog.
    QTest::newRow("title holding an arrow is not a cue")
        << "WEBVTT 00:00:05.000 --> 00:00:06.000" + cue << one;
    QTest::newRow("title with crlf") << "WEBVTT - Movie\r\n\r\n00:00:01.000 --> 00:00:02.000\r\nOne\r\n" << one;
    QTest::newRow("title only") << "WEBVTT - Movie" << QStringList{};
    QTest::newRow("byte-order mark") << kByteOrderMark + QStringLiteral("WEBVTT") + cue << one;
    QTest::newRow("byte-order mark and title") << kByteOrderMark + QStringLiteral("WEBVTT - Movie") + cue << one;
    QTest::newRow("byte-order mark and signature only") << kByteOrderMark + QStringLiteral("WEBVTT") << QStringList{};
}

void TestVttParser::read()
{
    QFETCH(QString, text);
    QFETCH(QStringList, expected);
    VttParser parser;
    parser.setSubtitleTranslation(kSingleLanguage);
    // The stale dialog must be gone afterwards, even in rows that expect no dialogs: a successful
    // parse replaces the list instead of appending to it.
    QList<SubtitleDialog> dialogs{testLine(1, 2, "stale", "stale")};
    QVERIFY(parser.parseDialogs(text, dialogs));
    QCOMPARE(describe(dialogs), expected);
    for (const SubtitleDialog &dialog : dialogs) {
        QCOMPARE(dialog.subIndex, 0);
        QCOMPARE(dialog.tag, 0);
    }
    // This holds for the rows with dropped cues as well: a bad timing line is skipped silently and
    // not reported as an error.
    QVERIFY(parser.parseErrors().isEmpty());
}

// keepMark selects the decoder. The file with the mark appears twice, since callers may hand over
// its text with or without U+FEFF and the result must be the same.
void TestVttParser::fixtures_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("keepMark");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("cue settings") << "cue_settings_after_end.vtt" << false
                                  << QStringList{"1000|2500||First", "3000|4000||Second"};
    QTest::newRow("timing lines against the rules") << "timing_against_the_rules.vtt" << false
                                                    << QStringList{"1000|2000||Kept", "9000|10000||Kept too"};
    QTest::newRow("hours omitted") << "hours_omitted.vtt" << false
                                   << QStringList{"62500|64250||Short form", "3600000|3601500||Long form"};
    QTest::newRow("identifier after blank") << "identifier_after_blank.vtt" << false
                                            << QStringList{"1000|2000||One", "3000|4000||Two", "5000|6000||Three"};
    QTest::newRow("title on the signature line") << "title_on_signature_line.vtt" << false
                                                 << QStringList{"1000|2000||Titled", "3000|4000||Second"};
    QTest::newRow("byte-order mark kept by the decoder") << "byte_order_mark_kept.vtt" << true
                                                         << QStringList{"1000|2000||Marked"};
    QTest::newRow("byte-order mark dropped by the decoder") << "byte_order_mark_kept.vtt" << false
                                                            << QStringList{"1000|2000||Marked"};
}

void TestVttParser::fixtures()
{
    QFETCH(QString, file);
    QFETCH(bool, keepMark);
    QFETCH(QStringList, expected);
    // KESTRANE_TEST_DATA must be defined as a quoted string, because it is joined to the next
    // literal at compile time.
    const QString path = QStringLiteral(KESTRANE_TEST_DATA "/cue_fixtures/") + file;
    const QString text = keepMark ? readTextKeepingMark(path) : readText(path);
    // Checks the premise of the row before the parser runs. If the mark were lost from the
    // fixture, the row would otherwise still pass without testing anything.
    QCOMPARE(text.startsWith(kByteOrderMark), keepMark);
    VttParser parser;
    parser.setSubtitleTranslation(kSingleLanguage);
    SubCtx::SubtitleData document;
    QVERIFY(parser.parse(text, document));
    QCOMPARE(describe(document.dialogs), expected);
}

// The writer ends lines with CR LF and puts a blank line after the signature and after each cue.
// In testLine() the original comes before the translation, the reverse of describe().
void TestVttParser::write_data()
{
    QTest::addColumn<QList<SubtitleDialog>>("dialogs");
    QTest::addColumn<bool>("translationFirst");
    QTest::addColumn<QString>("expected");
    QTest::newRow("no dialogs") << QList<SubtitleDialog>{} << true << "WEBVTT\r\n\r\n";
    // 3723456 is 3600000 + 2 * 60000 + 3 * 1000 + 456, hence 01:02:03.456. The second dialog has
    // no translation, and no empty line is written for it, as that would end the cue early.
    QTest::newRow("two cues")
        << QList<SubtitleDialog>{testLine(1000, 2000, "O", "T"), testLine(62500, 3723456, "A\nB")} << true
        << "WEBVTT\r\n\r\n00:00:01.000 --> 00:00:02.000\r\nT\r\nO\r\n\r\n"
           "00:01:02.500 --> 01:02:03.456\r\nA\r\nB\r\n\r\n";
    QTest::newRow("original first") << QList<SubtitleDialog>{testLine(0, 1, "O", "T")} << false
                                    << "WEBVTT\r\n\r\n00:00:00.000 --> 00:00:00.001\r\nO\r\nT\r\n\r\n";
    QTest::newRow("negative times are written as 0")
        << QList<SubtitleDialog>{testLine(-61000, 500, "A")} << true
        << "WEBVTT\r\n\r\n00:00:00.000 --> 00:00:00.500\r\nA\r\n\r\n";
    // A blank line or "-->" would end the cue for any reader.
    QTest::newRow("blank lines of the text are left out")
        << QList<SubtitleDialog>{testLine(0, 1000, "O\n\nP", "\nT\n \n")} << true
        << "WEBVTT\r\n\r\n00:00:00.000 --> 00:00:01.000\r\nT\r\nO\r\nP\r\n\r\n";
    // An "&amp;" already in the text is plain text and becomes "&amp;amp;", so that the single
    // decoding on reading gives it back unchanged.
    QTest::newRow("arrow and references in the text are escaped")
        << QList<SubtitleDialog>{testLine(0, 1000, "a --> b-->c &amp; & <i>x</i>")} << true
        << "WEBVTT\r\n\r\n00:00:00.000 --> 00:00:01.000\r\na --&gt; b--&gt;c &amp;amp; &amp; <i>x</i>\r\n\r\n";
    // In "<<a>>" just the inner "<a>" forms a tag; the outer brackets are escaped around it.
    QTest::newRow("less-than, greater-than and ampersand as references")
        << QList<SubtitleDialog>{testLine(0, 1000, "I <3 you & 2 > 1\n<<a>> < b")} << true
        << "WEBVTT\r\n\r\n00:00:00.000 --> 00:00:01.000\r\nI &lt;3 you &amp; 2 &gt; 1\r\n"
           "&lt;<a>&gt; &lt; b\r\n\r\n";
    // Inside a tag the brackets and quotes stay, but "&" is still escaped, as in the voice tag.
    // Timestamps count as tags with or without hours.
    QTest::newRow("tags stay tags")
        << QList<SubtitleDialog>{testLine(0, 1000, "<i>a</i> <c.yellow>b</c> <v Tom & Ann>c</v> "
                                                   "<00:00:00.500>d <00:01.500>e <font color=\"red\">f</font>")}
        << true
        << "WEBVTT\r\n\r\n00:00:00.000 --> 00:00:01.000\r\n<i>a</i> <c.yellow>b</c> <v Tom &amp; Ann>c</v> "
           "<00:00:00.500>d <00:01.500>e <font color=\"red\">f</font>\r\n\r\n";
    // A timestamp tag needs two-digit minutes and nothing after the time. "<a b-->" would pass for
    // a tag, but it holds an arrow, which must not reach the output unescaped.
    QTest::newRow("not tags: unclosed, digits, a blank after <")
        << QList<SubtitleDialog>{testLine(0, 1000, "</ i> <1:00.500> <00:00.500 x> < i> <a b--> <i unclosed")}
        << true
        << "WEBVTT\r\n\r\n00:00:00.000 --> 00:00:01.000\r\n&lt;/ i&gt; &lt;1:00.500&gt; "
           "&lt;00:00.500 x&gt; &lt; i&gt; &lt;a b--&gt; &lt;i unclosed\r\n\r\n";
}

void TestVttParser::write()
{
    QFETCH(QList<SubtitleDialog>, dialogs);
    QFETCH(bool, translationFirst);
    QFETCH(QString, expected);
    VttParser parser;
    QCOMPARE(SubtitleTestSupport::outputDialogs(parser, dialogs, translationFirst), expected);
}

void TestVttParser::roundTripThroughFile()
{
    // Covers two languages, several lines, a missing translation, hours of three digits (360000000
    // is 100 hours) and text that already looks like references, arrows or broken tags.
    const QList<SubtitleDialog> dialogs{
        testLine(1000, 2500, "Let's go", QString::fromUtf8("{\\i1}我们走吧{\\i0}")),
        testLine(3000, 4000, "<b>First</b> line\nsecond line", QString::fromUtf8("第一行\n第二行")),
        testLine(5000, 6000, "Only English"),
        testLine(360000000, 360001000, "Late", QString::fromUtf8("好")),
        testLine(360002000, 360003000, "Tom & Jerry --> a &amp; b &lt;i&gt; -->"),
        testLine(360004000, 360005000, "I <3 you, 1 < 2 > 0, &copy; &#233; <i>x</i> <1 <b--> <i-->"),
    };
    SubCtx::SubtitleData document;
    document.dialogs = dialogs;
    // Writer and reader both keep their default language settings, so the reader has to sort the
    // lines back into translation and original by itself.
    VttParser writer;
    QString text;
    writer.output(document, text);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("round.vtt");
    {
        // The enclosing block destroys the file object, which flushes and closes the file before
        // readText() opens the same path.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.write(QByteArray("\xEF\xBB\xBF") + text.toUtf8()) > 0);
    }
    VttParser reader;
    SubCtx::SubtitleData read;
    QVERIFY(reader.parse(readText(path), read));
    QCOMPARE(describe(read.dialogs), describe(dialogs));
    // Writing the dialogs a second time must give identical text. This also shows that the
    // byte-order mark added by hand did not end up in the dialogs.
    QString again;
    writer.output(read, again);
    QCOMPARE(again, text);
}

// SRT text is plain text with a few tags: written as WebVTT, its "<" and "&"
// must stay text, and a WebVTT reader must give the same lines back.
void TestVttParser::srtTextThroughWebVtt()
{
    SrtParser srt;
    srt.setSubtitleTranslation(kSingleLanguage);
    SubCtx::SubtitleData document;
    QVERIFY(srt.parse(QStringLiteral("1\n00:00:01,000 --> 00:00:02,000\nI <3 you\n<i>Tom & Jerry</i> -> 2 > 1\n"),
                      document));
    VttParser vtt;
    vtt.setSubtitleTranslation(kSingleLanguage);
    QString text;
    vtt.output(document, text);
    // "->" is no cue arrow, yet its ">" is escaped like any other that closes no tag, while "<i>"
    // and "</i>" pass through.
    QCOMPARE(text, QStringLiteral("WEBVTT\r\n\r\n00:00:01.000 --> 00:00:02.000\r\nI &lt;3 you\r\n"
                                  "<i>Tom &amp; Jerry</i> -&gt; 2 &gt; 1\r\n\r\n"));
    SubCtx::SubtitleData back;
    QVERIFY(vtt.parse(text, back));
    QCOMPARE(describe(back.dialogs), describe(document.dialogs));
}

void TestVttParser::interface()
{
    VttParser parser;
    QCOMPARE(parser.type(), SubCtx::Vtt);
    // Tags survive the conversion to plain subtitle text.
    QCOMPARE(parser.toPlainSubtitle("<i>x</i>"), QStringLiteral("<i>x</i>"));
}

// The guiless main creates a QCoreApplication, so no display is needed. The moc include below is
// required because the Q_OBJECT class is declared in a source file.
QTEST_GUILESS_MAIN(TestVttParser)
#include "tst_vttparser.moc"
