#include "Core/Md5Calculator.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <atomic>

namespace {

constexpr qint64 MiB = 1024 * 1024;

bool writeRandomFile(const QString &path, qint64 size)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    QRandomGenerator random{quint32(size)};
    QByteArray chunk(int(qMin(size, MiB)), Qt::Uninitialized);
    for (qint64 left = size; left > 0;) {
        random.fillRange(reinterpret_cast<quint32 *>(chunk.data()), chunk.size() / 4);
        const qint64 n = qMin<qint64>(left, chunk.size());
        if (file.write(chunk.constData(), n) != n)
            return false;
        left -= n;
    }
    return true;
}

QByteArray md5sumOf(const QString &path)
{
    QProcess tool;
    tool.start(QStringLiteral("md5sum"), {path});
    if (!tool.waitForFinished(60000))
        return QByteArray();
    return tool.readAllStandardOutput().left(32);
}

} // namespace

// The signals come from the worker thread. A recorder living on the test's
// thread receives them queued, in the order they were emitted, so its lists
// are only ever touched by this thread (a QSignalSpy would be filled on the
// worker while the test reads it).
class Recorder : public QObject
{
    Q_OBJECT

public:
    explicit Recorder(Md5Calculator *md5)
    {
        connect(md5, &Md5Calculator::progress, this, [this](float fraction) { progress.append(fraction); });
        connect(md5, &Md5Calculator::finished, this, [this] { ++finished; });
        connect(md5, &Md5Calculator::interrupted, this, [this] { ++interrupted; });
        connect(md5, &Md5Calculator::failed, this, [this](const QString &reason) { failed.append(reason); });
    }

    QList<float> progress;
    int finished = 0;
    int interrupted = 0;
    QStringList failed;
};

class TestMd5Calculator : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void digestAndProgress_data();
    void digestAndProgress();
    void largeFileMatchesMd5sum();
    void stopHalfway();
    void startTwiceAndStopAfterEnd();
    void unreadable_data();
    void unreadable();

private:
    QTemporaryDir m_dir;
    QString m_large;
};

void TestMd5Calculator::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_large = m_dir.filePath(QStringLiteral("large.bin"));
    QVERIFY(writeRandomFile(m_large, 100 * MiB));
}

void TestMd5Calculator::digestAndProgress_data()
{
    QTest::addColumn<qint64>("size");
    QTest::addColumn<QList<float>>("fractions");
    QTest::newRow("empty") << qint64(0) << QList<float>{};
    QTest::newRow("one byte") << qint64(1) << QList<float>{1.0f};
    QTest::newRow("exactly one block") << 4 * MiB << QList<float>{1.0f};
    QTest::newRow("ten MiB") << 10 * MiB << QList<float>{0.4f, 0.8f, 1.0f};
}

void TestMd5Calculator::digestAndProgress()
{
    QFETCH(qint64, size);
    QFETCH(QList<float>, fractions);
    const QString path = m_dir.filePath(QStringLiteral("f%1.bin").arg(size));
    QVERIFY(writeRandomFile(path, size));

    Md5Calculator md5;
    Recorder seen(&md5);
    md5.setFile(path);
    md5.start();
    QTRY_COMPARE_WITH_TIMEOUT(seen.finished, 1, 60000);
    QCOMPARE(seen.progress, fractions);
    QCOMPARE(seen.failed, QStringList());
    QCOMPARE(md5.result().toHex(), md5sumOf(path));
    QVERIFY(!md5.isRunning());
}

void TestMd5Calculator::largeFileMatchesMd5sum()
{
    Md5Calculator md5;
    Recorder seen(&md5);
    md5.setFile(m_large);
    md5.start();
    QTRY_COMPARE_WITH_TIMEOUT(seen.finished, 1, 120000);
    QCOMPARE(seen.progress.size(), 25);
    float last = 0;
    for (float fraction : seen.progress) {
        QVERIFY(fraction > last);
        last = fraction;
    }
    QCOMPARE(last, 1.0f);
    QCOMPARE(md5.result().toHex(), md5sumOf(m_large));
}

