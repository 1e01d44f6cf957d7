/*
 * Takes scripts through AssParser in both directions: text from fixture files or from the slots is
 * parsed into SubtitleData, checked, written out and in many slots parsed again. The helpers at
 * the top turn documents and error lists into values that compare easily and print well when they
 * differ. Two slots also hand the written script to libass, so that the output is judged by a
 * second reader and not just by the parser that wrote it. The slots make their own parser and
 * documents and so don't depend on each other's order. Within a slot the order matters, because
 * the error list describes the latest read.
 */
#include "Subtitle/AssParser.h"
#include "SubtitleTestSupport.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

extern "C" {
#include <ass/ass.h>
}

using namespace SubCtx;
using SubtitleTestSupport::readText;

namespace {

// The macro must expand to a string literal, as the compiler joins it with the folder name; the
// file name alone is added at run time.
QString fixturePath(const QString &name)
{
    return QStringLiteral(KESTRANE_TEST_DATA "/data/ass/") + name;
}

// The file is opened without the Text flag, so the CRLF line ends reach the disk unchanged on
// every platform. An empty text writes 0 bytes and still counts as success, since a failed write
// returns -1. The file closes when the function returns, so the caller can read it at once.
bool writeText(const QString &path, const QString &text)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text.toUtf8()) >= 0;
}

// QMap walks its keys in sorted order, so two maps with the same entries give the same text
// however they were filled. Values are compared as strings: the number 640 and the text 640 look
// alike here.
QString describeMap(const QMap<QString, QVariant> &map)
{
    QStringList parts;
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        parts << it.key() + QLatin1Char('=') + it.value().toString();
    return parts.join(QLatin1Char('|'));
}

QString describeLine(const SubtitleDialog &dialog)
{
    // The numbers go in first and the three strings together in one call, so a percent sign with a
    // digit inside a subtitle's text is not taken for a place to fill.
    return QStringLiteral("%1-%2 tag%3 [%4] T<%5> O<%6>")
        .arg(dialog.start)
        .arg(dialog.end)
        .arg(dialog.tag)
        .arg(describeMap(dialog.attributes), dialog.text.translation, dialog.text.original);
}

// Where a comment stands: the position of the dialog it is anchored to, or
// the dialog count when it follows the last one.
int commentPosition(const SubtitleData &data, const CommentEvent &comment)
{
    for (int i = 0; i < data.dialogs.size(); ++i) {
        // An anchor of 0 means no dialog follows. Without this test such a comment would match a
        // dialog whose own id is 0.
        if (comment.beforeDialogId != 0 && data.dialogs.at(i).id == comment.beforeDialogId)
            return i;
    }
    // An anchor that matches no dialog ends here as well and counts as the end of the list.
    return data.dialogs.size();
}

// Everything a document holds, one item a line, so a failed comparison shows
// the first item that differs.
QString describe(const SubtitleData &data)
{
    QStringList out;
    out << QStringLiteral("type %1").arg(data.type);
    out << QStringLiteral("script info ") + describeMap(data.scriptInfo);
    out << QStringLiteral("script info layout ") + data.scriptInfoLayout.join(QLatin1Char('|'));
    out << QStringLiteral("custom info ") + describeMap(data.customInfo);
    for (const SubtitleStyle &style : data.styles)
        out << QStringLiteral("style ") + describeMap(style.attributes);
    for (const SubtitleDialog &dialog : data.dialogs)
        out << QStringLiteral("dialog ") + describeLine(dialog);
    // The position stands in for the anchor's id, so two documents can be compared even when their
    // dialogs were given different ids.
    for (const CommentEvent &comment : data.commentEvents)
        out << QStringLiteral("comment before %1 ").arg(commentPosition(data, comment)) + describeLine(comment.event);
    for (const ScriptSection &section : data.extraSections)
        out << QStringLiteral("section %1 before styles %2 after events %3: ")
                       .arg(section.header).arg(section.beforeStyles).arg(section.afterEvents)
                   + section.lines.join(QLatin1Char('|'));
    return out.join(QLatin1Char('\n'));
}

// The codes keep the order of the list, so one comparison checks how many errors there are, their
// kinds and their sequence.
QList<int> errorCodes(const SubtitleParserBase &parser)
{
    QList<int> codes;
    for (const ParseError &error : parser.parseErrors())
        codes << error.code;
    return codes;
}

} // namespace

// Qt Test finds the tests through the private slots: a test that is not declared there never runs,
// and its rows must come from a slot with the same name and _data at the end.
class TestAssParser : public QObject
{
    Q_OBJECT

private slots:
    void roundTrip_data();
    void roundTrip();
    void fullScriptDetails();
    void libassReadsOutput();
    void errorList();
    void readTimes_data();
    void readTimes();
    void writeTimes_data();
    void writeTimes();
    void formatLines_data();
    void formatLines();
    void olderFormStyles_data();
    void olderFormStyles();
    void stylesWithoutFormat_data();
    void stylesWithoutFormat();
    void sectionOrder();
    void scriptInfoAsWritten();
    void sharedAttributeMaps();
    void headers_data();
    void headers();
    void writerFields();
    void commasInFields();
    void bilingualOrder();
    void emptyDocument();
    void pastedLines();
    void plainText();
};

void TestAssParser::roundTrip_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<bool>("lossless");
    QTest::newRow("styles, comments, fonts, karaoke, drawings") << "full_script.ass" << true;
    QTest::newRow("lower-case format lines") << "lowercase_format.ass" << true;
    // The older form keeps its events and styles, but fields only it has
    // (TertiaryColour, AlphaLevel, Marked) are not part of the written form.
    QTest::newRow("older SubStation Alpha") << "ssa_v4.ssa" << false;
}

