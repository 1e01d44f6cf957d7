/*
 * Runs ProcessRunner on short shell scripts and system programs and checks what its signals,
 * getters and runAndWait report. Most tests follow one path: build a runner, attach spies before
 * start(), let the event loop spin until finished arrives, then compare the signal's arguments
 * with the text the runner keeps. The table-driven tests take their rows from the matching _data
 * slot, whose column names and types must agree with the QFETCH lines. Failed starts are measured
 * against a real QProcess given the same input. Two tests read /proc, so they need Linux.
 */
#include "Media/ProcessRunner.h"

#include "TestSupport.h"

#include <QSignalSpy>
#include <QtTest>

#include <fcntl.h>
#include <unistd.h>

// The runner's contract: signal order, one end per start (a failed start
// included), whole lines from ffmpeg's error output, and a kill on stop.
class TestProcessRunner : public QObject
{
    Q_OBJECT

private slots:
    void ends_data();
    void ends();
    void linesAcrossReads();
    void progressLines_data();
    void progressLines();
    void stopKills();
    void standardOutputCollected();
    void failedStartWordedAsQProcess_data();
    void failedStartWordedAsQProcess();
    void argumentsPassedUnchanged();
    void bothPipesFlooded();
    void stopWaitingEndsInside();
    void destroyingReapsChild();
    void noDescriptorsInherited();
    void runAndWaitEnds_data();
    void runAndWaitEnds();
};

void TestProcessRunner::ends_data()
{
    QTest::addColumn<QByteArray>("script");
    QTest::addColumn<bool>("executable");
    QTest::addColumn<bool>("starts");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<int>("exitStatus");
    QTest::addColumn<QString>("errorText");
    // The second piece of text has no line end. It must still be in the final error text, so a
    // tail without a newline may not be dropped when the pipe closes.
    QTest::newRow("clean exit") << QByteArray("printf 'one\\ntwo' >&2; exit 0\n") << true << true << 0
                                << int(QProcess::NormalExit) << "one\ntwo";
    QTest::newRow("exit 3") << QByteArray("printf 'bad\\n' >&2; exit 3\n") << true << true << 3
                            << int(QProcess::NormalExit) << "bad\n";
    // The shell kills itself, as $$ is its own process id. With CrashExit the exit code holds the
    // signal number, here 9, not a value the script returned.
    QTest::newRow("killed by a signal") << QByteArray("kill -9 $$\n") << true << true << 9
                                        << int(QProcess::CrashExit) << "";
    // A start that fails reports -1 with CrashExit. The script's own exit code 0 must not show up,
    // because the script never runs.
    QTest::newRow("not executable") << QByteArray("exit 0\n") << false << false << -1 << int(QProcess::CrashExit)
                                    << "";
}

void TestProcessRunner::ends()
{
    QFETCH(QByteArray, script);
    QFETCH(bool, executable);
    QFETCH(bool, starts);
    QFETCH(int, exitCode);
    QFETCH(int, exitStatus);
    QFETCH(QString, errorText);
    FakeProgramFolder fakes;
    const QString program = fakes.install(QStringLiteral("tool"), script, executable);
    ProcessRunner runner;
    QStringList order;
    connect(&runner, &ProcessRunner::started, this, [&] { order << "started"; });
    connect(&runner, &ProcessRunner::errorLinesRead, this, [&] { order << "lines"; });
    QSignalSpy finished(&runner, &ProcessRunner::finished);
    connect(&runner, &ProcessRunner::finished, this, [&] { order << "finished"; });
    // True also for the row that cannot be executed: the return value says that the run was
    // accepted, and the failure comes later through finished. False, as for the second call below,
    // means that a run is still going on.
    QVERIFY(runner.start(program, {}));
    // The end never comes from inside start(), and a second start waits.
    QCOMPARE(finished.count(), 0);
    QVERIFY(runner.isRunning());
    QVERIFY(!runner.start(program, {}));
    QVERIFY(finished.wait(30000));
    // finished.wait() returns at the first signal, so a count taken at once could not see a
    // duplicate. Spinning for another 100 ms gives a second finished the chance to arrive.
    QTest::qWait(100);
    QCOMPARE(finished.count(), 1);
    QVERIFY(!runner.isRunning());
    // For the failed start, first and last must both be "finished". As finished came just once,
    // that is the same entry, so neither started nor errorLinesRead was emitted at all.
    QCOMPARE(order.first(), starts ? QStringLiteral("started") : QStringLiteral("finished"));
    QCOMPARE(order.last(), QStringLiteral("finished"));
    QCOMPARE(order.count(QStringLiteral("started")), starts ? 1 : 0);
    QCOMPARE(finished.at(0).at(0).toInt(), exitCode);
    QCOMPARE(int(finished.at(0).at(1).value<QProcess::ExitStatus>()), exitStatus);
    if (starts)
        QCOMPARE(finished.at(0).at(2).toString(), errorText);
    else
        QVERIFY(!finished.at(0).at(2).toString().isEmpty()); // the system's reason
}

