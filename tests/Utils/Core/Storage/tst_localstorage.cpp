#include "Core/LocalStorage.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <memory>

namespace {

// Counts how "local.db" is replaced, from the kernel's own file events: an
// atomic save shows up as a rename onto the name (or, for a file that did not
// exist, as the link of an unnamed temporary file), an in-place write as a
// close after writing.
class WriteCounter
{
public:
    WriteCounter(const QString &folder, const QString &name)
        : m_name(name.toUtf8())
    {
        m_fd = inotify_init1(IN_NONBLOCK);
        inotify_add_watch(m_fd, QFile::encodeName(folder).constData(), IN_MOVED_TO | IN_CREATE | IN_CLOSE_WRITE);
    }
    ~WriteCounter() { ::close(m_fd); }

    int renames() { poll(); return m_renames; }
    int inPlaceWrites() { poll(); return m_inPlace; }

private:
    void poll()
    {
        alignas(inotify_event) char buffer[8192];
        for (;;) {
            const ssize_t n = ::read(m_fd, buffer, sizeof buffer);
            if (n <= 0)
                return;
            for (char *p = buffer; p < buffer + n;) {
                const auto *event = reinterpret_cast<const inotify_event *>(p);
                if (event->len && m_name == event->name) {
                    if (event->mask & (IN_MOVED_TO | IN_CREATE))
                        ++m_renames;
                    if (event->mask & IN_CLOSE_WRITE)
                        ++m_inPlace;
                }
                p += sizeof(inotify_event) + event->len;
            }
        }
    }

    QByteArray m_name;
    int m_fd = -1;
    int m_renames = 0;
    int m_inPlace = 0;
};

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeAll(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), qint64(bytes.size()));
}

QJsonObject parse(const QByteArray &bytes)
{
    return QJsonDocument::fromJson(bytes).object();
}

LocalStorage::OfflineProject localProject(const QString &name)
{
    LocalStorage::OfflineProject project;
    project.name = name;
    project.subtitle_file = QStringLiteral("/subs/") + name + QStringLiteral(".srt");
    project.last_modified_time = QDateTime::currentDateTime();
    return project;
}

} // namespace

class TestLocalStorage : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void freshFile();
    void freshFileOverAStaleWrite();
    void brokenFile_data();
    void brokenFile();
    void idCounters_data();
    void idCounters();
    void extraKeysSurvive();
    void mergedWrites();
    void closeAndDestroyWrite();
    void neverOpenedWritesNothing();
    void killedWhileWriting_data();
    void killedWhileWriting();
    void taskChangesSurviveWithoutAWholeWrite();
    void failedWriteLogsTheReason();
    void fifoInPlaceOfTheStore();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString dbPath() const { return m_dir->filePath(QStringLiteral("local.db")); }
};

void TestLocalStorage::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void TestLocalStorage::freshFile()
{
    WriteCounter counter(m_dir->path(), QStringLiteral("local.db"));
    LocalStorage store;
    QVERIFY(store.open(dbPath()));
    QCOMPARE(readAll(dbPath()),
             QByteArray(R"({"attach_video_history":[],"download_tasks":[],"projects":[],"upload_tasks":[],"version":"3"})"));
    QCOMPARE(counter.renames(), 1);
    QCOMPARE(counter.inPlaceWrites(), 0);
}

void TestLocalStorage::brokenFile_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("keptAside");
    QTest::newRow("empty") << QByteArray() << false;
    QTest::newRow("white space") << QByteArray(" \n\t ") << false;
    QTest::newRow("truncated") << QByteArray(R"({"projects":[{"id":1,"name":"mine")") << true;
    QTest::newRow("top-level array") << QByteArray("[1,2,3]") << true;
    QTest::newRow("binary junk") << QByteArray("\x00\x01\xff{", 4) << true;
}

