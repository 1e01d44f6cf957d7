/*
 * Builds small xlsx packages, saves them to a temporary directory and checks which terms the
 * parser reads from them. The valid cases vary the cell types, the package layout and the column
 * choice; the refused ones must fail quickly, with a message and without terms. Files written by
 * the parser are read back, opened with the lower-level XlsxReader and, where the tool is
 * installed, converted by ssconvert. Workbooks saved by spreadsheet programs are read as well.
 */
#include "TermBaseTestSupport.h"
#include "XlsxFixture.h"

#include "TermBase/XlsxTermBaseParser.h"
#include "TermBase/XlsxWorkbook.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QtTest>

namespace {

// The text goes into the XML unescaped, so a caller must pass text that is valid there. The
// DOCTYPE case relies on this to place the entity reference "&e;" in a cell.
QByteArray inlineCell(const QByteArray &reference, const QByteArray &text)
{
    return "<c r=\"" + reference + "\" t=\"inlineStr\"><is><t>" + text + "</t></is></c>";
}

// Row 1 is taken as the header and gives no term, which is why no expected list below holds
// "Original=Translation".
QByteArray header()
{
    return "<row r=\"1\">" + inlineCell("A1", "Original") + inlineCell("B1", "Translation") + "</row>";
}

} // namespace

class TestXlsxTermBaseParser : public QObject
{
    Q_OBJECT

private slots:
    void parse_data();
    void parse();
    void sheetThroughRelationshipsAndActiveTab();
    void columnOrder();
    void refused_data();
    void refused();
    void ownFileReadsBack();
    void realPrograms_data();
    void realPrograms();
    void ownFileOpensInARealProgram();

private:
    QTemporaryDir m_dir;
};

