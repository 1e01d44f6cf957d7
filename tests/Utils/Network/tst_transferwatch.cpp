/*
 * Downloads one 60,000-byte file from a local fake service and checks how the downloader's stall
 * time and progress interval behave. The set-up step writes the file and serves it; each test then
 * slows or silences that one path, runs a new downloader and watches its signals through spies.
 * The service is shared, so a test that changes its pace or fault sets it back once the transfer
 * has ended.
 */
#include "FakeService.h"

#include "TestSupport.h"

#include "Network/Downloader.h"

#include <QNetworkReply>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

// The clocks both transfers share, seen through real transfers: a slow
// peer that keeps sending is no stall, a silent one is a time-out (never 5),
// and progress signals keep to their interval.
class TestTransferWatch : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void slowDownloadIsNoStall();
    void silentDownloadTimesOut();
    void progressKeepsToItsInterval_data();
    void progressKeepsToItsInterval();

private:
    FakeService m_service;
    QTemporaryDir m_dir;
    QByteArray m_bytes;
};

void TestTransferWatch::initTestCase()
{
    QVERIFY(m_service.listen());
    QVERIFY(m_dir.isValid());
    // 31 and the prime 251 share no factor, so the bytes run through 251 values before they
    // repeat: 0, 31, 62 and so on to 248 at index 8, then 28. That period divides no power-of-two
    // buffer size, so a lost or doubled block shows up in the comparison.
    for (int i = 0; i < 60000; ++i)
        m_bytes.append(char(i * 31 % 251));
    writeTestFile(m_dir.path(), QStringLiteral("files/d.bin"), m_bytes);
    // Only this subfolder is served. Downloads land in its parent, so they never overwrite the
    // source file.
    m_service.setDownloadFolder(m_dir.filePath(QStringLiteral("files")));
}

void TestTransferWatch::slowDownloadIsNoStall()
{
    // 60,000 bytes at 40,000 per second: 1.5 s, five times the stall time.
    m_service.setPace(QStringLiteral("/files/d.bin"), 40000);
    Downloader downloader;
    downloader.setStallTimeout(300);
    downloader.setTask(m_service.baseUrl() + QStringLiteral("/files/d.bin"), m_dir.filePath(QStringLiteral("slow.bin")));
    QSignalSpy completed(&downloader, &Downloader::completed);
    QSignalSpy failed(&downloader, &Downloader::error);
    downloader.start();
    // Either signal ends the wait, so a wrong stall error shows up at once and not after 30
    // seconds.
    QVERIFY(QTest::qWaitFor([&] { return completed.count() + failed.count() > 0; }, 30000));
    m_service.setPace(QStringLiteral("/files/d.bin"), 0);
    QCOMPARE(failed.count(), 0);
    QFile file(downloader.localFile());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), m_bytes);
}

void TestTransferWatch::silentDownloadTimesOut()
{
    m_service.setFault(QStringLiteral("/files/d.bin"), FakeFault::Timeout);
    Downloader downloader;
    downloader.setStallTimeout(300);
    downloader.setTask(m_service.baseUrl() + QStringLiteral("/files/d.bin"), m_dir.filePath(QStringLiteral("silent.bin")));
    QSignalSpy failed(&downloader, &Downloader::error);
    downloader.start();
    QVERIFY(failed.wait(30000));
    m_service.setFault(QStringLiteral("/files/d.bin"), FakeFault::None);
    QCOMPARE(failed.first().first().toInt(), int(QNetworkReply::TimeoutError));
    QVERIFY(!downloader.isRunning());
}

void TestTransferWatch::progressKeepsToItsInterval_data()
{
    QTest::addColumn<int>("interval");
    QTest::newRow("every progress") << 0;
    QTest::newRow("one per 400 ms") << 400;
}

void TestTransferWatch::progressKeepsToItsInterval()
{
    QFETCH(int, interval);
    // About 1.5 s of paced download.
    m_service.setPace(QStringLiteral("/files/d.bin"), 40000);
    Downloader downloader;
    downloader.setProgressSignalInterval(interval);
    downloader.setTask(m_service.baseUrl() + QStringLiteral("/files/d.bin"),
                       m_dir.filePath(QStringLiteral("progress.bin")));
    QSignalSpy progress(&downloader, &Downloader::progress);
    QSignalSpy completed(&downloader, &Downloader::completed);
    downloader.start();
    QVERIFY(completed.wait(30000));
    m_service.setPace(QStringLiteral("/files/d.bin"), 0);
    // The last signal always carries the whole size.
    QCOMPARE(progress.last().first().toLongLong(), qint64(m_bytes.size()));
    // For 400 the limit is 1 + 3 + 2 = 6 signals, as 1500 / 400 is cut to 3. The row without an
    // interval needs at least 10, which shows that the low count comes from the interval and not
    // from a download that arrives in few pieces.
    if (interval == 0)
        QVERIFY2(progress.count() >= 10, qPrintable(QString::number(progress.count())));
    else
        QVERIFY2(progress.count() <= 1 + 1500 / interval + 2, qPrintable(QString::number(progress.count())));
}

QTEST_GUILESS_MAIN(TestTransferWatch)
#include "tst_transferwatch.moc"