void TestLocalStorage::brokenFile()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, keptAside);
    writeAll(dbPath(), content);
    if (keptAside)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("could not be read; it was kept as .*local\\.db\\.broken-")));

    LocalStorage store;
    QVERIFY(store.open(dbPath()));
    const QStringList aside = QDir(m_dir->path()).entryList({QStringLiteral("local.db.broken-*")});
    QCOMPARE(aside.size(), keptAside ? 1 : 0);
    if (keptAside) {
        QCOMPARE(readAll(m_dir->filePath(aside.first())), content);
        QVERIFY(!QFile::exists(dbPath()));
    }
    QVERIFY(store.listOfflineProjects().isEmpty());

    // The first change writes a fresh store: the record, without "version".
    QCOMPARE(store.addOfflineProject(localProject(QStringLiteral("a"))), 1);
    QVERIFY(store.saveImmediately());
    const QJsonObject saved = parse(readAll(dbPath()));
    QCOMPARE(saved.value(QStringLiteral("projects")).toArray().size(), 1);
    QVERIFY(!saved.contains(QStringLiteral("version")));
}

void TestLocalStorage::idCounters_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("nextProject");
    QTest::addColumn<int>("nextUpload");
    QTest::addColumn<int>("nextDownload");
    QTest::newRow("gaps") << QByteArray(R"({"projects":[{"id":3},{"id":7}]})") << 8 << 1 << 1;
    QTest::newRow("zero and negative") << QByteArray(R"({"projects":[{"id":0},{"id":-4}]})") << 1 << 1 << 1;
    QTest::newRow("per list") << QByteArray(R"({"projects":[{"id":2}],"upload_tasks":[{"id":5}],"download_tasks":[{"id":9},{"id":1}]})")
                              << 3 << 6 << 10;
    QTest::newRow("non-number ids") << QByteArray(R"({"projects":[{"id":"12"},{"id":2.5},{"id":4}]})") << 5 << 1 << 1;
    QTest::newRow("list not an array") << QByteArray(R"({"projects":{"id":40},"upload_tasks":null})") << 1 << 1 << 1;
}

void TestLocalStorage::idCounters()
{
    QFETCH(QByteArray, content);
    QFETCH(int, nextProject);
    QFETCH(int, nextUpload);
    QFETCH(int, nextDownload);
    writeAll(dbPath(), content);
    LocalStorage store;
    QVERIFY(store.open(dbPath()));
    QCOMPARE(store.addOfflineProject(localProject(QStringLiteral("a"))), nextProject);
    LocalStorage::OnlineProject cloud;
    cloud.task_id = 77;
    // Local and cloud-task projects draw from one counter.
    QCOMPARE(store.addOnlineProject(cloud), nextProject + 1);
    QCOMPARE(store.addUploadTask(LocalStorage::UploadTaskItem()), nextUpload);
    QCOMPARE(store.addDownloadTask(LocalStorage::DownloadTaskItem()), nextDownload);
}

void TestLocalStorage::extraKeysSurvive()
{
    writeAll(dbPath(), R"({"custom":{"keep":[1,"two"]},"projects":[],"version":"99"})");
    {
        LocalStorage store;
        QVERIFY(store.open(dbPath()));
        for (int i = 0; i < 5; ++i)
            store.addOfflineProject(localProject(QString::number(i)));
        const int newest = store.addOfflineProject(localProject(QStringLiteral("newest")));
        QCOMPARE(newest, 6);
        store.deleteProject(newest);
    }
    const QJsonObject saved = parse(readAll(dbPath()));
    QCOMPARE(saved.value(QStringLiteral("custom")).toObject(), parse(R"({"keep":[1,"two"]})"));
    QCOMPARE(saved.value(QStringLiteral("version")).toString(), QStringLiteral("99"));

    // After a restart the deleted newest id is issued again.
    LocalStorage reopened;
    QVERIFY(reopened.open(dbPath()));
    QCOMPARE(reopened.addOfflineProject(localProject(QStringLiteral("again"))), 6);
}

