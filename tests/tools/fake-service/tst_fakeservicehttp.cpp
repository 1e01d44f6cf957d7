/*
 * Sends requests to a FakeService that lives in the test's own process and checks the timing,
 * framing and bookkeeping of its answers. initTestCase starts one shared service and writes one
 * 200,000-byte file, which the download tests compare byte for byte. Tests use fetch where a
 * normal client's view is enough and exchange where the raw bytes matter. A pace or fault set on
 * the shared service outlasts the test, so a test that sets one lifts it again. Tests that depend
 * on request counts, connection counts or upload settings start a service of their own.
 */
#include "FakeService.h"

#include "Network/Uploader.h"

#include "TestSupport.h"

#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

// The stand-in's own HTTP layer: the pace fault, keep-alive, chunked bodies
// both ways and the streaming sink, over real sockets.
class TestFakeServiceHttp : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void pacedDownloadTakesItsTime();
    void paceOnlyForTheNthRequest();
    void pacedUploadBodyIsReadAtThePace();
    void keepAliveReusesTheConnection_data();
    void keepAliveReusesTheConnection();
    void chunkedRequestBody_data();
    void chunkedRequestBody();
    void chunkedReplyArrivesWhole();
    void expectContinueIsAnswered();
    void uploadPartsAddUpToTheFile_data();
    void uploadPartsAddUpToTheFile();

private:
    // GET through a manager, the whole body and the time it took.
    QByteArray fetch(QNetworkAccessManager &manager, const QString &path, qint64 *elapsedMs = nullptr);
    // Writes raw bytes on a fresh connection and reads until the service
    // hangs up (the request asks it to, with "Connection: close").
    QByteArray exchange(const QByteArray &bytes);

    FakeService m_service;
    QTemporaryDir m_folder;
    // The expected body for downloads of f.bin. It has to stay equal to the bytes on disk, so
    // nothing changes it after initTestCase.
    QByteArray m_file;
};

// Qt Test runs this slot before the first test and skips the tests when it fails, so they can rely
// on a listening service and an existing folder.
void TestFakeServiceHttp::initTestCase()
{
    QVERIFY(m_service.listen());
    QVERIFY(m_folder.isValid());
    // Steps of 7 modulo 26 visit the whole alphabet before repeating: a, h, o, v, c and so on.
    // Neighbouring bytes differ, so a body shifted by one byte does not compare equal.
    for (int i = 0; i < 200000; ++i)
        m_file.append(char('a' + (i * 7) % 26));
    writeTestFile(m_folder.path(), QStringLiteral("f.bin"), m_file);
    m_service.setDownloadFolder(m_folder.path());
}

// Failures come back as text in place of the body, so the caller's comparison with m_file fails
// and prints the cause. elapsedMs is written only if the reply finished within 30 seconds, and it
// includes the time to connect.
QByteArray TestFakeServiceHttp::fetch(QNetworkAccessManager &manager, const QString &path, qint64 *elapsedMs)
{
    QElapsedTimer clock;
    clock.start();
    QNetworkReply *reply = manager.get(QNetworkRequest(QUrl(m_service.baseUrl() + path)));
    // Attaching the spy after get() loses nothing: the manager reports finished from the event
    // loop, which does not run before wait().
    QSignalSpy finished(reply, &QNetworkReply::finished);
    if (!finished.wait(30000))
        return "no answer";
    if (elapsedMs)
        *elapsedMs = clock.elapsed();
    // Deletion waits for the event loop, so the error and the body can still be read below.
    reply->deleteLater();
    if (reply->error() != QNetworkReply::NoError)
        return "error " + QByteArray::number(reply->error());
    return reply->readAll();
}

// The answer keeps its status line, headers and chunk framing, which a manager would strip. A
// failure is reported as text that does not begin with "HTTP/1.1", so a check on the start of the
// answer fails and shows it.
QByteArray TestFakeServiceHttp::exchange(const QByteArray &bytes)
{
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, m_service.port());
    if (!socket.waitForConnected(30000))
        return "not connected";
    socket.write(bytes);
    QByteArray answer;
    // qWaitFor keeps the event loop turning between polls, so the socket goes on receiving. Each
    // poll drains the socket before asking whether the connection has ended.
    const bool ended = QTest::qWaitFor([&] {
        answer += socket.readAll();
        return socket.state() == QAbstractSocket::UnconnectedState;
    }, 30000);
    return ended ? QByteArray(answer + socket.readAll()) : QByteArray("no hang-up: " + answer);
}

