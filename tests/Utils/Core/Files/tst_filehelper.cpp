/*
 * Exercises FileHelper's reading, writing, naming, classifying, walking and clearing of files,
 * along with TextCodecDetector's readers and FileRevealer. Data-driven tests come in pairs: the
 * function ending in _data fills a table, and the one it is named after runs once per row and
 * fetches the columns by name. Files are built in temporary folders that vanish with the test,
 * except that the screenshot test also works under Common::appDataPath(). A few tests change state
 * of the whole process, namely the current folder, the current revealer and the session bus
 * address. The first two are put back, while the bus address stays, so the D-Bus test comes last.
 */
#include "Core/Common.h"
#include "Core/FileHelper.h"
#include "Core/FileRevealer.h"
#include "Core/TextCodecDetector.h"

#include <QDBusConnection>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCodec>
#include <QThread>
#include <QUrl>

#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Creates the parent folders first, so callers can pass nested names such as "two/deep/c.srt". An
// existing file is truncated, and a short write counts as failure. The file closes on return, so
// the content is there for the next call to read.
bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Keeps the order of the input, which enumFiles() relies on. The paths are compared as text
// without resolving links, so a file reached through a link keeps the link's name, as in
// "sub/elsewhere/c.srt".
QStringList names(const QList<QFileInfo> &infos, const QString &root)
{
    QStringList out;
    for (const QFileInfo &info : infos)
        out << QDir(root).relativeFilePath(info.absoluteFilePath());
    return out;
}

// Notes each request instead of touching the desktop. The answer of showItem() is set by the test,
// which lets it drive both the normal path and the fallback to openFolder().
class RecordingRevealer : public FileRevealer
{
public:
    bool showItem(const QString &fileUrl) override
    {
        shown << fileUrl;
        return fileManagerPresent;
    }
    bool openFolder(const QString &folderPath) override
    {
        opened << folderPath;
        return true;
    }
    // False plays a desktop where nothing answers, and the caller is then expected to go on to
    // openFolder().
    bool fileManagerPresent = true;
    QStringList shown;
    QStringList opened;
};

// Stands in for the desktop's file manager on a private bus.
class FakeFileManager : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.FileManager1")

public:
    // Filled in the service thread and read by the test thread, which may look only after the
    // call's reply has arrived.
    QStringList received;

public slots:
    // The slot's name and parameter types become the D-Bus method and its signature, so changing
    // either makes the revealer's call miss it.
    void ShowItems(const QStringList &uris, const QString &startupId)
    {
        Q_UNUSED(startupId)
        received += uris;
    }
};

} // namespace

// Qt Test runs the private slots in the order of declaration, so a slot added after
// revealOverDBus() would run with the session bus address already changed.
class TestFileHelper : public QObject
{
    Q_OBJECT

private slots:
    void writeAndRead();
    void writeNeverInPlace();
    void readsOnlyRegularFiles_data();
    void readsOnlyRegularFiles();
    void readWithCodec_data();
    void readWithCodec();
    void writeWithCodec_data();
    void writeWithCodec();
    void uniqueFilename_data();
    void uniqueFilename();
    void typeTests_data();
    void typeTests();
    void imageFile();
    void enumFiles();
    void walksEndOnLinkLoops();
    void deepTreeWalks();
    void dirSize();
    void clearDir();
    void clearDirRefusesRelativePaths();
    void removeScreenshotFile_data();
    void removeScreenshotFile();
    void revealChoosesItemOrFolder_data();
    void revealChoosesItemOrFolder();
    void revealOverDBus();
};

void TestFileHelper::writeAndRead()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("data.bin"));

    QVERIFY(!FileHelper::writeToFile(QString(), "x"));
    // A missing parent folder is a failure and is not created on the way; the next check makes
    // sure that not even its first level appeared.
    QVERIFY(!FileHelper::writeToFile(dir.filePath(QStringLiteral("no/such/folder/a.bin")), "x"));
    QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("no"))));

    // The length is explicit because a plain C string would end at the nul: 16 characters, the nul
    // and 8 more make 25 bytes.
    QVERIFY(FileHelper::writeToFile(path, QByteArray("long old content\0with nul", 25)));
    // Three bytes over 25: anything left of the longer content would show in the comparison.
    QVERIFY(FileHelper::writeToFile(path, "new"));
    QCOMPARE(FileHelper::readBytesFromFile(path), QByteArray("new"));
    // A missing file reads as empty bytes, the same as an empty file; only readWholeFile() tells
    // the two apart.
    QCOMPARE(FileHelper::readBytesFromFile(dir.filePath(QStringLiteral("missing"))), QByteArray());
}

