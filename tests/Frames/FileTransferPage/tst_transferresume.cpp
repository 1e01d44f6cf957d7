// Kill and resume: the transfer page runs in a child process (this same
// program with "--child") against the fake service in a process of its own;
// the child is killed with SIGKILL at chosen points and started again with
// "Start all" until every task is done.
#include "TestSupport.h"
#include "../../Utils/Transfer/TransferTestSupport.h"

#include "Core/LocalStorage.h"
#include "FileTransferPage/FileTransferPage.h"
#include "Network/Uploader.h"
#include "Transfer/DownloadTask.h"
#include "Transfer/UploadTask.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>
#include <QTimer>

#include <algorithm>
#include <cstdio>

namespace {

// The child: the page over the store in DIR; prints what it restored, then a
// poll line every 100 ms, and "all-finished" when both in-progress lists are
// empty.
int childMain(int argc, char **argv)
{
    // The child needs a QApplication of its own for the page's widgets. Its arguments are the
    // program, "--child" and the store folder, so the folder is at index 2.
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    const QString dir = args.value(2);
    LocalStorage storage;
    storage.open(dir + QStringLiteral("/local.db"));
    FileTransferPage page(nullptr, &storage);
    QTextStream out(stdout);
    // Each line is flushed at once: the parent waits on these lines, and SIGKILL would lose what
    // still sat in the buffer.
    const auto print = [&out](const QString &line) {
        out << line << '\n';
        out.flush();
    };
    // Printed before any task is started, so the states are those the restore gave.
    // checkRestored() splits the lines at spaces: "restored upload 1 6 progress" is kind, id,
    // state and list.
    for (UploadTask *row : page.uploadingRows())
        print(QStringLiteral("restored upload %1 %2 progress").arg(row->uploadData().id).arg(row->uploadData().task_state));
    for (UploadTask *row : page.uploadFinishedRows())
        print(QStringLiteral("restored upload %1 %2 finished").arg(row->uploadData().id).arg(row->uploadData().task_state));
    for (DownloadTask *row : page.downloadingRows())
        print(QStringLiteral("restored download %1 %2 progress").arg(row->downloadData().id).arg(row->downloadData().task_state));
    for (DownloadTask *row : page.downloadFinishedRows())
        print(QStringLiteral("restored download %1 %2 finished").arg(row->downloadData().id).arg(row->downloadData().task_state));
    print(QStringLiteral("ready"));

    // Passed on the first start alone, followed by the clip, the audio file and the download
    // address. Later starts take their tasks from the store.
    if (args.contains(QStringLiteral("--add"))) {
        LocalStorage::UploadTaskItem video;
        video.task_id = 501;
        video.task_name = QStringLiteral("video");
        video.original_file = args.value(args.indexOf(QStringLiteral("--add")) + 1);
        video.is_only_audio = true;
        page.addNewUploadTask(video);
        LocalStorage::UploadTaskItem audio;
        audio.task_id = 502;
        audio.task_name = QStringLiteral("audio");
        audio.original_file = args.value(args.indexOf(QStringLiteral("--add")) + 2);
        page.addNewUploadTask(audio);
        LocalStorage::DownloadTaskItem download;
        download.url = args.value(args.indexOf(QStringLiteral("--add")) + 3);
        download.local_file = dir + QStringLiteral("/downloaded.bin");
        page.addNewDownloadTask(download);
    } else {
        page.startAllUploadTasks();
        page.startAllDownloadTasks();
    }

    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &app, [&] {
        // One line holds the whole state, such as "poll u1=6:0 d1=1": upload 1 in state 6 with 0
        // bytes finished, download 1 in state 1. The patterns in the kill loop depend on this
        // form.
        QStringList parts{QStringLiteral("poll")};
        for (UploadTask *row : page.uploadingRows()) {
            const LocalStorage::UploadTaskItem item = row->uploadData();
            parts << QStringLiteral("u%1=%2:%3").arg(item.id).arg(item.task_state).arg(item.upload_main_file.finished_size);
        }
        for (DownloadTask *row : page.downloadingRows())
            parts << QStringLiteral("d%1=%2").arg(row->downloadData().id).arg(row->downloadData().task_state);
        print(parts.join(QLatin1Char(' ')));
        // A task that stays in an in-progress list keeps the child running, whatever its state;
        // the parent then runs into its time limit.
        if (page.uploadingRows().isEmpty() && page.downloadingRows().isEmpty()) {
            print(QStringLiteral("all-finished"));
            app.quit();
        }
    });
    poll.start(100);
    const int code = app.exec();
    storage.close();
    return code;
}

