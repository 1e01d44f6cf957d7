/*
 * Checks the application's log file: line layout, filtering, flushing, use from several threads
 * and the fallback when the log folder is unusable. The format and timer tests run in this process
 * against a log opened once in initTestCase. Behaviour tied to process exit, a fatal message or a
 * changed environment needs a process of its own, so the executable starts itself again with
 * "--child", a mode and a folder. In that case main skips the tests and calls runChild, and the
 * parent then judges the child by its exit state and the log it left behind.
 */
#include "Core/Logger.h"

#include <QCoreApplication>
#include <QDate>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <memory>
#include <thread>
#include <vector>

namespace {

// The name depends on the date at the moment of the call. The parent uses this to find a log that
// a child process wrote on its own.
QString todaysFile(const QString &folder)
{
    return folder + QLatin1Char('/') + QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"))
           + QStringLiteral("_log.txt");
}

QStringList fileLines(const QString &path)
{
    // Returns an empty list if the file can't be opened. Empty parts are skipped, so the final
    // line break adds no entry and the line counts in the tests are exact.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// The line of dashes expected at the start of each session in the log, also when a later process
// appends to a file of the same day.
const QString Separator(120, QLatin1Char('-'));

// The child side: each mode does one thing and ends the process.
int runChild(const QString &mode, const QString &folder)
{
    if (mode == QLatin1String("exit")) {
        Logger::instance()->setLogPath(folder);
        qInfo("last line before exit");
        return 0; // no event loop ran, so only the exit flush can write it
    }
    // Used with a folder that can't take a log file. The parent points the temporary folder
    // elsewhere and then looks for this line there.
    if (mode == QLatin1String("moved")) {
        Logger::instance()->setLogPath(folder);
        qInfo("line after the move");
        return 0;
    }
    if (mode == QLatin1String("fatal")) {
        Logger::instance()->setLogPath(folder);
        // This line isn't flushed by the test, so finding it in the file shows that the fatal
        // message took the buffered lines along.
        qDebug("before the fatal line");
        // qFatal aborts the process, so control doesn't reach the modes below.
        qFatal("fatal line %d", 7);
    }
    if (mode == QLatin1String("threads")) {
        // The logger belongs to this thread; the log is opened from another
        // one, which used to make Qt warn while the logger held its lock.
        Logger::instance();
        std::thread opener([&] { Logger::instance()->setLogPath(folder); });
        opener.join();
        std::vector<std::thread> writers;
        // 8 threads with 500 lines each give 4000 messages, the number the parent counts. Each
        // lambda copies t, because the loop variable changes while the threads run.
        for (int t = 0; t < 8; ++t) {
            writers.emplace_back([t] {
                for (int i = 0; i < 500; ++i)
                    qWarning("thread %d line %d", t, i);
            });
        }
        // Every thread must be joined before the vector is destroyed, as destroying a joinable
        // std::thread ends the program.
        for (auto &writer : writers)
            writer.join();
        // The event loop runs for 1.5 seconds, so timers living on this thread get a chance to
        // fire before the process exits.
        QTimer::singleShot(1500, qApp, &QCoreApplication::quit);
        QCoreApplication::exec();
        return 0;
    }
    // An unknown mode ends with a code other than 0, so a mistyped mode can't pass the parent's
    // exit code check.
    return 2;
}

} // namespace

class TestLogger : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void lineFormat_data();
    void lineFormat();
    void timerFlushes();
    void childRuns_data();
    void childRuns();
    void unusableFolderLogsToTemp_data();
    void unusableFolderLogsToTemp();

private:
    // The process is a child of this object, but callers put it in a unique_ptr. That works
    // because a QObject deleted early removes itself from its parent.
    QProcess *runChildProcess(const QString &mode, const QString &folder);
    QTemporaryDir m_dir;
    QString m_file;
};

void TestLogger::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // Has to come before the other tests, as lineFormat and timerFlushes read the file that is
    // opened here.
    Logger::instance()->setLogPath(m_dir.path());
    m_file = todaysFile(m_dir.path());
    QCOMPARE(Logger::instance()->logFilePath(), m_file);
}

