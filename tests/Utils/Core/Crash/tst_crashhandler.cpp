#include "Core/CrashHandler.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

namespace {

// A file that cannot be opened reads as empty, so a missing record or log shows up as a failed
// comparison in the caller.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The file is closed before it is made executable, so its text is flushed by then. The owner keeps
// write permission because tests and data rows sharing m_pathDir write the same script again.
bool writeScript(const QString &path, const QByteArray &text)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
        return false;
    file.close();
    return file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// One run of a victim in a HOME of its own.
struct Run
{
    // These defaults are also what runVictim returns on a timeout. They match neither a crash nor
    // a clean end, since a crash needs CrashExit and a clean end needs code 0.
    QProcess::ExitStatus status = QProcess::NormalExit;
    int code = -1;
    QByteArray errorOutput;
};

} // namespace

class TestCrashHandler : public QObject
{
    Q_OBJECT

private slots:
    void crashLeavesOneDumpAndStartsReporter_data();
    void crashLeavesOneDumpAndStartsReporter();
    void missingReporterKeepsDumpAndNextStartSaysSo();
    void cleanRunLeavesNoDump();
    void dumpPathRules();

private:
    Run runVictim(const QString &program, const QString &home, const QStringList &arguments);
    QString crashesOf(const QString &home) const { return home + QStringLiteral("/Documents/Quorvel/crashes"); }

    QTemporaryDir m_pathDir; // a "Quillet" on PATH that must never run
};

// Runs the program to its end with its home, configuration and record files all under the given
// folder. Calling it twice with the same home lets the second run see what the first one left.
Run TestCrashHandler::runVictim(const QString &program, const QString &home, const QStringList &arguments)
{
    QDir().mkpath(home + QStringLiteral("/Documents"));
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), home);
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
    environment.insert(QStringLiteral("FAKE_REPORTER_RECORD"), home + QStringLiteral("/reporter.txt"));
    environment.insert(QStringLiteral("PATH_QUILLET_RECORD"), home + QStringLiteral("/from-path.txt"));
    // The script's folder goes first, so a lookup of "Quillet" through PATH would find it before
    // any other.
    environment.insert(QStringLiteral("PATH"), m_pathDir.path() + QLatin1Char(':')
                                                   + environment.value(QStringLiteral("PATH")));
    // A value inherited from the environment of the test run must not reach the victim, as the
    // rows expect the default address.
    environment.remove(QStringLiteral("KESTRANE_SERVICE_URL"));
    child.setProcessEnvironment(environment);
    child.start(program, arguments);
    Run run;
    if (!child.waitForFinished(50000)) {
        // After kill the process is still waited for, so the QProcess is not destroyed while its
        // child is running.
        child.kill();
        child.waitForFinished();
        return run;
    }
    run.status = child.exitStatus();
    run.code = child.exitCode();
    run.errorOutput = child.readAllStandardError();
    return run;
}

void TestCrashHandler::crashLeavesOneDumpAndStartsReporter_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("signal");
    QTest::addColumn<QString>("host");
    const QString defaultHost = QStringLiteral("https://work.example.invalid");
    QTest::newRow("null pointer write") << QStringList{QStringLiteral("segv")} << int(SIGSEGV) << defaultHost;
    // Only an alternate signal stack lets the handler run at all here.
    QTest::newRow("stack overflow") << QStringList{QStringLiteral("overflow")} << int(SIGSEGV) << defaultHost;
    QTest::newRow("abort") << QStringList{QStringLiteral("abort")} << int(SIGABRT) << defaultHost;
    QTest::newRow("service address changed before the crash")
        << QStringList{QStringLiteral("host"), QStringLiteral("http://127.0.0.1:9")} << int(SIGSEGV)
        << QStringLiteral("http://127.0.0.1:9");
}