// A folder that cannot take the temporary file: the write is refused and the
// old file stays whole, even where the file itself could be written in place.
void TestFileHelper::writeNeverInPlace()
{
    QTemporaryDir dir;
    // QTemporaryDir gives access to its owner alone. Without this the child could not even reach
    // the file, and the refusal would prove nothing about the locked folder.
    QVERIFY(::chmod(QFile::encodeName(dir.path()).constData(), 0755) == 0); // others may enter
    const QString folder = dir.filePath(QStringLiteral("locked"));
    QVERIFY(QDir().mkpath(folder));
    const QString path = folder + QStringLiteral("/subtitle.srt");
    QVERIFY(writeBytes(path, "old content"));
    // Anyone may write the file itself, so an implementation that opened it in place would succeed
    // and be caught.
    QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther
                                            | QFileDevice::WriteOther | QFileDevice::ReadGroup | QFileDevice::WriteGroup));
    // No write permission on the folder: no entry can be created, renamed or removed in it, while
    // the files inside stay reachable.
    QVERIFY(::chmod(QFile::encodeName(folder).constData(), 0555) == 0);
    // Declared after the temporary folder and so run before its destructor, which could not delete
    // the file from a locked folder. It also runs when a check returns early.
    auto restore = qScopeGuard([&] { ::chmod(QFile::encodeName(folder).constData(), 0755); });

    // The superuser passes every permission: the writes run in a child with
    // the rights of an ordinary user.
    const auto attempt = [&](bool withCodec) {
        // The child leaves through _exit(), so it runs no destructors: otherwise it would delete
        // the temporary folder that the parent still uses.
        const pid_t child = ::fork();
        if (child == 0) {
            // The group goes first, since a process that has given up the superuser's id may no
            // longer change its group. Exit code 3 keeps a failure here apart from a refused write
            // (0) and a completed one (1).
            if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
                ::_exit(3);
            const bool written = withCodec ? FileHelper::writeToFileWithCodec(path, QStringLiteral("new"), QString())
                                           : FileHelper::writeToFile(path, "new");
            ::_exit(written ? 1 : 0);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        // A child ended by a signal gives -1, so a crash is not mistaken for a refusal.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    // 0 is the child's code for a refused write, which is the result wanted here.
    QCOMPARE(attempt(false), 0);
    QCOMPARE(FileHelper::readBytesFromFile(path), QByteArray("old content"));
    QCOMPARE(attempt(true), 0);
    QCOMPARE(FileHelper::readBytesFromFile(path), QByteArray("old content"));
}

// "kind" selects what is built at the path, and "message" is a part of the error text that must
// come back.
void TestFileHelper::readsOnlyRegularFiles_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("message");
    QTest::newRow("fifo") << "fifo" << "is not a regular file";
    QTest::newRow("/dev/zero behind a subtitle name") << "zero" << "is not a regular file";
    QTest::newRow("/dev/urandom behind a subtitle name") << "urandom" << "is not a regular file";
    QTest::newRow("folder") << "folder" << "is not a regular file";
    // Nothing is built for this kind; the text joins a plain explanation with the system's own
    // error message.
    QTest::newRow("missing") << "missing" << "cannot be opened: The file or its folder does not exist. (No such file or directory)";
    QTest::newRow("over 512 MB") << "huge" << "is larger than 512 MB";
}

void TestFileHelper::readsOnlyRegularFiles()
{
    QFETCH(QString, kind);
    QFETCH(QString, message);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("movie.srt"));
    if (kind == "fifo") {
        // Opening a FIFO that has no writer normally blocks, so a reader that does not guard
        // against this would hang here instead of failing.
        QVERIFY(::mkfifo(QFile::encodeName(path).constData(), 0644) == 0);
    } else if (kind == "zero" || kind == "urandom") {
        // The name looks like a subtitle and the link leads to an endless device, so the check has
        // to look at the link's target.
        QVERIFY(QFile::link("/dev/" + kind, path));
    } else if (kind == "folder") {
        QVERIFY(QDir().mkpath(path));
    } else if (kind == "huge") {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // One byte past the limit, the smallest size that must be refused.
        QVERIFY(file.resize(FileHelper::MaxReadSize + 1)); // sparse: no space taken
    }

    // Filled beforehand to show that a failed read leaves the caller's buffer as it was.
    QByteArray bytes("untouched");
    QString error;
    QVERIFY(!FileHelper::readWholeFile(path, bytes, &error));
    QCOMPARE(bytes, QByteArray("untouched"));
    QVERIFY2(error.contains(message), qPrintable(error));
    QVERIFY(error.contains(QDir::toNativeSeparators(path)));
    // The shorter call gives no reason, only empty bytes, for the same refusals.
    QCOMPARE(FileHelper::readBytesFromFile(path), QByteArray());

    QString text = QStringLiteral("kept");
    // Cleared before each further call, so that a message left from the call before cannot satisfy
    // the check.
    error.clear();
    // An empty return value signals the failure, and the text passed in must survive it.
    QCOMPARE(TextCodecDetector::fileToString(path, text, &error), QString());
    QCOMPARE(text, QStringLiteral("kept"));
    QVERIFY2(error.contains(message), qPrintable(error));
    error.clear();
    QVERIFY(!TextCodecDetector::fileToStringWithCodec(path, "UTF-8", text, &error));
    QVERIFY2(error.contains(message), qPrintable(error));
}