// Reads, writes, reads and writes again. The first write may drop or convert fields, but the
// second must repeat it to the letter, so saving a file again and again doesn't change it further.
// This holds for the older form too, where comparing the documents in full would fail.
void TestAssParser::roundTrip()
{
    QFETCH(QString, fixture);
    QFETCH(bool, lossless);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());

    AssParser parser;
    SubtitleData first;
    QVERIFY(parser.parse(readText(fixturePath(fixture)), first));
    QCOMPARE(first.type, int(Ass));
    // Checked before the second read, which starts the error list anew.
    QVERIFY(parser.parseErrors().isEmpty());
    QString written;
    parser.output(first, written);

    // Going through a real file brings the UTF-8 encoding into the trip, not just the text in
    // memory.
    const QString path = dir.filePath(QStringLiteral("written.ass"));
    QVERIFY(writeText(path, written));
    SubtitleData second;
    QVERIFY(parser.parse(readText(path), second));
    QVERIFY(parser.parseErrors().isEmpty());
    QString rewritten;
    parser.output(second, rewritten);

    QCOMPARE(rewritten, written);
    // The counts are compared for the older form too: fields may be lost there, but no event,
    // comment or style.
    QCOMPARE(second.dialogs.size(), first.dialogs.size());
    QCOMPARE(second.commentEvents.size(), first.commentEvents.size());
    QCOMPARE(second.styles.size(), first.styles.size());
    if (lossless) {
        // The writer adds the script type, after the keys read when it was not one of them.
        if (!first.scriptInfo.contains(QStringLiteral("ScriptType")))
            first.scriptInfoLayout.append(QStringLiteral("ScriptType"));
        // The document read first is brought to what the writer makes of it, otherwise the two
        // would differ by design. The test for the key has to come before this insert, since
        // afterwards the key is there in any case.
        first.scriptInfo.insert(QStringLiteral("ScriptType"), QStringLiteral("v4.00+"));
        QCOMPARE(describe(second).split(QLatin1Char('\n')), describe(first).split(QLatin1Char('\n')));
    }
}

void TestAssParser::fullScriptDetails()
{
    AssParser parser;
    SubtitleData data;
    parser.parse(readText(fixturePath(QStringLiteral("full_script.ass"))), data);

    QCOMPARE(data.scriptInfo.value("Title").toString(), QString("Round trip, with commas"));
    QCOMPARE(data.scriptInfo.value("YCbCr Matrix").toString(), QString("TV.709"));
    QCOMPARE(data.customInfo.value("OriginalTextStyle").toString(), QString("Original"));
    QCOMPARE(data.styles.size(), 2);
    QCOMPARE(data.styles.at(0).attributes.value("Fontname").toString(), QString("Noto Sans CJK SC"));
    QCOMPARE(data.styles.at(1).attributes.value("Spacing").toString(), QString("0.5"));

    QCOMPARE(data.dialogs.size(), 6);
    const SubtitleDialog &first = data.dialogs.at(0);
    QCOMPARE(first.start, 1000);
    QCOMPARE(first.end, 3500);
    // With the parser's default language pair the Chinese part of the line goes to the translation
    // and the English part to the original.
    QCOMPARE(first.text.translation, QString("你好，世界"));
    QCOMPARE(first.text.original, QString("Hello, world"));
    QCOMPARE(first.attributes.value("Name").toString(), QString("Alice"));
    QCOMPARE(first.tag, 0);
    // The tag is a mark kept apart from the speaker: the first line, spoken by Alice, has 0, and
    // this one has 1.
    QCOMPARE(data.dialogs.at(1).tag, 1);
    QCOMPARE(data.dialogs.at(2).attributes.value("Effect").toString(), QString("karaoke"));
    QCOMPARE(data.dialogs.at(2).text.original, QString("{\\k20}Ka{\\k30}ra{\\kf40}o{\\ko50}ke"));
    QCOMPARE(data.dialogs.at(3).attributes.value("Layer").toString(), QString("5"));
    QCOMPARE(data.dialogs.at(4).text.original, QString("Room 1 2, next to the lift"));
    // 24 hours, 59 minutes and 59.99 seconds make 89999990 ms. Together with the end at 100 hours
    // it shows that times don't wrap after a day.
    QCOMPARE(data.dialogs.at(5).start, 24 * 3600000 + 59 * 60000 + 59990);
    QCOMPARE(data.dialogs.at(5).end, 100 * 3600000);

    QCOMPARE(data.commentEvents.size(), 3);
    // The three comments cover the three places: before the first dialog, between two dialogs at
    // position 2, and after the last one, where there is no dialog to anchor to and the id is 0.
    QCOMPARE(commentPosition(data, data.commentEvents.at(0)), 0);
    QCOMPARE(data.commentEvents.at(0).beforeDialogId, data.dialogs.at(0).id);
    QCOMPARE(data.commentEvents.at(0).event.attributes.value("Effect").toString(), QString("template line"));
    QCOMPARE(data.commentEvents.at(0).event.text.original, QString("{\\k$kdur}!syl.text!"));
    QCOMPARE(commentPosition(data, data.commentEvents.at(1)), 2);
    QCOMPARE(data.commentEvents.at(2).beforeDialogId, quint64(0));

    QCOMPARE(data.extraSections.size(), 4);
    QCOMPARE(data.extraSections.at(0).header, QString("[Aegisub Project Garbage]"));
    QCOMPARE(data.extraSections.at(1).header, QString("[Fonts]"));
    // A data line that happens to look like a header stays inside the font.
    QCOMPARE(data.extraSections.at(1).lines.size(), 4);
    QVERIFY(data.extraSections.at(1).lines.at(2).startsWith("[M\"$"));
    QCOMPARE(data.extraSections.at(2).header, QString("[Graphics]"));
    QCOMPARE(data.extraSections.at(3).header, QString("[Aegisub Extradata]"));
    // Two flags describe three places: before the styles, between styles and events, and after the
    // events. The writer needs them to put a section back where it stood.
    QVERIFY(data.extraSections.at(0).beforeStyles);
    QVERIFY(!data.extraSections.at(1).beforeStyles);
    QVERIFY(!data.extraSections.at(2).afterEvents);
    QVERIFY(data.extraSections.at(3).afterEvents);

    QString written;
    parser.output(data, written);
    // The expected file is read byte for byte, without any change of line ends, so it must be
    // stored with the CRLF the writer produces. Any intended change to the written form has to be
    // made in that file too.
    const QString expected = readText(fixturePath(QStringLiteral("full_script.expected.ass")));
    QCOMPARE(written, expected);
}

