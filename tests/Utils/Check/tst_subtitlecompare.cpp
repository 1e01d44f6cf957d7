/*
 * Tests the comparison of two subtitle files side by side: how alike two rows are, how a row is
 * split into pieces, how two sides are mixed into one document, and how a side is read and saved.
 * The pure functions are tested with rows built in memory, the reading and writing ones with files
 * in a temporary folder. Reading has three results that have to be told apart: failure with an
 * error text, success with a warning, and success without one. The data slots pass modes and
 * selections as plain integers, which the tests cast to the enums.
 */
#include "Check/SubtitleCompare.h"
#include "Subtitle/SubtitleFileIO.h"
#include "TestSupport.h"

#include <QTemporaryDir>
#include <QTextCodec>

using SubCtx::SubtitleDialog;
using SubCtx::SubtitleText;

// The pieces of a row are a test column, and QVariant can carry them only once their type is
// declared.
Q_DECLARE_METATYPE(QList<SubtitleText>)

class TestSubtitleCompare : public QObject
{
    Q_OBJECT

private slots:
    void similarity_data();
    void similarity();
    void timeDifferences();
    void splitRow_data();
    void splitRow();
    void mixPadsTheShorterSide();
    void mixModesAndSelections_data();
    void mixModesAndSelections();
    void timesIdentical();
    void readSideWithChosenEncoding();
    void readSideWarnsOfPartialOrEmptyReads();
    void readTextSideInImportMode();
    void saveSideWritesItsOwnFileAtomically();
    void saveFailuresAreReported();
    void writeMixUsesTheTargetsFormat();
};

void TestSubtitleCompare::similarity_data()
{
    QTest::addColumn<QString>("left");
    QTest::addColumn<QString>("right");
    QTest::addColumn<int>("expected");
    QTest::newRow("identical") << "Hello there" << "Hello there" << 100;
    QTest::newRow("nothing in common") << "abcd" << "wxyz" << 0;
    // The override code and the \N break are removed without leaving a space, so both sides become
    // "Hellothere".
    QTest::newRow("codes and breaks ignored") << "{\\b1}Hello\\Nthere" << "Hellothere" << 100;
    QTest::newRow("tags ignored") << "<i>Hi</i>" << "Hi" << 100;
    // distance 4 of 5 units: 100 - 80 = 20, the highest marked value.
    QTest::newRow("exactly twenty") << "abcde" << "aWXYZ" << 20;
    // One of ten characters differs, which takes off 10 of 100.
    QTest::newRow("one unit in ten") << "abcdefghij" << "abcdefghiX" << 90;
    // Nothing is left on either side, so there is no length to divide by; two empty texts count as
    // identical.
    QTest::newRow("both empty after clean-up") << "{\\i1}" << "<b></b>" << 100;
    QTest::newRow("one side empty") << "" << "text" << 0;
}

void TestSubtitleCompare::similarity()
{
    QFETCH(QString, left);
    QFETCH(QString, right);
    QFETCH(int, expected);
    QCOMPARE(SubtitleCompare::similarity(left, right), expected);
}

void TestSubtitleCompare::timeDifferences()
{
    const SubtitleDialog left = testLine(1000, 4000, "Hi", "Salut");
    const SubtitleDialog right = testLine(2500, 3750, "Hi", "Salut");
    const SubtitleCompare::RowDifference diff = SubtitleCompare::difference(left, true, right, true);
    // Differences are right minus left: 2500 - 1000 is 1500, and 3750 - 4000 is -250, as the right
    // row ends earlier.
    QCOMPARE(diff.startDiffMs, 1500);
    QCOMPARE(diff.endDiffMs, -250);
    QCOMPARE(diff.similarity, 100);
    // Each side joins in its own order; the same two texts in opposite orders differ.
    QVERIFY(SubtitleCompare::difference(left, true, right, false).similarity < 100);
}

