/*
 * Runs Downloader against a FakeService that can spoil its replies, and checks the bytes on disk
 * after every kind of ending. The pattern is the same in most cases: set a fault, give the
 * downloader a task, run it to its end, then look at the target, its ".part" side file and the
 * Range header sent. Bytes arrive in the side file, which becomes the target only when the
 * download is complete; a failed run leaves it for the next one to resume. The remaining cases
 * cover refused addresses, redirects and the header query made before a download.
 */
#include "DownloadAddressCases.h"
#include "FakeService.h"

#include "Network/Downloader.h"
#include "Network/ServerRequest.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QNetworkCookie>
#include <QNetworkReply>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The generator is seeded from the size, so the same bytes come out in each run and a failure can
// be repeated. Random content makes a shifted or doubled block visible, which a constant fill
// would hide.
QByteArray randomBytes(int size)
{
    QByteArray bytes(size, '\0');
    QRandomGenerator generator(quint32(size) * 7u);
    for (char &byte : bytes)
        byte = char(generator.bounded(256));
    return bytes;
}

// A file that cannot be opened gives a marker and not an empty array, so a missing file is not
// mistaken for an empty one.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

} // namespace

class TestDownloader : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void freeNames_data();
    void freeNames();
    void resumes_data();
    void resumes();
    void cutBodyKeepsItsPrefixAndResumes();
    void replyNotTheFileKeepsSideFile_data();
    void replyNotTheFileKeepsSideFile();
    void bodyShortOfKnownSizeIsIncomplete();
    void stopReportsCanceled();
    void crossHostRedirectDropsCookies();
    void addressesOffTheWebAreRefused_data();
    void addressesOffTheWebAreRefused();
    void redirectOffTheWebIsRefused_data();
    void redirectOffTheWebIsRefused();
    void completeSideFileIsTakenOver();
    void contentDisposition_data();
    void contentDisposition();
    void headerQueryFallsBackToGet();
    void silentHeaderQuerySaysSo();
    void repliesThatAreNotTheFile_data();
    void repliesThatAreNotTheFile();

private:
    // Runs the download to its end; true when completed() came.
    bool runToEnd(Downloader &downloader, int *errorCode = nullptr);

    // One service serves all cases, so a fault, route or header set on it outlives the case that
    // set it.
    FakeService m_service;
    QTemporaryDir m_served;
    QTemporaryDir m_target;
    QByteArray m_source;
};

void TestDownloader::initTestCase()
{
    QVERIFY(m_service.listen());
    QVERIFY(m_served.isValid() && m_target.isValid());
    // The source is made once and kept in memory: cases compare whole files with it and cut
    // prefixes from it.
    m_source = randomBytes(1300000);
    writeTestFile(m_served.filePath(QStringLiteral("v.bin")), m_source);
    m_service.setDownloadFolder(m_served.path());
}

void TestDownloader::init()
{
    // Leftovers would change the outcome: a present v.bin or v.bin.part makes setTask() choose "v
    // (2).bin" instead.
    for (const QString &name : QDir(m_target.path()).entryList(QDir::Files))
        QFile::remove(m_target.filePath(name));
    // QTest calls init() before each data row too, so a row that failed half-way does not pass its
    // fault on. Only this path is reset.
    m_service.setFault(QStringLiteral("/files/v.bin"), FakeFault::None);
}

bool TestDownloader::runToEnd(Downloader &downloader, int *errorCode)
{
    // The spies are new for each run, so a downloader that failed once can be started again and
    // judged on the second run alone.
    QSignalSpy completed(&downloader, &Downloader::completed);
    QSignalSpy failed(&downloader, &Downloader::error);
    downloader.start();
    // On a timeout the error code is left as it was; a caller that starts with 0 can tell this
    // from a reported error.
    if (!QTest::qWaitFor([&] { return completed.count() + failed.count() > 0; }, 30000))
        return false;
    if (errorCode && !failed.isEmpty())
        *errorCode = failed.first().first().toInt();
    // Success means exactly one completed(), no error besides it, and a downloader that has
    // already stopped running.
    return completed.count() == 1 && failed.isEmpty() && !downloader.isRunning();
}

