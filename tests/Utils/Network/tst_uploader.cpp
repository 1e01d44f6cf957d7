/*
 * Runs the uploader against a local fake service and checks how it cuts a file into parts, follows
 * the ranges the service confirms, and ends on errors, silence or a stop. A test writes a file,
 * names host, file and session in setTask, sets the start position and calls start; spies then
 * catch the signals while the event loop runs. What arrived is judged from the service's side, by
 * its recorded requests and often by the MD5 of the assembled file. Most tests own their service,
 * so that faults and request counts do not mix.
 */
#include "FakeService.h"
#include "TestSupport.h"

#include "Network/Uploader.h"

#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QFile>
#include <QNetworkReply>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The size is also the seed, so a given size yields the same bytes on every run and a failure can
// be repeated. Two files of equal size are therefore identical.
QByteArray randomBytes(int size)
{
    QByteArray bytes(size, '\0');
    QRandomGenerator generator(size);
    for (char &byte : bytes)
        byte = char(generator.bounded(256));
    return bytes;
}

QString md5Hex(const QByteArray &bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex());
}

} // namespace

class TestUploader : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void tenMillionBytesGoInThreeParts();
    void partsShareOneConnection_data();
    void partsShareOneConnection();
    void serverRangesDecideTheNextPart_data();
    void serverRangesDecideTheNextPart();
    void failedPartResumesToTheSameFile_data();
    void failedPartResumesToTheSameFile();
    void assembledFileOfAnotherMd5Fails();
    void partAnswersThatEndTheUpload_data();
    void partAnswersThatEndTheUpload();
    void unusableFilesAreRefused_data();
    void unusableFilesAreRefused();
    void stopReportsCanceled();
    void slowUplinkOutlastsTheStallTime();
    void silentHostTimesOutWithinTheStallTime_data();
    void silentHostTimesOutWithinTheStallTime();
    void hostAndFlashLookUps();

private:
    QStringList partRanges(const FakeService &service) const;

    // Shared by the tests of refused files and of the look-ups only. The others start a service of
    // their own.
    FakeService m_service;
    QTemporaryDir m_dir;
    // Long enough for two full parts of 4,194,304 bytes and a shorter third one of 1,611,392.
    QByteArray m_tenMillion;
};

void TestUploader::initTestCase()
{
    QVERIFY(m_service.listen());
    QVERIFY(m_dir.isValid());
    m_tenMillion = randomBytes(10000000);
}

// Lists the Content-Range of each part in order of arrival. The common path prefix takes in both
// the video and the audio address, and parts that were sent again count again.
QStringList TestUploader::partRanges(const FakeService &service) const
{
    QStringList ranges;
    for (const FakeRequest &request : service.requests()) {
        if (request.path.startsWith(QLatin1String("/pc/")) && request.headers.contains("x-content-range"))
            ranges << QString::fromLatin1(request.headers.value("x-content-range"));
    }
    return ranges;
}

void TestUploader::tenMillionBytesGoInThreeParts()
{
    FakeService service;
    QVERIFY(service.listen());
    const QString path = writeTestFile(m_dir.path(), QStringLiteral("a b.mp4"), m_tenMillion);
    // The MD5 is announced under the same session id that setTask gets below; that id ties the two
    // together.
    service.setAnnouncedMd5(QStringLiteral("s1"), md5Hex(m_tenMillion));
    Uploader uploader;
    uploader.setTask(QStringLiteral("127.0.0.1:%1").arg(service.port()), Uploader::Video, path, QStringLiteral("s1"),
                     QString());
    uploader.setFilePos(0);
    QSignalSpy completed(&uploader, &Uploader::completed);
    QSignalSpy progress(&uploader, &Uploader::uploadProgress);
    uploader.start();
    QVERIFY(completed.wait(30000));
    QCOMPARE(completed.first().first().toBool(), false);
    QVERIFY(!uploader.isRunning());
    QCOMPARE(progress.last().at(0).toLongLong(), 10000000LL);
    QCOMPARE(partRanges(service), QStringList({"bytes 0-4194303/10000000", "bytes 4194304-8388607/10000000",
                                               "bytes 8388608-9999999/10000000"}));
    const FakeRequest last = service.requests().last();
    QCOMPARE(last.path, QStringLiteral("/pc/upload"));
    QCOMPARE(last.query.queryItemValue(QStringLiteral("extract_mp3")), QStringLiteral("1"));
    // The third part is what two full parts leave: 10,000,000 - 8,388,608 = 1,611,392 bytes.
    QCOMPARE(last.headers.value("content-length"), QByteArray("1611392"));
    QCOMPARE(last.headers.value("content-disposition"), QByteArray("attachment; filename=\"a%20b.mp4\""));
    // The last argument of setTask was empty, so the header is left out altogether.
    // serverRangesDecideTheNextPart() passes a value there and finds it in this header.
    QVERIFY(!last.headers.contains("x-original-id"));
    QVERIFY(!last.headers.contains("cookie"));
    QCOMPARE(md5Hex(service.uploadedFile(uploader.sessionId())), md5Hex(m_tenMillion));
}

