/*
 * Reads and writes whole subtitle files through SubtitleFileIO: conversion between four formats, a
 * codec chosen by name, damaged input and writes that fail. A refusal is expected as false with a
 * message, while a file read in part returns true and lists its errors. The tests share one
 * temporary folder, so their file names must not clash. The last test mounts small file systems
 * and skips itself where it can neither do that nor imitate the case.
 */
#include "Subtitle/SubtitleFileIO.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextCodec>
#include <QtTest>
#include <unistd.h>

namespace {

SubCtx::SubtitleData sampleDocument()
{
    SubCtx::SubtitleData document;
    // The comma is there because ASS separates its fields with commas, the last text because it
    // needs a correct encoding. The lines start at 1000, 3000 and 5000 ms and last 1500 ms each.
    const char *const texts[] = {"First line", "Second line, with a comma", "Ünïcödé — 字幕"};
    for (int i = 0; i < 3; ++i) {
        SubCtx::SubtitleDialog line;
        SubCtx::fillDefaultDialogAttributes(line);
        line.start = 1000 + i * 2000;
        line.end = 2500 + i * 2000;
        line.text.original = QString::fromUtf8(texts[i]);
        document.dialogs.append(line);
    }
    return document;
}

// Without a translation language the text stays in one piece, so the Chinese part of the third
// sample line is not split off as a translation.
SubCtx::SubtitleTranslation singleLanguage()
{
    SubCtx::SubtitleTranslation translation;
    translation.originalLanguage = Common::English;
    translation.translationLanguage = Common::NoLanguage;
    return translation;
}

// A small file system of its own for the disk-full and read-only cases;
// empty when this machine does not allow mounting.
QString mountTmpfs(const QString &folder, const QString &options)
{
    QDir().mkpath(folder);
    QProcess mount;
    mount.start("mount", {"-t", "tmpfs", "-o", options, "tmpfs", folder});
    // This also covers a mount program that cannot be started or takes longer than ten seconds.
    if (!mount.waitForFinished(10000) || mount.exitCode() != 0)
        return QString();
    return folder;
}

// The exit code is ignored, since the folder may be an ordinary one that was never mounted.
void unmount(const QString &folder)
{
    QProcess::execute("umount", {folder});
}

} // namespace

class SubtitleFileIOTest : public QObject
{
    Q_OBJECT

private slots:
    void eachFormatAsEachOther_data();
    void eachFormatAsEachOther();
    void namedCodecTheToolkitLacks();
    void hostileFiles_data();
    void hostileFiles();
    void partialReadIsNamed();
    void failedWriteKeepsTheOldFile_data();
    void failedWriteKeepsTheOldFile();

private:
    // Deleted with the test object, so whatever is mounted in it must be unmounted before then.
    QTemporaryDir m_dir;
};

void SubtitleFileIOTest::eachFormatAsEachOther_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    // Four formats give 16 pairs, each format paired with itself included.
    const QStringList suffixes = {"srt", "ass", "vtt", "ttml"};
    for (const QString &from : suffixes)
        for (const QString &to : suffixes)
            QTest::newRow(qPrintable(from + " as " + to)) << from << to;
}

void SubtitleFileIOTest::eachFormatAsEachOther()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    const SubCtx::SubtitleTranslation translation = singleLanguage();
    // The name holds both formats so that rows do not overwrite each other's files. The last
    // suffix decides the type: "doc first.srt.ass.srt" is SRT.
    const QString first = m_dir.filePath("doc first." + from + "." + to + "." + from);
    SubCtx::SubtitleData document = sampleDocument();
    document.type = SubCtx::guessSubtitleType(first);
    QString error;
    QVERIFY2(SubtitleFileIO::writeSubtitle(first, document, translation, &error), qPrintable(error));

    SubtitleFileIO::ReadResult read;
    QVERIFY2(SubtitleFileIO::readSubtitle(first, QString(), &translation, read, &error), qPrintable(error));
    QCOMPARE(read.document.dialogs.size(), 3);

    const QString second = m_dir.filePath("doc second." + from + "." + to + "." + to);
    // Only the type changes, so attributes left by the source format go into the writer of the
    // target format as they are.
    SubCtx::SubtitleData converted = read.document;
    converted.type = SubCtx::guessSubtitleType(second);
    const QByteArray bytes = SubtitleFileIO::subtitleBytes(converted, translation);
    QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
    QVERIFY(SubtitleFileIO::writeBytes(second, bytes, &error));

    SubtitleFileIO::ReadResult again;
    QVERIFY(SubtitleFileIO::readSubtitle(second, QString(), &translation, again, &error));
    QCOMPARE(again.codecName, QString("UTF-8"));
    QCOMPARE(again.document.dialogs.size(), 3);
    // Compared with the sample and not with the first reading, so a loss in either step shows. The
    // times are multiples of 500 ms, which the hundredths of a second in ASS can hold exactly.
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(again.document.dialogs.at(i).start, document.dialogs.at(i).start);
        QCOMPARE(again.document.dialogs.at(i).end, document.dialogs.at(i).end);
        QCOMPARE(again.document.dialogs.at(i).text.original, document.dialogs.at(i).text.original);
    }
}

