/*
 * Runs FFmpegWork jobs to their end, or cuts them short, and checks the signals, the failure text
 * and the files left on disk. Most tests first install a shell script as a fake ffmpeg, which logs
 * its calls and process ids beside itself, so that a test can count runs, wait for a certain phase
 * and kill the right process. record() is connected before start() and gathers the signals into an
 * Outcome, which is compared once finished has arrived through the event loop. Some tests use real
 * ffmpeg on two short clips made in initTestCase(). The list of working hardware encoders belongs
 * to the class, not to a job, so the tests of it share that state.
 */
#include "Media/FFmpegWork.h"

#include "Core/Common.h"
#include "Core/ProgramLocator.h"
#include "TestSupport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <csignal>

namespace {

// Encodes the given lavfi sources to MPEG-4 video and waits up to a minute. A program that cannot
// start, a timeout and a non-zero exit code all give false; -y keeps ffmpeg from asking about an
// existing file.
bool makeClip(const QString &path, const QStringList &sources)
{
    QProcess ffmpeg;
    ffmpeg.start(ProgramLocator::find(QStringLiteral("ffmpeg")),
                 QStringList{"-v", "error", "-y"} + sources + QStringList{"-c:v", "mpeg4", "-shortest", path});
    return ffmpeg.waitForFinished(60000) && ffmpeg.exitCode() == 0;
}

// Gives an empty array for a file that is missing or unreadable as well as for an empty one. The
// polling loops rely on this: a pid file not yet written reads as 0.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A fake ffmpeg: logs each call's arguments to calls.txt beside itself,
// answers the volume pre-pass and the demuxer list, and for an encode
// writes a partial file to its last argument, notes its pid and waits.
QByteArray fakeFFmpeg(const QByteArray &prePassAnswer, const QByteArray &encode)
{
    // Both arguments are shell code. The pre-pass answer must end in exit or exec, or the script
    // would run on into the encode part. The loop over the arguments leaves the last one in $last.
    // Because exec keeps the process id, the number written by echo $$ still names the process
    // after it has become "sleep", so a signal sent to it reaches the sleeper itself.
    return "here=$(dirname \"$0\")\n"
           "echo \"$*\" >> \"$here/calls.txt\"\n"
           "for a; do last=$a; done\n"
           "case \"$*\" in\n"
           "*-demuxers*) printf ' D  matroska,webm    Matroska / WebM\\n' ; exit 0;;\n"
           "*volumedetect*) echo $$ > \"$here/pid\"; " + prePassAnswer + ";;\n"
           "esac\n"
           "printf partial > \"$last\"; echo $$ > \"$here/pid\"\n" + encode + "\n";
}

// What record() saw of one job, or of several runs of the same object in a row.
struct Outcome
{
    // Signal names in order of arrival; a run of outputs of the same kind takes up one entry.
    QStringList order;
    // One pair of exit code and exit status for each finished signal, so a doubled signal shows as
    // a second entry.
    QList<QVariantList> finished;
    // The texts sent as ProcessOutput, in order.
    QStringList messages;
};

// Records the work's signals in order; progress and outputs by kind.
void record(FFmpegWork *work, Outcome *outcome)
{
    // The lambdas copy the pointer to the outcome, not the outcome, so it must still exist
    // whenever the job emits. The running state is checked inside the slots because that is when a
    // listener would ask for it: true at started, already false at finished.
    QObject::connect(work, &FFmpegWork::started, work, [=] {
        outcome->order << QStringLiteral("started");
        QVERIFY(work->isRunning());
    });
    QObject::connect(work, &FFmpegWork::outputed, work, [=](FFmpegWork::OutputType type, const QString &text) {
        // How many output lines ffmpeg writes depends on its speed. Folding repeats into one entry
        // lets a test compare the whole order exactly.
        if (outcome->order.isEmpty() || outcome->order.last() != QStringLiteral("outputed%1").arg(type))
            outcome->order << QStringLiteral("outputed%1").arg(type);
        if (type == FFmpegWork::ProcessOutput)
            outcome->messages << text;
    });
    QObject::connect(work, &FFmpegWork::finished, work, [=](int code, QProcess::ExitStatus status) {
        outcome->order << QStringLiteral("finished");
        outcome->finished << QVariantList{code, int(status)};
        QVERIFY(!work->isRunning());
    });
}

} // namespace

// Each test builds its own job and output folder, and shares the source clips and the class-wide
// encoder list with the others. QTest runs the slots in the order declared.
class TestFFmpegWork : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void customListRuns();
    void programThatCannotStart();
    void outputThatIsAnInput_data();
    void outputThatIsAnInput();
    void stopAndKill_data();
    void stopAndKill();
    void prePassOutcomes_data();
    void prePassOutcomes();
    void volumeTargetWithoutInputs();
    void aviSynthNeedsItsDemuxer();
    void progressFromPacedFake();
    void twoPassStop_data();
    void twoPassStop();
    void twoTwoPassJobsAtOnce();
    void probesEachInputOnce_data();
    void probesEachInputOnce();
    void probeFinishingOrder();
    void probeAllFailing();
    void probeStoppedAtShutDown();
    void stopFromDetectingVolume_data();
    void stopFromDetectingVolume();
    void hardwareJobWaitsUpToTheTestLimit();
    void emptySubtitleStopsTheJob_data();
    void emptySubtitleStopsTheJob();

private:
    // Holds the source clips and a few stray files of single tests; outputs whose neighbours are
    // counted go to a folder of their own.
    QTemporaryDir m_dir;
    // One second of picture with a tone.
    QString m_clip;
    // One second of picture without any audio stream, for the pre-pass and for joins.
    QString m_silentClip;
};

