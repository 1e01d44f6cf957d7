#include "TestSupport.h"

#include "Network/Downloader.h"

#include <QFile>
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

// The most a kernel lets one TCP socket buffer in that direction (the last
// of the three numbers in /proc/sys/net/ipv4/tcp_rmem or tcp_wmem): on
// loopback the receive window grows toward it when the reader falls behind,
// so a machine with a large maximum holds that much in flight. 6 MiB, the
// usual default, where the file cannot be read.
qint64 kernelSocketBufferMax(const char *file)
{
    QFile limits(QString::fromLatin1(file));
    if (!limits.open(QIODevice::ReadOnly))
        return 6LL * 1024 * 1024;
    const QList<QByteArray> fields = limits.readAll().simplified().split(' ');
    const qint64 max = fields.isEmpty() ? 0 : fields.last().toLongLong();
    return max > 0 ? max : 6LL * 1024 * 1024;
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

    // Besides what had arrived, only the bounded read-ahead, the stand-in's
    // own 1 MiB and the kernel's socket buffers on both ends may have gone
    // out; an unbounded read-ahead would have taken the whole file.
    QVERIFY2(sentWhileBusy >= 0, "no progress before the end");
    const qint64 ahead = sentWhileBusy - receivedBeforeBusy;
    const qint64 bound = kernelSocketBufferMax("/proc/sys/net/ipv4/tcp_rmem") +
                         kernelSocketBufferMax("/proc/sys/net/ipv4/tcp_wmem") + 8LL * 1024 * 1024;
    QVERIFY2(bound < size / 2, "the kernel's buffers are too large for this file to show the bound");
    QVERIFY2(ahead < bound, qPrintable(QStringLiteral("%1 bytes read ahead, %2 allowed").arg(ahead).arg(bound)));
    QCOMPARE(QFileInfo(dir.filePath(QStringLiteral("big.bin"))).size(), size);
}

QTEST_GUILESS_MAIN(TestDownloadReadAhead)
#include "tst_downloadreadahead.moc"
