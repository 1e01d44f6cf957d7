/*
 * Runs WatermarkRemoveTask on queues of command lines, with a shell script installed as ffmpeg,
 * and checks the notices, the exit and the text in the log file of the day. runToEnd() turns the
 * signals into strings in order of arrival, so one list comparison covers both content and order.
 * Tasks of a day share one log file, which is why init() removes it before each row.
 */
#include "Media/WatermarkRemoveTask.h"

#include "Core/Common.h"
#include "TestSupport.h"

#include <QSignalSpy>
#include <QtTest>

namespace {

// The first argument says how the fake program ends.
const QByteArray ToolScript = "case \"$1\" in\n"
                              "ok) printf 'frame %s\\n' \"$2\" >&2; exit 0;;\n"
                              "code) exit \"$2\";;\n"
                              "esac\n"
                              "exit 0\n";

QString dayLog()
{
    return Common::appDataPath() + QStringLiteral("/video_removewatermark/")
           + QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral("_video_removewatermark.txt");
}

// Every notice as "type:info" and the end as "exit:code:info".
QStringList runToEnd(WatermarkRemoveTask &task)
{
    // The lambdas refer to this local list and stay connected after the return, so a task goes
    // through here once and must not emit after its exit.
    QStringList events;
    QObject::connect(&task, &LoggedProcessTask::notify, &task,
                     [&events](int type, const QString &info) { events << QStringLiteral("%1:%2").arg(type).arg(info); });
    QObject::connect(&task, &LoggedProcessTask::exit, &task, [&events](int code, const QString &info) {
        events << QStringLiteral("exit:%1:%2").arg(code).arg(info);
    });
    QSignalSpy exits(&task, &LoggedProcessTask::exit);
    // Must come before start(): Qt Test expects this message from here on and fails the slot if it
    // does not appear.
    QTest::ignoreMessage(QtDebugMsg, "start remove watermark");
    task.start();
    if (!exits.wait(60000))
        events << QStringLiteral("no exit");
    return events;
}

} // namespace

Q_DECLARE_METATYPE(QList<QStringList>)

// The logo-removal form of the logged runner: its own log folder and process
// name, no numbered headers, and the same ends as every logged task.
class TestWatermarkRemoveTask : public QObject
{
    Q_OBJECT

private slots:
    void init() { QFile::remove(dayLog()); }
    void ends_data();
    void ends();
    void twoTasksOfADayBothLogged();
};

void TestWatermarkRemoveTask::ends_data()
{
    QTest::addColumn<QList<QStringList>>("commandLines");
    QTest::addColumn<QStringList>("expected"); // "%p" is the program
    const QString ok = QStringLiteral("4:finished with success.");
    // Type 0 carries the command line, 2 the program's error output, 4 a success and 3 a failure;
    // exit comes once, after the last line.
    QTest::newRow("three lines") << QList<QStringList>{{"ok", "1"}, {"ok", "2"}, {"ok", "3"}}
                                 << QStringList{"0:%p ok 1\n", "2:frame 1", ok, "0:%p ok 2\n", "2:frame 2", ok,
                                                "0:%p ok 3\n", "2:frame 3", ok, "exit:0:"};
    // A failing line ends the queue, so the second one is not started, and its code is passed on
    // in exit.
    QTest::newRow("code 1") << QList<QStringList>{{"code", "1"}, {"ok", "2"}}
                            << QStringList{"0:%p code 1\n", "3:Finished with crash.", "exit:1:Exit Error"};
    QTest::newRow("code 7") << QList<QStringList>{{"ok", "1"}, {"code", "7"}, {"ok", "3"}}
                            << QStringList{"0:%p ok 1\n", "2:frame 1", ok, "0:%p code 7\n",
                                           "3:Finished with other reason.", "exit:7:Exit Error"};
}

void TestWatermarkRemoveTask::ends()
{
    QFETCH(QList<QStringList>, commandLines);
    QFETCH(QStringList, expected);
    FakeProgramFolder fakes;
    const QString program = fakes.install(QStringLiteral("ffmpeg"), ToolScript);
    WatermarkRemoveTask task(nullptr, program, commandLines);
    QCOMPARE(task.logFilePath(), dayLog());
    const QStringList events = runToEnd(task);
    // The program path is known only after install(), so the placeholder is filled in here.
    for (QString &event : expected)
        event.replace(QStringLiteral("%p"), program);
    QCOMPARE(events, expected);
    QCOMPARE(WatermarkRemoveTask::profile().processName, QStringLiteral("remove watermark"));
}

void TestWatermarkRemoveTask::twoTasksOfADayBothLogged()
{
    FakeProgramFolder fakes;
    const QString program = fakes.install(QStringLiteral("ffmpeg"), ToolScript);
    WatermarkRemoveTask first(nullptr, program, {{"ok", "1"}});
    WatermarkRemoveTask second(nullptr, program, {{"code", "7"}});
    runToEnd(first);
    runToEnd(second);
    QFile log(dayLog());
    QVERIFY(log.open(QIODevice::ReadOnly));
    // The second task appends to the first one's log. The digit right after finished is the exit
    // code: 0 for the first, 7 for the second.
    QCOMPARE(QString::fromUtf8(log.readAll()),
             QStringLiteral("startstandard error:frame 1\nfinished00startfinished70"));
}

QTEST_GUILESS_MAIN(TestWatermarkRemoveTask)
#include "tst_watermarkremovetask.moc"
