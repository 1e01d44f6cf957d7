// The line attribute and batch style edits on copies of lines.
#include "Styles/AssLineAttributes.h"

#include <QtTest>

namespace {

// The effect text is built from the actor, so a line's two own attributes can be told from another
// line's: "Ann" gives Name "Ann" and Effect "Ann effect".
SubCtx::SubtitleDialog line(const QString &translation, const QString &original, const QString &actor)
{
    SubCtx::SubtitleDialog dialog;
    // The defaults go in first, so that the inserts below win over them.
    SubCtx::fillDefaultDialogAttributes(dialog);
    dialog.attributes.insert("Name", actor);
    dialog.attributes.insert("Effect", QString(actor + " effect"));
    dialog.text = {translation, original};
    return dialog;
}

// The map has no Name or Effect key; ownMapKept relies on that to show that keys absent from an
// edit stay as the line had them. The negative right margin checks that the sign survives.
QMap<QString, QVariant> edited(const QString &translationPrefix, const QString &originalPrefix, const QString &font)
{
    return {{"Layer", 2},
            {"Style", "Sign"},
            {"MarginL", 5},
            {"MarginR", -5},
            {"MarginV", 0},
            {"TranslationTextStyle", translationPrefix},
            {"OriginalTextStyle", originalPrefix},
            {"FontStyle", font}};
}

} // namespace

class AssLineAttributesTest : public QObject
{
    Q_OBJECT

private slots:
    void attributes_data();
    void attributes();
    void ownMapKept();
    void manyLinesAtOnce();
    void styleChoice();
};

void AssLineAttributesTest::attributes_data()
{
    QTest::addColumn<bool>("translationFirst");
    QTest::addColumn<QStringList>("runs"); // translation prefix, original prefix, font; per run
    QTest::addColumn<QString>("translation");
    QTest::addColumn<QString>("original");

    // The style prefix comes before the font. The font goes to one side only, the one that is
    // first, as the next row shows with the order turned round.
    QTest::newRow("prefixes and font on the translation")
        << true << QStringList{"{\\rT}", "{\\rO}", "{\\fnA}"} << "{\\rT}{\\fnA}你好" << "{\\rO}Hello";
    QTest::newRow("font on the original when it comes first")
        << false << QStringList{"{\\rT}", "{\\rO}", "{\\fnA}"} << "{\\rT}你好" << "{\\rO}{\\fnA}Hello";
    // Six strings make two runs. The second run must take off what the first one wrote, so the
    // result is {\rT2}{\fnB} and not {\rT}{\fnA}{\rT2}{\fnB}.
    QTest::newRow("a second run replaces, not stacks")
        << true << QStringList{"{\\rT}", "{\\rO}", "{\\fnA}", "{\\rT2}", "{\\rO2}", "{\\fnB}"}
        << "{\\rT2}{\\fnB}你好" << "{\\rO2}Hello";
    QTest::newRow("empty fields keep what the line carries")
        << true << QStringList{"{\\rT}", "{\\rO}", "{\\fnA}", "", "", ""} << "{\\rT}{\\fnA}你好" << "{\\rO}Hello";
    // Each prefix is handled by itself: the empty style field in the second run keeps {\rT} while
    // {\fnA} gives way to {\fnB}. The original never gets a prefix and stays bare.
    QTest::newRow("only the font changes")
        << true << QStringList{"{\\rT}", "", "{\\fnA}", "", "", "{\\fnB}"} << "{\\rT}{\\fnB}你好" << "Hello";
}

void AssLineAttributesTest::attributes()
{
    QFETCH(bool, translationFirst);
    QFETCH(QStringList, runs);
    QFETCH(QString, translation);
    QFETCH(QString, original);
    SubCtx::SubtitleDialog dialog = line("你好", "Hello", "Ann");
    // Takes the list in threes: three strings give one pass at i = 0, six give passes at 0 and 3.
    // A last group of fewer than three would be left out without a failure.
    for (int i = 0; i + 2 < runs.size(); i += 3)
        AssLineAttributes::applyAttributes(dialog, edited(runs.at(i), runs.at(i + 1), runs.at(i + 2)), translationFirst);
    QCOMPARE(dialog.text.translation, translation);
    QCOMPARE(dialog.text.original, original);
    QCOMPARE(dialog.attributes.value("Layer").toInt(), 2);
    QCOMPARE(dialog.attributes.value("MarginR").toInt(), -5);
    QCOMPARE(dialog.attributes.value("Style").toString(), QString("Sign"));
}

