/*
 * Checks how the lines of a bilingual subtitle are sorted into translation and original. A
 * language pair goes to the factory, which picks one of five linguists, and the tests then call
 * that object through the common base class. Most rows pass through parseDialogLines, where
 * script, override codes, punctuation and line order decide the side. The remaining tests look at
 * swapped dialogs, at guessing the language of a text and at the character classes behind these
 * decisions. One test compares the splitter with a plain reference on random lines.
 */
#include "Linguist/ChAndJpLinguist.h"
#include "Linguist/ChAndNoJpLinguist.h"
#include "Linguist/CommonLinguist.h"
#include "Linguist/LoopLinguist.h"
#include "Linguist/NoTranslationLinguist.h"
#include "Linguist/SubtitleLinguistFactory.h"

#include <QRegularExpression>
#include <QTest>

#include <memory>

using SubCtx::SubtitleTranslation;

Q_DECLARE_METATYPE(SubCtx::SubtitleTranslation)

namespace {

// Takes over the object that the factory returns and deletes it through the base class. The pair
// is given as original, then translation, whereas SubtitleText holds the translation first, so the
// two are easy to mix up.
std::unique_ptr<SubtitleLinguistBase> make(int original, int translation, bool translationFirst)
{
    return std::unique_ptr<SubtitleLinguistBase>(
        SubtitleLinguistFactory::create(SubtitleTranslation{original, translation, translationFirst}));
}

QString u(const char *text)
{
    return QString::fromUtf8(text);
}

} // namespace

class TestSubtitleLinguist : public QObject
{
    Q_OBJECT

private slots:
    void factory_data();
    void factory();
    void split_data();
    void split();
    void overwritesText();
    void punctuationOnlyDifference();
    void codesAcrossLines_data();
    void codesAcrossLines();
    void misplaced_data();
    void misplaced();
    void guess();
    void languageCharacters();
};

void TestSubtitleLinguist::factory_data()
{
    QTest::addColumn<int>("original");
    QTest::addColumn<int>("translation");
    QTest::addColumn<QString>("kind");
    // The order of the factory's decisions shows in these rows. A missing translation gives "none"
    // only if there is an original language: with -1 on both sides the answer is "common", and not
    // "loop" either, although the ids are equal. Chinese with Japanese has its own class, and
    // Chinese with anything else, even with -1, gives "chnojp".
    QTest::newRow("no translation") << 16 << -1 << "none";
    QTest::newRow("same language") << 0 << 0 << "loop";
    QTest::newRow("chinese and japanese") << 8 << 16 << "chjp";
    QTest::newRow("chinese and english") << 0 << 16 << "chnojp";
    QTest::newRow("none and chinese") << -1 << 16 << "chnojp";
    QTest::newRow("both none") << -1 << -1 << "common";
    QTest::newRow("english and french") << 0 << 4 << "common";
}

void TestSubtitleLinguist::factory()
{
    QFETCH(int, original);
    QFETCH(int, translation);
    QFETCH(QString, kind);
    auto linguist = make(original, translation, true);
    QVERIFY(linguist);
    // Stays empty if no cast succeeds, so an unexpected class fails the comparison. A dynamic_cast
    // also succeeds for a base of the object's class, so if one of these classes derives from
    // another, the derived one has to be asked first.
    QString actual;
    if (dynamic_cast<NoTranslationLinguist *>(linguist.get()))
        actual = "none";
    else if (dynamic_cast<LoopLinguist *>(linguist.get()))
        actual = "loop";
    else if (dynamic_cast<ChAndJpLinguist *>(linguist.get()))
        actual = "chjp";
    else if (dynamic_cast<ChAndNoJpLinguist *>(linguist.get()))
        actual = "chnojp";
    else if (dynamic_cast<CommonLinguist *>(linguist.get()))
        actual = "common";
    QCOMPARE(actual, kind);
}

