/*
 * Runs a table of terms and lines through TermMatcher and checks the result twice: against a list
 * written by hand and against a slow reference search. The reference builds keyword expressions
 * for each term and sees the same bases, original and translation. Both results are reduced to
 * short strings, so a failure prints ids and originals. A new matching rule needs a row in the
 * table and must also hold in the reference, or the second check fails.
 */
#include "TermBaseTestSupport.h"

#include "TermBase/TermMatcher.h"
#include "Text/HighlightHelper.h"

#include <QtTest>

namespace {

// The per-term expressions the cached matcher stands in for: the original,
// then the declension forms, against the line's original; the translation
// against a non-empty line translation; whole words, any case.
bool matchesByExpressions(const TBCtx::Term &term, const QString &original, const QString &translation)
{
    // At least one non-empty keyword is needed before the expression is built, so {""} counts as
    // no match whatever the text. The rows with an empty original or an empty term translation
    // rest on this. An empty form beside a real one, as in {"mice", ""}, still goes into the
    // expression.
    const auto matches = [](const QStringList &keywords, const QString &text) {
        HighlightHelper::HighlightCondition condition;
        condition.keywords = keywords;
        condition.wholeWord = true;
        bool any = false;
        for (const QString &keyword : keywords)
            any = any || !keyword.isEmpty();
        return any && HighlightHelper::makeKeywordsRegExp(condition).match(text).hasMatch();
    };
    return matches({term.original}, original) || (!term.declension.isEmpty() && matches(term.declension, original))
           || (!translation.isEmpty() && matches({term.translation}, translation));
}

// An id is remembered when its term matches, not when it is first seen. With "Cat" and "cat" both
// under id 10 the first one found is kept, while a term that fails leaves its id free for a later
// base.
QList<TBCtx::Term> byExpressions(const QList<QList<TBCtx::Term>> &bases, const QString &original,
                                 const QString &translation)
{
    QList<TBCtx::Term> found;
    QSet<int> ids;
    for (const QList<TBCtx::Term> &terms : bases) {
        for (const TBCtx::Term &term : terms) {
            if (!ids.contains(term.id) && matchesByExpressions(term, original, translation)) {
                ids.insert(term.id);
                found << term;
            }
        }
    }
    // The sort has to be stable: two terms with the original "dog" compare equal and must stay in
    // base order, 14 before 15. QString compares by code unit, so "Zeta" (Z is 0x5A) comes before
    // "alpha" (a is 0x61).
    std::stable_sort(found.begin(), found.end(),
                     [](const TBCtx::Term &a, const TBCtx::Term &b) { return a.original < b.original; });
    return found;
}

// The id is part of the text because two terms can share an original, as the two "dog" terms do.
QStringList describe(const QList<TBCtx::Term> &terms)
{
    QStringList out;
    for (const TBCtx::Term &term : terms)
        out << QString::number(term.id) + QLatin1Char(':') + term.original;
    return out;
}

} // namespace

using Bases = QList<QList<TBCtx::Term>>;
Q_DECLARE_METATYPE(Bases)

class TestTermMatcher : public QObject
{
    Q_OBJECT

private slots:
    void matchesLikeTheExpressions_data();
    void matchesLikeTheExpressions();
};

