/*
 * Tests the table of quality checks, the settings that switch and tune them, and the runs that
 * turn subtitle rows into hits. Most cases go through hitsOf(): settings JSON is laid over the
 * defaults, the enabled checks run over a few rows, and the hits are collected by check key. A
 * larger test compares one run of all checks with separate runs of each, also when the rows span
 * several chunks. The rest covers how JSON values are clamped, defaulted and written back. A
 * check's position in the table is its identity throughout, so settings and hits rely on that
 * order.
 */
#include "Check/QualityCheckTable.h"
#include "Core/GlobalSettings.h"
#include "Linguist/LanguageHelper.h"

#include "TestSupport.h"

#include <QJsonDocument>
#include <QMap>
#include <QTest>

using Table = QualityCheckTable;
using Hits = QMap<QString, QList<int>>;
using Lines = QVector<SubCtx::SubtitleDialog>;

// Both types are used as test columns, and QVariant can hold them only once they are declared as
// meta-types.
Q_DECLARE_METATYPE(Lines)
Q_DECLARE_METATYPE(SubCtx::SubtitleTranslation)

namespace {

SubCtx::SubtitleTranslation pair(int original, int translation)
{
    SubCtx::SubtitleTranslation p;
    p.originalLanguage = original;
    p.translationLanguage = translation;
    return p;
}

// Runs the enabled checks of a settings document over the lines and gives
// the hit rows per check key.
Hits hitsOf(const Lines &lines, const QByteArray &json, const SubCtx::SubtitleTranslation &languages,
            int charsPerCount = 2)
{
    // The JSON is laid over the defaults, so a check it does not name keeps its default state. The
    // expected maps list only checks named in the JSON, so one that is on by default and finds
    // something would break these tests.
    Table::Settings settings = Table::defaults();
    Table::applyJson(QJsonDocument::fromJson(json).object(), settings);
    Table::Input input;
    input.dialogs = lines;
    input.pair = languages;
    input.charsPerCount = charsPerCount;
    Hits hits;
    // Rows are appended in the order the run reports them, and list comparison respects order, so
    // the expected rows are ascending. A check without hits never gets a key, which is why the
    // expected maps leave it out instead of giving an empty list.
    for (const Table::Hit &hit : Table::run(input, settings))
        hits[QLatin1String(Table::rows().at(hit.check).key)].append(hit.row);
    return hits;
}

const SubCtx::SubtitleTranslation kEnZh = pair(Common::English, Common::Chinese);
const SubCtx::SubtitleTranslation kZhEn = pair(Common::Chinese, Common::English);

} // namespace