void SubtitleFileIOTest::namedCodecTheToolkitLacks()
{
    // iconv knows this set, the toolkit does not: the text must still come
    // through, never an empty document standing in for the file.
    const QString path = writeTestFile(m_dir.path(), "cp1125.srt",
                                   "1\n00:00:01,000 --> 00:00:02,000\nplain text\n");
    // A precondition: if the toolkit knew this codec, the reading below would no longer exercise
    // the case meant here.
    QVERIFY(!QTextCodec::codecForName("CP1125"));
    SubtitleFileIO::ReadResult read;
    QString error;
    QVERIFY2(SubtitleFileIO::readSubtitle(path, "CP1125", nullptr, read, &error), qPrintable(error));
    QCOMPARE(read.document.dialogs.size(), 1);

    // A name nobody knows refuses to load and says so.
    SubtitleFileIO::ReadResult refused;
    refused.document.dialogs.append(SubCtx::SubtitleDialog());
    QVERIFY(!SubtitleFileIO::readSubtitle(path, "NO-SUCH-SET", nullptr, refused, &error));
    // The message has to name the set, so that the user can see which choice failed.
    QVERIFY(error.contains("NO-SUCH-SET"));
}

void SubtitleFileIOTest::hostileFiles_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("opens");
    QTest::addColumn<int>("lines");
    QByteArray binary;
    // The factor is odd, so each run of 256 bytes holds every byte value once, zero included. The
    // largest product, about 519 million, fits into int.
    for (int i = 0; i < 65536; ++i)
        binary.append(char((i * 7919) & 0xFF));
    QTest::newRow("binary") << "image.srt" << binary << false << 0;
    // An empty file is a document without lines, not an error.
    QTest::newRow("empty") << "empty.srt" << QByteArray() << true << 0;
    // C3 opens a two-byte sequence that 28 cannot continue, and FF never occurs in UTF-8. The
    // block must be read in spite of both.
    QTest::newRow("invalid utf-8")
        << "bad utf8.srt" << QByteArray("1\n00:00:01,000 --> 00:00:02,000\nabc \xC3\x28 \xFF def\n") << true << 1;
    QTest::newRow("spaces, quotes, leading dash")
        << "-a \"quoted\" 'name' .srt" << QByteArray("1\n00:00:01,000 --> 00:00:02,000\nx\n") << true << 1;
    QTest::newRow("deleted") << "" << QByteArray() << false << 0;
}

void SubtitleFileIOTest::hostileFiles()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(bool, opens);
    QFETCH(int, lines);
    // An empty name creates no file, so the path leads nowhere, as for a file deleted before it is
    // opened.
    const QString path = name.isEmpty() ? m_dir.filePath("deleted.srt") : writeTestFile(m_dir.path(), name, bytes);
    SubtitleFileIO::ReadResult read;
    QString error;
    QCOMPARE(SubtitleFileIO::readSubtitle(path, QString(), nullptr, read, &error), opens);
    if (!opens)
        QVERIFY2(!error.isEmpty(), "a refusal says why");
    else
        QCOMPARE(read.document.dialogs.size(), lines);
}