void TestDownloader::freeNames_data()
{
    QTest::addColumn<QStringList>("existing");
    QTest::addColumn<QString>("wanted");
    QTest::addColumn<QString>("chosen");
    QTest::newRow("free") << QStringList() << "a.mp4" << "a.mp4";
    // Counting starts at 2 for the second file: with a.mp4 and "a (2).mp4" taken, the next free
    // name is "a (3).mp4".
    QTest::newRow("taken twice") << QStringList{"a.mp4", "a (2).mp4"} << "a.mp4" << "a (3).mp4";
    // A side file alone also blocks the name, since another download may still be filling it.
    QTest::newRow("side file counts") << QStringList{"v.mp4.part"} << "v.mp4" << "v (2).mp4";
    // The number goes before the last suffix only, so "movie.tar.gz" becomes "movie.tar (2).gz".
    QTest::newRow("two dots") << QStringList{"movie.tar.gz"} << "movie.tar.gz" << "movie.tar (2).gz";
    // Without a suffix the dot is still written, giving "notes (2)." with nothing behind it.
    QTest::newRow("no suffix") << QStringList{"notes"} << "notes" << "notes (2).";
}

void TestDownloader::freeNames()
{
    QFETCH(QStringList, existing);
    QFETCH(QString, wanted);
    QFETCH(QString, chosen);
    for (const QString &name : existing)
        writeTestFile(m_target.filePath(name), "x");
    Downloader downloader;
    // The name is settled as soon as the task is set; no download is started here, so the address
    // need not exist.
    downloader.setTask(QStringLiteral("http://x/y"), m_target.filePath(wanted));
    QCOMPARE(QFileInfo(downloader.localFile()).fileName(), chosen);
}

void TestDownloader::resumes_data()
{
    QTest::addColumn<int>("fault");
    QTest::addColumn<QByteArray>("held");
    QTest::addColumn<QByteArray>("range");
    QTest::addColumn<qint64>("total");
    // initTestCase() has filled m_source by the time the rows are made.
    const QByteArray prefix = m_source.left(1000);
    // With 1,000 bytes held the request starts at byte 1000, the first one missing. The total is
    // the size of the whole file, 1,300,000, and not the 1,299,000 still to come.
    QTest::newRow("from 1,000 bytes") << int(FakeFault::None) << prefix << QByteArray("bytes=1000-") << qint64(1300000);
    // A new file is asked for with a range as well, from byte 0.
    QTest::newRow("new file") << int(FakeFault::None) << QByteArray() << QByteArray("bytes=0-") << qint64(1300000);
    // Without a length in the reply the total stays at -1, and the download still has to complete.
    QTest::newRow("no length") << int(FakeFault::NoLength) << prefix << QByteArray("bytes=1000-") << qint64(-1);
    // Held bytes that are not the file's: a 200 must start the side file
    // again, not append the whole body to them.
    QTest::newRow("Range ignored") << int(FakeFault::IgnoreRange) << QByteArray(1000, 'z') << QByteArray("bytes=1000-")
                                   << qint64(1300000);
}

void TestDownloader::resumes()
{
    QFETCH(int, fault);
    QFETCH(QByteArray, held);
    QFETCH(QByteArray, range);
    QFETCH(qint64, total);
    m_service.setFault(QStringLiteral("/files/v.bin"), FakeFault(fault));
    const QString target = m_target.filePath(QStringLiteral("v.bin"));
    Downloader downloader;
    // An empty `held` means a new task. Otherwise the side file is written first, because
    // attachExistedTask() takes a task only when that file is there.
    if (held.isEmpty()) {
        downloader.setTask(m_service.baseUrl() + QStringLiteral("/files/v.bin"), target);
    } else {
        writeTestFile(target + QStringLiteral(".part"), held);
        downloader.attachExistedTask(m_service.baseUrl() + QStringLiteral("/files/v.bin"), target);
    }
    QSignalSpy progress(&downloader, &Downloader::progress);
    QVERIFY(runToEnd(downloader));
    QCOMPARE(m_service.requests().last().headers.value("range"), range);
    QCOMPARE(downloader.totalSize(), total);
    // The listener's last progress report must carry the same total as the getter, including -1
    // for an unknown one.
    QCOMPARE(progress.last().at(1).toLongLong(), total);
    // The held bytes count as finished too: 1,000 resumed plus 1,299,000 received give the full
    // size.
    QCOMPARE(downloader.finishedSize(), qint64(m_source.size()));
    QVERIFY(readAll(target) == m_source);
    // The side file must have become the target, not been copied, or it would block the name for
    // the next download.
    QVERIFY(!QFileInfo::exists(target + QStringLiteral(".part")));
}