// Makes the inputs with real ffmpeg. Their length of one second is what later expectations rest
// on, such as a duration of 1000 ms for one input and 3000 ms for three.
void TestFFmpegWork::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY(QDir().mkpath(Common::appDataPath()));
    m_clip = m_dir.filePath(QStringLiteral("clip.mkv"));
    m_silentClip = m_dir.filePath(QStringLiteral("silent.mkv"));
    QVERIFY(makeClip(m_clip, {"-f", "lavfi", "-i", "testsrc2=size=64x36:rate=10:duration=1", "-f", "lavfi", "-i",
                              "sine=frequency=440:duration=1"}));
    QVERIFY(makeClip(m_silentClip, {"-f", "lavfi", "-i", "testsrc2=size=64x36:rate=10:duration=1"}));
}

// A ready list through real ffmpeg: the signals in order, the output in
// place and nothing hidden left beside it.
void TestFFmpegWork::customListRuns()
{
    QTemporaryDir out;
    const QString output = out.filePath(QStringLiteral("out.mp4"));
    FFmpegWork work;
    Outcome outcome;
    record(&work, &outcome);
    work.setCustomArguments({"-i", m_clip, "-c:v", "mpeg4", "-c:a", "aac", "-y", output});
    work.start();
    QVERIFY(work.isRunning());
    // The spy is created after start(), so it catches the end only because finished comes later,
    // from the event loop.
    QSignalSpy finished(&work, &FFmpegWork::finished);
    QVERIFY(finished.wait(60000));
    QCOMPARE(outcome.finished, (QList<QVariantList>{{0, int(QProcess::NormalExit)}}));
    // The exact list also shows that started comes once and that nothing follows finished.
    QCOMPARE(outcome.order, (QStringList{"started", "outputed0", "outputed1", "finished"}));
    QVERIFY(QFileInfo(output).size() > 0);
    // Hidden entries are listed too, so a working file left under a dot name would fail the
    // comparison.
    QCOMPARE(QDir(out.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"out.mp4"});
    QVERIFY(work.output().contains(QLatin1String("Output #0")));
}

