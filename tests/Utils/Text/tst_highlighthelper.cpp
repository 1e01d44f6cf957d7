#include "Text/HighlightHelper.h"

#include <QTest>

using Condition = HighlightHelper::HighlightCondition;
Q_DECLARE_METATYPE(QList<HighlightHelper::HighlightCondition>)

namespace {

Condition condition(const QStringList &keywords, int type = 1, bool wholeWord = false, bool caseSensitive = false)
{
    Condition c;
    c.keywords = keywords;
    c.highlightType = type;
    c.wholeWord = wholeWord;
    c.caseSensitive = caseSensitive;
    return c;
}

// "text:type" for each segment, so a failure prints the whole cut.
QStringList describe(const QList<HighlightHelper::Segment> &segments)
{
    QStringList out;
    for (const HighlightHelper::Segment &segment : segments)
        out << segment.first + ':' + QString::number(segment.second);
    return out;
}

} // namespace

class TestHighlightHelper : public QObject
{
    Q_OBJECT

private slots:
    void cut_data();
    void cut();
    void pattern_data();
    void pattern();
};

void TestHighlightHelper::cut_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<Condition>>("conditions");
    QTest::addColumn<QStringList>("segments");

    QTest::newRow("first listed keyword wins")
        << "abcd" << QList<Condition>{condition({"ab", "abc"})} << QStringList{"ab:1", "cd:0"};
    QTest::newRow("longer keyword listed first")
        << "abcd" << QList<Condition>{condition({"abc", "ab"})} << QStringList{"abc:1", "d:0"};
    QTest::newRow("whole word")
        << "cat concatenate cat" << QList<Condition>{condition({"cat"}, 1, true)}
        << QStringList{"cat:1", " concatenate :0", "cat:1"};
    QTest::newRow("whole word does not apply to phrases")
        << "abig cats" << QList<Condition>{condition({"big cat"}, 1, true)}
        << QStringList{"a:0", "big cat:1", "s:0"};
    QTest::newRow("whole word does not apply to accented words")
        << "cafés" << QList<Condition>{condition({"café"}, 1, true)} << QStringList{"café:1", "s:0"};
    QTest::newRow("whole word does not apply to hyphenated words")
        << "x-rayed" << QList<Condition>{condition({"x-ray"}, 1, true)} << QStringList{"x-ray:1", "ed:0"};
    QTest::newRow("any case") << "cat CAT Cat" << QList<Condition>{condition({"Cat"})}
                              << QStringList{"cat:1", " :0", "CAT:1", " :0", "Cat:1"};
    QTest::newRow("case sensitive") << "cat CAT Cat" << QList<Condition>{condition({"Cat"}, 1, false, true)}
                                    << QStringList{"cat CAT :0", "Cat:1"};
    QTest::newRow("earlier condition takes precedence")
        << "abcab c" << QList<Condition>{condition({"ab"}, 1), condition({"b", "c"}, 2)}
        << QStringList{"ab:1", "c:2", "ab:1", " :0", "c:2"};
    QTest::newRow("empty keyword list leaves the text to the others")
        << "axb" << QList<Condition>{condition({}), condition({"x"}, 2)} << QStringList{"a:0", "x:2", "b:0"};
    QTest::newRow("only empty keywords") << "text" << QList<Condition>{condition({"", ""})}
                                         << QStringList{"text:0"};
    QTest::newRow("no conditions, empty text") << "" << QList<Condition>{} << QStringList{":0"};
    QTest::newRow("keywords, empty text") << "" << QList<Condition>{condition({"a"})} << QStringList{};
    QTest::newRow("plus sign is literal") << "aab a+b" << QList<Condition>{condition({"a+b"})}
                                          << QStringList{"aab :0", "a+b:1"};
    QTest::newRow("dot and parentheses are literal")
        << "a.b (x) x" << QList<Condition>{condition({".", "(x)"})}
        << QStringList{"a:0", ".:1", "b :0", "(x):1", " x:0"};
    QTest::newRow("Chinese keyword") << "\u8fd9\u662f\u5b57\u5e55\u3002"
                                     << QList<Condition>{condition({"\u5b57\u5e55"}, 2, true)}
                                     << QStringList{"\u8fd9\u662f:0", "\u5b57\u5e55:2", "\u3002:0"};
}

void TestHighlightHelper::cut()
{
    QFETCH(QString, text);
    QFETCH(QList<Condition>, conditions);
    QFETCH(QStringList, segments);
    const QList<HighlightHelper::Segment> cut = HighlightHelper::cutForWords(text, conditions);
    QCOMPARE(describe(cut), segments);
    QString joined;
    for (const HighlightHelper::Segment &segment : cut)
        joined += segment.first;
    QCOMPARE(joined, text);
}

void TestHighlightHelper::pattern_data()
{
    QTest::addColumn<QStringList>("keywords");
    QTest::addColumn<bool>("wholeWord");
    QTest::addColumn<QString>("pattern");

    QTest::newRow("repeated keyword gives one alternative") << QStringList{"cat", "", "cat"} << false << "cat";
    QTest::newRow("whole word wraps plain words only")
        << QStringList{"cat", "big cat", "cat"} << true << "\\bcat\\b|big\\ cat";
    QTest::newRow("no keyword gives the empty pattern") << QStringList{""} << true << "";
}

void TestHighlightHelper::pattern()
{
    QFETCH(QStringList, keywords);
    QFETCH(bool, wholeWord);
    QFETCH(QString, pattern);
    const QRegularExpression expression = HighlightHelper::makeKeywordsRegExp(condition(keywords, 1, wholeWord));
    QCOMPARE(expression.pattern(), pattern);
    QVERIFY(expression.isValid());
    QVERIFY(expression.patternOptions() & QRegularExpression::CaseInsensitiveOption);
}

QTEST_GUILESS_MAIN(TestHighlightHelper)
#include "tst_highlighthelper.moc"