void TestUploader::partsShareOneConnection_data()
{
    QTest::addColumn<bool>("keepAlive");
    QTest::addColumn<bool>("chunked");
    // The count leaves out the request that opens a connection: three parts over one connection
    // make two reuses, and three parts over three connections make none.
    QTest::addColumn<int>("reused");
    // Each part waiting for a connection of its own held an upload at a
    // quarter of curl's speed.
    QTest::newRow("kept alive") << true << false << 2;
    QTest::newRow("chunked answers, kept alive") << true << true << 2;
    QTest::newRow("a host that closes after each answer") << false << false << 0;
}

void TestUploader::partsShareOneConnection()
{
    QFETCH(bool, keepAlive);
    QFETCH(bool, chunked);
    QFETCH(int, reused);
    FakeService service;
    QVERIFY(service.listen());
    service.setKeepAlive(keepAlive);
    if (chunked)
        service.setFault(QStringLiteral("/pc/upload"), FakeFault::Chunked);
    const QString path = writeTestFile(m_dir.path(), QStringLiteral("shared.mp4"), m_tenMillion);
    Uploader uploader;
    uploader.setTask(QStringLiteral("127.0.0.1:%1").arg(service.port()), Uploader::Video, path, QStringLiteral("s7"),
                     QString());
    uploader.setFilePos(0);
    QSignalSpy completed(&uploader, &Uploader::completed);
    QSignalSpy failed(&uploader, &Uploader::error);
    uploader.start();
    QVERIFY(completed.wait(30000));
    QCOMPARE(failed.count(), 0);
    QCOMPARE(partRanges(service).size(), 3);
    QCOMPARE(service.reusedConnectionRequests(), reused);
    QCOMPARE(md5Hex(service.uploadedFile(uploader.sessionId())), md5Hex(m_tenMillion));
}

// The next part starts at the first byte the service does not hold and here runs to the end of the
// file, even over bytes that are already held. With 0-99 and 300-399 confirmed it is 100-999, not
// 100-299, while the confirmed count is the sum of both ranges, 200. An answer of 201 that leaves
// no such start, because its range is missing, unreadable or already complete, ends in RangeError.
void TestUploader::serverRangesDecideTheNextPart_data()
{
    QTest::addColumn<QByteArray>("range");
    QTest::addColumn<QString>("nextPart");
    QTest::addColumn<qint64>("confirmed");
    QTest::addColumn<int>("errorCode");
    QTest::newRow("one range after a gap") << QByteArray("100-199/1000") << "bytes 0-999/1000" << qint64(100) << 0;
    QTest::newRow("two ranges from the start") << QByteArray("0-99/1000,300-399/1000") << "bytes 100-999/1000"
                                               << qint64(200) << 0;
    QTest::newRow("no range") << QByteArray() << QString() << qint64(0) << int(Uploader::RangeError);
    QTest::newRow("garbage") << QByteArray("all of it") << QString() << qint64(0) << int(Uploader::RangeError);
    QTest::newRow("everything held, yet 201") << QByteArray("0-999/1000") << QString() << qint64(0)
                                              << int(Uploader::RangeError);
}