void TestLogger::lineFormat_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected"); // after the time; empty when dropped
    QTest::newRow("warning without position") << int(QtWarningMsg) << QByteArray() << 0 << "x" << "(:0): x";
    QTest::newRow("debug with position") << int(QtDebugMsg) << QByteArray("/src/a/Page.cpp") << 42 << "hello"
                                         << "(Page.cpp:42): hello";
    QTest::newRow("info") << int(QtInfoMsg) << QByteArray() << 0 << "i" << "(:0): i";
    QTest::newRow("critical") << int(QtCriticalMsg) << QByteArray() << 0 << "c" << "(:0): c";
    // Both the file name and the message hold place markers like those of QString::arg. If the
    // line were built by chained arg calls, text inserted early would be altered by later ones.
    QTest::newRow("percent signs kept") << int(QtWarningMsg) << QByteArray("%1dir/%2.cpp") << 3 << "100% %1 %6"
                                        << "(%2.cpp:3): 100% %1 %6";
    QTest::newRow("non-latin text") << int(QtWarningMsg) << QByteArray() << 0 << "字幕 ü" << "(:0): 字幕 ü";
    QTest::newRow("web noise dropped") << int(QtWarningMsg) << QByteArray() << 0 << "js: Uncaught TypeError: x" << "";
    QTest::newRow("parser blocking dropped") << int(QtInfoMsg) << QByteArray() << 0 << "A Parser-blocking script" << "";
    // The filter is case sensitive: the same words in lower case, unlike "Uncaught TypeError"
    // above, are kept.
    QTest::newRow("other case kept") << int(QtWarningMsg) << QByteArray() << 0 << "uncaught typeerror"
                                     << "(:0): uncaught typeerror";
}

void TestLogger::lineFormat()
{
    QFETCH(int, type);
    QFETCH(QByteArray, file);
    QFETCH(int, line);
    QFETCH(QString, text);
    QFETCH(QString, expected);
    static const QMap<int, QString> levels{{QtDebugMsg, "Debug"}, {QtWarningMsg, "Warn "},
                                           {QtCriticalMsg, "Error"}, {QtInfoMsg, "Info "}};

    // The row's name makes the marker unique, so the search below can't hit a marker from another
    // row in the shared file.
    const QString marker = QStringLiteral("marker %1").arg(QString::fromLatin1(QTest::currentDataTag()));
    const QMessageLogContext context(file.isEmpty() ? nullptr : file.constData(), line, nullptr, nullptr);
    // The handler is called directly, which lets the row choose type, file and line freely instead
    // of depending on where a logging macro stands.
    Logger::instance()->onMessage(QtMsgType(type), context, text);
    // A critical line flushes the stream, taking the line above with it.
    Logger::instance()->onMessage(QtCriticalMsg, QMessageLogContext(), marker);

    const QStringList lines = fileLines(m_file);
    // The expression has to match a whole line, so the leading ".*: " covers level, time and
    // position. The tag is escaped because it is plain text, not a pattern.
    const int markerAt = lines.lastIndexOf(QRegularExpression(QStringLiteral(".*: ") + QRegularExpression::escape(marker)));
    // Index 0 would leave no line before the marker to inspect.
    QVERIFY(markerAt > 0);
    const QString written = lines.at(markerAt - 1);
    // For a dropped message, the line before the marker is an older one and must not contain the
    // text.
    if (expected.isEmpty()) {
        QVERIFY2(!written.contains(text), qPrintable(written));
        return;
    }
    const QRegularExpression shape(QStringLiteral("^\\[%1\\] \\[\\d\\d:\\d\\d:\\d\\d,\\d\\d\\d\\] ")
                                       .arg(QRegularExpression::escape(levels.value(type))));
    QVERIFY2(shape.match(written).hasMatch(), qPrintable(written));
    // The prefix is 23 characters long: "[Warn ] " takes 8 and "[hh:mm:ss,zzz] " takes 15. This is
    // why the shorter level names are padded to five letters.
    QCOMPARE(written.mid(23), expected);
}