void TestProcessRunner::linesAcrossReads()
{
    FakeProgramFolder fakes;
    // The pauses make it likely that each piece arrives in a read of its own. The cuts fall inside
    // a word, inside "time", and inside a character: 中 is the bytes 344 270 255 in octal, and the
    // last one comes 0.3 s after the others. Decoding each read by itself would spoil that
    // character, so bytes have to be held back until their line is complete.
    const QString program = fakes.install(
        QStringLiteral("ffmpeg"),
        "printf 'Input #0, lav' >&2; sleep 0.3; printf 'fi\\nframe=  10 fps=0.0 q=-0.0 size=       0kB ti' >&2;"
        "sleep 0.3; printf 'me=00:00:05.50 bitrate=N/A speed=2.5x\\r' >&2; sleep 0.3;"
        "printf '\\344\\270' >&2; sleep 0.3; printf '\\255\\346\\226\\207\\n' >&2\n");
    ProcessRunner runner;
    QSignalSpy lines(&runner, &ProcessRunner::errorLinesRead);
    QSignalSpy progress(&runner, &ProcessRunner::ffmpegProgressRead);
    QSignalSpy finished(&runner, &ProcessRunner::finished);
    runner.start(program, {});
    QVERIFY(finished.wait(30000));
    QStringList texts;
    for (const QList<QVariant> &arguments : lines)
        texts << arguments.at(0).toString();
    // Each line keeps its end character, and a carriage return ends a line just as a newline does.
    // ffmpeg rewrites its status line with \r, so waiting for \n would hold progress back.
    QCOMPARE(texts, (QStringList{"Input #0, lavfi\n",
                                 "frame=  10 fps=0.0 q=-0.0 size=       0kB time=00:00:05.50 bitrate=N/A speed=2.5x\r",
                                 QStringLiteral("中文\n")}));
    // Of the three lines only the status line counts as progress. Its time 00:00:05.50 is 5 * 1000
    // + 500 = 5500 ms.
    QCOMPARE(progress.count(), 1);
    QCOMPARE(progress.at(0).at(0).toLongLong(), qint64(5500));
    QCOMPARE(progress.at(0).at(1).toDouble(), 2.5);
    QCOMPARE(runner.errorText(), texts.join(QString()));
}

void TestProcessRunner::progressLines_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("isProgress");
    QTest::addColumn<qint64>("timeMs");
    QTest::addColumn<double>("speed");
    QTest::newRow("video") << "frame=  250 fps=50 q=28.0 size=    1024kB time=00:00:10.00 bitrate= 838.9kbits/s speed=2.00x"
                           << true << qint64(10000) << 2.0;
    // Audio-only status lines have no frame= part, so the parser cannot rely on it. The time is 1
    // * 3600000 + 2 * 60000 + 3 * 1000 + 450 = 3723450 ms.
    QTest::newRow("audio only") << "size=     128kB time=01:02:03.45 bitrate= 128.0kbits/s speed=40.1x" << true
                                << qint64(3723450) << 40.1;
    QTest::newRow("speed 0x") << "frame=1 fps=0 q=0 size=0kB time=00:00:10.00 bitrate=0 speed=0x" << true
                              << qint64(10000) << 0.0;
    // A line without usable numbers is still progress, with time and speed at 0, so a caller that
    // divides by the speed has to allow for zero.
    QTest::newRow("time N/A") << "frame=0 fps=0 q=0 size=N/A time=N/A bitrate=N/A speed=N/A" << true << qint64(0)
                              << 0.0;
    // ffmpeg can print a time just below zero at the start. It is reported as 0, so callers do not
    // see a negative position.
    QTest::newRow("negative time") << "size=0kB time=-00:00:00.02 bitrate=N/A speed=N/A" << true << qint64(0) << 0.0;
    // This line holds a clock time and a bitrate as well, yet it describes the input and must not
    // be taken for progress. The last two columns are only fillers here, since the test returns
    // before it reads them.
    QTest::newRow("header line") << "  Duration: 00:01:00.00, start: 0.000000, bitrate: 1 kb/s" << false << qint64(0)
                                 << 0.0;
}

