#include "TimelineTestSupport.h"

#include "Media/TimelineImageMaker.h"
#include "Timeline/AxisPanel.h"

#include <QSemaphore>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>

using namespace TimelineTest;

class TestAxisPanel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void widthFollowsLength();
    void tickSteps_data();
    void tickSteps();
    void tinyScaleChangeIgnored();
    void timeAndPosition();
    void blocksByKeyAndTime();
    void retimedBlocksAreFoundWhereTheyAre();
    void removingSelectedBlock();
    void clearRemovesEveryBlock();

    void grabWithWaveform();
    void grabSpectrumShownButFailed();
    void grabWithoutImages();
    void bordersAlternateByStart();
    void verticalZoom_data();
    void verticalZoom();
    void compactImages();
    void packingWaitsForNoOne();

private:
    QImage grabPanel(AxisPanel &panel);

    QTemporaryDir m_dir;
    QImage m_waveform; // our program's picture of 2 s of tone and 2 s of silence, cropped
};

void TestAxisPanel::initTestCase()
{
    QVERIFY(m_dir.isValid());
    const QString audio = m_dir.filePath(QStringLiteral("clip.flac"));
    const QString png = m_dir.filePath(QStringLiteral("waves.png"));
    QVERIFY(makeToneThenSilence(audio, 2, 2));
    QVERIFY(makeWaveform(audio, png, 300));
    m_waveform = TimelineImageMaker::cropToVisibleRows(QImage(png));
    QCOMPARE(m_waveform.width(), 300);
    QVERIFY(m_waveform.height() > 10 && m_waveform.height() < 30);
}

QImage TestAxisPanel::grabPanel(AxisPanel &panel)
{
    panel.resize(panel.width(), 250);
    return panel.grab().toImage();
}

void TestAxisPanel::widthFollowsLength()
{
    AxisPanel panel;
    QCOMPARE(panel.width(), 3000);
    panel.addDialogBlock(block(1, 100000, 120000));
    QCOMPARE(panel.timeLength(), 120000);
    QCOMPARE(panel.width(), 6000);
    panel.removeDialogBlock(1);
    QCOMPARE(panel.width(), 6000);
    QCOMPARE(panel.dialogBlockCount(), 0);
}

void TestAxisPanel::tickSteps_data()
{
    QTest::addColumn<float>("scale");
    QTest::addColumn<int>("step");
    QTest::newRow("20") << 20.0f << 5000;
    QTest::newRow("20.5") << 20.5f << 2000;
    QTest::newRow("70") << 70.0f << 2000;
    QTest::newRow("70.5") << 70.5f << 1000;
}

void TestAxisPanel::tickSteps()
{
    QFETCH(float, scale);
    QFETCH(int, step);
    AxisPanel panel;
    QSignalSpy spy(&panel, &AxisPanel::scaleChanged);
    panel.setHorizontalScale(scale);
    QCOMPARE(panel.tickStep(), step);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(panel.width(), int(60000 * scale / 1000));
}

void TestAxisPanel::tinyScaleChangeIgnored()
{
    AxisPanel panel;
    QSignalSpy spy(&panel, &AxisPanel::scaleChanged);
    panel.setHorizontalScale(50.005f);
    panel.setVerticalScale(1.005f);
    QCOMPARE(spy.count(), 0);
    QCOMPARE(panel.horizontalScale(), 50.0f);
    QCOMPARE(panel.verticalScale(), 1.0f);
}

void TestAxisPanel::timeAndPosition()
{
    AxisPanel panel;
    QCOMPARE(panel.mapTimeToPos(1234), 61);
    QCOMPARE(panel.mapPosToTime(61), 1220);
    // Long films keep single milliseconds: ten hours at 80 px/s.
    panel.setHorizontalScale(80);
    QCOMPARE(panel.mapTimeToPos(36000000), 2880000);
    QCOMPARE(panel.mapPosToTime(2880001), 36000012);
}

void TestAxisPanel::blocksByKeyAndTime()
{
    AxisPanel panel;
    panel.addDialogBlock(block(7, 5000, 9000, QStringLiteral("late, long")));
    panel.addDialogBlock(block(3, 6000, 7000, QStringLiteral("inside the first")));
    panel.addDialogBlock(block(9, 1000, 2000));
    auto *duplicate = block(9, 0, 1);
    panel.addDialogBlock(duplicate); // refused: keys are unique
    QCOMPARE(panel.dialogBlockCount(), 3);
    QCOMPARE(panel.findDialogBlockByKey(9)->start, 1000);
    QVERIFY(!panel.findDialogBlockByKey(4));
    // Overlapping blocks: the one added first wins, whatever the starts.
    QCOMPARE(panel.findDialogBlockByTime(6500)->key, qint64(7));
    QCOMPARE(panel.findDialogBlockByTime(2000)->key, qint64(9));
    QVERIFY(!panel.findDialogBlockByTime(3000));

    AxisPanel::DialogBlock changed;
    changed.key = 3;
    changed.start = 100;
    changed.end = 200;
    changed.text = QStringLiteral("moved");
    panel.updateDialogBlock(changed);
    QCOMPARE(panel.findDialogBlockByTime(150)->text, QStringLiteral("moved"));
    QCOMPARE(panel.findDialogBlockByTime(6500)->key, qint64(7));
}

