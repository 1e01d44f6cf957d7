/*
 * Pins down the language table, the translation directions and the text questions that
 * LanguageHelper answers. The lookups go through one shared instance, while detection and the
 * character questions are static calls. Most tests are driven by rows from a matching _data
 * function, and ids such as 0 for English and 16 for Chinese recur in all of them. The resource
 * check in initTestCase runs first, and Qt Test skips the remaining tests if it fails.
 */
#include "Linguist/LanguageHelper.h"

#include <QTest>

#include <cld2/public/compact_lang_det.h>

class TestLanguageHelper : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void tableShape();
    void descriptorLookup_data();
    void descriptorLookup();
    void codeLookup_data();
    void codeLookup();
    void translationLookup_data();
    void translationLookup();
    void missLeavesOutput();
    void detect_data();
    void detect();
    void detectEmpty();
    void characterQuestions_data();
    void characterQuestions();
    void whiteSpaceAndDirection();
};

void TestLanguageHelper::initTestCase()
{
    QVERIFY(LanguageHelper::instance());
    // An empty pattern is a valid expression, so isValid() alone would not notice a resource that
    // could not be read.
    QVERIFY2(!LanguageHelper::s_chPUncRegExp.pattern().isEmpty(), "Chinese punctuation resource not read");
    QVERIFY(LanguageHelper::s_chPUncRegExp.isValid());
}

void TestLanguageHelper::tableShape()
{
    const auto languages = LanguageHelper::instance()->supportedLanguages();
    QCOMPARE(languages.size(), 34);
    QCOMPARE(languages.first().code, QStringLiteral("en"));
    QCOMPARE(languages.last().code, QStringLiteral("ur"));
    QSet<int> ids;
    for (const auto &language : languages) {
        // The id -1 belongs to the "auto" entry, which a lookup finds but which must not be listed
        // among the supported languages.
        QVERIFY(language.id != -1);
        ids.insert(language.id);
    }
    // As many distinct ids as entries means that no id occurs twice.
    QCOMPARE(ids.size(), 34);

    const auto translations = LanguageHelper::instance()->supportedTranslations();
    QCOMPARE(translations.size(), 66);
    QSet<int> pairIds;
    // Directions are stored in pairs, into Chinese and then back, so the loop moves two at a time.
    // The size check above keeps at(i + 1) inside the list.
    for (int i = 0; i < translations.size(); i += 2) {
        const auto &into = translations.at(i);
        const auto &back = translations.at(i + 1);
        // The direction into Chinese has an even id and its reverse the next odd one: 0 is English
        // to Chinese, 1 is Chinese to English. Code that stores these ids depends on the
        // numbering.
        QCOMPARE(into.id % 2, 0);
        QCOMPARE(into.to, 16);
        QCOMPARE(back.id, into.id + 1);
        QCOMPARE(back.from, 16);
        QCOMPARE(back.to, into.from);
        pairIds << into.id << back.id;
    }
    QCOMPARE(pairIds.size(), 66);
    // Gaps in the numbering that must stay free. Taking these six out of 0 to 71 leaves 66, the
    // count checked above.
    for (int unused : {20, 21, 50, 51, 52, 53})
        QVERIFY(!pairIds.contains(unused));
    QCOMPARE(translations.first().name, QStringLiteral("English to Chinese"));
    QCOMPARE(translations.last().name, QStringLiteral("Chinese to Urdu"));
}

// The codes are the table's own and need not be the ISO ones: Chinese is "cn", not "zh". The last
// two rows are misses, and their empty code and name are never compared.
void TestLanguageHelper::descriptorLookup_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<bool>("found");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("name");
    QTest::newRow("auto") << -1 << true << "auto" << "Unknown";
    QTest::newRow("chinese") << 16 << true << "cn" << "Chinese";
    QTest::newRow("polish shows as Poland") << 11 << true << "pl" << "Poland";
    QTest::newRow("malay is ml") << 40 << true << "ml" << "Malay";
    QTest::newRow("uyghur outside cld2") << 617 << true << "ug" << "Uyghur";
    QTest::newRow("esperanto has none") << 56 << false << "" << "";
    QTest::newRow("cld2 unknown has none") << 26 << false << "" << "";
}