void TestUploader::serverRangesDecideTheNextPart()
{
    QFETCH(QByteArray, range);
    QFETCH(QString, nextPart);
    QFETCH(qint64, confirmed);
    QFETCH(int, errorCode);
    FakeService service;
    QVERIFY(service.listen());
    int calls = 0;
    service.addRoute("POST", QStringLiteral("/pc/upload"), [&calls, range](const FakeRequest &) {
        FakeReply reply;
        // Only the first part gets the 201 with the range under test. The second gets a JSON body
        // that ends the upload, so the run shows exactly one decision about where to go on.
        if (++calls == 1) {
            reply.status = 201;
            reply.headers.append({"Range", range});
        } else {
            reply.body = R"({"code":1})";
        }
        return reply;
    });
    const QString path = writeTestFile(m_dir.path(), QStringLiteral("thousand.bin"), randomBytes(1000));
    Uploader uploader;
    uploader.setTask(QStringLiteral("127.0.0.1:%1").arg(service.port()), Uploader::Video, path, QStringLiteral("s"),
                     QStringLiteral("orig"));
    uploader.setFilePos(0);
    QSignalSpy completed(&uploader, &Uploader::completed);
    QSignalSpy failed(&uploader, &Uploader::error);
    uploader.start();
    QVERIFY(QTest::qWaitFor([&] { return completed.count() + failed.count() > 0; }, 10000));
    // In the error rows nothing may follow the first part: the uploader has to stop and not guess
    // a position.
    if (errorCode) {
        QCOMPARE(failed.first().first().toInt(), errorCode);
        QCOMPARE(partRanges(service).size(), 1);
        QVERIFY(!uploader.isRunning());
        return;
    }
    QCOMPARE(completed.count(), 1);
    // The count still stands at what the 201 confirmed, although the upload has completed since.
    // For the first row that is 100 and not 1000.
    QCOMPARE(uploader.successSent(), confirmed);
    QCOMPARE(partRanges(service).value(1), nextPart);
    QCOMPARE(service.requests().last().headers.value("x-original-id"), QByteArray("orig"));
}

void TestUploader::failedPartResumesToTheSameFile_data()
{
    QTest::addColumn<int>("fault");
    QTest::addColumn<int>("errorCode");
    QTest::addColumn<int>("times");
    QTest::newRow("500") << int(FakeFault::ServerError) << int(QNetworkReply::InternalServerError) << 1;
    // The network layer sends a dropped request once more on its own.
    QTest::newRow("dropped mid-part") << int(FakeFault::Drop) << int(QNetworkReply::RemoteHostClosedError) << 2;
    QTest::newRow("silence") << int(FakeFault::Timeout) << int(QNetworkReply::TimeoutError) << 1;
    QTest::newRow("not JSON at the end") << int(FakeFault::NotJson) << int(Uploader::JsonError) << 1;
}

void TestUploader::failedPartResumesToTheSameFile()
{
    QFETCH(int, fault);
    QFETCH(int, errorCode);
    QFETCH(int, times);
    FakeService service;
    QVERIFY(service.listen());
    // Request 3 on this path is the third part, so two parts are already confirmed when the fault
    // strikes. For the dropped row requests 3 and 4 both fail; otherwise the automatic repeat
    // would succeed and no error would be seen.
    for (int i = 0; i < times; ++i)
        service.setFaultAt(QStringLiteral("/pc/music_upload"), 3 + i, FakeFault(fault));
    const QString path = writeTestFile(m_dir.path(), QStringLiteral("audio.m4a"), m_tenMillion);
    Uploader uploader;
    uploader.setStallTimeout(500);
    const QString host = QStringLiteral("127.0.0.1:%1").arg(service.port());
    uploader.setTask(host, Uploader::Audio, path, QStringLiteral("s2"), QString());
    uploader.setFilePos(0);
    QSignalSpy completed(&uploader, &Uploader::completed);
    QSignalSpy failed(&uploader, &Uploader::error);
    uploader.start();
    QVERIFY(failed.wait(30000));
    QCOMPARE(failed.first().first().toInt(), errorCode);
    // An aborted QNetworkReply reports OperationCanceledError. That code is kept for a stop by the
    // caller, so a failure, the time-out included, must not show it.
    QCOMPARE(uploader.replyError() == QNetworkReply::OperationCanceledError, false);
    QVERIFY(!uploader.isRunning());
    QCOMPARE(completed.count(), 0);
    service.stop(); // releases a held connection
    // The host string with its port is used again below, so the service has to come back on the
    // same port and not on a free one of its choice.
    QVERIFY(service.listen(quint16(host.section(':', 1).toUShort())));

    // The row resumes on the same object from what the server confirmed.
    uploader.setTask(host, Uploader::Audio, path, QStringLiteral("s2"), QString());
    // The count is read after setTask, so resuming relies on setTask leaving it in place for the
    // same file and session.
    uploader.setFilePos(uploader.successSent());
    uploader.start();
    QVERIFY(completed.wait(30000));
    // Comparing the whole assembled file brings out a resume at a wrong offset, which would leave
    // a gap or misplaced bytes.
    QCOMPARE(md5Hex(service.uploadedFile(uploader.sessionId())), md5Hex(m_tenMillion));
}

