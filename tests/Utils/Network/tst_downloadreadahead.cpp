#include "TestSupport.h"

#include "Network/Downloader.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTcpSocket>
#include <QTest>
#include <QThread>
#include <QUrl>

// A download whose GUI thread is busy must not let the network layer read
// the rest of the file into memory meanwhile: that memory would be lost to
// a crash and come back as one piece far beyond the write buffer. The
// stand-in runs in its own process, so that it keeps sending while this
// thread sleeps.
namespace {

// GET /stats without an event loop: this thread must stay away from the
// download's signals while it asks.
QJsonObject blockingStats(int port)
{
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, quint16(port));
    if (!socket.waitForConnected(10000))
        return QJsonObject();
    socket.write("GET /stats HTTP/1.1\r\nHost: x\r\n\r\n");
    QByteArray answer;
    while (socket.waitForReadyRead(10000))
        answer += socket.readAll();
    return QJsonDocument::fromJson(answer.mid(answer.indexOf("\r\n\r\n") + 4)).object();
}

} // namespace

class TestDownloadReadAhead : public QObject
{
    Q_OBJECT

private slots:
    void busyThreadHoldsTheTransferBack();
};

void TestDownloadReadAhead::busyThreadHoldsTheTransferBack()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const qint64 size = 96LL * 1024 * 1024;
    writeTestFile(dir.path(), QStringLiteral("files/big.bin"), QByteArray(int(size), 'd'));

    QProcess service;
    service.start(QStringLiteral(FAKE_SERVICE_PROGRAM),
                  {QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--download-folder"),
                   dir.filePath(QStringLiteral("files"))});
    QVERIFY(service.waitForStarted(30000));
    QVERIFY(QTest::qWaitFor([&service] { return service.canReadLine(); }, 30000));
    const QString url = QString::fromUtf8(service.readLine()).trimmed().section(QLatin1Char('='), 1);

    Downloader downloader;
    downloader.setTask(url + QStringLiteral("/files/big.bin"), dir.filePath(QStringLiteral("big.bin")));
    qint64 sentWhileBusy = -1;
    qint64 receivedBeforeBusy = 0;
    connect(&downloader, &Downloader::progress, this, [&](qlonglong received, qlonglong) {
        if (sentWhileBusy >= 0 || received == 0)
            return;
        receivedBeforeBusy = received;
        QThread::msleep(1500);
        const QJsonObject stats = blockingStats(QUrl(url).port());
        sentWhileBusy = qint64(stats.value(QStringLiteral("data")).toObject().value(QStringLiteral("bodyBytesSent"))
                                   .toObject().value(QStringLiteral("/files/big.bin")).toDouble());
    });
    QSignalSpy completed(&downloader, &Downloader::completed);
    downloader.start();
    QVERIFY(completed.wait(60000));
    service.kill();
    service.waitForFinished(30000);

    // Besides what had arrived, only the bounded read-ahead and the
    // kernel's socket buffers (a few MiB on loopback) may have gone out.
    QVERIFY2(sentWhileBusy >= 0, "no progress before the end");
    const qint64 ahead = sentWhileBusy - receivedBeforeBusy;
    QVERIFY2(ahead < 24LL * 1024 * 1024, qPrintable(QStringLiteral("%1 bytes read ahead").arg(ahead)));
    QCOMPARE(QFileInfo(dir.filePath(QStringLiteral("big.bin"))).size(), size);
}

QTEST_GUILESS_MAIN(TestDownloadReadAhead)
#include "tst_downloadreadahead.moc"