void TestSubtitleLinguist::split_data()
{
    QTest::addColumn<int>("original");
    QTest::addColumn<int>("translation");
    QTest::addColumn<bool>("translationFirst");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("expectedTranslation");
    QTest::addColumn<QString>("expectedOriginal");

    QTest::newRow("en/cn chinese first")
        << 0 << 16 << true << QStringList{u("你好，世界"), "Hello, world"} << u("你好，世界") << "Hello, world";
    QTest::newRow("en/cn english first")
        << 0 << 16 << true << QStringList{"Hello, world", u("你好，世界")} << u("你好，世界") << "Hello, world";
    // Without removing the codes first, the b in {\b1} would make the Chinese line look Latin too.
    // The codes are ignored for the decision but stay in the result.
    QTest::newRow("en/cn tags do not count as latin")
        << 16 << 0 << true << QStringList{u("{\\b1}你好"), "{\\i1}Hello"} << "{\\i1}Hello" << u("{\\b1}你好");
    // Every line contains Chinese, so the first pass finds no original. The second pass takes the
    // line with Latin letters as the original and joins the other two with a line break.
    QTest::newRow("both chinese: second pass by latin letters")
        << 0 << 16 << true << QStringList{u("第一行"), u("OK 第二行"), u("第三行")}
        << u("第一行\n第三行") << u("OK 第二行");
    // Neither line has Chinese, so by script both would be original. They become "Hello world"
    // once punctuation and repeated blanks are folded, and for such a pair the first line is the
    // translation even though translationFirst is false.
    QTest::newRow("punctuation-only difference, order ignored")
        << 0 << 16 << false << QStringList{"Hello, world!", "Hello  world"} << "Hello, world!" << "Hello  world";
    QTest::newRow("chjp punctuation-only difference")
        << 8 << 16 << false << QStringList{u("好。"), u("好")} << u("好。") << u("好");
    QTest::newRow("blank line dropped")
        << 0 << 16 << true << QStringList{u("你好"), "   ", "Hi"} << u("你好") << "Hi";
    // A line of codes has no script of its own, so its place decides. Ahead of the first original
    // line it goes to the translation, and right after an original line, as in the next row, it
    // stays with the original.
    QTest::newRow("code-only line before original joins translation")
        << 0 << 16 << true << QStringList{"{\\an8}", "Hi there", u("你好")}
        << u("{\\an8}\n你好") << "Hi there";
    QTest::newRow("code-only line after original joins original")
        << 0 << 16 << true << QStringList{"Hi there", "{\\an8}", u("你好")}
        << u("你好") << "Hi there\n{\\an8}";
    // With three lines and no text in any of them, everything stays in the original.
    QTest::newRow("three code-only lines: all original")
        << 0 << 16 << true << QStringList{"{\\b1}", "{\\i1}", "<i>"} << "" << "{\\b1}\n{\\i1}\n<i>";
    // Nothing is left of either line once the codes are gone, so the two count as equal and are
    // divided like a pair that differs in punctuation.
    QTest::newRow("two code-only lines compare equal")
        << 0 << 16 << false << QStringList{"{\\b1}", "{\\i1}"} << "{\\b1}" << "{\\i1}";
    QTest::newRow("single chinese line") << 0 << 16 << true << QStringList{u("你好")} << u("你好") << "";
    QTest::newRow("single english line") << 0 << 16 << true << QStringList{"Hello"} << "" << "Hello";
    // Kana is what marks a line as Japanese. A line of ideographs without kana counts as Chinese,
    // which is why "天気" below lands in the translation although it is also a Japanese word.
    QTest::newRow("chjp single kana line, japanese original")
        << 8 << 16 << true << QStringList{u("こんにちは")} << "" << u("こんにちは");
    QTest::newRow("chjp single chinese line, japanese original")
        << 8 << 16 << true << QStringList{u("你好")} << u("你好") << "";
    QTest::newRow("chjp two lines by kana")
        << 8 << 16 << true << QStringList{u("天気"), u("いい天気ですね")} << u("天気") << u("いい天気ですね");
    QTest::newRow("common french then english")
        << 0 << 4 << true
        << QStringList{"Je ne sais pas pourquoi elle est partie si tôt ce matin avec son frère",
                       "I do not know why she left so early this morning",
                       "and nobody told us where she was going after that"}
        << "Je ne sais pas pourquoi elle est partie si tôt ce matin avec son frère"
        << "I do not know why she left so early this morning\nand nobody told us where she was going after that";
    // No line is French, so the translation stays empty. The translationFirst flag does not force
    // a line into it.
    QTest::newRow("common english only")
        << 0 << 4 << true
        << QStringList{"I do not know why she left so early this morning",
                       "and nobody told us where she was going after that",
                       "but we will find her before the evening comes"}
        << ""
        << "I do not know why she left so early this morning\nand nobody told us where she was going after that\n"
           "but we will find her before the evening comes";
    QTest::newRow("common single line by translation script")
        << 9 << 0 << true << QStringList{"Hello"} << "Hello" << "";
    // With the same language on both sides, the number of lines decides. The side that comes first
    // gets half of them, rounded down, and the other side gets the rest: 3 / 2 is 1, so "a" is the
    // original and "b\nc" the translation. Four lines divide into two and two. A single line gives
    // 1 / 2 = 0 to the first side and therefore ends up on the second.
    QTest::newRow("loop three lines original first")
        << 0 << 0 << false << QStringList{"a", "b", "c"} << "b\nc" << "a";
    QTest::newRow("loop four lines translation first")
        << 0 << 0 << true << QStringList{"a", "b", "c", "d"} << "a\nb" << "c\nd";
    QTest::newRow("loop one line") << 0 << 0 << true << QStringList{"a"} << "" << "a";
    // Here the lines are joined untouched, so the blanks around " a " survive.
    QTest::newRow("no translation keeps lines as given")
        << 16 << -1 << true << QStringList{" a ", "b"} << "" << " a \nb";
    QTest::newRow("no translation, no lines") << 16 << -1 << true << QStringList{} << "" << "";
    QTest::newRow("none and none: empty expressions make every line translation")
        << -1 << -1 << true << QStringList{"x"} << "x" << "";
}

