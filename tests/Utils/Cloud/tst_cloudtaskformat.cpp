/*
 * Checks the JSON that subtitle tables are pushed as, the reading of received lines back into a
 * table, and the path and bytes of a part's file. The count and line tests are table driven: a
 * _data slot fills rows and the slot after it runs once per row, with QFETCH and QTEST looking
 * columns up by name. Input is built in memory from small helpers, so no service is contacted and
 * no file is written.
 */
#include "Cloud/CloudTaskFormat.h"
#include "TestSupport.h"

#include <QJsonDocument>
#include <QtTest>

namespace {

// Builds one line with the keys that partLinesFromJson reads. transId is kept 1000 above subIndex,
// so a reader that swapped the two fields would fail the comparison in partLines.
QJsonObject serviceLine(int subIndex, int start, int end, const QString &original, const QString &translation)
{
    return QJsonObject{{"subIndex", subIndex}, {"transId", subIndex + 1000}, {"startTime", start},
                       {"endTime", end},       {"origText", original},       {"transText", translation}};
}

// Gives the two sides different counting rules: the English original is counted by words, the
// Chinese translation by characters.
SubCtx::SubtitleTranslation englishToChinese()
{
    SubCtx::SubtitleTranslation pair;
    pair.originalLanguage = Common::English;
    pair.translationLanguage = Common::Chinese;
    return pair;
}

// Words of both texts counted as words, not as characters.
SubCtx::SubtitleTranslation englishToEnglish()
{
    SubCtx::SubtitleTranslation pair;
    pair.originalLanguage = Common::English;
    pair.translationLanguage = Common::English;
    return pair;
}

} // namespace

class TestCloudTaskFormat : public QObject
{
    Q_OBJECT

private slots:
    void pushedCounts_data();
    void pushedCounts();
    void pushedKeysAndEmptyTable();
    void partLines_data();
    void partLines();
    void partFile();
    void partFromJson();
};

// Markup adds nothing to the counts, so "{\\i1}Hello{\\i0}" has 5 characters and charNum is 7 + 5
// = 12. In the second row transChars is 3, the longer line, while charNum is 8: 2 for "ab" plus 6
// for the translation with its line break. A hard break written as \\N neither counts nor splits,
// so "one" and "two" give 6. Drawing commands between \\p1 and \\p0 count as nothing.
void TestCloudTaskFormat::pushedCounts_data()
{
    QTest::addColumn<QString>("original");
    QTest::addColumn<QString>("translation");
    QTest::addColumn<int>("origChars");
    QTest::addColumn<int>("transChars");
    QTest::addColumn<int>("transWords");
    QTest::addColumn<int>("charNum");

    QTest::newRow("italic Hello") << "Bonjour" << "{\\i1}Hello{\\i0}" << 7 << 5 << 1 << 12;
    QTest::newRow("two lines 2 and 3") << "ab" << "ab\ncde" << 2 << 3 << 2 << 8;
    QTest::newRow("markup and hard break") << "<i>one</i>\\Ntwo" << "" << 6 << 0 << 0 << 6;
    QTest::newRow("drawing only") << "{\\p1}m 0 0 l 10 10{\\p0}" << "x" << 0 << 1 << 1 << 1;
}

void TestCloudTaskFormat::pushedCounts()
{
    QFETCH(QString, original);
    QFETCH(QString, translation);
    SubCtx::SubtitleData document;
    document.dialogs << testLine(1000, 2500, original, translation);
    const QJsonArray subs = CloudTaskFormat::pushLines(document, englishToEnglish());
    QCOMPARE(subs.size(), 1);
    const QJsonObject sub = subs.first().toObject();
    // The texts go as the table holds them; only the counts are cleaned.
    QCOMPARE(sub.value("origText").toString(), original);
    QCOMPARE(sub.value("transText").toString(), translation);
    QTEST(sub.value("origChars").toInt(), "origChars");
    QTEST(sub.value("transChars").toInt(), "transChars");
    QTEST(sub.value("transWords").toInt(), "transWords");
    QTEST(sub.value("charNum").toInt(), "charNum");
}

void TestCloudTaskFormat::pushedKeysAndEmptyTable()
{
    SubCtx::SubtitleData document;
    document.dialogs << testLine(100, 900, "Hello there", "你好");
    const QJsonObject sub = CloudTaskFormat::pushLines(document, englishToChinese()).first().toObject();
    // Comparing whole sets makes an extra key fail the test as well as a missing one.
    const QStringList keys = sub.keys();
    QCOMPARE(QSet<QString>(keys.begin(), keys.end()),
             (QSet<QString>{"subIndex", "startTime", "endTime", "transText", "origText", "isMark", "lineNum",
                            "origWords", "transWords", "origChars", "transChars", "charNum", "parentId"}));
    QCOMPARE(sub.value("startTime").toInt(), 100);
    QCOMPARE(sub.value("endTime").toInt(), 900);
    QCOMPARE(sub.value("origWords").toInt(), 2);
    // Chinese is counted by characters.
    QCOMPARE(sub.value("transWords").toInt(), 2);
    // toInt(-1) returns -1 for a key that is absent or not a number, so these fields must really
    // be present and hold 0.
    for (const char *zero : {"subIndex", "isMark", "lineNum", "parentId"})
        QCOMPARE(sub.value(QLatin1String(zero)).toInt(-1), 0);
    // An empty table gives an empty array, not an array with a blank entry.
    QCOMPARE(CloudTaskFormat::pushLines(SubCtx::SubtitleData(), englishToChinese()), QJsonArray());
}

