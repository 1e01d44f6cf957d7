/*
 * Checks that the parser factory, the format table and the file name guess agree, and that text
 * survives the parsers they lead to. The first tests compare types, classes and suffixes without
 * touching files. The others write a source into the shared temporary folder, read it back as
 * UTF-8, parse it and compare the document, then look at what the writers make of it. A parser is
 * set to a single language before it parses or writes, so that the text stays in the original.
 */
#include "Base/SubtitleFormat.h"
#include "Core/FileHelper.h"
#include "FormatTestFiles.h"
#include "Subtitle/AssParser.h"
#include "Subtitle/CsvParser.h"
#include "Subtitle/SrtParser.h"
#include "Subtitle/SubtitleParserFactory.h"
#include "Subtitle/TextParser.h"
#include "Subtitle/TimecodeTxtParser.h"
#include "Subtitle/TtmlParser.h"
#include "Subtitle/VttParser.h"

#include <memory>

using namespace FormatTestFiles;

class TestSubtitleParserFactory : public QObject
{
    Q_OBJECT

private slots:
    void byType_data();
    void byType();
    void byFileName_data();
    void byFileName();
    void formatTable();
    void roundTripThroughFiles_data();
    void roundTripThroughFiles();
    void escapedBracketsStayText_data();
    void escapedBracketsStayText();
    void longBracketLines_data();
    void longBracketLines();

private:
    // Data rows reuse names such as in.vtt in this folder. Opening a file for writing truncates
    // it, so nothing of an earlier row is left behind.
    QTemporaryDir m_dir;
};

// The concrete class behind a parser, by the type it reports and its class.
static QString className(SubtitleParserBase *parser)
{
    if (dynamic_cast<SrtParser *>(parser))
        return QStringLiteral("SrtParser");
    if (dynamic_cast<AssParser *>(parser))
        return QStringLiteral("AssParser");
    if (dynamic_cast<VttParser *>(parser))
        return QStringLiteral("VttParser");
    if (dynamic_cast<TtmlParser *>(parser))
        return QStringLiteral("TtmlParser");
    // The class alone is not enough here: a TextParser in another mode gives an empty name, so the
    // comparison with "TextParser" fails.
    if (auto text = dynamic_cast<TextParser *>(parser))
        return text->parseMode() == TextParser::EveryLine ? QStringLiteral("TextParser") : QString();
    if (dynamic_cast<CsvParser *>(parser))
        return QStringLiteral("CsvParser");
    // A null pointer or a class not listed above ends up here, and the empty name matches none of
    // the names in byType_data().
    return QString();
}

void TestSubtitleParserFactory::byType_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("reported");
    QTest::addColumn<QString>("className");
    QTest::newRow("0") << 0 << 0 << "SrtParser";
    QTest::newRow("1") << 1 << 1 << "AssParser";
    QTest::newRow("2") << 2 << 2 << "VttParser";
    QTest::newRow("3") << 3 << 3 << "TtmlParser";
    QTest::newRow("4") << 4 << 4 << "TextParser";
    QTest::newRow("5") << 5 << 5 << "CsvParser";
    // Numbers outside the known types fall back to SRT, and the parser then reports 0 and not the
    // number asked for.
    QTest::newRow("7") << 7 << 0 << "SrtParser";
    QTest::newRow("-1") << -1 << 0 << "SrtParser";
}

void TestSubtitleParserFactory::byType()
{
    QFETCH(int, type);
    QFETCH(int, reported);
    QFETCH(QString, className);

    // The factory hands over a raw pointer that the caller owns, so it goes straight into a
    // unique_ptr.
    std::unique_ptr<SubtitleParserBase> parser(SubtitleParserFactory::create(type));
    QVERIFY(parser);
    QCOMPARE(int(parser->type()), reported);
    // The leading :: is needed because the fetched column of the same name hides the function.
    QCOMPARE(::className(parser.get()), className);
    // Only the values 0 to 5 are turned into the enum; asking with the enum must give the same
    // class as asking with the plain number.
    if (type >= 0 && type <= 5) {
        std::unique_ptr<SubtitleParserBase> byEnum(SubtitleParserFactory::create(SubCtx::SubtitleType(type)));
        QCOMPARE(::className(byEnum.get()), className);
    }
}