void TestAssParser::libassReadsOutput()
{
    AssParser parser;
    SubtitleData data;
    parser.parse(readText(fixturePath(QStringLiteral("full_script.ass"))), data);
    // The format has no sign for times, so the writer has to put 0 for this start. The end stays
    // where it was, and the line remains an event.
    data.dialogs[0].start = -1500; // shifted before the start of the video
    QString written;
    parser.output(data, written);
    // libass takes a writable buffer and its size. The bytes are kept in a variable of their own
    // so that they outlive the call.
    QByteArray bytes = written.toUtf8();

    ASS_Library *library = ass_library_init();
    QVERIFY(library);
    ASS_Track *track = ass_read_memory(library, bytes.data(), size_t(bytes.size()), nullptr);
    QVERIFY(track);
    QCOMPARE(track->n_styles - 1, data.styles.size()); // libass adds its own default style
    // The comment events are in the written script too, but they must not appear among the events
    // libass shows.
    QCOMPARE(track->n_events, data.dialogs.size());
    for (int i = 0; i < track->n_events; ++i) {
        const SubtitleDialog &dialog = data.dialogs.at(i);
        // Times are written in centiseconds, so the last digit is cut: 1999 ms would come back as
        // 1990. The negative start becomes 0 first.
        QCOMPARE(track->events[i].Start, qMax<long long>(0, dialog.start) / 10 * 10);
        // libass stores a duration and not an end, so the end is worked out from the two. The
        // factor is a long long because QCOMPARE needs the same type on both sides.
        QCOMPARE(track->events[i].Start + track->events[i].Duration, dialog.end / 10 * 10LL);
    }
    QCOMPARE(QString::fromUtf8(track->events[0].Name), QString("Alice"));
    // The track was made by the library and has to be freed before it.
    ass_free_track(track);
    ass_library_done(library);
}

void TestAssParser::errorList()
{
    AssParser parser;
    SubtitleData data;
    QVERIFY(parser.parse(readText(fixturePath(QStringLiteral("error_lines.ass"))), data));
    // A style one value short is kept; so is a dialogue line before the
    // Format line, read with the standard fields. A style line before the
    // Format line is read with the standard fields too, which it does not fill.
    QCOMPARE(errorCodes(parser), (QList<int>{1, 1, 2, 2, 1, 2, 2}));
    // In the lines checked here, code 1 stands with a wrong number of values, such as six where
    // the style has five fields, and code 2 with values that can't be read as what the field
    // needs, such as twenty for a size.
    const QList<ParseError> errors = parser.parseErrors();
    QCOMPARE(errors.at(0).line, QString("Style: BeforeFormat,Arial,20"));
    QCOMPARE(errors.at(1).line, QString("Style: TooMany,Arial,20,0,2,9"));
    QCOMPARE(errors.at(2).line, QString("Style: BadBold,Arial,twenty,yes,two"));
    QCOMPARE(errors.at(4).line, QString("Dialogue: 0,0:00:02.00,0:00:03.00,Default,,0,0,0"));
    QCOMPARE(errors.at(6).line, QString("Dialogue: x,0:00:03.00,0:00:04.00,Default,,0,0,left,,Bad layer and margin"));

    QCOMPARE(data.styles.size(), 3);
    QCOMPARE(describeMap(data.styles.at(1).attributes), QString("Alignment=2|Bold=0|Fontname=Arial|Fontsize=20|Name=TooFew"));
    // A value that can't be read is reported but kept as written, so the user's text is not lost.
    // The layer x below is treated the same way.
    QCOMPARE(data.styles.at(2).attributes.value("Bold").toString(), QString("yes"));
    QCOMPARE(data.dialogs.size(), 4);
    QCOMPARE(data.dialogs.at(0).text.original, QString("Before the format line"));
    QCOMPARE(data.dialogs.at(2).attributes.value("Layer").toString(), QString("x"));
    QCOMPARE(data.dialogs.at(3).start, 0);
    QCOMPARE(data.dialogs.at(3).end, 5000);

    // A second read starts from a clean list.
    QVERIFY(parser.parse(QStringLiteral("[Events]\nFormat: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text\n"),
                         data));
    QVERIFY(parser.parseErrors().isEmpty());
    QVERIFY(data.dialogs.isEmpty());
}

// The digits after the point are a decimal fraction, not a count of units: .5 is 500 ms, .05 is 50
// ms and .456 is 456 ms.
void TestAssParser::readTimes_data()
{
    QTest::addColumn<QString>("time");
    QTest::addColumn<int>("msecs");
    QTest::newRow("tenths") << "0:00:01.5" << 1500;
    QTest::newRow("centiseconds") << "0:00:01.05" << 1050;
    // 3600000 + 120000 + 3000 + 456 ms.
    QTest::newRow("milliseconds") << "1:02:03.456" << 3723456;
    QTest::newRow("two-digit hours") << "23:59:59.99" << 86399990;
    QTest::newRow("a whole day") << "24:00:00.00" << 86400000;
    QTest::newRow("three-digit hours") << "100:00:00.00" << 360000000;
    // As the SRT and WebVTT readers do: past the int range (596 hours) the
    // largest time, not the start.
    QTest::newRow("last time of the int range") << "596:31:23.64" << 2147483640;
    // One centisecond more than the row above would be 2147483650, which is 3 over the largest
    // int, so the result stops at 2147483647 and doesn't turn negative.
    QTest::newRow("just past the int range") << "596:31:23.65" << 2147483647;
    QTest::newRow("too large for an int") << "999999:00:00.00" << 2147483647;
    QTest::newRow("hours of many digits") << "99999999999999999999:00:00.00" << 2147483647;
    // From here on the text doesn't have the form of a time: minutes stay below 60, the fraction
    // has one to three digits and is required, and there is no sign. Such a time reads as 0.
    QTest::newRow("minutes out of range") << "0:60:00.00" << 0;
    QTest::newRow("no fraction") << "0:00:01" << 0;
    QTest::newRow("four-digit fraction") << "0:00:01.5000" << 0;
    QTest::newRow("negative") << "-0:00:01.00" << 0;
    QTest::newRow("words") << "soon" << 0;
}

void TestAssParser::readTimes()
{
    QFETCH(QString, time);
    QFETCH(int, msecs);
    AssParser parser;
    SubtitleData data;
    // The marker stands twice in the line and one call fills both, so start and end get the same
    // text and both are checked.
    parser.parse(QStringLiteral("[Events]\nFormat: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text\n"
                                "Dialogue: 0,%1,%1,Default,,0,0,0,,x\n")
                     .arg(time),
                 data);
    // A time that can't be read doesn't cost the line: the dialog is kept with 0, and no error is
    // reported.
    QCOMPARE(data.dialogs.size(), 1);
    QCOMPARE(data.dialogs.at(0).start, msecs);
    QCOMPARE(data.dialogs.at(0).end, msecs);
    QVERIFY(parser.parseErrors().isEmpty());
}