void TestProcessRunner::progressLines()
{
    QFETCH(QString, line);
    QFETCH(bool, isProgress);
    QFETCH(qint64, timeMs);
    QFETCH(double, speed);
    ProcessRunner::FFmpegProgress progress;
    QCOMPARE(ProcessRunner::parseFFmpegProgress(line, &progress), isProgress);
    if (!isProgress)
        return;
    QCOMPARE(progress.timeMs, timeMs);
    QCOMPARE(progress.speed, speed);
}

void TestProcessRunner::stopKills()
{
    FakeProgramFolder fakes;
    // exec puts sleep in the shell's place under the same process id. Without it the kill could
    // hit only the shell, and the sleep left behind would keep the pipes open for 30 seconds.
    const QString program = fakes.install(QStringLiteral("tool"), "exec sleep 30\n");
    ProcessRunner runner;
    QSignalSpy started(&runner, &ProcessRunner::started);
    QSignalSpy finished(&runner, &ProcessRunner::finished);
    runner.start(program, {});
    // Waiting for started first makes sure that stop() meets a running child and not a start still
    // under way.
    QVERIFY(started.wait(30000));
    runner.stop();
    QVERIFY(finished.wait(30000));
    QCOMPARE(finished.count(), 1);
    QCOMPARE(finished.at(0).at(1).value<QProcess::ExitStatus>(), QProcess::CrashExit);
}

void TestProcessRunner::standardOutputCollected()
{
    ProcessRunner runner;
    runner.setCollectStandardOutput(true);
    QByteArray chunks;
    // The two printf calls may arrive as one chunk or as two, so the chunks are joined before
    // comparing. With collecting switched on, the same bytes must both be signalled and be kept.
    connect(&runner, &ProcessRunner::outputRead, this, [&](const QByteArray &chunk) { chunks += chunk; });
    QSignalSpy finished(&runner, &ProcessRunner::finished);
    runner.start(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("printf 'a b'; printf c")});
    QVERIFY(finished.wait(30000));
    QCOMPARE(runner.standardOutput(), QByteArray("a bc"));
    QCOMPARE(chunks, QByteArray("a bc"));
}

void TestProcessRunner::failedStartWordedAsQProcess_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<bool>("inFolder");      // program is a name inside the temporary folder
    QTest::addColumn<QString>("workingDirectory");
    QTest::newRow("missing path") << "no-such-folder/tool" << true << "";
    QTest::newRow("missing bare name") << "kestrane-no-such-program" << false << "";
    QTest::newRow("not executable") << "plain.txt" << true << "";
    // With an empty name filePath() returns the temporary folder itself, so this row tries to
    // execute a directory.
    QTest::newRow("a folder") << "" << true << "";
    // The program itself can be found on the search path here, so it is the working folder that
    // makes the start fail.
    QTest::newRow("missing working folder") << "sh" << false << "no-such-folder";
}

// Callers show the error text to the user and some compare it, so a start
// that fails says what QProcess said for the same start.
void TestProcessRunner::failedStartWordedAsQProcess()
{
    QFETCH(QString, program);
    QFETCH(bool, inFolder);
    QFETCH(QString, workingDirectory);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    writeTestFile(folder.path(), QStringLiteral("plain.txt"), "exit 0\n");
    if (inFolder)
        program = folder.filePath(program);
    if (!workingDirectory.isEmpty())
        workingDirectory = folder.filePath(workingDirectory);

    // The expected wording is taken from QProcess at run time, so the test holds no fixed text
    // that could differ between systems. The two checks below also prove that the row really is a
    // failed start before the runner is judged by it.
    QProcess reference;
    reference.setWorkingDirectory(workingDirectory);
    reference.start(program, QStringList());
    QVERIFY(!reference.waitForStarted(30000));
    QCOMPARE(reference.error(), QProcess::FailedToStart);

    ProcessRunner runner;
    runner.setWorkingDirectory(workingDirectory);
    QSignalSpy started(&runner, &ProcessRunner::started);
    QSignalSpy errors(&runner, &ProcessRunner::errorOccurred);
    QSignalSpy finished(&runner, &ProcessRunner::finished);
    QVERIFY(runner.start(program, {}));
    QVERIFY(finished.wait(30000));
    QCOMPARE(started.count(), 0);
    QCOMPARE(errors.count(), 1);
    QCOMPARE(errors.at(0).at(0).value<QProcess::ProcessError>(), QProcess::FailedToStart);
    QCOMPARE(finished.at(0).at(0).toInt(), -1);
    QCOMPARE(finished.at(0).at(1).value<QProcess::ExitStatus>(), QProcess::CrashExit);
    // The reason is given twice, as the text argument of finished and through errorString(), and
    // both must match QProcess word for word.
    QCOMPARE(finished.at(0).at(2).toString(), reference.errorString());
    QCOMPARE(runner.errorString(), reference.errorString());
}