// Lines put in, taken out and retimed update the timeline's index in place
// while that is cheap (and sort it again otherwise); either way every time
// finds what a plain search over all blocks finds. Random steps with a
// fixed seed: nudges, long ends over later lines, shrinking ends, jumps past
// neighbours, new lines anywhere and removed lines, with bursts of each.
void TestAxisPanel::retimedBlocksAreFoundWhereTheyAre()
{
    {
        // A long line put in among short ones covers the later ones.
        AxisPanel small;
        for (int i = 3; i >= 0; --i)
            small.addDialogBlock(block(i, i * 1000, i * 1000 + 100));
        QVERIFY(!small.findDialogBlockByTime(500)); // the index is sorted now
        small.addDialogBlock(block(10, 500, 5000));
        QVERIFY(small.findDialogBlockByTime(3500));
        QCOMPARE(small.findDialogBlockByTime(3500)->key, qint64(10));
        QCOMPARE(small.findDialogBlockByTime(4900)->key, qint64(10));
        small.removeDialogBlock(10);
        QVERIFY(!small.findDialogBlockByTime(3500));
        QVERIFY(small.findDialogBlockByTime(3050));
        QCOMPARE(small.findDialogBlockByTime(3050)->key, qint64(3));
    }
    AxisPanel panel;
    struct Line { qint64 key; int start; int end; };
    QVector<Line> lines; // in the order they were added
    qint64 nextKey = 0;
    for (int i = 0; i < 200; ++i) {
        lines.append({nextKey++, i * 1000, i * 1000 + 600});
        panel.addDialogBlock(block(lines.last().key, lines.last().start, lines.last().end));
    }
    const auto bruteForce = [&lines](int ms) {
        for (const Line &line : lines)
            if (line.start <= ms && ms <= line.end)
                return line.key;
        return qint64(-1);
    };
    quint32 seed = 12345;
    const auto next = [&seed](int range) {
        seed = seed * 1103515245u + 12345u;
        return int((seed >> 8) % quint32(range));
    };
    constexpr int Span = 220000;
    for (int round = 0; round < 600; ++round) {
        const int burst = next(10) == 0 ? 80 : 1;
        for (int step = 0; step < burst; ++step) {
            const int kind = next(6);
            if (kind == 4 || lines.isEmpty()) {
                const int start = next(Span);
                lines.append({nextKey++, start, start + next(1500)});
                panel.addDialogBlock(block(lines.last().key, lines.last().start, lines.last().end));
                continue;
            }
            const int index = next(lines.size());
            if (kind == 5) {
                panel.removeDialogBlock(lines.at(index).key);
                lines.remove(index);
                continue;
            }
            Line &line = lines[index];
            if (kind == 0) { // a nudge that mostly keeps the order
                line.start = qMax(0, line.start + next(200) - 100);
                line.end = line.start + 100 + next(800);
            } else if (kind == 1) { // a long end over later lines
                line.end = line.start + 1000 + next(20000);
            } else if (kind == 2) { // the end shrinks
                line.end = line.start + next(100);
            } else { // a jump somewhere else
                line.start = next(Span);
                line.end = line.start + next(1500);
            }
            AxisPanel::DialogBlock changed;
            changed.key = line.key;
            changed.start = line.start;
            changed.end = line.end;
            panel.updateDialogBlock(changed);
        }
        QCOMPARE(panel.dialogBlockCount(), lines.size());
        for (int probe = 0; probe < 20; ++probe) {
            const int ms = next(Span + 20000);
            const AxisPanel::DialogBlock *found = panel.findDialogBlockByTime(ms);
            QCOMPARE(found ? found->key : qint64(-1), bruteForce(ms));
        }
    }
}

void TestAxisPanel::removingSelectedBlock()
{
    AxisPanel panel;
    panel.addDialogBlock(block(1, 1000, 2000));
    panel.setSelectedDialogBlock(1);
    panel.removeDialogBlock(1);
    panel.removeDialogBlock(1); // twice: nothing
    const QImage image = grabPanel(panel); // must not touch the deleted block
    QCOMPARE(colorAt(image, 75, 90), QStringLiteral("#4c4c4c"));
}