void TestDownloader::cutBodyKeepsItsPrefixAndResumes()
{
    m_service.setFault(QStringLiteral("/files/v.bin"), FakeFault::Truncated);
    const QString target = m_target.filePath(QStringLiteral("v.bin"));
    // A finished file of that name is already there. setTask() has to step aside to another name,
    // and the last check shows that "old" was not touched.
    writeTestFile(target, "old");
    Downloader downloader;
    downloader.attachExistedTask(QString(), target); // no side file: not taken
    QVERIFY(downloader.url().isEmpty());
    downloader.setTask(m_service.baseUrl() + QStringLiteral("/files/v.bin"), target);
    const QString chosen = downloader.localFile();
    int code = 0;
    QVERIFY(!runToEnd(downloader, &code));
    // The kind of error is left open, as long as the cut is reported as one.
    QVERIFY(code != 0);
    const QByteArray held = readAll(chosen + QStringLiteral(".part"));
    // The size reported and the size on disk must agree, since the next range starts from it.
    QCOMPARE(qint64(held.size()), downloader.finishedSize());
    QVERIFY(held.size() > 0 && held.size() < m_source.size());
    // What was kept has to be a true prefix of the file; appending the rest to anything else would
    // give a damaged result.
    QVERIFY(held == m_source.left(held.size()));
    QVERIFY(!QFileInfo::exists(chosen));

    m_service.setFault(QStringLiteral("/files/v.bin"), FakeFault::None);
    // The same object is started again without a new task: it has to remember the address and the
    // name chosen.
    QVERIFY(runToEnd(downloader));
    QCOMPARE(m_service.requests().last().headers.value("range"), "bytes=" + QByteArray::number(held.size()) + '-');
    QVERIFY(readAll(chosen) == m_source);
    QCOMPARE(readAll(target), QByteArray("old"));
}

void TestDownloader::replyNotTheFileKeepsSideFile_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("fault");
    QTest::addColumn<QString>("target");
    QTest::addColumn<int>("code");
    QTest::newRow("server error") << "/files/v.bin" << int(FakeFault::ServerError) << "v.bin"
                                  << int(QNetworkReply::InternalServerError);
    QTest::newRow("not found") << "/files/gone.bin" << int(FakeFault::None) << "v.bin"
                               << int(QNetworkReply::ContentNotFoundError);
    // The target's name ends in .mp4, and a page is not accepted as a video. The code is the
    // downloader's own, since the request itself brought an answer.
    QTest::newRow("page for a video") << "/files/v.bin" << int(FakeFault::NotJson) << "v.mp4"
                                      << int(Downloader::NotTheFileError);
}

void TestDownloader::replyNotTheFileKeepsSideFile()
{
    QFETCH(QString, path);
    QFETCH(int, fault);
    QFETCH(QString, target);
    QFETCH(int, code);
    m_service.setFault(path, FakeFault(fault));
    const QString local = m_target.filePath(target);
    // 700,000 of the 1,300,000 bytes are held, so an error body appended to the file, or a restart
    // from zero, would be seen in the comparison.
    const QByteArray held = m_source.left(700000);
    writeTestFile(local + QStringLiteral(".part"), held);
    Downloader downloader;
    downloader.attachExistedTask(m_service.baseUrl() + path, local);
    int failedWith = 0;
    QVERIFY(!runToEnd(downloader, &failedWith));
    QCOMPARE(failedWith, code);
    QVERIFY(readAll(local + QStringLiteral(".part")) == held);
    QCOMPARE(downloader.finishedSize(), qint64(held.size()));
    // The size of an error page must not be taken for the file's: the total is either unknown or
    // the real one.
    QVERIFY(downloader.totalSize() <= 0 || downloader.totalSize() == m_source.size());
    QVERIFY(!QFileInfo::exists(local));
    // init() resets only /files/v.bin, so a fault on another path has to be cleared here.
    m_service.setFault(path, FakeFault::None);
}