// Blocks in an event loop of its own until the reply is finished or 10 seconds have passed.
// Without a JSON object in the reply the result is empty, and callers read 0 or an empty text from
// it.
QJsonObject getJson(const QString &url)
{
    QNetworkAccessManager manager;
    QNetworkReply *reply = manager.get(QNetworkRequest(QUrl(url)));
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    loop.exec();
    const QJsonObject object = QJsonDocument::fromJson(reply->readAll()).object();
    reply->deleteLater();
    return object;
}

} // namespace

// Each round waits for its kill point, kills the child, reads the store, scripts the faults for
// the next round and starts the child again, then compares what came back with what was stored.
// The service runs through all rounds, so its request and byte counts cover every child.
class TestTransferResume : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void killedTwentyTimesResumesToTheEnd();

private:
    // Rounds take the points in this order, round % 4, so 20 rounds give each point five turns.
    // KillPointCount is no point: scriptFaults() takes it as the last run.
    enum KillPoint { InPreparation, MidPart, BetweenParts, MidDownload, KillPointCount };
    bool startChild(bool add);
    void setFault(const QString &path, int nth, const char *fault);
    // Holds every transfer but the one the next round is about.
    void scriptFaults(KillPoint next);
    // The total of /pc/upload requests at which the part meant to hang has arrived; the mid-part
    // wait compares requestCount() with it.
    int m_allowedUntil = 0;
    // Lines of the child until the condition holds or the time is up.
    bool waitFor(const std::function<bool(const QString &)> &condition, int timeoutMs);
    int requestCount(const QString &path);
    void checkRestored(const QJsonObject &storedBefore);
    QJsonObject readStore() const;

    QTemporaryDir m_dir;
    QProcess m_service;
    QString m_baseUrl;
    QProcess m_child;
    QStringList m_lines;
    QString m_video;
    QString m_audio;
    QString m_servedMd5;
    // Set by waitFor() on "all-finished", whatever its caller waits for.
    bool m_finished = false;
};

void TestTransferResume::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_service.setProgram(QStringLiteral(KESTRANE_BIN_DIR "/kestrane-fake-service"));
    m_service.start();
    QVERIFY(m_service.waitForReadyRead(10000));
    const QString first = QString::fromLatin1(m_service.readLine()).trimmed();
    QVERIFY2(first.startsWith("KESTRANE_SERVICE_URL="), qPrintable(first));
    m_baseUrl = first.section(QLatin1Char('='), 1);
    qputenv("KESTRANE_SERVICE_URL", m_baseUrl.toUtf8());

    const QString served = m_dir.filePath("served");
    QDir().mkpath(served);
    // 96 MiB, or 100663296 bytes, from a fixed seed, so each run serves the same bytes. The
    // mid-download check repeats this size as its upper bound.
    const QByteArray download = seededBytes(96 * 1024 * 1024, 11);
    m_servedMd5 = bytesMd5Hex(download);
    writeTestFile(served, m_servedMd5 + ".bin", download);
    getJson(m_baseUrl + "/fake/downloads?folder=" + QUrl::toPercentEncoding(served));

    m_video = makeClip(m_dir.filePath("sources"), "lecture.mp4", 640, 360, 40);
    // Ten full parts and 12345 bytes more, so the upload has room for kills within and between
    // parts and ends with a short part.
    m_audio = writeTestFile(m_dir.filePath("sources"), "long.flac", seededBytes(10 * int(Uploader::PartSize) + 12345, 12));
    QDir().mkpath(m_dir.filePath("home"));
    QDir().mkpath(m_dir.filePath("store"));
}

void TestTransferResume::cleanupTestCase()
{
    if (m_child.state() != QProcess::NotRunning) {
        m_child.kill();
        m_child.waitForFinished(5000);
    }
    m_service.kill();
    m_service.waitForFinished(5000);
}

