/*
 * Checks the CSV text written for a document, and that CSV input is refused. Each data row gives
 * parallel lists of originals and translations, from which a document is built, written and
 * compared both in memory and after a trip through a UTF-8 file. The refusal test starts from
 * values that differ from the defaults, so that a parser touching its arguments would be noticed.
 */
#include "FormatTestFiles.h"
#include "Subtitle/CsvParser.h"

using namespace FormatTestFiles;

class TestCsvParser : public QObject
{
    Q_OBJECT

private slots:
    void output_data();
    void output();
    void readingIsRefused();

private:
    QTemporaryDir m_dir;
};

void TestCsvParser::output_data()
{
    QTest::addColumn<QStringList>("originals");
    QTest::addColumn<QStringList>("translations");
    QTest::addColumn<QString>("csv");

    // A quote inside a field is doubled and the field itself is quoted, which makes three in a row
    // on each side. An empty translation still gets its quoted field.
    QTest::newRow("quoted word, no translation")
        << QStringList{"\"word\""} << QStringList{""} << "\"\"\"word\"\"\",\"\"";
    QTest::newRow("two rows, nothing after the last")
        << QStringList{"a", "b"} << QStringList{"x", "y"} << "\"a\",\"x\"\r\n\"b\",\"y\"";
    QTest::newRow("line break stays inside the field")
        << QStringList{"one\ntwo"} << QStringList{"eins, zwei"} << "\"one\ntwo\",\"eins, zwei\"";
    QTest::newRow("non-ASCII text") << QStringList{"caf\u00e9"} << QStringList{"\u5496\u5561"}
                                    << "\"caf\u00e9\",\"\u5496\u5561\"";
    QTest::newRow("no lines") << QStringList{} << QStringList{} << "";
}

void TestCsvParser::output()
{
    QFETCH(QStringList, originals);
    QFETCH(QStringList, translations);
    QFETCH(QString, csv);

    SubCtx::SubtitleData document;
    for (int i = 0; i < originals.size(); ++i) {
        SubCtx::SubtitleDialog dialog;
        dialog.start = 1000 * i;
        // The translation comes first in this initialiser, while the CSV row puts the original
        // first.
        dialog.text = {translations.at(i), originals.at(i)};
        document.dialogs.append(dialog);
    }
    CsvParser parser;
    QCOMPARE(parser.type(), SubCtx::Csv);
    // The old content must be replaced, not appended to, even when there are no lines and the
    // result is empty.
    QString written = QStringLiteral("stale");
    parser.output(document, written);
    QCOMPARE(written, csv);
    // The text survives a file written as UTF-8.
    QCOMPARE(writeAndRead(m_dir, QStringLiteral("out.csv"), written.toUtf8()), csv);
}

void TestCsvParser::readingIsRefused()
{
    CsvParser parser;
    SubCtx::SubtitleData document;
    document.type = SubCtx::Vtt;
    const QString text = writeAndRead(m_dir, QStringLiteral("in.csv"), "\"a\",\"b\"\r\n");
    QVERIFY(!parser.parse(text, document));
    QCOMPARE(document.type, int(SubCtx::Vtt));
    QVERIFY(document.dialogs.isEmpty());
    // With one entry in the list beforehand, both clearing it and adding to it would show.
    QList<SubCtx::SubtitleDialog> dialogs{SubCtx::SubtitleDialog()};
    QVERIFY(!parser.parseDialogs(text, dialogs));
    QCOMPARE(dialogs.size(), 1);
}

QTEST_GUILESS_MAIN(TestCsvParser)
#include "tst_csvparser.moc"