void TestXlsxTermBaseParser::parse_data()
{
    QTest::addColumn<QByteArray>("sheet");
    QTest::addColumn<QByteArray>("shared");
    QTest::addColumn<bool>("deflate");
    QTest::addColumn<QStringList>("terms"); // original=translation|category

    // Indexes into the shared table count from zero, so 1 is the second entry. Its runs join to
    // "Tokyo ", with the blank kept, and the phonetic text in rPh must stay out of the original.
    QTest::newRow("shared strings, rich and phonetic runs")
        << XlsxFixture::sheet(header() + "<row r=\"2\"><c r=\"A2\" t=\"s\"><v>1</v></c><c r=\"B2\" t=\"s\"><v>2</v></c></row>")
        << XlsxFixture::sharedStrings("<si><t>Head</t></si>"
                                      "<si><r><rPr><b/></rPr><t>Tok</t></r><r><t xml:space=\"preserve\">yo </t></r>"
                                      "<rPh sb=\"0\" eb=\"2\"><t>トウキョウ</t></rPh><phoneticPr fontId=\"1\"/></si>"
                                      "<si><t>东京</t></si>")
        << true << QStringList{"Tokyo =东京|"};
    // Column C lands in the category. The deflate flag is off here, so entries stored without
    // compression are covered too.
    QTest::newRow("inline strings, stored entries")
        << XlsxFixture::sheet(header() + "<row r=\"2\">" + inlineCell("A2", "a")
                              + "<c r=\"B2\" t=\"inlineStr\"><is><r><t>b</t></r><r><t>c</t></r></is></c>"
                              + inlineCell("C2", "Phrase") + "</row>")
        << QByteArray() << false << QStringList{"a=bc|Phrase"};
    // Values come out as text: boolean 1 as TRUE, 1e3 as 1000. A formula cell gives its cached
    // value, not the formula, and an error cell gives its error text, so B3 reads "x" and C3
    // "#N/A".
    QTest::newRow("numbers, booleans, cached formula values")
        << XlsxFixture::sheet(header() + "<row r=\"2\"><c r=\"A2\"><v>3</v></c><c r=\"B2\" t=\"b\"><v>1</v></c></row>"
                                         "<row r=\"3\"><c r=\"A3\"><f>1+1</f><v>2</v></c><c r=\"B3\" t=\"str\"><f>A1</f><v>x</v></c>"
                                         "<c r=\"C3\" t=\"e\"><v>#N/A</v></c></row>"
                                         "<row r=\"4\"><c r=\"A4\" s=\"3\"><v>0.5</v></c><c r=\"B4\" t=\"n\"><v>1e3</v></c></row>")
        << QByteArray() << true << QStringList{"3=TRUE|", "2=x|#N/A", "0.5=1000|"};
    // A cell without a reference takes the column after the cell before it: the pair in row 3
    // lands in A and B, and the text after C10 in D. The row without a number follows row 3. Rows
    // 2 and 10 have nothing in column A and give no term, while "p" is kept without a translation.
    QTest::newRow("sparse cells and cells without r")
        << XlsxFixture::sheet(header() + "<row r=\"2\">" + inlineCell("B2", "orphan") + "</row>"
                              + "<row r=\"3\"><c t=\"inlineStr\"><is><t>x</t></is></c><c t=\"inlineStr\"><is><t>y</t></is></c></row>"
                              + "<row>" + inlineCell("A4", "p") + inlineCell("C4", "cat") + "</row>"
                              + "<row r=\"10\">" + inlineCell("C10", "z") + "<c t=\"inlineStr\"><is><t>after C</t></is></c></row>")
        << QByteArray() << true << QStringList{"x=y|", "p=|cat"};
    // An empty original drops the row even when a translation is there, and reading goes on to row
    // 5.
    QTest::newRow("a blank row does not end the sheet")
        << XlsxFixture::sheet(header() + "<row r=\"2\">" + inlineCell("A2", "a") + inlineCell("B2", "b") + "</row>"
                              + "<row r=\"3\"/><row r=\"4\">" + inlineCell("A4", "") + inlineCell("B4", "lost?") + "</row>"
                              + "<row r=\"5\">" + inlineCell("A5", "c") + inlineCell("B5", "d") + "</row>")
        << QByteArray() << true << QStringList{"a=b|", "c=d|"};
    // The escapes are decoded in a single pass. _x005F_ gives an underscore and the x0041_ behind
    // it stays as text, so the result is a literal _x0041_; a second pass would turn that into A.
    QTest::newRow("escapes")
        << XlsxFixture::sheet(header() + "<row r=\"2\">" + inlineCell("A2", "line_x000D_end")
                              + inlineCell("B2", "_x005F_x0041_ and _x0041_") + "</row>")
        << QByteArray() << true << QStringList{"line\rend=_x0041_ and A|"};
    // Elements have to be recognised by their namespace, not by a fixed prefix: the sheet uses x
    // and the string table uses s.
    QTest::newRow("prefixed namespaces")
        << QByteArray("<x:worksheet xmlns:x=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><x:sheetData>"
                      "<x:row x:r=\"1\"/><x:row r=\"2\"><x:c r=\"A2\" t=\"inlineStr\"><x:is><x:t>p</x:t></x:is></x:c>"
                      "<x:c r=\"B2\" t=\"s\"><x:v>0</x:v></x:c></x:row></x:sheetData></x:worksheet>")
        << QByteArray("<s:sst xmlns:s=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><s:si><s:t>q</s:t></s:si></s:sst>")
        << false << QStringList{"p=q|"};
}

void TestXlsxTermBaseParser::parse()
{
    QFETCH(QByteArray, sheet);
    QFETCH(QByteArray, shared);
    QFETCH(bool, deflate);
    QFETCH(QStringList, terms);
    XlsxFixture fixture = XlsxFixture::simple(sheet, shared);
    fixture.deflate = deflate;
    const QString path = m_dir.filePath(QStringLiteral("case.xlsx"));
    QVERIFY(fixture.save(path));
    XlsxTermBaseParser parser;
    TBCtx::TermBase base;
    QVERIFY2(parser.parse(path, base), qPrintable(parser.errorString()));
    QStringList read;
    for (const TBCtx::Term &term : base.termList())
        read << term.original + '=' + term.translation + '|' + term.category;
    QCOMPARE(read, terms);
}

