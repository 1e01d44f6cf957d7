/*
 * Packs small files with ArchivePacker in temporary folders and looks at what is left on disk
 * afterwards. The packing tests write their inputs, start a packer and read its finished signal,
 * whose first argument is the success flag and whose second is the message. Success is proved by
 * unpacking the archive again with bsdtar; failure comes from an input that is not there, from a
 * missing rar, or from a shell script that FakeArchiver puts ahead of the real bsdtar on PATH.
 * Folders are counted with hidden files included, so a forgotten temporary file also fails a test.
 */
#include "Export/ArchivePacker.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Returns a marker for a file that cannot be opened, so that a missing file is not mistaken for an
// empty one in a comparison.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// A folder first on PATH holding a fake archiver script.
struct FakeArchiver
{
    QTemporaryDir dir;
    // Read while the members are initialised, before the constructor body changes PATH, so the
    // destructor has the true old value to put back.
    QByteArray oldPath = qgetenv("PATH");
    FakeArchiver(const QString &name, const QByteArray &script)
    {
        const QString path = dir.filePath(name);
        writeTestFile(path, "#!/bin/sh\n" + script);
        // The execute bits are added to the permissions the file already has; without them a
        // search of PATH passes over the script.
        QFile::setPermissions(path, QFile::permissions(path) | QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther);
        // The folder goes in front and the old PATH stays behind it, so only the program called
        // name is replaced. The colon is the Unix separator.
        qputenv("PATH", dir.path().toLocal8Bit() + ':' + oldPath);
    }
    // The environment belongs to the whole process, so PATH must be restored for the tests that
    // follow. As a destructor this also runs when a failed check returns early.
    ~FakeArchiver() { qputenv("PATH", oldPath); }
};

} // namespace

