/*
 * Tests search, replace, row location and row filtering on a subtitle page, where a row holds an
 * original text and a translation. The static PageFindReplace functions are tested on bare text
 * pairs. Searches, replacements and filters that need a table run against a PageFixture filled by
 * loadLines, whose view and undo stack are handed to PageFindReplace. Replacements on the table go
 * through checkUndo, which ties the reported result to whether an undo step is expected. Match
 * positions refer to the stored text, including its invisible marks, so a found range can be
 * passed straight on to a selection replacement.
 */
#include "../PageTestSupport.h"
#include "SubtitleEditPage/Editing/PageFindReplace.h"
#include "SubtitleEditPage/Editing/PageRowFilter.h"
#include "SubtitleDialogFilters.h"

// Qt Test finds the tests through the private slots and pairs each one with the slot of the same
// name plus "_data", so the two must be renamed together. The tests share no members: those that
// need a table build their own fixture, so they do not depend on order.
class TestPageFindReplace : public QObject
{
    Q_OBJECT

private slots:
    void findInText_data();
    void findInText();
    void findNextWraps();
    void findPrevious();
    void replaceInRows_data();
    void replaceInRows();
    void plainReplaceMatchesTheExpression_data();
    void plainReplaceMatchesTheExpression();
    void replaceIsOneStep();
    void invalidPattern();
    void replaceByLine();
    void replaceSelection_data();
    void replaceSelection();
    void literalBrackets_data();
    void literalBrackets();
    void locate();
    void filters();
    void filterVisibility();
};

namespace {

// The defaults give a caseless, plain search that is not limited to whole words. Scope 3 covers
// both texts and scope 1 the translation alone. replacePairs stays empty here; replacement tests
// fill it in themselves, and most of them leave content empty because replacing works from the
// pairs.
FindReplaceContext context(const QString &content, bool caseSensitive = false, bool wholeWord = false,
                           bool regExp = false, int scope = 3)
{
    FindReplaceContext result;
    result.content = content;
    result.caseSensitive = caseSensitive;
    result.wholeWord = wholeWord;
    result.regExp = regExp;
    result.scope = scope;
    return result;
}

// Several tests hard-code row numbers from this list. As a whole word, "cat" is in the originals
// of rows 0 and 3 (twice there, at 0 and 8) and in the translation of row 5 at 2. Row 2 holds it
// only inside "concatenate", which separates whole-word results from plain ones.
QList<SubCtx::SubtitleDialog> sixLines()
{
    return {testLine(0, 1000, "cat one", "猫"),        testLine(1000, 2000, "dog", "狗"),
            testLine(2000, 3000, "concatenate", "连"), testLine(3000, 4000, "Cat and cat", "两猫"),
            testLine(4000, 5000, "bird", "鸟"),         testLine(5000, 6000, "no", "猫 cat")};
}

// "^" stands for the mark a literal bracket carries in a line (a file's
// "&lt;i&gt;" is held as "<^i>"), which the user never sees.
QString marked(const char *text)
{
    // The caret is replaced throughout the text, so test data cannot contain a real one. The mark
    // is the zero-width U+2060, which takes up one position in the stored string and therefore
    // shifts every index after it.
    return QString::fromUtf8(text).replace(QLatin1Char('^'), QChar(0x2060));
}

} // namespace