void TestDownloader::bodyShortOfKnownSizeIsIncomplete()
{
    // The reply ends early and states no length, so the transfer by itself looks finished.
    m_service.setFault(QStringLiteral("/files/v.bin"), FakeFault::CutNoLength);
    const QString target = m_target.filePath(QStringLiteral("v.bin"));
    Downloader downloader;
    downloader.setTask(m_service.baseUrl() + QStringLiteral("/files/v.bin"), target);
    // The size known beforehand is the only thing that can show the body to be short; it also
    // supplies the total checked below.
    downloader.setExpectedSize(m_source.size());
    int code = 0;
    QVERIFY(!runToEnd(downloader, &code));
    QCOMPARE(code, int(Downloader::IncompleteError));
    QCOMPARE(downloader.totalSize(), qint64(m_source.size()));
    const QByteArray held = readAll(target + QStringLiteral(".part"));
    QVERIFY(held.size() > 0 && held.size() < m_source.size());
    QVERIFY(!QFileInfo::exists(target));

    m_service.setFault(QStringLiteral("/files/v.bin"), FakeFault::None);
    // The same downloader goes on from the bytes it kept, so the short run costs no data already
    // received.
    QVERIFY(runToEnd(downloader));
    QCOMPARE(m_service.requests().last().headers.value("range"), "bytes=" + QByteArray::number(held.size()) + '-');
    QVERIFY(readAll(target) == m_source);
}

void TestDownloader::stopReportsCanceled()
{
    m_service.setFault(QStringLiteral("/files/v.bin"), FakeFault::Timeout);
    Downloader downloader;
    downloader.setTask(m_service.baseUrl() + QStringLiteral("/files/v.bin"), m_target.filePath(QStringLiteral("s.bin")));
    QSignalSpy received(&m_service, &FakeService::requestReceived);
    QSignalSpy failed(&downloader, &Downloader::error);
    downloader.start();
    // Waits until the request has reached the service, so that stop() meets a transfer under way
    // and not one still to be sent.
    QVERIFY(received.wait(5000));
    downloader.stop();
    // There is no wait in between: the error has to be emitted inside stop() itself.
    QCOMPARE(failed.count(), 1);
    QCOMPARE(failed.first().first().toInt(), int(QNetworkReply::OperationCanceledError));
    QVERIFY(!downloader.isRunning());
    // Holds with or without a side file, since QFileInfo gives size 0 for a file that does not
    // exist.
    QCOMPARE(QFileInfo(downloader.localFile() + QStringLiteral(".part")).size(), downloader.finishedSize());
}

void TestDownloader::crossHostRedirectDropsCookies()
{
    const QString target = m_target.filePath(QStringLiteral("r.bin"));
    Downloader downloader;
    downloader.setTask(m_service.baseUrl() + QStringLiteral("/redirect/v.bin"), target);
    QNetworkCookie secure("TOKEN", "https-only");
    secure.setSecure(true);
    downloader.setNetworkCookies({QNetworkCookie("SESSION", "secret"), secure});
    const int before = m_service.requests().size();
    QVERIFY(runToEnd(downloader));
    const QList<FakeRequest> requests = m_service.requests().mid(before);
    // One request to the redirecting address and one to where it points; the cookies of both can
    // then be compared.
    QCOMPARE(requests.size(), 2);
    // A secure cookie never goes over plain http.
    QCOMPARE(requests.at(0).headers.value("cookie"), QByteArray("SESSION=secret"));
    QCOMPARE(requests.at(1).path, QStringLiteral("/files/v.bin"));
    // The second request goes to the host name localhost. Cookies belong to a host name, so those
    // given for the first address must not go along.
    QVERIFY(requests.at(1).headers.value("host").startsWith("localhost"));
    QVERIFY(!requests.at(1).headers.contains("cookie"));
    QVERIFY(readAll(target) == m_source);
}

void TestDownloader::addressesOffTheWebAreRefused_data()
{
    // The port is known once the service listens, after the rows are made.
    addDownloadAddressRows(QStringLiteral("http://127.0.0.1:%1/files/v.bin"));
}

