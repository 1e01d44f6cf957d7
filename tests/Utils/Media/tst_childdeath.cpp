#include "Core/Common.h"
#include "Media/OutputGuard.h"
#include "Media/OutputGuardRecord.h"
#include "Media/ProcessRunner.h"

#include "TestSupport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <QScopeGuard>
#include <QtTest>

#include <csignal>

// A program killed in the middle of a guarded ffmpeg run: its ffmpeg dies
// with it, and the hidden file it leaves is removed by the next start or by
// the next run onto the same output, while a live copy's hidden file stays.
class TestChildDeath : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void killedProgramLeavesNothing_data();
    void killedProgramLeavesNothing();

private:
    QTemporaryDir m_home;
};

namespace {

QList<qint64> childrenOf(qint64 pid)
{
    QList<qint64> children;
    const QString taskFolder = QStringLiteral("/proc/%1/task").arg(pid);
    for (const QString &task : QDir(taskFolder).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile file(taskFolder + QLatin1Char('/') + task + QStringLiteral("/children"));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray &word : file.readAll().split(' ')) {
            bool ok = false;
            const qint64 child = word.trimmed().toLongLong(&ok);
            if (ok)
                children.append(child);
        }
    }
    return children;
}

// Running and not a zombie (an orphan whose reaper is slow is gone too).
bool isRunning(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray text = stat.readAll();
    const int close = text.lastIndexOf(')');
    return close > 0 && text.mid(close + 2, 1) != "Z";
}

QStringList hiddenFiles(const QString &folder)
{
    return QDir(folder).entryList({QStringLiteral(".*.part-*")}, QDir::Files | QDir::Hidden);
}

// One copy of the crash runner writing output.
struct RunningCopy
{
    std::unique_ptr<ProcessRunner> runner;
    qint64 pid = 0;
    qint64 ffmpegPid = 0;
};

bool waitFor(const std::function<bool()> &condition, int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > ms)
            return false;
        QTest::qWait(20);
    }
    return true;
}

RunningCopy startCopy(const QString &output, const QString &mode)
{
    RunningCopy copy;
    const QList<qint64> before = childrenOf(QCoreApplication::applicationPid());
    copy.runner = std::make_unique<ProcessRunner>();
    QSignalSpy said(copy.runner.get(), &ProcessRunner::outputRead);
    if (!copy.runner->start(QStringLiteral(CRASH_RUNNER), {output, mode}) || !said.wait(30000))
        return copy;
    for (qint64 child : childrenOf(QCoreApplication::applicationPid()))
        if (!before.contains(child))
            copy.pid = child;
    waitFor([&] { return !childrenOf(copy.pid).isEmpty(); }, 10000);
    copy.ffmpegPid = childrenOf(copy.pid).value(0);
    return copy;
}

} // namespace

void TestChildDeath::initTestCase()
{
    QVERIFY(m_home.isValid());
    // The data folder (in Documents) is this test's own, for the runners too.
    qputenv("HOME", QFile::encodeName(m_home.path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_home.filePath(QStringLiteral(".config"))));
    QVERIFY(QDir().mkpath(Common::appDataPath()));
    QVERIFY(OutputGuardRecord::recordPath().startsWith(m_home.path()));
}

void TestChildDeath::killedProgramLeavesNothing_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<bool>("cleanedAtStart");
    QTest::newRow("GUI thread, cleaned at start") << "gui" << true;
    QTest::newRow("pool thread, cleaned at start") << "pool" << true;
    QTest::newRow("GUI thread, cleaned by the next run") << "gui" << false;
    QTest::newRow("pool thread, cleaned by the next run") << "pool" << false;
}

void TestChildDeath::killedProgramLeavesNothing()
{
    QFETCH(QString, mode);
    QFETCH(bool, cleanedAtStart);
    QTemporaryDir work;
    QVERIFY(work.isValid());
    const QString victimFolder = work.filePath(QStringLiteral("victim"));
    const QString liveFolder = work.filePath(QStringLiteral("live"));
    QVERIFY(QDir().mkpath(victimFolder) && QDir().mkpath(liveFolder));
    const QString output = victimFolder + QStringLiteral("/out.mp4");

    RunningCopy victim = startCopy(output, mode);
    RunningCopy live;
    // A failed check leaves no ffmpeg of this test running for minutes.
    const auto cleanup = qScopeGuard([&] {
        for (const qint64 pid : {victim.ffmpegPid, live.pid, live.ffmpegPid}) {
            if (pid > 0 && isRunning(pid))
                ::kill(pid_t(pid), SIGKILL);
        }
    });
    QVERIFY(victim.pid > 0);
    QVERIFY(victim.ffmpegPid > 0);
    QVERIFY(waitFor([&] { return !hiddenFiles(victimFolder).isEmpty(); }, 15000));
    // The pool thread waits for its child: the child lives on meanwhile.
    QTest::qWait(500);
    QVERIFY(isRunning(victim.ffmpegPid));

    live = startCopy(liveFolder + QStringLiteral("/out.mp4"), mode);
    QVERIFY(live.ffmpegPid > 0);
    QVERIFY(waitFor([&] { return !hiddenFiles(liveFolder).isEmpty(); }, 15000));

    QSignalSpy victimEnded(victim.runner.get(), &ProcessRunner::finished);
    QCOMPARE(::kill(pid_t(victim.pid), SIGKILL), 0);
    QVERIFY(victimEnded.wait(10000));
    QElapsedTimer sinceKill;
    sinceKill.start();
    QVERIFY2(waitFor([&] { return !isRunning(victim.ffmpegPid); }, 1000), "ffmpeg outlived its program");
    QVERIFY(sinceKill.elapsed() <= 1000);
    QCOMPARE(hiddenFiles(victimFolder).size(), 1); // what the killed run left

    if (cleanedAtStart) {
        QCOMPARE(OutputGuardRecord::removeStale(), 1);
    } else {
        OutputGuard next;
        QString error;
        QVERIFY2(next.prepare({"-f", "lavfi", "-i", "testsrc", "-y", output}, &error), qPrintable(error));
        next.discard();
    }
    QVERIFY(hiddenFiles(victimFolder).isEmpty());
    QVERIFY(!QFile::exists(output));
    QCOMPARE(hiddenFiles(liveFolder).size(), 1); // the running copy's stays
    QVERIFY(isRunning(live.ffmpegPid));

    live.runner->stop(10000);
    QVERIFY(waitFor([&] { return !isRunning(live.ffmpegPid); }, 1000));
    OutputGuardRecord::removeStale();
    QVERIFY(hiddenFiles(liveFolder).isEmpty());
}

QTEST_GUILESS_MAIN(TestChildDeath)
#include "tst_childdeath.moc"