void TestProcessRunner::argumentsPassedUnchanged()
{
    // Each entry would be changed or lost if a shell or some quoting step came between: the empty
    // string would vanish, $HOME and * would expand, and the newline or semicolon would end the
    // command.
    const QStringList arguments{"a b", "\"double\"", "'single'", "", "$HOME", "*", "back\\slash", "tab\there",
                                "new\nline", ";echo no", "%s"};
    ProcessRunner runner;
    runner.setCollectStandardOutput(true);
    QSignalSpy finished(&runner, &ProcessRunner::finished);
    // printf repeats its format until the arguments run out, so "a b" and an empty string come out
    // as "[a b][]". The brackets show where each argument begins and ends, and the last "%s" stays
    // as it is because it is data, not the format.
    runner.start(QStringLiteral("printf"), QStringList{"[%s]"} + arguments);
    QVERIFY(finished.wait(30000));
    QCOMPARE(finished.at(0).at(0).toInt(), 0);
    QString expected;
    for (const QString &argument : arguments)
        expected += QLatin1Char('[') + argument + QLatin1Char(']');
    QCOMPARE(QString::fromUtf8(runner.standardOutput()), expected);
}

// A child blocked on one full pipe while we wait on the other would hang
// both sides; each pipe must be read as it fills.
void TestProcessRunner::bothPipesFlooded()
{
    // Three million bytes for each pipe is far beyond the 64 KiB that a Linux pipe holds by
    // default, so the child must block if either side is not read.
    constexpr int size = 3000000;
    ProcessRunner runner;
    runner.setCollectStandardOutput(true);
    QSignalSpy finished(&runner, &ProcessRunner::finished);
    // The part in parentheses fills standard error in the background while the foreground fills
    // standard output. The final wait keeps the shell alive until the background half is done, so
    // its exit comes after both.
    runner.start(QStringLiteral("sh"),
                 {QStringLiteral("-c"),
                  QStringLiteral("(head -c %1 /dev/zero | tr '\\0' e) >&2 & head -c %1 /dev/zero | tr '\\0' o; wait")
                      .arg(size)});
    QVERIFY(finished.wait(60000));
    QCOMPARE(finished.at(0).at(0).toInt(), 0);
    QCOMPARE(runner.standardOutput(), QByteArray(size, 'o'));
    QCOMPARE(runner.errorText(), QString(size, QLatin1Char('e')));
}

void TestProcessRunner::stopWaitingEndsInside()
{
    ProcessRunner runner;
    QSignalSpy started(&runner, &ProcessRunner::started);
    QSignalSpy errors(&runner, &ProcessRunner::errorOccurred);
    QSignalSpy finished(&runner, &ProcessRunner::finished);
    runner.start(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("printf 'half\n' >&2; exec sleep 30")});
    QVERIFY(started.wait(30000));
    // The text must have been read before the kill, otherwise the child could die before printing
    // and the error text checked below would be empty.
    QTRY_VERIFY_WITH_TIMEOUT(runner.errorText() == QLatin1String("half\n"), 30000);
    // With a time limit stop() waits for the end itself. The event loop is not run again before
    // the next check, so finished must have been emitted before stop() returns.
    runner.stop(30000);
    QCOMPARE(finished.count(), 1);
    QVERIFY(!runner.isRunning());
    QCOMPARE(finished.at(0).at(0).toInt(), 9);
    QCOMPARE(finished.at(0).at(1).value<QProcess::ExitStatus>(), QProcess::CrashExit);
    QCOMPARE(finished.at(0).at(2).toString(), QStringLiteral("half\n"));
    // A requested stop is reported like any other death by signal: errorOccurred comes once with
    // Crashed, beside finished with code 9. Callers that stop a run on purpose must expect this
    // error.
    QCOMPARE(errors.count(), 1);
    QCOMPARE(errors.at(0).at(0).value<QProcess::ProcessError>(), QProcess::Crashed);
    QCOMPARE(runner.errorString(), QStringLiteral("Process crashed"));
    // A second run on the same runner starts as the first did.
    runner.setCollectStandardOutput(true);
    runner.start(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("printf again")});
    QVERIFY(finished.wait(30000));
    // The spy still holds the first run's entry at index 0, so the second run is read from index
    // 1.
    QCOMPARE(finished.at(1).at(0).toInt(), 0);
    QCOMPARE(runner.standardOutput(), QByteArray("again"));
}

