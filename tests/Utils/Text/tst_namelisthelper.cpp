/*
 * Checks which names are collected from subtitle lines when one side is Chinese: foreign names
 * left in Chinese text, or Chinese left in a foreign translation. Rows give the lines and the two
 * language numbers, and compare the whole list, so order and duplicates count too.
 */
#include "Linguist/LanguageHelper.h"
#include "Text/NameListHelper.h"

#include <QtTest>

namespace {

SubCtx::SubtitleDialog line(const QString &original, const QString &translation)
{
    SubCtx::SubtitleDialog dialog;
    dialog.text.original = original;
    dialog.text.translation = translation;
    return dialog;
}

} // namespace

using Lines = QList<SubCtx::SubtitleDialog>;
Q_DECLARE_METATYPE(Lines)

class TestNameListHelper : public QObject
{
    Q_OBJECT

private slots:
    // QTest runs this before the other tests, so the LanguageHelper singleton exists by the time
    // names are looked up.
    void initTestCase() { LanguageHelper::instance(); }
    void nameList_data();
    void nameList();
    void removePunct();
};

void TestNameListHelper::nameList_data()
{
    QTest::addColumn<Lines>("lines");
    QTest::addColumn<int>("original");
    QTest::addColumn<int>("translation");
    QTest::addColumn<QStringList>("names");

    // The Chinese translation is searched. "john smith" in the second line equals the first find
    // except for case, so one entry stays, in the spelling met first.
    QTest::newRow("untranslated Latin name, once in any case")
        << Lines{line("Where is John Smith?", "约翰在哪？John Smith呢"), line("x", "我见过john smith。")} << 0 << 16
        << QStringList{"John Smith"};
    QTest::newRow("one letter is no name, two are")
        << Lines{line("我叫A先生，他叫Bo。", "")} << 16 << -1 << QStringList{"Bo"};
    QTest::newRow("punctuation and digits alone make nothing")
        << Lines{line("他说：2024年！（12）", "")} << 16 << -1 << QStringList();
    // With the languages the other way round, Chinese runs are collected from the translation, and
    // the repeated one is listed once.
    QTest::newRow("Chinese left in the translation")
        << Lines{line("王小明来了", "Wang 小明 came, 小明!")} << 16 << 0 << QStringList{"小明"};
    QTest::newRow("ASS codes removed") << Lines{line("{\\b1}我叫Bob{\\b0}", "")} << 16 << -1 << QStringList{"Bob"};
    QTest::newRow("neither side Chinese") << Lines{line("John", "John")} << 0 << 4 << QStringList();
    QTest::newRow("language without a pattern")
        << Lines{line("x", "我叫Bob")} << 54 << 16 << QStringList();
}

void TestNameListHelper::nameList()
{
    QFETCH(Lines, lines);
    QFETCH(int, original);
    QFETCH(int, translation);
    QFETCH(QStringList, names);
    QCOMPARE(NameListHelper::nameList(lines, {original, translation, true}), names);
}

void TestNameListHelper::removePunct()
{
    QCOMPARE(NameListHelper::removePunct(QStringLiteral("“Bob!” ")), QStringLiteral("Bob"));
    // The trailing blank goes but the plus sign stays, so not every symbol is stripped.
    QCOMPARE(NameListHelper::removePunct(QStringLiteral("+1 ")), QStringLiteral("+1"));
    QCOMPARE(NameListHelper::extractForeignNameList(QStringLiteral("我叫Bob Li，你叫Ann"), Common::English),
             (QStringList{"Bob Li", "Ann"}));
}

QTEST_GUILESS_MAIN(TestNameListHelper)
#include "tst_namelisthelper.moc"