void TestLanguageHelper::descriptorLookup()
{
    QFETCH(int, language);
    QFETCH(bool, found);
    QFETCH(QString, code);
    QFETCH(QString, name);
    LanguageHelper::LanguageDescriptor out;
    QCOMPARE(LanguageHelper::instance()->findLanguageDescriptor(language, out), found);
    // The output is compared on a hit alone, since a miss does not fill it.
    if (found) {
        QCOMPARE(out.id, language);
        QCOMPARE(out.code, code);
        QCOMPARE(out.name, name);
    }
}

// In the language column -2 stands for "not found", because -1 is already the id of "auto". Upper
// and lower case are both accepted: "KOR" gives 9 and "sp" gives 14.
void TestLanguageHelper::codeLookup_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("language");
    QTest::newRow("upper case KOR") << "KOR" << 9;
    QTest::newRow("iso ko is not the service's") << "ko" << -2;
    QTest::newRow("auto") << "auto" << -1;
    QTest::newRow("EN") << "EN" << 0;
    QTest::newRow("sp") << "sp" << 14;
}

void TestLanguageHelper::codeLookup()
{
    QFETCH(QString, code);
    QFETCH(int, language);
    LanguageHelper::LanguageDescriptor out;
    const bool found = LanguageHelper::instance()->findLanguageByDescriptor(code, out);
    QCOMPARE(found, language != -2);
    if (found)
        QCOMPARE(out.id, language);
}

// For the row that is not found, from and to are placeholders and go unread. Row 27 shows that a
// direction may name a language, here 56, for which the descriptor lookup finds nothing.
void TestLanguageHelper::translationLookup_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<bool>("found");
    QTest::newRow("id 20 unused") << 20 << 0 << 0 << false;
    QTest::newRow("id 27 chinese to esperanto") << 27 << 16 << 56 << true;
    QTest::newRow("id 0 english to chinese") << 0 << 0 << 16 << true;
    QTest::newRow("id 71 chinese to urdu") << 71 << 16 << 50 << true;
    QTest::newRow("id 66 uyghur to chinese") << 66 << 617 << 16 << true;
}

void TestLanguageHelper::translationLookup()
{
    QFETCH(int, id);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(bool, found);
    LanguageHelper::Translation out;
    QCOMPARE(LanguageHelper::instance()->findTranslation(id, out), found);
    if (!found)
        return;
    QCOMPARE(out.from, from);
    QCOMPARE(out.to, to);
    // Goes the other way, from the language pair back to the id. Id 27 gives 16 and 56, and these
    // must lead to 27 again, which would fail if an earlier entry had the same pair.
    LanguageHelper::Translation back;
    QVERIFY(LanguageHelper::instance()->findTranslationByFromTo(from, to, back));
    QCOMPARE(back.id, id);
}

// Callers may preset the output and ignore the result, so a failed lookup must not touch it. The
// odd starting values, such as id 99 and the name "kept", make any write visible.
void TestLanguageHelper::missLeavesOutput()
{
    auto *helper = LanguageHelper::instance();
    LanguageHelper::Translation translation{99, 1, 2, QStringLiteral("kept")};
    QVERIFY(!helper->findTranslationByFromTo(24, 16, translation)); // Estonian has no direction
    QCOMPARE(translation.id, 99);
    QCOMPARE(translation.name, QStringLiteral("kept"));
    LanguageHelper::LanguageDescriptor descriptor{5, QStringLiteral("x"), QStringLiteral("kept")};
    QVERIFY(!helper->findLanguageDescriptor(56, descriptor));
    // Both misses use the same descriptor, so the two comparisons below cover them together.
    QVERIFY(!helper->findLanguageByDescriptor(QStringLiteral("zz"), descriptor));
    QCOMPARE(descriptor.id, 5);
    QCOMPARE(descriptor.code, QStringLiteral("x"));
}

void TestLanguageHelper::detect_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("language");
    QTest::newRow("english sentence")
        << "The quick brown fox jumps over the lazy dog while the children watch from the window." << 0;
    QTest::newRow("french sentence")
        << "Je ne sais pas pourquoi elle est partie si tôt ce matin, mais nous allons la retrouver." << 4;
    // Simplified and traditional Chinese must both give 16, although CLD2 itself tells them apart.
    // The short row mixes two Latin letters with one ideograph and must still come out as Chinese.
    QTest::newRow("chinese sentence") << QString::fromUtf8("我们今天晚上去看电影，你要不要一起来？") << 16;
    QTest::newRow("traditional folds to chinese")
        << QString::fromUtf8("這是一個關於電腦與網路發展歷史的長篇文章，我們會詳細說明。") << 16;
    QTest::newRow("one ideograph unreliable") << QString::fromUtf8("ok 好") << 16;
    QTest::newRow("japanese sentence") << QString::fromUtf8("今日はとても暑いですね。どこかで冷たいものを飲みませんか。") << 8;
}

