/*
 * Checks the guard that stands between a command line and its output files: prepare() refuses bad
 * outputs or swaps in hidden names, commit() moves the results into place, and discard() or the
 * destructor removes them. The tests write the hidden files themselves in ffmpeg's place, so no
 * encoder runs. Two tests also cover the record of hidden files on disk and point HOME at a
 * temporary folder to keep the real record out of it. The program replaces the C library's sync
 * calls with counting ones, so a test can prove that a job makes none.
 */
#include "Core/Common.h"
#include "Media/FFmpegContext.h"
#include "Media/OutputGuard.h"
#include "Media/OutputGuardRecord.h"

#include "TestSupport.h"

#include <QTemporaryDir>
#include <QtTest>

#include <atomic>

#include <sys/syscall.h>
#include <unistd.h>

namespace {

// Atomic because a sync may come from any thread, Qt's own included.
std::atomic<int> diskSyncs{0};

} // namespace

// Every disk sync of this program, Qt's included, is counted here: this
// program's own definitions come before the C library's.
extern "C" int fsync(int fd)
{
    ++diskSyncs;
    // The kernel is called directly, since calling fsync() here would end up in this very function
    // again.
    return int(::syscall(SYS_fsync, fd));
}

// Code that flushes a file may use either call, so a counter on fsync() alone could miss syncs.
extern "C" int fdatasync(int fd)
{
    ++diskSyncs;
    return int(::syscall(SYS_fdatasync, fd));
}

// The output rules: refusals before anything runs, the hidden name ffmpeg
// writes to, and what commit and discard leave behind.
class TestOutputGuard : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void refusals_data();
    void refusals();
    void temporaryNames_data();
    void temporaryNames();
    void commitAndDiscard();
    void missingOutputFailsCommit();
    void existingOutputKeptUnlessConfirmed();
    void linksFollowedToTheirFile_data();
    void linksFollowedToTheirFile();
    void longNames_data();
    void longNames();
    void staleRecordEntries();
    void jobFilesNeedNoDiskSync();

private:
    // Matches names such as ".out.part-0123abcd.mp4". QDir::Hidden is needed because the leading
    // dot would otherwise keep them out of the list.
    QStringList hiddenFiles() const
    {
        return QDir(m_dir.path()).entryList({QStringLiteral(".*.part-*")}, QDir::Files | QDir::Hidden);
    }

    // Shared by several tests, which keep apart by using different file names. A test that left a
    // hidden file here would make the refusal rows fail.
    QTemporaryDir m_dir;
    QString m_input;
};

void TestOutputGuard::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_input = writeTestFile(m_dir.path(), QStringLiteral("same.mp4"), "input bytes");
    // The two links let the refusal rows reach the input and a foreign file under names that do
    // not resemble them.
    QVERIFY(QFile::link(m_input, m_dir.filePath(QStringLiteral("link.mp4"))));
    writeTestFile(m_dir.path(), QStringLiteral("other.mp4"), "other");
    QVERIFY(QFile::link(m_dir.filePath(QStringLiteral("other.mp4")), m_dir.filePath(QStringLiteral("otherlink.mp4"))));
}

void TestOutputGuard::refusals_data()
{
    QTest::addColumn<QString>("output");
    QTest::addColumn<bool>("allowed");
    QTest::addColumn<QString>("reasonPart");
    // The rows can use the folder's path because initTestCase() runs before any data function.
    const QString dir = m_dir.path();
    QTest::newRow("relative") << "same.mp4" << false << "not an absolute path";
    // ffmpeg would read this name as an option and the next one as a protocol. The demand for an
    // absolute path catches both.
    QTest::newRow("option-like") << "-x.mp4" << false << "not an absolute path";
    QTest::newRow("protocol-like") << "a:b.mp4" << false << "not an absolute path";
    QTest::newRow("same spelling") << dir + "/same.mp4" << false << "is the input";
    QTest::newRow("through ./") << dir + "/./same.mp4" << false << "is the input";
    // Leaves the folder and enters it again by its own name, so the path differs as text but ends
    // at the input.
    QTest::newRow("through ../") << dir + "/../" + QFileInfo(dir).fileName() + "/same.mp4" << false << "is the input";
    QTest::newRow("a link to the input") << dir + "/link.mp4" << false << "is the input";
    QTest::newRow("missing folder") << dir + "/nowhere/out.mp4" << false << "does not exist";
    QTest::newRow("another file, not confirmed") << dir + "/other.mp4" << false << "exists already";
    QTest::newRow("a link to another file, not confirmed") << dir + "/otherlink.mp4" << false << "exists already";
    QTest::newRow("a new file") << dir + "/new.mkv" << true << "";
    // Exists already and still needs no confirmation. It also has to stay as it is in the
    // arguments, since there is nothing to rename afterwards.
    QTest::newRow("null output") << "/dev/null" << true << "";
}