// Call it only when the former child has ended, because one QProcess object runs one process at a
// time. Gives false if the child does not start, ends early or is not ready within 30 seconds.
bool TestTransferResume::startChild(bool add)
{
    m_lines.clear();
    m_finished = false;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", m_dir.filePath("home"));
    env.insert("XDG_CONFIG_HOME", m_dir.filePath("home/.config"));
    env.insert("XDG_DATA_HOME", m_dir.filePath("home/.local/share"));
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("KESTRANE_SERVICE_URL", m_baseUrl);
    m_child.setProcessEnvironment(env);
    m_child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QStringList args{"--child", m_dir.filePath("store")};
    if (add)
        args << "--add" << m_video << m_audio << m_baseUrl + "/files/" + m_servedMd5 + ".bin";
    m_child.start(QCoreApplication::applicationFilePath(), args);
    if (!m_child.waitForStarted(10000))
        return false;
    return waitFor([](const QString &line) { return line == QLatin1String("ready"); }, 30000);
}

// Lines are used up as they are read: a match returns at once and leaves the later lines for the
// next call. A condition that is never true turns the call into a pause that keeps reading and
// still notices the child's end.
bool TestTransferResume::waitFor(const std::function<bool(const QString &)> &condition, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < timeoutMs) {
        while (m_child.canReadLine()) {
            const QString line = QString::fromUtf8(m_child.readLine()).trimmed();
            m_lines << line;
            if (line == QLatin1String("all-finished"))
                m_finished = true;
            if (condition(line))
                return true;
        }
        if (m_finished || m_child.state() == QProcess::NotRunning)
            return false;
        m_child.waitForReadyRead(50);
    }
    return false;
}

// As scriptFaults() uses it, nth 0 sets the rule for a path and another nth overrides it for that
// one request; "none" lets a request through.
void TestTransferResume::setFault(const QString &path, int nth, const char *fault)
{
    getJson(QStringLiteral("%1/fake/fault?path=%2&nth=%3&fault=%4").arg(m_baseUrl, path).arg(nth).arg(fault));
}

// Call it while no child runs: the numbers below are counted on from the present total, and the
// faults must be in place before the first request.
void TestTransferResume::scriptFaults(KillPoint next)
{
    const QString download = "/files/" + m_servedMd5 + ".bin";
    if (next == KillPointCount) {
        // The last run: everything goes through.
        for (const QString &path : {QStringLiteral("/pc/upload"), QStringLiteral("/pc/music_upload"), download})
            setFault(path, 0, "none");
        m_allowedUntil = 0;
        return;
    }
    setFault("/pc/upload", 0, "timeout");
    setFault("/pc/music_upload", 0, "timeout");
    setFault(download, 0, next == MidDownload ? "none" : "timeout");
    // With 12 requests so far, number 13 passes and 14 hangs or fails, and m_allowedUntil becomes
    // 14. The count covers the service's whole life, not one child's.
    const int count = requestCount("/pc/upload");
    m_allowedUntil = count;
    if (next == MidPart || next == BetweenParts) {
        // One part goes through; the next hangs (mid-part) or is cut
        // (the upload pauses and waits to retry, between parts).
        setFault("/pc/upload", count + 1, "none");
        if (next == BetweenParts)
            setFault("/pc/upload", count + 2, "server-error");
        m_allowedUntil = count + 2;
    }
}

int TestTransferResume::requestCount(const QString &path)
{
    return getJson(m_baseUrl + "/fake/stats").value("requests").toObject().value(path).toInt();
}

QJsonObject TestTransferResume::readStore() const
{
    // Read as the next start reads it, the journal of changes applied, from
    // a copy: opening compacts, and the child's own start must do that.
    QTemporaryDir copy;
    const QDir store(m_dir.filePath("store"));
    QStringList names = store.entryList({QStringLiteral("local.db*")}, QDir::Files);
    // The journals first: a background write removes one only after the file that holds it.
    std::sort(names.begin(), names.end(), [](const QString &a, const QString &b) { return a.size() > b.size(); });
    for (const QString &name : qAsConst(names))
        QFile::copy(store.filePath(name), copy.filePath(name));
    if (!QFileInfo::exists(copy.filePath("local.db")))
        return {};
    LocalStorage stored;
    stored.open(copy.filePath("local.db"));
    return stored.document();
}

