/*
 * Looks for lines whose original contains a term while the translation lacks the term's
 * translation, and compares the hits TermsCheck reports with those written in a table. A line is
 * an original followed by its translation, and a hit holds zero-based positions in the line list
 * and the term list. The cases cover the reach into neighbouring lines, the joining of split
 * translations, ASS codes and the choice of the term to report. A separate test covers cancelling.
 */
#include "TermBaseTestSupport.h"

#include "TermBase/TermsCheck.h"

#include <QtTest>

using Lines = QVector<TermsCheck::Line>;
using Hits = QList<QPair<int, int>>; // row, term index
Q_DECLARE_METATYPE(Lines)
Q_DECLARE_METATYPE(Hits)

class TestTermsCheck : public QObject
{
    Q_OBJECT

private slots:
    void run_data();
    void run();
    void cancelled();
};

void TestTermsCheck::run_data()
{
    QTest::addColumn<QList<TBCtx::Term>>("terms");
    QTest::addColumn<Lines>("lines");
    QTest::addColumn<bool>("spaced");
    QTest::addColumn<Hits>("hits");

    const QList<TBCtx::Term> cloud{makeTerm("cloud", "nuage")};
    QTest::newRow("missing translation, any case")
        << cloud << Lines{{"A Cloud", "un ciel"}} << true << Hits{{0, 0}};
    QTest::newRow("present in any case") << cloud << Lines{{"A Cloud", "un NUAGE"}} << true << Hits();
    // A translation may slip one line either way without being reported; two lines away it counts
    // as missing.
    QTest::newRow("the next line holds it") << cloud << Lines{{"A Cloud", "un"}, {"x", "Nuage"}} << true << Hits();
    QTest::newRow("the line before holds it") << cloud << Lines{{"x", "Nuage"}, {"A Cloud", "un"}} << true << Hits();
    QTest::newRow("two lines away does not count")
        << cloud << Lines{{"A Cloud", "un"}, {"x", "y"}, {"x", "nuage"}} << true << Hits{{0, 0}};
    // The spaced flag decides how neighbouring translations are joined. With a blank, "nu" and
    // "age" give "nu age", which is the translation sought. The same blank turns the Chinese pair
    // into "云 朵", which does not hold "云朵", so that pair passes only when unspaced.
    const QList<TBCtx::Term> split{makeTerm("cloud", "nu age")};
    QTest::newRow("split over lines, spaced") << split << Lines{{"cloud", "nu"}, {"x", "age"}} << true << Hits();
    const QList<TBCtx::Term> chinese{makeTerm("cloud", "云朵")};
    QTest::newRow("split between characters, unspaced")
        << chinese << Lines{{"cloud", "云"}, {"x", "朵"}} << false << Hits();
    QTest::newRow("split between characters, spaced") << chinese << Lines{{"cloud", "云"}, {"x", "朵"}} << true
                                                     << Hits{{0, 0}};
    const QList<TBCtx::Term> two{makeTerm("sky", "ciel"), makeTerm("cloud", "nuage")};
    // A row is reported at most once. Both terms fail here and index 0 wins; in the next case
    // "ciel" is present, so index 1 is reported.
    QTest::newRow("listed once, for the first term") << two << Lines{{"cloud in the sky", "rien"}} << true
                                                     << Hits{{0, 0}};
    QTest::newRow("first failing term in base order")
        << two << Lines{{"cloud in the sky", "le ciel"}} << true << Hits{{0, 1}};
    QTest::newRow("empty translation never listed") << QList<TBCtx::Term>{makeTerm("cloud", "")}
                                                    << Lines{{"cloud", "x"}} << true << Hits();
    QTest::newRow("empty original is in every line")
        << QList<TBCtx::Term>{makeTerm("", "nuage")} << Lines{{"a", "b"}, {"c", "d"}, {"e", "f"}, {"g", "h"}} << true
        << Hits{{0, 0}, {1, 0}, {2, 0}, {3, 0}};
    // Override blocks are left out of both texts before the search: "n{\i1}uage" reads as "nuage".
    // What stands inside a block is not searched either, so "b1" finds nothing in "{\b1}sky".
    QTest::newRow("ASS codes do not hide a translation") << cloud << Lines{{"clo{\\b1}ud", "n{\\i1}uage"}} << true
                                                         << Hits();
    QTest::newRow("ASS codes do not hide an original") << cloud << Lines{{"clo{\\b1}ud", "rien"}} << true
                                                       << Hits{{0, 0}};
    QTest::newRow("ASS codes make no match") << QList<TBCtx::Term>{makeTerm("b1", "x")} << Lines{{"{\\b1}sky", "y"}}
                                             << true << Hits();
    // The three originals begin alike apart from case, so the shared beginning must not settle on
    // the wrong term. Row 0 holds term 2, row 2 holds term 1, and row 3 passes because "le chat"
    // contains "chat".
    QTest::newRow("originals sharing their beginning")
        << QList<TBCtx::Term>{makeTerm("the cat", "chat"), makeTerm("the dog", "chien"), makeTerm("THE COW", "vache")}
        << Lines{{"the cow", "x"}, {"y", "y"}, {"see the dog", "y"}, {"the cat", "le chat"}} << true
        << Hits{{0, 2}, {2, 1}};
    QTest::newRow("a single line") << cloud << Lines{{"cloud", "x"}} << true << Hits{{0, 0}};
    QTest::newRow("one-character original") << QList<TBCtx::Term>{makeTerm("云", "cloud")}
                                            << Lines{{"白云", "white"}, {"天", "sky"}} << true << Hits{{0, 0}};
}

void TestTermsCheck::run()
{
    QFETCH(QList<TBCtx::Term>, terms);
    QFETCH(Lines, lines);
    QFETCH(bool, spaced);
    QFETCH(Hits, hits);
    const TermsCheck check(terms);
    Hits found;
    for (const TermsCheck::Hit &hit : check.run(lines, true, spaced))
        found << qMakePair(hit.row, hit.term);
    // The order counts in this comparison: hits have to come by rising row.
    QCOMPARE(found, hits);
}

void TestTermsCheck::cancelled()
{
    const TermsCheck check({makeTerm("a", "b")});
    // Each line holds "a" and none holds "b", so a full run gives 5000 hits. A callback that
    // returns true must leave an empty result, not the hits gathered so far.
    Lines lines(5000, {"a", "x"});
    QCOMPARE(check.run(lines, true, true, [] { return true; }).size(), 0);
    QCOMPARE(check.run(lines, true, true, [] { return false; }).size(), 5000);
}

QTEST_GUILESS_MAIN(TestTermsCheck)
#include "tst_termscheck.moc"