void TestXlsxTermBaseParser::sheetThroughRelationshipsAndActiveTab()
{
    // The route to the sheet has to be followed in full. The package relationship names
    // /book/Main.xml, activeTab counts from zero so that 1 picks the second sheet, and the id rId3
    // of that sheet leads to its part. Taking the first sheet instead would read "first".
    XlsxFixture fixture;
    fixture.add("_rels/.rels",
                          "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                          "<Relationship Id=\"r9\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
                          "relationships/officeDocument\" Target=\"/book/Main.xml\"/></Relationships>");
    // The relationship prefix is rel instead of the customary r, so the id attribute has to be
    // found by its namespace.
    fixture.add("book/Main.xml",
                          "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
                          "xmlns:rel=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
                          "<bookViews><workbookView activeTab=\"1\"/></bookViews><sheets>"
                          "<sheet name=\"First\" sheetId=\"1\" rel:id=\"rId7\"/>"
                          "<sheet name=\"Second\" sheetId=\"2\" rel:id=\"rId3\"/></sheets></workbook>");
    // Targets are relative to the folder of the workbook, so "../Other/TWO.xml" seen from book/
    // gives Other/TWO.xml. The part is stored as other/two.xml, so part names have to match
    // without regard to case.
    fixture.add("book/_rels/Main.xml.rels",
                          "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                          "<Relationship Id=\"rId7\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
                          "relationships/worksheet\" Target=\"sheets/one.xml\"/>"
                          "<Relationship Id=\"rId3\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
                          "relationships/worksheet\" Target=\"../Other/TWO.xml\"/></Relationships>");
    fixture.add("book/sheets/one.xml", XlsxFixture::sheet("<row r=\"2\">" + inlineCell("A2", "first") + "</row>"));
    fixture.add("other/two.xml", XlsxFixture::sheet("<row r=\"2\">" + inlineCell("A2", "second") + "</row>"));
    const QString path = m_dir.filePath(QStringLiteral("tabs.xlsx"));
    QVERIFY(fixture.save(path));
    XlsxTermBaseParser parser;
    TBCtx::TermBase base;
    QVERIFY2(parser.parse(path, base), qPrintable(parser.errorString()));
    QCOMPARE(termPairs(base), QStringList{"second="});
}

void TestXlsxTermBaseParser::columnOrder()
{
    const XlsxFixture fixture = XlsxFixture::simple(XlsxFixture::sheet(
        header() + "<row r=\"2\">" + inlineCell("A2", "a") + inlineCell("B2", "b") + inlineCell("E2", "e") + "</row>"));
    const QString path = m_dir.filePath(QStringLiteral("columns.xlsx"));
    QVERIFY(fixture.save(path));
    XlsxTermBaseParser parser;
    // A position in the list stands for a field and its value for a column counted from 1, with 0
    // for a field that is not read. So B gives the original, A the translation and E, the fifth
    // column, the remark.
    parser.setParseColumnOrder({2, 1, 0, 5, 0});
    TBCtx::TermBase base;
    QVERIFY(parser.parse(path, base));
    QCOMPARE(termPairs(base), QStringList{"b=a"});
    QCOMPARE(base.termList().first().remark, QStringLiteral("e"));
    // Without a column for the original no row can give a term. That is an empty result, not a
    // failed parse.
    parser.setParseColumnOrder({0, 1, 0, 0, 0});
    TBCtx::TermBase none;
    QVERIFY(parser.parse(path, none));
    QVERIFY(none.termList().isEmpty());
}

