/*
 * Checks the functions that give a subtitle document its ASS styles: filling in defaults, applying
 * a template, scaling a style and merging two style lists. Styles are built with little more than
 * a name and a font, and describe turns a list into "Name:Font" pairs, which show both the order
 * and which of two equal names won. A template names the styles for translation and original in
 * its customInfo, and applying it changes the lines, the style list and the script info together.
 * One test sends the result through AssParser to see the line as it is written.
 */
#include "Subtitle/AssParser.h"
#include "Subtitle/SubCtxAssStyle.h"

#include <QTest>

using namespace SubCtx;

// Lets a list of styles be the type of a test data column. The macro has to stand outside any
// namespace and before the first use of the type.
Q_DECLARE_METATYPE(QList<SubCtx::SubtitleStyle>)

namespace {

// A null name leaves the "Name" attribute out altogether, while an empty one stores an empty name.
// The last row of mergeStyles_data depends on that difference.
SubtitleStyle namedStyle(const QString &name, const QString &font)
{
    SubtitleStyle style;
    if (!name.isNull())
        style.attributes.insert("Name", name);
    style.attributes.insert("Fontname", font);
    return style;
}

// A missing name prints like an empty one, as in ":2".
QString describe(const QList<SubtitleStyle> &styles)
{
    QStringList parts;
    for (const SubtitleStyle &style : styles)
        parts << style.attributes.value("Name").toString() + QLatin1Char(':')
                     + style.attributes.value("Fontname").toString();
    return parts.join(QLatin1Char(' '));
}

// An invalid QVariant leaves the entry out, whereas QVariant("") stores an empty name. "Main" has
// to stay the first style, since lines without a style of their own fall back on the first one.
SubtitleData styleTemplate(const QVariant &translationStyle, const QVariant &originalStyle)
{
    SubtitleData assTemplate;
    if (translationStyle.isValid())
        assTemplate.customInfo.insert("TranslationTextStyle", translationStyle);
    if (originalStyle.isValid())
        assTemplate.customInfo.insert("OriginalTextStyle", originalStyle);
    assTemplate.scriptInfo.insert("PlayResX", "1920");
    assTemplate.styles << namedStyle("Main", "Arial") << namedStyle("Sub", "Noto Sans");
    return assTemplate;
}

} // namespace

class TestSubCtxAssStyle : public QObject
{
    Q_OBJECT

private slots:
    void defaults();
    void applyTemplate_data();
    void applyTemplate();
    void templateTwiceAndWritten();
    void sharedAndOwnAttributeMaps();
    void scale();
    void mergeStyles_data();
    void mergeStyles();
};

void TestSubCtxAssStyle::defaults()
{
    // The document is partly filled beforehand to tell apart what is kept and what is set: Title,
    // type and dialogs stay, but ScriptType is changed from v4.00 to v4.00+.
    SubtitleData data;
    data.type = Srt;
    data.scriptInfo.insert("ScriptType", "v4.00");
    data.scriptInfo.insert("Title", "kept");
    data.styles << namedStyle("Default", "Old");
    data.dialogs << SubtitleDialog();
    fillDefaultSubtitleAttributes(data);

    QCOMPARE(data.type, int(Srt));
    QCOMPARE(data.dialogs.size(), 1);
    QCOMPARE(data.scriptInfo.value("Title").toString(), QString("kept"));
    QCOMPARE(data.scriptInfo.value("ScriptType").toString(), QString("v4.00+"));
    QCOMPARE(data.scriptInfo.value("Synch Point"), QVariant(1));
    QCOMPARE(data.scriptInfo.value("Collisions").toString(), QString("Normal"));
    QCOMPARE(data.scriptInfo.value("ScaledBorderAndShadow").toString(), QString("no"));
    // The default style is appended even though a style of that name exists, so the new one is the
    // last and not the only "Default".
    QCOMPARE(describe(data.styles), QString("Default:Old Default:Arial"));

    const QMap<QString, QVariant> &style = data.styles.last().attributes;
    // A V4+ style line has 23 fields. The count catches a field that is left out or added, which
    // the spot checks below would miss.
    QCOMPARE(style.size(), 23);
    QCOMPARE(style.value("Fontsize"), QVariant(22));
    QCOMPARE(style.value("PrimaryColour"), QVariant("&H00FFFFFF"));
    QCOMPARE(style.value("BackColour"), QVariant("&H00000000"));
    QCOMPARE(style.value("Outline"), QVariant(2));
    QCOMPARE(style.value("MarginV"), QVariant(15));
    QCOMPARE(style.value("Encoding"), QVariant(1));
}