// A row holds three values because writing loses the last digit: what is read back can be smaller
// than what was written.
void TestAssParser::writeTimes_data()
{
    QTest::addColumn<int>("msecs");
    QTest::addColumn<QString>("time");
    QTest::addColumn<int>("readBack");
    QTest::newRow("zero") << 0 << "0:00:00.00" << 0;
    // 1999 / 10 gives 199 centiseconds. Rounding would write 2.00 and move the line past its real
    // time.
    QTest::newRow("cut, not rounded") << 1999 << "0:00:01.99" << 1990;
    QTest::newRow("hours") << 3723456 << "1:02:03.45" << 3723450;
    QTest::newRow("last moment of a day") << 86399999 << "23:59:59.99" << 86399990;
    QTest::newRow("a whole day") << 86400000 << "24:00:00.00" << 86400000;
    QTest::newRow("hundred hours") << 360000000 << "100:00:00.00" << 360000000;
    // Clamped to zero, since a minus sign would make a time the reader doesn't accept.
    QTest::newRow("below zero") << -1500 << "0:00:00.00" << 0;
}

void TestAssParser::writeTimes()
{
    QFETCH(int, msecs);
    QFETCH(QString, time);
    QFETCH(int, readBack);
    SubtitleData data;
    data.dialogs << testLine(msecs, msecs, QStringLiteral("x"));
    AssParser parser;
    QString written;
    parser.output(data, written);
    // The whole line is compared, so the row also fixes what the writer puts in the other fields
    // of a plain dialog and the CRLF at its end.
    QVERIFY2(written.contains(QStringLiteral("Dialogue: 0,%1,%1,Default,,0,0,0,,x\r\n").arg(time)),
             qPrintable(written));
    SubtitleData again;
    parser.parse(written, again);
    QCOMPARE(again.dialogs.at(0).start, readBack);
}

// The last column is the tag, which is 1 in the rows where the Name field holds the word tag.
void TestAssParser::formatLines_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("dialogue");
    QTest::addColumn<int>("dialogs");
    QTest::addColumn<int>("start");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("tag");
    QTest::newRow("standard")
        << "Format: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text"
        << "Dialogue: 0,0:00:01.00,0:00:02.50,Default,tag,0,0,0,,Hi" << 1 << 1000 << "Hi" << 1;
    QTest::newRow("upper case")
        << "FORMAT: LAYER, START, END, STYLE, NAME, MARGINL, MARGINR, MARGINV, EFFECT, TEXT"
        << "DIALOGUE: 0,0:00:01.00,0:00:02.50,Default,tag,0,0,0,,Hi" << 1 << 1000 << "Hi" << 1;
    // Start stands first here, so a reader that took the second value by habit would give 2500
    // instead of 1000.
    QTest::newRow("other order")
        << "Format: Start, End, Layer, Style, Name, MarginL, MarginR, MarginV, Effect, Text"
        << "Dialogue: 0:00:01.00,0:00:02.50,0,Default,,0,0,0,,Hi" << 1 << 1000 << "Hi" << 0;
    // The Format line decides the fields, whatever their number.
    QTest::newRow("nine fields")
        << "Format: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, Text"
        << "Dialogue: 0,0:00:01.00,0:00:02.50,Default,,0,0,0,Hi, there" << 1 << 1000 << "Hi, there" << 0;
    // Text is not the last field here, so it can't take the rest of the line: it ends at its
    // comma, and the x belongs to Extra.
    QTest::newRow("eleven fields")
        << "Format: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text, Extra"
        << "Dialogue: 0,0:00:01.00,0:00:02.50,Default,,0,0,0,,Hi,x" << 1 << 1000 << "Hi" << 0;
    // Four fields mean three cuts. What follows the third comma is the text, with the commas in
    // it.
    QTest::newRow("four fields of an older tool")
        << "Format: Layer, Start, End, Text"
        << "Dialogue: 0,0:00:01.00,0:00:02.50,Hi, there, {\\i1}all" << 1 << 1000 << "Hi, there, {\\i1}all" << 0;
    QTest::newRow("no format line: the standard fields")
        << "" << "Dialogue: 0,0:00:01.00,0:00:02.50,Default,tag,0,0,0,,Hi, there" << 1 << 1000 << "Hi, there" << 1;
    QTest::newRow("Actor is the Name field")
        << "Format: Layer, Start, End, Style, Actor, MarginL, MarginR, MarginV, Effect, Text"
        << "Dialogue: 0,0:00:01.00,0:00:02.50,Default,tag,0,0,0,,Hi" << 1 << 1000 << "Hi" << 1;
    // Ten fields and eleven values: the surplus comma lies in the last field, so it is part of the
    // text and the line is no error.
    QTest::newRow("eleven values keep the text's comma")
        << "Format: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text"
        << "Dialogue: 0,0:00:01.00,0:00:02.50,Default,,0,0,0,,Hi,there" << 1 << 1000 << "Hi,there" << 0;
    // A capital N after the backslash is a line break, a small one stays as two characters. Breaks
    // at the start and the end are kept and not trimmed as blanks.
    QTest::newRow("hard breaks at both ends")
        << "Format: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text"
        << "Dialogue: 0,0:00:01.00,0:00:02.50,Default,,0,0,0,,\\NHi\\n\\N" << 1 << 1000 << "\nHi\\n\n" << 0;
    // The indented line is passed over and the standard fields apply. Had it been used, the layer
    // 0 would have been read as the start.
    QTest::newRow("indented format line is not the format")
        << "  Format: Start, End, Text" << "Dialogue: 0,0:00:01.00,0:00:02.50,Default,,0,0,0,,Hi" << 1 << 1000
        << "Hi" << 0;
}