void TestLocalStorage::mergedWrites()
{
    LocalStorage store;
    QVERIFY(store.open(dbPath()));
    QTest::qWait(1100); // a quiet period after the creating write
    WriteCounter counter(m_dir->path(), QStringLiteral("local.db"));

    // The window opens with the first change. The others are made without
    // running the event loop, so they fall inside it however slowly they run;
    // the background writes go on meanwhile.
    const qint64 windowOpened = QDateTime::currentMSecsSinceEpoch();
    for (int i = 0; i < 10; ++i) {
        store.addDownloadTask(LocalStorage::DownloadTaskItem());
        QThread::msleep(20);
    }
    // The first change is written at once, the rest merged at the window's
    // end: two writes in all.
    QTRY_COMPARE_WITH_TIMEOUT(counter.renames(), 2, 30000);
    // When the merged write happened is read from the file itself, so a slow
    // test thread cannot blur it: not before the 1000 ms window has passed (a
    // coarse timer may end it 5% early, file times lag by a tick), and not
    // far beyond it.
    const qint64 mergedAfter = QFileInfo(dbPath()).lastModified().toMSecsSinceEpoch() - windowOpened;
    QVERIFY2(mergedAfter >= 940 && mergedAfter < 4000, qPrintable(QString::number(mergedAfter)));
    QCOMPARE(parse(readAll(dbPath())).value(QStringLiteral("download_tasks")).toArray().size(), 10);
    QTest::qWait(1200);
    QCOMPARE(counter.renames(), 2);

    // An upload state change for an id that no entry has is not saved.
    QVERIFY(!store.modifyUploadTaskState(42, LocalStorage::Uploaded));
    LocalStorage::UploadTaskItem item;
    QVERIFY(!store.modifyUploadTask(42, item));
    QTest::qWait(200);
    QCOMPARE(counter.renames(), 2);
    QCOMPARE(counter.inPlaceWrites(), 0);
}

// A run stopped between writing a new store and naming it leaves the file
// beside it: the next run writes its own store and leaves nothing behind.
void TestLocalStorage::freshFileOverAStaleWrite()
{
    writeAll(dbPath() + QStringLiteral(".fresh"), QByteArray(R"({"projects":[{"id":7}]})"));
    LocalStorage store;
    QVERIFY(store.open(dbPath()));
    QCOMPARE(parse(readAll(dbPath())).value(QStringLiteral("version")).toString(), QStringLiteral("3"));
    QVERIFY(store.listOfflineProjects().isEmpty());
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files), QStringList{QStringLiteral("local.db")});
}

void TestLocalStorage::closeAndDestroyWrite()
{
    auto store = std::make_unique<LocalStorage>();
    QVERIFY(store->open(dbPath()));
    WriteCounter counter(m_dir->path(), QStringLiteral("local.db"));
    store->close();
    QCOMPARE(counter.renames(), 1); // even with nothing changed

    QTest::qWait(1100);
    store->deleteProject(1);             // writes at once, opens a window
    store->addOfflineProject(localProject(QStringLiteral("late"))); // marks a trailing write
    QTRY_COMPARE_WITH_TIMEOUT(counter.renames(), 2, 30000); // the background write
    store.reset();                       // cancels the trailing write, writes at once
    QCOMPARE(counter.renames(), 3);
    QCOMPARE(parse(readAll(dbPath())).value(QStringLiteral("projects")).toArray().size(), 1);
    QTest::qWait(1200);
    QCOMPARE(counter.renames(), 3);
}

void TestLocalStorage::neverOpenedWritesNothing()
{
    WriteCounter counter(m_dir->path(), QStringLiteral("local.db"));
    {
        LocalStorage store;
        store.addOfflineProject(localProject(QStringLiteral("x")));
        store.close();
        QVERIFY(!store.saveImmediately());
    }
    QTest::qWait(100);
    QCOMPARE(counter.renames() + counter.inPlaceWrites(), 0);
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden).size(), 0);
}

void TestLocalStorage::killedWhileWriting_data()
{
    QTest::addColumn<bool>("journalOnly");
    QTest::newRow("whole writes") << false;
    // No whole write of its own: each change is only journaled as it returns.
    QTest::newRow("journal") << true;
}