void TestFileHelper::readWithCodec_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("codec");
    QTest::addColumn<QString>("text");

    const QString chinese = QStringLiteral("中文字幕");
    QTest::newRow("empty name is UTF-8") << chinese.toUtf8() << QString() << chinese;
    QTest::newRow("GBK") << QTextCodec::codecForName("GBK")->fromUnicode(chinese) << "GBK" << chinese;
    // Reading with an unknown codec gives no text at all, while writing falls back to the locale's
    // codec, as writeWithCodec() expects.
    QTest::newRow("unknown codec") << QByteArray("text") << "no-such-codec" << QString();
}

void TestFileHelper::readWithCodec()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, codec);
    QFETCH(QString, text);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("in.txt"));
    QVERIFY(writeBytes(path, bytes));
    QCOMPARE(FileHelper::readFromFile(path, codec), text);
}

// An empty "expected" marks the rows whose bytes depend on the machine's locale; the test works
// them out itself.
void TestFileHelper::writeWithCodec_data()
{
    QTest::addColumn<QString>("codec");
    QTest::addColumn<QByteArray>("expected");

    const QString text = QStringLiteral("Caf\u00e9 \u4e2d\u6587");
    QTest::newRow("UTF-8 gets a mark") << "UTF-8" << QByteArray("\xEF\xBB\xBF") + text.toUtf8();
    QTest::newRow("empty name is UTF-8") << QString() << QByteArray("\xEF\xBB\xBF") + text.toUtf8();
    // utf16() yields the units in the host's byte order, so the row fits a little-endian machine.
    // The text has 7 units, hence 14 bytes after the 2 of the mark.
    QTest::newRow("UTF-16LE gets a mark")
        << "UTF-16LE"
        << QByteArray("\xFF\xFE")
               + QByteArray(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
    QTest::newRow("GBK has no mark") << "GBK" << QTextCodec::codecForName("GBK")->fromUnicode(text);
    // This code page has no Chinese characters. The expected bytes come from the same codec, so
    // they contain the same substitutes as the file.
    QTest::newRow("Latin code page has no mark")
        << "windows-1252" << QTextCodec::codecForName("windows-1252")->fromUnicode(text);
    QTest::newRow("ANSI is the locale's codec") << "ANSI" << QByteArray();
    QTest::newRow("unknown falls back to the locale's codec") << "no-such-codec" << QByteArray();
}

void TestFileHelper::writeWithCodec()
{
    QFETCH(QString, codec);
    QFETCH(QByteArray, expected);
    const QString text = QStringLiteral("Caf\u00e9 \u4e2d\u6587");
    if (expected.isEmpty()) {
        // Through a stream, as the writer does, so the mark follows the same rule.
        QByteArray viaLocale;
        QTextStream stream(&viaLocale);
        stream.setCodec(QTextCodec::codecForLocale());
        // Must be set before any text goes in. It only has an effect with Unicode codecs, so the
        // expected bytes carry a mark in a UTF-8 locale and none in a Latin one.
        stream.setGenerateByteOrderMark(true);
        stream << text;
        // The stream buffers its output; without the flush the array could still be empty when it
        // is copied.
        stream.flush();
        expected = viaLocale;
    }
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("out.txt"));
    QVERIFY(writeBytes(path, "old content that is longer than the new one, to see truncation"));
    QVERIFY(FileHelper::writeToFileWithCodec(path, text, codec));
    QCOMPARE(FileHelper::readBytesFromFile(path), expected);
    QVERIFY(!FileHelper::writeToFileWithCodec(QString(), text, codec));
}