void TestXlsxTermBaseParser::refused_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes"); // empty: no file at all
    QTest::addColumn<QString>("reason");   // a part of the error text, when it matters

    // 64 << 20 is 67,108,864 blanks behind the header, so 64 MiB of sheet to unpack. refused()
    // gives the parser less than three seconds to turn it down.
    XlsxFixture bomb = XlsxFixture::simple(XlsxFixture::sheet(header() + QByteArray(64 << 20, ' ')));
    // The packages are read into the rows as bytes because this directory is removed when the
    // function returns. refused() writes them again into the directory of the test object.
    QTemporaryDir dir;
    bomb.save(dir.filePath("bomb.xlsx"));
    QFile bombFile(dir.filePath("bomb.xlsx"));
    bombFile.open(QIODevice::ReadOnly);
    QTest::newRow("zip bomb") << "bomb.xlsx" << bombFile.readAll() << QString();

    // The entity is declared, so the part is well-formed XML and the refusal cannot lean on a
    // syntax error.
    XlsxFixture doctype = XlsxFixture::simple(
        "<?xml version=\"1.0\"?><!DOCTYPE worksheet [<!ENTITY e \"x\">]>"
        "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData><row r=\"2\">"
        + inlineCell("A2", "&e;") + "</row></sheetData></worksheet>");
    doctype.save(dir.filePath("doctype.xlsx"));
    QFile doctypeFile(dir.filePath("doctype.xlsx"));
    doctypeFile.open(QIODevice::ReadOnly);
    QTest::newRow("part with a DOCTYPE") << "doctype.xlsx" << doctypeFile.readAll() << QString();

    // Being a readable zip is not enough: this one holds a text file and no workbook.
    XlsxFixture noWorkbook;
    noWorkbook.add("hello.txt", "hello");
    noWorkbook.save(dir.filePath("plain.xlsx"));
    QFile plainZip(dir.filePath("plain.xlsx"));
    plainZip.open(QIODevice::ReadOnly);
    QTest::newRow("zip without a workbook") << "plain.xlsx" << plainZip.readAll() << QString();
    QTest::newRow("not a zip") << "text.xlsx" << QByteArray("original\ttranslation\n") << QString();
    // The empty byte array makes refused() pass a path to a file that was never written.
    QTest::newRow("missing") << "missing.xlsx" << QByteArray() << QString();

    // A cell naming a string the table does not hold would read as empty.
    XlsxFixture outOfRange = XlsxFixture::simple(
        XlsxFixture::sheet(header() + "<row r=\"2\"><c r=\"A2\" t=\"s\"><v>0</v></c><c r=\"B2\" t=\"s\"><v>7</v></c></row>"),
        XlsxFixture::sharedStrings("<si><t>cloud</t></si>"));
    outOfRange.save(dir.filePath("range.xlsx"));
    QFile rangeFile(dir.filePath("range.xlsx"));
    rangeFile.open(QIODevice::ReadOnly);
    // The table holds one string, so 0 is the only valid index and B2 asks for 7. The message has
    // to name that cell, not A2, whose string exists.
    QTest::newRow("shared string out of range") << "range.xlsx" << rangeFile.readAll() << "B2";

    // The reader's own words come after a sentence of ours.
    XlsxFixture broken = XlsxFixture::simple(XlsxFixture::sheet(header() + "<row r=\"2\"><c r='A2'></row>"));
    broken.save(dir.filePath("broken.xlsx"));
    QFile brokenFile(dir.filePath("broken.xlsx"));
    brokenFile.open(QIODevice::ReadOnly);
    // The cell A2 is still open when its row ends. The expected text stops at "(line", which
    // leaves the number after it open.
    QTest::newRow("sheet not well-formed") << "broken.xlsx" << brokenFile.readAll() << "is not well-formed XML (line";
}

void TestXlsxTermBaseParser::refused()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, reason);
    const QString path = bytes.isEmpty() ? m_dir.filePath(name) : writeTermFile(m_dir, name, bytes);
    QElapsedTimer timer;
    timer.start();
    XlsxTermBaseParser parser;
    TBCtx::TermBase base;
    QVERIFY(!parser.parse(path, base));
    QVERIFY(timer.elapsed() < 3000);
    // A failed parse must leave no terms behind, not even where A2 is readable and the fault comes
    // later in B2.
    QVERIFY(base.termList().isEmpty());
    QVERIFY(!parser.errorString().isEmpty());
    QVERIFY2(parser.errorString().contains(reason), qPrintable(parser.errorString()));
}