void TestSubCtxAssStyle::applyTemplate_data()
{
    QTest::addColumn<QVariant>("translationStyle");
    QTest::addColumn<QVariant>("originalStyle");
    QTest::addColumn<int>("translationLanguage");
    QTest::addColumn<QString>("ownStyle");
    QTest::addColumn<QString>("original");
    QTest::addColumn<QString>("expectedOriginal");
    QTest::addColumn<QString>("expectedStyle");
    QTest::addColumn<QString>("expectedStyles");
    const int none = Common::NoLanguage;
    const int chinese = Common::Chinese;
    // Null on purpose: the test then removes the line's "Style" attribute, while "" in a row below
    // leaves it present but empty.
    const QString noStyle;
    const QString templateStyles = "Main:Arial Sub:Noto Sans";
    // Expected where the template names no translation style, either missing or empty. Lines may
    // then keep their own style, so the document's styles must stay, placed after those of the
    // template.
    const QString withOwn = "Main:Arial Sub:Noto Sans Replaced:Old";
    // Both texts share one line, which can have only one style. It takes the translation's "Main"
    // in place of its own, and the original switches to "Sub" by a reset code in front.
    QTest::newRow("bilingual") << QVariant("Main") << QVariant("Sub") << chinese << "Replaced" << "Hello"
                               << "{\\rSub}Hello" << "Main" << templateStyles;
    // A reset code naming no style would undo the line's own style.
    QTest::newRow("no original text style") << QVariant("Main") << QVariant() << chinese << noStyle << "Hello"
                                            << "Hello" << "Main" << templateStyles;
    // Without a style for the lines each keeps its own, and one without
    // any takes the template's first.
    QTest::newRow("no translation text style") << QVariant() << QVariant("Sub") << chinese << noStyle << "Hello"
                                               << "{\\rSub}Hello" << "Main" << withOwn;
    QTest::newRow("ordinary ass template") << QVariant() << QVariant() << chinese << "Replaced" << "Hello"
                                           << "Hello" << "Replaced" << withOwn;
    // An empty style name in the template counts as none, and an empty style of the line as well,
    // so the line ends up with the template's first.
    QTest::newRow("ordinary ass template, empty style") << QVariant("") << QVariant("") << chinese << "" << "Hello"
                                                        << "Hello" << "Main" << withOwn;
    QTest::newRow("ordinary ass template, one language") << QVariant() << QVariant() << none << "Sub"
                                                         << "{\\rOld}Hello" << "{\\rOld}Hello" << "Sub" << withOwn;
    // With one language the line holds only the original, so "Sub" becomes the style of the line
    // itself and no reset code is added.
    QTest::newRow("single language") << QVariant("Main") << QVariant("Sub") << none << noStyle << "{\\rOld}Hello"
                                     << "{\\rOld}Hello" << "Sub" << templateStyles;
    // A reset code in front of nothing would turn an empty original into a non-empty one.
    QTest::newRow("empty original") << QVariant("Main") << QVariant("Sub") << chinese << noStyle << ""
                                    << "" << "Main" << templateStyles;
    QTest::newRow("prefix already there") << QVariant("Main") << QVariant("Sub") << chinese << noStyle
                                          << "{\\rSub}Hello" << "{\\rSub}Hello" << "Main" << templateStyles;
    // The check for an existing prefix respects case: "rsub" is not "rSub", so the code is added
    // in front.
    QTest::newRow("prefix in other case") << QVariant("Main") << QVariant("Sub") << chinese << noStyle
                                          << "{\\rsub}Hello" << "{\\rSub}{\\rsub}Hello" << "Main" << templateStyles;
}

