/*
 * Tests three helpers on subtitle rows and word lists: grouping rows whose equal originals have
 * different translations, finding the rows that hold given words, and reading and writing a list
 * of words as a text file. The table-driven tests take a row of input and expected output from a
 * slot with the _data suffix and compare the whole result. The file tests work in a temporary
 * folder that is deleted when its object goes out of scope, so no test depends on what another one
 * left behind.
 */
#include "Check/ConsistencyCheck.h"
#include "Check/WordsFilter.h"
#include "Check/WordsListFile.h"

#include "TestSupport.h"

#include <QTemporaryDir>
#include <QTest>

using Lines = QVector<SubCtx::SubtitleDialog>;
using Groups = QList<QList<int>>;
// Test columns travel through QVariant, which needs the element type known to Qt's meta-type
// system. Groups needs no such line, as Qt registers nested lists of int itself.
Q_DECLARE_METATYPE(Lines)

namespace {

// Original first: the consistency check groups by it.
SubCtx::SubtitleDialog pairLine(const QString &original, const QString &translation)
{
    return testLine(0, 1000, original, translation);
}

} // namespace

class TestCheckTools : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this slot before consistency() and then calls consistency() once for each row
    // added here.
    void consistency_data()
    {
        QTest::addColumn<Lines>("lines");
        QTest::addColumn<Groups>("expected");
        QTest::newRow("two translations") << Lines{pairLine("Hi", "你好"), pairLine("Hi", "嗨")} << Groups{{0, 1}};
        // Rows 0 and 2 share the translation A, so only row 0 stands for it; row 3 brings B, and
        // row 1 has another original.
        QTest::newRow("A, A, B lists the first A and B")
            << Lines{pairLine("Hi", "A"), pairLine("x", "y"), pairLine("Hi", "A"), pairLine("Hi", "B")}
            << Groups{{0, 3}};
        QTest::newRow("codes removed from originals")
            << Lines{pairLine("{\\an8}Hi", "A"), pairLine("Hi ", "B")} << Groups{{0, 1}};
        QTest::newRow("codes kept in translations")
            << Lines{pairLine("Hi", "{\\i1}A"), pairLine("Hi", "A")} << Groups{{0, 1}};
        // The three originals differ in a capital or in the number of inner spaces, so each stands
        // alone and no group reaches two translations.
        QTest::newRow("case and inner spaces count")
            << Lines{pairLine("Hi there", "A"), pairLine("hi there", "B"), pairLine("Hi  there", "C")} << Groups{};
        QTest::newRow("empty originals take part in none")
            << Lines{pairLine("", "A"), pairLine("{\\b1}", "B"), pairLine("  ", "C")} << Groups{};
        // Original b is first seen in row 0 and a in row 1, so the b group comes first although a
        // sorts before it.
        QTest::newRow("groups in the order of their first line")
            << Lines{pairLine("b", "1"), pairLine("a", "1"), pairLine("a", "2"), pairLine("b", "2")}
            << Groups{{0, 3}, {1, 2}};
    }
    void consistency()
    {
        QFETCH(Lines, lines);
        QFETCH(Groups, expected);
        QCOMPARE(ConsistencyCheck::inconsistentGroups(lines), expected);
    }

    void wordsFilter_data()
    {
        QTest::addColumn<QStringList>("words");
        QTest::addColumn<bool>("wholeWord");
        QTest::addColumn<int>("scope");
        QTest::addColumn<QList<int>>("rows");
        // The scope is a set of bits: 1 searches translations, 2 originals, 3 both and 0 neither.
        QTest::newRow("translations, any case") << QStringList{"CAT"} << false << 1 << QList<int>{0, 2};
        QTest::newRow("originals only") << QStringList{"cat"} << false << 2 << QList<int>{1};
        QTest::newRow("both") << QStringList{"cat"} << false << 3 << QList<int>{0, 1, 2};
        QTest::newRow("whole word") << QStringList{"cat"} << true << 1 << QList<int>{0};
        QTest::newRow("no scope keeps no row") << QStringList{"cat"} << false << 0 << QList<int>{};
        // Every text contains the empty string, so without the skip this list would match all four
        // rows.
        QTest::newRow("an empty word is skipped") << QStringList{"", "dog"} << false << 3 << QList<int>{3};
    }
    void wordsFilter()
    {
        QFETCH(QStringList, words);
        QFETCH(bool, wholeWord);
        QFETCH(int, scope);
        QFETCH(QList<int>, rows);
        const Lines lines = {testLine(0, 1, "x", "a cat."), testLine(0, 1, "Cat", "y"), testLine(0, 1, "x", "cats"),
                             testLine(0, 1, "dog", "")};
        QCOMPARE(WordsFilter::matchingRows(lines, words, wholeWord, scope), rows);
    }

    void wordsFile_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("words");
        // The break after the last word starts one more entry, which is why the list ends with an
        // empty string.
        QTest::newRow("CR LF after each word") << QByteArray("one\r\ntwo\r\n") << QStringList{"one", "two", ""};
        QTest::newRow("single LF") << QByteArray("one\ntwo") << QStringList{"one", "two"};
        QTest::newRow("single CR") << QByteArray("one\rtwo") << QStringList{"one", "two"};
        QTest::newRow("blank lines are one break") << QByteArray("one\n\n\r\ntwo") << QStringList{"one", "two"};
        // The length is given because the data holds a zero byte, at which the constructor without
        // a length would stop.
        QTest::newRow("UTF-16 with a mark") << QByteArray("\xff\xfe\x2d\x4e\x0a\x00\x87\x65", 8)
                                            << QStringList{"中", "文"};
    }
    void wordsFile()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, words);
        QTemporaryDir dir;
        const QString path = writeTestFile(dir.path(), "words.txt", bytes);
        QStringList read;
        QString error;
        QVERIFY2(WordsListFile::read(path, read, &error), qPrintable(error));
        QCOMPARE(read, words);
    }

    void wordsFileWrite()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("out.txt");
        QVERIFY(WordsListFile::write(path, {"字幕", "two"}));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Words are joined by CR LF with nothing after the last one, so a written list does not
        // gain an empty entry when it is read again.
        QCOMPARE(file.readAll(), QByteArray("\xe5\xad\x97\xe5\xb9\x95\r\ntwo"));
        QVERIFY(!WordsListFile::write(dir.filePath("no/such/dir.txt"), {"a"}));
        QStringList words;
        QString error;
        QVERIFY(!WordsListFile::read(dir.filePath("missing.txt"), words, &error));
        QVERIFY(!error.isEmpty());
    }
};

// The class uses Q_OBJECT inside a .cpp file, so the moc output has to be included after it.
QTEST_GUILESS_MAIN(TestCheckTools)
#include "tst_checktools.moc"