void TestCrashHandler::crashLeavesOneDumpAndStartsReporter()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, signal);
    QFETCH(QString, host);
    QVERIFY(m_pathDir.isValid());
    QVERIFY(writeScript(m_pathDir.filePath(QStringLiteral("Quillet")),
                        "#!/bin/sh\necho \"$@\" >> \"$PATH_QUILLET_RECORD\"\n"));

    QTemporaryDir home;
    QVERIFY(home.isValid());
    const Run run = runVictim(QStringLiteral(CRASH_VICTIM), home.path(), arguments);
    // Handling the crash must not hide it: the victim still ends by the original signal, which
    // QProcess reports as CrashExit with the signal number as the code.
    QCOMPARE(run.status, QProcess::CrashExit);
    QCOMPARE(run.code, signal);

    const QStringList dumps = QDir(crashesOf(home.path())).entryList(QDir::Files);
    QCOMPARE(dumps.size(), 1);
    QVERIFY2(dumps.first().endsWith(QLatin1String(".dmp")), qPrintable(dumps.first()));
    const QString dumpPath = crashesOf(home.path()) + QLatin1Char('/') + dumps.first();
    const QByteArray dump = readAll(dumpPath);
    // The leading line break ties the match to the start of a line. On failure the first 400 bytes
    // of the dump are printed.
    QVERIFY2(dump.contains("\nsignal: " + QByteArray::number(signal) + " ("), dump.left(400).constData());
    QVERIFY(dump.contains("\nversion: 1.7.5\n"));
    QVERIFY(dump.contains("\naddress: 0x"));
    // rip is the x86-64 instruction pointer, so this check holds for that architecture.
    QVERIFY(dump.contains("\nregisters:\n  rip 0x"));
    QVERIFY(dump.contains("\nbacktrace:\n  pc 0x"));
    // The raw addresses can be resolved against the mapped program.
    QVERIFY(dump.contains("\nmodules:\n"));
    QVERIFY(dump.contains(QFileInfo(QStringLiteral(CRASH_VICTIM)).fileName().toUtf8() + '\n'));

    // Started once, by the absolute path beside the executable, with the
    // version, the dump, the log folder and the service address.
    const QList<QByteArray> lines = readAll(home.filePath(QStringLiteral("reporter.txt"))).split('\n');
    const QString documents = home.path() + QStringLiteral("/Documents/Quorvel");
    // The first entry is the reporter's own argv[0]. The fake reporter closes its record with
    // "--", and the empty entry is what split leaves after the last line break. It appends to its
    // file, so a second start would add entries and break the equality.
    const QList<QByteArray> expected = {
        QFileInfo(QStringLiteral(FAKE_REPORTER)).absoluteFilePath().toUtf8(),
        "1.7.5",
        QFile::encodeName(dumpPath),
        QFile::encodeName(documents + QStringLiteral("/log")),
        host.toUtf8(),
        "--",
        "",
    };
    QCOMPARE(lines, expected);
    // The script was ready to run on PATH, so the absence of its record shows that the name was
    // not looked up there.
    QVERIFY(!QFile::exists(home.filePath(QStringLiteral("from-path.txt"))));
}