void TestPageFindReplace::findInText_data()
{
    QTest::addColumn<QString>("translation");
    QTest::addColumn<QString>("original");
    QTest::addColumn<QString>("content");
    QTest::addColumn<bool>("caseSensitive");
    QTest::addColumn<bool>("wholeWord");
    QTest::addColumn<bool>("regExp");
    QTest::addColumn<int>("scope");
    QTest::addColumn<bool>("forward");
    // Side 1 is the translation and side 2 the original, the same numbers that stand first in the
    // expected list.
    QTest::addColumn<int>("side");
    // The position is an index into the text of the given side. Searching backward, -1 means from
    // its end.
    QTest::addColumn<int>("position");
    QTest::addColumn<QList<int>>("found"); // side, start, end; empty: nothing

    // The end is exclusive: "cat" in "a cat" covers 2, 3 and 4, so the range is 2 to 5.
    QTest::newRow("plain in translation") << "a cat" << "cat" << "cat" << false << false << false << 3 << true << 1
                                          << 0 << QList<int>{1, 2, 5};
    // Position 3 is already beyond the start of the translation's match at 2, so that match no
    // longer counts and the search moves on to the original, where "cat" runs from 4 to 7.
    QTest::newRow("past the translation goes to the original")
        << "a cat" << "the cat" << "cat" << false << false << false << 3 << true << 1 << 3 << QList<int>{2, 4, 7};
    QTest::newRow("translation only") << "x" << "cat" << "cat" << false << false << false << 1 << true << 1 << 0
                                      << QList<int>{};
    QTest::newRow("case sensitive") << "" << "Cat" << "cat" << true << false << false << 3 << true << 1 << 0
                                    << QList<int>{};
    QTest::newRow("case insensitive") << "" << "Cat" << "cat" << false << false << false << 3 << true << 1 << 0
                                      << QList<int>{2, 0, 3};
    QTest::newRow("whole word") << "" << "abcd abc def" << "abc" << false << true << false << 3 << true << 1 << 0
                                << QList<int>{2, 5, 8};
    QTest::newRow("whole word not inside") << "" << "abcd" << "abc" << false << true << false << 3 << true << 1 << 0
                                           << QList<int>{};
    // With a hyphen in the search text the whole-word option has no effect: "a-b" is found at 1 to
    // 4 although "x" and "y" touch it on both sides.
    QTest::newRow("whole word ignored for hyphen") << "" << "xa-by" << "a-b" << false << true << false << 3 << true
                                                   << 1 << 0 << QList<int>{2, 1, 4};
    QTest::newRow("regular expression") << "" << "ab 12 c" << "[0-9]+" << false << false << true << 3 << true << 1
                                         << 0 << QList<int>{2, 3, 5};
    QTest::newRow("backward from original end") << "cat" << "cat cat" << "cat" << false << false << false << 3
                                                << false << 2 << -1 << QList<int>{2, 4, 7};
    // A backward search takes only what lies before the position. The match starting at 4 is left
    // out and the one at 0 is found, which keeps repeated searches from returning the same place.
    QTest::newRow("backward before position") << "cat" << "cat cat" << "cat" << false << false << false << 3
                                              << false << 2 << 4 << QList<int>{2, 0, 3};
    // Nothing lies before position 0 of the original, so the search steps back into the
    // translation.
    QTest::newRow("backward from original start goes to translation")
        << "cat" << "cat cat" << "cat" << false << false << false << 3 << false << 2 << 0 << QList<int>{1, 0, 3};
    // Positions are those of the text as stored, marks included; a match
    // spans from its first character to its last, marks next to it outside.
    QTest::newRow("literal brackets are found as read") << marked("write <^i>here<^/i>") << "" << "<i>" << false
                                                        << false << false << 3 << true << 1 << 0
                                                        << QList<int>{1, 6, 10};
    // In the stored text "e" is at 4, the space at 5, "<" at 6, the mark at 7 and "i" at 8. Four
    // characters as read thus span five stored ones, 4 to 9.
    QTest::newRow("a match across a mark") << marked("write <^i>here") << "" << "e <i" << false << false
                                                         << false << 3 << true << 1 << 0 << QList<int>{1, 4, 9};
    // Position 2 is behind the first "<" and its mark. The first bracket starts at 0 and is passed
    // over; the second runs from 5 to 9, its own mark at 6 included.
    QTest::newRow("from a stored position past a mark") << marked("<^i>x<^i>") << "" << "<i>" << false << false
                                                        << false << 3 << true << 1 << 2 << QList<int>{1, 5, 9};
    QTest::newRow("backward over literal brackets") << marked("write <^i>here<^/i>") << "" << "</i>" << false << false
                                                    << false << 1 << false << 1 << -1 << QList<int>{1, 14, 19};
    // The expression is matched against the text without marks. The hit is then mapped back: "<"
    // at 2, marks at 3 and 5, the space at 7, so the stored range is 2 to 8.
    QTest::newRow("expression over literal brackets") << "" << marked("a <^b^> c") << "<b>\\s" << false << false
                                                      << true << 3 << true << 1 << 0 << QList<int>{2, 2, 8};
}