void TestDownloader::addressesOffTheWebAreRefused()
{
    QFETCH(QString, address);
    QFETCH(bool, onTheWeb);
    if (onTheWeb)
        address = address.arg(m_service.port());
    const QString target = m_target.filePath(QStringLiteral("hostname.txt"));
    const QString side = target + QStringLiteral(".part");

    // A new task.
    Downloader downloader;
    downloader.setTask(address, target);
    QSignalSpy failed(&downloader, &Downloader::error);
    int code = 0;
    QCOMPARE(runToEnd(downloader, &code), onTheWeb);
    if (onTheWeb) {
        // The accepted row has to bring the real file, so that refusing every address would not
        // pass the test.
        QCOMPARE(readAll(target), m_source);
    } else {
        QCOMPARE(code, int(Downloader::NotOnTheWebError));
        // The address is named, as typed when it does not parse.
        QVERIFY2(failed.first().at(1).toString().contains(address.trimmed()), qPrintable(failed.first().at(1).toString()));
        // A refusal must come before any file is made, so neither an empty side file nor a target
        // may be left.
        QVERIFY(!QFileInfo::exists(side));
        QVERIFY(!QFileInfo::exists(target));
        QVERIFY(!downloader.isRunning());

        // A stored task resumes into its partial file: it stays as it was.
        writeTestFile(side, "held");
        // A second object stands for a task read back after a restart, which comes in through
        // attachExistedTask() and not through setTask().
        Downloader stored;
        stored.attachExistedTask(address, target);
        // Cleared because runToEnd() writes the code only when an error came; the old value would
        // otherwise pass for a new one.
        code = 0;
        QVERIFY(!runToEnd(stored, &code));
        QCOMPARE(code, int(Downloader::NotOnTheWebError));
        QCOMPARE(readAll(side), QByteArray("held"));
        QVERIFY(!QFileInfo::exists(target));
    }

    // The header query a page's download starts with.
    bool answered = false;
    QString reason;
    Downloader::queryHeaderAttributes(
        QNetworkRequest(QUrl(address)), [&answered](const Downloader::HeaderMap &) { answered = true; },
        [&reason](const QString &why) { reason = why; });
    // Waits for whichever callback comes, so a query that calls the wrong one is reported by the
    // next check and not as a timeout.
    QTRY_VERIFY(answered || !reason.isEmpty());
    QCOMPARE(answered, onTheWeb);
    // Covers both kinds of row: for the web address no reason came and refusalReason() has to be
    // empty too, for the others the two texts must be the same.
    QCOMPARE(reason, Downloader::refusalReason(QUrl(address)));
}

void TestDownloader::redirectOffTheWebIsRefused_data()
{
    QTest::addColumn<QByteArray>("location");
    // Stands for a path that is known only in the test, where the file is created and its path
    // added.
    QTest::newRow("local file") << QByteArray("file://");
    QTest::newRow("data") << QByteArray("data:application/octet-stream,leak");
}

void TestDownloader::redirectOffTheWebIsRefused()
{
    QFETCH(QByteArray, location);
    // A local file the network layer would gladly copy into the target.
    const QString secret = m_served.filePath(QStringLiteral("secret.txt"));
    writeTestFile(secret, "local secret");
    if (location == "file://")
        location += QUrl::fromLocalFile(secret).path().toUtf8();
    m_service.addRoute("GET", QStringLiteral("/away"), [location](const FakeRequest &) {
        FakeReply reply;
        reply.status = 302;
        reply.headers.append({"Location", location});
        return reply;
    });
    const QString target = m_target.filePath(QStringLiteral("away.bin"));
    Downloader downloader;
    downloader.setTask(m_service.baseUrl() + QStringLiteral("/away"), target);
    int code = 0;
    QVERIFY(!runToEnd(downloader, &code));
    // The first address is a proper web address, so this has a code of its own, apart from the one
    // for a refused task.
    QCOMPARE(code, int(Downloader::RedirectError));
    QVERIFY(!QFileInfo::exists(target));
    // Nothing beside the paused row: no side file was filled.
    QCOMPARE(QDir(m_target.path()).entryList({QStringLiteral("away.bin*")}, QDir::Files | QDir::Hidden), QStringList());
}