void TestSubCtxAssStyle::applyTemplate()
{
    QFETCH(QVariant, translationStyle);
    QFETCH(QVariant, originalStyle);
    QFETCH(int, translationLanguage);
    QFETCH(QString, ownStyle);
    QFETCH(QString, original);
    QFETCH(QString, expectedOriginal);
    QFETCH(QString, expectedStyle);
    QFETCH(QString, expectedStyles);

    SubtitleData data;
    data.type = Srt;
    data.customInfo.insert("Own", "kept");
    data.styles << namedStyle("Replaced", "Old");
    SubtitleDialog dialog;
    dialog.text.translation = "译文";
    dialog.text.original = original;
    dialog.attributes.insert("Effect", "fx");
    // A new line has the style "Default"; a null one here stands for none.
    if (ownStyle.isNull())
        dialog.attributes.remove("Style");
    else
        dialog.attributes.insert("Style", ownStyle);
    data.dialogs << dialog;

    applyAssTemplate(data, styleTemplate(translationStyle, originalStyle),
                     {Common::English, translationLanguage, true});
    // Applying a template also turns the document into ASS, here from SRT.
    QCOMPARE(data.type, int(Ass));
    QCOMPARE(data.dialogs.at(0).text.original, expectedOriginal);
    QCOMPARE(data.dialogs.at(0).text.translation, QString("译文"));
    QCOMPARE(data.dialogs.at(0).attributes.value("Style"), QVariant(expectedStyle));
    QCOMPARE(data.dialogs.at(0).attributes.value("Effect"), QVariant("fx"));
    QCOMPARE(describe(data.styles), expectedStyles);
    QCOMPARE(data.scriptInfo.value("PlayResX").toString(), QString("1920"));
    QCOMPARE(data.customInfo.value("Own").toString(), QString("kept"));
    // The template's style choices are not copied into the document, whose own customInfo entries
    // remain.
    QVERIFY(!data.customInfo.contains("TranslationTextStyle"));
}

void TestSubCtxAssStyle::sharedAndOwnAttributeMaps()
{
    // Lines sharing one map, as a reader leaves them, then one line with its
    // own map between them: each keeps its own fields and gets the style.
    SubtitleData data;
    // Copies of a dialog share one attribute map until one of them is changed. Inserting Layer
    // gives "own" a map of its own. The order below makes the shared map return after a different
    // one, so a result carried over from the line before would show up as a wrong Layer.
    SubtitleDialog shared;
    shared.attributes.insert("Effect", "fx");
    SubtitleDialog own = shared;
    own.attributes.insert("Layer", 3);
    data.dialogs << shared << shared << own << shared << own;

    applyAssTemplate(data, styleTemplate("Main", "Sub"), {Common::English, Common::Chinese, true});
    for (const SubtitleDialog &dialog : qAsConst(data.dialogs)) {
        QCOMPARE(dialog.attributes.value("Style"), QVariant("Main"));
        QCOMPARE(dialog.attributes.value("Effect"), QVariant("fx"));
    }
    // toInt gives 0 for a line without a Layer, so the 3 must appear only where "own" was added.
    const int layers[] = {0, 0, 3, 0, 3};
    for (int i = 0; i < data.dialogs.size(); ++i)
        QCOMPARE(data.dialogs.at(i).attributes.value("Layer").toInt(), layers[i]);
    // Neighbours that shared a map still share one.
    QVERIFY(data.dialogs.at(0).attributes.isSharedWith(data.dialogs.at(1).attributes));
    QVERIFY(!data.dialogs.at(1).attributes.isSharedWith(data.dialogs.at(2).attributes));
}

void TestSubCtxAssStyle::templateTwiceAndWritten()
{
    SubtitleData data;
    SubtitleDialog dialog;
    dialog.text.translation = "译文";
    dialog.text.original = "Original";
    data.dialogs << dialog;
    const SubtitleTranslation pair{Common::English, Common::Chinese, true};
    applyAssTemplate(data, styleTemplate("Main", "Sub"), pair);
    // A second run finds its own prefix and adds nothing.
    applyAssTemplate(data, styleTemplate("Main", "Sub"), pair);
    QCOMPARE(data.dialogs.at(0).text.original, QString("{\\rSub}Original"));
    // The check looks for the exact code it would add. {\\rSub} is not the code for "Other", so it
    // is kept and the new one goes in front.
    applyAssTemplate(data, styleTemplate("Main", "Other"), pair);
    QCOMPARE(data.dialogs.at(0).text.original, QString("{\\rOther}{\\rSub}Original"));

    // The reset code switches the original to its own style in the script.
    AssParser parser;
    QString written;
    parser.output(data, written);
    // Translation and original become one Dialogue line, joined by the ASS line break \\N, with
    // "Main" as the style of the whole line.
    QVERIFY2(written.contains("Dialogue: 0,0:00:00.00,0:00:00.00,Main,,0,0,0,,译文\\N{\\rOther}{\\rSub}Original\r\n"),
             qPrintable(written));
}

