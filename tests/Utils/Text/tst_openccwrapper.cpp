/*
 * Checks conversion between Chinese scripts and the life cycle of the converter: open picks a mode
 * and replaces the previous one, and convert gives an empty string while nothing is open. The
 * tests also compare the current directory before and after open, on success and on failure,
 * because it is shared by the whole process and relative paths elsewhere depend on it.
 */
#include "Text/OpenCCWrapper.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TestOpenCCWrapper : public QObject
{
    Q_OBJECT

private slots:
    void convert_data();
    void convert();
    void reopenReplaces();
    void closedGivesEmpty();
    void configFolderBesideProgram();
    void refusedConfiguration();
};

void TestOpenCCWrapper::convert_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("converted");

    QTest::newRow("simplified to traditional") << int(OpenCCWrapper::S2T) << "简体中文字幕" << "簡體中文字幕";
    QTest::newRow("traditional to simplified") << int(OpenCCWrapper::T2S) << "簡體中文字幕" << "简体中文字幕";
    // The two Taiwan modes differ here: this one maps characters and gives 軟件, while the next
    // swaps in the local word 軟體.
    QTest::newRow("Taiwan, characters only") << int(OpenCCWrapper::S2TW) << "软件" << "軟件";
    QTest::newRow("Taiwan with phrases") << int(OpenCCWrapper::S2TWP) << "软件" << "軟體";
    QTest::newRow("Taiwan phrases back") << int(OpenCCWrapper::TW2SP) << "軟體" << "软件";
    QTest::newRow("Latin and markup pass") << int(OpenCCWrapper::S2T) << "{\\b1}ABC 123\n" << "{\\b1}ABC 123\n";
    QTest::newRow("empty text") << int(OpenCCWrapper::S2T) << "" << "";
}

void TestOpenCCWrapper::convert()
{
    QFETCH(int, mode);
    QFETCH(QString, text);
    QFETCH(QString, converted);
    OpenCCWrapper wrapper;
    const QString before = QDir::currentPath();
    QVERIFY(wrapper.open(OpenCCWrapper::Mode(mode)));
    QCOMPARE(QDir::currentPath(), before);
    QCOMPARE(wrapper.convert(text), converted);
}

void TestOpenCCWrapper::reopenReplaces()
{
    OpenCCWrapper wrapper;
    QVERIFY(wrapper.open(OpenCCWrapper::S2T));
    QCOMPARE(wrapper.convert("汉字"), QStringLiteral("漢字"));
    QVERIFY(wrapper.open(OpenCCWrapper::T2S));
    // Simplified text passing unchanged shows that the first converter is gone, since S2T would
    // give 漢字 again.
    QCOMPARE(wrapper.convert("汉字"), QStringLiteral("汉字"));
    QCOMPARE(wrapper.convert("漢字"), QStringLiteral("汉字"));
    wrapper.close();
    // A second close must do no harm.
    wrapper.close();
    QVERIFY(!wrapper.isOpen());
    QCOMPARE(wrapper.convert("漢字"), QString());
}

void TestOpenCCWrapper::closedGivesEmpty()
{
    QTemporaryDir dir;
    // The folder is never created, so there is no configuration to open.
    OpenCCWrapper wrapper(dir.filePath("OpenCC/config"), nullptr);
    const QString before = QDir::currentPath();
    QVERIFY(!wrapper.open(OpenCCWrapper::S2T));
    QCOMPARE(QDir::currentPath(), before);
    QVERIFY(!wrapper.isOpen());
    QCOMPARE(wrapper.convert("简体"), QString());
    QCOMPARE(OpenCCWrapper().convert("简体"), QString());
}

void TestOpenCCWrapper::configFolderBesideProgram()
{
    // A program that ships its own configuration files: OpenCC still finds the
    // dictionaries they name.
    QTemporaryDir dir;
    const QString folder = dir.filePath("OpenCC/config");
    QVERIFY(QDir().mkpath(folder));
    // Just s2t.json is copied, which lets the same folder serve for one mode that opens and one
    // that fails.
    QVERIFY(QFile::copy(OpenCCWrapper::defaultConfigFolder() + "/s2t.json", folder + "/s2t.json"));
    OpenCCWrapper wrapper(folder, nullptr);
    QVERIFY(wrapper.open(OpenCCWrapper::S2T));
    QCOMPARE(wrapper.convert("简体"), QStringLiteral("簡體"));
    QVERIFY(!wrapper.open(OpenCCWrapper::T2S));  // not shipped there
    // A failed open also drops the S2T converter that was working before, rather than leaving it
    // in use.
    QVERIFY(!wrapper.isOpen());
}

void TestOpenCCWrapper::refusedConfiguration()
{
    QTemporaryDir dir;
    QFile file(dir.filePath("t2s.json"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("{ \"name\": \"broken\", ");
    // Closing flushes the cut-off JSON to disk before the wrapper reads it.
    file.close();
    OpenCCWrapper wrapper(dir.path(), nullptr);
    const QString before = QDir::currentPath();
    QVERIFY(!wrapper.open(OpenCCWrapper::T2S));
    QCOMPARE(QDir::currentPath(), before);
    QCOMPARE(wrapper.convert("漢字"), QString());
}

QTEST_GUILESS_MAIN(TestOpenCCWrapper)
#include "tst_openccwrapper.moc"
