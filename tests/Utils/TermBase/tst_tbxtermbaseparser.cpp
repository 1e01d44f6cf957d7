/*
 * Exercises the TBX reader and writer through real files in a temporary folder. Small builders
 * make documents in memory, writeTermFile puts them on disk, and parse() fills a term base that is
 * compared as "original=translation" strings. Other tests start from a base, write it with
 * output() and read it back. The cases cover the choice of languages, content that a base cannot
 * hold, entity declarations, faulty encodings and files longer than one piece of the read. A
 * refused file must leave no terms and give a reason in errorString().
 */
#include "TermBaseTestSupport.h"

#include "TermBase/TbxTermBaseParser.h"
#include "TermBase/TermBaseParserFactory.h"

#include <QElapsedTimer>
#include <QtTest>

namespace {

QByteArray tbx(const QByteArray &rootLang, const QByteArray &body, const QByteArray &prolog = QByteArray())
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n" + prolog + "<martif type=\"TBX\" xml:lang=\"" + rootLang
           + "\"><martifHeader/><text><body>" + body + "</body></text></martif>";
}

// A null b leaves out the second set, while an empty one such as "" still writes a set with an
// empty language code. The extra markup goes behind the sets, inside the entry.
QByteArray entry(const QByteArray &a, const QByteArray &textA, const QByteArray &b, const QByteArray &textB,
                 const QByteArray &extra = QByteArray())
{
    QByteArray out = "<termEntry><langSet xml:lang=\"" + a + "\"><tig><term>" + textA + "</term></tig></langSet>";
    if (!b.isNull())
        out += "<langSet xml:lang=\"" + b + "\"><tig><term>" + textB + "</term></tig></langSet>";
    return out + extra + "</termEntry>";
}

} // namespace

class TestTbxTermBaseParser : public QObject
{
    Q_OBJECT

private slots:
    void parse_data();
    void parse();
    void writeAndReadBack();
    void emptyBaseWritesTheTemplate();
    void tbxBasicWithDoctypeAndRegions();
    void charactersXmlCannotCarry();
    void entitiesAreNeverExpanded_data();
    void entitiesAreNeverExpanded();
    void failuresAreReported();
    void setsFollowTheDocumentPair_data();
    void setsFollowTheDocumentPair();
    void textInvalidInItsEncodingIsRefused_data();
    void textInvalidInItsEncodingIsRefused();
    void largeFilesAreReadPieceByPiece_data();
    void largeFilesAreReadPieceByPiece();

private:
    // Shared by the tests of this class and removed with the test object, so the tests use file
    // names of their own. missing.tbx must never be created here.
    QTemporaryDir m_dir;
};

void TestTbxTermBaseParser::parse_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QStringList>("pairs");
    QTest::addColumn<int>("originalLanguage");
    QTest::addColumn<int>("translationLanguage");
    QTest::addColumn<QStringList>("remarks");

    // In the expected columns 16 is Chinese, 0 English, 4 French and -1 no language. Codes match
    // in either case, so root ZH fits the set zh.
    QTest::newRow("root ZH, sets zh and EN")
        << tbx("ZH", entry("zh", "云", "EN", "cloud")) << true << QStringList{"云=cloud"} << 16 << 0 << QStringList{""};
    QTest::newRow("root cn") << tbx("cn", entry("cn", "云", "en", "cloud")) << true << QStringList{"云=cloud"} << 16
                             << 0 << QStringList{""};
    QTest::newRow("root ch") << tbx("ch", entry("CH", "云", "fr", "nuage")) << true << QStringList{"云=nuage"} << 16
                             << 4 << QStringList{""};
    // The second entry has no remark of its own; a reader that kept its state between entries
    // would give it "note" as well.
    QTest::newRow("remark not carried to the next entry")
        << tbx("en", entry("en", "a", "zh", "甲", "<remark>note</remark>") + entry("en", "b", "zh", "乙")) << true
        << QStringList{"a=甲", "b=乙"} << 0 << 16 << QStringList{"note", ""};
    QTest::newRow("only the original set") << tbx("en", entry("en", "a", QByteArray(), QByteArray())) << true
                                           << QStringList{"a="} << 0 << -1 << QStringList{""};
    QTest::newRow("another tag under body")
        << tbx("en", "<entry><langSet xml:lang=\"en\"><tig><term>a</term></tig></langSet></entry>") << true
        << QStringList{"a="} << 0 << -1 << QStringList{""};
    // With equal codes the language cannot tell the sets apart, so their order decides: a is the
    // original, b the translation.
    QTest::newRow("both codes empty, as written for no language: the second set is the translation")
        << tbx("", entry("", "a", "", "b")) << true << QStringList{"a=b"} << -1 << -1 << QStringList{""};
    // The first entry fixes Chinese as the translation language. The French word of the second
    // entry is then left out, and its term keeps an empty translation.
    QTest::newRow("first foreign set decides the translation language, a third stays out")
        << tbx("en", entry("en", "a", "zh", "甲") + entry("en", "b", "fr", "bé")) << true
        << QStringList{"a=甲", "b="} << 0 << 16 << QStringList{"", ""};
    // The unknown code xx still marks a set other than the original, so b is read although the
    // language stays -1.
    QTest::newRow("unknown code") << tbx("en", entry("en", "a", "xx", "b")) << true << QStringList{"a=b"} << 0 << -1
                                  << QStringList{""};
    QTest::newRow("comments and text between entries")
        << tbx("en", "<!-- c --> text " + entry("en", "a", "zh", "甲")) << true << QStringList{"a=甲"} << 0 << 16
        << QStringList{""};
    // The root was read before the missing body was noticed, so the original language is already 0
    // when parse() fails.
    QTest::newRow("no body") << QByteArray("<martif xml:lang=\"en\"><text/></martif>") << false << QStringList()
                             << 0 << -1 << QStringList();
    // The first entry is complete, yet it must not remain in the base once the XML proves broken
    // further on.
    QTest::newRow("not well formed") << tbx("en", entry("en", "a", "zh", "甲") + "<termEntry>") << false
                                     << QStringList() << -1 << -1 << QStringList();
}

