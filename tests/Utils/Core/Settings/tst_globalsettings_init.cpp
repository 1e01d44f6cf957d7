/*
 * Runs whole starts and shut-downs of the settings singleton in separate processes, then checks
 * what they print and leave on disk. The test executable plays both parts: main() hands a
 * "--child" call to runChild(), and other calls go to Qt Test. Each test prepares a temporary
 * HOME, runChildIn() starts the same executable inside it and returns its output, and the test
 * compares that text before it looks at the files. The files are final at that point, because
 * runChildIn() waits for the child to exit.
 */
#include "Core/Common.h"
#include "Core/GlobalSettings.h"
#include "Core/LocalStorage.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

namespace {

// The child side: a whole start and shut-down in a HOME of its own.
int runChild(const QString &mode)
{
    GlobalSettings *settings = GlobalSettings::instance();
    // The mode decides only whether the start and the changes run. uninit() follows in both cases,
    // so "uninit" tests a shut-down that had no start before it.
    if (mode == QLatin1String("init")) {
        const QStringList problems = settings->init();
        for (const QString &problem : problems)
            std::printf("problem: %s\n", problem.toUtf8().constData());
        // One trace for each place the parent looks at afterwards: a project for "local.db", a
        // setting for "settings.ini" and a warning for the log.
        LocalStorage::OfflineProject project;
        project.name = QStringLiteral("from the child");
        settings->storage()->addOfflineProject(project);
        settings->setSetting(GlobalSettings::FrameStepNumber, QStringLiteral("7"));
        qWarning("a line for the log");
    }
    settings->uninit();
    return 0;
}

// A file that cannot be opened reads as empty, so a missing file makes the caller's contains()
// check fail.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// The singleton is used only in child processes, so no state passes from one test or data row to
// the next.
class TestGlobalSettingsInit : public QObject
{
    Q_OBJECT

private slots:
    void startAndShutDown_data();
    void startAndShutDown();
    void uninitWithoutInit();
    void dataFolderNotWritable();

private:
    QString runChildIn(const QString &home, const QString &mode);
};

// Returns the child's standard output. Its own failures come back as text too, so they appear as
// the actual value in the caller's QCOMPARE.
QString TestGlobalSettingsInit::runChildIn(const QString &home, const QString &mode)
{
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), home);
    // Set as well as HOME, because an inherited XDG_CONFIG_HOME would take precedence over the one
    // derived from HOME.
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
    // A data folder that takes no log sends it to the temporary folder: the
    // child's own, gone with its HOME, never the system's.
    const QString temp = home + QStringLiteral("/tmp");
    if (!QDir().mkpath(temp))
        return QStringLiteral("no temporary folder");
    environment.insert(QStringLiteral("TMPDIR"), temp);
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--child"), mode});
    if (!child.waitForFinished(30000) || child.exitCode() != 0)
        return QStringLiteral("child failed");
    return QString::fromUtf8(child.readAllStandardOutput());
}

void TestGlobalSettingsInit::startAndShutDown_data()
{
    // An empty "ini" means that no "settings.ini" is written at all. "problem" is the child's
    // entire output, so an empty one demands a silent start.
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<bool>("logFile");
    QTest::addColumn<QString>("problem");
    QTest::newRow("first start") << QByteArray() << true << QString();
    QTest::newRow("log off") << QByteArray("[settings]\nLogEnabled=0\n") << false << QString();
    // A present value has to be exactly "1" to turn the log on, while a missing key leaves it on,
    // as in the first row. The quotes in the next row keep the leading space when the INI file is
    // read.
    QTest::newRow("log true is not 1") << QByteArray("[settings]\nLogEnabled=true\n") << false << QString();
    QTest::newRow("log with a space") << QByteArray("[settings]\nLogEnabled=\" 1\"\n") << false << QString();
    // Nothing can be created below /dev/null, as it is not a folder. Only the user data is
    // affected, so the log is still expected in the data folder.
    QTest::newRow("user data under a file")
        << QByteArray("[settings]\nUserDataPath=/dev/null/Quorvel\n") << true
        << QStringLiteral("problem: /dev/null/Quorvel is read only, please check!\n");
}