void TestTransferResume::checkRestored(const QJsonObject &storedBefore)
{
    // What the store held when the child died decides what comes back.
    static const QMap<int, int> uploadRule{{0, 0}, {1, 0}, {2, 2}, {3, 0}, {4, 6}, {5, 6}, {6, 6},
                                           {7, 7}, {8, 8}, {9, 9}, {10, 10}};
    // Both maps go from kind and id to state and list: stored state 4 of upload 1 becomes "upload
    // 1" with "6 progress", and 7 stays "7 finished".
    QMap<QString, QString> expected;
    for (const QJsonValue &value : storedBefore.value("upload_tasks").toArray()) {
        const QJsonObject task = value.toObject();
        // A state outside the table becomes -1, which makes the comparison fail instead of passing
        // unnoticed.
        const int state = uploadRule.value(task.value("task_state").toInt(), -1);
        expected.insert(QStringLiteral("upload %1").arg(task.value("id").toInt()),
                        QStringLiteral("%1 %2").arg(state).arg(state >= 7 ? "finished" : "progress"));
    }
    for (const QJsonValue &value : storedBefore.value("download_tasks").toArray()) {
        const QJsonObject task = value.toObject();
        const int stored = task.value("task_state").toInt();
        const int state = stored == 0 ? 1 : stored;
        expected.insert(QStringLiteral("download %1").arg(task.value("id").toInt()),
                        QStringLiteral("%1 %2").arg(state).arg(state == 2 ? "finished" : "progress"));
    }
    QMap<QString, QString> restored;
    for (const QString &line : qAsConst(m_lines)) {
        if (!line.startsWith(QLatin1String("restored ")))
            continue;
        const QStringList words = line.split(QLatin1Char(' '));
        const QString key = words.at(1) + QLatin1Char(' ') + words.at(2);
        // Checked before the insert, since a second row under the same key would just replace the
        // first in the map.
        QVERIFY2(!restored.contains(key), qPrintable("twice: " + key));
        restored.insert(key, words.at(3) + QLatin1Char(' ') + words.at(4));
    }
    QCOMPARE(restored, expected);
    // No task lost or doubled.
    QCOMPARE(storedBefore.value("upload_tasks").toArray().size(), 2);
    QCOMPARE(storedBefore.value("download_tasks").toArray().size(), 1);
}