void SubtitleFileIOTest::partialReadIsNamed()
{
    // The stray closing tag breaks the XML in the third paragraph. The two complete ones before it
    // are kept.
    const QString ttml = writeTestFile(m_dir.path(), "cut.ttml",
                                   "<?xml version=\"1.0\"?>\n<tt xmlns=\"http://www.w3.org/ns/ttml\"><body><div>\n"
                                   "<p begin=\"00:00:01.000\" end=\"00:00:02.000\">one</p>\n"
                                   "<p begin=\"00:00:03.000\" end=\"00:00:04.000\">two</p>\n"
                                   "<p begin=\"00:00:05.000\" end=\"00:00:06.000\">three</b></p>\n");
    SubtitleFileIO::ReadResult read;
    QString error;
    QVERIFY(SubtitleFileIO::readSubtitle(ttml, QString(), nullptr, read, &error));
    QCOMPARE(read.document.dialogs.size(), 2);
    const QString warning = SubtitleFileIO::partialReadWarning(read.errors);
    QVERIFY2(warning.contains("not read"), qPrintable(warning));

    // The first Dialogue line has four of the ten fields its Format line announces.
    const QString ass = writeTestFile(m_dir.path(), "short fields.ass",
                                  "[Script Info]\nScriptType: v4.00+\n\n[Events]\n"
                                  "Format: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text\n"
                                  "Dialogue: 0,0:00:01.00,0:00:02.00,Default\n"
                                  "Dialogue: 0,0:00:03.00,0:00:04.00,Default,,0,0,0,,fine\n");
    QVERIFY(SubtitleFileIO::readSubtitle(ass, QString(), nullptr, read, &error));
    // The same result object is used again, and the exact text shows that no error of the first
    // file is left in it.
    QCOMPARE(SubtitleFileIO::partialReadWarning(read.errors), QString("Events attributes error, please fix!"));
    QVERIFY(SubtitleFileIO::partialReadWarning({}).isEmpty());
}

void SubtitleFileIOTest::failedWriteKeepsTheOldFile_data()
{
    QTest::addColumn<QString>("mountOptions");
    QTest::newRow("disk full") << "size=64k";
    QTest::newRow("read-only") << "ro,size=1m";
}

void SubtitleFileIOTest::failedWriteKeepsTheOldFile()
{
    QFETCH(QString, mountOptions);
    const QString folder = m_dir.filePath("mount " + QString(QTest::currentDataTag()));
    const bool readOnly = mountOptions.startsWith("ro");
    QString path = folder + "/kept.srt";
    QByteArray old = "1\n00:00:01,000 --> 00:00:02,000\nold\n";
    QDir().mkpath(folder);
    // The old file must be in place before writing is barred. A mount hides what the folder held,
    // so the file is written again on the new file system, which only then turns read-only.
    // Without a mount the folder loses its write permission instead, which does not stop root,
    // hence the skip.
    if (readOnly) {
        // Written before the folder becomes read-only.
        writeTestFile(folder, "kept.srt", old);
        if (mountTmpfs(folder, "size=1m").isEmpty()) {
            if (geteuid() == 0)
                QSKIP("no tmpfs mount here and root ignores folder permissions");
            QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        } else {
            writeTestFile(folder, "kept.srt", old);
            QProcess::execute("mount", {"-o", "remount,ro", folder});
        }
    } else {
        if (mountTmpfs(folder, mountOptions).isEmpty())
            QSKIP("no tmpfs mount here for the disk-full case");
        writeTestFile(folder, "kept.srt", old);
    }
    SubCtx::SubtitleData document = sampleDocument();
    // 4003 blocks of about 48 bytes or more make over 190 kB, well beyond the 64 kB of the small
    // file system.
    for (int i = 0; i < 4000; ++i)
        document.dialogs.append(document.dialogs.first());
    QString error;
    const bool written = SubtitleFileIO::writeSubtitle(path, document, singleLanguage(), &error);
    // Results are collected first and checked after the clean-up. A failed check returns at once
    // and would leave the mount or the locked folder behind, which the temporary folder could not
    // delete.
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    const QByteArray after = file.readAll();
    file.close();
    // Hidden files are listed too, so that a leftover temporary file would be found.
    const QStringList left = QDir(folder).entryList(QDir::Files | QDir::Hidden);
    unmount(folder);
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QVERIFY(!written);
    QVERIFY2(error.contains(readOnly ? "read-only" : "full") || error.contains("cannot be written"), qPrintable(error));
    // After a failed write the old content must be there in full, neither cut short nor mixed with
    // new lines.
    QCOMPARE(after, old);
    QCOMPARE(left, QStringList{"kept.srt"});
}

QTEST_MAIN(SubtitleFileIOTest)
#include "tst_subtitlefileio.moc"
