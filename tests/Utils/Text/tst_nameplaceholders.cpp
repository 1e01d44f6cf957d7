/*
 * Checks the round trip of a name list: names are extracted from translations, written to a file
 * for editing, read back as pairs and replaced in the text. The file format is strict, with CRLF
 * line ends and a blank line between blocks, and the reading rows show what happens to lists that
 * stray from it.
 */
#include "Text/NamePlaceholders.h"
#include "TestSupport.h"

#include <QtTest>

using Pairs = QList<QPair<QString, QString>>;

class TestNamePlaceholders : public QObject
{
    Q_OBJECT

private slots:
    void extracts_data();
    void extracts();
    void tomAndJerryFile();
    void readsPairs_data();
    void readsPairs();
    void replaces_data();
    void replaces();
};

void TestNamePlaceholders::extracts_data()
{
    QTest::addColumn<QStringList>("translations");
    QTest::addColumn<QStringList>("names");
    // Names come in order of first appearance, and the second "Tom" is dropped.
    QTest::newRow("Tom and Jerry") << QStringList{"Tom 来了", "Jerry 和 Tom"} << QStringList{"Tom", "Jerry"};
    // Blanks belong to the run, so "R2 D2" stays one name and its outer blanks have to be trimmed.
    QTest::newRow("spaces and digits, trimmed") << QStringList{"我是 R2 D2 机器人"} << QStringList{"R2 D2"};
    QTest::newRow("inside override blocks") << QStringList{"{\\fnArial}你好 Bob"} << QStringList{"Bob"};
    QTest::newRow("nothing") << QStringList{"你好"} << QStringList{};
}

void TestNamePlaceholders::extracts()
{
    QFETCH(QStringList, translations);
    QList<SubCtx::SubtitleDialog> lines;
    for (const QString &text : translations)
        lines << testLine(0, 1000, "orig", text);
    const QRegularExpression pattern(NamePlaceholders::patternFor("en"));
    QVERIFY(pattern.isValid());
    QTEST(NamePlaceholders::extractNames(lines, pattern), "names");
}

void TestNamePlaceholders::tomAndJerryFile()
{
    // After the BOM each name stands twice, the second line being the one to overwrite with a
    // translation. Mind the escape when changing the first name: one starting with a hex digit,
    // such as "Bob", would be read as part of \xBF.
    QCOMPARE(NamePlaceholders::listFileBytes({"Tom", "Jerry"}),
             QByteArray("\xEF\xBB\xBFTom\r\nTom\r\n\r\nJerry\r\nJerry\r\n\r\n"));
    QCOMPARE(NamePlaceholders::listFileBytes({}), QByteArray("\xEF\xBB\xBF"));
    QVERIFY(NamePlaceholders::patternFor("xx").isEmpty());
    QCOMPARE(NamePlaceholders::patternFor("cn"), QStringLiteral("[\\x{4E00}-\\x{9FA5}]+"));
}

void TestNamePlaceholders::readsPairs_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<Pairs>("pairs");
    QTest::newRow("edited list with BOM")
        << QString(QChar(0xFEFF)) + "Tom\r\n汤姆\r\n\r\nJerry\r\n杰瑞\r\n\r\n" << Pairs{{"Tom", "汤姆"}, {"Jerry", "杰瑞"}};
    // The first two lines of a block make the pair, so "C" is passed over. The last block needs no
    // closing line break.
    QTest::newRow("extra lines ignored") << "A\r\nB\r\nC\r\n\r\n\r\n\r\nD\r\nE" << Pairs{{"A", "B"}, {"D", "E"}};
    QTest::newRow("single line block") << "A\r\n\r\nB\r\nC" << Pairs{{"B", "C"}};
    // A leading line break would make "" the text to find.
    QTest::newRow("starts with a line break") << "\r\nTom\r\n汤姆\r\n\r\n" << Pairs{};
    QTest::newRow("LF only") << "Tom\n汤姆\n\nJerry\n杰瑞\n" << Pairs{};
}

void TestNamePlaceholders::readsPairs()
{
    QFETCH(QString, text);
    QTEST(NamePlaceholders::readPairs(text), "pairs");
}

void TestNamePlaceholders::replaces_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<Pairs>("pairs");
    QTest::addColumn<QString>("result");
    QTest::addColumn<bool>("changed");
    QTest::newRow("case ignored") << "tom 和 TOM" << Pairs{{"Tom", "汤姆"}} << "汤姆 和 汤姆" << true;
    QTest::newRow("same text") << "Tom 来了" << Pairs{{"Tom", "Tom"}} << "Tom 来了" << false;
    // Pairs run one after another on the result so far: Tom becomes Jerry, which the second pair
    // then turns into 杰瑞.
    QTest::newRow("in order") << "Tom" << Pairs{{"Tom", "Jerry"}, {"Jerry", "杰瑞"}} << "杰瑞" << true;
}

void TestNamePlaceholders::replaces()
{
    QFETCH(QString, text);
    QFETCH(Pairs, pairs);
    // The call edits text in place and returns whether it changed, so it must come before the
    // comparison of text.
    QTEST(NamePlaceholders::replaceNames(text, pairs), "changed");
    QTEST(text, "result");
}

QTEST_GUILESS_MAIN(TestNamePlaceholders)
#include "tst_nameplaceholders.moc"