void TestAssParser::formatLines()
{
    QFETCH(QString, format);
    QFETCH(QString, dialogue);
    QFETCH(int, dialogs);
    QFETCH(int, start);
    QFETCH(QString, text);
    QFETCH(int, tag);
    AssParser parser;
    // With no second language the whole text goes to the original, so a row needs one expected
    // text.
    parser.setSubtitleTranslation({Common::English, Common::NoLanguage, true});
    SubtitleData data;
    // A row without a Format line puts a blank line here, which must not end the section. The
    // dialogue line has no line end after it and has to be read all the same.
    parser.parse(QStringLiteral("[Events]\r\n") + format + QStringLiteral("\r\n") + dialogue, data);
    QCOMPARE(data.dialogs.size(), dialogs);
    if (dialogs == 0)
        return;
    const SubtitleDialog &dialog = data.dialogs.at(0);
    QCOMPARE(dialog.start, start);
    QCOMPARE(dialog.text.original, text);
    QCOMPARE(dialog.tag, tag);
    // Start and Text have members of their own in the dialog. If they stayed among the attributes
    // too, there would be two values that could disagree. Actor is stored under Name, the key the
    // writer uses.
    QVERIFY(!dialog.attributes.contains("Start"));
    QVERIFY(!dialog.attributes.contains("Text"));
    QVERIFY(!dialog.attributes.contains("Actor"));
    if (tag == 1)
        QCOMPARE(dialog.attributes.value("Name").toString(), QString("tag"));
}

// The older numbers add a row to a column: 5 is 4 + 1, top left, which the numpad calls 7, and 10
// is 8 + 2, middle centre, numpad 5. The 4 has no column, as it is a row value alone, and stays as
// it is.
void TestAssParser::olderFormStyles_data()
{
    QTest::addColumn<QString>("olderAlignment");
    QTest::addColumn<QString>("alignment");
    // Bottom row, top row (+4), middle row (+8); numbers outside both stay.
    const char *const rows[][2] = {{"1", "1"}, {"2", "2"}, {"3", "3"}, {"5", "7"}, {"6", "8"},
                                   {"7", "9"}, {"9", "4"}, {"10", "5"}, {"11", "6"}, {"4", "4"},
                                   {"x", "x"}};
    for (const auto &row : rows)
        QTest::newRow(row[0]) << QString(row[0]) << QString(row[1]);
}

// A SubStation Alpha v4 script keeps its positions and outline colour when
// it is read and written as v4.00+.
void TestAssParser::olderFormStyles()
{
    QFETCH(QString, olderAlignment);
    QFETCH(QString, alignment);
    const QString script = QStringLiteral(
        "[Script Info]\nScriptType: v4.00\n\n[V4 Styles]\n"
        "Format: Name, Fontname, Fontsize, PrimaryColour, SecondaryColour, TertiaryColour, BackColour, Bold, "
        "Italic, BorderStyle, Outline, Shadow, Alignment, MarginL, MarginR, MarginV, AlphaLevel, Encoding\n"
        "Style: Old,Tahoma,24,16777215,65535,255,0,0,0,1,2,0,%1,30,30,10,0,0\n\n"
        "[Events]\nFormat: Marked, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text\n"
        "Dialogue: Marked=0,0:00:01.00,0:00:02.00,Old,,0000,0000,0000,,Line\n").arg(olderAlignment);
    AssParser parser;
    SubtitleData data;
    parser.parse(script, data);
    QCOMPARE(data.styles.size(), 1);
    QCOMPARE(data.styles.at(0).attributes.value("Alignment").toString(), alignment);
    // The older form's TertiaryColour carries the outline, so its 255 moves to the new key and the
    // old key goes away.
    QCOMPARE(data.styles.at(0).attributes.value("OutlineColour").toString(), QString("255"));
    QVERIFY(!data.styles.at(0).attributes.contains("TertiaryColour"));

    QString written;
    parser.output(data, written);
    // The fields the older form lacks are filled between Italic and BorderStyle: 0 for Underline
    // and StrikeOut, 100 for the two scales, 0 for Spacing and Angle. AlphaLevel has no place in
    // the new form. The colours stay decimal, as they were read.
    QVERIFY2(written.contains(QStringLiteral("Style: Old,Tahoma,24,16777215,65535,255,0,0,0,0,0,100,100,0,0,1,2,0,%1,"
                                             "30,30,10,0\r\n").arg(alignment)),
             qPrintable(written));
    // A v4.00+ styles section holds numpad values already.
    SubtitleData newer;
    // The section name decides which numbering holds, in small letters too. Taken for the older
    // form, an alignment already turned from 5 into 7 would be turned again, into 9.
    parser.parse(QString(written).replace(QStringLiteral("[V4+ Styles]"), QStringLiteral("[v4+ styles]")), newer);
    QCOMPARE(newer.styles.at(0).attributes.value("Alignment").toString(), alignment);
}

void TestAssParser::stylesWithoutFormat_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QStringList>("styles");
    // The first item of each expected list names the fields to look at. A field the style doesn't
    // have gives nothing between two bars: the older form has no ScaleX, and style B below has
    // just the three fields its Format line names.
    const QString fields = QStringLiteral("Name|Fontname|Fontsize|OutlineColour|Bold|Italic|ScaleX|Alignment|MarginV|Encoding");
    QTest::newRow("newer form") << readText(fixturePath(QStringLiteral("styles_without_format.ass")))
                                << QStringList{fields, "Default|Arial|48|&H00102030|-1|0|100|8|35|1",
                                               "Sign|Tahoma|30|&H00000000|0|1|95|5|10|134"};
    // The older form's standard fields, its TertiaryColour the outline and
    // its alignment turned into the numpad value as with a Format line.
    QTest::newRow("older form")
        << QStringLiteral("[Script Info]\nScriptType: v4.00\n\n[V4 Styles]\n"
                          "Style: Old,Tahoma,24,16777215,65535,255,0,-1,0,1,2,0,6,30,30,10,0,0\n")
        << QStringList{fields, "Old|Tahoma|24|255|-1|0||8|10|0"};
    // A Format line that comes after style lines still names the fields of
    // the lines after it.
    QTest::newRow("format line after a style line")
        << QStringLiteral("[V4+ Styles]\nStyle: A,Arial,20,&H0,&H0,&H1,&H0,0,0,0,0,100,100,0,0,1,1,1,2,0,0,0,1\n"
                          "Format: Name, Fontname, Alignment\nStyle: B,Tahoma,7\n")
        << QStringList{fields, "A|Arial|20|&H1|0|0|100|2|0|1", "B|Tahoma||||||7||"};
}