void TestSubtitleParserFactory::byFileName_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<int>("type");
    QTest::newRow("srt") << "/films/a.srt" << 0;
    // The ".~a~" ending of a backup is passed over and the suffix before it decides.
    QTest::newRow("ssa backup") << "a.ssa.~a~" << 1;
    QTest::newRow("ASS in capitals") << "B.ASS" << 1;
    QTest::newRow("vtt") << "c.vtt" << 2;
    QTest::newRow("ttml") << "d.ttml" << 3;
    QTest::newRow("dfxp") << "e.dfxp" << 3;
    // Types 4 and 5 exist for plain text and CSV, but a file name never leads to them here; such
    // names get the SRT parser.
    QTest::newRow("plain text names give SRT") << "notes.txt" << 0;
    QTest::newRow("CSV names give SRT") << "table.csv" << 0;
    QTest::newRow("no suffix") << "subtitle" << 0;
    QTest::newRow("empty") << "" << 0;
}

void TestSubtitleParserFactory::byFileName()
{
    QFETCH(QString, fileName);
    QFETCH(int, type);
    std::unique_ptr<SubtitleParserBase> parser(SubtitleParserFactory::createFromFile(fileName));
    QVERIFY(parser);
    QCOMPARE(int(parser->type()), type);
}

// The guess, the factory and the suffix list all answer from the one table.
void TestSubtitleParserFactory::formatTable()
{
    QSet<int> types;
    QStringList guessed;
    for (const SubCtx::SubtitleFormat &format : SubCtx::subtitleFormats()) {
        // Two entries with the same type would make a lookup by type ambiguous, so a repeat fails
        // under the format's name.
        QVERIFY2(!types.contains(format.type), qPrintable(format.name));
        types.insert(format.type);
        std::unique_ptr<SubtitleParserBase> made(format.makeParser());
        QCOMPARE(int(made->type()), int(format.type));
        std::unique_ptr<SubtitleParserBase> created(SubtitleParserFactory::create(format.type));
        // The parser the table entry makes and the one the factory creates for the same type must
        // be of the same class.
        QCOMPARE(::className(created.get()), ::className(made.get()));
        for (const QString &suffix : format.suffixes) {
            // A suffix that is listed but not meant for guessing must give SRT, as an unknown one
            // does.
            const int expected = format.guessedFromSuffix ? format.type : SubCtx::Srt;
            QCOMPARE(int(SubCtx::guessSubtitleType(QStringLiteral("a") + suffix)), expected);
            // The suffix carries its own dot, so ".ass" is tried here as "B.ASS.~a~": upper case
            // and backup ending at once.
            QCOMPARE(int(SubCtx::guessSubtitleType(QStringLiteral("B") + suffix.toUpper() + QStringLiteral(".~a~"))),
                     expected);
            QCOMPARE(FileHelper::isSubtitleFile(QStringLiteral("x") + suffix), format.guessedFromSuffix);
        }
        // Suffixes are gathered in table order, and the list comparison after the loop checks that
        // order as well as the content.
        if (format.guessedFromSuffix)
            guessed += format.suffixes;
    }
    QCOMPARE(types.size(), 6);
    QCOMPARE(SubCtx::guessedSubtitleSuffixes(), guessed);
    const QStringList listed = FileHelper::subtitleFileSuffixes();
    // Compared as sets because the order does not matter here. A set hides repeats, so the size
    // check that follows rules them out.
    QCOMPARE(QSet<QString>(listed.begin(), listed.end()),
             (QSet<QString>{".srt", ".ssa", ".ass", ".ttml", ".dfxp", ".sup", ".vtt"}));
    QCOMPARE(listed.size(), 7);
}

void TestSubtitleParserFactory::roundTripThroughFiles_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<bool>("timed");
    QTest::newRow("SRT") << 0 << "round.srt" << true;
    QTest::newRow("ASS") << 1 << "round.ass" << true;
    QTest::newRow("WebVTT") << 2 << "round.vtt" << true;
    QTest::newRow("TTML") << 3 << "round.ttml" << true;
    // The empty file name makes the test create the reader by type, because "round.txt" would be
    // guessed as SRT. The format keeps no times, hence the false.
    QTest::newRow("plain text") << 4 << "" << false;
}