class TestArchivePacker : public QObject
{
    Q_OBJECT

private slots:
    void realArchives_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<QString>("baseName");
        QTest::newRow("zip") << int(ArchivePacker::Zip) << QStringLiteral("movie");
        // A base name that starts with a dash gives files such as "-v.EN.srt", which a command
        // line could take for an option.
        QTest::newRow("7z, dash") << int(ArchivePacker::SevenZip) << QStringLiteral("-v");
        QTest::newRow("zip, Chinese") << int(ArchivePacker::Zip) << QStringLiteral("电影");
    }
    // The archive extracts to exactly the exported files, which are gone.
    void realArchives()
    {
        QFETCH(int, format);
        QFETCH(QString, baseName);
        QTemporaryDir out;
        // The third name starts with "@", which bsdtar reads as an archive to merge in unless the
        // name is disguised, as argumentsEndOptions checks.
        const QStringList names = {baseName + ".EN.srt", baseName + ".CN.ass", "@" + baseName + ".srt"};
        QStringList files;
        for (const QString &name : names) {
            files.append(out.filePath(name));
            writeTestFile(files.last(), "content of " + name.toUtf8());
        }
        ArchivePacker packer;
        QSignalSpy finished(&packer, &ArchivePacker::finished);
        // The list is passed twice: first as the files to pack, then as the files to remove once
        // the archive is made.
        QVERIFY(packer.start(ArchivePacker::Format(format), out.path(), baseName, files, files));
        QVERIFY(finished.wait(20000));
        // The message is compared before the flag, so that a failed run prints the packer's own
        // reason and not just false.
        QCOMPARE(finished.at(0).at(1).toString(), QString());
        QCOMPARE(finished.at(0).at(0).toBool(), true);
        for (const QString &file : files)
            QVERIFY(!QFile::exists(file));
        const QString archive = out.filePath(baseName + ArchivePacker::archiveSuffix(ArchivePacker::Format(format)));
        // Only the archive may be left: the three inputs are gone and no temporary file stays.
        QCOMPARE(QDir(out.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
        QTemporaryDir unpacked;
        QProcess tar;
        // bsdtar extracts into its working directory, so an empty folder keeps the unpacked files
        // apart from the packed ones.
        tar.setWorkingDirectory(unpacked.path());
        tar.start(QStringLiteral("bsdtar"), {"-xf", archive});
        QVERIFY(tar.waitForFinished(20000));
        QCOMPARE(tar.exitCode(), 0);
        for (const QString &name : names)
            QCOMPARE(readFile(unpacked.filePath(name)), "content of " + name.toUtf8());
    }

    // A packed file the caller did not name for removal (one that was there
    // before the run) is in the archive and stays beside it.
    void removesOnlyTheNamedFiles()
    {
        QTemporaryDir out;
        const QStringList files = {out.filePath("movie.srt"), out.filePath("movie.EN.srt")};
        for (const QString &file : files)
            writeTestFile(file, "export");
        ArchivePacker packer;
        QSignalSpy finished(&packer, &ArchivePacker::finished);
        // Both files are packed but only movie.EN.srt is named for removal, so movie.srt must
        // remain next to movie.zip.
        QVERIFY(packer.start(ArchivePacker::Zip, out.path(), QStringLiteral("movie"), files, {files.last()}));
        QVERIFY(finished.wait(20000));
        QCOMPARE(finished.at(0).at(0).toBool(), true);
        QCOMPARE(QDir(out.path()).entryList(QDir::Files | QDir::Hidden), (QStringList{"movie.srt", "movie.zip"}));
        QCOMPARE(readFile(files.first()), QByteArray("export"));
    }

    // The in-process zip of a file that went before packing: named, the
    // earlier archive and the other file kept, no temporary file left.
    void zipOfAGoneFileFails()
    {
        QTemporaryDir out;
        writeTestFile(out.filePath("movie.zip"), "earlier archive");
        writeTestFile(out.filePath("movie.srt"), "export");
        ArchivePacker packer;
        QSignalSpy finished(&packer, &ArchivePacker::finished);
        // gone.ass is never written. The start still returns true; the failure arrives through the
        // signal, with the file's name in the message.
        QVERIFY(packer.start(ArchivePacker::Zip, out.path(), QStringLiteral("movie"),
                             {out.filePath("movie.srt"), out.filePath("gone.ass")}, {out.filePath("movie.srt")}));
        QVERIFY(finished.wait(20000));
        QCOMPARE(finished.at(0).at(0).toBool(), false);
        QVERIFY2(finished.at(0).at(1).toString().contains("gone.ass"), qPrintable(finished.at(0).at(1).toString()));
        QCOMPARE(readFile(out.filePath("movie.zip")), QByteArray("earlier archive"));
        QCOMPARE(readFile(out.filePath("movie.srt")), QByteArray("export"));
        QCOMPARE(QDir(out.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);
    }

    void failingArchiver_data()
    {
        // The scripts write to "$4" because the archive name is the fourth argument, in the order
        // that argumentsEndOptions shows for zip: --format, zip, -cvf, name.
        QTest::addColumn<QByteArray>("script");
        QTest::addColumn<QString>("message");
        // Writes half an archive under the name it was given, then fails.
        QTest::newRow("exit 1") << QByteArray("echo half > \"$4\"\nexit 1\n")
                                << QStringLiteral("The archiver failed (exit code 1): nothing was packed.");
        // $$ is the shell's own process id, so the script dies by a signal without an exit code,
        // which has a message of its own.
        QTest::newRow("killed") << QByteArray("echo half > \"$4\"\nkill -9 $$\n")
                                << QStringLiteral("The archiver stopped before it finished: nothing was packed.");
    }
    // An earlier archive stays byte for byte, the exports stay, and no
    // temporary file is left behind (7z: zip is written in-process).
    void failingArchiver()
    {
        QFETCH(QByteArray, script);
        QFETCH(QString, message);
        FakeArchiver fake(QStringLiteral("bsdtar"), script);
        QTemporaryDir out;
        writeTestFile(out.filePath("movie.7z"), "earlier archive");
        const QStringList files = {out.filePath("movie.srt"), out.filePath("movie.ass")};
        for (const QString &file : files)
            writeTestFile(file, "export");
        ArchivePacker packer;
        QSignalSpy finished(&packer, &ArchivePacker::finished);
        QVERIFY(packer.start(ArchivePacker::SevenZip, out.path(), QStringLiteral("movie"), files, files));
        QVERIFY(finished.wait(20000));
        QCOMPARE(finished.at(0).at(0).toBool(), false);
        QCOMPARE(finished.at(0).at(1).toString(), message);
        QCOMPARE(readFile(out.filePath("movie.7z")), QByteArray("earlier archive"));
        for (const QString &file : files)
            QCOMPARE(readFile(file), QByteArray("export"));
        // Three files are the earlier archive and the two exports; the half archive the script
        // wrote must be gone.
        QCOMPARE(QDir(out.path()).entryList(QDir::Files | QDir::Hidden).size(), 3);
        QVERIFY(!packer.isRunning());
    }

    // Options end before the names, so a name like "-v" stays a name.
    void argumentsEndOptions()
    {
        // Only the "@" name gets "./" in front, since "--" ends the options but does not stop
        // bsdtar from treating "@a.srt" as an archive. The archive name stands before "--" because
        // it is the value of -f.
        QCOMPARE(ArchivePacker::arguments(ArchivePacker::Zip, "-x.zip", {"-v.srt", "@a.srt"}),
                 (QStringList{"--format", "zip", "-cvf", "-x.zip", "--", "-v.srt", "./@a.srt"}));
        // For rar the archive name comes after "--", so its leading dash is covered as well.
        QCOMPARE(ArchivePacker::arguments(ArchivePacker::Rar, "-x.rar", {"-v.srt"}),
                 (QStringList{"a", "--", "-x.rar", "-v.srt"}));
    }

    void rarAbsent()
    {
        if (ArchivePacker::archiverAvailable(ArchivePacker::Rar))
            QSKIP("rar is installed here");
        QTemporaryDir out;
        writeTestFile(out.filePath("movie.srt"), "export");
        ArchivePacker packer;
        QSignalSpy finished(&packer, &ArchivePacker::finished);
        // The start returns true although nothing gets packed: the outcome is reported by the
        // signal.
        QVERIFY(packer.start(ArchivePacker::Rar, out.path(), QStringLiteral("movie"), {out.filePath("movie.srt")},
                             {out.filePath("movie.srt")}));
        // There is no wait here, because finished is emitted before start returns; waiting
        // afterwards would miss it and time out.
        QCOMPARE(finished.size(), 1);
        QCOMPARE(finished.at(0).at(1).toString(),
                 QStringLiteral("rar is not installed: the files were exported but not packed."));
        QCOMPARE(readFile(out.filePath("movie.srt")), QByteArray("export"));
        QVERIFY(!QFile::exists(out.filePath("movie.rar")));
    }

    void nothingToPack()
    {
        ArchivePacker packer;
        // With no files the start is refused by its return value, unlike the failures above.
        QVERIFY(!packer.start(ArchivePacker::Zip, QDir::tempPath(), QStringLiteral("x"), {}, {}));
    }
};

QTEST_GUILESS_MAIN(TestArchivePacker)
#include "tst_archivepacker.moc"