void TestUploader::assembledFileOfAnotherMd5Fails()
{
    FakeService service;
    QVERIFY(service.listen());
    // A well-formed MD5 that does not match the 5000 bytes, so the transfer itself goes through
    // and only the comparison at the end can fail.
    service.setAnnouncedMd5(QStringLiteral("s3"), QStringLiteral("ffffffffffffffffffffffffffffffff"));
    const QString path = writeTestFile(m_dir.path(), QStringLiteral("md5.mp4"), randomBytes(5000));
    Uploader uploader;
    uploader.setTask(QStringLiteral("127.0.0.1:%1").arg(service.port()), Uploader::Video, path, QStringLiteral("s3"),
                     QString());
    uploader.setFilePos(0);
    QSignalSpy progress(&uploader, &Uploader::uploadProgress);
    QSignalSpy completed(&uploader, &Uploader::completed);
    QSignalSpy failed(&uploader, &Uploader::error);
    uploader.start();
    QVERIFY(failed.wait(10000));
    QCOMPARE(failed.first().first().toInt(), int(Uploader::UploadFailed));
    QCOMPARE(completed.count(), 0);
    // Progress had reached the full size, which places the failure after the last byte and not
    // during the transfer.
    QCOMPARE(progress.last().at(0).toLongLong(), 5000LL);
}

void TestUploader::partAnswersThatEndTheUpload_data()
{
    QTest::addColumn<bool>("shrink");
    QTest::addColumn<int>("errorCode");
    QTest::addColumn<QString>("message");
    QTest::newRow("a part answered 202") << false << int(Uploader::StatusError)
                                         << "Unexpected answer 202 from the upload server";
    QTest::newRow("the file shrinks after the first part")
        << true << int(Uploader::FileError) << "The file changed while it was uploaded";
}

void TestUploader::partAnswersThatEndTheUpload()
{
    QFETCH(bool, shrink);
    QFETCH(int, errorCode);
    QFETCH(QString, message);
    FakeService service;
    QVERIFY(service.listen());
    // Written anew for each row, because the shrinking row cuts the file on disk.
    const QString path = writeTestFile(m_dir.path(), QStringLiteral("shrinking.mp4"), m_tenMillion);
    service.addRoute("POST", QStringLiteral("/pc/upload"), [shrink, path](const FakeRequest &) {
        FakeReply reply;
        if (!shrink) {
            reply.status = 202;
            return reply;
        }
        // Cut while the first part is answered: the next one is not all there.
        QFile::resize(path, 5000000);
        reply.status = 201;
        reply.headers.append({QByteArray("Range"), QByteArray("0-4194303/10000000")});
        return reply;
    });
    Uploader uploader;
    uploader.setTask(QStringLiteral("127.0.0.1:%1").arg(service.port()), Uploader::Video, path, QStringLiteral("s4"),
                     QString());
    uploader.setFilePos(0);
    QSignalSpy completed(&uploader, &Uploader::completed);
    QSignalSpy failed(&uploader, &Uploader::error);
    uploader.start();
    QVERIFY(failed.wait(10000));
    QCOMPARE(failed.first().at(0).toInt(), errorCode);
    QCOMPARE(failed.first().at(1).toString(), message);
    QCOMPARE(completed.count(), 0);
    QVERIFY(!uploader.isRunning());
    // The shortened file is found out before a second request leaves, so the service never sees a
    // part with too few bytes. An answer of 202 is likewise final and is not tried again.
    QCOMPARE(partRanges(service).size(), 1);
}

void TestUploader::unusableFilesAreRefused_data()
{
    QTest::addColumn<bool>("exists");
    QTest::newRow("missing") << false;
    QTest::newRow("empty") << true;
}

