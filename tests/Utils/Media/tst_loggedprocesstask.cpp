/*
 * Checks the task that runs command lines one after another, by comparing what it signals, logs
 * and writes with exact expectations. A test builds a task over a fake shell program or the real
 * ffmpeg, attaches a TaskRecord before start(), and then compares the recorded strings, the log or
 * the folder's entries. The record turns notices and the exit into one ordered list of strings, so
 * order and completeness are checked together. The tests share the day's log file below the
 * application data folder, which is why init() removes it before they run.
 */
#include "Media/CutTask.h"

#include "Media/CutPlan.h"
#include "Core/Common.h"
#include "Core/ProgramLocator.h"
#include "EncoderTestSupport.h"
#include "TestSupport.h"

#include <QCryptographicHash>
#include <QSignalSpy>
#include <QtTest>

#include <algorithm>

namespace {

// A fake program whose first argument says what it does.
const QByteArray ToolScript = "case \"$1\" in\n"
                              "ok) printf 'step %s\\n' \"$2\" >&2; exit 0;;\n"
                              "fail1) exit 1;;\n"
                              "fail3) printf 'bad\\n' >&2; exit 3;;\n"
                              "blank) printf '  \\t \\n' >&2; exit 0;;\n"
                              "indent) printf '\\n  Stream #0:0: Video\\n \\n' >&2; exit 0;;\n"
                              "out) printf ' hello \\n'; exit 0;;\n"
                              "wait) printf 'ready\\n' >&2; exec sleep 30;;\n"
                              "esac\n"
                              "exit 0\n";

// Everything a task said, as "type:info" and a last "exit:code:info".
struct TaskRecord
{
    // The spy has to be connected before start(), or an exit could pass uncounted. The lambdas
    // below hold this record's address, so it must not move; the spy member, a QObject, already
    // forbids copying.
    explicit TaskRecord(LoggedProcessTask *task) : exits(task, &LoggedProcessTask::exit)
    {
        QObject::connect(task, &LoggedProcessTask::notify, task, [this](int type, const QString &info) {
            events << QStringLiteral("%1:%2").arg(type).arg(info);
        });
        QObject::connect(task, &LoggedProcessTask::exit, task, [this](int code, const QString &info) {
            events << QStringLiteral("exit:%1:%2").arg(code).arg(info);
        });
    }
    // Waits for the exit, then a little more so a second one would be seen.
    bool waitForExit()
    {
        // An exit that came before this call is in the spy already. wait() looks for a new signal,
        // so without the first test it would sit out its two minutes and report a failure.
        if (exits.isEmpty() && !exits.wait(120000))
            return false;
        // A second exit within these 50 ms makes the count 2, and the result false.
        QTest::qWait(50);
        return exits.count() == 1;
    }
    QStringList events;
    QSignalSpy exits;
};

// The arguments are joined with single blanks and no quotes: program "/t/tool" with "ok" and "1"
// gives "0:/t/tool ok 1" and a line end. A file name that holds a blank therefore looks like two
// arguments in the notice, though the program gets it as one.
QString commandNotice(const QString &program, const QStringList &arguments)
{
    return QStringLiteral("0:") + program + QLatin1Char(' ') + arguments.join(QLatin1Char(' ')) + QLatin1Char('\n');
}

// The text comes from the task's own header(), so these expectations alone could not catch a wrong
// format. The header() test compares it with literal strings.
QString headerNotice(int run, int total)
{
    return QStringLiteral("6:") + LoggedProcessTask::header(run, total);
}

// The date is read at the call, so a path kept across midnight still names the earlier day's file.
QString cutDayLog()
{
    return Common::appDataPath() + QStringLiteral("/video_cut/")
           + QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral("_video_cut.txt");
}

// A file that cannot be opened gives an empty array, which never equals the 32 bytes of a real
// SHA-256 hash.
QByteArray fileHash(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

// The folder's entries, hidden temporary outputs included.
QStringList entriesOf(const QString &folder)
{
    // QDir leaves out names that begin with a dot unless QDir::Hidden is given. Sorting by name
    // makes the result comparable with a literal list.
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace

// The command lines travel through a test data column, which is stored as a QVariant, and that
// needs this type to be known to the meta type system.
Q_DECLARE_METATYPE(QList<QStringList>)

// The runner behind the cut and logo-removal tasks: notices in order, exactly
// one exit per run (a program that cannot start and a stop included), the
// day's log appended, and real ffmpeg parts written whole or not at all.
class TestLoggedProcessTask : public QObject
{
    Q_OBJECT

private slots:
    // QTest calls init() before every test function and every data row. The log is appended to, so
    // text of an earlier test would break the two tests that compare the whole file.
    void init() { QFile::remove(cutDayLog()); }
    void header();
    void sequences_data();
    void sequences();
    void programCannotStart();
    void stopDuringRun();
    void emptyListAndIdleStop();
    void dayLogAppended();
    void realFFmpegParts();
    void refusedOutputs_data();
    void refusedOutputs();
    void realFFmpegStopped();
    void partWithoutStreamNotKept();
};

void TestLoggedProcessTask::header()
{
    // The dashes keep their number for two-digit values, so the line grows with the numbers and is
    // not fitted to a fixed width.
    QCOMPARE(LoggedProcessTask::header(2, 3), QStringLiteral("\n[-------------------2/3-------------------]\n"));
    QCOMPARE(LoggedProcessTask::header(10, 12),
             QStringLiteral("\n[-------------------10/12-------------------]\n"));
}

// A row holds the command lines, the header switch and the complete list of events, so an
// additional, absent or moved notice fails it. In these strings type 0 is the command, 1 standard
// output, 2 standard error, 3 a failure, 4 a success and 6 the header.
void TestLoggedProcessTask::sequences_data()
{
    QTest::addColumn<QList<QStringList>>("commandLines");
    QTest::addColumn<bool>("numberedHeader");
    // With "%p" for the program and "%h1/3" for a header notice.
    QTest::addColumn<QStringList>("expected");
    const QString ok = QStringLiteral("4:finished with success.");
    QTest::newRow("three succeed") << QList<QStringList>{{"ok", "1"}, {"ok", "2"}, {"ok", "3"}} << true
                                   << QStringList{"%h1/3", "0:%p ok 1\n", "2:step 1", ok,
                                                  "%h2/3", "0:%p ok 2\n", "2:step 2", ok,
                                                  "%h3/3", "0:%p ok 3\n", "2:step 3", ok, "exit:0:"};
    // Code 1 has a failure text of its own, different from the one for code 3 below. The list ends
    // there: no header or command of the second run appears.
    QTest::newRow("first ends with 1")
        << QList<QStringList>{{"fail1"}, {"ok", "2"}} << true
        << QStringList{"%h1/2", "0:%p fail1\n", "3:Finished with crash.", "exit:1:Exit Error"};
    // The error text arrives before the failure notice, the exit carries the program's own code 3,
    // and the third command is not announced.
    QTest::newRow("second ends with 3")
        << QList<QStringList>{{"ok", "1"}, {"fail3"}, {"ok", "3"}} << true
        << QStringList{"%h1/3", "0:%p ok 1\n", "2:step 1", ok, "%h2/3", "0:%p fail3\n", "2:bad",
                       "3:Finished with other reason.", "exit:3:Exit Error"};
    // The text is trimmed to nothing, yet the notice is still sent, as "2:" with no text behind
    // it.
    QTest::newRow("white-space error text") << QList<QStringList>{{"blank"}} << true
                                            << QStringList{"%h1/1", "0:%p blank\n", "2:", ok, "exit:0:"};
    // The indentation tells ffmpeg's description of a stream from a message.
    QTest::newRow("indented error text") << QList<QStringList>{{"indent"}} << true
                                         << QStringList{"%h1/1", "0:%p indent\n", "2:  Stream #0:0: Video", ok, "exit:0:"};
    // Standard output loses its leading blank as well, " hello " becoming "hello", while the row
    // above shows that standard error keeps its indentation.
    QTest::newRow("standard output") << QList<QStringList>{{"out"}} << true
                                     << QStringList{"%h1/1", "0:%p out\n", "1:hello", ok, "exit:0:"};
    // Without headers the rest of the sequence stays as it is: two commands give three events
    // apiece and one exit, seven in all.
    QTest::newRow("no header") << QList<QStringList>{{"ok", "1"}, {"ok", "2"}} << false
                               << QStringList{"0:%p ok 1\n", "2:step 1", ok, "0:%p ok 2\n", "2:step 2", ok,
                                              "exit:0:"};
}

void TestLoggedProcessTask::sequences()
{
    QFETCH(QList<QStringList>, commandLines);
    QFETCH(bool, numberedHeader);
    QFETCH(QStringList, expected);
    FakeProgramFolder fakes;
    const QString program = fakes.install(QStringLiteral("tool"), ToolScript);
    // Starting from the cut task's profile and changing one field keeps the notice texts and the
    // log settings those of a real cut.
    LoggedProcessTask::Profile profile = CutTask::profile();
    profile.numberedHeader = numberedHeader;
    LoggedProcessTask task(nullptr, program, commandLines, profile);
    TaskRecord record(&task);
    task.start();
    // The task has to count as running as soon as start() returns, before the event loop has
    // delivered anything from the process.
    QVERIFY(task.isRunning());
    QVERIFY(record.waitForExit());
    QVERIFY(!task.isRunning());
    // The program's path exists only after install(), so the placeholders are filled in here. For
    // "%h2/3", mid(2) leaves "2/3", and the split gives run 2 of 3 for headerNotice().
    for (QString &event : expected) {
        event.replace(QStringLiteral("%p"), program);
        if (event.startsWith(QStringLiteral("%h"))) {
            const QStringList numbers = event.mid(2).split(QLatin1Char('/'));
            event = headerNotice(numbers.first().toInt(), numbers.last().toInt());
        }
    }
    QCOMPARE(record.events, expected);
}

// A start that fails still announces the header and the command, then the reason, then one exit
// with -1. The second command is not tried, so four events are expected.
void TestLoggedProcessTask::programCannotStart()
{
    FakeProgramFolder fakes;
    const QString program = fakes.install(QStringLiteral("tool"), ToolScript, false);
    CutTask task(nullptr, program, {{"ok", "1"}, {"ok", "2"}});
    TaskRecord record(&task);
    task.start();
    QVERIFY(record.waitForExit());
    // A failed QCOMPARE returns from the test, so checking the size first keeps the at() calls
    // below within range.
    QCOMPARE(record.events.size(), 4);
    QCOMPARE(record.events.at(0), headerNotice(1, 2));
    QCOMPARE(record.events.at(1), commandNotice(program, {"ok", "1"}));
    // The system's reason, then the end that the program's own end never gives.
    QVERIFY2(record.events.at(2).startsWith(QStringLiteral("3:")) && record.events.at(2).size() > 2,
             qPrintable(record.events.at(2)));
    QCOMPARE(record.events.at(3), QStringLiteral("exit:-1:Exit Error"));
    QVERIFY(!task.isRunning());
    QFile log(task.logFilePath());
    QVERIFY(log.open(QIODevice::ReadOnly));
    // The log line is a fixed text, the number 0, which is QProcess::FailedToStart, and the reason
    // directly behind it. mid(2) takes the "3:" off the event, so notice and log must carry the
    // same reason.
    QCOMPARE(QString::fromUtf8(log.readAll()), QStringLiteral("error occured:0") + record.events.at(2).mid(2));
}

void TestLoggedProcessTask::stopDuringRun()
{
    FakeProgramFolder fakes;
    const QString program = fakes.install(QStringLiteral("tool"), ToolScript);
    // The "wait" branch replaces the shell with sleep through exec. The process the task holds is
    // then the sleeper itself, and stopping it leaves no child behind that could keep the pipes
    // open.
    CutTask task(nullptr, program, {{"wait"}, {"ok", "2"}});
    TaskRecord record(&task);
    QSignalSpy notices(&task, &LoggedProcessTask::notify);
    task.start();
    // Seeing "ready" proves that the program is up and its output is being read. Stopping straight
    // after start() would test a different moment.
    QTRY_VERIFY_WITH_TIMEOUT(record.events.contains(QStringLiteral("2:ready")), 30000);
    task.stop();
    QVERIFY(record.waitForExit());
    const QStringList expectedStart{headerNotice(1, 2), commandNotice(program, {"wait"}), "2:ready"};
    QCOMPARE(record.events.mid(0, 3), expectedStart);
    // Three events from the start, two failure texts and the exit make six. A start of the second
    // command after the stop would add more.
    QCOMPARE(record.events.size(), 6);
    QVERIFY(record.events.at(3).startsWith(QStringLiteral("3:"))); // the process's crash text
    QCOMPARE(record.events.at(4), QStringLiteral("3:Finished with other reason."));
    // 9 is what reaches the exit after stop(); a sleep left to finish would have ended with 0 and
    // a success notice.
    QCOMPARE(record.events.at(5), QStringLiteral("exit:9:Exit Error"));
    // A stop after the end changes nothing.
    task.stop();
    // Gives a late or queued signal the chance to arrive before the events are counted again.
    QTest::qWait(50);
    QCOMPARE(record.events.size(), 6);
}

void TestLoggedProcessTask::emptyListAndIdleStop()
{
    CutTask task(nullptr, QStringLiteral("ffmpeg"), {});
    TaskRecord record(&task);
    // A stop before any start must neither signal nor keep the later start() from working.
    task.stop();
    // QTest fails the test if this message does not appear, so the line also proves that start()
    // got as far as announcing the cut.
    QTest::ignoreMessage(QtDebugMsg, "start video cut");
    task.start();
    QVERIFY(!task.isRunning());
    // An empty list gives no exit at all, so waitForExit() would run into its timeout. A short
    // fixed wait shows that the task stays silent.
    QTest::qWait(100);
    QCOMPARE(record.events, QStringList());
}

void TestLoggedProcessTask::dayLogAppended()
{
    FakeProgramFolder fakes;
    const QString program = fakes.install(QStringLiteral("tool"), ToolScript);
    const QString path = cutDayLog();
    // Two tasks, one after the other, write to the same path. The second must add to the first
    // one's text and not replace it.
    for (int i = 0; i < 2; ++i) {
        CutTask task(nullptr, program, {{"ok", QString::number(i)}, {"out"}});
        QCOMPARE(task.logFilePath(), path);
        TaskRecord record(&task);
        task.start();
        QVERIFY(record.waitForExit());
    }
    QFile log(path);
    QVERIFY(log.open(QIODevice::ReadOnly));
    // The log takes the output as it came: " hello " keeps its blanks and line end here, while the
    // notice is trimmed to "hello". Headers and command lines do not go into it.
    QCOMPARE(QString::fromUtf8(log.readAll()),
             QStringLiteral("startstandard error:step 0\nfinished00startstandard output: hello \nfinished00"
                            "startstandard error:step 1\nfinished00startstandard output: hello \nfinished00"));
}

namespace {

// H.264 at 10 frames a second, a key frame every second and no B-frames, so
// a copied part starting on a whole second is exact.
QStringList keyFrameEverySecond(int seconds)
{
    // "-g" counts frames, so 10 means one second only at 10 frames a second. Another frame rate in
    // the source would move the key frames off the whole seconds and make the duration checks
    // fail.
    return lavfiSources("160x120", seconds, false) + QStringList{"-c:v", "libx264", "-g", "10", "-bf", "0"};
}

// "-ss" stands before "-i" so that ffmpeg seeks in the input, and the length stands behind it as
// an output option. The level "info" makes ffmpeg write to standard error, which the tests below
// wait for or count. The output stays the last argument.
QStringList copyPart(const QString &input, int startSeconds, int seconds, const QString &output)
{
    return {"-v", "info", "-ss", QString::number(startSeconds), "-i", input, "-t", QString::number(seconds),
            "-c", "copy", "-y", output};
}

} // namespace

void TestLoggedProcessTask::realFFmpegParts()
{
    QTemporaryDir dir;
    const QString clip = makeTestClip(dir.path(), "clip.mp4", keyFrameEverySecond(3));
    // A blank in one name and Chinese characters in the other show that names reach ffmpeg as
    // whole arguments, without a shell splitting or changing them.
    const QString first = dir.filePath("part 1.mp4");
    const QString second = dir.filePath("片段 2.mp4");
    CutTask task(nullptr, ProgramLocator::find("ffmpeg"), {copyPart(clip, 0, 1, first), copyPart(clip, 1, 2, second)});
    TaskRecord record(&task);
    task.start();
    QVERIFY(record.waitForExit());
    // Without ffmpeg's own words (how many reads they take is its
    // business), the order is exact; the notices name the outputs the user
    // chose, not the temporary ones.
    const QString ffmpeg = ProgramLocator::find("ffmpeg");
    // The filter works on a copy, because the full list is needed again below to prove that error
    // text did arrive.
    QStringList withoutErrorText = record.events;
    withoutErrorText.erase(std::remove_if(withoutErrorText.begin(), withoutErrorText.end(),
                                          [](const QString &event) { return event.startsWith(QStringLiteral("2:")); }),
                           withoutErrorText.end());
    QCOMPARE(withoutErrorText, (QStringList{headerNotice(1, 2), commandNotice(ffmpeg, copyPart(clip, 0, 1, first)),
                                            "4:finished with success.", headerNotice(2, 2),
                                            commandNotice(ffmpeg, copyPart(clip, 1, 2, second)),
                                            "4:finished with success.", "exit:0:"}));
    QVERIFY(record.events.size() > withoutErrorText.size()); // ffmpeg did speak
    // The exact list also proves that no hidden temporary output was left behind.
    QCOMPARE(entriesOf(dir.path()), (QStringList{"clip.mp4", "part 1.mp4", "片段 2.mp4"}));
    // A key frame every second, so the copied parts are exact.
    QCOMPARE(probeMedia(first).durationMs, 1000);
    // This part starts at second 1 and takes two seconds, which is exactly the rest of the
    // three-second clip.
    QCOMPARE(probeMedia(second).durationMs, 2000);
    QCOMPARE(probeMedia(second).videoCodec, QStringLiteral("h264"));
}

void TestLoggedProcessTask::refusedOutputs_data()
{
    // "%d" stands for the test's folder, which does not exist yet when the rows are made.
    QTest::addColumn<QString>("output");
    QTest::newRow("relative") << "part.mkv";
    // The spelling differs from the input's path but means the same file, so comparing the strings
    // would not be enough to refuse it.
    QTest::newRow("the input by ./") << "%d/./clip.mkv";
    QTest::newRow("missing folder") << "%d/none/part.mkv";
}

void TestLoggedProcessTask::refusedOutputs()
{
    QFETCH(QString, output);
    QTemporaryDir dir;
    output.replace(QStringLiteral("%d"), dir.path());
    const QString clip = makeTestClip(dir.path(), "clip.mkv", lavfiSources("160x120", 1, false));
    const QByteArray before = fileHash(clip);
    const QString first = dir.filePath("first.mkv");
    // The first part is fine and the second is not. The outputs of the whole list have to be
    // checked before the first program starts, or first.mkv would be written.
    CutTask task(nullptr, ProgramLocator::find("ffmpeg"), {copyPart(clip, 0, 1, first), copyPart(clip, 0, 1, output)});
    TaskRecord record(&task);
    task.start();
    QVERIFY(!task.isRunning());
    QCOMPARE(record.events, QStringList()); // the refusal comes from the event loop
    QVERIFY(record.waitForExit());
    // One failure text and the exit, with no header and no command, because nothing was started.
    QCOMPARE(record.events.size(), 2);
    QVERIFY2(record.events.first().startsWith(QStringLiteral("3:")) && record.events.first().contains(output),
             qPrintable(record.events.first()));
    QCOMPARE(record.events.last(), QStringLiteral("exit:1:Exit Error"));
    // Not even the good first part ran.
    QCOMPARE(entriesOf(dir.path()), QStringList{"clip.mkv"});
    // The input was named as an output together with "-y", so an unchanged hash shows that ffmpeg
    // never got to overwrite it.
    QCOMPARE(fileHash(clip), before);
}

void TestLoggedProcessTask::realFFmpegStopped()
{
    QTemporaryDir dir;
    const QString clip = makeTestClip(dir.path(), "clip.mp4", keyFrameEverySecond(20));
    // The second part is read at the clip's own pace, so it is still running
    // when the stop comes.
    QStringList slow = copyPart(clip, 0, 20, dir.filePath("part2.mp4"));
    // "-re" is an input option and takes effect only in front of its "-i", so it is inserted at
    // that very position.
    slow.insert(slow.indexOf("-i"), "-re");
    CutTask task(nullptr, ProgramLocator::find("ffmpeg"),
                 {copyPart(clip, 0, 1, dir.filePath("part1.mp4")), slow, copyPart(clip, 1, 1, dir.filePath("part3.mp4"))});
    TaskRecord record(&task);
    task.start();
    // Two waits are needed: the header says that the second run has begun, and error text as the
    // newest event says that ffmpeg itself is speaking.
    QTRY_VERIFY_WITH_TIMEOUT(record.events.contains(headerNotice(2, 3)), 60000);
    QTRY_VERIFY_WITH_TIMEOUT(record.events.last().startsWith(QStringLiteral("2:")), 60000);
    task.stop();
    QVERIFY(record.waitForExit());
    QVERIFY(!record.events.contains(headerNotice(3, 3)));
    QCOMPARE(record.events.last(), QStringLiteral("exit:9:Exit Error"));
    // The finished first part stays, the interrupted second one leaves neither its name nor a
    // hidden file, and the third was never begun.
    QCOMPARE(entriesOf(dir.path()), (QStringList{"clip.mp4", "part1.mp4"}));
    QCOMPARE(probeMedia(dir.filePath("part1.mp4")).durationMs, 1000);
}

// A re-encoded part past the clip's end: ffmpeg ends with 0 and writes a
// file without a stream. That is a failure, the file goes, and the next part
// does not run.
void TestLoggedProcessTask::partWithoutStreamNotKept()
{
    QTemporaryDir dir;
    const QString clip = makeTestClip(dir.path(), "clip.mp4", keyFrameEverySecond(3));
    const QString past = dir.filePath("past.mp4");
    const QString next = dir.filePath("next.mp4");
    // The range 30000 to 40000 begins long after the end of the three-second clip, so there is
    // nothing to encode. The second part is a valid one, and its absence at the end shows that the
    // list stopped.
    CutTask task(nullptr, ProgramLocator::find("ffmpeg"),
                 {CutPlan::partArguments(true, {30000, 40000}, clip, past, "300k", "128k"), copyPart(clip, 0, 1, next)});
    TaskRecord record(&task);
    task.start();
    QVERIFY(record.waitForExit());
    QCOMPARE(record.events.last(), QStringLiteral("exit:1:Exit Error"));
    // The exit is the last event and the reason stands right before it. The reason must name the
    // output the caller chose, not the hidden file ffmpeg wrote to.
    const QString failure = record.events.at(record.events.size() - 2);
    QVERIFY2(failure.startsWith(QStringLiteral("3:ffmpeg wrote no stream into \"%1\"").arg(past)), qPrintable(failure));
    QVERIFY(!record.events.contains(QStringLiteral("4:finished with success.")));
    QVERIFY(!record.events.contains(headerNotice(2, 2)));
    QCOMPARE(entriesOf(dir.path()), QStringList{"clip.mp4"});
}

// Processes, timers and signals need an event loop but no display, so a QCoreApplication is
// enough.
QTEST_GUILESS_MAIN(TestLoggedProcessTask)
#include "tst_loggedprocesstask.moc"