// Names in "existing" that end in a slash are created as folders, the others as files.
void TestFileHelper::uniqueFilename_data()
{
    QTest::addColumn<QStringList>("existing");
    QTest::addColumn<QString>("wanted");
    QTest::addColumn<QString>("result");

    QTest::newRow("free") << QStringList() << "a.srt" << "a.srt";
    QTest::newRow("taken") << QStringList{"a.srt"} << "a.srt" << "a (1).srt";
    QTest::newRow("two taken") << QStringList{"a.srt", "a (1).srt"} << "a.srt" << "a (2).srt";
    // Counting starts at 1 and stops at the first free number, not after the highest one: with 2
    // taken and 1 free, the result is 1.
    QTest::newRow("gap is reused") << QStringList{"a.srt", "a (2).srt"} << "a.srt" << "a (1).srt";
    // Only the part after the last dot counts as the suffix, so the number lands before "gz".
    QTest::newRow("double suffix") << QStringList{"a.tar.gz"} << "a.tar.gz" << "a.tar (1).gz";
    QTest::newRow("no suffix keeps the dot") << QStringList{"notes"} << "notes" << "notes (1).";
    QTest::newRow("a folder counts as taken") << QStringList{"out/"} << "out" << "out (1).";
}

void TestFileHelper::uniqueFilename()
{
    QFETCH(QStringList, existing);
    QFETCH(QString, wanted);
    QFETCH(QString, result);
    QTemporaryDir dir;
    for (const QString &name : existing) {
        if (name.endsWith('/'))
            QVERIFY(QDir(dir.path()).mkpath(name));
        else
            QVERIFY(writeBytes(dir.filePath(name), "x"));
    }
    // The result comes back with native separators, so the expected path is converted too.
    QCOMPARE(FileHelper::ensureUniqueFilename(dir.filePath(wanted)),
             QDir::toNativeSeparators(dir.filePath(result)));
}

// None of these paths is created: the answers must come from the name alone. One letter stands for
// each test that should say yes.
void TestFileHelper::typeTests_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("kinds"); // v a s t b (term base) y (avs) g (gif)

    QTest::newRow("upper-case video") << "/x/CLIP.MP4" << "v";
    QTest::newRow("eac3 is audio") << "/x/track.eac3" << "a";
    // Kinds may overlap: "va" expects both the video and the audio test to accept the same file.
    QTest::newRow("asf is both") << "/x/a.asf" << "va";
    QTest::newRow("smi is video, not subtitle") << "/x/a.smi" << "v";
    QTest::newRow("rt is video") << "/x/a.rt" << "v";
    QTest::newRow("dfxp subtitle") << "/x/a.DFXP" << "s";
    QTest::newRow("vtt subtitle") << "/x/a.vtt" << "s";
    QTest::newRow("txt is text and term base") << "/x/terms.txt" << "tb";
    QTest::newRow("xlsx term base") << "/x/terms.XLSX" << "b";
    QTest::newRow("tbx term base") << "/x/terms.tbx" << "b";
    QTest::newRow("avs") << "/x/s.AVS" << "y";
    QTest::newRow("gif") << "/x/s.gif" << "g";
    QTest::newRow("suffix without dot is not video") << "/x/mp4" << "";
    // Only the last part of the path counts; a suffix in a folder's name must not leak into the
    // answer.
    QTest::newRow("folder named like a suffix") << "/x/.srt/readme" << "";
}

void TestFileHelper::typeTests()
{
    QFETCH(QString, path);
    QFETCH(QString, kinds);
    // Every row checks all seven functions, so a letter missing from "kinds" asserts a no. For
    // "tb" the text and term base tests must accept, and the other five must refuse.
    QCOMPARE(FileHelper::isVideoFile(path), kinds.contains('v'));
    QCOMPARE(FileHelper::isAudioFile(path), kinds.contains('a'));
    QCOMPARE(FileHelper::isSubtitleFile(path), kinds.contains('s'));
    QCOMPARE(FileHelper::isTextFile(path), kinds.contains('t'));
    QCOMPARE(FileHelper::isTermBaseFile(path), kinds.contains('b'));
    QCOMPARE(FileHelper::isAvsFile(path), kinds.contains('y'));
    QCOMPARE(FileHelper::isGifFile(path), kinds.contains('g'));
}

void TestFileHelper::imageFile()
{
    QTemporaryDir dir;
    // A real picture is needed, because the copy without a suffix is recognised by its content.
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::red);
    QVERIFY(image.save(dir.filePath(QStringLiteral("shot.png"))));
    // Without a suffix the content decides.
    QVERIFY(QFile::copy(dir.filePath(QStringLiteral("shot.png")), dir.filePath(QStringLiteral("shot"))));
    QVERIFY(writeBytes(dir.filePath(QStringLiteral("notes.txt")), "plain text"));

    QVERIFY(FileHelper::isImageFile(dir.filePath(QStringLiteral("shot.png"))));
    QVERIFY(FileHelper::isImageFile(dir.filePath(QStringLiteral("shot"))));
    QVERIFY(!FileHelper::isImageFile(dir.filePath(QStringLiteral("notes.txt"))));
}