void TestDownloader::completeSideFileIsTakenOver()
{
    // The program ended after the last write, before the rename.
    const QString target = m_target.filePath(QStringLiteral("v.bin"));
    // All 1,300,000 bytes are there, so nothing is left to fetch. The run must still end in
    // completed() and give the file its final name.
    writeTestFile(target + QStringLiteral(".part"), m_source);
    Downloader downloader;
    downloader.attachExistedTask(m_service.baseUrl() + QStringLiteral("/files/v.bin"), target);
    QVERIFY(runToEnd(downloader));
    QVERIFY(readAll(target) == m_source);
}

void TestDownloader::contentDisposition_data()
{
    QTest::addColumn<QByteArray>("value");
    // A QVariant tells two cases apart: an invalid one means no name entry in the map, while one
    // holding an empty string means an entry with an empty name.
    QTest::addColumn<QVariant>("name");
    QTest::newRow("quoted") << QByteArray("attachment; filename=\"a b.mp4\"") << QVariant(QStringLiteral("a b.mp4"));
    // The extended form gives the character set first and then percent-encoded bytes: %E5%AD%97 is
    // one character in UTF-8 and %20 a blank.
    QTest::newRow("UTF-8''") << QByteArray("attachment; filename*=UTF-8''%E5%AD%97%20x.srt")
                             << QVariant(QStringLiteral("字 x.srt"));
    QTest::newRow("capitals") << QByteArray("attachment;FILENAME=x.mp4") << QVariant(QStringLiteral("x.mp4"));
    // The server's name loses its folders, so "../x" leaves "x".
    QTest::newRow("a path out of the folder") << QByteArray("attachment; filename=\"../x\"")
                                              << QVariant(QStringLiteral("x"));
    // Nothing usable remains of "..", but the header did give a name, so the entry is present and
    // empty.
    QTest::newRow("only dots") << QByteArray("attachment; filename=\"..\"") << QVariant(QString());
    // An empty header counts as none, and the name comes from the URL's path; its query "?x=1" is
    // left out.
    QTest::newRow("empty") << QByteArray("") << QVariant(QStringLiteral("v.bin"));
    // The header is there but gives no file name, and the URL is not used in its place: the entry
    // is absent.
    QTest::newRow("no file name") << QByteArray("inline") << QVariant();
}

void TestDownloader::contentDisposition()
{
    QFETCH(QByteArray, value);
    QFETCH(QVariant, name);
    const Downloader::HeaderMap map = Downloader::parseHeaderAttributes(
        {{"Content-Length", "12"}, {"Content-Type", "video/mp4"}, {"Content-Disposition", value}},
        QUrl(QStringLiteral("http://h/files/v.bin?x=1")));
    QCOMPARE(map.value(Downloader::ContentLength).toLongLong(), 12LL);
    QCOMPARE(map.value(Downloader::ContentType).toByteArray(), QByteArray("video/mp4"));
    // Presence is checked apart from the value, because value() gives an empty string for a
    // missing entry as well as for an empty name.
    QCOMPARE(map.contains(Downloader::FileName), name.isValid());
    if (name.isValid())
        QCOMPARE(map.value(Downloader::FileName).toString(), name.toString());
}

void TestDownloader::headerQueryFallsBackToGet()
{
    m_service.setContentDisposition("attachment; filename=\"served.bin\"");
    // The same answers are expected twice, once from HEAD and once after the service refuses HEAD,
    // so the caller need not know which method worked.
    for (const FakeFault fault : {FakeFault::None, FakeFault::RefuseHead}) {
        m_service.setFault(QStringLiteral("/files/v.bin"), fault);
        bool called = false;
        Downloader::HeaderMap map;
        const int before = m_service.requests().size();
        Downloader::queryHeaderAttributes(QNetworkRequest(QUrl(m_service.baseUrl() + QStringLiteral("/files/v.bin"))),
                                          [&](const Downloader::HeaderMap &headers) {
                                              called = true;
                                              map = headers;
                                          });
        QVERIFY(QTest::qWaitFor([&] { return called; }, 10000));
        QCOMPARE(map.value(Downloader::FileName).toString(), QStringLiteral("served.bin"));
        QCOMPARE(map.value(Downloader::ContentLength).toLongLong(), qint64(m_source.size()));
        // HEAD is tried first in both rounds, as it brings the headers without the body.
        QCOMPARE(m_service.requests().at(before).method, QByteArray("HEAD"));
        if (fault == FakeFault::RefuseHead)
            QCOMPARE(m_service.requests().last().method, QByteArray("GET"));
    }
    // The header belongs to the shared service and init() does not clear it; left in place it
    // would go on naming files in later cases.
    m_service.setContentDisposition(QByteArray());
}

