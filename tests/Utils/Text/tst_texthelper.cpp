/*
 * Checks the text measures used on subtitles: characters, words, longest line, edit distance and
 * blankness. Counting depends on the language number passed in, and for characters also on a
 * global setting that says how many other characters count as one beside East Asian ones. Each
 * test reads its rows from the data function of the same name, apart from the dialog count, which
 * builds its own lines and sums both sides.
 */
#include "Core/GlobalSettings.h"
#include "Text/TextHelper.h"

#include <QTest>

namespace {
constexpr int English = 0;
constexpr int Japanese = 8;
constexpr int Korean = 9;
constexpr int Chinese = 16;
constexpr int Thai = 53;
constexpr int Tibetan = 105;
} // namespace

class TestTextHelper : public QObject
{
    Q_OBJECT

private slots:
    void countChars_data();
    void countChars();
    void countWords_data();
    void countWords();
    void countDialogWords();
    void maxLine_data();
    void maxLine();
    void editDistance_data();
    void editDistance();
    void blank_data();
    void blank();
};

void TestTextHelper::countChars_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("perCount");
    QTest::addColumn<int>("count");

    // The override block goes, the two ideographs count one each, and the remaining blank, "a" and
    // "b" make 3 / 2, rounded up to 2: 4 in all.
    QTest::newRow("override block, ideographs, Latin in pairs")
        << "{\\b1}\u4e2d\u6587 ab" << Chinese << "2" << 4;
    QTest::newRow("setting 1 counts everything") << "\u4e2d\u6587 ab" << Chinese << "1" << 5;
    QTest::newRow("setting 3, three letters") << "\u4e2dabc" << Japanese << "3" << 2;
    // Four letters at three to one round up to 2, plus the ideograph: 3. With three letters, as
    // above, the sum is 1 + 1.
    QTest::newRow("setting 3, four letters") << "\u4e2dabcd" << Japanese << "3" << 3;
    // In English the setting has no effect: all 10 letters count and the line break does not.
    QTest::newRow("English on two lines") << "Hello\nworld" << English << "2" << 10;
    QTest::newRow("marks and CRLF never count")
        << "\u202bHello\u202c\r\n\u2067world\u2069\u200f\u061c" << English << "2" << 10;
    QTest::newRow("zero-width characters") << "a\u200bb\u200cc\u200dd" << English << "2" << 4;
    // The word joiner after "<" keeps the bracket from reading as a tag, so the brackets count but
    // the joiner does not: "write " 6, "<i>" 3, "here" 4, "</i>" 4.
    QTest::newRow("marks of literal brackets never count")
        << "write <\u2060i>here<\u2060/i>" << English << "2" << 17;
    QTest::newRow("blanks count") << "a b" << English << "2" << 3;
    QTest::newRow("hangul and katakana in Korean") << "\ud55c\uad6d\u30ab\u30bf" << Korean << "2" << 4;
    QTest::newRow("full-width comma is not East-Asian") << "\ud55c\uff0c\uad6d" << Korean << "2" << 3;
    QTest::newRow("no language counts code units") << "\u4e2d\u6587 ab" << -1 << "2" << 5;
    QTest::newRow("outside the BMP counts two") << "\U0001F600" << English << "2" << 2;
    QTest::newRow("HTML-style tags go") << "<i>abc</i>" << English << "2" << 3;
    QTest::newRow("hard space and line break codes go") << "a\\hb\\Nc" << English << "2" << 3;
    // Zero gives the same count as setting 2: 1 for the ideograph and 2 / 2 for the letters. The
    // unreadable value in the next row does too, with 1 plus 3 / 2 rounded up.
    QTest::newRow("zero setting does not divide by zero") << "\u4e2dab" << Chinese << "0" << 2;
    QTest::newRow("unreadable setting counts as default") << "\u4e2dabc" << Chinese << "x" << 3;
    QTest::newRow("empty") << "" << Chinese << "2" << 0;
}

void TestTextHelper::countChars()
{
    QFETCH(QString, text);
    QFETCH(int, language);
    QFETCH(QString, perCount);
    QFETCH(int, count);
    // The setting lives in a singleton and outlasts the row, so every row carries its own value
    // and sets it before counting.
    GlobalSettings::instance()->setSetting(GlobalSettings::NoEastAsiaCharCountAsOne, perCount);
    QCOMPARE(TextHelper::countChars(text, language), count);
}