void TestFileHelper::enumFiles()
{
    QTemporaryDir dir;
    const QString root = dir.path();
    for (const char *name : {"top.srt", "TOP2.SRT", "skip.txt", ".hidden.srt", "one/a.srt", "one/b.ass",
                             "two/deep/c.srt", ".secret/d.srt"})
        QVERIFY(writeBytes(root + '/' + name, "x"));

    // Four of the eight files match. "TOP2.SRT" shows that the pattern ignores case, while
    // ".hidden.srt" and the file in ".secret" are left out as hidden.
    const QStringList srt = names(FileHelper::enumFilesRecursively(root, {"*.srt"}), root);
    QCOMPARE(srt.size(), 4);
    // The top folder's files come before any file of a sub-folder.
    QCOMPARE(QSet<QString>(srt.begin(), srt.begin() + 2), (QSet<QString>{"top.srt", "TOP2.SRT"}));
    // Compared as sets, because the order within a level is not part of the promise.
    QCOMPARE(QSet<QString>(srt.begin() + 2, srt.end()), (QSet<QString>{"one/a.srt", "two/deep/c.srt"}));

    const QStringList all = names(FileHelper::enumFilesRecursively(root, {}), root);
    // An empty pattern list matches everything: eight files less the two hidden ones.
    QCOMPARE(all.size(), 6);
    QVERIFY(!all.contains(".hidden.srt"));
    QVERIFY(!all.contains(".secret/d.srt"));

    QCOMPARE(FileHelper::enumFilesRecursively(root + "/absent", {}).size(), 0);
}

void TestFileHelper::walksEndOnLinkLoops()
{
    QTemporaryDir dir;
    QTemporaryDir outside;
    const QString root = dir.path();
    QVERIFY(writeBytes(root + "/a.srt", "12345"));
    QVERIFY(writeBytes(root + "/sub/b.srt", "1234567"));
    QVERIFY(writeBytes(outside.path() + "/c.srt", "123"));
    // One link back to the top, one to its own folder, one out of the tree.
    QVERIFY(QFile::link(root, root + "/sub/to-top"));
    // A link to its own folder would nest without end ("to-self/to-self/..."), so a walk has to
    // recognise folders it has already visited.
    QVERIFY(QFile::link(root + "/sub", root + "/sub/to-self"));
    QVERIFY(QFile::link(outside.path(), root + "/sub/elsewhere"));

    const QStringList found = names(FileHelper::enumFilesRecursively(root, {"*.srt"}), root);
    // Links to folders are followed, so the outside file is found, but each file is listed once
    // however many ways lead to it.
    QCOMPARE(found.size(), 3);
    QVERIFY(found.contains("a.srt"));
    QVERIFY(found.contains("sub/b.srt"));
    QVERIFY(found.contains("sub/elsewhere/c.srt"));

    // The size walk obeys the same rule: 5 and 7 bytes from the tree and 3 through the outward
    // link, with nothing counted twice.
    QCOMPARE(FileHelper::calDirSize(root), qint64(5 + 7 + 3));
}

// A walk costs in proportion to the entries, not to the depth cubed: a tree
// 1,000 folders deep took half a minute when every folder was resolved to
// its canonical path. The bound leaves a wide margin for a loaded machine.
void TestFileHelper::deepTreeWalks()
{
    QTemporaryDir dir;
    QString folder = dir.path();
    for (int level = 0; level < 1000; ++level) {
        folder += QStringLiteral("/d");
        // Made one level at a time, each parent just before its child. At two characters a level
        // the path grows by 2,000, which stays within the usual Linux limit of 4,096.
        QVERIFY(::mkdir(QFile::encodeName(folder).constData(), 0755) == 0);
    }
    QVERIFY(writeBytes(folder + "/bottom.srt", "12345"));
    QVERIFY(writeBytes(dir.path() + "/top.srt", "12"));

    QElapsedTimer timer;
    timer.start();
    const QList<QFileInfo> found = FileHelper::enumFilesRecursively(dir.path(), {"*.srt"});
    const qint64 size = FileHelper::calDirSize(dir.path());
    // Taken once after both walks, so the bound covers the two together.
    const qint64 elapsed = timer.elapsed();
    QCOMPARE(found.size(), 2);
    // Here the order is fixed, since the two files lie on different levels and the upper one comes
    // first.
    QCOMPARE(found.at(0).fileName(), QStringLiteral("top.srt"));
    QCOMPARE(found.at(1).absoluteFilePath(), folder + "/bottom.srt");
    QCOMPARE(size, qint64(7));
    QVERIFY2(elapsed < 10000, qPrintable(QStringLiteral("%1 ms").arg(elapsed)));
}