void TestSubtitleCompare::splitRow_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::addColumn<QList<SubtitleText>>("pieces");
    QTest::addColumn<QList<int>>("times"); // start, end of each piece

    const SubtitleText ab{QStringLiteral("ab"), QString()};
    const SubtitleText empty;
    // Each later piece starts 1 ms after the one before it ends, so two pieces never share a
    // moment.
    QTest::newRow("two equal") << 0 << 1000 << QList<SubtitleText>{ab, ab} << QList<int>{0, 500, 501, 1000};
    // Each share is 1000 / 3 = 333 ms, counted from the piece's own start: 0 to 333, then 334 to
    // 667. The last piece takes what remains, so the row's end is kept exactly.
    QTest::newRow("three equal") << 0 << 1000 << QList<SubtitleText>{ab, ab, ab}
                                 << QList<int>{0, 333, 334, 667, 668, 1000};
    // The share follows the length of original and translation together: 3 of 4 characters take
    // 750 of the 1000 ms.
    QTest::newRow("by length") << 1000 << 2000
                               << QList<SubtitleText>{{QStringLiteral("abc"), QString()}, {QString(), QStringLiteral("d")}}
                               << QList<int>{1000, 1750, 1751, 2000};
    // The total length is 0 here, so shares by length cannot be worked out and each piece gets a
    // third, 300 ms.
    QTest::newRow("all pieces empty share equally") << 0 << 900 << QList<SubtitleText>{empty, empty, empty}
                                                    << QList<int>{0, 300, 301, 601, 602, 900};
    // A share of 1 / 4 ms is cut to 0. The starts would then run on to 102 and 103, but they are
    // held at the row's end of 101, so no piece leaves the row or ends before it starts.
    QTest::newRow("row shorter than its pieces") << 100 << 101 << QList<SubtitleText>{ab, ab, ab, ab}
                                                 << QList<int>{100, 100, 101, 101, 101, 101, 101, 101};
    QTest::newRow("zero length row") << 500 << 500 << QList<SubtitleText>{ab, ab}
                                     << QList<int>{500, 500, 500, 500};
}

void TestSubtitleCompare::splitRow()
{
    QFETCH(int, start);
    QFETCH(int, end);
    QFETCH(QList<SubtitleText>, pieces);
    QFETCH(QList<int>, times);

    // The row's own texts are replaced by those of the pieces, while its attributes, such as the
    // style, are copied to every piece.
    SubtitleDialog row = testLine(start, end, "whole", "ganz");
    row.attributes.insert(QStringLiteral("Style"), QStringLiteral("Sign"));
    const QList<SubtitleDialog> parts = SubtitleCompare::splitRow(row, pieces);
    QCOMPARE(parts.size(), pieces.size());
    QList<int> got;
    for (int i = 0; i < parts.size(); ++i) {
        got << parts.at(i).start << parts.at(i).end;
        QVERIFY2(parts.at(i).end >= parts.at(i).start, "a piece ends before it starts");
        QCOMPARE(parts.at(i).text.translation, pieces.at(i).translation);
        QCOMPARE(parts.at(i).attributes.value(QStringLiteral("Style")).toString(), QStringLiteral("Sign"));
    }
    QCOMPARE(got, times);
}

