/*
 * Feeds small lists of subtitle lines to guessTranslation and compares the two languages it writes
 * back. A lambda builds each line from a translation and an original text, and the same two result
 * variables serve the cases in turn.
 */
#include "Linguist/TranslationGuess.h"

#include <QTest>

using namespace SubCtx;

class TestTranslationGuess : public QObject
{
    Q_OBJECT

private slots:
    void languagePair();
};

void TestTranslationGuess::languagePair()
{
    const auto line = [](const QString &translation, const QString &original) {
        SubtitleDialog dialog;
        dialog.text.translation = translation;
        dialog.text.original = original;
        return dialog;
    };
    const QString english = QStringLiteral("{\\i1}The weather is very nice today and we are going to the park together.");
    const QString chinese = QStringLiteral("今天天气很好，我们一起去公园散步吧，然后去吃晚饭。");
    const QString japanese = QStringLiteral("今日はとても良い天気ですね。一緒に公園を散歩しましょう。");

    // Neither variable starts at an expected value, so the first call has to write both. An empty
    // list is expected to give English with no translation.
    Common::Language original = 99;
    Common::Language translation = 99;
    guessTranslation({}, original, translation);
    QCOMPARE(original, Common::English);
    QCOMPARE(translation, Common::NoLanguage);

    QList<SubtitleDialog> bilingual;
    for (int i = 0; i < 3; ++i)
        bilingual << line(chinese, english);
    guessTranslation(bilingual, original, translation);
    QCOMPARE(original, Common::English);
    QCOMPARE(translation, Common::Chinese);

    // Fewer than three bilingual lines: only the single-language lines count.
    QList<SubtitleDialog> mostlySingle;
    mostlySingle << line(chinese, english) << line(chinese, english);
    for (int i = 0; i < 6; ++i)
        mostlySingle << line(japanese, QString());
    guessTranslation(mostlySingle, original, translation);
    QCOMPARE(original, Common::Japanese);
    QCOMPARE(translation, Common::NoLanguage);

    // Lines that exist but hold no text give no language at all, unlike the list without lines
    // above, which gives English.
    QList<SubtitleDialog> empty;
    empty << line(QString(), QString()) << line(QString(), QString());
    guessTranslation(empty, original, translation);
    QCOMPARE(original, Common::NoLanguage);
    QCOMPARE(translation, Common::NoLanguage);
}

QTEST_GUILESS_MAIN(TestTranslationGuess)
#include "tst_translationguess.moc"