void TestFileHelper::dirSize()
{
    QTemporaryDir dir;
    const QString root = dir.path();
    QVERIFY(writeBytes(root + "/a", QByteArray(100, 'a')));
    QVERIFY(writeBytes(root + "/.hidden", QByteArray(20, 'h')));
    QVERIFY(writeBytes(root + "/.cache/b", QByteArray(3, 'b')));
    QVERIFY(writeBytes(root + "/x/y/z/c", QByteArray(7, 'c')));
    // Hidden files and folders count towards the size, unlike in enumFilesRecursively(): 100 + 20
    // + 3 + 7 = 130.
    QCOMPARE(FileHelper::calDirSize(root), qint64(130));
    QCOMPARE(FileHelper::calDirSize(root + "/absent"), qint64(0));
}

void TestFileHelper::clearDir()
{
    QTemporaryDir dir;
    QTemporaryDir outside;
    const QString root = dir.path();
    for (const char *name : {"a.txt", "b.png", ".keepme", "drop/one.txt", "temp/keep.txt", ".hidden/x"})
        QVERIFY(writeBytes(root + '/' + name, "x"));
    QVERIFY(writeBytes(outside.path() + "/precious.txt", "x"));
    QVERIFY(QFile::link(outside.path(), root + "/linked"));

    // The entries to keep are given as full paths, one a folder and one a file.
    FileHelper::clearDir(root, {root + "/temp", root + "/b.png"});

    QStringList left = QDir(root).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                                            QDir::Name);
    // "b.png" and "temp" stay because they were listed, the two hidden entries without being
    // listed. "a.txt", "drop" and "linked" are gone.
    QCOMPARE(left, (QStringList{".hidden", ".keepme", "b.png", "temp"}));
    QVERIFY(QFileInfo::exists(root + "/temp/keep.txt"));
    // A linked folder goes as a link: what it points to is not ours to delete.
    QVERIFY(QFileInfo::exists(outside.path() + "/precious.txt"));
}

void TestFileHelper::clearDirRefusesRelativePaths()
{
    QTemporaryDir dir;
    QVERIFY(writeBytes(dir.filePath("work/a.txt"), "x"));
    QVERIFY(writeBytes(dir.filePath("work/sub/b.txt"), "x"));
    const QString previous = QDir::currentPath();
    // Makes the three paths below lead to real files: if they were resolved against the current
    // folder, "a.txt" or "sub/b.txt" would disappear.
    QVERIFY(QDir::setCurrent(dir.filePath("work")));
    // Declared after the temporary folder, so the process leaves that folder before it is deleted.
    auto back = qScopeGuard([&] { QDir::setCurrent(previous); });
    // clearDir() reports nothing back, so the surviving files are the only evidence that it
    // refused.
    FileHelper::clearDir(QString(), {});
    FileHelper::clearDir(QStringLiteral("."), {});
    FileHelper::clearDir(QStringLiteral("sub"), {});
    QVERIFY(QFileInfo::exists(dir.filePath("work/a.txt")));
    QVERIFY(QFileInfo::exists(dir.filePath("work/sub/b.txt")));
}

// "freed" is the expected return value: true means the name is free for a new shot, even where
// there was nothing to delete. "shotRemoved" says whether an existing file had to go.
void TestFileHelper::removeScreenshotFile_data()
{
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("freed");
    QTest::addColumn<bool>("shotRemoved");

    QTest::newRow("our shot beside others") << "plain" << "watermark_screenshot.jpg" << true << true;
    QTest::newRow("no shot yet") << "noshot" << "watermark_screenshot.jpg" << true << false;
    QTest::newRow("no folder yet") << "nofolder" << "watermark_screenshot.jpg" << true << false;
    QTest::newRow("folder is a link") << "folderlink" << "watermark_screenshot.jpg" << false << false;
    QTest::newRow("folder outside the data folder") << "nested" << "watermark_screenshot.jpg" << false << false;
    QTest::newRow("shot is a link") << "shotlink" << "watermark_screenshot.jpg" << false << false;
    QTest::newRow("shot is a folder") << "shotfolder" << "watermark_screenshot.jpg" << false << false;
    // The path leads to the very file that the first row removes, yet it is refused because only a
    // bare file name is accepted.
    QTest::newRow("a path, not a name") << "plain" << "../screenshot/watermark_screenshot.jpg" << false << false;
    QTest::newRow("parent") << "plain" << ".." << false << false;
}