void TestLocalStorage::killedWhileWriting()
{
    QFETCH(bool, journalOnly);
    // A store of a few megabytes, so that a good share of the kills land in
    // the middle of a write.
    const int tasks = 2000;
    QRandomGenerator random(20261221);
    {
        QProcess fill;
        fill.start(QStringLiteral(KILL_WRITER), {dbPath(), QString::number(tasks), QStringLiteral("fill")});
        QVERIFY(fill.waitForFinished(120000));
        QCOMPARE(fill.exitCode(), 0);
    }
    qint64 lastSeen = 0;
    int killsDuringRun = 0;
    for (int round = 0; round < 50; ++round) {
        QProcess child;
        QStringList arguments{dbPath(), QString::number(tasks)};
        if (journalOnly)
            arguments << QStringLiteral("journal");
        child.start(QStringLiteral(KILL_WRITER), arguments);
        QVERIFY2(child.waitForStarted(30000), qPrintable(child.errorString()));
        // Its first line says the store is loaded and the loop begins; then
        // up to two saves are let through (by the round, not by the clock, so
        // a slow machine kills as often after a save as a fast one), and the
        // kill comes at a random moment after that.
        QByteArray output;
        const int linesBeforeKill = 1 + round % 3;
        while (output.count('\n') < linesBeforeKill) {
            QVERIFY2(child.waitForReadyRead(60000), "the writer did not report");
            output += child.readAllStandardOutput();
        }
        QTest::qSleep(int(random.bounded(10, 250)));
        ::kill(pid_t(child.processId()), SIGKILL);
        QVERIFY(child.waitForFinished(30000));
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);

        // The last generation whose save returned, or the one before this round.
        const QList<QByteArray> lines = (output += child.readAllStandardOutput()).split('\n');
        qint64 reported = lastSeen;
        for (const QByteArray &line : lines) {
            if (!line.trimmed().isEmpty())
                reported = line.trimmed().toLongLong();
        }
        if (reported > lastSeen)
            ++killsDuringRun;

        QJsonParseError error;
        QJsonDocument document = QJsonDocument::fromJson(readAll(dbPath()), &error);
        QVERIFY2(error.error == QJsonParseError::NoError,
                 qPrintable(QStringLiteral("round %1: %2").arg(round).arg(error.errorString())));
        if (journalOnly) {
            // The file itself lags; the store read back, journal applied, holds it.
            LocalStorage store;
            QVERIFY(store.open(dbPath()));
            document = QJsonDocument(store.document());
        }
        const QJsonArray list = document.object().value(QStringLiteral("download_tasks")).toArray();
        QCOMPARE(list.size(), tasks);
        const QJsonObject first = list.first().toObject();
        const qint64 generation = qint64(first.value(QStringLiteral("finished_size")).toDouble());
        QCOMPARE(first.value(QStringLiteral("url")).toString(), QStringLiteral("gen-%1").arg(generation));
        // Old content (the last completed save) or the new one being written.
        QVERIFY2(generation == reported || generation == reported + 1,
                 qPrintable(QStringLiteral("round %1: file %2, reported %3").arg(round).arg(generation).arg(reported)));
        QCOMPARE(list.last().toObject().value(QStringLiteral("local_file")).toString(),
                 QStringLiteral("/data/part-%1.mp4").arg(tasks - 1));
        lastSeen = generation;
    }
    qInfo() << "kills after at least one save:" << killsDuringRun << "last generation" << lastSeen;
    QVERIFY(killsDuringRun > 25);
}