void TestSubtitleLinguist::split()
{
    QFETCH(int, original);
    QFETCH(int, translation);
    QFETCH(bool, translationFirst);
    QFETCH(QStringList, lines);
    QFETCH(QString, expectedTranslation);
    QFETCH(QString, expectedOriginal);
    auto linguist = make(original, translation, translationFirst);
    SubCtx::SubtitleText text;
    linguist->parseDialogLines(lines, text);
    QCOMPARE(text.translation, expectedTranslation);
    QCOMPARE(text.original, expectedOriginal);
}

// The three originals lead to three classes: 0 with 16, 16 with -1, and 8 with 16. Each must clear
// both old texts even when there are no lines, or a reused SubtitleText would keep its former
// content.
void TestSubtitleLinguist::overwritesText()
{
    for (int original : {0, 16, 8}) {
        auto linguist = make(original, original == 16 ? -1 : 16, true);
        SubCtx::SubtitleText text{QStringLiteral("old translation"), QStringLiteral("old original")};
        linguist->parseDialogLines({}, text);
        QCOMPARE(text.translation, QString());
        QCOMPARE(text.original, QString());
    }
}

// Two lines "differ only in punctuation" when they are equal after every
// "\p{P}" became a blank, the result was trimmed and every run of "\s{2,}"
// became one blank. Random lines over a tricky alphabet are checked against
// that definition, written with the expressions themselves. With an English
// and Chinese pair and no Chinese in the lines, the equal case is the only
// one that puts the first line into the translation.
void TestSubtitleLinguist::punctuationOnlyDifference()
{
    // Mixes cases that are easy to get wrong. The symbols $, + and ~ are not in \p{P} but the
    // underscore is. U+3000 and U+00A0 are removed by trimmed() at the ends, yet \s without the
    // Unicode option does not match them inside a line. The last two characters need surrogate
    // pairs, and of these only U+10100 is punctuation.
    const QString alphabet = QString::fromUtf8("ab ,.!?-\t\u3000\u00a0\uff01\u3002$+~_") + QString::fromUcs4(U"\U00010100\U0001F600");
    // Held as code points, so that a character outside the basic plane is drawn whole and not as
    // half a pair.
    QVector<uint> codes = alphabet.toUcs4();
    // The order matters: punctuation at the ends must be a blank before trimming can remove it.
    // "a, b." becomes "a  b ", then "a  b", then "a b". A lone tab stays a tab, because \s{2,}
    // needs two characters, so it differs from a lone blank.
    const auto reference = [](const QString &line) {
        static const QRegularExpression punctuation(QStringLiteral("\\p{P}"));
        static const QRegularExpression spaces(QStringLiteral("\\s{2,}"));
        QString folded = line;
        folded.replace(punctuation, QStringLiteral(" "));
        folded = folded.trimmed();
        folded.replace(spaces, QStringLiteral(" "));
        return folded;
    };
    auto linguist = make(0, 16, true);
    // A fixed seed gives the same lines on every run, so a failing pair can be reproduced.
    quint32 seed = 7;
    // Returns 0 to n - 1, and n must not be 0. The multiplication is meant to wrap, which is well
    // defined for quint32. The lowest eight bits are dropped because in such a generator they
    // repeat after short cycles.
    const auto next = [&seed](int n) {
        seed = seed * 1103515245u + 12345u;
        return int((seed >> 8) % quint32(n));
    };
    const auto randomLine = [&]() {
        QString line;
        const int length = next(6);
        for (int i = 0; i < length; ++i)
            line += QString::fromUcs4(&codes[next(codes.size())], 1);
        return line;
    };
    int equalCases = 0;
    for (int round = 0; round < 4000; ++round) {
        // The leading "a" keeps the first line from being blank. Otherwise an empty translation
        // could equal an empty first line and be mistaken for the equal case.
        const QString first = QStringLiteral("a") + randomLine();
        // Every other pair is built to be close to the first line.
        QString second = round % 2 ? randomLine() : first;
        if (round % 2 == 0 && !second.isEmpty())
            second[next(second.size())] = QLatin1Char(' ');
        const bool equal = reference(first) == reference(second);
        equalCases += equal;
        SubCtx::SubtitleText text;
        linguist->parseDialogLines({first, second}, text);
        // Both sides are checked, since the equal case means the first line is the translation and
        // the second the original. Unequal lines must not produce this split.
        const bool splitAsEqual = text.translation == first && text.original == second;
        QVERIFY2(splitAsEqual == equal, qPrintable(QStringLiteral("\"%1\" / \"%2\"").arg(first, second)));
    }
    // Makes sure the equal case really occurred often. Without it, a generator that produced
    // almost no equal pairs would let the loop pass while testing little.
    QVERIFY(equalCases > 100);
}