void TestLogger::timerFlushes()
{
    // No critical line follows, so nothing forces the text out. The waiting macro below keeps the
    // event loop running, which the logger's timer needs.
    qWarning("flushed by the timer");
    QTRY_VERIFY_WITH_TIMEOUT(fileLines(m_file).constLast().endsWith(QLatin1String("): flushed by the timer")), 30000);
}

QProcess *TestLogger::runChildProcess(const QString &mode, const QString &folder)
{
    auto *child = new QProcess(this);
    // Together with the program name these make the four arguments that main tests for.
    child->start(QCoreApplication::applicationFilePath(), {QStringLiteral("--child"), mode, folder});
    return child;
}

void TestLogger::childRuns_data()
{
    QTest::addColumn<QString>("mode");
    QTest::newRow("last lines before exit") << "exit";
    QTest::newRow("fatal line") << "fatal";
    QTest::newRow("many threads, opened from another thread") << "threads";
}

void TestLogger::childRuns()
{
    QFETCH(QString, mode);
    QTemporaryDir folder;
    std::unique_ptr<QProcess> child(runChildProcess(mode, folder.path()));
    QVERIFY2(child->waitForFinished(120000), "the child hung: the logger deadlocked");
    const QStringList lines = fileLines(todaysFile(folder.path()));
    QVERIFY(!lines.isEmpty());
    QCOMPARE(lines.first(), Separator);

    if (mode == QLatin1String("exit")) {
        QCOMPARE(child->exitCode(), 0);
        QVERIFY(lines.last().startsWith(QLatin1String("[Info ] [")));
        QVERIFY(lines.last().endsWith(QLatin1String("): last line before exit")));
        // A second run on the same day appends with its own separator.
        std::unique_ptr<QProcess> again(runChildProcess(mode, folder.path()));
        QVERIFY(again->waitForFinished(120000));
        const QStringList both = fileLines(todaysFile(folder.path()));
        // Each run leaves a separator and one message, so two runs give 4 lines and the second
        // separator stands at index 2.
        QCOMPARE(both.size(), 4);
        QCOMPARE(both.at(2), Separator);
    } else if (mode == QLatin1String("fatal")) {
        // An abort counts as a crash for QProcess, so the exit status is checked here and not the
        // exit code.
        QCOMPARE(child->exitStatus(), QProcess::CrashExit);
        QCOMPARE(lines.size(), 3);
        QVERIFY(lines.at(1).endsWith(QLatin1String("): before the fatal line")));
        QVERIFY(lines.at(2).startsWith(QLatin1String("[Fatal] [")));
        QVERIFY(lines.at(2).endsWith(QLatin1String("): fatal line 7")));
    } else {
        QCOMPARE(child->exitCode(), 0);
        // One separator plus 4000 messages: none may be lost or written twice, however the threads
        // overlap.
        QCOMPARE(lines.size(), 1 + 8 * 500);
        // The pattern is anchored at both ends, so two messages mixed into one line would fail.
        // The time part, such as 12:34:56,789, is 12 characters long.
        const QRegularExpression shape(QStringLiteral("^\\[Warn \\] \\[[\\d:,]{12}\\] \\(:0\\): thread \\d line \\d+$"));
        for (int i = 1; i < lines.size(); ++i)
            QVERIFY2(shape.match(lines.at(i)).hasMatch(), qPrintable(lines.at(i)));
    }
}

void TestLogger::unusableFolderLogsToTemp_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("folder below a file") << "below a file";
    // A folder in the way of the log file: no open succeeds, not even root's.
    QTest::newRow("folder that takes no log file") << "log name taken";
    // Another user's file, or a link planted under the day's name in the
    // shared temporary folder: neither is appended to.
    QTest::newRow("a link planted in the temporary folder") << "planted link";
}