void TestLocalStorage::taskChangesSurviveWithoutAWholeWrite()
{
    auto store = std::make_unique<LocalStorage>();
    QVERIFY(store->open(dbPath()));
    WriteCounter counter(m_dir->path(), QStringLiteral("local.db"));
    LocalStorage::UploadTaskItem upload;
    upload.task_name = QStringLiteral("kept");
    const int kept = store->addUploadTask(upload); // written at once, in the background
    QTRY_COMPARE_WITH_TIMEOUT(counter.renames(), 1, 30000);
    // Inside the delayed save's window: no whole write follows these yet.
    upload.task_name = QStringLiteral("removed");
    store->deleteUploadTask(store->addUploadTask(upload));
    upload.task_name = QStringLiteral("renamed");
    QVERIFY(store->modifyUploadTask(kept, upload));
    LocalStorage::DownloadTaskItem download;
    download.url = QStringLiteral("http://h/v.mp4");
    const int added = store->addDownloadTask(download);
    download.finished_size = 77;
    QVERIFY(store->modifyDownloadTask(added, download));

    // What a kill at this moment leaves: the journals first, as a background
    // write removes a journal only after the file that holds it.
    QTemporaryDir copy;
    QStringList names = QDir(m_dir->path()).entryList({QStringLiteral("local.db*")}, QDir::Files);
    std::sort(names.begin(), names.end(), [](const QString &a, const QString &b) { return a.size() > b.size(); });
    for (const QString &name : qAsConst(names))
        QFile::copy(m_dir->filePath(name), copy.filePath(name));
    LocalStorage reopened;
    QVERIFY(reopened.open(copy.filePath(QStringLiteral("local.db"))));
    const QList<LocalStorage::UploadTaskItem> uploads = reopened.listUploadTasks();
    QCOMPARE(uploads.size(), 1);
    QCOMPARE(uploads.first().task_name, QStringLiteral("renamed"));
    const QList<LocalStorage::DownloadTaskItem> downloads = reopened.listDownloadTasks();
    QCOMPARE(downloads.size(), 1);
    QCOMPARE(downloads.first().finished_size, qint64(77));
    // Opening compacted the journal into the file.
    QCOMPARE(QDir(copy.path()).entryList({QStringLiteral("local.db.journal*")}, QDir::Files), QStringList());
    QCOMPARE(reopened.addDownloadTask(download), added + 1);

    // A whole write of the live store leaves no journal behind either.
    QVERIFY(store->saveImmediately());
    QCOMPARE(QDir(m_dir->path()).entryList({QStringLiteral("local.db.journal*")}, QDir::Files), QStringList());
}

namespace {
QStringList g_warnings;
void keepWarning(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtWarningMsg)
        g_warnings << message;
}
} // namespace

// A write cut short by the system (here a file size limit standing in for a
// full disk) is logged with the system's reason, and the old file stays.
void TestLocalStorage::failedWriteLogsTheReason()
{
    LocalStorage store;
    QVERIFY(store.open(dbPath()));
    const QByteArray before = readAll(dbPath());
    for (int i = 0; i < 200; ++i)
        store.addOfflineProject(localProject(QStringLiteral("project %1").arg(i)));

    std::signal(SIGXFSZ, SIG_IGN);
    rlimit original;
    QCOMPARE(::getrlimit(RLIMIT_FSIZE, &original), 0);
    rlimit small = original;
    small.rlim_cur = 4096;
    g_warnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler(keepWarning);
    QCOMPARE(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool saved = store.saveImmediately();
    ::setrlimit(RLIMIT_FSIZE, &original);
    qInstallMessageHandler(previous);
    std::signal(SIGXFSZ, SIG_DFL);

    QVERIFY(!saved);
    const QString reason = QString::fromLocal8Bit(std::strerror(EFBIG));
    QVERIFY2(!g_warnings.isEmpty() && g_warnings.last().contains(reason), qPrintable(g_warnings.join('\n')));
    QVERIFY(!g_warnings.last().contains(QLatin1String("Unknown error")));
    QVERIFY(readAll(dbPath()).size() <= before.size() + 4096); // never a torn file
    QVERIFY(parse(readAll(dbPath())).contains(QStringLiteral("projects")));
}

// Opening reads only a regular file: a FIFO in the store's place would block
// the start for ever. It is set aside like any unreadable store.
void TestLocalStorage::fifoInPlaceOfTheStore()
{
    QVERIFY(::mkfifo(QFile::encodeName(dbPath()).constData(), 0600) == 0);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("could not be read; it was kept as")));
    LocalStorage store;
    QVERIFY(store.open(dbPath()));
    QCOMPARE(QDir(m_dir->path()).entryList({QStringLiteral("local.db.broken-*")}, QDir::System).size(), 1);
    QCOMPARE(store.addOfflineProject(localProject(QStringLiteral("a"))), 1);
    QVERIFY(store.saveImmediately());
    QCOMPARE(parse(readAll(dbPath())).value(QStringLiteral("projects")).toArray().size(), 1);
}

QTEST_GUILESS_MAIN(TestLocalStorage)
#include "tst_localstorage.moc"