void TestLanguageHelper::detect()
{
    QFETCH(QString, text);
    QFETCH(int, language);
    // The reliability flag is optional, and null leaves it out.
    QCOMPARE(LanguageHelper::detectLanguage(text, nullptr), language);
}

void TestLanguageHelper::detectEmpty()
{
    // Punctuation is removed before detection, so the detector sees nothing.
    bool emptyReliable = false;
    // The expected answer is taken from the library at run time instead of being written down, so
    // the test follows whatever CLD2 says about empty input.
    const int emptyAnswer = CLD2::DetectLanguage("", 0, true, &emptyReliable);
    // Starts as the opposite of the expected value, so the comparison below passes only if
    // detectLanguage really writes the flag.
    bool punctuationReliable = !emptyReliable;
    QCOMPARE(LanguageHelper::detectLanguage(QString::fromUtf8("!?...,;“”。！"), &punctuationReliable),
             emptyAnswer == 39 ? 0 : emptyAnswer);
    QCOMPARE(punctuationReliable, emptyReliable);

    bool reliable = false;
    // Text that is empty from the start takes a different route from text that is emptied by the
    // removal of punctuation: the answer is -1 and counts as reliable.
    QCOMPARE(LanguageHelper::detectLanguage(QString(), &reliable), -1);
    QVERIFY(reliable);
}

// The first question is true as soon as a blank or an accented letter appears, so "abc123" passes
// and "abc def" does not. The single characters sit on the range limits: 0x4E00 to 0x9FA5 counts
// as Chinese and 0x9FA6 no longer does, while 0x3040 and 0x30FF are both Japanese. An ideograph
// alone is not taken as Japanese.
void TestLanguageHelper::characterQuestions_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("unsupported");
    QTest::addColumn<bool>("chinese");
    QTest::addColumn<bool>("japanese");
    QTest::newRow("empty") << "" << false << false << false;
    QTest::newRow("ascii word") << "abc123" << false << false << false;
    QTest::newRow("two words") << "abc def" << true << false << false;
    QTest::newRow("accented") << QString::fromUtf8("café") << true << false << false;
    QTest::newRow("first ideograph") << QString(QChar(0x4E00)) << true << true << false;
    QTest::newRow("last ideograph") << QString(QChar(0x9FA5)) << true << true << false;
    QTest::newRow("past the range") << QString(QChar(0x9FA6)) << true << false << false;
    QTest::newRow("hiragana start") << QString(QChar(0x3040)) << true << false << true;
    QTest::newRow("katakana end") << QString(QChar(0x30FF)) << true << false << true;
}

void TestLanguageHelper::characterQuestions()
{
    QFETCH(QString, text);
    QFETCH(bool, unsupported);
    QFETCH(bool, chinese);
    QFETCH(bool, japanese);
    QCOMPARE(LanguageHelper::containsWholeWordUnsupportedCharacters(text), unsupported);
    QCOMPARE(LanguageHelper::containsChineseCharacters(text), chinese);
    QCOMPARE(LanguageHelper::containsJapaneseCharacters(text), japanese);
}

void TestLanguageHelper::whiteSpaceAndDirection()
{
    QVERIFY(LanguageHelper::languageUseWhiteSpace(9));
    // The ids -1 and 26 show the default: a language not known to do without blanks is treated as
    // using them.
    QVERIFY(LanguageHelper::languageUseWhiteSpace(-1));
    QVERIFY(LanguageHelper::languageUseWhiteSpace(26));
    for (int language : {16, 8, 53, 105})
        QVERIFY(!LanguageHelper::languageUseWhiteSpace(language));
    // The lists are compared element by element, so the order 54, 50 is part of the check.
    QCOMPARE(LanguageHelper::rtlLanguages(), (QList<int>{54, 50}));
}

QTEST_GUILESS_MAIN(TestLanguageHelper)
#include "tst_languagehelper.moc"