void TestDownloader::silentHeaderQuerySaysSo()
{
    // The server takes the connection and never answers.
    m_service.setFault(QStringLiteral("/files/v.bin"), FakeFault::Timeout);
    // A short limit of 300 ms lets the silent server be given up quickly. The setting is static
    // and holds for other requests too.
    ServerRequest::setTransferTimeout(300);
    int headers = 0;
    QStringList reasons;
    Downloader::queryHeaderAttributes(QNetworkRequest(QUrl(m_service.baseUrl() + QStringLiteral("/files/v.bin"))),
                                      [&](const Downloader::HeaderMap &) { ++headers; },
                                      [&](const QString &reason) { reasons << reason; });
    QTRY_COMPARE_WITH_TIMEOUT(reasons.size(), 1, 10000);
    // Put back to 0 ahead of the comparisons below, which leave the function when they fail.
    ServerRequest::setTransferTimeout(0);
    m_service.setFault(QStringLiteral("/files/v.bin"), FakeFault::None);
    QCOMPARE(reasons.first(), QStringLiteral("The server did not answer in time"));
    // A little longer is waited for a second report; the two counts below then show that one
    // callback ran, once.
    QTest::qWait(100);
    QCOMPARE(headers, 0);
    QCOMPARE(reasons.size(), 1);
}

void TestDownloader::repliesThatAreNotTheFile_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("contentRange");
    QTest::addColumn<QString>("message");
    // A redirect status without a Location header leads nowhere, so it must end as an error and
    // not as an empty file.
    QTest::newRow("302 without an address") << 302 << QByteArray()
                                            << "The server answered 302 without saying where the file is";
    QTest::newRow("304") << 304 << QByteArray()
                         << "The server answered \"not modified\" (304) instead of the file";
    // Four bytes are held, so the request starts at byte 4, but the reply starts at 0. Appending
    // it would give "held0123456789", a file with its beginning doubled.
    QTest::newRow("a part from the wrong byte")
        << 206 << QByteArray("bytes 0-9/10") << "The server sent the file from byte 0 instead of byte 4";
}

void TestDownloader::repliesThatAreNotTheFile()
{
    QFETCH(int, status);
    QFETCH(QByteArray, contentRange);
    QFETCH(QString, message);
    // Each row has a path of its own, such as /odd/302, since a route added for one row stays on
    // the service.
    const QString path = QStringLiteral("/odd/%1").arg(status);
    m_service.addRoute("GET", path, [status, contentRange](const FakeRequest &) {
        FakeReply reply;
        reply.status = status;
        reply.contentType = "application/octet-stream";
        // Only the 206 row gives a range, and it alone gets a body; the other two replies are
        // empty.
        if (!contentRange.isEmpty()) {
            reply.headers.append({"Content-Range", contentRange});
            reply.body = "0123456789";
        }
        return reply;
    });
    const QString target = m_target.filePath(QStringLiteral("odd.bin"));
    const QString side = target + QStringLiteral(".part");
    // Four bytes of an earlier run wait to be resumed.
    writeTestFile(side, "held");
    Downloader downloader;
    downloader.attachExistedTask(m_service.baseUrl() + path, target);
    QSignalSpy failed(&downloader, &Downloader::error);
    int code = 0;
    QVERIFY(!runToEnd(downloader, &code));
    QCOMPARE(failed.size(), 1);
    QCOMPARE(failed.first().at(1).toString(), message);
    // The fault lies in the reply, so it must not be reported as trouble with the file on disk.
    QVERIFY(code != Downloader::FileError);
    QVERIFY(!QFile::exists(target));
    // The four bytes stay as they were, so a later run against a proper reply can still resume
    // from them.
    QCOMPARE(readAll(side), QByteArray("held"));
}

// Starts a QCoreApplication without a GUI: the network calls need its event loop but no display.
QTEST_GUILESS_MAIN(TestDownloader)
#include "tst_downloader.moc"