void TestTransferResume::killedTwentyTimesResumesToTheEnd()
{
    QRandomGenerator random(2026);
    scriptFaults(InPreparation);
    QVERIFY(startChild(true));
    QList<int> pointsHit;
    int kills = 0;
    for (int round = 0; round < 20 && !m_finished; ++round) {
        const KillPoint point = KillPoint(round % KillPointCount);
        bool reached = false;
        switch (point) {
        case InPreparation:
            // The colon ends the number, so state 1 matches and 10 does not. The wait of 0 to 399
            // ms then moves the kill about from round to round.
            reached = waitFor([](const QString &line) { return line.contains(QRegularExpression("u\\d+=1:")); }, 20000);
            if (reached)
                QTest::qWait(int(random.bounded(400)));
            break;
        case MidPart: {
            QElapsedTimer clock;
            clock.start();
            // The service's count tells when the hanging part has arrived; the child's lines do
            // not show it. The call in the loop is just a pause that keeps the pipe read.
            while (!m_finished && clock.elapsed() < 20000 && requestCount("/pc/upload") < m_allowedUntil)
                waitFor([](const QString &) { return false; }, 100);
            reached = requestCount("/pc/upload") >= m_allowedUntil;
            if (reached)
                QTest::qWait(int(random.bounded(200)));
            break;
        }
        case BetweenParts:
            // State 6 with a size whose first digit is not 0, so at least one byte is counted as
            // finished.
            reached = waitFor([](const QString &line) { return line.contains(QRegularExpression("u\\d+=6:[1-9]")); },
                              20000);
            break;
        case MidDownload: {
            const QString part = m_dir.filePath("store/downloaded.bin.part");
            QElapsedTimer clock;
            clock.start();
            while (!m_finished && clock.elapsed() < 20000) {
                // A missing file has size 0, and a new QFileInfo reads the size afresh on each
                // turn.
                const qint64 size = QFileInfo(part).size();
                if (size > 0 && size < 96 * 1024 * 1024) {
                    reached = true;
                    break;
                }
                waitFor([](const QString &) { return false; }, 20);
            }
            break;
        }
        case KillPointCount:
            break;
        }
        if (reached)
            pointsHit << point;
        m_child.kill(); // SIGKILL: nothing of the child's own shutdown runs
        QVERIFY(m_child.waitForFinished(10000));
        ++kills;
        // Read between the death and the next start, because the new child changes the store.
        const QJsonObject stored = readStore();
        if (round + 1 < 20)
            scriptFaults(KillPoint((round + 1) % KillPointCount));
        else
            scriptFaults(KillPointCount);
        QVERIFY(startChild(false));
        checkRestored(stored);
        // A failed check leaves only checkRestored(), so the loop has to stop by itself.
        if (QTest::currentTestFailed())
            return;
    }
    QVERIFY2(waitFor([](const QString &line) { return line == QLatin1String("all-finished"); }, 180000) || m_finished,
             qPrintable(m_lines.join('\n').right(2000)));
    // The child must be gone before its store is read: it closes the store after printing
    // "all-finished".
    QVERIFY(m_child.waitForFinished(10000));
    qInfo() << "kills" << kills << "points reached" << pointsHit;
    QVERIFY(pointsHit.contains(InPreparation));
    QVERIFY(pointsHit.contains(MidPart));
    QVERIFY(pointsHit.contains(MidDownload));

    const QJsonObject store = readStore();
    const QJsonArray uploads = store.value("upload_tasks").toArray();
    QCOMPARE(uploads.size(), 2);
    qint64 uploadedBytes = 0;
    for (const QJsonValue &value : uploads) {
        const QJsonObject task = value.toObject();
        QCOMPARE(task.value("task_state").toInt(), 7);
        const QJsonObject main = task.value("upload_main_file").toObject();
        const QString file = main.value("file").toString();
        Uploader probe;
        // Given the stored fields, the probe yields the session id under which the service is
        // asked for the file it put together. The channel is reduced to 1 for a stored 1 and 0 for
        // anything else.
        probe.setTask(main.value("upload_host").toString(), Uploader::UploadChannel(main.value("upload_channel").toInt() == 1),
                      file, main.value("session_md5").toString(), main.value("original_md5").toString());
        const QJsonObject assembled = getJson(m_baseUrl + "/fake/uploaded?session=" + probe.sessionId());
        QCOMPARE(assembled.value("md5").toString(), fileMd5Hex(file));
        uploadedBytes += QFileInfo(file).size();
        if (task.value("task_id").toInt() == 502)
            QCOMPARE(fileMd5Hex(file), fileMd5Hex(m_audio));
    }
    const QJsonArray downloads = store.value("download_tasks").toArray();
    QCOMPARE(downloads.size(), 1);
    QCOMPARE(downloads.first().toObject().value("task_state").toInt(), 2);
    QCOMPARE(fileMd5Hex(downloads.first().toObject().value("local_file").toString()), m_servedMd5);
    // Each restart re-sends at most the part it was in.
    const qint64 received = qint64(getJson(m_baseUrl + "/fake/stats").value("uploadBytesReceived").toDouble());
    qInfo() << "received" << received << "uploaded" << uploadedBytes;
    // With 20 kills the service may have received at most 20 parts more than the files hold.
    QVERIFY(received - uploadedBytes <= qint64(kills) * Uploader::PartSize);
}

int main(int argc, char **argv)
{
    // Decided before any QApplication exists, since childMain() makes its own, and before QTest
    // could read the child's arguments.
    if (argc > 1 && qstrcmp(argv[1], "--child") == 0)
        return childMain(argc, argv);
    QApplication app(argc, argv);
    TestTransferResume test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_transferresume.moc"