void TestUploader::unusableFilesAreRefused()
{
    QFETCH(bool, exists);
    const QString path = exists ? writeTestFile(m_dir.path(), QStringLiteral("empty.mp4"), QByteArray())
                                : m_dir.filePath(QStringLiteral("missing.mp4"));
    // The service is shared and its request list keeps growing, so only the difference can show
    // that nothing was sent.
    const int before = m_service.requests().size();
    Uploader uploader;
    uploader.setTask(QStringLiteral("127.0.0.1:%1").arg(m_service.port()), Uploader::Video, path, QStringLiteral("s"),
                     QString());
    uploader.setFilePos(0);
    QSignalSpy failed(&uploader, &Uploader::error);
    uploader.start();
    // The error has to come through the event loop, so that a caller can finish its own set-up
    // after start() before it hears of a failure.
    QCOMPARE(failed.count(), 0); // never inside the call
    QVERIFY(failed.wait(5000));
    QCOMPARE(failed.first().first().toInt(), int(Uploader::FileError));
    QVERIFY(!uploader.isRunning());
    QCOMPARE(m_service.requests().size(), before);
}

void TestUploader::stopReportsCanceled()
{
    FakeService service;
    QVERIFY(service.listen());
    service.setFault(QStringLiteral("/pc/upload"), FakeFault::Timeout);
    const QString path = writeTestFile(m_dir.path(), QStringLiteral("stop.mp4"), randomBytes(5000));
    Uploader uploader;
    uploader.setTask(QStringLiteral("127.0.0.1:%1").arg(service.port()), Uploader::Video, path, QStringLiteral("s"),
                     QString());
    uploader.setFilePos(0);
    QSignalSpy received(&service, &FakeService::requestReceived);
    QSignalSpy failed(&uploader, &Uploader::error);
    uploader.start();
    // Waiting for the request makes sure that stop() meets a part in flight. The fault keeps the
    // service from answering, so the upload cannot end by itself first.
    QVERIFY(received.wait(5000));
    uploader.stop();
    // No event loop runs between stop() and this line, so the error is emitted from inside stop(),
    // unlike the errors that follow start(). It must come exactly once.
    QCOMPARE(failed.count(), 1);
    QCOMPARE(failed.first().first().toInt(), int(QNetworkReply::OperationCanceledError));
    QCOMPARE(uploader.replyError(), int(QNetworkReply::OperationCanceledError));
    QVERIFY(!uploader.isRunning());
}

void TestUploader::slowUplinkOutlastsTheStallTime()
{
    // At this pace a part sits in the kernel's buffers for seconds after it
    // has been handed over, far longer than the shortened stall time.
    FakeService service;
    QVERIFY(service.listen());
    service.setPace(QStringLiteral("/pc/upload"), 1000000);
    // 6,000,000 bytes at 1,000,000 per second take about 6 s, six times the stall time. The first
    // part alone needs over 4 s, so a clock that ran from the hand-over of a part would end the
    // upload wrongly.
    const QByteArray bytes = m_tenMillion.left(6000000);
    const QString path = writeTestFile(m_dir.path(), QStringLiteral("slow.mp4"), bytes);
    Uploader uploader;
    uploader.setStallTimeout(1000);
    uploader.setTask(QStringLiteral("127.0.0.1:%1").arg(service.port()), Uploader::Video, path, QStringLiteral("s9"),
                     QString());
    uploader.setFilePos(0);
    QSignalSpy completed(&uploader, &Uploader::completed);
    QSignalSpy failed(&uploader, &Uploader::error);
    uploader.start();
    QVERIFY(QTest::qWaitFor([&] { return completed.count() + failed.count() > 0; }, 60000));
    QCOMPARE(failed.count(), 0);
    QCOMPARE(md5Hex(service.uploadedFile(uploader.sessionId())), md5Hex(bytes));
}

void TestUploader::silentHostTimesOutWithinTheStallTime_data()
{
    QTest::addColumn<int>("silentPart");
    // A first part once waited the time a part takes at the slowest uplink
    // (over four minutes) on top of the stall time.
    QTest::newRow("first part") << 1;
    QTest::newRow("third part") << 3;
}

