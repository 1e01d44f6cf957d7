/*
 * Checks the two string builders of CloudTermBaseFiles: the path where the copy of a term base is
 * stored, and the JavaScript literal that carries a text. Qt Test runs a slot once for each row of
 * the _data slot with the same name, so the rows hold input and expected result. The path test
 * goes on to create the file, and the literal test decodes the literal again.
 */
#include "TermBase/CloudTermBaseFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QtTest>

class TestCloudTermBaseFiles : public QObject
{
    Q_OBJECT

private slots:
    void copyStaysInsideTheFolder_data();
    void copyStaysInsideTheFolder();
    void literalReadsBackExactly_data();
    void literalReadsBackExactly();
};

void TestCloudTermBaseFiles::copyStaysInsideTheFolder_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("fileName");

    // The file name is the id that the test passes (5), an underscore, the cleaned name and .tbx.
    QTest::newRow("plain") << QStringLiteral("Medicine 医学") << QStringLiteral("5_Medicine 医学.tbx");
    QTest::newRow("slash") << QStringLiteral("A/B") << QStringLiteral("5_A_B.tbx");
    QTest::newRow("parent and name") << QStringLiteral("../x") << QStringLiteral("5_.._x.tbx");
    QTest::newRow("two dots") << QStringLiteral("..") << QStringLiteral("5__.tbx");
    QTest::newRow("backslash") << QStringLiteral("a\\b") << QStringLiteral("5_a_b.tbx");
    // The explicit length keeps the text behind the NUL; without it fromUtf16 would stop there and
    // the row would test just "a".
    QTest::newRow("NUL") << QString::fromUtf16(u"a\u0000b", 3) << QStringLiteral("5_a_b.tbx");
    QTest::newRow("line break") << QStringLiteral("a\nb") << QStringLiteral("5_a_b.tbx");
    QTest::newRow("empty") << QString() << QStringLiteral("5__.tbx");
    // The cut counts UTF-8 bytes: U+672F takes three, so 66 of them make 198 and a 67th would pass
    // the limit of 200.
    QTest::newRow("very long") << QString(300, QChar(0x672f)) << QStringLiteral("5_") + QString(66, QChar(0x672f)) + ".tbx";
    // A surrogate pair is four bytes; 50 of them are exactly the limit.
    QTest::newRow("long with surrogate pairs") << QString::fromUtf8("\xF0\x9F\x98\x80").repeated(60)
                                               << QStringLiteral("5_") + QString::fromUtf8("\xF0\x9F\x98\x80").repeated(50) + ".tbx";
}

void TestCloudTermBaseFiles::copyStaysInsideTheFolder()
{
    QFETCH(QString, name);
    QFETCH(QString, fileName);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("term_base")));
    const QString path = CloudTermBaseFiles::copyPath(dir.path(), 5, name);
    const QFileInfo info(path);
    QCOMPARE(info.fileName(), fileName);
    QCOMPARE(info.absolutePath(), QDir(dir.path()).filePath(QStringLiteral("term_base")));
    // The name can really be written there.
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(file.errorString()));
    // Folders are listed too, so a separator left in the name would show up as a subfolder.
    QCOMPARE(QDir(dir.filePath(QStringLiteral("term_base"))).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot),
             QStringList{fileName});
}

void TestCloudTermBaseFiles::literalReadsBackExactly_data()
{
    QTest::addColumn<QString>("text");

    QTest::newRow("single quote") << QStringLiteral("it's");
    QTest::newRow("double quote") << QStringLiteral("say \"hi\"");
    QTest::newRow("backslash and escapes") << QStringLiteral("a\\nb \\\" \\u0041");
    QTest::newRow("line breaks") << QStringLiteral("one\ntwo\r\nthree\tfour");
    QTest::newRow("line and paragraph separators") << QString::fromUtf16(u"a\u2028b\u2029c");
    QTest::newRow("script end") << QStringLiteral("</script><b>x</b>");
    QTest::newRow("JSON") << QStringLiteral("{\"orig\":\"l'été\",\"list\":[\"\\\\\"]}");
    QTest::newRow("control characters") << QString::fromUtf16(u"\u0001\u001f\u007f");
}

void TestCloudTermBaseFiles::literalReadsBackExactly()
{
    QFETCH(QString, text);

    const QString literal = CloudTermBaseFiles::javaScriptStringLiteral(text);
    // A raw line break ends a JavaScript string literal, and before ES2019 U+2028 and U+2029 did
    // so too.
    QVERIFY(!literal.contains(QChar(0x2028)) && !literal.contains(QChar(0x2029)) && !literal.contains('\n'));
    // An HTML parser ends a script element at its end tag even inside a string literal, so the two
    // characters must not stay adjacent.
    QVERIFY(!literal.contains(QStringLiteral("</")));
    // Every escape it writes is also JSON's, so a JSON reader reads it back.
    QJsonParseError error;
    // fromJson wants an array or object at the top, hence the brackets around the literal.
    const QJsonDocument document = QJsonDocument::fromJson("[" + literal.toUtf8() + "]", &error);
    QCOMPARE(error.error, QJsonParseError::NoError);
    QCOMPARE(document.array().at(0).toString(), text);
}

QTEST_GUILESS_MAIN(TestCloudTermBaseFiles)
#include "tst_cloudtermbasefiles.moc"