void TestOutputGuard::refusals()
{
    QFETCH(QString, output);
    QFETCH(bool, allowed);
    QFETCH(QString, reasonPart);
    OutputGuard guard;
    QString error;
    // There are two inputs, and the real file is the second. The first is a lavfi source and no
    // file, so a guard that looked at the first "-i" alone would miss the clash.
    const QStringList arguments{"-f", "lavfi", "-i", "testsrc", "-i", m_input, "-c", "copy", "-y", output};
    QCOMPARE(guard.prepare(arguments, &error), allowed);
    if (!allowed) {
        QVERIFY2(error.contains(reasonPart), qPrintable(error));
        QVERIFY(error.contains(output));
        // After a refusal there must be no arguments left that a caller could run by mistake.
        QVERIFY(guard.arguments().isEmpty());
        QVERIFY(hiddenFiles().isEmpty());
        return;
    }
    QVERIFY(error.isEmpty());
    const QStringList run = guard.arguments();
    // Ten arguments go in and the output is the last, so the nine before it must come back
    // unchanged.
    QCOMPARE(run.mid(0, 9), arguments.mid(0, 9));
    if (output == QLatin1String("/dev/null"))
        QCOMPARE(run.last(), output);
    else
        QVERIFY(run.last() != output);
}

void TestOutputGuard::temporaryNames_data()
{
    QTest::addColumn<QString>("output");
    QTest::addColumn<QString>("suffix");
    QTest::newRow("mp4") << "/a/b/movie.mp4" << ".mp4";
    // Only the last suffix counts, and its upper case is kept.
    QTest::newRow("two dots") << "/a/b/movie.part.1.MKV" << ".MKV";
    QTest::newRow("no suffix") << "/a/b/movie" << "";
}

void TestOutputGuard::temporaryNames()
{
    QFETCH(QString, output);
    QFETCH(QString, suffix);
    const QString first = OutputGuard::temporaryPathFor(output);
    const QFileInfo info(first);
    // The hidden file lies in the output's own folder, so moving it into place stays within one
    // file system.
    QCOMPARE(info.absolutePath(), QFileInfo(output).absolutePath());
    QVERIFY(info.fileName().startsWith(QLatin1Char('.')));
    // ffmpeg picks the container from the suffix, so the hidden name must end like the real one.
    QVERIFY(first.endsWith(suffix));
    QVERIFY(first != output);
    // Two calls for the same output give different names, so two runs do not write into one file.
    QVERIFY(OutputGuard::temporaryPathFor(output) != first);
}

void TestOutputGuard::commitAndDiscard()
{
    const QString kept = writeTestFile(m_dir.path(), QStringLiteral("kept.mp4"), "earlier file");
    const QString fresh = m_dir.filePath(QStringLiteral("fresh.mp4"));
    QStringList temporaries;
    {
        // A run that did not end cleanly: the earlier file is untouched.
        OutputGuard guard;
        QString error;
        // The last argument lists the outputs whose replacement is confirmed. Without it the
        // existing file would be refused, as the check further down shows.
        QVERIFY(guard.prepare({"-i", m_input, "-y", kept}, &error, {kept}));
        temporaries << guard.arguments().last();
        writeTestFile(m_dir.path(), QFileInfo(temporaries.last()).fileName(), "partial");
        guard.discard();
        QVERIFY(!QFile::exists(temporaries.last()));
        // A guard can be prepared again after a discard. This time nothing is called at the end,
        // which leaves the cleaning up to the destructor.
        QVERIFY(guard.prepare({"-i", m_input, "-y", kept}, &error, {kept}));
        temporaries << guard.arguments().last();
        writeTestFile(m_dir.path(), QFileInfo(temporaries.last()).fileName(), "partial");
    } // destroyed without commit
    QVERIFY(!QFile::exists(temporaries.last()));
    QFile earlier(kept);
    QVERIFY(earlier.open(QIODevice::ReadOnly));
    QCOMPARE(earlier.readAll(), QByteArray("earlier file"));
    earlier.close();

    OutputGuard guard;
    QString error;
    // One existing, unconfirmed output is enough to refuse the whole command, although the other
    // output is new.
    QVERIFY(!guard.prepare({"-i", m_input, "-y", kept, "-y", fresh}, &error));
    QVERIFY(error.contains(kept));
    QVERIFY(guard.prepare({"-i", m_input, "-y", kept, "-y", fresh}, &error, {kept}));
    // In this list position 3 holds the name for the kept file and position 5 the name for the
    // fresh one; the even positions are the options.
    const QStringList run = guard.arguments();
    writeTestFile(m_dir.path(), QFileInfo(run.at(3)).fileName(), "new kept");
    writeTestFile(m_dir.path(), QFileInfo(run.at(5)).fileName(), "new fresh");
    QVERIFY2(guard.commit(&error), qPrintable(error));
    // Opened anew, because the name now leads to the file that commit() put there.
    QVERIFY(earlier.open(QIODevice::ReadOnly));
    QCOMPARE(earlier.readAll(), QByteArray("new kept"));
    QVERIFY(!QFile::exists(run.at(3)));
    QVERIFY(QFileInfo(fresh).isFile());
}