class TestQualityCheckTable : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this once before the first test, so both singletons exist before a check runs,
    // including the runs that are split between threads.
    void initTestCase()
    {
        LanguageHelper::instance();
        GlobalSettings::instance();
    }

    void table()
    {
        const auto &rows = Table::rows();
        QCOMPARE(rows.size(), 39);
        QSet<QString> keys;
        for (int i = 0; i < rows.size(); ++i) {
            // Hits, the enabled flags and the parameters address a check by its position, so the
            // stored index has to equal it.
            QCOMPARE(rows.at(i).index, i);
            QVERIFY(rows.at(i).predicate);
            QVERIFY(QColor(QLatin1String(rows.at(i).color)).isValid());
            keys.insert(QLatin1String(rows.at(i).key));
            // Values read from JSON are clamped to this range, so a default outside it would
            // change when the settings are written and read again.
            QVERIFY(rows.at(i).defaultValue >= rows.at(i).minimum && rows.at(i).defaultValue <= rows.at(i).maximum);
        }
        // The set drops duplicates, so 39 entries prove that no two checks share a key.
        QCOMPARE(keys.size(), 39);
        // Keys are also the member names in the settings JSON, so their spelling is part of the
        // stored format and has to stay as it is, odd or not.
        QCOMPARE(Table::indexOfKey("OriginalLessButnHasMultilines"), 11);
        QCOMPARE(Table::indexOfKey("OriginalLongestLineExceed"), 15);
        QCOMPARE(Table::indexOfKey("nothing"), -1);
    }

    void checks_data()
    {
        QTest::addColumn<Lines>("lines");
        QTest::addColumn<QByteArray>("settings");
        QTest::addColumn<SubCtx::SubtitleTranslation>("languages");
        QTest::addColumn<Hits>("expected");

        // Row 2 starts at 4500, before row 0 ends at 5000, but after row 1 ends at 4000, so it is
        // no overlap: only the row directly above counts. Row 3 starts at 6000, exactly where row
        // 2 ends, and is no overlap either. Row 5 starts at 0, before row 4 ends at 8000, and is
        // one. The durations are 4000, 1000, 1500, 0, -1000, 0 and 5001, so row 1 just escapes the
        // lower limit of 1000 and row 6 just passes the upper limit of 5000.
        const Lines timing = {testLine(1000, 5000, "a", "a"), testLine(3000, 4000, "b", "b"),
                              testLine(4500, 6000, "c", "c"), testLine(6000, 6000, "d", "d"),
                              testLine(9000, 8000, "e", "e"), testLine(0, 0, "f", "f"),
                              testLine(10000, 15001, "g", "g")};
        QTest::newRow("timing, only the row above overlaps, strict limits")
            << timing
            << QByteArray(R"({"StartTimeLater":{"enabled":true},"TimeOverlapped":{"enabled":true},
                              "ZeroDuration":{"enabled":true},"DurationGreater":{"enabled":true,"time":5000},
                              "DurationLess":{"enabled":true,"time":1000}})")
            << kEnZh
            << Hits{{"StartTimeLater", {4}}, {"TimeOverlapped", {1, 5}}, {"ZeroDuration", {3, 5}},
                    {"DurationGreater", {6}}, {"DurationLess", {3, 4, 5}}};

        QTest::newRow("an equal duration is no hit")
            << Lines{testLine(0, 5000, "a", "a"), testLine(5000, 5500, "b", "b")}
            << QByteArray(R"({"DurationGreater":{"enabled":true,"time":5000},"DurationLess":{"enabled":true,"time":500},"TimeOverlapped":{"enabled":true}})")
            << kEnZh << Hits{};

        // LinesExceed adds up both sides: row 1 has one line and two, and 3 is above 2, though
        // neither side alone exceeds the limit. In row 2 the break at the end of the original
        // opens an empty third line, which counts.
        QTest::newRow("line counts: three-line translation, two-line and one")
            << Lines{testLine(0, 1000, "", "一\n二\n三"), testLine(0, 1000, "one", "一\n二"),
                     testLine(0, 1000, "a\nb\n", "")}
            << QByteArray(R"({"LinesExceed":{"enabled":true,"limit":2},"TranslationLinesExceed":{"enabled":true,"limit":2},
                              "OriginalLinesExceed":{"enabled":true,"limit":2}})")
            << kEnZh
            << Hits{{"LinesExceed", {0, 1, 2}}, {"TranslationLinesExceed", {0}}, {"OriginalLinesExceed", {2}}};

        // With the code left out, row 0 has five characters on each side, equal to the limit and
        // so no hit; the sixth character of row 1 makes it one.
        QTest::newRow("lengths: style codes do not count")
            << Lines{testLine(0, 1000, "{\\an8}Hello", "{\\an8}Hello"), testLine(0, 1000, "Hello!", "Hello!")}
            << QByteArray(R"({"TranslationExceed":{"enabled":true,"limit":5},"OriginalExceed":{"enabled":true,"limit":5}})")
            << pair(Common::English, Common::English)
            << Hits{{"TranslationExceed", {1}}, {"OriginalExceed", {1}}};

        // A literal bracket read from "&lt;i&gt;" carries a word joiner, which
        // the viewer never sees: 17 characters here, not 19.
        const QString literal = QStringLiteral("write <") + QChar(0x2060) + QStringLiteral("i>here<") + QChar(0x2060)
                                + QStringLiteral("/i>");
        // The added mark brings row 1 to 18 characters, one above the limit. Both rows last 1000
        // ms, so the characters per second equal the length and the same limit of 17 tests both
        // checks.
        QTest::newRow("lengths and speed: marks of literal brackets do not count")
            << Lines{testLine(0, 1000, "x", literal), testLine(0, 1000, "x", literal + QLatin1Char('!'))}
            << QByteArray(R"({"TranslationExceed":{"enabled":true,"limit":17},
                              "TranslationWordSpeedExceed":{"enabled":true,"limit":17}})")
            << pair(Common::English, Common::English)
            << Hits{{"TranslationExceed", {1}}, {"TranslationWordSpeedExceed", {1}}};

        // Five characters are above the limit of 4, while four only reach it.
        QTest::newRow("Chinese counting, one per character")
            << Lines{testLine(0, 1000, "x", "一二三四五"), testLine(0, 1000, "x", "一二三四")}
            << QByteArray(R"({"TranslationExceed":{"enabled":true,"limit":4}})")
            << kEnZh << Hits{{"TranslationExceed", {0}}};

        // Row 0's translation has four letters on two lines, below 5, and its line "ab" is shorter
        // than 3; its longest original line has 7 letters, above 6. In row 1 the break after "x"
        // opens an empty second line, which makes the original multi-line and gives it a line
        // shorter than 1. Row 2 is a single empty line, so it is too short as a line but not
        // multi-line.
        QTest::newRow("less but multi lines and line lengths, empty last line")
            << Lines{testLine(0, 1000, "abc\nabcdefg", "ab\ncd"), testLine(0, 1000, "x\n", "abcdefgh"),
                     testLine(0, 1000, "", "")}
            << QByteArray(R"({"TranslationLessButHasMultiLines":{"enabled":true,"limit":5},
                              "OriginalLessButnHasMultilines":{"enabled":true,"limit":5},
                              "TranslationHasLineLess":{"enabled":true,"limit":3},
                              "TranslationHasLineExceed":{"enabled":true,"limit":5},
                              "OriginalHasLineLess":{"enabled":true,"limit":1},
                              "OriginalLongestLineExceed":{"enabled":true,"limit":6}})")
            << pair(Common::English, Common::English)
            << Hits{{"TranslationLessButHasMultiLines", {0}}, {"OriginalLessButnHasMultilines", {1}},
                    {"TranslationHasLineLess", {0, 2}}, {"TranslationHasLineExceed", {1}},
                    {"OriginalHasLineLess", {1, 2}}, {"OriginalLongestLineExceed", {0}}};

        // Row 0 has 12 letters in 1999 ms: 12 * 1000 / 1999 gives 6, below 7 and above 5. Cutting
        // the duration to one whole second first would give 12 and lose the first hit. Rows 1 and
        // 2 last 0 and -5 ms and are skipped, whereas row 3 has a real duration and no text, so
        // its speed of 0 is below both lower limits.
        QTest::newRow("speed truncated, skipped at zero duration")
            << Lines{testLine(0, 1999, "", "abcdefghijkl"), testLine(0, 0, "", ""), testLine(10, 5, "", "x"),
                     testLine(0, 1000, "", "")}
            << QByteArray(R"({"TranslationWordSpeedLess":{"enabled":true,"limit":7},
                              "TranslationWordSpeedExceed":{"enabled":true,"limit":5},
                              "OriginalWordSpeedLess":{"enabled":true,"limit":6},
                              "OriginalWordSpeedExceed":{"enabled":true,"limit":6}})")
            << pair(Common::English, Common::English)
            << Hits{{"TranslationWordSpeedLess", {0, 3}}, {"TranslationWordSpeedExceed", {0}},
                    {"OriginalWordSpeedLess", {0, 3}}};

        // Placeholder words count as empty only when they make up the whole text in a known form.
        // Digits may touch the time-line words, as in rows 3 and 5, but a space before them in row
        // 4, a digit after the subtitle word in row 6 or the word repeated on two lines in row 7
        // makes it real text.
        QTest::newRow("empty: codes, blanks, placeholders")
            << Lines{testLine(0, 1, "x", "{\\an8}"), testLine(0, 1, "x", "  "), testLine(0, 1, "x", ""),
                     testLine(0, 1, "x", "时间轴12"), testLine(0, 1, "x", "时间轴 12"),
                     testLine(0, 1, "x", "12空白时间轴"), testLine(0, 1, "x", "字幕1"),
                     testLine(0, 1, "x", "字幕\n字幕"), testLine(0, 1, "", "字幕")}
            << QByteArray(R"({"TranslationEmpty":{"enabled":true},"OriginalEmpty":{"enabled":true}})")
            << kEnZh << Hits{{"TranslationEmpty", {0, 1, 2, 3, 5, 8}}, {"OriginalEmpty", {8}}};

        // The text needs at least one capital and no small letter. Row 2 has no letters at all and
        // is no hit, while the single A in row 3 is enough, since Chinese characters have no case.
        QTest::newRow("all capitals")
            << Lines{testLine(0, 1, "", "HELLO WORLD!"), testLine(0, 1, "", "HELLO world!"),
                     testLine(0, 1, "", "12, 34."), testLine(0, 1, "", "中文A")}
            << QByteArray(R"({"TranslationAllUpperCase":{"enabled":true}})") << kEnZh
            << Hits{{"TranslationAllUpperCase", {0, 3}}};

        // Row 2 hits nothing because its tags are taken out before the search. The curly quotes in
        // row 3 count for the Chinese check and not for the Latin one.
        QTest::newRow("punctuation: tags removed, curly quotes are Chinese")
            << Lines{testLine(0, 1, "", "It's done."), testLine(0, 1, "", "你好，世界"),
                     testLine(0, 1, "", "<i>hello</i>"), testLine(0, 1, "", "\u201Chi\u201D")}
            << QByteArray(R"({"TranslationContainChPunc":{"enabled":true},"TranslationContainLatinPunc":{"enabled":true}})")
            << kEnZh << Hits{{"TranslationContainChPunc", {1, 3}}, {"TranslationContainLatinPunc", {0}}};

        // The longest run has to equal the count, not just reach it: row 1 has three spaces and is
        // no hit, while row 3 has runs of one and two and is. Wide spaces after a line break count
        // in row 4, but the same run at the very start of the text in row 5 does not.
        QTest::newRow("space runs: the longest run counts")
            << Lines{testLine(0, 1, "", "a  b"), testLine(0, 1, "", "a   b"), testLine(0, 1, "", "a b"),
                     testLine(0, 1, "", "a b  c"), testLine(0, 1, "", "一\n\u3000\u3000二"),
                     testLine(0, 1, "", "\u3000\u3000二")}
            << QByteArray(R"({"TranslationContainLatinSpace":{"enabled":true,"count":2},
                              "TranslationContainChSpace":{"enabled":true,"count":2}})")
            << kEnZh << Hits{{"TranslationContainLatinSpace", {0, 3}}, {"TranslationContainChSpace", {4}}};

        // The second text also holds a single space, but its longest run is 2, so with a count of
        // 1 it is no hit.
        QTest::newRow("single spaces with N = 1")
            << Lines{testLine(0, 1, "", "a b c"), testLine(0, 1, "", "a b  c"), testLine(0, 1, "", "abc")}
            << QByteArray(R"({"TranslationContainLatinSpace":{"enabled":true,"count":1}})") << kEnZh
            << Hits{{"TranslationContainLatinSpace", {0}}};

        // Row 4 has "foo" at the start of its second line, which is no start, yet it is an end
        // because that line is the last. Row 3 is the reverse: "foo" opens the first line, and the
        // last line is just "y". Row 2 fails everywhere, as "BAR" differs from "Bar" in case.
        QTest::newRow("contents: case-sensitive, first line starts, last line ends")
            << Lines{testLine(0, 1, "", "a foo b"), testLine(0, 1, "", "xBar"), testLine(0, 1, "", "BAR"),
                     testLine(0, 1, "", "foo x\ny"), testLine(0, 1, "", "y\nfoo")}
            << QByteArray(R"({"TranslationContainsCustomizedContents":{"enabled":true,"contents":["foo","Bar"]},
                              "TranslationStartsWithCustomizedContents":{"enabled":true,"contents":["foo","Bar"]},
                              "TranslationEndsWithCustomizedContents":{"enabled":true,"contents":["foo","Bar"]}})")
            << kEnZh
            << Hits{{"TranslationContainsCustomizedContents", {0, 1, 3, 4}},
                    {"TranslationStartsWithCustomizedContents", {3}},
                    {"TranslationEndsWithCustomizedContents", {1, 4}}};

        // Every text contains the empty string, even the empty original of row 1, and an empty
        // entry is not dropped from the list.
        QTest::newRow("an empty entry hits every row")
            << Lines{testLine(0, 1, "b", "a"), testLine(0, 1, "", "")}
            << QByteArray(R"({"OriginalContainsCustomizedContents":{"enabled":true,"contents":[""]}})") << kEnZh
            << Hits{{"OriginalContainsCustomizedContents", {0, 1}}};

        QTest::newRow("misplaced: Chinese and Japanese report nothing")
            << Lines{testLine(0, 1, "你好", "hello")}
            << QByteArray(R"({"TextMisplaced":{"enabled":true}})") << pair(Common::Chinese, Common::Japanese) << Hits{};
        QTest::newRow("misplaced: no translation language reports nothing")
            << Lines{testLine(0, 1, "你好", "hello")}
            << QByteArray(R"({"TextMisplaced":{"enabled":true}})") << pair(Common::English, -1) << Hits{};
        // Row 0 has each text on the side of its language. Row 1 has them swapped and is reported
        // once, by row, not once for each side.
        QTest::newRow("misplaced: Chinese in the English original")
            << Lines{testLine(0, 1, "hello", "你好"), testLine(0, 1, "你好", "hello")}
            << QByteArray(R"({"TextMisplaced":{"enabled":true}})") << kEnZh << Hits{{"TextMisplaced", {1}}};

        // The row starts at 5 and ends at 1, so it would be a hit if the check were on.
        QTest::newRow("a check that is off finds nothing")
            << Lines{testLine(5, 1, "", "")} << QByteArray(R"({"StartTimeLater":{"enabled":false}})") << kEnZh
            << Hits{};
    }

    void checks()
    {
        QFETCH(Lines, lines);
        QFETCH(QByteArray, settings);
        QFETCH(SubCtx::SubtitleTranslation, languages);
        QFETCH(Hits, expected);
        QCOMPARE(hitsOf(lines, settings, languages), expected);
    }

    // All checks on at once: the same hits as one by one, grouped by check
    // in table order, rows ascending. Over several chunks the run is split
    // between threads; the rows on either side of each chunk's edge overlap
    // in time, so a chunk that did not read the row above its first would
    // lose a hit.
    void allAtOnce_data()
    {
        QTest::addColumn<int>("blocks");
        QTest::addColumn<SubCtx::SubtitleTranslation>("languages");
        QTest::newRow("four lines, no pair") << 1 << SubCtx::SubtitleTranslation();
        // A block adds four rows. A kChunkRows of 1000, for example, would give 3004 / 4 = 751
        // blocks, that is 3004 rows: three full chunks and four rows in a fourth.
        QTest::newRow("three chunks and a part") << (3 * Table::kChunkRows + 4) / 4 << kEnZh;
    }

    void allAtOnce()
    {
        QFETCH(int, blocks);
        QFETCH(SubCtx::SubtitleTranslation, languages);
        Lines lines;
        for (int block = 0; block < blocks; ++block) {
            const int at = block * 5000;
            // Blocks start 5000 ms apart but their last row ends at 8000, so the first row of the
            // next block overlaps it. Inside a block rows 1 and 2 overlap the row above and row 3
            // does not, so the edge test below holds only while no chunk starts on the fourth row
            // of a block. The zero and negative durations, codes, placeholder and wide spaces give
            // many different checks something to find.
            lines << testLine(at, at + 6000, "你好。", "HELLO, WORLD!  X") << testLine(at + 5000, at + 5000, "a\nb\nc", "")
                  << testLine(at + 4000, at + 8000, "It's", "{\\an8}时间轴1")
                  << testLine(at + 9000, at + 8000, "", "一\u3000\u3000二");
        }
        Table::Settings settings = Table::defaults();
        settings.enabled.fill(true);
        // Positions 33 to 38 are the last six checks, which get a contents list here. Row 0's
        // translation starts with "H" and row 1's original ends with "c". Inserting or moving
        // checks in the table means changing these numbers.
        for (int i = 33; i < 39; ++i)
            settings.parameters[i].contents = QStringList{QStringLiteral("H"), QStringLiteral("c")};
        Table::Input input;
        input.dialogs = lines;
        input.pair = languages;
        const QVector<Table::Hit> all = Table::run(input, settings);
        QVector<Table::Hit> oneByOne;
        for (int check = 0; check < Table::count(); ++check)
            for (int row : Table::runOne(input, check, settings.parameters.at(check)))
                oneByOne.append({check, row});
        QCOMPARE(all.size(), oneByOne.size());
        // Guards against two empty results that would agree with each other: each block has to
        // bring more than 20 hits on average.
        QVERIFY(all.size() > 20 * blocks);
        for (int i = 0; i < all.size(); ++i) {
            QCOMPARE(all.at(i).check, oneByOne.at(i).check);
            QCOMPARE(all.at(i).row, oneByOne.at(i).row);
            // The comparison with the single runs would not notice rows that are out of order in
            // both, so the order is tested on its own. The strict comparison also rules out a row
            // reported twice for one check.
            if (i > 0 && all.at(i).check == all.at(i - 1).check)
                QVERIFY(all.at(i).row > all.at(i - 1).row);
            if (i > 0)
                QVERIFY(all.at(i).check >= all.at(i - 1).check);
        }
        const QList<int> overlaps = Table::runOne(input, Table::indexOfKey(QStringLiteral("TimeOverlapped")), {});
        // Starts at the second chunk, as row 0 has no row above it to overlap.
        for (int edge = Table::kChunkRows; edge < lines.size(); edge += Table::kChunkRows)
            QVERIFY2(overlaps.contains(edge), qPrintable(QString::number(edge)));
    }

    void settings_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<int>("value");
        QTest::addColumn<QStringList>("contents");

        // A missing number reads as 0, and the lower bound of the count then lifts it to 1.
        QTest::newRow("count missing is raised to 1")
            << QByteArray(R"({"OriginalContainLatinSpace":{"enabled":true}})") << "OriginalContainLatinSpace" << true << 1
            << QStringList();
        QTest::newRow("count above the range is lowered to 99")
            << QByteArray(R"({"OriginalContainLatinSpace":{"enabled":true,"count":500}})") << "OriginalContainLatinSpace"
            << true << 99 << QStringList();
        QTest::newRow("limit above the range is lowered to 999")
            << QByteArray(R"({"TranslationExceed":{"enabled":true,"limit":5000}})") << "TranslationExceed" << true << 999
            << QStringList();
        // The value is neither cut to 5 nor rounded: it reads as if missing and ends at the
        // minimum of 1. The default of 18 does not return, because the check's object is present.
        QTest::newRow("a fraction is no whole number")
            << QByteArray(R"({"TranslationExceed":{"enabled":true,"limit":5.5}})") << "TranslationExceed" << true << 1
            << QStringList();
        // Unlike a limit or a count, a time may be 0, so nothing raises it.
        QTest::newRow("time missing reads as 0")
            << QByteArray(R"({"DurationGreater":{"enabled":true}})") << "DurationGreater" << true << 0 << QStringList();
        QTest::newRow("contents not an array empties the list")
            << QByteArray(R"({"OriginalEndsWithCustomizedContents":{"enabled":true,"contents":"abc"}})")
            << "OriginalEndsWithCustomizedContents" << true << 0 << QStringList();
        // The number 3 keeps its place as an empty string, and the blanks around "b" are not
        // trimmed. The missing "enabled" member reads as false.
        QTest::newRow("a non-string entry becomes empty")
            << QByteArray(R"({"OriginalEndsWithCustomizedContents":{"contents":["a",3," b "]}})")
            << "OriginalEndsWithCustomizedContents" << false << 0 << QStringList{"a", "", " b "};
        // The member exists, so it is applied as an object without members, and "enabled" reads as
        // false. The unknown key is passed over without disturbing the rest.
        QTest::newRow("a member that is no object switches the check off")
            << QByteArray(R"({"ZeroDuration":7,"Unknown":{"enabled":true}})") << "ZeroDuration" << false << 0
            << QStringList();
        // Only an absent key leaves the default of 18 alone; an object without a limit would end
        // at 1, as in the rows above.
        QTest::newRow("a key that is absent keeps the default")
            << QByteArray(R"({})") << "TranslationExceed" << false << 18 << QStringList();
    }

    void settings()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, key);
        QFETCH(bool, enabled);
        QFETCH(int, value);
        QFETCH(QStringList, contents);
        Table::Settings settings = Table::defaults();
        Table::applyJson(QJsonDocument::fromJson(json).object(), settings);
        const int index = Table::indexOfKey(key);
        QCOMPARE(settings.enabled.at(index), enabled);
        QCOMPARE(settings.parameters.at(index).value, value);
        QCOMPARE(settings.parameters.at(index).contents, contents);

        // What is written reads back the same.
        Table::Settings again = Table::defaults();
        Table::applyJson(Table::toJson(settings), again);
        QCOMPARE(again.enabled, settings.enabled);
        for (int i = 0; i < Table::count(); ++i) {
            QCOMPARE(again.parameters.at(i).value, settings.parameters.at(i).value);
            QCOMPARE(again.parameters.at(i).contents, settings.parameters.at(i).contents);
        }
    }

    void writtenMembers()
    {
        const QJsonObject json = Table::toJson(Table::defaults());
        // Every check is written, switched off or not.
        QCOMPARE(json.size(), 39);
        // A check without a parameter writes its switch and nothing else; the others add one
        // member whose name depends on the check: time, limit, count or contents. A missing number
        // would read as 0 and fail the comparisons below.
        QCOMPARE(json.value("StartTimeLater").toObject().keys(), QStringList{"enabled"});
        QCOMPARE(json.value("DurationLess").toObject().value("time").toInt(), 500);
        QCOMPARE(json.value("OriginalExceed").toObject().value("limit").toInt(), 80);
        QCOMPARE(json.value("TranslationContainChSpace").toObject().value("count").toInt(), 2);
        QVERIFY(json.value("OriginalEndsWithCustomizedContents").toObject().value("contents").isArray());
    }
};

QTEST_GUILESS_MAIN(TestQualityCheckTable)
#include "tst_qualitychecktable.moc"