// Codes may open on one line and close on a later one, so a line cannot be judged by itself. The
// last row is the counterpart: its codes close on their own line, and each line is sorted by its
// own text.
void TestSubtitleLinguist::codesAcrossLines_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("expectedTranslation");
    QTest::addColumn<QString>("expectedOriginal");
    // Alone, "l 5 5" keeps its text; joined after "{\p1}" it is drawing.
    QTest::newRow("drawing runs on")
        << QStringList{"{\\p1}m 0 0", "l 5 5", "b 1 1 2 2 3 3"} << "" << "{\\p1}m 0 0\nl 5 5\nb 1 1 2 2 3 3";
    // The brace from the first line closes on the third, so the x lies inside the block and is not
    // dialogue text.
    QTest::newRow("block closes on a later line")
        << QStringList{"{\\b1", "x", "}"} << "" << "{\\b1\nx\n}";
    QTest::newRow("tag closes on a later line")
        << QStringList{"<font", "x", "y>"} << "" << "<font\nx\ny>";
    QTest::newRow("closed codes keep lines apart")
        << QStringList{"{\\b1}Hi{\\b0}", "<i>there</i>", QString::fromUtf8("你好")} << QString::fromUtf8("你好")
        << "{\\b1}Hi{\\b0}\n<i>there</i>";
}

void TestSubtitleLinguist::codesAcrossLines()
{
    QFETCH(QStringList, lines);
    QFETCH(QString, expectedTranslation);
    QFETCH(QString, expectedOriginal);
    auto linguist = make(0, 16, true);
    SubCtx::SubtitleText text;
    linguist->parseDialogLines(lines, text);
    QCOMPARE(text.translation, expectedTranslation);
    QCOMPARE(text.original, expectedOriginal);
}

