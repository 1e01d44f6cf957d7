/*
 * Checks a plain text term format in which two lines, original and translation, make an entry and
 * empty lines separate the entries. A table feeds raw bytes to the parser through a temporary
 * file; further tests write a base, read it back and provoke failures. The parser signals failure
 * through its return value and keeps a message in errorString().
 */
#include "TermBaseTestSupport.h"

#include "TermBase/TextTermBaseParser.h"

#include <QtTest>

class TestTextTermBaseParser : public QObject
{
    Q_OBJECT

private slots:
    void parse_data();
    void parse();
    void writeAndReadBack();
    void failuresAreReported();

private:
    QTemporaryDir m_dir;
};

void TestTextTermBaseParser::parse_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QStringList>("pairs");

    const QStringList abcd{"a=b", "c=d"};
    QTest::newRow("CRLF") << QByteArray("a\r\nb\r\n\r\nc\r\nd") << abcd;
    QTest::newRow("LF") << QByteArray("a\nb\n\nc\nd") << abcd;
    QTest::newRow("CR") << QByteArray("a\rb\r\rc\rd") << abcd;
    QTest::newRow("final line break keeps the last term") << QByteArray("a\r\nb\r\n\r\nc\r\nd\r\n") << abcd;
    QTest::newRow("final LF") << QByteArray("a\nb\n\nc\nd\n") << abcd;
    QTest::newRow("two final breaks") << QByteArray("a\nb\n\nc\nd\n\n") << abcd;
    // Extra empty lines do not make empty entries. An entry that is not exactly two lines long is
    // dropped without failing the parse or shifting the next pair.
    QTest::newRow("three empty lines apart") << QByteArray("a\nb\n\n\n\nc\nd") << abcd;
    QTest::newRow("three-line entry skipped") << QByteArray("a\nb\nnote\n\nc\nd") << QStringList{"c=d"};
    QTest::newRow("one-line entry skipped") << QByteArray("a\n\nc\nd") << QStringList{"c=d"};
    // The line break is settled for the whole file, not line by line. The lone LF even comes
    // before the first CRLF here, and it still ends up inside the original.
    QTest::newRow("lone LF in a CRLF file stays in its line")
        << QByteArray("a\nx\r\nb\r\n\r\nc\r\nd") << QStringList{"a\nx=b", "c=d"};
    QTest::newRow("no line break") << QByteArray("just one line") << QStringList();
    QTest::newRow("empty file") << QByteArray() << QStringList();
    QTest::newRow("lines not trimmed") << QByteArray(" a \n b ") << QStringList{" a = b "};
    // The byte order mark must not become part of the first original, or the pair would begin with
    // an invisible character.
    QTest::newRow("UTF-8 with BOM") << QByteArray("\xEF\xBB\xBF\xE4\xBA\x91\ncloud") << QStringList{"云=cloud"};
}

void TestTextTermBaseParser::parse()
{
    QFETCH(QByteArray, file);
    QFETCH(QStringList, pairs);
    const QString path = writeTermFile(m_dir, QStringLiteral("terms.txt"), file);
    TextTermBaseParser parser;
    TBCtx::TermBase base;
    QVERIFY(parser.parse(path, base));
    QCOMPARE(termPairs(base), pairs);
    // The file names no language, and -1 is what the base holds after such a parse.
    QCOMPARE(base.originalLanguage, -1);
}

void TestTextTermBaseParser::writeAndReadBack()
{
    TBCtx::TermBase base;
    TBCtx::Term term = makeTerm(QStringLiteral("云"), QStringLiteral("cloud"));
    term.remark = QStringLiteral("lost");
    base.addTerm(term);
    base.addTerm(makeTerm(QStringLiteral("风"), QStringLiteral("wind")));
    const QString path = m_dir.filePath(QStringLiteral("out.txt"));
    TextTermBaseParser parser;
    QVERIFY(parser.output(base, path));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The bytes are fixed exactly: CRLF breaks, one empty line between entries and no break after
    // the last.
    QCOMPARE(file.readAll(), QByteArray("\xE4\xBA\x91\r\ncloud\r\n\r\n\xE9\xA3\x8E\r\nwind"));
    TBCtx::TermBase back;
    QVERIFY(parser.parse(path, back));
    QCOMPARE(termPairs(back), termPairs(base));
    // Only original and translation have a place in this format, so the remark set above does not
    // survive.
    QVERIFY(back.termList().first().remark.isEmpty());
}

void TestTextTermBaseParser::failuresAreReported()
{
    TextTermBaseParser parser;
    TBCtx::TermBase base;
    QVERIFY(!parser.parse(m_dir.filePath(QStringLiteral("missing.txt")), base));
    QVERIFY(!parser.errorString().isEmpty());
    // A directory exists but cannot be opened as a file, which makes it a failing path for reading
    // and for writing.
    QVERIFY(!parser.parse(m_dir.path(), base));
    QVERIFY(!parser.output(base, m_dir.path()));
    QVERIFY(!parser.errorString().isEmpty());
}

QTEST_GUILESS_MAIN(TestTextTermBaseParser)
#include "tst_texttermbaseparser.moc"