void TestXlsxTermBaseParser::ownFileReadsBack()
{
    TBCtx::TermBase base;
    // This original is hard to carry in XML: blanks at both ends, the control character U+0001,
    // which XML 1.0 does not allow, and a literal _x0041_ that would read back as A unless its
    // underscore is escaped. The CRLF in the translation would return as a bare LF if written raw,
    // since XML parsers normalise line breaks.
    TBCtx::Term term = makeTerm(QStringLiteral(" 云 ") + QChar(0x1) + QStringLiteral("_x0041_"),
                                QStringLiteral("cloud\r\nrain"));
    term.category = QStringLiteral("c");
    term.remark = QStringLiteral("r");
    term.reference = QStringLiteral("ref");
    base.addTerm(term);
    base.addTerm(makeTerm(QStringLiteral("风"), QStringLiteral("wind")));
    const QString path = m_dir.filePath(QStringLiteral("own.xlsx"));
    XlsxTermBaseParser parser;
    QVERIFY(parser.output(base, path));
    TBCtx::TermBase back;
    QVERIFY2(parser.parse(path, back), qPrintable(parser.errorString()));
    // The pairs cover original and translation; the remaining three fields of the first term are
    // compared one by one.
    QCOMPARE(termPairs(back), termPairs(base));
    const TBCtx::Term first = back.termList().first();
    QCOMPARE(first.category, term.category);
    QCOMPARE(first.remark, term.remark);
    QCOMPARE(first.reference, term.reference);

    // The header row holds the header keys (no translation is installed here).
    XlsxReader reader;
    QVERIFY(reader.open(path));
    QStringList headers;
    // Rows count from 1 here. The callback returns false at row 1 and so ends the reading after
    // the header; otherwise the cells of the terms would be added to the list as well.
    QVERIFY(reader.readRows(5, [&headers](int row, const QVector<QVariant> &cells) {
        for (const QVariant &cell : cells)
            headers << cell.toString();
        return row < 1;
    }));
    QCOMPARE(headers, (QStringList{"TermOriginal", "TermTranslation", "TermExplanation", "TermExpression", "TermReference"}));

    // A directory cannot be written as a file, so output() has to return false.
    QVERIFY(!parser.output(base, m_dir.path()));
}

// Files saved by spreadsheet programs (tests/Utils/TermBase/data, made by
// make-real-xlsx.sh from terms.csv).
void TestXlsxTermBaseParser::realPrograms_data()
{
    QTest::addColumn<QString>("file");
    // The macro must expand to a string literal, since it is joined with "/data" at compile time.
    const QDir data(QStringLiteral(KESTRANE_TEST_DATA "/data"));
    // With no workbook in the folder a single row with an empty path is added, which
    // realPrograms() turns into a visible skip.
    const QStringList files = data.entryList({QStringLiteral("*.xlsx")}, QDir::Files);
    if (files.isEmpty())
        QTest::newRow("none") << QString();
    for (const QString &file : files)
        QTest::newRow(qPrintable(file)) << data.filePath(file);
}

void TestXlsxTermBaseParser::realPrograms()
{
    QFETCH(QString, file);
    if (file.isEmpty())
        QSKIP("no workbook of a real program among the fixtures");
    XlsxTermBaseParser parser;
    TBCtx::TermBase base;
    QVERIFY2(parser.parse(file, base), qPrintable(parser.errorString()));
    // Each workbook must give the same four pairs in the same order. Among them are an original
    // made of digits and one with a comma and quotes, which must arrive without the quoting a CSV
    // file needs.
    QCOMPARE(termPairs(base), (QStringList{"cloud=云", "frame rate=帧率", "42=四十二", "Tokyo, \"the capital\"=东京"}));
    QCOMPARE(base.termList().at(1).category, QStringLiteral("Phrase"));
}

void TestXlsxTermBaseParser::ownFileOpensInARealProgram()
{
    // The tool is optional: when it is not found the test is skipped, not failed.
    const QString ssconvert = QStandardPaths::findExecutable(QStringLiteral("ssconvert"));
    if (ssconvert.isEmpty())
        QSKIP("ssconvert (gnumeric) is not installed");
    TBCtx::TermBase base;
    base.addTerm(makeTerm(QStringLiteral("云"), QStringLiteral("cloud")));
    const QString path = m_dir.filePath(QStringLiteral("forcsv.xlsx"));
    XlsxTermBaseParser parser;
    QVERIFY(parser.output(base, path));
    const QString csv = m_dir.filePath(QStringLiteral("out.csv"));
    QProcess process;
    // ssconvert takes the output format from the .csv suffix. The arguments go as a list and not
    // through a shell, so the paths need no quoting.
    process.start(ssconvert, {path, csv});
    // A conversion that does not end within 60 seconds fails the test here. The exit code has a
    // meaning only once the process has finished.
    QVERIFY(process.waitForFinished(60000));
    QCOMPARE(process.exitCode(), 0);
    QFile file(csv);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    // Searching for the start of the row leaves the header and the columns after the translation
    // open.
    QVERIFY2(text.contains(QStringLiteral("云,cloud")), qPrintable(text));
}

QTEST_GUILESS_MAIN(TestXlsxTermBaseParser)
#include "tst_xlsxtermbaseparser.moc"