// The child is gone with its owner: neither running nor left as a zombie.
void TestProcessRunner::destroyingReapsChild()
{
    auto runner = std::make_unique<ProcessRunner>();
    QByteArray output;
    connect(runner.get(), &ProcessRunner::outputRead, this, [&](const QByteArray &chunk) { output += chunk; });
    QSignalSpy finished(runner.get(), &ProcessRunner::finished);
    // The shell prints its own process id and then becomes sleep through exec, which keeps that
    // id. The number read here therefore names the process that goes on running.
    runner->start(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("echo $$; exec sleep 30")});
    QTRY_VERIFY_WITH_TIMEOUT(output.endsWith('\n'), 30000);
    const QString processFolder = QStringLiteral("/proc/") + QString::fromLatin1(output.trimmed());
    QVERIFY(QFileInfo::exists(processFolder));
    runner.reset();
    // A killed child that nobody has waited for keeps its folder in /proc, so a missing folder
    // proves both steps. No event loop runs in between, which means that the destructor has to
    // kill and reap by itself.
    QVERIFY(!QFileInfo::exists(processFolder));
    // Destroying a running runner is silent: receivers get no finished, so cleanup that hangs on
    // that signal does not happen in this case.
    QCOMPARE(finished.count(), 0);
}

// Only standard input, output and error reach the child, even a descriptor
// some library opened without close-on-exec.
void TestProcessRunner::noDescriptorsInherited()
{
    // O_CLOEXEC is left out on purpose: by default this descriptor would survive exec and appear
    // in the child's list as a further number after 2.
    const int stray = ::open("/dev/null", O_RDONLY);
    QVERIFY(stray >= 0);
    ProcessRunner runner;
    runner.setCollectStandardOutput(true);
    QSignalSpy finished(&runner, &ProcessRunner::finished);
    // ls lists the shell's descriptors; the ": " keeps the shell alive
    // beside it rather than replaced by it.
    runner.start(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("ls /proc/$$/fd; :")});
    QVERIFY(finished.wait(30000));
    ::close(stray);
    QCOMPARE(finished.at(0).at(0).toInt(), 0);
    QCOMPARE(QString::fromUtf8(runner.standardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts),
             (QStringList{"0", "1", "2"}));
}

void TestProcessRunner::runAndWaitEnds_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("script");
    QTest::addColumn<bool>("started");
    QTest::addColumn<bool>("finishedInTime");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QByteArray>("output");
    // The text written to standard error must not be mixed into the collected output.
    QTest::newRow("output and exit code") << "sh" << "printf 'out put'; printf err >&2; exit 4" << true << true << 4
                                          << QByteArray("out put");
    // When the limit passes, the outcome is blank apart from started: "early" was printed but is
    // not handed back, and the code is -1, not the signal number that finished carries after
    // stop().
    QTest::newRow("killed at the limit") << "sh" << "printf early; exec sleep 30" << true << false << -1
                                         << QByteArray();
    QTest::newRow("missing program") << "kestrane-no-such-program" << "" << false << false << -1 << QByteArray();
}

void TestProcessRunner::runAndWaitEnds()
{
    QFETCH(QString, program);
    QFETCH(QString, script);
    QFETCH(bool, started);
    QFETCH(bool, finishedInTime);
    QFETCH(int, exitCode);
    QFETCH(QByteArray, output);
    // The row that must run into the limit gets 300 ms against a sleep of 30 seconds. The missing
    // program gets the short limit too, as it counts as not finished.
    const int finishMs = finishedInTime ? 30000 : 300;
    const ProcessRunner::Outcome outcome = ProcessRunner::runAndWait(
        program, {QStringLiteral("-c"), script}, QProcessEnvironment::systemEnvironment(), 30000, finishMs);
    QCOMPARE(outcome.started, started);
    QCOMPARE(outcome.finishedInTime, finishedInTime);
    QCOMPARE(outcome.exitCode, exitCode);
    QCOMPARE(outcome.standardOutput, output);
}

// The guiless main sets up a QCoreApplication, which gives the spies their event loop without
// needing a display. The .moc include after it is required because the Q_OBJECT class is declared
// in a .cpp file.
QTEST_GUILESS_MAIN(TestProcessRunner)
#include "tst_processrunner.moc"