void TestSubtitleCompare::mixPadsTheShorterSide()
{
    SubCtx::SubtitleData left;
    left.type = SubCtx::Ass;
    left.scriptInfo.insert(QStringLiteral("Title"), QStringLiteral("left file"));
    // The left side has ten rows and the right twelve, with times 50 ms later, so each value in
    // the result shows which side it came from.
    for (int i = 0; i < 10; ++i)
        left.dialogs << testLine(i * 1000, i * 1000 + 900, QStringLiteral("L%1").arg(i));
    QList<SubtitleDialog> right;
    for (int i = 0; i < 12; ++i) {
        SubtitleDialog line = testLine(i * 1000 + 50, i * 1000 + 950, QStringLiteral("R%1").arg(i));
        line.attributes.insert(QStringLiteral("Style"), QStringLiteral("Right"));
        right << line;
    }
    SubtitleCompare::MixOptions options;
    options.leftSelection = SubtitleCompare::Original;
    options.rightSelection = SubtitleCompare::Original;
    const SubCtx::SubtitleData mixed = SubtitleCompare::mix(left, true, right, true, options);
    QCOMPARE(mixed.type, int(SubCtx::Ass));
    QCOMPARE(mixed.scriptInfo.value(QStringLiteral("Title")).toString(), QStringLiteral("left file"));
    QCOMPARE(mixed.dialogs.size(), 12);
    QCOMPARE(mixed.dialogs.at(3).start, 3000);
    // Each side gives its original, but the mixed row holds the left text as its translation and
    // the right text as its original. The selection picks what is taken from a side; the mode
    // decides where it goes.
    QCOMPARE(mixed.dialogs.at(3).text.translation, QStringLiteral("L3"));
    QCOMPARE(mixed.dialogs.at(3).text.original, QStringLiteral("R3"));
    // A tag of 0 marks a row that both sides had, and 1 a row for which one side had to be padded.
    QCOMPARE(mixed.dialogs.at(3).tag, 0);
    // The style comes from the right row although the times come from the left one.
    QCOMPARE(mixed.dialogs.at(3).attributes.value(QStringLiteral("Style")).toString(), QStringLiteral("Right"));
    // Rows 10 and 11 exist only on the right. The times are taken from the left by default, and
    // the padded left row has none, so they are 0.
    for (int i = 10; i < 12; ++i) {
        QCOMPARE(mixed.dialogs.at(i).start, 0);
        QCOMPARE(mixed.dialogs.at(i).end, 0);
        QCOMPARE(mixed.dialogs.at(i).tag, 1);
        QCOMPARE(mixed.dialogs.at(i).text.translation, QString());
        QCOMPARE(mixed.dialogs.at(i).text.original, QStringLiteral("R%1").arg(i));
    }
    // Times from the right: the padded left rows no longer zero them.
    options.times = SubtitleCompare::RightTimes;
    // Row 11 on the right starts at 11 * 1000 + 50.
    const SubCtx::SubtitleData rightTimed = SubtitleCompare::mix(left, true, right, true, options);
    QCOMPARE(rightTimed.dialogs.at(11).start, 11050);
    // A right side shorter than the left gets padded rows instead.
    const SubCtx::SubtitleData shortRight = SubtitleCompare::mix(left, true, right.mid(0, 4), true, options);
    // Only four right rows are left, so rows 4 to 9 are padded on that side and keep their left
    // text.
    QCOMPARE(shortRight.dialogs.size(), 10);
    QCOMPARE(shortRight.dialogs.at(9).tag, 1);
    QCOMPARE(shortRight.dialogs.at(9).text.translation, QStringLiteral("L9"));
}

void TestSubtitleCompare::mixModesAndSelections_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("leftSelection");
    QTest::addColumn<int>("rightSelection");
    QTest::addColumn<QString>("translation");
    QTest::addColumn<QString>("original");
    // Selection 0 takes both texts, translation first, joined by a line break; 1 takes the
    // translation and 2 the original.
    QTest::newRow("up, all and translation") << 0 << 0 << 1 << "Bonjour\nHello" << "Hallo";
    // The same selections as above with the mode reversed, so the two sides swap fields.
    QTest::newRow("down, all and translation") << 1 << 0 << 1 << "Hallo" << "Bonjour\nHello";
    QTest::newRow("original and original") << 0 << 2 << 2 << "Hello" << "Hi";
    // Selection 3 keeps only the code at the start of the text, and 4 takes nothing.
    QTest::newRow("leading code") << 0 << 3 << 4 << "{\\an8}" << "";
    QTest::newRow("none on both") << 0 << 4 << 4 << "" << "";
}

void TestSubtitleCompare::mixModesAndSelections()
{
    QFETCH(int, mode);
    QFETCH(int, leftSelection);
    QFETCH(int, rightSelection);
    QFETCH(QString, translation);
    QFETCH(QString, original);
    SubCtx::SubtitleData left;
    left.dialogs << testLine(100, 200, "Hello", "Bonjour");
    // Only this selection gets a code in its input; in the other rows it would turn up in the
    // expected text.
    if (leftSelection == SubtitleCompare::LeadingAssCode)
        left.dialogs[0].text.translation = QStringLiteral("{\\an8}Bonjour");
    const QList<SubtitleDialog> right{testLine(300, 400, "Hi", "Hallo")};
    SubtitleCompare::MixOptions options;
    options.mode = SubtitleCompare::MixMode(mode);
    options.leftSelection = SubtitleCompare::Selection(leftSelection);
    options.rightSelection = SubtitleCompare::Selection(rightSelection);
    const SubCtx::SubtitleData mixed = SubtitleCompare::mix(left, true, right, true, options);
    QCOMPARE(mixed.dialogs.size(), 1);
    QCOMPARE(mixed.dialogs.at(0).text.translation, translation);
    QCOMPARE(mixed.dialogs.at(0).text.original, original);
    // The right row runs from 300 to 400, so these values show that the times are the left side's.
    QCOMPARE(mixed.dialogs.at(0).start, 100);
    QCOMPARE(mixed.dialogs.at(0).end, 200);
}