void TestTbxTermBaseParser::parse()
{
    QFETCH(QByteArray, file);
    QFETCH(bool, ok);
    QFETCH(QStringList, pairs);
    QFETCH(int, originalLanguage);
    QFETCH(int, translationLanguage);
    QFETCH(QStringList, remarks);

    const QString path = writeTermFile(m_dir, QStringLiteral("case.tbx"), file);
    TbxTermBaseParser parser;
    TBCtx::TermBase base;
    QCOMPARE(parser.parse(path, base), ok);
    QCOMPARE(termPairs(base), pairs);
    QCOMPARE(base.originalLanguage, originalLanguage);
    QCOMPARE(base.translationLanguage, translationLanguage);
    QStringList readRemarks;
    for (const TBCtx::Term &term : base.termList())
        readRemarks << term.remark;
    QCOMPARE(readRemarks, remarks);
    // An error text is present exactly when parse() fails.
    QCOMPARE(parser.errorString().isEmpty(), ok);
}

void TestTbxTermBaseParser::writeAndReadBack()
{
    TBCtx::TermBase base;
    base.originalLanguage = 16;
    base.translationLanguage = 0;
    // Ampersand, angle brackets and quotes have meaning in XML, so this term comes back unchanged
    // only if the writer escapes them and the reader resolves them.
    TBCtx::Term term = makeTerm(QStringLiteral("云 & <雨>"), QStringLiteral("cloud \"and\" rain"));
    term.category = QStringLiteral("Phrase");
    term.remark = QStringLiteral("r");
    term.reference = QStringLiteral("ref");
    term.objection = QStringLiteral("obj");
    // The writer has no place for declension forms; the checks below expect the text in neither
    // the file nor the term read back.
    term.declension = QStringList{QStringLiteral("not written")};
    base.addTerm(term);
    base.addTerm(makeTerm(QStringLiteral("风"), QStringLiteral("wind")));

    const QString path = m_dir.filePath(QStringLiteral("out.tbx"));
    std::unique_ptr<TermBaseParserBase> parser = TermBaseParserFactory::create(TBCtx::Tbx);
    QVERIFY(parser->output(base, path));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray written = file.readAll();
    QVERIFY(written.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
    // The root carries the code in lower case and the langSet elements in upper case, and the
    // reader has to accept the two as one language.
    QVERIFY(written.contains("<martif type=\"TBX\" xml:lang=\"zh\">"));
    // Entries are numbered from i1 in list order, so the second term gets i2.
    QVERIFY(written.contains("<termEntry id=\"i2\">"));
    QVERIFY(written.contains("<langSet xml:lang=\"ZH\">"));
    QVERIFY(written.contains("<langSet xml:lang=\"EN\">"));
    // The indentation is part of the expected output: a line break and sixteen blanks before a
    // langSet.
    QVERIFY(written.contains("\n                <langSet"));
    QVERIFY(!written.contains("not written"));

    TBCtx::TermBase back;
    QVERIFY(parser->parse(path, back));
    QCOMPARE(termPairs(back), termPairs(base));
    QCOMPARE(parser->keptOut(), QStringList()); // our own file loses nothing when written again
    QCOMPARE(back.originalLanguage, 16);
    QCOMPARE(back.translationLanguage, 0);
    const TBCtx::Term first = back.termList().first();
    QCOMPARE(first.category, term.category);
    QCOMPARE(first.remark, term.remark);
    QCOMPARE(first.reference, term.reference);
    QCOMPARE(first.objection, term.objection);
    QVERIFY(first.declension.isEmpty());
}

void TestTbxTermBaseParser::emptyBaseWritesTheTemplate()
{
    TBCtx::TermBase base;
    base.originalLanguage = 0;
    const QString path = m_dir.filePath(QStringLiteral("empty.tbx"));
    TbxTermBaseParser parser;
    QVERIFY(parser.output(base, path));
    TBCtx::TermBase back;
    QVERIFY(parser.parse(path, back));
    // A body without entries is a valid, empty base, so parse() succeeds here, unlike for a
    // document that has no body at all.
    QVERIFY(back.termList().isEmpty());
    QCOMPARE(back.originalLanguage, 0);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray written = file.readAll();
    QVERIFY(written.contains("xml:lang=\"en\""));
    QVERIFY(written.contains("TBXXCS.xcs"));
}

void TestTbxTermBaseParser::tbxBasicWithDoctypeAndRegions()
{
    // The shape of a TBX-Basic file: a DOCTYPE naming the core structure DTD
    // (which must not be loaded), regional language codes, notes in the entry.
    const QByteArray file =
        "<?xml version='1.0' encoding=\"UTF-8\"?>\r\n"
        "<!DOCTYPE martif SYSTEM \"TBXBasiccoreStructV02.dtd\">\r\n"
        "<martif type=\"TBX-Basic-V1\" xml:lang=\"en-US\">\r\n"
        "<martifHeader><fileDesc><sourceDesc><p>exported</p></sourceDesc></fileDesc>\r\n"
        "<encodingDesc><p type=\"XCSURI\">TBXBasicXCSV02.xcs</p></encodingDesc></martifHeader>\r\n"
        "<text><body>\r\n"
        "<termEntry id=\"c1\"><descrip type=\"subjectField\">film</descrip>\r\n"
        "<langSet xml:lang=\"en-US\"><tig><term>frame rate</term><termNote type=\"partOfSpeech\">noun</termNote></tig></langSet>\r\n"
        "<langSet xml:lang=\"fr-FR\"><tig><term>fréquence d'images</term></tig></langSet></termEntry>\r\n"
        "</body></text></martif>\r\n";
    const QString path = writeTermFile(m_dir, QStringLiteral("basic.tbx"), file);
    TbxTermBaseParser parser;
    TBCtx::TermBase base;
    QVERIFY2(parser.parse(path, base), qPrintable(parser.errorString()));
    QCOMPARE(termPairs(base), QStringList{QStringLiteral("frame rate=fréquence d'images")});
    QCOMPARE(base.originalLanguage, 0);
    // Regional codes fall back to their language: en-US gives 0 and fr-FR gives 4.
    QCOMPARE(base.translationLanguage, 4);
    // The words were read, but the rest of the file has no place in the base. keptOut() names what
    // would be lost if the base were written over this file, and the comparison fixes the order of
    // the list too.
    QCOMPARE(parser.keptOut(), (QStringList{"a document type declaration", "synonyms and notes on terms",
                                            "definitions and notes of entries", "a header of its own"}));
}

void TestTbxTermBaseParser::charactersXmlCannotCarry()
{
    TBCtx::TermBase base;
    base.originalLanguage = 0;
    base.translationLanguage = 16;
    // U+0001, U+FFFF and the lone surrogate U+D800 are not allowed in XML, so a file holding them
    // could not be parsed again. The writer drops them: "a", U+0001, "b", U+FFFF becomes "ab". The
    // tab and the proper surrogate pair are allowed and stay.
    base.addTerm(makeTerm(QStringLiteral("a") + QChar(0x1) + QStringLiteral("b") + QChar(0xFFFF),
                          QStringLiteral("x") + QChar(0xD800) + QStringLiteral("y \U0001F600\tz")));
    const QString path = m_dir.filePath(QStringLiteral("controls.tbx"));
    TbxTermBaseParser parser;
    QVERIFY(parser.output(base, path));
    TBCtx::TermBase back;
    QVERIFY2(parser.parse(path, back), qPrintable(parser.errorString()));
    QCOMPARE(termPairs(back), QStringList{QStringLiteral("ab=xy \U0001F600\tz")});
}

void TestTbxTermBaseParser::entitiesAreNeverExpanded_data()
{
    QTest::addColumn<QByteArray>("prolog");
    QTest::addColumn<QByteArray>("reference");

    QByteArray laughs = "<!DOCTYPE martif [\n<!ENTITY lol \"lol\">\n";
    laughs += "<!ENTITY lol1 \"&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;\">\n";
    // Each level refers ten times to the one below. lol1 stands for ten words, lol2 for a hundred
    // and lol9 for 10 to the power of 9, about three gigabytes of text if it were expanded.
    for (int i = 2; i <= 9; ++i) {
        QByteArray line = "<!ENTITY lol" + QByteArray::number(i) + " \"";
        for (int j = 0; j < 10; ++j)
            line += "&lol" + QByteArray::number(i - 1) + ";";
        laughs += line + "\">\n";
    }
    laughs += "]>\n";
    QTest::newRow("billion laughs") << laughs << QByteArray("&lol9;");
    QTest::newRow("external entity naming a local file")
        << QByteArray("<!DOCTYPE martif [<!ENTITY xxe SYSTEM \"file:///etc/passwd\">]>\n") << QByteArray("&xxe;");
    QTest::newRow("parameter entity fetching a DTD")
        << QByteArray("<!DOCTYPE martif [<!ENTITY % ext SYSTEM \"http://127.0.0.1:9/x.dtd\"> %ext;]>\n")
        << QByteArray("&undeclared;");
}

void TestTbxTermBaseParser::entitiesAreNeverExpanded()
{
    QFETCH(QByteArray, prolog);
    QFETCH(QByteArray, reference);
    const QString path =
        writeTermFile(m_dir, QStringLiteral("entities.tbx"), tbx("en", entry("en", "a" + reference, "zh", "b"), prolog));
    QElapsedTimer timer;
    timer.start();
    TbxTermBaseParser parser;
    TBCtx::TermBase base;
    const bool ok = parser.parse(path, base);
    // Generous for a file this small, but far too short for writing out the nested entities.
    QVERIFY(timer.elapsed() < 2000);
    // Both outcomes are accepted: the file is read with the reference left out, giving a=b, or it
    // is refused with a reason and no terms. Expanded text in the term fails either way.
    if (ok) {
        QCOMPARE(termPairs(base), QStringList{QStringLiteral("a=b")});
    } else {
        QVERIFY(base.termList().isEmpty());
        QVERIFY(!parser.errorString().isEmpty());
    }
}

void TestTbxTermBaseParser::failuresAreReported()
{
    TbxTermBaseParser parser;
    TBCtx::TermBase base;
    QVERIFY(!parser.parse(m_dir.filePath(QStringLiteral("missing.tbx")), base));
    QVERIFY(!parser.errorString().isEmpty());

    // A failed write keeps the file that was there.
    const QString folder = m_dir.filePath(QStringLiteral("folder.tbx"));
    // A folder under the target name makes the write fail without any change of permissions.
    QVERIFY(QDir().mkpath(folder));
    base.addTerm(makeTerm(QStringLiteral("a"), QStringLiteral("b")));
    QVERIFY(!parser.output(base, folder));
    QVERIFY(!parser.errorString().isEmpty());
    QVERIFY(!parser.output(base, QString()));
}

void TestTbxTermBaseParser::setsFollowTheDocumentPair_data()
{
    QTest::addColumn<QByteArray>("root");
    QTest::addColumn<int>("documentOriginal");
    QTest::addColumn<int>("documentTranslation");
    QTest::addColumn<QStringList>("pairs");
    QTest::addColumn<QStringList>("keptOut");

    const QStringList others{"terms in other languages (fr)"};
    QTest::newRow("en to zh") << QByteArray("en-US") << 0 << 16 << QStringList{"frame=帧", "cut="} << others;
    // The root says French, but the document translates from English, so the English set is the
    // original and the French words are the ones left out.
    QTest::newRow("the root's language gives way to the document's") << QByteArray("fr") << 0 << 16
                                                                      << QStringList{"frame=帧", "cut="} << others;
    // Same file, other pair: both entries have a French set, so "cut" gets its translation and
    // only Chinese is reported.
    QTest::newRow("en to fr") << QByteArray("en") << 0 << 4 << QStringList{"frame=trame", "cut=coupe"}
                              << QStringList{"terms in other languages (zh)"};
    // Without a document pair the root gives the original, and the first other set, Chinese in the
    // first entry, gives the translation.
    QTest::newRow("no pair: the root and the first other") << QByteArray("en") << -1 << -1
                                                           << QStringList{"frame=帧", "cut="} << others;
}

void TestTbxTermBaseParser::setsFollowTheDocumentPair()
{
    QFETCH(QByteArray, root);
    QFETCH(int, documentOriginal);
    QFETCH(int, documentTranslation);
    QFETCH(QStringList, pairs);
    QFETCH(QStringList, keptOut);
    // The second entry has no Chinese set: its French word must not stand in for one.
    const QByteArray body = "<termEntry>"
                            "<langSet xml:lang=\"en-US\"><tig><term>frame</term></tig></langSet>"
                            "<langSet xml:lang=\"zh-CN\"><tig><term>帧</term></tig></langSet>"
                            "<langSet xml:lang=\"fr-FR\"><tig><term>trame</term></tig></langSet></termEntry>"
                            "<termEntry><langSet xml:lang=\"en-US\"><tig><term>cut</term></tig></langSet>"
                            "<langSet xml:lang=\"fr-FR\"><tig><term>coupe</term></tig></langSet></termEntry>";
    const QString path = writeTermFile(m_dir, QStringLiteral("three.tbx"), tbx(root, body));
    TbxTermBaseParser parser;
    // The pair has to be set before parse(), which chooses the sets while it reads.
    parser.setDocumentLanguages(documentOriginal, documentTranslation);
    TBCtx::TermBase base;
    QVERIFY2(parser.parse(path, base), qPrintable(parser.errorString()));
    QCOMPARE(termPairs(base), pairs);
    QCOMPARE(parser.keptOut(), keptOut);
}

void TestTbxTermBaseParser::textInvalidInItsEncodingIsRefused_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("reason"); // empty: read
    QTest::addColumn<QString>("original");

    const QByteArray body = entry("en", "caf\xC3\xA9", "zh", "x");
    QTest::newRow("UTF-8") << tbx("en", body) << QString() << QStringLiteral("café");
    // C3 opens a two-byte sequence, but the next byte is the "<" of the closing tag. The reported
    // offset is that of C3 itself, three bytes behind the start of "caf".
    QByteArray cut = tbx("en", entry("en", "caf\xC3", "zh", "x"));
    QTest::newRow("a cut UTF-8 sequence") << cut << QStringLiteral("not valid UTF-8 text: the bytes at offset %1")
                                                        .arg(cut.indexOf("caf") + 3)
                                          << QString();
    // The byte order mark must not switch off the check: 80 can only continue a sequence and
    // follows a plain "a".
    QTest::newRow("a lone continuation byte, after a BOM")
        << "\xEF\xBB\xBF" + tbx("en", entry("en", "a\x80", "zh", "x")) << QStringLiteral("not valid UTF-8 text")
        << QString();
    QByteArray latin = tbx("en", entry("en", "caf\xE9", "zh", "x"));
    // E9 is é in Latin-1 but incomplete in UTF-8, so the row passes only if the declared encoding
    // is used for both the check and the decoding. If this text did not match the declaration from
    // tbx(), nothing would be replaced and the file would be refused.
    latin.replace("encoding=\"utf-8\"", "encoding=\"ISO-8859-1\"");
    QTest::newRow("declared Latin-1") << latin << QString() << QStringLiteral("café");
    QByteArray unknown = latin;
    unknown.replace("ISO-8859-1", "x-no-such-set");
    QTest::newRow("an encoding nobody reads") << unknown << QStringLiteral("x-no-such-set") << QString();
    QTest::newRow("the parser's words after ours")
        << tbx("en", body + "<termEntry>") << QStringLiteral("The file is not well-formed XML (line 2, column")
        << QString();
}