void TestOutputGuard::missingOutputFailsCommit()
{
    OutputGuard guard;
    QString error;
    const QString output = m_dir.filePath(QStringLiteral("never.mp4"));
    QVERIFY(guard.prepare({"-i", m_input, "-y", output}, &error));
    // Nothing wrote the hidden file, as when a program ends well without any output. commit() must
    // then fail and name the output the caller asked for.
    QVERIFY(!guard.commit(&error));
    QVERIFY(error.contains(output));
    QVERIFY(!QFile::exists(output));
}

namespace {

// The marker text keeps an unreadable file apart from an empty one in a comparison.
QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// A run that writes what ffmpeg would through the guard, then commits.
bool runOnto(const QStringList &arguments, const QStringList &confirmed, const QByteArray &bytes, QString *error)
{
    OutputGuard guard;
    if (!guard.prepare(arguments, error, confirmed))
        return false;
    // Takes the last argument as the hidden name, so this helper suits commands with a single
    // output at the end.
    const QString temporary = guard.arguments().last();
    writeTestFile(temporary, bytes);
    return guard.commit(error);
}

} // namespace

void TestOutputGuard::existingOutputKeptUnlessConfirmed()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString output = writeTestFile(dir.path(), QStringLiteral("user.mp4"), "the user's video");
    QString error;
    QVERIFY(!runOnto({"-f", "lavfi", "-i", "testsrc", "-y", output}, {}, "new", &error));
    QCOMPARE(contents(output), QByteArray("the user's video"));
    // A refused run must leave the user's file as the folder's only entry, with no hidden one
    // beside it.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
    // Confirmed under another spelling of the same file.
    QVERIFY2(runOnto({"-f", "lavfi", "-i", "testsrc", "-y", output}, {dir.path() + "/./user.mp4"}, "new", &error),
             qPrintable(error));
    QCOMPARE(contents(output), QByteArray("new"));
    // Names outputs that exist and would be replaced: none.mp4 is not there yet, and /dev/null
    // exists but loses nothing.
    QCOMPARE(OutputGuard::existingOutputs({"-i", "x", "-y", output, "-y", dir.filePath("none.mp4"), "-y", "/dev/null"}),
             QStringList{output});
}

// The output reached through links: the file the links end at is replaced,
// the links stay links, and the hidden name is beside that file, so another
// file system (a tmpfs against the work disk) costs no failed rename.
void TestOutputGuard::linksFollowedToTheirFile_data()
{
    QTest::addColumn<QString>("otherFileSystem");
    QTest::addColumn<int>("links");
    QTest::addColumn<bool>("relative");
    QTest::newRow("one link, same disk") << QString() << 1 << false;
    QTest::newRow("two links, same disk") << QString() << 2 << false;
    QTest::newRow("two relative links") << QString() << 2 << true;
    QTest::newRow("one link into /dev/shm") << "/dev/shm" << 1 << false;
    QTest::newRow("two links into /dev/shm") << "/dev/shm" << 2 << false;
}