// Style lines of a section without a Format line are read with the standard
// fields of their form, as libass reads them.
void TestAssParser::stylesWithoutFormat()
{
    QFETCH(QString, script);
    QFETCH(QStringList, styles);
    AssParser parser;
    SubtitleData data;
    QVERIFY(parser.parse(script, data));
    // A missing Format line is not an error as long as the values fit the standard fields.
    QCOMPARE(errorCodes(parser), QList<int>{});
    // Taking the field names off the list leaves the expected styles alone in it, as the
    // comparison at the end needs.
    const QStringList fields = styles.takeFirst().split(QLatin1Char('|'));
    QStringList read;
    for (const SubtitleStyle &style : data.styles) {
        QStringList values;
        for (const QString &field : fields)
            values << style.attributes.value(field).toString();
        read << values.join(QLatin1Char('|'));
    }
    QCOMPARE(read, styles);
}

// However many combinations of style, actor, margins and effect a script
// has, the events of one combination share one attribute map.
void TestAssParser::sharedAttributeMaps()
{
    const int combinations = 300;
    QString script = QStringLiteral("[Events]\nFormat: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, "
                                    "Effect, Text\n");
    // Three rounds put the lines of one combination 300 apart, so sharing can't come from
    // comparing a line with the one before it.
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < combinations; ++i) {
            // The effect takes the full counter, so all 300 combinations differ even where style,
            // actor and margin repeat.
            script += QStringLiteral("Dialogue: 0,0:00:01.00,0:00:02.00,Style%1,Actor%2,%3,0,0,fx%4,Line\n")
                          .arg(i % 7).arg(i % 11).arg(i % 5).arg(i);
        }
    }
    AssParser parser;
    SubtitleData data;
    parser.parse(script, data);
    QCOMPARE(data.dialogs.size(), 3 * combinations);
    for (int i = 0; i < combinations; ++i) {
        // The map is reached through at() and a const reference. Access that may write would give
        // the dialog a copy of its own, and the sharing tested below would be gone.
        const auto &first = data.dialogs.at(i).attributes;
        QCOMPARE(first.value("Effect").toString(), QStringLiteral("fx%1").arg(i));
        QVERIFY2(first.isSharedWith(data.dialogs.at(i + combinations).attributes), qPrintable(QString::number(i)));
        QVERIFY(first.isSharedWith(data.dialogs.at(i + 2 * combinations).attributes));
        // Neighbours differ in their effect, so a shared map here would mean that one line shows
        // the fields of another.
        if (i > 0)
            QVERIFY(!first.isSharedWith(data.dialogs.at(i - 1).attributes));
    }
    // Written back, each event keeps its own fields.
    QString written;
    parser.output(data, written);
    // The last line of a round, i = 299: 299 % 7 is 5, 299 % 11 is 2 and 299 % 5 is 4.
    QVERIFY(written.contains(QStringLiteral("Dialogue: 0,0:00:01.00,0:00:02.00,Style5,Actor2,4,0,0,fx299,Line\r\n")));
    // The commas on both sides keep fx170 to fx179 from being counted with fx17.
    QCOMPARE(written.count(QStringLiteral(",fx17,")), 3);

    // Lines edited one by one each hold a map of their own; more of them
    // than the writer keeps rendered still write their own fields.
    SubtitleData edited;
    for (int i = 0; i < 5000; ++i) {
        SubtitleDialog dialog = testLine(i * 1000, i * 1000 + 500, QStringLiteral("Line"));
        dialog.attributes.insert(QStringLiteral("Effect"), QStringLiteral("e%1").arg(i % 4500));
        edited.dialogs << dialog;
    }
    parser.output(edited, written);
    // Cut off before [Events] and without empty lines, the list starts with the section header and
    // the Format line, so dialog i stands at 2 + i.
    const QStringList lines = written.mid(written.indexOf(QLatin1String("[Events]"))).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 2 + 5000);
    for (int i = 0; i < 5000; i += 7)
        QVERIFY2(lines.at(2 + i).endsWith(QStringLiteral(",Default,,0,0,0,e%1,Line").arg(i % 4500)),
                 qPrintable(lines.at(2 + i)));
}

void TestAssParser::sectionOrder()
{
    const QString script = QStringLiteral(
        "[Script Info]\r\nScriptType: v4.00+\r\n\r\n"
        "[Aegisub Project Garbage]\r\nVideo File: a.mkv\r\n\r\n"
        "[V4+ Styles]\r\nFormat: Name, Fontname\r\nStyle: Default,Arial\r\n\r\n"
        "[Fonts]\r\nfontname: a.ttf\r\n\r\n"
        "[Events]\r\nFormat: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text\r\n"
        "Dialogue: 0,0:00:01.00,0:00:02.00,Default,,0,0,0,,Hi\r\n\r\n"
        "[Aegisub Extradata]\r\nData: 1,x\r\n");
    AssParser parser;
    SubtitleData data;
    parser.parse(script, data);
    QString written;
    parser.output(data, written);
    QStringList headers;
    // Just the header lines are collected, in the order written. The three sections the parser
    // doesn't know lie before the styles, between styles and events, and after the events, and
    // each must come out in its own place.
    for (const QString &line : written.split(QStringLiteral("\r\n"))) {
        if (line.startsWith(QLatin1Char('[')))
            headers << line;
    }
    QCOMPARE(headers, (QStringList{"[Script Info]", "[Aegisub Project Garbage]", "[V4+ Styles]", "[Fonts]",
                                   "[Events]", "[Aegisub Extradata]"}));
}