void TestTbxTermBaseParser::textInvalidInItsEncodingIsRefused()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, reason);
    QFETCH(QString, original);
    const QString path = writeTermFile(m_dir, QStringLiteral("encoded.tbx"), file);
    TbxTermBaseParser parser;
    TBCtx::TermBase base;
    QCOMPARE(parser.parse(path, base), reason.isEmpty());
    // For the rows that succeed the reason is empty, and contains() is true for an empty string,
    // so this check bears on the refused files only.
    QVERIFY2(parser.errorString().contains(reason), qPrintable(parser.errorString()));
    // value(0) gives a default term for an empty list, whose original is empty as the refused rows
    // expect; at(0) would assert there.
    QCOMPARE(base.termList().value(0).original, original);
}

void TestTbxTermBaseParser::largeFilesAreReadPieceByPiece_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("reason"); // empty: read
    QTest::addColumn<QString>("translation");

    // Far longer than a piece of the read, in characters of three bytes (and
    // four in UTF-16's pairs), so the piece ends fall inside characters; each
    // lead of blanks moves them by a byte.
    const QString long3 = QString(150000, QChar(0x5E27));
    // Leads of 0, 1 and 2 blanks shift the three-byte characters through all their positions, so a
    // piece end that falls between characters in one row falls inside one in another. This holds
    // whatever the size of a piece.
    for (int lead = 0; lead < 3; ++lead) {
        QTest::addRow("UTF-8 cut at the pieces, lead %d", lead)
            << tbx("en", QByteArray(lead, ' ') + entry("en", "frame", "zh", long3.toUtf8())) << QString() << long3;
    }
    // About 450000 bytes come before FF. The expected offset counts from the start of the file, so
    // a reader that counted within its current piece would report too small a number. FF never
    // occurs in UTF-8, so indexOf finds just this byte.
    const QByteArray late = tbx("en", entry("en", "frame", "zh", long3.toUtf8() + "\xFF"));
    QTest::newRow("a bad byte in a late piece")
        << late << QStringLiteral("the bytes at offset %1 are").arg(late.indexOf('\xFF')) << QString();
    // A whole-file check would refuse the bytes before any XML was read.
    QByteArray faulty = late;
    // The stray end tag breaks the XML near the start, long before the bad byte. The encoding is
    // still the reason to report, so the rest of the file has to be checked after the XML reader
    // gives up. The offset is computed anew because the insertion moves the byte.
    faulty.replace("<termEntry>", "<termEntry></wrong>");
    QTest::newRow("bad bytes after a fault of the XML")
        << faulty << QStringLiteral("the bytes at offset %1 are").arg(faulty.indexOf('\xFF')) << QString();

    // 100000 single units and 40000 surrogate pairs give 180000 UTF-16 units, or 360000 bytes, so
    // piece ends can fall within pairs too.
    const QString pairs = QString(100000, QChar(0x5E27)) + QString::fromUcs4(U"\U0001F600").repeated(40000);
    QString utf16 = QString::fromUtf8(tbx("en", entry("en", "frame", "zh", pairs.toUtf8())));
    // The declaration has to name the encoding that the bytes are in.
    utf16.replace(QLatin1String("encoding=\"utf-8\""), QLatin1String("encoding=\"UTF-16\""));
    QByteArray little("\xFF\xFE");
    // The length is given in bytes because the high byte of an ASCII character is zero and would
    // end a C string. utf16() has the byte order of the machine, which agrees with the mark FF FE
    // on a little-endian one.
    little.append(reinterpret_cast<const char *>(utf16.utf16()), utf16.size() * 2);
    QTest::newRow("UTF-16 after its byte order mark") << little << QString() << pairs;
    // Without its last byte the file ends in half a unit.
    QTest::newRow("UTF-16 cut short") << little.left(little.size() - 1) << QStringLiteral("not valid UTF-16LE text")
                                      << QString();
}

void TestTbxTermBaseParser::largeFilesAreReadPieceByPiece()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, reason);
    QFETCH(QString, translation);
    const QString path = writeTermFile(m_dir, QStringLiteral("large.tbx"), file);
    TbxTermBaseParser parser;
    TBCtx::TermBase base;
    QCOMPARE(parser.parse(path, base), reason.isEmpty());
    QVERIFY2(parser.errorString().contains(reason), qPrintable(parser.errorString()));
    // A refused file leaves the base empty, even if the fault comes at the very end.
    QCOMPARE(base.termList().size(), reason.isEmpty() ? 1 : 0);
    QCOMPARE(base.termList().value(0).translation, translation);
}

QTEST_GUILESS_MAIN(TestTbxTermBaseParser)
#include "tst_tbxtermbaseparser.moc"