// Whatever a parser from the factory writes, the parser the factory picks
// for the written file reads back.
void TestSubtitleParserFactory::roundTripThroughFiles()
{
    QFETCH(int, type);
    QFETCH(QString, fileName);
    QFETCH(bool, timed);

    SubCtx::SubtitleData document;
    document.type = type;
    // The second text has an ampersand and something shaped like a tag, the characters that the
    // markup formats must escape or mark.
    const QStringList texts = {QStringLiteral("First line"), QStringLiteral("Second & <last>")};
    for (int i = 0; i < texts.size(); ++i) {
        SubCtx::SubtitleDialog dialog;
        // The timed lines run from 1000 to 2500 and from 3000 to 4500. For the untimed format both
        // ends are zero, which is what reading back is expected to give.
        dialog.start = timed ? 1000 + i * 2000 : 0;
        dialog.end = timed ? 2500 + i * 2000 : 0;
        dialog.text.original = texts.at(i);
        document.dialogs.append(dialog);
    }

    std::unique_ptr<SubtitleParserBase> writer(SubtitleParserFactory::create(type));
    writer->setSubtitleTranslation(singleLanguage());
    QString written;
    writer->output(document, written);
    const QString read = writeAndRead(m_dir, fileName.isEmpty() ? QStringLiteral("round.txt") : fileName,
                                      written.toUtf8());

    // Where there is a file name, the reader is picked by it and not by the known type, so the
    // guess is tested along with the parsing.
    std::unique_ptr<SubtitleParserBase> reader(
        fileName.isEmpty() ? SubtitleParserFactory::create(type) : SubtitleParserFactory::createFromFile(fileName));
    reader->setSubtitleTranslation(singleLanguage());
    SubCtx::SubtitleData back;
    QVERIFY(reader->parse(read, back));
    // The type in the new document is never set by the test, so it must come from the parser.
    QCOMPARE(back.type, type);
    // TTML holds no tags: what the document had as one comes back as text.
    if (type == SubCtx::Ttml)
        document.dialogs[1].text.original = QStringLiteral("Second & <") + QChar(0x2060) + QStringLiteral("last>");
    QCOMPARE(describe(back.dialogs), describe(document.dialogs));
}

// "^" stands for the mark a literal bracket carries in a line.
static QString marked(const char *text)
{
    return QString::fromUtf8(text).replace(QLatin1Char('^'), QChar(0x2060));
}

void TestSubtitleParserFactory::escapedBracketsStayText_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("cue");      // as the file holds it
    QTest::addColumn<QString>("line");     // as the document holds it
    QTest::addColumn<QString>("webVtt");   // as each writer writes it
    QTest::addColumn<QString>("srt");
    QTest::addColumn<QString>("ttml");
    QTest::addColumn<QString>("plain");    // ASS and plain text, which hold no tags in brackets

    // Only the document's line and the SRT text go through marked(). SRT has no escape for a
    // bracket, so its writer keeps the mark, while the other expected texts are taken as they
    // stand.
    const auto row = [](const char *name, int type, const char *cue, const char *line, const char *vtt,
                        const char *srt, const char *ttml, const char *plain) {
        QTest::newRow(name) << type << QString::fromUtf8(cue) << marked(line) << QString::fromUtf8(vtt)
                            << marked(srt) << QString::fromUtf8(ttml) << QString::fromUtf8(plain);
    };
    const int vtt = SubCtx::Vtt, ttml = SubCtx::Ttml, srt = SubCtx::Srt;
    row("WebVTT escaped tags", vtt, "write &lt;i&gt;here&lt;/i&gt;", "write <^i>here<^/i>",
        "write &lt;i&gt;here&lt;/i&gt;", "write <^i>here<^/i>", "write &lt;i&gt;here&lt;/i&gt;",
        "write <i>here</i>");
    // Only the end of the opening tag is escaped, so the mark goes before that ">" and "<b^>" is
    // no tag. The closing "</b>" is a real one: WebVTT writes it back as it is, while TTML escapes
    // it too.
    row("WebVTT escaped end of a tag", vtt, "<b&gt;bold</b>", "<b^>bold</b>", "&lt;b&gt;bold</b>", "<b^>bold</b>",
        "&lt;b&gt;bold&lt;/b&gt;", "<b>bold</b>");
    // No ">" follows, so the "<" cannot form a tag and needs no mark; WebVTT and TTML still escape
    // it when writing.
    row("WebVTT heart", vtt, "I &lt;3 you", "I <3 you", "I &lt;3 you", "I <3 you", "I &lt;3 you", "I <3 you");
    row("WebVTT real tags", vtt, "<i>real</i> <c.yellow>tag</c>", "<i>real</i> <c.yellow>tag</c>",
        "<i>real</i> <c.yellow>tag</c>", "<i>real</i> <c.yellow>tag</c>",
        "&lt;i&gt;real&lt;/i&gt; &lt;c.yellow&gt;tag&lt;/c&gt;", "<i>real</i> <c.yellow>tag</c>");
    // References are decoded just once: "&amp;lt;" becomes the text "&lt;" and must not go on to
    // become "<". The later ">" has no opening bracket before it and stays unmarked.
    row("WebVTT ampersand", vtt, "fish &amp; chips &amp;lt;i&gt;", "fish & chips &lt;i>",
        "fish &amp; chips &amp;lt;i&gt;", "fish & chips &lt;i>", "fish &amp; chips &amp;lt;i&gt;",
        "fish & chips &lt;i>");
    row("TTML brackets", ttml, "write &lt;i&gt;here&lt;/i&gt;", "write <^i>here<^/i>",
        "write &lt;i&gt;here&lt;/i&gt;", "write <^i>here<^/i>", "write &lt;i&gt;here&lt;/i&gt;",
        "write <i>here</i>");
    row("TTML heart", ttml, "I &lt;3 you", "I <3 you", "I &lt;3 you", "I <3 you", "I &lt;3 you", "I <3 you");
    row("TTML ampersand", ttml, "fish &amp; chips", "fish & chips", "fish &amp; chips", "fish & chips",
        "fish &amp; chips", "fish & chips");
    // The tags are real in SRT and WebVTT and pass through unchanged, but TTML writes their
    // brackets as text.
    row("SRT real tags", srt, "<i>real</i>", "<i>real</i>", "<i>real</i>", "<i>real</i>", "&lt;i&gt;real&lt;/i&gt;",
        "<i>real</i>");
    // The source has a bare "<" here, since SRT input has no references; the escape first appears
    // in the WebVTT and TTML output.
    row("SRT heart", srt, "I <3 you", "I <3 you", "I &lt;3 you", "I <3 you", "I &lt;3 you", "I <3 you");
}

