#include "Picture/PictureConversionWorker.h"
#include "TestSupport.h"

#include <QSemaphore>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <thread>

namespace {

// A converter that holds every conversion until the test lets it go, so the
// test decides what arrives while one runs.
struct Gate
{
    QSemaphore entered;
    QSemaphore go;
    std::atomic<int> conversions{0};
    std::atomic<bool> open{false};

    PictureConversionWorker::Converter converter()
    {
        return [this](const PictureRequest &request) {
            ++conversions;
            entered.release();
            if (!open)
                go.acquire();
            return PictureConversionWorker::convert(request);
        };
    }
};

PictureRequest raster(int left)
{
    PictureRequest r;
    r.image = QImage(2, 1, QImage::Format_ARGB32_Premultiplied);
    r.image.fill(qRgba(255, 0, 0, 255));
    r.params.left = left;
    return r;
}

// Results as they reach the test's thread, queued like the editor's.
struct Results : QObject
{
    QList<PictureResult> received;
    explicit Results(PictureConversionWorker &worker)
    {
        connect(&worker, &PictureConversionWorker::converted, this,
                [this](const PictureResult &r) { received.append(r); });
    }
};

} // namespace

class TestPictureConversionWorker : public QObject
{
    Q_OBJECT

private slots:
    void burstGivesOneFurtherConversion();
    void svgReplacesWaitingRaster();
    void invalidatedResultIsDropped();
    void destroyedMidConversion();
    void stopEndsTheThreadForGood();
};

void TestPictureConversionWorker::burstGivesOneFurtherConversion()
{
    Gate gate;
    PictureConversionWorker worker(gate.converter(), nullptr);
    Results results(worker);
    worker.request(raster(1));
    gate.entered.acquire();
    quint64 last = 0;
    for (int i = 2; i <= 6; ++i)
        last = worker.request(raster(i));
    gate.open = true;
    gate.go.release();
    QTRY_COMPARE(results.received.size(), 1);
    // The first result was overtaken and dropped; the five requests made one
    // conversion, of the newest.
    QCOMPARE(gate.conversions.load(), 2);
    QCOMPARE(results.received[0].serial, last);
    QVERIFY(results.received[0].text.contains("\\pos(6, 0)"));
    QCOMPARE(results.received[0].text.count("\r\n"), 2);
    QCOMPARE(worker.latestSerial(), last);
}

void TestPictureConversionWorker::svgReplacesWaitingRaster()
{
    QTemporaryDir dir;
    Gate gate;
    PictureConversionWorker worker(gate.converter(), nullptr);
    Results results(worker);
    worker.request(raster(1));
    gate.entered.acquire();
    worker.request(raster(2));
    PictureRequest svg;
    svg.kind = PictureRequest::Svg;
    svg.svgPath = writeTestFile(dir.path(), "p.svg", "<svg><circle cx=\"5\" cy=\"5\" r=\"0\" fill=\"red\"/></svg>");
    svg.params.startMs = -1500;
    svg.posX = 3;
    const quint64 serial = worker.request(svg);
    gate.open = true;
    gate.go.release();
    QTRY_COMPARE(results.received.size(), 1);
    QCOMPARE(gate.conversions.load(), 2);
    QCOMPARE(results.received[0].serial, serial);
    QCOMPARE(results.received[0].kind, PictureRequest::Svg);
    QCOMPARE(results.received[0].text,
             QStringLiteral("Dialogue: 1,00:00:01.500,00:00:01.000,Default,,0,0,0,,{\\an7\\fscx100\\fscy100"
                            "\\1c&H0000FF&\\1a&H00&\\3c&H000000&\\3a&H00&\\bord0\\shad0\\pos(3,0)\\p1}"
                            "m 5 5 l 6 5 {\\p0}\n"));
}

void TestPictureConversionWorker::invalidatedResultIsDropped()
{
    Gate gate;
    PictureConversionWorker worker(gate.converter(), nullptr);
    Results results(worker);
    worker.request(raster(1));
    gate.entered.acquire();
    // OK builds the complete text itself: the limited one running now must
    // not replace it.
    worker.invalidate();
    gate.go.release();
    // The next request is served after the dropped one, so once its result
    // is in, nothing else came.
    gate.open = true;
    const quint64 next = worker.request(raster(9));
    QTRY_COMPARE(results.received.size(), 1);
    QCOMPARE(results.received[0].serial, next);
    QCOMPARE(gate.conversions.load(), 2);
}

void TestPictureConversionWorker::destroyedMidConversion()
{
    Gate gate;
    std::thread releaser;
    Results *results = nullptr;
    {
        PictureConversionWorker worker(gate.converter(), nullptr);
        results = new Results(worker);
        worker.request(raster(1));
        gate.entered.acquire();
        // The conversion ends only once destruction has begun: the
        // destructor must wait for it rather than free the thread under it.
        // (The releaser reads the worker only while the destructor waits.)
        releaser = std::thread([&worker, &gate]() {
            while (!worker.stopRequested())
                std::this_thread::yield();
            gate.go.release();
        });
        worker.request(raster(2));
    }
    releaser.join();
    QCoreApplication::sendPostedEvents();
    // Neither the running conversion nor the waiting request gave a result.
    QCOMPARE(results->received.size(), 0);
    QCOMPARE(gate.conversions.load(), 1);
    delete results;
}

void TestPictureConversionWorker::stopEndsTheThreadForGood()
{
    Gate gate;
    gate.open = true;
    PictureConversionWorker worker(gate.converter(), nullptr);
    Results results(worker);
    worker.request(raster(1));
    QTRY_COMPARE(results.received.size(), 1);
    // Idle, waiting for the next request: the stop wakes it and it ends.
    worker.stop();
    QVERIFY(worker.wait(10000));
    worker.request(raster(2));
    QVERIFY(!worker.isRunning());
    QCoreApplication::sendPostedEvents();
    QCOMPARE(results.received.size(), 1);
    QCOMPARE(gate.conversions.load(), 1);
}

QTEST_GUILESS_MAIN(TestPictureConversionWorker)
#include "tst_pictureconversionworker.moc"