void TestTextHelper::countWords_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("language");
    QTest::addColumn<int>("count");

    QTest::newRow("comma, blank, exclamation") << "Hello, world!" << English << 2;
    QTest::newRow("apostrophe and hyphen stay inside") << "don't stop-here" << English << 2;
    QTest::newRow("two lines") << "one two three\nfour five" << English << 5;
    QTest::newRow("separators only") << " ,.?!:; \n" << English << 0;
    QTest::newRow("markup removed first") << "{\\i1}Hello{\\i0} <b>there</b>" << English << 2;
    QTest::newRow("ideographs in Chinese") << "\u4e2d\u6587 \u5b57\u5e55" << Chinese << 4;
    // The same text gives 4 in Chinese, where each ideograph is a word, but 2 in Korean, where
    // blanks part the words.
    QTest::newRow("ideographs in Korean") << "\u4e2d\u6587 \u5b57\u5e55" << Korean << 2;
    QTest::newRow("punctuation counts in Chinese") << "\u4e2d\u6587\uff0c\u5b57\u5e55" << Chinese << 5;
    QTest::newRow("Japanese line break") << "\u3042\u3044\r\n\u3046" << Japanese << 3;
    // The vowel sign U+0E31 counts by itself although it is a combining mark, while the blank does
    // not count.
    QTest::newRow("Thai") << "\u0e2a\u0e27 \u0e31\u0e2a" << Thai << 4;
    QTest::newRow("Tibetan") << "\u0f40\u0f41\t\u0f42" << Tibetan << 3;
    QTest::newRow("empty") << "" << English << 0;
    // The blanks that part words are the ASCII ones only.
    QTest::newRow("vertical tab and form feed part words") << "one\vtwo\fthree" << English << 3;
    QTest::newRow("no-break and ideographic spaces do not")
        << QString::fromUtf8("one\u00a0two\u3000three") << English << 1;
    QTest::newRow("runs of separators count once") << "one ,, ;: two.\r\n\tthree" << English << 3;
    QTest::newRow("emoji is a word") << QString::fromUtf8("\U0001F600 ok") << English << 2;
    // Half a surrogate pair must neither split the word it touches nor be counted apart from it.
    QTest::newRow("stray surrogate inside a word") << QString(QChar(0xd83d)) + "a b" << English << 2;
}

void TestTextHelper::countWords()
{
    QFETCH(QString, text);
    QFETCH(int, language);
    QFETCH(int, count);
    QCOMPARE(TextHelper::countWords(text, language), count);
}

void TestTextHelper::countDialogWords()
{
    // Each side in its own language: Chinese counts characters, English words.
    QList<SubCtx::SubtitleDialog> dialogs;
    for (const auto &texts : {std::make_pair("Hello, world!", "\u4e2d\u6587"),
                              std::make_pair("{\\i1}one{\\i0} two three", "\u5b57\u5e55\u5b57")}) {
        SubCtx::SubtitleDialog dialog;
        dialog.text.original = QString::fromUtf8(texts.first);
        dialog.text.translation = QString::fromUtf8(texts.second);
        dialogs.append(dialog);
    }
    SubCtx::SubtitleTranslation pair;
    pair.originalLanguage = English;
    pair.translationLanguage = Chinese;
    const TextHelper::WordCounts counts = TextHelper::countDialogWords(dialogs, pair);
    // 2 words from the first line and 3 from the second, whose override blocks are removed. The
    // translations also make 5, as 2 + 3 ideographs.
    QCOMPARE(counts.originals, qint64(5));
    QCOMPARE(counts.translations, qint64(5));
    QCOMPARE(TextHelper::countDialogWords({}, pair).originals, qint64(0));
}

void TestTextHelper::maxLine_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("length");
    QTest::newRow("2, 0 and 4") << "ab\n\nabcd" << 4;
    QTest::newRow("CRLF") << "abc\r\nab" << 3;
    // Unlike the character count, this measures the raw line: 5 units of markup and 1 letter.
    QTest::newRow("markup is counted") << "{\\b1}a" << 6;
    QTest::newRow("line breaks only") << "\r\n\n" << 0;
    QTest::newRow("empty") << "" << 0;
}

void TestTextHelper::maxLine()
{
    QFETCH(QString, text);
    QFETCH(int, length);
    QCOMPARE(TextHelper::calMaxLine(text), length);
}

void TestTextHelper::editDistance_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<int>("distance");
    QTest::newRow("flaw lawn") << "flaw" << "lawn" << 2;
    // Swapping two neighbours costs 1, not the 2 of separate substitutions.
    QTest::newRow("swap after a prefix") << "abc" << "acb" << 1;
    QTest::newRow("swap") << "ab" << "ba" << 1;
    QTest::newRow("substitution") << "ba" << "bb" << 1;
    // A swapped pair may not be edited again. Turning "ca" into "ac" and then inserting "b"
    // between the two would cost 2, but that is not allowed, so the distance is 3.
    QTest::newRow("ca abc") << "ca" << "abc" << 3;
    QTest::newRow("kitten sitting") << "kitten" << "sitting" << 3;
    QTest::newRow("equal") << "same text" << "same text" << 0;
    QTest::newRow("empty first") << "" << "abc" << 3;
    QTest::newRow("empty second") << "abcd" << "" << 4;
    QTest::newRow("prefix only") << "movie" << "movie.srt" << 4;
    QTest::newRow("CJK") << "\u4e2d\u6587\u5b57\u5e55" << "\u4e2d\u6587\u5e55" << 1;
}

void TestTextHelper::editDistance()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(int, distance);
    QCOMPARE(TextHelper::calEditDistance(first, second), distance);
    // The distance must not depend on the order of the arguments, so each row is checked both
    // ways.
    QCOMPARE(TextHelper::calEditDistance(second, first), distance);
}

void TestTextHelper::blank_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("blank");
    QTest::newRow("blank tab CR LF") << " \t\r\n" << true;
    QTest::newRow("empty") << "" << true;
    QTest::newRow("letter between blanks") << " a " << false;
    // Blank means the ASCII blanks here, in line with how words are parted above.
    QTest::newRow("no-break space is not blank") << "\u00a0" << false;
}

void TestTextHelper::blank()
{
    QFETCH(QString, text);
    QFETCH(bool, blank);
    QCOMPARE(TextHelper::isBlankString(text), blank);
}

QTEST_GUILESS_MAIN(TestTextHelper)
#include "tst_texthelper.moc"