// A bracket its author wrote as text stays text through the document, in
// every format it is written to; real tags stay tags.
void TestSubtitleParserFactory::escapedBracketsStayText()
{
    QFETCH(int, type);
    QFETCH(QString, cue);
    QFETCH(QString, line);
    QFETCH(QString, webVtt);
    QFETCH(QString, srt);
    QFETCH(QString, ttml);
    QFETCH(QString, plain);

    QString source;
    QString name;
    if (type == SubCtx::Vtt) {
        source = QStringLiteral("WEBVTT\n\n00:00:01.000 --> 00:00:02.000\n") + cue + QLatin1Char('\n');
        name = QStringLiteral("in.vtt");
    } else if (type == SubCtx::Ttml) {
        source = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<tt xmlns=\"http://www.w3.org/ns/ttml\">"
                                "<body><div><p begin=\"00:00:01.000\" end=\"00:00:02.000\">")
                 + cue + QStringLiteral("</p></div></body></tt>\n");
        name = QStringLiteral("in.ttml");
    } else {
        // Any type other than WebVTT and TTML is wrapped as SRT, whose times use a comma before
        // the milliseconds.
        source = QStringLiteral("1\n00:00:01,000 --> 00:00:02,000\n") + cue + QLatin1Char('\n');
        name = QStringLiteral("in.srt");
    }
    const QString read = writeAndRead(m_dir, name, source.toUtf8());
    std::unique_ptr<SubtitleParserBase> reader(SubtitleParserFactory::createFromFile(name));
    reader->setSubtitleTranslation(singleLanguage());
    SubCtx::SubtitleData document;
    QVERIFY(reader->parse(read, document));
    QCOMPARE(document.dialogs.size(), 1);
    // The line is checked before any writing, so a wrong mark is traced to the reader and not to
    // one of the writers.
    QCOMPARE(document.dialogs.first().text.original, line);

    std::vector<std::pair<std::unique_ptr<SubtitleParserBase>, QString>> outputs;
    for (const auto &format : {std::make_pair(int(SubCtx::Vtt), webVtt), std::make_pair(int(SubCtx::Srt), srt),
                               std::make_pair(int(SubCtx::Ttml), ttml), std::make_pair(int(SubCtx::Ass), plain),
                               std::make_pair(int(SubCtx::Txt), plain)})
        outputs.emplace_back(SubtitleParserFactory::create(format.first), format.second);
    // This parser is created directly and not through the factory, and is held to the same
    // expected text as ASS and plain text.
    outputs.emplace_back(std::make_unique<TimecodeTxtParser>(), plain);
    for (const auto &output : outputs) {
        SubtitleParserBase &writer = *output.first;
        writer.setSubtitleTranslation(singleLanguage());
        // Each writer gets its own copy of the document as it was read, with the type changed to
        // its own, so one format's run cannot affect the next.
        SubCtx::SubtitleData written = document;
        written.type = writer.type();
        QString text;
        writer.output(written, text);
        // The expected text is searched for and not compared whole, because headers and times may
        // surround it.
        QVERIFY2(text.contains(output.second),
                 qPrintable(QStringLiteral("%1 writes:\n%2").arg(writer.type()).arg(text)));
        // The mark is the document's own: a writer that says the bracket
        // with a reference, or whose format has no such tags, leaves it out.
        if (writer.type() != SubCtx::Srt)
            QVERIFY2(!text.contains(QChar(0x2060)), qPrintable(QString::number(writer.type())));
    }
}