void TestFileHelper::removeScreenshotFile()
{
    QFETCH(QString, layout);
    QFETCH(QString, name);
    QFETCH(bool, freed);
    QFETCH(bool, shotRemoved);

    const QString data = Common::appDataPath();
    const QString folder = data + QStringLiteral("/screenshot");
    // This folder is shared by all rows and outlives them. An earlier row may have left a link in
    // its place, which removing a folder cannot take away, so the next line deletes the link
    // itself.
    QDir(folder).removeRecursively();
    QFile::remove(folder);
    QVERIFY(QDir().mkpath(data));
    QTemporaryDir elsewhere;
    const QString shot = folder + QStringLiteral("/watermark_screenshot.jpg");
    // Files that are not ours and must stay whatever happens.
    QStringList kept;
    // In both layouts the folder is a link. They differ in its target: another folder below the
    // data path, or one outside it.
    if (layout == QLatin1String("folderlink") || layout == QLatin1String("nested")) {
        const QString target = layout == QLatin1String("nested") ? data + QStringLiteral("/deeper/screenshot")
                                                                 : elsewhere.filePath("shots");
        QVERIFY(writeBytes(target + QStringLiteral("/watermark_screenshot.jpg"), "theirs"));
        QVERIFY(writeBytes(target + QStringLiteral("/holiday.jpg"), "theirs"));
        QVERIFY(QFile::link(target, folder));
        kept << target + QStringLiteral("/watermark_screenshot.jpg") << target + QStringLiteral("/holiday.jpg");
    } else if (layout != QLatin1String("nofolder")) {
        QVERIFY(writeBytes(folder + QStringLiteral("/screenshot.jpg"), "editor background"));
        QVERIFY(writeBytes(folder + QStringLiteral("/stranger.txt"), "someone's"));
        kept << folder + QStringLiteral("/screenshot.jpg") << folder + QStringLiteral("/stranger.txt");
        if (layout == QLatin1String("plain")) {
            QVERIFY(writeBytes(shot, "old shot"));
        } else if (layout == QLatin1String("shotlink")) {
            QVERIFY(writeBytes(elsewhere.filePath("target.jpg"), "theirs"));
            QVERIFY(QFile::link(elsewhere.filePath("target.jpg"), shot));
            kept << elsewhere.filePath("target.jpg");
        } else if (layout == QLatin1String("shotfolder")) {
            // Creating a file below the shot's name turns that name into a folder.
            QVERIFY(writeBytes(shot + QStringLiteral("/inside.txt"), "theirs"));
            kept << shot + QStringLiteral("/inside.txt");
        }
    }
    // exists() follows links and says no for one whose target is gone, so the link itself is asked
    // for as well. Recorded before the call, to tell a spared shot from one that never existed.
    const bool shotThere = QFileInfo(shot).exists() || QFileInfo(shot).isSymLink();

    QCOMPARE(FileHelper::removeScreenshotFile(name), freed);
    for (const QString &path : kept)
        QVERIFY2(QFileInfo::exists(path), qPrintable(path));
    // With "noshot" and "nofolder" neither branch applies: there was no shot to remove or to
    // spare.
    if (shotRemoved)
        QVERIFY(!QFileInfo::exists(shot));
    else if (shotThere)
        QVERIFY(QFileInfo(shot).exists() || QFileInfo(shot).isSymLink());
}

// "shown" and "opened" are relative to the test's folder; an empty one means that the revealer
// must not get that call at all.
void TestFileHelper::revealChoosesItemOrFolder_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<bool>("fileManager");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("opened");

    QTest::newRow("file, file manager present") << "My Films/cut #1.srt" << true << "My Films/cut #1.srt" << "";
    // The item is tried first; after the refusal its containing folder is opened. For a folder, in
    // the next row, the folder itself is opened.
    QTest::newRow("file, no file manager") << "My Films/cut #1.srt" << false << "My Films/cut #1.srt"
                                           << "My Films";
    QTest::newRow("folder, no file manager") << "My Films" << false << "My Films" << "My Films";
    QTest::newRow("missing item") << "absent.srt" << true << "" << "";
}

void TestFileHelper::revealChoosesItemOrFolder()
{
    QFETCH(QString, item);
    QFETCH(bool, fileManager);
    QFETCH(QString, shown);
    QFETCH(QString, opened);

    QTemporaryDir dir;
    // The temporary path may itself pass through a link, so the expected values are built from the
    // resolved one.
    const QString root = QFileInfo(dir.path()).canonicalFilePath();
    QVERIFY(writeBytes(root + "/My Films/cut #1.srt", "x"));

    RecordingRevealer revealer;
    revealer.fileManagerPresent = fileManager;
    // The revealer is a shared pointer-like setting of the process: showInExplorer() has no
    // parameter for it.
    FileRevealer::setCurrent(&revealer);
    // Given through a "." detour, as callers sometimes build paths.
    FileHelper::showInExplorer(root + "/./" + item);
    // Reset before the comparisons, since a failing one returns at once and would leave the
    // setting pointing at a destroyed local object.
    FileRevealer::setCurrent(nullptr);

    // showItem() gets an encoded URL. The "#" has to become "%23", or the rest of the name would
    // read as a fragment: "My%20Films/cut%20%231.srt".
    QCOMPARE(revealer.shown, shown.isEmpty() ? QStringList()
                                             : QStringList{QUrl::fromLocalFile(root + '/' + shown)
                                                               .toString(QUrl::FullyEncoded)});
    // openFolder() gets a plain path, not a URL, and without the "." detour.
    QCOMPARE(revealer.opened, opened.isEmpty() ? QStringList() : QStringList{root + '/' + opened});
    if (!revealer.shown.isEmpty())
        QVERIFY(revealer.shown.first().contains("%20") && !revealer.shown.first().contains(' '));
}