void TestAxisPanel::clearRemovesEveryBlock()
{
    AxisPanel panel;
    for (int i = 0; i < 1000; ++i)
        panel.addDialogBlock(block(i, i * 100, i * 100 + 50));
    panel.setSelectedDialogBlock(5);
    panel.clearDialogBlocks();
    QCOMPARE(panel.dialogBlockCount(), 0);
    QVERIFY(!panel.findDialogBlockByTime(520));
    for (int i = 0; i < 10; ++i)
        panel.addDialogBlock(block(i, i * 100, i * 100 + 50));
    QCOMPARE(panel.dialogBlockCount(), 10);
}

void TestAxisPanel::grabWithWaveform()
{
    AxisPanel panel;
    panel.addDialogBlock(block(1, 500, 1500, QStringLiteral("Hello")));
    panel.addDialogBlock(block(2, 3000, 3600, QStringLiteral("World")));
    panel.loadWavesImage(m_waveform, 50);
    panel.setPlayTime(2500);
    panel.setSelectionAreaTimeRange(3700, 3900);
    panel.setFlagTime(5500);
    const QImage image = grabPanel(panel);

    QCOMPARE(colorAt(image, 200, 2), QStringLiteral("#535353"));  // ruler
    QCOMPARE(colorAt(image, 50, 90), QStringLiteral("#393939"));  // inside block 1 (25-75)
    QCOMPARE(colorAt(image, 110, 90), QStringLiteral("#4c4c4c")); // band between blocks
    QCOMPARE(colorAt(image, 25, 60), QStringLiteral("#666666"));  // block 1's left edge
    // The tone (0-2 s) fills the cropped picture's height; the silence after
    // it is one line in the middle; after the audio the area stays black.
    QCOMPARE(colorAt(image, 40, 170), QStringLiteral("#4af2a7"));
    QCOMPARE(colorAt(image, 90, 120), QStringLiteral("#4af2a7"));
    QCOMPARE(colorAt(image, 160, 110), QStringLiteral("#000000"));
    QCOMPARE(colorAt(image, 320, 170), QStringLiteral("#000000"));
    int silenceRows = 0;
    for (int y = 97; y < 250; ++y)
        silenceRows += colorAt(image, 160, y) == QLatin1String("#4af2a7");
    QVERIFY2(silenceRows > 0 && silenceRows < 20, qPrintable(QString::number(silenceRows)));
    // Play mark at 2.5 s.
    QCOMPARE(colorAt(image, 125, 110), QStringLiteral("#ff00ff"));
    QCOMPARE(colorAt(image, 125, 240), QStringLiteral("#ff00ff"));
    // Border markers of block 1 (start at x 25, parity 0) and block 2 (x 150, parity 1).
    QCOMPARE(colorAt(image, 26, 37), QStringLiteral("#ff0000"));
    QCOMPARE(colorAt(image, 26, 248), QStringLiteral("#ff0000"));
    QCOMPARE(colorAt(image, 151, 37), QStringLiteral("#0000ff"));
    // The selection (x 185-195, in the silence) is white under the inverted picture.
    QCOMPARE(colorAt(image, 190, 110), QStringLiteral("#ffffff"));
    int inverted = 0;
    for (int y = 97; y < 250; ++y)
        inverted += colorAt(image, 190, y) == QColor(0xff - 0x4a, 0xff - 0xf2, 0xff - 0xa7).name();
    QCOMPARE(inverted, silenceRows);
    // The flag line at 5.5 s is dashed yellow: some of its pixels are.
    int yellow = 0;
    for (int y = 97; y < 250; ++y)
        yellow += colorAt(image, 275, y) == QLatin1String("#ffff00");
    QVERIFY(yellow > 20);
}

void TestAxisPanel::grabSpectrumShownButFailed()
{
    // Only the waveform loaded; the spectrogram is shown but failed: the area
    // is black, and the marks still show.
    AxisPanel panel;
    panel.addDialogBlock(block(1, 500, 1500));
    panel.loadWavesImage(m_waveform, 50);
    panel.switchWaves();
    QVERIFY(!panel.isShowWaves());
    panel.setPlayTime(2500);
    const QImage image = grabPanel(panel);
    QCOMPARE(colorAt(image, 40, 170), QStringLiteral("#000000"));
    QCOMPARE(colorAt(image, 125, 170), QStringLiteral("#ff00ff"));
    QCOMPARE(colorAt(image, 26, 248), QStringLiteral("#ff0000"));
}

void TestAxisPanel::grabWithoutImages()
{
    AxisPanel panel;
    panel.addDialogBlock(block(1, 500, 1500));
    panel.setPlayTime(2500);
    panel.setFlagTime(2600);
    panel.setSelectionAreaTimeRange(3000, 4000);
    const QImage image = grabPanel(panel);
    for (const QPoint &p : { QPoint(125, 170), QPoint(130, 170), QPoint(175, 170), QPoint(26, 248) })
        QCOMPARE(colorAt(image, p.x(), p.y()), QStringLiteral("#000000"));
    QCOMPARE(colorAt(image, 26, 37), QStringLiteral("#393939")); // no marker over the block
}