void TestPageFindReplace::findInText()
{
    QFETCH(QString, translation);
    QFETCH(QString, original);
    QFETCH(QString, content);
    QFETCH(bool, caseSensitive);
    QFETCH(bool, wholeWord);
    QFETCH(bool, regExp);
    QFETCH(int, scope);
    QFETCH(bool, forward);
    QFETCH(int, side);
    QFETCH(int, position);
    QFETCH(QList<int>, found);
    PageFindReplace::Match match;
    const bool any = PageFindReplace::findInSubtitleText({translation, original},
                                                         context(content, caseSensitive, wholeWord, regExp, scope),
                                                         forward, side, position, true, &match);
    QCOMPARE(any, !found.isEmpty());
    // The match is read only after a hit; for a miss the return value alone is checked.
    if (any)
        QCOMPARE((QList<int>{match.side, match.start, match.end}), found);
}

// The search visits the translation before the original within a row, then goes down the rows and
// wraps at the end. What lies before the start position in the starting row comes last, so one
// full round covers the whole table.
void TestPageFindReplace::findNextWraps()
{
    PageFixture fixture;
    fixture.loadLines(sixLines());
    PageFindReplace find(&fixture.view, &fixture.stack);
    // Whole word keeps row 2's "concatenate" out of the results.
    const FindReplaceContext cat = context("cat", false, true);
    // From the middle of row 3's original: its second "cat", then row 5, then wrap to row 0.
    PageFindReplace::Match match = find.findNext(cat, 3, PageFindReplace::Original, 1, false);
    QCOMPARE((QList<int>{match.row, match.side, match.start}), (QList<int>{3, 2, 8}));
    // Position 9 is one past the start of the second "cat" at 8, so row 3 is finished. Row 4 has
    // no match, and row 5 has it in the translation at 2.
    match = find.findNext(cat, 3, PageFindReplace::Original, 9, false);
    QCOMPARE((QList<int>{match.row, match.side, match.start}), (QList<int>{5, 1, 2}));
    // Position 5 is the end of "猫 cat", and the original "no" has no match either, so the search
    // wraps to row 0.
    match = find.findNext(cat, 5, PageFindReplace::Translation, 5, false);
    QCOMPARE((QList<int>{match.row, match.side, match.start}), (QList<int>{0, 2, 0}));
    // The only match lies before the cursor in the current row: found last.
    fixture.loadLines({testLine(0, 1000, "bird cat"), testLine(1000, 2000, "dog")});
    match = find.findNext(cat, 0, PageFindReplace::Original, 8, false);
    QCOMPARE((QList<int>{match.row, match.start}), (QList<int>{0, 5}));
    // Row -1 in the result means nothing was found. A text that occurs nowhere, an empty search
    // text and an invalid starting row all give it, so callers need only one check.
    QCOMPARE(find.findNext(context("zebra"), 0, 1, 0, true).row, -1);
    QCOMPARE(find.findNext(context(QString()), 0, 1, 0, true).row, -1);
    QCOMPARE(find.findNext(cat, -1, 1, 0, true).row, -1);
}

// Mirrors findNext: the original comes before the translation within a row, and the rows are
// visited upward with a wrap to the last one.
void TestPageFindReplace::findPrevious()
{
    PageFixture fixture;
    fixture.loadLines(sixLines());
    PageFindReplace find(&fixture.view, &fixture.stack);
    const FindReplaceContext cat = context("cat", false, true);
    PageFindReplace::Match match = find.findPrevious(cat, 3, PageFindReplace::Original, 8, false);
    QCOMPARE((QList<int>{match.row, match.side, match.start}), (QList<int>{3, 2, 0}));
    // Nothing precedes position 0 in row 3's original, and its translation has no "cat". Row 2
    // fails the whole-word test and row 1 has no match, which leaves row 0.
    match = find.findPrevious(cat, 3, PageFindReplace::Original, 0, false);
    QCOMPARE((QList<int>{match.row, match.side, match.start}), (QList<int>{0, 2, 0}));
    // Wrapping backward from row 0 reaches the last row.
    match = find.findPrevious(cat, 0, PageFindReplace::Translation, 0, false);
    QCOMPARE((QList<int>{match.row, match.side, match.start}), (QList<int>{5, 1, 2}));
}