void TestSubCtxAssStyle::scale()
{
    SubtitleData data;
    fillDefaultSubtitleAttributes(data);
    SubtitleStyle style = data.styles.first();
    // A missing size must not upset the scaling and reads as 0 afterwards.
    style.attributes.remove("Shadow");
    adjustStyleByScale(style, 0.5f);
    // Half of the defaults: 22 gives 11, an outline of 2 gives 1, and a vertical margin of 15
    // gives 7.5.
    QCOMPARE(style.attributes.value("Fontsize").toFloat(), 11.0f);
    QCOMPARE(style.attributes.value("Outline").toFloat(), 1.0f);
    QCOMPARE(style.attributes.value("MarginL").toFloat(), 15.0f);
    QCOMPARE(style.attributes.value("MarginV").toFloat(), 7.5f);
    QCOMPARE(style.attributes.value("Spacing").toFloat(), 0.0f);
    QCOMPARE(style.attributes.value("Shadow").toFloat(), 0.0f);
    // Scaled sizes are stored as float even if they were whole numbers before; kept as int, 7.5
    // would lose its fraction.
    QCOMPARE(int(style.attributes.value("Fontsize").type()), int(QMetaType::Float));
    // ScaleX is a percentage and Angle a rotation, not lengths, so they and the colours keep their
    // values.
    QCOMPARE(style.attributes.value("ScaleX"), QVariant(100));
    QCOMPARE(style.attributes.value("Angle"), QVariant(0));
    QCOMPARE(style.attributes.value("PrimaryColour"), QVariant("&H00FFFFFF"));
}

void TestSubCtxAssStyle::mergeStyles_data()
{
    QTest::addColumn<QList<SubtitleStyle>>("first");
    QTest::addColumn<QList<SubtitleStyle>>("second");
    QTest::addColumn<bool>("replace");
    QTest::addColumn<QString>("expected");
    // The font tells the source: "1" is the first list, "2" the second. Only B is in both.
    const QList<SubtitleStyle> ab{namedStyle("A", "1"), namedStyle("B", "1")};
    const QList<SubtitleStyle> bc{namedStyle("B", "2"), namedStyle("C", "2")};
    QTest::newRow("keep present") << ab << bc << false << "A:1 B:1 C:2";
    // The B of the second list takes the place the first one had, so the order of the first list
    // is kept.
    QTest::newRow("replace in place") << ab << bc << true << "A:1 B:2 C:2";
    // Within the first list the later style wins whatever the replace flag says, and it takes the
    // later place: A:1 goes, A:2 stays behind B.
    QTest::newRow("later duplicate of the first list moves to the end")
        << QList<SubtitleStyle>{namedStyle("A", "1"), namedStyle("B", "1"), namedStyle("A", "2")}
        << QList<SubtitleStyle>() << false << "B:1 A:2";
    QTest::newRow("unnamed styles share the empty name")
        << QList<SubtitleStyle>{namedStyle(QString(), "1")}
        << QList<SubtitleStyle>{namedStyle("", "2"), namedStyle("D", "2")} << true << ":2 D:2";
}

void TestSubCtxAssStyle::mergeStyles()
{
    QFETCH(QList<SubtitleStyle>, first);
    QFETCH(QList<SubtitleStyle>, second);
    QFETCH(bool, replace);
    QFETCH(QString, expected);
    const QList<SubtitleStyle> merged = appendStyles(first, second, replace);
    QCOMPARE(describe(merged), expected);
    // Checked apart, because describe prints a missing name and an empty one alike.
    for (const SubtitleStyle &style : merged)
        QVERIFY(style.attributes.contains("Name"));
}

QTEST_GUILESS_MAIN(TestSubCtxAssStyle)
#include "tst_subctxassstyle.moc"
