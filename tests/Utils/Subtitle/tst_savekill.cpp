// Kills a process with SIGKILL at random moments while it saves a subtitle,
// writes its backup copy and records its project, and checks after every
// kill that each file is a complete old or new version and that a written
// backup is there to be offered at the next start.
#include "Subtitle/SubtitleFileIO.h"
#include "Subtitle/SubtitleSafetyFiles.h"

#include "Core/LocalStorage.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonDocument>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>
#include <csignal>
#include <cstdio>

namespace {

constexpr int LinesPerVersion = 3000;
constexpr int Kills = 50;

SubCtx::SubtitleTranslation singleLanguage()
{
    SubCtx::SubtitleTranslation translation;
    translation.translationLanguage = Common::NoLanguage;
    return translation;
}

SubCtx::SubtitleData version(int number)
{
    SubCtx::SubtitleData document;
    document.dialogs.reserve(LinesPerVersion);
    for (int i = 0; i < LinesPerVersion; ++i) {
        SubCtx::SubtitleDialog line;
        SubCtx::fillDefaultDialogAttributes(line);
        line.start = i * 1000;
        line.end = i * 1000 + 800;
        line.text.original = QStringLiteral("version %1 line %2").arg(number).arg(i);
        document.dialogs.append(line);
    }
    return document;
}

// The version every line of the file carries; -1 when the file is missing,
// broken, short or mixed.
int versionOf(const QString &path)
{
    SubtitleFileIO::ReadResult read;
    if (!SubtitleFileIO::readSubtitle(path, QString(), nullptr, read, nullptr))
        return -1;
    if (read.document.dialogs.size() != LinesPerVersion)
        return -1;
    int found = -1;
    for (const SubCtx::SubtitleDialog &line : read.document.dialogs) {
        const int v = line.text.original.section(QLatin1Char(' '), 1, 1).toInt();
        if (found != -1 && v != found)
            return -1;
        found = v;
    }
    return found;
}

int runChild(const QString &folder, int firstVersion)
{
    const QString subtitle = folder + "/film.srt";
    SubtitleSafetyFiles files;
    LocalStorage storage;
    storage.open(folder + "/local.db");
    int projectId = -1;
    for (int v = firstVersion;; ++v) {
        const SubCtx::SubtitleData document = version(v);
        const QByteArray bytes = SubtitleFileIO::subtitleBytes(document, singleLanguage());
        if (files.write(SubtitleSafetyFiles::Backup, SubtitleFileIO::backupPath(subtitle), bytes))
            std::printf("backup %d\n", v);
        if (projectId < 0) {
            LocalStorage::OfflineProject project;
            project.name = QStringLiteral("film");
            project.subtitle_file = subtitle;
            projectId = storage.addOfflineProject(project);
        } else {
            storage.modifyOfflineProjectSubtitle(projectId, subtitle + QString::number(v));
        }
        if (storage.saveImmediately())
            std::printf("project %d\n", v);
        if (SubtitleFileIO::writeSubtitle(subtitle, document, singleLanguage(), nullptr))
            std::printf("saved %d\n", v);
        std::fflush(stdout);
    }
}

} // namespace

class SaveKillTest : public QObject
{
    Q_OBJECT

private slots:
    void killWhileSaving();
};

void SaveKillTest::killWhileSaving()
{
    QTemporaryDir dir;
    const QString subtitle = dir.filePath("film.srt");
    QVERIFY(SubtitleFileIO::writeSubtitle(subtitle, version(0), singleLanguage(), nullptr));
    int lastSaved = 0;
    int killedMidWork = 0;
    for (int kill = 0; kill < Kills; ++kill) {
        QFile::remove(SubtitleFileIO::backupPath(subtitle));
        QProcess child;
        child.setProgram(QCoreApplication::applicationFilePath());
        child.setArguments({"--child", dir.path(), QString::number(lastSaved + 1)});
        child.start();
        QVERIFY(child.waitForStarted(30000));
        // Wait for the first output so the kill lands in the writing loop,
        // then a random moment within it.
        QVERIFY(child.waitForReadyRead(60000));
        QTest::qWait(QRandomGenerator::global()->bounded(1, 120));
        ::kill(pid_t(child.processId()), SIGKILL);
        QVERIFY(child.waitForFinished(30000));
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);
        const QList<QByteArray> events = child.readAllStandardOutput().split('\n');

        int saved = lastSaved;
        bool backupWritten = false;
        for (const QByteArray &event : events) {
            if (event.startsWith("saved "))
                saved = event.mid(6).toInt();
            if (event.startsWith("backup "))
                backupWritten = true;
        }
        // The file is the last version reported saved, or the one being
        // written when the kill came; never anything in between or broken.
        const int onDisk = versionOf(subtitle);
        QVERIFY2(onDisk == saved || onDisk == saved + 1,
                 qPrintable(QString("kill %1: file holds %2, last saved %3").arg(kill).arg(onDisk).arg(saved)));
        if (onDisk == saved + 1)
            ++killedMidWork;
        lastSaved = onDisk;
        // A modified document has its backup waiting for the next start.
        if (backupWritten)
            QVERIFY2(versionOf(SubtitleFileIO::backupPath(subtitle)) > 0, "the backup is complete");
        QFile db(dir.filePath("local.db"));
        QVERIFY(db.open(QIODevice::ReadOnly));
        QVERIFY2(QJsonDocument::fromJson(db.readAll()).isObject(), "the project store stays readable");
    }
    qInfo("%d kills, %d of them after the new version was complete on disk", Kills, killedMidWork);
}

int main(int argc, char **argv)
{
    if (argc == 4 && qstrcmp(argv[1], "--child") == 0) {
        QCoreApplication app(argc, argv);
        return runChild(QString::fromLocal8Bit(argv[2]), QByteArray(argv[3]).toInt());
    }
    QCoreApplication app(argc, argv);
    SaveKillTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_savekill.moc"