void TestPageFindReplace::replaceInRows_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<bool>("wholeWord");
    QTest::addColumn<bool>("regExp");
    QTest::addColumn<int>("changed");
    QTest::addColumn<QString>("row3");
    // The count is of rows, not of matches: rows 0, 2, 3 and 5 change, and row 3 counts once
    // although both its words are replaced. Row 5 counts through its translation.
    QTest::newRow("plain, counts rows") << "cat" << "dog" << false << false << 4 << "dog and dog";
    QTest::newRow("whole word") << "cat" << "dog" << true << false << 3 << "dog and dog";
    // In an expression the to-text may refer to groups, and a group yields the text as it stood:
    // "Cat" gives "<C>" and "cat" gives "<c>", even though the search ignores case.
    QTest::newRow("groups") << "(C|c)at" << "<\\1>" << false << true << 4 << "<C> and <c>";
}

void TestPageFindReplace::replaceInRows()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(bool, wholeWord);
    QFETCH(bool, regExp);
    QFETCH(int, changed);
    QFETCH(QString, row3);
    PageFixture fixture;
    fixture.loadLines(sixLines());
    PageFindReplace find(&fixture.view, &fixture.stack);
    FindReplaceContext replace = context(QString(), false, wholeWord, regExp);
    replace.replacePairs = {{from, to}};
    // All changed rows together must form a single undo step.
    checkUndo(fixture, [&] { QCOMPARE(find.replaceInAll(replace), changed); });
    QCOMPARE(fixture.line(3).text.original, row3);
    QCOMPARE(fixture.line(2).text.original, wholeWord ? QStringLiteral("concatenate") : fixture.line(2).text.original);
}

void TestPageFindReplace::plainReplaceMatchesTheExpression_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("from");
    QTest::addColumn<bool>("caseSensitive");
    QTest::addColumn<bool>("wholeWord");
    QTest::newRow("start and end") << "cat sat cat" << "cat" << false << true;
    QTest::newRow("inside words") << "concat cats cat" << "cat" << false << true;
    // "_" and "9" count as word characters, so only the last "cat" is bounded on both sides.
    QTest::newRow("underscore and digits are word characters") << "_cat cat9 cat" << "cat" << true << true;
    QTest::newRow("punctuation bounds") << "(cat),cat.cat!" << "cat" << false << true;
    // Without Unicode properties QRegularExpression does not count "é" and "ü" as word characters.
    // Both words therefore match, giving "é<X> <X>ü", and the literal search has to draw the same
    // boundary.
    QTest::newRow("accented neighbour is no word character") << "écat catü" << "cat" << false << true;
    // Matches are taken from left to right and do not overlap: "aaaa aaa" becomes "<X><X> <X>a".
    QTest::newRow("overlapping candidates") << "aaaa aaa" << "aa" << false << false;
    QTest::newRow("caseless") << "Cat CAT cAt" << "cat" << false << false;
    QTest::newRow("case kept") << "Cat CAT cat" << "cat" << true << false;
    QTest::newRow("no match") << "dog" << "cat" << false << true;
    // Every candidate is rejected, so the text stays as it is and the reported count must be 0.
    QTest::newRow("candidates that all fail the boundary") << "cats scat" << "cat" << false << true;
}

// The plain replacement is a literal search; it must find exactly what the
// escaped expression finds.
void TestPageFindReplace::plainReplaceMatchesTheExpression()
{
    QFETCH(QString, text);
    QFETCH(QString, from);
    QFETCH(bool, caseSensitive);
    QFETCH(bool, wholeWord);
    // The expected text is produced by an expression replacement, where a backslash and digit
    // would be a group reference. This to-text has none, so both ways of replacing can be
    // compared.
    const QString to = QStringLiteral("<X>");
    QString expected = text;
    const QString pattern = QRegularExpression::escape(from);
    expected.replace(QRegularExpression(wholeWord ? QStringLiteral("\\b") + pattern + QStringLiteral("\\b") : pattern,
                                        caseSensitive ? QRegularExpression::NoPatternOption
                                                      : QRegularExpression::CaseInsensitiveOption),
                     to);
    PageFixture fixture;
    fixture.loadLines({testLine(0, 1000, text)});
    PageFindReplace find(&fixture.view, &fixture.stack);
    FindReplaceContext replace = context(QString(), caseSensitive, wholeWord, false);
    replace.replacePairs = {{from, to}};
    // There is one row, so the count is 1 however many matches it holds, and 0 if the text stays
    // unchanged.
    QCOMPARE(find.replaceInAll(replace), expected == text ? 0 : 1);
    QCOMPARE(fixture.line(0).text.original, expected);

    // A plain replacement is written as it is, a backslash and a digit included.
    replace.replacePairs = {{QStringLiteral("X"), QStringLiteral("\\1")}};
    // QString::replace, which builds the expected text below, is case-sensitive by default and
    // knows no word boundaries. The options have to agree with it.
    replace.caseSensitive = true;
    replace.wholeWord = false;
    find.replaceInAll(replace);
    QCOMPARE(fixture.line(0).text.original, QString(expected).replace(QStringLiteral("X"), QStringLiteral("\\1")));
}

