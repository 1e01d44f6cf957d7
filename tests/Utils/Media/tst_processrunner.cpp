#include "Media/ProcessRunner.h"

#include "TestSupport.h"

#include <QSignalSpy>
#include <QtTest>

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
};

void TestProcessRunner::ends_data()
{
    QTest::addColumn<QByteArray>("script");
    QTest::addColumn<bool>("executable");
    QTest::addColumn<bool>("starts");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<int>("exitStatus");
    QTest::addColumn<QString>("errorText");
    QTest::newRow("clean exit") << QByteArray("printf 'one\\ntwo' >&2; exit 0\n") << true << true << 0
                                << int(QProcess::NormalExit) << "one\ntwo";
    QTest::newRow("exit 3") << QByteArray("printf 'bad\\n' >&2; exit 3\n") << true << true << 3
                            << int(QProcess::NormalExit) << "bad\n";
    QTest::newRow("killed by a signal") << QByteArray("kill -9 $$\n") << true << true << 9
                                        << int(QProcess::CrashExit) << "";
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
    QVERIFY(runner.start(program, {}));
    // The end never comes from inside start(), and a second start waits.
    QCOMPARE(finished.count(), 0);
    QVERIFY(runner.isRunning());
    QVERIFY(!runner.start(program, {}));
    QVERIFY(finished.wait(30000));
    QTest::qWait(100);
    QCOMPARE(finished.count(), 1);
    QVERIFY(!runner.isRunning());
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
    QCOMPARE(texts, (QStringList{"Input #0, lavfi\n",
                                 "frame=  10 fps=0.0 q=-0.0 size=       0kB time=00:00:05.50 bitrate=N/A speed=2.5x\r",
                                 QStringLiteral("中文\n")}));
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
    QTest::newRow("audio only") << "size=     128kB time=01:02:03.45 bitrate= 128.0kbits/s speed=40.1x" << true
                                << qint64(3723450) << 40.1;
    QTest::newRow("speed 0x") << "frame=1 fps=0 q=0 size=0kB time=00:00:10.00 bitrate=0 speed=0x" << true
                              << qint64(10000) << 0.0;
    QTest::newRow("time N/A") << "frame=0 fps=0 q=0 size=N/A time=N/A bitrate=N/A speed=N/A" << true << qint64(0)
                              << 0.0;
    QTest::newRow("negative time") << "size=0kB time=-00:00:00.02 bitrate=N/A speed=N/A" << true << qint64(0) << 0.0;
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
    const QString program = fakes.install(QStringLiteral("tool"), "exec sleep 30\n");
    ProcessRunner runner;
    QSignalSpy started(&runner, &ProcessRunner::started);
    QSignalSpy finished(&runner, &ProcessRunner::finished);
    runner.start(program, {});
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
    connect(&runner, &ProcessRunner::outputRead, this, [&](const QByteArray &chunk) { chunks += chunk; });
    QSignalSpy finished(&runner, &ProcessRunner::finished);
    runner.start(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("printf 'a b'; printf c")});
    QVERIFY(finished.wait(30000));
    QCOMPARE(runner.standardOutput(), QByteArray("a bc"));
    QCOMPARE(chunks, QByteArray("a bc"));
}

QTEST_GUILESS_MAIN(TestProcessRunner)
#include "tst_processrunner.moc"