void AssLineAttributesTest::ownMapKept()
{
    // Both lines take the same edit map, one after the other. The first line's name is read again
    // after the second edit, so a map shared between the lines would show up.
    SubCtx::SubtitleDialog first = line("一", "One", "Ann");
    SubCtx::SubtitleDialog second = line("", "Two", "Bob");
    const auto edits = edited("{\\rT}", "{\\rO}", "");
    AssLineAttributes::applyAttributes(first, edits, true);
    AssLineAttributes::applyAttributes(second, edits, true);
    QCOMPARE(second.attributes.value("Name").toString(), QString("Bob"));
    QCOMPARE(second.attributes.value("Effect").toString(), QString("Bob effect"));
    QCOMPARE(first.attributes.value("Name").toString(), QString("Ann"));
    // An empty side stays empty: a prefix alone would make a second line.
    QCOMPARE(second.text.translation, QString());
    QCOMPARE(second.text.original, QString("{\\rO}Two"));
}

// A list across several chunks comes out as line by line, and the list it
// was copied from keeps its lines.
void AssLineAttributesTest::manyLinesAtOnce()
{
    // The periods 5, 7, 3 and 2 have no common factor, so the cases mix: every 35th line has both
    // sides empty. Odd lines also carry the {\rT} prefix as an attribute, while even lines with a
    // translation have it in the text alone.
    QList<SubCtx::SubtitleDialog> source;
    for (int i = 0; i < 10000; ++i) {
        SubCtx::SubtitleDialog dialog = line(i % 5 == 0 ? QString() : QString("{\\rT}第%1行").arg(i),
                                             i % 7 == 0 ? QString() : QString("Line %1").arg(i), QString::number(i % 3));
        if (i % 2)
            dialog.attributes.insert("TranslationTextStyle", "{\\rT}");
        source.append(dialog);
    }
    const auto edits = edited("{\\rX}", "", "{\\fnA}");
    // This copy shares its data with the source until one of them is changed, so the batch edit
    // has to detach first. The check on the source's Style below fails if it writes into the
    // shared lines.
    QList<SubCtx::SubtitleDialog> batch = source;
    AssLineAttributes::applyAttributes(batch, edits, true);
    QCOMPARE(batch.size(), source.size());
    for (int i = 0; i < source.size(); ++i) {
        SubCtx::SubtitleDialog single = source.at(i);
        AssLineAttributes::applyAttributes(single, edits, true);
        QCOMPARE(batch.at(i).text.translation, single.text.translation);
        QCOMPARE(batch.at(i).text.original, single.text.original);
        QCOMPARE(batch.at(i).attributes, single.attributes);
        QVERIFY(source.at(i).attributes.value("Style") != QVariant("Sign"));
    }
    QCOMPARE(source.at(1).text.translation, QString("{\\rT}第1行"));
    QCOMPARE(batch.at(1).text.translation, QString("{\\rX}{\\fnA}第1行"));
}

void AssLineAttributesTest::styleChoice()
{
    // The flags decide which sides are touched, not the strings. An empty style with its flag set
    // removes {\rA}, while the original, whose flag is off, keeps {\rB}.
    SubCtx::SubtitleDialog dialog = line("{\\rA}你好", "{\\rB}Hello", "Ann");
    AssLineAttributes::StyleChoice choice;
    QVERIFY(!choice.any());
    choice.setStyle = true;
    choice.style = "Sign";
    choice.setTranslationStyle = true;
    choice.translationStyle = QString(); // (Clear)
    AssLineAttributes::applyStyleChoice(dialog, choice);
    QCOMPARE(dialog.attributes.value("Style").toString(), QString("Sign"));
    QCOMPARE(dialog.text.translation, QString("你好"));
    QCOMPARE(dialog.text.original, QString("{\\rB}Hello"));
    // Resetting drops the flags of the first choice, so only the original is edited now. The style
    // is given as the bare name "C" and comes out in the text as {\rC}.
    choice = {};
    choice.setOriginalStyle = true;
    choice.originalStyle = "C";
    AssLineAttributes::applyStyleChoice(dialog, choice);
    QCOMPARE(dialog.text.original, QString("{\\rC}Hello"));
}

// Runs on a QCoreApplication, so no display is needed. The moc include after it is required
// because the Q_OBJECT class is declared in a source file.
QTEST_GUILESS_MAIN(AssLineAttributesTest)
#include "tst_asslineattributes.moc"