// Pairs are applied in order, each to the result of the one before, and the whole run is one undo
// step.
void TestPageFindReplace::replaceIsOneStep()
{
    PageFixture fixture;
    fixture.loadLines({testLine(0, 1000, "a 12 and 3"), testLine(1000, 2000, "a")});
    PageFindReplace find(&fixture.view, &fixture.stack);
    FindReplaceContext pairs = context(QString());
    // "a" becomes "b" and then "c", so "a 12 and 3" ends as "c 12 cnd 3". The pair with an empty
    // from-text is skipped rather than matching at every position.
    pairs.replacePairs = {{"a", "b"}, {"b", "c"}, {QString(), "x"}};
    checkUndo(fixture, [&] { QCOMPARE(find.replaceInAll(pairs), 2); });
    QCOMPARE(fixture.line(0).text.original, QStringLiteral("c 12 cnd 3"));
    QCOMPARE(fixture.line(1).text.original, QStringLiteral("c"));
    // Selected rows only; none selected reports 0 and pushes nothing.
    FindReplaceContext digits = context(QString(), false, false, true);
    digits.replacePairs = {{"([0-9]+)", "<\\1>"}};
    checkUndo(fixture, [&] { QCOMPARE(find.replaceInRows(digits, {}), 0); }, false);
    checkUndo(fixture, [&] { QCOMPARE(find.replaceInRows(digits, {0}), 1); });
    QCOMPARE(fixture.line(0).text.original, QStringLiteral("c <12> cnd <3>"));
    FindReplaceContext nothing = context(QString());
    // Without any pair the result is -1, which callers can tell apart from 0, the result when
    // pairs exist but no row changes. No undo step is expected here.
    checkUndo(fixture, [&] { QCOMPARE(find.replaceInAll(nothing), -1); }, false);
}

// A pattern that does not compile has to act as one that matches nothing in search, row matching
// and replacement. The reason is available separately from patternError, whose message quotes the
// pattern.
void TestPageFindReplace::invalidPattern()
{
    PageFixture fixture;
    fixture.loadLines(sixLines());
    PageFindReplace find(&fixture.view, &fixture.stack);
    FindReplaceContext broken = context("(cat", false, false, true);
    broken.replacePairs = {{"(cat", "x"}};
    QVERIFY(PageFindReplace::patternError(broken).contains(QStringLiteral("(cat")));
    QCOMPARE(find.findNext(broken, 0, 1, 0, true).row, -1);
    QVERIFY(find.matchingRows(broken).isEmpty());
    checkUndo(fixture, [&] { QCOMPARE(find.replaceInAll(broken), 0); }, false);
    QVERIFY(PageFindReplace::patternError(context("(cat")).isEmpty()); // plain text is escaped
}

void TestPageFindReplace::replaceByLine()
{
    PageFixture fixture;
    fixture.loadLines({testLine(0, 1000, "cat", "猫 cat"), testLine(1000, 2000, "cat")});
    PageFindReplace find(&fixture.view, &fixture.stack);
    // ByLine limits the work to one displayed line of a row, counted from 0 by lineIndex. In row 0
    // the translation is displayed first, so index 1 is the original.
    FindReplaceContext byLine = context("cat", false, false, false, FindReplaceContext::ByLine);
    byLine.lineIndex = 1;
    PageFindReplace::Match match;
    QVERIFY(PageFindReplace::findInSubtitleText(fixture.line(0).text, byLine, true, 1, 0, true, &match));
    QCOMPARE((QList<int>{match.side, match.start, match.end}), (QList<int>{2, 0, 3}));
    byLine.replacePairs = {{"cat", "dog"}};
    checkUndo(fixture, [&] { QCOMPARE(find.replaceInAll(byLine), 1); });
    QCOMPARE(fixture.line(0).text.original, QStringLiteral("dog"));
    QCOMPARE(fixture.line(0).text.translation, QStringLiteral("猫 cat"));
    // Row 1 shows one line only: line 2 of it does not exist.
    QCOMPARE(fixture.line(1).text.original, QStringLiteral("cat"));
}