void TestFakeServiceHttp::pacedDownloadTakesItsTime()
{
    QNetworkAccessManager manager;
    qint64 unpacedMs = 0;
    QCOMPARE(fetch(manager, QStringLiteral("/files/f.bin"), &unpacedMs), m_file);

    // 200,000 bytes at 400,000 per second: half a second at the least.
    m_service.setPace(QStringLiteral("/files/f.bin"), 400000);
    qint64 pacedMs = 0;
    QCOMPARE(fetch(manager, QStringLiteral("/files/f.bin"), &pacedMs), m_file);
    // The pace comes off before the timing is judged, because QVERIFY2 leaves the function on
    // failure and a pace left behind would slow later downloads of this path.
    m_service.setPace(QStringLiteral("/files/f.bin"), 0);
    // The bound lies 50 ms under the computed 500, which leaves room for timing jitter.
    QVERIFY2(pacedMs >= 450, qPrintable(QString::number(pacedMs)));

    qint64 liftedMs = 0;
    QCOMPARE(fetch(manager, QStringLiteral("/files/f.bin"), &liftedMs), m_file);
    QVERIFY2(liftedMs < pacedMs, qPrintable(QStringLiteral("%1 %2").arg(liftedMs).arg(pacedMs)));
}

void TestFakeServiceHttp::paceOnlyForTheNthRequest()
{
    // A fresh service has no earlier requests that could shift the count. The 2 below counts from
    // one, so of the three passes the slow one is times.at(1).
    FakeService service;
    QVERIFY(service.listen());
    service.setDownloadFolder(m_folder.path());
    service.setPaceAt(QStringLiteral("/files/f.bin"), 2, 400000);
    QNetworkAccessManager manager;
    QList<qint64> times;
    for (int i = 0; i < 3; ++i) {
        QElapsedTimer clock;
        clock.start();
        QNetworkReply *reply = manager.get(QNetworkRequest(QUrl(service.baseUrl() + QStringLiteral("/files/f.bin"))));
        QSignalSpy finished(reply, &QNetworkReply::finished);
        QVERIFY(finished.wait(30000));
        QCOMPARE(reply->readAll(), m_file);
        times << clock.elapsed();
        reply->deleteLater();
    }
    QVERIFY2(times.at(1) >= 450, qPrintable(QString::number(times.at(1))));
    // The outer requests are compared with the paced one, not with a fixed limit, so the check
    // does not hang on the speed of the machine.
    QVERIFY2(times.at(0) < times.at(1) && times.at(2) < times.at(1),
             qPrintable(QStringLiteral("%1 %2 %3").arg(times.at(0)).arg(times.at(1)).arg(times.at(2))));
}

void TestFakeServiceHttp::pacedUploadBodyIsReadAtThePace()
{
    // The client's own progress shows the pace: the service reads the body
    // slowly, so the bytes leave the client slowly.
    const QByteArray body(600000, 'u');
    // 600,000 bytes at 300,000 per second take two seconds; the check further down asks for only
    // one of them.
    m_service.setPace(QStringLiteral("/sink"), 300000);
    QNetworkAccessManager manager;
    QNetworkRequest request(QUrl(m_service.baseUrl() + QStringLiteral("/sink")));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/octet-stream"));
    QElapsedTimer clock;
    clock.start();
    QNetworkReply *reply = manager.post(request, body);
    QSignalSpy finished(reply, &QNetworkReply::finished);
    QVERIFY(finished.wait(30000));
    const qint64 elapsed = clock.elapsed();
    m_service.setPace(QStringLiteral("/sink"), 0);
    QCOMPARE(reply->error(), QNetworkReply::NoError);
    // The sink answers with the count and MD5 of what it received. JSON numbers are doubles, hence
    // the comparison as double.
    const QJsonObject data = QJsonDocument::fromJson(reply->readAll()).object().value(QStringLiteral("data")).toObject();
    QCOMPARE(data.value(QStringLiteral("bytes")).toDouble(), double(body.size()));
    QCOMPARE(data.value(QStringLiteral("md5")).toString(),
             QString::fromLatin1(QCryptographicHash::hash(body, QCryptographicHash::Md5).toHex()));
    // The kernel's buffers on loopback let some bytes through early; most
    // of the body still waits for the pace.
    QVERIFY2(elapsed >= 1000, qPrintable(QString::number(elapsed)));
    // The request log has the size of a sink body but not its bytes, so the MD5 above is what
    // vouches for the content.
    QCOMPARE(m_service.requests().last().bodySize, qint64(body.size()));
    QVERIFY(m_service.requests().last().body.isEmpty());
    reply->deleteLater();
}

