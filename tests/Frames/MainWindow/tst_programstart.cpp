/*
 * Runs the built program as a child process and judges its start-up by what it leaves on disk. The
 * test polls the log through the same Common paths the program uses, stops the process, then
 * checks the log's file name, its lines and their order, the folders and the database.
 */
#include "Core/Common.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

// Starts the real program (offscreen, under the test's own HOME) and reads
// what it leaves behind once its window is up.
class TestProgramStart : public QObject
{
    Q_OBJECT

private slots:
    void foldersAndLogLines();
};

void TestProgramStart::foldersAndLogLines()
{
    const QString dataPath = Common::appDataPath();
    // Nothing may exist beforehand, or the folder checks at the end could pass on what an earlier
    // run left.
    QVERIFY2(!QFileInfo::exists(dataPath), "the test needs a fresh HOME");

    QProcess program;
    program.setProgram(QStringLiteral(KESTRANE_BIN_DIR "/Kestrane"));
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program.start();
    QVERIFY(program.waitForStarted(30000));

    // The log is flushed once a second; the last start-up line ends the wait.
    QString log;
    QString logFile;
    // At most 600 rounds of 100 ms, so about a minute. Each round reads the file afresh from its
    // beginning.
    for (int i = 0; i < 600 && !log.contains(QStringLiteral("Cost time:")); ++i) {
        QTest::qWait(100);
        const QStringList files = QDir(Common::logPath()).entryList({QStringLiteral("*_log.txt")});
        if (files.isEmpty())
            continue;
        logFile = Common::logPath() + QLatin1Char('/') + files.first();
        QFile file(logFile);
        if (file.open(QIODevice::ReadOnly))
            log = QString::fromUtf8(file.readAll());
    }
    program.terminate();
    QVERIFY(program.waitForFinished(30000));

    QVERIFY2(log.contains(QStringLiteral("Cost time:")), qPrintable(log));
    QVERIFY(QFileInfo(logFile).fileName().contains(QRegularExpression(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}_log\\.txt$"))));
    const QStringList patterns = {
        QStringLiteral("Program \"Kestrane\" start at \"\\w{3} \\w{3} +\\d+ \\d{2}:\\d{2}:\\d{2} \\d{4}\""),
        QStringLiteral("Version: \"1\\.7\\.5\""),
        QStringLiteral("OS: \"[^\"]+\" \"\"$"),
        QStringLiteral("Cost time: \\d+ milliseconds$"),
    };
    // Starts at -1 so that a first match at offset 0 still counts as later.
    int previous = -1;
    for (const QString &pattern : patterns) {
        const QRegularExpression line(pattern, QRegularExpression::MultilineOption);
        // Every search begins at the top of the log, so the first match of each pattern must lie
        // after the first match of the one before.
        const QRegularExpressionMatch match = line.match(log);
        QVERIFY2(match.hasMatch(), qPrintable(pattern + QStringLiteral("\n") + log));
        QVERIFY(match.capturedStart() > previous); // in this order
        previous = match.capturedStart();
    }

    const QStringList folders = {dataPath, Common::avsCachePath(), Common::logPath(),
                                 dataPath + QStringLiteral("/crashes"), Common::defaultUserDataPath()};
    for (const QString &folder : folders)
        QVERIFY2(QFileInfo(folder).isDir(), qPrintable(folder));
    QVERIFY(QFileInfo::exists(dataPath + QStringLiteral("/local.db")));
}

QTEST_GUILESS_MAIN(TestProgramStart)
#include "tst_programstart.moc"