void TestFileHelper::revealOverDBus()
{
    // The desktop revealer, talking to a file manager of our own on a private
    // bus that activates nothing, so no real file manager can start.
    const QString daemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
    if (daemon.isEmpty())
        QSKIP("dbus-daemon is not installed");
    QTemporaryDir dir;
    const QString config = dir.filePath(QStringLiteral("bus.conf"));
    QVERIFY(writeBytes(config, QStringLiteral(
        "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\""
        " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">"
        "<busconfig><type>session</type><listen>unix:dir=%1</listen><auth>EXTERNAL</auth>"
        "<policy context=\"default\"><allow send_destination=\"*\" eavesdrop=\"true\"/>"
        "<allow eavesdrop=\"true\"/><allow own=\"*\"/></policy>"
        "</busconfig>").arg(dir.path()).toUtf8()));
    QProcess bus;
    // Without forking, the daemon stays the direct child that kill() reaches. Its address is
    // printed on standard output, where the test reads it.
    bus.start(daemon, {"--config-file=" + config, "--nofork", "--print-address=1"});
    QVERIFY(bus.waitForStarted(30000));
    // Stops the daemon on every way out, including failed checks, and before the folder that holds
    // its socket is removed.
    const auto stopBus = qScopeGuard([&bus] {
        bus.kill();
        bus.waitForFinished(5000);
    });
    // Keeps events running while it waits, as the process output arrives through them. The printed
    // line also shows that the bus is set up.
    QTRY_VERIFY_WITH_TIMEOUT(bus.canReadLine(), 60000);
    const QString address = QString::fromUtf8(bus.readLine()).trimmed();
    QVERIFY(!address.isEmpty());

    // Before the first use of the session bus, which reads the address once.
    qputenv("DBUS_SESSION_BUS_ADDRESS", address.toUtf8());
    // Opens the shared connection now, while the variable is set; later calls to sessionBus() get
    // this same connection.
    QVERIFY(QDBusConnection::sessionBus().isConnected());

    // Nobody owns the name: the revealer says that no file manager answered.
    QVERIFY(!FileRevealer::current()->showItem(QStringLiteral("file:///tmp/a.srt")));

    // The file manager answers from its own thread, so a call that blocks the test thread until
    // the reply cannot deadlock.
    QThread serviceThread;
    serviceThread.start();
    FakeFileManager fileManager;
    fileManager.moveToThread(&serviceThread);
    // A second connection under its own name, so the request really crosses the bus instead of
    // staying within the session connection.
    QDBusConnection service = QDBusConnection::connectToBus(address, QStringLiteral("fake-file-manager"));
    QVERIFY(service.isConnected());
    // The object is registered before the name is claimed, so whoever sees the name finds the
    // object ready.
    QVERIFY(service.registerObject(QStringLiteral("/org/freedesktop/FileManager1"), &fileManager,
                                   QDBusConnection::ExportAllSlots));
    QVERIFY(service.registerService(QStringLiteral("org.freedesktop.FileManager1")));

    QVERIFY(FileRevealer::current()->showItem(QStringLiteral("file:///tmp/My%20Films/a.srt")));
    // The reply comes after the slot has run, so the list is complete here.
    QCOMPARE(fileManager.received, QStringList{"file:///tmp/My%20Films/a.srt"});

    // Taken off the bus before its thread stops, so no further call is sent to an object whose
    // thread no longer handles events.
    service.unregisterObject(QStringLiteral("/org/freedesktop/FileManager1"));
    service.unregisterService(QStringLiteral("org.freedesktop.FileManager1"));
    QDBusConnection::disconnectFromBus(QStringLiteral("fake-file-manager"));
    serviceThread.quit();
    // A QThread must have finished before it is destroyed, or Qt aborts the program.
    serviceThread.wait();
}

// Without a GUI application: nothing may open the session bus before the
// D-Bus test points it at its private bus.
QTEST_GUILESS_MAIN(TestFileHelper)
#include "tst_filehelper.moc"