void TestOutputGuard::linksFollowedToTheirFile()
{
    QFETCH(QString, otherFileSystem);
    QFETCH(int, links);
    QFETCH(bool, relative);
    if (!otherFileSystem.isEmpty() && !QFileInfo(otherFileSystem).isWritable())
        QSKIP("no writable tmpfs here");
    QTemporaryDir linkDir;
    QTemporaryDir targetDir(otherFileSystem.isEmpty() ? QDir::tempPath() + "/guard-XXXXXX"
                                                      : otherFileSystem + "/guard-XXXXXX");
    QVERIFY(linkDir.isValid() && targetDir.isValid());
    const QString real = writeTestFile(targetDir.path(), QStringLiteral("real.mp4"), "old");
    QString next = real;
    QStringList chain;
    // Built from the far end: with two links, link2.mp4 points to real.mp4 first, then link1.mp4
    // to link2.mp4. Prepending leaves the link the user would name at the front of the chain.
    for (int i = links; i >= 1; --i) {
        const QString link = linkDir.filePath(QStringLiteral("link%1.mp4").arg(i));
        // Links within the folder can hold a bare name. The last one leads into another folder, so
        // it keeps the full path even in the relative row.
        const QString target = relative && i < links ? QFileInfo(next).fileName() : next;
        QVERIFY(QFile::link(target, link));
        chain.prepend(link);
        next = link;
    }
    const QString output = chain.first();
    QCOMPARE(OutputGuard::resolvedPath(output), real);
    QString error;
    QVERIFY(!runOnto({"-f", "lavfi", "-i", "testsrc", "-y", output}, {}, "new", &error));
    QCOMPARE(contents(real), QByteArray("old"));
    // The confirmation names the link, and it has to hold for the file at the end of the chain.
    QVERIFY2(runOnto({"-f", "lavfi", "-i", "testsrc", "-y", output}, {output}, "new", &error), qPrintable(error));
    QCOMPARE(contents(real), QByteArray("new"));
    for (const QString &link : qAsConst(chain))
        QVERIFY2(QFileInfo(link).isSymLink(), qPrintable(link));
    QCOMPARE(QDir(targetDir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"real.mp4"});
}

// ffmpeg writes a name up to 255 bytes, so the hidden one must fit too, cut
// by whole characters (a cut in the middle of a UTF-8 sequence is no name).
void TestOutputGuard::longNames_data()
{
    // U+5B57 takes three bytes in UTF-8, so 78 of them and ".mp4" make 234 + 4 = 238 bytes. With
    // four-byte characters it is 3 + 62 * 4 + 4 = 255.
    QTest::addColumn<QString>("name");
    QTest::newRow("238 bytes") << QString(78, QChar(0x5b57)) + ".mp4";
    QTest::newRow("244 bytes") << QString(80, QChar(0x5b57)) + ".mp4";
    QTest::newRow("255 bytes") << "ab" + QString(83, QChar(0x5b57)) + ".mp4";
    QTest::newRow("255 bytes, four-byte characters") << "abc" + QString::fromUcs4(U"\U0001F3AC").repeated(62) + ".mp4";
    QTest::newRow("255 bytes, no suffix") << "abc" + QString(84, QChar(0x5b57));
}

void TestOutputGuard::longNames()
{
    QFETCH(QString, name);
    // Makes sure that the row's own name is one the file system accepts, so a failure below is
    // about the hidden name.
    QVERIFY(QFile::encodeName(name).size() <= 255);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString output = dir.filePath(name);
    const QString temporary = OutputGuard::temporaryPathFor(output);
    const QString hidden = QFileInfo(temporary).fileName();
    QVERIFY2(QFile::encodeName(hidden).size() <= 255, qPrintable(hidden));
    QCOMPARE(QFile::decodeName(QFile::encodeName(hidden)), hidden); // whole characters
    const QString suffix = QFileInfo(name).suffix();
    // The suffix must survive the shortening. A name without one has to show the ".part-" mark
    // instead, by which hidden files are recognised.
    QVERIFY2(suffix.isEmpty() ? hidden.contains(".part-") : hidden.endsWith("." + suffix), qPrintable(hidden));
    QString error;
    QVERIFY2(runOnto({"-f", "lavfi", "-i", "testsrc", "-y", output}, {}, "new", &error), qPrintable(error));
    QCOMPARE(contents(output), QByteArray("new"));
}