// A program path that does not exist must still lead to one finished signal with a reason, and to
// an empty output folder.
void TestFFmpegWork::programThatCannotStart()
{
    QTemporaryDir out;
    FFmpegWork work;
    work.setFFmpegProgram(QStringLiteral("/nonexistent/ffmpeg"));
    Outcome outcome;
    record(&work, &outcome);
    work.setCustomArguments({"-i", m_clip, "-y", out.filePath(QStringLiteral("out.mp4"))});
    QSignalSpy finished(&work, &FFmpegWork::finished);
    work.start();
    QVERIFY(finished.wait(30000));
    // Gives a second finished the time to turn up before they are counted. The same pause serves
    // the stop and kill tests.
    QTest::qWait(100);
    QCOMPARE(outcome.finished.size(), 1);
    QCOMPARE(outcome.finished.first().at(1).toInt(), int(QProcess::CrashExit));
    QVERIFY(!work.failureReason().isEmpty());
    QVERIFY(QDir(out.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

// Two ways to name the input without repeating its path letter for letter. The test looks for
// "link" only; any other value takes the path with "/./" in it.
void TestFFmpegWork::outputThatIsAnInput_data()
{
    QTest::addColumn<QString>("spelling");
    QTest::newRow("through ./") << "./";
    QTest::newRow("through a link") << "link";
}

// With -y, ffmpeg would overwrite the very file it reads, so the job has to see that both paths
// lead to one file and refuse before launching anything.
void TestFFmpegWork::outputThatIsAnInput()
{
    QFETCH(QString, spelling);
    QTemporaryDir dir;
    const QString input = dir.filePath(QStringLiteral("same.mkv"));
    QVERIFY(QFile::copy(m_clip, input));
    QString output = dir.path() + QStringLiteral("/./same.mkv");
    if (spelling == QLatin1String("link")) {
        output = dir.filePath(QStringLiteral("link.mkv"));
        QVERIFY(QFile::link(input, output));
    }
    const QByteArray before = fileBytes(input);
    FakeProgramFolder fakes;
    // The encode part exits with 0, so a job that did launch would look successful. The missing
    // calls.txt then proves that the fake was not run at all.
    fakes.install(QStringLiteral("ffmpeg"), fakeFFmpeg("exit 1", "exit 0"));
    FFmpegWork work;
    Outcome outcome;
    record(&work, &outcome);
    work.setCustomArguments({"-i", input, "-c", "copy", "-y", output});
    QSignalSpy finished(&work, &FFmpegWork::finished);
    work.start();
    QVERIFY(finished.wait(30000));
    QVERIFY(outcome.finished.first() != (QVariantList{0, int(QProcess::NormalExit)}));
    QVERIFY(!outcome.order.contains(QStringLiteral("started")));
    // The reason must carry the output as it was spelled in the arguments, not a resolved form of
    // it.
    QVERIFY2(work.failureReason().contains(output), qPrintable(work.failureReason()));
    QVERIFY(!QFile::exists(fakes.path() + QStringLiteral("/calls.txt")));
    QCOMPARE(fileBytes(input), before);
}

// Crosses the phase in which the job is interrupted with the way it ends: by stop(), or by the
// process dying on its own.
void TestFFmpegWork::stopAndKill_data()
{
    QTest::addColumn<bool>("prePass");
    QTest::addColumn<bool>("killNine");
    QTest::newRow("stop in the pre-pass") << true << false;
    QTest::newRow("kill -9 in the pre-pass") << true << true;
    QTest::newRow("stop in the run") << false << false;
    QTest::newRow("kill -9 in the run") << false << true;
}

// However a run ends early: one failed finished, no partial file, an
// earlier file byte for byte as it was.
void TestFFmpegWork::stopAndKill()
{
    QFETCH(bool, prePass);
    QFETCH(bool, killNine);
    QTemporaryDir out;
    // The output exists beforehand, so the test can tell whether an interrupted run has touched
    // it.
    const QString output = writeTestFile(out.path(), QStringLiteral("earlier.mp4"), "earlier bytes");
    FakeProgramFolder fakes;
    // Either phase hangs for 30 seconds, long enough to be interrupted while it is surely running.
    fakes.install(QStringLiteral("ffmpeg"), fakeFFmpeg("exec sleep 30", "exec sleep 30"));
    FFmpegWork work;
    work.setConfirmedOutputs({output}); // the user said it may be replaced
    Outcome outcome;
    record(&work, &outcome);
    // A volume target makes the job measure first, which is where the fake then hangs. The ready
    // list has no such step and goes straight to the encode.
    if (prePass) {
        FFmpegContext::Params params;
        params.inputs = {{m_clip, QString()}};
        params.outputFile = output;
        params.volumePercent = 50;
        work.setParams(params);
    } else {
        work.setCustomArguments({"-i", m_clip, "-y", output});
    }
    QSignalSpy finished(&work, &FFmpegWork::finished);
    work.start();
    const QString pidFile = fakes.path() + QStringLiteral("/pid");
    // A pid in the file means the fake has reached the wanted phase. In the encode the script
    // writes its partial file before the pid, so at this point there is something for the job to
    // clean up.
    QVERIFY(QTest::qWaitFor([&] { return fileBytes(pidFile).trimmed().toInt() > 0; }, 30000));
    QVERIFY(work.isRunning());
    // SIGKILL cannot be caught, so the job learns of the end only from the process going away.
    // kill() returning 0 confirms that the signal was sent.
    if (killNine)
        QCOMPARE(::kill(fileBytes(pidFile).trimmed().toInt(), SIGKILL), 0);
    else
        work.stop();
    QVERIFY(finished.wait(30000));
    QTest::qWait(100);
    QCOMPARE(outcome.finished.size(), 1);
    QVERIFY(outcome.finished.first() != (QVariantList{0, int(QProcess::NormalExit)}));
    // started belongs to the encode, so a job cut off while measuring must not have sent it.
    QCOMPARE(outcome.order.contains(QStringLiteral("started")), !prePass);
    QCOMPARE(fileBytes(output), QByteArray("earlier bytes"));
    QCOMPARE(QDir(out.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"earlier.mp4"});
    // The pre-pass never reached an encode.
    QCOMPARE(fileBytes(fakes.path() + QStringLiteral("/calls.txt")).count('\n'), 1);
}

// Each row gives the fake's reply to the measuring call, the start of the message the job must
// show, and the gain it must settle on. A gain of 0 stands for no measured correction.
void TestFFmpegWork::prePassOutcomes_data()
{
    QTest::addColumn<bool>("silentInput");
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QString>("message");
    QTest::addColumn<float>("gain");
    // The target of 50 percent is 20 * log10(0.5) = -6.02 dB. With a measured peak of -3 dB the
    // gain is -6.02 + 3 = -3.02 dB. The figures go to the error stream, where ffmpeg writes its
    // log.
    QTest::newRow("figures") << false
                             << QByteArray("printf '[Parsed_volumedetect_0] mean_volume: -20.5 dB\\n"
                                           "[Parsed_volumedetect_0] max_volume: -3.0 dB\\n' >&2; exit 0")
                             << "Mean volume: -20.5dB, maximum volume: -3dB\n" << float(20 * std::log10(0.5) + 3);
    QTest::newRow("no figures") << false << QByteArray("printf 'nothing here\\n' >&2; exit 0")
                                << "The volume could not be measured" << 0.0f;
    QTest::newRow("first input without audio") << true << QByteArray("exit 1")
                                               << "The first input has no audio" << 0.0f;
}

// Looks at the measuring step, not at the encode, which the fake fails with exit code 1 in every
// row.
void TestFFmpegWork::prePassOutcomes()
{
    QFETCH(bool, silentInput);
    QFETCH(QByteArray, answer);
    QFETCH(QString, message);
    QFETCH(float, gain);
    QTemporaryDir out;
    FakeProgramFolder fakes;
    fakes.install(QStringLiteral("ffmpeg"), fakeFFmpeg(answer, "exit 1"));
    FFmpegWork work;
    Outcome outcome;
    record(&work, &outcome);
    FFmpegContext::Params params;
    params.inputs = {{silentInput ? m_silentClip : m_clip, QString()}};
    params.outputFile = out.filePath(QStringLiteral("out.mp4"));
    params.volumePercent = 50;
    work.setParams(params);
    QSignalSpy finished(&work, &FFmpegWork::finished);
    work.start();
    QVERIFY(finished.wait(60000));
    QCOMPARE(outcome.finished.size(), 1);
    bool seen = false;
    // Other messages may come before or after, so any one that begins with the expected text will
    // do.
    for (const QString &text : qAsConst(outcome.messages))
        seen = seen || text.startsWith(message);
    QVERIFY2(seen, qPrintable(outcome.messages.join('|')));
    QVERIFY(qAbs(work.params().volumeGainDb - gain) < 0.001f);
    // Only the row with figures expects a text that begins with "Mean", so the message serves to
    // tell the rows apart.
    const bool figures = message.startsWith(QLatin1String("Mean"));
    // With audio but no figures the job must end with code 1 and a normal exit. The silent row is
    // left out here; for it the last check shows that no measuring call was made.
    if (!figures && !silentInput)
        QCOMPARE(outcome.finished.first(), (QVariantList{1, int(QProcess::NormalExit)}));
    // A silent first input is never measured.
    QCOMPARE(fileBytes(fakes.path() + QStringLiteral("/calls.txt")).contains("volumedetect"), !silentInput);
}

// A volume target with nothing to measure must fail with a reason, without any call of ffmpeg.
void TestFFmpegWork::volumeTargetWithoutInputs()
{
    FakeProgramFolder fakes;
    fakes.install(QStringLiteral("ffmpeg"), fakeFFmpeg("exit 0", "exit 0"));
    FFmpegWork work;
    Outcome outcome;
    record(&work, &outcome);
    FFmpegContext::Params params;
    params.outputFile = m_dir.filePath(QStringLiteral("none.mp4"));
    params.volumePercent = 80;
    work.setParams(params);
    QSignalSpy finished(&work, &FFmpegWork::finished);
    work.start();
    // The failure is known at once, yet finished must not be sent from inside start(): a caller
    // that connects or waits afterwards would miss it. The next line then receives it from the
    // event loop.
    QCOMPARE(finished.count(), 0);
    QVERIFY(finished.wait(30000));
    QCOMPARE(outcome.finished, (QList<QVariantList>{{1, int(QProcess::NormalExit)}}));
    QVERIFY(work.failureReason().contains(QLatin1String("no input")));
    QVERIFY(!QFile::exists(fakes.path() + QStringLiteral("/calls.txt")));
}

// ffmpeg is asked for its demuxers once; without avisynth no encode starts.
void TestFFmpegWork::aviSynthNeedsItsDemuxer()
{
    FakeProgramFolder fakes;
    fakes.install(QStringLiteral("ffmpeg"), fakeFFmpeg("exit 0", "exit 0"));
    // The upper-case extension checks that a script is recognised whatever the case of its name.
    const QString script = writeTestFile(m_dir.path(), QStringLiteral("job.AVS"), "Version()\r\n");
    // Each round uses a new job object, while the log at the end holds a single line. The answer
    // about the demuxers is thus kept beyond the life of one job. The fake's list names only
    // matroska and webm, so both rounds must fail.
    for (int round = 0; round < 2; ++round) {
        FFmpegWork work;
        Outcome outcome;
        record(&work, &outcome);
        work.setCustomArguments({"-i", script, "-y", m_dir.filePath(QStringLiteral("avs.mp4"))});
        QSignalSpy finished(&work, &FFmpegWork::finished);
        work.start();
        QVERIFY(finished.wait(30000));
        QCOMPARE(outcome.finished, (QList<QVariantList>{{1, int(QProcess::NormalExit)}}));
        QVERIFY2(work.failureReason().contains(QLatin1String("avisynth demuxer")), qPrintable(work.failureReason()));
        QVERIFY(!outcome.order.contains(QStringLiteral("started")));
    }
    QCOMPARE(fileBytes(fakes.path() + QStringLiteral("/calls.txt")), QByteArray("-hide_banner -demuxers\n"));
}

// Progress and time left from a paced fake ffmpeg, duration from "-t".
void TestFFmpegWork::progressFromPacedFake()
{
    FakeProgramFolder fakes;
    // The script creates the output, then writes three status lines like ffmpeg's. The first two
    // end in a carriage return, the last in a newline, so both endings must count as the end of a
    // line. The pauses let the lines arrive separately.
    fakes.install(QStringLiteral("ffmpeg"),
                  "for a; do last=$a; done; : > \"$last\"\n"
                  "printf 'frame=  250 fps=50 q=28.0 size=    1024kB time=00:00:10.00 bitrate= 838.9kbits/s speed=2.00x\\r' >&2\n"
                  "sleep 0.2\n"
                  "printf 'frame=  500 fps=50 q=28.0 size=    2048kB time=00:00:20.00 bitrate= 838.9kbits/s speed=0x\\r' >&2\n"
                  "sleep 0.2\n"
                  "printf 'frame= 1250 fps=50 q=28.0 size=    4096kB time=00:00:50.00 bitrate= 838.9kbits/s speed=1.00x\\n' >&2\n");
    QTemporaryDir out;
    FFmpegWork work;
    QList<QPair<float, qint64>> seen;
    connect(&work, &FFmpegWork::progressed, this, [&](float percent) {
        // leftTime() is a date-time whose milliseconds since the epoch hold the time left. It is
        // read inside the slot, so it must already be up to date when progressed is sent.
        seen.append({percent, work.leftTime().toMSecsSinceEpoch()});
    });
    work.setCustomArguments({"-i", m_clip, "-t", "40", "-y", out.filePath(QStringLiteral("paced.mp4"))});
    QSignalSpy finished(&work, &FFmpegWork::finished);
    work.start();
    QVERIFY(finished.wait(30000));
    // The clip lasts one second, so 40000 shows that "-t 40" sets the duration instead.
    QCOMPARE(work.durationMs(), 40000);
    QCOMPARE(seen.size(), 3);
    // 10 s of 40 is 0.25, a fraction in spite of the parameter's name. The 30 s left at speed
    // 2.00x take 15000 ms.
    QCOMPARE(seen.at(0), (QPair<float, qint64>(0.25f, 15000)));
    // Speed 0x counts as 0.0001x: twenty seconds left take 200 million ms.
    QCOMPARE(seen.at(1).first, 0.5f);
    // The huge value goes through floating-point numbers, so a small difference is allowed.
    QVERIFY(qAbs(seen.at(1).second - 200000000) < 100);
    // 50 s of 40 gives 1.25 and 40 - 50 = -10 s at speed 1.00x: values past the end are passed on
    // and not cut to 1 and 0.
    QCOMPARE(seen.at(2), (QPair<float, qint64>(1.25f, -10000)));
    QCOMPARE(work.progress(), 1.25f);
}

void TestFFmpegWork::twoPassStop_data()
{
    QTest::addColumn<int>("pass");
    QTest::addColumn<bool>("killNine");
    QTest::newRow("stop in pass 1") << 1 << false;
    QTest::newRow("kill -9 in pass 1") << 1 << true;
    QTest::newRow("stop in pass 2") << 2 << false;
    QTest::newRow("kill -9 in pass 2") << 2 << true;
}

// Like stopAndKill(), but for a job that runs ffmpeg twice: an end in either pass must end the
// whole job and leave the earlier file alone.
void TestFFmpegWork::twoPassStop()
{
    QFETCH(int, pass);
    QFETCH(bool, killNine);
    QTemporaryDir out;
    const QString output = writeTestFile(out.path(), QStringLiteral("earlier.mp4"), "earlier bytes");
    FakeProgramFolder fakes;
    // To be interrupted in pass 1 the fake must hang there; to reach pass 2 it must let pass 1
    // succeed.
    const QByteArray firstPass = pass == 1 ? "exec sleep 30" : "exit 0";
    // Each pass writes a pid file of its own, so the test cannot mistake one for the other. Only
    // pass 2 writes a partial output. A call that is neither pass falls through to exit 1.
    fakes.install(QStringLiteral("ffmpeg"),
                  "here=$(dirname \"$0\")\necho \"$*\" >> \"$here/calls.txt\"\n"
                  "for a; do last=$a; done\n"
                  "case \"$*\" in\n"
                  "*'-pass 1'*) echo $$ > \"$here/pid1\"; " + firstPass + ";;\n"
                  "*'-pass 2'*) printf partial > \"$last\"; echo $$ > \"$here/pid2\"; exec sleep 30;;\n"
                  "esac\nexit 1\n");
    FFmpegWork work;
    work.setConfirmedOutputs({output});
    Outcome outcome;
    record(&work, &outcome);
    FFmpegContext::Params params;
    params.inputs = {{m_clip, QString()}};
    params.outputFile = output;
    params.encodeMode = FFmpegContext::TwoPass;
    params.videoBitRate = 200000;
    params.videoWidth = 64;
    params.videoHeight = 36;
    work.setParams(params);
    QSignalSpy finished(&work, &FFmpegWork::finished);
    work.start();
    const QString pidFile = fakes.path() + QStringLiteral("/pid%1").arg(pass);
    QVERIFY(QTest::qWaitFor([&] { return fileBytes(pidFile).trimmed().toInt() > 0; }, 60000));
    if (killNine)
        QCOMPARE(::kill(fileBytes(pidFile).trimmed().toInt(), SIGKILL), 0);
    else
        work.stop();
    QVERIFY(finished.wait(30000));
    QTest::qWait(100);
    QCOMPARE(outcome.finished.size(), 1);
    QVERIFY(outcome.finished.first() != (QVariantList{0, int(QProcess::NormalExit)}));
    // One line per launched pass: an end in pass 1 leaves 1, so pass 2 was not started after it,
    // and an end in pass 2 leaves 2.
    QCOMPARE(fileBytes(fakes.path() + QStringLiteral("/calls.txt")).count('\n'), pass);
    QCOMPARE(fileBytes(output), QByteArray("earlier bytes"));
    QCOMPARE(QDir(out.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"earlier.mp4"});
}

// Two two-pass jobs at once with real ffmpeg: each keeps its own pass log,
// both outputs are whole, and the logs are gone afterwards.
void TestFFmpegWork::twoTwoPassJobsAtOnce()
{
    QTemporaryDir out;
    QList<FFmpegWork *> works;
    QStringList passLogs;
    int done = 0;
    for (int i = 0; i < 2; ++i) {
        // The test object is the parent, so the jobs are still freed if a failed check returns
        // before qDeleteAll() at the end.
        auto *work = new FFmpegWork(this);
        FFmpegContext::Params params;
        params.inputs = {{m_clip, QString()}};
        params.outputFile = out.filePath(QStringLiteral("two%1.mp4").arg(i));
        params.encodeMode = FFmpegContext::TwoPass;
        params.videoBitRate = 200000;
        params.audioBitRate = 64000;
        params.videoWidth = 64;
        params.videoHeight = 36;
        work->setParams(params);
        // The prefix is read while the job is live. The later count of two entries for two jobs
        // also shows that started comes once per job, not once per pass.
        connect(work, &FFmpegWork::started, this, [&passLogs, work] {
            passLogs << Common::nextString(work->arguments(), QStringLiteral("-passlogfile"));
        });
        // A failed QCOMPARE returns from the lambda only. Counting first keeps such a failure from
        // also running the wait below into its timeout.
        connect(work, &FFmpegWork::finished, this, [&done, work](int code, QProcess::ExitStatus status) {
            ++done;
            QCOMPARE(code, 0);
            QCOMPARE(status, QProcess::NormalExit);
            QCOMPARE(work->params().pass, 1);
        });
        works << work;
    }
    // Both are started before the event loop runs again, so their passes overlap and would clash
    // over a shared log name.
    for (FFmpegWork *work : qAsConst(works))
        work->start();
    QTRY_COMPARE_WITH_TIMEOUT(done, 2, 120000);
    QCOMPARE(passLogs.size(), 2);
    QVERIFY(passLogs.at(0) != passLogs.at(1));
    // What must be gone is the folder that holds the log, not just the files whose names start
    // with the prefix.
    for (const QString &prefix : qAsConst(passLogs))
        QVERIFY(!QFileInfo::exists(QFileInfo(prefix).absolutePath()));
    for (int i = 0; i < 2; ++i) {
        const auto info = MediaTool::mediaInfo(out.filePath(QStringLiteral("two%1.mp4").arg(i)));
        QCOMPARE(info.value(MediaTool::Width).toInt(), 64);
        QVERIFY(qAbs(info.value(MediaTool::Duration).toInt() - 1000) < 150);
    }
    qDeleteAll(works);
}

// Three inputs of one second make 3000 ms, but two of them are the same file, so two probes are
// enough. In the other rows a single input serves every step of the job.
void TestFFmpegWork::probesEachInputOnce_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("probes");
    QTest::addColumn<int>("durationMs");
    QTest::newRow("three inputs, one named twice") << "joined" << 2 << 3000;
    QTest::newRow("two passes") << "two-pass" << 1 << 1000;
    QTest::newRow("volume target") << "volume" << 1 << 1000;
    QTest::newRow("ready list") << "custom" << 1 << 1000;
}

// A fake ffprobe counts its runs and hands each to the real one; real ffmpeg
// encodes. One probe per distinct file serves the duration, the audio
// question and every pass.
void TestFFmpegWork::probesEachInputOnce()
{
    QFETCH(QString, kind);
    QFETCH(int, probes);
    QFETCH(int, durationMs);
    // Looked up before the fake is installed, so that the counting script forwards to the real
    // program and not to itself.
    const QString realProbe = ProgramLocator::find(QStringLiteral("ffprobe"));
    QTemporaryDir out;
    FakeProgramFolder fakes;
    const QString probeLog = installCountingProbe(fakes, realProbe);
    FFmpegWork work;
    Outcome outcome;
    record(&work, &outcome);
    const QString output = out.filePath(QStringLiteral("out.mp4"));
    if (kind == QLatin1String("custom")) {
        // A plain stream copy with a ready list: the job has to find the input in the arguments to
        // learn its duration.
        work.setCustomArguments({"-i", m_clip, "-c", "copy", "-y", out.filePath(QStringLiteral("out.mkv"))});
    } else {
        FFmpegContext::Params params;
        params.inputs = {{m_clip, QString()}};
        // The same clip again with "/./" in its path: comparing the paths as plain text would
        // count it as a second file.
        if (kind == QLatin1String("joined"))
            params.inputs << qMakePair(m_dir.path() + QStringLiteral("/./clip.mkv"), QString())
                          << qMakePair(m_silentClip, QString());
        params.outputFile = output;
        params.videoBitRate = 200000;
        params.audioBitRate = 64000;
        params.videoWidth = 64;
        params.videoHeight = 36;
        if (kind == QLatin1String("two-pass"))
            params.encodeMode = FFmpegContext::TwoPass;
        if (kind == QLatin1String("volume"))
            params.volumePercent = 50;
        work.setParams(params);
    }
    QSignalSpy finished(&work, &FFmpegWork::finished);
    work.start();
    QVERIFY(finished.wait(120000));
    QCOMPARE(outcome.finished.first(), (QVariantList{0, int(QProcess::NormalExit)}));
    const QStringList calls = countedProbes(probeLog);
    QVERIFY2(calls.size() == probes, qPrintable(calls.join(QLatin1Char('\n'))));
    // The container may round the length of a clip a little, hence the slack of 150 ms around the
    // sum.
    QVERIFY2(qAbs(work.durationMs() - durationMs) < 150, qPrintable(QString::number(work.durationMs())));
}

// Each probe's fake waits for the file of the one that must finish before
// it, so the finishing order is fixed whatever the machine's load.
void TestFFmpegWork::probeFinishingOrder()
{
    FakeProgramFolder fakes;
    // The waiting scripts look for these files by full path, so the folder goes into the shell
    // text in the file system's own encoding.
    const QByteArray data = QFile::encodeName(Common::appDataPath());
    // hevc_nvenc ends at once, h264_nvenc waits for its file, and h264_qsv waits for the file of
    // h264_nvenc. Any other encoder falls through to exit 1 and so must not enter the list.
    fakes.install(QStringLiteral("ffmpeg"),
                  "for a; do last=$a; done\n"
                  "case \"$*\" in\n"
                  "*hevc_nvenc*) : > \"$last\"; exit 0;;\n"
                  "*h264_nvenc*) while [ ! -e '" + data + "/hevc_nvenc.mp4' ]; do sleep 0.05; done; : > \"$last\"; exit 0;;\n"
                  "*h264_qsv*) while [ ! -e '" + data + "/h264_nvenc.mp4' ]; do sleep 0.05; done; : > \"$last\"; exit 0;;\n"
                  "esac\nexit 1\n");
    // A file left by an earlier run would release a waiting fake too early and break the fixed
    // order.
    for (const char *name : {"hevc_nvenc", "h264_nvenc", "h264_qsv"})
        QFile::remove(Common::appDataPath() + QLatin1Char('/') + name + QStringLiteral(".mp4"));
    // A made-up entry shows that a new round of tests starts by clearing the old results.
    FFmpegWork::enabledHWCodecs().append({FFmpegContext::MPEG4, QStringLiteral("stale")});
    FFmpegWork::startTestHWCodecs();
    QVERIFY(FFmpegWork::enabledHWCodecs().isEmpty());
    QTRY_COMPARE_WITH_TIMEOUT(FFmpegWork::enabledHWCodecs().size(), 3, 60000);
    // The test jobs are children of the application object. Waiting for the last to go makes sure
    // that no late result can still change the list.
    QTRY_VERIFY_WITH_TIMEOUT(qApp->findChildren<FFmpegWork *>().isEmpty(), 30000);
    const QList<FFmpegContext::HWCodec> expected{{FFmpegContext::H265, QStringLiteral("hevc_nvenc")},
                                                 {FFmpegContext::H264, QStringLiteral("h264_nvenc")},
                                                 {FFmpegContext::H264, QStringLiteral("h264_qsv")}};
    QCOMPARE(FFmpegWork::enabledHWCodecs(), expected);
    // Two H.264 encoders work; the first in the list is chosen. A codec without an entry gives an
    // empty string.
    QCOMPARE(FFmpegWork::availableHWCodec(FFmpegContext::H264), QStringLiteral("h264_nvenc"));
    QCOMPARE(FFmpegWork::availableHWCodec(FFmpegContext::VP9), QString());
}

// The machine's real ffmpeg: here no hardware encoder works.
void TestFFmpegWork::probeAllFailing()
{
    // The list may still hold the entries of the test before, so its being empty at the end also
    // depends on the clearing at the start.
    FFmpegWork::startTestHWCodecs();
    QTRY_VERIFY_WITH_TIMEOUT(qApp->findChildren<FFmpegWork *>().isEmpty(), 120000);
    QVERIFY(FFmpegWork::enabledHWCodecs().isEmpty());
    QCOMPARE(FFmpegWork::availableHWCodec(FFmpegContext::H265), QString());
}

// Shutting down while the encoder tests still hang must end them at once, processes included.
void TestFFmpegWork::probeStoppedAtShutDown()
{
    FakeProgramFolder fakes;
    fakes.install(QStringLiteral("ffmpeg"), "echo $$ >> \"$(dirname \"$0\")/pids\"; exec sleep 30\n");
    FFmpegWork::startTestHWCodecs();
    const QString pids = fakes.path() + QStringLiteral("/pids");
    // Each fake sleeps for 30 seconds after writing its line, and six lines mean that six tests
    // have been launched.
    QVERIFY(QTest::qWaitFor([&] { return fileBytes(pids).count('\n') == 6; }, 60000));
    FFmpegWork::stopTestHWCodecs();
    // Checked without a return to the event loop: the job objects must already be deleted when
    // stopTestHWCodecs() comes back.
    QVERIFY(qApp->findChildren<FFmpegWork *>().isEmpty());
    for (const QByteArray &pid : fileBytes(pids).trimmed().split('\n'))
        QVERIFY(::kill(pid.toInt(), 0) != 0);
    QVERIFY(FFmpegWork::enabledHWCodecs().isEmpty());
}

void TestFFmpegWork::stopFromDetectingVolume_data()
{
    QTest::addColumn<bool>("restart");
    QTest::newRow("stop") << false;
    QTest::newRow("stop, then start again") << true;
}

// A slot on the pre-pass's line that stops the job (and starts it again):
// no pre-pass runs for the stopped job, the stopped job ends once, failed,
// and the new one is measured by its own pre-pass and encoded.
void TestFFmpegWork::stopFromDetectingVolume()
{
    QFETCH(bool, restart);
    QTemporaryDir out;
    FakeProgramFolder fakes;
    fakes.install(QStringLiteral("ffmpeg"),
                  fakeFFmpeg("printf '[Parsed_volumedetect_0] mean_volume: -20.5 dB\\n"
                             "[Parsed_volumedetect_0] max_volume: -3.0 dB\\n' >&2; exit 0",
                             "exit 0"));
    FFmpegWork work;
    Outcome outcome;
    record(&work, &outcome);
    FFmpegContext::Params params;
    params.inputs = {{m_clip, QString()}};
    params.outputFile = out.filePath(QStringLiteral("out.mp4"));
    params.volumePercent = 50;
    work.setParams(params);
    int detecting = 0;
    // The counter goes up only for the matching text, since || stops at the first true operand.
    // The first hit stops the job; the second, from the restarted job, is just counted, as
    // stopping there again would leave nothing to finish.
    connect(&work, &FFmpegWork::outputed, &work, [&](FFmpegWork::OutputType, const QString &text) {
        if (text != QLatin1String("Detecting volume...") || ++detecting > 1)
            return;
        // Called from within the job's own signal, so stop() and the new start() run before the
        // code that sent the line goes on. That code must notice that its job is gone.
        work.stop();
        if (restart) {
            work.setParams(params);
            work.start();
            QVERIFY(work.isRunning());
        }
    });
    QSignalSpy finished(&work, &FFmpegWork::finished);
    work.start();
    // The stopped job and the restarted one each report an end, on the same object.
    QTRY_COMPARE_WITH_TIMEOUT(finished.size(), restart ? 2 : 1, 30000);
    // A stray pre-pass would have logged its call by now.
    QTest::qWait(500);
    const QByteArray calls = fileBytes(fakes.path() + QStringLiteral("/calls.txt"));
    // A job stopped by its user ends with -1 and CrashExit, which sets it apart from the code 1
    // and normal exit of jobs that fail their own checks.
    QCOMPARE(outcome.finished.first(), (QVariantList{-1, int(QProcess::CrashExit)}));
    if (!restart) {
        QCOMPARE(outcome.finished.size(), 1);
        QCOMPARE(calls, QByteArray());
        QVERIFY(!outcome.order.contains(QStringLiteral("started")));
        return;
    }
    QCOMPARE(outcome.finished, (QList<QVariantList>{{-1, int(QProcess::CrashExit)}, {0, int(QProcess::NormalExit)}}));
    QCOMPARE(calls.count("volumedetect"), 1);
    // One call to measure and one to encode, both from the second job.
    QCOMPARE(calls.count('\n'), 2);
    QCOMPARE(detecting, 2);
    QVERIFY(qAbs(work.params().volumeGainDb - float(20 * std::log10(0.5) + 3)) < 0.001f);
    // The fake writes this word as its whole encode and exits with 0, so here it is the finished
    // output of the second job.
    QCOMPARE(fileBytes(params.outputFile), QByteArray("partial"));
}

// A hardware encoder test that hangs holds a hardware job only up to the
// test's limit: the job says that it waits, the test is killed and counts
// as failed, and the job runs with the software encoder.
void TestFFmpegWork::hardwareJobWaitsUpToTheTestLimit()
{
    // Short enough for a quick test, and far below the 40 seconds for which the fake encoder tests
    // hang.
    const int limitMs = 1500;
    FFmpegWork::setHWCodecTestLimitMs(limitMs);
    // The limit belongs to the class and would carry over into later tests. The guard sets it back
    // even when a failed check leaves the function early.
    const auto restore = qScopeGuard([] { FFmpegWork::setHWCodecTestLimitMs(10000); });
    QTemporaryDir out;
    FakeProgramFolder fakes;
    // The encoder tests are told from the job by the mandelbrot source in their arguments; they
    // log their pid and hang. The real job's call is logged in calls.txt and succeeds.
    fakes.install(QStringLiteral("ffmpeg"), "here=$(dirname \"$0\")\n"
                                            "case \"$*\" in\n"
                                            "*mandelbrot*) echo $$ >> \"$here/tests\"; exec sleep 40;;\n"
                                            "esac\n"
                                            "echo \"$*\" >> \"$here/calls.txt\"\n"
                                            "for a; do last=$a; done\n"
                                            "printf encoded > \"$last\"\n");
    // Started before the encoder tests, so that the measured wait covers their full limit.
    QElapsedTimer clock;
    clock.start();
    FFmpegWork::startTestHWCodecs();
    FFmpegWork work;
    Outcome outcome;
    record(&work, &outcome);
    FFmpegContext::Params params;
    params.inputs = {{m_clip, QString()}};
    params.outputFile = out.filePath(QStringLiteral("out.mp4"));
    params.encodeMode = FFmpegContext::Gpu;
    work.setParams(params);
    QSignalSpy started(&work, &FFmpegWork::started);
    QSignalSpy finished(&work, &FFmpegWork::finished);
    work.start();
    QVERIFY(started.wait(30000));
    const qint64 startedAfter = clock.elapsed();
    // The job may start no sooner than the limit, less 100 ms for timer slack. The upper bound
    // lies below the fakes' 40 seconds, so it was the limit and not the end of their sleep that
    // let the job go.
    QVERIFY2(startedAfter >= limitMs - 100 && startedAfter < 20000, qPrintable(QString::number(startedAfter)));
    QVERIFY(finished.wait(30000));
    QCOMPARE(outcome.finished, (QList<QVariantList>{{0, int(QProcess::NormalExit)}}));
    // The notice must be the first message, so that the user sees why nothing runs yet.
    QVERIFY2(outcome.messages.first().startsWith(QLatin1String("Waiting for the test of the hardware encoders")),
             qPrintable(outcome.messages.join('|')));
    QVERIFY(fileBytes(fakes.path() + QStringLiteral("/calls.txt")).contains("-vcodec libx264"));
    QVERIFY(FFmpegWork::enabledHWCodecs().isEmpty());
    // The job may go on before the killed tests have been cleared away, so their objects get some
    // more time before the processes are checked.
    QTRY_VERIFY_WITH_TIMEOUT(qApp->findChildren<FFmpegWork *>().isEmpty(), 10000);
    const QList<QByteArray> tests = fileBytes(fakes.path() + QStringLiteral("/tests")).trimmed().split('\n');
    QCOMPARE(tests.size(), 6);
    for (const QByteArray &pid : tests)
        QVERIFY(::kill(pid.toInt(), 0) != 0);
}

void TestFFmpegWork::emptySubtitleStopsTheJob_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("0-byte SRT") << "empty.srt" << QByteArray();
    QTest::newRow("0-byte ASS") << "empty.ass" << QByteArray();
    QTest::newRow("0-byte VTT") << "empty.vtt" << QByteArray();
    // Three bytes that only mark the text as UTF-8: the file has a size above zero but no text, so
    // a check of the size alone would let it pass.
    QTest::newRow("SRT of a byte-order mark") << "mark.srt" << QByteArray("\xEF\xBB\xBF");
}

// An empty subtitle ends the job before ffmpeg runs, naming the user's file
// (not its copy in the cache).
void TestFFmpegWork::emptySubtitleStopsTheJob()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QTemporaryDir dir;
    const QString subtitle = writeTestFile(dir.path(), name, bytes);
    FakeProgramFolder fakes;
    fakes.install(QStringLiteral("ffmpeg"), fakeFFmpeg("exit 1", "exit 0"));
    FFmpegWork work;
    Outcome outcome;
    record(&work, &outcome);
    FFmpegContext::Params params;
    // The second member of an input is its subtitle file; the empty strings elsewhere mean none.
    params.inputs = {{m_clip, subtitle}};
    params.outputFile = dir.filePath(QStringLiteral("out.mp4"));
    work.setParams(params);
    QSignalSpy finished(&work, &FFmpegWork::finished);
    work.start();
    QVERIFY(finished.wait(30000));
    QCOMPARE(outcome.finished, (QList<QVariantList>{{1, int(QProcess::NormalExit)}}));
    // Both parts are needed: the path in the form shown to users, and the word that says what is
    // wrong with it.
    QVERIFY2(work.failureReason().contains(QDir::toNativeSeparators(subtitle))
                 && work.failureReason().contains(QLatin1String("empty")),
             qPrintable(work.failureReason()));
    // The job must stop before any launch: no started signal, no call of the fake and no output,
    // though the fake would have encoded with success.
    QVERIFY(!outcome.order.contains(QStringLiteral("started")));
    QVERIFY(!QFile::exists(fakes.path() + QStringLiteral("/calls.txt")));
    QVERIFY(!QFile::exists(params.outputFile));
}

// Provides main() with a QCoreApplication, whose event loop delivers the process signals and whose
// children the encoder tests are.
QTEST_GUILESS_MAIN(TestFFmpegWork)
#include "tst_ffmpegwork.moc"