void TestLogger::unusableFolderLogsToTemp()
{
    QFETCH(QString, kind);
    QTemporaryDir data;
    QTemporaryDir working;
    QTemporaryDir temp;
    QString folder;
    // A path below a regular file can't be created as a folder by any user, so setting the log
    // path must fail.
    if (kind == QLatin1String("below a file")) {
        QFile file(data.filePath(QStringLiteral("data")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        folder = file.fileName() + QStringLiteral("/log");
    } else {
        folder = data.path();
        // Creates a folder that bears the log file's own name. The planted link case uses it too,
        // so that the logger is driven to the temporary folder.
        QVERIFY(QDir().mkpath(todaysFile(folder)));
    }
    const QString victim = working.filePath(QStringLiteral("victim"));
    if (kind == QLatin1String("planted link")) {
        QFile file(victim);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("theirs\n");
        file.close();
        // The link bears today's usual log name and points at a file in the working folder.
        // Appending through it would change that file.
        QVERIFY(QFile::link(victim, todaysFile(temp.path())));
    }
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Qt takes its temporary folder from TMPDIR on Unix. A fresh one for the child lets the test
    // count exactly what was created there.
    environment.insert(QStringLiteral("TMPDIR"), temp.path());
    child.setProcessEnvironment(environment);
    // The working folder is a separate empty one, so a log written to the current folder by
    // mistake would show up below.
    child.setWorkingDirectory(working.path());
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--child"), QStringLiteral("moved"), folder});
    QVERIFY(child.waitForFinished(120000));
    QCOMPARE(child.exitCode(), 0);

    if (kind == QLatin1String("planted link")) {
        QCOMPARE(fileLines(victim), QStringList{"theirs"});
        // The target and the link have served their purpose and are removed here, as the checks
        // below expect an empty working folder and a single file in the temporary one.
        QVERIFY(QFile::remove(victim));
        QVERIFY(QFile::remove(todaysFile(temp.path())));
    }
    QCOMPARE(QDir(working.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
    // A file of its own, of a name no one could plant beforehand, that only
    // this user may read.
    const QString day = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    // Hidden and system entries are listed as well, so a dot file or a dangling link would also be
    // counted.
    const QStringList made = QDir(temp.path()).entryList(QDir::Files | QDir::System | QDir::Hidden);
    QCOMPARE(made.size(), 1);
    QVERIFY2(QRegularExpression(QStringLiteral("^%1_log-[0-9a-z]+\\.txt$").arg(day)).match(made.first()).hasMatch(),
             qPrintable(made.first()));
    const QString logFile = temp.filePath(made.first());
    // Qt reports the current user's rights next to the owner's. Those bits are masked out, and
    // what is left must be exactly owner read and write, with nothing for group or others.
    QCOMPARE(QFile::permissions(logFile) & ~(QFile::ReadUser | QFile::WriteUser),
             QFile::ReadOwner | QFile::WriteOwner);
    const QStringList lines = fileLines(logFile);
    // Separator, notice about the fallback, then the message itself. The notice comes first so
    // that a reader of the file learns why it is there.
    QCOMPARE(lines.size(), 3);
    QCOMPARE(lines.first(), Separator);
    const QString where = QStringLiteral("The log folder %1 takes no files; the log is written to %2")
                              .arg(QDir::toNativeSeparators(folder), QDir::toNativeSeparators(logFile));
    QVERIFY2(lines.at(1).endsWith(where), qPrintable(lines.at(1)));
    QVERIFY(lines.at(2).endsWith(QLatin1String("): line after the move")));
    // The same notice must reach standard error, since nobody would otherwise know to look in the
    // temporary folder.
    QVERIFY(QString::fromLocal8Bit(child.readAllStandardError()).contains(where));
}

int main(int argc, char *argv[])
{
    // Created before the child branch because the "threads" mode uses qApp and runs an event loop.
    QCoreApplication app(argc, argv);
    // Tested before qExec, which would treat "--child" as an option of the test library.
    if (argc == 4 && QByteArray(argv[1]) == "--child")
        return runChild(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    TestLogger test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_logger.moc"
