/*
 * Pins down the rules of the in-memory term base: how bases and terms get their ids, when a term
 * is added, replaced or left alone, and that a term is identified by its id. Ids come from
 * counters shared by the whole process, so the test of their first values depends on running
 * before the others. The rest compare ids with each other or set them by hand, and so do not
 * depend on what ran earlier.
 */
#include "TermBase/TBCtx.h"

#include <QSet>
#include <QtTest>

class TestTBCtx : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs the slots in the order of declaration, so this one has to stay at the top.
    void countersStartAtTheirFirstValues();
    void addTermNumbersOrReplaces();
    void modifyTermOnlyWithMatchingId();
    void lookupsOfAbsentIds();
    void identityIsTheId();
    void guessType_data();
    void guessType();
};

// Must run first: the counters are process-wide.
void TestTBCtx::countersStartAtTheirFirstValues()
{
    TBCtx::TermBase first;
    TBCtx::TermBase second;
    QCOMPARE(first.localId, 50000000);
    QCOMPARE(second.localId, 50000001);
    // A copy is the same base and keeps its number; it does not draw a new one from the counter.
    TBCtx::TermBase copy = second;
    QCOMPARE(copy.localId, 50000001);
    QCOMPARE(first.addTerm(TBCtx::Term()), 80000000);
    QCOMPARE(first.originalLanguage, -1);
}

void TestTBCtx::addTermNumbersOrReplaces()
{
    TBCtx::TermBase base;
    TBCtx::Term term;
    term.original = QStringLiteral("cat");
    const int a = base.addTerm(term);
    // addTerm leaves its argument at id -1, so adding the same object again makes a second term
    // with the next number.
    const int b = base.addTerm(term);
    QCOMPARE(b, a + 1);
    QCOMPARE(term.id, -1);
    TBCtx::Term replacement;
    replacement.id = a;
    replacement.original = QStringLiteral("dog");
    QCOMPARE(base.addTerm(replacement), a);
    const QList<TBCtx::Term> terms = base.termList();
    QCOMPARE(terms.size(), 2);
    // Replacing a term moves it to the end: b now comes first and the new text under a second.
    QCOMPARE(terms.at(0).id, b);
    QCOMPARE(terms.at(1).original, QStringLiteral("dog"));

    // A default term under an absent key keeps id -1 although its key is set.
    TBCtx::Term &fresh = base.terms[12345];
    QCOMPARE(fresh.id, -1);
    QCOMPARE(fresh.status, 1);
    // Key 12345 is smaller than the ids given by addTerm, yet its term is last, so the list is not
    // sorted by key.
    QCOMPARE(base.termList().last().id, -1);
    base.clear();
    QVERIFY(base.termList().isEmpty());
}

void TestTBCtx::modifyTermOnlyWithMatchingId()
{
    TBCtx::TermBase base;
    TBCtx::Term five;
    five.id = 5;
    five.original = QStringLiteral("five");
    TBCtx::Term six = five;
    six.id = 6;
    six.original = QStringLiteral("six");
    base.addTerm(five);
    base.addTerm(six);
    TBCtx::Term wrong = six;
    wrong.original = QStringLiteral("changed");
    // Key 5 with a term whose id is 6 is ignored; storing it would leave key and id in
    // disagreement.
    base.modifyTerm(5, wrong);
    QCOMPARE(base.termList().at(0).original, QStringLiteral("five"));
    TBCtx::Term right = five;
    right.original = QStringLiteral("FIVE");
    base.modifyTerm(5, right);
    QCOMPARE(base.termList().at(0).original, QStringLiteral("FIVE"));
    QCOMPARE(base.termList().at(0).id, 5);
}

void TestTBCtx::lookupsOfAbsentIds()
{
    TBCtx::TermBase base;
    TBCtx::Term out;
    out.original = QStringLiteral("kept");
    QVERIFY(!base.term(7, out));
    // A failed lookup must leave the caller's term as it was, so the return value has to be
    // checked.
    QCOMPARE(out.original, QStringLiteral("kept"));
    base.removeTerm(7);
    QVERIFY(base.termList().isEmpty());
}

void TestTBCtx::identityIsTheId()
{
    TBCtx::Term a;
    a.id = 3;
    a.original = QStringLiteral("a");
    TBCtx::Term b;
    b.id = 3;
    b.original = QStringLiteral("b");
    QCOMPARE(a, b);
    // Equal terms must hash alike under the same seed, or a QSet could hold both.
    QCOMPARE(qHash(a, 7), qHash(b, 7));
    QSet<TBCtx::Term> set{a, b};
    QCOMPARE(set.size(), 1);
    QVariant variant = QVariant::fromValue(a);
    // Equality ignores the text, so the original is compared by itself to show that the variant
    // carries the whole term.
    QCOMPARE(variant.value<TBCtx::Term>().original, QStringLiteral("a"));
}

void TestTBCtx::guessType_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("type");
    QTest::newRow("tbx mixed case") << "/a/terms.TbX" << int(TBCtx::Tbx);
    QTest::newRow("xlsx upper case") << "terms.XLSX" << int(TBCtx::Xlsx);
    QTest::newRow("csv") << "terms.csv" << int(TBCtx::Text);
    QTest::newRow("txt") << "terms.txt" << int(TBCtx::Text);
    // Text is the fallback for a path without a suffix and for an empty path.
    QTest::newRow("no suffix") << "terms" << int(TBCtx::Text);
    QTest::newRow("empty") << "" << int(TBCtx::Text);
}

void TestTBCtx::guessType()
{
    QFETCH(QString, path);
    QFETCH(int, type);
    QCOMPARE(int(TBCtx::guessTermBaseType(path)), type);
}

QTEST_GUILESS_MAIN(TestTBCtx)
#include "tst_tbctx.moc"