// Each case works on "Cat and cat". The selection is replaced only if it is itself exactly a
// match; otherwise nothing happens.
void TestPageFindReplace::replaceSelection_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<bool>("caseSensitive");
    QTest::addColumn<bool>("regExp");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::addColumn<QString>("result"); // empty: not replaced
    QTest::addColumn<int>("selectEnd");
    QTest::newRow("Cat without case") << "cat" << "dog" << false << false << 0 << 3 << "dog and cat" << 3;
    QTest::newRow("Cat with case") << "cat" << "dog" << true << false << 0 << 3 << "" << 0;
    // The returned selection covers the inserted text, from 4 to 4 + 6 = 10. A search continuing
    // from its end does not run into the "and" it has just written.
    QTest::newRow("a to aa selects the new text") << "and" << "andand" << false << false << 4 << 7
                                                  << "Cat andand cat" << 10;
    // Unlike replacing in rows, this does not expand groups: the four characters of the to-text go
    // in literally, so the selection ends at 8 + 4 = 12.
    QTest::newRow("regular expression, literal to-text") << "c.t" << "<\\1>" << false << true << 8 << 11
                                                          << "Cat and <\\1>" << 12;
    // "Ca" is only part of the match, so the selection is left alone.
    QTest::newRow("selection is not the match") << "cat" << "dog" << false << false << 0 << 2 << "" << 0;
}

void TestPageFindReplace::replaceSelection()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(bool, caseSensitive);
    QFETCH(bool, regExp);
    QFETCH(int, start);
    QFETCH(int, end);
    QFETCH(QString, result);
    QFETCH(int, selectEnd);
    FindReplaceContext replace = context(QString(), caseSensitive, false, regExp);
    replace.replacePairs = {{from, to}};
    QString text;
    int selectStart = -1;
    int selectTo = -1;
    // The static function works out the new text and selection without touching a table. Its
    // answer is used below as the expectation for replaceSelectedText.
    const bool replaced = PageFindReplace::replaceSelection({QString(), "Cat and cat"}, replace,
                                                            PageFindReplace::Original, start, end, true, &text,
                                                            &selectStart, &selectTo);
    QCOMPARE(replaced, !result.isEmpty());
    if (replaced) {
        QCOMPARE(text, result);
        QCOMPARE(selectStart, start);
        QCOMPARE(selectTo, selectEnd);
    }
    // On the table: the row takes the change as one undo step, or nothing.
    PageFixture fixture;
    fixture.loadLines({testLine(0, 1000, "x"), testLine(1000, 2000, "Cat and cat", "猫")});
    PageFindReplace find(&fixture.view, &fixture.stack);
    checkUndo(fixture, [&] {
        QCOMPARE(find.replaceSelectedText(replace, 1, PageFindReplace::Original, start, end, &text, &selectStart,
                                          &selectTo),
                 replaced);
    }, replaced);
    QCOMPARE(fixture.line(1).text.original, replaced ? result : QStringLiteral("Cat and cat"));
    QCOMPARE(fixture.line(1).text.translation, QStringLiteral("猫"));
    // The table has rows 0 and 1 only, so row 2 has to be refused.
    QVERIFY(!find.replaceSelectedText(replace, 2, PageFindReplace::Original, start, end, &text, &selectStart,
                                      &selectTo));
}