void TestSubtitleParserFactory::longBracketLines_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("cue");    // one piece of the line as the file holds it
    QTest::addColumn<QString>("piece");  // as the document holds it
    QTest::addColumn<int>("count");      // how often the piece stands in the line
    QTest::addColumn<QString>("written"); // the piece as the format's writer writes it

    const int vtt = SubCtx::Vtt, ttml = SubCtx::Ttml;
    // 1.44 MB lines: escaped tags, escaped ends of tags, "<" that open
    // nothing, and as many bytes of "&amp;" to measure them against.
    QTest::newRow("WebVTT escaped tags") << vtt << "&lt;a&gt;" << marked("<^a>") << 160000 << "&lt;a&gt;";
    // Six bytes times 240000 gives the same 1.44 MB. No "<b" gets a plain ">", so there is no tag
    // in the line and the writer escapes both brackets of each piece.
    QTest::newRow("WebVTT escaped ends") << vtt << "<b&gt;" << marked("<b^>") << 240000 << "&lt;b&gt;";
    // The line holds no ">" at all, so none of the 288000 brackets may be marked. A reader that
    // searched to the end of the line for each of them would take quadratic time.
    QTest::newRow("WebVTT unclosed") << vtt << "&lt;a" << "<a" << 288000 << "&lt;a";
    QTest::newRow("WebVTT ampersands") << vtt << "&amp;" << "&" << 288000 << "&amp;";
    // The TTML lines are half as long: 9 bytes times 80000, and 5 times 144000 in the next row,
    // are 720000 bytes each.
    QTest::newRow("TTML escaped tags") << ttml << "&lt;a&gt;" << marked("<^a>") << 80000 << "&lt;a&gt;";
    QTest::newRow("TTML unclosed") << ttml << "&lt;a" << "<a" << 144000 << "&lt;a";
}

// One line of a great many brackets reads to its text, every bracket that
// would form a tag marked, and is written back with them all as text.
void TestSubtitleParserFactory::longBracketLines()
{
    QFETCH(int, type);
    QFETCH(QString, cue);
    QFETCH(QString, piece);
    QFETCH(int, count);
    QFETCH(QString, written);

    // The pieces are joined without a line break, so they form one cue and the parser must return
    // exactly one dialog.
    const QString line = cue.repeated(count);
    QString source;
    QString name;
    if (type == SubCtx::Vtt) {
        source = QStringLiteral("WEBVTT\n\n00:00:01.000 --> 00:00:02.000\n") + line + QLatin1Char('\n');
        name = QStringLiteral("long.vtt");
    } else {
        source = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<tt xmlns=\"http://www.w3.org/ns/ttml\">"
                                "<body><div><p begin=\"00:00:01.000\" end=\"00:00:02.000\">")
                 + line + QStringLiteral("</p></div></body></tt>\n");
        name = QStringLiteral("long.ttml");
    }
    std::unique_ptr<SubtitleParserBase> parser(SubtitleParserFactory::createFromFile(name));
    parser->setSubtitleTranslation(singleLanguage());
    SubCtx::SubtitleData document;
    // writeAndRead() returns an empty string when a file operation fails, so a file problem also
    // surfaces at this check or the next one.
    QVERIFY(parser->parse(writeAndRead(m_dir, name, source.toUtf8()), document));
    QCOMPARE(document.dialogs.size(), 1);
    const QString &text = document.dialogs.first().text.original;
    // Compared whole, but not printed whole when they differ.
    QVERIFY2(text == piece.repeated(count), qPrintable(text.left(40)));

    QString output;
    parser->output(document, output);
    // The whole run must appear unbroken, so one stray mark or one unescaped bracket anywhere
    // fails the test. The message shows just the first 400 characters.
    QVERIFY2(output.contains(written.repeated(count)), qPrintable(output.left(400)));
}

QTEST_GUILESS_MAIN(TestSubtitleParserFactory)
#include "tst_subtitleparserfactory.moc"