// The user's comment lines and order of keys stay through a read, an edit
// and a write; keys that were not there go after them.
void TestAssParser::scriptInfoAsWritten()
{
    const QString script = QStringLiteral(
        "[Script Info]\n"
        "; Timed by Mei, checked by Jo\n"
        "Title: Pilot\n"
        "ScriptType: v4.00\n"
        ";   keep: the fansub's own note\n"
        "WrapStyle: 0\n"
        "PlayResY: 720\n"
        "Original Timing: Mei\n"
        "PlayResX: 1280\n"
        "Title: Pilot, second cut\n"
        "\n[Events]\nFormat: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text\n"
        "Dialogue: 0,0:00:01.00,0:00:02.00,Default,,0,0,0,,Hi\n");
    AssParser parser;
    SubtitleData data;
    parser.parse(script, data);
    // As the style manager and the editor change a document's header.
    data.scriptInfo.insert(QStringLiteral("PlayResX"), 1920);
    // A changed value stays on the key's old line: PlayResY remains above PlayResX, as the user
    // had it, although the map sorts them the other way.
    data.scriptInfo.insert(QStringLiteral("PlayResY"), 1080);
    // A key that is gone from the map must not come back from the remembered layout.
    data.scriptInfo.remove(QStringLiteral("Original Timing"));
    // The two new keys are inserted in one order and expected in the other, because keys without a
    // place in the layout follow in the map's sorted order.
    data.scriptInfo.insert(QStringLiteral("ScaledBorderAndShadow"), QStringLiteral("yes"));
    data.scriptInfo.insert(QStringLiteral("Collisions"), QStringLiteral("Normal"));
    QString written;
    parser.output(data, written);
    // Title was there twice: the later value wins and is written once, on the line of the first.
    // ScriptType keeps its line but always names the form that is written.
    const QString expected = QStringLiteral(
        "[Script Info]\r\n"
        "; Timed by Mei, checked by Jo\r\n"
        "Title: Pilot, second cut\r\n"
        "ScriptType: v4.00+\r\n"
        ";   keep: the fansub's own note\r\n"
        "WrapStyle: 0\r\n"
        "PlayResY: 1080\r\n"
        "PlayResX: 1920\r\n"
        "Collisions: Normal\r\n"
        "ScaledBorderAndShadow: yes\r\n"
        "\r\n");
    QCOMPARE(written.left(written.indexOf(QStringLiteral("[Events]"))), expected);
    // Written again after a new read, the header is the same.
    SubtitleData again;
    // This shows that the remembered layout is itself read back in full, comment lines included.
    parser.parse(written, again);
    QString rewritten;
    parser.output(again, rewritten);
    QCOMPARE(rewritten, written);
    // libass reads the keys among the comment lines.
    QByteArray bytes = written.toUtf8();
    ASS_Library *library = ass_library_init();
    ASS_Track *track = ass_read_memory(library, bytes.data(), size_t(bytes.size()), nullptr);
    QVERIFY(track);
    QCOMPARE(track->PlayResX, 1920);
    QCOMPARE(track->PlayResY, 1080);
    QCOMPARE(track->ScaledBorderAndShadow, 1);
    ass_free_track(track);
    ass_library_done(library);
}

void TestAssParser::headers_data()
{
    QTest::addColumn<QString>("header");
    QTest::addColumn<int>("dialogs");
    QTest::newRow("capitals") << "[EVENTS]" << 1;
    QTest::newRow("blanks around") << "  [Events]  " << 1;
    // The mark is in the text itself, so the parser has to skip it; decoding a file's bytes would
    // have dropped it before.
    QTest::newRow("byte-order mark first") << QString(QChar(0xFEFF)) + "[Events]" << 1;
    // With text after the bracket the line is no section header, so no events section begins and
    // the dialogue line below it is not read.
    QTest::newRow("text after the bracket") << "[Events] x" << 0;
}

void TestAssParser::headers()
{
    QFETCH(QString, header);
    QFETCH(int, dialogs);
    AssParser parser;
    SubtitleData data;
    parser.parse(header + QStringLiteral("\nFormat: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text\n"
                                         "Dialogue: 0,0:00:01.00,0:00:02.00,Default,,0,0,0,,Hi\n"),
                 data);
    QCOMPARE(data.dialogs.size(), dialogs);
}

void TestAssParser::writerFields()
{
    SubtitleData data;
    data.scriptInfo.insert("PlayResX", 640);
    data.customInfo.insert("OriginalTextStyle", "Original");
    SubtitleStyle style;
    style.attributes.insert("Name", "Partial");
    style.attributes.insert("Fontsize", 30);
    // An empty value and a missing one are not the same: Outline is written empty, while Shadow,
    // which is not set, gets its default of 1.
    style.attributes.insert("Outline", "");
    data.styles << style;

    SubtitleDialog speaker = testLine(0, 1000, "Said by a speaker");
    speaker.attributes.insert("Name", "Alice");
    SubtitleDialog untagged = testLine(1000, 2000, "Mark taken off");
    // The tag member decides, not the name: with the tag at 0 the word tag is left over from a
    // mark taken off, and the field is written empty.
    untagged.attributes.insert("Name", "tag");
    SubtitleDialog tagged = testLine(2000, 3000, "Marked");
    // The other way round, a tag of 1 writes the word without any Name attribute.
    tagged.tag = 1;
    // Not one of the standard fields in the written Format line, so it has no column and is left
    // out.
    tagged.attributes.insert("Extra", "not written");
    data.dialogs << speaker << untagged << tagged;

    AssParser parser;
    QString written;
    parser.output(data, written);
    // The whole text is compared: the order of sections, the blank line after each but the last,
    // and the defaults. In the style row the font name and the colours stay empty, while the
    // scales become 100 and the alignment 2.
    QCOMPARE(written, QString("[Script Info]\r\nPlayResX: 640\r\nScriptType: v4.00+\r\n\r\n"
                              "[Custom Info]\r\nOriginalTextStyle: Original\r\n\r\n"
                              "[V4+ Styles]\r\n"
                              "Format: Name, Fontname, Fontsize, PrimaryColour, SecondaryColour, OutlineColour, "
                              "BackColour, Bold, Italic, Underline, StrikeOut, ScaleX, ScaleY, Spacing, Angle, "
                              "BorderStyle, Outline, Shadow, Alignment, MarginL, MarginR, MarginV, Encoding\r\n"
                              "Style: Partial,,30,,,,,0,0,0,0,100,100,0,0,1,,1,2,0,0,0,1\r\n\r\n"
                              "[Events]\r\n"
                              "Format: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text\r\n"
                              "Dialogue: 0,0:00:00.00,0:00:01.00,Default,Alice,0,0,0,,Said by a speaker\r\n"
                              "Dialogue: 0,0:00:01.00,0:00:02.00,Default,,0,0,0,,Mark taken off\r\n"
                              "Dialogue: 0,0:00:02.00,0:00:03.00,Default,tag,0,0,0,,Marked\r\n"));
}