void TestSubtitleCompare::timesIdentical()
{
    const QList<SubtitleDialog> a{testLine(0, 10, "a"), testLine(20, 30, "b")};
    QList<SubtitleDialog> b{testLine(0, 10, "x"), testLine(20, 30, "y")};
    // Two sides without rows count as identical.
    QVERIFY(SubtitleCompare::timesIdentical({}, {}));
    QVERIFY(SubtitleCompare::timesIdentical(a, b));
    // One millisecond at one end is enough to differ, while the texts of the two lists never
    // matter.
    b[1].end = 31;
    QVERIFY(!SubtitleCompare::timesIdentical(a, b));
    // The single row left matches the first row of a, but sides of different length are not
    // identical.
    QVERIFY(!SubtitleCompare::timesIdentical(a, a.mid(0, 1)));
}

void TestSubtitleCompare::readSideWithChosenEncoding()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString text = QStringLiteral("1\n00:00:01,000 --> 00:00:02,000\nПривет мир\n\n");
    // The same text in another character set: read as UTF-8 these bytes would not give the
    // Cyrillic line, so the test passes only if the chosen codec is used.
    const QByteArray bytes = QTextCodec::codecForName("KOI8-R")->fromUnicode(text);
    const QString path = writeTestFile(dir.path(), "koi8.srt", bytes);

    SubtitleCompare::ReadChoice choice;
    choice.codecName = QStringLiteral("KOI8-R");
    SubtitleCompare::ReadOutcome outcome;
    QString error;
    QVERIFY2(SubtitleCompare::readSide(path, choice, outcome, &error), qPrintable(error));
    QCOMPARE(outcome.document.dialogs.size(), 1);
    const SubtitleDialog &line = outcome.document.dialogs.at(0);
    // Joins both fields, so the test does not depend on which of them a file with one language
    // fills.
    QCOMPARE(line.text.original + line.text.translation, QStringLiteral("Привет мир"));
    QVERIFY(outcome.warning.isEmpty());

    // A character set that cannot decode the bytes is an error, not a misread side.
    choice.codecName = QStringLiteral("no-such-charset");
    QVERIFY(!SubtitleCompare::readSide(path, choice, outcome, &error));
    QVERIFY(!error.isEmpty());
    QVERIFY(!SubtitleCompare::readSide(dir.filePath("missing.srt"), SubtitleCompare::ReadChoice(), outcome, &error));
}

void TestSubtitleCompare::readSideWarnsOfPartialOrEmptyReads()
{
    QTemporaryDir dir;
    const QString noLines = writeTestFile(dir.path(), "prose.srt", "This is not a subtitle at all.\n");
    SubtitleCompare::ReadOutcome outcome;
    QString error;
    // A readable file in which no subtitle is found is still a success; the warning is the only
    // sign that something is odd.
    QVERIFY(SubtitleCompare::readSide(noLines, SubtitleCompare::ReadChoice(), outcome, &error));
    QVERIFY(outcome.document.dialogs.isEmpty());
    QVERIFY(!outcome.warning.isEmpty());

    // The document breaks off inside its third paragraph. Reading reports success, and the warning
    // tells the caller that the side may be incomplete.
    const QString cut = writeTestFile(dir.path(), "cut.ttml",
                                      "<?xml version=\"1.0\"?><tt xmlns=\"http://www.w3.org/ns/ttml\"><body><div>"
                                      "<p begin=\"00:00:01.000\" end=\"00:00:02.000\">One</p>"
                                      "<p begin=\"00:00:03.000\" end=\"00:00:04.000\">Two</p><p begin=");
    QVERIFY(SubtitleCompare::readSide(cut, SubtitleCompare::ReadChoice(), outcome, &error));
    QVERIFY(!outcome.warning.isEmpty());

    const QString good = writeTestFile(dir.path(), "good.srt", "1\n00:00:01,000 --> 00:00:02,000\nHi\n\n");
    QVERIFY(SubtitleCompare::readSide(good, SubtitleCompare::ReadChoice(), outcome, &error));
    // The outcome still held the warning of the file before, so this also shows that each read
    // clears it.
    QCOMPARE(outcome.warning, QString());
    // A file of zero bytes has nothing that could have been misread, so unlike the prose above it
    // gives no warning.
    const QString empty = writeTestFile(dir.path(), "empty.srt", "");
    QVERIFY(SubtitleCompare::readSide(empty, SubtitleCompare::ReadChoice(), outcome, &error));
    QCOMPARE(outcome.warning, QString());
}