void TestUploader::silentHostTimesOutWithinTheStallTime()
{
    QFETCH(int, silentPart);
    const int stallMs = 1000;
    FakeService service;
    QVERIFY(service.listen());
    // Parts before the silent one are answered as usual, so the third row also shows that the
    // clock starts afresh with later parts.
    service.setFaultAt(QStringLiteral("/pc/upload"), silentPart, FakeFault::Timeout);
    const QString path = writeTestFile(m_dir.path(), QStringLiteral("silent.mp4"), m_tenMillion);
    Uploader uploader;
    uploader.setStallTimeout(stallMs);
    uploader.setTask(QStringLiteral("127.0.0.1:%1").arg(service.port()), Uploader::Video, path, QStringLiteral("s"),
                     QString());
    uploader.setFilePos(0);
    // Stays invalid until the silent part has been read, which is how the check below tells that
    // it never got that far.
    QElapsedTimer sinceRead;
    int parts = 0;
    connect(&service, &FakeService::requestReceived, this, [&](const QString &requestPath) {
        // The path is compared first, so requests to other addresses do not raise the count.
        if (requestPath == QLatin1String("/pc/upload") && ++parts == silentPart)
            sinceRead.start(); // the whole part is read, and never answered
    });
    QSignalSpy failed(&uploader, &Uploader::error);
    uploader.start();
    QVERIFY(failed.wait(30000));
    // If the part was never read, -1 falls below the lower limit and the test fails with a telling
    // number.
    const qint64 elapsed = sinceRead.isValid() ? sinceRead.elapsed() : -1;
    // Equality also shows that the unanswered part was not sent a second time before the error.
    QCOMPARE(parts, silentPart);
    QCOMPARE(failed.first().first().toInt(), int(QNetworkReply::TimeoutError));
    QCOMPARE(uploader.replyError(), int(QNetworkReply::TimeoutError));
    // The uploader's clock starts at its last sight of progress (its last
    // bytes acknowledged, seen on a 50 ms drain check), which can come before
    // the service has told this test that the part was read: under load that
    // gap grew past 50 ms. Half the stall time still tells a time-out from an
    // error at once.
    QVERIFY2(elapsed >= stallMs / 2 && elapsed <= stallMs + 1000, qPrintable(QString::number(elapsed)));
    QVERIFY(!uploader.isRunning());
}

// Looks up the upload host first and then asks whether the service already holds a file with a
// given MD5. Both answers come through callbacks, so the test has to keep the event loop running
// until they arrive.
void TestUploader::hostAndFlashLookUps()
{
    qputenv("KESTRANE_SERVICE_URL", m_service.baseUrl().toUtf8());
    QStringList hosts;
    Uploader::queryUploadServer(this, [&hosts](const QString &host) { hosts << host; });
    QVERIFY(hosts.isEmpty()); // answered later, never from inside the call
    QTRY_COMPARE_WITH_TIMEOUT(hosts.size(), 1, 10000);
    // The variable belongs to the whole process and is removed only after the answer is in, so the
    // pending look-up still finds the service.
    qunsetenv("KESTRANE_SERVICE_URL");
    QCOMPARE(hosts.first(), QStringLiteral("127.0.0.1:%1").arg(m_service.port()));
    // The host found is also kept in a static member, where it outlives the callback.
    QCOMPARE(Uploader::s_currentHost, hosts.first());
    m_service.addStoredMd5(QStringLiteral("0123456789abcdef0123456789abcdef"));
    // Turns the callback into a plain result by waiting for it. False stands both for an MD5 that
    // is not held and for no answer within 10 seconds.
    const auto flash = [this](const QString &md5) {
        QList<bool> answers;
        Uploader::queryFlashUpload(md5, this, [&answers](bool known) { answers << known; });
        return QTest::qWaitFor([&answers] { return !answers.isEmpty(); }, 10000) && answers.first();
    };
    QVERIFY(flash(QStringLiteral("0123456789abcdef0123456789abcdef")));
    QVERIFY(!flash(QStringLiteral("ffffffffffffffffffffffffffffffff")));
    // The MD5 is still stored, but with another key set on the service the same look-up now yields
    // false: a failed look-up counts as a file that is not held.
    m_service.setUploaderKey("another-key-0000");
    QVERIFY(!flash(QStringLiteral("0123456789abcdef0123456789abcdef")));
    m_service.setUploaderKey(QByteArray());
}

QTEST_GUILESS_MAIN(TestUploader)
#include "tst_uploader.moc"