void TestPageFindReplace::locate()
{
    PageFixture fixture;
    fixture.loadLines({testLine(0, 1000, "a"), testLine(5000, 9000, "b"), testLine(6000, 7000, "c"),
                       testLine(10000, 11000, "d")});
    PageFindReplace find(&fixture.view, &fixture.stack);
    QCOMPARE(find.locateByTime(6500, 60000), 1);  // two lines hold it: the higher one
    // Starts are compared, not ends: 10000 is 300 away from 9700, while row 2 starts 3700 away and
    // row 1 starts 4700 away.
    QCOMPARE(find.locateByTime(9700, 60000), 3);  // between lines: the nearest start
    QCOMPARE(find.locateByTime(2000, 60000), 0);
    // Nearness is bounded by the video's length: without a video only a
    // line holding the time is found.
    QCOMPARE(find.locateByTime(9700, 0), -1);
    QCOMPARE(find.locateByTime(6500, 0), 1);
    // No line holds 30000, and the nearest start, 10000, is 20000 away. Both the time and the
    // distance exceed the length of 15000, so no row is offered.
    QCOMPARE(find.locateByTime(30000, 15000), -1);
    // Indexes here count from 1 as opposed to rows, which count from 0. Anything outside 1 to 4
    // gives -1.
    QCOMPARE(find.locateByIndex(1), 0);
    QCOMPARE(find.locateByIndex(4), 3);
    QCOMPARE(find.locateByIndex(5), -1);
    QCOMPARE(find.locateByIndex(0), -1);
    fixture.loadLines({});
    QCOMPARE(find.locateByTime(100, 60000), -1);
}

// The position of a filter is its identity: 0 gives all rows, 1 the tagged, 2 the untagged, 3
// those with a translation, 4 those without and 5 an explicitly set list. applyFilter takes the
// same numbers, so reordering the filters changes what a number selects.
void TestPageFindReplace::filters()
{
    PageFixture fixture;
    fixture.loadLines(sixLines());
    fixture.model()->setTag(1, 1);
    fixture.model()->setTag(4, 1);
    // This is a copy, so clearing its translation reaches the model only through updateDialogData.
    SubCtx::SubtitleDialog untranslated = fixture.line(2);
    untranslated.text.translation.clear();
    fixture.model()->updateDialogData(2, untranslated);
    PageRowFilter filter(&fixture.view, fixture.model());
    QCOMPARE(filter.filterCount(), 6);
    QCOMPARE(filter.filterAt(0)->filter(), (QList<int>{0, 1, 2, 3, 4, 5}));
    QCOMPARE(filter.filterAt(1)->filter(), (QList<int>{1, 4}));
    QCOMPARE(filter.filterAt(2)->filter(), (QList<int>{0, 2, 3, 5}));
    QCOMPARE(filter.filterAt(3)->filter(), (QList<int>{0, 1, 3, 4, 5}));
    QCOMPARE(filter.filterAt(4)->filter(), QList<int>{2});
    filter.specifiedFilter()->setRows({5, 2, 5, 9, 2});
    // Repeated rows are dropped and the order of first appearance is kept. Row 9 stays although
    // the table has only six rows: the list is not checked against the model.
    QCOMPARE(filter.filterAt(5)->filter(), (QList<int>{5, 2, 9}));
    fixture.loadLines({});
    // The tag filter works from the model's present content and is empty once the rows are gone,
    // while the specified list keeps what it was given.
    QVERIFY(filter.filterAt(1)->filter().isEmpty());
    QCOMPARE(filter.filterAt(5)->filter(), (QList<int>{5, 2, 9}));
}

void TestPageFindReplace::filterVisibility()
{
    PageFixture fixture;
    fixture.loadLines(sixLines());
    fixture.model()->setTag(1, 1);
    PageRowFilter filter(&fixture.view, fixture.model());
    PageFindReplace find(&fixture.view, &fixture.stack);
    // Reads visibility back from the view itself, so the checks cover what is really hidden and
    // not just what a filter returned.
    const auto visible = [&] {
        QList<int> rows;
        for (int row = 0; row < fixture.model()->rowCount(); ++row) {
            if (!fixture.view.isRowHidden(row))
                rows.append(row);
        }
        return rows;
    };
    filter.showRows(find.matchingRows(context("cat", false, true)));
    QCOMPARE(visible(), (QList<int>{0, 3, 5}));
    filter.applyFilter(1);
    QCOMPARE(visible(), QList<int>{1});
    // An empty list hides every row; it does not mean "no filter". Filter 0 is what brings all
    // rows back.
    filter.showRows({});
    QCOMPARE(visible(), QList<int>());
    filter.applyFilter(0);
    QCOMPARE(visible(), (QList<int>{0, 1, 2, 3, 4, 5}));
    // Selected rows that a filter hides are left out of the commands' rows.
    fixture.select({0, 1, 3});
    // Row 1 is tagged, so the filter for untagged rows hides it while rows 0 and 3 stay selected.
    filter.applyFilter(2);
    QCOMPARE(fixture.view.selectedRows(), (QList<int>{0, 3}));
}