void TestAxisPanel::bordersAlternateByStart()
{
    AxisPanel panel;
    panel.loadWavesImage(m_waveform, 50);
    // Added out of order; by start they are 1000, 2000, 3000, 4000.
    const int starts[] = { 3000, 1000, 4000, 2000 };
    for (int i = 0; i < 4; ++i)
        panel.addDialogBlock(block(i, starts[i], starts[i] + 500));
    const QImage image = grabPanel(panel);
    QCOMPARE(colorAt(image, 51, 248), QStringLiteral("#ff0000"));
    QCOMPARE(colorAt(image, 101, 248), QStringLiteral("#0000ff"));
    QCOMPARE(colorAt(image, 151, 248), QStringLiteral("#ff0000"));
    QCOMPARE(colorAt(image, 201, 248), QStringLiteral("#0000ff"));
}

void TestAxisPanel::verticalZoom_data()
{
    QTest::addColumn<bool>("waves");
    QTest::addColumn<QString>("top");
    QTest::addColumn<QString>("bottom");
    QTest::newRow("waveform keeps the middle") << true << "#00ff00" << "#0000ff";
    QTest::newRow("spectrogram keeps the bottom") << false << "#0000ff" << "#ffffff";
}

void TestAxisPanel::verticalZoom()
{
    QFETCH(bool, waves);
    QFETCH(QString, top);
    QFETCH(QString, bottom);
    // Four bands of two rows each: red, green, blue, white.
    QImage bands(200, 8, QImage::Format_RGB32);
    const QRgb colors[] = { qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255), qRgb(255, 255, 255) };
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 200; ++x)
            bands.setPixel(x, y, colors[y / 2]);
    AxisPanel panel;
    if (waves) {
        panel.loadWavesImage(bands, 50);
    } else {
        panel.loadSpectrumImage(bands, 50);
        panel.switchWaves();
    }
    panel.setVerticalScale(2);
    const QImage image = grabPanel(panel);
    QCOMPARE(colorAt(image, 100, 100), top);
    QCOMPARE(colorAt(image, 100, 245), bottom);
}

void TestAxisPanel::compactImages()
{
    // A two-hour film at 50 px/s: 360,000 columns of 128 rows, as our
    // program makes it (a palette) and as ffmpeg's spectrogram (RGB).
    QImage waves(360000, 128, QImage::Format_Indexed8);
    waves.setColorTable({ qRgba(0, 0, 0, 0), qRgba(0x4a, 0xf2, 0xa7, 0xff) });
    for (int y = 0; y < 128; ++y) {
        uchar *line = waves.scanLine(y);
        for (int x = 0; x < 360000; ++x)
            line[x] = qAbs(y - 64) < (x / 7) % 60 ? 1 : 0;
    }
    AxisPanel panel;
    panel.loadWavesImage(waves, 50);
    panel.setPlayTime(1000);
    const QImage image = grabPanel(panel); // paints the first 3000 columns
    QCOMPARE(colorAt(image, 2000, 100 + (250 - 96) / 2), QStringLiteral("#4af2a7"));
    QTRY_VERIFY(panel.imagesPacked());
    const qint64 bytes = panel.imageBytes();
    qInfo("2-hour waveform held in %.1f MB (unpacked ARGB: %.1f MB)", bytes / 1048576.0,
          360000.0 * 128 * 4 / 1048576.0);
    QVERIFY(bytes < 32 * 1024 * 1024);
    panel.clearImage();
    QCOMPARE(panel.imageBytes(), qint64(0));
}

// With every thread of the pool held, a picture still loads and paints at
// once, from the image as given; once the pool packs it, the same pixels come
// from the tiles.
void TestAxisPanel::packingWaitsForNoOne()
{
    QThreadPool *pool = QThreadPool::globalInstance();
    QSemaphore gate;
    const int threads = pool->maxThreadCount();
    for (int i = 0; i < threads; ++i)
        pool->start([&gate] { gate.acquire(); });
    QTRY_COMPARE(pool->activeThreadCount(), threads);

    AxisPanel panel;
    panel.setTimeLength(6000);
    panel.loadWavesImage(m_waveform, 50);
    QVERIFY(panel.isWavesLoaded());
    QVERIFY(!panel.imagesPacked());
    const QImage whilePacking = grabPanel(panel);
    gate.release(threads);
    QTRY_VERIFY(panel.imagesPacked());
    QCOMPARE(grabPanel(panel), whilePacking);
    QCOMPARE(colorAt(whilePacking, 40, 170), QStringLiteral("#4af2a7")); // the tone
    pool->waitForDone();
}

QTEST_MAIN(TestAxisPanel)
#include "tst_axispanel.moc"
