/*
 * Checks how the terms of several bases become highlight conditions: at most one for the original
 * texts and one for the translations, in that order. The rows give the bases and the keywords
 * expected on each side, and an empty list means that the condition is absent altogether. The test
 * then walks the result with an index.
 */
#include "TermBase/TermHighlight.h"

#include <QTest>

using Bases = QList<QList<TBCtx::Term>>;
// Lets addColumn and QFETCH carry the nested list as test data.
Q_DECLARE_METATYPE(Bases)

namespace {

TBCtx::Term term(const QString &original, const QString &translation, const QStringList &forms = {})
{
    TBCtx::Term result;
    result.original = original;
    result.translation = translation;
    result.declension = forms;
    return result;
}

} // namespace

class TestTermHighlight : public QObject
{
    Q_OBJECT

private slots:
    void conditions_data();
    void conditions();
};

void TestTermHighlight::conditions_data()
{
    QTest::addColumn<Bases>("bases");
    QTest::addColumn<QStringList>("originals");   // empty: no original condition
    QTest::addColumn<QStringList>("translations"); // empty: no translation condition
    QTest::newRow("no base") << Bases{} << QStringList{} << QStringList{};
    QTest::newRow("a base without terms marks nothing") << Bases{{}} << QStringList{} << QStringList{};
    // The empty form between "went" and "gone" is skipped. Declension forms join the originals
    // only; the translations hold one word for each term.
    QTest::newRow("forms follow their original, bases in order")
        << Bases{{term("go", "去", {"went", "", "gone"})}, {term("cat", "猫")}}
        << QStringList{"go", "went", "gone", "cat"} << QStringList{"去", "猫"};
    // The sides are judged separately: a term without an original still gives its translation, and
    // the other way round.
    QTest::newRow("empty sides skipped") << Bases{{term("", "只有译文"), term("only original", "")}}
                                         << QStringList{"only original"} << QStringList{"只有译文"};
}

void TestTermHighlight::conditions()
{
    QFETCH(Bases, bases);
    QFETCH(QStringList, originals);
    QFETCH(QStringList, translations);
    const QList<HighlightHelper::HighlightCondition> result = TermHighlight::conditions(bases);
    // With no keywords on either side the result is empty, not a condition with an empty list.
    QCOMPARE(result.size(), int(!originals.isEmpty()) + int(!translations.isEmpty()));
    // The index moves on only past a condition that exists, so the translations are found at 0
    // when there are no originals and at 1 otherwise.
    int at = 0;
    if (!originals.isEmpty()) {
        const HighlightHelper::HighlightCondition &condition = result.at(at++);
        QCOMPARE(condition.keywords, originals);
        QCOMPARE(condition.matchScope, int(SubCtx::OriginalScope));
        // Originals match whole words in either case, so "cat" is not marked inside "category" but
        // "Cat" is marked.
        QVERIFY(condition.wholeWord);
        QVERIFY(!condition.caseSensitive);
        QCOMPARE(condition.highlightType, 2);
    }
    if (!translations.isEmpty()) {
        const HighlightHelper::HighlightCondition &condition = result.at(at++);
        QCOMPARE(condition.keywords, translations);
        QCOMPARE(condition.matchScope, int(SubCtx::TranslationScope));
        QCOMPARE(condition.highlightType, 2);
    }
}

QTEST_GUILESS_MAIN(TestTermHighlight)
#include "tst_termhighlight.moc"