void TestTermMatcher::matchesLikeTheExpressions_data()
{
    QTest::addColumn<Bases>("bases");
    QTest::addColumn<QString>("original");
    QTest::addColumn<QString>("translation");
    QTest::addColumn<QStringList>("expected");

    const TBCtx::Term cat = makeTerm("cat", "猫", 1);
    QTest::newRow("whole word") << Bases{{cat}} << "The cat sat" << "" << QStringList{"1:cat"};
    QTest::newRow("any case") << Bases{{cat}} << "THE CAT" << "" << QStringList{"1:cat"};
    QTest::newRow("not inside a word") << Bases{{cat}} << "category" << "" << QStringList();
    QTest::newRow("underscore is a word character") << Bases{{cat}} << "cat_dog" << "" << QStringList();
    // The é does not count as a word character, so a word boundary lies between it and the c, and
    // "cat" stands free.
    QTest::newRow("ASCII boundary next to a non-ASCII letter") << Bases{{cat}} << "écat" << "" << QStringList{"1:cat"};
    QTest::newRow("digits") << Bases{{makeTerm("r2d2", "x", 2)}} << "see R2D2 go" << "" << QStringList{"2:r2d2"};
    // A keyword with a blank is not held to word boundaries: "ice cream" is found in "nice creamy"
    // from the second letter on.
    QTest::newRow("blank: anywhere") << Bases{{makeTerm("ice cream", "x", 3)}} << "nice creamy" << ""
                                     << QStringList{"3:ice cream"};
    QTest::newRow("non-ASCII: anywhere, any case") << Bases{{makeTerm("Ärger", "x", 4)}} << "verärgert" << ""
                                                   << QStringList{"4:Ärger"};
    QTest::newRow("Chinese inside a line") << Bases{{makeTerm("东京", "Tokyo", 5)}} << "去东京塔" << ""
                                           << QStringList{"5:东京"};
    QTest::newRow("punctuation in a keyword") << Bases{{makeTerm("C++", "x", 6)}} << "I like c++." << ""
                                              << QStringList{"6:C++"};
    TBCtx::Term mouse = makeTerm("mouse", "souris", 7);
    mouse.declension = QStringList{"mice", ""};
    QTest::newRow("declension") << Bases{{mouse}} << "three MICE" << "" << QStringList{"7:mouse"};
    QTest::newRow("translation side") << Bases{{cat}} << "nothing" << "一只猫" << QStringList{"1:cat"};
    // Term 8 has an empty translation and so has the line, yet the two must not count as equal.
    QTest::newRow("empty line translation never matches")
        << Bases{{makeTerm("x", "", 8), cat}} << "nothing" << "" << QStringList();
    QTest::newRow("empty term translation") << Bases{{makeTerm("zzz", "", 8)}} << "nothing" << "anything"
                                            << QStringList();
    QTest::newRow("empty original") << Bases{{makeTerm("", "", 9)}} << "any" << "" << QStringList();
    QTest::newRow("one id in two bases: the first stays")
        << Bases{{makeTerm("Cat", "a", 10)}, {makeTerm("cat", "b", 10)}} << "cat" << "" << QStringList{"10:Cat"};
    QTest::newRow("sorted by code units, upper case first")
        << Bases{{makeTerm("beta", "", 11), makeTerm("Zeta", "", 12), makeTerm("alpha", "", 13)}}
        << "alpha beta zeta" << "" << QStringList{"12:Zeta", "13:alpha", "11:beta"};
    QTest::newRow("same original: base order")
        << Bases{{makeTerm("dog", "1", 14)}, {makeTerm("dog", "2", 15)}} << "dog" << "" << QStringList{"14:dog", "15:dog"};
    // A hit for the longer keyword must not use up the text: "york" is still found inside "New
    // York".
    QTest::newRow("overlapping keywords") << Bases{{makeTerm("new york", "", 16), makeTerm("york", "", 17)}}
                                          << "New York" << "" << QStringList{"16:new york", "17:york"};
}

void TestTermMatcher::matchesLikeTheExpressions()
{
    QFETCH(Bases, bases);
    QFETCH(QString, original);
    QFETCH(QString, translation);
    QFETCH(QStringList, expected);

    QVector<TermMatcher> matchers;
    for (const QList<TBCtx::Term> &terms : bases)
        matchers.append(TermMatcher(terms));
    // The pointers are taken in a second loop, once the vector has its final size. Taken while
    // appending, they could dangle when the vector reallocates.
    QVector<const TermMatcher *> pointers;
    for (const TermMatcher &matcher : matchers)
        pointers.append(&matcher);
    const QList<TBCtx::Term> found = TermMatcher::collect(pointers, original, translation);
    QCOMPARE(describe(found), expected);
    QCOMPARE(describe(found), describe(byExpressions(bases, original, translation)));
}

QTEST_GUILESS_MAIN(TestTermMatcher)
#include "tst_termmatcher.moc"