// A line counts toward the span if it lasts more than 0 and less than 30000 ms. Among the stray
// marks, 100 to 30100 lasts exactly 30000 and is ignored, while 7000 to 36999 lasts 29999 and sets
// the end; the start comes from 6000. firstSubIndex is the smallest index, wherever it stands, and
// here comes from the line with negative length.
void TestCloudTaskFormat::partLines_data()
{
    QTest::addColumn<QJsonArray>("lines");
    QTest::addColumn<int>("firstSubIndex");
    QTest::addColumn<bool>("hasSpan");
    QTest::addColumn<int>("spanStart");
    QTest::addColumn<int>("spanEnd");
    QTest::addColumn<bool>("untranslated");

    QJsonArray numbered;
    // Forty lines with a single translation, at 60: one translated line is enough to make
    // untranslated false.
    for (int i = 41; i <= 80; ++i)
        numbered << serviceLine(i, i * 1000, i * 1000 + 800, "o", i == 60 ? "t" : "");
    QTest::newRow("subIndex 41 to 80") << numbered << 41 << true << 41000 << 80800 << false;
    // Without a usable span hasSpan is false and both ends are -1; without lines firstSubIndex
    // falls back to 1.
    QTest::newRow("no lines") << QJsonArray() << 1 << false << -1 << -1 << true;
    // Stray marks of no length, negative length or half a minute and more
    // do not stretch the span.
    QTest::newRow("stray marks") << QJsonArray{serviceLine(3, 5000, 5000, "a", ""), serviceLine(2, 9000, 8000, "b", ""),
                                               serviceLine(5, 100, 30100, "c", ""), serviceLine(4, 7000, 36999, "d", ""),
                                               serviceLine(6, 6000, 6500, "e", "")}
                                 << 2 << true << 6000 << 36999 << true;
    QTest::newRow("only stray marks") << QJsonArray{serviceLine(1, 0, 0, "a", "")} << 1 << false << -1 << -1 << true;
}

void TestCloudTaskFormat::partLines()
{
    QFETCH(QJsonArray, lines);
    const CloudTaskFormat::PartLines read = CloudTaskFormat::partLinesFromJson(lines);
    // Lines left out of the span still belong to the table, in the order received.
    QCOMPARE(read.document.dialogs.size(), lines.size());
    QCOMPARE(read.document.type, SubCtx::Srt);
    QTEST(read.firstSubIndex, "firstSubIndex");
    QTEST(read.hasSpan, "hasSpan");
    QTEST(read.spanStart, "spanStart");
    QTEST(read.spanEnd, "spanEnd");
    QTEST(read.untranslated, "untranslated");
    for (int i = 0; i < lines.size(); ++i) {
        const QJsonObject object = lines.at(i).toObject();
        const SubCtx::SubtitleDialog &line = read.document.dialogs.at(i);
        QCOMPARE(line.subIndex, object.value("subIndex").toInt());
        QCOMPARE(line.transId, object.value("transId").toInt());
        QCOMPARE(line.start, object.value("startTime").toInt());
        QCOMPARE(line.text.original, object.value("origText").toString());
    }
}

void TestCloudTaskFormat::partFile()
{
    QCOMPARE(CloudTaskFormat::partFilePath("/data", 57, 12, 3), QStringLiteral("/data/tasks/task57/part_12_snapshot_3.srt"));
    // A negative snapshot number goes into the name unchanged.
    QCOMPARE(CloudTaskFormat::partFilePath("/data", 57, 12, -1),
             QStringLiteral("/data/tasks/task57/part_12_snapshot_-1.srt"));
    SubCtx::SubtitleData document;
    document.type = SubCtx::Srt;
    document.dialogs << testLine(1000, 2500, "Hi", "你好");
    // The file starts with a UTF-8 byte order mark, uses CRLF and puts the translation above the
    // original. The literal is split after \xBF because a hex escape takes in every hex digit that
    // follows, so the "1" would otherwise become part of it.
    QCOMPARE(CloudTaskFormat::partFileBytes(document, englishToChinese()),
             QByteArray("\xEF\xBB\xBF" "1\r\n00:00:01,000 --> 00:00:02,500\r\n") + QStringLiteral("你好\r\nHi\r\n\r\n").toUtf8());
}

// The time arrives as a JSON double: its fraction is cut off, not rounded, and the value needs 64
// bits. Missing numbers such as transMid read as 0, and so does the time of an empty object.
void TestCloudTaskFormat::partFromJson()
{
    const OnlinePart part = CloudTaskFormat::partFromJson(
        QJsonObject{{"partId", 7}, {"partName", "P"}, {"lastModifyTimeNum", 1700000000123.9}, {"currentProcess", "3/9"}});
    QCOMPARE(part.partId, 7);
    QCOMPARE(part.transMid, 0);
    QCOMPARE(part.lastModifyTime, Q_INT64_C(1700000000123));
    QCOMPARE(part.currentProcess, QStringLiteral("3/9"));
    QCOMPARE(CloudTaskFormat::partFromJson(QJsonObject()).lastModifyTime, Q_INT64_C(0));
}

QTEST_GUILESS_MAIN(TestCloudTaskFormat)
#include "tst_cloudtaskformat.moc"