void TestFakeServiceHttp::keepAliveReusesTheConnection_data()
{
    QTest::addColumn<int>("keepAlive"); // -1: as the service starts
    QTest::addColumn<int>("reused");
    QTest::newRow("one request per connection") << 0 << 0;
    QTest::newRow("keep-alive") << 1 << 2;
    QTest::newRow("keep-alive unless asked otherwise") << -1 << 2;
}

void TestFakeServiceHttp::keepAliveReusesTheConnection()
{
    QFETCH(int, keepAlive);
    QFETCH(int, reused);
    FakeService service;
    QVERIFY(service.listen());
    service.setDownloadFolder(m_folder.path());
    // The -1 row leaves the setting untouched and so pins down the service's initial behaviour,
    // which has to match the keep-alive row.
    if (keepAlive >= 0)
        service.setKeepAlive(keepAlive == 1);
    QNetworkAccessManager manager;
    // The requests run one after another; sent together, the manager could open several
    // connections and the count would not be fixed. The first opens the connection and the next
    // two reuse it, which gives 2.
    for (int i = 0; i < 3; ++i) {
        QNetworkReply *reply = manager.get(QNetworkRequest(QUrl(service.baseUrl() + QStringLiteral("/files/f.bin"))));
        QSignalSpy finished(reply, &QNetworkReply::finished);
        QVERIFY(finished.wait(30000));
        QCOMPARE(reply->readAll(), m_file);
        QCOMPARE(reply->rawHeader("Connection"), keepAlive != 0 ? QByteArray("keep-alive") : QByteArray("close"));
        reply->deleteLater();
    }
    QCOMPARE(service.reusedConnectionRequests(), reused);
}

void TestFakeServiceHttp::chunkedRequestBody_data()
{
    QTest::addColumn<QByteArray>("encoded");
    QTest::addColumn<QByteArray>("decoded");
    // Chunk sizes are hexadecimal and count data bytes only: 5 for "hello", 6 for " world" with
    // its leading space. A zero-size chunk and an empty line end the body.
    QTest::newRow("two chunks") << QByteArray("5\r\nhello\r\n6\r\n world\r\n0\r\n\r\n") << QByteArray("hello world");
    // The text after the semicolon is a chunk extension and the X-Sum line a trailer; neither may
    // reach the decoded three bytes.
    QTest::newRow("extension and trailer") << QByteArray("3;x=1\r\nabc\r\n0\r\nX-Sum: 1\r\n\r\n") << QByteArray("abc");
    QTest::newRow("upper-case size") << QByteArray("A\r\n0123456789\r\n0\r\n\r\n") << QByteArray("0123456789");
    QTest::newRow("empty body") << QByteArray("0\r\n\r\n") << QByteArray();
}

void TestFakeServiceHttp::chunkedRequestBody()
{
    QFETCH(QByteArray, encoded);
    QFETCH(QByteArray, decoded);
    // "Connection: close" is required, since exchange otherwise waits out its 30 seconds for a
    // hang-up.
    const QByteArray answer = exchange("POST /sink HTTP/1.1\r\nHost: x\r\nConnection: close\r\nTransfer-Encoding: chunked\r\n\r\n"
                                     + encoded);
    QVERIFY2(answer.startsWith("HTTP/1.1 200"), answer.constData());
    const QJsonObject data =
        QJsonDocument::fromJson(answer.mid(answer.indexOf("\r\n\r\n") + 4)).object().value(QStringLiteral("data")).toObject();
    QCOMPARE(data.value(QStringLiteral("bytes")).toInt(), decoded.size());
    QCOMPARE(data.value(QStringLiteral("md5")).toString(),
             QString::fromLatin1(QCryptographicHash::hash(decoded, QCryptographicHash::Md5).toHex()));
}

void TestFakeServiceHttp::chunkedReplyArrivesWhole()
{
    m_service.setFault(QStringLiteral("/files/f.bin"), FakeFault::Chunked);
    // The reply is taken twice under the fault: raw to inspect the framing, then through a manager
    // to show that an ordinary client decodes it.
    const QByteArray raw = exchange("GET /files/f.bin HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n");
    QNetworkAccessManager manager;
    const QByteArray viaManager = fetch(manager, QStringLiteral("/files/f.bin"));
    m_service.setFault(QStringLiteral("/files/f.bin"), FakeFault::None);
    const QByteArray head = raw.left(raw.indexOf("\r\n\r\n"));
    QVERIFY2(head.contains("Transfer-Encoding: chunked") && !head.contains("Content-Length"), head.constData());
    // These bytes are the end of the last data chunk, the zero-size chunk and the closing empty
    // line; a reply cut short would lack them.
    QVERIFY(raw.endsWith("\r\n0\r\n\r\n"));
    QCOMPARE(viaManager, m_file);
}

