/*
 * Checks how a text is cut into segments of text and type, where type 0 marks text that no keyword
 * claimed. Fixed rows pin the rules of the cut and the regular expression built from the keywords.
 * The last test draws random keywords and texts and compares the cut made by compiled matchers
 * with expressionCut, a reference that walks the text with that same regular expression. A change
 * in makeKeywordsRegExp therefore moves the reference too, and the fixed rows are what hold its
 * meaning in place.
 */
#include "Text/HighlightHelper.h"

#include <QRandomGenerator>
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

// The cut as the regular expression of each condition gives it: what the
// compiled keywords must reproduce.
void expressionCut(const QString &text, const QList<Condition> &conditions, int first,
                   QList<HighlightHelper::Segment> &out)
{
    // Past the last condition nothing can claim the piece, so it goes out as type 0. Empty text
    // also ends here, as one empty segment, when no condition has a pattern.
    if (first >= conditions.size()) {
        out << HighlightHelper::Segment(text, 0);
        return;
    }
    const QRegularExpression expression = HighlightHelper::makeKeywordsRegExp(conditions.at(first));
    // An empty pattern matches with zero length at any position, so the loop below would never
    // advance. A condition without usable keywords is passed over instead.
    if (expression.pattern().isEmpty()) {
        expressionCut(text, conditions, first + 1, out);
        return;
    }
    int position = 0;
    while (position < text.size()) {
        // Matching from an offset still sees the units before it, so \b is judged on the whole
        // string given here. Pieces handed to later conditions are strings of their own, whose
        // ends count as boundaries: in "a bc", once the phrase "a b" is taken by the first
        // condition, a whole-word "c" in the second matches the rest.
        const QRegularExpressionMatch match = expression.match(text, position);
        if (!match.hasMatch()) {
            expressionCut(text.mid(position), conditions, first + 1, out);
            return;
        }
        // The gap before a match goes to the later conditions first, which keeps segments in text
        // order. For "abcab c" with "ab" as type 1 and "b", "c" as type 2, this gives ab:1, the
        // gap as c:2, ab:1, then the rest " c" as " :0" and c:2.
        if (match.capturedStart() > position)
            expressionCut(text.mid(position, match.capturedStart() - position), conditions, first + 1, out);
        out << HighlightHelper::Segment(match.captured(), conditions.at(first).highlightType);
        position = match.capturedEnd();
    }
}

// The alphabet is tiny and holds "a" and "b" twice, so random keywords often occur in the text and
// overlap each other. Length 0 gives an empty string.
QString randomText(QRandomGenerator &random, int length)
{
    // Word and non-word units, both cases, an accent, Chinese, a boundary
    // character that is a word unit ("_") and one that is not (" ").
    static const QString alphabet = QStringLiteral("aabbABc1_ .\u00e9\u00c9\u5b57");
    QString text;
    for (int i = 0; i < length; ++i)
        text += alphabet.at(random.bounded(alphabet.size()));
    return text;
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
    void compiledMatchesTheExpression_data();
    void compiledMatchesTheExpression();
};

void TestHighlightHelper::cut_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<Condition>>("conditions");
    QTest::addColumn<QStringList>("segments");

    // List order decides, not length: at position 0 "ab" is tried before "abc", and "cd" is left
    // over.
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
    // Segments carry the spelling found in the text, not that of the keyword.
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
    // Empty text gives one empty segment when there is nothing to search for, but no segment at
    // all once a keyword exists, as in the next row.
    QTest::newRow("no conditions, empty text") << "" << QList<Condition>{} << QStringList{":0"};
    QTest::newRow("keywords, empty text") << "" << QList<Condition>{condition({"a"})} << QStringList{};
    // Read as an expression, a+b would match "aab" and miss the literal "a+b".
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
    // Joined again, the segments must give back the text, so no unit is lost, repeated or changed.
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

    // An empty alternative would match everywhere, so "" is dropped along with the second "cat".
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

void TestHighlightHelper::compiledMatchesTheExpression_data()
{
    QTest::addColumn<bool>("wholeWord");
    QTest::addColumn<bool>("caseSensitive");
    QTest::addColumn<int>("keywordCount");
    QTest::newRow("anywhere, any case") << false << false << 6;
    QTest::newRow("whole words, any case") << true << false << 6;
    QTest::newRow("anywhere, case sensitive") << false << true << 6;
    QTest::newRow("whole words, case sensitive") << true << true << 6;
    // Many keywords sharing prefixes, as a term base's originals do.
    QTest::newRow("many keywords") << true << false << 300;
}

void TestHighlightHelper::compiledMatchesTheExpression()
{
    QFETCH(bool, wholeWord);
    QFETCH(bool, caseSensitive);
    QFETCH(int, keywordCount);
    // The fixed seed makes a failure repeatable. It restarts in every row, and the flags draw
    // nothing from it, so the four rows with 6 keywords test the same keywords and texts under
    // different flags.
    QRandomGenerator random(20261227);
    for (int round = 0; round < 300; ++round) {
        QList<Condition> conditions;
        // The two conditions get types 1 and 2, so a differing segment shows which of them claimed
        // the text.
        for (int c = 0; c < 2; ++c) {
            QStringList keywords;
            for (int k = 0; k < keywordCount; ++k)
                keywords << randomText(random, 1 + random.bounded(4));
            conditions << condition(keywords, c + 1, wholeWord, caseSensitive);
        }
        // Lengths run from 0 to 39, so empty text is drawn as well.
        const QString text = randomText(random, random.bounded(40));
        QList<HighlightHelper::Segment> expected;
        expressionCut(text, conditions, 0, expected);
        const QVector<KeywordMatcher> compiled = HighlightHelper::compile(conditions);
        // The inputs can't be told from the row name, so they are printed before QCOMPARE records
        // the failure and leaves the function.
        if (describe(HighlightHelper::cutForWords(text, compiled)) != describe(expected)) {
            qWarning() << "text" << text << "keywords" << conditions.at(0).keywords << conditions.at(1).keywords;
            QCOMPARE(describe(HighlightHelper::cutForWords(text, compiled)), describe(expected));
        }
    }
}

QTEST_GUILESS_MAIN(TestHighlightHelper)
#include "tst_highlighthelper.moc"