void TestMd5Calculator::stopHalfway()
{
    Md5Calculator md5;
    Recorder seen(&md5);
    // The worker is held after its first block until stop() has cleared the
    // running flag, so the stop lands halfway however fast the disk and
    // however slow this thread are.
    std::atomic<int> blocks{0};
    connect(
        &md5, &Md5Calculator::progress, &md5,
        [&] {
            if (blocks.fetch_add(1) != 0)
                return;
            QElapsedTimer held;
            held.start();
            while (md5.isRunning() && held.elapsed() < 60000)
                QThread::msleep(1);
        },
        Qt::DirectConnection);
    md5.setFile(m_large);
    md5.start();
    QTRY_VERIFY_WITH_TIMEOUT(blocks.load() > 0, 60000);
    md5.stop();
    QVERIFY(!md5.isRunning()); // stop returns only after the worker ended
    QCOMPARE(seen.interrupted, 1); // emitted on this thread by stop itself
    QCOMPARE(blocks.load(), 1);
    QTRY_COMPARE(seen.progress.size(), 1); // the queued first block arrives; no other follows
    QTest::qWait(100);
    QCOMPARE(seen.progress.size(), 1);
    QCOMPARE(seen.finished, 0);
    QVERIFY(md5.result().isEmpty());

    // The same object hashes the whole file on the next start.
    md5.start();
    QTRY_COMPARE_WITH_TIMEOUT(seen.finished, 1, 120000);
    QCOMPARE(seen.progress.size(), 1 + 25);
    QCOMPARE(md5.result().toHex(), md5sumOf(m_large));
}

void TestMd5Calculator::startTwiceAndStopAfterEnd()
{
    const QString path = m_dir.filePath(QStringLiteral("twice.bin"));
    QVERIFY(writeRandomFile(path, 9 * MiB));
    Md5Calculator md5;
    Recorder seen(&md5);
    md5.setFile(path);
    md5.start();
    md5.start();
    QTRY_COMPARE_WITH_TIMEOUT(seen.finished, 1, 60000);
    QTest::qWait(100);
    QCOMPARE(seen.finished, 1);
    QCOMPARE(seen.progress.size(), 3); // one run: 4 + 4 + 1 MiB
    md5.stop();
    QCOMPARE(seen.interrupted, 0);

    // A receiver of finished may hash the next file straight away.
    const QString next = m_dir.filePath(QStringLiteral("next.bin"));
    QVERIFY(writeRandomFile(next, 3 * MiB));
    QByteArray second;
    connect(&md5, &Md5Calculator::finished, this, [&] {
        // The recorder was connected first, so it has already counted this one.
        if (seen.finished == 2) {
            md5.setFile(next);
            md5.start();
        } else {
            second = md5.result().toHex();
        }
    });
    md5.setFile(path);
    md5.start();
    QTRY_VERIFY_WITH_TIMEOUT(!second.isEmpty(), 60000);
    QCOMPARE(seen.finished, 3);
    QCOMPARE(second, md5sumOf(next));
}

void TestMd5Calculator::unreadable_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("reportsFailure"); // false: start does nothing at all
    QTest::newRow("missing file") << QStringLiteral("/nonexistent/file.bin") << false;
    QTest::newRow("a folder") << QDir::tempPath() << true;
    // Exists, opens, and every read fails (unmapped address 0).
    QTest::newRow("read error") << QStringLiteral("/proc/self/mem") << true;
}

void TestMd5Calculator::unreadable()
{
    QFETCH(QString, path);
    QFETCH(bool, reportsFailure);
    Md5Calculator md5;
    Recorder seen(&md5);
    md5.setFile(path);
    md5.start();
    if (reportsFailure) {
        QTRY_COMPARE_WITH_TIMEOUT(seen.failed.size(), 1, 60000);
        QVERIFY(!seen.failed.first().isEmpty());
    } else {
        QVERIFY(!md5.isRunning()); // nothing was started
        QTest::qWait(200);
        QCOMPARE(seen.failed.size(), 0);
    }
    QVERIFY(!md5.isRunning());
    QTest::qWait(100); // anything queued behind the failure would arrive now
    QCOMPARE(seen.finished, 0);
    QCOMPARE(seen.progress.size(), 0);
    QVERIFY(md5.result().isEmpty());
}

QTEST_GUILESS_MAIN(TestMd5Calculator)
#include "tst_md5calculator.moc"