void TestAssParser::commasInFields()
{
    SubtitleData data;
    SubtitleStyle style;
    // A comma inside a field would push all later values one column on, so it is written as a
    // semicolon. The dialog's Style gets the same change below, so it still names this style.
    style.attributes.insert("Name", "Sign, top");
    style.attributes.insert("Fontname", "Font, Bold");
    data.styles << style;
    // Text is the last field and can keep its comma. Its line break would split the event in two
    // and is written as a backslash and a capital N.
    SubtitleDialog dialog = testLine(0, 1000, "Text, with a comma\nand a second line");
    dialog.attributes.insert("Style", "Sign, top");
    dialog.attributes.insert("Effect", "Banner;10,0");
    // Each of the two break characters becomes a blank, which is why two blanks are expected in
    // the written line.
    dialog.attributes.insert("Name", "Line\r\nbreak");
    data.dialogs << dialog;

    AssParser parser;
    parser.setSubtitleTranslation({Common::English, Common::NoLanguage, true});
    QString written;
    parser.output(data, written);
    QVERIFY2(written.contains("Style: Sign; top,Font; Bold,"), qPrintable(written));
    QVERIFY2(written.contains("Dialogue: 0,0:00:00.00,0:00:01.00,Sign; top,Line  break,0,0,0,Banner;10;0,"
                              "Text, with a comma\\Nand a second line\r\n"),
             qPrintable(written));

    SubtitleData again;
    // The change of commas is one-way: reading gives the semicolons back, but all fields are still
    // in their columns and no error is reported.
    parser.parse(written, again);
    QVERIFY(parser.parseErrors().isEmpty());
    QCOMPARE(again.styles.size(), 1);
    QCOMPARE(again.styles.at(0).attributes.value("Name").toString(), QString("Sign; top"));
    QCOMPARE(again.dialogs.size(), 1);
    QCOMPARE(again.dialogs.at(0).attributes.value("Style").toString(), QString("Sign; top"));
    QCOMPARE(again.dialogs.at(0).attributes.value("Effect").toString(), QString("Banner;10;0"));
    QCOMPARE(again.dialogs.at(0).text.original, QString("Text, with a comma\nand a second line"));
}

void TestAssParser::bilingualOrder()
{
    SubtitleData data;
    // The two-line text is the translation and C the original. Both orders below keep its two
    // lines together and move them as one block.
    data.dialogs << testLine(0, 1000, "C", "A\nB");
    AssParser parser;
    QString written;
    parser.output(data, written);
    QVERIFY(written.endsWith(",A\\NB\\NC\r\n"));
    // Only the order flag matters for this check. It takes effect with the next output, which
    // replaces the text written before.
    parser.setSubtitleTranslation({Common::English, Common::Chinese, false});
    parser.output(data, written);
    QVERIFY(written.endsWith(",C\\NA\\NB\r\n"));

    // Read with the default pair, a Chinese line is the translation in
    // either order.
    AssParser reader;
    SubtitleData read;
    // The original comes first in this line, against the default order, so position alone would
    // sort the two languages wrongly.
    reader.parse(QStringLiteral("[Events]\nFormat: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text\n"
                                "Dialogue: 0,0:00:01.00,0:00:02.00,Default,,0,0,0,,Good morning\\N早上好\n"),
                 read);
    QCOMPARE(read.dialogs.at(0).text.translation, QString("早上好"));
    QCOMPARE(read.dialogs.at(0).text.original, QString("Good morning"));
}

void TestAssParser::emptyDocument()
{
    AssParser parser;
    // Text left from before must be replaced, not added to.
    QString written = QStringLiteral("old");
    parser.output(SubtitleData(), written);
    // Styles and events sections are left out when there is nothing in them. The script type is
    // written even so.
    QCOMPARE(written, QString("[Script Info]\r\nScriptType: v4.00+\r\n\r\n"));

    SubtitleData data;
    // A dialog left from an earlier document: reading has to clear it, or old lines would appear
    // in the new document.
    data.dialogs << SubtitleDialog();
    // Text without any section is still accepted: the call succeeds and gives an empty document of
    // this type.
    QVERIFY(parser.parse(QStringLiteral("no sections here\n\n"), data));
    QCOMPARE(data.type, int(Ass));
    QVERIFY(data.dialogs.isEmpty());
    QVERIFY(data.scriptInfo.isEmpty());
}

void TestAssParser::pastedLines()
{
    AssParser parser;
    parser.setSubtitleTranslation({Common::English, Common::NoLanguage, true});
    QList<SubtitleDialog> dialogs;
    // The lines come without section or Format line, so the standard fields apply. The comment is
    // skipped and the line that stops after its start is dropped, neither of them making the call
    // fail. The last line has nine of the ten values and is kept with an empty text.
    QVERIFY(parser.parseDialogs(QStringLiteral("Dialogue: 2,0:00:01.00,0:00:02.00,Sign,Bob,1,2,3,fx,One,two\\Nthree\r\n"
                                               "Comment: 0,0:00:01.00,0:00:02.00,Default,,0,0,0,,ignored\r\n"
                                               "Dialogue: 0,0:00:03.00\r\n"
                                               "dialogue: 0,0:00:03.00,0:00:04.00,Default,,0,0,0,\r\n"),
                                dialogs));
    QCOMPARE(dialogs.size(), 2);
    QCOMPARE(dialogs.at(0).start, 1000);
    QCOMPARE(dialogs.at(0).end, 2000);
    QCOMPARE(dialogs.at(0).text.original, QString("One,two\nthree"));
    QCOMPARE(dialogs.at(0).attributes.value("Style").toString(), QString("Sign"));
    QCOMPARE(dialogs.at(0).attributes.value("Name").toString(), QString("Bob"));
    QCOMPARE(dialogs.at(0).attributes.value("Effect").toString(), QString("fx"));
    // Any name other than the word tag leaves the mark off and stays as the speaker.
    QCOMPARE(dialogs.at(0).tag, 0);
    QCOMPARE(dialogs.at(1).start, 3000);
    QCOMPARE(dialogs.at(1).text.original, QString());
}

void TestAssParser::plainText()
{
    AssParser parser;
    QCOMPARE(parser.type(), Ass);
    // Both override blocks disappear and so does the line break, with no blank put in its place:
    // the 2 and the next word end up side by side.
    QCOMPARE(parser.toPlainSubtitle("{\\b1}Room 1 2{\\b0}\\Nnext"), QString("Room 1 2next"));
}

// The tests need an application object but no windows, so they can run without a display.
QTEST_GUILESS_MAIN(TestAssParser)
#include "tst_assparser.moc"
