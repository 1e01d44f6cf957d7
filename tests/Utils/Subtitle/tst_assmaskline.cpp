// The mask line and its preview script: the script size every mask is
// drawn in, and the preview that carries the document's header and styles
// with the one mask event and nothing else.
#include "Subtitle/AssMaskLine.h"
#include "Subtitle/AssParser.h"

#include <QTest>

class TestAssMaskLine : public QObject
{
    Q_OBJECT

private slots:
    void playRes_data();
    void playRes();
    void previewHoldsOnlyTheMask();
};

void TestAssMaskLine::playRes_data()
{
    QTest::addColumn<QVariant>("x");
    QTest::addColumn<QVariant>("y");
    QTest::addColumn<QSize>("expected");
    // Each axis stands alone: -640 by 480 gives 384 by 480, because a value that is missing, zero,
    // negative or unreadable falls back to 384 or 288 without touching the other one.
    QTest::newRow("both given") << QVariant("1920") << QVariant("1080") << QSize(1920, 1080);
    QTest::newRow("with spaces") << QVariant(" 1280 ") << QVariant("720") << QSize(1280, 720);
    QTest::newRow("missing") << QVariant() << QVariant() << QSize(384, 288);
    QTest::newRow("only a width") << QVariant("640") << QVariant() << QSize(640, 288);
    QTest::newRow("zero") << QVariant("0") << QVariant("0") << QSize(384, 288);
    QTest::newRow("negative") << QVariant("-640") << QVariant("480") << QSize(384, 480);
    // The text 1e3 must not be read as 1000, so the height falls back to 288.
    QTest::newRow("not a number") << QVariant("wide") << QVariant("1e3") << QSize(384, 288);
}

void TestAssMaskLine::playRes()
{
    QFETCH(QVariant, x);
    QFETCH(QVariant, y);
    QFETCH(QSize, expected);
    SubCtx::SubtitleData data;
    // An invalid variant stands for a key that is absent, so nothing is inserted; inserting it
    // would test a key without a value instead.
    if (x.isValid())
        data.scriptInfo.insert(QStringLiteral("PlayResX"), x);
    if (y.isValid())
        data.scriptInfo.insert(QStringLiteral("PlayResY"), y);
    QCOMPARE(AssMaskLine::playRes(data), expected);
    // Filled in, the script says what the mask was drawn in.
    AssMaskLine::fillPlayRes(data);
    // Bad values are replaced as well as missing ones: the row with -640 ends with 384 written in
    // the header.
    QCOMPARE(data.scriptInfo.value(QStringLiteral("PlayResX")).toString(), QString::number(expected.width()));
    QCOMPARE(data.scriptInfo.value(QStringLiteral("PlayResY")).toString(), QString::number(expected.height()));
}

void TestAssMaskLine::previewHoldsOnlyTheMask()
{
    SubCtx::SubtitleData document;
    document.type = SubCtx::Ass;
    document.scriptInfo.insert(QStringLiteral("PlayResX"), QStringLiteral("1920"));
    document.scriptInfo.insert(QStringLiteral("PlayResY"), QStringLiteral("1080"));
    SubCtx::SubtitleStyle style;
    style.attributes.insert(QStringLiteral("Name"), QStringLiteral("Sign"));
    document.styles.append(style);
    // These three lines are there to be left out: the preview read back below must hold one
    // dialog, not four.
    for (int i = 0; i < 3; ++i) {
        SubCtx::SubtitleDialog line;
        line.text.original = QStringLiteral("line %1").arg(i);
        document.dialogs.append(line);
    }
    AssMaskContext mask;
    mask.from = 1000;
    mask.to = 2000;
    // The event is made for the document's own size, 1920 by 1080 here, so that it agrees with the
    // header the preview copies.
    const SubCtx::SubtitleDialog event = AssMaskLine::maskDialog(mask, AssMaskLine::playRes(document));
    const QString script = AssMaskLine::previewScript(document, event);

    SubCtx::SubtitleData read;
    AssParser parser;
    QVERIFY(parser.parse(script, read));
    QCOMPARE(read.scriptInfo.value(QStringLiteral("PlayResX")).toString(), QStringLiteral("1920"));
    QCOMPARE(read.styles.size(), 1);
    QCOMPARE(read.styles.first().attributes.value(QStringLiteral("Name")).toString(), QStringLiteral("Sign"));
    QCOMPARE(read.dialogs.size(), 1);
    QCOMPARE(read.dialogs.first().start, 1000);
    QCOMPARE(read.dialogs.first().end, 2000);
    // Layer -1 puts the mask under lines on layer 0, so it covers the picture and not the
    // subtitles.
    QCOMPARE(read.dialogs.first().attributes.value(QStringLiteral("Layer")).toInt(), -1);
    // The parser may divide a text between translation and original, so the two are joined again
    // before they are compared with the event's single text.
    QCOMPARE(SubCtx::joinSubtitleText(read.dialogs.first().text, true), event.text.original);
}

QTEST_GUILESS_MAIN(TestAssMaskLine)
#include "tst_assmaskline.moc"