void TestCrashHandler::missingReporterKeepsDumpAndNextStartSaysSo()
{
    // A copy of the victim in a folder without "Quillet".
    QTemporaryDir bin;
    QVERIFY(bin.isValid());
    const QString victim = bin.filePath(QStringLiteral("crash_victim"));
    QVERIFY(QFile::copy(QStringLiteral(CRASH_VICTIM), victim));
    QVERIFY(QFile::setPermissions(victim, QFile::ReadOwner | QFile::ExeOwner));
    QVERIFY(writeScript(m_pathDir.filePath(QStringLiteral("Quillet")),
                        "#!/bin/sh\necho \"$@\" >> \"$PATH_QUILLET_RECORD\"\n"));

    QTemporaryDir home;
    QVERIFY(home.isValid());
    // With no reporter beside the copied victim the dump must still be written, and PATH must not
    // serve as a fallback.
    const Run crash = runVictim(victim, home.path(), {QStringLiteral("segv")});
    QCOMPARE(crash.status, QProcess::CrashExit);
    QCOMPARE(QDir(crashesOf(home.path())).entryList(QDir::Files).size(), 1);
    QVERIFY(!QFile::exists(home.filePath(QStringLiteral("reporter.txt"))));
    QVERIFY(!QFile::exists(home.filePath(QStringLiteral("from-path.txt"))));

    // The same home is used again so that this start finds the dump of the first run. It reports
    // the dump and neither deletes it nor adds another.
    const Run next = runVictim(victim, home.path(), {QStringLiteral("start")});
    QCOMPARE(next.status, QProcess::NormalExit);
    QCOMPARE(next.code, 0);
    QCOMPARE(QDir(crashesOf(home.path())).entryList(QDir::Files).size(), 1);
    const QString log = home.path() + QStringLiteral("/Documents/Quorvel/log/")
                        + QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral("_log.txt");
    const QList<QByteArray> lines = readAll(log).split('\n');
    int mentions = 0;
    for (const QByteArray &line : lines) {
        // Both phrases must stand on one line, and the count covers both runs: the first start had
        // no dump to report, so exactly one mention is expected.
        if (line.contains("crash dump(s) kept in") && line.contains("Quillet"))
            ++mentions;
    }
    QCOMPARE(mentions, 1);
}

void TestCrashHandler::cleanRunLeavesNoDump()
{
    QTemporaryDir home;
    QVERIFY(home.isValid());
    const Run run = runVictim(QStringLiteral(CRASH_VICTIM), home.path(), {QStringLiteral("start")});
    QCOMPARE(run.status, QProcess::NormalExit);
    QCOMPARE(run.code, 0);
    // The folder is made at start, before any crash. Checking it first gives the next line
    // meaning, as entryList is also empty for a folder that does not exist.
    QVERIFY(QFileInfo(crashesOf(home.path())).isDir());
    QCOMPARE(QDir(crashesOf(home.path())).entryList(QDir::Files).size(), 0);
    QVERIFY(!QFile::exists(home.filePath(QStringLiteral("reporter.txt"))));
}

void TestCrashHandler::dumpPathRules()
{
    CrashHandler *handler = CrashHandler::instance();
    // A folder that cannot be made leaves the handler without a folder and says so.
    QTest::ignoreMessage(QtDebugMsg, "Failed to set dump path which not exists: /dev/null/crashes");
    // /dev/null is not a folder, so nothing can be created beneath it, whatever rights the test
    // runs with.
    QVERIFY(!handler->setDumpPath(QStringLiteral("/dev/null/crashes")));
    QCOMPARE(handler->dumpPath(), QString());

    // A relative folder goes under the executable's folder, not the working one.
    QTemporaryDir elsewhere;
    QVERIFY(elsewhere.isValid());
    const QString previous = QDir::currentPath();
    QVERIFY(QDir::setCurrent(elsewhere.path()));
    // The process id keeps test runs going on at the same time from sharing a folder.
    const QString name = QStringLiteral("relative-crashes-%1").arg(QCoreApplication::applicationPid());
    const bool armed = handler->setDumpPath(name);
    // A failed QVERIFY returns from the function at once. The results are therefore stored first,
    // the working folder is restored and the new folder removed, and only then are they checked.
    QDir::setCurrent(previous);
    const QString expected = QCoreApplication::applicationDirPath() + QLatin1Char('/') + name;
    const bool made = QFileInfo(expected).isDir();
    QDir(expected).removeRecursively();
    QVERIFY(armed);
    QCOMPARE(handler->dumpPath(), expected);
    QVERIFY(made);
    QVERIFY(!QFileInfo::exists(elsewhere.filePath(name)));

    // A reporter is only ever started by an absolute path.
    QTest::ignoreMessage(QtWarningMsg, "Crash reporter refused, its path is not absolute: Quillet");
    // ignoreMessage also fails the test if the announced warning never comes, so both the refusal
    // and its message are checked.
    QVERIFY(!handler->setReporter(QStringLiteral("Quillet"), {}, 0));
}

QTEST_GUILESS_MAIN(TestCrashHandler)
#include "tst_crashhandler.moc"