// Entries with the same index in the two lists form one dialog, and the last column lists the
// indexes expected to be reported.
void TestSubtitleLinguist::misplaced_data()
{
    QTest::addColumn<int>("original");
    QTest::addColumn<int>("translation");
    QTest::addColumn<QStringList>("translations");
    QTest::addColumn<QStringList>("originals");
    QTest::addColumn<QList<int>>("flagged");
    // Only index 1 has its languages swapped. Index 2 carries Latin letters inside {\b1} on the
    // Chinese side, which must not count.
    QTest::newRow("en original, cn translation")
        << 0 << 16
        << QStringList{u("你好"), "Hello", u("{\\b1}你好"), u("好")}
        << QStringList{"Hello", u("你好"), "{\\b1}Hi", "OK"}
        << QList<int>{1};
    // Index 2 has proper English in the translation, but the original "你好 ok" holds Latin letters
    // beside the Chinese, and that is enough to report it.
    QTest::newRow("cn original, en translation")
        << 16 << 0
        << QStringList{"Hello", u("你好"), "Hi"}
        << QStringList{u("你好"), "Hello", u("你好 ok")}
        << QList<int>{1, 2};
    QTest::newRow("chjp never flags") << 8 << 16 << QStringList{"a"} << QStringList{"b"} << QList<int>{};
    QTest::newRow("loop never flags") << 4 << 4 << QStringList{"a"} << QStringList{"b"} << QList<int>{};
    // The first dialog has a text in the right language on each side. The second has an empty
    // translation, which is reported as well.
    QTest::newRow("common flags empty sides")
        << 0 << 4
        << QStringList{"Je ne sais pas pourquoi elle est partie si tôt ce matin avec son frère", ""}
        << QStringList{"I do not know why she left so early this morning", "I do not know why she left"}
        << QList<int>{1};
}

void TestSubtitleLinguist::misplaced()
{
    QFETCH(int, original);
    QFETCH(int, translation);
    QFETCH(QStringList, translations);
    QFETCH(QStringList, originals);
    QFETCH(QList<int>, flagged);
    QList<SubCtx::SubtitleDialog> dialogs;
    // The originals set the count, so a row needs at least as many translations, or at(i) goes out
    // of range.
    for (int i = 0; i < originals.size(); ++i) {
        SubCtx::SubtitleDialog dialog;
        dialog.text = {translations.at(i), originals.at(i)};
        dialogs.append(dialog);
    }
    auto linguist = make(original, translation, true);
    QCOMPARE(linguist->checkTextMisplaced(dialogs), flagged);
}

void TestSubtitleLinguist::guess()
{
    // For the Chinese and Japanese pair, kana gives 8 and ideographs alone give 16. For Chinese
    // with another language, text without Chinese gives that other language, on whichever side of
    // the pair it stands.
    QCOMPARE(make(8, 16, true)->guessLanguage(u("いい")), 8);
    QCOMPARE(make(8, 16, true)->guessLanguage(u("天気")), 16);
    QCOMPARE(make(16, 4, true)->guessLanguage("Bonjour"), 4);
    QCOMPARE(make(4, 16, true)->guessLanguage(u("你好")), 16);
    QCOMPARE(make(4, 16, true)->guessLanguage("Bonjour"), 4);
    // With equal languages the shared id comes back whatever the text is. Without a translation
    // language the answer is -1, although the original is known to be 5.
    QCOMPARE(make(5, 5, true)->guessLanguage("x"), 5);
    QCOMPARE(make(5, -1, true)->guessLanguage("x"), -1);
    QCOMPARE(make(0, 4, true)->guessLanguage(QString()), -1);
}

void TestSubtitleLinguist::languageCharacters()
{
    // Built directly instead of through the factory. The language passed with each call selects
    // the character class, so ids outside the pair 40 and 16 can be asked about too.
    ChAndNoJpLinguist linguist(SubtitleTranslation{40, 16, true});
    // Malay uses the Latin class: accented letters count, Cyrillic does not.
    QVERIFY(linguist.textContainLanguageChars(u("é"), 40));
    QVERIFY(!linguist.textContainLanguageChars(u("д"), 40));
    QVERIFY(linguist.textContainLanguageChars(u("д"), 13));
    // The character takes two UTF-16 units, so it matches only if the expression treats the pair
    // as one code point.
    QVERIFY(linguist.textContainLanguageChars(u("𐅀"), 18)); // Greek outside the basic plane
    QVERIFY(!linguist.textContainLanguageChars("a", 56));    // no descriptor
    QVERIFY(linguist.textContainLanguageChars(u("ἀ"), 18));
    // The same letter counted for 40 above, so the Latin class used there is wider than the one
    // for English.
    QVERIFY(!linguist.textContainLanguageChars(u("é"), 0)); // English is plain A-Z only
}

QTEST_GUILESS_MAIN(TestSubtitleLinguist)
#include "tst_subtitlelinguist.moc"