void TestFakeServiceHttp::expectContinueIsAnswered()
{
    // curl asks before a large body; without the interim answer it waits a
    // second before sending anyway.
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, m_service.port());
    QVERIFY(socket.waitForConnected(30000));
    // Only the head goes out, promising four bytes. exchange() does not fit here, because the
    // client must read an answer before it sends the rest.
    socket.write("POST /sink HTTP/1.1\r\nHost: x\r\nContent-Length: 4\r\nExpect: 100-continue\r\n\r\n");
    QByteArray answer;
    QVERIFY(QTest::qWaitFor([&] {
        answer += socket.readAll();
        return answer.contains("\r\n\r\n");
    }, 30000));
    QVERIFY2(answer.startsWith("HTTP/1.1 100 Continue\r\n\r\n"), answer.constData());
    // The four bytes complete the request. The collected answer still begins with the interim
    // reply, so the final status is looked for anywhere in it.
    socket.write("body");
    QVERIFY(QTest::qWaitFor([&] {
        answer += socket.readAll();
        return answer.contains("HTTP/1.1 200");
    }, 30000));
}

void TestFakeServiceHttp::uploadPartsAddUpToTheFile_data()
{
    QTest::addColumn<bool>("keepUploads");
    QTest::addColumn<QString>("parts"); // first-last byte ranges in the order sent
    for (const bool keep : {true, false}) {
        const char *how = keep ? "kept" : "forgotten";
        QTest::addRow("%s, in order", how) << keep << QStringLiteral("0-3 4-7 8-9");
        QTest::addRow("%s, a later part first", how) << keep << QStringLiteral("4-7 0-3 8-9");
        // The second part repeats bytes 3 to 5 and the third repeats 2 to 6, so a hash that simply
        // ran over the bytes as received would come out wrong.
        QTest::addRow("%s, overlapping resends", how) << keep << QStringLiteral("0-5 3-6 2-9");
    }
}

void TestFakeServiceHttp::uploadPartsAddUpToTheFile()
{
    // The assembled file's MD5 decides the last answer's code, whether the
    // service keeps the bytes or only hashes them as they come.
    QFETCH(bool, keepUploads);
    QFETCH(QString, parts);
    const QByteArray file("0123456789");
    FakeService service;
    QVERIFY(service.listen());
    service.setKeepUploads(keepUploads);
    service.setAnnouncedMd5(QStringLiteral("p"),
                            QString::fromLatin1(QCryptographicHash::hash(file, QCryptographicHash::Md5).toHex()));
    QNetworkAccessManager manager;
    QByteArray lastBody;
    int lastStatus = 0;
    for (const QString &part : parts.split(QLatin1Char(' '))) {
        const qint64 first = part.section(QLatin1Char('-'), 0, 0).toLongLong();
        const qint64 last = part.section(QLatin1Char('-'), 1, 1).toLongLong();
        QString r;
        QString sign;
        makeUrlParam(r, sign);
        QNetworkRequest request(QUrl(service.baseUrl() + QStringLiteral("/pc/upload?r=%1&s=%2").arg(r, sign)));
        request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/octet-stream"));
        // Both ends are inclusive, so "4-7" is four bytes and mid(4, 4) below gives "4567". The 10
        // is the length of the file and has to change with it.
        request.setRawHeader("X-Content-Range", QStringLiteral("bytes %1-%2/10").arg(first).arg(last).toLatin1());
        request.setRawHeader("X-Session-ID", "p-1");
        QNetworkReply *reply = manager.post(request, file.mid(int(first), int(last - first + 1)));
        QSignalSpy finished(reply, &QNetworkReply::finished);
        QVERIFY(finished.wait(30000));
        lastStatus = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        lastBody = reply->readAll();
        reply->deleteLater();
    }
    // The loop overwrites earlier answers, so only the reply to the last part is judged.
    QCOMPARE(lastStatus, 200);
    QCOMPARE(QJsonDocument::fromJson(lastBody).object().value(QStringLiteral("code")).toInt(), 1);
    QCOMPARE(service.uploadedFile(QStringLiteral("p-1")), keepUploads ? file : QByteArray());
}

// The guiless main runs on QCoreApplication and needs no display. The moc include must stay,
// because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestFakeServiceHttp)
#include "tst_fakeservicehttp.moc"
