#include "Core/Md5Calculator.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

constexpr qint64 MiB = 1024 * 1024;

bool writeFile(const QString &path, qint64 size)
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

// The signals come from the worker thread and the spies record them there at
// once, so a wait() begun after a fast run would miss them: counts are polled.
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
    QVERIFY(writeFile(m_large, 100 * MiB));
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
    QVERIFY(writeFile(path, size));

    Md5Calculator md5;
    QSignalSpy progress(&md5, &Md5Calculator::progress);
    QSignalSpy finished(&md5, &Md5Calculator::finished);
    QSignalSpy failed(&md5, &Md5Calculator::failed);
    md5.setFile(path);
    md5.start();
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 10000);
    QCOMPARE(progress.count(), fractions.size());
    for (int i = 0; i < fractions.size(); ++i)
        QCOMPARE(progress.at(i).at(0).toFloat(), fractions.at(i));
    QCOMPARE(failed.count(), 0);
    QCOMPARE(md5.result().toHex(), md5sumOf(path));
    QVERIFY(!md5.isRunning());
}

void TestMd5Calculator::largeFileMatchesMd5sum()
{
    Md5Calculator md5;
    QSignalSpy progress(&md5, &Md5Calculator::progress);
    QSignalSpy finished(&md5, &Md5Calculator::finished);
    md5.setFile(m_large);
    md5.start();
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 60000);
    QCOMPARE(progress.count(), 25);
    float last = 0;
    for (const auto &arguments : progress) {
        QVERIFY(arguments.at(0).toFloat() > last);
        last = arguments.at(0).toFloat();
    }
    QCOMPARE(last, 1.0f);
    QCOMPARE(md5.result().toHex(), md5sumOf(m_large));
}

void TestMd5Calculator::stopHalfway()
{
    Md5Calculator md5;
    QSignalSpy progress(&md5, &Md5Calculator::progress);
    QSignalSpy finished(&md5, &Md5Calculator::finished);
    QSignalSpy interrupted(&md5, &Md5Calculator::interrupted);
    md5.setFile(m_large);
    md5.start();
    QTRY_VERIFY_WITH_TIMEOUT(progress.count() > 0, 10000);
    md5.stop();
    QVERIFY(!md5.isRunning()); // stop returns only after the worker ended
    QCOMPARE(interrupted.count(), 1);
    QTest::qWait(100);
    QCOMPARE(finished.count(), 0);
    QVERIFY(progress.count() < 25);
    QVERIFY(md5.result().isEmpty());

    // The same object hashes the whole file on the next start.
    md5.start();
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 60000);
    QCOMPARE(md5.result().toHex(), md5sumOf(m_large));
}

void TestMd5Calculator::startTwiceAndStopAfterEnd()
{
    const QString path = m_dir.filePath(QStringLiteral("twice.bin"));
    QVERIFY(writeFile(path, 9 * MiB));
    Md5Calculator md5;
    QSignalSpy finished(&md5, &Md5Calculator::finished);
    QSignalSpy interrupted(&md5, &Md5Calculator::interrupted);
    md5.setFile(path);
    md5.start();
    md5.start();
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 10000);
    QTest::qWait(100);
    QCOMPARE(finished.count(), 1);
    md5.stop();
    QCOMPARE(interrupted.count(), 0);

    // A receiver of finished may hash the next file straight away.
    const QString next = m_dir.filePath(QStringLiteral("next.bin"));
    QVERIFY(writeFile(next, 3 * MiB));
    QByteArray second;
    connect(&md5, &Md5Calculator::finished, this, [&] {
        if (finished.count() == 2) {
            md5.setFile(next);
            md5.start();
        } else {
            second = md5.result().toHex();
        }
    });
    md5.setFile(path);
    md5.start();
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 3, 10000);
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
    QSignalSpy finished(&md5, &Md5Calculator::finished);
    QSignalSpy failed(&md5, &Md5Calculator::failed);
    QSignalSpy progress(&md5, &Md5Calculator::progress);
    md5.setFile(path);
    md5.start();
    if (reportsFailure) {
        QTRY_COMPARE_WITH_TIMEOUT(failed.count(), 1, 10000);
        QVERIFY(!failed.at(0).at(0).toString().isEmpty());
    } else {
        QTest::qWait(200);
        QCOMPARE(failed.count(), 0);
    }
    QVERIFY(!md5.isRunning());
    QCOMPARE(finished.count(), 0);
    QCOMPARE(progress.count(), 0);
    QVERIFY(md5.result().isEmpty());
}

QTEST_GUILESS_MAIN(TestMd5Calculator)
#include "tst_md5calculator.moc"