// Only the hidden files of a program that no longer runs go, and only files
// of the hidden form: an entry naming the user's file removes nothing.
void TestOutputGuard::staleRecordEntries()
{
    QTemporaryDir home;
    QVERIFY(home.isValid());
    // The application data path follows HOME, so the record is written below the temporary folder.
    // The old value is put back at the end for the tests that follow.
    const QByteArray oldHome = qgetenv("HOME");
    qputenv("HOME", QFile::encodeName(home.path()));
    QVERIFY(QDir().mkpath(Common::appDataPath()));
    const QString record = OutputGuardRecord::recordPath();
    // Checked before anything is written, so that the test cannot touch the record in the real
    // home folder.
    QVERIFY(record.startsWith(home.path()));

    const QString output = home.filePath(QStringLiteral("out.mp4"));
    const QString deadHidden = writeTestFile(home.path(), QStringLiteral(".out.part-0123abcd.mp4"), "dead run");
    const QString usersFile = writeTestFile(home.path(), QStringLiteral("keep.mp4"), "the user's");
    // A pid far above any pid_max: that program is not running.
    const QByteArray entries = QStringLiteral("[{\"pid\":99999999,\"start\":1,\"output\":\"%1\",\"hidden\":\"%2\"},"
                                              "{\"pid\":99999999,\"start\":1,\"output\":\"%1\",\"hidden\":\"%3\"}]")
                                   .arg(output, deadHidden, usersFile)
                                   .toUtf8();
    writeTestFile(record, entries);
    {
        // This guard adds its entry to a record that already holds the two dead ones, and must not
        // lose them or be taken for one of them.
        OutputGuard live;
        QString error;
        QVERIFY(live.prepare({"-f", "lavfi", "-i", "testsrc", "-y", home.filePath("live.mp4")}, &error));
        const QString liveHidden = live.arguments().last();
        writeTestFile(liveHidden, "live run");
        // Both old entries belong to a dead program, but keep.mp4 does not have the hidden form.
        // One file is removed, so the result is 1.
        QCOMPARE(OutputGuardRecord::removeStale(), 1);
        QVERIFY(!QFile::exists(deadHidden));
        QCOMPARE(contents(usersFile), QByteArray("the user's"));
        QVERIFY(QFile::exists(liveHidden)); // this program runs
        QVERIFY(contents(record).contains(QFile::encodeName(liveHidden)));
    }
    QVERIFY(!QFile::exists(record)); // discarded, struck, nothing left
    qputenv("HOME", oldHome);
}

// What a job writes before and after ffmpeg (the record of its hidden
// output, the cache copy of its subtitle) is its own scratch: a sync of a
// busy disk held each start and end for a long while, so none is made.
void TestOutputGuard::jobFilesNeedNoDiskSync()
{
    QTemporaryDir home;
    QVERIFY(home.isValid());
    const QByteArray oldHome = qgetenv("HOME");
    qputenv("HOME", QFile::encodeName(home.path()));
    QVERIFY(QDir().mkpath(Common::appDataPath()));
    const QString earlier = writeTestFile(home.path(), QStringLiteral("out.mp4"), "earlier");
    const QString subtitle =
        writeTestFile(home.path(), QStringLiteral("in.srt"), "1\n00:00:00,000 --> 00:00:01,000\nLine\n\n");
    // The counter works: a sync made here is seen.
    {
        // Without this probe, a zero at the end could also mean that the replaced functions were
        // never called.
        QFile probe(home.filePath(QStringLiteral("probe")));
        QVERIFY(probe.open(QIODevice::WriteOnly));
        const int before = diskSyncs;
        ::fdatasync(probe.handle());
        QCOMPARE(diskSyncs - before, 1);
    }

    // From here to the last comparison every sync counts: the subtitle copy, the record, and the
    // commit over an existing file.
    const int before = diskSyncs;
    QString error;
    const QString copy = FFmpegContext::relocateSubtitle(subtitle, 0, &error);
    QVERIFY2(!copy.isEmpty(), qPrintable(error));
    QVERIFY(contents(copy).endsWith("Line\n\n"));
    OutputGuard guard;
    QVERIFY(guard.prepare({"-i", m_input, "-y", earlier}, &error, {earlier}));
    // The record must name the hidden file as soon as prepare() returns. If the program died
    // during the run, a later removeStale() could still find it.
    QVERIFY(contents(OutputGuardRecord::recordPath()).contains(QFile::encodeName(guard.arguments().last())));
    writeTestFile(guard.arguments().last(), "new");
    QVERIFY2(guard.commit(&error), qPrintable(error));
    QCOMPARE(contents(earlier), QByteArray("new"));
    // Striking the last entry removes the record file itself, not just its contents.
    QVERIFY(!QFile::exists(OutputGuardRecord::recordPath()));
    QCOMPARE(diskSyncs - before, 0);
    qputenv("HOME", oldHome);
}

QTEST_GUILESS_MAIN(TestOutputGuard)
#include "tst_outputguard.moc"