void TestPageFindReplace::literalBrackets_data()
{
    QTest::addColumn<QString>("text");    // the original, as stored
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<bool>("regExp");
    QTest::addColumn<QString>("first");   // after replacing the first match found
    QTest::addColumn<QString>("all");     // after replacing all

    // A mark inside the match goes away with the text it belongs to, so the replaced bracket has
    // none left.
    QTest::newRow("the whole bracket") << marked("write <^i>here<^i>") << "<i>" << "[i]" << false
                                       << marked("write [i]here<^i>") << "write [i]here[i]";
    // The match starts at "i", directly after the mark or the slash. The mark lies outside it and
    // survives, turning "<^i>" into "<^b>".
    QTest::newRow("marks beside a match stay") << marked("write <^i>here<^/i>") << "i>" << "b>" << false
                                               << marked("write <^b>here<^/i>") << marked("write <^b>here<^/b>");
    // Group 1 is "<i>" as read, but the stored "<^i>" is put back. Otherwise the bracket would
    // lose its mark by being captured.
    QTest::newRow("captured text keeps its marks") << marked("write <^i>here<^/i>") << "write (.*)here" << "\\1there"
                                                   << true << marked("<^i>there<^/i>") << marked("<^i>there<^/i>");
    QTest::newRow("caseless non-ASCII") << marked("Émile <^i>") << "émile <I>" << "x" << false << "x" << "x";
}

// What a reader keeps as text although it looks like a tag is searched and
// replaced as the user reads it; the marks outside a match stay where they are.
void TestPageFindReplace::literalBrackets()
{
    QFETCH(QString, text);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(bool, regExp);
    QFETCH(QString, first);
    QFETCH(QString, all);

    // The from-text is set twice because searching and matchingRows use content, while replacing
    // uses the pairs.
    FindReplaceContext replace = context(from, false, false, regExp);
    replace.replacePairs = {{from, to}};
    PageFindReplace::Match match;
    // The search starts in the empty translation and passes on to the original. The resulting
    // range is in stored positions, as replaceSelection expects.
    QVERIFY(PageFindReplace::findInSubtitleText({QString(), text}, replace, true, PageFindReplace::Translation, 0,
                                                true, &match));
    QString replaced;
    int selectStart = -1;
    int selectEnd = -1;
    QVERIFY(PageFindReplace::replaceSelection({QString(), text}, replace, PageFindReplace::Original, match.start,
                                              match.end, true, &replaced, &selectStart, &selectEnd));
    // The selection's to-text goes in as it is written.
    if (!regExp)
        QCOMPARE(replaced, first);

    PageFixture fixture;
    fixture.loadLines({testLine(0, 1000, text), testLine(1000, 2000, "none")});
    PageFindReplace find(&fixture.view, &fixture.stack);
    QCOMPARE(find.matchingRows(replace), QList<int>{0});
    checkUndo(fixture, [&] { QCOMPARE(find.replaceInAll(replace), 1); });
    QCOMPARE(fixture.line(0).text.original, all);
    QCOMPARE(fixture.line(1).text.original, QStringLiteral("none"));

    // The same on one displayed line of a two-line row.
    PageFixture lines;
    lines.loadLines({testLine(0, 1000, text, "猫")});
    PageFindReplace byLine(&lines.view, &lines.stack);
    FindReplaceContext onLine = context(from, false, false, regExp, FindReplaceContext::ByLine);
    // With a translation present the original is the second displayed line, so index 1 gives the
    // same result as above and leaves the translation alone.
    onLine.lineIndex = 1;
    onLine.replacePairs = {{from, to}};
    checkUndo(lines, [&] { QCOMPARE(byLine.replaceInAll(onLine), 1); });
    QCOMPARE(lines.line(0).text.original, all);
    QCOMPARE(lines.line(0).text.translation, QStringLiteral("猫"));
}

// Because the Q_OBJECT class is defined in a .cpp, its generated moc code has to be included after
// it; without that the meta-object is missing when linking.
QTEST_MAIN(TestPageFindReplace)
#include "tst_pagefindreplace.moc"