void TestGlobalSettingsInit::startAndShutDown()
{
    QFETCH(QByteArray, ini);
    QFETCH(bool, logFile);
    QFETCH(QString, problem);

    QTemporaryDir home;
    const QString data = home.path() + QStringLiteral("/Documents/Quorvel");
    // The stale script lies one folder down, so emptying the cache has to work through subfolders.
    QVERIFY(QDir().mkpath(data + QStringLiteral("/avs_cache/old")));
    QFile stale(data + QStringLiteral("/avs_cache/old/script.avs"));
    QVERIFY(stale.open(QIODevice::WriteOnly));
    stale.close();
    if (!ini.isEmpty()) {
        // The file is closed, and its buffer written out, at the end of this block. The child must
        // not start before that.
        QFile file(data + QStringLiteral("/settings.ini"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(ini);
    }

    QCOMPARE(runChildIn(home.path(), QStringLiteral("init")), problem);

    QVERIFY(QDir(data + QStringLiteral("/avs_cache")).isEmpty());
    QVERIFY(QFileInfo(data + QStringLiteral("/crashes")).isDir());
    QVERIFY(QFileInfo(data + QStringLiteral("/log")).isDir());
    // The default user data folder is expected only where the row does not move it elsewhere.
    if (problem.isEmpty())
        QVERIFY(QFileInfo(home.path() + QStringLiteral("/Downloads/Quorvel")).isDir());

    const QString log = data + QStringLiteral("/log/") + QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"))
                        + QStringLiteral("_log.txt");
    QCOMPARE(QFileInfo::exists(log), logFile);
    // The match begins with the end of the line's prefix and runs to the newline, so the message
    // must stand in the log complete and unaltered.
    if (logFile)
        QVERIFY(readAll(log).contains("): a line for the log\n"));

    const QByteArray store = readAll(data + QStringLiteral("/local.db"));
    QVERIFY(store.contains("\"version\":\"3\""));
    QVERIFY(store.contains("\"name\":\"from the child\""));
    QVERIFY(readAll(data + QStringLiteral("/settings.ini")).contains("FrameStepNumber=7"));
}

// Without "settings.ini" there is no file to test; the data folder itself
// must be able to take one, or the settings of the run are lost unseen.
void TestGlobalSettingsInit::dataFolderNotWritable()
{
    QTemporaryDir home;
    QVERIFY(QDir().mkpath(home.path() + QStringLiteral("/Documents")));
    const QString data = home.path() + QStringLiteral("/Documents/Quorvel");
    QFile blocker(data); // a file where the folder should be
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    QCOMPARE(runChildIn(home.path(), QStringLiteral("init")),
             QStringLiteral("problem: %1 is read only, please check!\n").arg(data));
    // The log went to the child's temporary folder, under a name of its own.
    const QStringList logs = QDir(home.path() + QStringLiteral("/tmp"))
                                 .entryList({QStringLiteral("*_log-*.txt")}, QDir::Files);
    // A failed comparison leaves the function here, so first() below is not reached with an empty
    // list.
    QCOMPARE(logs.size(), 1);
    QVERIFY(readAll(home.path() + QStringLiteral("/tmp/") + logs.first()).contains("): a line for the log\n"));
}

void TestGlobalSettingsInit::uninitWithoutInit()
{
    QTemporaryDir home;
    const QString data = home.path() + QStringLiteral("/Documents/Quorvel");
    QVERIFY(QDir().mkpath(data));
    QCOMPARE(runChildIn(home.path(), QStringLiteral("uninit")), QString());
    // The shut-down alone writes the settings file, but creates neither the store nor the log
    // folder.
    QVERIFY(readAll(data + QStringLiteral("/settings.ini")).startsWith("[settings]"));
    QVERIFY(!QFile::exists(data + QStringLiteral("/local.db")));
    QVERIFY(!QFile::exists(data + QStringLiteral("/log")));
}

int main(int argc, char *argv[])
{
    // Needed in both roles, and in the parent also for applicationFilePath(), which finds the
    // executable to start as the child.
    QCoreApplication app(argc, argv);
    if (argc == 3 && QByteArray(argv[1]) == "--child")
        return runChild(QString::fromLocal8Bit(argv[2]));
    TestGlobalSettingsInit test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_globalsettings_init.moc"