void TestSubtitleCompare::readTextSideInImportMode()
{
    QTemporaryDir dir;
    const QString path = writeTestFile(dir.path(), "lines.txt", "one\ntwo\n\nthree\n");
    SubtitleCompare::ReadChoice choice;
    SubtitleCompare::ReadOutcome outcome;
    QString error;
    QVERIFY(SubtitleCompare::readSide(path, choice, outcome, &error));
    // By default each line with text becomes a dialog of its own and the empty line is passed
    // over.
    QCOMPARE(outcome.document.dialogs.size(), 3);
    choice.textParseMode = 1; // empty lines separate dialogs
    QVERIFY(SubtitleCompare::readSide(path, choice, outcome, &error));
    // "one" and "two" now share a dialog, and "three" is the second.
    QCOMPARE(outcome.document.dialogs.size(), 2);
}

void TestSubtitleCompare::saveSideWritesItsOwnFileAtomically()
{
    QTemporaryDir dir;
    const QString path = writeTestFile(dir.path(), "side.txt", "one\ntwo\n");
    SubtitleCompare::ReadOutcome outcome;
    QString error;
    QVERIFY(SubtitleCompare::readSide(path, SubtitleCompare::ReadChoice(), outcome, &error));
    // A plain text file has no times of its own, so they are set here to be recognised in the
    // saved file.
    outcome.document.dialogs[0].start = 1000;
    outcome.document.dialogs[0].end = 2000;
    QVERIFY2(SubtitleCompare::saveSide(path, outcome.document, SubCtx::SubtitleTranslation(), &error),
             qPrintable(error));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray written = file.readAll();
    // A side read from a text file is written back as SRT, behind the BOM.
    QVERIFY(written.startsWith("\xEF\xBB\xBF" "1"));
    QVERIFY(written.contains("00:00:01,000 --> 00:00:02,000"));
    // The folder may hold nothing but the target: a temporary file left over from the save would
    // show up in this list.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"side.txt"});
}

void TestSubtitleCompare::saveFailuresAreReported()
{
    QString error;
    SubCtx::SubtitleData document;
    document.dialogs << testLine(0, 1000, "x");
    QVERIFY(!SubtitleCompare::saveSide(QString(), document, SubCtx::SubtitleTranslation(), &error));
    QVERIFY(!error.isEmpty());
    // Cleared before each call, as the text of the previous failure would otherwise satisfy the
    // next check.
    error.clear();
    QTemporaryDir dir;
    // The temporary folder exists but its subfolder does not, and neither function creates it.
    const QString inMissingFolder = QDir(dir.path()).filePath("gone/side.srt");
    QVERIFY(!SubtitleCompare::saveSide(inMissingFolder, document, SubCtx::SubtitleTranslation(), &error));
    QVERIFY(!error.isEmpty());
    error.clear();
    QVERIFY(!SubtitleCompare::writeMix(inMissingFolder, document, &error));
    QVERIFY(!error.isEmpty());
}

void TestSubtitleCompare::writeMixUsesTheTargetsFormat()
{
    QTemporaryDir dir;
    SubCtx::SubtitleData mixed;
    mixed.dialogs << testLine(1000, 2000, "lower", "upper");
    // The document's type is never set; the srt ending of the path selects the format.
    const QString path = QDir(dir.path()).filePath("mix.srt");
    QString error;
    QVERIFY2(SubtitleCompare::writeMix(path, mixed, &error), qPrintable(error));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The translation is written above the original, lines end in CR LF, and a blank line closes
    // the entry. The literal is split after the mark because a hex escape would otherwise take in
    // the digit 1.
    QCOMPARE(file.readAll(), QByteArray("\xEF\xBB\xBF" "1\r\n00:00:01,000 --> 00:00:02,000\r\nupper\r\nlower\r\n\r\n"));
}

QTEST_GUILESS_MAIN(TestSubtitleCompare)
#include "tst_subtitlecompare.moc"
